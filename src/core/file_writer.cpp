#include "core/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace varn {

namespace {

// Files being written at this moment; a handful at most (a level file and a
// report written by the error that struck while it was open).
constexpr int kMaxOpenNewFiles = 8;
NewFile* openNewFiles[kMaxOpenNewFiles] = {};

void Track(NewFile* file) {
    for (NewFile*& slot : openNewFiles)
        if (slot == nullptr) {
            slot = file;
            return;
        }
}

void Untrack(NewFile* file) {
    for (NewFile*& slot : openNewFiles)
        if (slot == file) slot = nullptr;
}

// The directory part of a path, "." for a bare name.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A rename is only on the disk once its directory is: synced as well for
// durable files. A directory that cannot be opened for this changes nothing.
void SyncDirectoryOf(const std::string& path) {
    const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the temporary file in place of a missing target: a hard link fails
// when anything (a link included) holds the name, so no file is replaced.
// Where the file system has no hard links, a look at the name decides.
NewFileResult LinkIntoPlace(NewFile& out) {
    if (::link(out.temporary.c_str(), out.target.c_str()) == 0) {
        ::unlink(out.temporary.c_str());
        return NewFileResult::Written;
    }
    struct stat seen;
    if (errno == EEXIST || ::lstat(out.target.c_str(), &seen) == 0) {
        ::unlink(out.temporary.c_str());
        return NewFileResult::Existed;
    }
    if (std::rename(out.temporary.c_str(), out.target.c_str()) == 0) return NewFileResult::Written;
    ::unlink(out.temporary.c_str());
    return NewFileResult::RenameFailed;
}

// Puts the temporary file in place of the target, whatever holds its name.
// A regular file there is swapped with the new one and then removed: on a
// file system that hands the blocks of a file replaced by a rename to the
// disk at once, the swap leaves them to the usual write-back, and the target
// is still replaced in one step. Where no swap can be made, a rename does it.
bool ReplaceTarget(const NewFile& out) {
#ifdef RENAME_EXCHANGE
    struct stat seen;
    if (::lstat(out.target.c_str(), &seen) == 0 && S_ISREG(seen.st_mode) &&
        ::renameat2(AT_FDCWD, out.temporary.c_str(), AT_FDCWD, out.target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(out.temporary.c_str());
        return true;
    }
#endif
    // Systems without the swap (the BSDs, macOS) replace by a rename alone.
    return std::rename(out.temporary.c_str(), out.target.c_str()) == 0;
}

// Names are kept absolute: the error path changes the current directory
// before it abandons what was being written.
std::string AbsolutePath(const char* path) {
    if (path[0] == '/') return path;
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    std::string full = cwd;
    if (full.back() != '/') full += '/';
    return full + path;
}

}  // namespace

NewFile::~NewFile() { AbandonNewFile(*this); }

std::string TemporaryFileNameFor(const char* target) { return std::string(target) + ".tmp"; }

bool BeginNewFile(NewFile& out, const char* target, FileKeep keep) {
    AbandonNewFile(out);
    out.target = AbsolutePath(target);
    out.temporary = TemporaryFileNameFor(out.target.c_str());
    out.keep = keep;
    // Removing a name never follows a link; whatever holds the name after
    // that makes the exclusive creation fail.
    ::unlink(out.temporary.c_str());
    const int fd = ::open(out.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    out.file = ::fdopen(fd, "wb");
    if (out.file == nullptr) {
        const int error = errno;
        ::close(fd);
        ::unlink(out.temporary.c_str());
        errno = error;
        return false;
    }
    Track(&out);
    return true;
}

NewFileResult FinishNewFile(NewFile& out, FileReplace replace) {
    if (out.file == nullptr) return NewFileResult::WriteFailed;
    std::FILE* file = out.file;
    out.file = nullptr;
    Untrack(&out);
    bool written = std::ferror(file) == 0 && std::fflush(file) == 0;
    if (written && out.keep == FileKeep::Durable && ::fsync(::fileno(file)) != 0) written = false;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        ::unlink(out.temporary.c_str());
        return written ? NewFileResult::CloseFailed : NewFileResult::WriteFailed;
    }
    NewFileResult result = NewFileResult::Written;
    if (replace == FileReplace::OnlyWhenMissing) {
        result = LinkIntoPlace(out);
    } else if (!ReplaceTarget(out)) {
        ::unlink(out.temporary.c_str());
        result = NewFileResult::RenameFailed;
    }
    if (result == NewFileResult::Written && out.keep == FileKeep::Durable) SyncDirectoryOf(out.target);
    return result;
}

void AbandonNewFile(NewFile& out) {
    if (out.file == nullptr) return;
    Untrack(&out);
    std::fclose(out.file);
    out.file = nullptr;
    ::unlink(out.temporary.c_str());
}

void AbandonUnfinishedFiles() {
    for (NewFile* slot : openNewFiles)
        if (slot != nullptr) AbandonNewFile(*slot);
}

}  // namespace varn
