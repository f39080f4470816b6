// Temporary files of given bytes, for the tests of file records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace varn::test {

// A temporary file holding exactly `bytes`, rewound; the caller closes it.
inline std::FILE* TemporaryFileWith(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr) return nullptr;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

// Every byte of a file, which is left rewound.
inline std::vector<uint8_t> BytesOf(std::FILE* file) {
    std::vector<uint8_t> bytes;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::rewind(file);
    return bytes;
}

}  // namespace varn::test
