// A fresh temporary directory for tests that touch files: made with mkdtemp,
// entered, and on destruction left (back to the directory the test started in)
// and removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace varn::test {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The whole content of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::filesystem::path& file);
void WriteWholeFile(const std::filesystem::path& file, const std::string& content);

}  // namespace varn::test
