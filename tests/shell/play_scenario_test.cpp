// A short game through the virtual terminal: walk, bump a wall, go down the
// stairs and up again, and find the first level as it was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/checksum_io.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/keymap.h"
#include "shell/save_file.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/message_log.h"
#include "support/play_on_map.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

class PlayScenarioTest : public test::PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        OnFirstLevel();
        test::LayFixture({"########", "#......#", "#......#", "########"});
        PlaceFeature(4, 1, kFeatureStairsDown);
        StandOn(2, 1);
    }
};

TEST_F(PlayScenarioTest, WalkBumpDownAndUpAgain) {
    const std::string firstLevel = test::DumpTiles() + test::DumpFeatures();
    // East, a bump into the wall above (no time), east onto the stairs, down,
    // up, quit and confirm. Blanks answer the (more) prompts of the stairs.
    QueueKeys("686>\\S\\S<\\S\\SQy");
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    EXPECT_EQ(Player.GameEndCode, 3);
    EXPECT_EQ(Player.mdl, 1);
    EXPECT_EQ(Player.sdl, 0);
    EXPECT_EQ(Player.pcx, 4);
    EXPECT_EQ(Player.pcy, 1);
    EXPECT_EQ(test::DumpTiles() + test::DumpFeatures(), firstLevel);
    // Two steps, the descent, the ascent and the confirmed quit took time; the
    // bump did not.
    EXPECT_EQ(Player.pcmov, 5);
    EXPECT_EQ(Player.LevelVisited[DownLinkLevel(0)][DownLinkBranch(0)], 1);
    bool sawBump = false;
    for (const std::string& shot : VirtualKeySnapshots())
        if (shot.find("wall") != std::string::npos) sawBump = true;
    EXPECT_TRUE(sawBump);
    // The level below waits in its file; shut-down removes it.
    EXPECT_FALSE(fs::is_empty(tempDir_ + "/tmpdat"));
    DoneSaveFileHandler();
    SaveInProgress = 0;
    EXPECT_TRUE(fs::is_empty(tempDir_ + "/tmpdat"));
}

// What lies on the squares he walks onto is named as the player would name
// it; the weight is the inventory's business.
TEST_F(PlayScenarioTest, StepsOntoItemsNameThemAsThePlayerWould) {
    const auto lay = [](int32_t type, int x, const std::function<void(Item*)>& setUp) {
        Item* item = CreateItem(type);
        item->quantity = 1;
        item->known = 1;
        item->status_known = 0;
        setUp(item);
        PlaceItemAt(x, 1, item);
    };
    lay(kItemCorpse, 3, [](Item* i) { i->special = kMonsterKobold; });
    lay(kItemGold, 5, [](Item* i) { i->quantity = 16; });
    lay(kItemArrow, 6, [](Item* i) { i->mi_attack_mod = 3; i->mi_damage_mod = 0; });
    test::ForgetMessages();
    QueueKeys("6666\\SQy");
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    const std::string said = test::SaidSoFar();
    EXPECT_NE(said.find("A kobold corpse lies here."), std::string::npos) << said;
    EXPECT_NE(said.find("16 gold pieces lie here."), std::string::npos) << said;
    EXPECT_NE(said.find("An arrow (+3, 1d6) lies here."), std::string::npos) << said;
}

// However much a step prints and redraws, the terminal is updated once for
// each key the game waits on: twenty steps are twenty updates, and the quit
// with its question two more.
TEST_F(PlayScenarioTest, EachKeyOfAWalkIsOneUpdateOfTheTerminal) {
    std::string walk;
    for (int i = 0; i < 10; ++i) walk += "64";
    QueueKeys(walk + "Qy");
    const int before = VirtualRefreshCount();
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    ASSERT_EQ(PendingKeyCount(), 0u);
    EXPECT_EQ(Player.pcmov, 21) << "twenty steps and the quit took time";
    EXPECT_EQ(VirtualRefreshCount() - before, 22);
    // The walk was shown: every second screen has the hero one square east.
    const std::vector<std::string>& shots = VirtualKeySnapshots();
    ASSERT_GE(shots.size(), 21u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(test::ScreenRows(shots[i])[3].find('@'), i % 2 == 0 ? 2u : 3u) << shots[i];
}

// A step across a lit room changes nothing on the map but the two squares:
// the update after it sends those and the status fields that changed, and
// nothing of the rest of the map or the message rows.
TEST_F(PlayScenarioTest, AStepSendsTheHerosTwoSquaresAndTheChangedStatusFields) {
    QueueKeys("6Qy");
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    const auto& updates = VirtualUpdates();
    ASSERT_EQ(updates.size(), 3u) << "the step, the quit and its answer";
    const std::vector<std::pair<int, int>>& step = updates[1];
    const int statusRows = ScreenHeight - 3;
    bool oldSquare = false, newSquare = false;
    for (const auto& [x, y] : step) {
        if (y >= statusRows) continue;
        SCOPED_TRACE(testing::Message() << "cell (" << x << ", " << y << ")");
        EXPECT_EQ(y, 1 + 2) << "only the hero's row of the map";
        EXPECT_TRUE(x == 2 || x == 3) << "only the hero's old and new square";
        oldSquare = oldSquare || x == 2;
        newSquare = newSquare || x == 3;
    }
    EXPECT_TRUE(oldSquare && newSquare);
    EXPECT_LE(step.size(), 2u + static_cast<size_t>(ScreenWidth)) << "a few status fields at most";
}

// A wizard's two books of the same spell never stack, so the floor holds two
// identical entries after they are dropped. Taking them again, by the
// automatic pick-up on stepping back and by the menu of the comfortable
// pick-up, must take each entry itself: taking the first identical one freed
// the record still waiting in the list of what to take.
TEST_F(PlayScenarioTest, TwoIdenticalBooksAreDroppedAndPickedUpAgain) {
    Player.pcc = kWizard;
    Player.AutoPickupOn = 1;
    const std::string books = {TypeGlyph(kItemSpellBook)};
    const struct {
        const char* path;
        const char* autoPickup;
        const char* keys;
    } cases[] = {
        // Drop both from the menu, step east and back west onto them.
        {"automatic pick-up", books.c_str(), "\\CdABZ\\S\\S64\\S\\S\\SQy"},
        // Drop both, then mark both in the comfortable pick-up's menu.
        {"pick-up menu", "", "\\CdABZ\\S\\S\\CpABZ\\S\\S\\SQy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ClearItemMap();
        DoneInventory();
        InitializeInventory();
        Item* book = CreateItemKnown(kItemSpellBook, 1, 1, kStatusUncursed);
        AddItemToBackpack(book);
        AddItemToBackpack(CopyItem(book));
        ASSERT_EQ(CountBackpackItems(), 2);
        Player.pcx = 2;
        Player.pcy = 1;
        if (c.autoPickup[0] != '\0') {
            SetConfigValue("Auto_Pickup", c.autoPickup, 1);
        } else {
            SetConfigValue("Auto_Pickup", "", 1);
        }
        ResetCommandLoopState();
        ClearKeyQueue();
        QueueKeys(c.keys);
        try {
            PlayGame();
        } catch (const ProgramExit& exit) {
            ADD_FAILURE() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
        }
        EXPECT_EQ(CountBackpackItems(), 2) << VirtualLastKeySnapshot();
        EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy)) << VirtualLastKeySnapshot();
        GameRestored = 1;
    }
}

// Body armour takes turns to come off and go on, and the turns pass while the
// equipment screen is up; a question asked from it stands on the message row.
// Neither the map, the hero nor the status rows may be drawn into the screen
// meanwhile, and no letters of the screen may stand beside a message.
TEST_F(PlayScenarioTest, TheEquipmentScreenStaysWholeWhileArmourTurnsPass) {
    PutItemAtBodyPart(kSlotBody, CreateItemKnown(kItemLeatherArmour, 1, 1, kStatusUncursed));
    AddItemToBackpack(CreateItemKnown(kItemTravelRation, 1, 0, kStatusUncursed));
    SetConfigValue("Check_Item_In_Hand", "true", 1);
    // The equipment screen; take the armour off (its messages wait at a
    // (more)); put it on again from the menu of body armour; ask to hold the
    // ration in the right hand and decline; leave; quit.
    QueueKeys("iC\\SCA\\SFAnZQy");
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    ASSERT_EQ(PendingKeyCount(), 0u);
    ASSERT_NE(ItemAtBodyPart(kSlotBody), nullptr) << "the armour is worn again";
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand), nullptr);

    const std::string footer = "[A-O] take off or put on  [V] view the backpack  [Z] leave";
    const std::string question = "Do you want to hold a travel ration in your hand? [y/N]";
    int equipmentScreens = 0;
    bool asked = false;
    for (const std::string& shot : VirtualKeySnapshots()) {
        const std::vector<std::string> rows = test::ScreenRows(shot);
        SCOPED_TRACE(shot);
        if (rows[0].find("Do you want") != std::string::npos) {
            // Asked over the menu of what to hold: the question alone on its
            // row, the menu below it as it was.
            asked = true;
            EXPECT_EQ(rows[0], question);
            EXPECT_EQ(rows[1].rfind("Weight shown: ", 0), 0u);
            EXPECT_EQ(rows[4].rfind("A - travel ration", 0), 0u);
        }
        if (rows[0].find("armour") != std::string::npos) {
            EXPECT_EQ(rows[0].find("---"), std::string::npos) << "menu letters beside a message";
        }
        const bool menu = shot.find(footer) != std::string::npos || shot.find("[+] next page") != std::string::npos;
        if (menu) {
            EXPECT_EQ(shot.find("DV/PV"), std::string::npos) << "a status row is drawn into the menu";
            EXPECT_EQ(shot.find("St:14"), std::string::npos) << "a status row is drawn into the menu";
        }
        if (shot.find(footer) == std::string::npos) continue;
        ++equipmentScreens;
        EXPECT_EQ(shot.find('@'), std::string::npos) << "the hero is drawn into the screen";
        EXPECT_EQ(rows[3], "A Head          :");
        EXPECT_EQ(rows[22], "");
        EXPECT_EQ(rows[23], footer);
        EXPECT_EQ(rows[24], "");
    }
    EXPECT_GE(equipmentScreens, 4);
    EXPECT_TRUE(asked);
    // At the quit the game view is back whole: the hero and the status rows.
    const std::vector<std::string> last = test::ScreenRows(VirtualKeySnapshots().back());
    EXPECT_EQ(last[3].substr(0, 8), "#.@.>..#");
    EXPECT_NE(last[22].find("St:14"), std::string::npos);
    EXPECT_EQ(last[23].rfind("DV/PV:", 0), 0u);
    SetConfigValue("Check_Item_In_Hand", "false", 1);
}

// The terminal is made smaller and larger again during play: over the map and
// while the equipment screen waits. Too small, only the notice stands; large
// enough again, the screen is the one it was, and the game reads the next key.
TEST_F(PlayScenarioTest, AResizeDuringPlayRedrawsTheScreenOrAsksForALargerTerminal) {
    QueueKeys("6");
    QueueResize(20, 70);
    QueueKeys("6");  // not a step: the terminal is too small
    QueueResize(25, 80);
    QueueKeys("i");
    QueueResize(30, 100);
    QueueResize(22, 90);
    QueueResize(25, 80);
    QueueKeys("ZQy");
    try {
        PlayGame();
    } catch (const ProgramExit& exit) {
        FAIL() << "the game ended with status " << exit.status << "\n" << VirtualScreenText();
    }
    EXPECT_EQ(Player.GameEndCode, 3);
    EXPECT_EQ(Player.pcx, 3) << "one step only";
    const std::vector<std::string>& shots = VirtualKeySnapshots();
    ASSERT_EQ(shots.size(), 11u);
    // Each snapshot shows the screen as the read began: 0 the first step, 1 the
    // shrink (still the map), 2 the swallowed key and 3 the growth (the
    // notice), 4 the equipment key (the map again), 5 the growth (the screen),
    // 6 the shrink (the screen at 100 x 30), 7 the growth (the notice), 8 the
    // leave key (the screen again), 9 and 10 the quit.
    for (int i : {2, 3, 7}) {
        const std::string& shot = shots[static_cast<size_t>(i)];
        EXPECT_NE(shot.find("too small"), std::string::npos) << i << "\n" << shot;
        const std::vector<std::string> rows = test::ScreenRows(shot, 0);
        EXPECT_LE(rows.size(), i == 7 ? 22u : 20u) << i;
        for (const std::string& row : rows) EXPECT_LE(row.size(), i == 7 ? 90u : 70u) << i;
    }
    EXPECT_EQ(shots[4], shots[1]) << "the map as it was before the shrink";
    EXPECT_EQ(test::ScreenRows(shots[6], 0).size(), 30u);
    EXPECT_EQ(shots[6].substr(0, shots[5].size()), shots[5]) << "the screen at the larger size";
    EXPECT_EQ(shots[8], shots[5]) << "the equipment screen as it was before the shrink";
    EXPECT_NE(shots[5].find("[A-O] take off or put on"), std::string::npos) << shots[5];
}

}  // namespace
}  // namespace varn
