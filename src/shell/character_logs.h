// Character logs and screenshots: the commands CSL, CVL and CSS, and the full
// log that a game's end keeps as the hero's monument.
#pragma once

namespace varn {

// What WriteCharacterLog writes: the sections of Short_Log_Format or of
// Verbose_Log_Format, or a screenshot.
enum class CharacterLogKind { Short, Verbose, Screenshot };

// The sections when the option names none.
inline constexpr const char* kDefaultShortLogFormat = "dbim";
inline constexpr const char* kDefaultVerboseLogFormat = "sdbwcleimka";

// Writes the section of one format letter (either case) into the log, or the
// three-line notice of an unknown letter.
void WriteLogSection(char letter);
// Clears the log, writes every section of the kind's format, each followed by
// two empty lines, writes the file, ends the log and names the file written.
void WriteCharacterLog(CharacterLogKind kind);

void ShortLogCommand();
void VerboseLogCommand();
void ScreenshotCommand();

// Starts a new log with the screenshot, the character sheet, the equipment,
// the backpack, the weapon skills, the skills, the spells and the
// corruptions; the caller writes it.
void BuildFullLog();

}  // namespace varn
