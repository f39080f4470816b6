// Items on the map: the top item of a lit square shows in its class glyph
// (the stone and the boulder as rocks, a statue as its monster) and in the
// colour of its type or, without one, of its material.
#include <gtest/gtest.h>

#include "core/core_services.h"

#include "dungeon/dungeon_fixture.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "items/identification.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_types.h"
#include "dungeon/map_colors.h"
#include "core/virtual_terminal.h"
#include "support/virtual_screen.h"

namespace varn::test {
namespace {

using FloorDisplayTest = DungeonTest;

TEST_F(FloorDisplayTest, TopItemsShowInTheirClassGlyphsAndColours) {
    LayFixture({"", " ########", " #......#", " #......#", " #......#", " ########"});
    ResetItemKnowledge();  // every type in its own appearance
    Player.CurrentAttributes[kPerception] = 15;
    Player.pcx = Player.LastPlayerX = 2;
    Player.pcy = Player.LastPlayerY = 3;
    struct Case {
        int32_t type;
        int x, y;
        char glyph;
    } cases[] = {
        {kItemSword, 3, 2, '('},          {kItemPotionOfHealing, 4, 2, '!'}, {kItemGold, 5, 2, '$'},
        {kItemLeatherCap, 6, 2, '['},     {kItemArrow, 7, 2, '/'},           {kItemStone, 3, 3, '*'},
        {kItemBoulder, 4, 3, '*'},        {kItemWandOfLight, 5, 3, '\\'},    {kItemBracersOfDefence, 6, 3, '~'},
        {kItemScrollOfIdentify, 7, 3, '?'}, {kItemRingOfArmour, 3, 4, '='},  {kItemTorch, 4, 4, ']'},
        {kItemAmuletOfLifeSaving, 5, 4, '\''},
    };
    for (const Case& c : cases) PlaceItemAt(c.x, c.y, CreateItem(c.type));
    // A square with two items shows the first of its list: the lower class.
    PlaceItemAt(6, 4, CreateItem(kItemSword));
    PlaceItemAt(6, 4, CreateItem(kItemLeatherCap));
    Item* statue = CreateItem(kItemStatue);
    statue->special = 0;
    PlaceItemAt(7, 4, statue);
    UpdateFieldOfView();
    RedrawMap();

    for (const Case& c : cases) {
        const int colour = TypeColor(c.type) >= 0 ? TypeColor(c.type) : MaterialColor(TypeMaterial(c.type));
        EXPECT_EQ(VirtualCharAt(c.x, c.y + 2), c.glyph) << "type " << c.type;
        EXPECT_EQ(VirtualColourAt(c.x, c.y + 2), colour) << "type " << c.type;
    }
    EXPECT_EQ(VirtualCharAt(6, 6), '[');
    EXPECT_EQ(VirtualCharAt(7, 6), static_cast<char>(MonsterTypeSymbol(0)));

    // Taken from the heap, the square in view shows its floor again, and the
    // one below the taken cap its sword.
    Item* potion = CopyItem(ListItem(ItemsAt(4, 2), 0));
    TakeItemsFromHeap(4, 2, potion);
    DeleteItem(potion);
    ShowMarkedChanges();
    EXPECT_EQ(VirtualCharAt(4, 4), '.');
    Item* cap = CopyItem(ListItem(ItemsAt(6, 4), 0));
    TakeItemsFromHeap(6, 4, cap);
    DeleteItem(cap);
    ShowMarkedChanges();
    EXPECT_EQ(VirtualCharAt(6, 6), '(');
}

}  // namespace
}  // namespace varn::test
