// Trap kinds (computed from the square and the level), placement while a
// level is built, detection and searching.
#pragma once

#include <cstdint>

namespace varn {

// Kinds of floor traps (TrapTypeAt).
enum : int {
    kTrapPit = 0,
    kTrapArrow = 1,
    kTrapWater = 2,
    kTrapFallingSlab = 3,
    kTrapSpear = 4,
    kTrapLight = 5,
    kTrapAcid = 6,
    kTrapDynamite = 7,
    kTrapAlarm = 8,
    kTrapTeleport = 9,  // a collapsing ceiling where teleporting is barred
    kTrapWarp = 10,
    kTrapSnakePit = 11,
    kTrapKindCount = 12,
};

// Kinds of door traps (DoorTrapTypeAt).
enum : int {
    kDoorTrapMine = 0,
    kDoorTrapFallingSlab = 1,
    kDoorTrapExplodingRunes = 2,
    kDoorTrapStunningRunes = 3,
    kDoorTrapLight = 4,
    kDoorTrapFallingDoor = 5,
    kDoorTrapKindCount = 6,
};

int TrapTypeAt(int x, int y);
int DoorTrapTypeAt(int x, int y);
int TrapColor(int x, int y);
const char* TrapStringAt(int x, int y);
void PrintTrapName(int x, int y);
void PlaceRandomTraps();
void PlaceTrappedItem();
bool MakeTrapRoom();
int DetectTraps(int chance);
void SearchForTraps();
// 1 while the player sets a trap off himself (the activate-trap command, a
// failed disarm): the trap is forced, he can neither sidestep it nor dodge
// most of what it does. Set only around the one call.
extern int32_t DeliberateTrapUse;

// Chances and rolls of the traps' effects on the player.
constexpr int kTrapSpotDifficulty = 600;         // Alertness against a hidden trap
constexpr int kSidestepRollLit = 30;             // Perception against this roll on a lit square
constexpr int kSidestepRollDark = 60;
constexpr int kSidestepDetectLit = 100;          // Detect Traps against these
constexpr int kSidestepDetectDark = 150;
constexpr int kPitSidestepRoll = 25;             // Dexterity against it beside an open pit
constexpr int kTrapManaSenseRoll = 500;          // Mana against it senses a pit or a slab
constexpr int kPitJumpBackRoll = 40;
constexpr int kHealthyFallHitPoints = 20;        // at least this many, and a sixth of the maximum
constexpr int kHealthyFallShare = 6;
constexpr int kArrowRoll = 20;                   // a hit on 19 or when the roll reaches the DV
constexpr int kLightTrapRollDarkEyes = 50;       // dark elves, dwarves and orcs
constexpr int kLightTrapRoll = 35;
constexpr int kAcidDodgeRoll = 100;
constexpr int kAcidDodgeTraining = 20;
constexpr int kDodgeRoll = 100;                  // the collapsing ceiling, the warp rays
constexpr int kTorchGoesOutChance = 3;           // one in this many
constexpr int kDoorTrapDodgeDifficulty = 200;    // Dodge against the falling slab
constexpr int kDoorTrapJumpRoll = 30;
constexpr int kExplodingRunesRoll = 40;
constexpr int kDoorTrapRunesLongBlindChance = 30;  // one in this many blinds for long
constexpr int kDoorTrapDarkSquarePenalty = 10;   // per dark square, the door's and the player's

// Monsters and traps: a known teleport trap catches one time in this many;
// the roll a monster's toughness meets against flashes and runes.
constexpr int kKnownTeleportTrapChance = 4;
constexpr int kMonsterTrapToughnessRoll = 30;

// The caster of a trap's explosion: nobody, so that it spares nobody.
constexpr int32_t kTrapCaster = -4;

// The player is on the trap square (x, y): a hidden trap, a known one or an
// open pit. Anything else there is an internal error.
void ExecuteTrap(int x, int y);
// The steps of meeting a trap: stepping onto a known trap, falling into an
// open pit, and the trap's own effect by its kind.
void StepOnKnownTrap(int x, int y);
void FallIntoPit(int x, int y);
void TriggerTrap(int x, int y);
// A jet of water may put out the torches the player holds.
void TorchesGoOut();
// The trapped door at (x, y) goes off.
void ExecuteDoorTrap(int x, int y);

struct Monster;
// After a monster has come onto (x, y): whether the trap there goes off on it.
// The monster may be gone afterwards; callers look it up again by id.
void CheckMonsterTrapAt(int x, int y);
// The trap at (x, y) acts on the monster standing there.
void ExecuteMonsterTrapAt(int x, int y);
// The trapped door at (x, y), opened by the monster, goes off.
void ExecuteMonsterDoorTrap(Monster* m, int x, int y);

}  // namespace varn
