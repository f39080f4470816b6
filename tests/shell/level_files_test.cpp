#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"
#include "shell/save_file.h"
#include "core/fatal.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/byte_file.h"
#include "support/temp_directory.h"
#include "support/game_world.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

class LevelFilesTest : public test::DungeonTest {
protected:
    void SetUp() override {
        test::ResetGameWorld();  // whatever earlier tests left in the world
        DungeonTest::SetUp();
        ResetStartupState();
        ResetSystemState();
        UseTemporaryDataDirectory();
        SaveInProgress = 0;
        FileOperationInProgress = 0;
    }
    void TearDown() override {
        SaveInProgress = 0;
        FileOperationInProgress = 0;
        ResetStartupState();
        ResetSystemState();
        DungeonTest::TearDown();
        test::ResetGameWorld();
    }
    std::vector<std::string> LevelFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tempDir_ + "/tmpdat")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    static std::string Dump() {
        std::string flags;
        for (int y = 0; y < MapHeight(); ++y)
            for (int x = 0; x < MapWidth(); ++x) flags += static_cast<char>('0' + LevelMap.FlagMap[SquareIndex(x, y)] % 64);
        return test::DumpTiles() + test::DumpFeatures() + flags;
    }
};

TEST_F(LevelFilesTest, FileNames) {
    EXPECT_STREQ(TemporaryLevelFileName(7, 2), "vntl07_2");
    EXPECT_STREQ(TemporaryLevelFileName(0, 0), "vntl00_0");
    EXPECT_STREQ(TemporaryLevelFileName(50, 3), "vntl50_3");
}

TEST_F(LevelFilesTest, BuiltLevelComesBackUnchanged) {
    QueueKeys("     ");
    InitializeDungeon();
    Player.mdl = 3;
    Player.sdl = 0;
    Player.LevelTable[3][0].linfo = -1;
    Player.LevelTable[3][0].depth = 3;
    Player.LevelTable[3][0].hthere = 0;
    BuildLevel();
    const std::string before = Dump();
    SaveTemporaryLevel();
    EXPECT_EQ(SaveInProgress, 0);
    EXPECT_EQ(FileOperationInProgress, 0);
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl03_0"}));
    // Another level in memory, then the filed one read back.
    test::LayFixture({"#####", "#...#", "#####"});
    ASSERT_NE(Dump(), before);
    LoadTemporaryLevel();
    EXPECT_EQ(Dump(), before);
}

TEST_F(LevelFilesTest, MissingLevelFileIsFatalWithItsTag) {
    // Level files are read only once start-up is complete, so the clean-up of
    // the error runs and ends in the start directory. The report goes there
    // too, not among the level files where the error struck.
    StartupIncomplete = 0;
    Player.mdl = 9;
    Player.sdl = 1;
    EXPECT_TRUE(test::EndsProgram([] { LoadTemporaryLevel(); }));
    const std::string report = test::ReadWholeFile(tempDir_ + "/varn.err");
    EXPECT_NE(report.find("vntl09_1' [TLL]"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(tempDir_ + "/tmpdat/varn.err"));
    EXPECT_EQ(fs::current_path(), fs::path(tempDir_));
}

// A level file is one stream of its parts: one cut short or damaged anywhere
// ends with the message of the part and the record where it broke.
TEST_F(LevelFilesTest, ADamagedLevelFileNamesThePartWhereItBreaks) {
    test::LayFixture({"#####", "#...#", "#####"});
    std::FILE* saved = std::tmpfile();
    FileOperationInProgress = 1;
    WriteLevelRecords(saved);
    const std::vector<uint8_t> whole = test::BytesOf(saved);
    std::fclose(saved);
    // The level holds no items and no monsters: two zero counts and the
    // inventory count of 0 end the file.
    const size_t items = whole.size() - 12;
    std::vector<uint8_t> monsters = whole;
    monsters[items + 4 + 3] = 0x40;
    // The tile map begins with a run: its length, then its tile.
    std::vector<uint8_t> tile = whole;
    tile[5] = 254;
    const struct {
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {std::vector<uint8_t>(whole.begin(), whole.begin() + 2), "Could not restore map header: the file ends in width."},
        {std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(items) + 2),
         "Could not restore item square count: the file ends."},
        {monsters, "Could not restore total monster number: 1073741824 is out of range."},
        {tile, "Could not restore tile map #0: 254 is out of range."},
        {std::vector<uint8_t>(whole.begin(), whole.end() - 1), "Could not restore monster inventory count: the file ends."},
    };
    for (const auto& c : cases) {
        std::FILE* file = test::TemporaryFileWith(c.bytes);
        EXPECT_TRUE(test::EndsProgramWith([&] { ReadLevelRecords(file); }, c.message));
        std::fclose(file);
        ResetFatalState();
    }
    std::FILE* file = test::TemporaryFileWith(whole);
    EXPECT_FALSE(test::EndsProgram([&] { ReadLevelRecords(file); }));
    std::fclose(file);
    FileOperationInProgress = 0;
}

// A level file replaced by a link while the game runs: saving the level
// replaces the link with a file of its own and never writes through it, and
// a link planted at the temporary name is no way in either.
TEST_F(LevelFilesTest, SavingALevelNeverWritesThroughALink) {
    test::LayFixture({"#####", "#...#", "#####"});
    Player.mdl = 3;
    Player.sdl = 0;
    const std::string outside = tempDir_ + "/outside";
    const std::string level = tempDir_ + "/tmpdat/vntl03_0";
    for (const std::string& planted : {level, level + ".tmp"}) {
        SCOPED_TRACE(planted);
        std::error_code ignored;
        fs::remove(level, ignored);
        fs::remove(level + ".tmp", ignored);
        test::WriteWholeFile(outside, "precious");
        fs::create_symlink(outside, planted);
        SaveTemporaryLevel();
        EXPECT_EQ(test::ReadWholeFile(outside), "precious");
        EXPECT_FALSE(fs::is_symlink(level));
        EXPECT_FALSE(fs::exists(fs::symlink_status(level + ".tmp")));
        EXPECT_GT(fs::file_size(level), 0u);
    }
    // The file saved is the level.
    const std::string before = Dump();
    test::LayFixture({"###", "#.#", "###"});
    LoadTemporaryLevel();
    EXPECT_EQ(Dump(), before);
}

TEST_F(LevelFilesTest, ShutDownLeavesNoLevelFile) {
    test::LayFixture({"###", "#.#", "###"});
    // Two filed levels, one stale file of an unvisited level, and the current
    // level that was never filed.
    for (auto [level, branch] : std::vector<std::pair<int, int>>{{1, 0}, {4, 1}, {12, 2}}) {
        Player.mdl = level;
        Player.sdl = branch;
        SaveTemporaryLevel();
    }
    Player.LevelVisited[1][0] = 1;
    Player.LevelVisited[4][1] = 1;
    Player.LevelVisited[2][0] = 1;
    Player.mdl = 2;
    Player.sdl = 0;
    ASSERT_EQ(LevelFiles().size(), 3u);
    EXPECT_FALSE(test::EndsProgram([] { DoneSaveFileHandler(); }));
    EXPECT_TRUE(LevelFiles().empty());
    EXPECT_EQ(SaveInProgress, 1);  // no emergency save after shut-down
}

// A level saved again keeps the file it replaced beside it, to be written
// into the next time; its spare goes with it at shut-down, and a spare an
// earlier run left goes at start-up.
TEST_F(LevelFilesTest, ALevelFilesSpareGoesWithIt) {
    test::LayFixture({"#####", "#...#", "#####"});
    Player.mdl = 1;
    Player.sdl = 0;
    Player.LevelVisited[1][0] = 1;
    SaveTemporaryLevel();
    SaveTemporaryLevel();
    std::vector<std::string> files = LevelFiles();
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"vntl01_0", "vntl01_0.tmp"}));
    const std::string before = Dump();
    test::LayFixture({"###", "#.#", "###"});
    LoadTemporaryLevel();
    EXPECT_EQ(Dump(), before);
    Player.mdl = 2;
    EXPECT_FALSE(test::EndsProgram([] { DoneSaveFileHandler(); }));
    EXPECT_TRUE(LevelFiles().empty());

    for (const char* name : {"vntl05_3.tmp", "vntl05_3.tmpx"}) test::WriteWholeFile(tempDir_ + "/tmpdat/" + name, "old");
    InitializeSaveFileHandler();
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl05_3.tmpx"}));
}

// Level files are reached through a handle on their directory; a directory
// removed and made again under its name is found again.
TEST_F(LevelFilesTest, ATemporaryDirectoryMadeAgainIsFoundAgain) {
    test::LayFixture({"#####", "#...#", "#####"});
    Player.mdl = 3;
    Player.sdl = 0;
    SaveTemporaryLevel();
    fs::remove_all(tempDir_ + "/tmpdat");
    fs::create_directory(tempDir_ + "/tmpdat");
    SaveTemporaryLevel();
    EXPECT_EQ(LevelFiles(), (std::vector<std::string>{"vntl03_0"}));
}

// Only names the game gives its levels go; names that merely look like them stay.
TEST_F(LevelFilesTest, StartUpDeletesFilesOfAnEarlierRun) {
    for (const char* name : {"vntl05_3", "vntl00_0", "keep.txt", "vntl5_3", "vntl05_3.bak", "vntl99_9"})
        test::WriteWholeFile(tempDir_ + "/tmpdat/" + name, "old");
    InitializeSaveFileHandler();
    std::vector<std::string> left = LevelFiles();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"keep.txt", "vntl05_3.bak", "vntl5_3", "vntl99_9"}));
}

}  // namespace
}  // namespace varn
