// Eating: the turns a meal takes, the refusals, a meal cut short, the meal
// that takes no time, the food of the floor and the hands of poison, the
// hunger herb at every state of satiation and the deaths that food names.
#include "magic/eating.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/print.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "magic/corpses.h"
#include "magic/meal_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "support/message_log.h"

namespace varn::test {
namespace {

class EatingTest : public MealTest {
protected:
    // The food as the backpack's only entry.
    static Item* Carry(int32_t type, int32_t status = kStatusUncursed, int32_t quantity = 1) {
        Item* food = Food(type, status);
        food->quantity = quantity;
        AddItemToBackpack(food);
        return BackpackItem(0);
    }
    // Eats the carried entry as the command does and gives the portion back
    // (deleted), or whether one was eaten.
    static bool EatCarried(Item* entry) {
        Item* eaten = EatItem(entry);
        if (eaten == nullptr) return false;
        TakeFromBackpackEntry(entry, 1);
        DeleteItem(eaten);
        return true;
    }
};

TEST_F(EatingTest, AMealTakesItsTurnsByItsNutrition) {
    struct Case {
        int32_t nutrition;
        int32_t turns;
    };
    const Case steps[] = {{3000, 12}, {2000, 12}, {1999, 8}, {1000, 8}, {999, 4}, {500, 4},
                          {499, 2},   {100, 2},   {99, 1},   {1, 1},    {0, 1},   {-5, 1}};
    for (const Case& c : steps) EXPECT_EQ(MealTurns(c.nutrition), c.turns) << c.nutrition;

    // And so many turns pass while the hero eats: a cooked blessed travel
    // ration is worth 2000, a bag of food 3000, an apple 100, a candy 60.
    struct Meal {
        int32_t type;
        int32_t status;
        int32_t cooked;
        int32_t nutrition;
        int32_t turns;
    };
    const Meal meals[] = {{kItemTravelRation, kStatusBlessed, 1, 2000, 12},
                          {kItemTravelRation, kStatusUncursed, 0, 800, 4},
                          {kItemApple, kStatusUncursed, 0, 100, 2},
                          {kItemCandy, kStatusUncursed, 0, 60, 1}};
    for (const Meal& m : meals) {
        Item* food = Carry(m.type, m.status);
        food->cooked = m.cooked;
        ASSERT_EQ(ItemNutrition(food), m.nutrition) << ItemTypeRow(m.type).name;
        Player.pcst = 1000;
        const int32_t before = Player.pcmov;
        EXPECT_TRUE(EatCarried(food));
        EXPECT_EQ(Player.pcmov - before, m.turns) << ItemTypeRow(m.type).name;
        EXPECT_EQ(Player.pcst, 1000 + m.nutrition) << "no hunger while he eats";
        EXPECT_EQ(Player.LastingActivity, 0);
        EXPECT_TRUE(BackpackIsEmpty());
    }
}

TEST_F(EatingTest, AHeroEatsUpTo2500AndIsTooFullAbove) {
    Item* apple = Carry(kItemApple, kStatusUncursed, 2);
    Player.pcst = 2500;
    EXPECT_TRUE(EatCarried(apple));
    EXPECT_EQ(BackpackItem(0)->quantity, 1);
    Player.pcst = 2501;
    ForgetMessages();
    EXPECT_EQ(EatItem(BackpackItem(0)), nullptr);
    EXPECT_NE(SaidSoFar().find("too full"), std::string::npos) << SaidSoFar();
    EXPECT_EQ(Player.pcst, 2501);
    EXPECT_EQ(BackpackItem(0)->quantity, 1);
}

TEST_F(EatingTest, AMealCutShortByAMonsterInViewKeepsTheFoodAndGivesNothing) {
    Item* bag = Carry(kItemBagOfFood);
    Monster* goblin = CreateMonster(kMonsterGoblin);
    goblin->attitude = kAttitudeAggravated;
    PutMonsterAt(5, 3, &goblin);
    UpdateFieldOfView();
    Player.pcst = 1000;
    QueueKeys("n");  // no, he does not go on eating
    EXPECT_EQ(EatItem(bag), nullptr);
    EXPECT_EQ(Player.pcst, 1000);
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->id, kItemBagOfFood);
    EXPECT_EQ(BackpackItem(0)->quantity, 1);
    EXPECT_EQ(Player.LastingActivity, 0);
    EXPECT_EQ(Player.InterruptActivity, 0);
    EXPECT_EQ(HungerActive, 1);
}

TEST_F(EatingTest, OnTheWildernessMapAMealTakesNoTurns) {
    CurrentLevelRecord().linfo = kLevelTypeWilderness;
    Item* bag = Carry(kItemBagOfFood);
    Player.pcst = 1000;
    const int32_t before = Player.pcmov;
    EXPECT_TRUE(EatCarried(bag));
    EXPECT_EQ(Player.pcmov, before);
    EXPECT_EQ(Player.pcst, 1000 + ItemTypeRow(kItemBagOfFood).nutrition);
    CurrentLevelRecord().linfo = -1;
}

TEST_F(EatingTest, RefusalsLeaveTheFoodAsItWas) {
    struct Case {
        const char* what;
        int race;
        int32_t type;
        int32_t monster;  // for a corpse
        int32_t satiation;
        const char* said;
    };
    const Case cases[] = {
        // The menus let the player see other classes than food and choose from them.
        {"a dagger", kHuman, kItemDagger, 0, 1000, "cannot eat a dagger"},
        {"a bone", kHuman, kItemBone, 0, 1000, "too hard"},
        {"a hurthling's own kind", kHurthling, kItemCorpse, 67, 1000, "own kind"},
        {"a doppelganger", kHuman, kItemCorpse, kMonsterDoppelganger, 1000, "looked so much like you"},
        {"himself", kHuman, kItemCorpse, kMonsterPlayerDouble, 10, "yourself"},
        {"a dwarf's kin", kDwarf, kItemCorpse, kMonsterDwarfChild, 1000, "own kin"},
        {"an orc, by a dwarf", kDwarf, kItemCorpse, kMonsterOrc, 1000, "self-respecting dwarf"},
        // A damaged file: a corpse of no monster type at all, or of one that leaves none.
        {"no monster", kHuman, kItemCorpse, -1, 1000, "***"},
        {"a monster past the table", kHuman, kItemCorpse, NUM_MONSTER_TYPES, 1000, "***"},
        {"a monster far past it", kHuman, kItemCorpse, INT32_MAX, 1000, "***"},
        {"a skeleton", kHuman, kItemCorpse, kMonsterSkeleton, 1000, "***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player.pcr = c.race;
        Player.pcst = c.satiation;
        Item* food = Carry(c.type);
        food->special = c.monster;
        ForgetMessages();
        const int32_t before = Player.pcmov;
        EXPECT_EQ(EatItem(food), nullptr);
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
        EXPECT_EQ(Player.pcst, c.satiation);
        EXPECT_EQ(Player.pcmov, before);
        EXPECT_EQ(BackpackItem(0)->quantity, 1);
        DeleteFromBackpack(BackpackItem(0));
    }
    // Starving, a dwarf eats his kin and a man a doppelganger; a troll eats anything.
    for (const auto& [race, monster] : {std::pair{kDwarf, kMonsterTownDwarf}, std::pair{kHuman, kMonsterDoppelganger},
                                        std::pair{kTroll, kMonsterPlayerDouble}}) {
        Player.pcr = race;
        Player.pcst = race == kTroll ? 1000 : 10;
        Item* corpse = Carry(kItemCorpse);
        corpse->special = monster;
        EXPECT_TRUE(EatCarried(corpse)) << race << " " << monster;
    }
}

TEST_F(EatingTest, TheHungerHerbAchesDownToAHungrierStateAndNeverPastStarving) {
    struct Case {
        int32_t satiation;
        int32_t status;
        int32_t after;
    };
    const Case cases[] = {
        {3000, kStatusBlessed, 2500},   // stuffed to satiated
        {3000, kStatusCursed, 99},      // stuffed to very hungry
        {1000, kStatusUncursed, 99},    // normal to very hungry
        {1000, kStatusCursed, 49},      // at most to weak
        {150, kStatusBlessed, 99},      // hungry to very hungry
        {40, kStatusUncursed, 20},      // weak loses 20
        {99, kStatusBlessed, 49},
        {49 - 1, kStatusCursed, 28},
    };
    for (const Case& c : cases) {
        Player.pcst = c.satiation;
        Item* herb = Food(kItemGnawroot, c.status);
        GetStomachAche(herb);
        EXPECT_EQ(Player.pcst, c.after) << c.satiation << " " << c.status;
        EXPECT_TRUE(IsItemIdentified(herb));
        DeleteItem(herb);
    }
    // Starving: the herb's own nutrition first, then no hungrier state is
    // left; the ache ends there instead of lowering the satiation for ever.
    const int32_t starving = StarvationLimit() - 500;
    Player.pcst = starving;
    Item* herb = Food(kItemGnawroot);
    EatFood(herb);
    EXPECT_EQ(Player.pcst, starving + ItemNutrition(herb));
    EXPECT_EQ(SatiationState(), kSatiationStarving);
    DeleteItem(herb);
}

// A hero left starving by his meal starves at the end of his next turn: the
// meal leaves the state to the turn's upkeep to tell.
TEST_F(EatingTest, AHeroStarvedByTheHungerHerbStarvesOnHisNextTurn) {
    Player.CurrentAttributes[kToughness] = Player.MaxAttributes[kToughness] = 1;
    Player.pcst = 0;
    Player.LastSatiationState = SatiationState();
    ASSERT_EQ(Player.LastSatiationState, kSatiationWeak);
    EatCarried(Carry(kItemGnawroot, kStatusCursed));
    ASSERT_EQ(SatiationState(), kSatiationStarving);
    EXPECT_EQ(Player.LastSatiationState, kSatiationWeak);
    EXPECT_FALSE(HeroIsDead());
    QueueKeys("5");
    Player.ActionTookTime = 1;
    RunCommandPass();
    RunCommandPass();
    EXPECT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("starved"), std::string::npos) << DeathCause();
}

// The hands of poison spoil the food they take off the floor, unless what
// covers them wards off poison; a ward that worked is not undone as the food
// is eaten. No glove of the table wards off poison: a warding amulet in the
// gauntlets' slot stands for one.
TEST_F(EatingTest, PoisonedHandsSpoilFloorFoodOnceAndCarriedFoodAlways) {
    Player.pcp |= 1 << kCorruptionPoisonHands;
    Item* ward = CreateItem(430);
    ASSERT_TRUE(TypeProtectsAgainst(ward->id, kProtPoison));
    PutItemAtBodyPart(kSlotGauntlets, ward);
    int fresh = 0;
    constexpr int kMeals = 16;
    for (int i = 0; i < kMeals; ++i) {
        PlaceItemAt(Player.pcx, Player.pcy, Food(kItemApple, kStatusBlessed));
        Player.pcst = 1000;
        ForgetMessages();
        QueueKeys("a");
        ChooseFoodToEat();
        const std::string said = SaidSoFar();
        ASSERT_EQ(said.find("do not"), std::string::npos) << said;
        fresh += said.find("tasty and ripe") != std::string::npos;
        EXPECT_FALSE(HasItemsAt(Player.pcx, Player.pcy) && CountItemsAt(Player.pcx, Player.pcy) > 0);
    }
    EXPECT_GT(fresh, kMeals / 2) << "the ward keeps most of them fresh";
    EXPECT_LT(fresh, kMeals) << "but now and then the poison gets through";

    // Carried food meets the hands as it is eaten, ward or no ward.
    Item* apple = Carry(kItemApple, kStatusBlessed);
    ForgetMessages();
    EatCarried(apple);
    EXPECT_NE(SaidSoFar().find("worm"), std::string::npos) << SaidSoFar();

    // Thick gloves keep the hands off it.
    DeleteItemAtBodyPart(kSlotGauntlets);
    PutItemAtBodyPart(kSlotGauntlets, CreateItem(kItemThickGloves));
    apple = Carry(kItemApple, kStatusBlessed);
    ForgetMessages();
    EatCarried(apple);
    EXPECT_NE(SaidSoFar().find("tasty and ripe"), std::string::npos) << SaidSoFar();
}

TEST_F(EatingTest, FloorFoodThatWasNotEatenGoesBackToTheFloor) {
    PlaceItemAt(Player.pcx, Player.pcy, Food(kItemApple));
    Player.pcst = 2600;
    QueueKeys("a");
    ChooseFoodToEat();
    ASSERT_TRUE(HasItemsAt(Player.pcx, Player.pcy));
    EXPECT_EQ(ItemsAt(Player.pcx, Player.pcy)->next->item->id, kItemApple);
    EXPECT_EQ(Player.LastingActivity, 0);
    // With nothing chosen on the floor and nothing carried, nothing is eaten
    // and no time passes.
    Player.ActionTookTime = 1;
    QueueKeys("Z");
    ChooseFoodToEat();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.pcst, 2600);
}

TEST_F(EatingTest, NothingToEatTakesNoTime) {
    Player.ActionTookTime = 1;
    ForgetMessages();
    ChooseFoodToEat();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_NE(SaidSoFar().find("nothing to eat"), std::string::npos) << SaidSoFar();
    // An empty square of items is no food either.
    PlaceItemAt(Player.pcx, Player.pcy, CreateItem(kItemDagger));
    Player.ActionTookTime = 1;
    ChooseFoodToEat();
    EXPECT_EQ(Player.ActionTookTime, 0);
    // A cancelled choice from the backpack costs nothing.
    Carry(kItemApple);
    Player.ActionTookTime = 1;
    QueueKeys("Z");
    ChooseFoodToEat();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(CountBackpackItems(), 1);
}

// Food that may kill names the death before it strikes.
TEST_F(EatingTest, DeadlyFoodNamesTheDeathFirst) {
    struct Case {
        const char* what;
        Item* (*food)();
        const char* cause;
    };
    const Case cases[] = {
        {"spider bread", [] { return Food(kItemSpiderBread); }, "bread full of spiders"},
        {"an acid herb", [] { return Food(kItemBurnwort, kStatusCursed); }, "acid herb"},
        {"a gorgon", [] { return Corpse(kMonsterGorgon); }, "stone by eating a gorgon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player.pcr = kHuman;
        Player.PlayerHitPoints = 1;
        Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 1;
        SetDeathCause("nothing yet");
        Item* food = c.food();
        // The gorgon spares a hero of luck and magic one time in so many.
        for (int tries = 0; tries < 20 && !HeroIsDead(); ++tries) EatFood(food);
        EXPECT_TRUE(HeroIsDead());
        EXPECT_NE(std::string(DeathCause()).find(c.cause), std::string::npos) << DeathCause();
        DeleteItem(food);
    }
}

TEST_F(EatingTest, EveryKindOfFoodIsEatenAndAnythingElseIsAnInternalError) {
    int kinds = 0;
    for (int32_t type = 0; type < NUM_ITEM_TYPES; ++type) {
        if (TypeClass(type) != kClassFood) continue;
        ++kinds;
        Player.PlayerHitPoints = MaxHitPoints();
        Player.pcst = 1000;
        Item* food = type == kItemCorpse ? Corpse(kMonsterGoblin) : Food(type);
        EXPECT_EQ(EatFood(food), 1) << type;
        DeleteItem(food);
    }
    EXPECT_EQ(kinds, 40);
    Item* dagger = Food(kItemDagger);
    std::string console;
    SetConsoleOutput(&console);
    EXPECT_TRUE(EndsProgramWith([dagger] { EatFood(dagger); }, "Trying to eat an unknown food item (#0)."));
    SetConsoleOutput(nullptr);
    DeleteItem(dagger);
}

TEST_F(EatingTest, PoisonedFoodPoisonsAllButAMasterAssassin) {
    Item* bread = Food(kItemBread);
    bread->is_poisoned = 1;
    EatFood(bread);
    EXPECT_TRUE(IsPoisoned());
    EXPECT_GE(Player.PoisonInterval, 11);
    Player.PoisonInterval = Player.PoisonStrength = 0;
    Player.pcc = kAssassin;
    Player.pcl = 40;
    EatFood(bread);
    EXPECT_FALSE(IsPoisoned());
    DeleteItem(bread);
}

}  // namespace
}  // namespace varn::test
