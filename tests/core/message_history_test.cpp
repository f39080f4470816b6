/*
 * Checks the message history: which lines StoreMessage keeps, how repeats are counted, how the
 * capacity is configured, and how the stored lines are paged on screen. The buffer and the
 * configuration are global, and the capacity is taken from the configuration when
 * InitializeMessageBuffer runs, so a test that changes the size has to initialize again. The
 * storage tests compare the whole buffer through Stored. The screen tests queue their keys first,
 * then call ShowMessageHistory and examine the snapshots taken before each key.
 */
#include "core/message_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/exit.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

using test::ScreenRow;

class MessageHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration is emptied before the buffer is set up, since a size option left over
        // would decide the capacity.
        DoneConfiguration();
        InitializeMessageBuffer();
    }
    void TearDown() override {
        DoneConfiguration();
        DoneMessageBuffer();
        // Leaves an initialized buffer of default size behind, now that the options of this test
        // are gone.
        InitializeMessageBuffer();
    }
    // Gives each line as text, slash and repeat count, oldest first: "Hello." stored three times
    // in a row reads "Hello./3".
    std::vector<std::string> Stored() {
        std::vector<std::string> lines;
        for (int i = 0; i < MessageHistoryCount(); ++i) {
            lines.push_back(MessageHistoryLine(i) + "/" + std::to_string(MessageHistoryRepeat(i)));
        }
        return lines;
    }
};

TEST_F(MessageHistoryTest, StoreRules) {
    struct Case {
        const char* name;
        std::vector<const char*> offered;
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"a repeat counts", {"Hello.", "Hello.", "Hello."}, {"Hello./3"}},
        {"a line between stores twice", {"Hello.", "Bye.", "Hello."}, {"Hello./1", "Bye./1", "Hello./1"}},
        {"leading blanks are skipped", {"   Hi.", "Hi."}, {"Hi./2"}},
        {"blank lines are ignored", {"", "    ", "X"}, {"X/1"}},
        {"comparison is exact", {"Hi.", "hi."}, {"Hi./1", "hi./1"}},
    };
    for (const Case& c : cases) {
        // A new buffer for each case; otherwise the last line of one case could absorb the first
        // of the next as a repeat.
        DoneMessageBuffer();
        InitializeMessageBuffer();
        for (const char* text : c.offered) StoreMessage(text);
        EXPECT_EQ(Stored(), c.stored) << c.name;
    }
}

TEST_F(MessageHistoryTest, StoreSwitchDropsExactlyOneLine) {
    // The switch covers a single line and then turns itself back on, so "kept" is stored without
    // another call.
    SetMessageStoring(0);
    StoreMessage("dropped");
    StoreMessage("kept");
    EXPECT_EQ(Stored(), (std::vector<std::string>{"kept/1"}));
}

TEST_F(MessageHistoryTest, FullHistoryPushesOutTheOldest) {
    SetConfigValue("Message_Buffer_Size", "50", 1);
    // The new size takes effect only with this call.
    InitializeMessageBuffer();
    for (int i = 1; i <= 51; ++i) StoreMessage(("line " + std::to_string(i)).c_str());
    ASSERT_EQ(MessageHistoryCount(), 50);
    EXPECT_EQ(MessageHistoryLine(0), "line 2");
    EXPECT_EQ(MessageHistoryLine(49), "line 51");
    // A repeat of the newest still counts after the shift.
    StoreMessage("line 51");
    EXPECT_EQ(MessageHistoryRepeat(49), 2);
}

TEST_F(MessageHistoryTest, SizeOptionOutsideRangeIsFatal) {
    test::TempDirectory dir;
    // One below and one above the allowed range of 50 to 10000, a negative number and a text that
    // is no number.
    for (const char* value : {"49", "10001", "-5", "many"}) {
        SetConfigValue("Message_Buffer_Size", value, 1);
        EXPECT_THROW(InitializeMessageBuffer(), ProgramExit) << value;
    }
    for (const char* value : {"50", "10000"}) {
        SetConfigValue("Message_Buffer_Size", value, 1);
        EXPECT_NO_THROW(InitializeMessageBuffer()) << value;
        EXPECT_EQ(MessageHistoryCapacity(), std::stoi(value));
    }
}

class MessageHistoryScreenTest : public MessageHistoryTest {
protected:
    void SetUp() override {
        MessageHistoryTest::SetUp();
        // The expected rows and columns in the tests below are worked out for 25 rows and 80
        // columns.
        test::OpenVirtualScreen(25, 80);
    }
    void TearDown() override {
        test::CloseVirtualScreen();
        MessageHistoryTest::TearDown();
    }
};

TEST_F(MessageHistoryScreenTest, OnePageShowsEverythingNewestFirst) {
    // Seven messages make five entries, because the three "Third." lines in a row become one with
    // a count.
    for (const char* text : {"First.", "Second.", "Third.", "Third.", "Third.", "Fourth.", "Fifth_~#"}) {
        StoreMessage(text);
    }
    QueueKeys("+-Z");
    ShowMessageHistory();
    const std::vector<std::string> shots = VirtualKeySnapshots();
    ASSERT_GE(shots.size(), 1u);
    // The page as the player saw it at the first key.
    const std::string& page = shots.front();
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= page.size()) {
        // The last row may have no line end. npos then makes substr take the rest, and the loop
        // stops.
        const size_t end = page.find('\n', start);
        rows.push_back(page.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Stops the test before rows up to 9 are indexed.
    ASSERT_GE(rows.size(), 10u);
    EXPECT_NE(rows[0].find(" Messages "), std::string::npos);
    EXPECT_EQ(rows[0].front(), '-');
    EXPECT_EQ(rows[1], "");  // no earlier page
    EXPECT_EQ(rows[2], "Fifth_~#");  // verbatim
    EXPECT_EQ(rows[3], "Fourth.");
    EXPECT_EQ(rows[4], "Third. (x3)");
    EXPECT_EQ(rows[5], "Second.");
    EXPECT_EQ(rows[6], "First.");
    EXPECT_EQ(rows[7], "");  // no later page
    EXPECT_NE(rows[9].find("[+]"), std::string::npos);
    // The key line is 42 characters wide and centred, so it starts at column (80 - 42) / 2 = 19.
    EXPECT_EQ(rows[9].find('['), static_cast<size_t>((80 - 42) / 2));
    // "+" and "-" change nothing on a single page: the screen stays as drawn.
    for (const std::string& shot : shots) EXPECT_EQ(shot, page);
}

TEST_F(MessageHistoryScreenTest, PagingMovesByAPageLessOneLine) {
    for (int i = 1; i <= 40; ++i) StoreMessage(("Line " + std::to_string(i) + ".").c_str());
    // Page size 25 - 8 = 17, steps of 16; newest first.
    QueueKeys("++-Z");
    ShowMessageHistory();
    const std::vector<std::string>& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 4u);
    // Returns row y, counted from 0, by stepping over y line ends.
    auto rowOf = [](const std::string& shot, int y) {
        size_t start = 0;
        for (int k = 0; k < y; ++k) start = shot.find('\n', start) + 1;
        return shot.substr(start, shot.find('\n', start) - start);
    };
    EXPECT_EQ(rowOf(shots[0], 1), "");
    EXPECT_EQ(rowOf(shots[0], 2), "Line 40.");
    EXPECT_EQ(rowOf(shots[0], 19), "(more)");
    EXPECT_EQ(rowOf(shots[1], 1), "(more)");
    EXPECT_EQ(rowOf(shots[1], 2), "Line 24.");
    // The last page ends at the oldest line.
    EXPECT_EQ(rowOf(shots[2], 2), "Line 17.");
    EXPECT_EQ(rowOf(shots[2], 18), "Line 1.");
    EXPECT_EQ(rowOf(shots[2], 19), "");
    EXPECT_EQ(rowOf(shots[3], 2), "Line 33.");
}

TEST_F(MessageHistoryScreenTest, ReverseOrderStartsOnTheLastPageOldestFirst) {
    SetConfigValue("Reverse_Message_Order", "true", 1);
    for (int i = 1; i <= 20; ++i) StoreMessage(("Line " + std::to_string(i) + ".").c_str());
    QueueKeys("Z");
    ShowMessageHistory();
    const std::string shot = VirtualKeySnapshots().front();
    EXPECT_NE(shot.find("(more)\nLine 4.\n"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Line 20.\n\n"), std::string::npos) << shot;
}

TEST_F(MessageHistoryScreenTest, NoMessagesNoticeNeverEntersTheHistory) {
    // No key is queued: with an empty history there is only a notice on the top row and no page to
    // leave.
    ShowMessageHistory();
    EXPECT_NE(ScreenRow(0).find("No messages"), std::string::npos);
    ClearMessages();
    StoreMessage("Later.");
    // Neither showing the notice nor clearing it may add an entry, so the later message stands
    // alone.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"Later./1"}));
}

}  // namespace
}  // namespace varn
