// The level most benchmarks play on: a screen of the given size whose map is
// one lit room of floor at depth 10, the hero of level 10 in its middle, and
// (more) prompts that answer themselves.
#pragma once

#include "core/curses_layer.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_list.h"
#include "player/player.h"

namespace varn::bench {

// With inView every square of the room is in the hero's view.
inline void SetUpLitRoom(int rows, int cols, bool inView) {
    UseVirtualTerminal(rows, cols);
    ScreenHeight = rows;
    ScreenWidth = cols;
    OpenScreen();
    ClearPlayerRecord();
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
    Player.pcst = 1000;
    Player.PlayerHitPoints = 50;
    Player.pcl = 10;
    Player.BaseSpeed = 100;
    SeedRandomState(17);
    InitializeMapper();
    InitializeDungeon();
    InitializeMonsterList();
    Player.mdl = 10;
    Player.sdl = 0;
    Player.LevelTable[10][0].linfo = kLevelTypeOrdinary;
    Player.LevelTable[10][0].depth = 10;
    ClearLevel();
    for (int x = 1; x < MapWidth() - 1; ++x)
        for (int y = 1; y < MapHeight() - 1; ++y) {
            PlaceTile(x, y, kTileRoomFloor);
            SetLit(x, y, true);
            if (inView) LevelMap.VisibilityMap[SquareIndex(x, y)] = 1;
        }
    Player.pcx = MapWidth() / 2;
    Player.pcy = MapHeight() / 2;
    // The blows and bolts of the benchmarks are told in messages nobody reads.
    SkipMorePrompts = 1;
    MoreSkipLocked = 1;
}

inline void TearDownLitRoom() {
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    ResetMonsterList();
    CloseScreen();
}

}  // namespace varn::bench
