// Trap kinds from the square and the level, trap rooms, detection and searching.
#include "dungeon/traps.h"

#include <gtest/gtest.h>

#include "core/core_services.h"

#include "dungeon/dungeon_fixture.h"
#include "shell/map_display.h"
#include "player/skills.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

class TrapTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        EmptySkillSlots();
        InitializeDungeon();
        Player.mdl = 2;
        Player.sdl = 0;
        Player.CurrentAttributes[kPerception] = 15;
    }
    void TearDown() override {
        EmptySkillSlots();
        DungeonTest::TearDown();
    }
};

TEST_F(TrapTest, KindsFollowTheSquareAndTheLevel) {
    struct Case { int x, y, level, branch, floorKind, doorKind; };
    // ((29x + 53y) mod 12 + mdl + 3 sdl) mod 12; ((7x + 13y) mod 6 + mdl + 3 sdl) mod 6.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 5, 1}, {0, 1, 0, 0, 5, 1},   {5, 7, 2, 0, 2, 2},
        {5, 7, 3, 0, 3, 3}, {5, 7, 2, 1, 5, 5}, {76, 19, 50, 3, 6, 4}, {11, 3, 11, 2, 3, 1},
    };
    for (const Case& c : cases) {
        Player.mdl = c.level;
        Player.sdl = c.branch;
        EXPECT_EQ(TrapTypeAt(c.x, c.y), c.floorKind) << c.x << "," << c.y << " on " << c.level << "/" << c.branch;
        EXPECT_EQ(DoorTrapTypeAt(c.x, c.y), c.doorKind) << c.x << "," << c.y << " on " << c.level << "/" << c.branch;
    }
}

TEST_F(TrapTest, TheTeleportKindTurnsIntoAFallingCeilingWithoutTeleporting) {
    // (0, 0) on level 9 of the main dungeon holds kind 9.
    Player.mdl = 9;
    ASSERT_EQ(TrapTypeAt(0, 0), 9);
    const std::string teleport = TrapStringAt(0, 0);
    EXPECT_EQ(TrapColor(0, 0), 10);
    Player.LevelTable[9][0].LevelFlags |= kLevelNoTeleport;
    EXPECT_EQ(TrapColor(0, 0), 1);
    EXPECT_NE(TrapStringAt(0, 0), teleport);
    // Doors take the door kinds' names.
    PlaceTile(0, 0, kTileTrappedDoor);
    EXPECT_NE(TrapStringAt(0, 0), TrapStringAt(1, 1));
}

TEST_F(TrapTest, ATrapRoomHasOnlyTrappedDoorsAndTrappedFloor) {
    BuildRoom(3, 3, 9, 7);
    PlaceTile(3, 5, kTileOpenDoor);
    PlaceTile(7, 3, kTileClosedDoor);
    // One roll in fifty makes the room; a fixed seed that makes it is sought
    // within a bound, each try from the same level.
    bool made = false;
    for (int seed = 1; seed <= 400 && !made; ++seed) {
        SeedRandomState(seed);
        made = MakeTrapRoom();
    }
    ASSERT_TRUE(made);
    const Room* room = FirstRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_NE(room->flags & kRoomTrapped, 0);
    EXPECT_EQ(TileAt(3, 5), kTileTrappedDoor);
    EXPECT_EQ(TileAt(7, 3), kTileTrappedDoor);
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y)
            if (TileAt(x, y) == kTileRoomFloor) {
                EXPECT_EQ(FeatureAt(x, y), kFeatureHiddenTrap) << x << "," << y;
            }
    // A room that holds traps already is no longer plain: no second one.
    EXPECT_FALSE(MakeTrapRoom());
}

TEST_F(TrapTest, DetectionRevealsOnlyWhatThePlayerSees) {
    LayFixture({"", " #########", " #.......#", " #.......#", " ####+####", "     ,", "     ,"});
    PlaceTile(5, 4, kTileTrappedDoor);
    PlaceFeature(3, 2, kFeatureHiddenTrap);
    PlaceFeature(5, 6, kFeatureHiddenTrap);  // in the dark corridor, unseen
    Player.pcx = Player.LastPlayerX = 4;
    Player.pcy = Player.LastPlayerY = 3;
    UpdateFieldOfView();
    EXPECT_EQ(DetectTraps(0), 0);
    EXPECT_EQ(DetectTraps(101), 2);
    EXPECT_EQ(FeatureAt(3, 2), kFeatureKnownTrap);
    EXPECT_EQ(TileAt(5, 4), kTileFoundTrapDoor);
    EXPECT_EQ(FeatureAt(5, 6), kFeatureHiddenTrap);
    // Memory knows the trap at once, the screen at the next update.
    EXPECT_EQ(LevelMap.KnowledgeMap[SquareIndex(3, 2)], '^');
    ShowMarkedChanges();
    EXPECT_EQ(VirtualCharAt(3, 4), '^');
    EXPECT_EQ(VirtualCharAt(5, 6), '\\');
}

TEST_F(TrapTest, SearchingFindsPitsAsOpenPitsAndOtherTrapsAsKnown) {
    LearnSkill(12, 100);
    ASSERT_GT(SkillValue(12), 0);
    LayFixture({"", " #####", " #...#", " #...#", " #...#", " #####"});
    Player.mdl = 0;  // (2, 2) holds an alarm board, (3, 4) a snake pit
    ASSERT_EQ(TrapTypeAt(2, 2), 8);
    ASSERT_EQ(TrapTypeAt(3, 4), 11);
    PlaceFeature(2, 2, kFeatureHiddenTrap);
    PlaceFeature(3, 4, kFeatureHiddenTrap);
    Player.pcx = Player.LastPlayerX = 3;
    Player.pcy = Player.LastPlayerY = 3;
    UpdateFieldOfView();
    for (int i = 0; i < 200 && (FeatureAt(2, 2) == kFeatureHiddenTrap || FeatureAt(3, 4) == kFeatureHiddenTrap); ++i) {
        QueueKeys("          ");
        SearchForTraps();
    }
    EXPECT_EQ(FeatureAt(2, 2), kFeatureKnownTrap);
    EXPECT_EQ(FeatureAt(3, 4), kFeaturePit);
}

}  // namespace
}  // namespace varn::test
