/*
 * Turns a chosen spell into a price paid and an effect on the game. CastCommand checks that the
 * hero can speak, is free of webs and can concentrate, then hands the spell to PayAndCastSpell,
 * which takes power points or life and goes on to CastSpellEffect. There kSpellRows gives the
 * handler for the spell number, and the handler gets a SpellCast, one reading of the hero's values
 * made for this casting. Handlers work directly on the shared Player, the map and the monsters,
 * and call Train themselves, so a path that returns before that call teaches the hero nothing.
 * Where damage may remove a monster, they keep a copy or its id for what follows.
 */
#include "magic/casting.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "items/wishes.h"
#include "magic/bolts.h"
#include "magic/effects.h"
#include "magic/item_lore.h"
#include "magic/spells.h"
#include "magic/wands.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "monsters/monsters_services.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/shops.h"

namespace varn {

namespace {

// Concentration keeps a confused or stunned caster at his spell.
constexpr int kConcentrationDifficulty = 500;
// Every fifth point of a casting's cost is the charged air's gift.
constexpr int kChargedAirShare = 5;
// The god of chaos grows faster by this share of a spell cast in his palace.
constexpr int kChaosGodSpeedShare = 5;
// A hero's target screen reaches over the whole map.
constexpr int kSpellTargetRange = 200;
// Monsters that Scare Monster never frightens: dragons, the undead, constructs, demons.
constexpr uint32_t kKindFearless = kKindDragon | kKindUndead | kKindConstruct | kKindDemon;
// Special defences that keep a monster from turning to stone.
constexpr uint32_t kDefenseUnpetrified = kDefenseUnique | kDefenseImmunePetrification;
// Slow Poison leaves the poison at least this many turns between its bites.
constexpr int32_t kSlowPoisonInterval = 10000;

// Random of a bound that an attribute or an effectivity makes, which may be 0.
int RandomUpTo(int n) { return n >= 1 ? Random(n) : 0; }

// What a casting reads of the hero: L, E and the attributes of the rules.
struct SpellCast {
    int32_t spell;
    int32_t paidCost;
    int level;        // L
    int effectivity;  // E
    int willpower;    // Wi
    int learning;     // Le
    int toughness;    // To
    int mana;         // Ma
};

// Reads the hero once, before the handler runs, so that the handler works with the same values
// from start to end even if the spell changes him. The order of the values must match the fields
// of SpellCast.
SpellCast CastOf(int32_t spell, int32_t paidCost) {
    return {spell,
            paidCost,
            Player.pcl,
            GetSpellEffectivity(spell),
            EffectiveAttribute(kWillpower),
            EffectiveAttribute(kLearning),
            EffectiveAttribute(kToughness),
            EffectiveAttribute(kMana)};
}

// Each handler decides where to call this. Its place among the early returns settles which
// outcomes count as practice.
void Train(const SpellCast& c) { TrainSpellEffectivity(c.spell); }

// The square next to the hero in direction d (his own for -2); false when it
// lies off the map.
bool AdjacentSquare(int d, int& x, int& y) {
    // x and y are written even when the square lies off the map, so callers must heed the result
    // before they use them as map indices.
    StepInDirection(Player.pcx, Player.pcy, x, y, d);
    return IsOnMap(x, y);
}

// Tests the map bounds before the lookup, so a square off the map reads as one without a monster.
Monster* MonsterOn(int x, int y) { return IsOnMap(x, y) ? MonsterMapAt(x, y) : nullptr; }

// The square next to the hero in direction d and the monster standing there.
Monster* MonsterNextTo(int d, int& x, int& y) {
    // The result can be dropped here because MonsterOn repeats the test of the bounds. After a
    // null return x and y may therefore lie off the map.
    AdjacentSquare(d, x, y);
    return MonsterOn(x, y);
}

// A copy of the monster taken before harm, for the kill credit.
Monster CopyOf(const Monster* m) {
    // Copied by value, so names, sounds and the kill credit can still be read after the monster
    // itself is gone. isCopy marks it as not being the monster on the map.
    Monster copy = *m;
    copy.isCopy = 1;
    return copy;
}

// Attitude and replan are set together, so that the monster does not go on with a plan made under
// its old attitude.
void Aggravate(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

bool UnseenInvisible(int x, int y) { return IsUnseenInvisibleMonsterAt(x, y); }

// Decides how a wish is asked for and which words its failure gets.
bool IsArcaneCaster() {
    return Player.pcc == kWizard || Player.pcc == kNecromancer || Player.pcc == kElementalist;
}

// ---- Bolts ----

struct BoltSpell {
    int32_t spell;
    // The least number of dice. It holds until a third of level plus effectivity exceeds it.
    int minimumCount;
    int sides;
    Element element;
    // Goes to the bolt and to the erasing of its path alike, so that both follow the same squares.
    bool bounces;
    int colour;
    const char* name;
};

// The bolts that share CastBolt. A new one needs a row here as well as in kSpellRows, or
// BoltSpellOf ends in a fatal error.
constexpr BoltSpell kBoltSpells[] = {
    {kMagicMissileSpell, 2, 4, Element::None, true, kColorRed, "magic missile"},
    {kLightningBoltSpell, 4, 6, Element::Shock, true, kColorYellow, "lightning bolt"},
    {kFrostBoltSpell, 4, 6, Element::Cold, false, kColorWhite, "frost bolt"},
    {kAcidBoltSpell, 4, 8, Element::Acid, false, kColorGreen, "acid bolt"},
    {kFireBoltSpell, 4, 6, Element::Fire, false, kColorRed, "fire bolt"},
};

// Searches by spell number, since the numbers of the bolts are not consecutive and cannot serve as
// an index.
const BoltSpell& BoltSpellOf(int32_t spell) {
    for (const BoltSpell& b : kBoltSpells)
        if (b.spell == spell) return b;
    FatalError("Spell #%d is no bolt.", static_cast<int>(spell));
}

// Builds the dice from the row and the hero, fires, then wipes the drawn path. With level 5 and
// effectivity 4, a magic missile gets max(2, 9 / 3) = 3 dice of 4 sides.
void CastBolt(const SpellCast& c) {
    const BoltSpell& row = BoltSpellOf(c.spell);
    const int d = GetDirection(0);
    // Any negative direction ends the casting here, the hero's own square included, so a bolt
    // cannot be aimed at himself.
    if (d < 0) return;
    // Willpower and level are divided separately, so each loses its own remainder: 14 and 7 give 3
    // + 1 + 2 = 6, not 7.
    const int range = c.willpower / 4 + c.level / 4 + 2;
    const int count = std::max(row.minimumCount, (c.level + c.effectivity) / 3);
    // The remaining range is the dice's constant; the engine fills it in.
    char dice[32];
    // The doubled percent sign survives this formatting as a plain %d, so 3 dice of 4 sides become
    // "3d4+%d", with a place left for the later number.
    FormatInto(dice, sizeof dice, "%dd%d+%%d", count, row.sides);
    FireBolt(Source::Hero(), {.direction = d, .range = range, .dice = dice, .name = row.name, .subject = row.name,
                              .element = row.element, .bounces = row.bounces, .colour = row.colour});
    // Needs the same direction, range and bouncing as the shot, or parts of the drawn path would
    // stay on the screen.
    EraseBoltPath(Source::Hero(), d, range, row.bounces);
    Train(c);
}

// ---- Balls and beams ----

void CastFireBall(const SpellCast& c) {
    // The message comes before the ball, so it is read ahead of whatever the flames do.
    PrintMessage("A roaring fireball burns everything around you!");
    FireBallAroundPc(1);
    Train(c);
}

// The common course of the ice, lightning and acid balls, which differ just in their words and in
// the function that bursts around the hero.
void CastBallAround(const SpellCast& c, const char* message, void (*ball)(int)) {
    PrintMessage("%s", message);
    ball(1);
    Train(c);
}

void CastIceBall(const SpellCast& c) { CastBallAround(c, "A freezing storm bursts around you!", IceBallAroundPc); }
void CastLightningBall(const SpellCast& c) {
    CastBallAround(c, "Lightning crackles all around you!", LightningBallAroundPc);
}
void CastAcidBall(const SpellCast& c) { CastBallAround(c, "A rain of acid pours around you!", AcidBallAroundPc); }

// The common course of web, stun ray and death ray. What value1 and value2 mean depends on the
// effect. The beam itself is not told of bouncing; that matters here for erasing the path.
void CastBeam(const SpellCast& c, int allowSelf, int range, BeamEffect effect, int value1, int value2,
              const char* name, int colour, bool bounces) {
    const int d = GetDirection(allowSelf);
    // Tests for a cancelled choice alone, unlike CastBolt, because with allowSelf the hero's own
    // square is a valid answer.
    if (d == DirectionCancelled) return;
    FireEffectBeam(Source::Hero(), {.direction = d, .range = range, .effect = effect, .value1 = value1,
                                    .value2 = value2, .name = name, .colour = colour});
    EraseBoltPath(Source::Hero(), d, range, bounces);
    Train(c);
}

// A quarter of willpower plus effectivity, kept within 3 to 12. Willpower 14 and effectivity 6
// give 5; a sum of 48 or more gives 12.
int WebRange(const SpellCast& c) { return std::max(3, std::min(12, (c.willpower + c.effectivity) / 4)); }

void CastWeb(const SpellCast& c) {
    CastBeam(c, 0, WebRange(c), BeamEffect::Web, 0, 0, "web", kColorGrey, false);
}

// Both values of the ray grow with its range. Range 3 gives 12 and 9, range 5 gives 15 and 15; the
// first is at its cap from range 4 on, while the second climbs to 36 at range 12.
void CastStunRay(const SpellCast& c) {
    const int r = WebRange(c);
    CastBeam(c, 0, r, BeamEffect::Stun, std::min(15, 4 * r), 3 * r, "stun ray", kColorLightBlue, true);
}

void CastDeathRay(const SpellCast& c) {
    // An eighth of the sum, kept within 2 to 16, so this ray is much shorter than a web: 14 and 6
    // give 2 here, against 5 there.
    const int r = std::max(2, std::min(16, (c.willpower + c.effectivity) / 8));
    // The 1 lets the hero choose himself as the target.
    CastBeam(c, 1, r, BeamEffect::Death, 0, 0, "death ray", kColorDarkGrey, true);
}

void CastImprovedFireball(const SpellCast& c) {
    // Both start off the map, so if no target is written to them the test below ends the spell.
    int x = -1, y = -1;
    ChooseMissileTarget(x, y, kSpellTargetRange);
    // The bounds must be tested first, since the other tests look up the square. The target has to
    // be seen, known and passable, and a bad choice costs no more than the spell's ordinary price.
    if (!IsOnMap(x, y) || !IsInView(x, y) || !IsPlaceKnown(x, y) || !IsPassable(x, y)) {
        PrintMessage("Your spell's power is wasted.");
        return;
    }
    // A second price for the flight, on top of what PayAndCastSpell has already taken. It is twice
    // the distance and at least 4.
    const int price = 2 * std::max(2, Distance(Player.pcx, Player.pcy, x, y));
    const int points = CurrentPowerPoints();
    if (points < price) {
        // Falling short does not stop the spell: the points drop to 0 and half the gap is taken as
        // damage, at least 1. A distance of 7 costs 14; with 4 points left the hero loses (14 - 4)
        // / 2 = 5 hit points.
        SetPowerPoints(0);
        PrintMessage("Your life force wanes as the fireball takes its price.");
        // Must be set before the damage, which may be what kills him.
        SetDeathCause("died trying to cast a flying fireball");
        HurtPlayer(std::max(1, (price - points) / 2));
    } else {
        AddPowerPoints(-price);
    }
    // The price may have killed the hero, and then no fireball may fly.
    if (HeroIsDead()) return;
    PrintMessage("A fireball flies from your hands!");
    MorePrompt();
    LaunchFireball(x, y, 1);
    Train(c);
}

// ---- Healing ----

struct CureSpell {
    int32_t spell;
    Dice heal;
};

// Each row gives dice, sides and a constant, to which CastCure adds the effectivity. Spell 12 with
// effectivity 3 heals 2d10 + 2 + 3, thus 7 to 25.
constexpr CureSpell kCureSpells[] = {
    {5, {1, 8, 1}},
    {12, {2, 10, 2}},
    {13, {4, 8, 4}},
    {14, {10, 6, 10}},
};

// Goes by the amount rolled and not by the hit points really gained, so a strong cure feels strong
// even when few wounds were left. Each limit belongs to the weaker text: 40 is still "much
// better".
const char* FeelBetterText(int heal) {
    if (heal > 40) return "feel very much better.";
    if (heal > 30) return "feel much better.";
    if (heal > 20) return "feel better.";
    if (heal > 10) return "feel a little better.";
    return "feel a bit better.";
}

void CureHero(const SpellCast& c, int heal) {
    // A hero without wounds gets no message and no practice.
    if (Player.PlayerHitPoints >= MaxHitPoints()) return;
    ApplyEffect(Effect::Heal, {.dice = Dice::Fixed(heal)});
    PrintYouMessage("%s", FeelBetterText(heal));
    Train(c);
    // Asked again after the healing: bleeding stops when the cure has brought him to full health,
    // not after a partial one.
    if (Player.PlayerHitPoints >= MaxHitPoints()) ApplyEffect(Effect::StopBleeding, {});
}

// The healing power burns the undead; the hero looks the monster up again
// after the damage, which may have killed it.
void CureHurtsUndead(const SpellCast& c, Monster* m, int x, int y, int heal) {
    SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    // Taken before the damage, after which m must not be read any more. All later messages and the
    // kill credit use the copy.
    const Monster copy = CopyOf(m);
    if (MonsterResists(&copy, c.level)) {
        PrintYouMessage("touch %s, but nothing happens.", MonsterName(&copy));
        return;
    }
    if (IsDeaf() || UnseenInvisible(x, y))
        PrintYouMessage("touch %s and feel it twitch.", MonsterName(&copy));
    else
        PrintMessage("%s %s in pain!", MonsterNameCapitalised(&copy), MonsterSoundVerb(&copy));
    // True means that the monster died. The ash is seen just in view, but the credit for the kill
    // is given either way.
    if (DamageMonsterIgnoringPV(x, y, heal, Source::Hero())) {
        if (IsInView(x, y)) PrintMessage("%s turns into a pile of ash.", MonsterNameCapitalised(&copy));
        PlayerKillsMonster(&copy);
    }
}

// Heals the monster, then gives a chance that it turns friendly. An unwounded one gains nothing,
// and the hero's alignment is left alone too.
void CureMonster(Monster* m, int heal) {
    PrintYouMessage("touch %s.", MonsterName(m));
    if (m->hitPoints >= m->maxHitPoints) return;
    PrintMessage("Some of the wounds of %s vanish.", MonsterName(m));
    AlignmentForHarmingMonster(m, true);
    // The addition saturates before the cap is applied, so a huge heal cannot wrap round to a
    // negative number.
    m->hitPoints = std::min(m->maxHitPoints, SaturatingAdd(m->hitPoints, heal));
    if (m->hitPoints >= m->maxHitPoints) m->bleeding = 0;
    // A roll of 1 to 100 must stay below the amount healed. A heal of 30 thus wins over the
    // monster on 29 rolls of 100, and one of 101 or more does so on every roll. Unique monsters
    // are left out.
    if (Random(100) + 1 >= heal || MonsterTypeIsUnique(m->type)) return;
    const bool keepsAttitude = m->attitude == kAttitudePeaceful || m->attitude == kAttitudeCompanion ||
                               m->attitude == kAttitudeAmbushing;
    // Tactic and goal are separate fields, so both must be checked to know whether the monster is
    // after the hero.
    const bool attacksHero = (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) ||
                             (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer);
    // A peaceful, companion or ambushing monster keeps its attitude, and one attacking the hero
    // stays hostile. The message below appears for them as well.
    if (!keepsAttitude && !attacksHero) {
        m->attitude = kAttitudeFriendly;
        m->replan = 1;
    }
    if (IsMonsterVisible(m)) PrintMessage("%s appears to be friendlier after this treatment.", MonsterNameCapitalised(m));
}

// Rolls the healing once, then sends it to the hero, to an undead monster as damage or to any
// other monster as a cure.
void CastCure(const SpellCast& c) {
    const CureSpell* row = nullptr;
    for (const CureSpell& r : kCureSpells)
        if (r.spell == c.spell) row = &r;
    // The rows of kCureSpells and the cure rows of kSpellRows must name the same spells; a gap is
    // a fatal error instead of a cure of nothing.
    if (row == nullptr) FatalError("Spell #%d is no cure.", static_cast<int>(c.spell));
    const int heal = row->heal.Roll() + c.effectivity;
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    if (d == DirectionSelf) {
        CureHero(c, heal);
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("Your spell's power is wasted.");
        return;
    }
    if (m->type == kMonsterDyingSage) {
        PrintMessage("%s cannot be healed by your spells.", MonsterNameCapitalised(m));
        return;
    }
    // Comes before the monster's answer, so a touch that the undead resists or an unwounded
    // monster does not need is still practice. The hero's own case trains in CureHero.
    Train(c);
    if (MonsterIsOfKind(m, kKindUndead))
        CureHurtsUndead(c, m, x, y, heal);
    else
        CureMonster(m, heal);
}

void CastCureDisease(const SpellCast& c) {
    if (IsIll()) {
        PrintYouMessage("are cured of your illness.");
        // The timer is the illness itself, so clearing it is the whole cure. The dirty flag has
        // the status shown anew.
        Player.ConditionTimers[kTimerIll] = 0;
        StatusConditionsDirty = 1;
    } else {
        PrintYouMessage("are not ill.");
    }
    Train(c);
}

// Weakens the poison by 1 to 6 and by a further 0 to effectivity. Strength 5 with effectivity 3
// and rolls of 2 and 3 gives 5 - 2 - 3 - 1 = -1, which is raised to 0 and counts as cured.
void CastNeutralizePoison(const SpellCast& c) {
    if (!IsPoisoned()) {
        PrintYouMessage("are not poisoned.");
        return;
    }
    int s = Player.PoisonStrength;
    const int r = Random(6);
    if (c.effectivity >= 1) s -= Random(c.effectivity + 1);
    Player.PoisonStrength = std::max(0, s - r - 1);
    if (Player.PoisonStrength > 0) {
        PrintYouMessage("feel a bit better.");
    } else {
        // Strength and interval are cleared together, so that no interval is left over from a
        // poison that is gone.
        Player.PoisonInterval = 0;
        PrintMessage("The poison is neutralized.");
    }
    StatusConditionsDirty = 1;
    Train(c);
}

// Lengthens the time between bites and leaves the strength alone. An interval of 200 jumps to
// 10000. One of 10000, with willpower 12, toughness 10 and effectivity 3, becomes 10001 to 10027,
// so repeated castings still help a little.
void CastSlowPoison(const SpellCast& c) {
    if (!IsPoisoned()) {
        PrintYouMessage("are not poisoned.");
        return;
    }
    // Summed in 64 bits, since the interval may already be near the top of its 32-bit field. The
    // clamp below brings the result back into range.
    const int64_t slowed = static_cast<int64_t>(Player.PoisonInterval) + RandomUpTo(c.willpower + c.effectivity) +
                           RandomUpTo(c.toughness + c.effectivity) + 1;
    Player.PoisonInterval =
        static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(kSlowPoisonInterval, slowed), 0, INT32_MAX));
    PrintMessage("The poison slowly dissolves.");
    Train(c);
}

// ---- Doors and traps ----

void CloseDoorBlownOpen(int x, int y) {
    if (IsInView(x, y))
        PrintMessage("A strong wind blows the door open.");
    else
        PrintYouMessage("feel a strong gust of wind.");
    // A door in a room's wall stays as an open door, while elsewhere the square becomes plain
    // corridor.
    ChangeTile(x, y, IsRoomSquare(x, y) ? kTileOpenDoor : kTileCorridor);
}

void CastKnock(const SpellCast& c) {
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    // A square off the map becomes tile -1, which matches no case and falls to "Nothing happens".
    // Training follows the switch, so even that counts as practice.
    const int tile = AdjacentSquare(d, x, y) ? TileAt(x, y) : -1;
    switch (tile) {
        case kTileLockedDoor:
            if (!IsDeaf()) PrintYouMessage("hear a click.");
            CloseDoorBlownOpen(x, y);
            break;
        case kTileClosedDoor: CloseDoorBlownOpen(x, y); break;
        case kTileOpenDoor:
            if (IsInView(x, y))
                PrintMessage("The door swings in a light wind.");
            else
                PrintYouMessage("feel a light breeze.");
            break;
        case kTileSecretDoor:
            if (IsInView(x, y))
                PrintMessage("A part of the wall moves aside!");
            else if (!IsDeaf())
                PrintYouMessage("hear stones moving.");
            // Finding a secret door this way also exercises perception. The door does not stay a
            // door but turns into corridor.
            AddAttributeTraining(kPerception);
            ChangeTile(x, y, kTileCorridor);
            break;
        case kTileTrappedDoor:
        case kTileFoundTrapDoor:
            if (!IsDeaf()) PrintYouMessage("hear a knock and a click.");
            CloseDoorBlownOpen(x, y);
            break;
        default: PrintMessage("Nothing happens."); break;
    }
    Train(c);
}

// Handles trapped doors first, as tiles, then pits and traps, which are features lying on a
// square.
void CastDisarmTrap(const SpellCast& c) {
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    const bool onMap = AdjacentSquare(d, x, y);
    const int tile = onMap ? TileAt(x, y) : -1;
    if (tile == kTileTrappedDoor || tile == kTileFoundTrapDoor) {
        if (!IsDeaf()) PrintYouMessage("hear a click.");
        // Without its trap the door is locked in two cases of three and merely closed in the
        // third.
        ChangeTile(x, y, Random(3) < 2 ? kTileLockedDoor : kTileClosedDoor);
        Train(c);
        return;
    }
    const int feature = onMap ? FeatureAt(x, y) : kFeatureNone;
    // A hidden trap passes this test and is removed below without a message of its own, so the
    // hero is not told what lay there.
    if (feature != kFeaturePit && feature != kFeatureHiddenTrap && feature != kFeatureKnownTrap) {
        PrintYouMessage("hear only silence.");
        return;
    }
    // In this temple a roll of 1 to 100 must not exceed willpower. With willpower 15 the spell
    // fails 85 times in 100, without practice.
    if (CurrentLevelType() == kLevelTypeElementalManaTemple && Random(100) + 1 > c.willpower) {
        PrintMessage("Some force blocks your spell.");
        PrintMessage("It does not work.");
        return;
    }
    if (IsInView(x, y)) {
        if (feature == kFeaturePit) PrintMessage("The pit closes.");
        if (feature == kFeatureKnownTrap) PrintMessage("The trap vanishes.");
    }
    PlaceFeature(x, y, kFeatureNone);
    MarkSquare(x, y);
    Train(c);
}

// Locks an open or closed door with nothing in the doorway. Each refusal returns before Train.
void CastMagicLock(const SpellCast& c) {
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    const int tile = AdjacentSquare(d, x, y) ? TileAt(x, y) : -1;
    // The negative tile of a square off the map must be caught before the door test. A secret door
    // gets the same answer as bare wall, so the spell does not give it away.
    if (tile < 0 || !IsDoorTileCode(tile) || tile == kTileSecretDoor) {
        PrintMessage("There is no door for your spell.");
        return;
    }
    if (const Monster* m = MonsterMapAt(x, y)) {
        PrintMessage("The door is blocked by %s.", MonsterName(m));
        return;
    }
    if (HasItemsAt(x, y)) {
        PrintMessage("Something lies in the doorway.");
        return;
    }
    if (tile != kTileOpenDoor && tile != kTileClosedDoor) {
        PrintMessage("Nothing happens.");
        return;
    }
    if (IsInView(x, y))
        PrintMessage("The door is locked.");
    else if (!IsDeaf())
        PrintYouMessage("hear a click.");
    ChangeTile(x, y, kTileLockedDoor);
    Train(c);
}

// ---- Light, sight and knowledge ----

void CastLight(const SpellCast& c) {
    const int x = Player.pcx, y = Player.pcy;
    if (IsBlind())
        PrintYouMessage("blink.");
    else if (IsLit(x, y) || IsTorchLit(x, y))
        PrintMessage("The light grows brighter around you.");
    else
        PrintMessage("Suddenly it is bright around you.");
    // A quarter of willpower plus effectivity, at least 4: 14 and 6 give 5. The messages above are
    // chosen first, as they depend on how bright the square was before.
    ApplyEffect(Effect::Light, {.dice = Dice::Fixed(std::max(4, (c.willpower + c.effectivity) / 4))});
    Train(c);
}

void CastDarkness(const SpellCast& c) {
    // Has to ask before the effect, while the square is still lit.
    if (IsLit(Player.pcx, Player.pcy) && !IsBlind()) PrintMessage("It grows dark around you.");
    ApplyEffect(Effect::Darkness, {.dice = Dice::Fixed(std::max(4, (c.willpower + c.effectivity) / 4))});
    Train(c);
}

void CastFarsight(const SpellCast& c) {
    // Castings add up, ten turns for each point of mana and effectivity. The timer grows for a
    // blind hero too, though his view is not worked out again.
    Player.FarSightTimer = SaturatingAdd(Player.FarSightTimer, 10 * c.mana + 10 * c.effectivity);
    if (!IsBlind()) {
        PrintYouMessage("see far into the distance.");
        UpdateFieldOfView();
    }
    Train(c);
}

void CastMagicMap(const SpellCast& c) {
    // The change reports whether anything new was learned. If not, the spell ends without
    // redrawing and without practice.
    if (!ChangeMapKnowledge(MapKnowledgeChange::LearnQuarter)) {
        PrintYouMessage("learn nothing new.");
        return;
    }
    MarkWholeMap();
    UpdateFieldOfView();
    PrintYouMessage("learn of places you did not know.");
    Train(c);
}

void CastRevelation(const SpellCast& c) {
    ShowSelfKnowledge();
    Train(c);
}

void CastIdentify(const SpellCast& c) {
    if (!CarriesAnyItem()) {
        PrintMessage("There is nothing to identify.");
        return;
    }
    int slot = -1;
    Item* item = ChooseWornItem("Identify which item?", slot);
    if (item == nullptr) return;
    PrintYouMessage("learn what the item is:");
    // Set before the item is described, so the line printed next speaks of an item already known.
    // IdentifyItem follows after that line.
    item->known = 1;
    PrintMessage("%s.", DescribeItemWithArticle(item));
    IdentifyItem(item);
    Train(c);
}

void CastRemoveCurse(const SpellCast& c) {
    int slot = -1;
    Item* item = ChooseWornItem("Remove the curse of which item?", slot);
    if (item == nullptr) return;
    // An item that is not cursed wastes the spell: its status stays and nothing is trained.
    if (item->status != kStatusCursed) {
        PrintMessage("Your spell's power is wasted.");
    } else {
        PrintMessage("%s glows with a white light.", CapitalizeFirst(DescribeItemWithArticle(item)));
        item->status = kStatusUncursed;
        // Lifting the curse from unpaid goods in an open shop draws a remark. It is the keeper's
        // if the hero can see and hear him, and otherwise comes from "someone"; the debt itself is
        // not changed here.
        if (item->unpaid && IsShopAt(Player.pcx, Player.pcy) && IsShopOpen()) {
            int kx = -1, ky = -1;
            const Monster* keeper = FindShopkeeper(kx, ky);
            if (keeper != nullptr && !IsDeaf() && IsMonsterVisible(keeper))
                PrintMessage("%s says: \"Now you owe me even more!\"", MonsterNameCapitalised(keeper));
            else
                PrintMessage("Someone says: \"Now you owe me even more!\"");
        }
        Train(c);
    }
    // With its new status the item may now match another stack, so the pack is merged again.
    MergeBackpackStacks();
}

void CastGreaterIdentify(const SpellCast& c) {
    if (!CarriesAnyItem()) {
        PrintMessage("There is nothing to identify.");
        return;
    }
    int slot = -1;
    Item* item = ChooseWornItem("Learn the lore of which item?", slot);
    if (item == nullptr) return;
    // Learning weighs five times as much as effectivity: 12 and 3 give a strength of 3 + 60 = 63.
    DescribeItemLore(item, c.effectivity + 5 * c.learning);
    AddAttributeTraining(kLearning);
    Train(c);
}

void CastKnowAlignment(const SpellCast& c) {
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    const Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("There is no suitable target.");
        return;
    }
    const int32_t alignment = MonsterAlignment(m);
    // Values of 2 and more are law, exactly 1 is neutrality, and 0 or less is chaos.
    const char* tendency = alignment >= 2 ? "law" : alignment == 1 ? "neutrality" : "chaos";
    PrintMessage("%s tends to %s.", MonsterNameCapitalised(m), tendency);
    Train(c);
}

// ---- Conditions of the hero and of monsters ----

void CastBless(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    // Willpower 12, effectivity 3 and mana 10 give 0 to 11 plus 6 plus 20, thus 26 to 37 turns.
    const int turns = RandomUpTo(c.willpower) + 2 * c.effectivity + 2 * c.mana;
    if (d == DirectionSelf) {
        PrintYouMessage(IsElated() ? "are in a wonderful mood." : "are in a good mood.");
        AddElatedTimer(turns);
        Train(c);
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintYouMessage("have a feeling of loss.");
        return;
    }
    // To the undead a blessing is harm: 4d4 plus willpower and effectivity, without regard to
    // their protection. As with the cures, a copy is taken before the blow.
    if (MonsterIsOfKind(m, kKindUndead)) {
        if (MonsterResists(m, c.level)) {
            PrintMessage("%s ignores the gentle touch.", MonsterNameCapitalised(m));
            return;
        }
        Train(c);
        SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
        const Monster copy = CopyOf(m);
        if (!IsDeaf()) PrintMessage("%s %s in pain!", MonsterNameCapitalised(&copy), MonsterSoundVerb(&copy));
        if (DamageMonsterIgnoringPV(x, y, RollDiceSum(4, 4) + c.willpower + c.effectivity, Source::Hero())) {
            if (IsMonsterVisible(&copy))
                PrintMessage("%s crumbles to dust.", MonsterNameCapitalised(&copy));
            else if (IsInView(x, y))
                PrintMessage("A pile of dust appears.");
            PlayerKillsMonster(&copy);
        }
        return;
    }
    const bool unseen = UnseenInvisible(x, y);
    if (MonsterResists(m, c.level)) {
        if (unseen)
            PrintYouMessage("touch someone.");
        else
            PrintMessage("%s ignores your touch.", MonsterNameCapitalised(m));
        return;
    }
    if (unseen)
        PrintYouMessage("hear a soft sigh.");
    else if (m->attitude == kAttitudeFriendly)
        PrintMessage("%s appears to be grateful.", MonsterNameCapitalised(m));
    else
        PrintMessage("%s looks surprised.", MonsterNameCapitalised(m));
    // The hero's alignment gains just when the monster is not yet blessed, so renewing a running
    // blessing brings nothing more. The test must come before BlessMonsterAt.
    if (m->blessTimer == 0) ChangeAlignment(5);
    BlessMonsterAt(x, y, turns);
}

void CastSlowMonster(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    // The sides of three dice: willpower 12 and effectivity 3 slow for 3d15, thus 3 to 45 turns.
    const int sides = c.willpower + c.effectivity;
    if (d == DirectionSelf) {
        // Asked before the timer is raised, since afterwards the hero would already count as
        // slowed.
        if (!IsSlowed() && IsInView(Player.pcx, Player.pcy)) PrintMessage("Everything around you speeds up.");
        AddSlowTimer(RollDiceSum(3, sides));
        Train(c);
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("For a moment time passes very slowly...");
        return;
    }
    // A resisted spell counts as practice, a casting at an empty square does not.
    Train(c);
    const bool unseen = UnseenInvisible(x, y);
    if (MonsterResists(m, c.effectivity + c.level)) {
        if (!unseen) PrintMessage("%s ignores the spell.", MonsterNameCapitalised(m));
        return;
    }
    if (!unseen) PrintMessage("%s slows down.", MonsterNameCapitalised(m));
    SlowMonsterAt(x, y, RollDiceSum(3, sides));
}

// Moves the monster's attitude one step towards peace by a single roll. Monsters that are unique
// or have been provoked never yield, but trying is still practice.
void CastCalmMonster(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    if (d == DirectionSelf) {
        PrintYouMessage("feel very calm.");
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintYouMessage("feel a peaceful silence.");
        return;
    }
    Train(c);
    if (MonsterResists(m, c.effectivity + c.level) || MonsterTypeIsUnique(m->type) ||
        MonsterHasFlag(m, kMonsterProvoked)) {
        if (IsMonsterVisible(m)) PrintMessage("%s ignores the spell.", MonsterNameCapitalised(m));
        return;
    }
    // Stays negative when the roll fails or the attitude has no calmer step here, and both then
    // read as unimpressed.
    int32_t calmed = -1;
    switch (m->attitude) {
        case kAttitudeFriendly:
        case kAttitudePeaceful: PrintMessage("%s is already calm.", MonsterNameCapitalised(m)); return;
        case kAttitudeSlightlyAggravated:
            // The chances are four in five from slightly aggravated to standard, one in two from
            // aggravated to standard, and six in seven from standard to friendly.
            if (Random(5) < 4) calmed = kAttitudeStandard;
            break;
        case kAttitudeAggravated:
            if (Random(2) == 0) calmed = kAttitudeStandard;
            break;
        case kAttitudeStandard:
            if (Random(7) < 6) calmed = kAttitudeFriendly;
            break;
        default: break;
    }
    if (calmed < 0) {
        PrintMessage("%s is unimpressed.", MonsterNameCapitalised(m));
        return;
    }
    PrintMessage("%s calms down.", MonsterNameCapitalised(m));
    m->attitude = calmed;
    m->replan = 1;
}

void CastInvisibility(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    // Effectivity 3 and level 5 give 11 dice of 6 sides, so 11 to 66 turns.
    const Dice turns{c.effectivity + c.level + 3, 6, 0};
    if (d == DirectionSelf) {
        // The words depend on how things stood before: an invisible hero gets none, and one who
        // can see the invisible sees himself turn transparent instead of vanishing.
        if (!IsInvisible() && IsInView(Player.pcx, Player.pcy))
            PrintYouMessage(PlayerSeesInvisible() ? "become transparent." : "vanish from sight!");
        ApplyEffect(Effect::Invisibility, {.dice = turns});
        MarkPlayerSquare();
        Train(c);
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    // An empty square and a resisting monster get the same words, so the hero cannot tell one from
    // the other.
    if (m == nullptr || MonsterResists(m, c.level)) {
        PrintMessage("Nothing happens.");
        return;
    }
    // Must come before the effect, while the monster can still be seen.
    if (IsMonsterVisible(m)) PrintMessage("%s vanishes!", MonsterNameCapitalised(m));
    ApplyEffect(Effect::Invisibility, {.target = EffectTarget::Monster(m->id), .dice = turns});
    MarkSquare(x, y);
    Train(c);
}

void CastDestroyUndead(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    if (d == DirectionSelf) {
        PrintYouMessage("are still alive.");
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("Your spell goes into emptiness.");
        return;
    }
    if (!MonsterIsOfKind(m, kKindUndead)) {
        if (!IsDeaf())
            PrintMessage("%s %s in obvious confusion.", MonsterNameCapitalised(m), MonsterSoundVerb(m));
        return;
    }
    // Set before the copy is made, so the copy carries the flag too.
    SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    const Monster copy = CopyOf(m);
    Train(c);
    if (MonsterResists(&copy, c.level)) {
        PrintMessage("%s resists the spell.", MonsterNameCapitalised(&copy));
        return;
    }
    // Level 5, willpower 12 and effectivity 3 give 6d6 + 15, thus 21 to 51.
    const int damage = RollDiceSum(c.level + 1, 6) + c.willpower + c.effectivity;
    if (DamageMonsterIgnoringPV(x, y, damage, Source::Hero())) {
        if (IsDeaf())
            PrintMessage("%s falls apart.", MonsterNameCapitalised(&copy));
        else
            PrintMessage("%s %s and falls apart.", MonsterNameCapitalised(&copy), MonsterSoundVerb(&copy));
        PlayerKillsMonster(&copy);
        return;
    }
    // Looked up by id because m may be stale after the damage; the copy would show the monster as
    // it was before.
    if (const Monster* survivor = FindMonsterById(copy.id))
        PrintMessage("%s writhes in pain.", MonsterNameCapitalised(survivor));
}

void CastTeleportation(const SpellCast& c) {
    // Asked before the direction, so on such a level the spell fails for the hero and for monsters
    // alike.
    if (TestLevelFlag(kLevelNoTeleport)) {
        PrintMessage("The spell does not work here.");
        return;
    }
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    if (d == DirectionSelf) {
        PrintYouMessage("feel a sudden wrench.");
        ApplyEffect(Effect::Teleport, {});
        Train(c);
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("There is no suitable target.");
        return;
    }
    // Just a third of the effectivity helps against resistance: level 5 and effectivity 7 give 5 +
    // 2 = 7.
    if (MonsterResists(m, c.effectivity / 3 + c.level)) {
        PrintMessage("%s resists the spell.", MonsterNameCapitalised(m));
        return;
    }
    // The teleport tells what the hero sees of it and sets a shopkeeper
    // against him.
    const int32_t id = m->id;
    ApplyEffect(Effect::Teleport, {.target = EffectTarget::Monster(id)});
    // Both the square left behind and the new one need redrawing. The new one is found through the
    // id, as the monster may not be there any more.
    MarkSquare(x, y);
    if (const Monster* moved = FindMonsterById(id)) MarkSquare(moved->x, moved->y);
    Train(c);
}

void CastStrengthOfAtlas(const SpellCast& c) {
    PrintYouMessage("feel as strong as Atlas!");
    // Twenty turns for each point of willpower and effectivity, added to what still runs and
    // saturating at the top.
    Player.SuperStrengthTimer = SaturatingAdd(Player.SuperStrengthTimer, 20 * c.willpower + 20 * c.effectivity);
    Train(c);
    StatusAllDirty = 1;
}

void CastEarthquake(const SpellCast& c) {
    CauseEarthquake(nullptr);
    Train(c);
}

void CastMysticShovel(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    // A fifth of willpower plus effectivity, kept within 2 to 10: 12 and 3 dig with 3. Digging
    // nothing still trains.
    if (!DigThroughRock(d, std::max(2, std::min((c.willpower + c.effectivity) / 5, 10)))) PrintMessage("Nothing happens.");
    Train(c);
}

// ---- Monsters ----

void CastPetrification(const SpellCast& c) {
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr) {
        PrintMessage("There is no suitable target.");
        return;
    }
    // Four hurdles in turn, each tried if the last was passed: no protecting defence, no
    // resistance, and then a roll against toughness. Willpower 12 and effectivity 3 roll 0 to 16
    // plus 10, so 10 to 26 must reach the monster's own roll.
    if (MonsterSpecialDefense(m, kDefenseUnpetrified) == 0 && !MonsterResists(m, c.level) &&
        RandomUpTo(c.willpower + c.effectivity + 2) + 10 >= MonsterToughnessRoll(m)) {
        if (IsMonsterVisible(m))
            PrintMessage("%s turns to stone!", MonsterNameCapitalised(m));
        else
            PrintYouMessage("hear a crunching sound.");
        const Monster copy = CopyOf(m);
        // The kill is credited while the monster still stands on the map; turning it to stone
        // comes last, and m is not used after that.
        PlayerKillsMonster(&copy);
        PetrifyMonsterAt(x, y, Source::Hero());
        Train(c);
        return;
    }
    if (IsMonsterVisible(m)) {
        PrintMessage("%s resists the spell.", MonsterNameCapitalised(m));
        // The immunity goes into the hero's memory just when he sees the monster and this defence
        // is what it has.
        if (MonsterSpecialDefense(m, kDefenseImmunePetrification)) RecordMonsterResistance(m, kDefenseImmunePetrification);
    } else {
        PrintMessage("Nothing seems to happen.");
    }
    if (m->type != kMonsterDyingSage) Aggravate(m);
    Train(c);
}

void CastScareMonster(const SpellCast& c) {
    const int d = GetDirection(1);
    if (d == DirectionCancelled) return;
    if (d == DirectionSelf) {
        PrintYouMessage("shout: \"Boo!\"");
        return;
    }
    int x = 0, y = 0;
    Monster* m = MonsterNextTo(d, x, y);
    if (m == nullptr || !IsMonsterVisible(m)) {
        PrintMessage("There is no suitable target.");
        return;
    }
    // The monster must be clever enough to be scared: a roll of 1 to 100 may not exceed its
    // intelligence, so the dullest ones are the hardest to frighten. The remaining tests each rule
    // it out on their own.
    if (!MonsterTypeIsUnique(m->type) && Random(100) + 1 <= MonsterIntelligence(m) &&
        MonsterIsOfKind(m, kKindFearless) == 0 && !MonsterResists(m, c.level) &&
        MonsterToughnessRoll(m) < c.willpower && MonsterHasMindFlag(m, kMindFearless) == 0) {
        Train(c);
        PrintMessage("%s is terrified!", MonsterNameCapitalised(m));
        m->tactic = kTacticFlee;
        // Level 5 and effectivity 3 give 5d4 + 3, thus 8 to 23 turns of flight. The minimum keeps
        // the sum within the 16-bit field.
        m->tacticTimer = static_cast<int16_t>(std::min(INT16_MAX, RollDiceSum(c.level, 4) + c.effectivity));
        m->tacticTarget = kTargetPlayer;
        // A fresh toughness roll above the hero's level leaves the monster angry: its tactic is
        // still to flee, but its goal is now to attack him.
        if (c.level < MonsterToughnessRoll(m)) {
            m->attitude = kAttitudeAggravated;
            m->goal = kGoalAttack;
            m->goalTarget = kTargetPlayer;
            m->goalTimer = -1;
        }
        return;
    }
    PrintMessage("%s is not impressed.", MonsterNameCapitalised(m));
}

void CastSummonMonsters(const SpellCast& c) {
    PrintYouMessage("call out for help.");
    MorePrompt();
    SummonSupport(nullptr, Player.pcx, Player.pcy);
    Train(c);
}

void CastCreateItem(const SpellCast& c) {
    // Holds for the whole creation and must be paired with AllowArtifacts below. An early return
    // between the two would leave artifacts forbidden.
    ForbidArtifacts();
    PrintMessage("Something materialises at your feet.");
    // No item may come back, and then nothing is placed although the message has already been
    // shown.
    if (Item* item = CreateRandomItem()) PlaceItemAt(Player.pcx, Player.pcy, item);
    AllowArtifacts();
    Train(c);
}

void CastWish(const SpellCast&) {
    // The price of the wish, ten points off an attribute picked at random, is taken before the
    // outcome is known and is not given back if the wish fails.
    ChangeAttribute(Random(kAttributeCount), -10);
    const bool arcane = IsArcaneCaster();
    if (MakeWish(arcane ? 1 : 0)) return;
    if (arcane)
        PrintMessage("Nothing happens.");
    else
        PrintMessage("The gods ignore you.");
}

// ---- Fire at hand ----

bool IsBushFeature(int feature) {
    return feature == kFeatureBush1 || feature == kFeatureBush2 || feature == kFeatureBush3;
}

void BurnWebUnderfoot() {
    PrintYouMessage("set the web around you on fire.");
    MorePrompt();
    PrintMessage("In the process you get scorched a bit, too.");
    // The web goes before the damage is dealt, so it is gone even if the fire kills the hero.
    PlaceFeature(Player.pcx, Player.pcy, kFeatureNone);
    MarkPlayerSquare();
    // Set ahead of the damage, so that a death by these flames gets the right cause.
    SetDeathCause("burnt %sself while setting a web on fire", ObjectPronoun());
    ElementDamageToPlayer(RollDiceSum(2, 3), Element::Fire);
}

// The flames take the monster; true when there was one.
bool BurnMonster(const SpellCast& c, int x, int y) {
    Monster* m = MonsterOn(x, y);
    if (m == nullptr) return false;
    PrintYouMessage("burn %s!", MonsterName(m));
    // Waits just when the flame was really drawn, so an unseen one causes no pause.
    if (ShowFlyingGlyph(x, y, '*', kColorRed)) AnimationDelay();
    // The shopkeeper turns hostile before the damage, even if the flames then kill him.
    if (m->type == kMonsterShopkeeper) ShopkeeperTurnsHostile();
    Aggravate(m);
    SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    const Monster copy = CopyOf(m);
    // The dice stop growing at level 15, the constant does not: level 20 and effectivity 3 give
    // 15d3 + 23, thus 38 to 68.
    const int damage = RollDiceSum(std::min(15, c.level), 3) + c.level + c.effectivity;
    if (ElementalDamageMonsterAt(x, y, Element::Fire, damage, Source::Hero())) PlayerKillsMonster(&copy);
    return true;
}

// A web around the hero comes first and, if he agrees, is all that burns. Otherwise the flames
// take a neighbouring web and then a monster there, or a bush if no monster stands on the square.
void CastBurningHands(const SpellCast& c) {
    if (FeatureAt(Player.pcx, Player.pcy) == kFeatureWeb && AskYesNo("Burn the web you stand in", 0)) {
        BurnWebUnderfoot();
        return;
    }
    const int d = GetDirection(0);
    if (d < 0) return;
    int x = 0, y = 0;
    // Flames over the edge of the map burn nothing, and the later steps need a square on it.
    if (!AdjacentSquare(d, x, y)) {
        PrintMessage("Flames shoot from your hands.");
        return;
    }
    bool burnt = false;
    if (FeatureAt(x, y) == kFeatureWeb) {
        if (IsInView(x, y)) PrintMessage("The web burns.");
        PlaceFeature(x, y, kFeatureNone);
        burnt = true;
    }
    if (BurnMonster(c, x, y)) {
        // The feature is read again here, since a web on the square has just been removed.
        burnt = true;
    } else if (IsBushFeature(FeatureAt(x, y))) {
        PrintMessage("The plants burn.");
        PlaceFeature(x, y, kFeatureNone);
        burnt = true;
    }
    if (burnt)
        Train(c);
    else
        PrintMessage("Flames shoot from your hands.");
    MarkSquare(x, y);
    // Reached whether or not anything burned, but not after the returns above.
    AngerLivingTrees(Source::Hero());
}

// ---- The table ----

using SpellHandler = void (*)(const SpellCast& c);

// Ties a spell number to its handler. The number serves the compile-time check below; the lookup
// itself goes by position.
struct SpellRow {
    int32_t spell;
    SpellHandler cast;
};

// Indexed directly by spell number, so the order of the rows matters. Several spells may share a
// handler, which then tells them apart by the number in SpellCast.
constexpr SpellRow kSpellRows[kSpellCount] = {
    {0, CastBolt},              // Magic Missile
    {1, CastBolt},              // Lightning Bolt
    {2, CastIdentify},
    {3, CastLight},
    {4, CastDarkness},
    {5, CastCure},              // Cure Light Wounds
    {6, CastKnock},
    {7, CastDisarmTrap},
    {8, CastFireBall},
    {9, CastBless},
    {10, CastSlowMonster},
    {11, CastCalmMonster},
    {12, CastCure},             // Cure Serious Wounds
    {13, CastCure},             // Cure Critical Wounds
    {14, CastCure},             // Heal
    {15, CastCureDisease},
    {16, CastNeutralizePoison},
    {17, CastInvisibility},
    {18, CastDestroyUndead},
    {19, CastSlowPoison},
    {20, CastTeleportation},
    {21, CastRemoveCurse},
    {22, CastGreaterIdentify},
    {23, CastEarthquake},
    {24, CastRevelation},
    {25, CastKnowAlignment},
    {26, CastCreateItem},
    {27, CastSummonMonsters},
    {28, CastPetrification},
    {29, CastBolt},             // Frost Bolt
    {30, CastBolt},             // Acid Bolt
    {31, CastBolt},             // Fire Bolt
    {32, CastStrengthOfAtlas},
    {33, CastMagicLock},
    {34, CastImprovedFireball},
    {35, CastFarsight},
    {36, CastWeb},
    {37, CastStunRay},
    {38, CastDeathRay},
    {39, CastMagicMap},
    {40, CastMysticShovel},
    {41, CastBurningHands},
    {42, CastWish},
    {43, CastScareMonster},
    {44, CastIceBall},
    {45, CastLightningBall},
    {46, CastAcidBall},
};

// Runs at compile time. A row out of order fails on its number, and a row left out at the end is
// filled with zeros and fails on its empty handler.
constexpr bool RowsFollowTheSpellNumbers() {
    for (size_t i = 0; i < std::size(kSpellRows); ++i)
        if (kSpellRows[i].spell != static_cast<int32_t>(i) || kSpellRows[i].cast == nullptr) return false;
    return true;
}
static_assert(RowsFollowTheSpellNumbers(), "every spell has one row, at its own place, with a handler");

// ---- Paying ----

// The god of chaos grows stronger by the magic cast in his palace.
void ChaosGodTaunts(int cost) {
    if (CurrentLevelType() != kLevelTypeKharvosPalace) return;
    Monster* god = FindMonsterOfTypeOnMap(kMonsterChaosGod);
    if (god == nullptr) return;
    // Kept so that the god can be found again after the prompts without relying on the old
    // pointer.
    const int32_t id = god->id;
    MorePrompt();
    PrintYouMessage("hear a voice full of hatred:");
    MorePrompt();
    PrintQuotedMessage("\"Your puny magic only makes me stronger, fool!\"");
    MorePrompt();
    // The prompts let nothing act, but the god is looked up again all the same.
    if (Monster* g = FindMonsterById(id))
        g->speedModifier = static_cast<int16_t>(std::min(INT16_MAX, g->speedModifier + cost / kChaosGodSpeedShare));
}

}  // namespace

void CastCommand() {
    if (IsMute()) {
        PrintYouMessage("cannot say anything.");
        return;
    }
    if (Player.InWeb) {
        PrintYouMessage("are stuck in the web.");
        return;
    }
    if (IsConfused() || IsStunned()) {
        // Willpower is tried first, and the skill is checked just if that fails. With willpower
        // 12, rolls of 0 to 12 pass at once, while 13 to 99 need the skill.
        if (Random(100) > EffectiveAttribute(kWillpower) &&
            !SkillCheckAgainst(kSkillConcentration, kConcentrationDifficulty)) {
            PrintYouMessage("cannot concentrate.");
            return;
        }
        // Reached when a confused or stunned hero has kept his concentration, before he has even
        // chosen a spell.
        AddAttributeTraining(kWillpower);
    }
    const int32_t spell = DisplaySpells(1);
    if (spell < 0) {
        // Leaving the list without a choice costs no turn.
        Player.ActionTookTime = 0;
        return;
    }
    PayAndCastSpell(spell, false, true);
}

// Works out the price, takes it, trains mana and then lets the spell act. Without mayAsk the whole
// price goes to the power points and life is not touched here.
void PayAndCastSpell(int32_t spell, bool fromItem, bool mayAsk) {
    if (!IsSpellNumber(spell)) FatalError("Trying to cast an unknown spell (#%d)", static_cast<int>(spell));
    int cost = GetSpellCost(spell);
    // Casting from an item costs three times as much, summed so that it cannot overflow: 12
    // becomes 36.
    if (fromItem) cost = SaturatingAdd(cost, SaturatingAdd(cost, cost));
    int bonus = 0;
    if (RoomFeatureAtPc() == kRoomFeatureMagicCharged) {
        // A fifth of the price, at least 1, is spared: 12 becomes 10 with a bonus of 2. A price of
        // 1 stays 1, since it may not fall to 0.
        bonus = std::max(1, cost / kChargedAirShare);
        cost = std::max(1, cost - bonus);
    }
    const int points = CurrentPowerPoints();
    if (cost > points && mayAsk) {
        // Refusing ends the casting before anything has been paid, trained or forgotten.
        if (!AskYesNo("You lack the power for this spell. Pay with part of your life", 0)) {
            PrintYouMessage("break off the casting.");
            return;
        }
        const int rest = cost - points;
        // What the charged air gave is taken off the mana training, in both branches. A price of
        // 12 cut to 10 thus trains 10 - 2 = 8 in the end.
        AddAttributeTrainingBy(kMana, -bonus);
        SetPowerPoints(0);
        PrintMessage("Part of your life force goes into the spell.");
        SetDeathCause("killed %sself by casting too many spells", ObjectPronoun());
        // Two missing points cost one hit point, and at least one is taken. A price of 10 with 4
        // points left leaves 6 and hurts for 3.
        HurtPlayer(std::max(1, rest / 2));
        // From here on just the part paid with life counts as the cost, for the mana training, the
        // god of chaos and the handler.
        cost = rest;
    } else {
        AddPowerPoints(-cost);
        PrintYouMessage("focus your energy on the spell.");
        AddAttributeTrainingBy(kMana, -bonus);
    }
    // Each casting from memory wears the spell down by at least 1. The limit is a quarter of the
    // plain cost but no less than 6: a cost of 12 loses 1 to 6, one of 40 loses 1 to 10. The cost
    // is fetched anew because the local one may have changed.
    if (!fromItem) AddSpellMemory(spell, -std::max(1, Random(std::max(6, GetSpellCost(spell) / 4) + 1)));
    AddAttributeTrainingBy(kMana, cost);
    // Paying with life may have killed the hero, and then neither the taunt nor the spell may
    // follow.
    if (HeroIsDead()) return;
    ChaosGodTaunts(cost);
    CastSpellEffect(spell, cost);
}

// Runs the spell without taking any price. The number is checked first because it is used directly
// as an index into the table.
void CastSpellEffect(int32_t spell, int32_t paidCost) {
    if (!IsSpellNumber(spell)) FatalError("Trying to cast an unknown spell (#%d)", static_cast<int>(spell));
    kSpellRows[spell].cast(CastOf(spell, paidCost));
}

}  // namespace varn
