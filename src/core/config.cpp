/*
 * Holds a table of id and value texts, fills it from a text file or a typed line, and answers
 * lookups from it. Reading and typing share one path: ParseConfigurationLine splits a line and
 * SetConfigValue stores it, while a flag decides whether a mistake is reported or ends the run.
 * Options that are booleans or numbers are also kept parsed in two arrays indexed by their
 * enumerations, which ParseTypedOptions refills from the table. Code that touches Entries directly
 * must therefore call ParseTypedOptions itself, or the arrays go on showing the old table. The
 * screen functions at the end page through the entries and take one typed line.
 */
#include "core/config.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <list>
#include <new>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/file_writer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/system.h"

namespace varn {

std::string ConfigurationFileName;
int32_t UseConfigurationFile = 1;

namespace {

struct ConfigEntry {
    std::string id;
    std::string value;
};

// Kept sorted by id in byte order; a list, so that the texts GetConfigValue hands
// out stay where they are while other entries come and go.
std::list<ConfigEntry> Entries;

// Longest line accepted, not counting its line end; ReadConfigurationFile stops on a longer one.
constexpr size_t MaxConfigLine = 252;

// Every id the template names, each between two '#', in lower case.
const char* const DocumentedIds =
    "#allow_default_names#auto_lock_doors#auto_lock_nearest#auto_open_doors"
    "#auto_select_doors#no_book_spellcasting#check_item_in_hand#colored_menus"
    "#colored_pc#compact_kill_list#display_key_code#fast_missile_readying#fast_more"
    "#fated_gender#low_hitpoint_warning#metric_measuring#nice_stuff#quitters_allowed"
    "#random_pc#reload_missiles#reverse_message_order#sorted_skills#starvation_warning"
    "#verbose_level_messages#walk_carefully#zap_wands_in_hand#auto_pickup"
    "#base_delay_factor#class#class_mask#message_buffer_size#name#persistence#race"
    "#race_mask#recovery#sex#short_log_format#uncursed_string#verbose_log_format#";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Strings of different length differ at the shorter one's terminator, so neither is read past its
// end. Both pointers must be non-null.
bool EqualIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
        if (*a == '\0') return true;
    }
}

// A linear search, because the list is sorted by exact bytes while ids match without regard to
// case: "Zap" sorts before "auto", so a binary search that ignores case would go wrong.
std::list<ConfigEntry>::iterator FindEntry(const char* id) {
    return std::find_if(Entries.begin(), Entries.end(), [id](const ConfigEntry& e) {
        return EqualIgnoringCase(e.id.c_str(), id);
    });
}

const char* ConfigurationName() {
    return ConfigurationFileName.empty() ? DefaultConfigurationFileName
                                         : ConfigurationFileName.c_str();
}

// The line count and name of the file being read, for the error messages.
int CurrentLine = 0;

// Without the option the word stored earlier stays, which is why InitializeConfiguration resets it
// before reading.
void CopyUncursedWord() {
    const char* word = GetConfigValue("Uncursed_String");
    if (word != nullptr) StoreUncursedWord(word);
}

// Control bytes in a value would steer the screen printer; they are shown as '?'.
std::string Printable(const std::string& text) {
    // Each byte is replaced by exactly one, so the length stays the same and
    // ConfigurationScreenRow can pad by it. The cast in the test keeps bytes above 127 from
    // counting as negative and so as control bytes.
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return shown;
}

// The ids of the typed options, in the order of their enumerations.
constexpr const char* kSwitchIds[] = {
    "Allow_Default_Names", "Auto_Lock_Doors", "Auto_Lock_Nearest", "Auto_Open_Doors", "Auto_Select_Doors",
    "No_Book_Spellcasting", "Check_Item_In_Hand", "Colored_Menus", "Colored_PC", "Compact_Kill_List",
    "Display_Key_Code", "Fast_Missile_Readying", "Fast_More", "Fated_Gender", "Low_Hitpoint_Warning",
    "Metric_Measuring", "Nice_Stuff", "Quitters_Allowed", "Random_PC", "Reload_Missiles",
    "Reverse_Message_Order", "Sorted_Skills", "Starvation_Warning", "Verbose_Level_Messages",
    "Walk_Carefully", "Zap_Wands_In_Hand",
};
// Only the number of ids is checked. Two ids in the wrong order would still compile and feed each
// other's switch.
static_assert(std::size(kSwitchIds) == static_cast<size_t>(ConfigSwitch::Count));
constexpr const char* kNumberIds[] = {"Base_Delay_Factor", "Message_Buffer_Size", "Persistence", "Recovery"};
static_assert(std::size(kNumberIds) == static_cast<size_t>(ConfigNumber::Count));

bool switches[static_cast<size_t>(ConfigSwitch::Count)] = {};
ConfigNumberValue numbers[static_cast<size_t>(ConfigNumber::Count)];

// While a file is read the typed options are parsed once, at its end (or when
// reading it stops on an error), not after each of its lines.
bool typedOptionsHeldBack = false;

// Every change of the table ends here.
void ParseTypedOptions() {
    // An id missing from the table reads as false, so a switch whose entry has gone is turned off
    // here.
    for (size_t i = 0; i < std::size(kSwitchIds); ++i) switches[i] = IsConfigTrue(kSwitchIds[i]);
    for (size_t i = 0; i < std::size(kNumberIds); ++i) {
        // Starts from the defaults for each id, so an option no longer in the table goes back to
        // not set instead of keeping its last number.
        ConfigNumberValue value;
        const char* text = GetConfigValue(kNumberIds[i]);
        if (text != nullptr) {
            value.set = true;
            value.empty = text[0] == '\0';
            char* end = nullptr;
            value.number = std::strtol(text, &end, 10);
            // strtol leaves end at the start when it finds no digits. "12abc" gives 12 and numeric
            // true; "abc" gives 0 and numeric false, which tells it apart from a real "0".
            value.numeric = end != text;
            if (!value.numeric) value.number = 0;
        }
        numbers[i] = value;
    }
}

std::string ColourBytes(int colour) {
    return std::string{ColourSelectByte, static_cast<char>(ColourByteBase + colour)};
}

}  // namespace

void InitializeConfiguration() {
    Entries.clear();
    // Clearing the list bypasses SetConfigValue, and with UseConfigurationFile at 0 nothing later
    // would refresh the parsed options.
    ParseTypedOptions();
    StoreUncursedWord("");
    if (UseConfigurationFile) {
        ReadConfigurationFile();
        CopyUncursedWord();
    }
}

void DoneConfiguration() {
    Entries.clear();
    ParseTypedOptions();
}

namespace {

// No options, and the file the command line may name is the default one again.
void ResetConfiguration() {
    DoneConfiguration();
    ConfigurationFileName.clear();
    UseConfigurationFile = 1;
    CurrentLine = 0;
    // If this stayed set, SetConfigValue would store texts without the parsed options following
    // them.
    typedOptionsHeldBack = false;
}

const ResetRegistration kConfigurationReset{ResetStage::kCore, "configuration", ResetConfiguration};

}  // namespace

bool ConfigSwitchOn(ConfigSwitch which) { return switches[static_cast<size_t>(which)]; }

// The reference points into the live array, so what it shows changes with the next parse; copy it
// to keep a value.
const ConfigNumberValue& ConfigNumberOf(ConfigNumber which) { return numbers[static_cast<size_t>(which)]; }

// The pointer lasts only as long as its entry: replacing this option or clearing the table ends
// it, while changes to other ids leave it valid.
const char* GetConfigValue(const char* id) {
    if (id == nullptr) return nullptr;
    auto it = FindEntry(id);
    return it == Entries.end() ? nullptr : it->value.c_str();
}

bool ConfigValueIs(const char* id, const char* value) {
    const char* stored = GetConfigValue(id);
    return stored != nullptr && value != nullptr && EqualIgnoringCase(stored, value);
}

bool IsConfigTrue(const char* id) { return ConfigValueIs(id, "true"); }

// Since ids match without regard to case, "name" after "Name" is a second definition. A
// replacement removes the old entry and inserts a new one, so the latest spelling is kept and may
// sort to a different place.
void SetConfigValue(const char* id, const char* value, int replace) {
    auto old = FindEntry(id);
    if (old != Entries.end()) {
        if (!replace)
            AbortExternalProblem("Duplicate definition for id '%s' [%s/%s].", id,
                                 old->value.c_str(), value);
        Entries.erase(old);
    }
    // The first entry not below the new id in byte order; inserting in front of it keeps the list
    // sorted.
    auto place = std::find_if(Entries.begin(), Entries.end(),
                              [id](const ConfigEntry& e) { return !(e.id < id); });
    // Building the two strings can run out of memory just as the list node can, so both happen
    // inside the try.
    try {
        Entries.insert(place, ConfigEntry{id, value});
    } catch (const std::bad_alloc&) {
        FatalError("Not enough memory to add a new entry to the environment table.");
    }
    if (!typedOptionsHeldBack) ParseTypedOptions();
}

// Splits at the first '=': "  Name = Bob Smith  " gives the id "Name" and the value "Bob Smith",
// and "a = b=c" gives "b=c". A '#' starts a comment only as the first non-blank character; further
// on it belongs to the text. An interactive mistake leaves the table unchanged.
void ParseConfigurationLine(const char* line, int interactive, int replace) {
    std::string text(line, std::strcspn(line, "\r\n"));
    size_t p = 0;
    while (p < text.size() && IsBlank(text[p])) ++p;
    if (p == text.size() || text[p] == '#') return;

    size_t idEnd = p;
    while (idEnd < text.size() && !IsBlank(text[idEnd]) && text[idEnd] != '=') ++idEnd;
    std::string id = text.substr(p, idEnd - p);
    p = idEnd;
    while (p < text.size() && IsBlank(text[p])) ++p;
    // The id ended at a blank or '=', so an id of two words such as "my name = x" fails here, at
    // the 'n'.
    if (p == text.size() || text[p] != '=') {
        if (interactive) {
            ReportGameError(0, "Missing '='.");
            return;
        }
        AbortExternalProblem("Missing '=' in line %d of file '%s'.", CurrentLine, ConfigurationName());
    }
    ++p;
    while (p < text.size() && IsBlank(text[p])) ++p;
    if (p == text.size()) {
        if (interactive) {
            ReportGameError(0, "No value specified.");
            return;
        }
        AbortExternalProblem("Missing value for id '%s' in line %d of file '%s'.", id.c_str(),
                             CurrentLine, ConfigurationName());
    }
    // Position p holds a non-blank character, so trimming from the right stops after it at the
    // latest and the value is never empty.
    size_t valueEnd = text.size();
    while (valueEnd > p && IsBlank(text[valueEnd - 1])) --valueEnd;
    SetConfigValue(id.c_str(), text.substr(p, valueEnd - p).c_str(), replace);
}

// Wraps the id in '#' so that only whole names match: "Race" becomes "#race#" and is found, "rac"
// becomes "#rac#" and is not. An id containing '#' is refused first, because "race#race_mask"
// would match across two neighbouring names.
bool IsDocumentedConfigId(const char* id) {
    if (id == nullptr || *id == '\0' || std::strchr(id, '#') != nullptr) return false;
    std::string entry = "#";
    for (const char* p = id; *p != '\0'; ++p)
        entry.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    entry.push_back('#');
    return std::strstr(DocumentedIds, entry.c_str()) != nullptr;
}

void WriteDefaultConfiguration() {
    const char* name = DefaultConfigurationFileName;
    NewFile out;
    if (!BeginNewFile(out, name, FileKeep::Durable))
        AbortExternalProblem("Could not create the initial configuration file '%s'.", name);
    std::fputs(ConfigurationTemplate, out.file);
    // Another copy starting at the same moment may have written it first.
    switch (FinishNewFile(out, FileReplace::OnlyWhenMissing)) {
        case NewFileResult::Written:
        // As good as having written it, because ReadConfigurationFile then opens the file by name,
        // whichever copy made it.
        case NewFileResult::Existed: break;
        case NewFileResult::CloseFailed:
            AbortExternalProblem("Could not close the initial configuration file '%s'.", name);
            break;
        default:
            AbortExternalProblem("Could not create the initial configuration file '%s'.", name);
            break;
    }
}

void ReadConfigurationFile() {
    const char* name = ConfigurationName();
    // Decided by name, so giving the default name on the command line counts as the default: a
    // missing default file is created, a missing file of another name is an error.
    bool isDefault = std::strcmp(name, DefaultConfigurationFileName) == 0;
    DataDirectoryFileScope scope;
    ReadOpening opening = ReadOpening::Failed;
    scope.file = OpenForReading(name, &opening);
    RequirePlainFile(opening, "configuration file", DataDirectory, name);
    if (scope.file == nullptr) {
        if (!isDefault) AbortExternalProblem("Could not open the specified configuration file '%s'.", name);
        WriteDefaultConfiguration();
        scope.file = OpenForReading(name, &opening);
        RequirePlainFile(opening, "configuration file", DataDirectory, name);
        if (scope.file == nullptr)
            AbortExternalProblem("A serious problem with the initial configuration occured.");
    }
    // The destructor runs on leaving the function, also by an exception, so the hold cannot
    // outlast the read. A parse makes 30 lookups through the list (26 switches and 4 numbers),
    // which would otherwise be repeated for each stored line.
    struct TypedOptionsAtEnd {
        TypedOptionsAtEnd() { typedOptionsHeldBack = true; }
        ~TypedOptionsAtEnd() {
            typedOptionsHeldBack = false;
            ParseTypedOptions();
        }
    } typedOptionsAtEnd;
    std::string line;
    CurrentLine = 0;
    while (ReadFileLine(scope.file, line)) {
        ++CurrentLine;
        // Counted up to a carriage return, where ParseConfigurationLine also ends the text, so 252
        // characters followed by one still pass.
        size_t length = std::strcspn(line.c_str(), "\r");
        // Cutting a long line would silently change a value; the player is told instead.
        if (length > MaxConfigLine)
            AbortExternalProblem("Line %d of file '%s' is longer than %d characters.", CurrentLine,
                                 name, static_cast<int>(MaxConfigLine));
        // With replace 0, an id defined twice in the file is an error and neither definition
        // silently wins.
        ParseConfigurationLine(line.c_str(), 0, 0);
    }
    // Taken out of the scope before closing, so the scope no longer holds a closed file and the
    // result of fclose can be checked here.
    std::FILE* file = scope.file;
    scope.file = nullptr;
    if (std::fclose(file) != 0) AbortExternalProblem("Could not close %s.", name);
}

void ShowConfiguration() {
    if (Entries.empty()) {
        PrintMessage("No configuration variables set.");
        return;
    }
    int width = 0;
    // Measured over the whole table, not per page, so the '=' signs stand in the same column on
    // each page.
    for (const ConfigEntry& e : Entries) width = std::max(width, static_cast<int>(e.id.size()));
    ClearScreen();
    bool pageTop = true;
    int index = 0;
    const int count = static_cast<int>(Entries.size());
    for (const ConfigEntry& e : Entries) {
        ++index;
        SetColor(6);
        SetColourMode(IsConfigTrue("Colored_Menus"));
        if (pageTop) {
            const char* title = " Configuration Variables ";
            // The title is 25 characters long. On 80 columns this gives 27 dashes before it and 27
            // after, 79 in all, leaving the last column free.
            int before = std::max(0, (ScreenWidth - 25) / 2);
            int after = std::max(0, ScreenWidth - 1 - before - static_cast<int>(std::strlen(title)));
            // Kept together: the line fills the row, and the printer would break it at a blank.
            std::string head = KeepTogetherByte + std::string(before, '-') + title +
                               std::string(after, '-') + KeepTogetherByte;
            SetVerbatimPrint();
            PrintFormatted("%s\n\n", head.c_str());
            ClearVerbatimPrint();
            pageTop = false;
        }
        std::string row = ConfigurationScreenRow(e.id.c_str(), e.value.c_str(), width);
        SetVerbatimPrint();
        PrintFormatted("%s", row.c_str());
        ClearVerbatimPrint();
        // On 25 rows the page ends once the cursor is past row 22. The last entry is left out
        // because the prompt after the loop already follows it; otherwise the player would be
        // asked twice and shown a blank page.
        if (CursorRow() > ScreenHeight - 3 && index < count) {
            PressSpacePrompt();
            ClearScreen();
            pageTop = true;
        }
    }
    PressSpacePrompt();
    SetColourMode(0);
    RestoreScreenAfterMenu();
}

std::string ConfigurationScreenRow(const char* id, const char* value, int width) {
    std::string shown = Printable(id);
    // Pads but never cuts: an id longer than width keeps its full length, and a negative width
    // counts as 0.
    shown.resize(std::max(shown.size(), static_cast<size_t>(std::max(width, 0))), ' ');
    return " " + ColourBytes(IsDocumentedConfigId(id) ? 14 : 4) + shown + " " + ColourBytes(6) +
           "= " + ColourBytes(14) + Printable(value) + ColourBytes(6) + "\n";
}

void EnterConfigurationLine() {
    ClearMessages();
    PrintMessage("Enter a configuration line (id = value):");
    MoveCursor(MessageColumn + 1, MessageRow);
    const char* line = ReadLine(70);
    // ReadLine returns a buffer it uses again for each line, so the text is copied before anything
    // else can read input.
    std::string typed = line != nullptr ? line : "";
    ClearMessages();
    // Interactive, so a mistake is only reported, and replacing, so an option that is already set
    // can be changed. An empty line does nothing.
    ParseConfigurationLine(typed.c_str(), 1, 1);
    CopyUncursedWord();
    RestoreScreenAfterMenu();
}

// Returns copies, which stay valid whatever happens to the table afterwards.
std::vector<std::pair<std::string, std::string>> ConfigurationEntries() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ConfigEntry& e : Entries) out.emplace_back(e.id, e.value);
    return out;
}

}  // namespace varn
