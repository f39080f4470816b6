// A fresh level map on a virtual screen, a fixed random sequence, and a
// temporary working directory (fatal errors write their report there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dungeon/square_marks.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/weapon_skills.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "dungeon/map_colors.h"
#include "core/random.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn::test {

// Text dumps of the tile and feature maps, one line per row: rock blank,
// permanent rock '%', corridor '.', wall '#', room floor ',', doors '+',
// secret door 'S'; features by their glyph.
inline std::string DumpTiles() {
    std::string out;
    for (int y = 0; y < MapHeight(); ++y) {
        for (int x = 0; x < MapWidth(); ++x) {
            const int t = TileAt(x, y);
            char c = '?';
            switch (t) {
                case kTileRock: c = ' '; break;
                case kTilePermanentRock: c = '%'; break;
                case kTileCorridor: c = '.'; break;
                case kTileRoomWall: c = '#'; break;
                case kTileRoomFloor: c = ','; break;
                case kTileSecretDoor: c = 'S'; break;
                case kTileWater: c = '='; break;
                case kTileMazeWall: c = 'M'; break;
                default: c = IsDoorTile(x, y) ? '+' : static_cast<char>('a' + t % 26); break;
            }
            out += c;
        }
        out += '\n';
    }
    return out;
}

inline std::string DumpFeatures() {
    std::string out;
    for (int y = 0; y < MapHeight(); ++y) {
        for (int x = 0; x < MapWidth(); ++x) out += HasFeature(x, y) ? FeatureGlyph(x, y) : ' ';
        out += '\n';
    }
    return out;
}

// Lays rows of a fixture map at the top-left corner: '#' room wall, '.' room
// floor (a lit room square), ',' corridor, ' ' rock, '+' closed door,
// '%' permanent rock, 'd' dark room floor. Squares not covered stay rock.
inline void LayFixture(const std::vector<std::string>& rows) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            int tile = kTileRock;
            bool dark = false;
            switch (rows[y][x]) {
                case '#': tile = kTileRoomWall; break;
                case '.': tile = kTileRoomFloor; break;
                case 'd': tile = kTileRoomFloor; dark = true; break;
                case ',': tile = kTileCorridor; dark = true; break;
                case '+': tile = kTileClosedDoor; break;
                case '%': tile = kTilePermanentRock; break;
                default: break;
            }
            PlaceTile(x, y, tile);
            if (dark) SetLit(x, y, false);
        }
}

// Every level starts without monsters, floor items or equipment; the item
// and monster tables are as at start-up.
inline void ResetDungeonInhabitants() {
    ResetMonsterList();
    BuildLevelGroupTables();
    ClearItemMap();
    DoneInventory();
    InitializeInventory();
    ResetItemGeneration();
    NextItemId = -1;
    // Skills and the cached player colour are read by sight and the display.
    EmptySkillSlots();
    InitializeWeaponSkills();
    ResetPCColor();
}

// A lit torch in the right hand, or an empty hand.
inline void HoldLitTorch(bool on) {
    if (ItemAtBodyPart(kSlotRightHand) != nullptr) DeleteItemAtBodyPart(kSlotRightHand);
    if (!on) return;
    Item* torch = CreateItem(283);
    torch->lit = 1;
    PutItemAtBodyPart(kSlotRightHand, torch);
}

// Squares reachable from (x, y) over squares that pass the test.
template <class F>
std::vector<bool> Reach(int x, int y, F passes) {
    std::vector<bool> seen(static_cast<size_t>(MapWidth() * MapHeight()), false);
    std::deque<std::pair<int, int>> todo{{x, y}};
    seen[SquareIndex(x, y)] = true;
    while (!todo.empty()) {
        auto [cx, cy] = todo.front();
        todo.pop_front();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = cx + dx, ny = cy + dy;
                if (!IsOnMap(nx, ny) || seen[SquareIndex(nx, ny)] || !passes(nx, ny)) continue;
                seen[SquareIndex(nx, ny)] = true;
                todo.push_back({nx, ny});
            }
    }
    return seen;
}

class DungeonTest : public ::testing::Test {
protected:
    void OpenMap(int rows, int cols) {
        OpenVirtualScreen(rows, cols);
        InitializeMapper();
        ClearLevel();
    }
    void SetUp() override {
        directory_.emplace();
        tempDir_ = directory_->str();
        ResetGameWorld(4242);
        OpenMap(25, 80);
        Player.pcx = 1;
        Player.pcy = 1;
        Player.LastPlayerX = 1;
        Player.LastPlayerY = 1;
    }
    void TearDown() override {
        ResetGameWorld();
        CloseVirtualScreen();
        directory_.reset();
    }
    // Any key answers a (more), and a blank is queued whenever the keys run
    // out; until StopAnsweringMorePrompts.
    static void AnswerMorePromptsWithBlanks() {
        Player.FastMoreFlag = 1;
        SetVirtualKeySource([] { QueueKeys(" "); });
    }
    static void StopAnsweringMorePrompts() { SetVirtualKeySource({}); }
    // Level files go to a tmpdat folder of the test's directory, and the
    // error report to that directory itself.
    void UseTemporaryDataDirectory() {
        std::filesystem::create_directory(tempDir_ + "/tmpdat");
        SetDirectoryPath(TemporaryDirectory, (tempDir_ + "/tmpdat").c_str());
        SetDirectoryPath(StartDirectory, tempDir_.c_str());
    }
    std::optional<TempDirectory> directory_;
    std::string tempDir_;
};

}  // namespace varn::test
