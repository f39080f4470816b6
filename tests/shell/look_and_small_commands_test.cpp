// Looking at squares and the small commands: what DescribeSquare says of each
// kind of square, the map cursor at the edge of the map, and the switches,
// the version, giving, naming oneself and naming a monster.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/config.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/message_history.h"
#include "core/print.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/player.h"
#include "shell/info_screens.h"
#include "shell/look_help.h"
#include "shell/save_file.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"
#include "support/temp_directory.h"

namespace varn {
namespace {

class LookTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(14);
        // Column 0 is floor, so that the cursor can stand at the map's left edge.
        test::LayFixture({"..........", "..........", "..........", "..........", "..........", ".........."});
        PutHero(3, 2);
        Player.pcc = kFighter;
        Player.MaxHitPointsBonus = 30;
        SetHitPoints(MaxHitPoints());
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        SkipMorePromptsFromNoMessages();
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneKeymap();
        DoneMessageBuffer();
        HeroOnLevelTest::TearDown();
    }
    static void PutHero(int x, int y) {
        Player.pcx = Player.LastPlayerX = x;
        Player.pcy = Player.LastPlayerY = y;
        UpdateFieldOfView();
    }
    static std::string Messages() { return test::SaidSoFar(); }
    static void FreshMessages() { test::ForgetMessages(); }
    static Monster* Place(int type, int x, int y) {
        Monster* m = CreateMonster(type);
        PutMonsterAt(x, y, &m);
        EXPECT_NE(m, nullptr);
        return m;
    }
};

// A square never seen and not in view gives the one message and nothing else.
TEST_F(LookTest, AnUnknownSquareIsOnlyNotKnown) {
    PlaceTile(9, 5, kTileCorridor);
    PlaceItemAt(9, 5, CreateItem(kItemArrow));
    Place(kMonsterGoblin, 8, 5);
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            LevelMap.KnowledgeMap[SquareIndex(x, y)] = 0;
            LevelMap.VisibilityMap[SquareIndex(x, y)] = 0;
            LevelMap.TorchLightMap[SquareIndex(x, y)] = 0;
        }
    for (int x : {8, 9}) {
        FreshMessages();
        DescribeSquare(x, 5, 0, 1);
        EXPECT_EQ(Messages(), "You do not know what is there. ") << x;
    }
}

// What a square says by what is on it; the hero stands next to each.
TEST_F(LookTest, EachKindOfSquareHasItsText) {
    struct Case {
        const char* what;
        int tile;     // -1: leave the floor
        int feature;  // 0: none
        const char* says;
    };
    const Case cases[] = {
        {"the floor", -1, 0, "You see the floor."},
        {"a corridor", kTileCorridor, 0, "You see a corridor."},
        {"water", kTileWater, 0, "You see water."},
        {"a swamp", kTileSwamp, 0, "You see a swamp."},
        {"an open door", kTileOpenDoor, 0, "You see an open door."},
        {"a broken door", kTileBrokenDoor, 0, "You see a broken door."},
        {"stairs down", -1, kFeatureStairsDown, "You see a staircase leading down. You see the floor."},
        {"an altar", -1, kFeatureAltar, "You see an altar."},
        {"a web", -1, kFeatureWeb, "You see a spider web."},
        {"a village on the map", kTileVillage, 0, "You see a village."},
    };
    for (const Case& c : cases) {
        PlaceTile(4, 2, c.tile >= 0 ? c.tile : kTileRoomFloor);
        PlaceFeature(4, 2, c.feature);
        UpdateFieldOfView();
        FreshMessages();
        DescribeSquare(4, 2, 1, 1);
        EXPECT_NE(Messages().find(c.says), std::string::npos) << c.what << ": " << Messages();
    }
    PlaceFeature(4, 2, 0);
    PlaceTile(4, 2, kTileRoomFloor);

    // A known trap names itself.
    PlaceFeature(4, 2, kFeatureKnownTrap);
    FreshMessages();
    DescribeSquare(4, 2, 1, 1);
    EXPECT_NE(Messages().find(std::string("You see ") + TrapStringAt(4, 2) + "."), std::string::npos) << Messages();
    PlaceFeature(4, 2, 0);
}

// A door next to the hero shows its lock; the shape follows the square.
TEST_F(LookTest, EveryLockShapeIsSeenOnADoorNextToTheHero) {
    bool seen[6] = {};
    for (int x = 1; x < 8; ++x) {
        const int y = 1;
        PlaceTile(x, y, kTileClosedDoor);
        PutHero(x, y + 1);
        FreshMessages();
        DescribeSquare(x, y, 1, 1);
        const int s = DoorLockShapeAt(x, y);
        const std::string lock = std::string("It has a ") + LockShapeName(s) + " lock.";
        EXPECT_NE(Messages().find("You see a closed door. " + lock), std::string::npos) << Messages();
        seen[s] = true;
        // From afar the lock is not made out.
        PutHero(x, y + 4);
        FreshMessages();
        DescribeSquare(x, y, 0, 1);
        EXPECT_EQ(Messages().find("lock"), std::string::npos) << Messages();
        PlaceTile(x, y, kTileRoomFloor);
    }
    for (int s = 0; s < 6; ++s) EXPECT_TRUE(seen[s]) << "shape " << s;
}

// Items and monsters: one stack with its weight up close, a vague phrase from
// afar; a seen monster with its standing, and the feature under it after.
TEST_F(LookTest, ItemsAndMonstersOnASquare) {
    Item* arrows = CreateItemKnown(kItemArrow, 1, 1, kStatusUncursed);
    arrows->quantity = 5;
    arrows->unpaid = 1;
    PlaceItemAt(4, 2, arrows);
    FreshMessages();
    DescribeSquare(4, 2, 1, 1);
    std::string said = Messages();
    EXPECT_NE(said.find("5 uncursed arrows"), std::string::npos) << said;
    EXPECT_NE(said.find("lies there."), std::string::npos) << "a bundle lies: " << said;
    EXPECT_EQ(ItemsAt(4, 2)->next->item->unpaid, 0) << "a look outside a shop clears the unpaid mark";
    FreshMessages();
    PlaceItemAt(4, 2, CreateItem(kItemArrow + 1));
    DescribeSquare(4, 2, 0, 1);
    EXPECT_EQ(Messages(), "Several items are lying there. ");

    Monster* m = Place(kMonsterGoblin, 2, 3);
    m->attitude = kAttitudeAggravated;
    PlaceFeature(2, 3, kFeatureStairsUp);
    UpdateFieldOfView();
    FreshMessages();
    DescribeSquare(2, 3, 1, 1);
    said = Messages();
    const std::string expectedStart = std::string("You see ") + MonsterNameIndefinite(m) + ".";
    EXPECT_EQ(said.find(expectedStart), 0u) << said;
    EXPECT_NE(said.find("an enemy."), std::string::npos) << said;
    EXPECT_NE(said.find("unhurt."), std::string::npos) << said;
    EXPECT_NE(said.find("You see a staircase leading up."), std::string::npos) << said;
    EXPECT_LT(said.find("an enemy."), said.find("staircase")) << "the feature comes after the monster";
    EXPECT_EQ(LookRecallMonster, m->id);
}

// Several stacks up close are shown in a menu that is a view: it is titled,
// and offers no letter to choose.
TEST_F(LookTest, SeveralStacksUpCloseAreShownAsAView) {
    PlaceItemAt(4, 2, CreateItem(kItemArrow));
    PlaceItemAt(4, 2, CreateItem(kItemTravelRation));
    QueueKeys("Z");
    DescribeSquare(4, 2, 1, 1);
    const std::string menu = VirtualLastKeySnapshot();
    EXPECT_NE(menu.find(" Items lying here "), std::string::npos) << menu;
    EXPECT_NE(menu.find("A - "), std::string::npos) << menu;
    EXPECT_EQ(menu.find("choose"), std::string::npos) << menu;
}

// A south-west step at the left edge: the map cursor slides down along the
// edge, the look cursor stays where it is.
TEST_F(LookTest, ASouthWestStepAtTheLeftEdge) {
    PutHero(0, 2);
    int x = -1, y = -1;
    QueueKeys("1\\S");
    EXPECT_EQ(ChooseMapPosition(x, y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 3);

    QueueKeys("Z");
    EXPECT_EQ(ChooseMapPosition(x, y), 0) << "Z cancels";

    // The square below holds arrows: a look that had slid there would say so.
    PlaceItemAt(0, 3, CreateItem(kItemArrow));
    FreshMessages();
    QueueKeys("1Z");
    LookAround();
    const std::string said = Messages();
    EXPECT_NE(said.find("You see the floor."), std::string::npos) << said;
    EXPECT_EQ(said.find("lies there"), std::string::npos) << said;
    FreshMessages();
    QueueKeys("2Z");
    LookAround();
    EXPECT_NE(Messages().find("lies there"), std::string::npos) << Messages();
}

// The switches' and the version's texts, word for word.
TEST_F(LookTest, SwitchesAndTheVersionSayExactlyThis) {
    Player.FastMoreFlag = 0;
    FreshMessages();
    ToggleMoreKey();
    EXPECT_EQ(Messages(), "[The game will now accept any key at the (more) prompt.] ");
    FreshMessages();
    ToggleMoreKey();
    EXPECT_EQ(Messages(), "[The game will now accept only SPACE and ENTER at the (more) prompt.] ");
    EXPECT_EQ(Player.FastMoreFlag, 0);

    // The option and the path keep their underscores in the message rows.
    Player.AutoPickupOn = 1;
    const std::string oldData = DirectoryPath(DataDirectory);
    SetDirectoryPath(DataDirectory, "/games/varn_data");
    FreshMessages();
    ToggleAutoPickup();
    EXPECT_EQ(Messages(), "[You need to define 'Auto_Pickup' in the file '/games/varn_data/varn.cfg'.] ");
    SetDirectoryPath(DataDirectory, oldData.c_str());
    EXPECT_EQ(Player.AutoPickupOn, 1) << "nothing changes without the option";
    SetConfigValue("Auto_Pickup", "$!?", 1);
    FreshMessages();
    ToggleAutoPickup();
    EXPECT_EQ(Messages(), "[The 'Auto_Pickup' feature now is turned off.] ");
    FreshMessages();
    ToggleAutoPickup();
    EXPECT_EQ(Messages(), "[The 'Auto_Pickup' feature now is turned on.] ");

    FreshMessages();
    ShowVersion();
    const std::string said = Messages();
    EXPECT_NE(said.find("0.9.9"), std::string::npos) << said;
    EXPECT_NE(said.find("16"), std::string::npos) << said;
}

// The experience screen: one line for level 49; for level 1 as many lines as
// two columns hold above the status rows, never on them.
TEST_F(LookTest, TheExperienceScreenKeepsAboveTheStatusRows) {
    for (int k = 0; k < kLevelRollCount; ++k) Player.ExperienceThresholds[k] = 1000u * static_cast<uint32_t>(k + 1);
    struct Case {
        int level;
        int lines;
    };
    for (const Case& c : {Case{49, 1}, Case{1, 38}, Case{30, 20}}) {
        Player.pcl = c.level;
        Player.ExperiencePoints = 0;
        ClearKeyQueue();
        QueueKeys("\\S");
        ShowExperienceNeeded();
        const std::vector<std::string> rows = test::ScreenRows(VirtualLastKeySnapshot(), 25);
        int lines = 0;
        for (size_t y = 0; y < rows.size(); ++y) {
            const int here = test::CountOf(rows[y], "Level ");
            lines += here;
            if (here > 0) {
                EXPECT_GE(y, 3u) << c.level;
                EXPECT_LT(y, 22u) << "level " << c.level << " runs into the status rows";
            }
        }
        EXPECT_EQ(lines, c.lines) << c.level;
        EXPECT_NE(rows[1].find(FormatText("%ld more experience points", static_cast<long>(1000 * c.level))),
                  std::string::npos)
            << rows[1];
    }
}

// Giving one of five hands over a copy of one; a count of 0 or 6 gives
// nothing but spends the action. (No monster keeps a gift yet: what it does
// not take comes back, so nothing is lost or made either way.)
TEST_F(LookTest, GivingPartOfAStack) {
    Monster* m = Place(kMonsterGoblin, 4, 2);
    m->attitude = kAttitudePeaceful;
    UpdateFieldOfView();
    struct Case {
        const char* count;
        bool handed;
    };
    for (const Case& c : {Case{"0", false}, Case{"6", false}, Case{"1", true}}) {
        while (!BackpackIsEmpty()) DeleteFromBackpack(BackpackItem(0));
        Item* arrows = CreateItemKnown(kItemArrow, 1, 1, kStatusUncursed);
        arrows->quantity = 5;
        AddItemToBackpack(arrows);
        FreshMessages();
        ClearKeyQueue();
        QueueKeys(std::string("A") + c.count + "\\Cm");
        Player.ActionTookTime = 1;
        GiveItemCommand();
        EXPECT_EQ(Player.ActionTookTime, 1) << c.count;
        int32_t carried = 0;
        for (int32_t i = 0; i < CountBackpackItems(); ++i)
            if (BackpackItem(i)->id == kItemArrow) carried += BackpackItem(i)->quantity;
        EXPECT_EQ(carried, 5) << c.count;
        EXPECT_EQ(Messages().find("does not take it") != std::string::npos, c.handed) << c.count << ": " << Messages();
    }
}

// Swapping places: a peaceful monster, asleep or awake, changes squares with
// the hero; a hostile one resists, the action spent; the ice and the water
// refuse before anything is asked.
TEST_F(LookTest, SwappingPlaces) {
    struct Case {
        const char* what;
        int attitude;
        bool asleep;
        int32_t levelType;
        bool swapped, tookTime;
        const char* says;
    };
    const Case cases[] = {
        {"a peaceful goblin", kAttitudePeaceful, false, kLevelTypeOrdinary, true, true, "You swap places with"},
        {"a sleeping peaceful goblin", kAttitudePeaceful, true, kLevelTypeOrdinary, true, true, "You swap places with"},
        {"a hostile goblin", kAttitudeAggravated, false, kLevelTypeOrdinary, false, true, "resists."},
        {"on the ice", kAttitudePeaceful, false, kLevelTypeIceCorridors, false, false, "The floor is too slippery."},
    };
    for (const Case& c : cases) {
        DeleteAllMonsters();
        CurrentLevelRecord().linfo = c.levelType;
        PutHero(3, 2);
        Monster* m = Place(kMonsterGoblin, 4, 2);
        m->attitude = c.attitude;
        if (c.asleep) PutMonsterToSleep(m, 100);
        const int32_t id = m->id;
        UpdateFieldOfView();
        FreshMessages();
        ClearKeyQueue();
        QueueKeys("6");
        Player.ActionTookTime = 1;
        SwapPlacesCommand();
        EXPECT_EQ(Player.ActionTookTime != 0, c.tookTime) << c.what;
        EXPECT_NE(Messages().find(c.says), std::string::npos) << c.what << ": " << Messages();
        const Monster* after = FindMonsterById(id);
        ASSERT_NE(after, nullptr) << c.what;
        EXPECT_EQ(Player.pcx, c.swapped ? 4 : 3) << c.what;
        EXPECT_EQ(after->x, c.swapped ? 3 : 4) << c.what;
        EXPECT_EQ(MonsterMapAt(after->x, after->y), after) << c.what;
    }
    CurrentLevelRecord().linfo = kLevelTypeOrdinary;
}

// Naming oneself after a character whose saved game exists is refused; a
// free name is taken. A monster's name is shown as typed, format characters
// and all.
TEST_F(LookTest, NamesForOneselfAndForAMonster) {
    test::TempDirectory saves;
    const std::string oldSaves = DirectoryPath(SaveDirectory);
    SetDirectoryPath(SaveDirectory, saves.str().c_str());
    SetPlayerName("Borin");
    const std::string taken = SaveFileName();
    SetPlayerName("Anwen");
    std::ofstream(saves.path() / taken) << "saved";

    struct Case {
        const char* typed;
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"Borin", "Anwen", "Another character already goes by that name."},
        {"Anwen", "Anwen", "You already have that name."},
        {"", "Anwen", "That name is too short."},
        {"Cadoc", "Cadoc", "From now on you shall be known as Cadoc."},
    };
    for (const Case& c : cases) {
        FreshMessages();
        ClearKeyQueue();
        // SPACE confirms the own square, SPACE answers the (more) prompt.
        SkipMorePrompts = 0;
        MoreSkipLocked = 0;
        QueueKeys(std::string("\\S\\Sy") + c.typed + "\\Cm");
        NameMonsterCommand();
        EXPECT_STREQ(GetPlayerName(), c.name) << c.typed;
        EXPECT_NE(Messages().find(c.says), std::string::npos) << c.typed << ": " << Messages();
    }
    SetDirectoryPath(SaveDirectory, oldSaves.c_str());

    Monster* m = Place(kMonsterGoblin, 4, 2);
    UpdateFieldOfView();
    ClearKeyQueue();
    QueueKeys("6\\S%s%n %d\\Cm");
    NameMonsterCommand();
    EXPECT_STREQ(m->personalName, "%s%n %d");
    FreshMessages();
    DescribeSquare(4, 2, 1, 1);
    EXPECT_NE(Messages().find("%s%n %d"), std::string::npos) << Messages();
    ClearKeyQueue();
    QueueKeys("6\\SOther\\Cm");
    FreshMessages();
    NameMonsterCommand();
    EXPECT_NE(Messages().find("already has a name"), std::string::npos) << Messages();
}

}  // namespace
}  // namespace varn
