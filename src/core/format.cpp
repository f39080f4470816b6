/*
 * Formats printf-style text into a std::string or a caller's buffer; the variadic functions wrap
 * the va_list ones.
 */
#include "core/format.h"

#include <cstdio>

namespace varn {

std::string FormatStringV(const char* format, va_list args) {
    char small[256];
    va_list copy;
    // The first vsnprintf uses up its va_list, so it gets a copy and args stays fresh for the
    // second.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // Room for the terminating null: 300 characters need 301, and resize drops the extra one.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = FormatStringV(format, args);
    va_end(args);
    return s;
}

size_t FormatIntoV(char* buf, size_t n, const char* format, va_list args) {
    if (n == 0) return 0;
    int r = std::vsnprintf(buf, n, format, args);
    if (r < 0) {
        buf[0] = '\0';
        return 0;
    }
    // vsnprintf returns the untruncated length: for 25 characters and n 10, 9 are stored and
    // returned.
    return static_cast<size_t>(r) < n ? static_cast<size_t>(r) : n - 1;
}

size_t FormatInto(char* buf, size_t n, const char* format, ...) {
    va_list args;
    va_start(args, format);
    size_t r = FormatIntoV(buf, n, format, args);
    va_end(args);
    return r;
}

}  // namespace varn
