// What the level map, sight and the builders need from the player, items,
// monsters, the map's colours and the file flags, gathered in one place. Each is a thin call into its
// owner; where the owner has not built the operation yet, the definition in
// dungeon_services.cpp is a marked stand-in with the least behaviour the
// dungeon can live with.
#pragma once

#include <cstdint>

namespace varn {

// Player.
bool PlayerIsBlind();
int PlayerSymbolColour();
bool PlayerCarriesLight();
bool PlayerWearsBlessedSightNecklace();
int PlayerSightRange();
bool PlayerIsDoomed();
// A Detect Traps check against the skill's own value plus extra.
bool DetectTrapsCheck(int extra);

// Files in progress and the colours of the map.
bool FileOperationRunning();
int MapColorAtSquare(int x, int y);

// Items on the floor.
bool SquareHasItems(int x, int y);
char TopItemGlyph(int x, int y);
void ClearFloorItems();
void PlaceNewItem(int type, int x, int y);
void PlaceMoneyAt(int x, int y, int32_t amount);
bool ArtifactsLeft();
void PlaceRandomArtifactAt(int x, int y);
// A random item on the square; with noPaper an item made of paper is thrown
// away instead.
void PlaceRandomItemAt(int x, int y, bool noPaper);
// A random item type of an item class (9 one-handed weapons, 10 two-handed,
// 1 armour, 18 scrolls).
int RandomItemTypeOfClass(int itemClass);
// Whether spell books may repeat the spells they teach.
void SetSpellBookRepeats(bool on);

// Monsters.
struct MonsterLook {
    bool present = false;
    bool hidingMimic = false;  // disguised as an item and lying in wait
    char mimicGlyph = 0;
    bool visible = false;      // the player sees it
    char glyph = 0;
    int colour = 7;
};
// `present` holds exactly where MonsterOnSquare does; the display asks that
// cheaper question first.
MonsterLook MonsterLookAt(int x, int y);
bool MonsterOnSquare(int x, int y);
void RemoveAllMonsters();
// Creates a monster of the type (-1: random for the level) on the square;
// returns its id, -1 when none could be made.
int32_t CreateMonsterOn(int type, int x, int y, int attitude);
void SetMonsterFlagsOf(int32_t id, uint32_t bits);
void SetMonsterFlags2Of(int32_t id, uint32_t bits);
int RandomMonsterTypeForLevelTypeOf(int levelType);
int RandomMonsterTypeNearDepth(int tries, int depth);
// A monster of the level group of the depth on the square; its id or -1.
int32_t CreateLevelGroupMonsterOn(int depth, int x, int y, int attitude);
void AddMonsterHitPoints(int32_t id, int amount);
void RaiseMonsterLevel(int32_t id, int amount);
void NameMonster(int32_t id, const char* name);
void AddMonsterSpeed(int32_t id, int amount);
void SetVaultFilling(bool on);
void BurnGremlinWithLight(int x, int y);
void MarkMonstersThatHuntThePlayer();

// The shell. These few are defined by their owners there, not in
// dungeon_services.cpp: the dungeon cannot reach up to the shell otherwise.
// The hero's moves: the player is pushed onto the adjacent square (x, y), with
// everything a step brings (his square, the maps, sight and the redraw).
void PushPlayerTo(int x, int y);
// The stairs: the player leaves the overland map for the encounter map, which
// is built anew (its terrain and band by the encounter being met).
void EnterEncounterMap();
// The command loop: the first redraw after a saved game was loaded describes
// the player's square without setting anything off.
bool DescribingRestoredSquare();

}  // namespace varn
