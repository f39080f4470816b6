// Saving and loading through the whole program: a hero made in the start
// menu is saved with SAV, comes back with `-l` and from the start menu's
// list, and the player sees the screen he left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/virtual_terminal.h"
#include "player/player.h"
#include "support/program_run.h"
#include "support/virtual_screen.h"
#include "dungeon/wilderness_encounters.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// The rows below the message rows: the map and the status rows.
std::string BelowTheMessages(const std::string& screen) {
    const std::vector<std::string> rows = test::ScreenRows(screen);
    std::string out;
    for (size_t y = 2; y < rows.size(); ++y) out += rows[y] + "\n";
    return out;
}

// The screen of play at the last key read before the save's question.
std::string ScreenBeforeSaving() {
    std::string last;
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (shot.find("save the game") != std::string::npos) break;
        last = shot;
    }
    return last;
}

// The first screen of play after the load.
std::string FirstScreenOfPlay(const char* name) {
    for (const std::string& shot : VirtualKeySnapshots())
        if (shot.find(name) != std::string::npos && shot.find("DV/PV") != std::string::npos) return shot;
    return "";
}

// The walk to the deep tunnel is a fixed script.
class SavedGameProgramTest : public test::ScriptedWalkTest {
protected:
    fs::path SavedGame() const { return dir_ / "varn_dat" / "savedg" / "Thalion.svg"; }
};

TEST_F(SavedGameProgramTest, ASavedHeroComesBackByNameAndFromTheStartMenu) {
    // A new hero walks the road to the deep tunnel, goes down and saves. A
    // blank after the answer takes any farewell.
    const std::string create = "\\S\\Sg\\Ssmcf\\SThalion\\Cm";
    ASSERT_EQ(RunProgram({}, create + std::string(33, '4') + ">\\SSy\\S"), 0) << console_ << VirtualLastKeySnapshot();
    ASSERT_TRUE(fs::exists(SavedGame()));
    EXPECT_TRUE(fs::is_empty(dir_ / "varn_dat" / "tmpdat")) << "no level file is left behind";
    const std::string saved = ScreenBeforeSaving();
    ASSERT_NE(saved.find("D: 1"), std::string::npos) << saved;

    // The next start names him on the command line (its first letter small):
    // the same screen, and the saved game is gone once he is back.
    RestartInTheSameHome();
    ASSERT_EQ(RunProgram({"-l", "thalion"}, "\\SSy\\S"), 0) << console_ << VirtualLastKeySnapshot();
    const std::string byName = FirstScreenOfPlay("Thalion");
    EXPECT_EQ(BelowTheMessages(byName), BelowTheMessages(saved)) << byName;
    EXPECT_EQ(Player.SaveCount, 2);
    ASSERT_TRUE(fs::exists(SavedGame())) << "saved once more";

    // And the start after that chooses him from the list.
    RestartInTheSameHome();
    ASSERT_EQ(RunProgram({}, "\\SrASy\\S"), 0) << console_ << VirtualLastKeySnapshot();
    const std::string fromMenu = FirstScreenOfPlay("Thalion");
    EXPECT_EQ(BelowTheMessages(fromMenu), BelowTheMessages(saved)) << fromMenu;
    EXPECT_EQ(Player.SaveCount, 3);
    EXPECT_EQ(Player.GameStatusFlags, 0);
}

TEST_F(SavedGameProgramTest, LeavingTheListOfSavedGamesChoosesNobody) {
    const std::string create = "\\S\\Sg\\Ssmcf\\SThalion\\Cm";
    ASSERT_EQ(RunProgram({}, create + "Sy\\S"), 0) << console_;
    ASSERT_TRUE(fs::exists(SavedGame()));
    RestartInTheSameHome();
    EXPECT_EQ(RunProgram({}, "\\SrZ"), 1);
    EXPECT_NE(console_.find("No game was chosen"), std::string::npos) << console_;
    EXPECT_STREQ(Player.PlayerName, "");
    EXPECT_EQ(Player.pcl, 0) << "nothing of the saved game was read into the record";
    EXPECT_TRUE(fs::exists(SavedGame()));
}

}  // namespace
}  // namespace varn
