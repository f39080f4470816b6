// A new game played from the command line to the final quit, every action a
// key through the command loop: create a hero, step, bump the cliffs, walk the
// road to the deep tunnel, go down into the dungeon and back up twice, quit.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "monsters/monster_list.h"
#include "player/player.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/program_run.h"
#include "dungeon/wilderness_encounters.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Rows(const std::string& screen) {
    std::vector<std::string> rows;
    size_t start = 0;
    while (start <= screen.size()) {
        const size_t end = screen.find('\n', start);
        rows.push_back(screen.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    rows.resize(25);
    return rows;
}

// The location field of the middle status row.
std::string Location(const std::string& screen) {
    const std::string row = Rows(screen)[23];
    return row.size() > 63 ? row.substr(63, 4) : "";
}

// The map rows with monsters blanked out: they may have moved between two
// visits, the squares under them may not.
std::string MapWithoutMonsters(const std::string& screen) {
    std::string map;
    const std::vector<std::string> rows = Rows(screen);
    for (int y = 1; y <= 21; ++y) {
        for (char c : rows[y]) map += std::isalpha(static_cast<unsigned char>(c)) ? ' ' : c;
        map += '\n';
    }
    return map;
}

// The walk to the deep tunnel is a fixed script.
using NewGameScenarioTest = test::ScriptedWalkTest;

TEST_F(NewGameScenarioTest, FromCreationThroughTheDeepTunnelAndBackToTheQuit) {
    // The hero of every new game starts on the road's eastern end, (76, 5); the
    // road runs west to the deep tunnel at (43, 5), with high cliffs at (77, 4).
    const std::string create = "\\S\\Sg\\Ssmcf\\SThalion\\Cm";
    const std::string road(32, '4');
    // North, a bump into the cliffs, back south-west onto the road, the road,
    // down the tunnel, up, down, up (each arrival message waits at its (more)),
    // and a confirmed quit, the end's three questions declined, the summary
    // left and the note on quitters read.
    const int status = RunProgram({}, create + "861" + road + ">\\S<\\S>\\S<\\SQynnnZ\\S");
    ASSERT_EQ(status, 0) << console_ << "\n" << VirtualLastKeySnapshot();
    EXPECT_FALSE(IsScreenActive());
    EXPECT_TRUE(fs::is_empty(dir_ / "varn_dat" / "tmpdat")) << "no level file is left behind";

    // Snapshots are taken at each key read; the last 64 hold everything from
    // the name prompt on. Each level change is seen at the next key.
    std::vector<std::string> overland;  // at the five commands read on the tunnel
    std::vector<std::string> dungeon;   // at the two key reads of each visit to main level 1
    bool bumped = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (shot.find("The cliffs are too high to climb") != std::string::npos) bumped = true;
        if (shot.find("(more)") != std::string::npos) continue;
        const std::string location = Location(shot);
        if (location == "D: 1") dungeon.push_back(shot);
        if (location == "OsCh" && shot.find("Thalion") != std::string::npos) overland.push_back(shot);
    }
    EXPECT_TRUE(bumped) << VirtualLastKeySnapshot();
    ASSERT_EQ(dungeon.size(), 4u) << VirtualLastKeySnapshot();
    ASSERT_GE(overland.size(), 3u);
    // The dungeon level came back from its file as it was left, and so did the
    // overland map around the tunnel.
    EXPECT_EQ(MapWithoutMonsters(dungeon[3]), MapWithoutMonsters(dungeon[1])) << dungeon[3];
    EXPECT_EQ(MapWithoutMonsters(overland.back()), MapWithoutMonsters(overland[overland.size() - 3]));

    // Back on the tunnel square; 34 steps, four level changes and the quit took
    // a turn each, the bump none.
    EXPECT_EQ(Player.mdl, 4);
    EXPECT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.pcx, 43);
    EXPECT_EQ(Player.pcy, 5);
    EXPECT_EQ(Player.pcmov, 39);
}

}  // namespace
}  // namespace varn
