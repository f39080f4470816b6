// Potions: the table holds every potion type; what a drink does by type and
// blessing, at its edges; the drink command with its stacks, refusals and
// poisoned hands; and potions that shatter on monsters.
#include "magic/potions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dungeon/level_map.h"
#include "dungeon/visibility.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/print.h"
#include "core/virtual_terminal.h"
#include "support/ends_program.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

// Both stand in row 4 with one free square between them, well inside the floor that SetUp lays
// (columns 1 to 16, rows 1 to 8), so there is open floor around the monster for the tests that
// replace or multiply it.
constexpr int kHeroX = 8, kHeroY = 4;
constexpr int kMonsterX = 10, kMonsterY = 4;
constexpr int kStatuses[] = {kStatusCursed, kStatusUncursed, kStatusBlessed};

// A lit room of 16 x 8 with the hero in it, a human fighter of the first
// level with 30 hit points and a regeneration of 50 turns; every (more) is
// answered.
class PotionTest : public HeroOnLevelTest {
protected:
    // The base set-up runs first because the lines after it override parts of the hero it makes.
    // Tests that loop over cases call TearDown and SetUp again by hand, so the pair has to work
    // repeatedly within one test.
    void SetUp() override {
        SetUpHeroOnLevel(14);
        AnswerMorePromptsWithBlanks();
        // Ten rows of eighteen wall signs; the loop then overwrites rows 1 to 8 with sixteen floor
        // squares between two walls. Rows 0 and 9 stay solid and close the room at top and bottom.
        std::vector<std::string> rows(10, std::string(18, '#'));
        for (int y = 1; y <= 8; ++y) rows[y] = "#" + std::string(16, '.') + "#";
        LayFixture(rows);
        Player.pcc = kFighter;
        Player.pcr = kHuman;
        Player.pcl = 1;
        Player.MaxHitPointsBonus = 30;
        // Read after class, race, level and bonus are set, so the hero starts at exactly his
        // maximum. Many drink cases compare against MaxHitPoints() and would fail from the start
        // if this came earlier.
        Player.PlayerHitPoints = MaxHitPoints();
        // The troll blood and raw mana cases move these intervals between bounds of 5 and 200. The
        // middling 50 leaves room both ways, and it is the value a troll must still have after
        // drinking troll blood.
        Player.HitPointRegenInterval = Player.PowerRegenInterval = 50;
        Player.MaximumAge = 80;
        Player.BaseAge = 20;
        StandAt(kHeroX, kHeroY);
        // Comes last, so that nothing said while the level was built can satisfy a search through
        // SaidSoFar().
        ForgetMessages();
    }
    void TearDown() override {
        StopAnsweringMorePrompts();
        HeroOnLevelTest::TearDown();
    }
    // Status and quantity are overwritten after creation, so no case hangs on what CreateItem
    // chose. The caller owns the result: Drink and Shatter delete theirs, while a potion put into
    // the backpack is left to it.
    static Item* Potion(int32_t type, int32_t status, int32_t quantity = 1) {
        Item* p = CreateItem(type);
        p->status = status;
        p->quantity = quantity;
        return p;
    }
    // Goes straight to DrinkPotion, past the menu, the refusals and the stack handling of
    // ChoosePotionToDrink. DrinkPotion leaves the item to its caller, so it is deleted here.
    static void Drink(int32_t type, int32_t status) {
        Item* p = Potion(type, status);
        DrinkPotion(p);
        DeleteItem(p);
    }
    // A monster of the type beside the hero, at full hit points; its id.
    static int32_t Place(int32_t type, int32_t attitude) {
        // PutMonsterAt takes the address of the pointer and may clear it, hence the null test
        // before the id is read; 0 means no monster was placed. Tests keep the id rather than the
        // pointer because a shattering potion can remove the monster, after which FindMonsterById
        // returns null.
        Monster* m = CreateMonster(type);
        m->hitPoints = m->maxHitPoints;
        m->attitude = attitude;
        PutMonsterAt(kMonsterX, kMonsterY, &m);
        UpdateFieldOfView();
        return m != nullptr ? m->id : 0;
    }
    // Breaks the potion on the monster's square whether or not a monster stands there. The item
    // outlives PotionHitsTarget and is deleted here, as in Drink.
    static void Shatter(int32_t type, int32_t status) {
        Item* p = Potion(type, status);
        PotionHitsTarget(p, kMonsterX, kMonsterY, 0);
        DeleteItem(p);
    }
};

// Checks the table in both directions. The first loop rejects rows of another class and, through
// the failed insertion, duplicates; the second collects the potions among all item types. Equal
// sets then mean that no type is lacking and none is extra.
TEST_F(PotionTest, TheTableHoldsEveryPotionTypeOnce) {
    std::set<int32_t> rows;
    for (int i = 0; i < PotionTypeCount(); ++i) {
        EXPECT_EQ(TypeClass(PotionTypeAt(i)), kClassPotion) << PotionTypeAt(i);
        EXPECT_TRUE(rows.insert(PotionTypeAt(i)).second) << PotionTypeAt(i) << " has two rows";
    }
    std::set<int32_t> potions;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeClass(t) == kClassPotion) potions.insert(t);
    EXPECT_EQ(rows, potions);
    // Pins the size as well, so adding a potion type means changing this number together with the
    // table.
    EXPECT_EQ(rows.size(), 61u);
    // Valid indices run from 0 to PotionTypeCount() - 1. The count itself is the first one past
    // the end, and asking for it must end the program rather than return a value.
    EXPECT_TRUE(EndsProgram([] { PotionTypeAt(PotionTypeCount()); }));
}

// What a drink leaves behind, and whether the type is known afterwards.
struct DrinkCase {
    const char* name;
    int32_t type;
    int32_t status;
    // Both callbacks are plain function pointers, so the lambdas in the table cannot capture
    // anything. What a preparation wants to hand to its check has to pass through a global such as
    // hitPointsBefore or through Player.
    void (*prepare)();
    bool (*holds)();
    // Compared for equality, so false is a claim too: the case fails if the drink does identify
    // the type.
    bool known;
    // A fragment looked for anywhere in the messages since SetUp, not a whole message.
    const char* said = "";
};

// GoogleTest finds this by its name and parameter types and prints the case's name in failures,
// instead of the raw bytes of the struct.
void PrintTo(const DrinkCase& c, std::ostream* os) { *os << c.name; }

// Stands in for a preparation where the hero of SetUp will do. The test calls prepare without
// checking it, so a null pointer would not serve.
void Nothing() {}
// The hit points a case's preparation noted.
int hitPointsBefore = 0;
// Both ends count as inside. It serves results that are rolled, where a case can fix the range but
// not the number.
bool Within(int v, int low, int high) { return v >= low && v <= high; }
// One point above the starvation limit, the lowest level the cursed milk case allows the hero to
// end at.
int StarvingSoon() { return StarvationLimit() + 1; }

// Expected values are reckoned from the hero of SetUp: 14 in each attribute, full hit points, a
// bonus of 30 and intervals of 50. A blessed strength potion therefore gives 14 + 2 = 16, and a
// cursed one for a doomed hero 14 - 3 = 11. A change to SetUp or to SetUpHeroOnLevel(14) shifts
// many of these numbers.
const DrinkCase kDrinkCases[] = {
    {"LightHealingAtFullHitPointsOnlyTastes", kItemPotionOfLightHealing, kStatusUncursed, Nothing,
     [] { return Player.PlayerHitPoints == MaxHitPoints() && Player.MaxHitPointsBonus == 30; }, false, "pleasant"},
    {"LightHealingBelowFullHeals", kItemPotionOfLightHealing, kStatusUncursed, [] { Player.PlayerHitPoints = 10; },
     [] { return Within(Player.PlayerHitPoints, 14, 20); }, true},
    {"CursedLightHealingHealsHalf", kItemPotionOfLightHealing, kStatusCursed, [] { Player.PlayerHitPoints = 10; },
     [] { return Within(Player.PlayerHitPoints, 12, 15); }, true},
    {"BlessedHealingHealsWholeAndStopsTheBleeding", kItemPotionOfHealing, kStatusBlessed,
     [] {
         // One hit point and a running wound give the potion both things to mend; at full hit
         // points the next case shows that the type stays unknown.
         Player.PlayerHitPoints = 1;
         Player.BleedingAmount = 3;
     },
     [] {
         // The potion also adds 1 or 2 to the bonus of 30. Since MaxHitPoints() is asked after the
         // drink, the hero has to be filled up to the raised maximum, not the old one.
         return Player.PlayerHitPoints == MaxHitPoints() && Player.BleedingAmount == 0 &&
                Within(Player.MaxHitPointsBonus, 31, 32);
     },
     true},
    {"BlessedHealingAtFullHitPointsOnlyRaisesTheMaximum", kItemPotionOfHealing, kStatusBlessed,
     [] { hitPointsBefore = Player.PlayerHitPoints; },
     [] { return Player.PlayerHitPoints == hitPointsBefore && Within(Player.MaxHitPointsBonus, 31, 32); }, false,
     "refreshing"},
    {"CursedHealingHealsButTellsNothing", kItemPotionOfHealing, kStatusCursed, [] { Player.PlayerHitPoints = 5; },
     [] { return Within(Player.PlayerHitPoints, 8, 18); }, false},
    {"GreaterHealingAtFullHitPointsOnlyTastes", kItemPotionOfGreaterHealing, kStatusUncursed, Nothing,
     [] { return Player.PlayerHitPoints == MaxHitPoints(); }, false, "incredibly fresh"},
    {"GreaterHealingNeverHealsPastTheMaximum", kItemPotionOfGreaterHealing, kStatusUncursed,
     [] { Player.PlayerHitPoints = MaxHitPoints() - 1; }, [] { return Player.PlayerHitPoints == MaxHitPoints(); },
     true},
    {"APotentialPotionAt99IsTastelessAndUnknown", kItemPotionOfLatentStrength, kStatusBlessed,
     [] { Player.MaxAttributes[kStrength] = 99; },
     [] { return Player.MaxAttributes[kStrength] == 99 && Player.CurrentAttributes[kStrength] == 14; }, false,
     "completely tasteless"},
    {"APotentialPotionAt98Rises", kItemPotionOfLatentStrength, kStatusUncursed,
     [] { Player.MaxAttributes[kStrength] = 98; }, [] { return Player.MaxAttributes[kStrength] == 99; }, true},
    {"ACursedPotentialPotionLowersThePotentialAboveTheValue", kItemPotionOfLatentLearning, kStatusCursed,
     [] { Player.MaxAttributes[kLearning] = 20; }, [] { return Player.MaxAttributes[kLearning] == 19; }, true},
    {"ACursedPotentialPotionAtTheValueIsTasteless", kItemPotionOfLatentLearning, kStatusCursed, Nothing,
     [] { return Player.MaxAttributes[kLearning] == 14; }, false, "completely tasteless"},
    {"StrengthRaisesTheValueAndThePotential", kItemPotionOfStrength, kStatusBlessed, Nothing,
     [] { return Player.CurrentAttributes[kStrength] == 16 && Player.MaxAttributes[kStrength] == 16; }, true},
    {"StrengthAtAPotentialOf99LeavesIt", kItemPotionOfStrength, kStatusUncursed,
     [] { Player.MaxAttributes[kStrength] = 99; },
     [] { return Player.CurrentAttributes[kStrength] == 15 && Player.MaxAttributes[kStrength] == 99; }, true},
    {"CursedStrengthTakesMoreFromTheDoomed", kItemPotionOfStrength, kStatusCursed, [] { GrantIntrinsic(kDoomed); },
     [] { return Player.CurrentAttributes[kStrength] == 11 && Player.MaxAttributes[kStrength] == 11; }, true},
    {"TrollBloodNeverMakesTheBloodFasterThan5", kItemPotionOfTrollBlood, kStatusBlessed,
     [] { Player.HitPointRegenInterval = 6; }, [] { return Player.HitPointRegenInterval == 5; }, true},
    {"TrollBloodNeverMakesTheBloodSlowerThan200", kItemPotionOfTrollBlood, kStatusCursed,
     [] { Player.HitPointRegenInterval = 199; }, [] { return Player.HitPointRegenInterval == 200; }, true},
    {"TrollBloodLeavesATrollAsHeIs", kItemPotionOfTrollBlood, kStatusBlessed, [] { Player.pcr = kTroll; },
     [] { return Player.HitPointRegenInterval == 50; }, false, "tastes like home"},
    {"RawManaStaysWithinItsBoundsToo", kItemPotionOfRawMana, kStatusBlessed, [] { Player.PowerRegenInterval = 7; },
     [] { return Player.PowerRegenInterval == 5; }, true},
    {"PoisonHurtsPoisonsAndNamesTheCause", kItemPotionOfPoison, kStatusUncursed, Nothing,
     [] {
         // The cause of death is set although the hero survives, so that a death from the poison
         // later has a name. Compare the interval of 10 and strength of 2 with the cursed lamp oil
         // below, which has 5 and 4: a shorter interval and a greater strength.
         return Player.PlayerHitPoints < MaxHitPoints() && Player.PoisonInterval == 10 &&
                Player.PoisonStrength == 2 && std::string(DeathCause()).find("poisonous") != std::string::npos;
     },
     true},
    {"CursedLampOilPoisonsHarder", kItemLampOil, kStatusCursed, Nothing,
     [] {
         return Player.PoisonInterval == 5 && Player.PoisonStrength == 4 &&
                std::string(DeathCause()).find("machine oil") != std::string::npos;
     },
     true},
    {"BlessedPoisonOnlyTastes", kItemPotionOfPoison, kStatusBlessed, Nothing,
     [] { return Player.PlayerHitPoints == MaxHitPoints() && !IsPoisoned(); }, false, "seems to be poison"},
    {"AMasterAssassinOnlyTastesPoison", kItemPotionOfPoison, kStatusCursed,
     [] {
         // Changing class and level can change the maximum, so the hit points are filled again.
         // Otherwise the comparison after the drink could fail without any poison having worked.
         Player.pcc = kAssassin;
         Player.pcl = 40;
         Player.PlayerHitPoints = MaxHitPoints();
     },
     [] { return Player.PlayerHitPoints == MaxHitPoints() && !IsPoisoned(); }, false, "seems to be poison"},
    {"BlessedSicknessIsTheWorst", kItemPotionOfSickness, kStatusBlessed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerIll], 18, 108); }, false},
    {"CursedSicknessIsTheMildest", kItemPotionOfSickness, kStatusCursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerIll], 6, 36); }, false},
    {"YouthWithoutMagicalAgeingDoesNothing", kItemPotionOfYouth, kStatusBlessed, Nothing,
     [] { return Player.AddedYears == 0; }, false},
    {"YouthTakesMagicalYearsAway", kItemPotionOfYouth, kStatusUncursed, [] { Player.AddedYears = 40; },
     [] { return Within(Player.AddedYears, 28, 38); }, true},
    {"ClarityEndsTheStun", kItemPotionOfClarity, kStatusUncursed, [] { Player.ConditionTimers[kTimerStunned] = 7; },
     [] { return !IsStunned(); }, true, "calm down"},
    {"CurePoisonEndsThePoison", kItemPotionOfCurePoison, kStatusUncursed, [] { AddPoison(5, 3); },
     [] { return !IsPoisoned(); }, true},
    {"CurePoisonWithoutPoisonTellsNothing", kItemPotionOfCurePoison, kStatusUncursed, Nothing,
     [] { return !IsPoisoned(); }, false, "relieved"},
    {"BlessedBlindnessCuresIt", kItemPotionOfBlindness, kStatusBlessed,
     [] { Player.ConditionTimers[kTimerBlind] = 20; }, [] { return !IsBlind(); }, false},
    {"BlindnessBlinds", kItemPotionOfBlindness, kStatusCursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerBlind], 20, 200); }, true, "see nothing"},
    {"DeafnessDeafens", kItemPotionOfDeafness, kStatusUncursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerDeaf], 1, 1000); }, true},
    {"ConfusionConfuses", kItemPotionOfConfusion, kStatusUncursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerConfused], 3, 300); }, true},
    {"DirtyWaterIsKnown", kItemPotionOfWater, kStatusCursed, Nothing, [] { return true; }, true, "puddle"},
    {"BalanceEvensTheAttributesOut", kItemPotionOfBalance, kStatusUncursed,
     [] {
         // The potential of strength rises with the value, so the hero does not start with 20
         // above a maximum of 14. Learning keeps its potential of 14, which leaves room for it to
         // rise from 8.
         Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 20;
         Player.CurrentAttributes[kLearning] = 8;
     },
     [] {
         // Each outlier moves one step towards the rest: 20 becomes 19 and 8 becomes 9. Mana,
         // already at 14, stays where it is.
         return Player.CurrentAttributes[kStrength] == 19 && Player.CurrentAttributes[kLearning] == 9 &&
                Player.CurrentAttributes[kMana] == 14;
     },
     true},
    {"ChangeSwapsValuesAndKeepsThemAll", kItemPotionOfChange, kStatusCursed,
     [] {
         // Two values that differ from the other seven, one high and one low, make a lost or
         // doubled value visible after the swaps.
         Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 20;
         Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 3;
     },
     [] {
         // Which attribute ends up with which value is left open, so the values are sorted before
         // comparing. The nine must still be one 3, seven 14s and one 20; a swap that overwrote
         // one of them would break this.
         std::vector<int> values(Player.CurrentAttributes, Player.CurrentAttributes + kAttributeCount);
         std::sort(values.begin(), values.end());
         return values == std::vector<int>{3, 14, 14, 14, 14, 14, 14, 14, 20};
     },
     true},
    {"ChangeOfEqualAttributesLeavesThem", kItemPotionOfChange, kStatusCursed, Nothing,
     [] { return std::count(Player.CurrentAttributes, Player.CurrentAttributes + kAttributeCount, 14) == 9; }, true},
    {"BlessedGainAttributesRaisesEvery", kItemPotionOfGainAttributes, kStatusBlessed, Nothing,
     [] { return std::count(Player.CurrentAttributes, Player.CurrentAttributes + kAttributeCount, 15) == 9; }, true},
    {"ATemporaryRaiseAddsItsHitPoints", kItemPotionOfFortitude, kStatusBlessed, Nothing,
     [] {
         // The hero began at full hit points, and the toughness bonus is in force when
         // MaxHitPoints() is asked. Equality shows that the current hit points rose along with the
         // maximum.
         return Within(Player.TemporaryAttributeModifiers[kToughness], 3, 9) &&
                Player.PlayerHitPoints == MaxHitPoints();
     },
     true},
    {"CursedQuicknessSlows", kItemPotionOfQuickness, kStatusCursed, Nothing, [] { return Player.BaseSpeed == 98; },
     true},
    {"HasteHastens", kItemPotionOfHaste, kStatusBlessed, Nothing,
     [] { return Within(Player.SpeedBonusTimer, 20, 49); }, true},
    {"VisibilityShowsTheHeroForAWhile", kItemPotionOfVisibility, kStatusUncursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerVisibilityOverride], 10, 60); }, false},
    {"CursedInvisibilityBlinds", kItemPotionOfInvisibility, kStatusCursed, Nothing,
     [] { return IsBlind() && Player.ConditionTimers[kTimerInvisible] == 0; }, false},
    {"InvisibilityHides", kItemPotionOfInvisibility, kStatusUncursed, Nothing,
     [] { return Within(Player.ConditionTimers[kTimerInvisible], 5, 50); }, true},
    {"AntiRustOilSaddensAndPoisons", kItemAntiRustOil, kStatusUncursed, Nothing,
     [] { return Player.PoisonInterval == 3 && Player.PoisonStrength == 3; }, false, "sadness"},
    {"CursedCondensedMilkNeverStarvesTheHero", kItemCondensedMilk, kStatusCursed,
     [] {
         // This sample is made just to ask the nutrition, since Drink creates its own. With a
         // nutrition of N the hero starts at StarvationLimit() + 1 - N and has to end at
         // StarvationLimit() + 1, still one above the limit.
         Item* milk = CreateItem(kItemCondensedMilk);
         Player.pcst = StarvingSoon() - ItemNutrition(milk);
         DeleteItem(milk);
     },
     [] { return Player.pcst == StarvingSoon(); }, true},
    {"CursedCureCorruptionCorrupts", kItemPotionOfCureCorruption, kStatusCursed, Nothing,
     [] { return Player.pcs > 0; }, false, "very cold"},
    {"TheLiteracyPotionTeachesReading", kItemPotionOfLiteracy, kStatusUncursed, Nothing,
     [] { return Within(SkillValue(kSkillLiteracy), 40, 69); }, false},
};

// Each row of the table runs as a test of its own with a fresh SetUp and TearDown, so the effects
// of one drink cannot reach the next case.
class DrinkTest : public PotionTest, public ::testing::WithParamInterface<DrinkCase> {};

// The preparation runs after SetUp and can thus override any part of the hero. The potion is
// already deleted when holds is called, so a check may look at the hero but not at the item.
TEST_P(DrinkTest, DoesWhatItsTypeAndBlessingSay) {
    const DrinkCase& c = GetParam();
    c.prepare();
    Drink(c.type, c.status);
    EXPECT_TRUE(c.holds()) << SaidSoFar();
    EXPECT_EQ(IsTypeIdentified(c.type), c.known);
    EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
}

// The last argument turns each row's name into part of the test's name. GoogleTest wants these
// unique and made of letters and digits, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Potions, DrinkTest, ::testing::ValuesIn(kDrinkCases),
                         [](const ::testing::TestParamInfo<DrinkCase>& info) { return std::string(info.param.name); });

// Unlike the refusal in ChoosePotionToDrink, which merely tells the hero that the item is empty,
// DrinkPotion treats a phial as a program error: it writes a report and exits with status 1. The
// test itself goes on afterwards, deletes the phial and reads that report.
TEST_F(PotionTest, ThePhialCannotBeDrunk) {
    Item* phial = Potion(kItemPhial, kStatusUncursed);
    EXPECT_EQ(ExitStatusOf([phial] { DrinkPotion(phial); }), 1);
    DeleteItem(phial);
    std::ifstream report("varn.err");
    // The extra parentheses around the first iterator keep C++ from reading the line as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Trying to drink an unknown potion (#516)"), std::string::npos) << text;
}

// Every potion of every blessing, drunk and broken on a goblin, leaves the
// world whole.
TEST_F(PotionTest, EveryPotionDrunkOrBrokenLeavesTheWorldSound) {
    for (int i = 0; i < PotionTypeCount(); ++i) {
        for (const int32_t status : kStatuses) {
            const int32_t type = PotionTypeAt(i);
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(status));
            // Earlier rounds may have left a changed, multiplied or surviving monster, so the
            // square is cleared before the next goblin is placed.
            DeleteAllMonsters();
            Place(kMonsterGoblin, kAttitudeStandard);
            Shatter(type, status);
            // The phial is broken like the rest but not drunk, because DrinkPotion would end the
            // test program.
            if (type != kItemPhial) Drink(type, status);
            const std::vector<std::string> faults = StructureInvariantFaults();
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(faults.empty()) << faults.front();
            // Hit points are refilled so that harmful potions do not add up to a death.
            // Conditions, attributes and corruptions are not reset, so later potions are drunk by
            // a hero who carries the effects of earlier ones.
            Player.PlayerHitPoints = MaxHitPoints();
        }
    }
}

// ---- The drink command ----

// The backpack's one entry of the type, none when there is none.
Item* CarriedStackOf(int32_t type) {
    // Returns the first match and would not notice a second stack of the same type; a test that
    // cares about a split has to count the backpack as well. The pointer still belongs to the
    // backpack.
    for (int32_t n = 0; n < CountBackpackItems(); ++n)
        if (BackpackItem(n)->id == type) return BackpackItem(n);
    return nullptr;
}

// Covers the whole command: the letter A picks the first entry of the menu, one potion leaves the
// stack (5 - 1 = 4), and the turn set beforehand is still charged.
TEST_F(PotionTest, AStackOfFiveLosesOneAndTheDrinkTakesTime) {
    AddItemToBackpack(Potion(kItemPotionOfWater, kStatusUncursed, 5));
    QueueKeys("A");
    Player.ActionTookTime = 1;  // as the command loop sets it
    ChoosePotionToDrink();
    ASSERT_NE(CarriedStackOf(kItemPotionOfWater), nullptr);
    EXPECT_EQ(CarriedStackOf(kItemPotionOfWater)->quantity, 4);
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_NE(SaidSoFar().find("ordinary water"), std::string::npos) << SaidSoFar();
}

// Poisoned hands turn the whole stack to poison before one is drunk; thick
// gloves keep them off it.
TEST_F(PotionTest, PoisonedHandsSpoilTheWholeStackUnlessInThickGloves) {
    for (const bool gloves : {false, true}) {
        SCOPED_TRACE(gloves);
        // The second pass needs a new hero: the poison, the messages and the rest of the stack
        // from the first pass would otherwise decide its checks.
        TearDown();
        SetUp();
        // Corruptions are bits in one mask. Plain assignment leaves the hero with this one alone.
        Player.pcp = 1 << kCorruptionPoisonHands;
        if (gloves) PutItemAtBodyPart(kSlotGauntlets, CreateItem(kItemThickGloves));
        AddItemToBackpack(Potion(kItemPotionOfWater, kStatusUncursed, 5));
        QueueKeys("A");
        ChoosePotionToDrink();
        // The expected type tells whether the stack was spoiled. Four left in a single backpack
        // entry show that all five turned together before one was drunk, rather than one being
        // split off and poisoned by itself.
        const int32_t kept = gloves ? kItemPotionOfWater : kItemPotionOfPoison;
        ASSERT_NE(CarriedStackOf(kept), nullptr);
        EXPECT_EQ(CarriedStackOf(kept)->quantity, 4);
        EXPECT_EQ(CountBackpackItems(), 1);
        EXPECT_EQ(IsPoisoned(), !gloves);
        EXPECT_EQ(SaidSoFar().find("sickly green") != std::string::npos, !gloves) << SaidSoFar();
    }
}

// What is refused costs nothing before a potion is chosen and the command's
// time after; nothing is drunk.
TEST_F(PotionTest, RefusalsDrinkNothing) {
    // The cases differ in how far the command gets: tookTime is 0 where it stops before a potion
    // is chosen and 1 where it stops after.
    struct Case {
        const char* name;
        int32_t type;  // -1: an empty backpack
        const char* keys;
        void (*prepare)();
        int tookTime;
        const char* said;
    };
    // The dagger's preparation adds a water potion because a hero without potions is turned away
    // at once, as in the first case, and would not get as far as choosing the dagger.
    const Case cases[] = {
        {"NoPotions", -1, "", Nothing, 0, "You have no potions."},
        {"ACancelledChoice", kItemPotionOfHealing, "Z", Nothing, 0, ""},
        {"AStunnedHero", kItemPotionOfHealing, "A", [] { Player.ConditionTimers[kTimerStunned] = 5; }, 1,
         "hands shake"},
        {"ThePhial", kItemPhial, "A", Nothing, 1, "This item is empty."},
        // The menu shows every kind of item at '#'; a dagger chosen there is no drink.
        {"ADagger", kItemDagger, "#A", [] { AddItemToBackpack(Potion(kItemPotionOfWater, kStatusUncursed)); }, 1,
         "You cannot drink that!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Well below the maximum, so a healing potion drunk by mistake would show in the hit
        // points.
        Player.PlayerHitPoints = 10;
        if (c.type >= 0) AddItemToBackpack(Potion(c.type, kStatusUncursed, 2));
        c.prepare();
        QueueKeys(c.keys);
        // The command starts with its time charged, so a 0 afterwards proves that the refusal took
        // the charge back.
        Player.ActionTookTime = 1;
        ChoosePotionToDrink();
        EXPECT_EQ(Player.ActionTookTime, c.tookTime);
        EXPECT_EQ(Player.PlayerHitPoints, 10);
        // With -1 nothing was put into the backpack, so there is no stack to look up.
        if (c.type >= 0) {
            ASSERT_NE(CarriedStackOf(c.type), nullptr);
            EXPECT_EQ(CarriedStackOf(c.type)->quantity, 2);
        }
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
    }
}

// On a pool the hero is asked first: yes drinks from the pool, no from the
// backpack.
TEST_F(PotionTest, OnAPoolTheHeroChoosesWhatToDrink) {
    for (const bool fromPool : {true, false}) {
        SCOPED_TRACE(fromPool);
        TearDown();
        SetUp();
        PlaceFeature(kHeroX, kHeroY, kFeaturePool);
        AddItemToBackpack(Potion(kItemPotionOfWater, kStatusUncursed, 2));
        // The first key answers the question about the pool; after a no, A picks the first entry
        // of the menu. The stack of two then stays at 2 or drops to 1, and the water potion's own
        // message is heard only in the second case.
        QueueKeys(fromPool ? "y" : "nA");
        QuaffCommand();
        EXPECT_EQ(CarriedStackOf(kItemPotionOfWater)->quantity, fromPool ? 2 : 1);
        EXPECT_EQ(SaidSoFar().find("ordinary water") != std::string::npos, !fromPool) << SaidSoFar();
    }
}

// ---- Shattering ----

// The potions that leave even a peaceful monster calm, of every blessing: no
// provocation, no alignment lost, no anger (the stunned goblin only calms
// down at the clarity potion).
TEST_F(PotionTest, TheCalmingPotionsNeverAngerAPeacefulMonster) {
    const int32_t calming[] = {kItemPotionOfHealing, kItemPotionOfLightHealing, kItemPotionOfGreaterHealing,
                               kItemPotionOfCurePoison, kItemPotionOfHaste, kItemPotionOfQuickness,
                               kItemPotionOfClarity, kItemPotionOfUselessness};
    for (const int32_t type : calming) {
        for (const int32_t status : kStatuses) {
            SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(status));
            DeleteAllMonsters();
            const int32_t id = Place(kMonsterGoblin, kAttitudePeaceful);
            // A stun and a single hit point give the clarity and healing potions something to work
            // on. The low hit points also make the test strict: a potion that did any harm would
            // kill the goblin, and the lookup below would find nothing.
            FindMonsterById(id)->stunTimer = 5;
            FindMonsterById(id)->hitPoints = 1;
            Player.pcms = 0;
            Shatter(type, status);
            const Monster* m = FindMonsterById(id);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->attitude, kAttitudePeaceful);
            EXPECT_EQ(m->flags & kMonsterProvoked, 0u);
            // The count starts at 0, so any loss makes it negative. A gain is allowed.
            EXPECT_GE(Player.pcms, 0);
        }
    }
    // Any other potion angers it and costs the hero his good name.
    DeleteAllMonsters();
    // The counterpart to the loop: the same goblin and the same checks turned round, which shows
    // that attitude, flag and alignment do react when a potion is not a calming one.
    const int32_t id = Place(kMonsterGoblin, kAttitudePeaceful);
    Player.pcms = 0;
    Shatter(kItemCarrotJuice, kStatusUncursed);
    ASSERT_NE(FindMonsterById(id), nullptr);
    EXPECT_EQ(FindMonsterById(id)->attitude, kAttitudeAggravated);
    EXPECT_NE(FindMonsterById(id)->flags & kMonsterProvoked, 0u);
    EXPECT_LT(Player.pcms, 0);
}

// A cursed potion of strength kills a living monster of 5 hit points or
// fewer, whatever its protection; one of more survives it weakened, and the
// lifeless are not weakened at all.
TEST_F(PotionTest, ACursedStrengthPotionKillsTheWeakest) {
    // The potion takes 5 hit points from the living: a goblin of 6 keeps 6 - 5 = 1, while those of
    // 5 and 1 die. The skeleton keeps all 5, although a living monster with as many would be dead.
    struct Case {
        int32_t type;
        int hitPoints;
        bool dies;
        int left;
    };
    for (const Case& c : {Case{kMonsterGoblin, 5, true, 0}, Case{kMonsterGoblin, 1, true, 0},
                          Case{kMonsterGoblin, 6, false, 1}, Case{kMonsterSkeleton, 5, false, 5}}) {
        SCOPED_TRACE(std::to_string(c.type) + " of " + std::to_string(c.hitPoints));
        DeleteAllMonsters();
        ForgetMessages();
        const int32_t id = Place(c.type, kAttitudeAggravated);
        FindMonsterById(id)->hitPoints = c.hitPoints;
        Shatter(kItemPotionOfStrength, kStatusCursed);
        const Monster* m = FindMonsterById(id);
        EXPECT_EQ(m == nullptr, c.dies);
        if (m != nullptr) {
            EXPECT_EQ(m->hitPoints, c.left);
        }
        EXPECT_EQ(SaidSoFar().find("drops dead") != std::string::npos, c.dies) << SaidSoFar();
    }
}

// The potion of change puts a monster of another kind in the place of the
// old one, which is gone; the new one keeps its attitude.
TEST_F(PotionTest, ThePotionOfChangeGivesTheSquareAnotherMonster) {
    // A high level and dexterity go with the throw because the goblin can dodge it. Twenty rounds
    // are played, and those in which the old goblin is still found are skipped as telling nothing.
    Player.pcl = 50;
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 99;
    int changed = 0;
    for (int round = 0; round < 20; ++round) {
        DeleteAllMonsters();
        const int32_t id = Place(kMonsterGoblin, kAttitudeFriendly);
        Shatter(kItemPotionOfChange, kStatusUncursed);
        // Looked up by square, since the newcomer cannot be found under the old goblin's id.
        const Monster* m = MonsterMapAt(kMonsterX, kMonsterY);
        if (FindMonsterById(id) != nullptr) continue;  // it dodged
        ++changed;
        ASSERT_NE(m, nullptr);
        EXPECT_NE(m->type, kMonsterGoblin);
        EXPECT_EQ(m->attitude, kAttitudeAggravated);  // the throw angered the friendly goblin first
        // A single monster on the level means the old one was removed, not just pushed aside for
        // the new one.
        EXPECT_EQ(MonsterCount(), 1);
        const std::vector<std::string> faults = StructureInvariantFaults();
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    // Without this the test would pass even if each round had been skipped as a dodge.
    EXPECT_GT(changed, 0);
}

// Water makes a gremlin multiply where the level has room for more.
TEST_F(PotionTest, WaterMakesAGremlinMultiply) {
    Place(kMonsterGremlin, kAttitudeAggravated);
    Shatter(kItemPotionOfWater, kStatusUncursed);
    // The placed gremlin counts as one, so anything above that is offspring. How many appear is
    // left open.
    EXPECT_GT(MonsterCount(), 1);
    EXPECT_NE(SaidSoFar().find("multiplies"), std::string::npos) << SaidSoFar();
}

}  // namespace
}  // namespace varn::test
