// The lore page of an item: its title, its fighting numbers as a broken or
// rusty item has them, and its hidden powers, told by the reading's chance
// except for the luck and fate it grants; the item is known afterwards.
#include "magic/item_lore.h"

#include <gtest/gtest.h>

#include <string>

#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "items/identification.h"
#include "items/item_fixture.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/player.h"

namespace varn {
namespace {

constexpr int32_t kCoatOfCoins = 635;  // an artifact that raises luck (hidden) and brings it (always)

class ItemLoreTest : public test::ItemTest {
protected:
    // The page as it stood at its space prompt.
    static std::string LorePage(Item* item, int32_t chance) {
        ClearKeyQueue();
        QueueKeys(" ");
        DescribeItemLore(item, chance);
        return VirtualLastKeySnapshot();
    }
};

TEST_F(ItemLoreTest, ABrokenRustyWeaponStrikesWithAQuarterOfItsDiceAndFliesNoMore) {
    Item* sword = PlainItem(kItemSword);
    sword->broken = sword->rusty = 1;
    const std::string dice = MeleeDiceText(kItemSword);
    const std::string page = LorePage(sword, 100);
    EXPECT_NE(page.find("(" + dice + "/4)"), std::string::npos) << page;
    EXPECT_NE(page.find("It cannot be used as a missile."), std::string::npos) << page;
    sword->broken = 0;
    const std::string rusty = LorePage(sword, 100);
    EXPECT_NE(rusty.find("(" + dice + "/2)"), std::string::npos) << rusty;
    EXPECT_NE(rusty.find("As a missile:"), std::string::npos) << rusty;
    DeleteItem(sword);
}

TEST_F(ItemLoreTest, LuckAnItemBringsIsToldWhateverTheChance) {
    struct Case {
        int32_t chance;
        bool hiddenTold;
    };
    // A chance of 1 reaches nothing: the roll is at least 1.
    for (const Case c : {Case{1, false}, Case{101, true}}) {
        SCOPED_TRACE(c.chance);
        Item* coat = PlainItem(kCoatOfCoins);
        const std::string page = LorePage(coat, c.chance);
        EXPECT_NE(page.find("This is an artifact."), std::string::npos) << page;
        EXPECT_NE(page.find("It brings you luck."), std::string::npos) << page;
        EXPECT_EQ(page.find("It raises your luck.") != std::string::npos, c.hiddenTold) << page;
        DeleteItem(coat);
    }
}

TEST_F(ItemLoreTest, ThePageMakesTheItemKnownAndTellsWhatItIs) {
    Item* ring = PlainItem(kItemRingOfLuck);
    ASSERT_FALSE(IsTypeIdentified(kItemRingOfLuck));
    const std::string page = LorePage(ring, 101);
    EXPECT_EQ(ring->known, 1);
    EXPECT_EQ(ring->status_known, 1);
    EXPECT_TRUE(IsTypeIdentified(kItemRingOfLuck));
    EXPECT_NE(page.find("This is an uncursed ring of luck."), std::string::npos) << page;
    EXPECT_NE(page.find("It raises your luck."), std::string::npos) << page;
    // Known now, it is not introduced again.
    EXPECT_EQ(LorePage(ring, 101).find("This is a"), std::string::npos);
    DeleteItem(ring);
}

TEST_F(ItemLoreTest, ALongNameIsCutInTheTitle) {
    Item* sword = PlainItem(kItemSword);
    std::snprintf(sword->cname, sizeof sword->cname, "%s", "the edge of the seven old kings");
    sword->known = sword->status_known = 1;
    sword->me_attack_mod = sword->me_damage_mod = 10;
    const std::string name = DescribeItem(sword);
    const std::string title = test::ScreenRows(LorePage(sword, 1))[0];
    ASSERT_GT(name.size(), 60u) << name;
    EXPECT_NE(title.find(" " + name.substr(0, 60) + "... "), std::string::npos) << title;
    EXPECT_EQ(title.front(), '-');
    DeleteItem(sword);
}

TEST(GreaterIdentifyChances, TheScrollByItsBlessingAndTheSpellByLearning) {
    EXPECT_EQ(GreaterIdentifyScrollChance(kStatusCursed), 50);
    EXPECT_EQ(GreaterIdentifyScrollChance(kStatusUncursed), 85);
    EXPECT_EQ(GreaterIdentifyScrollChance(kStatusBlessed), 100);
    ClearPlayerRecord();
    Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 12;
    EXPECT_EQ(GreaterIdentifySpellChance(7), 7 + 5 * EffectiveAttribute(kLearning));
    ClearPlayerRecord();
}

}  // namespace
}  // namespace varn
