#include "support/temp_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace varn::test {

namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
    previous_ = fs::current_path();
    char pattern[] = "/tmp/varn_test_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return;
    }
    // The canonical form, so it compares equal to what getcwd reports.
    path_ = fs::canonical(pattern);
    fs::current_path(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    if (!path_.empty()) {
        // A test may have taken permissions away; give them back before removing.
        for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(path_, ignored);
    }
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const fs::path& file, const std::string& content) {
    std::ofstream out(file, std::ios::binary);
    out << content;
}

}  // namespace varn::test
