// The configuration table: id = value texts read from varn.cfg (or the file
// named by -c) at start-up, consulted at the point of use, and changed during
// play only by the command SEV.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace varn {

// Name of the configuration file in the data directory.
inline constexpr const char* DefaultConfigurationFileName = "varn.cfg";
// The text written as varn.cfg when there is none.
extern const char* const ConfigurationTemplate;

// The command line's choices: -c names another file (empty for the default),
// -n reads none at all.
extern std::string ConfigurationFileName;
extern int32_t UseConfigurationFile;

void InitializeConfiguration();
void DoneConfiguration();

// The value of an option, nullptr when it has none (ids ignore case). The text
// belongs to the table.
const char* GetConfigValue(const char* id);
// Whether the option exists and its value equals the text, ignoring case.
bool ConfigValueIs(const char* id, const char* value);
// Booleans are true only for the value true.
bool IsConfigTrue(const char* id);

// The boolean options, as the table holds them: parsed once whenever the
// table changes (start-up, SEV, a test setting a value), so that a turn reads
// a flag instead of looking a text up.
enum class ConfigSwitch : int {
    AllowDefaultNames, AutoLockDoors, AutoLockNearest, AutoOpenDoors, AutoSelectDoors,
    NoBookSpellcasting, CheckItemInHand, ColoredMenus, ColoredPc, CompactKillList,
    DisplayKeyCode, FastMissileReadying, FastMore, FatedGender, LowHitpointWarning,
    MetricMeasuring, NiceStuff, QuittersAllowed, RandomPc, ReloadMissiles,
    ReverseMessageOrder, SortedSkills, StarvationWarning, VerboseLevelMessages,
    WalkCarefully, ZapWandsInHand, Count
};
// Whether the switch's option is true (IsConfigTrue of its id).
bool ConfigSwitchOn(ConfigSwitch which);

// The number options, parsed the same way: whether the option is set, and
// the number its text begins with (0 for a text that is no number).
enum class ConfigNumber : int { BaseDelayFactor, MessageBufferSize, Persistence, Recovery, Count };
struct ConfigNumberValue {
    bool set = false;      // the option has a value, possibly empty
    bool empty = true;     // its text is empty
    bool numeric = false;  // its text begins with a number
    long number = 0;
};
const ConfigNumberValue& ConfigNumberOf(ConfigNumber which);

// Adds an id and its value; replace 0 makes a second definition an error,
// replace 1 lets it take the place of the first.
void SetConfigValue(const char* id, const char* value, int replace);
// One line of a configuration file (interactive 0) or one typed with SEV
// (interactive 1).
void ParseConfigurationLine(const char* line, int interactive, int replace);
// Whether the template names the id.
bool IsDocumentedConfigId(const char* id);

// Command CFG: the table on screen.
void ShowConfiguration();
// One row of the CFG screen with its colour bytes: the id padded to width, in
// yellow when documented and red otherwise, "= " and the value.
std::string ConfigurationScreenRow(const char* id, const char* value, int width);
// Command SEV: one line typed in the message row.
void EnterConfigurationLine();

// Pieces of InitializeConfiguration, for tests.
void ReadConfigurationFile();
void WriteDefaultConfiguration();

// The entries in table order (sorted by id).
std::vector<std::pair<std::string, std::string>> ConfigurationEntries();

}  // namespace varn
