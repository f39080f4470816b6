/*
 * Keeps the latest message lines in two parallel arrays of fixed length, one for the texts and one
 * for their repeats in a row, and shows them on a paged screen. StoreMessage fills them from the
 * front and shifts them once they are full, so index 0 stays the oldest line and LastIndex the
 * newest, or -1 when there is none. ShowMessageHistory lists the indices in the wanted order and
 * has DrawHistoryPage draw a window of that list.
 */
#include "core/message_history.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"

namespace varn {

namespace {

constexpr long DefaultHistorySize = 100;
constexpr long SmallestHistorySize = 50;
constexpr long LargestHistorySize = 10000;

// Oldest line first; Counts[i] is how often Lines[i] came in a row. Sized once
// at start-up, so a full history shifts instead of growing.
std::vector<std::string> Lines;
std::vector<int> Counts;
// 0 means the arrays are not sized yet; EnsureAllocated and MessageHistoryCapacity then fall back
// to 100.
int HistorySize = 0;
int LastIndex = -1;
int StoreSwitch = 1;

std::string ColourCode(int colour) {
    return FormatString("%c%c", ColourSelectByte, ColourByteBase + colour);
}

// Keeps the history usable when a line arrives before start-up sized it.
void EnsureAllocated() {
    if (HistorySize > 0) return;
    HistorySize = static_cast<int>(DefaultHistorySize);
    Lines.assign(static_cast<size_t>(HistorySize), std::string());
    Counts.assign(static_cast<size_t>(HistorySize), 0);
    LastIndex = -1;
}

// Draws a title, a marker row, page lines, a second marker row, a gap and the legend, page + 5
// rows in all. The caller keeps page at ScreenHeight - 8 or less: on 25 rows 17 lines, with the
// legend on row 21.
void DrawHistoryPage(const std::vector<int>& order, int start, int page) {
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    const char* title = "Messages";
    const int dashes = std::max(0, (ScreenWidth - static_cast<int>(std::strlen(title)) - 2) / 2);
    const std::string rule(static_cast<size_t>(dashes), '-');
    // Every row is placed explicitly: the title fills the whole width and
    // must not wrap, and empty marker rows must keep their place.
    const std::string titleLine = rule + " " + title + " " + rule;
    MoveCursor(0, 0);
    SetColor(ColourEnabled ? 6 : 7);
    WindowPutString(titleLine.c_str(), 0);
    int row = 1;
    MoveCursor(0, row++);
    if (start > 0) PrintFormatted("%s(more)", ColourCode(14).c_str());
    for (int k = start; k < start + page && k < static_cast<int>(order.size()); ++k) {
        const int index = order[static_cast<size_t>(k)];
        MoveCursor(0, row++);
        PrintFormatted("%s", ColourCode(7).c_str());
        // The line is printed verbatim, so that underscores, tildes and runs of blanks in a stored
        // message come out unchanged.
        SetVerbatimPrint();
        const std::string& line = Lines[static_cast<size_t>(index)];
        const int count = Counts[static_cast<size_t>(index)];
        if (count > 1) {
            PrintFormatted("%s (x%lu)", line.c_str(), static_cast<unsigned long>(count));
        } else {
            PrintFormatted("%s", line.c_str());
        }
        ClearVerbatimPrint();
    }
    MoveCursor(0, row++);
    if (start + page < static_cast<int>(order.size())) PrintFormatted("%s(more)", ColourCode(14).c_str());
    ++row;
    // The legend is exactly 42 columns wide.
    const char* legend = "[+] forward --- [-] backward --- [Z] leave";
    MoveCursor(std::max(0, (ScreenWidth - 42) / 2), row);
    SetColor(ColourEnabled ? 6 : 7);
    WindowPutString(legend, 0);
    SetColourMode(0);
    RefreshScreen();
}

}  // namespace

void InitializeMessageBuffer() {
    long size = DefaultHistorySize;
    const char* option = GetConfigValue("Message_Buffer_Size");
    if (option != nullptr && option[0] != '\0') {
        errno = 0;
        char* end = nullptr;
        size = std::strtol(option, &end, 10);
        // A text without a number, or with one too large, becomes 0, which the range check below
        // rejects like any other bad size.
        if (end == option || errno == ERANGE) size = 0;
    }
    if (size < SmallestHistorySize || size > LargestHistorySize) {
        FatalError("Invalid message buffer size '%ld' (must be in [50; 10000])", size);
    }
    HistorySize = static_cast<int>(size);
    Lines.assign(static_cast<size_t>(HistorySize), std::string());
    Counts.assign(static_cast<size_t>(HistorySize), 0);
    LastIndex = -1;
    StoreSwitch = 1;
}

void DoneMessageBuffer() {
    Lines.clear();
    Lines.shrink_to_fit();
    Counts.clear();
    Counts.shrink_to_fit();
    HistorySize = 0;
    LastIndex = -1;
    StoreSwitch = 1;
}

namespace {
const ResetRegistration kMessageHistoryReset{ResetStage::kCore, "message history", DoneMessageBuffer};
}  // namespace

void SetMessageStoring(int on) { StoreSwitch = on ? 1 : 0; }

void StoreMessage(const char* text) {
    // The switch is used up before the text is looked at, so a null or blank line also ends the
    // suppression.
    if (StoreSwitch == 0) {
        StoreSwitch = 1;
        return;
    }
    if (text == nullptr) return;
    while (*text == ' ') ++text;
    if (*text == '\0') return;
    EnsureAllocated();
    // The same line three times running takes one entry with count 3, while A, B, A takes three
    // entries.
    if (LastIndex >= 0 && Lines[static_cast<size_t>(LastIndex)] == text) {
        ++Counts[static_cast<size_t>(LastIndex)];
        return;
    }
    // When full, the oldest entry leaves and an empty one joins at the end, so LastIndex stays on
    // the last slot and both arrays keep their length.
    if (LastIndex == HistorySize - 1) {
        Lines.erase(Lines.begin());
        Lines.emplace_back();
        Counts.erase(Counts.begin());
        Counts.push_back(0);
    } else {
        ++LastIndex;
    }
    Lines[static_cast<size_t>(LastIndex)] = text;
    Counts[static_cast<size_t>(LastIndex)] = 1;
}

int MessageHistoryCount() { return LastIndex + 1; }

std::string MessageHistoryLine(int index) {
    if (index < 0 || index > LastIndex) return std::string();
    return Lines[static_cast<size_t>(index)];
}

int MessageHistoryRepeat(int index) {
    if (index < 0 || index > LastIndex) return 0;
    return Counts[static_cast<size_t>(index)];
}

int MessageHistoryCapacity() { return HistorySize > 0 ? HistorySize : static_cast<int>(DefaultHistorySize); }

void ShowMessageHistory() {
    const int count = MessageHistoryCount();
    if (count == 0) {
        // Set before printing, because the notice reaches StoreMessage only later, when it leaves
        // the message rows.
        SetMessageStoring(0);
        PrintMessage("No messages have been shown yet.");
        return;
    }
    const int page = std::min(ScreenHeight - 8, count);
    std::vector<int> order(static_cast<size_t>(count));
    const bool oldestFirst = IsConfigTrue("Reverse_Message_Order");
    for (int k = 0; k < count; ++k) order[static_cast<size_t>(k)] = oldestFirst ? k : count - 1 - k;
    // Oldest first opens on the last page, so the newest lines are in view at once: 30 lines with
    // a page of 17 start at 13.
    int start = oldestFirst ? std::max(0, count - page) : 0;
    // One line of the old page stays in view as overlap; at least 1, so that a page of one line
    // still moves.
    const int step = std::max(1, page - 1);
    const int lastStart = std::max(0, count - page);
    DrawHistoryPage(order, start, page);
    for (;;) {
        const int key = GetKeyFromSet("+-Z ");
        int next = start;
        if (key == '+') {
            next = std::max(0, std::min(start + step, lastStart));
        } else if (key == '-') {
            next = std::max(0, start - step);
        } else {
            break;
        }
        if (next != start) {
            start = next;
            DrawHistoryPage(order, start, page);
        }
    }
    RestoreScreenAfterMenu();
}

}  // namespace varn
