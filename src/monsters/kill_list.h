// The kill list: the monsters the player has killed, by type, in the order of
// their names, for its command, the character logs and the game summary.
#pragma once

namespace varn {

// The headline of the list for a log: the total, or that nothing was killed.
void WriteKillListHeader();
// The list itself into the log (summary 1: the form of the game summary).
void WriteKillList(int summary);
// The kill-list section of the character logs.
void ShowKillList();

}  // namespace varn
