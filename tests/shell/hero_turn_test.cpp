/*
 * Checks what happens around a hero's action: death and rescue, ending of repeated commands,
 * telling what lies on the square, and the effects of the square after a turn. Each test arranges
 * the global Player and the map, calls one step of the turn, and reads back the state and the top
 * message row. Keys are queued in advance, since messages and questions take their answers from
 * that queue. State kept outside the Player is reset before and after each test, so a death in one
 * cannot leak into the next.
 */
#include "shell/hero_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/level_builder.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/print.h"
#include "shell/status_rows.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

using test::ScreenRow;

// The hero starts at (1, 1) in a small room whose middle square, (2, 2), is marked d. Tests
// needing other ground lay their own over it.
class HeroTurnTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        ResetHeroTurnState();
        Player.pcl = 10;
        Player.MaxHitPointsBonus = 40;
        test::LayFixture({"#####", "#...#", "#.d.#", "#...#", "#####"});
        StandAt(1, 1);
        // A supply of blanks for prompts that wait for a key during a turn.
        QueueKeys(std::string(30, ' '));
    }
    void TearDown() override {
        // A worn amulet is deleted before the base class takes the level down. The type is
        // negative when nothing is worn, as after a rescue that used the amulet up.
        if (TypeAtBodyPart(kSlotNeck) >= 0) DeleteItemAtBodyPart(kSlotNeck);
        ResetHeroTurnState();
        HeroOnLevelTest::TearDown();
    }
    // The status decides how good the rescue is: 2 is the best, 0 the worst.
    static void WearAmulet(int status) {
        PutItemAtBodyPart(kSlotNeck, CreateItemKnown(170, 1, 1, status));
    }
    // Brings the hero to zero hit points with known values in the counters. A rescue then shows as
    // pcmov 99 and ActionTookTime 0: the fatal turn is taken back.
    static void Die() {
        Player.PlayerHitPoints = 0;
        Player.pcmov = 100;
        Player.ActionTookTime = 1;
        CheckHeroDeath();
    }
};

TEST_F(HeroTurnTest, DeathWithoutRescueIsAnnouncedOnce) {
    Die();
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_EQ(DeathAnnounced, 1);
    EXPECT_EQ(Player.pcst, 1000);
    // The blanks left from the set-up are replaced by three, so the second check starts with a
    // known queue.
    ClearKeyQueue();
    QueueKeys("   ");
    CheckHeroDeath();
    EXPECT_EQ(Player.LifeSavedCount, 0);
}

// With a maximum of 50, the three statuses would leave 50, 25 and 12 hit points, as the division
// drops the remainder. The best one also cures blindness, and the worst costs toughness.
TEST_F(HeroTurnTest, AmuletOfLifeSavingByItsBlessing) {
    struct Case {
        int status;
        int divisor;  // hit points = maximum / divisor
    };
    for (const Case c : {Case{2, 1}, Case{1, 2}, Case{0, 4}}) {
        // The first call closes the set-up that the framework ran, and the framework closes the
        // last one, so set-ups and tear-downs stay paired.
        TearDown();  // each case on a fresh level and a fresh temporary directory
        SetUp();
        Player.ConditionTimers[kTimerBlind] = 9;
        WearAmulet(c.status);
        // Measured with the amulet already on and before the death, so a later difference comes
        // from the rescue.
        const int toughness = EffectiveAttribute(kToughness);
        Die();
        EXPECT_EQ(DeathAnnounced, 0) << c.status;
        EXPECT_EQ(Player.LifeSavedCount, 1) << c.status;
        EXPECT_EQ(Player.pcmov, 99) << c.status;
        EXPECT_EQ(Player.ActionTookTime, 0) << c.status;
        EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints() / c.divisor) << c.status;
        EXPECT_EQ(TypeAtBodyPart(kSlotNeck), -1) << "the amulet crumbles";
        // Compares two truth values: blindness must be gone with status 2 and must remain with the
        // other two.
        EXPECT_EQ(Player.ConditionTimers[kTimerBlind] == 0, c.status == 2) << c.status;
        if (c.status == 0) {
            EXPECT_LE(EffectiveAttribute(kToughness), toughness - 2);
        } else {
            EXPECT_EQ(EffectiveAttribute(kToughness), toughness);
        }
    }
}

// The best amulet is worn throughout, so the lack of a rescue cannot be blamed on its status.
TEST_F(HeroTurnTest, UnavoidableDeathAndOldAgeAreNeverSaved) {
    WearAmulet(2);
    DeathUnavoidable = 1;
    Die();
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_EQ(TypeAtBodyPart(kSlotNeck), 170);  // the amulet stays
    // Cleared so that the second death is refused a rescue by GameEndCode alone. The amulet is
    // still in place from the first.
    DeathUnavoidable = 0;
    Player.GameEndCode = 5;
    Die();
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_EQ(Player.LifeSavedCount, 0);
}

// No amulet is worn here. The rescue is paid for with toughness, from 40 down to 20 or less, and
// with a HitPointDivisor of 2.
TEST_F(HeroTurnTest, NecromancerResistsDeathWhileToughEnough) {
    Player.pcc = kNecromancer;
    Player.pcl = 50;
    Player.CurrentAttributes[kToughness] = Player.MaxAttributes[kToughness] = 40;
    Die();
    EXPECT_EQ(Player.LifeSavedCount, 1);
    EXPECT_EQ(Player.HitPointDivisor, 2);
    // The maximum is read after the rescue, so whatever the price did to it is already included.
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_LE(EffectiveAttribute(kToughness), 20);
}

// Blindness ends a repeated step, command 51, but lets command 61 go on; sleep ends even that one.
TEST_F(HeroTurnTest, PlaceCursorEndsRepeatsTheConditionsForbid) {
    struct Case {
        const char* name;
        int timer;
        int command;
        int stays;
    };
    for (const Case c : {Case{"blind walk", kTimerBlind, 51, 0}, Case{"blind rest", kTimerBlind, 61, 1},
                         Case{"asleep", kTimerAsleep, 61, 0}, Case{"confused", kTimerConfused, 62, 0}}) {
        // The cases share one hero, so a timer left from the case before would end the repeat for
        // the wrong reason.
        Player.ConditionTimers[kTimerBlind] = Player.ConditionTimers[kTimerAsleep] = 0;
        Player.ConditionTimers[kTimerConfused] = 0;
        Player.ConditionTimers[c.timer] = 5;
        Player.CommandRepeatActive = 1;
        CurrentCommand = c.command;
        PlaceCursorForTurn();
        EXPECT_EQ(Player.CommandRepeatActive, c.stays) << c.name;
    }
    // Placing the cursor also brings the last known position up to the present one.
    EXPECT_EQ(Player.LastPlayerX, Player.pcx);
}

TEST_F(HeroTurnTest, DarkSquareIsToldButNotWhileResting) {
    test::LayFixture({"#######", "#ddddd#", "#ddddd#", "#ddddd#", "#######"});
    Player.pcx = 3;
    Player.pcy = 2;
    UpdateFieldOfView();
    // Guards the premise: if the square were lit in either way, the missing message further down
    // would prove nothing.
    ASSERT_FALSE(IsLit(3, 2));
    ASSERT_FALSE(IsTorchLit(3, 2));
    Player.PlayerHitPoints = 10;
    Player.pcmov = 0;
    DescribeSquareContents();
    EXPECT_NE(ScreenRow(0).find("dark"), std::string::npos);
    ClearMessages();
    // Command 61 counts as resting while it repeats; both values are needed to silence the remark.
    Player.CommandRepeatActive = 1;
    CurrentCommand = 61;
    DescribeSquareContents();
    EXPECT_EQ(ScreenRow(0).find("dark"), std::string::npos);
}

// One stack is named in full, while a second on the same square turns the line into a summary.
TEST_F(HeroTurnTest, ItemsOnTheSquareAreTold) {
    Player.PlayerHitPoints = 10;
    UpdateFieldOfView();
    PlaceItemAt(1, 1, CreateItem(37));
    DescribeSquareContents();
    EXPECT_NE(ScreenRow(0).find(" here."), std::string::npos) << ScreenRow(0);
    EXPECT_EQ(ScreenRow(0).find("Several"), std::string::npos) << ScreenRow(0);
    ClearMessages();
    PlaceItemAt(1, 1, CreateItem(283));
    DescribeSquareContents();
    EXPECT_NE(ScreenRow(0).find("Several items"), std::string::npos) << ScreenRow(0);
    DeleteItemsAt(1, 1);
}

// The floor names a stack as the player would, its weight left to the
// inventory screens.
TEST_F(HeroTurnTest, ASingleStackIsNamedWithItsArticleAndWithoutItsWeight) {
    Player.PlayerHitPoints = 10;
    UpdateFieldOfView();
    // The cases differ in grammar: one ration takes an article, three become a heap that still
    // takes "lies", and gold is counted without an article and takes "lie". For the corpse,
    // special holds the monster type, here 1, whose name goes into the line.
    const struct {
        int32_t type;
        int32_t quantity;
        int32_t special;
        std::string line;
    } cases[] = {
        {kItemTravelRation, 1, 0, "A travel ration lies here."},
        {kItemTravelRation, 3, 0, "A heap of 3 travel rations lies here."},
        {kItemGold, 20, 0, "20 gold pieces lie here."},
        {kItemCorpse, 1, 1, std::string("An ") + MonsterTypeName(1) + " corpse lies here."},
    };
    for (const auto& c : cases) {
        Item* item = CreateItem(c.type);
        // The item is known but its status is not, so the expected lines carry the name without a
        // word about the status.
        item->known = 1;
        item->status_known = 0;
        item->quantity = c.quantity;
        item->special = c.special;
        PlaceItemAt(1, 1, item);
        ClearMessages();
        DescribeSquareContents();
        // Only the start of the row is compared, since more may follow on it.
        EXPECT_EQ(ScreenRow(0).substr(0, c.line.size()), c.line) << ScreenRow(0);
        // Left lying, this stack and the next would be told as several items.
        DeleteItemsAt(1, 1);
    }
}

TEST_F(HeroTurnTest, WaterDrownsANonSwimmerAndNamesTheCauseFirst) {
    PlaceTile(2, 2, kTileWater);
    // The last position is set along with the present one, so the turn does not take the hero for
    // someone who has just stepped here.
    Player.pcx = Player.LastPlayerX = 2;
    Player.pcy = Player.LastPlayerY = 2;
    UpdateFieldOfView();
    // No luck may save him: a birthday is not today, and the sequence is fixed
    // whatever the fixture's own set-up drew from it.
    Player.Birthday = static_cast<int16_t>((Player.GameClock[3] + 100) % 360);
    ResetRandomIndices();
    SeedRandomState(test::kWorldSeed);
    SetHitPoints(MaxHitPoints());
    const int before = Player.PlayerHitPoints;
    Player.ActionTookTime = 1;
    RunTurnAfterAction();
    EXPECT_LT(Player.PlayerHitPoints, before);
    EXPECT_STREQ(DeathCause(), "drowned");
    // Breathing water, nothing happens to the hit points.
    Player.IntrinsicBits |= kWaterBreathing;
    SetHitPoints(MaxHitPoints());
    RunTurnAfterAction();
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
}

// An arena fight is settled only while the hero stays in the arena room (a
// room square in the right half of the map); stepping out of it ends the fight.
TEST_F(HeroTurnTest, LeavingTheArenaRoomEndsTheFight) {
    Player.LevelTable[Player.mdl][Player.sdl].linfo = kLevelTypeArena;
    const int w = MapWidth(), h = MapHeight();
    // The room lies wholly in the right half. On a map 80 wide it starts at column 44 and is 31
    // wide, which leaves the last five columns free.
    BuildRoom(w / 2 + 4, h - 10, w - w / 2 - 9, 6);
    SetRoomFlags(RoomAt(w / 2 + 4, h - 10), kRoomArena);
    // The opponent stands in the arena room through all three cases, so the hero's square is what
    // decides between them.
    Monster* fighter = CreateMonster(kMonsterGoblin);
    SetMonsterFlag2(fighter, kMonster2ArenaFighter);
    SetMonsterMapAt(w / 2 + 6, h - 6, fighter);
    // The two corridor squares lie on either side of the middle, at columns 41 and 38 of a map 80
    // wide, and both are outside the room.
    PlaceTile(w / 2 + 1, 2, kTileCorridor);
    PlaceTile(w / 2 - 2, 2, kTileCorridor);
    struct Case {
        const char* where;
        int x, y;
        bool room;
        int32_t fightAfter;
    };
    const Case cases[] = {
        {"in the arena room", w / 2 + 8, h - 7, true, 1},
        {"right half, not a room", w / 2 + 1, 2, false, 0},
        {"left half", w / 2 - 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        Player.pcx = Player.LastPlayerX = c.x;
        Player.pcy = Player.LastPlayerY = c.y;
        // Checks the map itself first; a misplaced square would otherwise look like a wrong rule
        // about the fight.
        ASSERT_EQ(IsRoomSquare(c.x, c.y), c.room) << c.where;
        // Begun anew for each case, because leaving the room ends it.
        Player.InArenaFight = 1;
        Player.ActionTookTime = 1;
        RunTurnAfterAction();
        EXPECT_EQ(Player.InArenaFight, c.fightAfter) << c.where;
    }
}

// The activity runs its turns itself: pcmov grows by three, and ActionTookTime is 0 afterwards so
// that the caller does not spend one more. The flags in use during the activity must be back at 0.
TEST_F(HeroTurnTest, LastingActivityCountsItsTurnsAndOneTurnNeverAsks) {
    Player.PlayerHitPoints = 10;
    const int before = Player.pcmov;
    PassTurnsInterruptibly(3, "go on");
    EXPECT_EQ(Player.pcmov, before + 3);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.InterruptActivity, 0);
    EXPECT_EQ(Player.ItemUpkeepSuspended, 0);
    EXPECT_EQ(ActivityTurnsRunning, 0);
    // An unchanged number of waiting keys proves that a single turn neither asked nor read
    // anything.
    const size_t keys = PendingKeyCount();
    PassTurnsInterruptibly(1, "go on");
    EXPECT_EQ(PendingKeyCount(), keys);
    EXPECT_EQ(Player.pcmov, before + 4);
}

}  // namespace
}  // namespace varn
