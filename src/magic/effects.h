// The effect table: what a pool, a trap or a room feature (and a potion, a
// scroll, a wand, a spell or a power) does to the hero, a monster or a square
// is one effect, and each effect is one row of the table with its handler.
// A source names the effect and fills in one context; its own messages and
// odds stay with it, said and drawn before or after the call. A new effect is
// an enumerator and a row, never another switch.
#pragma once

#include <cstdint>

#include "core/source.h"
#include "player/conditions.h"

namespace varn {

struct Item;
struct Monster;

// One enumerator per row of the table, in the table's order.
enum class Effect : uint8_t {
    Heal,
    StopBleeding,
    Bleed,
    Poison,
    Blind,
    Stun,
    Confusion,
    Invisibility,
    Deafness,
    Illness,
    Drunkenness,
    Corruption,
    Ageing,
    Youth,
    GainAttribute,
    LoseAttribute,
    TrainAttribute,
    LoseTraining,
    DrainPower,
    DamagePack,
    Teleport,
    Light,
    Darkness,
    DetectTraps,
    MapArea,
    Summon,
    RaiseMonster,
    Paralysis,
    Harm,
    CureIllness,
    CurePoison,
    Sleep,
    Speed,
    CureBlindness,
    RestorePower,
    Nourish,
    Purify,
    Aggravate,
    CallCompanion,
    Count,
};

// count dice of sides faces and bonus; a fixed amount is no dice and the bonus.
struct Dice {
    int32_t count = 0;
    int32_t sides = 0;
    int32_t bonus = 0;

    static constexpr Dice Fixed(int32_t n) { return {0, 0, n}; }
    // Draws as RollDice of "<count>d<sides>+<bonus>" does, one draw a die.
    int Roll() const;
};

// Whom or where an effect lands. A monster is named by its id and looked up
// when the effect lands, so one killed in between is missed, never touched.
struct EffectTarget {
    enum class Kind : uint8_t { Hero, Monster, Square };
    Kind kind = Kind::Hero;
    int32_t monsterId = 0;  // with Kind::Monster
    int32_t x = 0;          // with Kind::Square
    int32_t y = 0;

    static constexpr EffectTarget Hero() { return {}; }
    static constexpr EffectTarget Monster(int32_t id) { return {Kind::Monster, id, 0, 0}; }
    static constexpr EffectTarget Square(int32_t x, int32_t y) { return {Kind::Square, 0, x, y}; }
};

// The item that caused an effect, by its type and its unique id: never a
// pointer, which the effect itself may leave dangling.
struct EffectItem {
    int32_t type = -1;  // -1 no item
    int32_t uniqueId = 0;

    static EffectItem Of(const Item& item);
};

// Everything an effect is told. Every field has a default, so that a call
// names only what its effect reads.
struct EffectContext {
    Source source = Source::Nobody();
    EffectTarget target = EffectTarget::Hero();
    Dice dice = {};                    // how much: points, turns, years, a radius, a chance, a count
    Dice interval = {};                // a poison's turns between its bites
    Element element = Element::None;   // what strikes the pack
    int32_t attribute = 0;             // the attribute an attribute effect changes
    int32_t monsterType = 0;           // the kind summoned or raised
    bool needsLine = false;            // summoned only where a clear line from the square reaches
    EffectItem item = {};
    int32_t* found = nullptr;          // where a detection tells how many it found
};

// Where an effect landed once its target was looked up: the hero, the monster
// found by its id (valid during the handler only) or neither, and the square.
struct EffectLanding {
    bool hero = false;
    Monster* monster = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

// What a row takes: the hero, monsters, or any square (the square of the
// hero or monster aimed at included). A target it does not take is missed.
enum EffectTakes : uint8_t {
    kTakesHero = 1,
    kTakesMonster = 2,
    kTakesCreature = kTakesHero | kTakesMonster,
    kTakesSquare = 4,
};

// A handler returns whether the effect did anything.
using EffectHandler = bool (*)(const EffectContext& context, const EffectLanding& at);

// A row of the table, which src/magic/effects.cpp holds.
struct EffectRow {
    Effect effect;
    const char* name;
    uint8_t takes;
    EffectHandler handler;
};

// The row of the effect; an effect outside the table is an internal error.
const EffectRow& EffectRowOf(Effect effect);

// The effect lands on the context's target through its row; false when the
// target is missed (gone, or not one the row takes) or nothing happened.
bool ApplyEffect(Effect effect, const EffectContext& context);

}  // namespace varn
