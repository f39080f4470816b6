// The game's printers: the word-wrapping screen printer with its control bytes,
// the two message rows with their (more) prompt, the yes/no questions, the
// press-space prompt, centred text, highlighting, the screenshot, the screen record
// of the saved game, and the console printer used while the screen is closed.
//
// Control bytes of PrintFormatted and ConsolePrintF: 0x01 toggles keep-together,
// 0x02 toggles colour, 0x03 followed by 0xC0 + c selects GameColor c. `_` is a hard
// blank (`#` on the console), TAB is TabWidth hard blanks, `~` is the comma rule.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/format.h"
#include "core/record_codec.h"

namespace varn {

// Control bytes, for building texts.
inline constexpr char KeepTogetherByte = '\x01';
inline constexpr char ColourToggleByte = '\x02';
inline constexpr char ColourSelectByte = '\x03';
inline constexpr int ColourByteBase = 0xC0;

// Printer state.
extern int32_t ColourEnabled;
extern int32_t VerbatimPrint;
extern int32_t LeftMargin;
extern int32_t AutoPage;
extern int32_t ClearLineOnWrap;
extern int32_t HighlightMode;

// Message state.
extern int32_t MessageColumn;
extern int32_t MessageRow;
extern int32_t MessagePending;
extern int32_t SkipMorePrompts;
extern int32_t MoreSkipLocked;
extern char CurrentMessage[302];

// Screen printers.
void PrintFormatted(const char* format, ...) VARN_PRINTF(1, 2);
void PrintAtCursor(const char* format, ...) VARN_PRINTF(1, 2);
void PrintCentered(int newline, const char* format, ...) VARN_PRINTF(2, 3);
void PrintCenteredLineF(const char* format, ...) VARN_PRINTF(1, 2);
void ShowTitleLine(const char* text);
void SetColourMode(int on);
void SetVerbatimPrint();
void ClearVerbatimPrint();
void SetAutoPage(int on);
void SetClearLineOnWrap(int on);

// Message rows.
void PrintMessage(const char* format, ...) VARN_PRINTF(1, 2);
void PrintYouMessage(const char* format, ...) VARN_PRINTF(1, 2);
void PrintQuotedMessage(const char* format, ...) VARN_PRINTF(1, 2);
void MorePrompt();
void ClearMessages();
void ClearScreen();
void ClearScreenRefresh();
int IsMessagePending();
// The message rows still show this text, unread since the last prompt.
bool MessageRowsShow(const char* text);
void ResetSkipMore();
void ForbidMoreSkipping();
void AllowMoreSkipping();

// Questions and prompts; the yes/no questions return 1 for yes.
int AskYesNo(const char* format, int defaultYes, ...) VARN_PRINTF(1, 3);
int AskReallyYesNo(const char* format, int defaultYes, ...) VARN_PRINTF(1, 3);
void PressSpacePrompt();

// Highlighting.
void SetHighlightBackground(int on);
void ToggleHighlightMode();

// Screenshot into the text log.
void WriteScreenshot();

// Screen record of the saved game: ScreenHeight, ScreenWidth, HighlightMode.
// A size no game can have been played on means the record is damaged.
inline constexpr int32_t kMinScreenHeight = 25;
inline constexpr int32_t kMinScreenWidth = 77;
inline constexpr int32_t kMaxScreenSide = 127;
// A saved game of a larger screen than this one ends the program.
void SaveScreenState(RecordStream& out);
void RestoreScreenState(RecordStream& in);
void SaveScreenState(std::FILE* file);
void RestoreScreenState(std::FILE* file);

// Console printer (standard output while the screen is closed).
void ConsolePrintF(const char* format, ...) VARN_PRINTF(1, 2);
// Text made outside the printer (a file's name, a damaged record's number):
// wrapped at its blanks like the rest, but `#` and `~` print as they stand.
void ConsolePrintLiteral(const char* text);
void SetConsoleIndent(int n);
void ResetConsolePager();
void ConsoleNewLine();
void ConsolePause();
// Reads and discards one line of console input (the player's ENTER), without
// the pause's own request; the caller has printed its own.
void ConsoleReadLine();
void ClearConsole();

// Where the console printer writes and where its pause reads. With no input set,
// the pause reads a line from standard input only when that is a terminal, and
// otherwise goes on at once (so a run without a keyboard never blocks).
// nullptr restores standard output / standard input.
void SetConsoleOutput(std::string* capture);
// While held, console text is not sent at the end of each call but when the
// player is asked for a line (or when released), so a screen of text leaves
// in one write.
void HoldConsoleOutput(bool on);
void SetConsoleInput(std::FILE* input);

// Puts every printer, message and console state back to its start values
// (start-up, and tests between cases).
void ResetPrinterState();

}  // namespace varn
