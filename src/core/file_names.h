// The one sanitiser for file names made from a character's name: the saved
// game, the character logs and the screenshots all use the same base name, so
// no name can reach a path outside the directory the file is written to.
#pragma once

namespace varn {

// The most characters a base name keeps.
inline constexpr int kBaseNameLength = 8;

// The base name of a character's files: the first 23 characters of the name,
// cut at the first '.', every character other than a letter, a digit, '-' or
// '_' replaced by '_', then cut to 8 characters. A name that leaves nothing
// gives "unnamed". The result never holds a '/' or a '.'; static buffer.
const char* SaveBaseName(const char* name);

}  // namespace varn
