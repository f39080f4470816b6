// Bounded printf-style formatting. Nothing in the game formats into a raw buffer
// without a bound, and text from outside is only ever passed as an argument.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

#define VARN_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// The start every printf-style function shares: its own arguments (those after
// the parameter `last`) formatted by `format` into the char array `buffer`, cut
// when longer.
#define VARN_FORMAT_ARGUMENTS(buffer, format, last)                        \
    do {                                                                   \
        va_list varnArguments;                                             \
        va_start(varnArguments, last);                                     \
        ::varn::FormatIntoV(buffer, sizeof buffer, format, varnArguments); \
        va_end(varnArguments);                                             \
    } while (false)

namespace varn {

// printf into a std::string of any length.
std::string FormatString(const char* format, ...) VARN_PRINTF(1, 2);
std::string FormatStringV(const char* format, va_list args) VARN_PRINTF(1, 0);

// printf into buf of size n (n >= 1); a text that does not fit is cut, never overflows.
// Returns the number of bytes written, without the terminating zero.
size_t FormatInto(char* buf, size_t n, const char* format, ...) VARN_PRINTF(3, 4);
size_t FormatIntoV(char* buf, size_t n, const char* format, va_list args) VARN_PRINTF(3, 0);

}  // namespace varn
