#include "core/logging.h"

#include <string>
#include <vector>

namespace varn {

int32_t LogLineCount = 0;

namespace {
// Not built yet: the real log (fixed slot count, full-log message, LogFormat,
// the viewer and the log files). Until then lines are simply kept.
std::vector<std::string> placeholderLog;
}  // namespace

void ClearLog(int /*startNew*/) {
    // Not built yet: no highlight marks to keep or remove.
    placeholderLog.clear();
    LogLineCount = 0;
}

void LogText(const char* text) {
    // Not built yet: no bound on the number of lines.
    placeholderLog.emplace_back(text != nullptr ? text : "");
    LogLineCount = static_cast<int32_t>(placeholderLog.size());
}

const char* LogLine(int index) {
    if (index < 0 || index >= LogLineCount) return "";
    return placeholderLog[static_cast<size_t>(index)].c_str();
}

// Not built yet: the slot array of the log; the placeholder list needs none.
void InitializeLogging() {}

void DoneLogging() { ClearLog(0); }

}  // namespace varn
