/*
 * Carries out what monsters do from a distance, namely breathing, shooting, summoning help and
 * singing, and answers whether a target is in range and in line. The tests for a monster's target
 * and the shot read its square from the tactic target, and lines are stepped through WalkLine.
 * Breath and missile go square by square and hand whoever stands there to a hit routine, which
 * rolls, damages and reports. Damage can remove attacker and victim alike, so the attacks keep ids
 * and look the monsters up again between steps. Element, names and colours of a breath come from a
 * table and a few type checks.
 */
#include "monsters/monster_ranged.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/core_services.h"
#include "core/fatal.h"
#include "core/game_colors.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/line_walker.h"
#include "dungeon/lines.h"
#include "dungeon/map_colors.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_growth.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// ---- Scales of the kind word ----

struct Scale {
    uint32_t bit;
    int value;
};
// Searched from the top by MonsterAttackRange, so the shortest range wins if a type carries
// several of these bits. The multipliers below are searched the same way.
constexpr Scale kRanges[] = {{kKindRange1, 1},   {kKindRange2, 2}, {kKindRange3, 3}, {kKindRange4, 4},
                             {kKindRange5, 5},   {kKindRange6, 6}, {kKindRange8, 8}, {kKindRange10, 10},
                             {kKindRange12, 12}};
constexpr Scale kMultipliers[] = {{kKindBreath1, 1}, {kKindBreath2, 2}, {kKindBreath3, 3},
                                  {kKindBreath4, 4}, {kKindBreath6, 6}, {kKindBreath8, 8}};

// ---- Breath elements by type ----

struct BreathGroup {
    Element element;
    int32_t types[18];  // ended by 0 (no breather is type 0)
};
// The first row that holds a type settles its element. Rows with fewer than 18 types get their
// closing 0 from the initialiser, which zeroes the rest of the array.
constexpr BreathGroup kBreathGroups[] = {
    {Element::Acid, {39, 140, 144, 148, 152, 206, 390}},
    {Element::Fire, {56, 63, 64, 69, 79, 138, 142, 146, 150, 166, 167, 168, 169, 170, 234, 264, 281, 302}},
    {Element::Water, {88, 94, 159, 267, 286, 287, 290, 291}},
    {Element::Shock, {139, 143, 147, 151, 163, 164, 253, 265, 377}},
    {Element::Cold, {141, 145, 149, 153, 216}},
};
// Who breathes every energy picks one of these anew at each breath.
constexpr Element kRandomBreaths[] = {Element::Cold, Element::Fire, Element::Shock, Element::Acid};
// The mantis has a word of its own for what its acid does.
constexpr int32_t kMonsterMantis = 39;

// Breath colours.
constexpr int kGasColour = kColorDarkGrey;
constexpr int kChaosColour = kColorMagenta;

// What a chaos stream does to body and soul.
constexpr const char* kChaosCorruptionDice = "10d100";
// A survivor of a breath turns on the breather 1 in this, for so long.
constexpr int kBreathAngerChance = 100;
constexpr int kBreathAngerTurns = 40, kBreathAngerTurnsDice = 100;

// Missiles.
constexpr const char* kMissileAngerTurns = "10d6";
constexpr int kArcherDodgeDifficulty = 120;
constexpr int kArcherDodgeDice = 105;
constexpr int kMissileCriticalChance = 10;  // against a monster, 1 in this
constexpr int kMissileBleedChance = 20;
constexpr int kMissileBreakChance = 4;
constexpr int kRunOutDepthBonus = 11;

// Summoning.
constexpr const char* kSummonDice = "3d3";
constexpr int kFinalEnemySummonFactor = 3;
constexpr int kSummonRadius = 4;  // the 9 x 9 squares around the summoner
constexpr int kSummonPasses = 10;
constexpr int kSummonSquareChance = 5;
constexpr int kExhaustionDice = 30;
constexpr uint32_t kRecallSummons = kAttackSummons;

// Songs.
constexpr int kHarpySongBase = 15, kHarpySongDice = 10;
constexpr int kWereSongBase = 5, kWereSongDice = 15;
constexpr int kMonsterHarpy = 68;
constexpr int kMonsterWereCreature = 82;
constexpr int kDragonSongRoll = 20, kDragonSongRollCap = 120;
constexpr const char* kDragonSongConfusion = "3d5";

// A count below 1 gives 0 without asking Random, which makes OneIn true for such a count.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }
bool OneIn(int n) { return Roll(n) == 0; }
// Half the range of int leaves room for one more addition: two clamped values can be summed
// without overflow.
int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }
bool IsPlayerSquare(int x, int y) { return x == Player.pcx && y == Player.pcy; }
bool IsBlindMonster(const Monster* m) { return m->blindTimer != 0; }
bool IsStunnedMonster(const Monster* m) { return m->stunTimer != 0; }

bool InTable(const BreathGroup& g, int32_t type) {
    for (int32_t t : g.types) {
        if (t == 0) return false;
        if (t == type) return true;
    }
    // Reached by a row that fills all 18 places and so has no closing 0, as the fire row does.
    return false;
}

// The element of a type's fixed breath; false for a type without one.
bool FixedBreathElement(int32_t type, Element& element) {
    for (const BreathGroup& g : kBreathGroups)
        if (InTable(g, type)) {
            element = g.element;
            return true;
        }
    return false;
}

bool BreathesEnergies(const Monster* m) { return MonsterHasSpecialAttack(m, kAttackBreathesEnergies) != 0; }

// Fatal for a type that has no breath of any kind.
void CheckBreather(const Monster* m, const char* code) {
    // The text functions call this first, so that a type without a breath stops there and cannot
    // end up with the words of some default branch. The code in brackets tells which kind of text
    // was asked for.
    Element e = Element::None;
    if (BreathesEnergies(m) || m->type == kMonsterGorgon || m->type == kMonsterChaosDragon ||
        FixedBreathElement(m->type, e))
        return;
    FatalError("Unknown monster breath type (%d) [%s].", m->type, code);
}

const char* ElementBreathName(Element e) {
    switch (e) {
        case Element::Fire: return "fire";
        case Element::Water: return "water";
        case Element::Shock: return "lightning";
        case Element::Acid: return "acid";
        case Element::Cold: return "frost";
        default: return "breath";
    }
}

// The target's square, (-1, -1) when there is none.
void TargetSquare(const Monster* m, int& x, int& y) { GetTargetPosition(m, m->tacticTarget, x, y, false); }


// The attack direction from (x0, y0) to (x1, y1), by the rule the breath and
// the line test share: straight along a row or a column, else the diagonal
// on the target's side.
int AttackDirectionTowards(int x0, int y0, int x1, int y1) {
    // y grows downwards and directions run clockwise from 0 (up) through 2 (right), 4 (down) and 6
    // (left), with the diagonals on the odd numbers. A target off the eight lines still gets a
    // diagonal: from (5, 5) to (9, 6) the answer is 3. Two equal squares give 0.
    const bool below = y1 > y0;
    if (x1 == x0) return below ? 4 : 0;
    if (y1 == y0) return x1 > x0 ? 2 : 6;
    if (x1 > x0) return below ? 3 : 1;
    return below ? 5 : 7;
}

bool OnOneOfEightLines(int x0, int y0, int x1, int y1) {
    // From (5, 5) the square (8, 2) passes, being 3 away both ways; (8, 3) with 3 and 2 does not.
    return x0 == x1 || y0 == y1 || std::abs(x1 - x0) == std::abs(y1 - y0);
}

// The squares a flight may cross: at most one per square of the map.
int FlightBound() { return MapWidth() + MapHeight() + 2; }

// The trail of a breath drawn over: range + 1 squares from the breather in
// the first direction, turned wherever a breath would turn.
void EraseBreathTrail(int x, int y, int direction, int range) {
    WalkLine(Line{.x = x, .y = y, .direction = direction, .range = range + 1, .walls = LineWalls::Turn},
             [](const LineStep& at) {
                 MarkSquare(at.x, at.y);
                 return true;
             });
}

// The shields of amulets against the breath of undead and constructs.
int64_t AmuletShield(const Monster* breather, int64_t d) {
    Item* amulet = ItemAtBodyPart(kSlotNeck);
    if (amulet == nullptr) return d;
    const bool shields = (amulet->id == kItemAmuletOfTheSilentSong && MonsterIsOfKind(breather, kKindUndead) != 0) ||
                         (amulet->id == kItemAmuletOfCleanAir && MonsterIsOfKind(breather, kKindConstruct) != 0);
    if (!shields) return d;
    const char* light = "grey";
    // A damage of 100 becomes 60 with a blessed amulet, 80 with an uncursed one and 125 with one
    // of another status, which makes the breath worse.
    if (amulet->status == kStatusBlessed) {
        d = d * 3 / 5;
        light = "golden";
    } else if (amulet->status == kStatusUncursed) {
        d = d * 4 / 5;
        light = "silver";
    } else {
        d = d * 5 / 4;
    }
    // The colour of the light gives the status away, which is why it counts as known afterwards
    // and a recognised amulet works without a message.
    if (!amulet->status_known && !IsBlind()) PrintMessage("Your amulet flares with a %s light.", light);
    amulet->status_known = 1;
    return d;
}

// The breath reaches the player.
void BreathHitsPlayer(Monster* breather, Element element, int multiplier) {
    const bool gas = BreathesPetrifyingGas(breather);
    // Rolled before the amulet is asked, so a breath that misses neither reveals the amulet's
    // status nor touches the carried items.
    if (!MonsterMeleeHits(breather)) return;
    int64_t d = static_cast<int64_t>(MonsterDamage(breather)) * multiplier;
    d = AmuletShield(breather, d);
    const int pv = PlayerProtectionValue();
    const int damage = Clamp(d);
    const int through = BreathDamageToPlayer(damage, pv);
    // Gas gets in even when protection would swallow the damage, since turning to stone does not
    // depend on the amount.
    if (through > 0 || gas) {
        // Corruption comes on top of the damage dealt further down. A monster in the same breath
        // is exposed to chaos instead of being damaged.
        if (BreathesChaos(breather)) {
            PrintYouMessage("feel your body distort!");
            AddCorruptionPoints(RollDice("%s", kChaosCorruptionDice));
        }
        if (gas) {
            if (!HeroIsDead()) {
                if (HasProperty(kResistPetrification)) {
                    PrintMessage("The gas has no effect on you.");
                } else {
                    PrintYouMessage("turn to stone!");
                    KillHero("%s", MonsterBreathDeathCause(breather));
                }
            }
        } else {
            // Kept for comparison, so that the effect is told only if hit points were really lost,
            // whatever ElementDamageToPlayer makes of the amount.
            const int before = Player.PlayerHitPoints;
            // The cause is named before the damage that may kill.
            SetDeathCause("%s", MonsterBreathDeathCause(breather));
            ElementDamageToPlayer(through, element);
            if (Player.PlayerHitPoints < before)
                PrintMessage("%s!", FormatText("You are %s", MonsterBreathEffect(breather)));
            RecordMonsterDamage(breather, through);
        }
    } else {
        PrintYouMessage("are not hurt.");
    }
    // Belongings are at risk in half of the hits, even when the player himself is not hurt, and
    // with the damage before protection. Gas leaves them alone.
    if (!gas && OneIn(2)) DamageCarriedItems(element, damage);
}

// The breath reaches a monster on its way.
void BreathHitsMonster(Monster* breather, int x, int y, Element element, int multiplier) {
    Monster* victim = MonsterMapAt(x, y);
    if (victim == nullptr) return;
    const bool seen = IsMonsterVisible(victim);
    const char* path = MonsterBreathNameInPath(breather, element);
    if (!MonsterHitsMonster(breather->x, breather->y, x, y)) {
        if (seen) PrintMessage("%s %s the %s.", MonsterNameCapitalised(victim), OneIn(2) ? "dodges" : "evades", path);
        return;
    }
    // Chaos and gas are dealt with first and return, so neither goes on to elemental damage or to
    // the roll for anger. ExposeMonsterToChaos receives the address of the pointer and could
    // change it; victim is not read again after it.
    if (BreathesChaos(breather)) {
        ExposeMonsterToChaos(&victim, RollDice("%s", kChaosCorruptionDice));
        return;
    }
    if (BreathesPetrifyingGas(breather)) {
        // Immunity is asked before uniqueness, so an immune unique monster is reported as immune
        // and the player's record of its resistances gains from it.
        if (MonsterSpecialDefense(victim, kDefenseImmunePetrification)) {
            if (seen) {
                PrintMessage("%s is not affected by the gas.", MonsterNameCapitalised(victim));
                RecordMonsterResistance(victim, kDefenseImmunePetrification);
            }
        } else if (MonsterSpecialDefense(victim, kDefenseUnique)) {
            if (IsInView(x, y)) PrintMessage("%s avoids the gas.", MonsterNameCapitalised(victim));
        } else {
            if (IsInView(x, y)) PrintMessage("%s turns to stone!", MonsterNameCapitalised(victim));
            PetrifyMonsterAt(x, y, Source::Monster(breather->id));
        }
        return;
    }
    const int32_t id = victim->id;
    const int32_t breatherId = breather->id;
    const int32_t before = victim->hitPoints;
    // The name is copied while the victim still exists, because the death message is printed after
    // the damage. The word in path needs no copy, being a string literal.
    char name[kMonsterNameBytes * 3];
    FormatInto(name, sizeof name, "%s", MonsterNameCapitalised(victim));
    const bool died = ElementalDamageMonsterAt(
        x, y, element, Clamp(static_cast<int64_t>(MonsterDamage(breather)) * multiplier), Source::Monster(breatherId));
    if (died) {
        if (seen)
            PrintMessage("%s is killed by the %s.", name, path);
        else if (!IsDeaf())
            PrintYouMessage("hear a distant cry.");
        return;
    }
    // Either may be gone after the damage (a burst, a death that took others).
    victim = FindMonsterById(id);
    // The roll stands last, so it is drawn only for a survivor that lost hit points to a breather
    // still alive. A victim that lost nothing bears no grudge.
    if (victim == nullptr || FindMonsterById(breatherId) == nullptr || victim->hitPoints >= before ||
        !OneIn(kBreathAngerChance))
        return;
    if (IsMonsterVisible(victim)) PrintMessage("%s gets angry!", MonsterNameCapitalised(victim));
    // Only the tactic turns on the breather; attitude and goal stay as they were. The timer comes
    // to 40 to 139 turns, 40 plus 0 to 99.
    victim->tactic = kTacticAttack;
    victim->tacticTarget = breatherId;
    victim->tacticTimer = static_cast<int16_t>(kBreathAngerTurns + Random(kBreathAngerTurnsDice));
}

// ---- Missiles ----

const char* MissileDeathCause(const Monster* shooter, const Item* missile) {
    const char* shooterName = MonsterNameInDeathCause(shooter);
    if (missile->id == kItemGold) return FormatText("was killed by coins thrown by %s", shooterName);
    if (ItemClass(missile) == kClassMissile)
        return FormatText("was shot by %s with %s", shooterName, DescribeItemWithArticle(missile));
    // A thrown thing is named by its type, so the article has to be fitted here to the first
    // letter; the missile above brings its own.
    const char* thrown = TypeUnknownName(missile->id);
    return FormatText("was killed by %s %s thrown by %s", StartsWithVowel(thrown) ? "an" : "a", thrown, shooterName);
}

// True when it hit.
bool ShotHitsPlayer(Monster* shooter, Item* missile) {
    // Whatever the outcome, the missile stays with MonsterShootsMissile, which places or destroys
    // it after this call.
    if (!MissileHitsPlayer(shooter->x, shooter->y)) {
        PrintMessage("The %s misses you.", DescribeItem(missile));
        return false;
    }
    const int luck = LuckRoll() - BadLuckRoll();
    // One shot in this number is critical, so good luck makes criticals rarer. With luck 0 at
    // depth 4 it is 30 + 12 = 42; with luck -8 from depth 10 on it is down to 2.
    const int chance = std::max(2, 4 * luck + 30) + 2 * std::max(0, 10 - CurrentDepth());
    const bool critical = Roll(chance) == 0;
    // The better of the two counts, not their sum: a missile rolling 7 from a monster dealing 12
    // does 12. A critical multiplies this by 2 to 5.
    const int64_t plain = std::max<int64_t>(RollMissileDamage(missile), MonsterDamage(shooter));
    int64_t d = critical ? plain * (2 + Random(4)) : plain;
    const int pv = PlayerProtectionValue();
    // Needed for the mercy rule. Say hp is 50, pv 5, plain 30 and the critical triples it to 90:
    // 85 past protection would kill while the plain 25 would not, so d is cut to 5 + 50 - 1 = 54,
    // which is 49 past protection. This applies if 85 is above kMercyDamage, 50 above
    // kMercyHitPoints and the hero is not doomed.
    const int hp = Player.PlayerHitPoints;
    // The mercy rule of the blows: a critical alone never takes a sturdy
    // hero from well above it to nothing.
    if (critical && d - pv > kMercyDamage && d - pv >= hp && plain - pv < hp && hp > kMercyHitPoints &&
        !HasProperty(kDoomed))
        d = static_cast<int64_t>(pv) + hp - 1;
    const int damage = Clamp(d);
    if (damage <= pv)
        PrintYouMessage("could not dodge the %s, but it does not hurt you.", DescribeItem(missile));
    else if (critical)
        PrintYouMessage("are heavily wounded by the %s!", DescribeItem(missile));
    else
        PrintYouMessage("are wounded by the %s.", DescribeItem(missile));
    RecordMonsterDamage(shooter, damage);
    // Has to be set before the damage, which may kill; damage is still the figure before
    // protection when it is handed on.
    SetDeathCause("%s", MissileDeathCause(shooter, missile));
    HurtPlayerArmoured(damage);
    return true;
}

// The missile meets the monster on (x, y); true when its flight ends there.
bool ShotMeetsMonster(Monster* shooter, Item* missile, int x, int y, bool& hitSomething) {
    Monster* victim = MonsterMapAt(x, y);
    if (victim == nullptr) return false;
    // Standing in the line of fire is enough: attitude and tactic change before the roll to hit,
    // so a near miss provokes too. Monsters of other attitudes keep theirs but still turn their
    // tactic on the shooter.
    if (victim->attitude == kAttitudeStandard || victim->attitude == kAttitudeSlightlyAggravated ||
        victim->attitude == kAttitudeAmbushing)
        victim->attitude = kAttitudeAggravated;
    victim->tactic = kTacticAttack;
    victim->tacticTarget = shooter->id;
    // Between 10 and 60 turns after a miss or a hit that does no harm; a wound replaces the count
    // by -1 further down.
    victim->tacticTimer = static_cast<int16_t>(std::min(INT16_MAX, RollDice("%s", kMissileAngerTurns)));
    const bool seen = IsMonsterVisible(victim);
    if (!MonsterHitsMonster(shooter->x, shooter->y, x, y)) {
        if (seen) PrintMessage("The %s narrowly misses %s.", DescribeItem(missile), MonsterName(victim));
        // Half of the missiles that miss end their flight on this square, the others fly on to the
        // next.
        return OneIn(2);
    }
    // Set before protection is considered, so a missile that bounces off armour can break like one
    // that wounds.
    hitSomething = true;
    int64_t d = std::max<int64_t>(RollMissileDamage(missile), MonsterDamage(shooter));
    if (OneIn(kMissileCriticalChance)) d *= 2 + Random(4);
    const int pv = MonsterPV(victim);
    if (d <= pv) {
        if (seen) PrintMessage("%s could not dodge the %s, but is not hurt.", MonsterNameCapitalised(victim),
                               DescribeItem(missile));
        return true;
    }
    // Worked out while the victim still stands, although it is used only if the shot kills.
    const int32_t experience = MonsterExperienceValue(victim);
    victim->hitPoints = Clamp(static_cast<int64_t>(victim->hitPoints) - (d - pv));
    if (victim->hitPoints > 0) {
        victim->tacticTimer = -1;
        if (seen) PrintMessage("%s is hit by the %s.", MonsterNameCapitalised(victim), DescribeItem(missile));
        if (OneIn(kMissileBleedChance) && MonsterIsOfKind(victim, kKindLifelessMask) == 0) {
            SetMonsterFlag(victim, kMonsterBleedByMonster);
            BleedMonster(victim, 1);
        }
        return true;
    }
    if (seen) PrintMessage("%s is killed by the %s.", MonsterNameCapitalised(victim), DescribeItem(missile));
    // The shooter is rewarded before the kill, because a death may take other monsters with it and
    // the pointer could be stale afterwards.
    MonsterGainsExperience(shooter, experience);
    KillMonsterAt(x, y, Source::Hero());
    return true;
}

void CrystalBurstsAt(int x, int y, Item* crystal) {
    if (IsInView(x, y))
        PrintMessage("There is a strong explosion!");
    else if (!IsDeaf())
        PrintYouMessage("hear a roaring flame.");
    // The crystal is used up here, so the caller must not place or delete it after this call.
    DeleteItem(crystal);
    ExplodeBall(x, y, kBallByNobody, kCrystalRadius, RollDice("%s", kCrystalDice), 0, Element::Fire,
                Source::Of(SourceKind::Item));
}

// ---- Summoning ----

int32_t SummonedAttitude(const Monster* summoner) {
    // Help that nobody called for comes slightly aggravated, like that of an ordinary summoner.
    // Helpers of a companion are friendly and do not become companions themselves.
    if (summoner == nullptr) return kAttitudeSlightlyAggravated;
    if (summoner->attitude == kAttitudeCompanion) return kAttitudeFriendly;
    if (summoner->type == kMonsterSummoningMaster) return kAttitudeAggravated;
    return kAttitudeSlightlyAggravated;
}

}  // namespace

int BreathDamageToPlayer(int damage, int pv) {
    // Half the protection, rounded down, is the threshold, and the same half is added to what
    // exceeds it: with pv 20 a damage of 10 gives 0 and one of 11 gives 21.
    if (damage <= pv / 2) return 0;
    return Clamp(static_cast<int64_t>(damage) + pv / 2);
}

int MonsterAttackRange(const Monster* m) {
    for (const Scale& s : kRanges)
        if (MonsterIsOfKind(m, s.bit)) return s.value;
    // No return follows, so FatalError must not come back. A new monster type that attacks from a
    // distance therefore needs one of the range bits, and a breather needs a multiplier bit as
    // well.
    FatalError("No attack range defined for monster type %d (%s) (%lu).", m->type, MonsterTypeName(m->type),
               static_cast<unsigned long>(MonsterTypeRow(m->type).kind));
}

int MonsterBreathMultiplier(const Monster* m) {
    for (const Scale& s : kMultipliers)
        if (MonsterIsOfKind(m, s.bit)) return s.value;
    FatalError("Undefined breath damage multiplier for monster type %d (%s).", m->type, MonsterTypeName(m->type));
}

bool BreathesPetrifyingGas(const Monster* m) { return m->type == kMonsterGorgon; }
bool BreathesChaos(const Monster* m) { return m->type == kMonsterChaosDragon; }

Element MonsterBreathElement(const Monster* m) {
    // Drawn afresh at each call, so a caller must ask once per breath and keep the answer; asking
    // twice could give the colour of one element and the damage of another.
    if (BreathesEnergies(m)) return kRandomBreaths[Random(std::size(kRandomBreaths))];
    if (BreathesPetrifyingGas(m)) return Element::None;
    Element e = Element::None;
    if (FixedBreathElement(m->type, e)) return e;
    FatalError("Unknown monster breath type (%d) [BDT].", m->type);
}

int MonsterBreathColour(const Monster* m, Element element) {
    // Gas carries Element::None, which would run into the fatal error below, so it has to be
    // answered before the switch.
    if (BreathesPetrifyingGas(m)) return kGasColour;
    if (BreathesChaos(m)) return kChaosColour;
    switch (element) {
        case Element::Fire: return kColorRed;
        case Element::Water: return kColorBlue;
        case Element::Shock: return kColorYellow;
        case Element::Acid: return kColorGreen;
        case Element::Cold: return kColorWhite;
        default: break;
    }
    FatalError("No breath color defined for monster type %d (%s).", m->type, MonsterTypeName(m->type));
}

const char* MonsterBreathName(const Monster* m, Element element) {
    CheckBreather(m, "MBT");
    if (BreathesPetrifyingGas(m)) return "petrifying gas";
    if (BreathesChaos(m)) return "a stream of chaos";
    return ElementBreathName(element);
}

const char* MonsterBreathNameInPath(const Monster* m, Element element) {
    CheckBreather(m, "MBT");
    if (BreathesPetrifyingGas(m)) return "petrifying gas";
    // Without an article, because the messages put "the" in front, as in "is killed by the stream
    // of chaos". MonsterBreathName follows "breathes" and brings its own.
    if (BreathesChaos(m)) return "stream of chaos";
    switch (element) {
        case Element::Fire: return "flames";
        case Element::Water: return "blast of water";
        case Element::Shock: return "lightning";
        case Element::Acid: return "acid";
        case Element::Cold: return "frost";
        default: return "breath";
    }
}

const char* MonsterBreathEffect(const Monster* m) {
    CheckBreather(m, "MBA");
    if (BreathesPetrifyingGas(m)) return "petrified";
    if (BreathesChaos(m)) return "annihilated";
    // The element drawn for this breath is not passed in, so one word serves for all four.
    if (BreathesEnergies(m)) return "scorched";
    // Has to come before the table is asked: the mantis stands in the acid row and would otherwise
    // get "dissolved".
    if (m->type == kMonsterMantis) return "corroded";
    Element e = Element::None;
    FixedBreathElement(m->type, e);
    switch (e) {
        case Element::Fire: return "burnt";
        case Element::Water: return "washed";
        case Element::Shock: return "shocked";
        case Element::Acid: return "dissolved";
        // Cold is what remains here, since CheckBreather has already stopped types without a
        // breath.
        default: return "frozen";
    }
}

const char* MonsterBreathDeathCause(const Monster* m) {
    CheckBreather(m, "BDC");
    // The name is built from the type alone, with no monster passed. The cases below follow the
    // same order as in MonsterBreathEffect, for the same reasons.
    const char* who = BuildMonsterNameIndefinite(nullptr, m->type);
    if (BreathesPetrifyingGas(m)) return FormatText("was turned to stone by the breath of %s", who);
    if (BreathesChaos(m)) return FormatText("was annihilated by the chaos stream of %s", who);
    if (BreathesEnergies(m)) return FormatText("was scorched by the breath of %s", who);
    if (m->type == kMonsterMantis) return FormatText("was corroded by the spittle of %s", who);
    Element e = Element::None;
    FixedBreathElement(m->type, e);
    switch (e) {
        case Element::Fire: return FormatText("was burnt by the fiery breath of %s", who);
        case Element::Water: return FormatText("was drowned by the breath of %s", who);
        case Element::Shock: return FormatText("was electrocuted by the breath of %s", who);
        case Element::Acid: return FormatText("was dissolved by the acid breath of %s", who);
        default: return FormatText("was frozen by the icy breath of %s", who);
    }
}

bool IsInMonsterRange(const Monster* m, int x, int y) {
    const int r = MonsterAttackRange(m);
    // The range is a square and not a circle: with range 3 a target 3 to the side and 3 down is
    // still inside. Walls and sight play no part here.
    return std::abs(x - m->x) <= r && std::abs(y - m->y) <= r;
}

bool TargetInMonsterRange(const Monster* m) {
    int x = -1, y = -1;
    TargetSquare(m, x, y);
    if (!IsOnMap(x, y) || TileAt(x, y) == kTileMapEdge) return false;
    return IsInMonsterRange(m, x, y);
}

bool HasStraightLineTo(const Monster* m, int x, int y) {
    // The monster's own square is refused because it passes the line test and would be given
    // direction 0.
    if (!IsOnMap(m->x, m->y) || !OnOneOfEightLines(m->x, m->y, x, y) || (x == m->x && y == m->y)) return false;
    if (IsPlayerSquare(x, y)) {
        if (!MonsterSeesPlayer(m)) return false;
    } else if (const Monster* other = MonsterMapAt(x, y); other != nullptr) {
        if (!MonsterSeesMonster(m, other)) return false;
    }
    // Tells a shot at a monster from one at the player or at bare ground; only in the first case
    // does a companion mind the player standing in between.
    const bool aimsAtMonster = !IsPlayerSquare(x, y) && MonsterMapAt(x, y) != nullptr;
    const int d = AttackDirectionTowards(m->x, m->y, x, y);
    // Walls are no matter here: whether the way is open is asked apart.
    bool open = true;
    WalkLine(Line{.x = m->x, .y = m->y, .direction = d, .range = FlightBound()}, [&](const LineStep& at) {
        // Ends the walk before the target's square is judged, so a peaceful monster blocks the
        // line only when it stands in between, not when it is the target.
        if (at.x == x && at.y == y) return false;
        const Monster* on = MonsterMapAt(at.x, at.y);
        open = !((on != nullptr && on->attitude == kAttitudePeaceful) ||
                 (m->attitude == kAttitudeCompanion && aimsAtMonster && IsPlayerSquare(at.x, at.y)));
        return open;
    });
    return open;
}

bool HasLineToTarget(const Monster* m) {
    if (IsBlindMonster(m) || IsStunnedMonster(m)) return false;
    int x = -1, y = -1;
    TargetSquare(m, x, y);
    return IsOnMap(x, y) && HasStraightLineTo(m, x, y);
}

bool HasMissileLine(const Monster* m) {
    if (IsStunnedMonster(m) || IsBlindMonster(m) || !IsPassable(m->x, m->y)) return false;
    int tx = -1, ty = -1;
    TargetSquare(m, tx, ty);
    if (!IsOnMap(tx, ty)) return false;
    const bool atPlayer = m->tacticTarget == kTargetPlayer;
    const bool seesInDark = MonsterSpecialDefense(m, kDefenseSeesInDark) != 0;
    bool open = true;
    const Line line{.x = m->x, .y = m->y, .targetX = tx, .targetY = ty, .range = FlightBound(), .aim = LineAim::Line};
    WalkLine(line, [&](const LineStep& at) {
        const int x = at.x, y = at.y;
        if (x == tx && y == ty) return false;
        // The player in between stops only a companion aiming at a monster. Another monster blocks
        // the way unless it is a companion or an invisible one the player cannot see. Empty ground
        // must be passable and, for a shooter that does not see in the dark, lit; the light is not
        // asked on occupied squares.
        if (IsPlayerSquare(x, y))
            open = !(m->attitude == kAttitudeCompanion && !atPlayer);
        else if (const Monster* on = MonsterMapAt(x, y); on != nullptr)
            open = on->attitude == kAttitudeCompanion || IsUnseenInvisibleMonsterAt(x, y);
        else
            open = IsPassable(x, y) && (seesInDark || IsLit(x, y) || IsTorchLit(x, y));
        return open;
    });
    if (!open) return false;
    // Neighbours are no target for missiles: from (5, 5) a target on (6, 6) is refused, one on (7,
    // 6) is not.
    if (std::abs(tx - m->x) <= 1 && std::abs(ty - m->y) <= 1) return false;
    if (atPlayer) return MonsterSeesPlayer(m);
    const Monster* target = MonsterMapAt(tx, ty);
    return target != nullptr && MonsterSeesMonster(m, target);
}

bool IsDirectPathClear(int x0, int y0, int x1, int y1) {
    bool clear = true;
    const Line path{.x = x0, .y = y0, .targetX = x1, .targetY = y1, .range = FlightBound(), .aim = LineAim::Towards};
    const LineEnd end = WalkLine(path, [&](const LineStep& at) {
        // The player ends the walk with the way counted as clear, whatever ground he stands on and
        // whatever lies behind him.
        if (IsPlayerSquare(at.x, at.y)) return false;
        clear = IsPassable(at.x, at.y);
        return clear;
    });
    // clear alone would not do: a walk that runs off the map over passable squares leaves it true.
    return end != LineEnd::Edge && clear;
}

bool HasClearPathToTarget(const Monster* m) {
    int x = -1, y = -1;
    TargetSquare(m, x, y);
    return IsOnMap(x, y) && IsDirectPathClear(m->x, m->y, x, y);
}

int MonsterAttackDirection(const Monster* m) {
    int x = -1, y = -1;
    TargetSquare(m, x, y);
    // 0 also means up, so the caller has to make sure that there is a target before using the
    // direction.
    if (!IsOnMap(x, y)) return 0;
    return AttackDirectionTowards(m->x, m->y, x, y);
}

void MonsterBreathes(Monster* m, int direction) {
    if (m == nullptr || direction < 0 || direction > 7) return;
    const int32_t breatherId = m->id;
    const int startX = m->x, startY = m->y;
    const int range = MonsterAttackRange(m);
    const int multiplier = MonsterBreathMultiplier(m);
    // Asked once and kept for the whole breath, since an energy breather would draw another
    // element at a second call. Start and range are kept too, because the trail is erased at the
    // end even if the breather has died.
    const Element element = MonsterBreathElement(m);
    const bool gas = BreathesPetrifyingGas(m);
    const bool lightning = element == Element::Shock && !gas;
    const int colour = MonsterBreathColour(m, element);
    const Monster* targetMonster = m->tacticTarget >= 0 ? FindMonsterById(m->tacticTarget) : nullptr;
    Player.InterruptActivity = 1;

    // Without a target monster the message says "you". An unseen breather attacking the player is
    // not announced here.
    if (IsMonsterVisible(m) || (targetMonster != nullptr && IsMonsterVisible(targetMonster))) {
        const char* who = IsMonsterVisible(m) ? MonsterNameCapitalised(m) : "Something";
        const char* what = IsInView(Player.pcx, Player.pcy) ? MonsterBreathName(m, element) : "something";
        const char* at = targetMonster != nullptr ? MonsterName(targetMonster) : "you";
        PrintMessage("%s breathes %s at %s!", who, what, at);
        Player.CommandRepeatActive = 0;
        IsHelpless();
        RecordMonsterAttackFlag(m, kAttackBreath);
        if (BreathesEnergies(m)) RecordMonsterAttackFlag(m, kAttackBreathesEnergies);
    }

    // Before every step: the breath ends with its breather or the hero.
    const auto goesOn = [&] {
        // Besides answering, this renews m. The steps of the walk use m without testing it, so
        // each way of going on to another square has to return through here.
        m = FindMonsterById(breatherId);
        return m != nullptr && !HeroIsDead();
    };
    if (goesOn()) {
        WalkLine(Line{.x = startX, .y = startY, .direction = direction, .range = range}, [&](LineStep& at) {
            if (!IsPassable(at.x, at.y)) {
                if (!lightning) return false;
                if (IsInView(at.x, at.y)) PrintMessage("The lightning bounces!");
                // The turn can change the square of this step, so map and ground are tested again.
                // If the new square is blocked as well, nothing is hit there and the breath goes
                // on with the next step.
                at.Turn();
                if (!IsOnMap(at.x, at.y)) return false;
                if (!IsPassable(at.x, at.y)) return goesOn();
            }
            const int x = at.x, y = at.y;
            if (!gas && element != Element::Water)
                DamageItemsAt(x, y, element, Clamp(static_cast<int64_t>(MonsterDamage(m)) * multiplier));
            if (ShowFlyingGlyph(x, y, BoltGlyph(at.direction), colour)) AnimationDelay();
            if (element == Element::Fire && !gas && TileAt(x, y) == kTileIce) {
                PlaceTile(x, y, kTileWater);
                if (IsInView(x, y)) PrintMessage("The ice melts.");
            }
            // The id is compared because lightning thrown back by a wall can cross its own
            // breather, who is passed over.
            if (IsPlayerSquare(x, y)) {
                BreathHitsPlayer(m, element, multiplier);
            } else if (Monster* victim = MonsterMapAt(x, y); victim != nullptr && victim->id != breatherId) {
                BreathHitsMonster(m, x, y, element, multiplier);
            }
            return goesOn();
        });
    }
    EraseBreathTrail(startX, startY, direction, range);
}

bool MissileHitsPlayer(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    // The shooter must still stand on the square it shot from, as it is found through the map and
    // not passed in.
    if (m == nullptr) FatalError("Player is shot by a non-existent monster at (%d, %d).", x, y);
    const int r = 1 + Random(20);
    // A roll this high hits whatever the defence. At depth 24 it is 18 for an ordinary monster, 3
    // rolls in 20, and 16 for a unique one, 5 in 20.
    const int certain = (MonsterSpecialDefense(m, kDefenseUnique) ? 18 : 20) - CurrentDepth() / 12;
    if (r >= certain) return true;
    // The bonus is divided first, in whole numbers, so it counts in steps of 5: a bonus of 4 adds
    // nothing, one of 14 adds 4. A total equal to the defence misses.
    return static_cast<int64_t>(r) + 2 * (MultipleAttackersBonus() / 5) + MonsterHitMods(m) > PlayerDefenceValue();
}

bool MonsterShootsMissile(Monster* m) {
    if (m == nullptr) return false;
    const int32_t type = MonsterTypeParameterB(m);
    if (!IsValidItemType(type)) {
        // A shooter without a missile of its own has nothing to shoot.
        SetMonsterFlag(m, kMonsterNoMissiles);
        return false;
    }
    const int32_t shooterId = m->id;
    const int32_t target = m->tacticTarget;
    const Monster* targetMonster = nullptr;
    if (target >= 0) {
        targetMonster = FindMonsterById(target);
        // A target that died earlier in the tick: the shot is not made.
        if (targetMonster == nullptr || !IsOnMap(targetMonster->x, targetMonster->y)) return false;
    } else if (target != kTargetPlayer) {
        return false;
    }
    int tx = -1, ty = -1;
    TargetSquare(m, tx, ty);
    if (!IsOnMap(tx, ty)) return false;

    // Created after the refusals above, so none of them has an item to clean up. From here on each
    // way out must place the missile, delete it or let it burst.
    Item* missile = CreateItem(type);
    missile->quantity = 1;
    missile->broken = 0;
    const bool isMissile = ItemClass(missile) == kClassMissile;
    const int colour = ItemTypeRow(type).color >= 0 ? TypeColor(type) : MaterialColor(ItemMaterial(missile));
    const char* verb = isMissile && type != kItemStone ? "shoots" : "throws";
    const char* what = type == kItemGold && missile->quantity == 1 ? "a coin" : DescribeItemWithArticle(missile);
    if (target == kTargetPlayer) {
        Player.InterruptActivity = 1;
        const char* who = IsInView(m->x, m->y) && IsMonsterVisible(m) ? MonsterNameCapitalised(m) : "Someone";
        PrintMessage("%s %s %s at you!", who, verb, IsInView(Player.pcx, Player.pcy) ? what : "something");
        Player.CommandRepeatActive = 0;
        IsHelpless();
        if (IsMonsterVisible(m)) RecordMonsterAttackFlag(m, kAttackMissiles);
        CompanionsJoinAttack(m->x, m->y);
        // The shot was begun: its shooter fell to the hero's companions.
        if ((m = FindMonsterById(shooterId)) == nullptr) {
            DeleteItem(missile);
            return true;
        }
    } else if (IsMonsterVisible(m) || IsMonsterVisible(targetMonster)) {
        const char* who = IsMonsterVisible(m) ? MonsterNameCapitalised(m) : "Someone";
        PrintMessage("%s %s %s at %s!", who, verb, what, MonsterName(targetMonster));
        RecordMonsterAttackFlag(m, kAttackMissiles);
    }
    // Set only after the companions have had their turn, since m may have changed or gone during
    // it.
    SetMonsterFlag(m, kMonsterHasShot);
    const int n = MonsterAttackRange(m);
    CountAttackReceived();

    const int sx = m->x, sy = m->y;
    // Square of the missile and the one before it. Both start at the shooter, so a missile that
    // cannot set out ends up at the shooter's feet.
    int x = sx, y = sy, lastX = sx, lastY = sy;
    bool hitSomething = false;
    const char glyph = type == kItemStone ? '*' : TypeGlyph(type);
    // Whether the missile leaves the square it is on: the hero there stops it
    // unless he dodges, blocked ground and the map's edge hold it.
    const auto leaves = [&] {
        if (IsPlayerSquare(x, y)) {
            // An archer has two chances: the skill check, and if that fails a roll of 1 to 105 not
            // above his dexterity, which is 1 in 5 with dexterity 21. Heroes of other classes
            // always stop the missile.
            const bool dodged =
                Player.pcc == kArcher && (SkillCheckAgainst(kSkillDodge, kArcherDodgeDifficulty) ||
                                          1 + Random(kArcherDodgeDice) <= EffectiveAttribute(kDexterity));
            if (!dodged) return false;
            PrintYouMessage("dodge the %s.", DescribeItem(missile));
        }
        return TileAt(x, y) != kTileMapEdge && IsPassable(x, y);
    };
    const Line flight{.x = sx, .y = sy, .targetX = tx, .targetY = ty, .range = n, .aim = LineAim::Line};
    if (n > 0 && leaves()) {
        WalkLine(flight, [&](const LineStep& at) {
            lastX = at.lastX;
            lastY = at.lastY;
            x = at.x;
            y = at.y;
            // x and y already hold the blocked square here; the landing place further down falls
            // back on lastX and lastY.
            if (TileAt(x, y) == kTileMapEdge || !IsPassable(x, y)) return false;
            const char shown =
                isMissile && type != kItemStone ? BoltGlyph(DirectionTowards(lastX, lastY, x, y)) : glyph;
            if (ShowFlyingGlyph(x, y, shown, colour)) {
                AnimationDelay();
                MarkSquare(x, y);
            }
            if (!IsPlayerSquare(x, y) && MonsterMapAt(x, y) != nullptr) {
                // Meeting a monster can kill it and take others along, so the shooter is looked up
                // again before each one. Without a shooter the flight ends.
                m = FindMonsterById(shooterId);
                if (m == nullptr || ShotMeetsMonster(m, missile, x, y, hitSomething)) return false;
            }
            // With no range left the missile stays here anyway, so leaves() is not asked and no
            // dodge is rolled; ShotHitsPlayer decides alone.
            return at.left == 0 || leaves();
        });
    }
    m = FindMonsterById(shooterId);
    // A dodged missile has normally flown on, so this concerns one that came to rest on the
    // player's square. It also needs a living shooter, whose damage and name go into the hit.
    if (IsPlayerSquare(x, y) && m != nullptr && ShotHitsPlayer(m, missile)) hitSomething = true;

    const bool passable = IsOnMap(x, y) && IsPassable(x, y) && TileAt(x, y) != kTileMapEdge;
    const int rx = passable ? x : lastX, ry = passable ? y : lastY;
    // Tested first, because a crystal bursts whether it hit or not. After that, a missile proper
    // that hit something breaks 1 time in 4, and the rest are left on the ground.
    if (missile->id == kItemCrystalOfFire) {
        CrystalBurstsAt(rx, ry, missile);
    } else if (isMissile && hitSomething && OneIn(kMissileBreakChance)) {
        DeleteItem(missile);
    } else {
        PlaceItemAt(rx, ry, missile);
    }

    // Looked up once more, since the explosion may have killed the shooter.
    if ((m = FindMonsterById(shooterId)) == nullptr) return true;
    // Things that are not missiles can be thrown once. Missiles run out 1 time in depth + 11, so 1
    // in 16 at depth 5, and supplies last longer further down.
    if (!isMissile || OneIn(CurrentDepth() + kRunOutDepthBonus)) SetMonsterFlag(m, kMonsterNoMissiles);
    return true;
}

void SummonSupport(Monster* m, int x, int y) {
    const int32_t summonerId = m != nullptr ? m->id : -1;
    // 3 to 9 helpers. The roll is kept beside left because the test that ends the passes uses it
    // before the tripling.
    const int roll = RollDice("%s", kSummonDice);
    int left = roll;
    if (m != nullptr && m->type == kMonsterChaosGod) left *= kFinalEnemySummonFactor;
    const int32_t type = m != nullptr ? SupportMonsterType(m) : RandomSupportMonsterType(CurrentDepth());
    if (!IsValidMonsterType(type)) return;
    const int x0 = std::max(0, x - kSummonRadius), x1 = std::min(MapWidth() - 1, x + kSummonRadius);
    const int y0 = std::max(0, y - kSummonRadius), y1 = std::min(MapHeight() - 1, y + kSummonRadius);
    int placed = 0;
    bool anyVisible = false;
    for (int pass = 0; pass < kSummonPasses && left > 0; ++pass) {
        for (int sx = x0; sx <= x1 && left > 0; ++sx)
            for (int sy = y0; sy <= y1 && left > 0; ++sy) {
                if (IsNotFreeFloorAt(sx, sy) || !OneIn(kSummonSquareChance)) continue;
                if (sx == Player.pcx || sy == Player.pcy) continue;
                // Looked up for each candidate square, as placing a helper may have consequences
                // for the summoner. If it is lost, the summoning stops at once and without a
                // message.
                const Monster* summoner = summonerId >= 0 ? FindMonsterById(summonerId) : nullptr;
                if (summonerId >= 0 && summoner == nullptr) return;
                if (summoner != nullptr && !IsClearLine(summoner->x, summoner->y, sx, sy)) continue;
                Monster* helper = CreateMonster(type);
                helper->attitude = SummonedAttitude(summoner);
                if (summoner != nullptr && (summoner->flags & kMonsterSupporter))
                    SetMonsterFlag(helper, kMonsterSupporter);
                SetMonsterFlag(helper, kMonsterSummoned);
                // Helpers take over the summoner's quarrel: the target of its tactic if that is an
                // attack, else that of its goal. In both cases the one target serves for goal and
                // tactic. Without a quarrel they keep what CreateMonster gave them.
                if (summoner != nullptr && summoner->tactic == kTacticAttack) {
                    helper->tactic = kTacticAttack;
                    helper->tacticTarget = helper->goalTarget = summoner->tacticTarget;
                    helper->goal = kGoalAttack;
                    helper->goalTimer = helper->tacticTimer = -1;
                } else if (summoner != nullptr && summoner->goal == kGoalAttack) {
                    helper->tactic = kTacticAttack;
                    helper->tacticTarget = helper->goalTarget = summoner->goalTarget;
                    helper->goal = kGoalAttack;
                    helper->goalTimer = helper->tacticTimer = -1;
                }
                // Whether the ground bars a monster can be asked only once the helper exists, so
                // an unsuitable one is deleted again; left is not reduced by it.
                if (IsBlockedForMonster(helper, sx, sy)) {
                    DeleteMonster(&helper);
                    continue;
                }
                PutMonsterAt(sx, sy, &helper);
                // PutMonsterAt gets the address of the pointer and can clear it; a helper lost in
                // this way is not counted.
                if (helper == nullptr) continue;
                --left;
                ++placed;
                if (IsMonsterVisible(helper)) anyVisible = true;
            }
        // Further passes are made while at least half of the roll is missing. With a roll of 6 the
        // work ends after a pass that leaves 2 or fewer, so 4 may do. A tripled 18 is still
        // measured against 3, so there at least 16 are wanted.
        if (left < roll / 2) break;
    }
    Monster* summoner = summonerId >= 0 ? FindMonsterById(summonerId) : nullptr;
    // The more helpers came, the likelier this is: 6 placed give 7 chances in 30, none placed
    // still 1 in 30. It is settled before the return below, so summoning out of sight tires as
    // well.
    const bool exhausted = summoner != nullptr && placed >= Random(kExhaustionDice);
    if (exhausted) SetMonsterFlag(summoner, kMonsterExhaustedSummoner);
    if (!anyVisible) return;
    if (summoner != nullptr && IsMonsterVisible(summoner) && IsInView(x, y)) {
        PrintMessage("%s calls for help!", MonsterNameCapitalised(summoner));
        if (exhausted) {
            MorePrompt();
            PrintMessage("%s looks exhausted.", MonsterNameCapitalised(summoner));
        }
        RecordMonsterAttackFlag(summoner, kRecallSummons);
    } else {
        PrintMessage("Something calls for help!");
    }
    Player.InterruptActivity = 1;
}

void MonsterSings(Monster* m, int x, int y) {
    if (m == nullptr) return;
    if (IsMonsterVisible(m) && IsInView(x, y)) {
        if (IsDeaf())
            PrintMessage("%s seems to shout something.", MonsterNameCapitalised(m));
        else
            PrintMessage("%s sings a strange song.", MonsterNameCapitalised(m));
        RecordMonsterAttackFlag(m, kAttackCharmingSong);
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a strange song.");
    }
    int a = 0;
    switch (m->type) {
        case kMonsterFairyDragon: {
            // Without protection this is 1 and Random adds nothing. Two protecting items make it
            // 12, adding 0 to 11 to the player's mana in the comparison.
            const int guard = std::max(1, 6 * CountWornWithProtection(kProtConfusion));
            if (RollOpenEnded(kDragonSongRoll, kDragonSongRollCap) > EffectiveAttribute(kMana) + Random(guard)) {
                PrintYouMessage("feel confused.");
                AddConfusionTimer(RollDice("%s", kDragonSongConfusion));
            }
            return;
        }
        // a is the strength of a sleep song: 15 to 24 for this singer, 5 to 19 for the next. The
        // dragon's song has returned already and does not use it.
        case kMonsterHarpy: a = kHarpySongBase + Random(kHarpySongDice); break;
        case kMonsterWereCreature: a = kWereSongBase + Random(kWereSongDice); break;
        default: FatalError("Songs are not yet implemented for a monster of type %d.", m->type);
    }
    // Random(a) stays below a, so a willpower of 23 withstands the strongest song of the first
    // singer and 18 that of the second. Sleep lasts 1 to a / 2 turns, for example up to 12 with a
    // = 24.
    if (Random(a) > EffectiveAttribute(kWillpower) && !IsAsleep() && !HasProperty(kResistSleep)) {
        PrintYouMessage("fall asleep.");
        AddSleepTimer(1 + Random(std::max(2, a / 2)));
    }
}

}  // namespace varn
