/*
 * Digs, fells trees and builds bridges on small drawn maps and reads the outcome from the map, the
 * messages, the tool and the turn counter. A test puts the hero on a known square, makes a tool,
 * queues the answers to the coming questions and then calls the command directly, so the keys must
 * be queued before the call. The fixtures build on one another: a walled room first, then water
 * beside the hero, then a data directory for level files. They share the global Player and the
 * current level, which is why loops put back the square, tool or log that the previous pass
 * changed. Chance is held by reseeding before an attempt; where the odds matter, successes are
 * counted over many seeds and compared within a tolerance.
 */
#include "magic/digging.h"

#include <gtest/gtest.h>

#include <string>

#include "core/keymap.h"
#include "core/print.h"
#include "core/random.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/save_file.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::Reseed;
using test::SaidSoFar;

//   0123456
// 0 #######
// 1 #.....#
// 2 #.....#
// 3 #%%%%%#   permanent rock below
class DiggingTest : public test::HeroOnLevelTest {
protected:
    // The keymap is set up after the standard layout is chosen, and the digits then serve as
    // directions from the hero's square: 8 aims at (3, 0), 4 at (2, 1), 6 at (4, 1), and 5 at the
    // ground under him.
    void SetUp() override {
        SetUpHeroOnLevel(60);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        test::LayFixture({"#######", "#.....#", "#.....#", "#%%%%%#"});
        StandAt(3, 1);
        // Enough hit points that a stray blow or a fall does not end a test before its checks.
        Player.PlayerHitPoints = 1000;
        Player.MaxHitPointsBonus = 1000;
        Player.pcmovl = 1000000;  // long on the level: no newcomers cut the work short
        SkipMorePromptsFromNoMessages();
        // Starts at 1 so that a command which costs no time shows itself by setting it to 0.
        Player.ActionTookTime = 1;
    }
    // Undoes the prompt and keymap settings before the base fixture takes down the world they
    // belong to.
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        HeroOnLevelTest::TearDown();
    }
    // Sets the fields that decide how a tool behaves, whatever CreateItem gave it. The caller owns
    // the result and deletes it, unless it is handed to the backpack.
    static Item* Tool(int32_t type, int32_t status) {
        Item* tool = CreateItem(type);
        tool->status = status;
        tool->rusty = 0;
        tool->broken = 0;
        return tool;
    }
    // Digs in the direction key's way; the turns it took.
    static int32_t Dig(Item* pick, const char* direction) {
        // The counter is read on both sides of the call, so a dig refused before any work gives 0.
        const int32_t start = Player.pcmov;
        Player.pcst = 1000;  // hunger that changes its state would cut the work short
        QueueKeys(direction);
        DigWithPickAxe(pick);
        SkipMorePromptsFromNoMessages();
        return Player.pcmov - start;
    }
};

TEST_F(DiggingTest, MiningShortensTheDigToOneToThreeTurns) {
    LearnSkill(kSkillMining, 100);
    ASSERT_EQ(SkillValue(kSkillMining), 100);
    Item* pick = Tool(kItemPickAxe, kStatusBlessed);
    for (int seed = 1; seed <= 30; ++seed) {
        Reseed(seed);
        // The wall is put back for each seed, since the dig before has opened it.
        PlaceTile(3, 0, kTileRoomWall);
        const int32_t turns = Dig(pick, "8");
        EXPECT_GE(turns, 1);
        EXPECT_LE(turns, 3);
        // One pick serves all 30 seeds. If it stayed broken, the next dig would be refused and
        // count 0 turns, below the lower bound.
        pick->broken = 0;
        DeleteAllMonsters();  // a stone giant woken now and then
    }
    DeleteItem(pick);
}

TEST_F(DiggingTest, RockBreaksByBlessingAndTheHardestNever) {
    // Strength 60: a blessed pick (bonus 1) nearly always breaks the wall, a
    // cursed one (bonus Strength) about half the time.
    auto smashed = [&](int32_t status, int tile) {
        int n = 0;
        for (int seed = 1; seed <= 400; ++seed) {
            // A new pick for each seed keeps wear from one dig out of the next. Reseeding comes
            // after the pick is made, so the dig starts from the seed whatever the making drew.
            Item* pick = Tool(kItemPickAxe, status);
            PlaceTile(3, 0, tile);
            Reseed(seed);
            Dig(pick, "8");
            // Broken rock or wall becomes corridor; a dig that fails leaves another tile and is
            // not counted.
            if (TileAt(3, 0) == kTileCorridor) ++n;
            DeleteItem(pick);
            DeleteAllMonsters();  // a stone giant woken now and then
        }
        return n;
    };
    // More than 390 of 400 is over 97 in 100. For the even chance below, the standard deviation
    // over 400 tries is 10, so a tolerance of 40 is four of them. Permanent rock gets no
    // tolerance, as one success would be wrong.
    EXPECT_GT(smashed(kStatusBlessed, kTileRock), 390);
    EXPECT_NEAR(smashed(kStatusCursed, kTileRoomWall), 200, 40);
    EXPECT_EQ(smashed(kStatusBlessed, kTilePermanentWall), 0);
}

TEST_F(DiggingTest, RefusedDigsLeaveTheMapAndTheMonsterAlone) {
    struct Case {
        const char* what;
        const char* keys;
        bool broken;
        bool tookTime;
        const char* said;
    };
    // The broken pick is refused before a direction is asked, so its case queues no keys. Z is no
    // direction and cancels, the one case here that costs no time.
    const Case cases[] = {
        {"a broken pick-axe", "", true, true, "must be repaired"},
        {"a cancelled direction", "Z", false, false, ""},
        {"the floor beside him", "6", false, true, "chop the air"},
        {"a monster beside him", "4", false, true, "wield the pick-axe"},
    };
    // The monster stands just left of the hero at (3, 1), where key 4 aims.
    ASSERT_GE(CreateMonsterOnSquare(-1, 2, 1, kAttitudeStandard), 0);
    const Monster* m = MonsterMapAt(2, 1);
    const int32_t hp = m->hitPoints;
    for (const Case& c : cases) {
        Item* pick = Tool(kItemPickAxe, kStatusUncursed);
        pick->broken = c.broken ? 1 : 0;
        // Set again for each case, because the cancelled one leaves it at 0.
        Player.ActionTookTime = 1;
        test::ForgetMessages();
        // No turns pass inside the call even where the action counts as having taken time; the two
        // are checked separately.
        EXPECT_EQ(Dig(pick, c.keys), 0) << c.what;
        EXPECT_EQ(Player.ActionTookTime != 0, c.tookTime) << c.what;
        // An empty text is found at position 0 of any message, so the cancelled case puts no
        // demand on what was said.
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << c.what << ": " << SaidSoFar();
        DeleteItem(pick);
    }
    // Checked first because the next line reads through the pointer found on this square.
    ASSERT_TRUE(MonsterAt(2, 1));
    EXPECT_EQ(MonsterMapAt(2, 1)->hitPoints, hp) << "a dig never attacks";
}

TEST_F(DiggingTest, AtTheMapsEdgeThePickChopsTheAir) {
    // The border wall becomes floor so that the hero can stand in column 0. Keys 4, 7 and 1 then
    // all aim at column -1, outside the map, straight and on both diagonals.
    PlaceTile(0, 1, kTileRoomFloor);
    StandAt(0, 1);
    Item* pick = Tool(kItemPickAxe, kStatusUncursed);
    for (const char* key : {"4", "7", "1"}) {
        test::ForgetMessages();
        EXPECT_EQ(Dig(pick, key), 0) << key;
        EXPECT_NE(SaidSoFar().find("chop the air"), std::string::npos) << key;
    }
    DeleteItem(pick);
}

TEST_F(DiggingTest, DiggingDownMakesAPitOrDropsTheHeroIntoWater) {
    struct Case {
        int tile;
        int feature;
        int tileAfter;
        int featureAfter;
        bool inPit;
    };
    // Ice and bridge give way to water and leave no pit. Plain floor keeps its tile and gains a
    // pit, while an altar keeps both the floor and itself unchanged.
    const Case cases[] = {
        {kTileIce, kFeatureNone, kTileWater, kFeatureNone, false},
        {kTileBridge, kFeatureNone, kTileWater, kFeatureNone, false},
        {kTileRoomFloor, kFeatureNone, kTileRoomFloor, kFeaturePit, true},
        {kTileRoomFloor, kFeatureAltar, kTileRoomFloor, kFeatureAltar, false},
    };
    for (const Case& c : cases) {
        // Tile and feature are both laid anew, since the case before may have left water or a pit
        // here.
        PlaceTile(3, 1, c.tile);
        PlaceFeature(3, 1, c.feature);
        // The floor case ends with the hero in a pit; without this the altar case would inherit
        // that state and fail.
        Player.InPit = 0;
        Item* pick = Tool(kItemPickAxe, kStatusUncursed);
        Reseed(3);
        Dig(pick, "5");
        EXPECT_EQ(TileAt(3, 1), c.tileAfter) << c.tile;
        EXPECT_EQ(FeatureAt(3, 1), c.featureAfter) << c.tile;
        EXPECT_EQ(Player.InPit != 0, c.inPit) << c.tile;
        DeleteItem(pick);
    }
    Player.InPit = 0;
}

TEST_F(DiggingTest, ToolsBreakOnlyWhenNotArtifactsAndRustFirst) {
    auto breaks = [](int32_t type, bool rusty) {
        int n = 0;
        for (int seed = 1; seed <= 2400; ++seed) {
            Item* tool = Tool(type, kStatusUncursed);
            tool->rusty = rusty ? 1 : 0;
            Reseed(seed);
            MaybeBreakDiggingTool(tool);
            // Tool starts the flag at 0, so adding it up counts the tools that broke.
            n += tool->broken;
            DeleteItem(tool);
        }
        return n;
    };
    // This pick is an artifact, so even rust does not let it break.
    EXPECT_EQ(breaks(kItemDwarvenPick, true), 0);
    // Expects 60 of 2400. The standard deviation is about 7.6, so 25 allows a little over three of
    // them. With rust, 1/6 + 5/6 * 1/40 is 0.1875, or about 450 tools, which lies within 60 of the
    // 480 used below.
    EXPECT_NEAR(breaks(kItemPickAxe, false), 2400 / 40, 25);
    // 1 in 6, or else 1 in 40: about 20 in 100.
    EXPECT_NEAR(breaks(kItemPickAxe, true), 2400 * 20 / 100, 60);
}

// A lake to the east of the hero's row for bridges, a tree under him.
class WoodworkTest : public DiggingTest {
protected:
    // Puts water right of the hero at (3, 1) and right of the square below him, so key 6 aims at
    // water from either place.
    void SetUp() override {
        DiggingTest::SetUp();
        PlaceTile(4, 1, kTileWater);
        PlaceTile(4, 2, kTileWater);
    }
    // Builds a bridge toward the direction key; whether a bridge was laid.
    static bool Build(Item* axe, int slot, const char* keys) {
        // Same reason as in Dig: a change of hunger would interrupt the work.
        Player.pcst = 1000;
        QueueKeys(keys);
        ChopTreeOrBuildBridge(axe, slot);
        ClearKeyQueue();  // a failed section asks for no direction
        SkipMorePromptsFromNoMessages();
        // Looks at (4, 1) alone and cannot tell a new bridge from an old one. Callers that use the
        // answer put water back there first.
        return TileAt(4, 1) == kTileBridge;
    }
};

TEST_F(WoodworkTest, AStrongerHeroFellsMoreSlowlyAndGetsALog) {
    Item* axe = Tool(kItemWoodcuttersAxe, kStatusUncursed);
    auto fell = [&](int strength) {
        // Current and maximum strength change together, so the one does not exceed or lag behind
        // the other.
        Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = strength;
        PlaceFeature(3, 1, kFeatureTree);
        const int32_t start = Player.pcmov;
        QueueKeys("y");
        ChopTreeOrBuildBridge(axe, kSlotRightHand);
        SkipMorePromptsFromNoMessages();
        return Player.pcmov - start;
    };
    const int32_t weak = fell(10);
    EXPECT_EQ(FeatureAt(3, 1), kFeatureNone);
    // Counted before the second felling, which may add another log.
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->id, kItemLog);
    const int32_t strong = fell(60);
    // A fifth of the strength is added to the turns: 225 + 2 = 227 at strength 10 and 225 + 12 =
    // 237 at 60, so the difference is 10.
    EXPECT_EQ(strong - weak, 60 / 5 - 10 / 5);
    EXPECT_EQ(weak, 225 + 10 / 5);
    DeleteItem(axe);
}

TEST_F(WoodworkTest, BlessedToolsMakeTheBridgeHarderAndACancelledDirectionKeepsTheLog) {
    LearnSkill(kSkillBridgeBuilding, 50);  // too little for second tries
    ASSERT_EQ(SkillValue(kSkillBridgeBuilding), 50);
    auto built = [&](int32_t status) {
        int n = 0;
        for (int seed = 1; seed <= 150; ++seed) {
            // Without fresh water a bridge from an earlier seed would be counted again.
            PlaceTile(4, 1, kTileWater);
            Item* axe = Tool(kItemWoodcuttersAxe, status);
            // The log has the same blessing as the axe, and both enter the odds. The backpack
            // takes the log over, so it is not deleted here.
            AddItemToBackpack(Tool(kItemLog, status));
            Reseed(seed);
            if (Build(axe, kSlotRightHand, "6")) ++n;
            EXPECT_EQ(CountBackpackItems(), 0) << "the log is used up either way";
            while (CountBackpackItems() > 0) DeleteFromBackpack(BackpackItem(0));
            DeleteItem(axe);
        }
        return n;
    };
    const int cursed = built(kStatusCursed);    // 60 + 40: half of them
    const int blessed = built(kStatusBlessed);  // 140 + 40: 50 in 180
    EXPECT_NEAR(cursed, 75, 20);
    EXPECT_NEAR(blessed, 150 * 50 / 180, 18);
    // The two ranges above, 55 to 95 and 23 to 59, overlap slightly, so the gap between the counts
    // is demanded separately.
    EXPECT_LT(blessed, cursed - 15);
    PlaceTile(4, 1, kTileWater);

    // A section built and no place chosen for it: the log stays for another
    // try; a failed one has used it up.
    Item* axe = Tool(kItemWoodcuttersAxe, kStatusCursed);
    Item* log = Tool(kItemLog, kStatusCursed);
    // Two logs, so that using one up leaves the stack in place and the pointer to it usable for
    // the next seed.
    log->quantity = 2;
    AddItemToBackpack(log);
    int kept = 0, spent = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        Reseed(seed);
        Build(axe, kSlotRightHand, "Z");
        // Either both logs remain or one is gone. The sum checked after the loop shows that no
        // seed did anything else.
        kept += log->quantity == 2;
        spent += log->quantity == 1;
        log->quantity = 2;
    }
    EXPECT_EQ(kept + spent, 20);
    // About half of the 20 sections should succeed, so more than 4 kept logs is a loose lower
    // bound.
    EXPECT_GT(kept, 4);
    EXPECT_EQ(TileAt(4, 1), kTileWater);
    // Aimed at the floor, or past the map's edge, the section falls apart:
    // built or not, the log is used up and nothing is laid.
    PlaceTile(0, 1, kTileRoomFloor);
    // From column 0, key 4 on even seeds points past the edge and key 6 on odd seeds at the floor
    // of (1, 1).
    StandAt(0, 1);
    int apart = 0;
    for (int seed = 1; seed <= 12; ++seed) {
        const char* key = seed % 2 == 0 ? "4" : "6";
        Reseed(seed);
        test::ForgetMessages();
        Build(axe, kSlotRightHand, key);
        EXPECT_EQ(log->quantity, 1) << key;
        EXPECT_EQ(TileAt(1, 1), kTileRoomFloor);
        apart += SaidSoFar().find("falls apart") != std::string::npos;
        log->quantity = 2;
    }
    // The message need not come with each seed, as a section may already fail in the making; at
    // least one of the twelve must reach this point.
    EXPECT_GT(apart, 0);
    DeleteItem(axe);
}

TEST_F(WoodworkTest, TheVillageDruidForbidsFellingAndIsAngeredWhenDefied) {
    LevelRecordAt(Player.mdl, Player.sdl).linfo = kLevelTypeVillage;
    const int32_t id = CreateMonsterOnSquare(kMonsterVillageDruid, 2, 1, kAttitudePeaceful);
    ASSERT_GE(id, 0);
    // Sight is worked out again after the druid is placed, since his seeing the hero is what the
    // test depends on.
    UpdateFieldOfView();
    ASSERT_TRUE(MonsterSeesPlayer(FindMonsterById(id)));
    PlaceFeature(3, 1, kFeatureTree);
    Item* axe = Tool(kItemWoodcuttersAxe, kStatusUncursed);
    const int32_t alignment = Player.pcms;
    // Giving in costs nothing.
    Player.ActionTookTime = 1;
    test::ForgetMessages();
    // The first answer agrees to fell the tree, the second backs down at the druid's warning.
    QueueKeys("yn");
    ChopTreeOrBuildBridge(axe, kSlotRightHand);
    ClearKeyQueue();
    EXPECT_NE(SaidSoFar().find("Felling trees is forbidden here!"), std::string::npos) << SaidSoFar();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(FeatureAt(3, 1), kFeatureTree);
    EXPECT_EQ(FindMonsterById(id)->attitude, kAttitudePeaceful);
    EXPECT_EQ(Player.pcms, alignment);
    // Defied, he attacks, and the deed weighs on the hero; his blows soon end the felling.
    QueueKeys("yy" + std::string(40, '\n'));
    // The newlines queued after the two yes answers are there for prompts during the fight; those
    // not used are dropped right after.
    ChopTreeOrBuildBridge(axe, kSlotRightHand);
    ClearKeyQueue();
    SkipMorePromptsFromNoMessages();
    // Looked up again by id rather than through a pointer from before the fight.
    const Monster* druid = FindMonsterById(id);
    ASSERT_NE(druid, nullptr);
    EXPECT_EQ(druid->attitude, kAttitudeAggravated);
    EXPECT_EQ(druid->tactic, kTacticAttack);
    EXPECT_EQ(druid->tacticTarget, kTargetPlayer);
    EXPECT_LT(Player.pcms, alignment - 100);
    DeleteItem(axe);
}

TEST_F(WoodworkTest, WithoutALogTheHeroIsToldWhy) {
    Item* axe = Tool(kItemWoodcuttersAxe, kStatusUncursed);
    struct Case {
        bool learned;  // Bridge building
        int slot;
        const char* said;
    };
    // The order matters: a learned skill stays learned, so the case that needs it comes last. All
    // are refused before a direction is asked, hence the empty keys.
    const Case cases[] = {
        {false, kSlotBackpack, "take the axe in hand"},
        {false, kSlotRightHand, "already in use for chopping"},
        {true, kSlotRightHand, "need logs"},
    };
    for (const Case& c : cases) {
        if (c.learned) LearnSkill(kSkillBridgeBuilding, 1);
        test::ForgetMessages();
        Build(axe, c.slot, "");
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << c.said << ": " << SaidSoFar();
    }
    // The hero now has the skill but still no log, so this also shows that a broken axe is
    // reported ahead of the missing logs.
    axe->broken = 1;
    test::ForgetMessages();
    Build(axe, kSlotRightHand, "");
    EXPECT_NE(SaidSoFar().find("must be repaired"), std::string::npos);
    DeleteItem(axe);
}

class DiggingLevelFileTest : public WoodworkTest {
protected:
    // Saving a level writes files, so a temporary data directory is set up on top of the woodwork
    // map.
    void SetUp() override {
        WoodworkTest::SetUp();
        UseTemporaryDataDirectory();
    }
};

TEST_F(DiggingLevelFileTest, ABridgeAFelledTreeAndAPitSurviveLeavingTheLevel) {
    LearnSkill(kSkillBridgeBuilding, 100);
    Item* axe = Tool(kItemWoodcuttersAxe, kStatusCursed);
    // The tree at (3, 2) is felled, a bridge laid from there, and a pit dug at (2, 1).
    StandAt(3, 2);
    // The tree also supplies the first log for the bridge.
    PlaceFeature(3, 2, kFeatureTree);
    QueueKeys("y");
    ChopTreeOrBuildBridge(axe, kSlotRightHand);
    SkipMorePromptsFromNoMessages();
    ASSERT_EQ(FeatureAt(3, 2), kFeatureNone);
    Item* log = BackpackItem(0);
    ASSERT_NE(log, nullptr);
    // Cursed like the axe, because blessed tools make a section harder to build.
    log->status = kStatusCursed;
    // Tries up to 49 seeds until a section holds, adding a log when the last is spent. Build is
    // not used because it looks at (4, 1), while this bridge goes to (4, 2).
    for (int seed = 1; seed < 50 && TileAt(4, 2) != kTileBridge; ++seed) {
        if (CountBackpackItems() == 0) AddItemToBackpack(Tool(kItemLog, kStatusCursed));
        Reseed(seed);
        QueueKeys("6");
        ChopTreeOrBuildBridge(axe, kSlotRightHand);
        SkipMorePromptsFromNoMessages();
    }
    ASSERT_EQ(TileAt(4, 2), kTileBridge);
    StandAt(2, 1);
    Item* pick = Tool(kItemPickAxe, kStatusUncursed);
    Dig(pick, "5");
    ASSERT_EQ(FeatureAt(2, 1), kFeaturePit);
    // The pit on the map is what has to survive; the hero's own state is set apart from it.
    Player.InPit = 0;

    SaveTemporaryLevel();
    // A different, smaller map replaces the level in memory. Otherwise the checks below would pass
    // even if loading did nothing.
    test::LayFixture({"#####", "#...#", "#####"});
    LoadTemporaryLevel();
    EXPECT_EQ(TileAt(4, 2), kTileBridge);
    EXPECT_EQ(FeatureAt(3, 2), kFeatureNone);
    EXPECT_EQ(FeatureAt(2, 1), kFeaturePit);
    DeleteItem(axe);
    DeleteItem(pick);
}

}  // namespace
}  // namespace varn
