// Looking at the map, the help menu and the online manual.
#pragma once

#include <cstdint>

namespace varn {

// A map cursor that starts on the player: the direction commands move it
// (sliding along an edge), a key bound to nothing confirms (1), the command of
// Z or z cancels (0).
int ChooseMapPosition(int& x, int& y);

// Command EXE: a cursor that describes every square it stops on.
void LookAround();

// What the player knows of a square: a square never seen gives only the
// not-known message; otherwise its items, or its feature and ground, or the
// monster he sees there with its standing, then the feature. adjacent: the
// square is next to the player, so items and wounds are seen in detail; full:
// a menu of several items gives the screen back afterwards.
void DescribeSquare(int x, int y, int adjacent, int full);
// The phrase of the square's feature; nothing for none or one not seen.
void DescribeSquareFeature(int x, int y);

// The monster that LookAround and DescribeSquare offer for the recall page,
// -1 none.
extern int32_t LookRecallMonster;

// Command HLP, and the online manual's chapter chooser.
void ShowHelpMenu();
void ShowOnlineManual();

}  // namespace varn
