// What the level map, sight and the builders need from the player, the items
// and the shell that their owners do not offer as one call: a question put
// together from the hero's equipment or skills, an item made and laid on a
// square, and the few moves of the shell. Where the owner already has the
// operation, the dungeon calls it by its own name.
#pragma once

#include <cstdint>

namespace varn {

// Player.
bool PlayerCarriesLight();
bool PlayerWearsBlessedSightNecklace();
// A Detect Traps check against the skill's own value plus extra.
bool DetectTrapsCheck(int extra);

// Items on the floor.
char TopItemGlyph(int x, int y);
void PlaceNewItem(int type, int x, int y);
void PlaceMoneyAt(int x, int y, int32_t amount);
void PlaceRandomArtifactAt(int x, int y);
// A random item on the square; with noPaper an item made of paper is thrown
// away instead.
void PlaceRandomItemAt(int x, int y, bool noPaper);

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
