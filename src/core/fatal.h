// The ends of every failure path: FatalError after an internal error (emergency
// save, error report varn.err, exit 1), AbortExternalProblem after a problem of
// the player's set-up (framed message, wait for ENTER, exit 1), and
// ReportGameError for a recoverable error that lets the game go on.
#pragma once

#include <cstdint>

#include "core/format.h"

namespace varn {

// Text of the error that started an emergency save; empty otherwise. A fatal
// error inside that save prints it as the original error.
extern char FirstErrorText[2000];
// Set once FatalError has closed the screen, so a nested call does not close it again.
extern int32_t ScreenClosedByError;
// Set once the reporting instructions and varn.err have been produced.
extern int32_t BugReportShown;

// Never returns. Safe to call before the screen opens, during play and from
// inside the emergency save or the clean-up it triggers.
[[noreturn]] void FatalError(const char* format, ...) VARN_PRINTF(1, 2);
[[noreturn]] void AbortExternalProblem(const char* format, ...) VARN_PRINTF(1, 2);

// Shows "[ERROR: ...]" in the message rows; with askToReport also asks the
// player to report the problem. Returns once the messages were confirmed.
void ReportGameError(int askToReport, const char* format, ...) VARN_PRINTF(2, 3);

// Writes varn.err into the directory the game was started from (the current
// directory before that is known); 0 on success, 1 when the file
// cannot be created or closed. Either text may be empty.
int WriteBugReport(const char* firstError, const char* currentError);

// Puts the error routines' state back to its start values (tests).
void ResetFatalState();

}  // namespace varn
