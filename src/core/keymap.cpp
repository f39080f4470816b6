/*
 * Keeps the list of key sequences and their commands, and turns key presses into commands by
 * matching ever longer beginnings against it. InitializeKeymap has to run first: it fills the list
 * from the command table or from the keymap file, and both ways pass through ParseKeymapLine, so
 * one set of checks covers them. Lookups walk the list from the newest binding back, which decides
 * between several keys of one command. ReadBoundCommand leaves the keys it read in a shared text,
 * where LastKeys and LastKeysEqual find them until the next read.
 */
#include "core/keymap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/config.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/resets.h"
#include "core/text_pages.h"
#include "core/print.h"
#include "core/version.h"
#include "core/system.h"

namespace varn {

namespace {

// Oldest binding first; the list head (the newest binding) is the back.
std::vector<KeyBinding> Bindings;
// Keeps its text after ReadBoundCommand returns, so that a caller who got UnboundCommand can still
// ask which keys were pressed.
std::string PendingKeys;

// Ten key texts can be held at once before the first is overwritten; a text over 99 bytes is cut.
constexpr int RotatingBufferCount = 10;
constexpr int RotatingBufferSize = 100;
char RotatingBuffers[RotatingBufferCount][RotatingBufferSize];
int NextRotatingBuffer = 0;

// Holds the one result of KeyDisplayText, replaced by its next call.
std::string DisplayBuffer;

// Each line has to begin with '#', since the file is read back by ReadKeymapFile, which would take
// any other text for a definition.
const char* const KeymapHeader =
    "#\n"
    "#  ------------------------------------------------------------------\n"
    "#                      Keymap file for Varnmarch\n"
    "#  ------------------------------------------------------------------\n"
    "#\n"
    "#  Lines whose first character is a '#' are comments, and empty lines\n"
    "#  are skipped as well.\n"
    "#\n"
    "#  Every other line binds keys to one command: the command's three-letter\n"
    "#  code, a colon and the key sequences. Several key sequences for the same\n"
    "#  command are separated by a blank; the wait command below shows an\n"
    "#  example.\n"
    "#\n"
    "#  Special keys are written as follows:\n"
    "#\n"
    "#    \\Mx      the meta (Alt) key together with x\n"
    "#    \\Cx      the control key together with x\n"
    "#    \\S       the space bar\n"
    "#    \\\\       the backslash key\n"
    "#    \\L \\R    the cursor keys left and right\n"
    "#    \\U \\D    the cursor keys up and down\n"
    "#    \\1 - \\9  the function keys F1 to F9\n"
    "#\n"
    "#  Not every combination of a meta key and a normal key can be typed on\n"
    "#  every keyboard and terminal.\n"
    "#\n"
    "#  The ENTER key is written as \\Cm.\n"
    "#\n"
    "#  Do not bind the commands MON MNW MOW MSW MOS MSE MOE MNE WAT to any of\n"
    "#  the keys t, T, z, Z, SPACE, + and -: the direction and targeting prompts\n"
    "#  use those keys for themselves.\n"
    "#\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Matches the whole sequence, not a beginning. The pointer leads into Bindings and is void once a
// binding is added or the list is cleared.
const KeyBinding* FindBinding(const std::string& keys) {
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        if (it->keys == keys) return &*it;
    return nullptr;
}

// Refuses (false) a key text that is already bound to any command.
bool AddKeyBinding(int32_t command, const std::string& keys) {
    // Whole texts are compared, so "w" and "w8" may both be bound. Which of them ReadBoundCommand
    // then reaches depends on their order in the list.
    if (FindBinding(keys) != nullptr) return false;
    try {
        Bindings.push_back(KeyBinding{command, keys});
    } catch (const std::bad_alloc&) {
        FatalError("Out of memory while defining a key shortcut.");
    }
    return true;
}

// Where a definition stands, for its error messages: written out only for one.
std::string PlaceOfLine(int line) {
    // A line of -1 marks a definition that comes from the command table and has no place in a
    // file.
    return line == -1 ? std::string() : FormatString(" in line number %d", line);
}

// Splits keys at blanks and binds each part to the same command, so "5 ." gives two bindings, with
// "." as the newer one. The texts in code and line serve only the error messages.
void DefineKeySequences(int32_t command, const char* code, const char* keys, int line) {
    const char* p = keys;
    for (;;) {
        while (IsBlank(*p)) ++p;
        // Can apply only on the first pass, to a definition made of blanks: later passes start
        // where a further sequence is known to follow.
        if (*p == '\0') AbortExternalProblem("Incomplete keymap definition%s.", PlaceOfLine(line).c_str());
        const char* end = p;
        while (*end != '\0' && !IsBlank(*end)) ++end;
        std::string sequence;
        try {
            sequence.assign(p, end);
        } catch (const std::bad_alloc&) {
            FatalError("Out of memory while reading a key sequence.");
        }
        if (!AddKeyBinding(command, sequence))
            AbortExternalProblem("Duplicate keycode (%s) for %s%s.", sequence.c_str(), code,
                                 PlaceOfLine(line).c_str());
        // Trailing blanks end the definition like the end of the line does.
        p = end;
        while (IsBlank(*p)) ++p;
        if (*p == '\0') return;
    }
}

void ReadKeymapFile(std::FILE* file) {
    std::string line;
    int number = 0;
    while (ReadFileLine(file, line)) {
        // Counts comments and empty lines too, so the number in an error message is the one an
        // editor shows.
        ++number;
        // A file edited on DOS or Windows keeps its carriage returns.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t start = 0;
        while (start < line.size() && IsBlank(line[start])) ++start;
        // Tested after the leading blanks are passed over, so an indented '#' also starts a
        // comment.
        if (start == line.size() || line[start] == '#') continue;
        size_t end = line.size();
        while (end > start && IsBlank(line[end - 1])) --end;
        // Measures the definition without the blanks around it, so only its own text counts
        // towards the limit.
        if (end - start > static_cast<size_t>(MaxKeymapDefinition))
            AbortExternalProblem("Keymap definition longer than %d characters in line number %d.",
                                 MaxKeymapDefinition, number);
        // The trailing blanks are still in the text passed on; DefineKeySequences skips them.
        ParseKeymapLine(line.c_str() + start, number);
    }
}

// Gives the column width for the key listings, in the notation in which keys are stored. It also
// suffices for KeyDisplayText, which never makes a text longer. An empty list gives 0.
size_t LongestBinding() {
    size_t width = 0;
    for (const KeyBinding& b : Bindings) width = std::max(width, b.keys.size());
    return width;
}

// Calls visit(binding, entry) in table order, and within an entry in list order.
template <typename Visit>
void ForEachBindingByTable(Visit visit) {
    // Goes through the whole list once per command, so a command with two bindings is visited
    // twice, the newer first, and one without any is not visited.
    for (int i = 0; i < CommandCount; ++i) {
        const CommandEntry& entry = CommandTable[i];
        for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
            if (it->command == entry.number) visit(*it, entry);
    }
}

const char* IntoRotatingBuffer(const std::string& text) {
    char* buffer = RotatingBuffers[NextRotatingBuffer];
    NextRotatingBuffer = (NextRotatingBuffer + 1) % RotatingBufferCount;
    FormatInto(buffer, RotatingBufferSize, "%s", text.c_str());
    return buffer;
}

}  // namespace

// Takes a three-letter code, one separator and the keys: "MON:8 k" binds both "8" and "k" to the
// command with code MON. Line is the number for messages, or -1.
void ParseKeymapLine(const char* definition, int line) {
    // Four characters are the code and separator alone, so at least one more is needed. The check
    // also makes sure that the three letters read below exist.
    if (std::strlen(definition) <= 4)
        AbortExternalProblem("Keycode (%s) too short%s.", definition, PlaceOfLine(line).c_str());
    char code[4] = {definition[0], definition[1], definition[2], '\0'};
    const CommandEntry* entry = FindCommandByCode(code);
    if (entry == nullptr) AbortExternalProblem("Invalid keycode shortcut (%s)%s.", code, PlaceOfLine(line).c_str());
    DefineKeySequences(entry->number, entry->code, definition + 4, line);
}

// The commands in the switch get two bindings each from here and ignore the keys in their table
// entry; the others take their keys from the table.
void DefineStandardKeymap() {
    for (int i = 0; i < CommandCount; ++i) {
        const CommandEntry& entry = CommandTable[i];
        const char* first = nullptr;
        const char* second = nullptr;
        switch (entry.number) {
            case CMD_MON: first = "8"; second = "\\000\\072"; break;
            case CMD_MOS: first = "2"; second = "\\000\\080"; break;
            case CMD_MOW: first = "4"; second = "\\000\\075"; break;
            case CMD_MOE: first = "6"; second = "\\000\\077"; break;
            case CMD_WAT: first = "5"; second = "."; break;
            case CMD_WM8: first = "w8"; second = "w\\000\\072"; break;
            case CMD_WM2: first = "w2"; second = "w\\000\\080"; break;
            case CMD_WM4: first = "w4"; second = "w\\000\\075"; break;
            case CMD_WM6: first = "w6"; second = "w\\000\\077"; break;
            default: break;
        }
        if (first == nullptr) {
            ParseKeymapLine(FormatString("%s:%s", entry.code, entry.keys).c_str(), -1);
        } else {
            ParseKeymapLine(FormatString("%s:%s", entry.code, first).c_str(), -1);
            // Defined second and therefore newer, so KeyTextForCommand returns this one.
            // SingleKeyForCommand still finds "8" for CMD_MON, as the second text is longer than
            // one character, but "." for CMD_WAT.
            ParseKeymapLine(FormatString("%s:%s", entry.code, second).c_str(), -1);
        }
    }
}

// Writes the table in the form ParseKeymapLine reads, with each description as a comment above its
// binding, so that reading the file back gives the keys of the table.
void WriteDefaultKeymapFile() {
    NewFile out;
    if (!BeginNewFile(out, KeymapFileName, FileKeep::Durable))
        AbortExternalProblem("Could not create the new keymap file '%s'.", KeymapFileName);
    std::FILE* file = out.file;
    std::fputs(KeymapHeader, file);
    std::fprintf(file, "#  Current version of VARN: %s Gamma %d\n#\n\n", VersionText, GammaNumber);
    for (int i = 0; i < CommandCount; ++i) {
        const CommandEntry& entry = CommandTable[i];
        std::fprintf(file, "#\n#  %s\n#\n", entry.description);
        std::fprintf(file, "\n%s:%s\n\n", entry.code, entry.keys);
    }
    // Another copy starting at the same moment may have written it first.
    const NewFileResult result = FinishNewFile(out, FileReplace::OnlyWhenMissing);
    // A file that already exists counts as success, because InitializeKeymap opens and reads
    // whatever file then stands there.
    if (result != NewFileResult::Written && result != NewFileResult::Existed)
        AbortExternalProblem("Could not create the new keymap file '%s'.", KeymapFileName);
}

// Looks for a way to leave the game, by quitting or saving, and for the help command.
// InitializeKeymap calls it only for a keymap read from a file, where a user may have removed
// them.
void CheckEssentialBindings() {
    bool leave = false;
    bool help = false;
    for (const KeyBinding& b : Bindings) {
        if (b.command == CMD_QIT || b.command == CMD_SAV) leave = true;
        if (b.command == CMD_HLP) help = true;
    }
    if (!leave)
        AbortExternalProblem(
            "You need to define at least the 'quit' or the 'save game' key binding.");
    if (!help) AbortExternalProblem("You need to define the 'online help' binding.");
}

void InitializeKeymap() {
    // Starts from an empty list so that a second call works: with the old bindings still there,
    // the same keys would be refused as duplicates.
    Bindings.clear();
    PendingKeys.clear();
    if (StandardKeymapChosen()) {
        DefineStandardKeymap();
        return;
    }
    {
        DataDirectoryFileScope scope;
        ReadOpening opening = ReadOpening::Failed;
        scope.file = OpenForReading(KeymapFileName, &opening);
        RequirePlainFile(opening, "keymap file", DataDirectory, KeymapFileName);
        if (scope.file == nullptr) {
            // A missing file is written from the table and then opened like any other, so the
            // first start reads its bindings the same way as later ones.
            WriteDefaultKeymapFile();
            scope.file = OpenForReading(KeymapFileName, &opening);
            RequirePlainFile(opening, "keymap file", DataDirectory, KeymapFileName);
            if (scope.file == nullptr) AbortExternalProblem("Unable to create the default key map.");
        }
        ReadKeymapFile(scope.file);
    }
    // Has to wait until the whole file is read, since the needed bindings may stand on any line.
    CheckEssentialBindings();
}

// Empties the list and asks for its memory to be given back. InitializeKeymap can fill it again
// afterwards.
void DoneKeymap() {
    Bindings.clear();
    Bindings.shrink_to_fit();
    PendingKeys.clear();
}

namespace {
// Registers DoneKeymap under the core stage, so that it needs no direct call from here.
const ResetRegistration kKeymapReset{ResetStage::kCore, "keymap", DoneKeymap};
}  // namespace

// Adds one key at a time until the keys equal a binding or can no longer become one. With only
// "w8" bound, "w" asks for another key, "8" then returns the command, and "x" instead gives
// UnboundCommand with "wx" left in PendingKeys.
int32_t ReadBoundCommand(int silent) {
    PendingKeys.clear();
    bool first = true;
    for (;;) {
        // Nothing is shown before the first key. The pending keys appear only while a longer
        // sequence is being typed and the caller did not ask for silence.
        if (!first && silent == 0 && ConfigSwitchOn(ConfigSwitch::DisplayKeyCode)) {
            ClearMessages();
            PrintMessage("%s", PendingKeys.c_str());
        }
        first = false;
        PendingKeys += LastKeyName();
        bool goOn = false;
        // The newest binding that begins with the pending keys decides. If "w8" is newer than "w",
        // the key w waits for more; if "w" is newer, its command is returned at once and "w8" is
        // not reached.
        for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it) {
            if (it->keys.size() < PendingKeys.size()) continue;
            if (it->keys.compare(0, PendingKeys.size(), PendingKeys) != 0) continue;
            if (it->keys.size() == PendingKeys.size()) return it->command;
            goOn = true;
            break;
        }
        if (!goOn) return UnboundCommand;
    }
}

// Needs the full sequence: with only "w8" bound, "w" gives UnboundCommand, as does a null text.
int32_t CommandForSequence(const char* keys) {
    if (keys == nullptr) return UnboundCommand;
    const KeyBinding* b = FindBinding(keys);
    return b != nullptr ? b->command : UnboundCommand;
}

// The pointer is good only until PendingKeys changes, which the next ReadBoundCommand does; copy
// the text to keep it.
const char* LastKeys() { return PendingKeys.c_str(); }

bool LastKeysEqual(const char* keys) { return keys != nullptr && PendingKeys == keys; }

// Takes the newest binding of the command. Without one it returns an empty text, never null, and
// that also uses up a rotating buffer.
const char* KeyTextForCommand(int32_t command) {
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        if (it->command == command) return IntoRotatingBuffer(it->keys);
    return IntoRotatingBuffer(std::string());
}

// Counts stored characters, so the space bar written as \S has two and does not qualify. An empty
// text means that no binding fits.
const char* SingleKeyForCommand(int32_t command) {
    for (auto it = Bindings.rbegin(); it != Bindings.rend(); ++it)
        if (it->command == command && it->keys.size() == 1) return IntoRotatingBuffer(it->keys);
    return IntoRotatingBuffer(std::string());
}

const char* KeyDisplayText(const char* keys) {
    DisplayBuffer.clear();
    if (keys == nullptr) return DisplayBuffer.c_str();
    // Walk key by key, so that the backslash key followed by S stays two keys.
    for (const char* p = keys; *p != '\0';) {
        // A backslash at the very end has no partner and is copied alone, which also keeps the
        // tests below from reading past the end.
        if (*p != '\\' || p[1] == '\0') {
            DisplayBuffer.push_back(*p++);
        } else if (p[1] == 'S') {
            DisplayBuffer.push_back(' ');
            p += 2;
        } else if (p[1] == '\\') {
            DisplayBuffer.push_back('\\');
            p += 2;
        } else if ((p[1] == 'C' || p[1] == 'M') && p[2] != '\0') {
            // The three characters are one key and are copied together. In \C\S the second
            // backslash belongs to the control key, so the S after it is shown as a plain letter
            // instead of making a blank.
            DisplayBuffer.append(p, 3);
            p += 3;
        } else {
            // Other pairs, such as \L or \1, keep their written form. So does a \C or \M that ends
            // the text.
            DisplayBuffer.append(p, 2);
            p += 2;
        }
    }
    return DisplayBuffer.c_str();
}

// Builds all lines first and then hands them to the page viewer, newest binding first within a
// command. Keys appear as KeyDisplayText gives them, copied into a string because the next call
// replaces its buffer.
void DescribeKeyboardMapping() {
    int width = static_cast<int>(LongestBinding());
    std::vector<std::string> lines;
    try {
        ForEachBindingByTable([&](const KeyBinding& b, const CommandEntry& entry) {
            // The viewer obeys the printer's control bytes; a damaged file must not steer it.
            std::string shown = KeyDisplayText(b.keys.c_str());
            for (char& c : shown)
                if (static_cast<unsigned char>(c) < 0x20) c = '?';
            lines.push_back(FormatString("  %-*s   %s", width, shown.c_str(), entry.description));
        });
    } catch (const std::bad_alloc&) {
        AbortExternalProblem("Out of memory in 'DescribeKeyboardMapping'.");
    }
    ShowTextPages("Keyboard Mapping", lines, 1, '#', -1, -1, 1);
}

// Lists the same bindings in the same order as the screen listing, but with the keys in their
// stored notation, so that the space bar reads \S and not as a blank.
void WriteKeymapReference(const char* path) {
    NewFile out;
    if (!BeginNewFile(out, path, FileKeep::Temporary))
        AbortExternalProblem("Can't create keymap reference file '%s'.", path);
    std::FILE* file = out.file;
    int width = static_cast<int>(LongestBinding());
    std::fprintf(file, "Keymap reference for VARN %s:\n", VersionText);
    std::fprintf(file, "%s\n\n", std::string(40, '-').c_str());
    ForEachBindingByTable([&](const KeyBinding& b, const CommandEntry& entry) {
        std::fprintf(file, " %-*s   %s\n", width, b.keys.c_str(), entry.description);
    });
    // Only Written counts as success here, unlike for the default keymap file, where an existing
    // file is good enough.
    if (FinishNewFile(out) != NewFileResult::Written)
        AbortExternalProblem("Can't create keymap reference file '%s'.", path);
}

// Returns a copy in the order in which the lookups search, so it stays valid when the keymap is
// cleared or read again.
std::vector<KeyBinding> KeyBindingsNewestFirst() {
    return std::vector<KeyBinding>(Bindings.rbegin(), Bindings.rend());
}

}  // namespace varn
