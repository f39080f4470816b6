/*
 * Resolves the hero's melee blows and kicks, from the first roll to the death of the monster and
 * the wear on the weapon. PlayerMeleeAttack charges the time, then sends each striking hand
 * through MeleeAttackMonster with one shared Blow, which carries the hand, the power blow, the
 * two-weapon modifier and a refusal from the first hand to the second. KickMonster runs a shorter
 * course over the same to-hit roll, critical, killing stroke and messages. Many steps can remove
 * the monster or kill the hero, so the code keeps the monster's id, looks the record up again
 * after such steps and stops when it is gone.
 */
#include "player/combat.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/potions.h"
#include "player/combat_values.h"
#include "monsters/game_clock.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "world/shops.h"

namespace varn {

// Grows by one in ProvokeNonHostile when the hero turns on a companion that is not lifeless, and
// stays at INT32_MAX instead of wrapping. The registered reset below puts it back to 0.
int32_t CompanionAttackCount = 0;

namespace {

void ResetCompanionAttacks() { CompanionAttackCount = 0; }
const ResetRegistration kCombatReset{ResetStage::kPlayer, "companion attacks", ResetCompanionAttacks};

// Gives 0 to n - 1, and 0 without drawing a number when n is below 1, so a computed range may be
// zero or negative.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }
// A chance of 1 in n. For n of 1 or less it is certain, because Roll then gives 0.
bool OneIn(int n) { return Roll(n) == 0; }
int D100() { return 1 + Random(100); }

// Damage is reckoned in 64 bits and narrowed here. Half the int range is kept free, so the sum of
// two clamped values still fits an int.
int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

// The assassin's killing stroke fells monsters up to this level.
constexpr int kAssassinKillVictimLevel = 49;
constexpr int kShopkeeperForgivesDepth = 5;  // an invisible thief up to this depth
// The drain in LifeDrain can raise Mana as long as its effective value is at most this, so the
// last gain starts from 98.
constexpr int kMaxLearnedMana = 98;

// The difficulties of the skill checks of a blow (a missile's Find Weakness
// check is harder).
constexpr int kMeleeFindWeaknessDifficulty = 500;
// Three times the monster's level is added to this: a monster of level 10 gives a difficulty of
// 150.
constexpr int kBackstabBase = 120;

// Alignment costs of attacking a monster that did not attack.
constexpr int kCompanionBetrayal = -600;
// These costs add up in ProvokeNonHostile. A living, named companion that is not chaotic costs
// -600 - 400 - 200 = -1200.
constexpr int kHarmingTheGood = -400;
constexpr int kHarmingTheNamed = -200;
constexpr int kHarmingTheChaotic = -250;
constexpr int kHarmingTheKeeper = -500;

// A weapon breaks in melee when Random of this less a bonus is at most 1.
constexpr int kFragileBreakage = 100;
constexpr int kSoundBreakage = 1000;
constexpr int kAbsorbedBlowBreakage = 10;
// Added to the bonus in MayBreak, so it widens the range of breaking rolls by 20.
constexpr int kMissileBreakage = 20;
// Below this a corroded weapon falls apart.
constexpr int kCorrodedLimit = -15;

// Size classes the troll's clumsy blows miss more.
constexpr int kTrollSmallTargets[3] = {6, 4, 2};

// Kinds of monster the rules group.
constexpr uint32_t kKindDemonOrUndead = kKindDemon | kKindUndead;
constexpr uint32_t kKindWithoutBlood = kKindDemon | kKindLifelessMask;  // poison takes no hold
// Guards the stuns of the power blow and of the beastfighter in WoundEffects. The thief's stun has
// its own test of kind and size in ThiefStunChance.
constexpr uint32_t kKindUnstunnable = kKindDragon | kKindLifelessMask;

bool IsMissileItem(const Item* w) { return w != nullptr && ItemClass(w) == kClassMissile; }
bool IsWeaponItem(const Item* w) { return w != nullptr && ItemClassWeaponsMerged(w) == kClassWeapon; }
bool IsUnique(const Monster* m) { return MonsterSpecialDefense(m, kDefenseUnique) != 0; }
bool IsLifeless(const Monster* m) { return MonsterIsOfKind(m, kKindLifelessMask) != 0; }

// The record at (x, y) when it is still the monster with this id.
Monster* StillThere(int32_t id, int x, int y) {
    // The id is compared because another monster may stand on the square by now. A monster that
    // has moved off the square counts as gone too, so callers must stop on null.
    Monster* m = MonsterMapAt(x, y);
    return m != nullptr && m->id == id ? m : nullptr;
}

void Aggravate(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

// A monster that is not already after the player may take offence.
void MayTakeOffence(Monster* m, bool offended) {
    if (offended && !MonsterPursuesPlayer(m)) Aggravate(m);
}

// An item not yet known is printed under its appearance, so a message about it does not give its
// real name away.
const char* ShownItemName(const Item* item) { return item->known ? ItemRealName(item) : ItemAppearanceName(item); }

bool WearsFreeActionAmulet() { return TypeAtBodyPart(kSlotNeck) == kItemAmuletOfFreeAction; }

bool NonHostileTarget(const Monster* m) { return AttackAsksFirst(StandingTowardsHero(*m)); }

// The stare of the many-eyed beast before any blow; true when it froze the
// player's arm and the blow is off.
bool StaredDown(Monster* m, int x, int y) {
    // The stare works when a roll of 0 to 49 exceeds Mana: with Mana 20 the rolls 21 to 49 do, 58
    // in 100, and from Mana 49 on none does.
    if (m->type != kMonsterRoaringBeast || !IsInView(x, y) || Random(50) <= EffectiveAttribute(kMana)) return false;
    PrintMessage("The many eyes of %s stare right through you.", MonsterName(m));
    // Resistance spares the hero the paralysis but not the lost blow: the monster is still
    // aggravated and the caller still gets true.
    if (WearsFreeActionAmulet() || HasProperty(kResistParalysis)) {
        PrintMessage("Nothing happens.");
    } else {
        PrintYouMessage("are frozen by the stare!");
        AddParalysis(RollDice("4d4"));
    }
    Aggravate(m);
    return true;
}

// A blow that struck; the critical chances every blow and kick share.
bool CommonCritical() {
    // With no luck either way this is 1 in 20. Good luck shortens the range down to 1 in 5 at
    // best, and bad luck lengthens it without a limit here.
    if (Random(std::max(5, 20 - LuckRoll() + BadLuckRoll())) == 0) return true;
    if (SkillCheckAgainst(kSkillFindWeakness, kMeleeFindWeaknessDifficulty)) return true;
    return false;
}

bool BeastfighterCritical(const Monster* m) {
    // Level 20 gives 30 chances in 120, a quarter of the hits on animals. From level 110 on each
    // hit on an animal is critical.
    return Player.pcc == kBeastfighter && MonsterIsOfKind(m, kKindAnimal) && 1 + Random(120) <= Player.pcl + 10;
}

void TrainTactics() {
    // Fighting under the normal tactic teaches nothing here. Otherwise Learning 10 gives 10
    // chances in 500, or 2 in 100.
    if (CurrentTactic() != kTacticNormal && Random(500) < EffectiveAttribute(kLearning))
        AddSkillTraining(kSkillTactics, 1);
}

void TrainHand(Monster* m, int skill, bool critical) {
    // Tactics that come after the defensive one in the enumeration earn no weapon training at all,
    // not even for a critical.
    if (CurrentTactic() > kTacticDefensive) return;
    TrainMeleeWeaponSkill(m, skill);
    if (critical) TrainMeleeWeaponSkill(m, skill);
    const int power = MonsterPowerLevel(m);
    // A stronger monster teaches more: power 17 against hero level 5 adds 12 / 5 + 1 = 3 on top of
    // the ordinary training.
    if (power > Player.pcl) TrainMeleeWeaponSkillBy(m, skill, (power - Player.pcl) / 5 + 1);
}

// The assassin's and the monk's killing strokes on a critical; instantKill is
// set for the monk's.
void KillingStroke(const Monster* m, int64_t& damage, bool& instantKill) {
    const int pv = MonsterPV(m);
    // The caller takes the PV off the damage again, so PV plus the remaining hit points brings the
    // monster to exactly 0, which counts as dead.
    const int64_t lethal = static_cast<int64_t>(pv) + std::max(0, m->hitPoints);
    // Succeeds in 100 - 2 * level cases of 1000: 80 at monster level 10, 2 at level 49, and none
    // from level 50 on.
    const auto rolls = [&] { return 1 + Random(1000) <= 100 - 2 * m->level; };
    if (ClassRuleHolds(ClassRule::AssassinKillingStroke) && m->level <= kAssassinKillVictimLevel && !IsUnique(m)) {
        if (rolls()) damage = std::max(damage, lethal);
        // An assassin whose victim qualifies is done here whether the roll succeeded or not, so
        // the monk's test below does not follow.
        return;
    }
    // Up to medium size the monk's ordinary rule is enough. A larger victim needs the second rule
    // as well.
    const bool sizeFits = MonsterTypeSize(m->type) <= kSizeMedium || ClassRuleHolds(ClassRule::MonkKillsAnySize);
    if (ClassRuleHolds(ClassRule::MonkKillingStroke) && MonsterIsOfKind(m, kKindHumanoid) && !IsLifeless(m) &&
        sizeFits && !IsUnique(m) && rolls()) {
        damage = std::max(damage, lethal);
        instantKill = true;
    }
}

// The blows that wait for the next hit.
void ApplyWaitingMultiplier(int64_t& damage) {
    // Called after the to-hit roll, so a miss leaves the multiplier waiting. When both are set,
    // the double is used up first and the triple stays for the next hit. It comes before the
    // critical, so a doubled blow with a critical of 3 does six times the damage.
    if (Player.NextBlowDouble) {
        damage *= 2;
        Player.NextBlowDouble = 0;
    } else if (Player.NextBlowTriple) {
        damage *= 3;
        Player.NextBlowTriple = 0;
    }
}

void AnnounceKill(const Monster* m, int64_t damage, bool instantKill, bool kicked) {
    const bool lifeless = IsLifeless(m);
    // Compares the damage before the PV is taken off with the monster's full hit points: a monster
    // with 20 at most is torn apart from 40 on, however few it had left.
    if (damage >= 2 * static_cast<int64_t>(m->maxHitPoints)) {
        if (MonsterSpecialDefense(m, kDefensePassesWalls))
            PrintMessage("%s vanishes in a puff of smoke.", MonsterNameCapitalised(m));
        else if (lifeless)
            PrintMessage("%s falls apart into a torn heap.", MonsterNameCapitalised(m));
        else
            PrintMessage("%s is reduced to a bloody mess.", MonsterNameCapitalised(m));
    } else if (kicked && MonsterIsOfKind(m, kKindDemon)) {
        // A demon kicked to death is banished, unless the damage was great enough for the messages
        // above.
        PrintYouMessage("banish %s.", MonsterName(m));
    } else if (lifeless) {
        PrintYouMessage("destroy %s.", MonsterName(m));
    } else {
        PrintYouMessage("kill %s.", MonsterName(m));
    }
    if (instantKill) PrintMessage("%s drops dead.", MonsterPronounCapitalised(m));
}

void AnnounceWound(int x, int y, const Monster* m) {
    PrintMessage("%s is %s.", MonsterPronounCapitalised(m), MonsterWoundStatus(x, y));
}

// Acid that a weapon or a pair of boots took from an acid skin; true when
// the item fell apart (the caller's slot is empty then).
bool CorrodeItem(int slot, const Monster* copy, int amount, bool boots) {
    Item* item = ItemAtBodyPart(slot);
    if (item == nullptr || !ItemCorrodes(item)) return false;
    PrintMessage("The acid of %s eats into your %s.", MonsterName(copy), ShownItemName(item));
    RecordMonsterResistance(copy, kDefenseAcidSkin);
    bool ruined = false;
    if (boots) {
        // Boots lose protection and are ruined once their modifier falls below 0, so boots at 2
        // survive an amount of 2 but not of 3.
        item->pv_mod -= amount;
        ruined = item->pv_mod < 0;
    } else {
        item->me_damage_mod -= amount;
        // The damage modifier loses the full amount, the to-hit modifier anything from 0 to the
        // amount. With 4, that is 4 and 0 to 4. Either one reaching -16 ruins the weapon.
        item->me_attack_mod -= Roll(amount + 1);
        ruined = item->me_damage_mod < kCorrodedLimit || item->me_attack_mod < kCorrodedLimit;
    }
    StatusAllDirty = 1;
    if (!ruined) return false;
    // The name is read before the deletion, since the item must not be touched after it.
    PrintMessage("Your %s crumbles away.", ShownItemName(item));
    DeleteItemAtBodyPart(slot);
    return true;
}

// Acid on bare skin: what the armour of the slot does not hold back burns.
void AcidBurns(const Monster* copy, int amount, int slot, const char* where) {
    // The slot's PV counts against the acid point for point: 7 acid on a PV of 3 burns for 4, and
    // an amount up to the PV does nothing and prints nothing.
    const int burn = std::max(0, amount - PVModAtBodyPart(slot));
    if (burn <= 0) return;
    PrintMessage("The acid skin of %s burns your %s!", MonsterName(copy), where);
    // Set before the hit points are lost, because the burn itself may kill the hero and the cause
    // must be in place by then.
    SetDeathCause("was burned by the acid skin of %s", MonsterNameInDeathCause(copy));
    HurtPlayer(burn);
    RecordMonsterResistance(copy, kDefenseAcidSkin);
}

// The wounded survivor of a blow: stun, bleeding and poison.
void WoundEffects(Monster* m, int x, int y, const Item* w, bool critical, const Blow& blow) {
    const bool stunnable = !MonsterIsOfKind(m, kKindUnstunnable);
    // Needs a requested power blow, a percentage roll below the hero's level, a level above the
    // monster's toughness roll and a monster that can be stunned.
    const bool powerStun = blow.powerBlow && Random(100) < Player.pcl && Player.pcl > MonsterToughnessRoll(m) &&
                           stunnable;
    const bool thiefStun = critical && D100() <= ThiefStunChance(m);
    const bool beastStun = ClassRuleHolds(ClassRule::BeastfighterStuns) && critical && stunnable && OneIn(6);
    // Several causes at once still give one message and one stun of 1d3.
    if (powerStun || thiefStun || beastStun) {
        if (IsMonsterVisible(m)) PrintMessage("%s staggers under the blow.", MonsterNameCapitalised(m));
        StunMonster(m, RollDice("1d3"));
    }
    // One hit in 20 opens a wound, but a bare hand without claws does not, and lifeless monsters
    // do not bleed.
    if (OneIn(20) && (w != nullptr || HasClaws()) && !IsLifeless(m)) {
        SetMonsterFlag(m, kMonsterBleedByPlayer);
        BleedMonster(m, 1);
        // The hero cannot see this monster, so the message speaks of the blood alone, and just
        // when its square is in view.
        if (IsUnseenInvisibleMonsterAt(x, y)) {
            if (IsInView(x, y)) PrintMessage("Drops of blood appear out of thin air.");
        } else if (IsMonsterVisible(m)) {
            PrintMessage("%s bleeds.", MonsterNameCapitalised(m));
        }
    }
    if (!MonsterIsOfKind(m, kKindWithoutBlood)) {
        const bool poisonedWeapon = IsWeaponItem(w) && w->is_poisoned > 0;
        const bool venomFang = w != nullptr && w->id == kItemVenomFang;
        // A coated weapon and the venom fang poison at each wounding hit, plain rust in 1 of 100.
        // The coating adds 2 to the second value, and the fang applies a further dose of its own.
        if ((w != nullptr && w->rusty && OneIn(100)) || poisonedWeapon || venomFang) {
            PoisonMonster(m, RollDice("2d4+2"), RollDice("1d2") + (poisonedWeapon ? 2 : 0));
            if (venomFang) PoisonMonster(m, RollDice("2d4+2"), RollDice("1d6"));
            SetMonsterFlag(m, kMonsterHarmedByPlayer);
            if (poisonedWeapon || venomFang) {
                if (IsMonsterVisible(m)) PrintMessage("%s is poisoned.", MonsterNameCapitalised(m));
                // The coating is spent here, one unit for each hit whose poison takes hold. The
                // item is fetched again because w is const. The test for more than 0 matters for
                // an uncoated venom fang, whose count must not go negative. Monsters without blood
                // use nothing up.
                Item* held = ItemAtBodyPart(blow.hand);
                if (held != nullptr && held->is_poisoned > 0) --held->is_poisoned;
            }
        }
        if (HasCorruption(kCorruptionPoisonHands) && TypeAtBodyPart(kSlotGauntlets) != kItemThickGloves) {
            PoisonMonster(m, RollDice("2d4"), CorruptionCount() + 2);
            if (IsMonsterVisible(m)) PrintMessage("Your touch poisons %s.", MonsterName(m));
            SetMonsterFlag(m, kMonsterHarmedByPlayer);
        }
    }
}

// A potion held in the hand breaks on the monster.
void ShatterPotion(int x, int y, int hand) {
    Item* potion = ItemAtBodyPart(hand);
    if (potion == nullptr) return;
    // An artifact neither breaks nor has an effect and stays in the hand.
    if (IsArtifact(potion)) {
        PrintMessage("Your %s did not harm anything.", ShownItemName(potion));
        return;
    }
    // Looked up afresh because the blow may have killed the monster already, so null is an
    // ordinary case here.
    const Monster* m = MonsterMapAt(x, y);
    if (potion->id == kItemBooze && m != nullptr && m->type == kMonsterVillageIdiot)
        PrintMessage("%s grabs the bottle and empties it in one gulp.", MonsterNameCapitalised(m));
    else
        PrintMessage("The %s shatters.", ShownItemName(potion));
    // One potion of a stack breaks; the slot keeps the rest.
    Item* broken = potion;
    if (potion->quantity > 1) {
        broken = CopyItem(potion);
        broken->quantity = 1;
        --potion->quantity;
    } else {
        // The last potion is taken out of the slot but not yet destroyed, since its effect is
        // still to be applied.
        RemoveItemAtBodyPart(hand);
    }
    // With nobody left on the square the potion is lost without effect. The deletion must come
    // after this call, which reads the potion.
    if (MonsterMapAt(x, y) != nullptr) PotionHitsTarget(broken, x, y, 0);
    DeleteItem(broken);
    StatusAllDirty = 1;
}

// Rusty weapons and missiles used in melee may break.
void MayBreak(int hand, int breakBase, int bonus) {
    // The slot is read again because acid may have destroyed the weapon during the blow. An empty
    // hand ends the matter.
    Item* w = ItemAtBodyPart(hand);
    if (w == nullptr || !(w->rusty || IsMissileItem(w)) || w->broken || IsArtifact(w) || w->id == kItemStone) return;
    if (IsMissileItem(w)) bonus += kMissileBreakage;
    // Rolls up to 1 + bonus break the weapon. With a base of 100, a rusty blade breaks in 2 of 100
    // hits, in 12 when the armour absorbed the blow, and a missile in 22 or 32.
    if (Random(breakBase) - bonus > 1) return;
    PrintMessage("Your %s breaks!", ShownItemName(w));
    w->broken = 1;
    StatusAllDirty = 1;
}

void LifeDrain(const Monster* copy, int64_t through, bool bareHand) {
    if (!ClassRuleHolds(ClassRule::NecromancerShadowTouch) || !bareHand || IsLifeless(copy)) return;
    PrintYouMessage("drain the life of %s.", MonsterName(copy));
    // The drain counts the damage past the PV, even beyond the hit points the monster had. With
    // 12, an unhurt hero gains 6 power points and a wounded one 4 hit points.
    const int e = Clamp(through);
    if (Player.PlayerHitPoints >= MaxHitPoints()) AddPowerPoints(e / 2);
    else ChangeHitPoints(e / 3);
    // The chance for Mana grows with the drain: 12 points give 12 in 10000.
    if (Random(10000) < e && EffectiveAttribute(kMana) <= kMaxLearnedMana) {
        PrintYouMessage("feel your powers grow.");
        ChangeAttribute(kMana, 1);
    }
    // Draining a monster that is not chaotic costs alignment equal to the whole drain, not to the
    // share gained.
    if (MonsterAlignment(copy) != kAlignmentChaotic) ChangeAlignment(-e);
}

// Marks of the first part of every blow and kick.
void MarkTouched(Monster* m) { SetMonsterFlag2(m, kMonster2HarmedByPlayer); }

}  // namespace

// The wide test, which also takes in a monster whose present tactic is to attack the hero whatever
// its goal. It rules out the unwary backstab, while MayTakeOffence asks the narrower
// MonsterPursuesPlayer.
bool MonsterHuntsPlayer(const Monster* m) {
    return (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) || MonsterPursuesPlayer(m);
}

bool MonsterPursuesPlayer(const Monster* m) { return m->goal == kGoalAttack && m->goalTarget == kTargetPlayer; }

// Skill raises the modifier and weight lowers it. For a ranger with skill 60 and weapons of weight
// 200, the divisor 10 gives 3 - 14 = -11, 20 gives 3 - 4 = -1, and 40 gives 3, as light weapons
// cost nothing but bring no bonus. Other classes lose 6 more.
int TwoWeaponModifierNow() {
    if (!IsFightingWithTwoWeapons()) return 0;
    int divisor = 10;
    // The higher rule is asked first, because a ranger who has reached it meets the lower one too
    // and would otherwise stop at 20.
    if (ClassRuleHolds(ClassRule::RangerTwoWeaponsMaster)) divisor = 40;
    else if (ClassRuleHolds(ClassRule::RangerTwoWeapons)) divisor = 20;
    const int64_t weight =
        static_cast<int64_t>(WeightAtBodyPart(kSlotRightHand)) + WeightAtBodyPart(kSlotLeftHand);
    const int64_t v = SkillValue(kSkillTwoWeaponCombat) / 20 - std::max<int64_t>(0, weight / divisor - 6) -
                      (Player.pcc == kRanger ? 0 : 6);
    return Clamp(v);
}

// Describes a blow without striking it: the hand and the modifier are filled in, and a waiting
// power attack request is left alone.
Blow NextAttackBlow(int hand) { return Blow{.hand = hand, .twoWeaponModifier = TwoWeaponModifierNow()}; }

// The right fist strikes when both hands are empty or the left holds just a shield. An empty right
// hand gives way to an item in the left, unless the hero has claws.
bool RightHandStrikes() {
    const bool leftShield = ClassAtBodyPartOrNone(kSlotLeftHand) == kClassShield;
    return ClassAtBodyPartOrNone(kSlotRightHand) != kClassShield &&
           !(ItemAtBodyPart(kSlotRightHand) == nullptr && ItemAtBodyPart(kSlotLeftHand) != nullptr && !leftShield &&
             !HasClaws());
}

Blow PlayerMeleeAttack(int x, int y) {
    // A declined attack takes no time, so what it would have cost is undone
    // (the clock does not run to clear it).
    const int32_t slowSum = ActionSlowSum();
    const int32_t fastSum = ActionFastSum();
    const bool two = IsFightingWithTwoWeapons();
    Blow blow{.powerBlow = Player.PowerAttackRequest != 0};
    // The request is used up before anything else can happen, even if the attack is then declined.
    // The flag in blow serves both hands.
    Player.PowerAttackRequest = 0;
    const Item* right = ItemAtBodyPart(kSlotRightHand);
    const Item* left = ItemAtBodyPart(kSlotLeftHand);
    // An empty hand is passed on as type -1.
    const int rightType = right != nullptr ? right->id : -1;
    const int leftType = left != nullptr ? left->id : -1;
    if (two) {
        blow.twoWeaponModifier = TwoWeaponModifierNow();
        int64_t cost = std::max(WeaponSkillAttackCost(rightType), WeaponSkillAttackCost(leftType)) -
                       4 * static_cast<int64_t>(SkillValue(kSkillTwoWeaponCombat)) + 800;
        if (TypeWeaponSkill(rightType) == kWeaponSkillWhips && TypeWeaponSkill(leftType) == kWeaponSkillWhips)
            cost += 1000 - 8 * EffectiveAttribute(kDexterity);
        // Two weapons are charged once for both blows: the dearer weapon, plus 800, less 4 per
        // point of skill. Costs of 1000 and 1200 with skill 50 give 1200 - 200 + 800 = 1800. At
        // skill 200 the surcharge is gone.
        AddActionCost(Clamp(cost));
    }
    if (IsBerserking()) {
        PrintYouMessage("are seized by blood thirst!");
        if (ClassRuleHolds(ClassRule::BarbarianBerserkCost)) AddActionCost(800);
    }

    bool rightBlow = false;
    if (RightHandStrikes()) {
        if (!two) AddActionCost(WeaponSkillAttackCost(rightType));
        blow.hand = kSlotRightHand;
        rightBlow = true;
        MeleeAttackMonster(x, y, blow);
    }
    // The blow may have changed the hands (a shattered potion, a crumbled weapon).
    left = ItemAtBodyPart(kSlotLeftHand);
    right = ItemAtBodyPart(kSlotRightHand);
    // A two-handed weapon keeps the left claws from striking, although the left slot may be empty.
    const bool rightTwoHanded = right != nullptr && ItemClass(right) == kClassTwoHanded;
    // The left hand has a part when it holds something, when the right did not strike, or when it
    // has free claws.
    const bool wantsLeft = left != nullptr || !rightBlow || (HasClaws() && !rightTwoHanded);
    bool leftBlow = false;
    // The first blow may have killed the monster, paralysed or killed the hero, or been declined,
    // and each of these ends the attack. After a right blow the left follows just in two-weapon
    // fighting. The refusal must be tested, or the hero would be asked a second time.
    if (MonsterAt(x, y) && wantsLeft && ClassAtBodyPartOrNone(kSlotLeftHand) != kClassShield &&
        (!rightBlow || two) && !blow.refused && !IsParalysed() && !HeroIsDead()) {
        // In two-weapon fighting the joint cost above already covers this blow.
        if (!two) AddActionCost(WeaponSkillAttackCost(left != nullptr ? left->id : -1));
        blow.hand = kSlotLeftHand;
        if (two && rightBlow && D100() < EffectiveAttribute(kLearning) && SkillValue(kSkillTwoWeaponCombat) > 0) {
            AddSkillTraining(kSkillTwoWeaponCombat, 1);
            blow.twoWeaponModifier *= 2;
        }
        leftBlow = true;
        MeleeAttackMonster(x, y, blow);
    }
    if (!rightBlow && !leftBlow) {
        PrintYouMessage("need a weapon or a free hand to fight.");
        // Nothing was done: no blow costs no time.
        Player.ActionTookTime = 0;
    }
    // Cleared by a declined question or by the lack of a striking hand. Putting both sums back
    // also removes the two-weapon and berserk costs charged before the blow.
    if (!Player.ActionTookTime) {
        ActionSlowSum() = slowSum;
        ActionFastSum() = fastSum;
    }
    // Reached after a declined attack too, so the monsters take notice even then.
    AllMonstersNoticePlayer();
    MarkSquare(x, y);
    return blow;
}

namespace {

// The to-hit dice of the blow and the kick on the to-hit value: the
// second-highest roll and 1 in 20 hit whatever the DV, and the roll is drawn
// from at least 1..10. Returns the roll, or 0 for a hit that no DV stops.
int ToHitRoll(int toHit, const Monster* m) {
    int64_t b = static_cast<int64_t>(toHit) + LuckRoll() - BadLuckRoll();
    if (Player.pcr == kTroll) {
        const int size = MonsterTypeSize(m->type);
        // The test of the size keeps the index within the three entries of the table. Larger
        // monsters bring no penalty.
        if (size >= kSizeTiny && size <= kSizeMedium) b -= kTrollSmallTargets[size];
    }
    const int r = 1 + Random(Clamp(std::max<int64_t>(10, b + 20)));
    // With b at 30 the roll is 1 to 50, and 49 hits outright while 50 is still compared with the
    // DV. With b at -20 the roll is 1 to 10 and 9 hits. Real rolls start at 1, so 0 is free to
    // mean a certain hit.
    if (r == Clamp(std::max<int64_t>(9, b + 19)) || Random(20) == 0) return 0;
    return r;
}

}  // namespace

// Attacking a monster that did not attack: the alignment pays, the monster
// turns hostile and its guards with it. False when the player did not survive.
bool ProvokeNonHostile(Monster* m) {
    if (m->flags2 & kMonster2NoExperience) SetMonsterFlag2(m, kMonster2HarmedByPlayerToo);
    // The costs are collected and charged in a single change of alignment at the end.
    int penalty = 0;
    if (m->attitude == kAttitudeCompanion) {
        // A lifeless companion brings neither the cost of betrayal nor a count, though the cry
        // below is still heard.
        if (!IsLifeless(m)) {
            penalty += kCompanionBetrayal;
            if (CompanionAttackCount < INT32_MAX) ++CompanionAttackCount;
        }
        if (!IsDeaf()) PrintMessage("%s cries out at your betrayal!", MonsterNameCapitalised(m));
    }
    // A chaotic monster costs the lesser 250, unless it is marked innocent. Then it is treated
    // like the others, with the extra cost for a named one.
    if (MonsterAlignment(m) != kAlignmentChaotic || MonsterSpecialDefense(m, kDefenseInnocent)) {
        penalty += kHarmingTheGood;
        if (m->flags & kMonsterNamed) penalty += kHarmingTheNamed;
    } else {
        penalty += kHarmingTheChaotic;
    }
    // An invisible hero down to depth 5 is spared. One who is visible, or at depth 6, pays 500
    // more and turns the keeper hostile.
    if (m->type == kMonsterShopkeeper && !(IsInvisible() && CurrentDepth() <= kShopkeeperForgivesDepth)) {
        penalty += kHarmingTheKeeper;
        ShopkeeperTurnsHostile();
    }
    // Must come before Aggravate, which overwrites the attitude tested here.
    if (m->attitude == kAttitudePeaceful) SetMonsterFlag(m, kMonsterProvoked);
    Aggravate(m);
    MonsterAttackedAlarm(m, Source::Hero());
    ChangeAlignment(penalty);
    // The change of alignment may be fatal. A caller that gets true must still look the monster up
    // again.
    return !HeroIsDead();
}

bool PlayerMeleeHits(Monster* m, const Blow& blow) {
    const int r = ToHitRoll(PlayerMeleeToHit(blow), m);
    if (r == 0) return true;
    // The DV is recorded when the roll was really measured against it, so a certain hit teaches
    // nothing about it. A roll equal to the DV hits.
    const int dv = MonsterDV(m);
    RecordMonsterDV(m, dv);
    return r >= dv;
}

// The same dice as a blow, with the kick's own to-hit value and without recording the DV.
bool PlayerKickHits(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to kick a non-existent monster at (%d, %d)", x, y);
    const int r = ToHitRoll(PlayerKickToHit(), m);
    return r == 0 || r >= MonsterDVAt(x, y);
}

void MeleeAttackMonster(int x, int y, Blow& blow) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to attack a non-existent monster at (%d, %d)", x, y);
    // Kept apart from the record, because m may be stale after a provocation, the scythe's effect
    // or the kill.
    const int32_t id = m->id;
    Item* w = ItemAtBodyPart(blow.hand);
    // Fixed before the blow, so a hand whose weapon crumbles on the way does not count as bare for
    // LifeDrain.
    const bool bareHand = w == nullptr;

    // 1-2: how fragile the weapon is; the acid of an acid skin.
    const int breakBase = w != nullptr && (w->rusty || IsMissileItem(w)) ? kFragileBreakage : kSoundBreakage;
    MarkTouched(m);
    int acid = 0;
    if (MonsterSpecialDefense(m, kDefenseAcidSkin)) {
        // A roll of 50 stays 50 on an unprotected weapon, becomes 5 with acid protection and 0
        // with immunity. On a bare hand with resistance 4 it is 50 / 5 = 10.
        const int r = 1 + Roll(MonsterSpecialChance(m));
        if (w != nullptr)
            acid = ItemProtectsAgainst(w, kProtAcidImmunity) ? r / 1000 : ItemProtectsAgainst(w, kProtAcid) ? r / 10 : r;
        else
            acid = r / (AcidResistanceValue() + 1);
    }

    // 3: a blow the monster does not see coming.
    blow.sneakAttack = false;
    // Decided afresh for each hand, since both share the Blow. After the skill check, a calm
    // monster that is not hunting the hero is caught outright, and one that does not see the hero
    // in 1 of 3 cases.
    if (SkillCheckAgainst(kSkillBackstabbing, 3 * m->level + kBackstabBase) && !IsLifeless(m)) {
        const bool unwary = (m->attitude == kAttitudeStandard || m->attitude == kAttitudeFriendly ||
                             m->attitude == kAttitudeAmbushing || m->attitude == kAttitudePeaceful ||
                             m->attitude == kAttitudeCompanion) &&
                            !MonsterHuntsPlayer(m);
        if (unwary || (!MonsterSeesPlayer(m) && OneIn(3))) blow.sneakAttack = true;
    }

    // 4: a monster that did not attack is asked about first.
    if (NonHostileTarget(m)) {
        // A berserk hero strikes without asking, and so does one who cannot see the monster. A
        // bard is asked regardless, and so is a farmer before an animal.
        const bool ask = (IsMonsterVisible(m) && !IsBerserking()) || Player.pcc == kBard ||
                         (Player.pcc == kFarmer && MonsterIsOfKind(m, kKindAnimal));
        if (ask) {
            const int yes = blow.sneakAttack ? AskReallyYesNo("fall upon %s unawares", 0, MonsterName(m))
                                        : AskReallyYesNo("attack %s", 0, MonsterName(m));
            if (!yes) {
                // The flag keeps the left hand from striking, and the cleared time makes
                // PlayerMeleeAttack give the cost back.
                blow.refused = true;
                Player.ActionTookTime = 0;
                return;
            }
        }
        if (!ProvokeNonHostile(m)) return;
        // The alarm and the change of alignment may have altered the map, so the old pointer must
        // not be used further.
        if ((m = StillThere(id, x, y)) == nullptr) return;
    }

    // 5: the weapon shows what it is; the monster may take offence; friends join.
    if (IsWeaponItem(w)) w->known = 1;
    // Strong monsters are quicker to take offence. Hit dice 3 and level 5 against hero level 10
    // give -2 * 5 + 45 = 35, and rolls 1 to 34 offend. This and the companions' help come before
    // the to-hit roll, so a miss has the same effect.
    MayTakeOffence(m, D100() < (MonsterTypeRow(m->type).hitDice + m->level - Player.pcl) * 5 + 45);
    CompanionsJoinAttack(x, y);
    if (MonsterSpecialDefense(m, kDefenseBadLuck)) TouchingBringsBadLuck(m);
    SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);

    // 6: the babbler's words and the many-eyed beast's stare come first.
    if (m->type == kMonsterBabbler && !IsDeaf()) {
        // Each worn protection widens the bonus to Willpower: two give 0 to 11. Without any the
        // range is 1, which adds 0.
        const int guard = std::max(1, 6 * CountWornWithProtection(kProtConfusion));
        if (RollOpenEnded(20, 120) >= EffectiveAttribute(kWillpower) + Random(guard)) {
            PrintMessage("The babbling of %s fills your head with nonsense.", MonsterName(m));
            AddConfusionTimer(RollDice("1d4"));
        }
    }
    if (StaredDown(m, x, y)) return;

    // 7: the to-hit roll.
    if (!PlayerMeleeHits(m, blow)) {
        if (IsUnseenInvisibleMonsterAt(x, y))
            PrintYouMessage("hack at the empty air.");
        else if (CurrentTactic() == kTacticCoward && OneIn(10))
            PrintYouMessage("close your eyes, swing wildly and miss %s.", MonsterName(m));
        else
            PrintYouMessage("miss %s.", MonsterName(m));
        // A miss ends the blow before any wear: acid, breakage and the shattering of a held potion
        // need a hit.
        return;
    }

    // 8-10: training, the critical, the weapon skill.
    TrainTactics();
    const bool slays = WeaponSlaysMonster(w, m);
    // The chances are tried in turn and the first success ends the rolls. A weapon that slays the
    // monster makes each hit critical, and the fighter's and the assassin's rules add 10 and 20 in
    // 100.
    bool critical = slays || CommonCritical() || (blow.sneakAttack && OneIn(4)) ||
                    (w != nullptr && TypeHasProperty2(w->id, kProp2Critical) && 1 + Random(100) < w->special) ||
                    (ClassRuleHolds(ClassRule::FighterCritical) && D100() <= 10) ||
                    (ClassRuleHolds(ClassRule::AssassinCritical) && D100() <= 20) ||
                    BeastfighterCritical(m);
    const int skill = WeaponSkillAtBodyPart(blow.hand);
    TrainHand(m, skill, critical);

    // 11: the hit.
    const bool fallsUpon = blow.sneakAttack && w != nullptr &&
                           (skill == kWeaponSkillSwords || skill == kWeaponSkillDaggers || skill == kWeaponSkillPolearms);
    const char* verb = fallsUpon ? "fall upon" : "hit";
    if (!critical)
        PrintYouMessage("%s %s.", verb, MonsterName(m));
    else if (w != nullptr && w->id == kItemEverburningTorch && !MonsterSpecialDefense(m, kDefenseImmuneFire))
        PrintYouMessage("%s %s and sear %s face!", verb, MonsterNameBesidePronoun(m), MonsterPossessivePronoun(m));
    else
        PrintYouMessage("%s %s with full force!", verb, MonsterName(m));

    // 12: the damage.
    int64_t d = PlayerMeleeDamage(blow);
    ApplyWaitingMultiplier(d);
    // The misericorde adds the PV that is taken off later, so a damage of 10 against a PV of 8
    // becomes 18 and 10 gets through. The factors below multiply this addition too.
    const int pvBefore = MonsterPV(m);
    if (w != nullptr && w->id == kItemMisericorde && pvBefore > 0) {
        d += pvBefore;
        if (IsMonsterVisible(m)) {
            PrintMessage("Your %s slips through the armour of %s.", ShownItemName(w), MonsterName(m));
            w->known = 1;
        }
    }
    const int feature = RoomFeatureAtPc();
    if (feature == kRoomFeatureDeathlySilence) d *= 10;
    else if (feature == kRoomFeatureBreathesLife) d /= 10;
    if (w != nullptr && MonsterIsOfKind(m, kKindDemonOrUndead)) {
        // The factors run one after another in whole numbers, each rounding down: 11 from a
        // blessed weapon becomes 16, and a missile then brings it to 8. Their order therefore
        // affects the result.
        if (w->status == kStatusBlessed) d = d * 3 / 2;
        else if (w->status == kStatusCursed) d /= 2;
    }
    if (IsMissileItem(w)) d /= 2;
    if (w != nullptr && w->id == kItemHolyAvenger) d = Player.pcc == kPaladin ? d * 2 : d / 2;
    const bool burning = w != nullptr && (w->id == kItemTorch || w->id == kItemEverburningTorch) && w->lit;
    // Added after the factors above, so they do not touch the fire, but a critical below
    // multiplies it.
    if (burning && MonsterSpecialDefense(m, kDefenseVulnerableFire)) {
        d += RollDice("2d4");
        if (IsMonsterVisible(m)) RecordMonsterResistance(m, kDefenseVulnerableFire);
    }
    // Halving and dividing by 10 can reach 0, and a critical would then have nothing to multiply.
    d = std::max<int64_t>(d, 1);

    // 13-14: the critical's multiple and the killing strokes; the power blow.
    bool instantKill = false;
    if (critical) {
        // A slaying weapon multiplies by 3 to 6, any other critical by 2 to 5. The killing stroke
        // comes after, since it raises the damage to a lethal minimum.
        d *= slays ? 3 + Random(4) : 2 + Random(4);
        KillingStroke(m, d, instantKill);
    }
    // A fifth more, rounded down, on top of the critical: 24 becomes 28.
    if (blow.powerBlow) d += d / 5;
    // Whatever the armour, at least one point of the torch's blow gets through.
    if (w != nullptr && w->id == kItemEverburningTorch) d = std::max<int64_t>(d, static_cast<int64_t>(MonsterPV(m)) + 1);
    const int damage = Clamp(d);

    // 15-18: through the PV.
    const int pv = MonsterPVAt(x, y);
    int breakBonus = 0;
    // Damage equal to the PV is still absorbed. At least 1 point must pass for a wound.
    if (damage > pv) {
        RecordMonsterPV(m, pv);
        const int64_t through = static_cast<int64_t>(damage) - pv;
        if (w != nullptr && w->id == kItemChaosScythe) {
            SetDeathCause("was devoured by the chaos of %s own scythe", PossessivePronoun());
            AddCorruptionPoints(RollDice("2d3"));
            const int kept = LawMessagesEnabled;
            SetLawMessagesEnabled(0);
            // The loss is limited to the hit points the monster has left: 30 points through on a
            // monster with 12 cost 12. So this must come before the hit points are lowered.
            ChangeAlignment(-Clamp(std::min<int64_t>(through, std::max(0, m->hitPoints))));
            // Restored before the check for death, so the earlier setting is back on each way out.
            SetLawMessagesEnabled(kept);
            if (HeroIsDead()) return;
            if ((m = StillThere(id, x, y)) == nullptr) return;
        }
        // The record may die below; what follows the blow reads this copy.
        Monster copy = *m;
        copy.isCopy = 1;
        NoteCriticalWound(m);
        m->hitPoints = Clamp(static_cast<int64_t>(m->hitPoints) - through);
        // Rolls 0 to 74 count, so an actual wound offends in 75 of 100 cases, on top of the chance
        // before the to-hit roll.
        if (Random(100) <= 74) MayTakeOffence(m, true);
        if (m->hitPoints > 0) {
            AnnounceWound(x, y, m);
            WoundEffects(m, x, y, w, critical, blow);
        } else {
            // The message needs the record, so it is printed before the kill. If the same monster
            // still stands there afterwards, it is removed directly.
            AnnounceKill(m, damage, instantKill, false);
            PlayerKillsMonster(m);
            if (StillThere(id, x, y) != nullptr) KillMonsterAt(x, y, Source::Hero());
            WakeMonstersNear(x, y);
        }
        if (MonsterSpecialDefense(&copy, kDefenseParalysingSlime) && !WearsFreeActionAmulet())
            MonsterGazeParalyses(x, y, &copy);
        if (acid > 0) {
            if (w != nullptr) {
                // A crumbled weapon leaves w dangling, so it is cleared at once.
                if (CorrodeItem(blow.hand, &copy, acid, false)) w = nullptr;
            } else {
                AcidBurns(&copy, acid, kSlotGauntlets, "hands");
            }
        }
        // Reads the copy, so a blow that killed still drains.
        LifeDrain(&copy, through, bareHand);
    } else {
        PrintMessage("%s is not hurt.", MonsterNameCapitalised(m));
        // A blow the armour stops brings no acid and no drain, but it strains the weapon more.
        breakBonus = kAbsorbedBlowBreakage;
        if (MonsterSpecialDefense(m, kDefenseParalysingSlime) && !WearsFreeActionAmulet())
            MonsterGazeParalyses(x, y, m);
    }

    // 20-21: what the hand held may break.
    if (ClassAtBodyPartOrNone(blow.hand) == kClassPotion) {
        // Returns before MayBreak, since a potion follows its own rule and the slot may still hold
        // the rest of the stack.
        ShatterPotion(x, y, blow.hand);
        return;
    }
    MayBreak(blow.hand, breakBase, breakBonus);
}

void KickMonster(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to kick a non-existent monster at (%d, %d)", x, y);
    const int32_t id = m->id;
    int acid = 0;
    if (MonsterSpecialDefense(m, kDefenseAcidSkin))
        acid = Roll(MonsterSpecialChance(m) + 1) / (AcidResistanceValue() + 1);

    if (NonHostileTarget(m)) {
        // An unseen invisible monster is kicked without a question. Unlike a blow, a kick asks a
        // berserk hero too.
        if (m->invisibleTimer == 0 || PlayerSeesInvisible()) {
            if (!AskReallyYesNo("kick %s", 0, MonsterName(m))) {
                Player.ActionTookTime = 0;
                return;
            }
        }
        if (!ProvokeNonHostile(m)) return;
        if ((m = StillThere(id, x, y)) == nullptr) return;
    }
    // Comes after the question, so a declined kick leaves no mark on the monster.
    MarkTouched(m);
    SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    MayTakeOffence(m, D100() < (MonsterTypeRow(m->type).hitDice + m->level - Player.pcl) * 5 + 35);
    if (StaredDown(m, x, y)) return;

    if (!PlayerKickHits(x, y)) {
        int chance = 60;
        if (IsUnseenInvisibleMonsterAt(x, y)) {
            PrintYouMessage("kick at the empty air.");
            chance = 90;
        } else if (CurrentTactic() == kTacticCoward && OneIn(10)) {
            PrintYouMessage("shut your eyes, kick out blindly and miss %s.", MonsterName(m));
        } else {
            PrintYouMessage("miss %s with your kick.", MonsterName(m));
        }
        // A missed kick is itself an insult: 60 in 100, or 90 when the hero kicked at a monster
        // not seen.
        MayTakeOffence(m, Random(100) < chance);
        return;
    }

    // The bad luck needs a kick that lands, whereas a blow risks it before the to-hit roll.
    if (MonsterSpecialDefense(m, kDefenseBadLuck)) TouchingBringsBadLuck(m);
    TrainTactics();
    // Slaying weapons, sneak attacks and the fighter's and assassin's rules have no part in a
    // kick.
    const bool critical = CommonCritical() || BeastfighterCritical(m);
    TrainHand(m, kWeaponSkillUnarmed, critical);
    if (critical)
        PrintYouMessage("kick %s with full force!", MonsterName(m));
    else
        PrintYouMessage("kick %s.", MonsterName(m));

    int64_t d = PlayerKickDamage();
    ApplyWaitingMultiplier(d);
    bool instantKill = false;
    if (critical) {
        d *= 2 + Random(4);
        KillingStroke(m, d, instantKill);
    }
    const int damage = Clamp(d);
    const int pv = MonsterPVAt(x, y);
    // Taken before the PV is compared, because the acid below follows an absorbed kick as well as
    // a deadly one.
    Monster copy = *m;
    copy.isCopy = 1;
    if (damage > pv) {
        RecordMonsterPV(m, pv);
        NoteCriticalWound(m);
        m->hitPoints = Clamp(static_cast<int64_t>(m->hitPoints) - (static_cast<int64_t>(damage) - pv));
        if (Random(100) <= 74) MayTakeOffence(m, true);
        if (m->hitPoints > 0) {
            AnnounceWound(x, y, m);
            // A kick stuns half as often again as the thief's blow: a chance of 40 becomes 60.
            if (critical && D100() <= ThiefStunChance(m) * 3 / 2) {
                if (IsMonsterVisible(m)) PrintMessage("%s reels from your kick.", MonsterNameCapitalised(m));
                StunMonster(m, RollDice("2d2"));
            }
        } else {
            AnnounceKill(m, damage, instantKill, true);
            PlayerKillsMonster(m);
            if (StillThere(id, x, y) != nullptr) KillMonsterAt(x, y, Source::Hero());
            WakeMonstersNear(x, y);
        }
    } else {
        PrintMessage("%s is not hurt.", MonsterNameCapitalised(m));
    }
    // Worn boots take all the acid, and the feet stay unhurt even if the boots crumble or cannot
    // corrode.
    if (acid > 0) {
        if (ItemAtBodyPart(kSlotBoots) != nullptr)
            CorrodeItem(kSlotBoots, &copy, acid, true);
        else
            AcidBurns(&copy, acid, kSlotBoots, "feet");
    }
}

bool WeaponSlaysMonster(const Item* item, const Monster* m) {
    // A bare hand slays nothing, so the hero's own bane of the undead below also needs an item in
    // the hand.
    if (item == nullptr || m == nullptr) return false;
    static constexpr struct {
        uint32_t property;
        uint32_t kind;
    } kSlaying[] = {
        {kPropSlayHumanoids, kKindHumanoid}, {kPropSlayGiants, kKindGiant},   {kPropSlayConstructs, kKindConstruct},
        {kPropSlayUndead, kKindUndead},      {kPropSlayDragons, kKindDragon}, {kPropSlayDemons, kKindDemon},
        {kPropSlayInsects, kKindInsect},     {kPropSlayPlants, kKindPlant},
    };
    // Both sides must match in the same row: the item type has the property and the monster is of
    // its kind. One matching row is enough.
    for (const auto& s : kSlaying)
        if (TypeHasProperty(item->id, s.property) && MonsterIsOfKind(m, s.kind)) return true;
    if (HasProperty(kBaneOfUndead) && MonsterIsOfKind(m, kKindUndead)) return true;
    if (TypeHasProperty2(item->id, kProp2SlayJellies) && MonsterIsOfKind(m, kKindChaos)) return true;
    if (item->id == kItemHuntingKnife && (m->type == kMonsterWarRabbit || m->type == kMonsterMutantWarRabbit))
        return true;
    if (item->id == kItemRatbane &&
        (m->type == kMonsterGiantRat || m->type == kMonsterRat || m->type == kMonsterWererat))
        return true;
    return false;
}

int ThiefStunChance(const Monster* m) {
    if (!MonsterIsOfKind(m, kKindHumanoid) || IsLifeless(m) || MonsterTypeSize(m->type) > kSizeLarge) return 0;
    if (!ClassRuleHolds(ClassRule::ThiefStuns)) return 0;
    // Compared with a roll of 1 to 100. Perception 16, level 10 and Dexterity 18 against power 20
    // give 16 + 20 + 9 - 20 = 25. A strong monster can bring it to 0 or below, which no roll
    // meets.
    return EffectiveAttribute(kPerception) + 2 * Player.pcl + EffectiveAttribute(kDexterity) / 2 -
           MonsterPowerLevel(m);
}

int NecromancerUndeadChance() {
    // Level 20 gives 60. Without the rule it is 0.
    return ClassRuleHolds(ClassRule::NecromancerUndeadResistance) ? Player.pcl + 40 : 0;
}

void CompanionsJoinAttack(int x, int y) {
    const Monster* target = MonsterMapAt(x, y);
    if (target == nullptr) return;
    const int32_t targetId = target->id;
    constexpr int kReach = 6;
    // Searches the square of 13 by 13 around the target for companions.
    for (int cy = y - kReach; cy <= y + kReach; ++cy)
        for (int cx = x - kReach; cx <= x + kReach; ++cx) {
            if (cx == x && cy == y) continue;
            Monster* c = MonsterMapAt(cx, cy);
            if (c == nullptr || c->attitude != kAttitudeCompanion) continue;
            if (c->type == kMonsterLapdog && !OneIn(12)) continue;
            // Clever and near companions help sooner: intelligence 12 at distance 4 gives 12 - 12
            // + 30, or 30 in 100.
            if (D100() > MonsterIntelligence(c) - 3 * Distance(cx, cy, x, y) + 30) continue;
            // A companion already fighting or fleeing is not drawn away from that.
            if (c->tactic == kTacticAttack || c->tactic == kTacticFlee) continue;
            // Tactic and goal are both set to the target's id, so the companion's present action
            // and its aim agree.
            c->tactic = kTacticAttack;
            c->tacticTarget = targetId;
            c->tacticTimer = -1;
            c->goal = kGoalAttack;
            c->goalTarget = targetId;
            c->goalTimer = -1;
        }
}

void TouchingBringsBadLuck(const Monster* m) {
    // Half the touches do nothing. Otherwise the luck falls by one step: fated goes first, then
    // lucky, then the hero is cursed, and a cursed hero may be doomed.
    if (OneIn(2)) return;
    bool changed = true;
    if (HasIntrinsic(kFated)) {
        RevokeIntrinsic(kFated);
    } else if (HasIntrinsic(kLucky)) {
        RevokeIntrinsic(kLucky);
    } else if (HasIntrinsic(kCursed)) {
        // A cursed hero is doomed in 1 of 3 cases, with the first roll 1 touch in 6. One already
        // doomed has nothing left to lose, and then no message appears.
        changed = !HasIntrinsic(kDoomed) && OneIn(3);
        if (changed) GrantIntrinsic(kDoomed);
    } else {
        GrantIntrinsic(kCursed);
    }
    if (!changed) return;
    PrintMessage("Touching it was a bad idea: you feel your luck turn.");
    if (IsMonsterVisible(m)) RecordMonsterResistance(m, kDefenseBadLuck);
}

int64_t GazeParalysisRoll(int chance) {
    int64_t sum = 0;
    for (int k = 0; k < kMaxGazeRolls; ++k) {
        const int r = 1 + Roll(chance);
        sum += r;
        // The highest roll earns another: with a chance of 10, rolls of 10, 10 and 3 make 23. The
        // limit on the rolls matters for a chance of 1, where each roll is the highest.
        if (r != chance) break;
    }
    return sum;
}

void MonsterGazeParalyses(int x, int y, const Monster* m) {
    (void)x;
    (void)y;
    const int64_t sum = GazeParalysisRoll(MonsterSpecialChance(m));
    // Toughness must reach the sum: 15 withstands 15 but not 23. The amulet of free action is not
    // asked about here, so a caller must test it first, as MeleeAttackMonster does.
    if (EffectiveAttribute(kToughness) >= sum || HasProperty(kResistParalysis)) return;
    if (IsMonsterVisible(m)) {
        PrintMessage("The touch of %s numbs your limbs.", MonsterName(m));
        RecordMonsterResistance(m, kDefenseParalysingSlime);
    } else {
        PrintMessage("Something numbs your limbs.");
    }
    AddParalysis(RollDice("4d6"));
}

}  // namespace varn
