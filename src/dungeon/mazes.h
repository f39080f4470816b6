// Maze levels of the maze complex.
#pragma once

namespace varn {

void BuildMazeLevel();
void CarveMaze(int x, int y);
int MazeLevelNumber();

}  // namespace varn
