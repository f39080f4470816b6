// A hero who dies in play: the command loop ends on his death, and the end of
// the game runs as start-up's shut-down runs it, from the questions of the
// look back to the monument's file and the entry in the hall of fame.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/logging.h"
#include "core/text_pages.h"
#include "dungeon/level_table.h"
#include "player/end_of_game.h"
#include "shell/highscore.h"
#include "support/game_world.h"
#include "support/play_on_map.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

class EndOfGameScenarioTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        ResetEndOfGameState();
        ResetHighscoreState();
        SetDirectoryPath(HighscoreDirectory, tempDir_.c_str());
        InitializeHighscore();
        std::memcpy(Player.PlayerName, "Tamsin", 6);
        Player.PlayerGender = 1;
        OnFirstLevel();
        Player.BonusPoints = 5000;
        Player.pcl = 1;
        test::LayFixture({"######", "#....#", "######"});
        StandOn(2, 1);
    }
    void TearDown() override {
        ClearLog(1);
        SetTextPagesStart(-1);
        ResetEndOfGameState();
        ResetHighscoreState();
        PlayOnMapTest::TearDown();
    }
};

TEST_F(EndOfGameScenarioTest, ADeadHerosGameEndsThroughTheSummaryAndTheHallOfFame) {
    // The wound that kills her has already struck; her next action is her last.
    SetDeathCause("was killed by %s", "a falling star");
    Player.PlayerHitPoints = 0;
    // Wait; the death's (more); then no messages, no map, no look at the
    // possessions, but a monument; the summary and the list are left with Z.
    PlayKeys("5\\SnnnyZZ");
    ASSERT_EQ(Player.GameEndCode, 2);
    EndGameScreen();
    EXPECT_EQ(FullLogWanted, 1);
    WriteGameSummary();

    const std::string monument = test::ReadWholeFile(fs::path(tempDir_) / "Tamsin.flg");
    EXPECT_NE(monument.find("Screenshot"), std::string::npos);
    EXPECT_NE(monument.find("The character Tamsin"), std::string::npos);
    EXPECT_NE(monument.find("Tamsin, human Fighter, was killed by a falling star."), std::string::npos) << monument;
    EXPECT_NE(monument.find("Her life story"), std::string::npos);
    EXPECT_NE(monument.find("She ended her adventures on level 1 of the caves of chaos."), std::string::npos);

    const std::string bytes = test::ReadWholeFile(fs::path(tempDir_) / kHighscoreFileName);
    const std::vector<HighscoreEntry> list = DecodeHighscoreList(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(list[0].summary.rfind("Tamsin. Level 1", 0), 0u) << list[0].summary;
    EXPECT_EQ(list[0].cause, "She was killed by a falling star on level 1 of the caves of chaos.");
    EXPECT_EQ(list[0].score, FinalScore);
    EXPECT_FALSE(fs::exists(fs::path(tempDir_) / kHighscoreLockFileName));
    EXPECT_EQ(PendingKeyCount(), 0u) << "every question was asked";
}

// The whole map is offered after a death on an ordinary level, on the levels
// of the village's caves and in the endless caves, and nowhere else: not on
// the level of the arena nor on a vault's, which the third level of the
// dungeon often is.
TEST_F(EndOfGameScenarioTest, TheWholeMapIsOfferedAfterADeathOnAnOrdinaryLevel) {
    const struct {
        const char* what;
        int type;
        bool offered;
    } cases[] = {
        {"an ordinary third level", kLevelTypeOrdinary, true},
        {"the arena's level", kLevelTypeArena, false},
        {"a small vault's level", kLevelTypeSmallVault, false},
        {"a level of the village's caves", kLevelTypeVillageCavesFirst, true},
        {"the endless caves", kLevelTypeEndlessCaves, true},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!first) {
            // A world of its own for each death.
            TearDown();
            SetUp();
        }
        first = false;
        Player.mdl = 3;
        Player.sdl = 0;
        Player.LevelVisited[3][0] = 1;
        LevelRecordAt(3, 0).linfo = c.type;
        SetDeathCause("was killed by %s", "a falling star");
        Player.PlayerHitPoints = 0;
        // Her last action; then no to the messages, the map where it is
        // offered, the possessions and the monument.
        PlayKeys(std::string("5\\Sn") + (c.offered ? "n" : "") + "nn");
        ASSERT_EQ(Player.GameEndCode, 2);
        EndGameScreen();
        bool offered = false;
        for (const std::string& shot : VirtualKeySnapshots())
            offered = offered || shot.find("see the whole map of this level") != std::string::npos;
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(PendingKeyCount(), 0u) << "every question was asked";
    }
}

}  // namespace
}  // namespace varn
