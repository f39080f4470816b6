// The highscore list: the file of 100 records with scrambled texts, the order
// of entries, the lock file and its polling, and the list shown and dumped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/exit.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/system.h"
#include "core/text_pages.h"
#include "core/virtual_terminal.h"
#include "shell/highscore.h"
#include "support/data_directory_test.h"
#include "support/ends_program.h"
#include "support/program_run.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Turns file text into unsigned bytes, the form the decoder takes.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Builds a record in one expression; the default cause serves tests that do not look at it.
HighscoreEntry Entry(uint32_t score, const std::string& summary, const std::string& cause = "died.") {
    HighscoreEntry e;
    e.score = score;
    e.summary = summary;
    e.cause = cause;
    return e;
}

// Each test gets its own temporary directory, an empty log and reset highscore, fatal and system
// state. The tests look at the files directly, so what the code left on disk is checked apart from
// what it holds in memory.
class HighscoreTest : public test::VirtualScreenTest {
protected:
    void SetUp() override {
        test::VirtualScreenTest::SetUp();
        ResetSystemState();
        ResetFatalState();
        ResetHighscoreState();
        // Both the list's directory and the start directory point into the temporary one, so no
        // list outside it is touched.
        SetDirectoryPath(HighscoreDirectory, dir_.str().c_str());
        SetDirectoryPath(StartDirectory, dir_.str().c_str());
        ClearLog(1);
    }
    void TearDown() override {
        ClearLog(1);
        // Takes back a starting entry that a shown list may have set for the text pages.
        SetTextPagesStart(-1);
        ResetHighscoreState();
        ResetFatalState();
        ResetSystemState();
        test::VirtualScreenTest::TearDown();
    }
    fs::path File() const { return dir_.path() / kHighscoreFileName; }
    fs::path Lock() const { return dir_.path() / kHighscoreLockFileName; }
    // Reads the list afresh from disk at every call. Damage is not reported here: a damaged list
    // comes back as blank entries, so tests about damage pass a string to the decoder themselves.
    std::vector<HighscoreEntry> List() const {
        return DecodeHighscoreList(Bytes(test::ReadWholeFile(File())));
    }
    void WriteList(const std::vector<HighscoreEntry>& entries) const {
        const std::vector<uint8_t> bytes = EncodeHighscoreList(entries);
        test::WriteWholeFile(File(), std::string(bytes.begin(), bytes.end()));
    }
    // An entry counts as present when it has a summary; the blank records that fill up the file
    // are left out.
    std::vector<uint32_t> Scores() const {
        std::vector<uint32_t> scores;
        for (const HighscoreEntry& e : List())
            if (!e.summary.empty()) scores.push_back(e.score);
        return scores;
    }
    // Ends the program: the message of the fatal error.
    std::string FatalText(void (*action)()) {
        std::string console;
        // Output is caught in a local string, so the pointer must be taken back before this
        // function returns.
        SetConsoleOutput(&console);
        // The end of the program arrives as an exception, which lets the test go on. An action
        // that returns normally is reported as a failure.
        try {
            action();
            ADD_FAILURE() << "the program went on";
        } catch (const ProgramExit&) {
        }
        SetConsoleOutput(nullptr);
        return console;
    }

    test::TempDirectory dir_;
};

// The size is 100 records of 328 bytes each: 4 for the score, 161 for the summary and 163 for the
// cause, terminators included.
TEST_F(HighscoreTest, AFirstStartCreatesOneHundredEmptyRecordsAndKeepsAnExistingList) {
    InitializeHighscore();
    const std::string fresh = test::ReadWholeFile(File());
    EXPECT_EQ(fresh.size(), 32800u);
    EXPECT_EQ(fresh, std::string(32800, '\0'));
    // The directory entered for the work has been left again.
    EXPECT_EQ(DirectoryStackDepth(), 0);
    // The second start finds a list with one entry and must not overwrite it.
    WriteList({Entry(7, "Bo.")});
    InitializeHighscore();
    EXPECT_EQ(Scores(), (std::vector<uint32_t>{7}));
}

TEST_F(HighscoreTest, RecordsHaveTheirFixedBytesAndTheTextsReadBack) {
    const std::vector<uint8_t> bytes = EncodeHighscoreList({Entry(0x01020304, "Bo. Level 3.", "He died.")});
    ASSERT_EQ(bytes.size(), 32800u);
    EXPECT_EQ(bytes[0], 0x04);  // the score, little-endian
    EXPECT_EQ(bytes[3], 0x01);
    EXPECT_NE(bytes[4], 'B') << "the summary is scrambled";
    // Combining two scrambled bytes cancels the byte they share, so the test holds without naming
    // that byte.
    EXPECT_EQ(bytes[4] ^ bytes[5], 'B' ^ 'o') << "every byte with the same byte";
    // The summary has 12 characters, so its terminator is at offset 16. It is stored as a plain 0
    // and not scrambled.
    EXPECT_EQ(bytes[4 + 12], 0) << "the summary's terminator";
    EXPECT_NE(bytes[165], 'H') << "the cause starts after the 161 bytes of the summary";
    EXPECT_EQ(bytes[165] ^ bytes[166], 'H' ^ 'e');
    EXPECT_EQ(bytes[328], 0) << "the second record is empty";
    // Begins with a text the decoder would not write, so an empty string afterwards proves that it
    // was set on success.
    std::string damage = "unset";
    const std::vector<HighscoreEntry> back = DecodeHighscoreList(bytes, &damage);
    EXPECT_EQ(damage, "");
    EXPECT_EQ(back[0].score, 0x01020304u);
    EXPECT_EQ(back[0].summary, "Bo. Level 3.");
    EXPECT_EQ(back[0].cause, "He died.");
    EXPECT_TRUE(back[1].summary.empty());
}

// A character equal to the scrambling byte would be stored as 0 and cut its text short. The test
// sends all 255 nonzero characters through, twice over, which is also more than either field can
// hold.
TEST_F(HighscoreTest, NoCharacterScramblesIntoItsTerminatorAndTextsKeepToTheirFields) {
    std::string every;
    for (int c = 1; c < 256; ++c) every.push_back(static_cast<char>(c));
    std::string damage = "unset";
    const std::vector<HighscoreEntry> back =
        DecodeHighscoreList(EncodeHighscoreList({Entry(5, every + every, every + every)}), &damage);
    EXPECT_EQ(damage, "");
    // The field has 161 bytes, and one of them is the terminator; the cause keeps 162 of its 163
    // in the same way.
    EXPECT_EQ(back[0].summary.size(), 160u) << "all of it up to its field: no byte became a terminator";
    EXPECT_EQ(back[0].cause.size(), 162u);
    // Characters that cannot be printed come back as printable ones, one for one, so the positions
    // of the others do not shift.
    for (char c : back[0].summary) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(c);
    // The string starts at character 1, so index 31 holds character 32, the blank.
    EXPECT_EQ(back[0].summary.substr(31, 3), " !\"") << "printable characters are kept as they are";
    EXPECT_EQ(back[1].score, 0u) << "a short file: the missing records are empty";
}

// Bytes no game wrote: every record is checked as it is read, and the first
// that fails names the list as damaged; none of its entries is used.
std::vector<uint8_t> RandomBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes higher bits of the state, because the lowest bits of such a generator repeat after
        // very few steps.
        b = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

// The damage is a part of the expected message, not the whole of it.
struct DamagedList {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* damage;
};

// Each list but the random one starts from sound records and breaks one rule, at a byte offset of
// record times 328 plus the place in the record. The scrambling byte is applied by hand where a
// text is changed.
std::vector<DamagedList> DamagedLists() {
    const std::vector<uint8_t> sound = EncodeHighscoreList({Entry(900, "Bo."), Entry(800, "Al."), Entry(700, "Cy.")});
    std::vector<uint8_t> large = sound;
    // Sets the highest byte of the score, which turns 800 into 2147484448. That is also more than
    // the 900 above it, so the case shows that the range is checked before the order.
    large[328 + 3] = 0x80;  // the second score above 2^31
    std::vector<uint8_t> unterminated = sound;
    // Fills all 161 bytes of the field, the place of the terminator included.
    std::fill_n(unterminated.begin() + 328 + 4, 161, 0xA5 ^ 'x');  // a summary of 161 x's, no terminator
    std::vector<uint8_t> unprintable = sound;
    unprintable[2 * 328 + 165] = 0xA5 ^ '\t';  // the third cause starts with a tab
    std::vector<uint8_t> rising = sound;
    // The score 700 is 0x02BC; with its second byte at 0x10 it becomes 0x10BC, or 4284, which is
    // within the range but above 800.
    rising[2 * 328 + 1] = 0x10;  // the third score above the second
    std::vector<uint8_t> afterTheEnd = EncodeHighscoreList({Entry(900, "Bo.")});
    // Copies a sound record into the third place and leaves the second empty, so the gap is the
    // only thing wrong.
    std::copy_n(sound.begin() + 328, 328, afterTheEnd.begin() + 2 * 328);
    return {
        {"random bytes", RandomBytes(32800), "entry 1: score is out of range"},
        {"a score above 2^31", large, "entry 2: score is out of range (2147484448)"},
        {"an unterminated text", unterminated, "entry 2: summary is out of range"},
        {"a text that is not printable", unprintable, "entry 3: cause is out of range"},
        {"scores out of order", rising, "entry 3 scores more than the one above it"},
        {"an entry after the end", afterTheEnd, "entry 3 follows the end of the list"},
    };
}

TEST_F(HighscoreTest, EveryRecordIsCheckedAndTheFirstDamagedOneNamed) {
    for (const DamagedList& c : DamagedLists()) {
        SCOPED_TRACE(c.name);
        std::string damage;
        const std::vector<HighscoreEntry> entries = DecodeHighscoreList(c.bytes, &damage);
        EXPECT_NE(damage.find(c.damage), std::string::npos) << damage;
        // Even a damaged list decodes to its full 100 entries, all blank, so callers can index it
        // without checking the size first.
        ASSERT_EQ(entries.size(), 100u);
        for (const HighscoreEntry& e : entries) EXPECT_TRUE(e.score == 0 && e.summary.empty() && e.cause.empty());
    }
    // A record with the highest score the list holds is sound; a higher score enters as that.
    std::string damage = "unset";
    DecodeHighscoreList(EncodeHighscoreList({Entry(kHighscoreMaxScore, "Top.")}), &damage);
    EXPECT_EQ(damage, "");
    InitializeHighscore();
    // A score beyond the limit is lowered to it and still enters; stored as it was, it would make
    // the list count as damaged at the next reading.
    EXPECT_EQ(EnterHighscore(UINT32_MAX, "Higher.", "c"), 1);
    EXPECT_EQ(Scores(), (std::vector<uint32_t>{kHighscoreMaxScore}));
}

// A damaged list is never shown or written back, whether it is shown, dumped
// or entered into: it is kept aside as it was, a fresh list takes its place,
// and a message naming the file says so; the game goes on.
TEST_F(HighscoreTest, ADamagedListIsKeptAsideAndAFreshOneStarted) {
    // The three ways into the list, each run against each kind of damage. Entering is the one that
    // leaves a score in the fresh list.
    const struct {
        const char* name;
        void (*use)();
        std::vector<uint32_t> scores;  // of the fresh list afterwards
    } uses[] = {
        {"shown", [] { PrintHighscore(); }, {}},
        {"dumped", [] { DumpHighscore(); }, {}},
        {"entered", [] { EXPECT_EQ(EnterHighscore(50, "New.", "c"), 1); }, {50}},
    };
    for (const DamagedList& list : DamagedLists()) {
        for (const auto& use : uses) {
            SCOPED_TRACE(std::string(list.name) + ", " + use.name);
            const std::string damaged(list.bytes.begin(), list.bytes.end());
            test::WriteWholeFile(File(), damaged);
            // Keys left over from the round before would answer this round's prompts.
            ClearKeyQueue();
            QueueKeys("\\S\\S\\S\\SZ");
            use.use();
            // The copy must match byte for byte: it is set aside without being repaired or encoded
            // again.
            EXPECT_EQ(test::ReadWholeFile(dir_.path() / kDamagedHighscoreFileName), damaged);
            EXPECT_EQ(test::ReadWholeFile(File()).size(), 32800u);
            std::string damage = "unset";
            DecodeHighscoreList(Bytes(test::ReadWholeFile(File())), &damage);
            EXPECT_EQ(damage, "");
            EXPECT_EQ(Scores(), use.scores);
            std::string shown;
            // The message may be spread over several screens, so the pictures taken at the key
            // prompts are strung together before searching.
            for (const std::string& shot : VirtualKeySnapshots()) shown += shot + "\n";
            // The message rows break the text with (more); the printer shows '_' as a blank.
            shown = test::CollapseBlanks(shown);
            for (size_t at; (at = shown.find(" (more)")) != std::string::npos;) shown.erase(at, 7);
            std::string path = File().string();
            std::replace(path.begin(), path.end(), '_', ' ');
            EXPECT_NE(shown.find("[ERROR: The highscore list '" + path + "' is damaged (" + list.damage),
                      std::string::npos)
                << shown;
            EXPECT_NE(shown.find("it was kept as 'HISCORE.bad' and a new list was started.]"), std::string::npos)
                << shown;
            EXPECT_FALSE(fs::exists(Lock()));
            EXPECT_EQ(DirectoryStackDepth(), 0);
            // One side is made a string so that the characters are compared; two plain pointers
            // would compare addresses.
            if (use.name == std::string("dumped")) {
                const std::string doc = test::ReadWholeFile(dir_.path() / "hiscore.doc");
                EXPECT_EQ(doc.find("  1 "), std::string::npos) << "no entry of the damaged list: " << doc;
            }
        }
    }
}

// Where the damaged list cannot be put aside, it stays as it is, nothing is
// entered into it, and the program ends with the message.
TEST_F(HighscoreTest, ADamagedListThatCannotBeKeptAsideStaysAndEndsTheProgram) {
    const std::vector<uint8_t> bytes = RandomBytes(32800);
    const std::string damaged(bytes.begin(), bytes.end());
    test::WriteWholeFile(File(), damaged);
    // A directory with something in it takes the name of the copy, and a file cannot be renamed
    // over that.
    fs::create_directories(dir_.path() / kDamagedHighscoreFileName / "full");
    SetConsoleInput(nullptr);
    // The empty file gives the end of input at once, so a prompt on the way out cannot hold up the
    // test.
    std::FILE* input = std::tmpfile();
    SetConsoleInput(input);
    std::string console;
    SetConsoleOutput(&console);
    const std::optional<ProgramExit> exit = test::ExitOf([] { EnterHighscore(50, "New.", "c"); });
    // Both streams are detached before the string and the file behind them go away.
    SetConsoleOutput(nullptr);
    SetConsoleInput(nullptr);
    std::fclose(input);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->status, 1);
    EXPECT_NE(exit->message.find("The highscore list '" + File().string() + "' is damaged (entry 1:"),
              std::string::npos)
        << exit->message;
    EXPECT_NE(exit->message.find("could not be kept aside as 'HISCORE.bad'"), std::string::npos) << exit->message;
    // The failure leaves the damaged list unchanged, and the lock and the directory are given up
    // even though the program ends.
    EXPECT_EQ(test::ReadWholeFile(File()), damaged);
    EXPECT_FALSE(fs::exists(Lock()));
    EXPECT_EQ(DirectoryStackDepth(), 0);
}

TEST_F(HighscoreTest, ScoresGoInFallingOrderEqualOnesBehindTheOlder) {
    InitializeHighscore();
    const struct {
        uint32_t score;
        // The third entry, another 300, goes to place 2 behind 500 and the first 300. A score of 0
        // is turned away although the list has plenty of room.
        int position;  // -1: did not enter
    } entries[] = {{300, 0}, {500, 0}, {300, 2}, {100, 3}, {300, 3}, {1000, 0}, {0, -1}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.score);
        // Reset so that a position left by the previous entry cannot pass for the result of this
        // one.
        NewHighscorePosition = -1;
        // The number of entries present beforehand tells equal scores apart: the three 300s are
        // marked 0, 2 and 4.
        const std::string summary = "entry " + std::to_string(e.score) + " " + std::to_string(Scores().size());
        EXPECT_EQ(EnterHighscore(e.score, summary.c_str(), "cause"), e.position >= 0 ? 1 : 0);
        EXPECT_EQ(NewHighscorePosition, e.position);
        if (e.position >= 0) {
            EXPECT_EQ(List()[static_cast<size_t>(e.position)].summary, summary);
        }
    }
    EXPECT_EQ(Scores(), (std::vector<uint32_t>{1000, 500, 300, 300, 300, 100}));
    EXPECT_EQ(List()[2].summary, "entry 300 0") << "the oldest 300 stays first";
    EXPECT_EQ(List()[4].summary, "entry 300 4");
    EXPECT_FALSE(fs::exists(Lock()));
    EXPECT_EQ(HighscoreLockHeld, 0);
    EXPECT_EQ(DirectoryStackDepth(), 0);
}

TEST_F(HighscoreTest, AFullListTakesOnlyHigherScoresAndDropsItsLast) {
    std::vector<HighscoreEntry> full;
    // Scores fall by 5 from 1000, so the hundredth is 1000 - 495 = 505.
    for (int k = 0; k < 100; ++k) full.push_back(Entry(static_cast<uint32_t>(1000 - 5 * k), "n" + std::to_string(k)));
    WriteList(full);
    // In a full list an equal score would have to go behind the last entry, where there is no
    // place. The failed attempt still records the lowest score, so the least that enters is 506.
    EXPECT_EQ(EnterHighscore(505, "equal to the last", "c"), 0);
    EXPECT_EQ(LowestHighscore, 505u);
    EXPECT_EQ(MinimumHighscore(), 506u);
    EXPECT_EQ(List()[99].summary, "n99");
    EXPECT_EQ(EnterHighscore(506, "just enough", "c"), 1);
    EXPECT_EQ(NewHighscorePosition, 99);
    EXPECT_EQ(List()[99].summary, "just enough");
    EXPECT_EQ(test::ReadWholeFile(File()).size(), 32800u);
    // A list written short grows back to its full size with the next entry.
    WriteList({});
    // Cuts the file to its first three records, 984 bytes.
    fs::resize_file(File(), 3 * 328);
    EXPECT_EQ(EnterHighscore(1, "short", "c"), 1);
    EXPECT_EQ(test::ReadWholeFile(File()).size(), 32800u);
}

// These stand outside the test because the hook captures nothing and can reach no local variables.
int waitsSeen = 0;
int removeAfter = 0;
std::string lockPath;
std::string screenBeforeSecondWarning;

TEST_F(HighscoreTest, AStaleLockIsWaitedForWithDotsAndWarningsUntilItGoes) {
    InitializeHighscore();
    // The lock file is written by hand while HighscoreLockHeld stays 0, so it looks like one left
    // by another process.
    test::WriteWholeFile(Lock(), "Locked be thee! (says process 1)");
    waitsSeen = 0;
    removeAfter = 450;
    lockPath = Lock().string();
    HighscoreLockWaitHook = [](int waits) {
        waitsSeen = waits;
        // Caught one wait before the second warning, while the stand-by text and its dots are
        // still on the screen.
        if (waits == 399) screenBeforeSecondWarning = VirtualScreenText();
        // Plays the other process giving up its lock; the wait count of 450 checked below shows
        // that the next try succeeds.
        if (waits == removeAfter) std::remove(lockPath.c_str());
    };
    QueueKeys("  ");  // the two warnings (at 200 and 400 waits) wait for SPACE
    EXPECT_EQ(EnterHighscore(42, "waited", "c"), 1);
    EXPECT_EQ(waitsSeen, 450);
    EXPECT_EQ(PendingKeyCount(), 0u) << "both warnings were shown";
    const auto& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NE(shots[0].find("locked for a long time"), std::string::npos) << shots[0];
    // Between the warnings the stand-by text gathers a dot every 50 waits: 3 of them.
    const std::string& standBy = screenBeforeSecondWarning;
    EXPECT_NE(standBy.find("Please stand by"), std::string::npos) << standBy;
    EXPECT_NE(standBy.find("another process...."), std::string::npos) << "its full stop and three dots: " << standBy;
    EXPECT_EQ(standBy.find("....."), std::string::npos) << standBy;
    EXPECT_FALSE(fs::exists(Lock()));
    EXPECT_EQ(List()[0].summary, "waited");
}

// A second lock by the same process is fatal, since waiting for itself would never end.
TEST_F(HighscoreTest, TheLockNamesItsProcessAndIsNeverTakenTwice) {
    LockHighscore();
    EXPECT_EQ(HighscoreLockHeld, 1);
    EXPECT_EQ(test::ReadWholeFile(Lock()), "Locked be thee! (says process " + std::to_string(getpid()) + ")");
    const std::string text = FatalText([] { LockHighscore(); });
    EXPECT_NE(text.find("locked by me"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(Lock())) << "a second lock by the holder gives the lock up first";
    EXPECT_EQ(HighscoreLockHeld, 0);
    // A lock that disappeared is an error of its own.
    ResetFatalState();
    // Taken properly and then deleted from outside, so the unlocking finds no file although the
    // program still counts the lock as held.
    LockHighscore();
    fs::remove(Lock());
    const std::string gone = FatalText([] { UnlockHighscore(); });
    EXPECT_NE(gone.find("The highscore lock mysteriously disappeared."), std::string::npos) << gone;
}

TEST_F(HighscoreTest, TheListShowsTheNewEntryMarkedFromThreeEntriesAbove) {
    std::vector<HighscoreEntry> list;
    for (int k = 0; k < 20; ++k) list.push_back(Entry(static_cast<uint32_t>(2000 - k), "name" + std::to_string(k)));
    WriteList(list);
    // Positions count from 0 and the list numbers its entries from 1, so this is entry 11 with the
    // score 2000 - 10 = 1990. The display opens three entries above it, at 8.
    NewHighscorePosition = 10;
    QueueKeys("Z");
    PrintHighscore();
    const std::string shot = VirtualLastKeySnapshot();
    EXPECT_NE(shot.find("The Hall of Fame"), std::string::npos) << shot;
    EXPECT_NE(shot.find("(more)\n  8  "), std::string::npos) << "opens at the eighth entry: " << shot;
    EXPECT_NE(shot.find(" 11*      1990 name10"), std::string::npos) << shot;
    EXPECT_NE(shot.find(" 12       1989 name11"), std::string::npos) << shot;
    EXPECT_NE(shot.find("\n               died."), std::string::npos) << "the cause under the text: " << shot;
    // Header, rule, then two lines per entry: the eleventh entry's are lines 22 and 23.
    EXPECT_EQ(LogHighlightStart, 22);
    EXPECT_EQ(LogHighlightEnd, 23);
    EXPECT_FALSE(fs::exists(Lock()));
}

TEST_F(HighscoreTest, TheDumpIsAFileWithoutMarks) {
    WriteList({Entry(100, "first"), Entry(99, "second")});
    // Marks the first entry as new; on the screen it would get an asterisk, and the dump must
    // leave it out.
    NewHighscorePosition = 0;
    DumpHighscore();
    const std::string doc = test::ReadWholeFile(dir_.path() / "hiscore.doc");
    const std::string title = "[ The Hall of Fame ]";
    // The title has 20 characters, which leaves 28 dashes on each side in a line of 76; the line
    // break makes it 77.
    const std::string dashes((76 - title.size()) / 2, '-');
    EXPECT_EQ(doc.substr(0, 77), dashes + title + std::string(76 - dashes.size() - title.size(), '-') + "\n");
    EXPECT_NE(doc.find("\n\n Nr      Score Description\n--- ---------- -------------------\n"), std::string::npos)
        << doc;
    EXPECT_NE(doc.find("  1        100 first\n"), std::string::npos) << doc;
    EXPECT_EQ(doc.find('*'), std::string::npos);
}

// Runs the whole program with its command line instead of calling the highscore functions
// directly.
class HighscoreOptionTest : public test::ProgramRunTest {};

TEST_F(HighscoreOptionTest, TheOptionsShowAFreshListAndDumpIt) {
    // The key leaves the list again. This first run has no list to read and must create one.
    EXPECT_EQ(RunProgram({"-s"}, "Z"), 0);
    const std::string shot = VirtualLastKeySnapshot();
    EXPECT_NE(shot.find(" Nr      Score Description"), std::string::npos) << shot;
    EXPECT_EQ(shot.find("(more)"), std::string::npos) << "only the header on a fresh list: " << shot;
    // The list belongs in the data directory, while the dump further down is written to the
    // directory the program was started in.
    EXPECT_EQ(test::ReadWholeFile(dir_ / "varn_dat" / kHighscoreFileName).size(), 32800u);
    EXPECT_EQ(RunProgram({"-S"}), 0);
    EXPECT_NE(console_.find("The highscore list was written to 'hiscore.doc'."), std::string::npos) << console_;
    EXPECT_TRUE(fs::exists(dir_ / "hiscore.doc"));
}

}  // namespace
}  // namespace varn
