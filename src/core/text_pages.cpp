/*
 * Shows a list of text lines one screenful at a time between a title row and a key legend, and
 * returns when the player leaves. ShowTextPages holds the index of the first visible line: each
 * key yields a new index within bounds, and DrawPage repaints only the rows between the frame when
 * it differs. DrawFrame runs once, so DrawPage must leave the top and bottom rows alone. A start
 * line set beforehand overrides the caller's choice for one viewing.
 */
#include "core/text_pages.h"

#include <algorithm>
#include <cstring>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"

namespace varn {

namespace {

int startOverride = -1;

// The footer's key legend, exactly this wide.
constexpr int kLegendWidth = 74;
constexpr const char* kLegend =
    "[+] page on -- [-] page back -- [*] line on -- [/] line back -- [Z] leave";
static_assert(std::char_traits<char>::length(kLegend) <= kLegendWidth);

// Lines outside the page are text from anywhere (a keymap file, a highscore
// list): control bytes are shown as '?' and a line never runs past the row.
std::string Shown(const std::string& line) {
    std::string out;
    const size_t width = static_cast<size_t>(std::max(0, static_cast<int>(ScreenWidth)));
    for (char ch : line) {
        if (out.size() >= width) break;
        const unsigned char c = static_cast<unsigned char>(ch);
        // The test uses the unsigned value because a plain char may be signed, and bytes from 0x80
        // up would then count as below 0x20.
        out.push_back(c < 0x20 || c == 0x7f ? '?' : ch);
    }
    return out;
}

void PutColouredAt(int x, int y, int colour, const std::string& text) {
    MoveCursor(x, y);
    SetColor(ColourEnabled ? colour : 7);
    WindowPutString(text.c_str(), 0);
}

void DrawFrame(const char* title, char border) {
    const int titleLength = static_cast<int>(std::strlen(title));
    // At 80 columns a title of 10 gives sides of 34, filling the row: 34 + 1 + 10 + 1 + 34. An odd
    // remainder leaves the last column blank.
    const int side = std::max(1, (ScreenWidth - titleLength) / 2 - 1);
    const std::string rule(static_cast<size_t>(side), border);
    PutColouredAt(0, 0, 6, Shown(rule + " " + title + " " + rule));
    const int legendColumn = std::max(0, (ScreenWidth - kLegendWidth) / 2);
    std::string legend(kLegend);
    legend.resize(kLegendWidth, ' ');
    std::string footer(static_cast<size_t>(legendColumn), border);
    footer += legend;
    // At 80 columns the footer is 3 border characters, the 74 of the legend and 2 more. That makes
    // 79, so the bottom right cell, where a curses write can scroll or fail, stays free.
    if (static_cast<int>(footer.size()) < ScreenWidth - 1)
        footer.append(static_cast<size_t>(ScreenWidth - 1 - static_cast<int>(footer.size())), border);
    PutColouredAt(0, ScreenHeight - 1, 6, Shown(footer));
}

void DrawPage(const std::vector<std::string>& lines, int first, int page, int firstMarked,
              int lastMarked) {
    const int count = static_cast<int>(lines.size());
    MoveCursor(0, 1);
    ClearToEndOfLineNoRefresh();
    if (first > 0) PutColouredAt(0, 1, 14, "(more)");
    int row = 2;
    for (int k = first; k < first + page && k < count; ++k, ++row) {
        MoveCursor(0, row);
        ClearToEndOfLineNoRefresh();
        const bool marked = firstMarked >= 0 && k >= firstMarked && k <= lastMarked;
        PutColouredAt(0, row, marked ? 15 : 7, Shown(lines[static_cast<size_t>(k)]));
    }
    MoveCursor(0, row);
    ClearToEndOfLineNoRefresh();
    if (first + page < count) PutColouredAt(0, row, 14, "(more)");
    // A short last page ends higher up, so the rows down to the footer are cleared of the previous
    // page's text.
    for (++row; row < ScreenHeight - 1; ++row) {
        MoveCursor(0, row);
        ClearToEndOfLineNoRefresh();
    }
    SetColor(7);
    RefreshScreen();
}

}  // namespace

void SetTextPagesStart(int line) { startOverride = line; }

namespace {
void ResetTextPagesStart() { SetTextPagesStart(-1); }
const ResetRegistration kTextPagesReset{ResetStage::kCore, "text pages", ResetTextPagesStart};
}  // namespace
int TextPagesStart() { return startOverride; }

void ShowTextPages(const char* title, const std::vector<std::string>& lines, int restore,
                   char border, int firstMarked, int lastMarked, int fromTop) {
    // Six rows are not text: title, footer, the two "(more)" rows and two blank ones. A height of
    // 24 gives 18 lines, in rows 2 to 19.
    const int page = std::max(1, ScreenHeight - 6);
    const int count = static_cast<int>(lines.size());
    const int lastFirst = std::max(0, count - page);
    int first = fromTop ? 0 : lastFirst;
    if (startOverride >= 0) first = std::min(startOverride, lastFirst);

    SetCursorVisible(0);
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    DrawFrame(title != nullptr ? title : "", border);
    DrawPage(lines, first, page, firstMarked, lastMarked);
    for (;;) {
        const int key = GetKeyFromSetCursorOff("+-Z*_/ ");
        int next = first;
        if (key == '*') {
            if (first + page < count) ++next;
        } else if (key == '+') {
            // Paging moves one line less than a page, to keep a line of context. With 50 lines and
            // a page of 18, '+' goes from 0 to 17 and then to 32, the cap, rather than 34.
            next = std::min(first + std::max(1, page - 1), lastFirst);
        } else if (key == '-') {
            next = std::max(0, first - std::max(1, page - 1));
        } else if (key == '/' || key == '_') {
            next = std::max(0, first - 1);
        } else {
            break;
        }
        if (next != first) {
            first = next;
            DrawPage(lines, first, page, firstMarked, lastMarked);
        }
    }
    SetColourMode(0);
    if (restore) {
        RestoreScreenAfterMenu();
    } else {
        ClearScreenRefresh();
    }
    SetCursorVisible(1);
    startOverride = -1;
}

}  // namespace varn
