// A disk that is nearly full, for the tests of saving: while a SmallDisk is
// in scope no file of this process grows past `bytes`, and a write beyond
// that fails with the system's reason (EFBIG, "File too large") as a write to
// a full disk fails with ENOSPC, instead of raising SIGXFSZ. It needs no
// privileges and no file system of its own.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace varn::test {

class SmallDisk {
public:
    explicit SmallDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = before_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SmallDisk() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // The reason a write past the end gives, as the game shows it.
    static std::string Reason() { return std::strerror(EFBIG); }

private:
    struct rlimit before_ {};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace varn::test
