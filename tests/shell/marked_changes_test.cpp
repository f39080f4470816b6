// Rules mark what they change and the terminal update draws it: a square the
// rule changed or the hit points show nothing new until the update, and all
// of it after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/format.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "core/virtual_terminal.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_fixture.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "shell/map_display.h"
#include "shell/status_rows.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

class MarkedChangesTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(12);
        StandInSmallRoom();
        Player.PlayerHitPoints = MaxHitPoints();
        UpdateFieldOfView();
        RedrawGameView();
        ShowMarkedChanges();
    }
    void TearDown() override {
        DeleteAllMonsters();
        ClearItemMap();
        ForgetSquareMarks();
        ResetStatusRows();
        DungeonTest::TearDown();
    }
    // A monster the hero sees as its own glyph, on the square.
    static int32_t PlaceMonster(int x, int y) {
        static const int32_t type = test::FindType([](const MonsterType& row) {
            return (row.specialDefenses & kDefenseMimic) == 0 && row.symbol > ' ';
        });
        Monster* m = CreateMonster(type);
        m->invisibleTimer = 0;
        PutMonsterAt(x, y, &m);
        return m != nullptr ? m->id : -1;
    }
    static char MapChar(int x, int y) { return VirtualCharAt(x, MapScreenRow(y)); }
};

TEST_F(MarkedChangesTest, ARuleMarksWhatItChangesAndTheUpdateDrawsIt) {
    struct Case {
        const char* rule;
        std::function<void()> before;  // set up and shown first
        std::function<void()> change;
        std::function<void()> shown;   // what the screen shows after the update
    };
    const std::vector<Case> cases = {
        {"a monster steps (MoveMonsterTo)", [] { PlaceMonster(4, 2); },
         [] { MoveMonsterTo(MonsterMapAt(4, 2)->id, 5, 2, 0); },
         [] {
             EXPECT_EQ(MapChar(4, 2), '.');
             EXPECT_EQ(MapChar(5, 2), static_cast<char>(MonsterTypeSymbol(MonsterMapAt(5, 2)->type)));
         }},
        {"a monster appears (PutMonsterAt)", [] {}, [] { PlaceMonster(4, 3); },
         [] { EXPECT_EQ(MapChar(4, 3), static_cast<char>(MonsterTypeSymbol(MonsterMapAt(4, 3)->type))); }},
        {"a monster is taken off the map (RemoveMonsterAt)", [] { PlaceMonster(4, 1); },
         [] {
             Monster* m = MonsterMapAt(4, 1);
             RemoveMonsterAt(4, 1);
             DeleteMonster(&m);
         },
         [] { EXPECT_EQ(MapChar(4, 1), '.'); }},
        {"an item falls (PlaceItemAt)", [] {}, [] { PlaceItemAt(3, 3, CreateItem(kItemSword)); },
         [] { EXPECT_EQ(MapChar(3, 3), ItemGlyph(ItemsAt(3, 3)->next->item)); }},
        {"items are moved (MoveItemsBetween)", [] { PlaceItemAt(3, 3, CreateItem(kItemSword)); },
         [] { MoveItemsBetween(3, 3, 4, 3); },
         [] {
             EXPECT_EQ(MapChar(3, 3), '.');
             EXPECT_EQ(MapChar(4, 3), ItemGlyph(ItemsAt(4, 3)->next->item));
         }},
        {"the whole map is learnt (ChangeMapKnowledge)",
         [] {
             ForgetMap();
             RedrawGameView();
         },
         [] { ChangeMapKnowledge(MapKnowledgeChange::LearnAll); },
         [] { EXPECT_EQ(test::ScreenRow(MapScreenRow(1)), "#.....#"); }},
        {"a wall becomes a door (ChangeTile)", [] {}, [] { ChangeTile(0, 2, kTileOpenDoor); },
         [] { EXPECT_EQ(MapChar(0, 2), TileGlyph(0, 2)); }},
        {"a trap is found (PlaceFeature)", [] {}, [] { PlaceFeature(5, 1, kFeatureKnownTrap); },
         [] { EXPECT_EQ(MapChar(5, 1), FeatureGlyph(5, 1)); }},
        {"the hero's sight comes back (UpdateFieldOfView)",
         [] {
             AddBlindnessTimer(5);
             UpdateFieldOfView();
         },
         [] {
             Player.ConditionTimers[kTimerBlind] = 0;
             UpdateFieldOfView();
         },
         [] { EXPECT_EQ(test::ScreenRow(MapScreenRow(2)), "#.@...#"); }},
        {"a blow lands (ChangeHitPoints)", [] {}, [] { ChangeHitPoints(-3); },
         [] {
             const std::string points = FormatString("H: %d(%d)", MaxHitPoints() - 3, MaxHitPoints());
             EXPECT_NE(test::ScreenRow(ScreenHeight - 2).find(points), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        c.before();
        ShowMarkedChanges();
        const std::string screen = VirtualScreenText();
        const int refreshes = VirtualRefreshCount();
        c.change();
        EXPECT_TRUE(AnySquareMarked() || StatusHitPointsUrgent);
        EXPECT_EQ(VirtualScreenText(), screen) << "drawn before the update";
        UpdateTerminal(true);
        EXPECT_EQ(VirtualRefreshCount(), refreshes + 1);
        EXPECT_NE(VirtualScreenText(), screen) << "not drawn at the update";
        EXPECT_FALSE(AnySquareMarked());
        EXPECT_EQ(StatusHitPointsUrgent, 0);
        c.shown();
        // The next case starts from the room as it was.
        DeleteAllMonsters();
        ClearItemMap();
        PlaceTile(0, 2, kTileRoomWall);
        PlaceFeature(5, 1, kFeatureNone);
        Player.PlayerHitPoints = MaxHitPoints();
        UpdateFieldOfView();
        RedrawGameView();
    }
}

// Drawing what was marked happens between the caller's own writes: the cursor
// and the colours are left where the caller had them.
TEST_F(MarkedChangesTest, TheUpdateLeavesTheCursorAndColoursAsTheyWere) {
    MoveCursor(7, 0);
    SetColor(kColorLightBlue);
    PlaceMonster(4, 2);
    ChangeHitPoints(-1);
    EXPECT_TRUE(ShowMarkedChanges());
    EXPECT_EQ(CursorColumn(), 7);
    EXPECT_EQ(CursorRow(), 0);
    PutChar('x');
    EXPECT_EQ(VirtualColourAt(7, 0), kColorLightBlue);
    EXPECT_FALSE(ShowMarkedChanges()) << "nothing left to draw";
}

// A (more) finds the cursor where drawing at once would have left it: a
// square marked after the message counts as a draw that moved the cursor off
// the message rows, one marked before the message does not.
TEST_F(MarkedChangesTest, AMorePromptStandsWhereADrawAtOnceWouldHavePutIt) {
    struct Case {
        bool markAfterMessage;
        const char* row;
    };
    const Case cases[] = {{false, "A rat squeaks. (more)"}, {true, "A rat squeaks.  (more)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        if (!c.markAfterMessage) MarkSquare(3, 2);
        PrintMessage("A rat squeaks.");
        if (c.markAfterMessage) MarkSquare(3, 2);
        QueueKeys("\\S");
        MorePrompt();
        EXPECT_EQ(test::ScreenRows(VirtualLastKeySnapshot())[0], c.row);
    }
}

// The whole map revealed shows a square lit only by the torch as sight does:
// with the item lying on it, not the floor beneath.
TEST_F(MarkedChangesTest, TheRevealedMapShowsItemsOnTorchLitSquaresAsSightDoes) {
    test::LayFixture({"#######", "#,,,,,#", "#,,,,,#", "#,,,,,#", "#######"});
    test::HoldLitTorch(true);
    PlaceItemAt(3, 2, CreateItem(kItemSword));
    UpdateFieldOfView();
    ASSERT_TRUE(IsTorchLit(3, 2));
    ASSERT_FALSE(IsLit(3, 2));
    ShowMarkedChanges();
    const char item = ItemGlyph(ItemsAt(3, 2)->next->item);
    ASSERT_EQ(MapChar(3, 2), item);
    RevealWholeMap();
    ShowMarkedChanges();
    EXPECT_EQ(MapChar(3, 2), item);
    test::HoldLitTorch(false);
}

// A level cleared forgets every square, whatever the hero can see.
TEST_F(MarkedChangesTest, ClearingTheLevelForgetsEverySquareEvenOfABlindHero) {
    ASSERT_TRUE(IsPlaceKnown(3, 2));
    AddBlindnessTimer(5);
    ClearLevel();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_FALSE(IsPlaceKnown(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace varn
