/*
 * Builds monsters, answers questions about them and carries them to and from fixed-size records.
 * CreateMonster allocates one, settles type, level, hit points and attitude in that order, and
 * returns it off the map for its caller to place. Queries combine the shared row of the monster's
 * type with its own flags, so a single monster can differ from its kind. Lookups by id or square
 * go through the monster list and level map, and a move must keep the map and the monster's own
 * position in step. One field table drives reading, writing and checking of records.
 */
#include "monsters/monsters.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "core/resets.h"
#include "dungeon/hives.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/checksum_io.h"
#include "core/record_codec.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "world/quests.h"
#include "world/shops.h"
#include "dungeon/map_colors.h"

namespace varn {

// The record is an image of the structure, so these offsets are part of the stored format. Moving,
// resizing or inserting a field stops the build here instead of shifting what older records mean.
static_assert(sizeof(Monster) == kMonsterRecordBytes);
static_assert(offsetof(Monster, type) == 32);
static_assert(offsetof(Monster, x) == 56);
static_assert(offsetof(Monster, blessTimer) == 72);
static_assert(offsetof(Monster, reserved) == 120);
static_assert(offsetof(Monster, statusMask) == 148);
static_assert(offsetof(Monster, traderStock) == 160);
static_assert(offsetof(Monster, disguiseType) == 168);
static_assert(offsetof(Monster, goal) == 176);
static_assert(offsetof(Monster, goalTimer) == 178);
static_assert(offsetof(Monster, goalTarget) == 184);
static_assert(offsetof(Monster, trainingBudget) == 216);
static_assert(offsetof(Monster, spellCooldown) == 220);
static_assert(offsetof(Monster, isCopy) == 232);

// While nonzero, CreateMonster raises a new monster's level to at least one more than the depth.
// The reset hook below clears it along with the other monster state, so a reset cannot leave it
// on.
int32_t VaultFillingActive = 0;

namespace {
void ResetVaultFilling() { VaultFillingActive = 0; }
const ResetRegistration kVaultFillingReset{ResetStage::kMonsters, "vault filling", ResetVaultFilling};
}  // namespace

// Looks at attitude alone. A monster of milder attitude may still be attacking the player, so
// HostileMonsterAdjacent tests goal and tactic as well.
bool IsHostileAttitude(int32_t attitude) {
    return attitude == kAttitudeAggravated || attitude == kAttitudeSlightlyAggravated;
}

// What the monster is doing outranks what it feels: a friendly monster whose goal or tactic is to
// attack the player comes out as Enemy. Otherwise attitude decides, and an attitude not listed
// gives Unfriendly.
HeroStanding StandingTowardsHero(const Monster& m) {
    const bool attacks = (m.tactic == kTacticAttack && m.tacticTarget == kTargetPlayer) ||
                         (m.goal == kGoalAttack && m.goalTarget == kTargetPlayer);
    if (m.attitude == kAttitudeAggravated || attacks) return HeroStanding::Enemy;
    switch (m.attitude) {
        case kAttitudeSlightlyAggravated: return HeroStanding::Hostile;
        case kAttitudeFriendly: case kAttitudePeaceful: return HeroStanding::Neutral;
        case kAttitudeCompanion:
            // The servant flag counts only together with the companion attitude; a servant that
            // has turned on the player was already classed by the tests above.
            return (m.flags & kMonsterUndeadServant) ? HeroStanding::BoundServant : HeroStanding::Companion;
        default: return HeroStanding::Unfriendly;
    }
}

// Unfriendly, Hostile and Enemy give false, so a companion that starts attacking the player also
// stops needing the question.
bool AttackAsksFirst(HeroStanding standing) {
    return standing == HeroStanding::Neutral || standing == HeroStanding::Companion ||
           standing == HeroStanding::BoundServant;
}

namespace {

// 0..n-1, and 0 for an empty range, so no call depends on Random(0).
int Roll(int n) { return n >= 1 ? Random(n) : 0; }

// Order and widths must follow the structure exactly, padding and reserved bytes included, or the
// mirror assertion below fails. Ranges stand on the values that have firm bounds, such as type,
// which selects a table row. The lowest disguise follows from the race encoding: race 0 is -2, so
// the last race, kRaceCount - 1, is -1 - kRaceCount.
constexpr FieldSpec kMonsterFields[] = {
    RECORD_FIELD(Monster, personalName),
    RECORD_FIELD(Monster, type).Range(0, NUM_MONSTER_TYPES - 1),
    RECORD_FIELD(Monster, id).Range(0, INT32_MAX),
    RECORD_FIELD(Monster, attitude),
    RECORD_FIELD(Monster, hitPoints),
    RECORD_FIELD(Monster, maxHitPoints).Range(0, INT32_MAX),
    RECORD_FIELD(Monster, level),
    RECORD_FIELD(Monster, x),
    RECORD_FIELD(Monster, y),
    RECORD_FIELD(Monster, previousX),
    RECORD_FIELD(Monster, previousY),
    RECORD_FIELD(Monster, blessTimer),
    RECORD_FIELD(Monster, slowTimer),
    RECORD_FIELD(Monster, invisibleTimer),
    RECORD_FIELD(Monster, outlineTimer),
    RECORD_FIELD(Monster, blindTimer),
    RECORD_FIELD(Monster, confusionTimer),
    RECORD_FIELD(Monster, stunTimer),
    RECORD_FIELD(Monster, sleepTimer),
    RECORD_FIELD(Monster, paralysisTimer),
    RECORD_FIELD(Monster, poisonDamage),
    RECORD_FIELD(Monster, poisonInterval),
    RECORD_FIELD(Monster, webTimer),
    RECORD_FIELD(Monster, reserved),
    RECORD_FIELD(Monster, losesNextTurn),
    RECORD_FIELD(Monster, bleeding),
    RECORD_FIELD(Monster, gold),
    RECORD_FIELD(Monster, experience),
    RECORD_FIELD(Monster, extraLevels),
    RECORD_FIELD(Monster, corruption),
    RECORD_FIELD(Monster, statusMask),
    RECORD_FIELD(Monster, flags),
    RECORD_FIELD(Monster, flags2),
    RECORD_FIELD(Monster, traderStock),
    RECORD_FIELD(Monster, gender).Range(kMonsterMale, kMonsterNeuter),
    // Below -1 the disguise is one of the races, -2 - race.
    RECORD_FIELD(Monster, disguiseType).Range(-1 - kRaceCount, NUM_MONSTER_TYPES - 1),
    RECORD_FIELD(Monster, baseSpeed),
    RECORD_FIELD(Monster, energy),
    RECORD_FIELD(Monster, speedModifier),
    RECORD_FIELD(Monster, goal),
    RECORD_FIELD(Monster, tactic),
    RECORD_FIELD(Monster, goalTimer),
    RECORD_FIELD(Monster, tacticTimer),
    RECORD_FIELD(Monster, padding1),
    RECORD_FIELD(Monster, goalTarget),
    RECORD_FIELD(Monster, tacticTarget),
    RECORD_FIELD(Monster, targetX),
    RECORD_FIELD(Monster, targetY),
    RECORD_FIELD(Monster, woundNoted),
    RECORD_FIELD(Monster, replan),
    RECORD_FIELD(Monster, creationTurn),
    RECORD_FIELD(Monster, woundHitPoints),
    RECORD_FIELD(Monster, trainingBudget),
    RECORD_FIELD(Monster, padding2),
    RECORD_FIELD(Monster, spellCooldown),
    RECORD_FIELD(Monster, inventoryIndex).Range(-1, kMaxMapSquares - 1),
    RECORD_FIELD(Monster, inventoryFlags),
    RECORD_FIELD(Monster, isCopy),
};

// Every reader treats the name as a C string.
const char* MendRestoredMonster(void* record) {
    // The last byte is overwritten whatever it held, so a name filling the whole field loses its
    // final character instead of running on into the next field.
    static_cast<Monster*>(record)->personalName[kMonsterNameBytes - 1] = '\0';
    return nullptr;
}

// The layout is built at compile time, which lets the two assertions below compare its size and
// field positions with the structure before anything runs.
constexpr RecordLayout kMonsterRecord = MakeLayout("monster", kMonsterFields, MendRestoredMonster);
static_assert(kMonsterRecord.bytes == kMonsterRecordBytes);
static_assert(LayoutMirrorsStructure(kMonsterRecord));



}  // namespace

void EncodeMonsterRecord(const Monster& m, uint8_t out[kMonsterRecordBytes]) {
    EncodeRecord(kMonsterRecord, &m, out);
}

void DecodeMonsterRecord(const uint8_t in[kMonsterRecordBytes], Monster& m) { DecodeRecord(kMonsterRecord, in, &m); }

// Returns null for a good record, otherwise the field that failed. The check takes a writable
// record, so it is given a copy and the caller's monster stays as it was.
const char* CheckMonsterRecord(const Monster& m) {
    Monster copy = m;
    RecordError error;
    return CheckRecord(kMonsterRecord, &copy, error) ? nullptr : error.field;
}

bool WriteMonster(RecordStream& out, const Monster& m, int32_t index) {
    return WriteRecord(out, kMonsterRecord, &m, index);
}

bool ReadMonster(RecordStream& in, Monster& m, int32_t index) { return ReadRecord(in, kMonsterRecord, &m, index); }

bool WriteMonsterRecord(std::FILE* file, const Monster& m) {
    RecordStream out{file};
    return WriteMonster(out, m);
}

// ---- Accessors of the type ----

int32_t MonsterSpecialChance(const Monster* m) { return MonsterTypeRow(m->type).parameterA; }
// Reads the same column as MonsterSpecialChance. What the number means depends on the type's
// special attack, so callers must know the type before they interpret it.
int32_t MonsterTypeParameterA(const Monster* m) { return MonsterTypeRow(m->type).parameterA; }
int32_t MonsterTypeParameterB(const Monster* m) { return MonsterTypeRow(m->type).parameterB; }
int32_t MonsterRegenerationInterval(const Monster* m) {
    return MonsterTypeRow(m->type).regenerationInterval;
}

// Parameter A is a poison step only for types with the poison attack, hence the fatal error for
// the rest. The test asks the type, not the monster, so one whose attacks are cancelled still gets
// an answer.
int32_t MonsterPoisonStep(const Monster* m) {
    if (!MonsterTypeHasSpecialAttack(m->type, kAttackPoison))
        FatalError("Monster does not have a poison step (#%d)", m->type);
    return MonsterTypeRow(m->type).parameterA;
}

int32_t MonsterPoisonStrength(const Monster* m) {
    if (!MonsterTypeHasSpecialAttack(m->type, kAttackPoison))
        FatalError("Monster does not have a poison strength (#%d)", m->type);
    return MonsterTypeRow(m->type).parameterB;
}

const char* MonsterSoundNoun(const Monster* m) { return MonsterCryNoun(MonsterTypeRow(m->type).soundKind); }
const char* MonsterSoundVerb(const Monster* m) { return MonsterCryVerb(MonsterTypeRow(m->type).soundKind); }

// The symbol depends on position alone, so a mimic looks the same at every redraw without storing
// its shape. At (3, 2) the sum is 21 + 26 = 47, and 47 % 6 = 5 picks '$'.
int32_t MimicSymbolAt(int x, int y) {
    static const char kItemSymbols[6] = {'!', '?', '=', '"', '(', '$'};
    int r = (x * 7 + y * 13) % 6;
    // The remainder of a negative number is negative in C++. At (-1, 0) it is -7 % 6 = -1, which
    // becomes 5 and stays inside the array.
    if (r < 0) r += 6;
    return kItemSymbols[r];
}

// A mimic passes for an item only while its attitude is ambushing. As soon as that changes, it is
// drawn with its type's own symbol.
int32_t MonsterSymbol(const Monster* m) {
    if (m->attitude == kAttitudeAmbushing && MonsterSpecialDefense(m, kDefenseMimic))
        return MimicSymbolAt(m->x, m->y);
    return MonsterTypeSymbol(m->type);
}

int32_t MonsterTypeColour(int32_t type) {
    const MonsterType& row = MonsterTypeRow(type);
    // This effect follows the real clock, not the turn counter, so the colour can change between
    // redraws within one turn. It is tested first and therefore also covers doppelgangers and
    // cycling colours.
    if (CurrentLevelType() == kLevelTypeUnderwaterCave) {
        const std::time_t now = std::time(nullptr);
        if (now % 10 == 0 && (row.kind & kKindWaterCaveOnly) == 0)
            return (std::time(nullptr) % 2 != 0) ? 1 : 9;
    }
    if (type == kMonsterDoppelganger || type == kMonsterDoppelgangerPrince) {
        return PCColor();
    }
    if (row.colour == kColourCycling) {
        // Steps through colours 1 to 15 with the turn counter and never yields 0. Turn 31 gives 31
        // % 15 = 1, so colour 2; a counter of -1 is lifted to 14 and gives 15.
        int turn = Player.pcmov % 15;
        if (turn < 0) turn += 15;
        return turn + 1;
    }
    return row.colour;
}

// ---- Bit tests ----

uint32_t MonsterIsOfKind(const Monster* m, uint32_t mask) { return MonsterTypeRow(m->type).kind & mask; }
// Like its neighbours, this returns the matching bits, not a plain yes. With a mask of several
// bits, nonzero means at least one matches.
uint32_t MonsterHasMindFlag(const Monster* m, uint32_t mask) { return MonsterTypeRow(m->type).mind & mask; }
uint32_t MonsterHasExtraAbility(const Monster* m, uint32_t mask) {
    return MonsterTypeRow(m->type).extraAbilities & mask;
}

// Cancellation comes first and hides every special attack, including armour piercing granted to
// this one monster. The granted bit is added only if the mask asks for it.
uint32_t MonsterHasSpecialAttack(const Monster* m, uint32_t mask) {
    if (m->flags & kMonsterAttacksCancelled) return 0;
    uint32_t bits = MonsterTypeRow(m->type).specialAttacks & mask;
    if ((mask & kAttackPiercesArmour) && (m->flags & kMonsterPiercesArmour)) bits |= kAttackPiercesArmour;
    return bits;
}

// The monster's own flags count only when the mask is exactly that one defence. A combined mask
// reads the type row alone, so ask about innocence and seeing invisible separately. The
// switched-off innocence test must stay ahead of the granted one, because it wins when both flags
// are set.
uint32_t MonsterSpecialDefense(const Monster* m, uint32_t mask) {
    if (m == nullptr) FatalError("Illegal call to 'MonsterSpecialDefense' (%ld).", static_cast<long>(mask));
    if (mask == kDefenseInnocent && (m->flags2 & kMonster2InnocenceOff)) return 0;
    if (mask == kDefenseSeesInvisible && (m->flags & kMonsterSeesInvisible)) return kDefenseSeesInvisible;
    if (mask == kDefenseInnocent && (m->flags & kMonsterInnocent)) return kDefenseInnocent;
    return MonsterTypeRow(m->type).specialDefenses & mask;
}

uint32_t MonsterHasFlag(const Monster* m, uint32_t mask) { return m->flags & mask; }
void SetMonsterFlag(Monster* m, uint32_t mask) { m->flags |= mask; }
void ClearMonsterFlag(Monster* m, uint32_t mask) { m->flags &= ~mask; }
uint32_t MonsterHasFlag2(const Monster* m, uint32_t mask) { return m->flags2 & mask; }
void SetMonsterFlag2(Monster* m, uint32_t mask) { m->flags2 |= mask; }
void ClearMonsterFlag2(Monster* m, uint32_t mask) { m->flags2 &= ~mask; }
void SetMonsterStatusBits(Monster* m, uint32_t mask) { m->statusMask |= mask; }
void ClearMonsterStatusBits(Monster* m, uint32_t mask) { m->statusMask &= ~mask; }

// The monster's own flags override its type, and lawful wins if both flags are set.
int32_t MonsterAlignment(const Monster* m) {
    if (m->flags & kMonsterCountsLawful) return kAlignmentLawful;
    if (m->flags & kMonsterCountsNeutral) return kAlignmentNeutral;
    return MonsterTypeAlignment(m->type);
}

// ---- Passability ----

bool CanMonsterEnter(const Monster* m, int x, int y) {
    // Judges terrain only. A square holding another monster can still pass, so occupancy has to be
    // tested separately.
    if (!IsOnMap(x, y)) return false;
    const int tile = TileAt(x, y);
    switch (tile) {
        case kTileCorridor:
        case kTileOpenDoor:
        case kTileRoomFloor:
        case kTileBrokenDoor:
        case kTileSwamp:
        case kTileRoughGround:
        case kTileRockyGround:
        case kTileForest:
        case kTilePlain:
        case kTileRoad:
        case kTileMapEdge:
        case kTileGrass:
        case kTileBridge:
        case kTileIce:
        case kTileMazeWall: return true;
        default: break;
    }
    if (tile == kTileWater) return MonsterSpecialDefense(m, kDefenseCrossesWater) != 0;
    // Open and broken doors have already returned true, so this is left with walls and shut doors.
    // Permanent rock and walls stop even monsters that pass through walls.
    if ((IsOpaqueTile(tile) || IsDoorTileCode(tile)) && tile != kTilePermanentRock && tile != kTilePermanentWall)
        return MonsterSpecialDefense(m, kDefensePassesWalls) != 0;
    return false;
}

// Counts an occupant as an obstacle and lets a monster through on tiles it does not list, whereas
// CanMonsterEnter refuses by default. The two are therefore not opposites and cannot be swapped.
bool IsBlockedForMonster(const Monster* m, int x, int y) {
    if (MonsterAt(x, y)) return true;
    const int tile = TileAt(x, y);
    switch (tile) {
        case kTileMountains: case kTileHighCliffs: case kTileVolcano: return true;
        case kTileWater: return MonsterSpecialDefense(m, kDefenseCrossesWater) == 0;
        case kTileRock:
        case kTileLockedDoor:
        case kTileRoomWall:
        case kTileSecretDoor:
        case kTileClosedDoor:
        case kTileTrappedDoor: return MonsterSpecialDefense(m, kDefensePassesWalls) == 0;
        default: return false;
    }
}

// True means the square cannot be used, which includes anything off the map. The list is narrower
// than what a monster can walk on: swamp, bridge and ice count as not free even when empty.
bool IsNotFreeFloorAt(int x, int y) {
    if (!IsOnMap(x, y)) return true;
    switch (TileAt(x, y)) {
        case kTileCorridor:
        case kTileOpenDoor:
        case kTileRoomFloor:
        case kTileBrokenDoor:
        case kTileForest:
        case kTilePlain:
        case kTileRoad:
        case kTileHills:
        case kTileOverlandSwamp:
        case kTileGrass: return MonsterAt(x, y);
        default: return true;
    }
}

// ---- Creation ----

void LevelUpMonster(Monster* m, int32_t n) {
    // The die does not depend on the monster's type. Each gain goes to current and maximum hit
    // points alike, so a wounded monster keeps the same wound. The base level stays unchanged, and
    // a count of zero or less does nothing.
    const int d = MonsterHitDieSides(-1);
    for (int32_t i = 0; i < n; ++i) {
        m->extraLevels = SaturatingAdd(m->extraLevels, 1);
        const int gain = 1 + Random(d);
        m->hitPoints = SaturatingAdd(m->hitPoints, gain);
        m->maxHitPoints = SaturatingAdd(m->maxHitPoints, gain);
    }
}

int32_t InitialMonsterAttitude() {
    const int t = CurrentLevelType();
    const int r = 1 + Random(100);
    // In the tower nothing starts out neutral: 39 rolls in 100 give slightly aggravated, the other
    // 61 aggravated.
    if (t == kLevelTypeTowerTop || (t >= kLevelTypeTowerFirstFloor && t <= kLevelTypeTowerThirdFloor))
        return r <= 39 ? kAttitudeSlightlyAggravated : kAttitudeAggravated;
    if (t == kLevelTypeBanditTown || t == kLevelTypeMountainVillage) {
        // The bounds are cumulative: 59 in 100 standard, 30 friendly, 8 slightly aggravated and 3
        // aggravated.
        if (r <= 59) return kAttitudeStandard;
        if (r <= 89) return kAttitudeFriendly;
        if (r <= 97) return kAttitudeSlightlyAggravated;
        return kAttitudeAggravated;
    }
    if (r <= (t == kLevelTypeHugeCave ? 30 : 29)) return kAttitudeAggravated;
    const int c = 1 + Random(100);
    int kills = 0;
    // Both indexes are checked before the table is read; a position outside it counts as no kills.
    if (Player.mdl >= 0 && Player.mdl < kDungeonLevels && Player.sdl >= 0 && Player.sdl < kDungeonBranches)
        kills = Player.kol[Player.mdl][Player.sdl];
    // The chance of anger grows with the kills counted here. With 40 kills, c must be 1 to 39, so
    // 39 in 100; the cap of 75 holds it to 74 in 100. Only rolls of 99 and 100 that pass this test
    // end up friendly.
    if (c < std::min(75, kills) || AggravationCounterRuns()) return kAttitudeAggravated;
    return r <= 98 ? kAttitudeStandard : kAttitudeFriendly;
}

// Steps here depend on earlier ones: level changes must precede the hit point roll, and later
// attitude rules overwrite earlier ones. Moving a block, or adding a random draw, changes the
// monsters that result.
Monster* CreateMonster(int32_t type) {
    const int depth = CurrentDepth();
    const int lt = CurrentLevelType();
    const int pcl = Player.pcl;
    if (type == -1) type = RandomMonsterType(depth + 5);
    // Checked before the type row is read and before a monster is allocated.
    if (!IsValidMonsterType(type)) FatalError("Illegal monster type created (#%d)", type);
    const MonsterType& row = MonsterTypeRow(type);

    Monster* m = AllocateMonster();
    // Clears every timer and the padding, which is written to records too. Fields whose empty
    // value is not zero are set afterwards, such as the inventory index, where 0 is a real index.
    std::memset(m, 0, sizeof *m);
    m->inventoryIndex = -1;

    const char* name = "";
    if (type == kMonsterRoyalGuard) name = RandomGuardName();
    else if (type == kMonsterShopkeeper) name = ShopkeeperName();
    else if (type >= kMonsterGreatRedWyrm && type <= kMonsterGreatWhiteWyrm)
        name = WyrmPersonalName();
    else name = FixedPersonalName(type);
    FormatInto(m->personalName, sizeof m->personalName, "%s", name);

    m->type = type;
    AssignMonsterId(m, tuid);
    // The counter stops at its maximum instead of overflowing to a negative number, which the
    // record's range for ids excludes.
    if (tuid < INT32_MAX) ++tuid;
    // The field is one byte, so the product is capped. A level group of 90 gives 270, stored as
    // 255; the cast alone would wrap it to 14.
    m->trainingBudget = static_cast<uint8_t>(std::clamp(3 * row.levelGroup, 0, 255));

    // One monster in three keeps its type's speed, and the others are slower or faster by a random
    // step. For speed 100 the step is 1 to 10, giving 90 to 110.
    const int c = Random(3);
    const int d = Random(std::max(2, row.speed / 10));
    m->baseSpeed = static_cast<int16_t>(std::clamp(row.speed + (c - 1) * (d + 1), 1, 32767));

    m->goal = kGoalNotChosen;
    m->tactic = kTacticNotChosen;
    m->goalTarget = m->tacticTarget = kTargetNone;
    m->replan = 1;
    m->targetX = m->targetY = -1;
    m->traderStock = type == kMonsterRatlingTrader ? 20 + Random(30) : 0;

    const int g = row.levelGroup;
    if (type == kMonsterRoyalGuard) m->level = std::max(depth, pcl) + 4;
    else if (type == kMonsterShopkeeper) m->level = std::max(pcl, depth) + 10;
    else if (type == kMonsterInnkeeper) m->level = 1;
    else if (type >= kMonsterFireVortex && type <= kMonsterAcidVortex) {
        m->level = depth;
        m->baseSpeed = static_cast<int16_t>(std::clamp(m->baseSpeed + depth, 1, 32767));
    } else {
        // Depth beyond the type's level group widens the roll, up to a limit set by the group.
        // With g = 10 and depth 25 the bounds are 20 and 15, so the level is 1 to 15. At a depth
        // no greater than g it is 1.
        m->level = 1 + Roll(std::min(std::max(g + 5, 2 * g), std::max(1, depth - g)));
        if (g < depth - 3 && row.frequency != 0)
            m->extraLevels += RollOpenEnded(6, ((std::min(pcl, depth) + g) >> 1) >> 1);
    }
    if (lt == kLevelTypeSmallCave) m->extraLevels += Roll(std::max(2 * pcl, pcl + 4));

    const bool breeds = (row.specialAttacks & (kAttackBreeds | kAttackBreedsToo)) != 0;
    // Breeding types and gremlins gain levels from kills more slowly and usually not at all: one
    // in 12 gets them, though gremlins in their own cave always do. The rest gain one per 50
    // kills, so 199 kills give 3. From these early raises only extraLevels lasts, since hit points
    // are rolled afresh below.
    if (breeds || type == kMonsterGremlin) {
        if ((type == kMonsterGremlin && lt == kLevelTypeGremlinCave) || Random(12) == 0)
            m->extraLevels += PlayerKillsOfType(type) / 80;
    } else {
        LevelUpMonster(m, PlayerKillsOfType(type) / 50);
    }
    if (ChecksumFailedOnLoad) LevelUpMonster(m, std::max(0, depth) * 20);
    if (VaultFillingActive) m->level = std::max(depth + 1, m->level);
    {
        // Bad luck makes everything the player meets tougher; good luck only cancels it.
        const int32_t badLuck = BadLuckRoll();
        const int32_t luck = LuckRoll();
        // A bad roll of 5 against a good roll of 2 adds 3 levels; 2 against 5 adds none.
        m->level = SaturatingAdd(m->level, std::max(0, badLuck - luck));
    }
    // At depth 10 the minimum is 7 and the roll 0 to 13, so the increase is 7 to 13 levels.
    if (lt == kLevelTypeBrokenCaves) m->level += std::max(depth / 2 + 2, Roll(depth + 4));

    // Level and extra levels count equally here, less one, so a first-level monster without extras
    // passes 0. A level change placed after this line no longer affects hit points.
    int hp = RollMonsterHitPoints(type, m->level + m->extraLevels - 1);
    if (type == kMonsterShopkeeper) hp = SaturatingAdd(hp, depth * 5);
    m->hitPoints = m->maxHitPoints = hp;
    // Set only after the roll, so the innkeeper shows level 15 without having the hit points of
    // that level.
    if (type == kMonsterInnkeeper) m->level = 15;
    if (IsKillQuestTarget(type)) {
        m->hitPoints = SaturatingAdd(m->hitPoints, 3 * pcl);
        m->maxHitPoints = SaturatingAdd(m->maxHitPoints, 3 * pcl);
    }

    // The first of several passes over attitude. Those below overwrite it, so an undead monster
    // made aggravated here still ends up friendly in the casino.
    const bool mimic = (row.specialDefenses & kDefenseMimic) != 0;
    if (type == kMonsterRoyalGuard || type == kMonsterShopkeeper || type == kMonsterArenaMaster)
        m->attitude = kAttitudePeaceful;
    else if (mimic || type == kMonsterLivingWall || type == kMonsterWallCreature)
        m->attitude = kAttitudeAmbushing;
    else if (type == kMonsterLivingTree) m->attitude = kAttitudeStandard;
    else if (row.kind & kKindUndead) m->attitude = kAttitudeAggravated;
    else if ((type == kMonsterKobold || type == kMonsterKoboldShaman) && Player.pcr == kGnome)
        m->attitude = kAttitudeAggravated;
    else m->attitude = InitialMonsterAttitude();

    const int band = AlignmentBand();
    // A lawful match ends the chain before the animal and demon rules are tried. For a lawful
    // player demons are aggravated three times in four, and always once the player is crowned.
    if (row.alignment == kAlignmentLawful && band == kAlignmentLawful) m->attitude = kAttitudeFriendly;
    else if ((row.kind & kKindAnimal) && Player.pcc == kDruid && type != kMonsterChaosRat &&
             type != kMonsterChaosLizard)
        m->attitude = kAttitudeFriendly;
    else if ((row.kind & kKindDemon) && band == kAlignmentLawful && (Player.Crowned || Random(4) != 0))
        m->attitude = kAttitudeAggravated;

    if (IsHiveMonsterKind(type) && CurrentLevelRecord().ha) m->attitude = kAttitudeSlightlyAggravated;
    else if (lt == kLevelTypeLivingForest && type != kMonsterLivingTree)
        m->attitude = kAttitudeAggravated;

    // The ring works on either hand, but only with status 2. It is applied after the level rules,
    // so a feline is friendly even in the living forest.
    bool blessedCatRing = false;
    for (int slot : {static_cast<int>(kSlotRightRing), static_cast<int>(kSlotLeftRing)})
        if (TypeAtBodyPart(slot) == kItemRingOfTheCatKing && StatusAtBodyPart(slot) == 2) blessedCatRing = true;
    if ((row.kind & kKindFeline) && blessedCatRing) m->attitude = kAttitudeFriendly;
    else if (type == kMonsterBeggar && lt == kLevelTypeBanditTown && Random(4) != 0)
        m->attitude = kAttitudePeaceful;

    m->creationTurn = Player.pcmov - 1;
    // The monster is on no square yet. Until it is placed, MoveMonsterTo ignores it, because -1
    // fails the map test.
    m->x = m->y = m->previousX = m->previousY = -1;

    // Ambushers are exempt from the casino and creepy cave rules: losing the ambushing attitude
    // would make a mimic show its real symbol.
    const bool ambusher = mimic || type == kMonsterLivingWall || type == kMonsterWallCreature;
    if (lt == kLevelTypeCasino && !ambusher) m->attitude = kAttitudeFriendly;

    m->statusMask = 0;
    // This assigns the flags outright, so any flag set earlier would be lost. The name chosen
    // above decides the first one.
    m->flags = m->personalName[0] != '\0' ? static_cast<uint32_t>(kMonsterNamed) : 0u;
    m->flags2 = 0;

    if (type == kMonsterDoppelganger || type == kMonsterDoppelgangerPrince || type == kMonsterPlayerDouble)
        m->gender = Player.PlayerGender;
    else
        m->gender = MonsterGenderForType(type);

    if (lt == kLevelTypeSmallCave && Random(2) == 0) m->flags |= kMonsterNoDrops;
    if (type == kMonsterGremlin && lt == kLevelTypeUnderwaterCave) m->flags |= kMonsterNoDrops;

    // Comes after the casino rule and replaces whatever was decided for a white unicorn; a black
    // one changes only for a lawful player.
    if (type == kMonsterWhiteUnicorn) m->attitude = band == kAlignmentChaotic ? kAttitudeAggravated : kAttitudePeaceful;
    if (type == kMonsterBlackUnicorn && band == kAlignmentLawful) m->attitude = kAttitudeAggravated;

    // -1 means no disguise, as 0 is a valid type. A skeleton or zombie keeps its drawn body only
    // if that is a living humanoid, so many stay without one.
    m->disguiseType = -1;
    if (type == kMonsterSkeleton || type == kMonsterZombie) {
        const int32_t body = RandomMonsterType(depth);
        if (IsLivingHumanoidType(body)) m->disguiseType = static_cast<int16_t>(body);
    } else if (type == kMonsterShopkeeper) {
        // Gives -2 to -11, which in the -2 - race encoding means races 0 to 9.
        m->disguiseType = static_cast<int16_t>(-(2 + Random(10)));
    }

    m->woundHitPoints = m->hitPoints;

    if (lt == kLevelTypeCreepyCaveLast && !ambusher) {
        m->flags |= kMonsterProvoked;
        m->attitude = kAttitudeAggravated;
    }
    // MonsterAlignment reads the flags, so this has to follow their assignment.
    if (MonsterAlignment(m) == kAlignmentLawful) {
        if (band == kAlignmentLawful) {
            if (Random(30) == 0) m->attitude = kAttitudeFriendly;
        } else if (band == kAlignmentChaotic) {
            if (Random(30) == 0) m->attitude = kAttitudeAggravated;
        }
    }
    // A pcil of 75 gives 25 / 10 = 2 levels. Hit points are already rolled here, so unlike the
    // raises before the roll these add to them.
    if (lt == kLevelTypeEndlessCaves && Player.pcil > 50) LevelUpMonster(m, (Player.pcil - 50) / 10);
    return m;
}

// ---- Small queries by id ----

int32_t MonsterIdAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    return m != nullptr ? m->id : -1;
}

int MonsterAttitudeOf(int32_t id) {
    const Monster* m = FindMonsterById(id);
    return m != nullptr ? m->attitude : 0;
}

// An id that finds no monster counts as not helpless.
bool MonsterIsHelpless(int32_t id) {
    const Monster* m = FindMonsterById(id);
    return m != nullptr && (m->sleepTimer != 0 || m->paralysisTimer != 0);
}

void MoveMonsterTo(int32_t id, int x, int y, int losesTurn) {
    Monster* m = FindMonsterById(id);
    // The map must agree that this monster stands on its recorded square; otherwise removing it
    // could take another monster off the map.
    if (m == nullptr || !IsOnMap(m->x, m->y) || MonsterMapAt(m->x, m->y) != m) return;
    if (MonsterAt(x, y)) return;
    // The old square is saved and cleared before the monster is put down again, so it never stands
    // on two squares. An occupied target has already returned with nothing changed.
    const int fromX = m->x, fromY = m->y;
    RemoveMonsterAt(fromX, fromY);
    m->previousX = fromX;
    m->previousY = fromY;
    if (losesTurn) m->losesNextTurn = 1;
    PutMonsterAt(x, y, &m);
}

// -1 lies outside the range of types, so a missing monster cannot be mistaken for type 0.
int MonsterTypeOf(int32_t id) {
    const Monster* m = FindMonsterById(id);
    return m != nullptr ? m->type : -1;
}

// Not built yet: the follower and traveller rules; nobody leaves or arrives.
void CreateStartingPet() {}
void GatherFollowers() {}
void PlaceFollowers(const Arrival&) {}
void DismissFollowers() {}
void FollowerArrives() {}

int HostileMonsterAdjacent(int targetLevel, int targetBranch) {
    // The index tests come first so that the level record is read only for a valid level and
    // branch.
    const bool overland = targetLevel >= 0 && targetLevel < kDungeonLevels && targetBranch >= 0 &&
                          targetBranch < kDungeonBranches &&
                          LevelRecordAt(targetLevel, targetBranch).linfo == kLevelTypeWilderness;
    const bool endlessStart = CurrentLevelType() == kLevelTypeEndlessCaves && Player.pcil == kEndlessFirstDepth;
    // Adjacent enemies matter only when the target is wilderness or the player is at the first
    // depth of the endless caves; elsewhere the answer is 0 without a look at the map.
    if (!overland && !endlessStart) return 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const Monster* m = MonsterMapAt(Player.pcx + dx, Player.pcy + dy);
            if (m == nullptr) continue;
            // The same test as in StandingTowardsHero, so a calm-looking monster that is attacking
            // the player counts too.
            const bool hunts = (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) ||
                               (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer);
            if (IsHostileAttitude(m->attitude) || hunts) return 1;
        }
    return 0;
}

// Not built yet: followers; none falls with the player.
void KillFallingFollowers() {}

}  // namespace varn
