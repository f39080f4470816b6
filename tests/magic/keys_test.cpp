#include "magic/keys.h"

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
#include "player/conditions.h"
#include "player/player.h"
#include "shell/doors.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::Reseed;
using test::SaidSoFar;

//   0123456
// 0 ###+###   the door at (3, 0) has a square lock (shape 3)
// 1 #.....#
// 2 +.....#   the door at (0, 2) a tiny one (shape 2)
// 3 #######
class KeysTest : public test::HeroOnLevelTest {
protected:
    static constexpr int kDoorX = 3, kDoorY = 0;
    void SetUp() override {
        SetUpHeroOnLevel(60);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        test::LayFixture({"###+###", "#.....#", "+.....#", "#######"});
        StandAt(3, 1);
        // No fortune either way: the luck rolls are 0.
        Player.Birthday = -1;
        Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 0;
        SkipMorePromptsFromNoMessages();
        Player.ActionTookTime = 1;
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        HeroOnLevelTest::TearDown();
    }
    static Item* Key(int32_t type, int32_t status, bool rusty = false) {
        Item* key = CreateItem(type);
        key->status = status;
        key->rusty = rusty ? 1 : 0;
        key->broken = 0;
        return key;
    }
    // What one turn of the key in a locked door does, over many seeds.
    struct Harm {
        int crumbled = 0;
        int broken = 0;
    };
    static Harm TurnOverSeeds(int32_t type, int32_t status, bool rusty, int seeds) {
        Harm harm;
        for (int seed = 1; seed <= seeds; ++seed) {
            Item* key = Key(type, status, rusty);
            PlaceTile(kDoorX, kDoorY, kTileLockedDoor);
            Reseed(seed);
            if (TurnKeyInLock(key, kDoorX, kDoorY) != 0) ++harm.crumbled;
            if (key->broken) ++harm.broken;
            DeleteItem(key);
        }
        return harm;
    }
};

TEST_F(KeysTest, RefusedKeysLeaveTheMapAlone) {
    struct Case {
        const char* what;
        int x, y;
        int tile;  // laid at (x, y) first, -1 as the fixture has it
        int32_t type;
        bool broken;
        const char* said;
    };
    const Case cases[] = {
        {"a broken key", kDoorX, kDoorY, kTileLockedDoor, kItemSquareKey, true, "broken and useless"},
        {"a floor square", 2, 1, -1, kItemMasterKey, false, "no suitable lock"},
        {"a secret door", kDoorX, kDoorY, kTileSecretDoor, kItemMasterKey, false, "no suitable lock"},
        {"a broken door", kDoorX, kDoorY, kTileBrokenDoor, kItemMasterKey, false, "no suitable lock"},
        {"an open door", kDoorX, kDoorY, kTileOpenDoor, kItemMasterKey, false, "The door is open."},
        {"a key of another shape", kDoorX, kDoorY, kTileLockedDoor, kItemTinyKey, false, "does not fit"},
        {"past the left edge", -1, 1, -1, kItemMasterKey, false, "no suitable lock"},
        {"past the top edge", 3, -1, -1, kItemMasterKey, false, "no suitable lock"},
        {"past the far corner", MapWidth(), MapHeight(), -1, kItemMasterKey, false, "no suitable lock"},
    };
    for (const Case& c : cases) {
        if (c.tile >= 0) PlaceTile(c.x, c.y, c.tile);
        const int before = TileAt(c.x, c.y);
        Item* key = Key(c.type, kStatusUncursed);
        key->broken = c.broken ? 1 : 0;
        test::ForgetMessages();
        EXPECT_EQ(UseKeyOnLock(key, c.x, c.y), 0) << c.what;
        EXPECT_EQ(TileAt(c.x, c.y), before) << c.what;
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << c.what << ": " << SaidSoFar();
        DeleteItem(key);
    }
}

TEST_F(KeysTest, TheFittingKeyLocksAndUnlocksAndOnlyACursedOneSetsOffTheHiddenTrap) {
    ASSERT_EQ(DoorLockShapeAt(kDoorX, kDoorY), 3);
    Item* key = Key(kItemSquareKey, kStatusBlessed);
    key->id = kItemHexagonalKey + DoorLockShapeAt(kDoorX, kDoorY);
    PlaceTile(kDoorX, kDoorY, kTileClosedDoor);
    UseKeyOnLock(key, kDoorX, kDoorY);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileLockedDoor);
    test::ForgetMessages();
    UseKeyOnLock(key, kDoorX, kDoorY);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileClosedDoor);
    EXPECT_EQ(SaidSoFar().find("click"), std::string::npos) << "a plain lock turns without a sound";

    // A hidden trap: an uncursed key disarms it with a click, which a deaf hero misses.
    for (const bool deaf : {false, true}) {
        Player.ConditionTimers[kTimerDeaf] = deaf ? 100 : 0;
        PlaceTile(kDoorX, kDoorY, kTileTrappedDoor);
        test::ForgetMessages();
        key->status = kStatusUncursed;
        key->broken = 0;
        UseKeyOnLock(key, kDoorX, kDoorY);
        EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileClosedDoor);
        EXPECT_EQ(SaidSoFar().find("click") != std::string::npos, !deaf);
    }
    Player.ConditionTimers[kTimerDeaf] = 0;
    // A cursed key sets it off; the door is never left locked.
    for (int seed = 1; seed <= 20; ++seed) {
        PlaceTile(kDoorX, kDoorY, kTileTrappedDoor);
        Player.PlayerHitPoints = 500;
        Reseed(seed);
        key->status = kStatusCursed;
        key->broken = 0;
        TurnKeyInLock(key, kDoorX, kDoorY);
        const int tile = TileAt(kDoorX, kDoorY);
        EXPECT_NE(tile, kTileLockedDoor) << seed;
        EXPECT_NE(tile, kTileTrappedDoor) << seed;
    }
    DeleteItem(key);
}

TEST_F(KeysTest, BreakAndCrumbleOddsByBlessingRustAndTheSilverKey) {
    constexpr int kSeeds = 4000;
    // The silver key never suffers, whatever it is.
    const Harm silver = TurnOverSeeds(kItemMasterKey, kStatusCursed, true, 500);
    EXPECT_EQ(silver.crumbled + silver.broken, 0);
    // A blessed key breaks on a roll of 1 in 100 and never crumbles.
    const Harm blessed = TurnOverSeeds(kItemSquareKey, kStatusBlessed, false, kSeeds);
    EXPECT_EQ(blessed.crumbled, 0);
    EXPECT_GT(blessed.broken, kSeeds / 100 / 2);
    EXPECT_LT(blessed.broken, kSeeds / 100 * 2);
    // A rusty cursed key (60 in 100) crumbles on 30 of them and breaks on 30 more.
    const Harm worst = TurnOverSeeds(kItemSquareKey, kStatusCursed, true, kSeeds);
    EXPECT_NEAR(worst.crumbled, kSeeds * 30 / 100, kSeeds / 25);
    EXPECT_NEAR(worst.broken, kSeeds * 30 / 100, kSeeds / 25);
    // An uncursed one (8): 4 crumble, 4 more break.
    const Harm plain = TurnOverSeeds(kItemSquareKey, kStatusUncursed, false, kSeeds);
    EXPECT_NEAR(plain.crumbled, kSeeds * 4 / 100, kSeeds / 100);
    EXPECT_NEAR(plain.broken, kSeeds * 4 / 100, kSeeds / 100);
}

TEST_F(KeysTest, LockingAClosedDoorNeverSpringsATrap) {
    for (int seed = 1; seed <= 200; ++seed) {
        PlaceTile(kDoorX, kDoorY, kTileClosedDoor);
        Reseed(seed);
        Item* key = Key(kItemSquareKey, kStatusCursed);
        TurnKeyInLock(key, kDoorX, kDoorY);
        EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileLockedDoor);
        DeleteItem(key);
    }
}

// The first seed on which a rusty cursed key crumbles, and one on which it only breaks.
int SeedWhereKeyEnds(bool crumbles) {
    for (int seed = 1; seed < 1000; ++seed) {
        Item* key = CreateItem(kItemSquareKey);
        key->status = kStatusCursed;
        key->rusty = 1;
        PlaceTile(3, 0, kTileClosedDoor);
        Reseed(seed);
        const bool crumbled = TurnKeyInLock(key, 3, 0) != 0;
        const bool broken = key->broken != 0;
        DeleteItem(key);
        if (crumbles ? crumbled : broken) return seed;
    }
    return -1;
}

TEST_F(KeysTest, TheDoorCommandsDeleteACrumbledKeyFromItsSlotOrStack) {
    const int crumbleSeed = SeedWhereKeyEnds(true);
    const int breakSeed = SeedWhereKeyEnds(false);
    ASSERT_GT(crumbleSeed, 0);
    ASSERT_GT(breakSeed, 0);
    auto rustyCursed = [](int32_t quantity) {
        Item* key = Key(kItemSquareKey, kStatusCursed, true);
        key->quantity = quantity;
        return key;
    };
    // A stack of three in the backpack loses the one that crumbled.
    Item* pack = rustyCursed(3);
    AddItemToBackpack(pack);
    PlaceTile(kDoorX, kDoorY, kTileLockedDoor);
    Reseed(crumbleSeed);
    UnlockDoorWithKey(kDoorX, kDoorY);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileClosedDoor);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->quantity, 2);
    EXPECT_FALSE(BackpackItem(0)->broken);
    DeleteFromBackpack(BackpackItem(0));

    // The only key, in the tool slot, leaves the slot empty.
    PutItemAtBodyPart(kSlotTool, rustyCursed(1));
    Reseed(crumbleSeed);
    QueueKeys("y");
    LockDoorWithKey(kDoorX, kDoorY);
    SkipMorePromptsFromNoMessages();  // the question stopped the skipping
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileLockedDoor);
    EXPECT_EQ(BodyPartItems[kSlotTool], nullptr);

    // A key that breaks off a worn stack of two is no longer its equal: it goes to the pack.
    PutItemAtBodyPart(kSlotTool, rustyCursed(2));
    Reseed(breakSeed);
    UnlockDoorWithKey(kDoorX, kDoorY);
    ASSERT_NE(BodyPartItems[kSlotTool], nullptr);
    EXPECT_EQ(BodyPartItems[kSlotTool]->quantity, 1);
    EXPECT_FALSE(BodyPartItems[kSlotTool]->broken);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_TRUE(BackpackItem(0)->broken);
    EXPECT_EQ(BackpackItem(0)->quantity, 1);
    DeleteItemAtBodyPart(kSlotTool);
    DeleteFromBackpack(BackpackItem(0));

    // The silver key never suffers: it goes back onto its worn stack.
    Item* worn = Key(kItemMasterKey, kStatusUncursed);
    worn->quantity = 2;
    PutItemAtBodyPart(kSlotTool, worn);
    PlaceTile(kDoorX, kDoorY, kTileLockedDoor);
    UnlockDoorWithKey(kDoorX, kDoorY);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileClosedDoor);
    EXPECT_EQ(BodyPartItems[kSlotTool], worn);
    EXPECT_EQ(worn->quantity, 2);
    EXPECT_EQ(CountBackpackItems(), 0);
}

TEST_F(KeysTest, UseKeyAsksADirectionAndACancelledOneIsFree) {
    Item* key = Key(kItemMasterKey, kStatusBlessed);
    PlaceTile(kDoorX, kDoorY, kTileLockedDoor);
    QueueKeys("Z");
    EXPECT_EQ(UseKey(key), 0);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileLockedDoor);
    Player.ActionTookTime = 1;
    QueueKeys("8");
    EXPECT_EQ(UseKey(key), 0);
    EXPECT_EQ(TileAt(kDoorX, kDoorY), kTileClosedDoor);
    // At the map's edge the square beyond has no lock.
    PlaceTile(0, 1, kTileRoomFloor);
    StandAt(0, 1);
    test::ForgetMessages();
    QueueKeys("4");
    EXPECT_EQ(UseKey(key), 0);
    EXPECT_NE(SaidSoFar().find("no suitable lock"), std::string::npos);
    DeleteItem(key);
}

// Yes to the lever's question, and on through the messages that follow.
void SwitchLever() {
    ClearMessages();
    QueueKeys("y    ");
    HandleFeature();
    ClearKeyQueue();
}

TEST_F(KeysTest, HandlingLeversMachinesAndOtherFeatures) {
    struct Case {
        int feature;
        const char* answer;  // to the yes/no question, "" when none is asked
        bool tookTime;
        const char* said;
    };
    const Case cases[] = {
        {kFeatureChaosGate, "", true, "Perhaps you might enter it."},
        {kFeatureStoneColumn, "", true, "do not know how to handle it"},
        {kFeatureNone, "", true, "see nothing to take hold of"},
        {kFeatureSlotMachine, "n", false, "Luck might have smiled"},
        {kFeatureLeverUp, "n", false, ""},
        {kFeatureLeverThrown, "n", false, ""},
    };
    for (const Case& c : cases) {
        PlaceFeature(3, 1, c.feature);
        Player.ActionTookTime = 1;
        test::ForgetMessages();
        QueueKeys(c.answer);
        HandleFeature();
        EXPECT_EQ(Player.ActionTookTime != 0, c.tookTime) << c.feature;
        EXPECT_EQ(FeatureAt(3, 1), c.feature) << c.feature;
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << c.feature << ": " << SaidSoFar();
    }
    PlaceFeature(3, 1, kFeatureNone);
    // Two thrown levers: the world is saved when the last one is switched on,
    // and no longer when either goes off again.
    PlaceFeature(1, 1, kFeatureLeverThrown);
    PlaceFeature(5, 1, kFeatureLeverThrown);
    Player.WorldSaved = 0;
    StandAt(1, 1);
    SwitchLever();
    EXPECT_EQ(FeatureAt(1, 1), kFeatureLeverUp);
    EXPECT_EQ(Player.WorldSaved, 0);
    StandAt(5, 1);
    SwitchLever();
    EXPECT_EQ(Player.WorldSaved, 1);
    StandAt(1, 1);
    SwitchLever();
    EXPECT_EQ(FeatureAt(1, 1), kFeatureLeverThrown);
    EXPECT_EQ(Player.WorldSaved, 0);
}

}  // namespace
}  // namespace varn
