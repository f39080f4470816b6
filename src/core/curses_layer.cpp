// The ncurses backend and the screen operations over both backends. This is the
// only file that includes <curses.h>: its macros (move, clear, refresh...) would
// clash with names elsewhere.
#include "core/curses_layer.h"
#include "core/system.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include <curses.h>

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn {

int32_t ScreenHeight = 25;
int32_t ScreenWidth = 80;
int32_t MonochromeMode = 0;
int32_t KeepCursorHidden = 0;
int32_t ColoursAvailable = 0;
int32_t InverseColours = 0;
int32_t TabWidth = 8;

namespace {

int screenActive = 0;
bool gameViewCovered = false;
// Drawing only marks the screen; the terminal is brought up to date once,
// when the game waits for a key or for time to pass (UpdateTerminal). So a
// step that prints, redraws the status rows and moves the cursor costs one
// update of the terminal, and the player still sees every screen the game
// waits on.
bool updatePending = false;
// The cursor the game asks for, and what the terminal shows (-1: not known).
// curs_set writes to the terminal at once, so it is called only when the
// wanted state differs at an update, not at every show and hide.
bool cursorWanted = true;
int cursorOnTerminal = -1;
// The game draws on a surface of the largest size it ever lays out; the
// terminal shows its top-left part. What was drawn survives a terminal that
// shrinks and grows again, so a resize can show it all once more.
constexpr int kSurfaceSide = 127;
WINDOW* surface = nullptr;
// The surface is as wide as that from the start, so text wraps where it
// always did, but it is given all its rows only once the cursor comes to the
// last of the terminal's rows and one: every row is memory written at
// start-up, and most games never draw below the terminal.
int surfaceRows = 0;
// The ncurses screen, and the streams it runs on when they are not the
// program's own (a benchmark runs the real backend on a pseudo-terminal).
SCREEN* cursesScreen = nullptr;
std::FILE* cursesOutput = nullptr;
std::FILE* cursesInput = nullptr;
// While the terminal is smaller than the game, a notice stands on it instead.
bool terminalTooSmall = false;
char lineBuffer[300];
char keyText[8];

bool Virtual() { return IsVirtualTerminal(); }

WINDOW* Surface() { return surface != nullptr ? surface : stdscr; }

// Before the surface is used at row y, and after the cursor may have come to
// it: all rows once y is the last row the surface has so far (from which a
// wrap or a new line would leave it).
void ClearShadowRows(int fromRow, int toRow);

void GiveSurfaceRowsFor(int y) {
    if (surface == nullptr || surfaceRows >= kSurfaceSide || y < surfaceRows - 1 || y >= kSurfaceSide) return;
    if (wresize(surface, kSurfaceSide, kSurfaceSide) != OK) FatalError("Not enough memory for the screen.");
    ClearShadowRows(surfaceRows, kSurfaceSide);  // the new rows are blank
    surfaceRows = kSurfaceSide;
}

// The game's bytes above 127 are those of the PC character set; on a Unicode
// terminal they are shown as the characters they stand for there.
const wchar_t Cp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// PC text-mode colour order onto curses colours.
const short CursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What the game last put in each cell of the surface, so that putting the
// same character in the same colour again costs nothing: curses would mark
// the cell changed and compare it again at every update. A cell is known only
// while every write to the surface goes through this file; anything this file
// cannot follow exactly (control characters, a wide character) makes its
// cells unknown, and an unknown cell is always written.
// The attribute a cell was drawn with is its look, see currentLook.
using ShadowCell = ScreenCell;
// Looks: 0-31 are SetColor's colour pairs (colour + 16 per inverse bank);
// the one below is the window's own attribute before any colour was set. A
// cleared cell is a blank in the window's own attribute, which is what grey
// on the normal bank is drawn in (pair 0, see SetColor): it is recorded as
// such, so that blanks drawn in grey over a cleared screen cost nothing.
constexpr uint8_t kPlainLook = 32;
constexpr uint8_t kClearedLook = kColorGrey;
constexpr uint8_t kUnknownLook = 34;
ShadowCell shadow[kSurfaceSide][kSurfaceSide];
uint8_t currentLook = kPlainLook;
// The attributes SetColor gave the surface, for cells put in place directly.
chtype currentAttributes = A_NORMAL;

// The columns of each row written since the last update (first > last when
// none): an update hands curses only these, as curses would otherwise compare
// every cell of the terminal with what it sent before.
int dirtyFirst[kSurfaceSide];
int dirtyLast[kSurfaceSide];

void MarkDirty(int y, int fromX, int toX) {
    if (y < 0 || y >= kSurfaceSide) return;
    dirtyFirst[y] = std::min(dirtyFirst[y], std::max(0, fromX));
    dirtyLast[y] = std::max(dirtyLast[y], std::min(kSurfaceSide - 1, toX));
}

void MarkAllDirty() {
    for (int y = 0; y < kSurfaceSide; ++y) {
        dirtyFirst[y] = 0;
        dirtyLast[y] = kSurfaceSide - 1;
    }
}

void MarkAllClean() {
    for (int y = 0; y < kSurfaceSide; ++y) {
        dirtyFirst[y] = kSurfaceSide;
        dirtyLast[y] = -1;
    }
}

// What each row of the terminal shows, as a hash of the cells drawn there at
// the last update (0: not known). curses looks for rows of the terminal that
// reappear elsewhere on the new screen and then scrolls parts of the terminal
// to move them: when the hero or a monster steps up or down a corridor or a
// room whose rows are alike, the row it leaves matches the row it enters, and
// curses scrolls most of the map by a row and draws the rest again, several
// times what the two squares cost. Such an update is handed over in two parts
// (see UpdateTerminal), so that no row of the terminal shows what another row
// is to show.
uint64_t shownRowHash[kSurfaceSide];

void ForgetShownRows() {
    for (uint64_t& hash : shownRowHash) hash = 0;
}

// The cells of row y the terminal is to show, as a hash (never 0), taken
// over their bytes as they stand in the shadow: two rows that look alike but
// were recorded differently only lose a part update, never a correct screen.
uint64_t RowHash(int y, int cols) {
    static_assert(sizeof(ShadowCell) == 2, "the shadow's cells are hashed as their bytes");
    const auto* bytes = reinterpret_cast<const unsigned char*>(shadow[y]);
    const size_t length = static_cast<size_t>(cols) * sizeof(ShadowCell);
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    for (; at < length; ++at) hash = (hash ^ bytes[at]) * 0x100000001B3ull;
    return hash | 1;
}

// Marks in `later` each changed row that is to show what another changed row
// shows now, while no other row shows it or is to show it (only such a row
// can make curses move rows); true when there is one. Handed over after the
// others, such a row no longer matches: the row it matched shows something
// else by then.
bool HoldBackRowsCursesWouldMove(int rows, const int* changed, int changedCount, const uint64_t* newHash,
                                 bool* later) {
    bool any = false;
    for (int i = 0; i < changedCount; ++i) {
        const int y = changed[i];
        const uint64_t hash = newHash[y];
        if (hash == shownRowHash[y]) continue;
        int from = -1;
        for (int j = 0; j < changedCount && from < 0; ++j)
            if (changed[j] != y && shownRowHash[changed[j]] == hash) from = changed[j];
        if (from < 0) continue;
        bool unique = true;
        for (int r = 0, k = 0; r < rows && unique; ++r) {
            const bool rowChanged = k < changedCount && changed[k] == r;
            const uint64_t after = rowChanged ? newHash[r] : shownRowHash[r];
            if (rowChanged) ++k;
            if (r != y && after == hash) unique = false;
            if (r != from && shownRowHash[r] == hash) unique = false;
        }
        if (unique) later[y] = any = true;
    }
    return any;
}

// Rows from this one down hold only cleared cells, on the surface and in the
// shadow: clearing the surface need not go over them.
int rowsInUse = 0;

void UseRowsUpTo(int y) { rowsInUse = std::max(rowsInUse, std::min(kSurfaceSide - 1, y) + 1); }

void ForgetShadowRows(int fromRow, int toRow) {
    UseRowsUpTo(toRow);
    for (int y = std::max(0, fromRow); y <= std::min(kSurfaceSide - 1, toRow); ++y) {
        for (ShadowCell& cell : shadow[y]) cell.look = kUnknownLook;
        MarkDirty(y, 0, kSurfaceSide - 1);
    }
}

void ClearShadowRows(int fromRow, int toRow) {
    for (int y = fromRow; y < toRow; ++y)
        for (ShadowCell& cell : shadow[y]) cell = ShadowCell{' ', kClearedLook};
}

// The rows the surface does not have yet are cleared when it is given them.
void ClearShadow() {
    ClearShadowRows(0, surface != nullptr ? surfaceRows : kSurfaceSide);
    MarkAllDirty();
    rowsInUse = 0;
}

void ClearShadowToEndOfLine(int x, int y) {
    if (y < 0 || y >= kSurfaceSide) return;
    for (int i = std::max(0, x); i < kSurfaceSide; ++i) shadow[y][i] = ShadowCell{' ', kClearedLook};
    MarkDirty(y, x, kSurfaceSide - 1);
}

// The surface blanked as werase blanks it, the cursor at its top left; only
// the rows in use are gone over.
void ClearSurface() {
    if (surface == nullptr) {
        werase(Surface());
        ClearShadow();
        return;
    }
    for (int y = 0; y < rowsInUse; ++y) {
        wmove(surface, y, 0);
        wclrtoeol(surface);
        ClearShadowToEndOfLine(0, y);
    }
    wmove(surface, 0, 0);
    rowsInUse = 0;
}

void CursesWriteByte(int byte) {
    if (byte < 128) {
        waddch(Surface(), static_cast<chtype>(byte));
        return;
    }
    wchar_t wide[2] = {Cp437High[byte - 128], L'\0'};
    cchar_t cell;
    attr_t attributes = 0;
    short pair = 0;
    wattr_get(Surface(), &attributes, &pair, nullptr);
    if (setcchar(&cell, wide, attributes, pair, nullptr) == OK) {
        wadd_wch(Surface(), &cell);
    } else {
        waddch(Surface(), '?');
    }
}

// One byte onto the surface at the cursor. A printable byte over the same
// byte in the same look only moves the cursor on (not past the last column,
// where curses decides how the cursor wraps).
void CursesPutByte(int byte) {
    WINDOW* w = Surface();
    const int x = getcurx(w), y = getcury(w);
    const bool printable = byte >= 32 && byte != 127;
    const bool inside = x >= 0 && y >= 0 && x < kSurfaceSide && y < kSurfaceSide && w == surface;
    const ShadowCell wanted{static_cast<uint8_t>(byte), currentLook};
    if (printable && inside && x < kSurfaceSide - 1 && shadow[y][x] == wanted) {
        wmove(w, y, x + 1);
        return;
    }
    if (printable && inside && x < kSurfaceSide - 1 && byte < 128) {
        // A plain character inside the row is put in place with the window's
        // attributes, as waddch puts it, without waddch's work of turning
        // each byte into a wide cell and the cursor moved on after it.
        const chtype cell = static_cast<chtype>(byte) | currentAttributes;
        waddchnstr(w, &cell, 1);
        wmove(w, y, x + 1);
        shadow[y][x] = wanted;
        MarkDirty(y, x, x);
        UseRowsUpTo(y);
        return;
    }
    CursesWriteByte(byte);
    GiveSurfaceRowsFor(getcury(w));
    if (!inside) return;
    if (byte == '\n') {
        // curses clears the rest of the row and goes on at the next one.
        ClearShadowToEndOfLine(x, y);
        return;
    }
    const int nx = getcurx(w), ny = getcury(w);
    const bool plainStep = (nx == x + 1 && ny == y) || (x == kSurfaceSide - 1 && nx == 0 && ny == y + 1);
    if (printable && plainStep) {
        shadow[y][x] = wanted;
        MarkDirty(y, x, x);
        UseRowsUpTo(y);
    } else if (byte != '\r') {
        ForgetShadowRows(y, y + 1);
    }
}

int CursesCharAt(int x, int y) {
    GiveSurfaceRowsFor(y);
    if (wmove(Surface(), y, x) == ERR) return 0;
    cchar_t cell;
    if (win_wch(Surface(), &cell) == ERR) return 0;
    wchar_t wide[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    if (getcchar(&cell, wide, &attributes, &pair, nullptr) == ERR) return 0;
    const wchar_t shown = wide[0];
    if (shown < 128) return static_cast<int>(shown);
    for (int i = 0; i < 128; ++i) {
        if (Cp437High[i] == shown) return 128 + i;
    }
    return '?';
}

// The ncurses codes of special keys onto the backend-neutral ones.
int NeutralCodeOf(int code) {
    if (code >= 0 && code < 256) return code;
    if (code >= KEY_F(1) && code <= KEY_F(9)) return KeyCodeF1 + (code - KEY_F(1));
    switch (code) {
        case KEY_DOWN: return KeyCodeDown;
        case KEY_UP: return KeyCodeUp;
        case KEY_LEFT: return KeyCodeLeft;
        case KEY_RIGHT: return KeyCodeRight;
        case KEY_NPAGE: return KeyCodePageDown;
        case KEY_PPAGE: return KeyCodePageUp;
        case KEY_ENTER: return KeyCodeEnter;
        case KEY_A3: return KeyCodeKeypadUpperRight;
        case KEY_C3: return KeyCodeKeypadLowerRight;
        case KEY_STAB:
        case KEY_BTAB: return KeyCodeShiftTab;
        case KEY_BACKSPACE: return KeyCodeBackspace;
        default: return KeyCodeIgnored;
    }
}

// After this many failed reads in a row the terminal is gone (closed input).
constexpr int MaxFailedReads = 1000;

// A key code, KEY_RESIZE among them; a failed read acts on a pending hang-up
// or termination request, and too many in a row mean the keyboard is gone.
int CursesReadCode() {
    int failed = 0;
    for (;;) {
        // Read through the surface: a pad is never refreshed behind the game's back.
        const int code = wgetch(Surface());
        if (code != ERR) return code;
        HandleTerminationRequest();
        if (++failed >= MaxFailedReads) AbortExternalProblem("The keyboard can no longer be read.");
    }
}

std::string CursesReadKeyText() {
    for (;;) {
        int code = CursesReadCode();
        if (code == KEY_RESIZE) return ResizeEventText;
        bool alt = false;
        if (code == 27) {
            // Alt+key arrives as Escape and the key at once; Escape alone has nothing after it.
            wtimeout(Surface(), 40);
            const int next = wgetch(Surface());
            wtimeout(Surface(), -1);
            if (next != ERR && next < 128 && std::isalnum(next)) {
                code = next;
                alt = true;
            } else if (next != ERR) {
                ungetch(next);
            }
        }
        std::string text = KeyTextOfCode(NeutralCodeOf(code), alt);
        if (!text.empty()) return text;
    }
}

// Every wait for a key shows the screen as it stands.
std::string BackendReadKeyText() {
    UpdateTerminal(true);
    return Virtual() ? VirtualReadKeyText() : CursesReadKeyText();
}

// The rows and columns the game is laid out for: never less than it needs.
int NeededRows() { return std::max(kMinimumScreenRows, static_cast<int>(ScreenHeight)); }
int NeededColumns() { return std::max(kMinimumScreenColumns, static_cast<int>(ScreenWidth)); }
bool TerminalFitsTheGame() { return ScreenLines() >= NeededRows() && ScreenColumns() >= NeededColumns(); }

// The notice on a terminal too small for the game, word-wrapped to its width
// and cut at its last row, so that nothing is drawn outside it. Before the
// game has begun it also says how to leave instead.
std::vector<std::string> TooSmallNoticeLines(bool leaving) {
    const std::string text = FormatString(
        "The terminal is too small: it has %d x %d, the game needs at least %d x %d (columns x rows). "
        "Please make it larger; the game goes on as soon as it fits.%s",
        ScreenColumns(), ScreenLines(), NeededColumns(), NeededRows(),
        leaving ? " Press Q or Escape to leave instead." : "");
    const size_t width = static_cast<size_t>(std::max(1, ScreenColumns()));
    std::vector<std::string> lines(1);
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        while (word.size() > width) {
            if (!lines.back().empty()) lines.emplace_back();
            lines.back() = word.substr(0, width);
            word.erase(0, width);
            lines.emplace_back();
        }
        std::string& line = lines.back();
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.emplace_back();
        if (!lines.back().empty()) lines.back() += ' ';
        lines.back() += word;
    }
    if (static_cast<int>(lines.size()) > ScreenLines()) lines.resize(static_cast<size_t>(std::max(1, ScreenLines())));
    return lines;
}

void ShowTooSmallNotice(bool leaving) {
    const std::vector<std::string> lines = TooSmallNoticeLines(leaving);
    if (Virtual()) {
        VirtualShowNotice(lines);
        return;
    }
    werase(stdscr);
    for (size_t i = 0; i < lines.size(); ++i)
        mvwaddnstr(stdscr, static_cast<int>(i), 0, lines[i].c_str(), std::max(1, ScreenColumns()));
    wrefresh(stdscr);
}

// The terminal fits again: the notice goes and the whole screen is drawn
// again at the new size.
void ShowWholeScreenAgain() {
    terminalTooSmall = false;
    if (Virtual()) {
        VirtualHideNotice();
        return;
    }
    clearok(curscr, TRUE);
    touchwin(Surface());
    MarkAllDirty();
    ForgetShownRows();  // the notice stood there
    UpdateTerminal(true);
}

// After the terminal changed its size: while it is too small the notice
// stands and keys are read only to learn of the next change.
void AdjustToTerminalSize() {
    while (!TerminalFitsTheGame()) {
        terminalTooSmall = true;
        ShowTooSmallNotice(false);
        while (BackendReadKeyText() != ResizeEventText) {
        }
    }
    ShowWholeScreenAgain();
}

// The key reader behind everything: the virtual queue or the keyboard. A
// change of the terminal's size is dealt with here and never handed on.
std::string ReadKeyText() {
    for (;;) {
        std::string text = BackendReadKeyText();
        if (text != ResizeEventText) return text;
        AdjustToTerminalSize();
    }
}

template <typename Reader>
auto WithCursorShown(Reader reader) {
    if (!KeepCursorHidden) SetCursorVisible(1);
    auto result = reader();
    if (!KeepCursorHidden) SetCursorVisible(0);
    return result;
}

int KeyFromSet(const char* set, bool upperCase) {
    for (;;) {
        int key = ReadKey();
        if (upperCase) key = std::toupper(static_cast<unsigned char>(key));
        if (key != 0 && std::strchr(set, key) != nullptr) return key;
    }
}

// Backspace in line input: the character before the cursor goes.
void EraseLastEchoed() {
    MoveCursor(CursorColumn() - 1, CursorRow());
    PutChar(' ');
    MoveCursor(CursorColumn() - 1, CursorRow());
}

// Line input with echo and the backspace key. The virtual terminal reads its
// queue in key notation and ends the line when the queue runs dry.
void VirtualReadLineInto(char* buffer, int limit) {
    int length = 0;
    while (!VirtualKeyQueueEmpty()) {
        const std::string key = ReadKeyText();
        if (key == "\\Cm" || key == "\\Cj" || key == "\\n") break;
        if (key == "\\Ch") {
            if (length > 0) {
                --length;
                EraseLastEchoed();
            }
            continue;
        }
        int character = 0;
        if (key == "\\S") {
            character = ' ';
        } else if (key == "\\\\") {
            character = '\\';
        } else if (key.size() == 1) {
            character = static_cast<unsigned char>(key[0]);
        } else {
            continue;
        }
        if (length < limit) {
            buffer[length++] = static_cast<char>(character);
            PutChar(character);
        }
    }
    buffer[length] = '\0';
}

// The keyboard's line: raw codes, so that Escape and the other control keys
// add nothing, and a change of the terminal's size is dealt with on the way.
void CursesReadLineInto(char* buffer, int limit) {
    int length = 0;
    for (;;) {
        UpdateTerminal(true);
        const int code = CursesReadCode();
        if (code == KEY_RESIZE) {
            AdjustToTerminalSize();
            continue;
        }
        if (code == '\r' || code == '\n' || code == KEY_ENTER) break;
        if (code == KEY_BACKSPACE || code == 127 || code == 8) {
            if (length > 0) {
                --length;
                EraseLastEchoed();
            }
            continue;
        }
        if (code < 32 || code > 126 || length >= limit) continue;
        buffer[length++] = static_cast<char>(code);
        PutChar(code);
    }
    buffer[length] = '\0';
}

}  // namespace

bool WaitForTerminalToFit() {
    while (!TerminalFitsTheGame()) {
        terminalTooSmall = true;
        ShowTooSmallNotice(true);
        const std::string key = BackendReadKeyText();
        // The notice stays until the screen is closed: nothing is drawn over it.
        if (key == "Q" || key == "q" || key == "Z") return false;
    }
    if (terminalTooSmall) ShowWholeScreenAgain();
    return true;
}

std::string KeyTextOfCode(int code, bool alt) {
    if (code == KeyCodeIgnored) return std::string();
    if (alt && code < 128 && std::isalnum(code)) {
        return std::string("\\M") + static_cast<char>(std::tolower(code));
    }
    if (code >= KeyCodeF1 && code < KeyCodeF1 + 9) {
        return std::string("\\") + static_cast<char>('1' + (code - KeyCodeF1));
    }
    switch (code) {
        case KeyCodeDown: return "\\D";
        case KeyCodeUp: return "\\U";
        case KeyCodeLeft: return "\\L";
        case KeyCodeRight: return "\\R";
        case KeyCodePageDown: return "+";
        case KeyCodePageUp: return "-";
        case KeyCodeEnter: return "\\n";
        case KeyCodeKeypadUpperRight: return "\\P";
        case KeyCodeKeypadLowerRight: return "\\p";
        case KeyCodeShiftTab: return "\\t";
        case KeyCodeBackspace: return "\\Ch";
        default: break;
    }
    if (code >= 1 && code <= 26) return std::string("\\C") + static_cast<char>('a' + code - 1);
    if (code == 27) return "Z";
    if (code == ' ') return "\\S";
    if (code == '\\') return "\\\\";
    if (code > 255) return std::string();
    return std::string(1, static_cast<char>(code & 0xFF));
}

void OpenScreen() {
    StartCurses();
    CurrentMessage[0] = '\0';
}

void StartCurses() {
    if (Virtual()) {
        VirtualStart();
    } else {
        // The wide-character library needs the locale to draw the PC characters.
        std::setlocale(LC_CTYPE, "");
        // newterm, unlike initscr, reports an unusable terminal instead of
        // ending the program itself, so the failure takes the game's own path.
        // A screen left by an earlier EndCurses is freed here, not there: the
        // crash path ends curses from a signal handler.
        if (cursesScreen != nullptr) delscreen(cursesScreen);
        cursesScreen = nullptr;
        SCREEN* screen = newterm(nullptr, cursesOutput != nullptr ? cursesOutput : stdout,
                                 cursesInput != nullptr ? cursesInput : stdin);
        if (screen == nullptr) {
            ScreenHeight = 20;
            ScreenWidth = 60;
            FatalError("Could not install ncurses.");
        }
        set_term(screen);
        cursesScreen = screen;
        nonl();
        cbreak();
        noecho();
        keypad(stdscr, TRUE);
        set_escdelay(25);
        // Keys typed ahead are read as keys; looking for them before every
        // update would only cost a poll of the keyboard each time.
        typeahead(-1);
        // Until curses has once been left and resumed it takes itself for a
        // program that only moves the cursor, and sends what it has at every
        // cursor move of an update: one write for each instead of one for the
        // update. Leaving it before anything is drawn costs nothing seen.
        endwin();
        wclear(stdscr);
        wrefresh(stdscr);
        surfaceRows = std::min(kSurfaceSide, LINES + 1);
        surface = newpad(surfaceRows, kSurfaceSide);
        if (surface == nullptr) {
            endwin();
            FatalError("Could not install ncurses.");
        }
        keypad(surface, TRUE);
        ClearShadow();  // and everything to be sent at the first update
        ForgetShownRows();
        currentLook = kPlainLook;
        currentAttributes = A_NORMAL;
    }
    terminalTooSmall = false;
    TabWidth = 8;
    screenActive = 1;
    gameViewCovered = false;
    updatePending = false;
    cursorWanted = true;
    cursorOnTerminal = -1;
}

void CloseScreen() {
    SetCursorVisible(1);
    UpdateTerminal(false);
    EndCurses();
}

void EndCurses() {
    if (Virtual()) {
        VirtualEnd();
    } else {
        if (surface != nullptr) delwin(surface);
        surface = nullptr;
        nocbreak();
        echo();
        endwin();
    }
    screenActive = 0;
}

int IsScreenActive() { return screenActive; }

void UseCursesTerminalOn(std::FILE* output, std::FILE* input) {
    cursesOutput = output;
    cursesInput = input;
}

int ScreenLines() { return std::min(127, Virtual() ? VirtualRows() : LINES); }

int ScreenColumns() { return std::min(127, Virtual() ? VirtualCols() : COLS); }

int CursorColumn() { return Virtual() ? VirtualCursorX() : getcurx(Surface()); }

int CursorRow() { return Virtual() ? VirtualCursorY() : getcury(Surface()); }

void MoveCursor(int x, int y) {
    if (Virtual()) {
        VirtualMove(x, y);
    } else {
        GiveSurfaceRowsFor(y);
        wmove(Surface(), y, x);  // outside the window curses refuses and nothing moves
    }
}

void PutChar(int character) {
    const int byte = character & 0xFF;
    if (Virtual()) {
        VirtualPutChar(byte);
        if (byte == '\n') VirtualPutChar('\r');
        return;
    }
    CursesPutByte(byte);
    if (byte == '\n') waddch(Surface(), '\r');
}

void PutCharRefresh(int character) {
    PutChar(character);
    RefreshScreen();
}

void WindowPutString(const char* text, int refresh) {
    for (const char* p = text; *p != '\0'; ++p) PutChar(static_cast<unsigned char>(*p));
    if (refresh) RefreshScreen();
}

void ClearToEndOfLine() {
    ClearToEndOfLineNoRefresh();
    RefreshScreen();
}

void ClearToEndOfLineNoRefresh() {
    if (Virtual()) {
        VirtualClearToEndOfLine();
    } else {
        if (Surface() == surface) ClearShadowToEndOfLine(getcurx(surface), getcury(surface));
        wclrtoeol(Surface());
    }
}

bool GameViewCovered() { return gameViewCovered; }
void UncoverGameView() { gameViewCovered = false; }

void WindowClear(int refresh) {
    gameViewCovered = true;
    if (Virtual()) {
        VirtualClear();
    } else {
        // Only what differs from the screen the terminal shows is sent at
        // the next update; RepaintWholeTerminal sends everything again.
        ClearSurface();
    }
    if (refresh) RefreshScreen();
}

void RepaintWholeTerminal() {
    if (Virtual() || !screenActive) return;
    clearok(curscr, TRUE);
    RefreshScreen();
}

void RefreshScreen() { updatePending = true; }

void UpdateTerminal(bool always) {
    if (!screenActive) return;
    // What the rules marked is drawn first: the screen shown is the game's.
    ShowMarkedChanges();
    const bool cursorChanged = !Virtual() && cursorOnTerminal != (cursorWanted ? 1 : 0);
    if (!always && !updatePending && !cursorChanged) return;
    updatePending = false;
    if (Virtual()) {
        VirtualRefresh();
        return;
    }
    if (terminalTooSmall) return;
    // Hidden before drawing and shown after it, so it never flickers across the screen.
    if (cursorChanged && !cursorWanted) curs_set(0);
    const int rows = std::min(LINES, kSurfaceSide), cols = std::min(COLS, kSurfaceSide);
    GiveSurfaceRowsFor(rows - 1);  // a terminal grown taller
    int changed[kSurfaceSide];
    int changedCount = 0;
    uint64_t newHash[kSurfaceSide];
    for (int y = 0; y < rows; ++y) {
        if (dirtyFirst[y] > dirtyLast[y] || dirtyFirst[y] >= cols) continue;
        changed[changedCount++] = y;
        newHash[y] = RowHash(y, cols);
    }
    bool later[kSurfaceSide] = {};
    const bool split = HoldBackRowsCursesWouldMove(rows, changed, changedCount, newHash, later);
    // Row by row, only the columns written; last the cursor's own cell, which
    // places the terminal's cursor.
    auto handOver = [&](bool secondPart) {
        for (int i = 0; i < changedCount; ++i) {
            const int y = changed[i];
            if (later[y] != secondPart) continue;
            const int last = std::min(dirtyLast[y], cols - 1);
            pnoutrefresh(surface, y, dirtyFirst[y], y, dirtyFirst[y], y, last);
        }
    };
    // Rows curses would move go to the terminal in an update of their own,
    // one more write, after the others.
    if (split) {
        handOver(false);
        doupdate();
    }
    handOver(split);
    for (int i = 0; i < changedCount; ++i) shownRowHash[changed[i]] = newHash[changed[i]];
    MarkAllClean();
    const int cx = getcurx(surface), cy = getcury(surface);
    if (cx < cols && cy < rows) pnoutrefresh(surface, cy, cx, cy, cx, cy, cx);
    doupdate();
    if (cursorChanged && cursorWanted) curs_set(1);
    cursorOnTerminal = cursorWanted ? 1 : 0;
}

void SetCursorVisible(int on) {
    cursorWanted = on != 0;
    if (Virtual()) VirtualSetCursorVisible(cursorWanted);
    RefreshScreen();
}

int ScreenCharAt(int x, int y) {
    if (x < 0 || y < 0 || x >= ScreenColumns() || y >= ScreenLines()) return 0;
    if (Virtual()) {
        VirtualMove(x, y);
        return static_cast<unsigned char>(VirtualSurfaceCharAt(x, y));
    }
    return CursesCharAt(x, y);
}

const ScreenCell* ScreenRowShadow(int y) {
    // Without colours SetColor leaves the look as it was, so the look a
    // write would give is not known.
    if (Virtual() || !ColoursAvailable || surface == nullptr || y < 0 || y >= kSurfaceSide) return nullptr;
    return shadow[y];
}

int ScreenRowShadowColumns() { return kSurfaceSide - 1; }

int ScreenLookAt(int x, int y) {
    if (x < 0 || y < 0 || x >= ScreenColumns() || y >= ScreenLines()) return kColorGrey;
    if (Virtual()) {
        const VirtualCell cell = VirtualCellAt(x, y);
        return cell.colour + 16 * cell.inverse;
    }
    WINDOW* w = Surface();
    const int cx = getcurx(w), cy = getcury(w);
    GiveSurfaceRowsFor(y);
    cchar_t cell;
    const bool read = mvwin_wch(w, y, x, &cell) != ERR;
    wmove(w, cy, cx);
    wchar_t wide[CCHARW_MAX + 1] = {};
    attr_t attributes = 0;
    short pair = 0;
    if (!read || getcchar(&cell, wide, &attributes, &pair, nullptr) == ERR) return kColorGrey;
    // Pair 0 is the grey of the normal bank (see SetColor).
    return pair == 0 ? static_cast<int>(kColorGrey) : pair;
}

void MoveCursorToMap(int x, int y) { MoveCursor(x, MapScreenRow(y)); }

void InitializeColors() {
    if (MonochromeMode) {
        ColoursAvailable = 0;
        return;
    }
    if (Virtual()) {
        ColoursAvailable = 1;
        return;
    }
    start_color();
    ColoursAvailable = has_colors() ? 1 : 0;
    // Pair 0, normal text, stays white on black, which curses sends for it
    // at every switch to it. It is recorded as holding the terminal's own
    // colours all the same: curses then knows that after an attribute reset
    // (which gives the terminal its own colours) nothing is left to reset,
    // and goes back from the hero's bold white to normal text with the reset
    // and white on black, not with a colour reset in between as well (8 bytes
    // at each switch back). While the record changes the terminal is taken
    // for one about to be cleared, so that curses does not draw every cell of
    // pair 0 again: they look as they did. Between updates curses leaves the
    // terminal in normal text of pair 0; changing the pair makes it forget
    // that, and it is told again without a byte sent, so that the terminal
    // is handled from here on exactly as before.
    if (ColoursAvailable && assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK) {
        const bool clearing = is_cleared(curscr);
        clearok(curscr, TRUE);
        init_pair(0, -1, -1);
        clearok(curscr, clearing);
        vid_puts(A_NORMAL, 0, nullptr, [](int) { return 0; });
    }
    for (short pair = 1; pair < 32; ++pair) {
        short foreground = CursesColour[pair % 8];
        short background = pair < 16 ? COLOR_BLACK : COLOR_WHITE;
        if (pair == 23 || pair == 16) foreground = COLOR_BLACK;
        if (pair == 16) background = COLOR_BLACK;
        init_pair(pair, foreground, background);
    }
}

void DoneColors() {}

void SetColor(int colour) {
    if (!ColoursAvailable) return;
    colour &= 15;
    if (Virtual()) {
        VirtualSetAttribute(colour, InverseColours);
        return;
    }
    // Normal text is drawn in pair 0, which curses defines as grey (white) on
    // black, the colours of pair 7: the same on screen, and a terminal whose
    // text is in the window's own attribute needs no attributes sent to
    // switch to it or back at the end of an update.
    const int pair = colour == kColorGrey && !InverseColours ? 0 : colour + 16 * InverseColours;
    attr_t attributes = COLOR_PAIR(pair);
    if (colour >= 8) attributes |= A_BOLD;
    wattrset(Surface(), attributes);
    currentLook = static_cast<uint8_t>(colour + 16 * InverseColours);
    currentAttributes = attributes;
}

void SetInverseColors(int on) { InverseColours = on ? 1 : 0; }

ScreenPen CurrentScreenPen() {
    ScreenPen pen;
    pen.x = CursorColumn();
    pen.y = CursorRow();
    pen.inverseColours = InverseColours;
    if (Virtual()) {
        VirtualAttribute(pen.colour, pen.inverse);
    } else {
        pen.look = currentLook;
        pen.attributes = currentAttributes;
    }
    return pen;
}

void RestoreScreenPen(const ScreenPen& pen) {
    MoveCursor(pen.x, pen.y);
    InverseColours = pen.inverseColours;
    if (Virtual()) {
        VirtualSetAttribute(pen.colour, pen.inverse);
        return;
    }
    currentLook = pen.look;
    currentAttributes = static_cast<chtype>(pen.attributes);
    wattrset(Surface(), currentAttributes);
}

void SoundAlarm() {
    if (Virtual()) {
        VirtualAlarm();
        return;
    }
    // No PC speaker here: the terminal bell, held for the same time as the tone.
    beep();
    AnimationDelay();
}

void Beep() { SoundAlarm(); }

const char* ReadKeySequence() {
    const std::string text = ReadKeyText();
    const size_t length = std::min(text.size(), sizeof keyText - 1);
    std::memcpy(keyText, text.data(), length);
    keyText[length] = '\0';
    return keyText;
}

int ReadCharacter() {
    for (;;) {
        const char* text = ReadKeySequence();
        if (std::strcmp(text, "\\S") == 0) return ' ';
        if (std::strcmp(text, "\\\\") == 0) return '\\';
        if (std::strcmp(text, "\\Cm") == 0) return '\n';
        if (text[0] != '\0' && text[1] == '\0') return static_cast<unsigned char>(text[0]);
    }
}

int ReadKey() {
    return WithCursorShown([] { return ReadCharacter(); });
}

int GetKeyFromSet(const char* set) { return KeyFromSet(set, true); }

int GetKeyFromSetCursorOff(const char* set) {
    const int32_t saved = KeepCursorHidden;
    KeepCursorHidden = 1;
    const int key = KeyFromSet(set, true);
    KeepCursorHidden = saved;
    return key;
}

int GetRawKeyFromSet(const char* set) { return KeyFromSet(set, false); }

const char* LastKeyName() {
    return WithCursorShown([] { return ReadKeySequence(); });
}

const char* ReadLine(int n) {
    const int limit = std::clamp(n, 0, 299);
    SetCursorVisible(1);
    if (Virtual()) {
        VirtualReadLineInto(lineBuffer, limit);
    } else {
        CursesReadLineInto(lineBuffer, limit);
    }
    lineBuffer[limit] = '\0';
    SetCursorVisible(0);
    for (char* p = lineBuffer; *p != '\0'; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        if (byte < 32 || byte > 126) *p = ' ';
    }
    char* start = lineBuffer;
    while (*start == ' ') ++start;
    size_t length = std::strlen(start);
    while (length > 0 && start[length - 1] == ' ') --length;
    std::memmove(lineBuffer, start, length);
    lineBuffer[length] = '\0';
    return lineBuffer;
}

int ReadNumber(int defaultValue) {
    const char* text = ReadLine(20);
    if (text[0] == '\0') return defaultValue;
    long value = 0;
    for (const char* p = text; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        if (value > 999999999L) {  // no game number is this big; more digits would overflow
            value = 999999999L;
            break;
        }
    }
    return static_cast<int>(value);
}

}  // namespace varn
