// The text log: an in-memory list of lines that builds longer texts (viewer pages,
// character logs, screenshots).
#pragma once

#include <cstdint>

namespace varn {

extern int32_t LogLineCount;  // lines in use

// 1 starts a new text, 0 ends one; both leave the log empty.
void ClearLog(int startNew);
// Appends a copy of text as one line.
void LogText(const char* text);
// Line i of the log (0-based), "" outside.
const char* LogLine(int index);

// Start-up and shut-down of the log.
void InitializeLogging();
void DoneLogging();

}  // namespace varn
