/*
 * Turns a monster's intended square into what happens there, and picks that square for monsters
 * that chase, wander or flee. The step helpers overwrite an (x, y) pair with the square to try,
 * and MoveMonster then tests the outcomes in a fixed order, from blinking and casting through
 * doors and meetings to the relocation itself. MonsterTurn carries requests from UpdateFlightGoal
 * to MoveMonster, so both must be given the same one. Spells, doors and traps can remove the
 * monster midway, so its id is kept and it is looked up again.
 */
#include "monsters/monster_movement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "dungeon/arena.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/lines.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "monsters/monster_melee.h"
#include "monsters/game_clock.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// MonsterSwapsPlaces sets this to 1 and does not clear it, so MonsterMeetsMonster zeroes it before
// each call; a stale 1 would suppress a fight between two other monsters.
int32_t SwapAttempted = 0;

namespace {

void ResetSwapAttempt() { SwapAttempted = 0; }
const ResetRegistration kMonsterMovementReset{ResetStage::kMonsters, "swap attempt", ResetSwapAttempt};

// Random(n) yields 0 to n - 1. A range below 1 gives 0 without a draw, which also makes OneIn true
// for such an n.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }
bool OneIn(int n) { return Roll(n) == 0; }

bool IsConfused(const Monster* m) { return m->confusionTimer != 0; }
bool IsStunned(const Monster* m) { return m->stunTimer != 0; }
bool IsPlayerAt(int x, int y) { return x == Player.pcx && y == Player.pcy; }
bool Digs(const Monster* m) { return MonsterHasSpecialAttack(m, kAttackDigs) != 0; }
bool IsShopOpenKeeper(const Monster* m) { return m->type == kMonsterShopkeeper && m->attitude == kAttitudePeaceful && IsShopOpen(); }

// The monster with the id still stands on (x, y).
bool StillAt(int32_t id, int x, int y) {
    // Compares ids because the caller's pointer may be stale after a trap or relocation. A monster
    // that survived but was moved elsewhere also fails the test.
    const Monster* m = MonsterMapAt(x, y);
    return m != nullptr && m->id == id;
}

bool SummonsHelp(Monster* m, const MonsterTurn& turn) {
    if (!MonsterHasSpecialAttack(m, kAttackSummons) || (m->flags & kMonsterExhaustedSummoner)) return false;
    if ((m->flags & kMonsterSummoned) && !OneIn(40)) return false;
    // Two dice give two chances: a parameter of 4 calls with probability 1 - (3/4)^2 = 7/16, and 1
    // calls every time. A parameter below 1 leaves only the turn's request.
    const int die = MonsterTypeParameterB(m);
    const bool calls = (die >= 1 && (RollDice("1d%d", die) == 1 || RollDice("1d%d", die) == 1)) || turn.summonRequested;
    if (!calls) return false;
    if (!MonsterSeesTarget(m) && !(WitRoll(m) && OneIn(50))) return false;
    if (MonsterCount() >= MaxMonstersOnLevel()) return false;
    if (!IsHostileAttitude(m->attitude) && m->tactic != kTacticAttack) return false;
    return !IsConfused(m) && !IsStunned(m);
}

bool CastsInStep(Monster* m) {
    int tx = -1, ty = -1;
    GetTargetPosition(m, m->tacticTarget, tx, ty, false);
    return CastMonsterSelfSpell(m) != 0 || CastMonsterSpell(m, m->tacticTarget) != 0 ||
           CastMonsterSupportSpell(m, tx, ty) != 0;
}

bool PicksUpItems(Monster* m, int x, int y) {
    const int wit = MonsterIntelligence(m);
    const bool own = x == m->x && y == m->y;
    // The own square gets two draws and a neighbour one. With an intelligence of 21 that is 20 in
    // 50 and then 20 in 150 for the own square, against 20 in 150 for a neighbour.
    if (!((own && 1 + Random(50) < wit) || 1 + Random(150) < wit)) return false;
    if (MonsterHasItemFlag(m, 2) && MonsterUsesStuff(m)) return true;
    return MonsterPicksUpItems(m);
}

void LeavesTheLevel(Monster* m) {
    if (IsMonsterVisible(m)) PrintMessage("%s leaves this place.", MonsterNameCapitalised(m));
    const int x = m->x, y = m->y;
    DeleteMonsterAt(x, y);
    if (IsInView(x, y)) MarkSquare(x, y);
    if (AlignmentBand() == kAlignmentLawful) ChangeAlignment(100);
}

void WebOnStep(Monster* m, int x, int y) {
    if (MonsterSpecialDefense(m, kDefenseTearsWebs)) {
        if (IsMonsterVisible(m)) PrintMessage("%s tears the web.", MonsterNameCapitalised(m));
        PlaceFeature(x, y, kFeatureNone);
    } else if (MonsterSpecialDefense(m, kDefensePassesWalls | kDefenseWalksOnWebs) || OneIn(4)) {
        if (IsMonsterVisible(m) && MonsterSpecialDefense(m, kDefensePassesWalls))
            RecordMonsterResistance(m, kDefensePassesWalls);
    } else {
        if (IsMonsterVisible(m)) PrintMessage("%s gets stuck in the web.", MonsterNameCapitalised(m));
        m->webTimer = 1;
        SetMonsterStatusBits(m, kStatusWeb);
    }
    const int a = m->attitude;
    if (IsMonsterVisible(m) && a != kAttitudePeaceful && a != kAttitudeCompanion && a != kAttitudeFriendly) IsHelpless();
}

void BreaksAltar(Monster* m, int x, int y) {
    PlaceFeature(x, y, kFeatureNone);
    ClearLevelFlag(kLevelHasAltar);
    if (!IsInView(x, y)) {
        PrintYouMessage("feel a supernatural distortion of the ether somewhere near.");
        return;
    }
    PrintYouMessage("see %s smash the altar to pieces with one mighty blow!", MonsterName(m));
    MarkSquare(x, y);
    MorePrompt();
    if (HasProperty(kDoomed)) {
        PrintMessage("%s cries in fury at %s!", AltarDeityName(), MonsterName(m));
        MorePrompt();
        PrintMessage("Black lightning falls from the heavens!");
        MorePrompt();
        PrintMessage("The lightning strikes you!");
        SetDeathCause("was doomed to die by the blow of a god who missed");
        HurtPlayer(10000);
        MorePrompt();
        PrintQuotedMessage("Oops... sorry about that!");
        return;
    }
    PrintMessage("The lightning strikes %s!", MonsterName(m));
    MorePrompt();
    // The laugh is something to hear, so a deaf player gets the shorter line. The other line shows
    // the gender in its pronoun, hence the name form without the female word.
    if (IsDeaf()) PrintMessage("%s easily dodges it.", MonsterNameCapitalised(m));
    else PrintMessage("%s laughs wickedly as %s easily dodges the lightning.", MonsterNameBesidePronounCapitalised(m),
                      MonsterPronoun(m));
}

bool IsAltarBreaker(int32_t type) { return type == kMonsterMoloch || type == kMonsterGreatMoloch; }

}  // namespace

// ---- A step ----

void MoveMonster(Monster* m, int x, int y, MonsterTurn& turn) {
    const int32_t id = m->id;
    if (turn.blinkRequested && MonsterBlinks(m)) return;
    if (SummonsHelp(m, turn)) {
        SummonSupport(m, m->x, m->y);
        return;
    }
    if (CastsInStep(m)) return;
    // The casting attempts may have changed who is alive, so the pointer is renewed from the id
    // before it is read again.
    m = FindMonsterById(id);
    if (m == nullptr) return;
    if (std::abs(x - m->x) > 1 || std::abs(y - m->y) > 1)
        FatalError("Illegal movement (%d, %d) -> (%d, %d).", m->x, m->y, x, y);
    // An ambusher sings far less, once in 3 x 15 = 45 steps instead of once in 3. The song does
    // not end the step.
    if (MonsterHasSpecialAttack(m, kAttackDeadlySong) && OneIn(3) && (m->attitude != kAttitudeAmbushing || OneIn(15)))
        MonsterWails(m, m->x, m->y);
    // Confusion scatters even a monster that meant to stay, stun one that meant to move. The draw
    // covers all nine squares, so one time in nine it stays where it is.
    if (IsConfused(m) || (IsStunned(m) && (x != m->x || y != m->y))) {
        x = m->x + Random(3) - 1;
        y = m->y + Random(3) - 1;
    }
    if (Digs(m) && IsRockOrWall(x, y)) MonsterDigsAt(m, x, y);
    if (MonsterOpensDoor(m, x, y, turn)) return;
    m = FindMonsterById(id);
    if (m == nullptr) return;
    if (PicksUpItems(m, x, y)) return;
    if ((x == m->x && y == m->y) || !IsOnMap(x, y) || !CanMonsterEnter(m, x, y) || MonsterMayNotEnter(m, x, y)) return;
    // Meetings come before the kMindNeverMoves test, which lets a monster with that flag fight a
    // neighbour without leaving its square.
    if (MonsterAt(x, y)) {
        MonsterMeetsMonster(m, x, y);
        return;
    }
    if (IsPlayerAt(x, y)) {
        MonsterMeetsPlayer(m);
        return;
    }
    if (IsShopOpenKeeper(m) && !IsShopAt(x, y)) return;
    if (MonsterHasMindFlag(m, kMindNeverMoves)) return;
    if (TileAt(x, y) == kTileMapEdge) {
        if (CanFleeLevel(m)) LeavesTheLevel(m);
        return;
    }
    // Saved before RelocateMonster changes the position; MonsterStepAround reads it to avoid
    // stepping straight back.
    m->previousX = m->x;
    m->previousY = m->y;
    RelocateMonster(m->x, m->y, x, y, m);
    // The square is checked by id after the relocation and again after the trap, because nothing
    // below may touch a monster that has gone or been displaced.
    if (!StillAt(id, x, y)) return;
    if (RoomFeatureAtPc() == kRoomFeatureStickyFloor && !MonsterSpecialDefense(m, kDefenseLightFooted))
        AddMonsterEnergy(m, -300);
    CheckMonsterTrapAt(x, y);
    if (!StillAt(id, x, y)) return;
    m = MonsterMapAt(x, y);
    if (FeatureAt(x, y) == kFeatureWeb) WebOnStep(m, x, y);
    m->creationTurn = Player.pcmov;
    if (m->type == kMonsterShopkeeper && IsShopOpen()) {
        ShopkeeperRearrangesGoods(m, x, y);
        return;
    }
    if (IsAltarBreaker(m->type) && FeatureAt(x, y) == kFeatureAltar) BreaksAltar(m, x, y);
}

// ---- Step helpers ----

void MonsterStepTowards(Monster* m, int& x, int& y) {
    const int gx = x, gy = y;
    if (gx == m->x && gy == m->y) return;
    int sx = m->x, sy = m->y;
    // From (5, 5) towards (9, 3) the sign step gives (6, 4). With a path towards the goal a coin
    // decides between this and the line step; without one the line step is taken.
    if (MonsterHasPathTowards(m, gx, gy) && Random(2) == 0) {
        sx += Sign(gx - m->x);
        sy += Sign(gy - m->y);
    } else {
        StepAlongLine(sx, sy, m->x, m->y, gx, gy);
    }
    // Stored before the tests so that the direct step stands when MonsterStepAround finds no free
    // neighbour.
    x = sx;
    y = sy;
    if (!MonsterAt(sx, sy)) {
        if (!CanMonsterEnter(m, sx, sy)) {
            const int tile = TileAt(sx, sy);
            const bool opens = (tile == kTileClosedDoor || tile == kTileTrappedDoor || tile == kTileFoundTrapDoor) &&
                               (MonsterIsOfKind(m, kKindHumanoid) || MonsterHasMindFlag(m, kMindOpensDoors));
            const bool breaks = tile == kTileLockedDoor && MonsterHasMindFlag(m, kMindBreaksDoors);
            // A door the monster can handle is kept as the step even though it cannot be entered
            // yet, because MonsterOpensDoor acts on it during MoveMonster. Rock is kept by a
            // digger one time in three.
            if (opens || breaks) return;
            if (IsRockOrWall(sx, sy) && Digs(m) && OneIn(3)) return;
        } else if (OneIn(3)) {
            // An enterable square is kept outright once in three; otherwise the detour search
            // runs, and it starts with the direction of the goal itself.
            return;
        }
    }
    MonsterStepAround(m, gx, gy, x, y);
}

void MonsterStepAround(const Monster* m, int goalX, int goalY, int& x, int& y) {
    const int d = DirectionTowards(m->x, m->y, goalX, goalY);
    // Directions are tried outward from d, up to three eighths of a turn each way, so the opposite
    // one is left out. With d = 2 and the negative side first the order is 2, 1, 3, 0, 4, 7, 5.
    int first = 1, second = -1;
    if (d == 0 || d == 1 || d == 7) {
        first = -1;
        second = 1;
    } else if (d == 2 || d == 6) {
        if (Random(2) != 0) {
            first = -1;
            second = 1;
        }
    }
    for (int i = 0; i < 4; ++i)
        for (int side : {first, second}) {
            const int dir = ((d + i * side) % 8 + 8) % 8;
            const int nx = m->x + DirectionDx[dir], ny = m->y + DirectionDy[dir];
            if (!CanMonsterEnter(m, nx, ny) || MonsterAt(nx, ny) || IsPlayerAt(nx, ny)) continue;
            // Without this a monster behind an obstacle could swing between two squares for ever.
            if (nx == m->previousX && ny == m->previousY) continue;
            x = nx;
            y = ny;
            return;
        }
}

void RandomMonsterStep(const Monster* m, int& x, int& y) {
    // After eight failed draws the last square stays in x and y although it cannot be entered, and
    // MoveMonster's own tests decide what becomes of the step.
    for (int draw = 0; draw < 8; ++draw) {
        // Eight neighbours against the own square: a handful of tries finds one.
        do {
            x = m->x + Random(3) - 1;
            y = m->y + Random(3) - 1;
        } while (x == m->x && y == m->y);
        if (CanMonsterEnter(m, x, y) || (IsRockOrWall(x, y) && Digs(m))) return;
    }
}

bool CanFleeLevel(const Monster* m) {
    return !MonsterTypeIsUnique(m->type) && !(m->flags & kMonsterNamed) && m->tactic == kTacticFlee;
}

int FlightSquareScore(const Monster* m, int x, int y, int threatX, int threatY, const MonsterTurn& turn) {
    // Lies far below the -1 from which UpdateFlightGoal's search starts, so a square scored this
    // way cannot be chosen.
    constexpr int kUnusable = -1000;
    if (!CanMonsterEnter(m, x, y)) return kUnusable;
    int score = Distance(x, y, threatX, threatY);
    const int tile = TileAt(x, y);
    if (tile == kTileOpenDoor || tile == kTileBrokenDoor) score += 5;
    // One roll serves the whole turn, so the monster weighs traps on all squares or on none. At
    // distance 6 a known teleport trap scores 6 + 10 = 16, and a trap without a case of its own 6
    // - 3 = 3.
    if (turn.thinkRoll <= MonsterIntelligence(m)) {
        if (FeatureAt(x, y) == kFeatureKnownTrap) {
            switch (TrapTypeAt(x, y)) {
                case kTrapDynamite: score += 1; break;
                case kTrapAlarm: score += 5; break;
                case kTrapTeleport: score += 10; break;
                case kTrapWarp: score += 3; break;
                default: score -= 3; break;
            }
        }
        if ((x == 0 || y == 0) && std::abs(x - threatX) != std::abs(y - threatY)) score += 3;
    }
    const Monster* there = MonsterMapAt(x, y);
    if (there != nullptr && there->attitude == kAttitudeCompanion) score -= 5;
    if (tile == kTileMapEdge) {
        if (!CanFleeLevel(m)) return kUnusable;
        score += 10;
    }
    if (tile == kTileWater && !MonsterSpecialDefense(m, kDefenseCrossesWater)) return kUnusable;
    return score;
}

namespace {

// A square near the monster to run from when it knows of no threat.
void RandomThreat(const Monster* m, int& tx, int& ty) {
    for (int i = 0; i < 1000; ++i) {
        tx = m->x + Random(9) - 4;
        ty = m->y + Random(9) - 4;
        if (IsOnMap(tx, ty) && (tx != m->x || ty != m->y)) return;
    }
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy) {
            tx = m->x + dx;
            ty = m->y + dy;
            if (IsOnMap(tx, ty) && (dx != 0 || dy != 0)) return;
        }
    FatalError("Flight goal was not changed although it should have been.");
}

void ScoreFlightSquares(const Monster* m, int x0, int x1, int y0, int y1, int tx, int ty, const MonsterTurn& turn,
                        int& gx, int& gy, int& best) {
    // The strict comparison keeps the first of equal squares, the lowest x and then the lowest y.
    // The best score comes in from the caller, so a second pass replaces the goal only with a
    // better one.
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            if (!IsOnMap(x, y)) continue;
            const int score = FlightSquareScore(m, x, y, tx, ty, turn);
            if (score > best) {
                best = score;
                gx = x;
                gy = y;
            }
        }
}

}  // namespace

void UpdateFlightGoal(Monster* m, int& x, int& y, MonsterTurn& turn) {
    int tx = -1, ty = -1;
    GetTargetPosition(m, m->tacticTarget, tx, ty, true);
    const int wit = MonsterIntelligence(m);
    // Both rolls must succeed: an intelligence of 55 passes each with 55 in 110, so such a blind
    // monster runs from a random square one time in four.
    const bool blindGuess = m->blindTimer != 0 && 1 + Random(110) <= wit && 1 + Random(110) <= wit;
    if (blindGuess || tx < 0 || ty < 0) RandomThreat(m, tx, ty);

    const int r = MonsterPerceptionRange(m);
    int x0 = std::max(0, m->x - r), x1 = std::min(MapWidth() - 1, m->x + r);
    int y0 = std::max(0, m->y - r), y1 = std::min(MapHeight() - 1, m->y + r);
    // The search box is cut to the monster's side of the threat. At (10, 10) with range 5 on a
    // large map and the threat at (12, 10), x runs from 5 to 11, while y keeps 5 to 15 because the
    // rows are equal.
    if (tx < m->x) x0 = tx + 1;
    if (tx > m->x) x1 = tx - 1;
    if (ty < m->y) y0 = ty + 1;
    if (ty > m->y) y1 = ty - 1;
    int gx = -1, gy = -1, best = -1;
    ScoreFlightSquares(m, x0, x1, y0, y1, tx, ty, turn, gx, gy, best);
    // When the best square still touches the threat, the full box is searched as well, including
    // the squares behind the threat.
    if (std::abs(gx - tx) <= 1 && std::abs(gy - ty) <= 1)
        ScoreFlightSquares(m, m->x - r, m->x + r, m->y - r, m->y + r, tx, ty, turn, gx, gy, best);
    if (gx < 0) {
        do {
            gx = m->x + Random(3) - 1;
            gy = m->y + Random(3) - 1;
        } while (gx == m->x && gy == m->y);
    }
    if (!CanMonsterEnter(m, gx, gy) || (TileAt(gx, gy) == kTileMapEdge && !CanFleeLevel(m))) gx = gy = -1;

    // This is a request: SummonsHelp reads it in MoveMonster, where it replaces the dice but not
    // the other conditions.
    if (MonsterHasSpecialAttack(m, kAttackSummons) && !(m->flags & kMonsterExhaustedSummoner) &&
        ((std::abs(m->x - tx) > 2 && std::abs(m->y - ty) > 2) || OneIn(4)) && MonsterSeesTarget(m) && WitRoll(m) &&
        !IsConfused(m) && !IsStunned(m))
        turn.summonRequested = true;

    // The goal must be no farther from the monster than from the threat: 3 squares against 5
    // passes, 5 against 3 does not. A goal touching the threat also needs a roll that reaches the
    // intelligence, so clever monsters refuse it more often.
    if (gx >= 0 && (std::abs(gx - tx) > 1 || std::abs(gy - ty) > 1 || 1 + Random(200) >= wit) &&
        Distance(tx, ty, gx, gy) >= Distance(m->x, m->y, gx, gy) && (gx != m->x || gy != m->y)) {
        x = gx;
        y = gy;
        MonsterStepTowards(m, x, y);
        return;
    }
    // Cornered.
    x = m->x;
    y = m->y;
    if (MonsterHasSpecialAttack(m, kAttackBlinks) && 1 + Random(100) < wit) turn.blinkRequested = true;
    if (!IsAdjacentToMonster(m, tx, ty)) return;
    if (m->tacticTarget == kTargetSquare || (m->tacticTarget == kTargetPlayer && m->attitude == kAttitudeCompanion))
        return;
    const int a = m->attitude;
    if (a == kAttitudeStandard || a == kAttitudeSlightlyAggravated || a == kAttitudeAmbushing)
        m->attitude = kAttitudeAggravated;
    // Flight turns into attack. The threat is adjacent here, so its square is a legal step for
    // MoveMonster, which can lead on to the meeting and the blow.
    m->tactic = kTacticAttack;
    m->goal = kGoalAttack;
    m->goalTarget = m->tacticTarget;
    m->goalTimer = m->tacticTimer = -1;
    x = tx;
    y = ty;
}

// ---- Meetings ----

namespace {

bool HuntsPlayer(const Monster* m) {
    return (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) ||
           (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer);
}

bool IsCalmAttitude(int a) {
    return a == kAttitudeCompanion || a == kAttitudeAmbushing || a == kAttitudeFriendly || a == kAttitudePeaceful;
}

bool IsSteelCreature(int32_t type) { return type >= kMonsterSteelGolem && type <= kMonsterLastSteelCreature; }

bool MaySwapAttitude(int a) {
    return a == kAttitudeAggravated || a == kAttitudeStandard || a == kAttitudeSlightlyAggravated;
}

void SwapMonsters(Monster* m, Monster* o) {
    // Positions and the second monster's id are copied first, since PutMonsterAt is handed the
    // address of each pointer and may change it.
    const int mx = m->x, my = m->y, ox = o->x, oy = o->y;
    const int32_t oid = o->id;
    if ((IsInView(mx, my) || IsInView(ox, oy)) && (IsMonsterVisible(m) || IsMonsterVisible(o)))
        PrintMessage("%s %s %s.", MonsterNameCapitalised(m),
                     MonsterSizeAt(mx, my) > MonsterSizeAt(ox, oy) ? "swaps places with" : "squeezes past",
                     MonsterName(o));
    m->previousX = mx;
    m->previousY = my;
    o->previousX = ox;
    o->previousY = oy;
    // Both squares are emptied before either monster is set down; clearing the second one later
    // would wipe out the monster just placed.
    ClearMonsterMapAt(mx, my);
    ClearMonsterMapAt(ox, oy);
    PutMonsterAt(ox, oy, &m);
    PutMonsterAt(mx, my, &o);
    CheckMonsterTrapAt(mx, my);
    if (MonsterAt(ox, oy)) CheckMonsterTrapAt(ox, oy);
    if (IsInView(mx, my)) MarkSquare(mx, my);
    if (IsInView(ox, oy)) MarkSquare(ox, oy);
    // The displaced monster pays with its next turn, and MonsterSwapsPlaces refuses to push one
    // that still owes it, so it is not shoved about repeatedly.
    if (StillAt(oid, mx, my)) MonsterMapAt(mx, my)->losesNextTurn = 1;
}

}  // namespace

bool MonsterSwapsPlaces(Monster* m, Monster* o) {
    if (m->type == kMonsterLivingTree || o->type == kMonsterLivingTree) return false;
    if ((m->tactic == o->tactic && m->tacticTarget == o->tacticTarget) ||
        (m->goal == o->goal && m->goalTarget == o->goalTarget))
        return true;
    if (m->attitude == o->attitude &&
        (m->attitude == kAttitudePeaceful || m->attitude == kAttitudeCompanion || m->attitude == kAttitudeAmbushing))
        return true;
    if (o->losesNextTurn || MonsterSpecialDefense(o, kDefenseUnique) || o->attitude == kAttitudePeaceful ||
        MonsterHasMindFlag(o, kMindUnpushable))
        return false;
    if (MonsterSpecialDefense(m, kDefensePassesWalls) || MonsterSpecialDefense(o, kDefensePassesWalls)) return false;
    if (!MaySwapAttitude(m->attitude) || !MaySwapAttitude(o->attitude)) return false;
    if (!CanMonsterEnter(m, o->x, o->y) || !CanMonsterEnter(o, m->x, m->y)) return true;
    // Set before the one in five refusal: false is returned then, but MonsterMeetsMonster still
    // sees the flag and starts no fight.
    SwapAttempted = 1;
    if (OneIn(5)) return false;
    SwapMonsters(m, o);
    return true;
}

bool WillNotFightMonster(const Monster* m, const Monster* o) {
    if (m->type == kMonsterLivingTree && o->type == kMonsterLivingTree) return true;
    if ((o->type == kMonsterArenaMaster || o->type == kMonsterRatlingTrader) && o->tactic != kTacticAttack) return true;
    if (o->flags & kMonsterNamed) return true;
    // The inventor spares a steel creature unless it is attacking him, while the next test keeps
    // steel creatures from attacking him in any case.
    if (m->type == kMonsterDwarfInventor && IsSteelCreature(o->type) &&
        (o->tactic != kTacticAttack || o->tacticTarget != m->id))
        return true;
    if (IsSteelCreature(m->type) && o->type == kMonsterDwarfInventor) return true;
    if (m->type == kMonsterCaveHealer || o->type == kMonsterCaveHealer) return true;
    return m->type == kMonsterRatlingTrader && m->tactic != kTacticAttack;
}

void MonsterMeetsMonster(Monster* m, int x, int y) {
    Monster* o = MonsterMapAt(x, y);
    if (o == nullptr) return;
    if (o->attitude != kAttitudeCompanion) {
        SwapAttempted = 0;
        if (MonsterSwapsPlaces(m, o) || SwapAttempted) return;
    }
    if (WillNotFightMonster(m, o)) return;
    if (IsCalmAttitude(m->attitude) && IsCalmAttitude(o->attitude)) return;
    // A hunter of the player does not spend its move on ambushers, idle hostile monsters or fellow
    // hunters.
    if (HuntsPlayer(m)) {
        const bool idle = (o->tactic == kTacticWait || o->tactic == kTacticWander) && IsHostileAttitude(o->attitude);
        if (o->attitude == kAttitudeAmbushing || idle || HuntsPlayer(o)) return;
    }
    if (o->type == kMonsterShopkeeper || o->type == kMonsterEternalGuardian) return;
    if (o->type == kMonsterLapdog && !OneIn(6)) return;
    const int a = m->attitude;
    if ((a == kAttitudePeaceful || a == kAttitudeCompanion || a == kAttitudeStandard) &&
        (o->flags2 & kMonster2HarmedByPlayer))
        return;
    if ((IsStunned(m) || IsConfused(m)) && OneIn(4)) return;
    MonsterAttacksMonster(m->x, m->y, x, y);
}

void MonsterMeetsPlayer(Monster* m) {
    switch (m->attitude) {
        case kAttitudePeaceful:
        case kAttitudeCompanion: return;
        case kAttitudeFriendly:
            if (OneIn(10) && !IsDeaf() && MonsterIsOfKind(m, kKindHumanoid))
                PrintMessage("%s %s something friendly to you.", MonsterNameCapitalised(m), MonsterSoundVerb(m));
            return;
        case kAttitudeStandard:
            // A standard monster gets past this once in 8 meetings, and in the living forest once
            // in 8 x 4 = 32.
            if (Random(8) != 0) return;
            if (CurrentLevelType() == kLevelTypeLivingForest && Random(4) != 0) return;
            break;
        default: break;
    }
    if (m->tactic != kTacticAttack && m->tactic != kTacticFlee) {
        const int a = m->attitude;
        if (a == kAttitudeStandard || a == kAttitudeSlightlyAggravated || a == kAttitudeAmbushing)
            m->attitude = kAttitudeAggravated;
        RouseMonsterAgainst(m, kTargetPlayer);
    }
    MonsterAttacksPlayer(m->x, m->y);
}

// ---- Doors ----

bool MonsterOpensDoor(Monster* m, int x, int y, MonsterTurn& turn) {
    const int tile = TileAt(x, y);
    if (tile != kTileLockedDoor && tile != kTileClosedDoor && tile != kTileTrappedDoor && tile != kTileFoundTrapDoor)
        return false;
    if (!MonsterHasMindFlag(m, kMindOpensDoors | kMindBreaksDoors) && !MonsterIsOfKind(m, kKindHumanoid)) return false;
    const bool inView = IsInView(x, y);
    const bool nextToPlayer = std::abs(x - Player.pcx) <= 1 && std::abs(y - Player.pcy) <= 1;
    const char* mark = nextToPlayer ? "!" : ".";

    // The shopkeeper opens every door kind accepted above, locked and trapped ones included, and
    // sets off no trap.
    if (m->type == kMonsterShopkeeper) {
        if (inView && IsMonsterVisible(m)) {
            const bool adjacent = IsAdjacentToMonster(m, x, y);
            PrintMessage("%s opens the door%s%s.", MonsterNameCapitalised(m), IsShopAt(x, y) ? " of his shop" : "",
                         adjacent ? "" : " with a wave of his hand");
        } else if (inView) {
            PrintMessage("The door opens.");
        }
        PlaceTile(x, y, kTileOpenDoor);
        if (inView) turn.viewChanged = true;
        return true;
    }
    if (tile == kTileLockedDoor) {
        if (!MonsterHasMindFlag(m, kMindBreaksDoors) || !HitChanceBySize(m)) return false;
        if (inView) {
            turn.viewChanged = true;
            if (IsInView(m->x, m->y)) PrintMessage("%s smashes the door to pieces%s", MonsterNameCapitalised(m), mark);
            else PrintMessage("The door bursts to pieces%s", mark);
        } else if (!IsDeaf() && SkillCheckAgainst(kSkillListening, 500)) {
            PrintYouMessage("hear a crash.");
        }
        PlaceTile(x, y, IsRoomSquare(x, y) ? kTileBrokenDoor : kTileCorridor);
        return true;
    }
    if (tile == kTileTrappedDoor || tile == kTileFoundTrapDoor) {
        // The trap goes off before the door opens. A monster that is gone or thrown elsewhere has
        // spent its move, and m must not be touched after that.
        const int32_t id = m->id;
        const int mx = m->x, my = m->y;
        ExecuteMonsterDoorTrap(m, x, y);
        if (!StillAt(id, mx, my)) return true;
    }
    // Read anew because the trap may have altered the door: a broken one needs no opening, and a
    // locked one stays shut and leaves the decision to MoveMonster's entry test.
    const int now = TileAt(x, y);
    if (now == kTileLockedDoor) return false;
    if (now == kTileBrokenDoor) return true;
    PlaceTile(x, y, kTileOpenDoor);
    if (inView) {
        turn.viewChanged = true;
        if (IsInView(m->x, m->y)) PrintMessage("%s opens the door%s", MonsterNameCapitalised(m), mark);
        else PrintMessage("The door opens%s", mark);
    } else if (!IsDeaf() && SkillCheckAgainst(kSkillListening, 500)) {
        PrintYouMessage("hear a door creak open.");
    }
    return true;
}

// ---- Forbidden squares ----

namespace {

bool KeepsOffTheEdges(const Monster* m) {
    switch (m->type) {
        case kMonsterFarmer: case kMonsterVillageChild: case kMonsterHousewife: case kMonsterWaterDragonling:
        case kMonsterVillageIdiot: case kMonsterBard: case kMonsterVillageCarpenter: case kMonsterLittleGirl:
            return true;
        case kMonsterThievesLeader:
            // The leader counts only in his town and by his personal name, so the text from
            // ThievesLeaderName is part of this rule.
            return CurrentLevelType() == kLevelTypeBanditTown && (m->flags & kMonsterNamed) &&
                   std::strcmp(m->personalName, ThievesLeaderName()) == 0;
        default: return false;
    }
}

// The limits are inclusive: with a left edge at 0 the columns 0 to 2 are barred and 3 is the first
// allowed.
constexpr int kEdgeMargin = 2;
constexpr int kDruidRange = 5;
// Offsets from the fixed map's corner. With that corner at (0, 0) and a range of 5, the peaceful
// druid keeps to columns 33 to 43 and rows 4 to 14.
constexpr int kFixedAreaCentreX = 38;
constexpr int kFixedAreaCentreY = 9;

}  // namespace

bool MonsterMayNotEnter(const Monster* m, int x, int y) {
    if (IsShopOpenKeeper(m)) {
        const LevelRecord& r = CurrentLevelRecord();
        const bool guard = x == r.sgx && y == r.sgy;
        // Added in 64 bits so that large sums cannot overflow. While something is owed the keeper
        // may take only the guard square, and only if he sees the player. With nothing owed he
        // keeps to the shop squares around it and leaves it clear.
        const bool owes = static_cast<int64_t>(UnpaidValue()) + Player.GuildDebt > 0;
        if (!IsShopAt(x, y)) return true;
        if (owes && !guard) return true;
        if ((!owes || !MonsterSeesPlayer(m)) && (std::abs(x - r.sgx) > 1 || std::abs(y - r.sgy) > 1 || guard)) return true;
    }
    if (IsRoomSquare(m->x, m->y) != IsRoomSquare(x, y) && m->goal == kGoalIdle && m->tactic == kTacticWander) return true;
    if (KeepsOffTheEdges(m) &&
        (x <= FixedMapLeft() + kEdgeMargin || x >= FixedMapRight() - kEdgeMargin || y <= FixedMapTop() + kEdgeMargin ||
         y >= FixedMapBottom() - kEdgeMargin))
        return true;
    if (m->type == kMonsterVillageDruid && m->attitude == kAttitudePeaceful) {
        const int f = FeatureAt(x, y);
        if (f == kFeaturePit || f == kFeatureHiddenTrap || f == kFeatureKnownTrap) return true;
        if (std::abs(x - (FixedMapLeft() + kFixedAreaCentreX)) > kDruidRange ||
            std::abs(y - (FixedMapTop() + kFixedAreaCentreY)) > kDruidRange)
            return true;
    }
    return false;
}

// ---- Blinking ----

namespace {

bool FitsBlink(const Monster* m, int x, int y) {
    if (MonsterAt(x, y) || !CanMonsterEnter(m, x, y) || IsPlayerAt(x, y)) return false;
    const int tile = TileAt(x, y);
    return tile != kTileMapEdge && tile != kTileWater;
}

}  // namespace

bool MonsterBlinks(Monster* m) {
    if (TestLevelFlag(kLevelNoTeleport)) return false;
    const int w = MapWidth(), h = MapHeight();
    int tx = -1, ty = -1;
    for (int i = 0; i < 1000 && tx < 0; ++i) {
        const int x = Roll(w), y = Roll(h);
        if (FitsBlink(m, x, y)) {
            tx = x;
            ty = y;
        }
    }
    if (tx < 0 && w > 0 && h > 0) {
        // A crowded level: the first fitting square from a random start.
        const int start = Roll(w * h);
        for (int k = 0; k < w * h && tx < 0; ++k) {
            // Squares are numbered row by row: with a width of 80, number 165 is column 5 of row
            // 2. The scan wraps past the end and covers each square once at most, so a fitting
            // square is found if there is one.
            const int i = (start + k) % (w * h);
            if (FitsBlink(m, i % w, i / w)) {
                tx = i % w;
                ty = i / w;
            }
        }
    }
    if (tx < 0) return false;
    // A target across the arena's border cancels the blink without a second try, and MoveMonster
    // carries on with the ordinary step.
    if (IsArenaSquare(tx, ty) != IsArenaSquare(m->x, m->y)) return false;
    const bool seenLeaving = IsMonsterVisible(m);
    if (seenLeaving) {
        PrintMessage("%s suddenly disappears!", MonsterNameCapitalised(m));
        RecordMonsterAttackFlag(m, kAttackBlinks);
    }
    const int ox = m->x, oy = m->y;
    const int32_t id = m->id;
    RemoveMonsterAt(ox, oy);
    m->previousX = ox;
    m->previousY = oy;
    PutMonsterAt(tx, ty, &m);
    // PutMonsterAt receives the pointer's address and may clear it, hence the null test; the trap
    // check comes last and goes by id.
    if (m != nullptr && IsMonsterVisible(m)) {
        MarkSquare(tx, ty);
        if (seenLeaving) PrintMessage("%s reappears.", MonsterNameCapitalised(m));
        else PrintMessage("Suddenly %s comes out of nowhere!", MonsterNameIndefinite(m));
        RecordMonsterAttackFlag(m, kAttackBlinks);
    }
    if (StillAt(id, tx, ty)) CheckMonsterTrapAt(tx, ty);
    return true;
}

}  // namespace varn
