// The one-line item descriptions: what the player knows, the item's state and
// the callers' switches.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "items/item_fixture.h"
#include "monsters/monster_types.h"
#include "core/helpers.h"
#include "world/shops.h"

namespace varn::test {
namespace {

// Builds items with chosen fields and compares the text the description functions give for them
// with exact strings or with parts they must hold. Tests change item fields directly, ask for the
// line and delete the items at the end. DescribeItem hands out reused buffers, so a line that has
// to outlast later calls is copied into a std::string. The count form, the weight switch, hidden
// names and the uncursed word lie outside the item, so a test that changes one puts it back.
constexpr int32_t kSkullsplitter = 282;  // an artifact with a title that random draws may make

// One row of the table: setUp changes a freshly made item, and a failure prints what. The expected
// text is a std::string because some rows build it at run time from the item, monster and price
// tables.
struct DescriptionCase {
    const char* what;
    int32_t type;
    std::function<void(Item&)> setUp;
    std::string expected;
};

TEST_F(ItemTest, DescriptionsByKnowledgeStateAndKind) {
    Player.CurrentAttributes[kLearning] = 12;
    // Among these rows a status word needs status_known: 2 reads as blessed and 0 as cursed, but
    // water becomes holy or unholy water. A sword with me_attack_mod 1 and me_damage_mod 2 reads
    // (+1, 1d8+2); a damage bonus of 0 is left out, as in (+0, 1d8). The stone's die is worked out
    // as mimax_damage / mimin_damage, so that row follows the item table. The name %s~%n has to
    // come out unchanged, since it is the player's text and not a format.
    const DescriptionCase cases[] = {
        {"unknown potion", 49, [](Item&) {}, "bubbling potion"},
        {"five unknown potions", 49, [](Item& i) { i.quantity = 5; }, "heap of 5 bubbling potions"},
        {"known blessed potions", 49,
         [](Item& i) { i.quantity = 2; i.known = 1; i.status_known = 1; i.status = 2; },
         "heap of 2 blessed potions of healing"},
        {"holy water", kItemPotionOfWater,
         [](Item& i) { i.known = 1; i.status_known = 1; i.status = 2; }, "bottle of holy water"},
        {"unholy water, two", kItemPotionOfWater,
         [](Item& i) { i.known = 1; i.status_known = 1; i.status = 0; i.quantity = 2; },
         "heap of 2 bottles of unholy water"},
        {"plain water", kItemPotionOfWater,
         [](Item& i) { i.known = 1; i.status_known = 1; }, "uncursed potion of water"},
        {"a bundle of arrows", kItemArrow,
         [](Item& i) { i.known = 1; i.quantity = 12; i.mi_attack_mod = 1; },
         "bundle of 12 arrows (+1, 1d6)"},
        {"stones are a heap", kItemStone, [](Item& i) { i.quantity = 3; i.known = 1; },
         std::string("heap of 3 ") + ItemTypes[kItemStone].plural_name + " (+0, 1d" +
             std::to_string(ItemTypes[kItemStone].mimax_damage / ItemTypes[kItemStone].mimin_damage) + ")"},
        {"enchanted sword", kItemSword,
         [](Item& i) { i.known = 1; i.me_attack_mod = 1; i.me_damage_mod = 2; }, "sword (+1, 1d8+2)"},
        {"rusty broken cursed sword", kItemSword,
         [](Item& i) { i.known = 1; i.status_known = 1; i.status = 0; i.rusty = 1; i.broken = 1; },
         "cursed broken rusty sword (+0, 1d8)"},
        {"cap", kItemLeatherCap, [](Item& i) { i.known = 1; i.pv_mod = 2; }, "leather cap [+0, +2]"},
        {"rustproofed sword", kItemSword,
         [](Item& i) { i.known = 1; i.flags |= kItemFlagProtected; }, "rustproof sword (+0, 1d8)"},
        {"waterproofed cap", kItemLeatherCap,
         [](Item& i) { i.known = 1; i.flags |= kItemFlagProtected; }, "waterproof leather cap [+0, +1]"},
        {"money ignores status and count", kItemGold,
         [](Item& i) { i.quantity = 17; i.status_known = 1; i.rusty = 1; }, "17 gold pieces"},
        {"one coin", kItemGold, [](Item& i) { i.quantity = 1; }, "1 gold piece"},
        {"wand with known charges", kItemWandOfLight,
         [](Item& i) { i.known = 1; i.charges = 1; i.flags |= kItemFlagChargesKnown; }, "wand of light (1 charge)"},
        {"wand, charges unknown", kItemWandOfLight, [](Item& i) { i.known = 1; i.charges = 4; }, "wand of light"},
        {"unknown wand", kItemWandOfLight, [](Item&) {}, "ebony wand"},
        {"named by the player", kItemSword,
         [](Item& i) { i.known = 1; std::strcpy(i.cname, "%s~%n"); }, "sword \"%s~%n\" (+0, 1d8)"},
        {"named, not known", kItemSword, [](Item& i) { std::strcpy(i.cname, "Sting"); }, "sword"},
        {"an unpaid item hides its name", kItemSword,
         [](Item& i) { i.known = 1; i.unpaid = 1; std::strcpy(i.cname, "Sting"); },
         "sword (+0, 1d8) (unpaid, " + std::to_string(ItemPrice(nullptr) + TypePrice(kItemSword)) + " gold)"},
        {"torch with fuel", kItemTorch, [](Item& i) { i.known = 1; i.special = 5; }, "torch (5 turns of fuel)"},
        {"burning torch", kItemTorch,
         [](Item& i) { i.known = 1; i.special = 1; i.lit = 1; }, "torch (1 turn of fuel, burning)"},
        {"burnt-out torch", kItemTorch, [](Item& i) { i.known = 1; i.special = 0; }, "torch"},
        {"poisoned arrow", kItemArrow,
         [](Item& i) { i.known = 1; i.is_poisoned = 1; }, "arrow (+0, 1d6) (poisoned)"},
        {"corpse", kItemCorpse,
         [](Item& i) { i.known = 1; i.special = 0; }, std::string(MonsterTypeName(0)) + " corpse"},
    };
    for (const DescriptionCase& c : cases) {
        Item* item = PlainItem(c.type);
        c.setUp(*item);
        EXPECT_EQ(DescribeItem(item), c.expected) << c.what;
        DeleteItem(item);
    }
    // Null is a valid argument and gives a dash, so a caller can describe an empty place without a
    // check.
    EXPECT_STREQ(DescribeItem(nullptr), "-");
}

TEST_F(ItemTest, ArtifactTitlesAndHiddenNames) {
    Item* dagger = CreateItem(kSkullsplitter);
    dagger->known = 1;
    dagger->status_known = 0;
    dagger->me_attack_mod = dagger->me_damage_mod = 0;
    const std::string shown = DescribeItem(dagger);
    EXPECT_NE(shown.find(std::string("\"") + ArtifactTitle(kSkullsplitter) + "\""), std::string::npos) << shown;
    // Hiding changes the text only: the same known item now shows {named} for its title. The
    // setting is not part of the item and would stay on for later descriptions.
    HidePlayerItemNames();
    const std::string hidden = DescribeItem(dagger);
    EXPECT_EQ(hidden.find(ArtifactTitle(kSkullsplitter)), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("{named}"), std::string::npos);
    ShowPlayerItemNames();
    DeleteItem(dagger);
}

TEST_F(ItemTest, DescriptionSwitches) {
    Item* potions = PlainItem(49);
    potions->quantity = 5;
    SetLongCountForm(0);
    EXPECT_STREQ(DescribeItem(potions), "5 bubbling potions");
    SetLongCountForm(1);
    SetDescribeWithWeight(1);
    EXPECT_EQ(std::string(DescribeItem(potions)), "heap of 5 bubbling potions (" + std::to_string(ItemWeight(potions)) + ")");
    SetDescribeWithWeight(0);
    // The player's own word stands where blessed or cursed would. The potion's type is still
    // unknown, so knowledge of status and of type show independently.
    std::strcpy(Player.UncursedWord, "plain");
    potions->status_known = 1;
    EXPECT_STREQ(DescribeItem(potions), "heap of 5 plain bubbling potions");
    Player.UncursedWord[0] = '\0';
    DeleteItem(potions);
}

// The metal depends on class and level, not on what is known of the sword. At level 25 an unknown
// sword shows {iron} alone, and a known one shows it behind the numbers. At level 50 the numbers
// appear even with known at 0, and then they follow the metal.
TEST_F(ItemTest, WeaponsmithSeesTheMetalOnce) {
    Player.pcc = kWeaponsmith;
    Player.pcl = 25;
    Item* sword = PlainItem(kItemSword);
    EXPECT_STREQ(DescribeItem(sword), "sword {iron}");
    sword->known = 1;
    EXPECT_STREQ(DescribeItem(sword), "sword (+0, 1d8) {iron}");
    Item* ingot = PlainItem(kItemIronIngot);
    ingot->known = 1;
    const std::string line = DescribeItem(ingot);
    EXPECT_EQ(line.find("{iron}"), std::string::npos) << "the name already says it: " << line;
    Player.pcl = 50;
    sword->known = 0;
    EXPECT_STREQ(DescribeItem(sword), "sword {iron} (+0, 1d8)");
    DeleteItem(sword);
    DeleteItem(ingot);
}

// The loop makes calls two, three and four, which leave the first buffer alone, so first still
// reads as the sword. Call five comes round to that buffer and writes the potion over it. Code
// that needs a line for longer than three further calls has to copy it.
TEST_F(ItemTest, FourRotatingBuffers) {
    Item* a = PlainItem(kItemSword);
    Item* b = PlainItem(49);
    const char* first = DescribeItem(a);
    const std::string kept = first;
    for (int k = 0; k < 3; ++k) DescribeItem(b);
    EXPECT_EQ(std::string(first), kept) << "four can stand in one message";
    DescribeItem(b);
    EXPECT_STREQ(first, "bubbling potion") << "the fifth call reuses the first buffer";
    // A description stands in a message as an argument, comma rule and all.
    EXPECT_STREQ(FormatText("%s~ and more", DescribeItem(a)), "sword, and more");
    // The tilde turns into a comma before a following word but vanishes before a full stop, so a
    // description can also end a sentence.
    EXPECT_STREQ(FormatText("%s~.", DescribeItem(a)), "sword.");
    DeleteItem(a);
    DeleteItem(b);
}

// An item in each form a sentence takes it in: the line, the line with its
// article, and the sentence that tells it lies on the floor.
TEST_F(ItemTest, NameFormsInSentences) {
    // An empty line marks an item whose name reads as plural. Its other two texts are not looked
    // at, because the loop derives what it expects from DescribeItem.
    struct Case {
        const char* what;
        int32_t type;
        std::function<void(Item&)> setUp;
        std::string line, withArticle, onTheFloor;
    };
    // The names come from the monster table but the articles in the rows are written out, so the
    // corpse rows need type 0 to take "a" and type 1 to take "an".
    const std::string goblin = MonsterTypeName(0);
    const std::string orc = MonsterTypeName(1);
    // The article follows the first word of the whole line, so a stack takes that of "heap". Gold
    // begins with its count and takes none; only the verb changes, as 16 pieces lie and 1 piece
    // lies.
    const Case cases[] = {
        {"a known arrow", kItemArrow, [](Item& i) { i.known = 1; i.mi_attack_mod = 3; }, "arrow (+3, 1d6)",
         "an arrow (+3, 1d6)", "An arrow (+3, 1d6) lies here."},
        {"an unknown potion", 49, [](Item&) {}, "bubbling potion", "a bubbling potion",
         "A bubbling potion lies here."},
        {"a stack", 49, [](Item& i) { i.quantity = 3; }, "heap of 3 bubbling potions",
         "a heap of 3 bubbling potions", "A heap of 3 bubbling potions lies here."},
        {"a plural name", kItemChainMail, [](Item& i) { i.known = 1; }, "", "", ""},
        {"a corpse", kItemCorpse, [](Item& i) { i.known = 1; i.special = 0; }, goblin + " corpse",
         "a " + goblin + " corpse", "A " + goblin + " corpse lies here."},
        {"a corpse of a vowel", kItemCorpse, [](Item& i) { i.known = 1; i.special = 1; }, orc + " corpse",
         "an " + orc + " corpse", "An " + orc + " corpse lies here."},
        {"two corpses", kItemCorpse, [](Item& i) { i.known = 1; i.special = 0; i.quantity = 2; },
         "heap of 2 " + goblin + " corpses", "a heap of 2 " + goblin + " corpses",
         "A heap of 2 " + goblin + " corpses lies here."},
        {"a statue stands", kItemStatue, [](Item& i) { i.known = 1; i.special = 0; }, goblin + " statue",
         "a " + goblin + " statue", "A " + goblin + " statue stands here."},
        {"gold", kItemGold, [](Item& i) { i.quantity = 16; }, "16 gold pieces", "16 gold pieces",
         "16 gold pieces lie here."},
        {"one coin", kItemGold, [](Item& i) { i.quantity = 1; }, "1 gold piece", "1 gold piece",
         "1 gold piece lies here."},
    };
    for (const Case& c : cases) {
        Item* item = PlainItem(c.type);
        c.setUp(*item);
        if (c.line.empty()) {
            // A name that reads as plural takes no article and the plural verb.
            const std::string line = DescribeItem(item);
            EXPECT_EQ(DescribeItemWithArticle(item), line) << c.what;
            // This branch passes "there" and the other one "here", which shows that the place word
            // comes from the argument.
            EXPECT_EQ(FloorItemSentence(item, "there"), CapitalizeFirst(line.c_str()) + std::string(" lie there."))
                << c.what;
        } else {
            EXPECT_EQ(DescribeItem(item), c.line) << c.what;
            EXPECT_EQ(DescribeItemWithArticle(item), c.withArticle) << c.what;
            EXPECT_EQ(FloorItemSentence(item, "here"), c.onTheFloor) << c.what;
        }
        DeleteItem(item);
    }
}

TEST_F(ItemTest, ArticlesAndPluralNames) {
    Item* potion = PlainItem(49);
    EXPECT_STREQ(ItemArticle(potion), "a");
    Item* cap = PlainItem(kItemLeatherCap);
    cap->known = 1;
    EXPECT_STREQ(ItemArticle(cap), "a");
    Item* arrow = PlainItem(kItemArrow);
    arrow->known = 1;
    EXPECT_STREQ(ItemArticle(arrow), "an");
    EXPECT_STREQ(ItemArticleCapital(arrow), "An");
    Item* mail = PlainItem(kItemChainMail);
    // One chain mail reads as plural, but two become a heap, which is singular. Gold has no heap
    // form, so two pieces stay plural. The answer can change with the quantity and must not be
    // kept across such a change.
    EXPECT_TRUE(ItemNameIsPlural(mail));
    mail->quantity = 2;
    EXPECT_FALSE(ItemNameIsPlural(mail));
    Item* gold = PlainItem(kItemGold);
    gold->quantity = 2;
    EXPECT_TRUE(ItemNameIsPlural(gold));
    for (Item* i : {potion, cap, arrow, mail, gold}) DeleteItem(i);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(ItemTest, TheDescriptionWithItsArticle) {
    // A null expected text means that the article form has to equal the plain line. The count form
    // decides too: 3 rations are "a heap of 3 travel rations" with longCount 1, but "3 travel
    // rations" without an article with 0.
    const struct {
        const char* what;
        int32_t type;
        int32_t quantity;
        int longCount;
        const char* expected;
    } cases[] = {
        {"vowel", kItemArrow, 1, 1, "an arrow (+0, 1d6)"},
        {"consonant", kItemTravelRation, 1, 1, "a travel ration"},
        {"a heap", kItemTravelRation, 3, 1, "a heap of 3 travel rations"},
        {"a bundle", kItemArrow, 7, 1, "a bundle of 7 arrows (+0, 1d6)"},
        {"a plain count", kItemTravelRation, 3, 0, "3 travel rations"},
        {"money", kItemGold, 20, 1, "20 gold pieces"},
        {"one coin", kItemGold, 1, 1, "1 gold piece"},
        {"a plural name", kItemChainMail, 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        Item* item = PlainItem(c.type);
        item->known = 1;
        item->quantity = c.quantity;
        SetLongCountForm(c.longCount);
        const std::string plain = DescribeItem(item);
        // Mixing a const char* and a std::string in the conditional yields a std::string, so
        // characters are compared and not addresses.
        EXPECT_EQ(std::string(DescribeItemWithArticle(item)), c.expected != nullptr ? c.expected : plain) << c.what;
        DeleteItem(item);
    }
    // Puts the long form back whatever the last row used, so rows can be added or reordered
    // freely.
    SetLongCountForm(1);
    EXPECT_STREQ(DescribeItemWithArticle(nullptr), "-");
}

}  // namespace
}  // namespace varn::test
