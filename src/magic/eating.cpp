/*
 * Runs a meal from the choice of food to its effects. The command offers the ground first and then
 * the backpack; EatItem makes the refusals, spends the turns on a private copy of one portion and
 * passes it to EatFood, which finds the kind's function in a sorted table. Satiation in
 * Player.pcst is the state they share: EatFood adds the plain nutrition before the kind's function
 * runs, so those functions add just their extras. EatItem returns the eaten portion, or null when
 * nothing was eaten, and its caller then settles what happens to the original food.
 */
#include "magic/eating.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/fortune_cookies.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_menus.h"
#include "items/items_services.h"
#include "items/pick_up_drop.h"
#include "magic/corpses.h"
#include "magic/effects.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "world/shops.h"

namespace varn {

namespace {

constexpr Source kFromFood = Source::Of(SourceKind::Item);

// The context comes in by value, so a call names just the dice or attribute it needs, and the
// source and item are filled in here for each food effect alike.
EffectContext FromFood(const Item* food, EffectContext context) {
    context.source = kFromFood;
    context.item = EffectItem::Of(*food);
    return context;
}

// A value by the blessing of the food: cursed, uncursed, blessed.
template <class T>
T ByStatus(const Item* food, T cursed, T uncursed, T blessed) {
    // The order of the arguments is cursed, uncursed, blessed. They share one type, so swapped
    // values would compile without a word. A status that is neither blessed nor cursed counts as
    // uncursed.
    if (food->status == kStatusBlessed) return blessed;
    return food->status == kStatusCursed ? cursed : uncursed;
}

bool IsTrollOrOrc() { return Player.pcr == kTroll || Player.pcr == kOrc; }
// Higher states are hungrier, so a hero who is merely weak already passes this test.
bool IsStarving() { return SatiationState() >= kSatiationWeak; }

// The turns of a meal by its nutrition, from the richest down; below the
// last step a meal takes one turn.
struct MealStep {
    // The lowest nutrition that takes this many turns, itself included.
    int32_t from;
    int32_t turns;
};
// The rows must run from the richest down, because MealTurns takes the first that fits. With 100
// in front, a meal of 2000 would take 2 turns instead of 12.
constexpr MealStep kMealSteps[] = {{2000, 12}, {1000, 8}, {500, 4}, {100, 2}};

// Food lies on the square when it holds a heap with food in it.
bool FoodLiesAt(int x, int y) { return HasItemsAt(x, y) && !NoFoodAt(x, y); }

// The meal's state of satiation is the one the hero was last told of. A
// hero starving after it is left for the turn's upkeep to tell, which it
// would not once the state counted as told.
void NoteSatiationAfterMeal() {
    const int state = SatiationState();
    if (state != kSatiationStarving) Player.LastSatiationState = state;
}

// The backpack entry the food was, found again by its id and kind.
Item* BackpackEntryOf(int32_t uniqueId, int32_t type) {
    // The first node is the head of the list and holds no entry, so the search starts after it. A
    // missing list is treated as empty.
    for (ItemListNode* node = Backpack != nullptr ? Backpack->next : nullptr; node != nullptr; node = node->next)
        if (node->item != nullptr && node->item->unique_id == uniqueId && node->item->id == type) return node->item;
    // Null is a normal answer: the food may have left the backpack during the turns of the meal.
    return nullptr;
}

// The keeper of the open shop will not have his food eaten before it is paid.
void KeeperForbidsEating() {
    int kx = -1;
    int ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    // With no keeper to be found, the verb is taken from the ordinary shopkeeper's row, so there
    // is a type to look up in either case.
    const int32_t type = keeper != nullptr ? keeper->type : kMonsterShopkeeper;
    const char* verb = MonsterCryVerb(MonsterTypeRow(type).soundKind);
    const bool heard = keeper != nullptr && IsInView(kx, ky) && !IsDeaf();
    PrintMessage("%s %s: \"Take your hands off my food!\"", heard ? ShopkeeperName() : "Someone", verb);
}

// A corpse the hero will not eat, by what its monster was to him; false when
// he eats it.
bool RefusesCorpse(const Item* corpse) {
    // For a corpse, `special` holds the type of the monster it came from.
    const int32_t type = corpse->special;
    // An unknown type is turned away first, before the look-up of kin below or the later steps of
    // the meal use it.
    if (!CorpseHasBody(type)) {
        PrintMessage("*** This corpse is of no creature known (#%d); it is left alone.", static_cast<int>(type));
        return true;
    }
    // Hunger overrides some scruples and not others. A weak or starving hero eats a doppelganger,
    // and a dwarf in that state eats dwarves and orcs; but a hurthling still refuses his own kind,
    // and anyone but a troll refuses his double.
    switch (CorpseKinOf(type)) {
        case CorpseKin::Hurthling:
            if (Player.pcr != kHurthling) return false;
            PrintYouMessage("will not eat one of your own kind, even an enemy.");
            return true;
        case CorpseKin::Doppelganger:
            if (Player.pcr == kTroll || IsStarving()) return false;
            PrintYouMessage("will not eat something that looked so much like you.");
            return true;
        case CorpseKin::HeroDouble:
            if (Player.pcr == kTroll) return false;
            PrintYouMessage("will not eat yourself!");
            return true;
        case CorpseKin::Dwarf:
            if (Player.pcr != kDwarf || IsStarving()) return false;
            PrintYouMessage("would never eat one of your own kin!");
            return true;
        case CorpseKin::Orc:
            if (Player.pcr != kDwarf || IsStarving()) return false;
            PrintMessage("No self-respecting dwarf would eat an orc!");
            return true;
        case CorpseKin::None: break;
    }
    return false;
}

// ---- The kinds of food ----

using FoodEffect = void (*)(Item* portion, int32_t nutrition);

// Like the other functions that just print a line, this leaves the feeding to EatFood, which has
// added the nutrition already. It serves the bag of food as well.
void TravelRations(Item* portion, int32_t) {
    PrintMessage("%s", ByStatus(portion, "This food has gone sour.", "This food is not bad.", "This food is excellent!"));
}

void RawMeat(Item* portion, int32_t) {
    // This test comes before the one for orcs, so an orc who is a barbarian or beastfighter gets
    // the larger bonus. The bonus is on top of the meat's own nutrition.
    if (Player.pcr == kTroll || Player.pcc == kBeastfighter || Player.pcc == kBarbarian) {
        PrintMessage("Ah, raw meat! Delicious!");
        AddSatiation(ByStatus(portion, 500, 1000, 2000));
    } else if (Player.pcr == kOrc) {
        PrintMessage("Raw meat, just as you like it.");
        AddSatiation(ByStatus(portion, 250, 500, 1000));
    } else if (Player.pcr == kDrakeling) {
        PrintYouMessage("enjoy the taste of the raw meat.");
    } else {
        PrintYouMessage("did not like the raw meat.");
    }
}

void Apple(Item* portion, int32_t) {
    PrintMessage("%s", ByStatus(portion, "There is a worm in the apple!", "The apple is ripe and juicy.",
                                "The apple is tasty and ripe."));
    // Printed in addition to the line about the worm, not in place of it.
    if (portion->status == kStatusCursed && Player.pcr == kTroll) PrintMessage("The taste is excellent!");
}

void ElvenWaybread(Item*, int32_t) { PrintMessage("It tastes excellent and is very filling."); }

// Bread baked with live spiders in it: a dark elf's delight, anyone else's
// bane.
void SpiderBread(Item* portion, int32_t) {
    if (Player.pcr == kDarkElf) {
        PrintYouMessage("like it very much.");
        IdentifyItem(portion);
        // The scale runs backwards for a dark elf: a cursed loaf adds 2000, a blessed one 100.
        AddSatiation(ByStatus(portion, 2000, 1000, 100));
    } else if (Player.pcr == kTroll) {
        PrintMessage("Crunchy! There must be an insect in this bread.");
    } else {
        PrintMessage("Live spiders crawl out of the bread and bite you!");
        // Set before the harm, since the 2 to 6 points of 2d3 may kill a weakened hero.
        SetDeathCause("poisoned %sself with bread full of spiders", ObjectPronoun());
        ApplyEffect(Effect::Harm, FromFood(portion, {.dice = {2, 3}}));
        IdentifyItem(portion);
    }
}

void Corpse(Item* portion, int32_t nutrition) {
    // EatFood leaves out the nutrition of corpses, so it is added here, and just when EatCorpse
    // reports something other than 0.
    if (EatCorpse(portion) != 0) AddSatiation(nutrition);
}

void Wax(Item*, int32_t) { PrintMessage("It is like chewing gum."); }

void RoyalJelly(Item* portion, int32_t) {
    PrintMessage("It tastes sweet and rich.");
    // An unhurt hero skips the healing and its message; the rest of the jelly's effects still
    // follow.
    if (Player.PlayerHitPoints < MaxHitPoints()) {
        ApplyEffect(Effect::Heal, FromFood(portion, {.dice = {3, 4}}));
        PrintYouMessage("feel much better.");
    }
    if (Random(2) == 0) {
        ApplyEffect(Effect::GainAttribute, FromFood(portion, {.dice = Dice::Fixed(1), .attribute = kAppearance}));
        PrintMessage("Your scars smooth out.");
    }
    // The cure reports whether it did anything, so a healthy hero gets no message about an illness
    // he did not have. The poison below works the same way.
    if (ApplyEffect(Effect::CureIllness, FromFood(portion, {}))) PrintYouMessage("feel healthy again.");
    if (ApplyEffect(Effect::CurePoison, FromFood(portion, {}))) PrintMessage("The poison leaves your body.");
    // One or two scars fade, but the count stops at zero: a hero with one scar who rolls two ends
    // with none.
    Player.Scars = std::max(0, Player.Scars - 1 - Random(2));
}

void Sunleaf(Item* portion, int32_t nutrition) {
    // This comes on top of the nutrition EatFood has added. A herb of nutrition 500 feeds 550 in
    // all when cursed, 1000 uncursed and 2500 blessed. The product by 4 is made in 64 bits.
    const int64_t extra = ByStatus<int64_t>(portion, nutrition / 10, nutrition, 4 * static_cast<int64_t>(nutrition));
    PrintMessage("The herb swells in your stomach.");
    const int64_t floor = static_cast<int64_t>(StarvationLimit()) + 2;
    // AddSatiation takes a difference, so the target is worked out first and the present value
    // subtracted. A hero 300 below the starvation limit with 100 extra would reach just 200 below
    // it; he is lifted to the limit plus 2, a gain of 302.
    AddSatiation(std::max<int64_t>(floor, static_cast<int64_t>(Player.pcst) + extra) - Player.pcst);
    IdentifyItem(portion);
}

void Burnwort(Item* portion, int32_t) {
    int damage = ByStatus(portion, Dice{4, 10}, Dice{3, 8}, Dice{2, 6}).Roll();
    // The added 1 keeps a resistance value of 0 from dividing by zero. A roll of 17 against a
    // value of 2 gives 17 / 3 = 5, and a small roll can come down to 0, which is the strong
    // stomach below.
    if (HasProperty(kResistAcid)) damage /= AcidResistanceValue() + 1;
    PrintMessage("Your stomach burns!");
    if (damage == 0) {
        PrintYouMessage("have a strong stomach.");
    } else {
        SetDeathCause("dissolved %s insides with an acid herb", PossessivePronoun());
        ApplyEffect(Effect::Harm, FromFood(portion, {.dice = Dice::Fixed(damage)}));
    }
    IdentifyItem(portion);
}

// The herbs that cure: when the hero suffers what the herb cures, it works but
// one time in so many, fewer the fresher it is; either way it is known then.
struct Cure {
    // Asked before the herb acts; it decides between the attempt at a cure and the `nothingToCure`
    // line.
    bool (*suffers)();
    Effect cure;
    const char* cured;
    const char* failed;
    const char* nothingToCure;
};

// Shared by feverfew and snakeroot, which differ just in the row they pass. The herb fails one
// time in 10 when cursed, in 50 when uncursed and in 100 when blessed, so even a cursed one works
// nine times in ten.
void CuringHerb(Item* herb, const Cure& cure) {
    if (!cure.suffers()) {
        PrintMessage("%s", cure.nothingToCure);
    } else if (Random(ByStatus(herb, 10, 50, 100)) != 0) {
        ApplyEffect(cure.cure, FromFood(herb, {}));
        PrintMessage("%s", cure.cured);
    } else {
        PrintMessage("%s", cure.failed);
    }
    IdentifyItem(herb);
}

void Feverfew(Item* portion, int32_t) {
    CuringHerb(portion, {.suffers = IsIll, .cure = Effect::CureIllness, .cured = "You feel healthy again.",
                         .failed = "Your stomach feels cold.", .nothingToCure = "It tastes like ice."});
}

// The ache starts from the satiation after the root's own nutrition has been added, because
// EatFood does that first.
void Gnawroot(Item* portion, int32_t) { GetStomachAche(portion); }

void Sickweed(Item* portion, int32_t) {
    // Read before the effect: afterwards the hero may be ill from the herb itself, and the message
    // could not tell a new illness from a worse one.
    const bool ill = IsIll();
    ApplyEffect(Effect::Illness, FromFood(portion, {.dice = ByStatus(portion, Dice{10, 3}, Dice{20, 4}, Dice{50, 8})}));
    PrintYouMessage(ill ? "fall seriously ill." : "fall ill.");
    IdentifyItem(portion);
}

void HealAll(Item* portion, int32_t) {
    const Dice heal = ByStatus(portion, Dice{3, 4}, Dice{3, 8}, Dice{6, 10});
    if (Player.PlayerHitPoints < MaxHitPoints()) {
        ApplyEffect(Effect::Heal, FromFood(portion, {.dice = heal}));
        // The hit points are read again after the healing, so the message tells whether it was
        // enough.
        PrintMessage(Player.PlayerHitPoints < MaxHitPoints() ? "Your wounds heal partially." : "Your wounds heal.");
    } else {
        PrintMessage("It has a refreshing taste.");
    }
    IdentifyItem(portion);
}

void Snakeroot(Item* portion, int32_t) {
    CuringHerb(portion, {.suffers = IsPoisoned, .cure = Effect::CurePoison, .cured = "The poison leaves your body.",
                         .failed = "Your stomach itches.", .nothingToCure = "It tastes of mint."});
}

void Hemlock(Item* portion, int32_t) {
    struct Venom {
        int interval;
        int strength;
    };
    // The worse the herb, the stronger the poison and the shorter its interval: cursed is strength
    // 3 at interval 4, blessed strength 1 at interval 10.
    const Venom venom = ByStatus(portion, Venom{4, 3}, Venom{6, 2}, Venom{10, 1});
    // Must come before the effect, which could make IsPoisoned true. The effect is applied in
    // either case; this chooses the words alone.
    if (IsPoisoned() || HasProperty(kResistPoison)) {
        PrintMessage("Your stomach burns.");
    } else {
        PrintYouMessage("are poisoned!");
    }
    ApplyEffect(Effect::Poison, FromFood(portion, {.dice = Dice::Fixed(venom.strength),
                                                   .interval = Dice::Fixed(venom.interval)}));
    IdentifyItem(portion);
}

void FortuneCookie(Item* portion, int32_t) {
    PrintMessage("%s", ByStatus(portion, "It is a bit stale.", "It is not bad.", "It is very tasty."));
    ReadFortuneCookie();
}

void HealingLeaf(Item*, int32_t) { PrintMessage("It has almost no taste."); }
void Moss(Item*, int32_t) { PrintMessage("It is quite bitter."); }

void Root(Item* portion, int32_t) {
    PrintMessage("It tastes a little like mint.");
    // Each attribute is trained just while its value is at most 24 and its stored training at most
    // this. The two are judged apart, so a hero too tough to gain may still train willpower.
    constexpr int kMostTraining = 4999;
    if (EffectiveAttribute(kToughness) <= 24 && Player.AttributeTraining[kToughness] <= kMostTraining)
        ApplyEffect(Effect::TrainAttribute, FromFood(portion, {.dice = {5, 100, 200}, .attribute = kToughness}));
    if (EffectiveAttribute(kWillpower) <= 24 && Player.AttributeTraining[kWillpower] <= kMostTraining)
        ApplyEffect(Effect::TrainAttribute, FromFood(portion, {.dice = {50, 10}, .attribute = kWillpower}));
}

void Sausage(Item* portion, int32_t) {
    PrintMessage(portion->status == kStatusCursed ? "This sausage stinks!" : "This sausage is tasty.");
}

void Pie(Item* portion, int32_t) {
    // Trolls are handled first, so even a cursed pie leaves them disappointed and unharmed. Orcs
    // are exempt from the shock too and get the ordinary line.
    if (Player.pcr == kTroll) {
        PrintYouMessage("are disappointed: this pie is not made of hurthling.");
    } else if (portion->status == kStatusCursed && Player.pcr != kOrc) {
        PrintMessage("Horrors! This pie is made of hurthling!");
        ApplyEffect(Effect::Stun, FromFood(portion, {.dice = {2, 4}}));
    } else {
        PrintMessage("What a delightful cake!");
    }
}

void HurthlingBread(Item* portion, int32_t) {
    PrintMessage(portion->status == kStatusCursed ? "It tastes so-so." : "It has a pleasant, rich taste.");
}

void Bread(Item*, int32_t) { PrintMessage("It is a bit stale, but edible."); }
void FriedBat(Item*, int32_t) { PrintMessage("It tastes like fried chicken."); }
void FriedLizard(Item*, int32_t) { PrintMessage("The meat is soft and juicy."); }

// The ratlings' snacks turn every stomach but a troll's or an orc's, and
// worms even theirs.
void RatlingSnack(Item* portion, int32_t) {
    // The worm is tested along with the race, so it makes trolls and orcs vomit as well. Vomiting
    // returns before any other line and takes back none of the nutrition already added.
    if (!IsTrollOrOrc() || portion->id == kItemWormInOil) {
        PrintYouMessage("vomit.");
        return;
    }
    // The others have returned by now, so the monk meant here is a troll or an orc.
    PrintMessage(Player.pcc == kMonk ? "What a strangely magnificent taste!" : "It is almost tasteless.");
}

void Bone(Item*, int32_t) { PrintMessage("Crunch, crunch."); }

void Sweet(Item* portion, int32_t) {
    PrintMessage("It is too sweet.");
    // Sweets cost 50 points of toughness training; candy, below, has the same effect with 5.
    ApplyEffect(Effect::LoseTraining, FromFood(portion, {.dice = Dice::Fixed(50), .attribute = kToughness}));
}

void Candy(Item* portion, int32_t) {
    PrintMessage("It is sweet.");
    ApplyEffect(Effect::LoseTraining, FromFood(portion, {.dice = Dice::Fixed(5), .attribute = kToughness}));
}

void Melon(Item* portion, int32_t) {
    PrintMessage(portion->status == kStatusCursed ? "It has an unpleasant taste." : "It is very tasty.");
}

void DwarvenBread(Item*, int32_t nutrition) {
    if (Player.pcr != kDwarf) {
        PrintMessage("It is old, stale bread.");
        return;
    }
    PrintMessage("It is very tasty!");
    // Added to the normal nutrition, so a dwarf gets four times as much in all: a loaf of 400
    // feeds him 1600.
    AddSatiation(3 * static_cast<int64_t>(nutrition));
}

void DriedMeat(Item*, int32_t) { PrintMessage("This is not bad meat."); }
void FrogLegs(Item*, int32_t) { PrintMessage("They smell of slime."); }
void Seeds(Item*, int32_t) { PrintMessage("They are tasteless."); }

// The food table: one row per kind of food, in type order.
struct FoodRow {
    int32_t type;
    FoodEffect eat;
};

// A new kind of food needs a row at the place its id demands, since FoodRowOf searches by halves.
// A kind left out ends in the fatal error of EatFood.
constexpr FoodRow kFoodRows[] = {
    {.type = kItemTravelRation, .eat = TravelRations},
    {.type = kItemRawMeat, .eat = RawMeat},
    {.type = kItemApple, .eat = Apple},
    {.type = kItemElvenWaybread, .eat = ElvenWaybread},
    {.type = kItemSpiderBread, .eat = SpiderBread},
    {.type = kItemCorpse, .eat = Corpse},
    {.type = kItemWax, .eat = Wax},
    {.type = kItemRoyalJelly, .eat = RoyalJelly},
    {.type = kItemSunleaf, .eat = Sunleaf},
    {.type = kItemBurnwort, .eat = Burnwort},
    {.type = kItemFeverfew, .eat = Feverfew},
    {.type = kItemGnawroot, .eat = Gnawroot},
    {.type = kItemSickweed, .eat = Sickweed},
    {.type = kItemHealAll, .eat = HealAll},
    {.type = kItemSnakeroot, .eat = Snakeroot},
    {.type = kItemHemlock, .eat = Hemlock},
    {.type = kItemFortuneCookie, .eat = FortuneCookie},
    {.type = kItemHealingLeaf, .eat = HealingLeaf},
    {.type = kItemMoss, .eat = Moss},
    {.type = kItemRoot, .eat = Root},
    {.type = kItemSausage, .eat = Sausage},
    {.type = kItemPie, .eat = Pie},
    {.type = kItemHurthlingBread, .eat = HurthlingBread},
    {.type = kItemBread, .eat = Bread},
    {.type = kItemFriedBat, .eat = FriedBat},
    {.type = kItemFriedLizard, .eat = FriedLizard},
    {.type = kItemWormInOil, .eat = RatlingSnack},
    {.type = kItemRatsTail, .eat = RatlingSnack},
    {.type = kItemBoiledCockroach, .eat = RatlingSnack},
    {.type = kItemBone, .eat = Bone},
    {.type = kItemSweet, .eat = Sweet},
    {.type = kItemCandy, .eat = Candy},
    {.type = kItemMelon, .eat = Melon},
    {.type = kItemBagOfFood, .eat = TravelRations},
    {.type = kItemDwarvenBread, .eat = DwarvenBread},
    {.type = kItemDriedMeat, .eat = DriedMeat},
    {.type = kItemFreshMeat, .eat = DriedMeat},
    {.type = kItemFrogLegs, .eat = FrogLegs},
    {.type = kItemHealAllSeed, .eat = Seeds},
    {.type = kItemHerbSeed, .eat = Seeds},
};

// The comparison is strict, so two rows for one type fail the build just as a wrong order does.
constexpr bool FoodRowsAreInTypeOrder() {
    for (size_t i = 1; i < std::size(kFoodRows); ++i)
        if (kFoodRows[i - 1].type >= kFoodRows[i].type) return false;
    return true;
}
static_assert(FoodRowsAreInTypeOrder(), "every kind of food has one row, in type order");

const FoodRow* FoodRowOf(int32_t type) {
    const FoodRow* end = std::end(kFoodRows);
    // The search finds the first row whose type is not below the wanted one. That may be the next
    // kind or the end of the table, hence the test for an exact match.
    const FoodRow* row = std::lower_bound(std::begin(kFoodRows), end, type,
                                          [](const FoodRow& r, int32_t t) { return r.type < t; });
    return row != end && row->type == type ? row : nullptr;
}

// Floor food: the guardian of a hoard may forbid it; one portion is taken off
// the heap, where the hero's hands touch it, and goes back when it was not
// eaten.
void EatFromFloor(Item* chosen) {
    const int x = Player.pcx;
    const int y = Player.pcy;
    if (GuardianForbidsAction("eat", 0)) return;
    // The copy names what to take off the heap and is then the hero's to hold. It must be made
    // first, because `chosen` may not outlive the taking.
    Item* portion = CopyItem(chosen);
    portion->quantity = 1;
    TakeItemsFromHeap(x, y, portion);  // `chosen` may be gone from here on
    // Done here while the portion is in hand; EatItem leaves this step out for floor food, so it
    // is not done twice.
    SpoilByPoisonHands(portion);
    Player.LastingActivity = 1;
    Item* eaten = EatItem(portion, FoodFrom::Floor);
    Player.LastingActivity = 0;
    NoteSatiationAfterMeal();
    if (eaten != nullptr) {
        // There are two objects to free: the copy EatItem made and ate, and the portion that was
        // lifted off the heap.
        DeleteItem(eaten);
        DeleteItem(portion);
    } else {
        // The position is read anew rather than taken from `x` and `y`, so the portion lands where
        // the hero now stands.
        PlaceItemAt(Player.pcx, Player.pcy, portion);
    }
}

}  // namespace

int32_t MealTurns(int32_t nutrition) {
    // The first step reached wins: 1000 takes 8 turns, 999 takes 4, and 99 falls through to a
    // single turn.
    for (const MealStep& step : kMealSteps)
        if (nutrition >= step.from) return step.turns;
    return 1;
}

void EatCommand() {
    ChooseFoodToEat();
    StatusAllDirty = 1;
}

void ChooseFoodToEat() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    const bool packHasFood = !BackpackHasNoFood();
    // With no food in either place the command ends before any menu opens, and takes no time.
    if (!packHasFood && !FoodLiesAt(x, y)) {
        PrintYouMessage("have nothing to eat.");
        Player.ActionTookTime = 0;
        return;
    }
    if (FoodLiesAt(x, y)) {
        const int32_t n = ChooseItemFromList(ItemsAt(x, y), "What do you want to eat from the ground?", kClassFood);
        RestoreScreenAfterMenu();
        // Without a choice from the ground the function goes on to the backpack, so declining the
        // heap does not end the command.
        Item* chosen = n >= 0 ? ListItem(ItemsAt(x, y), n) : nullptr;
        if (chosen != nullptr) {
            EatFromFloor(chosen);
            return;
        }
    }
    // Reached when the hero turned down the food on the ground and carries none himself.
    if (!packHasFood) {
        PrintYouMessage("have nothing to eat.");
        Player.ActionTookTime = 0;
        return;
    }
    const int32_t n = ChooseItemFromBackpack("What do you want to eat?", kClassFood);
    RestoreScreenAfterMenu();
    Item* food = n >= 0 ? BackpackItem(n) : nullptr;
    if (food == nullptr) {
        Player.ActionTookTime = 0;
        return;
    }
    // The stack stays in the backpack throughout the meal; nothing is taken from it until the
    // portion has been eaten.
    Item* eaten = EatItem(food, FoodFrom::Backpack);
    NoteSatiationAfterMeal();
    if (eaten == nullptr) return;
    // `food` may no longer be valid after the turns of the meal, so the entry is found again by
    // the id the portion copied from it. When it is gone, nothing more is taken.
    if (Item* entry = BackpackEntryOf(eaten->unique_id, eaten->id)) TakeFromBackpackEntry(entry, 1);
    DeleteItem(eaten);
}

// The refusals all come before the portion is copied, so they can return null with nothing to
// clean up. A portion that is returned belongs to the caller, who must delete it.
Item* EatItem(Item* food, FoodFrom from) {
    // The menus let the player change their filter, so anything may be chosen.
    if (ItemClass(food) != kClassFood) {
        PrintYouMessage("cannot eat %s.", DescribeItemWithArticle(food));
        return nullptr;
    }
    if (food->unpaid && IsShopAt(Player.pcx, Player.pcy) && IsShopOpen()) {
        KeeperForbidsEating();
        return nullptr;
    }
    // Floor food met the hands as it was taken off the heap; once is enough.
    if (from == FoodFrom::Backpack && HasCorruption(kCorruptionPoisonHands) &&
        TypeAtBodyPart(kSlotGauntlets) != kItemThickGloves && ItemClass(food) == kClassFood)
        food->status = kStatusCursed;
    if (food->id == kItemCorpse && RefusesCorpse(food)) return nullptr;
    // Trolls alone get past this, which is why the function for bones has no case for other races.
    if (food->id == kItemBone && Player.pcr != kTroll) {
        PrintMessage("The bone is too hard for you.");
        return nullptr;
    }
    if (Player.pcst > kStuffedAbove) {
        PrintYouMessage("are too full to swallow anything more.");
        return nullptr;
    }
    const int32_t turns = MealTurns(ItemNutrition(food));
    // Noted now because the backpack entry may disappear while the turns pass, and `food` must not
    // be read then.
    const int32_t uniqueId = food->unique_id;
    const int32_t type = food->id;
    Item* portion = CopyItem(food);
    portion->quantity = 1;
    // In the wilderness the meal is eaten at once: no turns are spent here and it cannot be
    // interrupted.
    if (CurrentLevelType() == kLevelTypeWilderness) {
        PrintYouMessage("eat the %s.", DescribeItem(portion));
    } else {
        PrintYouMessage("start eating the %s.", DescribeItem(portion));
        if (portion->id == kItemCorpse) EnrageMonstersOfType(portion->special);
        const std::string question = FormatString("go on eating the %s", DescribeItem(portion));
        // Hunger rests while the meal's turns pass. It has to be switched on again before the test
        // for an interruption, or a meal cut short would leave it off.
        SetHungerActive(0);
        Player.LastingActivity = 1;
        SpendActivityTurns(turns, question.c_str());
        Player.LastingActivity = 0;
        SetHungerActive(1);
        // Any of the three ends the meal uneaten: an interruption, an activity that ended early,
        // or the end of the game. The flag is read before the next line clears it.
        const bool cut = Player.InterruptActivity || Player.ActivityEnded || Player.GameEndCode != kGameGoesOn;
        Player.InterruptActivity = 0;
        if (cut) {
            // The copy is the only thing thrown away. The hero gains no nutrition, and the food
            // itself stays whole.
            DeleteItem(portion);
            return nullptr;
        }
        PrintYouMessage("finish eating the %s.", DescribeItem(portion));
    }
    EatFood(portion);
    if (portion->id == kItemCorpse && CorpseTurnsToStone(portion->special)) AddItemToBackpack(CreateItem(kItemStone));
    // What the meal revealed passes to the food, which the meal's turns may have taken away.
    Item* chosen = from == FoodFrom::Floor ? food : BackpackEntryOf(uniqueId, type);
    if (chosen != nullptr) {
        // The effects identify the portion, which is a copy. Without these lines the rest of the
        // stack would stay unknown after the hero had tasted it.
        chosen->status_known = portion->status_known;
        chosen->status = portion->status;
        chosen->known = portion->known;
    }
    return portion;
}

int EatFood(Item* portion) {
    const FoodRow* row = FoodRowOf(portion->id);
    // The lines below use `row` without another test, so they rely on FatalError not returning.
    if (row == nullptr) FatalError("Trying to eat an unknown food item (#%d).", static_cast<int>(portion->id));
    const int32_t nutrition = ItemNutrition(portion);
    // Corpses are left out because their own function decides whether they feed the hero. For the
    // rest this must come before the effect, as Sunleaf and the stomach ache work from the new
    // satiation.
    if (portion->id != kItemCorpse) AddSatiation(nutrition);
    row->eat(portion, nutrition);
    // Any nonzero amount has the same effect; this is the mark that dipping food into poison
    // leaves. It comes on top of what the food itself did.
    if (portion->is_poisoned != 0) {
        PrintMessage("This food was poisoned!");
        ApplyEffect(Effect::Poison, FromFood(portion, {.dice = {1, 4}, .interval = {1, 6, 10}}));
    }
    return 1;
}

void GetStomachAche(Item* food) {
    const int state = SatiationState();
    // The ache pushes the hero 4, 2 or 1 states towards hunger for cursed, uncursed or blessed
    // food, but no further than weak. Two states short of weak, a cursed root gives weak, not two
    // states beyond it.
    const int target = std::min<int>(kSatiationWeak, state + ByStatus(food, 4, 2, 1));
    IdentifyItem(food);
    PrintMessage("Your stomach aches.");
    if (state == kSatiationWeak) {
        // There is no state to fall to within the limit, so a hero who is weak already loses a
        // flat 20 points.
        AddSatiation(-20);
    } else if (state < kSatiationWeak) {
        // As if the satiation fell one at a time until the target state:
        // straight to the most of that state. A starving hero has no
        // hungrier state left and loses nothing.
        Player.pcst = std::min(Player.pcst, HighestSatiationOf(target));
    }
}

}  // namespace varn
