/*
 * Carries out one magical effect on one target, by a table. ApplyEffect takes the effect's number
 * as the index of its row, lets Land turn the target into a square with the hero or a monster on
 * it, and calls the row's handler if the row accepts what was found. The handlers draw their
 * amounts from the dice in the context and hand them to the rules for the hero, monsters, items or
 * map. A false result means that the effect was refused or, where the handler checks for it,
 * changed nothing. The table is constant and checked while compiling, so its order must follow the
 * enumeration.
 */
#include "magic/effects.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "dungeon/level_map.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/hero_teleport.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/random.h"
#include "core/status_flags.h"

namespace varn {

// The bonus is added in 64 bits and the total is then cut to the range of int, so a dice sum of
// 2147483647 with a bonus of 1 gives 2147483647 instead of overflowing. There is no floor at 0: a
// negative total is passed on as it is.
int Dice::Roll() const {
    const int64_t sum = static_cast<int64_t>(RollDiceSum(count, sides)) + bonus;
    return static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Takes down the two ids and not the address, so the record can still be held and compared after
// the item itself is deleted.
EffectItem EffectItem::Of(const Item& item) { return {item.id, item.unique_id}; }

namespace {

// Attribute numbers run from 0 to kAttributeCount - 1; the context's number is tested with this
// before it is passed on as an index.
bool ValidAttribute(int32_t i) { return i >= 0 && i < kAttributeCount; }

// Hit points and conditions.

bool Heal(const EffectContext& c, const EffectLanding&) {
    // The result does not tell whether the hit points moved; RestorePower, by contrast, compares
    // the points before and after.
    ChangeHitPoints(c.dice.Roll());
    return true;
}

bool StopBleeding(const EffectContext&, const EffectLanding&) {
    // The amount is cleared directly in the hero's record, so the dirty flag has to be set here as
    // well. Unlike CurePoison, this reports true even if there was no bleeding to stop.
    Player.BleedingAmount = 0;
    StatusConditionsDirty = 1;
    return true;
}

// The dice give an amount or a number of turns, which the hero's rule or the
// monsters' rule adds.
bool ForHeroOrMonster(const EffectContext& c, const EffectLanding& at, void (*hero)(int),
                      void (*monster)(Monster*, int32_t)) {
    // The dice are rolled once, before the target is looked at, so the hero and a monster use up
    // the same random draws.
    const int n = c.dice.Roll();
    // A null monster stands for the hero here. That holds because Land refuses an empty square for
    // a row that does not take squares.
    if (at.monster != nullptr) {
        monster(at.monster, n);
    } else {
        hero(n);
    }
    return true;
}

bool Bleed(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddBleeding, BleedMonster);
}

bool Poison(const EffectContext& c, const EffectLanding& at) {
    // The hero's resistance is tested before either roll, so a poison he resists uses up no random
    // numbers. A monster is not tested here.
    if (at.monster == nullptr && (HasProperty(kResistPoison) || ClassRuleHolds(ClassRule::AssassinPoisonProof)))
        return false;
    // The strength is drawn before the interval, the order games played with
    // a seed have always drawn them in.
    const int strength = c.dice.Roll();
    // Each roll has its own statement because C++ does not fix the order in which a call's
    // arguments are evaluated. The calls below take the interval first, although it is drawn
    // second.
    const int interval = c.interval.Roll();
    if (at.monster != nullptr) {
        PoisonMonster(at.monster, interval, strength);
    } else {
        AddPoison(interval, strength);
    }
    return true;
}

bool Blind(const EffectContext& c, const EffectLanding& at) {
    // The monsters' rule for blindness wants a square and not a monster, so a lambda passes the
    // monster's own position. It captures nothing, which lets it serve as the plain function
    // pointer that ForHeroOrMonster expects.
    return ForHeroOrMonster(c, at, AddBlindnessTimer,
                            [](Monster* m, int32_t turns) { BlindMonsterAt(m->x, m->y, turns); });
}

bool Stun(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddStunTimer, StunMonster);
}

bool Confusion(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddConfusionTimer, ConfuseMonster);
}

bool Invisibility(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddInvisibleTimer, SetMonsterInvisible);
}

bool Deafness(const EffectContext& c, const EffectLanding&) {
    AddDeafTimer(c.dice.Roll());
    return true;
}

bool Illness(const EffectContext& c, const EffectLanding&) {
    AddIllnessTimer(c.dice.Roll());
    return true;
}

bool Drunkenness(const EffectContext& c, const EffectLanding&) {
    AddAlcohol(c.dice.Roll());
    return true;
}

bool Corruption(const EffectContext& c, const EffectLanding&) {
    AddCorruptionPoints(c.dice.Roll());
    return true;
}

bool Purify(const EffectContext& c, const EffectLanding&) {
    // The same rule as for Corruption with the roll's sign turned: a roll of 4 passes -4.
    AddCorruptionPoints(-c.dice.Roll());
    return true;
}

bool RestoreSight(const EffectContext&, const EffectLanding&) {
    // With no blindness to cure nothing is touched, and the false result tells the caller so.
    if (!IsBlind()) return false;
    CureBlindness();
    return true;
}

bool Nourish(const EffectContext& c, const EffectLanding&) {
    AddSatiation(c.dice.Roll());
    return true;
}

bool Ageing(const EffectContext& c, const EffectLanding&) {
    AgePlayer(c.dice.Roll());
    return true;
}

bool Youth(const EffectContext& c, const EffectLanding&) {
    // Youth is Ageing with the sign turned: a roll of 3 passes -3 years to the same rule.
    AgePlayer(-c.dice.Roll());
    return true;
}

// Attributes and power.

// The context's attribute, or its training, goes up (sign 1) or down by the dice.
bool ChangeAttributeBy(const EffectContext& c, void (*change)(int, int), int sign) {
    // The attribute is checked before the dice are rolled, so a number out of range returns false
    // without using up a random draw.
    if (!ValidAttribute(c.attribute)) return false;
    // The caller's function decides whether the attribute or its training moves, and the sign
    // decides which way: a roll of 2 with sign -1 passes -2.
    change(c.attribute, sign * c.dice.Roll());
    return true;
}

bool GainAttribute(const EffectContext& c, const EffectLanding&) { return ChangeAttributeBy(c, ChangeAttribute, 1); }
bool LoseAttribute(const EffectContext& c, const EffectLanding&) { return ChangeAttributeBy(c, ChangeAttribute, -1); }
bool TrainAttribute(const EffectContext& c, const EffectLanding&) {
    return ChangeAttributeBy(c, AddAttributeTrainingBy, 1);
}
bool LoseTraining(const EffectContext& c, const EffectLanding&) {
    return ChangeAttributeBy(c, AddAttributeTrainingBy, -1);
}

bool DrainPower(const EffectContext& c, const EffectLanding&) {
    const int before = CurrentPowerPoints();
    // The floor keeps the points from going negative: 5 points less a roll of 8 store 0, not -3.
    SetPowerPoints(std::max(0, before - c.dice.Roll()));
    return CurrentPowerPoints() != before;
}

bool RestorePower(const EffectContext& c, const EffectLanding&) {
    const int before = CurrentPowerPoints();
    AddPowerPoints(c.dice.Roll());
    // The points are read again because the rule may add less than the roll; the comparison
    // reports what really changed.
    return CurrentPowerPoints() != before;
}

bool DamagePack(const EffectContext& c, const EffectLanding&) {
    DamageCarriedItems(c.element, c.dice.Roll());
    return true;
}

// Places: teleport, light and darkness, detection.

bool Teleport(const EffectContext&, const EffectLanding& at) {
    if (at.monster != nullptr) {
        // Land has copied the monster's own position into the landing, so these coordinates name
        // the square it stands on now.
        TeleportMonsterAt(at.x, at.y);
    } else {
        TeleportPlayer();
    }
    return true;
}

bool Light(const EffectContext& c, const EffectLanding&) {
    // Light and Darkness share this function; the last argument, 1 or 0, tells them apart.
    ChangeAreaLight(c.dice.Roll(), 1);
    return true;
}

bool Darkness(const EffectContext& c, const EffectLanding&) {
    ChangeAreaLight(c.dice.Roll(), 0);
    return true;
}

bool DetectTrapsInView(const EffectContext& c, const EffectLanding&) {
    const int found = DetectTraps(c.dice.Roll());
    // The count is handed back even when it is 0, while the result says just whether there was one
    // at all. A caller with no use for the count leaves the pointer null.
    if (c.found != nullptr) *c.found = found;
    return found > 0;
}

bool MapArea(const EffectContext& c, const EffectLanding&) { return DetectMapCells(c.dice.Roll()); }

// Monsters called up.

bool Summon(const EffectContext& c, const EffectLanding& at) {
    // The kind is checked before the dice are rolled. The square may be occupied, even by the
    // hero, since it only says where the group is called to; the true result means that the group
    // was asked for, not how many came.
    if (!IsValidMonsterType(c.monsterType)) return false;
    SummonMonsterGroup(at.x, at.y, c.dice.Roll(), c.monsterType, 0, c.needsLine ? 1 : 0);
    return true;
}

// One monster of the kind with the attitude, on the square itself.
bool OneMonsterOn(const EffectContext& c, const EffectLanding& at, int32_t attitude) {
    // Land lets an occupied square through for rows that take squares, so the test for the hero or
    // another monster is made here. It comes before CreateMonster, so a refusal leaves no new
    // monster to dispose of.
    if (!IsValidMonsterType(c.monsterType) || at.hero || at.monster != nullptr) return false;
    Monster* m = CreateMonster(c.monsterType);
    if (m == nullptr) return false;
    // The attitude is set before the placing, because the pointer may no longer be usable
    // afterwards.
    m->attitude = attitude;
    // PutMonsterAt gets the address of the pointer and can change it. The result is therefore read
    // from the pointer after the call: null means that no monster stands there.
    PutMonsterAt(at.x, at.y, &m);
    return m != nullptr;
}

// Paralysis for the dice's turns.
bool Paralysis(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddParalysis, ParalyseMonster);
}

// The hero is hurt by the dice, through his resistances when an element
// strikes; the death cause is the source's to name before.
bool Harm(const EffectContext& c, const EffectLanding&) {
    const int damage = c.dice.Roll();
    if (c.element == Element::None)
        HurtPlayer(damage);
    else
        HurtPlayerByElement(damage, c.element);
    return true;
}

// An illness ends at once; false when there was none.
bool CureIllness(const EffectContext&, const EffectLanding&) {
    if (!IsIll()) return false;
    // The timer is written directly, without a rule of the conditions, so the status has to be
    // marked dirty here.
    Player.ConditionTimers[kTimerIll] = 0;
    StatusAllDirty = 1;
    return true;
}

// The poison in the body is gone; false when there was none.
bool CurePoison(const EffectContext&, const EffectLanding&) {
    if (!IsPoisoned()) return false;
    // Strength and interval together describe one poisoning, so both are cleared; leaving one
    // would keep half a poison in the hero's record.
    Player.PoisonStrength = 0;
    Player.PoisonInterval = 0;
    StatusAllDirty = 1;
    return true;
}

bool Sleep(const EffectContext& c, const EffectLanding& at) {
    return ForHeroOrMonster(c, at, AddSleepTimer, PutMonsterToSleep);
}

// The hero's own speed changes for good by the dice (a negative amount slows
// him), within what its field holds.
bool Speed(const EffectContext& c, const EffectLanding&) {
    // The sum is made in 64 bits and held between 1 and 32767 before it is narrowed to 16 bits,
    // where a larger value would not fit. A speed of 100 with a roll of -150 comes to -50 and is
    // stored as 1, so the hero's speed cannot reach zero or below.
    const int64_t speed = static_cast<int64_t>(Player.BaseSpeed) + c.dice.Roll();
    Player.BaseSpeed = static_cast<int16_t>(std::clamp<int64_t>(speed, 1, INT16_MAX));
    StatusAllDirty = 1;
    return true;
}

bool RaiseMonster(const EffectContext& c, const EffectLanding& at) {
    // Differs from CallCompanion just in the attitude the new monster is given; the refusals are
    // the same.
    return OneMonsterOn(c, at, kAttitudeAggravated);
}

bool CallCompanion(const EffectContext& c, const EffectLanding& at) {
    return OneMonsterOn(c, at, kAttitudeCompanion);
}

// The level turns on the hero: the aggravation counter runs the longer, and
// every monster on the map but a peaceful one becomes his enemy and plans
// anew; a companion only when a draw of 50 falls below his Charisma.
bool Aggravate(const EffectContext& c, const EffectLanding&) {
    AddAggravationCounter(c.dice.Roll());
    ForEachInSpeedList([](Monster* m) {
        // The speed list may hold monsters that are not on the map; they are passed over and keep
        // their attitude.
        if (!IsOnMap(m->x, m->y) || m->attitude == kAttitudePeaceful) return;
        if (m->attitude == kAttitudeCompanion && Random(50) >= EffectiveAttribute(kCharisma)) return;
        m->attitude = kAttitudeAggravated;
        m->replan = 1;
    });
    return true;
}

// The effect table. A row reads alone: the effect, its name, what it takes and
// its handler; a new effect adds its enumerator, its handler and its row here.
constexpr EffectRow kEffectRows[] = {
    {.effect = Effect::Heal, .name = "healing", .takes = kTakesHero, .handler = Heal},
    {.effect = Effect::StopBleeding, .name = "stopping the bleeding", .takes = kTakesHero, .handler = StopBleeding},
    {.effect = Effect::Bleed, .name = "bleeding", .takes = kTakesCreature, .handler = Bleed},
    {.effect = Effect::Poison, .name = "poison", .takes = kTakesCreature, .handler = Poison},
    {.effect = Effect::Blind, .name = "blindness", .takes = kTakesCreature, .handler = Blind},
    {.effect = Effect::Stun, .name = "stunning", .takes = kTakesCreature, .handler = Stun},
    {.effect = Effect::Confusion, .name = "confusion", .takes = kTakesCreature, .handler = Confusion},
    {.effect = Effect::Invisibility, .name = "invisibility", .takes = kTakesCreature, .handler = Invisibility},
    {.effect = Effect::Deafness, .name = "deafness", .takes = kTakesHero, .handler = Deafness},
    {.effect = Effect::Illness, .name = "illness", .takes = kTakesHero, .handler = Illness},
    {.effect = Effect::Drunkenness, .name = "drunkenness", .takes = kTakesHero, .handler = Drunkenness},
    {.effect = Effect::Corruption, .name = "corruption", .takes = kTakesHero, .handler = Corruption},
    {.effect = Effect::Ageing, .name = "ageing", .takes = kTakesHero, .handler = Ageing},
    {.effect = Effect::Youth, .name = "youth", .takes = kTakesHero, .handler = Youth},
    {.effect = Effect::GainAttribute, .name = "gain of an attribute", .takes = kTakesHero, .handler = GainAttribute},
    {.effect = Effect::LoseAttribute, .name = "loss of an attribute", .takes = kTakesHero, .handler = LoseAttribute},
    {.effect = Effect::TrainAttribute, .name = "training", .takes = kTakesHero, .handler = TrainAttribute},
    {.effect = Effect::LoseTraining, .name = "loss of training", .takes = kTakesHero, .handler = LoseTraining},
    {.effect = Effect::DrainPower, .name = "draining of power", .takes = kTakesHero, .handler = DrainPower},
    {.effect = Effect::DamagePack, .name = "damage to the pack", .takes = kTakesHero, .handler = DamagePack},
    {.effect = Effect::Teleport, .name = "teleport", .takes = kTakesCreature, .handler = Teleport},
    {.effect = Effect::Light, .name = "light", .takes = kTakesHero, .handler = Light},
    {.effect = Effect::Darkness, .name = "darkness", .takes = kTakesHero, .handler = Darkness},
    {.effect = Effect::DetectTraps, .name = "trap detection", .takes = kTakesHero, .handler = DetectTrapsInView},
    {.effect = Effect::MapArea, .name = "mapping", .takes = kTakesHero, .handler = MapArea},
    {.effect = Effect::Summon, .name = "summoning", .takes = kTakesSquare, .handler = Summon},
    {.effect = Effect::RaiseMonster, .name = "raising a monster", .takes = kTakesSquare, .handler = RaiseMonster},
    {.effect = Effect::Paralysis, .name = "paralysis", .takes = kTakesCreature, .handler = Paralysis},
    {.effect = Effect::Harm, .name = "harm", .takes = kTakesHero, .handler = Harm},
    {.effect = Effect::CureIllness, .name = "curing an illness", .takes = kTakesHero, .handler = CureIllness},
    {.effect = Effect::CurePoison, .name = "curing the poison", .takes = kTakesHero, .handler = CurePoison},
    {.effect = Effect::Sleep, .name = "sleep", .takes = kTakesCreature, .handler = Sleep},
    {.effect = Effect::Speed, .name = "speed", .takes = kTakesHero, .handler = Speed},
    {.effect = Effect::CureBlindness, .name = "curing blindness", .takes = kTakesHero, .handler = RestoreSight},
    {.effect = Effect::RestorePower, .name = "restoring power", .takes = kTakesHero, .handler = RestorePower},
    {.effect = Effect::Nourish, .name = "nourishment", .takes = kTakesHero, .handler = Nourish},
    {.effect = Effect::Purify, .name = "purification", .takes = kTakesHero, .handler = Purify},
    {.effect = Effect::Aggravate, .name = "aggravation", .takes = kTakesHero, .handler = Aggravate},
    {.effect = Effect::CallCompanion, .name = "calling a companion", .takes = kTakesSquare, .handler = CallCompanion},
};

// Proves while compiling that the enumerator's number is the row's index, which both lookups below
// rely on. If the rows of Heal and StopBleeding were swapped, row 0 would hold the effect numbered
// 1 and the build would stop.
constexpr bool RowsFollowTheEnumeration() {
    for (size_t i = 0; i < std::size(kEffectRows); ++i)
        if (kEffectRows[i].effect != static_cast<Effect>(i) || kEffectRows[i].handler == nullptr) return false;
    // The loop sees only rows that exist, so an enumerator added at the end without a row is
    // caught by this comparison of the sizes.
    return std::size(kEffectRows) == static_cast<size_t>(Effect::Count);
}
static_assert(RowsFollowTheEnumeration(), "every effect has one row, at its own place, with a handler");

// Looks the target up; false when it is gone or not one the row takes.
bool Land(const EffectTarget& target, uint8_t takes, EffectLanding& at) {
    switch (target.kind) {
        case EffectTarget::Kind::Hero:
            // The monster is left unset for the hero, and that is how the handlers know him.
            at.hero = true;
            at.x = Player.pcx;
            at.y = Player.pcy;
            break;
        case EffectTarget::Kind::Monster:
            // The target carries an id, not a pointer, so a monster that has gone since it was
            // chosen is simply not found. One that exists but is off the map is refused too.
            at.monster = FindMonsterById(target.monsterId);
            if (at.monster == nullptr || !IsOnMap(at.monster->x, at.monster->y)) return false;
            at.x = at.monster->x;
            at.y = at.monster->y;
            break;
        case EffectTarget::Kind::Square:
            if (!IsOnMap(target.x, target.y)) return false;
            at.x = target.x;
            at.y = target.y;
            // A square becomes the hero's landing when he stands on it: with the hero at 12, 7 a
            // target square of 12, 7 sets the hero flag, and the monster map is not asked.
            at.hero = target.x == Player.pcx && target.y == Player.pcy;
            if (!at.hero) at.monster = MonsterMapAt(target.x, target.y);
            break;
    }
    // This comes first because a row that takes squares accepts an empty one as well as one with
    // the hero or a monster, while the tests below need a creature.
    if ((takes & kTakesSquare) != 0) return true;
    if (at.hero) return (takes & kTakesHero) != 0;
    // An empty square ends here as false, and so does a monster when the row takes the hero alone,
    // as Heal does.
    return at.monster != nullptr && (takes & kTakesMonster) != 0;
}

}  // namespace

const EffectRow& EffectRowOf(Effect effect) {
    const size_t i = static_cast<size_t>(effect);
    // Effect::Count and numbers beyond it are a fatal error here, whereas ApplyEffect answers them
    // with false. FatalError must not return, since the next line reads the table at that index.
    if (i >= std::size(kEffectRows)) FatalError("Unknown effect %d.", static_cast<int>(i));
    return kEffectRows[i];
}

bool ApplyEffect(Effect effect, const EffectContext& context) {
    if (static_cast<size_t>(effect) >= std::size(kEffectRows)) return false;
    const EffectRow& row = kEffectRows[static_cast<size_t>(effect)];
    EffectLanding at;
    // The target is looked up at the moment the effect is applied, and a refusal returns before
    // the handler runs, so no dice are rolled and nothing is changed.
    if (!Land(context.target, row.takes, at)) return false;
    return row.handler(context, at);
}

}  // namespace varn
