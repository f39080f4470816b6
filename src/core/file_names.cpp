#include "core/file_names.h"

#include <cstddef>

namespace varn {

namespace {

// The part of a name that counts before the base name is cut.
constexpr size_t kNamePrefixLength = 23;

bool IsFileNameCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

const char* SaveBaseName(const char* name) {
    static char base[kBaseNameLength + 1];
    size_t n = 0;
    if (name != nullptr) {
        for (size_t i = 0; i < kNamePrefixLength && name[i] != '\0' && name[i] != '.'; ++i) {
            if (n == kBaseNameLength) break;
            const unsigned char c = static_cast<unsigned char>(name[i]);
            base[n++] = IsFileNameCharacter(c) ? static_cast<char>(c) : '_';
        }
    }
    base[n] = '\0';
    if (n == 0) return "unnamed";
    return base;
}

}  // namespace varn
