// What monsters perceive, how they notice the player and spread alarms, how
// they are moved and teleported, and the tracker's path search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "core/helpers.h"
#include "core/random.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_path.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"

namespace varn::test {
namespace {

constexpr int32_t kFairy = 76;  // sees invisible

class PerceptionTest : public BehaviourTest {};

// Rows differ from the first in one or two conditions, and each pass rebuilds light, view, wall,
// timer and monster, so no row depends on the one before it. The hero stands on (2, 2), so the
// goblin on (6, 2) looks four columns west along row 2.
TEST_F(PerceptionTest, WhenAMonsterSeesThePlayer) {
    enum Setting { kLit, kDark, kDarkButInView };
    struct Case {
        const char* what;
        int type;
        int x, y;
        Setting light;
        bool playerInvisible;
        bool attackedByPlayer;
        bool blind;
        bool wallBetween;
        bool sees;
    };
    // Three rows share an invisible hero on a lit floor: the plain goblin misses him, the goblin
    // carrying kMonsterSeesInvisiblePlayer sees him, and the fairy sees him by its type. The dark
    // rows split in the same way: the goblin needs the hero to see its square, the fruit bat does
    // not.
    const Case cases[] = {
        {"a goblin in the lit room", kGoblin, 6, 2, kLit, false, false, false, false, true},
        {"a blind goblin", kGoblin, 6, 2, kLit, false, false, true, false, false},
        {"a goblin beyond its range", kGoblin, 20, 8, kLit, false, false, false, false, false},
        {"a goblin behind a wall", kGoblin, 6, 2, kLit, false, false, false, true, false},
        {"a goblin and an invisible hero", kGoblin, 6, 2, kLit, true, false, false, false, false},
        {"a goblin the invisible hero attacked", kGoblin, 6, 2, kLit, true, true, false, false, true},
        {"a fairy and an invisible hero", kFairy, 6, 2, kLit, true, false, false, false, true},
        {"a goblin in the dark", kGoblin, 6, 2, kDark, false, false, false, false, false},
        {"a goblin in the dark on a square the hero sees", kGoblin, 6, 2, kDarkButInView, false, false, false, false, true},
        {"a fruit bat in the dark", kFruitBat, 6, 2, kDark, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMonsterList();
        for (int x = 1; x <= 20; ++x)
            for (int y = 1; y <= 8; ++y) {
                SetLit(x, y, c.light == kLit);
                // Clearing the view has to come before the See call below. Otherwise squares left
                // in view by an earlier row could make the plain dark case pass for the wrong
                // reason.
                LevelMap.VisibilityMap[SquareIndex(x, y)] = 0;
            }
        PlaceTile(4, 2, c.wallBetween ? kTileRoomWall : kTileRoomFloor);
        if (c.light == kDarkButInView) See(c.x, c.y);
        Player.ConditionTimers[kTimerInvisible] = c.playerInvisible ? 10 : 0;
        Monster* m = Put(c.type, c.x, c.y, kAttitudeAggravated);
        // The flag stands in for an attack by the hero, so the row tests what the flag does and
        // not how it comes to be set.
        if (c.attackedByPlayer) m->flags |= kMonsterSeesInvisiblePlayer;
        m->blindTimer = c.blind ? 5 : 0;
        EXPECT_EQ(MonsterSeesPlayer(m), c.sees);
    }
    Player.ConditionTimers[kTimerInvisible] = 0;
}

// A square is seen along the line to it: every step one the monster could
// walk, or water, which it looks over, and lit unless it sees in the dark.
TEST_F(PerceptionTest, AMonsterSeesASquareAlongALineItCouldWalk) {
    enum Between { kFloor, kWall, kWater, kDarkFloor };
    struct Case {
        const char* what;
        int type;
        int tx, ty;
        Between between;  // what lies on (4, 2)
        bool sees;
    };
    // The target square counts as a step of the line, but the monster's own square does not. That
    // is why a wall on (4, 2) hides the wall square itself, yet leaves (5, 2) and (6, 2) visible.
    // The diagonal row runs from (6, 2) to (2, 4) and crosses column 4 at (4, 3), so it passes
    // below the wall.
    const Case cases[] = {
        {"its own square", kGoblin, 6, 2, kWall, true},
        {"along a lit row", kGoblin, 2, 2, kFloor, true},
        {"the square next to it", kGoblin, 5, 2, kWall, true},
        {"behind a wall", kGoblin, 2, 2, kWall, false},
        {"on the wall itself", kGoblin, 4, 2, kWall, false},
        {"over water", kGoblin, 2, 2, kWater, true},
        {"over a dark square", kGoblin, 2, 2, kDarkFloor, false},
        {"over a dark square, seeing in the dark", kFruitBat, 2, 2, kDarkFloor, true},
        {"a diagonal past the wall", kGoblin, 2, 4, kWall, true},
        {"off the map", kGoblin, -1, 2, kFloor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMonsterList();
        for (int x = 1; x <= 20; ++x)
            for (int y = 1; y <= 8; ++y) SetLit(x, y, true);
        PlaceTile(4, 2, c.between == kWall ? kTileRoomWall : c.between == kWater ? kTileWater : kTileRoomFloor);
        // This must follow the loop that lights the room. The dark case is an ordinary floor tile
        // whose light alone is taken away, so nothing but darkness can stop the look.
        SetLit(4, 2, c.between != kDarkFloor);
        Monster* m = Put(c.type, 6, 2, kAttitudeAggravated);
        // With kTargetSquare the target is the pair targetX and targetY instead of a monster or
        // the hero, which lets a row aim at bare floor, at a wall or off the map.
        m->tacticTarget = kTargetSquare;
        m->targetX = c.tx;
        m->targetY = c.ty;
        EXPECT_EQ(MonsterSeesTarget(m), c.sees);
    }
}

TEST_F(PerceptionTest, FriendlyAndHostileByAttitudeAndPlan) {
    struct Case {
        int32_t attitude;
        int goal, goalTarget, tactic, tacticTarget;
        bool friendly;
    };
    // A calm attitude counts as friendly until the goal or the tactic is an attack on the player;
    // either one is enough. An attack on monster 7 leaves it friendly, and an aggravated one is
    // hostile without any plan. The companion row expects hostile although it merely follows the
    // player.
    const Case cases[] = {
        {kAttitudePeaceful, kGoalIdle, kTargetNone, kTacticWander, kTargetNone, true},
        {kAttitudeStandard, kGoalIdle, kTargetNone, kTacticWait, kTargetNone, true},
        {kAttitudeFriendly, kGoalIdle, kTargetNone, kTacticWander, kTargetNone, true},
        {kAttitudeStandard, kGoalAttack, kTargetPlayer, kTacticWait, kTargetNone, false},
        {kAttitudeFriendly, kGoalIdle, kTargetNone, kTacticAttack, kTargetPlayer, false},
        {kAttitudeStandard, kGoalAttack, 7, kTacticAttack, 7, true},
        {kAttitudeAggravated, kGoalIdle, kTargetNone, kTacticWait, kTargetNone, false},
        {kAttitudeCompanion, kGoalFollow, kTargetPlayer, kTacticApproach, kTargetPlayer, false},
    };
    for (const Case& c : cases) {
        Monster* m = Put(kGoblin, 6, 2, c.attitude);
        m->goal = static_cast<uint8_t>(c.goal);
        m->goalTarget = c.goalTarget;
        m->tactic = static_cast<uint8_t>(c.tactic);
        m->tacticTarget = c.tacticTarget;
        EXPECT_EQ(IsMonsterFriendly(m), c.friendly) << c.attitude << " " << c.goal << " " << c.tactic;
        // The two functions have to be exact opposites, so no monster may be both or neither.
        EXPECT_EQ(IsMonsterHostile(m), !c.friendly);
        DeleteMonsterAt(6, 2);
    }
}

// An alarm on the hero's own square concerns the hero, so standard and ambushing monsters turn on
// him, peaceful ones stay calm and one out of earshot does not react. The slightly aggravated
// goblin is roused by chance, which is why the scene is played 200 times.
TEST_F(PerceptionTest, AnAlarmOnThePlayersSquareProvokesByAttitude) {
    int hostileRoused = 0;
    constexpr int kTries = 200;
    for (int i = 0; i < kTries; ++i) {
        // The alarm changes attitudes for good, so each try needs fresh monsters. Without this the
        // standard goblin would already be aggravated in the second try.
        ResetMonsterList();
        Monster* standard = Put(kGoblin, 5, 2, kAttitudeStandard);
        Monster* ambusher = Put(kGoblin, 6, 2, kAttitudeAmbushing);
        Monster* hostile = Put(kGoblin, 7, 2, kAttitudeSlightlyAggravated);
        Monster* peaceful = Put(kGoblin, 8, 2, kAttitudePeaceful);
        Monster* far = Put(kGoblin, 13, 2, kAttitudeStandard);
        SoundAlarmAt(Player.pcx, Player.pcy);
        EXPECT_EQ(standard->attitude, kAttitudeAggravated);
        EXPECT_TRUE(standard->flags & kMonsterProvoked);
        EXPECT_EQ(ambusher->attitude, kAttitudeAggravated);
        EXPECT_EQ(peaceful->attitude, kAttitudePeaceful);
        EXPECT_EQ(far->attitude, kAttitudeStandard) << "eleven columns away";
        if (hostile->flags & kMonsterProvoked) ++hostileRoused;
    }
    // The bounds are wide on purpose: more than 50 and fewer than 150 of 200 tries. A chance near
    // one half gives about 100, so an unlucky run does not fail, while a rule that rouses it
    // always or never does.
    EXPECT_GT(hostileRoused, kTries / 4);
    EXPECT_LT(hostileRoused, kTries * 3 / 4);
}

// Here the alarm lies on a monster's square and not on the hero's, so the helper gets the victim's
// id as the target of both tactic and goal. The victim stands on the alarm square itself and has
// to be left out.
TEST_F(PerceptionTest, AnAlarmOnAMonsterSetsTheOthersOnIt) {
    Monster* victim = Put(kGoblin, 6, 3, kAttitudeStandard);
    Monster* helper = Put(kJackal, 8, 3, kAttitudeStandard);
    SoundAlarmAt(6, 3);
    EXPECT_EQ(helper->attitude, kAttitudeAggravated);
    EXPECT_EQ(helper->tactic, kTacticAttack);
    EXPECT_EQ(helper->tacticTarget, victim->id);
    EXPECT_EQ(helper->goalTarget, victim->id);
    EXPECT_EQ(helper->tacticTimer, -1);
    EXPECT_NE(victim->tacticTarget, victim->id) << "nobody turns on itself";
}

TEST_F(PerceptionTest, TheTreasuryGuardNoticesADeafPlayerWithoutTheShout) {
    for (bool deaf : {false, true}) {
        // A new buffer in each pass keeps the shout of the hearing hero from being found again
        // when the deaf one is tested.
        DoneMessageBuffer();
        InitializeMessageBuffer();
        Player.EarsPlugged = deaf ? 1 : 0;
        Monster* guard = Put(kMonsterRoyalGuard, 5, 2, kAttitudePeaceful);
        guard->attitude = kAttitudeAmbushing;
        See(5, 2);
        // The stealth check is off for this one call, because the expectations below demand that
        // the guard notices the hero in both passes. It is a global switch, so it goes back on at
        // once.
        StealthCheckActive = 0;
        MonsterNoticesPlayer(5, 2, guard);
        StealthCheckActive = 1;
        EXPECT_EQ(guard->attitude, kAttitudeAggravated);
        EXPECT_TRUE(guard->flags & kMonsterProvoked);
        EXPECT_EQ(Said("burglary"), !deaf) << Messages();
        DeleteMonsterAt(5, 2);
    }
    Player.EarsPlugged = 0;
}

// Standing on the corpse raises anger by one stage or two. A standard dwarf becomes aggravated
// without rage, while one already slightly aggravated also gets kMonsterEnraged.
TEST_F(PerceptionTest, ADwarfSteppingOnADwarfCorpseFliesIntoARage) {
    for (int32_t attitude : {kAttitudeStandard, kAttitudeSlightlyAggravated}) {
        ClearItemMap();
        Item* corpse = CreateItem(kItemCorpse);
        // The corpse keeps the type of the dead monster in special. It has to equal the type of
        // the dwarf that steps on it, or this would be a stranger's corpse.
        corpse->special = kMonsterTownDwarf;
        PlaceItemAt(6, 3, corpse);
        Monster* dwarf = Put(kMonsterTownDwarf, 5, 3, attitude);
        RelocateMonster(5, 3, 6, 3, dwarf);
        EXPECT_EQ(dwarf->attitude, kAttitudeAggravated);
        EXPECT_EQ((dwarf->flags & kMonsterEnraged) != 0, attitude == kAttitudeSlightlyAggravated);
        // The dwarf has moved by now, so it is removed from the corpse's square and not from (5,
        // 3) where it was put.
        DeleteMonsterAt(6, 3);
    }
}

TEST_F(PerceptionTest, ATeleportWithNowhereToGoLeavesTheMonsterWhereItStands) {
    // Everything but the monster's own square and the player's is rock.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileRock);
    PlaceTile(2, 2, kTileRoomFloor);
    PlaceTile(5, 5, kTileRoomFloor);
    Monster* m = Put(kGoblin, 5, 5, kAttitudeAggravated);
    TeleportMonsterAt(5, 5);
    EXPECT_EQ(m->x, 5);
    EXPECT_EQ(m->y, 5);

    // One free square far away is found, by draw or by the scan.
    PlaceTile(30, 12, kTileRoomFloor);
    int tx = -1, ty = -1;
    // No seed is needed for an exact answer, since (30, 12) is the one floor square that is
    // neither the monster's nor the hero's. Starting tx and ty at -1 shows that the call really
    // wrote them.
    RandomTeleportTarget(5, 5, tx, ty);
    EXPECT_EQ(tx, 30);
    EXPECT_EQ(ty, 12);
    TeleportMonsterAt(5, 5);
    // Comparing pointers proves that the same monster was moved, not that a new one was made at
    // the far end.
    EXPECT_EQ(MonsterMapAt(30, 12), m);
}

// ---- Path search ----

class PathTest : public BehaviourTest {
protected:
    // Rows of a map: '#' wall, '.' floor, 'M' the monster, '@' the player, 'o'
    // another monster in the way.
    Monster* Lay(const std::vector<std::string>& rows) {
        Monster* tracker = nullptr;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileRock);
        // The first string is row 0 and its first character column 0, so positions in a drawing
        // are map coordinates. Squares the drawing does not cover stay rock.
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                const char c = rows[y][x];
                // Each sign except the wall becomes floor first, so the monster, the hero and the
                // goblins get a walkable square before they are put there.
                PlaceTile(x, y, c == '#' ? kTileRoomWall : kTileRoomFloor);
                if (c == '@') {
                    Player.pcx = x;
                    Player.pcy = y;
                } else if (c == 'M') {
                    tracker = Put(kStalker, x, y, kAttitudeAggravated);
                } else if (c == 'o') {
                    Put(kGoblin, x, y, kAttitudePeaceful);
                }
            }
        return tracker;
    }
};

TEST_F(PathTest, AWallWithAGapSendsTheFirstStepTowardsTheGap) {
    // One of the eight-step paths runs (3, 1), (4, 2), (5, 3), (6, 4), then back by (5, 5), (4,
    // 6), (3, 6) to the hero on (2, 6): four steps to the gap and four from it.
    Monster* m = Lay({
        "##########",
        "#........#",
        "#.M......#",
        "#........#",
        "######.###",
        "#........#",
        "#.@......#",
        "##########",
    });
    int sx = -1, sy = -1;
    ASSERT_TRUE(PathStepTowardsPlayer(m, m->x, m->y, sx, sy));
    // The gap is at column 6, four columns east: eight steps through it
    // whether the first goes north-east, east or south-east, and of those the
    // north-east diagonal is tried first. Straight south leads into the wall.
    EXPECT_EQ(sx, 3);
    EXPECT_EQ(sy, 1);
}

TEST_F(PathTest, AMonsterInTheOnlyWayBlocksThePath) {
    Monster* m = Lay({
        "##########",
        "#.M......#",
        "######o###",
        "#.@......#",
        "##########",
    });
    // The outputs start at 0 so that the -1 expected below can only come from the call, which has
    // to overwrite both when it finds no path.
    int sx = 0, sy = 0;
    EXPECT_FALSE(PathStepTowardsPlayer(m, m->x, m->y, sx, sy));
    EXPECT_EQ(sx, -1);
    EXPECT_EQ(sy, -1);
}

TEST_F(PathTest, TheWindowSpansFifteenColumnsFromTheSmallerOne) {
    // Twenty columns apart in an open corridor: the window starts at the
    // monster's column and the player lies outside it.
    Monster* m = Lay({
        "##########################",
        "#M...................@...#",
        "##########################",
    });
    int sx = 0, sy = 0;
    EXPECT_FALSE(PathStepTowardsPlayer(m, m->x, m->y, sx, sy));

    // Twelve columns apart the same corridor leads straight on.
    DeleteMonsterAt(m->x, m->y);
    Monster* near = Put(kStalker, 10, 1, kAttitudeAggravated);
    ASSERT_TRUE(PathStepTowardsPlayer(near, near->x, near->y, sx, sy));
    EXPECT_EQ(sx, 11);
    EXPECT_EQ(sy, 1);
}

TEST_F(PathTest, EqualPathsGoToTheDiagonalFirst) {
    // Two paths of two steps lead round the pillar; the north-east one is
    // tried first.
    Monster* m = Lay({
        "#####",
        "#...#",
        "#M#@#",
        "#...#",
        "#####",
    });
    int sx = 0, sy = 0;
    ASSERT_TRUE(PathStepTowardsPlayer(m, m->x, m->y, sx, sy));
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, 1);
}

// The search walked depth first from each first step in the direction order,
// a cell searched again only when reached in fewer steps, a first step kept
// only for a strictly shorter path. The game finds its answer another way; on
// any map the two must agree.
struct LiteralPathSearch {
    // Direction numbers in the order they are tried. The odd ones are the diagonals and stand
    // before the straight ones, with 1, north-east, in front. Since ties go to whichever comes
    // first, changing this order changes the expected first steps.
    static constexpr int kOrder[8] = {1, 3, 7, 5, 0, 4, 2, 6};
    // Map coordinates of window cell (0, 0). Both arrays below, as well as rx and ry, count from
    // this corner, and Run adds it back before it returns a step.
    int ox = 0, oy = 0;
    int cells[kPathWindow][kPathWindow];  // 0 free, 1 blocked, 2 the monster, 3 the player
    // Fewest steps in which a cell has been reached so far, shared by all eight first steps.
    // Because it is not cleared between them, a later first step cannot reuse a cell it reaches no
    // sooner.
    int depth[kPathWindow][kPathWindow];
    // 1000 stands for no path yet, more than any shortest path in the window can need. rx stays -1
    // until the player is reached, and real first steps are never negative because Search turns
    // back at the window's edge.
    int best = 1000, rx = -1, ry = -1;

    // fx and fy carry the first step unchanged down the recursion, while cx, cy and d are the
    // current cell and the steps taken to it. The recursion ends because a cell is entered again
    // only with a smaller d than before.
    void Search(int fx, int fy, int cx, int cy, int d) {
        if (cx < 0 || cy < 0 || cx >= kPathWindow || cy >= kPathWindow) return;
        // The last test settles ties. Round the pillar, north-east reaches the player in two steps
        // and sets that depth to 2; south-east then also arrives with 2, is turned away, and the
        // earlier first step stands.
        if (cells[cx][cy] == 1 || cells[cx][cy] == 2 || d > best || d >= depth[cx][cy]) return;
        // The window's corner is held at 0 or more, but its far side may reach past the map, so
        // cells there are refused separately.
        if (!IsOnMap(ox + cx, oy + cy)) return;
        depth[cx][cy] = d;
        if (cells[cx][cy] == 3) {
            if (d < best) {
                best = d;
                rx = fx;
                ry = fy;
            }
            return;
        }
        for (int dir : kOrder)
            Search(fx, fy, cx + DirectionDx[dir], cy + DirectionDy[dir], d + 1);
    }
    bool Run(const Monster* m, int& sx, int& sy) {
        // Spreads the spare room of the window around both ends and never starts below 0. For
        // columns 10 and 21 the distance is 11, the spare 3 and its half 1, so the window starts
        // at 9. For 1 and 21 nothing is spare and it starts at 1.
        const auto origin = [](int a, int b) {
            return std::max(0, std::min(a, b) - std::max(0, 14 - std::abs(b - a)) / 2);
        };
        ox = origin(m->x, Player.pcx);
        oy = origin(m->y, Player.pcy);
        for (int i = 0; i < kPathWindow; ++i)
            for (int j = 0; j < kPathWindow; ++j) {
                const int x = ox + i, y = oy + j;
                depth[i][j] = 1000;
                // The order of these tests matters. The player's square is marked before it can be
                // judged as ground to enter, and the tracker's own square before MonsterAt would
                // report it as blocked by a monster. A player outside the window gets no mark, so
                // the search then finds nothing.
                if (x == Player.pcx && y == Player.pcy) cells[i][j] = 3;
                else if (x == m->x && y == m->y) cells[i][j] = 2;
                else if (!CanMonsterEnter(m, x, y) || MonsterAt(x, y) || TileAt(x, y) == kTileMapEdge) cells[i][j] = 1;
                else cells[i][j] = 0;
            }
        for (int dir : kOrder) {
            const int nx = m->x - ox + DirectionDx[dir], ny = m->y - oy + DirectionDy[dir];
            // The neighbour is both the first step to remember and the cell to look at, one step
            // away from the start. The start itself is marked 2 and is never walked through.
            Search(nx, ny, nx, ny, 1);
        }
        sx = rx < 0 ? -1 : rx + ox;
        sy = ry < 0 ? -1 : ry + oy;
        return rx >= 0;
    }
};

TEST_F(PathTest, TheSearchAgreesWithTheDepthFirstWalkOnRandomMaps) {
    int found = 0, none = 0;
    for (int seed = 0; seed < 300; ++seed) {
        ResetMonsterList();
        // The loop number is the seed, so the number printed on a failure is enough to build the
        // same map again.
        SeedRandomState(seed);
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileRock);
        // Maps are 4 to 25 columns wide and 4 to 15 rows high. The wider ones exceed the search
        // window, so cases with the player outside it also turn up.
        const int w = 4 + Random(22), h = 4 + Random(12);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) PlaceTile(x, y, Random(100) < 28 ? kTileRoomWall : kTileRoomFloor);
        Player.pcx = Random(w);
        Player.pcy = Random(h);
        PlaceTile(Player.pcx, Player.pcy, kTileRoomFloor);
        int mx = Random(w), my = Random(h);
        // Moves the tracker one column on if it fell on the hero, wrapping at the right edge. As w
        // is at least 4, the new column always differs.
        if (mx == Player.pcx && my == Player.pcy) mx = (mx + 1) % w;
        PlaceTile(mx, my, kTileRoomFloor);
        Monster* m = Put(kStalker, mx, my, kAttitudeAggravated);
        for (int k = Random(4); k > 0; --k) {
            const int ox = Random(w), oy = Random(h);
            // Up to three goblins serve as obstacles. One drawn on a wall, on another monster or
            // on the hero is left out, so some maps have fewer.
            if (IsPassable(ox, oy) && !MonsterAt(ox, oy) && (ox != Player.pcx || oy != Player.pcy))
                Put(kGoblin, ox, oy, kAttitudePeaceful);
        }
        int gx = 0, gy = 0, rx = 0, ry = 0;
        const bool game = PathStepTowardsPlayer(m, m->x, m->y, gx, gy);
        LiteralPathSearch literal;
        const bool rules = literal.Run(m, rx, ry);
        ASSERT_EQ(game, rules) << "seed " << seed;
        ASSERT_EQ(gx, rx) << "seed " << seed;
        ASSERT_EQ(gy, ry) << "seed " << seed;
        (game ? found : none) += 1;
    }
    // Agreement would mean little if nearly every map had the same outcome, so both kinds must
    // turn up: more than 50 with a path and more than 10 without.
    EXPECT_GT(found, 50);
    EXPECT_GT(none, 10);
}

}  // namespace
}  // namespace varn::test
