// Melee and the player's combat values.
#pragma once

#include <string>

namespace varn {

// The lines of the player's fighting values for the hero information screen;
// each is empty when there is nothing to show.
void DescribeMeleeValues(std::string& right, std::string& left);
void DescribeMissileValues(std::string& out, int quiet);
void FormatKickValues(std::string& out);

// The monster on the first square attacks the player, or the monster on the
// second square.
void MonsterAttacksPlayer(int x, int y);
void MonsterAttacksMonster(int x, int y, int targetX, int targetY);

// The player attacks whatever stands on the square.
void PlayerMeleeAttack(int x, int y);

// The player's kick as a melee attack on the monster at (x, y).
void KickMonster(int x, int y);

}  // namespace varn
