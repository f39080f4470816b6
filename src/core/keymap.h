// The keymap: the key bindings in force, built at start-up from the keymap file
// ".varn.kbd" in the data directory (written from the command table when it is
// missing) or, with -k, from the table's default keys alone. The command loop
// and every prompt that reads commands turn typed keys into command numbers here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/command_table.h"

namespace varn {

// Name of the keymap file in the data directory.
inline constexpr const char* KeymapFileName = ".varn.kbd";
// Longest definition line of the keymap file.
inline constexpr int MaxKeymapDefinition = 99;

// One binding: a command number and the key text that leads to it.
struct KeyBinding {
    int32_t command;
    std::string keys;
};

void InitializeKeymap();
void DoneKeymap();

// Reads keys until they form a bound sequence and returns its command number,
// or UnboundCommand (110) as soon as no binding begins with the keys typed.
// silent 0 lets the option Display_Key_Code show the pending keys.
int32_t ReadBoundCommand(int silent);
// The command bound to exactly this key text, else 110.
int32_t CommandForSequence(const char* keys);

// The keys of the last ReadBoundCommand.
const char* LastKeys();
bool LastKeysEqual(const char* keys);

// The key text of the command's newest binding, else ""; one of ten rotating
// buffers, so up to ten results can be used together.
const char* KeyTextForCommand(int32_t command);
// As KeyTextForCommand, but only bindings of exactly one character count.
const char* SingleKeyForCommand(int32_t command);
// Keys as shown to the player: "\S" becomes a blank, "\\" one backslash. The
// result lies in one static buffer.
const char* KeyDisplayText(const char* keys);

// The key-binding screen.
void DescribeKeyboardMapping();
// Writes the reference file of all bindings to path.
void WriteKeymapReference(const char* path);

// The pieces of InitializeKeymap, for start-up variants and tests.
// line -1 marks a definition made by the program itself.
void ParseKeymapLine(const char* definition, int line);
void DefineStandardKeymap();
void WriteDefaultKeymapFile();
void CheckEssentialBindings();

// The bindings, newest first (the order every lookup walks them in).
std::vector<KeyBinding> KeyBindingsNewestFirst();

}  // namespace varn
