// Monster records: the record of one living monster with its codes and flag
// words, its file form, the tests and accessors that read its type's bit words,
// passability for monsters, and the creation of a new monster. The monster map,
// the speed list and the save records are in monster_list.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/record_codec.h"
#include "dungeon/level_table.h"

namespace varn {

constexpr int kMonsterRecordBytes = 236;
constexpr int kMonsterNameBytes = 32;

// The record of one monster. It holds no pointers: other monsters refer to it
// by id. The layout equals the 236-byte file form (checked by static_asserts
// in monsters.cpp), but files are always written field by field.
struct Monster {
    char personalName[kMonsterNameBytes];
    int32_t type;
    int32_t id;
    int32_t attitude;
    int32_t hitPoints;
    int32_t maxHitPoints;
    int32_t level;
    int32_t x, y;                  // -1 while off the map
    int32_t previousX, previousY;  // -1 none
    int32_t blessTimer;
    int32_t slowTimer;
    int32_t invisibleTimer;
    int32_t outlineTimer;
    int32_t blindTimer;
    int32_t confusionTimer;
    int32_t stunTimer;
    int32_t sleepTimer;
    int32_t paralysisTimer;
    int32_t poisonDamage;
    int32_t poisonInterval;  // 0 = not poisoned
    int32_t webTimer;
    int32_t reserved;
    int32_t losesNextTurn;
    int32_t bleeding;
    int32_t gold;
    int32_t experience;
    int32_t extraLevels;
    int32_t corruption;
    uint32_t statusMask;
    uint32_t flags;
    uint32_t flags2;
    int32_t traderStock;
    int32_t gender;  // kMonsterMale, kMonsterFemale, kMonsterNeuter
    int16_t disguiseType;
    int16_t baseSpeed;
    int16_t energy;
    int16_t speedModifier;
    uint8_t goal;
    uint8_t tactic;
    int16_t goalTimer;
    int16_t tacticTimer;
    uint8_t padding1[2];
    int32_t goalTarget;
    int32_t tacticTarget;
    int32_t targetX, targetY;
    int32_t woundNoted;
    int32_t replan;
    int32_t creationTurn;
    int32_t woundHitPoints;
    uint8_t trainingBudget;
    uint8_t padding2[3];
    int32_t spellCooldown;
    int32_t inventoryIndex;  // -1 none
    int32_t inventoryFlags;
    int32_t isCopy;
};

enum : int32_t { kMonsterMale = 0, kMonsterFemale = 1, kMonsterNeuter = 2 };

// Attitudes; 0 and 3 are hostile.
enum : int32_t {
    kAttitudeAggravated = 0,
    kAttitudeStandard = 1,
    kAttitudeFriendly = 2,
    kAttitudeSlightlyAggravated = 3,
    kAttitudeAmbushing = 4,
    kAttitudePeaceful = 5,
    kAttitudeCompanion = 6,
};
bool IsHostileAttitude(int32_t attitude);

// Goals and tactics.
enum : uint8_t {
    kGoalAttack = 0, kGoalIdle = 1, kGoalFollow = 2, kGoalNotChosen = 7,
    kTacticWait = 1, kTacticApproach = 3, kTacticFlee = 4, kTacticWander = 5,
    kTacticAttack = 6, kTacticNotChosen = 7,
};

// Target codes; 0 and above are monster ids.
enum : int32_t { kTargetPlayer = -1, kTargetSquare = -2, kTargetNone = -4 };

// Status bits of the running conditions.
enum : uint32_t {
    kStatusPoison = 1, kStatusParalysis = 2, kStatusSleep = 4, kStatusWeb = 8,
    kStatusConfusion = 16, kStatusBless = 32, kStatusBlind = 64, kStatusStun = 128,
    kStatusInvisible = 256, kStatusBleeding = 512, kStatusSlow = 1024,
};

// The monster flag word.
enum : uint32_t {
    kMonsterNamed = 0x1,
    kMonsterTreasure = 0x2,
    kMonsterOutOfDepth = 0x4,
    kMonsterInVault = 0x8,
    kMonsterWandMark = 0x10,
    kMonsterSeesInvisiblePlayer = 0x20,
    kMonsterNoMissiles = 0x40,
    kMonsterNoDrops = 0x80,
    kMonsterPiercesArmour = 0x100,
    kMonsterBredOffspring = 0x200,
    kMonsterProvoked = 0x400,
    kMonsterSupporter = 0x800,
    kMonsterQuestTribe = 0x1000,
    kMonsterBleedByMonster = 0x2000,
    kMonsterBleedByPlayer = 0x4000,
    kMonsterSeesInvisible = 0x8000,
    kMonsterSummoned = 0x10000,
    kMonsterHarmedByPlayer = 0x20000,
    kMonsterUndeadServant = 0x40000,
    kMonsterHasShot = 0x80000,
    kMonsterInnocent = 0x100000,
    kMonsterEnraged = 0x200000,
    kMonsterCountsLawful = 0x400000,
    kMonsterCountsNeutral = 0x800000,
    kMonsterHitByMissile = 0x1000000,
    kMonsterAddressed = 0x2000000,
    kMonsterDeedDone = 0x4000000,
    kMonsterPitInhabitant = 0x8000000,
    kMonsterExhaustedSummoner = 0x10000000,
    kMonsterGrows = 0x20000000,
    kMonsterGrowsSilently = 0x40000000,
    kMonsterAttacksCancelled = 0x80000000,
};

// The second flag word (only the bits read outside their own Parts).
enum : uint32_t {
    kMonster2HarmedByPlayer = 0x1,
    kMonster2TargetedBySkill = 0x2,  // also heals it one more point a turn
    kMonster2StaysLoyal = 0x8,       // a companion that never deserts
    kMonster2ChatMoodA = 0x10,
    kMonster2ChatMoodB = 0x20,
    kMonster2NoExperience = 0x40,
    kMonster2HarmedByPlayerToo = 0x80,
    kMonster2KinOfThePlayer = 0x100,  // an assassin of the guild facing one of his trade; read by tactics
    kMonster2RaisedFromCorpse = 0x200,
    kMonster2NeverFollows = 0x800,  // also marks the fighters of the arena and the assassins of the guild
    kMonster2ArenaFighter = kMonster2NeverFollows,
    kMonster2InnocenceOff = 0x2000,
    kMonster2SeenByPlayer = 0x4000,
};

// How a monster stands towards the hero, as looking and targeting name it and
// as an attack on it is judged: an enemy is aggravated or set on attacking
// him; an unfriendly one (standard or waiting in ambush) may turn on him at
// any time and is struck without a question; a neutral one (friendly or
// peaceful) and a companion are only struck after the hero has been asked.
enum class HeroStanding : uint8_t { Enemy, Hostile, Unfriendly, Neutral, Companion, BoundServant };
HeroStanding StandingTowardsHero(const Monster& m);
// Attacking a monster of this standing asks the hero first.
bool AttackAsksFirst(HeroStanding standing);

// File form: exactly kMonsterRecordBytes, little-endian, padding kept.
void EncodeMonsterRecord(const Monster& m, uint8_t out[kMonsterRecordBytes]);
void DecodeMonsterRecord(const uint8_t in[kMonsterRecordBytes], Monster& m);
// One record on a record stream. A record read is fit to use: type, id,
// gender, disguise, hit points and inventory index within range, the name
// terminated (the square is the caller's test: followers keep the square they
// left); false once the stream has failed.
bool WriteMonster(RecordStream& out, const Monster& m, int32_t index = -1);
// The field of a record that a restore would refuse, nullptr when it is sound.
const char* CheckMonsterRecord(const Monster& m);
bool ReadMonster(RecordStream& in, Monster& m, int32_t index = -1);
// One record alone in a file; false on a short transfer.
bool WriteMonsterRecord(std::FILE* file, const Monster& m);

// Accessors of the monster's type.
int32_t MonsterSpecialChance(const Monster* m);
int32_t MonsterTypeParameterA(const Monster* m);
int32_t MonsterTypeParameterB(const Monster* m);
int32_t MonsterRegenerationInterval(const Monster* m);
int32_t MonsterPoisonStep(const Monster* m);
int32_t MonsterPoisonStrength(const Monster* m);
const char* MonsterSoundNoun(const Monster* m);
const char* MonsterSoundVerb(const Monster* m);
int32_t MonsterSymbol(const Monster* m);
int32_t MimicSymbolAt(int x, int y);
int32_t MonsterTypeColour(int32_t type);

// Bit tests; each returns the masked bits.
uint32_t MonsterIsOfKind(const Monster* m, uint32_t mask);
uint32_t MonsterHasMindFlag(const Monster* m, uint32_t mask);
uint32_t MonsterHasExtraAbility(const Monster* m, uint32_t mask);
uint32_t MonsterHasSpecialAttack(const Monster* m, uint32_t mask);
uint32_t MonsterSpecialDefense(const Monster* m, uint32_t mask);
uint32_t MonsterHasFlag(const Monster* m, uint32_t mask);
void SetMonsterFlag(Monster* m, uint32_t mask);
void ClearMonsterFlag(Monster* m, uint32_t mask);
uint32_t MonsterHasFlag2(const Monster* m, uint32_t mask);
void SetMonsterFlag2(Monster* m, uint32_t mask);
void ClearMonsterFlag2(Monster* m, uint32_t mask);
void SetMonsterStatusBits(Monster* m, uint32_t mask);
void ClearMonsterStatusBits(Monster* m, uint32_t mask);
int32_t MonsterAlignment(const Monster* m);

// Passability for monsters.
bool CanMonsterEnter(const Monster* m, int x, int y);
bool IsBlockedForMonster(const Monster* m, int x, int y);
bool IsNotFreeFloorAt(int x, int y);

// While a vault is being filled, new monsters are at least one level deeper
// than the level.
extern int32_t VaultFillingActive;

// A new, initialised monster of the type (-1: random for the depth), on the
// speed list but not yet on the map.
Monster* CreateMonster(int32_t type);
// n extra levels, each with more hit points.
void LevelUpMonster(Monster* m, int32_t n);
int32_t InitialMonsterAttitude();

// Allocates the monster map, builds the frequency tables, clears the kill
// counters and the follower and traveller slots.
void InitializeMonsterList();
// Deletes every monster with its inventory and frees the map.
void DoneMonsterList();

// The starting companion of bards and farmers, waiting in follower slot 0.
void CreateStartingPet();

// Counters the error report prints: travellers (mt), waiting followers (sc)
// and the next unique monster id (tuid).
int TravellerCount();
int WaitingFollowerCount();
long NextUniqueMonsterId();
// Takes over a monster that left the level (off the map and the speed list,
// already uncounted) as a traveller.
void AddTraveller(Monster* m);
// A random traveller taken off the traveller list (its inventory kept), or
// none; AddTraveller puts one back.
Monster* TakeRandomTraveller();
// The monster takes a free follower slot and arrives with the player on the
// next level; false (the record untouched) when every slot is taken.
bool AddFollower(Monster* m);

// Deleting every monster of the level before another is read. Followers
// leaving with the player and arriving with him.
void DeleteAllMonsters();
void GatherFollowers();
void PlaceFollowers(const Arrival& arrival);
void DismissFollowers();
void FollowerArrives();
// Whether a monster hostile to the player stands next to him (counted only
// when the target level is the overland map or the first depth of the
// endless dungeon).
int HostileMonsterAdjacent(int targetLevel, int targetBranch);

// The id of the monster on a square, -1 when none; its attitude (6 companion)
// and whether it is asleep or paralysed.
int32_t MonsterIdAt(int x, int y);
int MonsterAttitudeOf(int32_t id);
bool MonsterIsHelpless(int32_t id);
// Moves a monster to a square (it loses its next turn when asked).
void MoveMonsterTo(int32_t id, int x, int y, int losesTurn);

// The type of a monster by id, -1 when there is no such monster.
int MonsterTypeOf(int32_t id);

// Followers who came down a deep shaft with the player die of the fall.
void KillFallingFollowers();

}  // namespace varn
