/*
 * Fills a plain room with a pit of ambushing monsters and later rouses them. CreatePit picks a pit
 * type by depth, puts a leader in the middle and members around it, and marks them all as pit
 * inhabitants. The type is kept in the room's pit_type, from which AnnouncePit takes the sound
 * before clearing it. On levels with their own monster list that list supplies leader and members,
 * and the pit counts as random.
 */
#include "dungeon/monster_pits.h"

#include <algorithm>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/inhabitants.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/item_lists.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn {

namespace {

// A type drawn for the danger instead of a fixed one.
constexpr int32_t kRandomForDanger = -1;

// The numbers are monster types, or kRandomForDanger for a draw by danger. The sound may be null,
// so whoever prints it has to test it.
struct PitKind {
    int32_t leader, rarer, common;
    const char* sound;
};

// The leader, the rarer member (one in five) and the common member of each
// pit type; the leaders of the rats, the kobolds and the mimics change below.
constexpr PitKind kPitKinds[kPitTypeCount] = {
    {3, 3, 80, "You hear a loud squeak."},
    {14, 118, 5, "You hear loud cries."},
    {120, 4, 0, "You hear angry howls."},
    {122, 121, 1, "You hear orcish battle cries."},
    {30, 16, 8, "You smell a stench of death and decay."},
    {124, 123, 13, "You hear a high growl."},
    {112, 91, 113, "You hear a loud howl."},
    {125, 1, 23, "You hear a low growl."},
    {273, 272, 272, "You hear a heart-rending squeak."},
    {50, 32, 30, "You feel a grave chill."},
    {38, 47, 31, "You hear a thunderous roar."},
    {50, 50, 50, "You feel an icy fear."},
    {kRandomForDanger, kRandomForDanger, kRandomForDanger, "You hear angry cries."},
    {190, 189, 188, nullptr},
};
constexpr int32_t kRatChieftain = 81;
constexpr int32_t kKoboldChieftain = 119;
constexpr int32_t kAncientMimic = 388;

// The danger is held to 1 to 50 and passed on as 0 to 49; a danger of 60 therefore counts as 50
// and gives 49.
int32_t TypeForDanger(int danger) { return RandomMonsterType(std::clamp(danger, 1, 50) - 1); }

struct PitTypes {
    int32_t leader, rarer, common;
};

// The three kinds of monster of the pit; the random ones are drawn anew for
// every member.
PitTypes TypesOfPit(int pitType, int depth) {
    // The range is checked before the type is used as an index into kPitKinds.
    if (pitType < 0 || pitType >= kPitTypeCount) FatalError("Undefined pit type (%d).", pitType);
    const PitKind& k = kPitKinds[pitType];
    PitTypes t{k.leader, k.rarer, k.common};
    if (pitType == 0 && depth <= kRatPitChieftainDepth) t.leader = kRatChieftain;
    if (pitType == 1 && depth < kKoboldPitChieftainBelowDepth) t.leader = kKoboldChieftain;
    // For a player of high enough level everyone moves down a rank: the usual leader becomes the
    // rarer member, the usual rarer one the common member, and the usual common type drops out.
    if (pitType == kPitMimics && Player.pcl >= kMimicPitLordFromLevel) {
        t.leader = kAncientMimic;
        t.rarer = k.leader;
        t.common = k.rarer;
    }
    return t;
}

int32_t MemberType(int32_t fixed, int danger, bool ownList) {
    // The level's own list goes before the fixed type, even when one is given.
    if (ownList) return RandomMonsterTypeForLevelType(CurrentLevelType());
    return fixed == kRandomForDanger ? TypeForDanger(danger) : fixed;
}

// Items on a pit's door are carried off to some passable square.
void ClearDoorOfItems(int x, int y) {
    if (!HasItemsAt(x, y)) return;
    int tx = -1, ty = -1;
    // If there is no other passable square, the items stay where they are.
    if (!FindSquareWhere([x, y](int sx, int sy) { return IsPassable(sx, sy) && !(sx == x && sy == y); }, tx, ty))
        return;
    MoveItemsBetween(x, y, tx, ty);
}

}  // namespace

int ChoosePitType(int depth) {
    // The ceiling is 10 to 13. At depth 12 byDepth is 0 to 6, plus 4, minus 2, so 2 to 8; at depth
    // 1 it can be negative and is raised to 0.
    const int ceiling = 13 - Random(4);
    const int byDepth = Random(7) + depth / 3 - 2;
    int type = std::max(0, std::min(ceiling, byDepth));
    // A mimic pit reached through the depth formula on too shallow a level becomes a random pit.
    // Deep enough, mimics also get a separate chance of their own.
    if (Random(kRandomPitChance) == 0 || (type == kPitMimics && depth < kMimicPitFromDepth))
        type = kPitRandom;
    else if (depth >= kMimicPitFromDepth && Random(kMimicPitChance) == 0)
        type = kPitMimics;
    return type;
}

const char* PitSound(int pitType) {
    if (pitType < 0 || pitType >= kPitTypeCount) return nullptr;
    return kPitKinds[pitType].sound;
}

void CreatePit() {
    const int t = CurrentLevelType();
    Room* room = FindPlainRoom();
    if (t == kLevelTypeBrokenCaves || room == nullptr) return;
    if (Random(kPitChance) != 0) return;
    const int depth = CurrentDepth();
    const int level = Player.pcl;
    const int chosen = ChoosePitType(depth);
    SetLevelFlag(kLevelHasPit);
    const bool ownList = LevelHasOwnMonsters(t);
    room->pit_type = static_cast<int16_t>(ownList ? kPitRandom : chosen);
    const PitTypes types = TypesOfPit(room->pit_type, depth);
    // A random leader is drawn for more danger than its members, who get depth + 2: at depth 6 it
    // is 6 + 5 = 11, at depth 20 it is 20 + 10 = 30.
    const int32_t leaderType = ownList ? RandomMonsterTypeForLevelType(t)
                               : types.leader == kRandomForDanger ? TypeForDanger(depth + std::max(5, depth / 2))
                                                                  : types.leader;
    const int cx = (room->x1 + room->x2) / 2, cy = (room->y1 + room->y2) / 2;
    // The leader goes in first; the loop below then finds the middle square taken and passes over
    // it.
    if (!MonsterAt(cx, cy)) {
        Monster* leader = NewMonsterAt(leaderType, cx, cy, kAttitudeAmbushing);
        if (leader != nullptr) {
            SetMonsterFlag(leader, kMonsterPitInhabitant | kMonsterTreasure);
            leader->extraLevels = SaturatingAdd(leader->extraLevels, Random(std::max(1, std::max(level, depth))));
        }
    }
    // The outer squares of the room are included so that its doors are reached. They are reset as
    // closed or, less often, trapped doors, and get no monster.
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y) {
            if (IsDoorTile(x, y)) {
                ClearDoorOfItems(x, y);
                PlaceTile(x, y, Random(kPitClosedDoorChance) != 0 ? kTileClosedDoor : kTileTrappedDoor);
                continue;
            }
            if (!IsPassable(x, y) || MonsterAt(x, y)) continue;
            if (Random(kPitEmptySquareChance) == 0) continue;
            const bool rarer = Random(kPitRarerMemberChance) == 0;
            const int32_t type = MemberType(rarer ? types.rarer : types.common, depth + 2, ownList);
            Monster* m = CreateMonster(type);
            if (m == nullptr) continue;
            // Whether a monster may enter is asked of the monster itself, so it is created first
            // and deleted again if the square does not suit it.
            if (!CanMonsterEnter(m, x, y)) {
                DeleteMonster(&m);
                continue;
            }
            SetDownMonster(m, x, y, kAttitudeAmbushing);
            SetMonsterFlag(m, kMonsterPitInhabitant);
            // The larger of two draws, one by depth and one by player level. At depth 10 and level
            // 6 these are 0 to 4 and 0 to 2; the lower bound of 2 keeps both ranges usable on
            // shallow levels.
            m->extraLevels = SaturatingAdd(
                m->extraLevels, std::max(Random(std::max(2, depth / 2)), Random(std::max(2, level / 2))));
        }
}

void AnnouncePit() {
    Room* room = FirstPitRoom();
    // Mimics are left in ambush and their room keeps its type.
    if (room == nullptr || room->pit_type == kPitMimics) return;
    for (int x = room->x1 + 1; x < room->x2; ++x)
        for (int y = room->y1 + 1; y < room->y2; ++y) {
            Monster* m = MonsterMapAt(x, y);
            if (m == nullptr || !MonsterHasFlag(m, kMonsterPitInhabitant)) continue;
            m->attitude = kAttitudeAggravated;
            m->replan = 1;
            SetMonsterFlag(m, kMonsterProvoked);
        }
    // Being deaf, or a level with its own monsters, suppresses only the message; the inhabitants
    // have already been roused.
    if (!IsDeaf() && !LevelHasOwnMonsters(CurrentLevelType())) {
        if (const char* sound = PitSound(room->pit_type)) PrintMessage("%s", sound);
    }
    // Cleared last, since the sound is looked up by this type.
    room->pit_type = kPitNone;
}

}  // namespace varn
