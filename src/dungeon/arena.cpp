/*
 * Runs the arena's fights from entry to prize. Entry raises Player.InArenaFight and moves the
 * player to the start square; the opponent is then built from his wins, level, race and the depth,
 * and set down relative to where he stands. Settling the fight lowers the flag, counts the win and
 * pays. Player.ArenaFightsWon ties both ends together, choosing the opponent before a fight and
 * the reward after it.
 */
#include "dungeon/arena.h"

#include <algorithm>
#include <climits>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/inhabitants.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/derived.h"
#include "player/player.h"
#include "world/quests.h"

namespace varn {

namespace {

// The opponents of the first twenty fights, by the fights already won: one
// of the five is taken.
constexpr int32_t kArenaOpponents[kArenaTableFights][5] = {
    {80, 3, 5, 3, 0},       {3, 0, 5, 1, 3},        {1, 0, 4, 13, 6},        {8, 13, 17, 4, 16},
    {13, 28, 17, 26, 18},   {18, 30, 7, 67, 113},   {75, 131, 30, 118, 67},  {118, 24, 30, 123, 17},
    {32, 23, 123, 121, 81}, {32, 23, 112, 121, 119}, {29, 39, 43, 122, 124}, {14, 92, 39, 122, 46},
    {14, 92, 39, 122, 46},  {133, 44, 122, 72, 73}, {83, 82, 70, 44, 40},    {83, 82, 70, 44, 40},
    {40, 83, 91, 78, 68},   {69, 79, 40, 126, 132}, {207, 79, 40, 126, 132}, {34, 31, 83, 125, 125},
};
// The five who stand at the last fight before the championship, by column.
constexpr const char* kLastFightNames[5] = {"Gorbash", "Hrothvald", "Skarnak", "Ulmgar", "Vrenna"};

// Opponents from the championship on are drawn again while they are of these
// kinds: small things, the vortices and the types that bring bad luck.
constexpr int32_t kArenaLeastSize = 1;
// The unfit test treats these two as the ends of a closed range, so the vortex type numbers must
// stay contiguous.
constexpr int32_t kFirstVortex = kMonsterFireVortex;
constexpr int32_t kLastVortex = kMonsterAcidVortex;
constexpr int kArenaDrawBound = 1000;

int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Sums in 64 bits and clamps, so a huge bonus stops at the int32_t limit instead of overflowing.
void AddHitPoints(Monster* m, int64_t amount) {
    m->hitPoints = Saturate(m->hitPoints + amount);
    m->maxHitPoints = Saturate(m->maxHitPoints + amount);
}

// Can be null, and both callers handle that: one treats it as fatal, the other skips its scan.
Room* ArenaRoom() { return RoomAt(ArenaProbeColumn(), ArenaGateRow()); }

// A monster in the way of the player's arrival on (x, y) steps aside, or is
// lost when there is no room beside him.
void ClearSquareForPlayer(bool killWithCredit) {
    // Works on the player's current coordinates, so MovePlayerTo has to run first; until this
    // resolves it, he and the monster share the square.
    Monster* m = MonsterMapAt(Player.pcx, Player.pcy);
    if (m == nullptr) return;
    int nx = -1, ny = -1;
    if (FindFreeNeighbour(nx, ny)) {
        MoveMonsterTo(m->id, nx, ny, 0);
        return;
    }
    const bool companion = m->attitude == kAttitudeCompanion;
    if (killWithCredit) {
        PrintMessage("You feel a foreign will in your mind, but it disappears at once.");
    } else {
        PrintMessage("You feel a strange mind in your thoughts, but it quickly passes.");
    }
    if (companion) PrintMessage("You feel a pain in your heart.");
    const Monster copy = *m;
    if (killWithCredit) PlayerKillsMonster(&copy);
    DeleteMonsterAt(Player.pcx, Player.pcy);
}

// Marks just the square he left. The caller still has to clear the new square of monsters and mark
// it.
void MovePlayerTo(int x, int y) {
    const int oldX = Player.pcx, oldY = Player.pcy;
    Player.LastPlayerX = oldX;
    Player.LastPlayerY = oldY;
    Player.pcx = x;
    Player.pcy = y;
    if (IsOnMap(oldX, oldY)) MarkSquare(oldX, oldY);
}

bool IsOpponentSquare(const Monster* m, int x, int y) { return CanStandOn(m, x, y) && !IsNotFreeFloorAt(x, y); }

}  // namespace

// At width 80 this is 40 + 31 / 2 + 4 = 59, with the half rounded down.
int ArenaColumn() {
    const int w = ScreenWidth;
    return w / 2 + (w - w / 2 - 9) / 2 + 4;
}
int ArenaStartRow() { return ScreenHeight - 13; }
int ArenaExitRow() { return ScreenHeight - 16; }
int ArenaGateRow() { return ScreenHeight - 15; }
// At width 80 this gives 40 + 32 / 2 + 4 = 60, one column right of the gate; at width 81 rounding
// makes both columns 60.
int ArenaProbeColumn() {
    const int w = ScreenWidth;
    return w / 2 + (w - w / 2 - 8) / 2 + 4;
}

bool IsArenaSquare(int x, int y) {
    if (CurrentLevelType() != kLevelTypeArena || !IsOnMap(x, y)) return false;
    const Room* r = RoomAt(x, y);
    return r != nullptr && HasRoomFlag(r, kRoomArena);
}

bool IsArenaFightOn() {
    const Room* r = ArenaRoom();
    if (r == nullptr) FatalError("The arena has disappeared!");
    // The scan includes the room's border. A fighter outside the room does not count, nor does the
    // master, whatever flags he carries.
    for (int x = r->x1; x <= r->x2; ++x)
        for (int y = r->y1; y <= r->y2; ++y) {
            const Monster* m = MonsterMapAt(x, y);
            if (m != nullptr && m->type != kMonsterArenaMaster && m->hitPoints > 0 &&
                MonsterHasFlag2(m, kMonster2ArenaFighter))
                return true;
        }
    return false;
}

void EnterArena() {
    PrintMessage("You find yourself in the arena!");
    Player.InArenaFight = 1;
    MovePlayerTo(ArenaColumn(), ArenaStartRow());
    ClearSquareForPlayer(false);
    MarkPlayerSquare();
}

// The monster returned stands on no square yet, so the caller must set it down or delete it. Its
// type comes first, then the strength for this kind of fight, then the race and depth adjustments,
// which add up.
Monster* ChooseArenaOpponent() {
    const int32_t n = std::max(0, Player.ArenaFightsWon);
    const int32_t L = Player.pcl, D = CurrentDepth();
    Monster* m = nullptr;
    // Drawn once because it picks both the type and, in the named fight, the name; each name thus
    // stays with its column of the last row.
    const int column = Random(5);
    if (n < kArenaTableFights) {
        m = CreateMonster(kArenaOpponents[n][column]);
    } else {
        // A level 20 hero at depth 10 with 24 wins asks for danger 20 + 12 + 1 = 33.
        const int32_t danger = std::max(L, D) + n / 2 + 1;
        for (int k = 0; k < kArenaDrawBound; ++k) {
            m = CreateMonsterForDanger(danger);
            if (m == nullptr) continue;
            const bool unfit = MonsterSpecialDefense(m, kDefenseBadLuck) != 0 ||
                               MonsterTypeSize(m->type) <= kArenaLeastSize ||
                               (m->type >= kFirstVortex && m->type <= kLastVortex);
            if (!unfit) break;
            // A rejected monster already exists, so it must go before the next draw replaces the
            // pointer.
            DeleteMonster(&m);
        }
        // Nothing fit after so many draws: the last table row fights again.
        if (m == nullptr) m = CreateMonster(kArenaOpponents[kArenaTableFights - 1][column]);
    }
    m->attitude = kAttitudeAggravated;
    SetMonsterFlag(m, kMonsterProvoked);
    SetMonsterFlag2(m, kMonster2ArenaFighter);
    // The level of the type, not of this individual, so levels added below do not disturb the
    // later comparison with L.
    const int32_t T = MonsterTypeLevel(m->type);
    if (n >= kArenaTableFights) {
        const int32_t M = std::max(L, D);
        if (M > T) {
            // With M 20 and T 15, d runs from 0 to 6; a d of 5 adds 5 extra levels, 50 hit points
            // and 5 + 2 = 7 to the level.
            const int32_t d = Random(M - T + 2);
            m->extraLevels = SaturatingAdd(m->extraLevels, d);
            AddHitPoints(m, 10 * static_cast<int64_t>(d));
            m->level = SaturatingAdd(m->level, d + d / 2);
        }
    } else if (n == kArenaNamedFight) {
        NameInhabitant(m, kLastFightNames[column]);
        if (m->gender == kMonsterFemale) m->gender = kMonsterMale;
        // At hero level 20 this adds 133 hit points, and the extra levels below come to 19, or 10
        // for an ogre mage, who also gains less speed.
        AddHitPoints(m, 7 * static_cast<int64_t>(L) - 7);
        const bool ogreMage = m->type == kMonsterOgreMage;
        const int32_t speed = ogreMage ? 10 + Random(10) : 30 + Random(20);
        m->baseSpeed = static_cast<int16_t>(std::clamp<int64_t>(static_cast<int64_t>(m->baseSpeed) + speed, 1, INT16_MAX));
        m->extraLevels = SaturatingAdd(m->extraLevels, ogreMage ? L / 2 : L - 1);
    } else if ((L - T) / 2 > 0) {
        // Half the gap, rounded down: hero level 15 against type level 4 gives 5 levels, while a
        // gap of 1 gives none.
        LevelUpMonster(m, (L - T) / 2);
    }
    // Trolls and orcs meet tougher opponents, but just when the type's level is below theirs: at
    // level 20 a troll adds 152 hit points and an orc 95. Other races get a floor of 10 hit points
    // instead.
    const bool weaker = T < L;
    if (Player.pcr == kTroll) {
        if (weaker) AddHitPoints(m, 8 * static_cast<int64_t>(L) - 8);
    } else if (Player.pcr == kOrc) {
        if (weaker) AddHitPoints(m, 5 * static_cast<int64_t>(L) - 5);
    } else {
        m->hitPoints = std::max(m->hitPoints, 10);
        m->maxHitPoints = std::max(m->maxHitPoints, 10);
    }
    // Level 20 at depth 10 adds 3 * (20 - 5) = 45, on top of whatever was added above.
    if (L > D / 2) AddHitPoints(m, 3 * (static_cast<int64_t>(L) - D / 2));
    return m;
}

void PlaceArenaOpponent() {
    Monster* m = ChooseArenaOpponent();
    if (MonsterHasSpecialAttack(m, kAttackSummons))
        PrintMessage("You hear the voice of the arena master: \"You must defeat all your opponents!\"");
    const int px = Player.pcx, py = Player.pcy;
    int x = -1, y = -1;
    for (int k = 0; k < kArenaDrawBound && x < 0; ++k) {
        // Distances run from 3 to 14 columns to either side, one or two rows down, so the player's
        // own square cannot come up; the scan below must exclude it explicitly.
        const int dx = kArenaOpponentNearest + Random(kArenaOpponentSpread);
        const int cx = Random(2) == 0 ? px - dx : px + dx;
        const int cy = py + 1 + Random(2);
        if (IsOpponentSquare(m, cx, cy)) {
            x = cx;
            y = cy;
        }
    }
    // A crowded arena: the first free square of the arena room.
    if (x < 0)
        if (const Room* r = ArenaRoom())
            for (int cx = r->x1 + 1; cx < r->x2 && x < 0; ++cx)
                for (int cy = r->y1 + 1; cy < r->y2 && x < 0; ++cy)
                    if ((cx != px || cy != py) && IsOpponentSquare(m, cx, cy)) {
                        x = cx;
                        y = cy;
                    }
    if (x < 0) {
        // The monster is on no square, so it is deleted rather than left in existence off the map.
        DeleteMonster(&m);
        return;
    }
    SetDownMonster(m, x, y, m->attitude);
    MarkSquare(x, y);
}

// Charisma 10, Appearance 9, a heap of 30, a roll of 50 and luck -3 make 10 + 30 + 4 + 50 - 3 =
// 91. Poor luck can lower the sum, but not the prize below kArenaLeastPrize.
int32_t ArenaPrize(int32_t charisma, int32_t appearance, int32_t heap, int32_t wins, int32_t luck) {
    const int64_t roll = RollDiceSum(2 * wins, 20);
    const int64_t g = static_cast<int64_t>(charisma) + heap + appearance / 2 + roll + luck;
    return Saturate(std::max<int64_t>(kArenaLeastPrize, g));
}

// Blurs the amount around its tens: 91 gold is announced as 85 to 94. Below 20 gold the tens count
// as one, giving 5 to 14.
int32_t ArenaPrizeSaid(int32_t gold) {
    return std::max(1, 10 * std::max(1, gold / 10) - 5 + Random(10));
}

void ArenaFightResult() {
    // A win is counted only while the gate square is occupied. That path does not look for
    // surviving fighters itself, so the caller must know the fight is over.
    if (!MonsterAt(ArenaColumn(), ArenaGateRow())) {
        // Nobody holds the gate to declare the winner: the fight just ends,
        // and the hero walks out through the empty gate.
        if (!IsArenaFightOn() && FindMonsterOfType(kMonsterArenaMaster) == nullptr) {
            Player.InArenaFight = 0;
            PrintMessage("Nobody is left to declare the winner of this fight.");
        }
        return;
    }
    const int32_t wins = SaturatingAdd(std::max(0, Player.ArenaFightsWon), 1);
    Player.ArenaFightsWon = wins;
    Player.InArenaFight = 0;
    PrintYouMessage("stand again in front of the entrance of the arena.");
    MovePlayerTo(ArenaColumn(), ArenaExitRow());
    ClearSquareForPlayer(true);
    Player.ConditionTimers[kTimerDeaf] = 0;
    StatusAllDirty = 1;
    UpdateFieldOfView();
    MarkPlayerSquare();
    if (wins == 1) {
        PrintQuotedMessage("You passed the test. Come back to me whenever you want to fight for money!");
        return;
    }
    if (wins == kArenaChampionFight) {
        // This win ends the named fight, which is chosen at nineteen wins. The blade replaces the
        // gold, and a cursed one is made uncursed first.
        Item* blade = CreateItem(kItemGoldenGladius);
        if (blade->status == kStatusCursed) blade->status = kStatusUncursed;
        PlaceItemAt(Player.pcx, Player.pcy, blade);
        PrintQuotedMessage("Twenty wins! You are the new champion of the arena!");
        PrintQuotedMessage("Take this blade. I won one like it when I was young.");
        if (IsArenaQuestActive()) AnnounceQuestSolved();
        return;
    }
    Item* heap = CreateMarkedItem(kItemGold);
    // The quantity the heap is created with feeds the prize, so it is read before being
    // overwritten.
    const int32_t q = heap->quantity;
    const int32_t gold = ArenaPrize(EffectiveAttribute(kCharisma), EffectiveAttribute(kAppearance), q, wins,
                                    LuckRoll() - BadLuckRoll());
    heap->quantity = gold;
    PrintQuotedMessage("Well fought! Here are about %d gold pieces for you.", ArenaPrizeSaid(gold));
    PlaceItemAt(Player.pcx, Player.pcy, heap);
}

}  // namespace varn
