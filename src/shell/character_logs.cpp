/*
 * Builds a text log of the hero section by section and writes it to a file. A command clears the
 * shared log with ClearLog(1), lets the section writers append to it, and ends in WriteAndName,
 * which writes the file and closes the log. The short and verbose logs take their sections from a
 * string of format letters, one call of WriteLogSection for each. BuildFullLog uses a fixed list
 * instead and leaves the finished log open for its caller to write.
 */
#include "shell/character_logs.h"

#include <cctype>

#include "core/config.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/print.h"
#include "items/inventory.h"
#include "magic/spells.h"
#include "monsters/kill_list.h"
#include "player/corruptions.h"
#include "player/hero_information.h"
#include "player/player_services.h"
#include "player/skills.h"
#include "player/weapon_skills.h"

namespace varn {

namespace {

void TwoEmptyLines() {
    LogText("");
    LogText("");
}

// An option that is absent and one that is set but empty both fall back to the default, so the
// caller can walk the result without a null test.
const char* FormatOf(CharacterLogKind kind) {
    const bool verbose = kind == CharacterLogKind::Verbose;
    const char* value = GetConfigValue(verbose ? "Verbose_Log_Format" : "Short_Log_Format");
    if (value == nullptr || value[0] == '\0') return verbose ? kDefaultVerboseLogFormat : kDefaultShortLogFormat;
    return value;
}

LogFileKind FileKindOf(CharacterLogKind kind) {
    switch (kind) {
        case CharacterLogKind::Short: return LogFileKind::ShortLog;
        case CharacterLogKind::Verbose: return LogFileKind::VerboseLog;
        case CharacterLogKind::Screenshot: break;
    }
    return LogFileKind::Screenshot;
}

// The file is named to the player only if the write succeeded, but the log is ended in both cases.
void WriteAndName(LogFileKind kind, const char* what) {
    if (WriteLogFile(kind)) PrintMessage("%s written to '%s'.", what, LogFileName(kind));
    ClearLog(0);
}

}  // namespace

void WriteLogSection(char letter) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 0x7f can
    // be.
    switch (std::tolower(static_cast<unsigned char>(letter))) {
        case 'a': WriteLifeSummarySection(); break;
        case 'b': WriteCharacterSheet(); break;
        case 'c': WriteSpellList(); break;
        case 'd': WriteStatusSummary(); break;
        case 'e': LogCorruptions(); break;
        case 'i': WriteEquipmentDump(); break;
        case 'k': ShowKillList(); break;
        case 'l': LogSkillList(); break;
        case 'm': WriteBackpackDump(); break;
        case 's': WriteScreenshot(); break;
        case 'w': LogWeaponSkills(); break;
        default: {
            // The letter comes from the configuration file: it stays one plain character.
            const unsigned char c = static_cast<unsigned char>(letter);
            const char shown = c >= 0x20 && c < 0x7f ? letter : '?';
            LogText("*************************************");
            LogText(FormatText("***** Unknown log option: '%c'. *****", shown));
            LogText("*************************************");
            break;
        }
    }
}

void WriteCharacterLog(CharacterLogKind kind) {
    // A screenshot has no format letters. Without this early return FormatOf would hand it the
    // short log's format, since it tells only verbose from the rest.
    if (kind == CharacterLogKind::Screenshot) {
        ScreenshotCommand();
        return;
    }
    ClearLog(1);
    for (const char* p = FormatOf(kind); *p != '\0'; ++p) {
        WriteLogSection(*p);
        TwoEmptyLines();
    }
    WriteAndName(FileKindOf(kind), "The character log was");
}

void ShortLogCommand() { WriteCharacterLog(CharacterLogKind::Short); }
void VerboseLogCommand() { WriteCharacterLog(CharacterLogKind::Verbose); }

void ScreenshotCommand() {
    ClearLog(1);
    WriteScreenshot();
    WriteAndName(LogFileKind::Screenshot, "The screenshot was");
}

void BuildMonumentLog() { BuildFullLog(); }

void BuildFullLog() {
    ClearLog(1);
    void (*const sections[])() = {WriteScreenshot, WriteCharacterSheet, WriteEquipmentDump, WriteBackpackDump,
                                  LogWeaponSkills, LogSkillList,        WriteSpellList,     LogCorruptions};
    for (auto section : sections) {
        section();
        TwoEmptyLines();
    }
}

}  // namespace varn
