// The arena of level type 0 and its fights.
#pragma once

#include <cstdint>

namespace varn {

struct Monster;

// Whether an arena fighter still lives in the arena room.
bool IsArenaFightOn();
// Sends the player into the arena onto its start square.
void EnterArena();
// The next opponent, made but not yet on the map.
Monster* ChooseArenaOpponent();
// Makes the next opponent and puts it beside the player.
void PlaceArenaOpponent();
// Settles a won fight.
void ArenaFightResult();

// A square of the arena room of the arena level.
bool IsArenaSquare(int x, int y);

// The arena's squares on the screen: the column of its gate, the start square
// inside, the exit square in front of the entrance, the gate the master
// holds, and the probe square on the arena room's wall.
int ArenaColumn();
int ArenaStartRow();
int ArenaExitRow();
int ArenaGateRow();
int ArenaProbeColumn();

// The gold of a won fight that is neither the first nor the twentieth, from
// the hero's Charisma and Appearance, the heap a level gives, the roll of the
// wins and his luck.
int32_t ArenaPrize(int32_t charisma, int32_t appearance, int32_t heap, int32_t wins, int32_t luck);
// The amount the master names for a prize of g gold.
int32_t ArenaPrizeSaid(int32_t gold);

// Fights and prizes: the table covers the first fights, later ones are drawn
// for the hero; the twentieth win makes him champion; a prize is at least the
// first of the last two.
constexpr int32_t kArenaTableFights = 20;
constexpr int32_t kArenaChampionFight = 20;
constexpr int32_t kArenaNamedFight = 19;
constexpr int32_t kArenaLeastPrize = 20;
constexpr int kArenaOpponentNearest = 3;
constexpr int kArenaOpponentSpread = 12;

}  // namespace varn
