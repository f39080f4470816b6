/*
 * Formats texts and wraps them word by word for three targets: free screen text, the two message
 * rows at the top, and the plain console. The first and last share ReadWord and place one gathered
 * word at a time, with a line break before it if it does not fit. Messages have a loop of their
 * own, since a full second row must stop for a (more) prompt. CurrentMessage mirrors the row being
 * written and goes to the message history when that row is left or cleared. Colour, verbatim and
 * message state are globals that outlive a call.
 */
#include "core/print.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "core/record_codec.h"
#include "core/resets.h"

namespace varn {

int32_t ColourEnabled = 0;
int32_t VerbatimPrint = 0;
int32_t LeftMargin = 0;
int32_t AutoPage = 0;
int32_t ClearLineOnWrap = 0;
int32_t HighlightMode = 0;

// Where the next message continues. Kept apart from the cursor, which other drawing may move
// between two messages.
int32_t MessageColumn = 0;
int32_t MessageRow = 0;
int32_t MessagePending = 0;
int32_t SkipMorePrompts = 0;
int32_t MoreSkipLocked = 0;
char CurrentMessage[302] = "";

namespace {

constexpr size_t TextBufferSize = 5000;
constexpr size_t MaxWordLength = 299;
constexpr size_t CenteredBufferSize = 100;
constexpr size_t QuestionBufferSize = 400;
constexpr int MoreMarkerRoom = 7;  // " (more)"
constexpr const char* SpacePromptText = "[Press SPACE to continue]";
constexpr int SpacePromptRoom = 28;
constexpr const char* EnterPromptText = "[Press ENTER to continue]";
constexpr size_t ConsoleInputLimit = 1000;

int consoleColumn = 0;
bool consoleAtLineStart = true;
int consoleLines = 0;
int consoleIndent = 0;
std::string* consoleCapture = nullptr;
std::FILE* consoleInput = nullptr;

bool IsBlankByte(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
           byte == '\f';
}

bool IsControlByte(unsigned char byte) { return byte >= 1 && byte <= 3; }

// Columns a text takes on screen: control bytes and the colour byte after 0x03 take none.
int PrintedWidth(const char* text) {
    int width = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ColourSelectByte) {
            // A select byte at the very end has no colour byte; going on would step over the
            // terminator.
            if (p[1] == '\0') break;
            ++p;
        } else if (!IsControlByte(static_cast<unsigned char>(*p))) {
            ++width;
        }
    }
    return width;
}

// Text beyond 301 characters is dropped; it is still printed on the screen but missing from the
// history.
void AppendToCurrentMessage(const std::string& text) {
    const size_t used = std::strlen(CurrentMessage);
    const size_t room = sizeof CurrentMessage - 1 - used;
    const size_t length = std::min(room, text.size());
    std::memcpy(CurrentMessage + used, text.data(), length);
    CurrentMessage[used + length] = '\0';
}

void HandMessageToHistory() {
    StoreMessage(CurrentMessage);
    CurrentMessage[0] = '\0';
}

void SelectNormalText() {
    SetHighlightBackground(0);
    if (!ColourEnabled) SetColor(7);
}

// ---- PrintFormatted ----

struct ScreenWriter {
    bool keepTogether = false;
    // Set by a colour change, so that the next word joins on without a blank and a colour can
    // change inside a word. A blank in the text clears it.
    bool colourGlue = false;
    std::string word;
};

// Runs at the start of a new row. With paging on, row ScreenHeight - 2, which is row 23 of 25
// counted from 0, stops for the prompt, and the text goes on upon a cleared screen. Blanks then
// fill the row up to LeftMargin.
void WrapToMargin() {
    if (AutoPage && CursorRow() >= ScreenHeight - 2) {
        PressSpacePrompt();
        ClearScreenRefresh();
    }
    while (CursorColumn() < LeftMargin) PutChar(' ');
}

void BreakLine() {
    if (ClearLineOnWrap) ClearToEndOfLineNoRefresh();
    PutChar('\n');
    WrapToMargin();
}

// The blank in front is counted even where none will be written. On 80 columns a word of 10 fits
// at column 68, as 68 + 1 + 10 = 79 is below 80, but at 69 it goes to the next row.
void PlaceScreenWord(ScreenWriter& w) {
    if (w.word.empty()) return;
    const int column = CursorColumn();
    const int length = static_cast<int>(w.word.size());
    const bool fits = column == 0 ? column + length < ScreenWidth
                                  : column + 1 + length < ScreenWidth;
    // At column 0 a break would only add an empty line before an over-long word.
    if (!fits && column != 0) BreakLine();
    if (CursorColumn() != 0 && !w.keepTogether && !VerbatimPrint && !w.colourGlue) PutChar(' ');
    w.colourGlue = false;
    for (char c : w.word) {
        // Only now does '_' turn into a blank, so that the wrapping above has treated the text as
        // one unbroken word.
        PutChar(!VerbatimPrint && c == '_' ? ' ' : static_cast<unsigned char>(c));
    }
    w.word.clear();
    if (CursorColumn() == 0) WrapToMargin();
}

void AddToScreenWord(ScreenWriter& w, char c) {
    if (w.word.size() >= MaxWordLength) PlaceScreenWord(w);
    w.word.push_back(c);
}

void AddHardBlanks(ScreenWriter& w, int count) {
    // Verbatim text shows '_' as itself, so there a real blank has to be used.
    for (int i = 0; i < count; ++i) AddToScreenWord(w, VerbatimPrint ? ' ' : '_');
}

// The comma rule: a `~` is a comma unless the clause ends right after it.
bool TildeIsComma(const char* after) { return !IsEndOfClause(after); }

// One word of a text from position i, for the screen and the console printer
// alike: `add` takes each character, `addBlanks` the count of blanks that a
// kept-together word holds so it never breaks. Returns the position after it.
template <class Add, class AddBlanks>
size_t ReadWord(const char* text, size_t i, size_t length, bool keepTogether, bool commaRule, Add add,
                AddBlanks addBlanks) {
    while (i < length) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsControlByte(byte)) break;
        if (IsBlankByte(byte)) {
            if (!keepTogether || (byte != ' ' && byte != '\t')) break;
            addBlanks(byte == '\t' ? TabWidth : 1);
        } else if (byte == '~' && commaRule) {
            if (TildeIsComma(text + i + 1)) add(',');
        } else {
            add(static_cast<char>(byte));
        }
        ++i;
    }
    return i;
}

// Takes turns between two steps: separators and control bytes are acted on one by one, then
// ReadWord gathers a word. The ScreenWriter lives for one call, so keeping together ends with the
// text, while a colour mode switched here stays in force for later calls.
void PrintFormattedText(const char* text) {
    ScreenWriter w;
    SetHighlightBackground(0);
    if (!ColourEnabled) SetColor(7);
    size_t i = 0;
    const size_t length = std::strlen(text);
    while (i < length) {
        // Separators and control bytes.
        while (i < length) {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            if (byte == ' ') {
                if (w.keepTogether || VerbatimPrint) {
                    // The kept blanks open the next word instead of being dropped. In verbatim
                    // mode "a  b" becomes the words "a" and "  b", so both blanks appear.
                    AddHardBlanks(w, 1);
                } else {
                    w.colourGlue = false;
                }
            } else if (byte == '\t') {
                AddHardBlanks(w, TabWidth);
            } else if (byte == '\n') {
                PlaceScreenWord(w);
                // A word that just filled the row has already moved the cursor down, and the line
                // end after it must not add an empty row. Two line ends in a row still give one.
                const bool afterAutomaticWrap = CursorColumn() == 0 && i > 0 && text[i - 1] != '\n';
                if (!afterAutomaticWrap) {
                    if (ClearLineOnWrap) ClearToEndOfLineNoRefresh();
                    PutChar('\n');
                }
                WrapToMargin();
            } else if (byte == KeepTogetherByte) {
                w.keepTogether = !w.keepTogether;
            } else if (byte == ColourToggleByte) {
                PlaceScreenWord(w);
                SetColourMode(!ColourEnabled);
                w.colourGlue = true;
            } else if (byte == ColourSelectByte) {
                if (i + 1 >= length) FatalError("Missing color sequence in string.");
                PlaceScreenWord(w);
                const int colour = static_cast<unsigned char>(text[i + 1]) - ColourByteBase;
                // In plain mode, or for a colour outside 0 to 15, the code is read over without
                // effect, but it still joins the words around it.
                if (ColourEnabled && colour >= 0 && colour <= 15) SetColor(colour);
                w.colourGlue = true;
                ++i;
            } else if (byte != '\r' && byte != '\v' && byte != '\f') {
                break;
            }
            ++i;
        }
        i = ReadWord(
            text, i, length, w.keepTogether, !VerbatimPrint, [&w](char c) { AddToScreenWord(w, c); },
            [&w](int count) { AddHardBlanks(w, count); });
        PlaceScreenWord(w);
    }
    PlaceScreenWord(w);
}

// ---- Console printer ----

// Console text waits here and leaves in one write when a call of the printer
// ends, or, while the output is held, when the player is asked for a line.
std::string consolePending;
bool consoleHeld = false;

void ConsoleWrite(const char* data, size_t length) {
    if (consoleCapture != nullptr) {
        consoleCapture->append(data, length);
    } else {
        consolePending.append(data, length);
    }
}

void ConsoleWrite(const std::string& text) { ConsoleWrite(text.data(), text.size()); }

void ConsoleFlush() {
    if (consoleCapture != nullptr) return;
    // Whatever else went to standard output comes first.
    std::fflush(stdout);
    size_t at = 0;
    // A write may take only part of the text or be interrupted, so it is repeated from where it
    // stopped. After any other failure the rest is thrown away.
    while (at < consolePending.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, consolePending.data() + at, consolePending.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<size_t>(n);
    }
    consolePending.clear();
}

void ConsoleLineEnd() {
    ConsoleWrite("\n", 1);
    ConsoleNewLine();
}

struct ConsoleWriter {
    bool keepTogether = false;
    // Text from outside the printer: every character stands for itself, and
    // only blanks and line ends break it.
    bool literal = false;
    std::string word;
};

// Keeps the right edge free: on 80 columns at column 60, a word of 17 gives 60 + 17 + 2 = 79 and
// stays, one of 18 goes to the next line.
void PlaceConsoleWord(ConsoleWriter& w) {
    if (w.word.empty()) return;
    const int length = static_cast<int>(w.word.size());
    const bool fits = consoleAtLineStart ? consoleColumn + length + 1 < ScreenWidth
                                         : consoleColumn + length + 2 < ScreenWidth;
    // At the start of a line a break would only add an empty line.
    if (!fits && !consoleAtLineStart) ConsoleLineEnd();
    if (!consoleAtLineStart && !w.keepTogether && !VerbatimPrint) {
        ConsoleWrite(" ", 1);
        ++consoleColumn;
    }
    // A '#' written in the text becomes a blank here just like a gathered hard blank. Text that
    // may hold a real '#' therefore goes through ConsolePrintLiteral.
    if (!VerbatimPrint && !w.literal) std::replace(w.word.begin(), w.word.end(), '#', ' ');
    ConsoleWrite(w.word);
    w.word.clear();
    consoleAtLineStart = false;
    // There is no cursor to ask, so the column is worked out. An over-long word is left to wrap by
    // itself: 100 characters from column 0 at 80 columns end at 20. The max keeps a zero width
    // from dividing.
    consoleColumn = (consoleColumn + length) % std::max(1, static_cast<int>(ScreenWidth));
    if (consoleColumn == 0) ConsoleLineEnd();
}

void AddToConsoleWord(ConsoleWriter& w, char c) {
    if (w.word.size() >= MaxWordLength) PlaceConsoleWord(w);
    w.word.push_back(c);
}

void ConsolePrintText(const char* text, bool literal = false) {
    ConsoleWriter w;
    w.literal = literal;
    const size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length) {
        while (i < length) {
            const unsigned char byte = static_cast<unsigned char>(text[i]);
            if (byte == ' ' || byte == '\t') {
                if (w.keepTogether) {
                    for (int k = 0; k < (byte == '\t' ? TabWidth : 1); ++k) AddToConsoleWord(w, '#');
                } else if (VerbatimPrint) {
                    AddToConsoleWord(w, ' ');
                }
            } else if (byte == '\n') {
                PlaceConsoleWord(w);
                const bool afterAutomaticWrap = consoleAtLineStart && i > 0 && text[i - 1] != '\n';
                if (!afterAutomaticWrap) ConsoleLineEnd();
            } else if (byte == KeepTogetherByte) {
                if (!literal) w.keepTogether = !w.keepTogether;
            } else if (byte == ColourToggleByte) {
                // Colour means nothing on the console; the byte is dropped.
            } else if (byte == ColourSelectByte) {
                if (i + 1 < length) ++i;  // and its colour byte
            } else if (byte != '\r' && byte != '\v' && byte != '\f') {
                break;
            }
            ++i;
        }
        // Hard blanks stand as '#' until the word is placed.
        i = ReadWord(
            text, i, length, w.keepTogether, !VerbatimPrint && !literal, [&w](char c) { AddToConsoleWord(w, c); },
            [&w](int count) {
                for (int k = 0; k < count; ++k) AddToConsoleWord(w, '#');
            });
        PlaceConsoleWord(w);
    }
    PlaceConsoleWord(w);
    if (!consoleHeld) ConsoleFlush();
}

// ---- Message rows ----

// Over a menu the message rows hold the menu's own text: a message row is
// cleared as the message reaches it, so that no menu letters stand beside it.
void ClaimMessageRowOverMenu(int row) {
    if (!GameViewCovered()) return;
    MoveCursor(0, row);
    ClearToEndOfLineNoRefresh();
}

// Goes on where the last message ended, so short messages share a row. A word that does not fit
// moves from the first row to the second, and from there past a (more) prompt back to the cleared
// first.
void PrintMessageText(const char* text) {
    // What changed before the message is shown before it.
    ShowMarkedChanges();
    if (!MessagePending) ClaimMessageRowOverMenu(0);
    MoveCursor(MessageColumn, MessageRow);
    SelectNormalText();
    // In messages the keep-together byte only decides whether '_' is shown as itself or as a
    // blank.
    bool literalUnderscores = false;
    // A word longer than a message row would run into the map.
    const size_t wordLimit = static_cast<size_t>(std::max(1, static_cast<int>(ScreenWidth) - 8));
    const size_t length = std::strlen(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (std::isspace(byte)) {
            if (byte == '\n') {
                if (CursorRow() == 0) {
                    ClaimMessageRowOverMenu(1);
                    MoveCursor(0, 1);
                } else {
                    // MorePrompt returns at once unless a message is pending, and until this
                    // function ends the flag may still be 0.
                    MessagePending = 1;
                    MorePrompt();
                }
                // After MorePrompt the row is already in the history through ClearMessages; what
                // is offered then is empty, and StoreMessage ignores it.
                HandMessageToHistory();
            }
            ++i;
            continue;
        }
        std::string word;
        while (i < length && !std::isspace(static_cast<unsigned char>(text[i]))) {
            const char c = text[i];
            if (c == KeepTogetherByte) {
                literalUnderscores = !literalUnderscores;
            } else if (c == '~' && !VerbatimPrint) {
                if (TildeIsComma(text + i + 1)) word.push_back(',');
            } else if (c == '_' && !literalUnderscores) {
                word.push_back(' ');
            } else if (word.size() < wordLimit) {
                word.push_back(c);
            }
            ++i;
        }
        if (word.empty()) continue;
        const int len = static_cast<int>(word.size());
        if (CursorRow() == 0) {
            const int col = CursorColumn();
            const bool fits = col == 0 ? col + len + 1 <= ScreenWidth - 1
                                       : col + len + 2 <= ScreenWidth - 1;
            if (!fits) {
                ClaimMessageRowOverMenu(1);
                MoveCursor(0, 1);
                HandMessageToHistory();
            }
        }
        if (CursorRow() == 1) {
            // The second row keeps 7 columns free for the marker. At column 60 on 80 columns a
            // word of 11 fits, as 60 + 11 + 2 = 73; with its blank it ends at column 71, and "
            // (more)" takes 72 to 78.
            const int col = CursorColumn();
            const bool fits = col == 0 ? col + len + 1 <= ScreenWidth - MoreMarkerRoom
                                       : col + len + 2 <= ScreenWidth - MoreMarkerRoom;
            if (!fits) {
                MessagePending = 1;
                MorePrompt();
            }
        }
        if (CursorColumn() != 0) {
            PutChar(' ');
            AppendToCurrentMessage(" ");
        }
        WindowPutString(word.c_str(), 1);
        AppendToCurrentMessage(word);
    }
    MessageColumn = CursorColumn();
    MessageRow = CursorRow();
    MessagePending = (MessageColumn != 0 || MessageRow != 0) ? 1 : 0;
}

int AskQuestion(bool really, const char* question, int defaultYes) {
    const char* choices = defaultYes ? "Y/n" : "y/N";
    // The closing '_' prints as a blank, so the echoed answer stands apart from the bracket. A
    // plain blank would be skipped as a separator.
    if (really) {
        PrintMessage("Do you really want to %s? [%s]_", question, choices);
    } else {
        PrintMessage("Do you want to %s? [%s]_", question, choices);
    }
    int key = GetKeyFromSet("YN\n ");
    if (key == '\n' || key == ' ') key = defaultYes ? 'Y' : 'N';
    PutCharRefresh(key);
    ClearMessages();
    // Skipping chosen with ENTER ends here, so the messages after the answer are waited for again.
    SkipMorePrompts = 0;
    return key == 'Y' ? 1 : 0;
}

struct ScreenRecord {
    int32_t height;
    int32_t width;
    int32_t highlight;
};

constexpr FieldSpec kScreenFields[] = {
    RECORD_FIELD(ScreenRecord, height).Range(kMinScreenHeight, kMaxScreenSide),
    RECORD_FIELD(ScreenRecord, width).Range(kMinScreenWidth, kMaxScreenSide),
    RECORD_FIELD(ScreenRecord, highlight).Range(0, 1),
};
constexpr RecordLayout kScreenRecord = MakeLayout("screen data", kScreenFields);
// The saved game holds these three fields as 12 bytes; a changed layout would not match games
// saved before.
static_assert(kScreenRecord.bytes == 12);

}  // namespace

// ---- Screen printers ----

void PrintFormatted(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    PrintFormattedText(text);
}

void PrintAtCursor(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    PrintFormattedText(text);
    RefreshScreen();
}

void PrintCentered(int newline, const char* format, ...) {
    char text[CenteredBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    MoveCursor(std::max(0, (ScreenWidth - PrintedWidth(text)) / 2), CursorRow());
    PrintFormatted("%c%s%c", KeepTogetherByte, text, KeepTogetherByte);
    if (newline) PutChar('\n');
}

void PrintCenteredLineF(const char* format, ...) {
    char text[CenteredBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    MoveCursor(std::max(0, (ScreenWidth - PrintedWidth(text)) / 2), CursorRow());
    PrintFormatted("%s", text);
    PutChar('\n');
}

void ShowTitleLine(const char* text) {
    MoveCursor(1, ScreenHeight - 2);
    ClearToEndOfLineNoRefresh();
    if (text != nullptr && text[0] != '\0') {
        // The printer ignores colour codes in plain mode, so colour is switched on for the title
        // and the old mode put back.
        const int32_t savedColour = ColourEnabled;
        ColourEnabled = 1;
        const std::string title = FormatString("%c%c[%c%c%s.%c%c]", ColourSelectByte,
                                               ColourByteBase + 6, ColourSelectByte,
                                               ColourByteBase + 14, text, ColourSelectByte,
                                               ColourByteBase + 6);
        PrintCentered(0, "%s", title.c_str());
        ColourEnabled = savedColour;
        SetColor(7);
    }
    RefreshScreen();
}

void SetColourMode(int on) {
    ColourEnabled = on ? 1 : 0;
    if (!on) SetColor(7);
}

void SetVerbatimPrint() { VerbatimPrint = 1; }
void ClearVerbatimPrint() { VerbatimPrint = 0; }
void SetAutoPage(int on) { AutoPage = on ? 1 : 0; }
void SetClearLineOnWrap(int on) { ClearLineOnWrap = on ? 1 : 0; }

// ---- Message rows ----

void PrintMessage(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    PrintMessageText(text);
}

void PrintYouMessage(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    PrintMessage("You %s", text);
}

void PrintQuotedMessage(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    PrintMessage("\"%s\"", text);
}

void MorePrompt() {
    if (!MessagePending) return;
    SelectNormalText();
    // Drawing what was marked since the message counts as another routine
    // moving the cursor, as it would have done drawing at once.
    const bool drawnSince = ShowMarkedChanges();
    if (drawnSince || CursorRow() > 1) MoveCursor(MessageColumn + 1, MessageRow);
    if (CursorRow() == 0 && CursorColumn() >= ScreenWidth - MoreMarkerRoom) PutChar('\n');
    if (CursorColumn() != 0) PutChar(' ');
    WindowPutString("(more)", 1);
    // While skipping is on, the marker is drawn and cleared without waiting. Otherwise blank or
    // ENTER goes on, or any key with FastMorePrompts, and ENTER turns the skipping on unless it is
    // locked.
    if (!SkipMorePrompts) {
        int key;
        do {
            key = ReadKey();
        } while (!FastMorePrompts() && key != ' ' && key != '\n');
        if (!MoreSkipLocked) SkipMorePrompts = key == '\n' ? 1 : 0;
    }
    ClearMessages();
}

// Does nothing without a pending message, so the rows stay as they are. The position is reset with
// the text, since PrintMessageText starts from it. Only the last row's text is handed over here;
// the first row went when the second was begun.
void ClearMessages() {
    if (!MessagePending) return;
    MoveCursor(0, 0);
    ClearToEndOfLineNoRefresh();
    MoveCursor(0, 1);
    ClearToEndOfLineNoRefresh();
    MoveCursor(0, 0);
    RefreshScreen();
    MessageColumn = 0;
    MessageRow = 0;
    MessagePending = 0;
    HandMessageToHistory();
}

void ClearScreen() {
    SetHighlightBackground(0);
    SetColor(7);
    // The rows are about to be wiped without a prompt, so a pending message is saved to the
    // history first.
    if (MessagePending) {
        HandMessageToHistory();
        MessagePending = 0;
    }
    WindowClear(0);
    MessageColumn = 0;
    MessageRow = 0;
}

void ClearScreenRefresh() {
    ClearScreen();
    RefreshScreen();
}

int IsMessagePending() { return MessagePending; }

// Looks in each row by itself, so a text broken across the two rows is not found.
bool MessageRowsShow(const char* text) {
    if (!MessagePending) return false;
    if (std::strstr(CurrentMessage, text) != nullptr) return true;
    // The first row went to the history when the second was begun.
    const int count = MessageHistoryCount();
    return MessageRow > 0 && count > 0 && MessageHistoryLine(count - 1).find(text) != std::string::npos;
}
void ResetSkipMore() { SkipMorePrompts = 0; }
// Only stops ENTER from turning the skipping on; if it is already on, it stays on until it is
// reset, as by ResetSkipMore or a question.
void ForbidMoreSkipping() { MoreSkipLocked = 1; }
void AllowMoreSkipping() { MoreSkipLocked = 0; }

// ---- Questions and prompts ----

int AskYesNo(const char* format, int defaultYes, ...) {
    char question[QuestionBufferSize];
    VARN_FORMAT_ARGUMENTS(question, format, defaultYes);
    return AskQuestion(false, question, defaultYes);
}

int AskReallyYesNo(const char* format, int defaultYes, ...) {
    char question[QuestionBufferSize];
    VARN_FORMAT_ARGUMENTS(question, format, defaultYes);
    return AskQuestion(true, question, defaultYes);
}

void PressSpacePrompt() {
    // ShowMarkedChanges comes first in the test so that it runs in any case. The prompt is left
    // out only when it drew nothing and the cursor is still at the top left.
    if (!ShowMarkedChanges() && CursorColumn() == 0 && CursorRow() == 0) return;
    const int column = std::max(0, ScreenWidth - SpacePromptRoom);
    MoveCursor(column, ScreenHeight - 1);
    WindowPutString(SpacePromptText, 1);
    GetKeyFromSetCursorOff(" Z");
    MoveCursor(column, ScreenHeight - 1);
    WindowPutString(std::string(std::strlen(SpacePromptText), ' ').c_str(), 1);
}

// ---- Highlighting ----

void SetHighlightBackground(int on) { SetInverseColors(on && HighlightMode); }

void ToggleHighlightMode() { HighlightMode = 1 - HighlightMode; }

// ---- Screenshot ----

void WriteScreenshot() {
    // The screen as the player would see it now, with what the rules marked.
    ShowMarkedChanges();
    const int width = std::max(0, static_cast<int>(ScreenWidth));
    const std::string dashes(static_cast<size_t>(std::max(0, width - 2)), '-');
    const int savedX = CursorColumn();
    const int savedY = CursorRow();
    // LogText takes each row as it is, whereas LogFormat would wrap it at 76 characters and change
    // '#' and '~'. The rows go into the log only; writing the file is up to the caller.
    LogText(dashes.c_str());
    LogText((std::string(static_cast<size_t>(std::max(0, (width - 14) / 2)), ' ') + "Screenshot").c_str());
    LogText(dashes.c_str());
    for (int y = 0; y < ScreenHeight; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const int c = ScreenCharAt(x, y);
            // LogText reads up to the first zero, so an empty cell would cut the row short.
            row.push_back(c == 0 ? ' ' : static_cast<char>(c));
        }
        LogText(row.c_str());
    }
    LogText(dashes.c_str());
    MoveCursor(savedX, savedY);
}

// ---- Screen record ----

void SaveScreenState(RecordStream& out) {
    const ScreenRecord record{ScreenHeight, ScreenWidth, HighlightMode};
    WriteRecord(out, kScreenRecord, &record);
}

void RestoreScreenState(RecordStream& in) {
    ScreenRecord record{};
    if (!ReadRecord(in, kScreenRecord, &record)) return;
    // A game saved on a larger screen is refused. A smaller size is taken over: saved at 80 x 25
    // and loaded at 120 x 40, the game goes on in 80 x 25.
    if (record.height > ScreenHeight || record.width > ScreenWidth) {
        AbortExternalProblem("This saved game requires at least a %d x %d size screen!", record.width,
                             record.height);
    }
    ScreenHeight = record.height;
    ScreenWidth = record.width;
    HighlightMode = record.highlight;
}

void SaveScreenState(std::FILE* file) { WithRecordStream(file, SaveScreenState, RecordSource::SavedGame); }
void RestoreScreenState(std::FILE* file) { WithRecordStream(file, RestoreScreenState, RecordSource::SavedGame); }

// ---- Console printer ----

void ConsolePrintF(const char* format, ...) {
    char text[TextBufferSize];
    VARN_FORMAT_ARGUMENTS(text, format, format);
    ConsolePrintText(text);
}

void ConsolePrintLiteral(const char* text) { ConsolePrintText(text, true); }

// On 80 columns the indent is at most 70, which leaves 10 for text. It takes effect from the next
// new line.
void SetConsoleIndent(int n) { consoleIndent = std::clamp(n, 0, std::max(0, ScreenWidth - 10)); }

void ResetConsolePager() { consoleLines = 0; }

// Does the bookkeeping for a line end that the caller has already written. With 25 rows the 26th
// line since the last stop brings the pause.
void ConsoleNewLine() {
    consoleColumn = 0;
    ++consoleLines;
    if (consoleLines > ScreenHeight) {
        ConsolePause();
        consoleLines = 0;
    }
    if (consoleIndent > 0) ConsoleWrite(std::string(static_cast<size_t>(consoleIndent), ' '));
    // The line still counts as at its start, so the first word after the indent gets no blank in
    // front.
    consoleColumn = consoleIndent;
    consoleAtLineStart = true;
}

void ConsolePause() {
    if (consoleLines == 0) return;
    ConsoleWrite(EnterPromptText, std::strlen(EnterPromptText));
    ConsoleReadLine();
}

void ConsoleReadLine() {
    // Flushed even while output is held, or the player would be asked without seeing the prompt.
    ConsoleFlush();
    std::FILE* input = consoleInput;
    // Standard input is read only from a terminal, so a run with piped input neither waits nor
    // loses a line of it.
    if (input == nullptr && isatty(STDIN_FILENO)) input = stdin;
    if (input != nullptr) {
        // One line is read and thrown away; a longer one is read to its end in pieces.
        char line[ConsoleInputLimit + 1];
        while (std::fgets(line, sizeof line, input) != nullptr) {
            if (std::strchr(line, '\n') != nullptr) break;
        }
    }
    // Without a terminal nothing echoed the player's line end.
    if (input == nullptr || !isatty(fileno(input))) ConsoleWrite("\n", 1);
    ConsoleFlush();
    consoleLines = 0;
    consoleColumn = 0;
    consoleAtLineStart = true;
}

void ClearConsole() {
    ConsoleWrite(std::string(static_cast<size_t>(std::max(0, static_cast<int>(ScreenHeight))), '\n'));
    ConsoleFlush();
    consoleLines = 0;
    consoleColumn = 0;
    consoleAtLineStart = true;
}

// The string stays the caller's and must live until the capture is ended with a null pointer. Text
// already waiting in consolePending is held until then.
void SetConsoleOutput(std::string* capture) { consoleCapture = capture; }

void HoldConsoleOutput(bool on) {
    consoleHeld = on;
    if (!on) ConsoleFlush();
}

void SetConsoleInput(std::FILE* input) { consoleInput = input; }

void ResetPrinterState() {
    ColourEnabled = 0;
    VerbatimPrint = 0;
    LeftMargin = 0;
    AutoPage = 0;
    ClearLineOnWrap = 0;
    HighlightMode = 0;
    MessageColumn = 0;
    MessageRow = 0;
    MessagePending = 0;
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    // A message still in the rows is dropped here without going to the history.
    CurrentMessage[0] = '\0';
    consoleColumn = 0;
    consoleAtLineStart = true;
    consoleLines = 0;
    consoleIndent = 0;
}

namespace {

// Between runs the console also lets go of where it wrote and read, and of
// what it held back.
void ResetPrinterAndConsole() {
    ResetPrinterState();
    consoleCapture = nullptr;
    consoleInput = nullptr;
    consolePending.clear();
    consoleHeld = false;
}

const ResetRegistration kPrinterReset{ResetStage::kCore, "printer and console", ResetPrinterAndConsole};

}  // namespace

}  // namespace varn
