/*
 * Holds what each potion type does when it is drunk and when it breaks on a monster. kPotionRows
 * joins a type to its two handlers: DrinkPotion looks up the row and calls the drink handler on
 * the hero, and PotionHitsTarget finds the monster, provokes it where the row is not calming, and
 * then calls the shatter handler. Handlers work partly through PotionEffect, which sends an effect
 * through the shared effect table, and partly by changing the hero or the monster directly. An
 * effect can remove or replace a monster, so a Shattering carries its id for a fresh lookup. The
 * last functions swap attributes, raise them for a time, teach skills and list the table's types.
 */
#include "magic/potions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/pools.h"
#include "dungeon/rooms.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/effects.h"
#include "magic/spells.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_growth.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/combat.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skill_training.h"
#include "player/skills.h"
#include "world/shops.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "core/status_flags.h"

namespace varn {

namespace {

// PotionEffect stamps this on each effect it sends. Damage dealt to a monster directly, as by holy
// water, names the hero as its source instead.
constexpr Source kFromPotion = Source::Of(SourceKind::Item);

// Regeneration intervals stay within these turns, however much troll blood
// or raw mana is drunk.
constexpr int32_t kFastestRegeneration = 5;
constexpr int32_t kSlowestRegeneration = 200;
// Heals that a blessed potion of healing or greater healing gives at once.
constexpr int kBlessedHeal = 333;
// A skill drawn at 100 is drawn again, this many draws in all.
constexpr int kSkillDraws = 11;
// The potion of change draws the new kind of a monster at most this often;
// when every draw gives the old kind, a goblin becomes a kobold and any other
// monster a goblin.
constexpr int kChangeDraws = 100;
// Draws of the second attribute the potion of change swaps.
constexpr int kSwapDraws = 1000;
// A monster as slow as this is not slowed further.
constexpr int16_t kSlowestMonster = 1;

// The three forms of ByStatus treat whatever is neither cursed nor blessed as uncursed. All three
// arguments are evaluated before the choice, so a roll must not be passed in: callers choose a
// dice text or a Dice and roll the chosen one, or the two other rolls would be drawn as well.
int ByStatus(const Item& potion, int cursed, int uncursed, int blessed) {
    if (potion.status == kStatusCursed) return cursed;
    return potion.status == kStatusBlessed ? blessed : uncursed;
}
Dice ByStatus(const Item& potion, Dice cursed, Dice uncursed, Dice blessed) {
    if (potion.status == kStatusCursed) return cursed;
    return potion.status == kStatusBlessed ? blessed : uncursed;
}
const char* ByStatus(const Item& potion, const char* cursed, const char* uncursed, const char* blessed) {
    if (potion.status == kStatusCursed) return cursed;
    return potion.status == kStatusBlessed ? blessed : uncursed;
}
// 1-10 turns for a cursed potion, 10-29 for an uncursed, 20-49 for a blessed one.
int SpeedTurns(const Item& potion) { return ByStatus(potion, 1, 10, 20) + Random(ByStatus(potion, 10, 20, 30)); }
bool Cursed(const Item& potion) { return potion.status == kStatusCursed; }
bool Blessed(const Item& potion) { return potion.status == kStatusBlessed; }

// Callers widen one operand to 64 bits before they add, so the sum cannot overflow before it is
// clamped back.
int32_t Clamped(int64_t v, int64_t low, int64_t high) { return static_cast<int32_t>(std::clamp(v, low, high)); }

// The effect lands through its row, from the potion.
bool PotionEffect(Effect effect, const Item& potion, EffectContext context) {
    // Works on its own copy of the context and overwrites the source and the item, so handlers
    // fill in only what differs. A handler that names no target lands on the hero, the default;
    // the shatter handlers therefore have to name their monster or square.
    context.source = kFromPotion;
    context.item = EffectItem::Of(potion);
    return ApplyEffect(effect, context);
}

bool SeesOwnSquare() { return IsInView(Player.pcx, Player.pcy); }
void Identify(Item& potion) { IdentifyItem(&potion); }

// Ends the illness by clearing its timer directly, without going through the effect table.
void EndIllness() {
    Player.ConditionTimers[kTimerIll] = 0;
    StatusAllDirty = 1;
}

// A potion's change of an attribute, up or down.
void ChangeAttributeBy(const Item& potion, int attribute, int amount) {
    // The effects for gain and loss are told a positive amount, so the sign picks the effect: -2
    // becomes LoseAttribute with a fixed 2. An amount of 0 goes out as a gain of nothing.
    if (amount >= 0)
        PotionEffect(Effect::GainAttribute, potion, {.dice = Dice::Fixed(amount), .attribute = attribute});
    else
        PotionEffect(Effect::LoseAttribute, potion, {.dice = Dice::Fixed(-amount), .attribute = attribute});
}

// Splits the sign as ChangeAttributeBy does, but for training: an amount of -6 goes out as
// LoseTraining with a fixed 6.
void TrainAttributeBy(const Item& potion, int attribute, int amount) {
    if (amount >= 0)
        PotionEffect(Effect::TrainAttribute, potion, {.dice = Dice::Fixed(amount), .attribute = attribute});
    else
        PotionEffect(Effect::LoseTraining, potion, {.dice = Dice::Fixed(-amount), .attribute = attribute});
}

// Here the sign is kept: the potion of cure corruption passes negative points to the same effect.
void CorruptBy(const Item& potion, int points) {
    PotionEffect(Effect::Corruption, potion, {.dice = Dice::Fixed(points)});
}

// The amount of the attribute and potential potions: a cursed one takes more
// from a hero who is cursed or doomed.
int AttributePotionAmount(const Item& potion) {
    // For a cursed potion the two misfortunes add up: -1 for an ordinary hero, -2 for a cursed
    // one, -3 for a doomed one and -4 for one who is both.
    if (!Cursed(potion)) return Blessed(potion) ? 2 : 1;
    int amount = HasProperty(kCursed) ? -2 : -1;
    if (HasProperty(kDoomed)) amount -= 2;
    return amount;
}

// Declared ahead because the handler types name them while the row itself stores such handlers.
struct PotionRow;
struct Shattering;
using DrinkHandler = void (*)(Item& potion, const PotionRow& row);
using ShatterHandler = void (*)(const Shattering& at, Monster* m, const PotionRow& row);

// A row of the potion table: the type, the attribute of the attribute
// families, what drinking it does (none: it cannot be drunk), what it does to
// a monster it shatters on, and whether it leaves that monster calm.
struct PotionRow {
    int32_t type;
    // Used as an index by DrinkAttribute, DrinkPotential and DrinkTemporaryRaise, so a row with
    // one of these must set it; -1 would read outside the attribute arrays.
    int attribute = -1;
    DrinkHandler drink = nullptr;
    // Must be set in each row; the static_assert below the table stops the build otherwise, and
    // PotionHitsTarget calls it without a test.
    ShatterHandler shatter = nullptr;
    bool calming = false;
};

// ---- Drinking ----

bool AtFullHitPoints() { return Player.PlayerHitPoints >= MaxHitPoints(); }

// A healing potion heals at least a point and never past the maximum; the
// hero healed whole stops bleeding.
void HealBy(const Item& potion, int heal) {
    // Takes the room at the moment of the call: 18 of 20 hit points and a heal of 9 give 2.
    // Whoever also raises the maximum has to do so before calling this, so that the new points are
    // filled too.
    const int room = MaxHitPoints() - Player.PlayerHitPoints;
    PotionEffect(Effect::Heal, potion, {.dice = Dice::Fixed(std::max(1, std::min(heal, room)))});
}

void DrinkLightHealing(Item& p, const PotionRow&) {
    // The tasting branch returns before Identify, so a hero in full health does not learn what he
    // drank.
    if (AtFullHitPoints()) {
        PrintMessage("The potion tastes pleasant.");
        if (Blessed(p)) {
            if (Random(3) == 0) AddMaxHitPointsBonus(1);
            EndIllness();
        }
        return;
    }
    // The roll is 4 to 10: a cursed potion gives 2 to 5 of it, a blessed one 8 to 20.
    int heal = RollDice("2d4+2");
    if (Cursed(p)) {
        PrintYouMessage("feel a little better.");
        heal /= 2;
    } else if (!Blessed(p)) {
        PrintYouMessage("feel a little better.");
        // An uncursed potion ends the illness five times in six.
        if (Random(6) != 0) EndIllness();
    } else {
        if (Random(3) == 0) AddMaxHitPointsBonus(1);
        PrintYouMessage("feel better.");
        heal *= 2;
        EndIllness();
    }
    HealBy(p, heal);
    p.known = 1;
    Identify(p);
}

// At full hit points the two stronger healing potions only taste; a blessed
// one still raises the maximum, and ends an illness as an uncursed one may.
void TasteHealing(const Item& p, const char* taste, const char* bonusDice) {
    PrintMessage("%s", taste);
    if (Blessed(p)) AddMaxHitPointsBonus(RollDice("%s", bonusDice));
    // The random number is drawn for an uncursed potion alone; the blessed and the cursed one are
    // settled before it.
    if (Blessed(p) || (!Cursed(p) && Random(2) == 0)) EndIllness();
}

void DrinkHealing(Item& p, const PotionRow&) {
    if (AtFullHitPoints()) {
        TasteHealing(p, "The potion tastes refreshing.", "1d2");
        return;
    }
    int heal = RollDice("3d8+3");
    // The cursed potion returns early: it heals 3 to 13 points, ends no illness and is not
    // identified.
    if (Cursed(p)) {
        PrintYouMessage("feel a little better.");
        HealBy(p, heal / 2);
        return;
    }
    if (!Blessed(p)) {
        PrintYouMessage("feel better and livelier.");
        if (Random(2) == 0) EndIllness();
    } else {
        // The maximum grows before HealBy measures the room, so a blessed potion fills the added
        // points as well.
        AddMaxHitPointsBonus(RollDice("1d2"));
        EndIllness();
        // Replaces the roll made above. HealBy cuts it to what is missing, so it heals a hero
        // whole unless he lacks more than 333 points.
        heal = kBlessedHeal;
        PrintYouMessage("feel great!");
    }
    HealBy(p, heal);
    Identify(p);
}

void DrinkGreaterHealing(Item& p, const PotionRow&) {
    if (AtFullHitPoints()) {
        TasteHealing(p, "The potion tastes incredibly fresh.", "1d3");
        return;
    }
    int heal = RollDice("10d10+10");
    // Identified before the blessing is looked at, so the cursed potion, which heals 10 to 55
    // points, is recognised too.
    Identify(p);
    if (Cursed(p)) {
        heal /= 2;
        PrintYouMessage("feel your wounds heal.");
    } else if (!Blessed(p)) {
        PrintYouMessage("feel healed and refreshed.");
        if (Random(2) == 0) EndIllness();
    } else {
        AddMaxHitPointsBonus(RollDice("1d3"));
        EndIllness();
        heal = kBlessedHeal;
        PrintYouMessage("feel wonderful!");
    }
    HealBy(p, heal);
}

// Poison and lamp oil: the blessed one, and any to a master assassin, only
// tastes of what it is.
void DrinkPoisonous(Item& p, const char* taste, const char* deathCause) {
    // Returns before any damage and without identifying the potion, though the message hints at
    // its nature.
    if (Blessed(p) || ClassRuleHolds(ClassRule::AssassinPoisonProof)) {
        PrintMessage("This seems to be poison.");
        return;
    }
    PrintMessage("%s", taste);
    // Set before the damage, because these very points may kill the hero and the cause must
    // already stand.
    SetDeathCause("%s", deathCause);
    HurtPlayer(RollDice("3d3"));
    // A cursed drink poisons with 4 points and 5 turns between the bites, any other with 2 points
    // and 10 turns.
    PotionEffect(Effect::Poison, p,
                 {.dice = Dice::Fixed(Cursed(p) ? 4 : 2), .interval = Dice::Fixed(Cursed(p) ? 5 : 10)});
    Identify(p);
}

void DrinkPoison(Item& p, const PotionRow&) { DrinkPoisonous(p, "This is poison!", "drank a poisonous cocktail"); }
void DrinkLampOil(Item& p, const PotionRow&) {
    DrinkPoisonous(p, "Yuck! This is lamp oil!", "died of drinking machine oil");
}

void DrinkBooze(Item& p, const PotionRow&) {
    // One number drives the drink: drunkenness lasts twice the units. A cursed one gives an orc 30
    // to 59 units, so 60 to 118 turns; anyone else gets 6 to 11 units, so 12 to 22 turns, and is
    // blind for as many turns as there are units.
    int units = 0;
    if (Cursed(p)) {
        if (Player.pcr == kOrc) {
            PrintMessage("Vodka! Just like the one at home.");
            units = 30 + Random(30);
        } else {
            PrintMessage("Urgh! This is orcish moonshine!");
            // Told while the hero can still see his square, before the blindness lands.
            if (SeesOwnSquare()) PrintMessage("Everything swims before your eyes.");
            units = 6 + Random(6);
            PotionEffect(Effect::Blind, p, {.dice = Dice::Fixed(units)});
        }
    } else if (!Blessed(p)) {
        PrintMessage("This is dwarven beer. Strong stuff!");
        units = 15 + Random(15);
    } else {
        PrintMessage("This is elven wine, sweet and heady.");
        units = 30 + Random(30);
    }
    PotionEffect(Effect::Drunkenness, p, {.dice = Dice::Fixed(2 * units)});
    Identify(p);
}

void DrinkWater(Item& p, const PotionRow&) {
    PrintMessage("%s", ByStatus(p, "This tastes like dirty water from a puddle.", "This tastes like ordinary water.",
                                "This tastes like pure spring water."));
    Identify(p);
}

void DrinkCarrotJuice(Item& p, const PotionRow&) {
    PrintMessage("This looks like carrot juice.");
    // This is the N of a one in N roll for a whole point of Perception at the end: 10 for an
    // uncursed juice, 5 for a cursed one, where the point is lost, and 20 for a blessed one.
    int chance = 10;
    if (Cursed(p)) {
        PrintMessage("It tastes of rotten carrots.");
        TrainAttributeBy(p, kPerception, -6);
        chance = 5;
    } else if (!Blessed(p)) {
        TrainAttributeBy(p, kPerception, 1);
    } else {
        TrainAttributeBy(p, kPerception, 6);
        chance = 20;
        // Read after the training above, so a training that lifts Perception over 19 also ends
        // this bonus. A chance of 1 makes the later roll certain, since Random(1) can give nothing
        // but 0.
        if (EffectiveAttribute(kPerception) <= 19) {
            chance = 1;
            if (SeesOwnSquare())
                PrintMessage("Your vision improves.");
            else
                PrintMessage("Your eyes itch.");
        }
    }
    Identify(p);
    Room* room = RoomAt(Player.pcx, Player.pcy);
    // The feature takes the place of the ordinary roll and ignores the blessing: even a cursed
    // juice earns the 5 points here. It is cleared before the gain, so a second juice in the same
    // room falls back to the roll.
    if (room != nullptr && room->permanent_feature == kRoomFeatureCarrotScent) {
        // The scent of carrots in the room makes the juice work wonders, once.
        PrintMessage("Your sight becomes much sharper!");
        room->permanent_feature = kRoomFeatureNone;
        ChangeAttributeBy(p, kPerception, 5);
        Player.ConditionTimers[kTimerBlind] = 0;
        StatusAllDirty = 1;
    } else if (Random(chance) == 0) {
        ChangeAttributeBy(p, kPerception, Cursed(p) ? -1 : 1);
    }
}

void DrinkInvisibility(Item& p, const PotionRow&) {
    if (Cursed(p)) {
        if (!IsBlind() && SeesOwnSquare()) PrintYouMessage("suddenly see nothing!");
        // One time in ten the blindness is 50d20 turns, 50 to 1000, otherwise 10d10, 10 to 100.
        // This way out does not identify the potion.
        PotionEffect(Effect::Blind, p, {.dice = Random(10) == 0 ? Dice{50, 20} : Dice{10, 10}});
        return;
    }
    // The blindness is lifted and the view rebuilt first, because the message below asks whether
    // the hero sees his own square. IsBlind is asked again after clearing the timer, so the good
    // news is told only when it is true.
    if (Blessed(p) && IsBlind()) {
        Player.ConditionTimers[kTimerBlind] = 0;
        StatusAllDirty = 1;
        if (!IsBlind()) PrintYouMessage("can see again.");
        UpdateFieldOfView();
    }
    // The message has to come before the effect, which would make IsInvisible true and silence it.
    if (!IsInvisible() && SeesOwnSquare()) {
        if (Blessed(p))
            PrintYouMessage("become invisible!");
        else if (HasProperty(kSeeInvisible))
            PrintYouMessage("see your body more clearly for a moment.");
        else
            PrintYouMessage("can no longer see your body!");
    }
    PotionEffect(Effect::Invisibility, p, {.dice = Blessed(p) ? Dice{20, 10} : Dice{5, 10}});
    MarkPlayerSquare();
    Identify(p);
}

void DrinkBalance(Item& p, const PotionRow&) {
    int values[kAttributeCount];
    int sum = 0;
    // All values are read before the first change, so that no change shifts the average under the
    // ones that follow.
    for (int i = 0; i < kAttributeCount; ++i) sum += values[i] = EffectiveAttribute(i);
    // Nine attributes with a sum of 103 average 11, as the division drops the rest; a cursed
    // potion aims at 8, a blessed one at 14. The higher aim leaves more attributes below it, and
    // so more gains than losses. Each attribute moves by at most one point, and one equal to the
    // aim stays.
    const int average = std::max(1, sum / kAttributeCount + ByStatus(p, -3, 0, 3));
    for (int i = 0; i < kAttributeCount; ++i) {
        if (values[i] < average) ChangeAttributeBy(p, i, 1);
        if (values[i] > average) ChangeAttributeBy(p, i, -1);
    }
    PrintYouMessage("feel more evenly developed.");
    Identify(p);
}

void DrinkChange(Item& p, const PotionRow&) {
    // The swaps are independent, so with three or five of them a later one may undo an earlier
    // one.
    for (int n = ByStatus(p, 5, 3, 1); n > 0; --n) SwapTwoAttributes();
    PrintYouMessage("feel a change come over you.");
    Identify(p);
}

void GainAttributeWithMessage(const Item& p, int attribute) {
    ChangeAttributeBy(p, attribute, 1);
    PrintMessage("%s.", AttributeGainMessage(attribute));
}

void DrinkGainAttributes(Item& p, const PotionRow&) {
    // A cursed potion takes a point from one random attribute and returns unidentified. An
    // uncursed one gives a point to one attribute, a blessed one to each of them.
    if (Cursed(p)) {
        const int i = Random(kAttributeCount);
        ChangeAttributeBy(p, i, -1);
        PrintMessage("%s.", AttributeLossMessage(i));
        return;
    }
    if (Blessed(p)) {
        for (int i = 0; i < kAttributeCount; ++i) GainAttributeWithMessage(p, i);
    } else {
        GainAttributeWithMessage(p, Random(kAttributeCount));
    }
    Identify(p);
}

void DrinkLiteracy(Item& p, const PotionRow&) {
    // A slot of -1 marks a skill the hero does not have. He then learns it at 40 to 69 whatever
    // the blessing, and the training is added once the skill exists.
    if (SkillSlot(kSkillLiteracy) == -1) {
        PrintYouMessage("penetrate the secrets of reading and writing!");
        LearnSkill(kSkillLiteracy, 40 + Random(30));
        AddSkillTraining(kSkillLiteracy, 10 + Random(10));
        return;
    }
    PrintYouMessage("grow wiser.");
    // A hero who can already read trains Learning instead, and even a cursed potion trains it
    // upward, by 20.
    TrainAttributeBy(p, kLearning, ByStatus(p, 20, 100, 500));
}

void DrinkAttribute(Item& p, const PotionRow& row) {
    const int a = row.attribute;
    const int amount = AttributePotionAmount(p);
    PrintMessage("%s!", amount < 0 ? AttributeLossMessage(a) : AttributeGainMessage(a));
    // Kept from before the change, because the effect may move the maximum by itself and the shift
    // must be counted once. Value 12 with potential 15 and a blessed potion become 14 and 17; a
    // potential of 98 stops at 99.
    const int potential = Player.MaxAttributes[a];
    ChangeAttributeBy(p, a, amount);
    // The potential moves with the value, never past 99 nor below the value.
    Player.MaxAttributes[a] =
        std::max(Player.CurrentAttributes[a], std::min<int>(kMaxAttributeValue, potential + amount));
    Identify(p);
}

void DrinkPotential(Item& p, const PotionRow& row) {
    const int a = row.attribute;
    const int amount = AttributePotionAmount(p);
    // A reference, so the assignment at the end writes the hero's maximum. The message is chosen
    // before that, while the old potential is still there to compare.
    int32_t& potential = Player.MaxAttributes[a];
    const int32_t current = Player.CurrentAttributes[a];
    // A fall is told only when there is room above the current value, a rise only below the
    // highest value; otherwise the potion is tasteless and stays unidentified.
    if (amount < 0 && potential > current) {
        PrintMessage("The potential of your %s decreases.", AttributeName(a));
        Identify(p);
    } else if (amount > 0 && potential < kMaxAttributeValue) {
        PrintMessage("The potential of your %s increases.", AttributeName(a));
        Identify(p);
    } else {
        PrintMessage("This potion is completely tasteless.");
    }
    // The value is the floor of the potential: with value 12 and potential 13, an amount of -4
    // leaves 12 and not 9. In the tasteless case the bounds leave nothing to change.
    potential = std::max(current, std::min<int32_t>(kMaxAttributeValue, potential + amount));
    MarkAttributeDirty(a);
}

void DrinkTemporaryRaise(Item& p, const PotionRow& row) { RaiseAttributeByPotion(&p, row.attribute); }

void DrinkYouth(Item& p, const PotionRow&) {
    // A hero who carries no added years gets nothing, not even the ageing of a cursed potion.
    if (Player.AddedYears == 0) {
        PrintYouMessage("feel nothing special.");
        return;
    }
    // Negative years mean ageing. A cursed potion adds 2 to 12 years, an uncursed one takes 2 to
    // 12 away, a blessed one 3 to 24.
    const int years = Cursed(p) ? -RollDice("2d6") : RollDice("%s", Blessed(p) ? "3d8" : "2d6");
    const int before = AgeCategory();
    if (years >= 0)
        PotionEffect(Effect::Youth, p, {.dice = Dice::Fixed(years)});
    else
        PotionEffect(Effect::Ageing, p, {.dice = Dice::Fixed(-years)});
    Identify(p);
    // A change of age category tells itself.
    if (AgeCategory() == before) PrintYouMessage("%s", years >= 0 ? "became younger." : "became older.");
}

void DrinkLongevity(Item& p, const PotionRow&) {
    // Shifts the age limit, not the age: down by 1 to 4 years for a cursed potion, up by 2 to 12
    // for an uncursed one and by 4 to 32 for a blessed one. The limit stops at 0. The potion is
    // not identified.
    const int change = Cursed(p) ? -RollDice("1d4") : RollDice("%s", Blessed(p) ? "4d8" : "2d6");
    Player.MaximumAge = Clamped(static_cast<int64_t>(Player.MaximumAge) + change, 0, INT32_MAX);
    PrintYouMessage("%s", change < 0 ? "feel that you will age sooner." : "feel that you will not age so soon.");
}

void DrinkBlindness(Item& p, const PotionRow&) {
    if (Blessed(p)) {
        Player.ConditionTimers[kTimerBlind] = 0;
        StatusAllDirty = 1;
        UpdateFieldOfView();
        if (SeesOwnSquare()) PrintMessage("Your sight clears.");
        return;
    }
    // Asked before the blindness lands. A hero who could not see his square anyway notices
    // nothing, so the potion is not identified for him, though the effect still comes.
    if (SeesOwnSquare()) {
        Identify(p);
        PrintYouMessage("suddenly see nothing!");
    }
    PotionEffect(Effect::Blind, p, {.dice = Cursed(p) ? Dice{20, 10} : Dice{10, 10}});
}

void DrinkDeafness(Item& p, const PotionRow&) {
    if (Blessed(p)) {
        // Hearing is compared before and after the timer is cleared, so the message appears only
        // when it really returns.
        const bool wasDeaf = IsDeaf();
        Player.ConditionTimers[kTimerDeaf] = 0;
        StatusAllDirty = 1;
        if (wasDeaf && !IsDeaf()) PrintYouMessage("can hear again.");
        return;
    }
    if (!IsDeaf()) {
        Identify(p);
        PrintMessage("All sounds suddenly vanish!");
    }
    // A cursed potion deafens for 10d1000 turns, 10 to 10000; an uncursed one for 1 to 1000.
    PotionEffect(Effect::Deafness, p, {.dice = Cursed(p) ? Dice{10, 1000} : Dice{1, 1000}});
}

void DrinkConfusion(Item& p, const PotionRow&) {
    if (Blessed(p)) {
        Player.ConditionTimers[kTimerConfused] = 0;
        StatusAllDirty = 1;
        PrintMessage("Your head clears.");
        return;
    }
    if (!IsConfused()) {
        Identify(p);
        PrintYouMessage("suddenly stop understanding anything.");
    }
    // The turns are 10 to 1000 for a cursed potion and 3 to 300 for an uncursed one.
    PotionEffect(Effect::Confusion, p, {.dice = Cursed(p) ? Dice{10, 100} : Dice{3, 100}});
}

void DrinkUselessness(Item& p, const PotionRow&) {
    PrintMessage("Nothing happens.");
    Identify(p);
}

void DrinkAntiRustOil(Item& p, const PotionRow&) {
    // The blessing plays no part in this oil: it poisons with 3 points and 3 turns between bites,
    // unless the class rule protects the hero. Neither way identifies it.
    if (ClassRuleHolds(ClassRule::AssassinPoisonProof)) {
        PrintMessage("The liquid tastes sourish.");
        return;
    }
    PrintMessage("A single sip fills you with endless sadness.");
    PotionEffect(Effect::Poison, p, {.dice = Dice::Fixed(3), .interval = Dice::Fixed(3)});
}

void DrinkCurePoison(Item& p, const PotionRow&) {
    if (!IsPoisoned()) {
        PrintYouMessage("feel relieved.");
        return;
    }
    PrintYouMessage("no longer feel any poison in your veins.");
    // Strength and interval describe one poison together, so both are cleared.
    Player.PoisonStrength = 0;
    Player.PoisonInterval = 0;
    StatusAllDirty = 1;
    Identify(p);
}

void DrinkRevelation(Item& p, const PotionRow&) {
    ShowSelfKnowledge();
    Identify(p);
}

void DrinkSpellKnowledge(Item& p, const PotionRow&) {
    const int32_t spell = Random(kSpellCount);
    int amount = 0;
    // A memory above 0 means the spell is known, and only then can a cursed potion take some away.
    // An unknown spell is learnt even from a cursed potion, with a memory of 1.
    if (GetSpellMemory(spell) > 0) {
        amount = RollDice("3d6");
        if (Cursed(p)) amount = -amount;
        PrintMessage("Your knowledge of the spell %s %s.", GetSpellName(spell), amount < 0 ? "shrinks" : "grows");
    } else {
        PrintYouMessage("learn to cast the spell %s!", GetSpellName(spell));
        amount = Cursed(p) ? 1 : RollDice("3d6");
    }
    AddSpellMemory(spell, amount);
    Identify(p);
}

void DrinkCondensedMilk(Item& p, const PotionRow&) {
    if (Cursed(p)) {
        PrintYouMessage("suddenly feel very hungry.");
        // A cursed milk takes 10 to 100 points, but the result is held one above the starvation
        // limit, so this loss alone cannot carry the hero over it.
        const int64_t left = static_cast<int64_t>(Player.pcst) - RollDice("10d10");
        Player.pcst = Clamped(std::max<int64_t>(StarvationLimit() + 1, left), INT32_MIN, INT32_MAX);
    } else {
        PrintMessage("That was filling.");
        AddSatiation(RollDice("%s", Blessed(p) ? "20d10" : "10d10"));
    }
    StatusAllDirty = 1;
    Identify(p);
}

void DrinkSickness(Item& p, const PotionRow&) {
    PotionEffect(Effect::Illness, p, {.dice = ByStatus(p, Dice{6, 6}, Dice{12, 6}, Dice{18, 6})});
    PrintYouMessage("have fallen seriously ill!");
}

// Troll blood and raw mana speed a regeneration up (blessed) or slow it down
// (cursed), within its bounds; the change is drawn as D below.
void ChangeRegeneration(Item& p, int32_t& interval, const char* slower, const char* faster) {
    // The interval counts turns, so a positive change means slower regeneration: +2 to +6 for a
    // cursed drink, -2 to -6 for an uncursed one, -4 to -12 for a blessed one. An interval of 8
    // changed by -10 is held at 5. The message follows the roll, even when the bound leaves the
    // interval as it was.
    const int change = Cursed(p) ? RollDice("2d3") : -RollDice("%s", Blessed(p) ? "4d3" : "2d3");
    PrintMessage("%s", change > 0 ? slower : faster);
    interval = Clamped(static_cast<int64_t>(interval) + change, kFastestRegeneration, kSlowestRegeneration);
    Identify(p);
}

void DrinkTrollBlood(Item& p, const PotionRow&) {
    // A troll gains nothing from it and the potion stays unidentified.
    if (Player.pcr == kTroll) {
        PrintMessage("Troll blood! It tastes like home.");
        return;
    }
    ChangeRegeneration(p, Player.HitPointRegenInterval, "Your blood seems to flow slower.",
                       "Your blood seems to flow faster.");
}

void DrinkRawMana(Item& p, const PotionRow&) {
    ChangeRegeneration(p, Player.PowerRegenInterval, "Your bonds with the mana of the world tear.",
                       "You absorb the mana of the world better.");
}

void DrinkNewSkills(Item& p, const PotionRow&) { LearnSkillByPotion(&p); }
void DrinkTraining(Item& p, const PotionRow&) { PonderSkillByPotion(&p); }

void DrinkCureCorruption(Item& p, const PotionRow&) {
    PrintMessage("The liquid is very cold.");
    // Positive points corrupt and negative ones heal: a cursed potion adds 50 to 250, an uncursed
    // one removes 50 to 500 and a blessed one 50 to 1500.
    CorruptBy(p, Cursed(p) ? RollDice("50d5") : -RollDice("%s", Blessed(p) ? "50d30" : "50d10"));
}

void DrinkHaste(Item& p, const PotionRow&) {
    PrintYouMessage("speed up.");
    Identify(p);
    const int more = SpeedTurns(p);
    // The turns are added to those still running, so several potions lengthen the haste.
    Player.SpeedBonusTimer = Clamped(static_cast<int64_t>(Player.SpeedBonusTimer) + more, INT32_MIN, INT32_MAX);
    StatusAllDirty = 1;
}

void DrinkChaos(Item& p, const PotionRow&) {
    PrintYouMessage("feel the corruption of chaos flow into you.");
    Identify(p);
    // Here a blessing lessens the harm: 50 to 250 points, against up to 500 for an uncursed potion
    // and up to 1500 for a cursed one.
    CorruptBy(p, RollDice("%s", ByStatus(p, "50d30", "50d10", "50d5")));
}

void DrinkQuickness(Item& p, const PotionRow&) {
    PrintYouMessage("%s", Cursed(p) ? "greatly slow down." : "greatly speed up.");
    Identify(p);
    // Changes the base speed itself and sets no timer: -2 for a cursed potion, +2 to +4 for an
    // uncursed one, +2 to +6 for a blessed one. The clamp keeps it at 1 or more, so a base speed
    // of 2 falls to 1 and not to 0.
    const int change = Cursed(p) ? -2 : RollDice("%s", Blessed(p) ? "2d3" : "2d2");
    Player.BaseSpeed = static_cast<int16_t>(Clamped(static_cast<int64_t>(Player.BaseSpeed) + change, 1, INT16_MAX));
    StatusAllDirty = 1;
}

void DrinkVisibility(Item& p, const PotionRow&) {
    if (IsInvisible() && !HasProperty(kSeeInvisible))
        PrintMessage("Your body seems to change.");
    else
        PrintMessage("You notice no effect.");
    int32_t& timer = Player.ConditionTimers[kTimerVisibilityOverride];
    // A negative timer is left as it is. Otherwise the turns are added to it: 10 to 30 for a
    // cursed potion, up to 60 for an uncursed one, up to 90 for a blessed one.
    if (timer >= 0)
        timer = Clamped(static_cast<int64_t>(timer) + RollDice("%s", ByStatus(p, "10d3", "10d6", "10d9")), 0, INT32_MAX);
    StatusAllDirty = 1;
    MarkPlayerSquare();
}

void DrinkClarity(Item& p, const PotionRow&) {
    // The message depends on the stun, so it is chosen before the timer is cleared.
    if (IsStunned())
        PrintYouMessage("calm down.");
    else
        PrintYouMessage("are stunned by the lack of any effect.");
    Player.ConditionTimers[kTimerStunned] = 0;
    StatusAllDirty = 1;
    Identify(p);
}

// ---- Shattering on a monster ----

// Where a potion broke, on whom (by id: an effect may kill or replace the
// monster) and what the hero can tell of it.
struct Shattering {
    // A reference to the caller's potion, so a Shattering must not outlive the throw it describes.
    const Item& potion;
    int x;
    int y;
    int32_t id;
    bool unseen;  // an invisible monster the hero cannot see
    // Whether the caller wants the plain bounce told; ShatterLiteracy is its one reader.
    bool report;

    // Looks only at the square of the impact. A monster that has left it counts as gone, just like
    // a dead one or one replaced by another id.
    Monster* Target() const {
        Monster* m = MonsterMapAt(x, y);
        return m != nullptr && m->id == id ? m : nullptr;
    }
    // The hero sees the square and the monster on it.
    bool Seen() const { return IsInView(x, y) && !unseen; }
    // Asks about the square alone, so it can hold while Seen does not, as for an unseen monster on
    // a visible square.
    bool Lit() const { return IsVisible(x, y); }
};

bool Lifeless(const Monster* m) { return IsLifelessType(m->type); }

void TellSeen(const Shattering& at, const Monster* m, const char* what) {
    if (at.Seen()) PrintMessage("%s %s", MonsterNameCapitalised(m), what);
}
// Asks about the monster as it is now, while TellSeen combines the view of the square with the
// unseen flag recorded at the impact.
void TellVisible(const Monster* m, const char* what) {
    if (IsMonsterVisible(m)) PrintMessage("%s %s", MonsterNameCapitalised(m), what);
}
void NothingHappens(const Monster* m) {
    if (IsMonsterVisible(m)) PrintMessage("Nothing happens.");
}

// Sight is tried first and hearing second; a hero who can neither see nor hear it is told nothing.
// Many of the handlers below report in this way.
void CryOfPain(const Shattering& at, const Monster* m) {
    if (at.Seen())
        PrintMessage("%s %s in pain.", MonsterNameCapitalised(m), MonsterSoundVerb(m));
    else if (!IsDeaf())
        PrintYouMessage("hear a painful %s.", MonsterSoundNoun(m));
}

void ShatterHealing(const Shattering& at, Monster* m, const PotionRow& row) {
    // Three healing rows share this handler, so the row's type picks the dice.
    const char* dice = row.type == kItemPotionOfHealing ? "3d8+3" : row.type == kItemPotionOfGreaterHealing ? "10d10+10" : "2d4+2";
    int heal = RollDice("%s", dice);
    // Whole numbers round down: a roll of 7 heals 3 from a cursed potion and 10 from a blessed
    // one.
    if (Cursed(at.potion)) heal /= 2;
    if (Blessed(at.potion)) heal = heal * 3 / 2;
    // A monster already whole on a visible square ends the matter here, before the message and
    // before the alignment is touched.
    if (at.Lit() && m->hitPoints >= m->maxHitPoints) return;
    TellSeen(at, m, row.type == kItemPotionOfLightHealing ? "looks a little better." : "seems to be healed.");
    // The test keeps a monster that stands above its maximum from being pulled down to it by the
    // min.
    if (m->hitPoints < m->maxHitPoints) m->hitPoints = std::min(m->maxHitPoints, SaturatingAdd(m->hitPoints, heal));
    const bool strong = row.type != kItemPotionOfLightHealing;
    AlignmentForHarmingMonster(m, strong);
    if (strong && m->hitPoints >= m->maxHitPoints) {
        // The bleeding is held both as a number and as a status bit, so the two are cleared
        // together.
        m->bleeding = 0;
        ClearMonsterStatusBits(m, kStatusBleeding);
    }
}

void ShatterPoison(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, "looks at the liquid with disgust.");
    // Half the throws poison a living monster, with 1 to 3 points and 1 to 8 turns between bites.
    // The anger below comes in either case.
    if (Random(2) == 0 && !Lifeless(m)) {
        CryOfPain(at, m);
        PotionEffect(Effect::Poison, at.potion,
                     {.target = EffectTarget::Monster(at.id), .dice = {1, 3}, .interval = {1, 8}});
        SetMonsterFlag(m, kMonsterHarmedByPlayer);
    }
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

void ShatterBooze(const Shattering&, Monster* m, const PotionRow&) {
    TellVisible(m, Lifeless(m) ? "ignores the liquid." : "sniffs at the liquid.");
}

void ShatterWater(const Shattering& at, Monster* m, const PotionRow&) {
    if (m->type == kMonsterGremlin) {
        // Asked before the summoning, since a full monster list would leave no place for the new
        // gremlins. The bottle then just breaks.
        if (!RoomForMoreMonsters()) {
            if (IsMonsterVisible(m))
                PrintMessage("The potion bounces off %s and breaks.", MonsterName(m));
            else if (!IsDeaf())
                PrintYouMessage("hear glass break on stone.");
            return;
        }
        // Asks for 3 to 8 gremlins around the square, each only where a clear line from it
        // reaches.
        PotionEffect(Effect::Summon, at.potion,
                     {.target = EffectTarget::Square(at.x, at.y), .dice = Dice::Fixed(3 + Random(6)),
                      .monsterType = kMonsterGremlin, .needsLine = true});
        if (at.Seen())
            PrintMessage("%s fails to dodge the potion and multiplies!", MonsterNameCapitalised(m));
        else
            PrintYouMessage("hit someone, and more of them appear!");
        return;
    }
    if (m->type == kMonsterWildCat) {
        if (at.Seen())
            PrintMessage("%s panics!", MonsterNameCapitalised(m));
        else if (!IsDeaf())
            PrintYouMessage("hear a frightened meow.");
        // Sets the flight for 20 to 119 turns, away from the player as its target.
        m->tactic = kTacticFlee;
        m->tacticTimer = static_cast<int16_t>(20 + Random(100));
        m->tacticTarget = kTargetPlayer;
        return;
    }
    if (MonsterIsOfKind(m, kKindUndead) && Blessed(at.potion)) {
        // The damage may delete the monster's record, while the experience and the kill are
        // reckoned afterwards, so they work from this copy.
        const Monster copy = *m;
        if (at.Seen())
            PrintMessage("The holy water burns %s!", MonsterName(m));
        else if (!IsDeaf())
            PrintYouMessage("hear a heart-rending cry.");
        if (DamageMonsterIgnoringPV(at.x, at.y, RollDice("6d6"), Source::Hero())) {
            ChangeAlignment(MonsterKillExperience(&copy));
            PlayerKillsMonster(&copy);
        }
        return;
    }
    TellSeen(at, m, "shakes the liquid off.");
}

void ShatterCarrotJuice(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, "is covered with an orange liquid.");
}

void ShatterInvisibility(const Shattering& at, Monster* m, const PotionRow&) {
    // The row for raw mana uses this handler too, so that potion also blinds when cursed and hides
    // the monster otherwise.
    if (Cursed(at.potion)) {
        if (!Lifeless(m)) {
            CryOfPain(at, m);
            PotionEffect(Effect::Blind, at.potion, {.target = EffectTarget::Monster(at.id), .dice = {3, 10}});
        }
    } else {
        TellSeen(at, m, "vanishes!");
        // An uncursed potion hides the monster for 3 to 18 turns, a blessed one for 3d10+5, which
        // is 8 to 35.
        PotionEffect(Effect::Invisibility, at.potion,
                     {.target = EffectTarget::Monster(at.id), .dice = Blessed(at.potion) ? Dice{3, 10, 5} : Dice{3, 6}});
    }
    MarkSquare(at.x, at.y);
}

void ShatterBalance(const Shattering& at, Monster* m, const PotionRow&) { TellSeen(at, m, "calms down."); }

// The new kind of a monster the potion of change changes: another than its
// own, drawn a bounded number of times.
int32_t ChangedMonsterType(int32_t old) {
    for (int draw = 0; draw < kChangeDraws; ++draw) {
        const int32_t type = RandomMonsterType(CurrentDepth());
        if (type != old) return type;
    }
    return old == kMonsterGoblin ? kMonsterKobold : kMonsterGoblin;
}

void ShatterChange(const Shattering& at, Monster* m, const PotionRow&) {
    // Unique monsters keep their kind, so that no one of them can vanish by a throw.
    if (MonsterTypeIsUnique(m->type)) {
        NothingHappens(m);
        return;
    }
    // With pcl at 10 and a Dexterity of 15 this is 0 to 9, plus 0 to 14, plus 10, so 10 to 33. The
    // inner maxima keep the argument of Random at 1 or more. The monster dodges only with a higher
    // roll; a tie goes to the hero.
    const int hero = Random(std::max(1, Player.pcl)) + Random(std::max(1, EffectiveAttribute(kDexterity))) + 10;
    if (MonsterToughnessRoll(m) > hero || MonsterResists(m, 10)) {
        if (IsMonsterVisible(m))
            PrintMessage("%s dodges, and the bottle breaks on the floor.", MonsterNameCapitalised(m));
        else if (!IsDeaf())
            PrintYouMessage("hear glass break.");
        return;
    }
    // The new monster is made before the old one is removed, so a failed creation leaves the old
    // one standing.
    Monster* fresh = CreateMonster(ChangedMonsterType(m->type));
    // The old record is looked up again by its id: it gives way to a new one.
    m = at.Target();
    if (fresh == nullptr || m == nullptr) {
        // When the old monster is gone, the fresh one has no square to take and is deleted here,
        // as nothing else holds it.
        if (fresh != nullptr) DeleteMonster(&fresh);
        return;
    }
    // The attitude, the plans with their timers, the status bits and the flags pass over. Hit
    // points are not copied: they are those of the new kind. The id is not copied either, so
    // at.Target() no longer finds a monster after the exchange.
    fresh->attitude = m->attitude;
    fresh->goal = m->goal;
    fresh->tactic = m->tactic;
    fresh->goalTarget = m->goalTarget;
    fresh->tacticTarget = m->tacticTarget;
    fresh->targetX = m->targetX;
    fresh->targetY = m->targetY;
    fresh->goalTimer = m->goalTimer;
    fresh->tacticTimer = m->tacticTimer;
    fresh->replan = m->replan;
    fresh->statusMask = m->statusMask;
    fresh->flags = m->flags;
    fresh->flags2 = m->flags2;
    const bool seen = at.Seen();
    // Names the old monster while its record still exists; the next call deletes it.
    if (seen) PrintMessage("%s vanishes!", MonsterNameCapitalised(m));
    // The square is emptied before the fresh monster is put on it.
    DeleteMonsterAt(at.x, at.y);
    PutMonsterAt(at.x, at.y, &fresh);
    // PutMonsterAt was given the address of the pointer, so the pointer is tested again before the
    // monster is named.
    if (fresh != nullptr && seen) PrintMessage("%s appears in its place!", MonsterNameIndefiniteCapitalised(fresh));
    MarkSquare(at.x, at.y);
}

void ShatterToughness(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, "seems to become tougher.");
    // Maximum and current hit points rise by the same amount, so the wounds stay: 7 of 10 becomes
    // 12 of 15 with a blessed potion. Even a cursed one gives a point. The rows of the temporary
    // raises, gain attributes and troll blood share this handler.
    const int more = ByStatus(at.potion, 1, 3, 5);
    m->maxHitPoints = SaturatingAdd(m->maxHitPoints, more);
    m->hitPoints = SaturatingAdd(m->hitPoints, more);
}

void ShatterLiteracy(const Shattering& at, Monster* m, const PotionRow&) {
    if (!at.report) return;
    if (at.Seen())
        PrintMessage("The potion bounces off %s.", MonsterName(m));
    else if (!IsDeaf())
        PrintYouMessage("hear glass strike stone.");
}

// Strength and toughness: a cursed potion weakens the living, and kills
// the weakest outright.
void ShatterStrength(const Shattering& at, Monster* m, const PotionRow&) {
    // The sign splits the handler: 10 or 20 points strengthen any monster, while the -5 of a
    // cursed potion goes on as damage to the living.
    const int amount = ByStatus(at.potion, -5, 10, 20);
    if (amount > 0) {
        TellSeen(at, m, "seems to grow stronger.");
        m->maxHitPoints = SaturatingAdd(m->maxHitPoints, amount);
        m->hitPoints = SaturatingAdd(m->hitPoints, amount);
        return;
    }
    if (Lifeless(m)) return;
    TellSeen(at, m, "seems to grow weaker.");
    // The death is told before the damage is dealt, while the monster can still be named. With a
    // loss of 5, it is a monster with 5 hit points or fewer that dies.
    if (m->hitPoints <= -amount) {
        if (at.Seen())
            PrintMessage("%s drops dead!", MonsterNameCapitalised(m));
        else if (!IsDeaf())
            PrintYouMessage("hear a body fall.");
    }
    DamageMonsterIgnoringPV(at.x, at.y, -amount, Source::Hero());
}

// This handler and those after it, through ShatterLongevity, only print what the hero notices;
// they change nothing in the monster.
void ShatterLearning(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, Cursed(at.potion) ? "looks at you stupidly." : "looks at you cleverly.");
}

void ShatterWillpower(const Shattering& at, Monster* m, const PotionRow&) {
    if (at.Seen())
        PrintMessage("The will of %s seems to %s.", MonsterName(m), Cursed(at.potion) ? "soften" : "harden");
    else if (!IsDeaf())
        PrintYouMessage("hear a grunt.");
}

void ShatterDexterity(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, Cursed(at.potion) ? "moves less nimbly." : "moves more nimbly.");
}

void ShatterCharisma(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, Cursed(at.potion) ? "suddenly frowns." : "suddenly smiles.");
}

void ShatterAppearance(const Shattering& at, Monster* m, const PotionRow&) {
    TellSeen(at, m, Cursed(at.potion) ? "grows uglier." : "grows prettier.");
}

void ShatterMana(const Shattering& at, Monster* m, const PotionRow&) {
    if (Cursed(at.potion))
        TellSeen(at, m, "looks bored.");
    else if (at.Seen())
        PrintMessage("A magical aura surrounds %s.", MonsterName(m));
}

void ShatterYouth(const Shattering& at, Monster* m, const PotionRow&) {
    if (Lifeless(m)) {
        NothingHappens(m);
        return;
    }
    TellSeen(at, m, Cursed(at.potion) ? "looks older." : "looks younger.");
}

void ShatterLongevity(const Shattering& at, Monster* m, const PotionRow&) {
    if (Lifeless(m)) {
        NothingHappens(m);
        return;
    }
    TellSeen(at, m, Cursed(at.potion) ? "looks a little tired." : "looks young and vigorous.");
}

void ShatterBlindness(const Shattering& at, Monster* m, const PotionRow&) {
    // The undead are not affected. For the others the blessing does not matter: 3 to 30 turns of
    // blindness.
    if (MonsterIsOfKind(m, kKindUndead)) return;
    TellSeen(at, m, "is blinded!");
    PotionEffect(Effect::Blind, at.potion, {.target = EffectTarget::Monster(at.id), .dice = {3, 10}});
}

void ShatterDeafness(const Shattering& at, Monster* m, const PotionRow&) {
    if (MonsterIsOfKind(m, kKindHumanoid)) {
        if (at.Seen()) PrintMessage("%s rubs %s ears.", MonsterNameCapitalised(m), MonsterPossessivePronoun(m));
    } else if (!at.unseen) {
        NothingHappens(m);
    }
}

void ShatterConfusion(const Shattering& at, Monster* m, const PotionRow&) {
    // The potion of spell knowledge shares this handler. The undead are spared, others are
    // confused for 3 to 30 turns.
    if (MonsterIsOfKind(m, kKindUndead)) return;
    TellSeen(at, m, "seems to lose its bearings.");
    PotionEffect(Effect::Confusion, at.potion, {.target = EffectTarget::Monster(at.id), .dice = {3, 10}});
}

void ShatterUselessness(const Shattering&, Monster* m, const PotionRow&) { NothingHappens(m); }

void ShatterOil(const Shattering& at, Monster* m, const PotionRow& row) {
    if (at.Seen()) PrintYouMessage("oil %s.", MonsterName(m));
    // Lamp oil shares this handler, so the type is tested: only the anti-rust oil takes the
    // attacks from a monster that rusts metal.
    if (row.type == kItemAntiRustOil && MonsterHasSpecialAttack(m, kAttackRustsMetal)) {
        SetMonsterFlag(m, kMonsterAttacksCancelled);
        TellSeen(at, m, "seems to weaken.");
    }
}

void ShatterCurePoison(const Shattering& at, Monster* m, const PotionRow&) {
    // A living monster with a poisonous attack is stunned by the cure. It returns here, so a
    // poison in its own body is not removed.
    if (MonsterHasSpecialAttack(m, kAttackPoison) && !Lifeless(m)) {
        TellSeen(at, m, "is stunned!");
        // The turns grow with the monster's own special chance and parameter, plus 0 to 2.
        const int turns = MonsterSpecialChance(m) + MonsterTypeParameterB(m) + Random(3);
        PotionEffect(Effect::Stun, at.potion, {.target = EffectTarget::Monster(at.id), .dice = Dice::Fixed(turns)});
        return;
    }
    if ((m->statusMask & kStatusPoison) == 0) return;
    TellSeen(at, m, "is cured of its poison.");
    // The two numbers and the status bit describe one poison and have to be cleared together.
    m->poisonDamage = 0;
    m->poisonInterval = 0;
    ClearMonsterStatusBits(m, kStatusPoison);
    AlignmentForHarmingMonster(m, true);
}

void ShatterRevelation(const Shattering& at, Monster* m, const PotionRow&) {
    if (!at.Lit()) return;
    TellSeen(at, m, MonsterIsOfKind(m, kKindHumanoid) ? "begins to smile." : "grows angry.");
}

void ShatterCondensedMilk(const Shattering& at, Monster* m, const PotionRow&) {
    if (!at.Lit()) return;
    TellSeen(at, m, Lifeless(m) ? "ignores the liquid." : "looks satisfied.");
    // The milk is not a calming row, so PotionHitsTarget has already angered the monster when this
    // runs. Setting the attitude here replaces that anger for animals, and the plan is made anew.
    if (MonsterIsOfKind(m, kKindAnimal)) {
        m->attitude = kAttitudeStandard;
        m->replan = 1;
    }
}

void ShatterSickness(const Shattering& at, Monster* m, const PotionRow&) {
    if (at.Lit()) TellSeen(at, m, "turns green.");
}

void ShatterSmarter(const Shattering& at, Monster* m, const PotionRow&) { TellSeen(at, m, "seems to become smarter."); }

void ShatterPhial(const Shattering& at, Monster* m, const PotionRow&) {
    // Only living humanoids are blinded, for 5 to 10 turns.
    if (!MonsterIsOfKind(m, kKindHumanoid) || Lifeless(m)) return;
    if (at.Seen()) PrintMessage("A bright flash blinds %s!", MonsterName(m));
    PotionEffect(Effect::Blind, at.potion, {.target = EffectTarget::Monster(at.id), .dice = {5, 2}});
}

void ShatterCureCorruption(const Shattering& at, Monster* m, const PotionRow&) {
    // The potion harms only monsters with a corrupting touch and does nothing to the rest, who
    // were provoked all the same.
    if (!MonsterHasSpecialAttack(m, kAttackCorruptingTouch)) return;
    SetMonsterFlag(m, kMonsterAttacksCancelled);
    TellSeen(at, m, "seems to weaken.");
    TellSeen(at, m, "is burned by the liquid!");
    // The thrown potion is const here, so its type is identified by number and not through the
    // item.
    IdentifyType(at.potion.id);
    // Damage of 16 to 72 for a cursed potion, 32 to 272 for an uncursed one and 48 to 600 for a
    // blessed one. It comes last because the monster may not survive it.
    DamageMonsterIgnoringPV(at.x, at.y, RollDice("%s", ByStatus(at.potion, "8d8+8", "16d16+16", "24d24+24")),
                            Source::Hero());
}

void ShatterHaste(const Shattering& at, Monster* m, const PotionRow&) {
    const int more = SpeedTurns(at.potion);
    // Adds the same turns that drinking would give, held within the 16 bits of the field.
    m->speedModifier = static_cast<int16_t>(Clamped(static_cast<int64_t>(m->speedModifier) + more, INT16_MIN, INT16_MAX));
    TellVisible(m, "speeds up.");
}

void ShatterChaos(const Shattering& at, Monster* m, const PotionRow&) {
    if (MonsterTypeIsUnique(m->type)) {
        NothingHappens(m);
        return;
    }
    // The pointer is passed by address, so the call may change it; nothing reads it afterwards.
    ExposeMonsterToChaos(&m, RollDice("%s", ByStatus(at.potion, "50d30", "50d10", "50d5")));
}

void ShatterQuickness(const Shattering& at, Monster* m, const PotionRow&) {
    // Uses the same dice as drinking, so the base speed of a monster moves by -2, by 2 to 4 or by
    // 2 to 6. A speed of 2 less 2 is held at kSlowestMonster, which is 1.
    const int change = Cursed(at.potion) ? -2 : RollDice("%s", Blessed(at.potion) ? "2d3" : "2d2");
    m->baseSpeed =
        static_cast<int16_t>(Clamped(static_cast<int64_t>(m->baseSpeed) + change, kSlowestMonster, INT16_MAX));
    TellVisible(m, change > 0 ? "greatly speeds up." : "slows down.");
}

void ShatterVisibility(const Shattering& at, Monster* m, const PotionRow&) {
    // Read before the outline timer grows, since the message is meant for a monster that was not
    // visible until now.
    const bool wasVisible = IsMonsterVisible(m);
    const int more = SpeedTurns(at.potion);
    m->outlineTimer = SaturatingAdd(m->outlineTimer, more);
    MarkSquare(at.x, at.y);
    if (IsInView(at.x, at.y) && !wasVisible) PrintMessage("The potion strongly changes %s.", MonsterName(m));
}

void ShatterClarity(const Shattering&, Monster* m, const PotionRow&) {
    if (m->stunTimer != 0) {
        TellVisible(m, "calms down.");
        return;
    }
    TellVisible(m, "does not like that.");
    // The row is calming, so PotionHitsTarget did not provoke the monster. The anger of one that
    // was not stunned is set by this handler, and a shopkeeper needs his own call for it.
    if (m->type == kMonsterShopkeeper) ShopkeeperTurnsHostile();
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

// The potion table: every potion type once, each row read alone. The potions
// marked calming never anger the monster they shatter on.
constexpr PotionRow kPotionRows[] = {
    {.type = kItemPotionOfHealing, .drink = DrinkHealing, .shatter = ShatterHealing, .calming = true},
    {.type = kItemPotionOfLightHealing, .drink = DrinkLightHealing, .shatter = ShatterHealing, .calming = true},
    {.type = kItemPotionOfPoison, .drink = DrinkPoison, .shatter = ShatterPoison},
    {.type = kItemBooze, .drink = DrinkBooze, .shatter = ShatterBooze},
    {.type = kItemPotionOfWater, .drink = DrinkWater, .shatter = ShatterWater},
    {.type = kItemCarrotJuice, .drink = DrinkCarrotJuice, .shatter = ShatterCarrotJuice},
    {.type = kItemPotionOfInvisibility, .drink = DrinkInvisibility, .shatter = ShatterInvisibility},
    {.type = kItemPotionOfBalance, .drink = DrinkBalance, .shatter = ShatterBalance},
    {.type = kItemPotionOfChange, .drink = DrinkChange, .shatter = ShatterChange},
    {.type = kItemPotionOfGainAttributes, .drink = DrinkGainAttributes, .shatter = ShatterToughness},
    {.type = kItemPotionOfLiteracy, .drink = DrinkLiteracy, .shatter = ShatterLiteracy},
    {.type = kItemPotionOfStrength, .attribute = kStrength, .drink = DrinkAttribute, .shatter = ShatterStrength},
    {.type = kItemPotionOfLearning, .attribute = kLearning, .drink = DrinkAttribute, .shatter = ShatterLearning},
    {.type = kItemPotionOfWillpower, .attribute = kWillpower, .drink = DrinkAttribute, .shatter = ShatterWillpower},
    {.type = kItemPotionOfDexterity, .attribute = kDexterity, .drink = DrinkAttribute, .shatter = ShatterDexterity},
    {.type = kItemPotionOfToughness, .attribute = kToughness, .drink = DrinkAttribute, .shatter = ShatterStrength},
    {.type = kItemPotionOfCharisma, .attribute = kCharisma, .drink = DrinkAttribute, .shatter = ShatterCharisma},
    {.type = kItemPotionOfAppearance, .attribute = kAppearance, .drink = DrinkAttribute, .shatter = ShatterAppearance},
    {.type = kItemPotionOfMana, .attribute = kMana, .drink = DrinkAttribute, .shatter = ShatterMana},
    {.type = kItemPotionOfYouth, .drink = DrinkYouth, .shatter = ShatterYouth},
    {.type = kItemPotionOfLongevity, .drink = DrinkLongevity, .shatter = ShatterLongevity},
    {.type = kItemPotionOfGreaterHealing, .drink = DrinkGreaterHealing, .shatter = ShatterHealing, .calming = true},
    {.type = kItemPotionOfBlindness, .drink = DrinkBlindness, .shatter = ShatterBlindness},
    {.type = kItemPotionOfDeafness, .drink = DrinkDeafness, .shatter = ShatterDeafness},
    {.type = kItemPotionOfConfusion, .drink = DrinkConfusion, .shatter = ShatterConfusion},
    {.type = kItemPotionOfUselessness, .drink = DrinkUselessness, .shatter = ShatterUselessness, .calming = true},
    {.type = kItemAntiRustOil, .drink = DrinkAntiRustOil, .shatter = ShatterOil},
    {.type = kItemPotionOfCurePoison, .drink = DrinkCurePoison, .shatter = ShatterCurePoison, .calming = true},
    {.type = kItemPotionOfRevelation, .drink = DrinkRevelation, .shatter = ShatterRevelation},
    {.type = kItemPotionOfSpellKnowledge, .drink = DrinkSpellKnowledge, .shatter = ShatterConfusion},
    {.type = kItemCondensedMilk, .drink = DrinkCondensedMilk, .shatter = ShatterCondensedMilk},
    {.type = kItemPotionOfSickness, .drink = DrinkSickness, .shatter = ShatterSickness},
    {.type = kItemPotionOfMight, .attribute = kStrength, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfInsight, .attribute = kLearning, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfResolve, .attribute = kWillpower, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfAgility, .attribute = kDexterity, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfFortitude, .attribute = kToughness, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfEloquence, .attribute = kCharisma, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfRadiance, .attribute = kAppearance, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfKeenSenses, .attribute = kPerception, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfPower, .attribute = kMana, .drink = DrinkTemporaryRaise, .shatter = ShatterToughness},
    {.type = kItemPotionOfTrollBlood, .drink = DrinkTrollBlood, .shatter = ShatterToughness},
    {.type = kItemPotionOfRawMana, .drink = DrinkRawMana, .shatter = ShatterInvisibility},
    {.type = kItemLampOil, .drink = DrinkLampOil, .shatter = ShatterOil},
    {.type = kItemPotionOfNewSkills, .drink = DrinkNewSkills, .shatter = ShatterSmarter},
    {.type = kItemPotionOfTraining, .drink = DrinkTraining, .shatter = ShatterSmarter},
    // The phial of starlight is a lamp that cannot be drunk.
    {.type = kItemPhial, .shatter = ShatterPhial},
    {.type = kItemPotionOfCureCorruption, .drink = DrinkCureCorruption, .shatter = ShatterCureCorruption},
    {.type = kItemPotionOfLatentStrength, .attribute = kStrength, .drink = DrinkPotential, .shatter = ShatterStrength},
    {.type = kItemPotionOfLatentLearning, .attribute = kLearning, .drink = DrinkPotential, .shatter = ShatterLearning},
    {.type = kItemPotionOfLatentWillpower, .attribute = kWillpower, .drink = DrinkPotential, .shatter = ShatterWillpower},
    {.type = kItemPotionOfLatentDexterity, .attribute = kDexterity, .drink = DrinkPotential, .shatter = ShatterDexterity},
    {.type = kItemPotionOfLatentToughness, .attribute = kToughness, .drink = DrinkPotential, .shatter = ShatterStrength},
    {.type = kItemPotionOfLatentCharisma, .attribute = kCharisma, .drink = DrinkPotential, .shatter = ShatterCharisma},
    {.type = kItemPotionOfLatentAppearance, .attribute = kAppearance, .drink = DrinkPotential,
     .shatter = ShatterAppearance},
    {.type = kItemPotionOfLatentMana, .attribute = kMana, .drink = DrinkPotential, .shatter = ShatterMana},
    {.type = kItemPotionOfHaste, .drink = DrinkHaste, .shatter = ShatterHaste, .calming = true},
    {.type = kItemPotionOfChaos, .drink = DrinkChaos, .shatter = ShatterChaos},
    {.type = kItemPotionOfQuickness, .drink = DrinkQuickness, .shatter = ShatterQuickness, .calming = true},
    {.type = kItemPotionOfVisibility, .drink = DrinkVisibility, .shatter = ShatterVisibility},
    {.type = kItemPotionOfClarity, .drink = DrinkClarity, .shatter = ShatterClarity, .calming = true},
};

// Runs while compiling, so a row without a shatter handler fails the build. The drink handler may
// be null and is tested by DrinkPotion.
constexpr bool EveryRowShatters() {
    for (const PotionRow& row : kPotionRows)
        if (row.shatter == nullptr) return false;
    return true;
}
static_assert(EveryRowShatters(), "every potion does something when it shatters");

// Searches the rows in order, so their order does not matter for the lookup. A type that is no
// potion gives null, which both callers treat as a fatal error.
const PotionRow* PotionRowOf(int32_t type) {
    for (const PotionRow& row : kPotionRows)
        if (row.type == type) return &row;
    return nullptr;
}

// Poisoned hands turn every potion of the stack they take hold of into
// poison; an unpaid one costs the shop its price.
void SpoilInPoisonedHands(Item* stack) {
    // The price has to be read before the type changes, because afterwards ItemPrice reckons with
    // poison. Outside an open shop, or for a paid stack, only the change of type remains.
    const bool charged = stack->unpaid && IsShopOpen();
    const int32_t before = charged ? ItemPrice(stack) : 0;
    PrintMessage("Your %s suddenly glows with a sickly green light.", DescribeItem(stack));
    stack->id = kItemPotionOfPoison;
    if (!charged) return;
    int kx = -1;
    int ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper == nullptr) FatalError("The shopkeeper has vanished while his potion was spoiled.");
    if (IsMonsterVisible(keeper)) {
        PrintMessage("%s growls:", ShopkeeperName());
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a displeased voice:");
    }
    if (IsMonsterVisible(keeper) || !IsDeaf()) PrintQuotedMessage("You will pay for the damage!");
    // The debt grows by the loss in price of the whole stack: from 300 down to 120 adds 180. Were
    // the poison dearer, the debt would shrink.
    const int64_t debt = static_cast<int64_t>(Player.GuildDebt) + before - ItemPrice(stack);
    Player.GuildDebt = Clamped(debt, INT32_MIN, INT32_MAX);
}

// The keeper of the shop the hero stands in will not let him drink an unpaid
// potion, unless he does not see him.
bool KeeperForbidsDrinking(const Item* stack) {
    // All three must hold: the stack is unpaid, the hero stands in a shop and the shop is open.
    // Otherwise the keeper has no say.
    if (!stack->unpaid || !IsShopAt(Player.pcx, Player.pcy) || !IsShopOpen()) return false;
    if (IsInvisible() && ShopkeeperOverlooksPlayer()) return false;
    int kx = -1;
    int ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    // The keeper is named only when his square is in view; without a keeper, or with one out of
    // view, the shout comes from someone.
    const bool named = keeper != nullptr && IsInView(kx, ky);
    PrintMessage("%s shouts: \"Don't you even try it!\"", named ? ShopkeeperName() : "Someone");
    MorePrompt();
    PrintMessage("A strange force prevents you from drinking the %s.", DescribeItem(stack));
    return true;
}

bool ProvokesMonster(const PotionRow& row, const Monster* m) {
    if (row.calming) return false;
    // The village idiot takes booze as the gift it is.
    return !(row.type == kItemBooze && m->type == kMonsterVillageIdiot);
}

}  // namespace

// The pool is offered first; a hero who declines is taken on to the potions he carries.
void QuaffCommand() {
    if (FeatureAt(Player.pcx, Player.pcy) == kFeaturePool && AskYesNo("drink from the pool", 1)) {
        DrinkFromPool(Player.pcx, Player.pcy);
        return;
    }
    ChoosePotionToDrink();
}

// Picks a potion, sets one apart and drinks it. An empty choice and a cancelled menu cost no time;
// the later refusals, such as shaking hands, leave ActionTookTime as it was.
void ChoosePotionToDrink() {
    if (BackpackHasNoPotion()) {
        PrintYouMessage("have no potions.");
        Player.ActionTookTime = 0;
        return;
    }
    const int32_t entry = ChooseItemFromBackpack("What do you want to drink?", kClassPotion);
    RestoreScreenAfterMenu();
    Item* stack = entry >= 0 ? BackpackItem(entry) : nullptr;
    if (stack == nullptr) {
        Player.ActionTookTime = 0;
        return;
    }
    // The menu lets the player look at other kinds of items and pick one.
    if (ItemClass(stack) != kClassPotion) {
        PrintYouMessage("cannot drink that!");
        return;
    }
    if (IsStunned()) {
        PrintMessage("Your hands shake so much that you cannot open the bottle.");
        return;
    }
    if (KeeperForbidsDrinking(stack)) return;
    // The phial is filtered out here because its row has no drink handler, and DrinkPotion would
    // end in a fatal error.
    if (stack->id == kItemPhial) {
        PrintMessage("This item is empty.");
        return;
    }
    // Done before one potion is copied from the stack, so the one that is drunk is poison as well.
    // Thick gloves prevent it.
    if (HasCorruption(kCorruptionPoisonHands) && TypeAtBodyPart(kSlotGauntlets) != kItemThickGloves)
        SpoilInPoisonedHands(stack);
    // The hero drinks a separate copy, because taking the last potion may dispose of the stack
    // entry. After the take the stack is not used again, and the copy belongs to this function,
    // which deletes it.
    Item* one = CopyItem(stack);
    one->quantity = 1;
    TakeFromBackpackEntry(stack, 1);
    DrinkPotion(one);
    DeleteItem(one);
    StatusAllDirty = 1;
}

void DrinkPotion(Item* potion) {
    if (potion == nullptr) FatalError("Trying to drink a NULL potion.");
    // The nutrition counts before the handler runs, so a potion that changes satiation itself
    // works on the raised value. The potion stays the caller's to delete.
    AddSatiation(ItemNutrition(potion));
    const PotionRow* row = PotionRowOf(potion->id);
    if (row == nullptr || row->drink == nullptr) FatalError("Trying to drink an unknown potion (#%d)", potion->id);
    row->drink(*potion, *row);
}

// Compares the current values, not the effective ones, since those are what SwapTwoAttributes
// exchanges.
bool AllAttributesEqual() {
    for (int i = 1; i < kAttributeCount; ++i)
        if (Player.CurrentAttributes[i] != Player.CurrentAttributes[0]) return false;
    return true;
}

// Exchanges two attributes whose values differ, together with their maxima. When all values are
// equal no search is made: the swap then shows no change in the values, and both draws may even
// name the same attribute.
void SwapTwoAttributes() {
    int32_t* current = Player.CurrentAttributes;
    const int i = Random(kAttributeCount);
    int j = Random(kAttributeCount);
    if (!AllAttributesEqual()) {
        const auto fits = [&](int k) { return k != i && current[k] != current[i]; };
        // The draw above counts as the first, so at most 1000 are made before the plain search
        // below takes over.
        for (int draw = 1; !fits(j) && draw < kSwapDraws; ++draw) j = Random(kAttributeCount);
        // Not all being equal, some attribute differs from the first one drawn.
        for (int k = 0; k < kAttributeCount && !fits(j); ++k) j = k;
    }
    // Records the shift of each attribute, and must do so before the values are exchanged. With 12
    // and 17 the first notes +5 and the second -5, so the sum of the changes stays the same.
    Player.AttributeChanges[i] += current[j] - current[i];
    Player.AttributeChanges[j] += current[i] - current[j];
    std::swap(current[i], current[j]);
    // The maxima travel with the values, so a high value does not end up above the lower maximum
    // of the other attribute.
    std::swap(Player.MaxAttributes[i], Player.MaxAttributes[j]);
    StatusAllDirty = 1;
    KeepPointsWithinMaxima();
}

void RaiseAttributeByPotion(Item* potion, int attribute) {
    if (potion == nullptr || attribute < 0 || attribute >= kAttributeCount)
        FatalError("Trying to raise attribute %d by a potion.", attribute);
    const int amount = RollDice("%s", ByStatus(*potion, "1d3", "2d4", "3d3"));
    PrintYouMessage("feel %s increase of your %s.", ByStatus(*potion, "a slight", "an", "a considerable"),
                    AttributeName(attribute));
    // Measured before the modifier changes. If the attribute lifts the maximum from 40 to 43, a
    // hero at 25 hit points goes to 28, so the raise does not look like a wound.
    const int before = MaxHitPoints();
    int32_t& modifier = Player.TemporaryAttributeModifiers[attribute];
    // The amount is added to what earlier potions left: 1 to 3 for a cursed potion, 2 to 8 for an
    // uncursed one, 3 to 9 for a blessed one.
    modifier = Clamped(static_cast<int64_t>(modifier) + amount, INT32_MIN, INT32_MAX);
    Player.PlayerHitPoints = Clamped(static_cast<int64_t>(Player.PlayerHitPoints) + MaxHitPoints() - before,
                                     INT32_MIN, INT32_MAX);
    StatusAllDirty = 1;
    // The view is rebuilt at once when Perception changes; the other attributes do not need it.
    if (attribute == kPerception) UpdateFieldOfView();
    IdentifyItem(potion);
}

void LearnSkillByPotion(Item* potion) {
    if (potion == nullptr) FatalError("Trying to learn a skill by a NULL potion.");
    const int amount = RollDice("%s", ByStatus(*potion, "2d5", "4d5", "6d5"));
    int skill = Random(kSkillCount);
    // Draws again while the skill is already at its maximum, 11 draws in all. A hero who has
    // mastered nearly everything may still end on such a skill, which the middle branch below
    // answers without a change.
    for (int draw = 1; SkillValue(skill) == kMaxSkillValue && draw < kSkillDraws; ++draw) skill = Random(kSkillCount);
    const int value = SkillValue(skill);
    // A value of 0 means the skill is new to the hero, so it is learnt with the amount as its
    // start: 2 to 10, 4 to 20 or 6 to 30 by blessing.
    if (value == 0) {
        PrintYouMessage("learn a little about %s.", SkillName(skill));
        LearnSkill(skill, amount);
    } else if (value == kMaxSkillValue) {
        PrintYouMessage("are still a master of %s.", SkillName(skill));
    } else {
        PrintYouMessage("got better at %s.", SkillName(skill));
        ModifySkill(skill, amount, 0);
    }
    IdentifyItem(potion);
}

void PonderSkillByPotion(Item* potion) {
    if (potion == nullptr) FatalError("Trying to ponder a skill by a NULL potion.");
    const int change = ByStatus(*potion, -1, 1, 2);
    // Returns the skill it changed, or a negative number when there was none, which must be told
    // apart before SkillName is asked.
    const int skill = RaiseRandomSkillGrowth(change);
    if (skill < 0)
        PrintYouMessage("have no skill to ponder about.");
    else if (change > 0)
        PrintYouMessage("ponder much about %s.", SkillName(skill));
    else
        PrintYouMessage("forget some of the lessons of %s.", SkillName(skill));
    IdentifyItem(potion);
}

// Handles a thrown potion that breaks on a square. An empty square ends it before the potion's
// type is looked at. The potion is read but not deleted, so it stays with the caller.
void PotionHitsTarget(const Item* potion, int x, int y, int report) {
    if (potion == nullptr) FatalError("Trying to throw a NULL potion.");
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) return;
    const PotionRow* row = PotionRowOf(potion->id);
    if (row == nullptr) FatalError("Trying to throw an unknown potion (#%d)", potion->id);
    // Built before the monster is provoked, so the id and the unseen flag are those of the moment
    // of impact.
    const Shattering at{.potion = *potion,
                        .x = x,
                        .y = y,
                        .id = m->id,
                        .unseen = IsUnseenInvisibleMonsterAt(x, y) && !HasProperty(kSeeInvisible),
                        .report = report != 0};
    if (!IsMonsterVisible(m) && !IsDeaf()) PrintYouMessage("hear an angry %s.", MonsterSoundNoun(m));
    if (ProvokesMonster(*row, m)) {
        // A monster that was not hostile is turned by ProvokeNonHostile. One already hostile is
        // set to aggravated directly, and the alarm names the hero as the attacker.
        if (m->attitude == kAttitudeFriendly || m->attitude == kAttitudePeaceful || m->attitude == kAttitudeCompanion) {
            ProvokeNonHostile(m);
        } else {
            m->attitude = kAttitudeAggravated;
            m->replan = 1;
            MonsterAttackedAlarm(m, Source::Hero());
        }
        // Provoking may have removed the monster, so it is looked up by its id before the handler
        // gets the pointer. If it is gone, the potion has no further effect.
        m = at.Target();
        if (m == nullptr) return;
    }
    row->shatter(at, m, *row);
}

void PotionHitsTargetVerbose(const Item* potion, int x, int y) { PotionHitsTarget(potion, x, y, 1); }

int PotionTypeCount() { return static_cast<int>(std::size(kPotionRows)); }

// Lets a caller walk all potion types with an index from 0 to PotionTypeCount() - 1, in the order
// of the table. An index outside ends in a fatal error.
int32_t PotionTypeAt(int index) {
    if (index < 0 || index >= PotionTypeCount()) FatalError("No potion type at row %d.", index);
    return kPotionRows[index].type;
}

}  // namespace varn
