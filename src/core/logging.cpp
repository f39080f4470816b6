/*
 * Collects longer texts as a list of lines in memory, then shows them in the page viewer or writes
 * them to a file. LogFormat formats into a fixed buffer and splits the result into words; these
 * gather in a pending line, which LogText appends to the list when it is full or a line end
 * arrives. The pending line, its indent and the keep-blanks switch outlive the call, so several
 * calls can build one line. ClearLog drops all three, so text without a closing line end does not
 * reach the log.
 */
#include "core/logging.h"

#include <sys/stat.h>

#include <cstdarg>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/file_names.h"
#include "core/file_writer.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/system.h"
#include "core/text_pages.h"

namespace varn {

int32_t LogLineCount = 0;
int32_t LogIndent = 0;
int32_t LogHighlightStart = -1;
int32_t LogHighlightEnd = -1;

namespace {

constexpr size_t kFormatBufferSize = 5000;
constexpr int kTabBlanks = 8;

std::vector<std::string> lines;

// The line LogFormat is filling, and how many of its leading blanks are the
// indent of a continuation line (0 on the first line of a text).
std::string pending;
size_t pendingIndent = 0;
bool keepBlanks = false;

// The indent does not count as text. A continuation line that holds only its indent is still at
// its start: its first word gets no blank in front, and the line is not pushed for being full.
bool PendingHasText() { return pending.size() > pendingIndent; }

void StartContinuationLine() {
    pending.assign(static_cast<size_t>(LogIndent > 0 ? LogIndent : 0), ' ');
    pendingIndent = pending.size();
}

void PushPending() {
    LogText(pending.c_str());
    StartContinuationLine();
}

// A word as LogFormat gathers it. Blanks inside it are hard blanks gathered
// while blanks are kept together.
struct Word {
    std::string text;
    bool HasNonBlank() const { return text.find_first_not_of(' ') != std::string::npos; }
};

// Breaks the line before a word that does not fit. With 70 characters pending, a word of 5 gives
// 70 + 1 + 5 = 76 and stays, one of 6 starts a new line. A word longer than a whole line is not
// split.
void PlaceWord(Word& word) {
    if (word.text.empty()) return;
    const size_t separator = (!keepBlanks && PendingHasText()) ? 1 : 0;
    if (pending.size() + separator + word.text.size() > static_cast<size_t>(kLogWidth) && PendingHasText())
        PushPending();
    if (!keepBlanks && PendingHasText()) pending.push_back(' ');
    for (const char c : word.text) pending.push_back(c == kLogHardBlank ? ' ' : c);
    word.text.clear();
}

// A line end: the pending line and the blanks gathered since its last word go
// into the log as one line, unless nothing but the indent and blanks is left.
void EndPendingLine(Word& gathered) {
    // Gathered holds nothing but blanks here, as LogFormattedText places a word with other
    // characters first. If they overflow the width, the text before them is pushed and the blanks
    // are dropped by the test below.
    if (pending.size() + gathered.text.size() > static_cast<size_t>(kLogWidth) && PendingHasText())
        PushPending();
    std::string line = pending + gathered.text;
    if (line.size() > pendingIndent && line.find_first_not_of(' ', pendingIndent) != std::string::npos)
        LogText(line.c_str());
    pending.clear();
    pendingIndent = 0;
    gathered.text.clear();
}

// The word is local, so the last one is placed in the pending line before returning. The next
// call's first word is then set off by a blank, even if neither text had one there, unless blanks
// are kept.
void LogFormattedText(const char* text) {
    Word word;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == kLogKeepBlanksByte) {
            keepBlanks = !keepBlanks;
        } else if (c == ' ' || c == '\t') {
            if (keepBlanks) {
                word.text.append(c == '\t' ? kTabBlanks : 1, ' ');
            } else {
                PlaceWord(word);
            }
        } else if (c == '\n') {
            if (word.HasNonBlank()) PlaceWord(word);
            EndPendingLine(word);
        } else if (c == '\r' || c == '\v' || c == '\f') {
            if (!keepBlanks) PlaceWord(word);
        } else if (c == '~') {
            const char next = text[i + 1];
            if (next != ',' && next != '.') word.text.push_back(',');
        } else {
            word.text.push_back(c);
        }
    }
    PlaceWord(word);
}

}  // namespace

void ClearLog(int startNew) {
    lines.clear();
    LogLineCount = 0;
    pending.clear();
    pendingIndent = 0;
    // An unpaired toggle byte in the last text must not carry over into the next. LogIndent, by
    // contrast, survives a clear until the caller sets it back.
    keepBlanks = false;
    if (startNew) {
        LogHighlightStart = -1;
        LogHighlightEnd = -1;
    }
}

void LogText(const char* text) {
    if (LogLineCount >= kLogCapacity) {
        PrintMessage("The logging buffer is full. Please tell the makers of the game on its issue tracker.");
        MorePrompt();
        return;
    }
    try {
        lines.emplace_back(text != nullptr ? text : "");
    } catch (const std::bad_alloc&) {
        FatalError("Out of memory while logging a text.");
    }
    LogLineCount = static_cast<int32_t>(lines.size());
}

void LogFormat(const char* format, ...) {
    char text[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    FormatIntoV(text, sizeof text, format, args);
    va_end(args);
    if (text[0] == '\0') return;
    LogFormattedText(text);
}

void SetLogIndent(int n) { LogIndent = n < 0 ? 0 : n > kLogWidth - 1 ? kLogWidth - 1 : n; }

void LogFramedTitle(const char* title) {
    const std::string dashes(static_cast<size_t>(kLogWidth), '-');
    const size_t length = std::strlen(title);
    // A title of 10 characters gets (76 - 10) / 2 = 33 blanks. The lengths are unsigned, so
    // without the comparison a title over 76 would wrap round to a huge count.
    const size_t left = length < static_cast<size_t>(kLogWidth) ? (kLogWidth - length) / 2 : 0;
    LogText(dashes.c_str());
    LogText((std::string(left, ' ') + title).c_str());
    LogText(dashes.c_str());
}

const char* LogLine(int index) {
    if (index < 0 || index >= LogLineCount) return "";
    return lines[static_cast<size_t>(index)].c_str();
}

// The start is the index of the line still to come, the end that of the last line stored. Text
// still pending in LogFormat has no index yet, so its line end has to come before the mark.
void MarkHighlightStart() { LogHighlightStart = LogLineCount; }
void MarkHighlightEnd() { LogHighlightEnd = LogLineCount - 1; }
void ShowLogFromHere() { SetTextPagesStart(LogLineCount); }

void ShowLog(const char* title, int restore) {
    ShowTextPages(title, lines, restore, kLogHardBlank, LogHighlightStart, LogHighlightEnd, 1);
}

const char* LogFileName(LogFileKind kind) {
    static char name[32];
    const char* extension = nullptr;
    switch (kind) {
        case LogFileKind::ShortLog: extension = ".slg"; break;
        case LogFileKind::VerboseLog: extension = ".vlg"; break;
        case LogFileKind::Screenshot: extension = ".ssh"; break;
        case LogFileKind::FullLog: extension = ".flg"; break;
        case LogFileKind::HighscoreDocument: return "hiscore.doc";
    }
    FormatInto(name, sizeof name, "%s%s", SaveBaseName(CharacterName()), extension);
    return name;
}

bool WriteLogFile(LogFileKind kind) {
    char name[32];
    FormatInto(name, sizeof name, "%s", LogFileName(kind));
    SaveCurrentDirectory();
    ChangeToStartDirectory();
    NewFile out;
    // Something other than a file in the way (a directory) cannot be replaced.
    struct stat seen;
    const bool blocked = ::lstat(name, &seen) == 0 && !S_ISREG(seen.st_mode) && !S_ISLNK(seen.st_mode);
    if (blocked || !BeginNewFile(out, name, FileKeep::Temporary)) {
        RestoreCurrentDirectory();
        ReportGameError(0, "Could not open the log file '%s'.", name);
        return false;
    }
    for (const std::string& line : lines) {
        size_t length = line.size();
        while (length > 0 && line[length - 1] == ' ') --length;
        if (std::fwrite(line.data(), 1, length, out.file) != length || std::fputc('\n', out.file) == EOF)
            FatalError("Could not write to the log file '%s'.", name);
    }
    // Bytes may still wait in the stream's buffer after the loop, so a failed write can show up
    // only here.
    const NewFileResult result = FinishNewFile(out);
    if (result == NewFileResult::WriteFailed) FatalError("Could not write to the log file '%s'.", name);
    if (result != NewFileResult::Written) FatalError("Could not close the log file '%s'.", name);
    RestoreCurrentDirectory();
    return true;
}

void InitializeLogging() {
    try {
        // Room for the full capacity from the start, so that adding lines does not move the list
        // and pointers from LogLine stay good until it is cleared.
        lines.reserve(static_cast<size_t>(kLogCapacity));
    } catch (const std::bad_alloc&) {
        FatalError("Out of memory while trying to initializing the logging routines.");
    }
    ClearLog(1);
}

void DoneLogging() {
    ClearLog(0);
    lines.shrink_to_fit();
}

namespace {

// An empty log with nothing highlighted and no indent.
void ResetLog() {
    ClearLog(1);
    LogIndent = 0;
}

const ResetRegistration kLogReset{ResetStage::kCore, "text log", ResetLog};

}  // namespace

}  // namespace varn
