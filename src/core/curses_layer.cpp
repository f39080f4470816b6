// The ncurses backend and the screen operations over both backends. This is the
// only file that includes <curses.h>: its macros (move, clear, refresh...) would
// clash with names elsewhere.
#include "core/curses_layer.h"
#include "core/system.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>

#include <curses.h>

#include "core/fatal.h"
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
char lineBuffer[300];
char keyText[8];

bool Virtual() { return IsVirtualTerminal(); }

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

void CursesPutByte(int byte) {
    if (byte < 128) {
        waddch(stdscr, static_cast<chtype>(byte));
        return;
    }
    wchar_t wide[2] = {Cp437High[byte - 128], L'\0'};
    cchar_t cell;
    attr_t attributes = 0;
    short pair = 0;
    wattr_get(stdscr, &attributes, &pair, nullptr);
    if (setcchar(&cell, wide, attributes, pair, nullptr) == OK) {
        wadd_wch(stdscr, &cell);
    } else {
        waddch(stdscr, '?');
    }
}

int CursesCharAt(int x, int y) {
    if (wmove(stdscr, y, x) == ERR) return 0;
    cchar_t cell;
    if (win_wch(stdscr, &cell) == ERR) return 0;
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

std::string CursesReadKeyText() {
    int failed = 0;
    for (;;) {
        int code = wgetch(stdscr);
        if (code == ERR) {
            // A hang-up or termination request interrupts the read: act on it here.
            HandleTerminationRequest();
            if (++failed >= MaxFailedReads) {
                AbortExternalProblem("The keyboard can no longer be read.");
            }
            continue;
        }
        failed = 0;
        bool alt = false;
        if (code == 27) {
            // Alt+key arrives as Escape and the key at once; Escape alone has nothing after it.
            wtimeout(stdscr, 40);
            const int next = wgetch(stdscr);
            wtimeout(stdscr, -1);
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

// The key reader behind everything: the virtual queue or the keyboard.
std::string ReadKeyText() { return Virtual() ? VirtualReadKeyText() : CursesReadKeyText(); }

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

// Line input on the virtual terminal, with the echo and editing of a curses line.
void VirtualReadLineInto(char* buffer, int limit) {
    int length = 0;
    while (!VirtualKeyQueueEmpty()) {
        const std::string key = VirtualReadKeyText();
        if (key == "\\Cm" || key == "\\Cj" || key == "\\n") break;
        if (key == "\\Ch") {
            if (length > 0) {
                --length;
                MoveCursor(CursorColumn() - 1, CursorRow());
                PutChar(' ');
                MoveCursor(CursorColumn() - 1, CursorRow());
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

}  // namespace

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
        SCREEN* screen = newterm(nullptr, stdout, stdin);
        if (screen == nullptr) {
            ScreenHeight = 20;
            ScreenWidth = 60;
            FatalError("Could not install ncurses.");
        }
        set_term(screen);
        nonl();
        cbreak();
        noecho();
        keypad(stdscr, TRUE);
        set_escdelay(25);
        wclear(stdscr);
        wrefresh(stdscr);
    }
    TabWidth = 8;
    screenActive = 1;
    gameViewCovered = false;
}

void CloseScreen() {
    SetCursorVisible(1);
    EndCurses();
}

void EndCurses() {
    if (Virtual()) {
        VirtualEnd();
    } else {
        nocbreak();
        echo();
        endwin();
    }
    screenActive = 0;
}

int IsScreenActive() { return screenActive; }

int ScreenLines() { return std::min(127, Virtual() ? VirtualRows() : LINES); }

int ScreenColumns() { return std::min(127, Virtual() ? VirtualCols() : COLS); }

int CursorColumn() { return Virtual() ? VirtualCursorX() : getcurx(stdscr); }

int CursorRow() { return Virtual() ? VirtualCursorY() : getcury(stdscr); }

void MoveCursor(int x, int y) {
    if (Virtual()) {
        VirtualMove(x, y);
    } else {
        wmove(stdscr, y, x);  // outside the window curses refuses and nothing moves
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
    if (byte == '\n') waddch(stdscr, '\r');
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
        wclrtoeol(stdscr);
    }
}

bool GameViewCovered() { return gameViewCovered; }
void UncoverGameView() { gameViewCovered = false; }

void WindowClear(int refresh) {
    gameViewCovered = true;
    if (Virtual()) {
        VirtualClear();
    } else {
        wclear(stdscr);
    }
    if (refresh) RefreshScreen();
}

void RefreshScreen() {
    if (Virtual()) {
        VirtualRefresh();
    } else {
        wrefresh(stdscr);
    }
}

void SetCursorVisible(int on) {
    if (Virtual()) {
        VirtualSetCursorVisible(on != 0);
    } else {
        curs_set(on ? 1 : 0);
    }
    RefreshScreen();
}

int ScreenCharAt(int x, int y) {
    if (x < 0 || y < 0 || x >= ScreenColumns() || y >= ScreenLines()) return 0;
    if (Virtual()) {
        VirtualMove(x, y);
        return static_cast<unsigned char>(VirtualCharAt(x, y));
    }
    return CursesCharAt(x, y);
}

void MoveCursorToMap(int x, int y) { MoveCursor(x, y + 2); }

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
    attr_t attributes = COLOR_PAIR(colour + 16 * InverseColours);
    if (colour >= 8) attributes |= A_BOLD;
    wattrset(stdscr, attributes);
}

void SetInverseColors(int on) { InverseColours = on ? 1 : 0; }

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
    if (Virtual()) {
        VirtualSetCursorVisible(true);
        VirtualReadLineInto(lineBuffer, limit);
    } else {
        echo();
        curs_set(1);
        if (wgetnstr(stdscr, lineBuffer, limit) == ERR) lineBuffer[0] = '\0';
        noecho();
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
