// The text log: an in-memory list of lines that builds longer texts (viewer
// pages, character logs, screenshots, the full log at the end of a game, the
// highscore list). A user starts a text with ClearLog(1), fills it with LogText
// and LogFormat, shows or writes it, and ends it with ClearLog(0).
#pragma once

#include <cstdint>

#include "core/format.h"

namespace varn {

// The log holds at most this many lines; further lines are dropped after a message.
inline constexpr int kLogCapacity = 11107;
// LogFormat wraps its lines at this many characters.
inline constexpr int kLogWidth = 76;
// A byte that toggles keeping blanks together in LogFormat, as in the printers.
inline constexpr char kLogKeepBlanksByte = '\x01';
// In a LogFormat text, a blank that never breaks a line.
inline constexpr char kLogHardBlank = '#';

extern int32_t LogLineCount;       // lines in use
extern int32_t LogIndent;          // blanks before every continuation line of LogFormat
extern int32_t LogHighlightStart;  // first line of the block the viewer highlights, -1 none
extern int32_t LogHighlightEnd;    // its last line, -1 none

// 1 starts a new text: empty log, no highlighted block. 0 ends a text: frees
// every line and leaves the highlight marks as they are.
void ClearLog(int startNew);
// Appends a copy of text as one line.
void LogText(const char* text);
// Formats (at most 5,000 bytes) and word-wraps into lines of at most 76
// characters; continuation lines start with LogIndent blanks. The last line
// stays pending until a line end arrives. 0x01 toggles keeping blanks
// together (a kept run never breaks), '#' is a blank that never breaks, and a
// '~' becomes a comma unless a comma or a full stop follows, when it goes.
void LogFormat(const char* format, ...) VARN_PRINTF(1, 2);
void SetLogIndent(int n);
// The head of a section of a character log: a line of 76 dashes, the title
// centred, the dashes again.
void LogFramedTitle(const char* title);
// Line i of the log (0-based), "" outside.
const char* LogLine(int index);

// The next line starts the highlighted block; the last line ends it; the next
// line is the first one the viewer shows.
void MarkHighlightStart();
void MarkHighlightEnd();
void ShowLogFromHere();

// Shows the log in the text-page viewer; restore 1 redraws the game screen
// afterwards.
void ShowLog(const char* title, int restore);

// The files the log is written to, in the start directory.
enum class LogFileKind { ShortLog, VerboseLog, Screenshot, FullLog, HighscoreDocument };
// "<base>.slg", "<base>.vlg", "<base>.ssh", "<base>.flg" with the base name of
// the character (SaveBaseName), or "hiscore.doc"; static buffer.
const char* LogFileName(LogFileKind kind);
// Writes every line without its trailing blanks. A file that cannot be
// created is reported as a game error and gives false; a failed write or
// close is fatal.
bool WriteLogFile(LogFileKind kind);

// Start-up and shut-down of the log.
void InitializeLogging();
void DoneLogging();

}  // namespace varn
