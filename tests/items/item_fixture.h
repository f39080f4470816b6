// A clean item world for tests: a fixed random sequence, an empty level map on
// a virtual screen, the item tables as at start-up (without the appearance
// shuffle), empty floor, body-part slots and backpack, and a temporary working
// directory (fatal errors write their report there).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "dungeon/square_marks.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "magic/spells.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/weapon_skills.h"
#include "core/checksum_io.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "support/virtual_screen.h"
#include "support/ends_program.h"
#include "support/game_world.h"
#include "support/temp_directory.h"

namespace varn::test {

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_.emplace();
        tempDir_ = directory_->str();
        ResetGameWorld(777);
        InitializeSkills();
        // The tests draw from the seed itself, whatever the skills drew.
        ResetRandomIndices();
        SeedRandomState(777);
        ForgetSquareMarks();
        OpenVirtualScreen(25, 80);
        InitializeMapper();
        ClearLevel();
        Player.ItemSpecialisation = -1;
        CurrentLevelRecord().linfo = -1;
        SetDanger(1);
    }
    void TearDown() override {
        ResetGameWorld();
        CloseVirtualScreen();
        directory_.reset();
    }
    static void SetDanger(int d) { CurrentLevelRecord().depth = d; }

    // A plain item of a type with every random part fixed: uncursed, unknown,
    // no enchantment, quantity 1.
    static Item* PlainItem(int32_t type) {
        Item* item = CreateItem(type);
        const ItemType& row = ItemTypes[type];
        item->status = kStatusUncursed;
        item->known = 0;
        item->status_known = 0;
        item->rusty = item->broken = 0;
        item->pv_mod = row.pv_mod;
        item->dv_mod = row.dv_mod;
        item->me_attack_mod = row.me_attack_mod;
        item->me_damage_mod = row.me_damage_mod;
        item->mi_attack_mod = row.mi_attack_mod;
        item->mi_damage_mod = row.mi_damage_mod;
        item->quantity = 1;
        return item;
    }

    std::optional<TempDirectory> directory_;
    std::string tempDir_;
};

// Items with the weapon skills fresh, as a new hero's kit is made.
class HeroKitTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        InitializeWeaponSkills();
    }
    void TearDown() override {
        InitializeWeaponSkills();
        ItemTest::TearDown();
    }
};

// Item commands played with keys: the (more) prompts answer themselves, and
// the level is the overland map, where armour goes on and off at once.
class ItemCommandTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        SkipMorePrompts = 1;
        MoreSkipLocked = 1;
        CurrentLevelRecord().linfo = kLevelTypeWilderness;
    }
    void TearDown() override {
        ClearKeyQueue();
        MoreSkipLocked = 0;
        ItemTest::TearDown();
    }
    // The hero of ordinary strength in the open, at (10, 5).
    static void StandInTheOpen() {
        Player.pcx = 10;
        Player.pcy = 5;
        Player.CurrentAttributes[kStrength] = 12;
    }
};

}  // namespace varn::test
