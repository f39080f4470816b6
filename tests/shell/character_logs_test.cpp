// The character logs and the screenshot through the command loop: the keys of
// CSL, CVL and CSS write their files into the start directory, named by the
// character through the one sanitiser, with the sections their formats name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/exit.h"
#include "core/keymap.h"
#include "core/logging.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_table.h"
#include "magic/spells.h"
#include "player/player.h"
#include "shell/character_logs.h"
#include "shell/command_loop.h"
#include "shell/startup.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CharacterLogTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        SetDirectoryPath(StartDirectory, start_.str().c_str());
        Player.mdl = 1;
        Player.sdl = 0;
        test::LayFixture({"######", "#....#", "######"});
        StandOn(2, 1);
    }
    void Play(const std::string& keys) { PlayKeys(keys); }
    void Name(const char* name) {
        std::memset(Player.PlayerName, 0, sizeof Player.PlayerName);
        std::memcpy(Player.PlayerName, name, std::strlen(name));
    }
    std::string File(const char* name) { return test::ReadWholeFile(start_.path() / name); }

    test::TempDirectory start_;
};

TEST_F(CharacterLogTest, TheThreeCommandsWriteTheirFilesWithoutTrailingBlanks) {
    Name("Maximilian");
    // CSL, CVL and CSS; blanks answer the messages naming the files; then quit.
    Play("(\\S)\\S[\\SQy");
    const std::string shortLog = File("Maximili.slg");
    const std::string verboseLog = File("Maximili.vlg");
    const std::string screenshot = File("Maximili.ssh");
    ASSERT_FALSE(shortLog.empty());
    ASSERT_FALSE(verboseLog.empty());
    ASSERT_FALSE(screenshot.empty());
    for (const std::string* text : {&shortLog, &verboseLog, &screenshot})
        for (const std::string& line : LinesOf(*text)) {
            EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank in: " << line;
            EXPECT_LE(line.size(), 80u) << line;
        }
    // The short log's default sections in order: status, sheet, equipment, backpack.
    const size_t status = shortLog.find("Hero information");
    const size_t sheet = shortLog.find("The character Maximilian");
    const size_t backpack = shortLog.find("The backpack");
    EXPECT_LT(status, sheet);
    EXPECT_NE(backpack, std::string::npos) << shortLog;
    EXPECT_EQ(shortLog.find("Screenshot"), std::string::npos);
    // The verbose one opens with the screenshot and has the skills and the kill list.
    EXPECT_EQ(verboseLog.find("Screenshot"), verboseLog.find_first_not_of("-\n "));
    EXPECT_NE(verboseLog.find("Skills"), std::string::npos);
    EXPECT_NE(verboseLog.find("The kill list is not kept yet."), std::string::npos);
    EXPECT_NE(screenshot.find("######"), std::string::npos) << "the map is in the screenshot";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(start_.path()))
        if (entry.is_regular_file()) ++files;
    EXPECT_EQ(files, 3) << "no temporary file and nothing else";
    EXPECT_EQ(Player.pcmov, 1) << "writing logs takes no time; only the quit took a turn";
}

TEST_F(CharacterLogTest, AnUnknownFormatLetterWritesItsNotice) {
    Name("Bo");
    SetConfigValue("Short_Log_Format", "dX", 1);
    Play("(\\SQy");
    const std::vector<std::string> lines = LinesOf(File("Bo.slg"));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_NE(lines[1].find("Hero information"), std::string::npos);
    const std::vector<std::string> notice = {"*************************************",
                                             "***** Unknown log option: 'X'. *****",
                                             "*************************************", "", ""};
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), notice);
}

// The spells section stands in the log only while the hero knows a spell,
// in the name order of his class.
TEST_F(CharacterLogTest, TheSpellsSectionListsTheKnownSpells) {
    Name("Bo");
    SetConfigValue("Short_Log_Format", "c", 1);
    Play("(\\SQy");
    EXPECT_EQ(File("Bo.slg").find("Spells"), std::string::npos) << "no spell is known";
    Player.pcc = kPriest;
    PrepareSpellList();
    AddSpellMemory(kFireBoltSpell, 100);
    AddSpellMemory(kMagicMissileSpell, 5);
    Play("(\\SQy");
    const std::vector<std::string> lines = LinesOf(File("Bo.slg"));
    ASSERT_GE(lines.size(), 7u) << File("Bo.slg");
    EXPECT_EQ(lines[1], std::string(35, ' ') + "Spells");
    EXPECT_EQ(lines[4], "Hellish Flames     :   100,  10 PP (+0)");
    EXPECT_EQ(lines[5], "Minor Punishment   :     5,  15 PP (+0)");
    EXPECT_EQ(lines[6], "");
}

TEST_F(CharacterLogTest, ANameWithPathCharactersStaysInTheStartDirectory) {
    Name("../Bo.x");
    Play("[\\SQy");
    EXPECT_FALSE(fs::exists(start_.path().parent_path() / "Bo.ssh"));
    EXPECT_TRUE(fs::exists(start_.path() / "unnamed.ssh")) << "the name is cut at its first dot";
}

}  // namespace
}  // namespace varn
