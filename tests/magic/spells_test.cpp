// The spell system: the table and its groups, the spells of new books, names
// and looks, the cost of a casting and the training after it, the class
// gains, the menu, the log's section, and the saved game's record.
#include "magic/spells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/virtual_terminal.h"
#include "dungeon/rooms.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/items.h"
#include "monsters/monster_types.h"
#include "player/calendar.h"
#include "player/corruptions.h"
#include "shell/startup.h"
#include "support/byte_file.h"
#include "support/file_error_test.h"
#include "support/game_world.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

// A day of the year in each star sign's month (the calendar's day, as the
// birthday keeps it).
int16_t BornUnder(int sign) { return static_cast<int16_t>(sign * kDaysPerMonth + 3); }

// Days of the game clock whose calendar days are the silver night (the
// 15th of a month) and the dark night (its 0th).
constexpr int32_t kClockDayOfSilverNight = 15;
constexpr int32_t kClockDayOfDarkNight = 0;

// The hero is a level 1 Fighter born under the Raven in a small room, a plain state in which the
// tests change one thing at a time. Tests that loop over classes or cases set up their own state
// again.
class SpellTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override {
        SetUpHeroOnLevel(10);
        test::LayFixture({"#######", "#.....#", "#.....#", "#######"});
        // The last position is moved together with the current one, so the hero does not seem to
        // have just walked here.
        Player.pcx = Player.LastPlayerX = 2;
        Player.pcy = Player.LastPlayerY = 1;
        Player.pcl = 1;
        Player.pcc = kFighter;
        Player.Birthday = BornUnder(kSignRaven);
        // PrepareSpellList keeps the training of a restored game and starts it anew otherwise. One
        // test sets this to 1, so it is put back both here and in TearDown.
        GameRestored = 0;
    }
    void TearDown() override {
        GameRestored = 0;
        test::HeroOnLevelTest::TearDown();
    }
    // A hero of the class who knows the spell this well, with effectivity.
    static void Knows(int32_t spell, int32_t memory, int16_t effectivity = 0) {
        // The arrays are written directly, without the limits AddSpellMemory keeps, so the number
        // and values must be in range. The function is static so that the lambdas of the cost
        // table can call it without capturing anything.
        SpellKnowledge.memory[spell] = memory;
        SpellKnowledge.effectivity[spell] = effectivity;
    }
    // A line break follows every line, also the last, so an expected text has to end with one.
    static std::string LogTextNow() {
        std::string text;
        for (int i = 0; i < LogLineCount; ++i) text += std::string(LogLine(i)) + "\n";
        return text;
    }
};

// Other code names spells by their row number, so a row moved in the table would silently give a
// spell another's effect. The test pins the sums of the rarities, the named rows and the sizes of
// the groups.
TEST_F(SpellTest, TheTableHoldsItsRowsGroupsAndNames) {
    EXPECT_EQ(ArcaneRaritySum, 3265);
    EXPECT_EQ(DivineRaritySum, 3413);
    // The rows the rules name by number.
    EXPECT_STREQ(SpellTable[kMagicMissileSpell].arcaneName, "Magic Missile");
    EXPECT_STREQ(SpellTable[kFireBallSpell].arcaneName, "Fire Ball");
    EXPECT_STREQ(SpellTable[kEarthquakeSpell].arcaneName, "Earthquake");
    EXPECT_STREQ(SpellTable[kSpellCreateItem].arcaneName, "Create Item");
    EXPECT_STREQ(SpellTable[kFrostBoltSpell].arcaneName, "Frost Bolt");
    EXPECT_STREQ(SpellTable[kFireBoltSpell].arcaneName, "Fire Bolt");
    EXPECT_STREQ(SpellTable[kBurningHandsSpell].arcaneName, "Burning Hands");
    EXPECT_STREQ(SpellTable[kAcidBallSpell].arcaneName, "Acid Ball");
    EXPECT_EQ(SpellTable[kWishSpell].baseCost, 3000);
    EXPECT_NE(SpellTable[kWishSpell].arcaneName[0], '\0');
    EXPECT_NE(SpellTable[kWishSpell].divineName[0], '\0');

    // Every book looks different, and each class's names tell the spells apart.
    std::set<std::string> adjectives;
    for (const SpellTableEntry& row : SpellTable) {
        EXPECT_NE(row.bookAdjective[0], '\0');
        adjectives.insert(row.bookAdjective);
    }
    // A set drops repeats, so it is as large as the table only if no two books share an adjective.
    EXPECT_EQ(adjectives.size(), static_cast<size_t>(kSpellCount));
    // A Wizard reads the arcane names and a Priest the divine ones, so two classes cover both
    // columns.
    for (int32_t cls : {kWizard, kPriest}) {
        Player.pcc = cls;
        std::set<std::string> names;
        for (int32_t s = 0; s < kSpellCount; ++s) names.insert(GetSpellName(s));
        EXPECT_EQ(names.size(), static_cast<size_t>(kSpellCount)) << "class " << cls;
    }

    // The kinds: equal rarities make a spell both.
    EXPECT_TRUE(IsArcaneSpell(kMagicMissileSpell));
    EXPECT_FALSE(IsDivineSpell(kMagicMissileSpell));
    EXPECT_TRUE(IsDivineSpell(9));  // Bless
    EXPECT_FALSE(IsArcaneSpell(9));
    EXPECT_TRUE(IsArcaneSpell(kLightningBoltSpell) && IsDivineSpell(kLightningBoltSpell));
    int fire = 0, attack = 0;
    // The loop runs one step past the table at both ends, so the totals also show that a number
    // outside it belongs to no group.
    for (int32_t s = -1; s <= kSpellCount; ++s) {
        fire += IsFireSpell(s);
        attack += IsAttackSpell(s);
    }
    EXPECT_EQ(fire, 4);
    EXPECT_EQ(attack, 9);
    EXPECT_FALSE(IsArcaneSpell(kSpellCount) || IsDivineSpell(-1));

    // The learning rows the classes of book study read.
    EXPECT_EQ(SpellLearning[kWizard].multiplier, 3);
    EXPECT_EQ(SpellLearning[kWizard].failureBand, 50);
    EXPECT_EQ(SpellLearning[kHealer].divisor, 3);
    EXPECT_EQ(SpellLearning[kBarbarian].failureBand, -20);
}

// Wizards and Elementalists see the arcane name, while Paladins, Priests and Druids see the divine
// one. A number outside the table ends the program in the functions that need a spell, but gives
// an empty answer in those that only ask.
TEST_F(SpellTest, NamesFollowTheClassAndAnUnknownNumberIsFatal) {
    const struct {
        int32_t cls;
        int32_t spell;
        const char* name;
    } cases[] = {
        {kWizard, kMagicMissileSpell, "Magic Missile"},  {kPaladin, kMagicMissileSpell, "Minor Punishment"},
        {kPriest, kFireBoltSpell, "Hellish Flames"},     {kDruid, kLightningBoltSpell, "Divine Wrath"},
        {kPriest, 3, "Light"},                           {kElementalist, kFireBoltSpell, "Fire Bolt"},
    };
    for (const auto& c : cases) {
        Player.pcc = c.cls;
        EXPECT_STREQ(GetSpellName(c.spell), c.name) << "class " << c.cls;
    }
    std::string console;  // the reports of the fatal errors
    // The reports go to a local string. The output has to be set back before the string goes out
    // of scope at the end of the test.
    SetConsoleOutput(&console);
    // The first number past the table, the last one before it and the largest possible one are
    // tried, so a check of only one side would be noticed.
    for (int32_t bad : {kSpellCount, -1, INT_MAX}) {
        EXPECT_TRUE(test::EndsProgramWith([&] { GetSpellName(bad); }, FormatText("Invalid spell number (%d).", bad)));
        EXPECT_TRUE(test::EndsProgram([&] { GetSpellCost(bad); }));
        EXPECT_TRUE(test::EndsProgram([&] { AddSpellMemory(bad, 10); }));
        // What items only ask about answers "nothing".
        EXPECT_FALSE(IsSpellIdentified(bad));
        EXPECT_EQ(GetSpellMemory(bad), 0);
        EXPECT_EQ(GetSpellBookPrice(bad), 0);
        EXPECT_STREQ(GetSpellBookAppearance(bad), "");
        // Three fatal errors were raised for this number. The state is reset so that the next
        // number does not count as an error during an error.
        ResetFatalState();
    }
    SetConsoleOutput(nullptr);
}

// The looks of the books are shuffled once at start-up; a book shows the
// adjective of its tome type until its spell is known.
TEST_F(SpellTest, BooksLookAsTheirTomeTypeSaysUntilTheSpellIsKnown) {
    InitializeSpellSystem();
    std::vector<int32_t> tomes(SpellKnowledge.tomeType, SpellKnowledge.tomeType + kSpellCount);
    // Sorted, a permutation of the looks must read 0, 1, 2 and so on, which shows that no look is
    // missing or given twice.
    std::sort(tomes.begin(), tomes.end());
    for (int32_t s = 0; s < kSpellCount; ++s) EXPECT_EQ(tomes[static_cast<size_t>(s)], s);
    // The sorted copy equals the unshuffled order, so the arrays may match only if nothing was
    // shuffled.
    EXPECT_FALSE(std::equal(tomes.begin(), tomes.end(), SpellKnowledge.tomeType)) << "the looks are shuffled";

    Player.pcc = kWizard;
    // With the first book pending, a Wizard's draw would be narrowed to a few bolt spells.
    FirstSpellBookPending = 0;
    Item* book = CreateItem(kItemSpellBook);
    // The copy carries the same spell, which makes it possible to see whether knowledge of one
    // book reaches the other.
    Item* same = CopyItem(book);
    const int32_t spell = book->special;
    ASSERT_TRUE(IsSpellNumber(spell));
    // The looks go through tomeType: the spell gives a tome number, and that row of the table
    // gives the adjective, not the row of the spell itself.
    const std::string looks = std::string(SpellTable[SpellKnowledge.tomeType[spell]].bookAdjective) + " book";
    EXPECT_STREQ(GetSpellBookAppearance(spell), looks.c_str());
    // Position 0 means that the description begins with the looks, with no other word before them.
    EXPECT_EQ(std::string(DescribeItem(book)).find(looks), 0u) << DescribeItem(book);
    EXPECT_EQ(GetSpellBookPrice(spell), SpellTable[spell].bookPrice);

    // Only the copy goes into the backpack. Identifying the loose book must then mark the one in
    // the pack.
    AddItemToBackpack(same);
    IdentifyItem(book);
    EXPECT_TRUE(IsSpellIdentified(spell));
    EXPECT_EQ(same->known, 1) << "the other book of the spell in the pack is known too";
    same->status_known = 0;
    EXPECT_NE(std::string(DescribeItem(same)).find(GetSpellName(spell)), std::string::npos) << DescribeItem(same);
    ClearSpellIdentification();
    EXPECT_FALSE(IsSpellIdentified(spell));
    // Only the loose book is deleted here, since the copy belongs to the backpack.
    DeleteItem(book);
}

// While the first book is pending, the class and the star sign narrow the draw for three of the
// classes. An empty list of allowed spells means that the class draws from the whole table, and
// then the pending mark also stays set.
TEST_F(SpellTest, TheFirstBooksOfWizardsNecromancersAndDruids) {
    const struct {
        int32_t cls;
        int sign;
        std::vector<int32_t> allowed;
        bool clears;
    } cases[] = {
        {kWizard, kSignSalamander, {kFireBoltSpell}, true},
        {kWizard, kSignBook,
         {kMagicMissileSpell, kAcidBoltSpell, kFireBoltSpell, kFrostBoltSpell, kLightningBoltSpell}, true},
        {kNecromancer, kSignSalamander, {kFrostBoltSpell}, true},
        {kDruid, kSignRaven, {kLightningBoltSpell}, true},
        {kPriest, kSignRaven, {}, false},
        {kFighter, kSignSalamander, {}, false},
    };
    for (const auto& c : cases) {
        std::set<int32_t> seen;
        // The seeds are fixed, so the test gives the same result on each run. Forty draws are
        // enough for all five bolts of the Book sign to appear.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SeedRandomState(static_cast<int32_t>(seed));
            Player.pcc = c.cls;
            Player.Birthday = BornUnder(c.sign);
            // The mark is set again before each draw because the draw itself clears it for these
            // classes.
            FirstSpellBookPending = 1;
            const int32_t spell = ChooseRandomSpell();
            ASSERT_TRUE(IsSpellNumber(spell));
            seen.insert(spell);
            EXPECT_EQ(FirstSpellBookPending, c.clears ? 0 : 1) << "class " << c.cls;
        }
        if (!c.allowed.empty()) {
            // The comparison works both ways: no other spell may be drawn, and each allowed one
            // must have been drawn at least once.
            const std::set<int32_t> allowed(c.allowed.begin(), c.allowed.end());
            EXPECT_EQ(seen, allowed) << "class " << c.cls;
        } else {
            // More than five different spells is more than the largest narrowed list holds, so the
            // draw cannot have been narrowed.
            EXPECT_GT(seen.size(), 5u) << "class " << c.cls << " draws its first book like any other";
        }
    }
}

// Without repeats, 47 books teach the 47 spells once each; the 48th starts
// over among all of them.
TEST_F(SpellTest, BooksThatMayNotRepeatTeachEverySpellOnceThenStartOver) {
    for (int32_t cls : {kWizard, kPriest}) {
        Player.pcc = cls;
        FirstSpellBookPending = 0;
        // Without repeats a drawn spell is marked in generated and skipped until all are marked.
        SetSpellBookRepeats(0);
        std::set<int32_t> drawn;
        // As many draws as there are spells must give that many different ones, so the set ends up
        // full.
        for (int k = 0; k < kSpellCount; ++k) drawn.insert(ChooseRandomSpell());
        EXPECT_EQ(drawn.size(), static_cast<size_t>(kSpellCount)) << "class " << cls;
        // All marks are set at this point. The draw has to clear them and mark only its own
        // result, so exactly one mark is left.
        const int32_t next = ChooseRandomSpell();
        EXPECT_TRUE(IsSpellNumber(next));
        EXPECT_EQ(std::count(std::begin(SpellKnowledge.generated), std::end(SpellKnowledge.generated), 1), 1);
        EXPECT_EQ(SpellKnowledge.generated[next], 1);
        // Allowed again, books repeat and nothing is marked.
        SetSpellBookRepeats(1);
        EXPECT_EQ(std::count(std::begin(SpellKnowledge.generated), std::end(SpellKnowledge.generated), 0), kSpellCount);
        // A hundred draws with repeats allowed must leave no mark behind, or a later ban on
        // repeats would start with spells already missing.
        for (int k = 0; k < 100; ++k) ChooseRandomSpell();
        EXPECT_EQ(std::count(std::begin(SpellKnowledge.generated), std::end(SpellKnowledge.generated), 0), kSpellCount);
    }
}

// AddSpellMemory holds the sum between 0 and kMaxSpellMemory: 10 - 50 gives 0 and 29990 + 100
// gives the maximum.
TEST_F(SpellTest, MemoryStaysWithinItsRange) {
    const struct {
        int32_t start;
        // The table includes INT_MAX and INT_MIN. INT_MAX on top of a full memory does not fit in
        // 32 bits, so the limit has to be applied without overflowing first.
        int32_t add;
        int32_t memory;
    } cases[] = {
        {0, 120, 120},      {100, -30, 70},        {10, -50, 0},           {29990, 100, kMaxSpellMemory},
        {kMaxSpellMemory, INT_MAX, kMaxSpellMemory}, {kMaxSpellMemory, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        SpellKnowledge.memory[5] = c.start;
        AddSpellMemory(5, c.add);
        EXPECT_EQ(GetSpellMemory(5), c.memory) << c.start << " + " << c.add;
    }
    // The last row left the memory at 0, and no other spell was learned in this test.
    EXPECT_FALSE(KnowsAnySpell());
    AddSpellMemory(5, 1);
    EXPECT_TRUE(KnowsAnySpell());
    // The spell is forgotten again before the effectivity is written, which makes the stored 7 a
    // leftover of an earlier time.
    AddSpellMemory(5, -1);
    // An effectivity kept from before counts for nothing while the spell is forgotten.
    SpellKnowledge.effectivity[5] = 7;
    EXPECT_EQ(GetSpellEffectivity(5), 0);
    AddSpellMemory(5, 1);
    // The 7 was hidden and not erased, so one point of memory brings it back.
    EXPECT_EQ(GetSpellEffectivity(5), 7);
}

// Each row changes one thing from the same plain hero and states the resulting cost. Magic missile
// costs 8 when learned and Heal 40, and the other numbers can be followed from there.
TEST_F(SpellTest, CostsFollowEveryRuleInItsOrder) {
    constexpr int32_t kHeal = 14;
    constexpr int32_t kLight = 3;
    const struct {
        const char* what;
        // Runs after the reset and the plain values of the loop, so whatever it sets stands when
        // the cost is asked.
        std::function<void()> set;
        // Memory scales the cost from double down to plain: magic missile costs 8 x (200 - memory)
        // / 100, so 16 at 0, 12 at 50 and 8 at 100. More than 100 brings no further discount.
        int32_t spell;
        int32_t cost;
    } cases[] = {
        {"magic missile, never learned", [] {}, kMagicMissileSpell, 16},
        {"magic missile, half learned", [] { Knows(kMagicMissileSpell, 50); }, kMagicMissileSpell, 12},
        {"magic missile, learned", [] { Knows(kMagicMissileSpell, 100); }, kMagicMissileSpell, 8},
        {"magic missile, well learned", [] { Knows(kMagicMissileSpell, 5000); }, kMagicMissileSpell, 8},
        {"an Elementalist's fire ball", [] { Player.pcc = kElementalist; }, kFireBallSpell, 20},
        {"an Elementalist's magic missile", [] { Player.pcc = kElementalist; }, kMagicMissileSpell, 16},
        {"the silver night, lawful",
         [] {
             // The day is kept in GameClock[3]. On this night a lawful hero pays half, so the 16
             // of an unlearned magic missile becomes 8, while a neutral one still pays 16.
             Player.GameClock[3] = kClockDayOfSilverNight;
             Player.pcms = 1000;
         },
         kMagicMissileSpell, 8},
        {"the silver night, chaotic",
         [] {
             // For a chaotic hero the same night doubles the cost. The spell is learned here, so 8
             // becomes 16.
             Player.GameClock[3] = kClockDayOfSilverNight;
             Player.pcms = -1000;
             Knows(kMagicMissileSpell, 100);
         },
         kMagicMissileSpell, 16},
        {"the silver night, neutral", [] { Player.GameClock[3] = kClockDayOfSilverNight; }, kMagicMissileSpell, 16},
        {"the dark night changes nothing",
         [] {
             // The hero is lawful as in the silver night row, so the unchanged 16 comes from the
             // day alone.
             Player.GameClock[3] = kClockDayOfDarkNight;
             Player.pcms = 1000;
         },
         kMagicMissileSpell, 16},
        {"the living mana battery",
         [] {
             // Corruptions are single bits of pcp. This one takes a fifth, which brings the fire
             // ball from 20 to 16.
             Player.pcp = 1 << kCorruptionManaBattery;
             Knows(kFireBallSpell, 100);
         },
         kFireBallSpell, 16},
        {"the battery takes at least one",
         [] {
             // A fifth of 8 is less than two, and one point is taken: 8 becomes 7.
             Player.pcp = 1 << kCorruptionManaBattery;
             Knows(kMagicMissileSpell, 100);
         },
         kMagicMissileSpell, 7},
        {"the Wand, neutral", [] { Player.Birthday = BornUnder(kSignWand); Knows(kLightningBoltSpell, 100); },
         kLightningBoltSpell, 11},
        {"the Wand, lawful",
         [] {
             // The discount of this sign is for the neutral. A lawful hero pays 12 for the
             // lightning bolt where a neutral one pays 11.
             Player.Birthday = BornUnder(kSignWand);
             Player.pcms = 1000;
             Knows(kLightningBoltSpell, 100);
         },
         kLightningBoltSpell, 12},
        {"the Salamander, fire", [] { Player.Birthday = BornUnder(kSignSalamander); Knows(kFireBallSpell, 100); },
         kFireBallSpell, 16},
        {"the Salamander, no fire",
         [] {
             // The sign favours fire only, so the lightning bolt keeps its 12.
             Player.Birthday = BornUnder(kSignSalamander);
             Knows(kLightningBoltSpell, 100);
         },
         kLightningBoltSpell, 12},
        {"the Dragon, an attack", [] { Player.Birthday = BornUnder(kSignDragon); }, kMagicMissileSpell, 15},
        {"the Dragon, no attack", [] { Player.Birthday = BornUnder(kSignDragon); }, kLight, 6},
        {"a Wizard of level 5", [] { Player.pcc = kWizard; Player.pcl = 5; Knows(kHeal, 100); }, kHeal, 40},
        {"a Wizard of level 6", [] { Player.pcc = kWizard; Player.pcl = 6; Knows(kHeal, 100); }, kHeal, 36},
        {"a Wizard of level 12", [] { Player.pcc = kWizard; Player.pcl = 12; Knows(kHeal, 100); }, kHeal, 32},
        {"a Wizard of level 18", [] { Player.pcc = kWizard; Player.pcl = 18; Knows(kHeal, 100); }, kHeal, 24},
        {"a Wizard's wish",
         [] {
             // A Wizard of this level pays 40 percent less for other spells, but the wish stays at
             // its full 3000.
             Player.pcc = kWizard;
             Player.pcl = 18;
             Knows(kWishSpell, 100);
         },
         kWishSpell, 3000},
        {"a Priest without piety", [] { Player.pcc = kPriest; Player.pcl = 30; Knows(kHeal, 100); }, kHeal, 40},
        {"effectivity", [] { Knows(kHeal, 100, 12); }, kHeal, 38},
        {"the itching air", [] { CreateRoom(0, 0, 6, 3)->permanent_feature = kRoomFeatureItchingAir; Knows(kHeal, 100); },
         kHeal, 32},
        {"the heavy air", [] { CreateRoom(0, 0, 6, 3)->permanent_feature = kRoomFeatureHeavyAir; Knows(kHeal, 100); },
         kHeal, 120},
        {"never below half the base",
         [] {
             // The class alone brings Heal from 40 to 24, and effectivity would take it lower
             // still. The floor at half the base holds it at 20.
             Player.pcc = kWizard;
             Player.pcl = 18;
             Knows(kHeal, 100, 50);
         },
         kHeal, 20},
        {"never below one",
         [] {
             // Light costs 6 unlearned and so 3 learned. Half of that is 1 in whole numbers, which
             // is also the least any spell may cost.
             Player.pcc = kWizard;
             Player.pcl = 18;
             Knows(kLight, 100, 50);
         },
         kLight, 1},
    };
    for (const auto& c : cases) {
        // A row may leave behind a corruption, a date, a sign or a room with strange air. All of
        // it has to go, or it would be counted in the next row as well.
        test::ResetGameWorld();
        ClearLevel();
        // The reset also clears the position. The hero must stand inside the rectangle from (0, 0)
        // to (6, 3), or the air of the room would not touch him.
        Player.pcx = 2;
        Player.pcy = 1;
        Player.pcl = 1;
        Player.pcc = kFighter;
        Player.Birthday = BornUnder(kSignRaven);
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = 10;
        // The row comes last, after the plain values, so that they do not overwrite what it sets.
        c.set();
        EXPECT_EQ(GetSpellCost(c.spell), c.cost) << c.what;
    }
}

// Every reduction at once still leaves each spell max(1, base / 2).
TEST_F(SpellTest, NoSpellCostsLessThanHalfItsBaseOrOne) {
    // Class, level, alignment, date, sign, corruption, air, memory and effectivity are all set to
    // lower the cost at the same time. Their sum would go far below the floor without the final
    // limit.
    Player.pcc = kWizard;
    Player.pcl = kMaxPlayerLevel;
    Player.pcms = 5000;
    Player.GameClock[3] = kClockDayOfSilverNight;
    Player.Birthday = BornUnder(kSignSalamander);
    Player.pcp = 1 << kCorruptionManaBattery;
    CreateRoom(0, 0, 6, 3)->permanent_feature = kRoomFeatureItchingAir;
    for (int32_t s = 0; s < kSpellCount; ++s) {
        Knows(s, kMaxSpellMemory, kMaxSpellEffectivity);
        // The half is rounded down, so a base of 8 gives 4 and a base of 3 gives 1. The wish is
        // included: the class discount spares it, but the other reductions still bring it from
        // 3000 to 1500.
        const int32_t base = SpellTable[s].baseCost;
        EXPECT_EQ(GetSpellCost(s), std::max(1, base / 2)) << GetSpellName(s);
    }
}

// The discounts are percentages that rise in steps, at levels 6, 12 and 18 for the Wizard and at
// 12, 18 and 25 for the Priest. The rows stand on both sides of each step, so a border moved by
// one level is noticed.
TEST_F(SpellTest, WizardsAndPriestsPayLessByLevel) {
    const struct {
        int32_t level;
        int32_t wizard;
        int32_t priest;
    } cases[] = {
        {1, 0, 0},   {5, 0, 0},   {6, 10, 0},  {11, 10, 0},  {12, 20, 10}, {17, 20, 10},
        {18, 40, 25}, {24, 40, 25}, {25, 40, 50}, {50, 40, 50},
    };
    for (const auto& c : cases) {
        Player.pcl = c.level;
        EXPECT_EQ(WizardCostBonus(), c.wizard) << "level " << c.level;
        EXPECT_EQ(PriestCostBonus(), c.priest) << "level " << c.level;
    }
}

// The castings each effectivity point takes: a Wizard's arcane spell once
// the old value + 2, a Paladin's divine spell twice, a Fighter's three times.
TEST_F(SpellTest, TrainingNeedsTheClassesCastingsForEachPoint) {
    constexpr int32_t kBless = 9;
    AnswerMorePromptsWithBlanks();
    const struct {
        int32_t cls;
        int32_t spell;
        // The castings needed are multiplied by this factor: 1 for the class's own kind of magic,
        // and 2 or 3 the further a spell lies from it.
        int factor;
    } cases[] = {
        {kWizard, kMagicMissileSpell, 1}, {kWizard, kBless, 2},      {kPriest, kBless, 1},
        {kPriest, kMagicMissileSpell, 2}, {kPaladin, kBless, 2},     {kPaladin, kMagicMissileSpell, 3},
        {kFighter, kMagicMissileSpell, 3}, {kNecromancer, kLightningBoltSpell, 1},
    };
    for (const auto& c : cases) {
        // Each row needs fresh marks, and the class must be set before PrepareSpellList, which
        // works out the first count from it.
        test::ResetGameWorld();
        Player.pcc = c.cls;
        // Learning 10 puts the cap of the training at 20, well above the three points trained
        // here.
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = 10;
        PrepareSpellList();
        Knows(c.spell, 100);
        // The first point takes factor x 1 castings, so the count a new game starts with is the
        // factor itself.
        EXPECT_EQ(SpellKnowledge.marks[c.spell], c.factor);
        // Points 1, 2 and 3 take factor x 1, x 2 and x 3 castings.
        for (int point = 1; point <= 3; ++point) {
            int castings = 0;
            // The limit of 100 ends the loop if the training does not move, so that the test fails
            // on the count instead of running for ever.
            while (GetSpellEffectivity(c.spell) < point && castings < 100) {
                TrainSpellEffectivity(c.spell);
                ++castings;
            }
            // The counter starts again for each point. With a factor of 2 the points take 2, 4 and
            // then 6 castings.
            EXPECT_EQ(castings, c.factor * point) << "class " << c.cls << ", spell " << c.spell << ", point " << point;
        }
    }
    StopAnsweringMorePrompts();
}

// At the cap the castings are not even counted, so a later rise of Learning does not find a
// half-finished count.
TEST_F(SpellTest, TrainingStopsAtTwiceLearningAndForForgottenSpells) {
    AnswerMorePromptsWithBlanks();
    Player.pcc = kWizard;
    PrepareSpellList();
    Knows(kMagicMissileSpell, 100, 20);  // twice Learning 10
    // A value in the middle of a count shows whether ten castings move it. They must not.
    SpellKnowledge.marks[kMagicMissileSpell] = 5;
    for (int k = 0; k < 10; ++k) TrainSpellEffectivity(kMagicMissileSpell);
    EXPECT_EQ(SpellKnowledge.marks[kMagicMissileSpell], 5);
    EXPECT_EQ(SpellKnowledge.effectivity[kMagicMissileSpell], 20);
    // Below the cap the count goes on, and the gain is told.
    test::ForgetMessages();
    // One casting is left before the next point, so the single call below brings the gain at once.
    SpellKnowledge.marks[kMagicMissileSpell] = 1;
    SpellKnowledge.effectivity[kMagicMissileSpell] = 19;
    TrainSpellEffectivity(kMagicMissileSpell);
    EXPECT_EQ(SpellKnowledge.effectivity[kMagicMissileSpell], 20);
    // The count for the next point is the new value plus one, 20 + 1 = 21, since this spell has
    // the factor 1. It is set even though the cap now stops the training.
    EXPECT_EQ(SpellKnowledge.marks[kMagicMissileSpell], 21);
    EXPECT_NE(test::SaidSoFar().find("Magic Missile (+20)"), std::string::npos) << test::SaidSoFar();
    // A spell not known trains nothing.
    SpellKnowledge.marks[kFireBoltSpell] = 1;
    // The hero has no memory of this spell, so the casting changes neither the effectivity nor the
    // count, although only one mark was missing.
    TrainSpellEffectivity(kFireBoltSpell);
    EXPECT_EQ(SpellKnowledge.effectivity[kFireBoltSpell], 0);
    EXPECT_EQ(SpellKnowledge.marks[kFireBoltSpell], 1);
    StopAnsweringMorePrompts();
}

// The name order of the menu and the books, and what a new game and a
// restored one keep of the training.
TEST_F(SpellTest, TheListIsSortedByNameAndANewGameStartsTraining) {
    Player.pcc = kPriest;
    // An effectivity left from an earlier hero, which a new game has to clear.
    SpellKnowledge.effectivity[4] = 9;
    PrepareSpellList();
    // Each neighbour must be strictly smaller than the next, which proves the order of the whole
    // list and also that no two names are equal.
    for (int32_t p = 0; p + 1 < kSpellCount; ++p)
        EXPECT_LT(std::strcmp(GetSpellName(GetSortedSpell(p)), GetSpellName(GetSortedSpell(p + 1))), 0) << p;
    // The two lookups must undo each other for all spells, or a menu line and the spell behind it
    // would drift apart.
    for (int32_t s = 0; s < kSpellCount; ++s) EXPECT_EQ(GetSortedSpell(GetSpellSortPosition(s)), s);
    EXPECT_EQ(SpellKnowledge.effectivity[4], 0);
    EXPECT_EQ(SpellKnowledge.marks[9], 1) << "a Priest's divine spell";
    EXPECT_EQ(SpellKnowledge.marks[kMagicMissileSpell], 2);

    // From here on the same call is made as for a restored game: the training stays as it was
    // loaded, but the names are sorted again.
    GameRestored = 1;
    SpellKnowledge.effectivity[4] = 9;
    SpellKnowledge.marks[4] = 17;
    // The change of class swaps the divine names for the arcane ones, so the first entry shows
    // that the order was rebuilt.
    Player.pcc = kWizard;
    PrepareSpellList();
    EXPECT_EQ(SpellKnowledge.effectivity[4], 9);
    EXPECT_EQ(SpellKnowledge.marks[4], 17);
    EXPECT_STREQ(GetSpellName(GetSortedSpell(0)), "Acid Ball");
}

// The rows are written for single levels on both sides of a change, such as 4 and 5. The numbers
// are not steadily rising: Burning Hands has 70 at level 4 and 55 at level 5.
TEST_F(SpellTest, ElementalistsLearnTheirElementsByLevel) {
    const struct {
        int32_t level;
        std::vector<std::pair<int32_t, int32_t>> memory;  // every other spell stays unknown
    } cases[] = {
        {1, {{kBurningHandsSpell, 55}, {kFrostBoltSpell, 17}}},
        {4, {{kBurningHandsSpell, 70}, {kFrostBoltSpell, 23}}},
        {5, {{kBurningHandsSpell, 55}, {kFireBoltSpell, 40}, {kFrostBoltSpell, 70}, {kFireBallSpell, 1}}},
        {10,
         {{kBurningHandsSpell, 75}, {kFireBoltSpell, 65}, {kFrostBoltSpell, 90}, {kFireBallSpell, 3},
          {kEarthquakeSpell, 5}}},
        {15,
         {{kBurningHandsSpell, 70}, {kFireBoltSpell, 100}, {kFrostBoltSpell, 110}, {kFireBallSpell, 5},
          {kEarthquakeSpell, 5}, {kImprovedFireballSpell, 3}}},
        {25,
         {{kBurningHandsSpell, 100}, {kFireBoltSpell, 150}, {kFrostBoltSpell, 150}, {kFireBallSpell, 8},
          {kEarthquakeSpell, 5}, {kImprovedFireballSpell, 5}, {kLightningBallSpell, 5}, {kIceBallSpell, 5}}},
        {50,
         {{kBurningHandsSpell, 175}, {kFireBoltSpell, 275}, {kFrostBoltSpell, 250}, {kFireBallSpell, 10},
          {kEarthquakeSpell, 5}, {kImprovedFireballSpell, 5}, {kLightningBallSpell, 5}, {kIceBallSpell, 5}}},
    };
    Player.pcc = kElementalist;
    for (const auto& c : cases) {
        // Each row starts from no knowledge and takes one grant, so its numbers are what a single
        // call gives at that level and not a sum over the levels before.
        ResetSpellKnowledge();
        Player.pcl = c.level;
        GrantElementalistSpells();
        // Spells not listed in the row expect 0, so a spell granted at the wrong level fails too.
        int32_t expected[kSpellCount] = {};
        for (const auto& [spell, memory] : c.memory) expected[spell] = memory;
        for (int32_t s = 0; s < kSpellCount; ++s)
            EXPECT_EQ(GetSpellMemory(s), expected[s]) << "level " << c.level << ", " << GetSpellName(s);
    }
}

TEST_F(SpellTest, WizardsLearnRandomSpellsFromLevel25AndMasterAllAt50) {
    AnswerMorePromptsWithBlanks();
    Player.pcc = kWizard;
    FirstSpellBookPending = 0;
    // One level below the start and the last level itself: neither may bring a random spell,
    // because at the last level WizardMastersAllSpells takes over.
    for (int32_t level : {24, kMaxPlayerLevel}) {
        Player.pcl = level;
        WizardLearnsRandomSpell();
        EXPECT_FALSE(KnowsAnySpell()) << "level " << level;
    }
    test::ForgetMessages();
    Player.pcl = 30;
    WizardLearnsRandomSpell();
    // Keeps the last spell found with any memory. It stays -1 if nothing was learned, which the
    // ASSERT catches before it is used as an index.
    int32_t learned = -1;
    for (int32_t s = 0; s < kSpellCount; ++s)
        if (GetSpellMemory(s) > 0) learned = s;
    ASSERT_GE(learned, 0);
    EXPECT_GE(GetSpellMemory(learned), 30);
    EXPECT_LE(GetSpellMemory(learned), 90);
    EXPECT_NE(test::SaidSoFar().find(GetSpellName(learned)), std::string::npos) << test::SaidSoFar();

    ResetSpellKnowledge();
    Player.pcl = kMaxPlayerLevel;
    WizardMastersAllSpells();
    for (int32_t s = 0; s < kSpellCount; ++s) {
        // The wish is the one spell that mastering all of them does not give, so it must stay at
        // 0.
        if (s == kWishSpell) {
            EXPECT_EQ(GetSpellMemory(s), 0);
            continue;
        }
        EXPECT_GE(GetSpellMemory(s), 10) << s;
        EXPECT_LE(GetSpellMemory(s), 40) << s;
    }
    StopAnsweringMorePrompts();
}

// ---- The menu and the log ----

class SpellMenuTest : public SpellTest {
protected:
    // The class comes before PrepareSpellList, because the order of the menu follows the names of
    // the class.
    void SetUp() override {
        SpellTest::SetUp();
        Player.pcc = kWizard;
        PrepareSpellList();
    }
};

// The letters follow the order of the names, not the order of learning. Three known spells
// therefore take A to C, and the small letter b picks the second.
TEST_F(SpellMenuTest, AChoiceIsALetterOfThePage) {
    Knows(kFireBoltSpell, 100, 3);
    Knows(kMagicMissileSpell, 12);
    Knows(kAcidBoltSpell, 250);
    QueueKeys("b");
    // The argument 1 asks for a choice and 0 only shows the list, which also changes the title.
    EXPECT_EQ(DisplaySpells(1), kFireBoltSpell);
    const std::vector<std::string> rows = test::ScreenRows(VirtualLastKeySnapshot());
    EXPECT_NE(rows[0].find(" Choose a spell "), std::string::npos) << rows[0];
    // The first character that is no dash must be the blank before the title, so the dashes reach
    // right up to it.
    EXPECT_EQ(rows[0].find_first_not_of('-'), rows[0].find(" Choose")) << "the title stands in dashes";
    // The names are as wide as the longest, "Magic Missile", and two blanks.
    EXPECT_EQ(rows[2], "A - Acid Bolt      :   250,  15 PP (+0)");
    EXPECT_EQ(rows[3], "B - Fire Bolt      :   100,  10 PP (+3)");
    // With a memory of 12 the cost is 8 x (200 - 12) / 100 = 15.04, shown as 15. A Wizard of level
    // 1 has no discount yet.
    EXPECT_EQ(rows[4], "C - Magic Missile  :    12,  15 PP (+0)");
    EXPECT_EQ(rows[5], "");
    EXPECT_NE(rows[23].find("[A-C] choose"), std::string::npos) << rows[23];

    // Only three lines are filled, so d chooses nothing, and with a single page + and - do not
    // move. The Z at the end then leaves the menu.
    for (const char* keys : {"Z", " ", "d+-Z"}) {
        QueueKeys(keys);
        EXPECT_EQ(DisplaySpells(1), -1) << keys;
    }
    QueueKeys(" ");
    // A list that is only shown gives -1 as well, so the caller cannot mistake it for a choice.
    EXPECT_EQ(DisplaySpells(0), -1);
    EXPECT_NE(test::ScreenRows(VirtualLastKeySnapshot())[0].find(" Your spells "), std::string::npos);
}

TEST_F(SpellMenuTest, WithoutSpellsTheMenuSaysSoAndChoosesNothing) {
    QueueKeys(" ");
    EXPECT_EQ(DisplaySpells(1), -1);
    EXPECT_EQ(test::ScreenRows(VirtualLastKeySnapshot())[2], "You know no spells.");
}

// Pages move by one line less than they hold; a page never shows more than
// 25 lines, also on a tall screen.
TEST_F(SpellMenuTest, PagesHoldTheLinesTheScreenAllowsAndAtMost25) {
    // Forty spells are more than a page holds on either screen, so the pages have to move.
    for (int32_t s = 0; s < 40; ++s) Knows(GetSortedSpell(s), 10);
    const struct {
        int rows;
        const char* keys;
        // A page of 25 rows holds 20 spells and moves by 19, so "+a" chooses 19. A second + would
        // reach 38 but stops at 40 - 20 = 20, and the - after it goes back to 1. On 60 rows the
        // page holds 25, and + stops at 40 - 25 = 15.
        int32_t position;  // of the spell chosen in the name order
    } cases[] = {
        {25, "a", 0},   {25, "t", 19}, {25, "+a", 19}, {25, "++a", 20}, {25, "++-a", 1},
        {25, "-a", 0},  {60, "y", 24}, {60, "+a", 15}, {60, "+-a", 0},
    };
    for (const auto& c : cases) {
        // The screen is opened anew for each row, since the number of lines on a page depends on
        // its height.
        test::OpenVirtualScreen(c.rows, 80);
        QueueKeys(c.keys);
        EXPECT_EQ(DisplaySpells(1), GetSortedSpell(c.position)) << c.rows << " rows, keys " << c.keys;
        const std::vector<std::string> rows = test::ScreenRows(VirtualLastKeySnapshot(), c.rows);
        // Five rows go to the title, the footer and the space between: 25 - 5 = 20, and 60 - 5 =
        // 55 is cut to 25, which keeps the line letters from A to Y.
        const int page = std::min(c.rows - 5, 25);
        EXPECT_EQ(rows[static_cast<size_t>(2 + page - 1)].substr(0, 1), std::string(1, static_cast<char>('A' + page - 1)));
        // The line after the last spell must not look like another entry.
        EXPECT_EQ(rows[static_cast<size_t>(2 + page)].find(" - "), std::string::npos) << "line " << page + 1;
    }
    // A key beyond the page does nothing.
    test::OpenVirtualScreen(25, 80);
    // A page of 20 ends with T, so u is the first letter beyond it and Z then leaves the menu.
    QueueKeys("uZ");
    EXPECT_EQ(DisplaySpells(1), -1);
}

// A hero without spells gets no section at all, not even its heading.
TEST_F(SpellMenuTest, TheLogListsTheKnownSpellsOrNothing) {
    ClearLog(1);
    WriteSpellList();
    EXPECT_EQ(LogLineCount, 0);
    Knows(kMagicMissileSpell, 12);
    Knows(kFireBoltSpell, 30000, 4);
    WriteSpellList();
    // The heading is centred between lines of 76 dashes: (76 - 6) / 2 = 35 blanks stand before
    // "Spells".
    const std::string dashes(76, '-');
    EXPECT_EQ(LogTextNow(), dashes + "\n" + std::string(35, ' ') + "Spells\n" + dashes + "\n" +
                                "Spell           : memory, cost (effectivity)\n"
                                "Fire Bolt       : 30000,  10 PP (+4)\n"
                                "Magic Missile   :    12,  15 PP (+0)\n"
                                "\n");
    ClearLog(0);
}

// ---- The saved game's record ----

class SpellRecordTest : public test::FileErrorTest {
protected:
    // The class is set because the training count of a spell the record does not hold depends on
    // it.
    void SetUp() override {
        FileErrorTest::SetUp();
        test::ResetGameWorld();
        Player.pcc = kWizard;
    }
    void TearDown() override {
        test::ResetGameWorld();
        FileErrorTest::TearDown();
    }
    // Writes the current knowledge through the real stream and gives back its bytes, which the
    // tests can then change. The temporary file vanishes when it is closed, so the bytes are
    // copied first.
    static std::vector<uint8_t> Saved() {
        std::FILE* file = std::tmpfile();
        RecordStream out{file};
        SaveSpellKnowledge(out);
        EXPECT_TRUE(RecordsOk(out));
        std::vector<uint8_t> bytes = test::BytesOf(file);
        std::fclose(file);
        return bytes;
    }
    // Loads the bytes into the global knowledge and gives back the error text, which is empty when
    // the record was accepted. The buffer is copied into the returned string before it goes away.
    static std::string Restored(const std::vector<uint8_t>& bytes) {
        std::FILE* file = test::TemporaryFileWith(bytes);
        RecordStream in{file, RecordSource::SavedGame};
        RestoreSpellKnowledge(in);
        char text[300];
        FormatRecordError(in, text, sizeof text);
        std::fclose(file);
        return text;
    }
    // Writes the lowest byte first, as the record stores its numbers: 47 in four bytes becomes 47,
    // 0, 0, 0. A negative value fills the bytes with its two's complement.
    static void Put(std::vector<uint8_t>& bytes, size_t at, int64_t value, int width) {
        for (int k = 0; k < width; ++k) bytes[at + static_cast<size_t>(k)] = static_cast<uint8_t>(value >> (8 * k));
    }
    static int64_t At(const std::vector<uint8_t>& bytes, size_t at, int width) {
        uint64_t v = 0;
        // Starts at the highest byte and shifts down to the lowest, the reverse of Put. The final
        // cast brings back the sign for a width of 2, and any other width is taken as 4 bytes.
        for (int k = width - 1; k >= 0; --k) v = (v << 8) | bytes[at + static_cast<size_t>(k)];
        return width == 2 ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
    }
    // A count of 4 bytes stands before the entries, so spell 3 begins at 4 + 48 = 52. Inside an
    // entry, identified is at 0, the tome type at 4, memory at 8, effectivity at 12 and marks at
    // 14.
    static size_t EntryAt(int32_t spell) { return 4 + 16 * static_cast<size_t>(spell); }
};

// The layout is checked byte by byte as well as by loading it again. A mistake made alike in
// saving and restoring would pass the second test but not the first.
TEST_F(SpellRecordTest, TheRecordHoldsFortySevenSpellsOfSixteenBytesAndComesBack) {
    InitializeSpellSystem();
    SpellKnowledge.identified[3] = 1;
    SpellKnowledge.memory[3] = 1234;
    SpellKnowledge.effectivity[3] = 17;
    SpellKnowledge.marks[3] = 38;
    // The last spell is given a value too, so an entry lost or shifted at the end of the record is
    // noticed.
    SpellKnowledge.memory[46] = kMaxSpellMemory;
    const std::vector<uint8_t> bytes = Saved();
    // That is 4 + 752 = 756 bytes, with no padding between the entries.
    ASSERT_EQ(bytes.size(), 4u + 47u * 16u);
    EXPECT_EQ(At(bytes, 0, 4), 47);
    EXPECT_EQ(At(bytes, EntryAt(3), 4), 1);
    EXPECT_EQ(At(bytes, EntryAt(3) + 4, 4), SpellKnowledge.tomeType[3]);
    EXPECT_EQ(At(bytes, EntryAt(3) + 8, 4), 1234);
    EXPECT_EQ(At(bytes, EntryAt(3) + 12, 2), 17);
    EXPECT_EQ(At(bytes, EntryAt(3) + 14, 2), 38);
    EXPECT_EQ(At(bytes, EntryAt(46) + 8, 4), kMaxSpellMemory);
    EXPECT_EQ(At(bytes, EntryAt(46) + 4, 4), SpellKnowledge.tomeType[46]);

    // The struct holds its arrays directly, so this is a full copy that the reset below does not
    // touch.
    const SpellKnowledgeArrays before = SpellKnowledge;
    ResetSpellKnowledge();
    EXPECT_EQ(Restored(bytes), "");
    EXPECT_TRUE(std::equal(before.tomeType, before.tomeType + kSpellCount, SpellKnowledge.tomeType));
    EXPECT_TRUE(std::equal(before.identified, before.identified + kSpellCount, SpellKnowledge.identified));
    EXPECT_TRUE(std::equal(before.memory, before.memory + kSpellCount, SpellKnowledge.memory));
    EXPECT_TRUE(std::equal(before.effectivity, before.effectivity + kSpellCount, SpellKnowledge.effectivity));
    EXPECT_TRUE(std::equal(before.marks, before.marks + kSpellCount, SpellKnowledge.marks));
    // Saving what was restored must give the same bytes again, which also covers fields not
    // compared above.
    EXPECT_EQ(Saved(), bytes);
}

TEST_F(SpellRecordTest, MoreSpellsThanTheGameKnowsEndTheLoad) {
    std::vector<uint8_t> bytes = Saved();
    // The extra 16 bytes hold a complete 48th entry. The load therefore ends because of the count,
    // not because the file is too short.
    bytes.resize(bytes.size() + 16, 0);
    Put(bytes, 0, 48, 4);
    EXPECT_TRUE(test::EndsProgramWith([&] { Restored(bytes); },
                                      "VARN Version 0.9.9 provides only 47 of the requested 48 spells."));
}

// A record of fewer spells leaves the rest unknown, each with its own looks
// where no stored spell took them, and with the class's first training count.
TEST_F(SpellRecordTest, SpellsTheRecordDoesNotHoldAreUnknown) {
    // Only ten entries are built by hand, 164 bytes in all.
    std::vector<uint8_t> bytes(4 + 10 * 16, 0);
    Put(bytes, 0, 10, 4);
    for (int32_t s = 0; s < 10; ++s) {
        Put(bytes, EntryAt(s), 1, 4);
        // Spell 0 takes the looks of spell 30, which leaves tome 0 without an owner. Spell 30 is
        // not in the record and cannot have its own, so it must get tome 0 instead.
        Put(bytes, EntryAt(s) + 4, s == 0 ? 30 : s, 4);  // spell 0 shows spell 30's looks
        Put(bytes, EntryAt(s) + 8, 100 + s, 4);
        Put(bytes, EntryAt(s) + 12, 2, 2);
        Put(bytes, EntryAt(s) + 14, 5, 2);
    }
    // All spells are filled with other values first, so an entry the load forgets to clear shows
    // up as 77, 1 or 3.
    for (int32_t s = 0; s < kSpellCount; ++s) {
        SpellKnowledge.memory[s] = 77;
        SpellKnowledge.identified[s] = 1;
        SpellKnowledge.effectivity[s] = 3;
    }
    EXPECT_EQ(Restored(bytes), "");
    // The tenth entry was stored as 100 + 9, so the last spell in the record was still read.
    EXPECT_EQ(GetSpellMemory(9), 109);
    EXPECT_EQ(SpellKnowledge.tomeType[0], 30);
    EXPECT_EQ(SpellKnowledge.effectivity[9], 2);
    EXPECT_EQ(SpellKnowledge.marks[9], 5);
    for (int32_t s = 10; s < kSpellCount; ++s) {
        EXPECT_EQ(GetSpellMemory(s), 0) << s;
        EXPECT_FALSE(IsSpellIdentified(s)) << s;
        EXPECT_EQ(SpellKnowledge.effectivity[s], 0) << s;
        // The hero is a Wizard, so arcane spells start with 1 and the others with 2, as in a new
        // game.
        EXPECT_EQ(SpellKnowledge.marks[s], IsArcaneSpell(s) ? 1 : 2) << s;
        EXPECT_EQ(SpellKnowledge.tomeType[s], s == 30 ? 0 : s) << s;
    }
}

// Two kinds of damage are told apart. A wrong tome type, effectivity or count stops the load with
// a message, while a memory out of range is brought back to the nearest limit and the load goes
// on.
TEST_F(SpellRecordTest, DamageIsRefusedOrMendedAsItCanBe) {
    const std::vector<uint8_t> sound = Saved();
    const struct {
        const char* what;
        int32_t spell;
        size_t offset;
        int width;
        int64_t value;
        const char* says;  // "" for a record that loads
        int32_t memory;    // of the spell after a load
    } cases[] = {
        {"a tome type twice", 5, 4, 4, 9, "spell data #9 of the saved game is damaged: the tome types are not a permutation", 0},
        {"a tome type past the table", 5, 4, 4, 47, "tome type is out of range (47)", 0},
        {"a negative tome type", 5, 4, 4, -1, "tome type is out of range (-1)", 0},
        {"effectivity past its most", 5, 12, 2, kMaxSpellEffectivity + 1, "effectivity is out of range", 0},
        {"negative effectivity", 5, 12, 2, -1, "effectivity is out of range", 0},
        {"negative marks", 5, 14, 2, -1, "marks is out of range", 0},
        {"too much memory", 5, 8, 4, 40000, "", kMaxSpellMemory},
        {"negative memory", 5, 8, 4, -7, "", 0},
    };
    for (const auto& c : cases) {
        // The former row may have loaded part of its record before it was refused, so the
        // knowledge is emptied first.
        ResetSpellKnowledge();
        std::vector<uint8_t> bytes = sound;
        // One field of a sound record is overwritten at the start of the entry plus the field's
        // offset, so nothing else can be the cause of a refusal.
        Put(bytes, EntryAt(c.spell) + c.offset, c.value, c.width);
        const std::string failure = Restored(bytes);
        if (c.says[0] == '\0') {
            EXPECT_EQ(failure, "") << c.what;
            // The memory of 40000 becomes kMaxSpellMemory and -7 becomes 0.
            EXPECT_EQ(GetSpellMemory(c.spell), c.memory) << c.what;
        } else {
            EXPECT_NE(failure.find(c.says), std::string::npos) << c.what << ": " << failure;
        }
    }
}

}  // namespace
}  // namespace varn
