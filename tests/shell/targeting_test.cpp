#include "core/curses_layer.h"
#include "shell/targeting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "core/config.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn {
namespace {

// A lit room of 28 x 6 floor squares; the player near its west wall.
//   0         1         2
//   0123456789012345678901234567890
// 0 ##############################
// 1 #............................#
// 2 #............................#
// 3 #.@..........................#
// ...
// 7 ##############################
class TargetingTest : public test::DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        DeleteAllMonsters();
        DoneConfiguration();
        DoneKeymap();  // bindings an earlier test left would be doubled
        DefineStandardKeymap();
        std::vector<std::string> rows(8, "#............................#");
        rows.front() = rows.back() = std::string(30, '#');
        // Perception 12 sees 8 squares far.
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
        test::LayFixture(rows);
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 8; ++y) SetMapFlag(x, y, kMapFlagRoom);
        PlacePlayer(2, 3);
    }
    void TearDown() override {
        ClearKeyQueue();
        DeleteAllMonsters();
        DoneKeymap();
        DoneConfiguration();
        HighlightMode = 0;
        DungeonTest::TearDown();
    }

    static void PlacePlayer(int x, int y) {
        Player.pcx = Player.LastPlayerX = x;
        Player.pcy = Player.LastPlayerY = y;
        UpdateFieldOfView();
    }

    // The first ordinary, visible monster type.
    static int PlainType() {
        static int found = -1;
        for (int t = 0; t < NUM_MONSTER_TYPES && found < 0; ++t) {
            Monster* probe = CreateMonster(t);
            if (MonsterSpecialDefense(probe, kDefenseMimic) == 0 && !MonsterTypeIsUnique(t) &&
                t != kMonsterInvisibleStalker)
                found = t;
            DeleteMonster(&probe);
        }
        return found;
    }

    static int32_t Put(int x, int y, int attitude = kAttitudeStandard) {
        Monster* m = CreateMonster(PlainType());
        m->invisibleTimer = 0;
        m->attitude = attitude;
        m->tactic = kTacticWait;
        m->tacticTarget = kTargetNone;
        PutMonsterAt(x, y, &m);
        Monster* placed = MonsterMapAt(x, y);
        EXPECT_NE(placed, nullptr);
        return placed != nullptr ? placed->id : -1;
    }

    static std::pair<int, int> Select(const std::string& keys, int range = 5, int companions = 0) {
        ClearKeyQueue();
        QueueKeys(keys);
        int x = -7, y = -7;
        SelectTarget(x, y, range, companions);
        return {x, y};
    }

    // The standard keymap binds t, T, m, M, z and Z to commands of their own;
    // this one binds only the moves, so those keys arrive unbound.
    static void UseMovesOnlyKeymap() {
        DoneKeymap();
        for (const char* line : {"MON:8", "MNE:9", "MOE:6", "MSE:3", "MOS:2", "MSW:1", "MOW:4", "MNW:7"})
            ParseKeymapLine(line, -1);
    }

    static std::string SnapshotRow(const std::string& snapshot, int row) {
        std::istringstream in(snapshot);
        std::string line;
        for (int y = 0; y <= row; ++y)
            if (!std::getline(in, line)) return "";
        return line;
    }
};

using Square = std::pair<int, int>;

TEST_F(TargetingTest, CursorMovesChoosesAndCancelsUnderBothKeymaps) {
    struct Case {
        const char* keys;
        Square player;
        Square result;
    };
    const std::vector<Case> cases = {
        {"t", {2, 3}, {2, 3}},
        {"T", {2, 3}, {2, 3}},
        {"66t", {2, 3}, {4, 3}},
        {"3332t", {2, 3}, {5, 7}},
        {"96\\St", {2, 3}, {4, 2}},  // the blank does nothing
        {"+-t", {2, 3}, {2, 3}},     // no monsters: nothing to cycle
        {"mMt", {2, 3}, {2, 3}},     // no monster to recall: ignored
        {"66z", {2, 3}, {-1, -1}},
        {"6Z", {2, 3}, {-1, -1}},
        {"666", {2, 3}, {-1, -1}},  // keys run out: Escape
        // The cursor stays on the map; a diagonal that would leave it does nothing.
        {"7777184t", {1, 1}, {0, 0}},
        {"2222223t", {1, 18}, {1, 19}},
        {"6663997t", {77, 5}, {78, 4}},
    };
    for (const bool movesOnly : {false, true}) {
        if (movesOnly) UseMovesOnlyKeymap();
        for (const Case& c : cases) {
            Player.pcx = c.player.first;
            Player.pcy = c.player.second;
            EXPECT_EQ(Select(c.keys), c.result) << c.keys << (movesOnly ? " (moves only)" : " (standard)");
            EXPECT_EQ(Player.LastTarget, -1) << c.keys;
        }
    }
}

TEST_F(TargetingTest, EscapeKeyCancelsWhetherOrNotZIsBound) {
    ASSERT_NE(CommandForSequence("Z"), UnboundCommand);  // the standard keymap binds it
    for (const bool movesOnly : {false, true}) {
        if (movesOnly) {
            UseMovesOnlyKeymap();
            ASSERT_EQ(CommandForSequence("Z"), UnboundCommand);
        }
        ClearKeyQueue();
        QueueKeys("6");
        QueueKeyCodes({27, ' ', 't'});
        int x = 0, y = 0;
        SelectTarget(x, y, 5, 0);
        EXPECT_EQ(x, -1) << movesOnly;
        EXPECT_EQ(y, -1) << movesOnly;
        EXPECT_EQ(PendingKeyCount(), 2u);  // the keys after Escape were never read
    }
}

TEST_F(TargetingTest, PlusAndMinusCycleTheVisibleMonstersNearestFirst) {
    const int32_t a = Put(4, 3);   // distance 4
    const int32_t b = Put(8, 3);  // distance 12
    const int32_t c = Put(2, 6);   // distance 6
    const int32_t unseen = Put(5, 5);
    FindMonsterById(unseen)->invisibleTimer = 40;  // never in the list

    struct Case {
        const char* keys;
        Square result;
        int32_t lock;
    };
    const std::vector<Case> cases = {
        {"+t", {4, 3}, a},
        {"++t", {2, 6}, c},
        {"+++t", {8, 3}, b},
        {"++++t", {4, 3}, a},  // wraps
        {"-t", {8, 3}, b},     // from no place in the list to the last
        {"+-t", {8, 3}, b},    // from the first back to the last
        {"++-t", {4, 3}, a},
    };
    for (const Case& k : cases) {
        Player.LastTarget = -1;
        EXPECT_EQ(Select(k.keys), k.result) << k.keys;
        EXPECT_EQ(Player.LastTarget, k.lock) << k.keys;
    }
    // Moving off the monster and cycling continues from the list place.
    Player.LastTarget = -1;
    EXPECT_EQ(Select("+88+t"), Square(2, 6));
}

TEST_F(TargetingTest, LockIsKeptByFloorChoicesAndLostWithItsMonster) {
    const int32_t a = Put(4, 3);
    const int32_t b = Put(8, 3);

    EXPECT_EQ(Select("++t"), Square(8, 3));
    EXPECT_EQ(Player.LastTarget, b);
    // Next time the cursor starts on the locked monster, and cycling goes on
    // from its place in the list.
    EXPECT_EQ(Select("t"), Square(8, 3));
    EXPECT_EQ(Select("+t"), Square(4, 3));
    EXPECT_EQ(Player.LastTarget, a);
    // A floor square keeps the lock; so does cancelling.
    EXPECT_EQ(Select("6t"), Square(5, 3));
    EXPECT_EQ(Player.LastTarget, a);
    EXPECT_EQ(Select("6z"), Square(-1, -1));
    EXPECT_EQ(Player.LastTarget, a);

    // Out of sight: the lock stays, but the cursor starts on the player.
    FindMonsterById(a)->invisibleTimer = 30;
    EXPECT_EQ(Select("t"), Square(2, 3));
    EXPECT_EQ(Player.LastTarget, a);
    FindMonsterById(a)->invisibleTimer = 0;

    // Gone from the level: the lock goes at the next targeting.
    DeleteMonsterAt(4, 3);
    EXPECT_EQ(Select("z"), Square(-1, -1));
    EXPECT_EQ(Player.LastTarget, -1);
    EXPECT_EQ(Select("t"), Square(2, 3));
}

TEST_F(TargetingTest, AutoLockNearestStartsOnTheNearestVisibleMonster) {
    SetConfigValue("Auto_Lock_Nearest", "true", 1);
    EXPECT_EQ(Select("t"), Square(2, 3));  // nobody there: the player's square

    const int32_t far = Put(8, 3);
    const int32_t near = Put(2, 6);
    EXPECT_EQ(Select("t"), Square(2, 6));
    EXPECT_EQ(Player.LastTarget, near);
    EXPECT_EQ(Select("+t"), Square(8, 3));  // it counts as the first of the list

    // A lock beats the nearest; choosing a floor square keeps it.
    EXPECT_EQ(Select("t"), Square(8, 3));
    EXPECT_EQ(Select("4t"), Square(7, 3));
    EXPECT_EQ(Player.LastTarget, far);

    // A locked monster out of sight gives way to the nearest one.
    FindMonsterById(far)->invisibleTimer = 30;
    EXPECT_EQ(Select("t"), Square(2, 6));
    EXPECT_EQ(Player.LastTarget, near);
}

TEST_F(TargetingTest, CompanionsAreCycledApartFromTheOthers) {
    const int32_t foe = Put(4, 3);
    const int32_t friend1 = Put(8, 3, kAttitudeCompanion);
    const int32_t friend2 = Put(2, 6, kAttitudeCompanion);

    EXPECT_EQ(Select("+t", 5, 1), Square(2, 6));
    EXPECT_EQ(Player.LastTarget, friend2);
    // From the locked companion the list goes on to the other and wraps.
    EXPECT_EQ(Select("++t", 5, 1), Square(2, 6));
    Player.LastTarget = -1;
    EXPECT_EQ(Select("++t", 5, 1), Square(8, 3));
    EXPECT_EQ(Player.LastTarget, friend1);
    Player.LastTarget = -1;
    EXPECT_EQ(Select("++t", 5, 0), Square(4, 3));  // one foe only: wraps onto it
    EXPECT_EQ(Player.LastTarget, foe);

    // A foe locked when companions are wanted loses the lock.
    EXPECT_EQ(Select("z", 5, 1), Square(-1, -1));
    EXPECT_EQ(Player.LastTarget, -1);
}

TEST_F(TargetingTest, LegendAndTheNameOfTheMonsterUnderTheCursor) {
    struct Case {
        int attitude, tactic, tacticTarget;
        uint32_t flags;
        const char* standing;
        bool fleeing;
    };
    const std::vector<Case> cases = {
        {kAttitudeAggravated, kTacticWait, kTargetNone, 0, "(enemy", false},
        {kAttitudeStandard, kTacticAttack, kTargetPlayer, 0, "(enemy", false},
        {kAttitudeStandard, kTacticAttack, 3, 0, "(unfriendly", false},  // attacking someone else
        {kAttitudeSlightlyAggravated, kTacticFlee, kTargetPlayer, 0, "(hostile", true},
        {kAttitudeCompanion, kTacticWait, kTargetNone, 0, "(companion", false},
        {kAttitudeCompanion, kTacticWait, kTargetNone, kMonsterUndeadServant, "(bound servant", false},
        {kAttitudePeaceful, kTacticFlee, kTargetNone, 0, "(neutral", true},
    };
    for (const Case& c : cases) {
        DeleteAllMonsters();
        Player.LastTarget = Put(6, 3, c.attitude);
        Monster* m = FindMonsterById(Player.LastTarget);
        m->tactic = static_cast<uint8_t>(c.tactic);
        m->tacticTarget = c.tacticTarget;
        m->flags |= c.flags;
        // The cursor starts on the locked monster; the second key reads with
        // the cursor moved off it.
        Select("4t", 5, c.attitude == kAttitudeCompanion);
        const std::vector<std::string>& shots = VirtualKeySnapshots();
        ASSERT_GE(shots.size(), 2u);
        const std::string legend = SnapshotRow(shots[0], 0);
        const std::string name = SnapshotRow(shots[0], 1);
        EXPECT_NE(legend.find("[T]"), std::string::npos) << legend;
        EXPECT_NE(legend.find("[M]"), std::string::npos) << legend;
        EXPECT_NE(legend.find("[+]"), std::string::npos) << legend;
        EXPECT_NE(legend.find("[-]"), std::string::npos) << legend;
        EXPECT_NE(legend.find("[Z]"), std::string::npos) << legend;
        EXPECT_NE(name.find(c.standing), std::string::npos) << c.standing << ": " << name;
        EXPECT_EQ(name.find("flee") != std::string::npos, c.fleeing) << name;
        // Off the monster: no information key and no name.
        EXPECT_EQ(SnapshotRow(shots[1], 0).find("[M]"), std::string::npos) << SnapshotRow(shots[1], 0);
        EXPECT_EQ(SnapshotRow(shots[1], 1), "");
        // The rows are clear again afterwards.
        EXPECT_EQ(test::ScreenRow(0), "");
        EXPECT_EQ(test::ScreenRow(1), "");
    }

    // With nobody to cycle through the legend offers no [+] and no [-].
    DeleteAllMonsters();
    Player.LastTarget = -1;
    Select("t");
    const std::string bare = SnapshotRow(VirtualKeySnapshots().at(0), 0);
    EXPECT_NE(bare.find("[T]"), std::string::npos) << bare;
    EXPECT_EQ(bare.find("[+]"), std::string::npos) << bare;
    EXPECT_EQ(bare.find("[M]"), std::string::npos) << bare;
}

TEST_F(TargetingTest, MonsterDisguisedAsAnItemIsNoTarget) {
    int mimic = -1;
    for (int t = 0; t < NUM_MONSTER_TYPES && mimic < 0; ++t) {
        Monster* probe = CreateMonster(t);
        if (MonsterSpecialDefense(probe, kDefenseMimic)) mimic = t;
        DeleteMonster(&probe);
    }
    ASSERT_GE(mimic, 0);
    Monster* m = CreateMonster(mimic);
    m->invisibleTimer = 0;
    m->attitude = kAttitudeAmbushing;
    PutMonsterAt(4, 3, &m);
    ASSERT_NE(MonsterMapAt(4, 3), nullptr);
    SetConfigValue("Auto_Lock_Nearest", "true", 1);
    EXPECT_EQ(Select("+t"), Square(2, 3));  // not in the list, the cursor stays home
    EXPECT_EQ(Select("66t"), Square(4, 3));
    const std::string onIt = SnapshotRow(VirtualKeySnapshots().at(2), 0);
    EXPECT_EQ(onIt.find("[M]"), std::string::npos) << onIt;
    EXPECT_EQ(SnapshotRow(VirtualKeySnapshots().at(2), 1), "");
}

// The path drawn while choosing, on row 3 of the map (screen row 5).
TEST_F(TargetingTest, PathIsDrawnWhileChoosingAndErasedAfter) {
    const std::string before = test::ScreenRow(5);
    Select("666666t", 2);
    const std::vector<std::string>& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 7u);
    EXPECT_EQ(SnapshotRow(shots[0], 5), before);  // the cursor starts home: no path
    EXPECT_EQ(SnapshotRow(shots[1], 5).substr(0, 5), "#.@X.");
    EXPECT_EQ(SnapshotRow(shots[6], 5).substr(0, 9), "#.@*****X");
    EXPECT_EQ(test::ScreenRow(5), before);
}

class TraceTargetLineTest : public TargetingTest {
protected:
    static std::string Glyphs(int x, int y, int length) {
        std::string out;
        for (int i = 0; i < length; ++i) out.push_back(VirtualCharAt(x + i, y + 2));
        return out;
    }
};

TEST_F(TraceTargetLineTest, RangeColoursEndMarkAndStopAtSeenWalls) {
    PlaceTile(7, 3, kTileRoomWall);
    UpdateFieldOfView();
    const std::string row = test::ScreenRow(5);

    struct Case {
        int x1, range;
        const char* glyphs;   // from column 3 on, one square past the path
        const char* colours;  // the squares of the path
    };
    const std::vector<Case> cases = {
        {5, 5, "**X.", "eee"},
        {6, 2, "***X#", "ee44"},
        {6, 0, "***X#", "4444"},
        {20, 40, "****X.", "eeeee"},  // the wall ends the line
        {7, 1, "****X.", "e4444"},
    };
    for (const Case& c : cases) {
        TraceTargetLine(2, 3, c.x1, 3, c.range, 1);
        const std::string colours = c.colours;
        EXPECT_EQ(Glyphs(3, 3, static_cast<int>(std::string(c.glyphs).size())), c.glyphs)
            << c.x1 << " range " << c.range;
        EXPECT_EQ(test::RowColours(3, 5, static_cast<int>(colours.size())), colours) << c.x1 << " range " << c.range;
        TraceTargetLine(2, 3, c.x1, 3, c.range, 0);
        EXPECT_EQ(test::ScreenRow(5), row) << c.x1;
    }

    // Nothing is drawn towards the own square.
    TraceTargetLine(2, 3, 2, 3, 5, 1);
    EXPECT_EQ(test::ScreenRow(5), row);
}

TEST_F(TraceTargetLineTest, UnseenSquaresAreGreyAndDoNotStopTheLine) {
    PlaceTile(7, 3, kTileRoomWall);
    Player.ConditionTimers[kTimerBlind] = 5;
    UpdateFieldOfView();
    ASSERT_FALSE(IsInView(7, 3));
    TraceTargetLine(2, 3, 14, 3, 20, 1);
    EXPECT_EQ(Glyphs(3, 3, 12), "***********X");
    EXPECT_EQ(test::RowColours(3, 5, 12), "777777777777");
    TraceTargetLine(2, 3, 14, 3, 20, 0);
    EXPECT_EQ(Glyphs(3, 3, 12).find('*'), std::string::npos);

    // In highlight mode the path stands on the highlighted background (the
    // map itself highlights only what is in view).
    HighlightMode = 1;
    TraceTargetLine(2, 3, 5, 3, 20, 1);
    EXPECT_EQ(VirtualCellAt(4, 5).inverse, 1);
    TraceTargetLine(2, 3, 5, 3, 20, 0);
    EXPECT_EQ(VirtualCellAt(4, 5).inverse, 0);
    // Off the map the line ends at the edge.
    TraceTargetLine(2, 3, -5, 3, 20, 1);
    EXPECT_EQ(VirtualCharAt(0, 5), '*');
}

}  // namespace
}  // namespace varn
