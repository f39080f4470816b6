// What traps do to the hero and to monsters: the floor traps by kind, the
// door traps, and the monster's side of both.
#include <gtest/gtest.h>

#include <string>

#include "dungeon/living_level_fixture.h"
#include "shell/map_display.h"
#include "dungeon/terrain.h"
#include "dungeon/traps.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/virtual_terminal.h"
#include "player/skills.h"

namespace varn::test {
namespace {

class TrapEffectTest : public LivingLevelTest {
protected:
    void SetUp() override {
        LivingLevelTest::SetUp();
        // A lit room of 16 x 8 floor squares.
        LayFixture({"##################", "#................#", "#................#", "#................#",
                    "#................#", "#................#", "#................#", "#................#",
                    "#................#", "##################"});
        DeliberateTrapUse = 0;
    }
    void TearDown() override {
        DeliberateTrapUse = 0;
        LivingLevelTest::TearDown();
    }
    // The first room square whose trap kind is `kind` on the current level.
    static void SquareOfKind(int kind, int& x, int& y) {
        for (x = 1; x <= 16; ++x)
            for (y = 1; y <= 8; ++y)
                if (TrapTypeAt(x, y) == kind) return;
        FAIL() << "no square of trap kind " << kind;
    }
    // The hero stands on a trap of the kind, healthy with `hp` hit points.
    void StandOnTrap(int kind, int feature, int& x, int& y, int hp = 60) {
        SquareOfKind(kind, x, y);
        Player.pcx = Player.LastPlayerX = x;
        Player.pcy = Player.LastPlayerY = y;
        Player.MaxHitPointsBonus = hp;
        Player.PlayerHitPoints = std::min(hp, MaxHitPoints());
        PlaceFeature(x, y, feature);
        UpdateFieldOfView();
    }
    static int CountOfType(int x, int y, int type) {
        int n = 0;
        if (!HasItemsAt(x, y)) return 0;
        for (const ItemListNode* node = ItemsAt(x, y)->next; node != nullptr; node = node->next)
            if (node->item->id == type) n += node->item->quantity;
        return n;
    }
};

TEST_F(TrapEffectTest, AHealthyHeroKeepsOneHitPointFromTheDeepPitUnlessCursedOrDoomed) {
    struct Case {
        uint32_t property;  // an intrinsic of the hero, 0 none
        int hp;
        bool survives;
    };
    // At depth 40 the fall rolls 20d6, more than any of these heroes has.
    const Case cases[] = {
        {0, 30, true},          // at least 20 and a sixth of the maximum
        {kCursed, 30, false},   // the curse takes the mercy away
        {kDoomed, 30, false},
        {0, 19, false},         // too weak for the rule
    };
    for (const Case& c : cases) {
        Player.IntrinsicBits = c.property;
        Player.LevelTable[3][0].depth = 40;
        int x = 0, y = 0;
        StandOnTrap(kTrapPit, kFeatureHiddenTrap, x, y, c.hp);
        Player.InPit = 0;
        DeliberateTrapUse = 1;  // no sense, no jump back
        TriggerTrap(x, y);
        DeliberateTrapUse = 0;
        EXPECT_EQ(Player.PlayerHitPoints > 0, c.survives) << c.property << " " << c.hp;
        if (c.survives) {
            EXPECT_EQ(Player.PlayerHitPoints, 1);
        }
        EXPECT_EQ(FeatureAt(x, y), kFeaturePit);
        EXPECT_EQ(Player.InPit, 1);
    }
}

TEST_F(TrapEffectTest, ABlindHeroFallsIntoThePitTrapWithoutHarmAndIsNotInIt) {
    int x = 0, y = 0;
    StandOnTrap(kTrapPit, kFeatureHiddenTrap, x, y);
    Player.ConditionTimers[kTimerBlind] = 20;
    const int hp = Player.PlayerHitPoints;
    DeliberateTrapUse = 1;
    TriggerTrap(x, y);
    EXPECT_EQ(Player.PlayerHitPoints, hp);
    EXPECT_EQ(Player.InPit, 0);
    EXPECT_EQ(FeatureAt(x, y), kFeaturePit);
}

TEST_F(TrapEffectTest, ArrowsAndSpearsLeaveWhatTheyShot) {
    // Over many shots an arrow trap leaves at most one arrow a shot and a
    // spear trap its spear every time.
    int arrows = 0, spears = 0, shots = 0;
    for (int seed = 1; seed <= 200; ++seed) {
        SeedRandomState(seed);
        ClearItemMap();
        int x = 0, y = 0;
        StandOnTrap(kTrapArrow, kFeatureKnownTrap, x, y);
        TriggerTrap(x, y);
        const int left = CountOfType(x, y, kItemArrow);
        EXPECT_LE(left, 1);
        arrows += left;
        StandOnTrap(kTrapSpear, kFeatureKnownTrap, x, y);
        TriggerTrap(x, y);
        spears += CountOfType(x, y, kItemSpear);
        ++shots;
    }
    EXPECT_GT(arrows, shots / 6);
    EXPECT_LT(arrows, shots / 2);
    EXPECT_EQ(spears, shots);
}

TEST_F(TrapEffectTest, OnANoTeleportLevelTheTeleportTrapBringsDownTheCeiling) {
    Player.LevelTable[3][0].LevelFlags |= kLevelNoTeleport;
    for (int seed = 1; seed <= 30; ++seed) {
        SeedRandomState(seed);
        ClearItemMap();
        int x = 0, y = 0;
        StandOnTrap(kTrapTeleport, kFeatureKnownTrap, x, y);
        TriggerTrap(x, y);
        EXPECT_EQ(Player.pcx, x);
        EXPECT_EQ(Player.pcy, y);
        EXPECT_EQ(FeatureAt(x, y), kFeatureNone);
        EXPECT_EQ(CountOfType(x, y, kItemStone), 1);
    }
}

TEST_F(TrapEffectTest, TheTeleportTrapCarriesTheHeroOffAndIsKnownAfterwards) {
    int x = 0, y = 0;
    StandOnTrap(kTrapTeleport, kFeatureHiddenTrap, x, y);
    TriggerTrap(x, y);
    EXPECT_TRUE(Player.pcx != x || Player.pcy != y);
    EXPECT_TRUE(IsPassable(Player.pcx, Player.pcy));
    EXPECT_EQ(FeatureAt(x, y), kFeatureKnownTrap);
}

TEST_F(TrapEffectTest, TheSlabIgnoresEveryArmourButTheHelmetAndNeverHeals) {
    struct Case {
        int helmetPV;
        int bodyPV;
        bool hurt;
    };
    const Case cases[] = {
        {0, 50, true},    // body armour does not help against the slab
        {500, 0, false},  // a helmet stronger than the blow: no damage, no healing either
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        Item* helmet = CreateItem(kItemLeatherCap);
        helmet->pv_mod = c.helmetPV;
        PutItemAtBodyPart(kSlotHead, helmet);
        Item* armour = CreateItem(kItemStuddedLeather);
        armour->pv_mod = c.bodyPV;
        PutItemAtBodyPart(kSlotBody, armour);
        int x = 0, y = 0;
        StandOnTrap(kTrapFallingSlab, kFeatureKnownTrap, x, y, 200);
        const int hp = Player.PlayerHitPoints;
        DeliberateTrapUse = 1;  // no Mana sense
        TriggerTrap(x, y);
        DeliberateTrapUse = 0;
        if (c.hurt) {
            EXPECT_LT(Player.PlayerHitPoints, hp);
        } else {
            EXPECT_EQ(Player.PlayerHitPoints, hp);
        }
        EXPECT_EQ(FeatureAt(x, y), kFeatureNone);
    }
}

TEST_F(TrapEffectTest, WaterPutsOutOneTorchInThree) {
    int out = 0;
    const int tries = 600;
    for (int seed = 1; seed <= tries; ++seed) {
        SeedRandomState(seed);
        HoldLitTorch(true);
        ItemAtBodyPart(kSlotRightHand)->special = 100;  // fuel left
        int x = 0, y = 0;
        StandOnTrap(kTrapWater, kFeatureHiddenTrap, x, y);
        TriggerTrap(x, y);
        if (!ItemAtBodyPart(kSlotRightHand)->lit) ++out;
        EXPECT_EQ(FeatureAt(x, y), kFeatureKnownTrap);
    }
    EXPECT_GT(out, tries / 4);
    EXPECT_LT(out, tries * 5 / 12);
}

TEST_F(TrapEffectTest, AForcedTrapCannotBeSidesteppedOrDodged) {
    // An acid trap the hero sets off himself always burns him, whatever his
    // Dexterity; walking onto the known trap he may sidestep it.
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 99;
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 99;
    int burnt = 0, spared = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        SeedRandomState(seed);
        int x = 0, y = 0;
        StandOnTrap(kTrapAcid, kFeatureKnownTrap, x, y);
        DeliberateTrapUse = 1;
        int hp = Player.PlayerHitPoints;
        ExecuteTrap(x, y);
        if (Player.PlayerHitPoints < hp) ++burnt;
        DeliberateTrapUse = 0;
        StandOnTrap(kTrapAcid, kFeatureKnownTrap, x, y);
        hp = Player.PlayerHitPoints;
        ExecuteTrap(x, y);
        if (Player.PlayerHitPoints == hp) ++spared;
    }
    EXPECT_EQ(burnt, 40);
    EXPECT_GT(spared, 30);
}

TEST_F(TrapEffectTest, AHiddenTrapIsSpottedOrItGoesOffAndStopsTheRun) {
    LearnSkill(kSkillAlertness, 100);
    int x = 0, y = 0;
    int spotted = 0;
    for (int seed = 1; seed <= 100; ++seed) {
        SeedRandomState(seed);
        StandOnTrap(kTrapAlarm, kFeatureHiddenTrap, x, y);
        Player.CommandRepeatActive = 1;
        ExecuteTrap(x, y);
        if (Player.CommandRepeatActive) {
            ++spotted;
            EXPECT_EQ(FeatureAt(x, y), kFeatureKnownTrap);
        }
    }
    // Alertness 100 against 600, with the skill's two retries: about two in five.
    EXPECT_GT(spotted, 25);
    EXPECT_LT(spotted, 60);
    PlaceFeature(x, y, kFeatureNone);
    EXPECT_TRUE(EndsProgramWith([&] { ExecuteTrap(x, y); }, "Invalid call to 'ExecuteTrap'."));
}

class DoorTrapTest : public TrapEffectTest {
protected:
    // A door in the east wall at (17, 4); the hero in front of it at (16, 4),
    // come from (15, 4).
    void SetUp() override {
        TrapEffectTest::SetUp();
        PlaceTile(17, 4, kTileTrappedDoor);
        Player.pcx = Player.LastPlayerX = 16;
        Player.pcy = Player.LastPlayerY = 4;
        Player.PreviousX = 15;
        Player.PreviousY = 4;
        Player.MaxHitPointsBonus = 200;
        Player.PlayerHitPoints = MaxHitPoints();
        UpdateFieldOfView();
    }
    // A level on which the door at (17, 4) holds the kind.
    static void LevelOfDoorKind(int kind) {
        for (int l = 1; l < kDungeonLevels; ++l) {
            Player.mdl = l;
            if (DoorTrapTypeAt(17, 4) == kind) return;
        }
    }
};

TEST_F(DoorTrapTest, AFallingDoorDodgedMovesTheHeroBackAsAStep) {
    LevelOfDoorKind(kDoorTrapFallingDoor);
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 99;
    ExecuteDoorTrap(17, 4);
    EXPECT_EQ(TileAt(17, 4), kTileBrokenDoor);
    // He jumped back to where he came from through the step itself: the trail
    // of the square he left, and sight from the new one.
    EXPECT_EQ(Player.pcx, 15);
    EXPECT_EQ(Player.pcy, 4);
    EXPECT_EQ(Player.PreviousX, 16);
    EXPECT_EQ(PlayerDirectionAt(16, 4), 6);
    EXPECT_TRUE(IsVisible(14, 4));
}

TEST_F(DoorTrapTest, WithNowhereToJumpTheFallingDoorHitsTheHero) {
    LevelOfDoorKind(kDoorTrapFallingDoor);
    PlaceTile(15, 4, kTileRoomWall);
    const int hp = Player.PlayerHitPoints;
    ExecuteDoorTrap(17, 4);
    EXPECT_EQ(Player.pcx, 16);
    EXPECT_LT(Player.PlayerHitPoints, hp);
    EXPECT_NE(std::string(DeathCause()).find("falling door"), std::string::npos);
}

TEST_F(DoorTrapTest, ExplodingRunesAgainstAStrongFireResistanceNeverHeal) {
    LevelOfDoorKind(kDoorTrapExplodingRunes);
    Player.IntrinsicBits = kResistFire | kImmuneFire;
    Player.LevelTable[Player.mdl][0].depth = 1;  // 2d6 at most, less than the resistance
    const int hp = Player.PlayerHitPoints;
    ExecuteDoorTrap(17, 4);
    EXPECT_LE(Player.PlayerHitPoints, hp);
    EXPECT_EQ(TileAt(17, 4), kTileLockedDoor);
}

}  // namespace
}  // namespace varn::test
