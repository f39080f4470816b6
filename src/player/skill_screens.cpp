// The two skill screens: the list with its quick marks, and the chooser that
// the skill uses and the level-up screen share its lines with; and the skills'
// section of the character logs.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>

#include "core/logging.h"
#include "items/inventory.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// Shows the learned skills in pages and lets the player mark or choose one by letter.
// RunSkillScreen is the single key loop for both uses: an empty prompt gives the list, where
// digits set quick marks, and any other prompt gives the chooser, which ends with a skill's id. A
// letter counts from the top of the page, so the page offset is added before NthLearnedSkill turns
// it into an id. SkillSlots is the shared state, and DrawSkillPage redraws from it after each
// change. The log functions write similar columns as plain text.
constexpr int kFirstSkillRow = 3;

void Paint(int colour) { SetColor(ColourEnabled ? colour : kColorGrey); }

void PutAt(int x, int y, const std::string& text) {
    MoveCursor(x, y);
    WindowPutString(text.c_str(), 0);
}

// Slots not learned are left out, and the result is 0 when nothing is learned.
int WidestLearnedName() {
    int widest = 0;
    for (const SkillSlotRecord& s : SkillSlots)
        if (s.learned) widest = std::max(widest, PrintableLength(SkillName(s.id)));
    return widest;
}

std::string CentredBetweenDashes(const std::string& title) {
    // One column stays free at the right edge. On 80 columns "Skills" with its two blanks takes 8
    // of 79, leaving 35 dashes before and 36 after; the odd one goes to the right.
    const int width = std::max(0, static_cast<int>(ScreenWidth) - 1);
    const std::string inner = " " + title + " ";
    const int before = std::max(0, (width - static_cast<int>(inner.size())) / 2);
    const int after = std::max(0, width - before - static_cast<int>(inner.size()));
    return std::string(static_cast<size_t>(before), '-') + inner + std::string(static_cast<size_t>(after), '-');
}

void PutCentred(int y, const std::string& text) {
    PutAt(std::max(0, (static_cast<int>(ScreenWidth) - static_cast<int>(text.size())) / 2), y, text);
}

// One page of the screen: title, markers, lines and key help.
void DrawSkillPage(const std::string& title, int offset, int lines, int count, bool listMode) {
    ClearScreen();
    Paint(kColorBrown);
    PutAt(0, 0, CentredBetweenDashes(title));
    Paint(kColorYellow);
    if (offset > 0) PutAt(0, 1, "(more skills above)");
    const int shown = std::min(lines, count - offset);
    for (int i = 0; i < shown; ++i) ShowSkillLine(kFirstSkillRow + i, i, NthLearnedSkill(offset + i), 0);
    Paint(kColorYellow);
    if (offset + shown < count) PutAt(0, kFirstSkillRow + shown, "(more skills below)");
    Paint(kColorGrey);
    std::string help;
    if (shown > 0) help = FormatString("[A-%c] %s", 'A' + shown - 1, listMode ? "mark" : "choose a skill");
    if (count > lines) help += std::string(help.empty() ? "" : ", ") + "[+] down, [-] up";
    if (listMode) help += std::string(help.empty() ? "" : ", ") + "[0-9] set a quick mark, [W] clear the marks";
    help += std::string(help.empty() ? "" : ", ") + "[Z] leave";
    PutCentred(ScreenHeight - 2, help);
    RefreshScreen();
}

int RunSkillScreen(const std::string& prompt) {
    const bool listMode = prompt.empty();
    const std::string title = listMode ? "Skills" : prompt;
    SetColourMode(IsConfigTrue("Colored_Menus"));
    const int count = CountLearnedSkills();
    const int lines = SkillLinesPerPage();
    const bool paging = count > lines;
    int offset = 0;
    // This value is returned when the player leaves without choosing, and from the list in every
    // case.
    int result = kFreeSkillSlot;
    DrawSkillPage(title, offset, lines, count, listMode);
    for (;;) {
        const int shown = std::min(lines, count - offset);
        std::string keys = "Z ";
        if (paging) keys += "+-";
        if (listMode) {
            keys += "0123456789W";
        } else {
            for (int i = 0; i < shown; ++i) keys += static_cast<char>('A' + i);
        }
        const int key = GetKeyFromSet(keys.c_str());
        if (key == 'Z' || key == ' ') break;
        if (key == '+' || key == '-') {
            // Paging down stops where the last page is still full, and paging up keeps one line in
            // view. With 40 skills and 18 lines the offset goes 0, 18, 22 and back 5, 0. The keys
            // are offered only when count exceeds lines, so count - lines is positive.
            const int next = key == '+' ? std::min(offset + lines, count - lines) : std::max(0, offset - (lines - 1));
            if (next != offset) {
                offset = next;
                DrawSkillPage(title, offset, lines, count, listMode);
            }
            continue;
        }
        if (!listMode) {
            result = NthLearnedSkill(offset + (key - 'A'));
            break;
        }
        if (key == 'W') {
            // 255 stands for no mark, as ShowSkillLine draws only marks up to 9.
            for (SkillSlotRecord& s : SkillSlots) s.quickMark = 255;
        } else if (shown > 0) {
            const int digit = key - '0';
            MoveCursor(0, ScreenHeight - 1);
            ClearToEndOfLine();
            Paint(kColorGrey);
            WindowPutString(FormatText("Which skill shall carry the mark %d? [A-%c] ", digit, 'A' + shown - 1), 1);
            std::string letters = "Z ";
            for (int i = 0; i < shown; ++i) letters += static_cast<char>('A' + i);
            const int letter = GetKeyFromSet(letters.c_str());
            if (letter != 'Z' && letter != ' ') SetSkillQuickMark(NthLearnedSkill(offset + (letter - 'A')), digit);
        }
        // The redraw shows the new marks and also wipes the question from the bottom row.
        DrawSkillPage(title, offset, lines, count, listMode);
    }
    Paint(kColorGrey);
    SetColourMode(0);
    return result;
}

}  // namespace

// The cap of 25 uses the letters A to Y and leaves Z for leaving. The seven other rows hold the
// title, the markers, the key help, the question and blanks: at height 25, 18 skills fill rows 3
// to 20.
int SkillLinesPerPage() { return std::max(1, std::min({25, static_cast<int>(ScreenHeight) - 7, kSkillCount})); }

void ShowSkillLine(int row, int index, int id, int advancing) {
    const int slot = SkillSlot(id);
    if (slot < 0) return;
    const SkillSlotRecord& s = SkillSlots[slot];
    // The skill's own name is measured too, since it may be wider than those of the learned ones.
    const int widest = std::max(WidestLearnedName(), PrintableLength(SkillName(id)));
    MoveCursor(0, row);
    ClearToEndOfLine();
    if (s.quickMark <= 9 && !advancing) {
        Paint(kColorBrown);
        PutChar('{');
        Paint(kColorYellow);
        PutChar('0' + s.quickMark);
        Paint(kColorBrown);
        PutChar('}');
    } else {
        // Three blanks replace the mark so that the columns stay aligned.
        WindowPutString("   ", 0);
    }
    Paint(kColorGrey);
    WindowPutString(FormatText(" %c ", 'A' + index), 0);
    Paint(kColorBrown);
    PutChar('-');
    Paint(kColorGrey);
    PutChar(' ');
    Paint(kColorYellow);
    WindowPutString(SkillName(id), 0);
    Paint(kColorGrey);
    // With a widest name of 20, names start at column 8, dots run up to column 33, and the value
    // takes 35 to 37.
    PutChar(' ');
    while (CursorColumn() < widest + 14) PutChar('.');
    PutChar(' ');
    WindowPutString(FormatText("%3d", s.value), 0);
    if (advancing) {
        if (CanAdvanceSkill(id)) {
            // The sum is made in 64 bits so it cannot overflow, then capped: 60 + 30 + 25 gives
            // 100.
            const int64_t top = std::min<int64_t>(100, static_cast<int64_t>(s.value) + s.training + s.reserve);
            WindowPutString(FormatText("  [Max.: %d, +%s]", static_cast<int>(top), SkillAdvancementScheme(id)), 0);
        }
        ClearToEndOfLineNoRefresh();
        // The level word moves to the right edge here, as the advancement text fills its usual
        // column.
        PutAt(std::max(0, static_cast<int>(ScreenWidth) - 20), row, FormatText("(%s)", SkillLevelWord(s.value)));
    } else {
        PutAt(widest + 21, row, FormatText("(%s)", SkillLevelWord(s.value)));
        PutAt(widest + 36, row, FormatText("[+%s]", SkillAdvancementScheme(id)));
        if (SkillTable[id].material) WindowPutString(CarriesItemOfSubtype(id) ? " (ma)" : " (mr)", 0);
    }
    Paint(kColorGrey);
}

int ShowSkills(const char* prompt, ...) {
    va_list args;
    va_start(args, prompt);
    // The prompt is formatted before the screen opens, because its emptiness decides the mode.
    const std::string text = FormatStringV(prompt, args);
    va_end(args);
    return RunSkillScreen(text);
}

void ShowSkillsCommand() {
    ShowSkills("%s", "");
    RestoreScreenAfterMenu();
    // Looking at skills or marking them costs no game time.
    Player.ActionTookTime = 0;
}

namespace {
void PadTo(std::string& line, size_t column) {
    // A line already past the column is left uncut.
    if (line.size() < column) line.append(column - line.size(), ' ');
}
}  // namespace

void LogSkillLine(int id) {
    const int slot = SkillSlot(id);
    if (slot < 0) return;
    const SkillSlotRecord& s = SkillSlots[slot];
    const size_t widest = static_cast<size_t>(std::max(WidestLearnedName(), PrintableLength(SkillName(id))));
    std::string line = FormatString("  %s ", SkillName(id));
    // The dots end at widest + 11, where the value starts; the later columns lie three to the left
    // of those on the screen.
    if (line.size() < widest + 11) line.append(widest + 11 - line.size(), '.');
    line += FormatString("%3d", s.value);
    PadTo(line, widest + 18);
    line += FormatString("(%s)", SkillLevelWord(s.value));
    PadTo(line, widest + 33);
    line += FormatString("[+%s]", SkillAdvancementScheme(id));
    if (SkillTable[id].material) line += CarriesItemOfSubtype(id) ? " (ma)" : " (mr)";
    LogText(line.c_str());
}

void LogSkillList() {
    LogFramedTitle("Skills");
    LogText("");
    for (const SkillSlotRecord& s : SkillSlots)
        if (s.learned && s.id >= 0 && s.id < kSkillCount) LogSkillLine(s.id);
    LogText("");
}

}  // namespace varn
