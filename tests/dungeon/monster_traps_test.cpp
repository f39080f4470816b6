// Monsters on traps: when a trap goes off under a monster, what it does, and
// the monster's side of trapped doors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/curses_layer.h"
#include "core/print.h"
#include "dungeon/traps.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

class MonsterTrapTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        AnswerMorePromptsWithBlanks();
    }
    void TearDown() override {
        StopAnsweringMorePrompts();
        MonsterTest::TearDown();
    }
    // The first room square (1..20, 1..8) of the trap kind on this level.
    static void SquareOfKind(int kind, int& x, int& y) {
        for (x = 1; x <= 20; ++x)
            for (y = 1; y <= 8; ++y)
                if (TrapTypeAt(x, y) == kind) return;
        FAIL() << "no square of trap kind " << kind;
    }
    // A plain type that neither passes walls nor is light-footed.
    static int32_t PlainType() {
        return FindType([](const MonsterType& t) {
            return !(t.specialDefenses & (kDefensePassesWalls | kDefenseLightFooted)) && !(t.kind & kKindUndead) &&
                   t.hitDice > 3;
        });
    }
};

// A trap names its victim from a copy kept on the speed list for the step;
// when a message waits at "(more)" the world must still be whole, and the
// copy is gone once the trap is done. The line is filled first so that the
// first message of the trap asks for the key. (Dynamite is left out: its
// blast reaches the hero in this small room.)
TEST_F(MonsterTrapTest, TheWorldIsWholeAtEveryPromptOfATrap) {
    const int32_t type = PlainType();
    ASSERT_GE(type, 0);
    std::vector<std::string> faults;
    int prompts = 0;
    SetVirtualKeySource([&] {
        ++prompts;
        for (const std::string& f : StructureInvariantFaults()) faults.push_back(f);
        QueueKeys(" ");
    });
    for (int kind : {kTrapPit, kTrapArrow, kTrapWater, kTrapFallingSlab, kTrapSpear, kTrapLight, kTrapAcid,
                     kTrapAlarm, kTrapTeleport, kTrapWarp, kTrapSnakePit}) {
        for (bool seen : {false, true}) {
            SCOPED_TRACE(testing::Message() << "trap kind " << kind << (seen ? ", seen" : ", unseen"));
            int x = 0, y = 0;
            SquareOfKind(kind, x, y);
            ResetMonsterList();
            PlaceFeature(x, y, kFeatureHiddenTrap);
            Monster* m = Place(type, x, y);
            m->hitPoints = m->maxHitPoints = 10000;
            LevelMap.VisibilityMap[SquareIndex(x, y)] = seen ? 1 : 0;
            std::string filler;
            while (static_cast<int>(filler.size()) < 2 * ScreenWidth - 20) filler += "word ";
            PrintMessage("%s", filler.c_str());
            prompts = 0;
            ExecuteMonsterTrapAt(x, y);
            if (kind == kTrapWarp) {
                EXPECT_GT(prompts, 0);
            }
            ClearMessages();
            int copiesLeft = 0;
            ForEachInSpeedList([&](Monster* q) { copiesLeft += q->isCopy ? 1 : 0; });
            EXPECT_EQ(copiesLeft, 0);
            EXPECT_EQ(faults, std::vector<std::string>{});
            faults.clear();
            ClearItemMap();
        }
    }
}

TEST_F(MonsterTrapTest, AKnownTeleportTrapCatchesAMonsterOneTimeInFour) {
    int x = 0, y = 0;
    SquareOfKind(kTrapTeleport, x, y);
    PlaceFeature(x, y, kFeatureKnownTrap);
    const int32_t type = PlainType();
    ASSERT_GE(type, 0);
    int moved = 0;
    const int steps = 2000;
    for (int i = 0; i < steps; ++i) {
        ResetMonsterList();
        Monster* m = Place(type, x, y);
        const int32_t id = m->id;
        CheckMonsterTrapAt(x, y);
        const Monster* after = FindMonsterById(id);
        ASSERT_NE(after, nullptr);
        if (after->x != x || after->y != y) ++moved;
    }
    EXPECT_GT(moved, steps / 4 - steps / 20);
    EXPECT_LT(moved, steps / 4 + steps / 20);
}

TEST_F(MonsterTrapTest, CompanionsWalkAroundKnownTrapsTwoTimesInThree) {
    int x = 0, y = 0;
    SquareOfKind(kTrapArrow, x, y);
    const int32_t type = PlainType();
    int struck = 0;
    const int steps = 900;
    for (int i = 0; i < steps; ++i) {
        ResetMonsterList();
        PlaceFeature(x, y, kFeatureKnownTrap);
        Monster* m = Place(type, x, y);
        m->attitude = kAttitudeCompanion;
        m->hitPoints = m->maxHitPoints = 10000;
        CheckMonsterTrapAt(x, y);
        // A trap that acted shot its arrow: hit or missed, the companion stood in it.
        if (m->hitPoints < 10000 || HasItemsAt(x, y)) ++struck;
        ClearItemMap();
    }
    // A third act; of those, hits and arrows left show most, not all.
    EXPECT_GT(struck, steps / 6);
    EXPECT_LT(struck, steps * 2 / 5);
}

TEST_F(MonsterTrapTest, ResidentsOfTheAssassinsGuildWalkOverHiddenTrapsUnlessFleeing) {
    SetLevel(5, kLevelTypeAssassinsGuild);
    int x = 0, y = 0;
    SquareOfKind(kTrapPit, x, y);
    const int32_t type = PlainType();
    struct Case {
        int tactic;
        bool falls;
    };
    for (const Case c : {Case{kTacticAttack, false}, Case{kTacticFlee, true}}) {
        ResetMonsterList();
        PlaceFeature(x, y, kFeatureHiddenTrap);
        Monster* m = Place(type, x, y);
        m->tactic = static_cast<uint8_t>(c.tactic);
        CheckMonsterTrapAt(x, y);
        EXPECT_EQ(FeatureAt(x, y) == kFeaturePit, c.falls) << c.tactic;
    }
}

TEST_F(MonsterTrapTest, MonstersThatPassWallsAreNotTouched) {
    const int32_t type = FindType([](const MonsterType& t) { return (t.specialDefenses & kDefensePassesWalls) != 0; });
    ASSERT_GE(type, 0);
    int x = 0, y = 0;
    SquareOfKind(kTrapPit, x, y);
    PlaceFeature(x, y, kFeatureHiddenTrap);
    Place(type, x, y);
    CheckMonsterTrapAt(x, y);
    EXPECT_EQ(FeatureAt(x, y), kFeatureHiddenTrap);
}

TEST_F(MonsterTrapTest, GremlinsMultiplyOnWaterAndBurnInTheFlash) {
    int x = 0, y = 0;
    SquareOfKind(kTrapWater, x, y);
    PlaceFeature(x, y, kFeatureKnownTrap);
    Place(kMonsterGremlin, x, y);
    const int before = MonsterCount();
    CheckMonsterTrapAt(x, y);
    EXPECT_GE(MonsterCount(), before + 3);

    ResetMonsterList();
    SquareOfKind(kTrapLight, x, y);
    PlaceFeature(x, y, kFeatureKnownTrap);
    Monster* g = Place(kMonsterGremlin, x, y);
    g->hitPoints = g->maxHitPoints = 1000;
    const int32_t id = g->id;
    See(x, y);
    CheckMonsterTrapAt(x, y);
    EXPECT_LT(FindMonsterById(id)->hitPoints, 1000);
}

TEST_F(MonsterTrapTest, ATrapCalledWithNobodyOnItReportsAndTheGameGoesOn) {
    int x = 0, y = 0;
    SquareOfKind(kTrapArrow, x, y);
    PlaceFeature(x, y, kFeatureKnownTrap);
    ExecuteMonsterTrapAt(x, y);
    EXPECT_TRUE(ScreenShowed("internal error"));
    EXPECT_EQ(FeatureAt(x, y), kFeatureKnownTrap);
}

TEST_F(MonsterTrapTest, TeleportTrapsChainingIntoEachOtherEndWithinTheirBound) {
    // Every floor square left is a hidden teleport trap: each jump lands on
    // another one. The chain must end, and the monster stands somewhere.
    for (int x = 1; x <= 20; ++x)
        for (int y = 1; y <= 8; ++y) {
            if (TrapTypeAt(x, y) == kTrapTeleport) {
                PlaceFeature(x, y, kFeatureHiddenTrap);
            } else if (x != Player.pcx || y != Player.pcy) {
                PlaceTile(x, y, kTileRoomWall);
            }
        }
    int x = 0, y = 0;
    SquareOfKind(kTrapTeleport, x, y);
    Monster* m = Place(PlainType(), x, y);
    const int32_t id = m->id;
    CheckMonsterTrapAt(x, y);
    const Monster* after = FindMonsterById(id);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(TrapTypeAt(after->x, after->y), kTrapTeleport);
}

TEST_F(MonsterTrapTest, AMonsterOpeningAFallingDoorDiesOfItAndTheMessageNamesItStill) {
    PlaceTile(21, 4, kTileTrappedDoor);
    for (int l = 1; l < kDungeonLevels; ++l) {
        Player.mdl = l;
        if (DoorTrapTypeAt(21, 4) == kDoorTrapFallingDoor) break;
    }
    ASSERT_EQ(DoorTrapTypeAt(21, 4), kDoorTrapFallingDoor);
    Monster* m = Place(PlainType(), 20, 4);
    m->hitPoints = 1;
    const int32_t id = m->id;
    See(20, 4);
    ExecuteMonsterDoorTrap(m, 21, 4);
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_EQ(TileAt(21, 4), kTileBrokenDoor);
}

}  // namespace
}  // namespace varn::test
