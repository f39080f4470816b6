// What the level builders and the map display ask of the monsters: how the
// monster on a square looks, creating inhabitants on squares, and changing a
// monster the builder refers to by its id. Every operation taking an id does
// nothing for an id of no live monster (a creation that failed gives -1).
#pragma once

#include <cstdint>

namespace varn {

struct MonsterLook {
    bool present = false;
    bool hidingMimic = false;  // disguised as an item and lying in wait
    char mimicGlyph = 0;
    bool visible = false;      // the player sees it
    char glyph = 0;
    int colour = 7;
};
// The look of the monster on a square for drawing; `present` is false on an
// empty square and outside the map, and holds exactly where MonsterAt does,
// so that the display may ask that cheaper question first.
MonsterLook MonsterLookOfSquare(int x, int y);

// A new monster of the type (-1: random for the depth) standing on the square
// with the attitude; its id, or -1 for an unknown type or a square off the
// map or taken.
// The builders lay a square's tile after its inhabitant, so the tile is not
// asked here.
int32_t CreateMonsterOnSquare(int32_t type, int x, int y, int32_t attitude);
// The same with a monster of the best of ten draws near the depth.
int32_t CreateLevelGroupMonsterOnSquare(int32_t depth, int x, int y, int32_t attitude);

void SetMonsterFlagById(int32_t id, uint32_t bits);
void SetMonsterFlag2ById(int32_t id, uint32_t bits);
// Adds to both the hit points and their maximum (never below 1).
void AddMonsterHitPointsById(int32_t id, int32_t amount);
// Raises the monster's own level (not its extra levels).
void RaiseMonsterLevelById(int32_t id, int32_t amount);
// Gives a personal name (cut to fit) and the named flag.
void SetMonsterPersonalName(int32_t id, const char* name);
// Adds to its base speed, kept within its field and at least 1.
void AddMonsterBaseSpeed(int32_t id, int32_t amount);

// While on, every new monster is at least one level deeper than the level.
void SetVaultFillingActive(bool on);

// The light of an area lit around the player burns a gremlin on the square.
void BurnGremlinAt(int x, int y);

// After a level is built: innocents set against the player lose their
// innocence (killing them costs no alignment).
void MarkInnocentsSetAgainstPlayer();

}  // namespace varn
