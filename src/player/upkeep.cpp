/*
 * Runs what time does to the hero after a move: wounds, poison, illness, hunger, regeneration,
 * timed conditions, ambient sounds and rare gifts. AfterPlayerMove advances the move counters that
 * the periodic effects test with a modulo, and EndOfTurnUpkeep works through the items, the level
 * and then UpdatePlayerConditions. An overland turn stands for several rounds, so many steps take
 * a round count and loop over it, while others move once per turn whatever the count. Steps that
 * can kill return true, and the caller then leaves the rest of the conditions alone. Changes reach
 * the screen through the shared Status dirty flags.
 */
#include "player/upkeep.h"

#include <algorithm>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/hives.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_feelings.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/pick_up_drop.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/townsfolk_and_oddities.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/experience.h"
#include "player/mindcraft.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/skill_training.h"
#include "player/hero_teleport.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// The bleeding amount at the end of the last Bleeding call that changed it, kept so that the
// conditions row is marked for redrawing only when the amount differs.
int32_t LastBleedingAmount = 0;
// Set once the very hungry state has interrupted the hero, and cleared again by the states on
// either side of it.
int32_t VeryHungryWarned = 0;
// The burden BurdenStep last acted on; an equal value on a later turn means there is nothing new
// to show.
int32_t LastBurdenState = 0;

namespace {

// Bleeding words grow at these amounts.
constexpr int kHeavyBleeding = 4;
// The two limits are tested differently: heavy bleeding starts at 4 itself, severe bleeding only
// above 8. Amounts 1 to 3 are plain, 4 to 8 heavy, and 9 or more run in streams.
constexpr int kSevereBleeding = 8;
constexpr int kFirstAidAgainstBleeding = 150;
// Poison: resistance rolls, and the interval up to which a resisted poison slows.
constexpr int kPoisonResistRoll = 200;
// Both bonuses are added to Toughness before the roll of 200. Toughness 20 with the resistance
// gives 120, a chance of 60 percent; with both bonuses the sum passes 200 and the roll cannot
// fail.
constexpr int kPoisonResistanceBonus = 100;
constexpr int kBeastfighterPoisonBonus = 120;
constexpr int kSlowestPoisonInterval = 31;
constexpr int kHealingAgainstLastBout = 500;
constexpr int kHealingWhileIll = 2000;
constexpr int kHealingWhileWell = 1200;
constexpr int kConcentrationForPower = 500;
constexpr int kIllRegenFactor = 6;
constexpr int kCandleRegenPeriod = 12;
constexpr int kScarChance = 1000;
constexpr int kWarpedRegenPeriod = 5;
// The corruption of the ape: a memory of the ancestors, rarely.
constexpr int kAncestorChanceWithPotential = 1000;
constexpr int kAncestorChance = 20000;
constexpr int kShopRevealChance = 400;
constexpr int kSuperStrengthOverlandFloor = 5;
constexpr int kSuperStrengthWarning = 4;
constexpr int kPowerCheckAgainAbove[3] = {74, 89, 99};  // above these a further Concentration check
constexpr int kTwelveEyesBlindnessBonus = 11;
// The mana well of the village stands at this square of the fixed map.
constexpr int kManaWellColumn = 38;
constexpr int kManaWellRow = 9;
constexpr int kManaBatteryChance = 10;
// These two are summed in WornItemsUpkeep and halved before they cost food, so a single artifact
// costs nothing and two cost one point.
constexpr int kWornArtifactHunger = 1;
constexpr int kInvisibilityHunger = 6;
constexpr int kOverlandHunger = 15;
constexpr int kTrollOverlandHunger = 30;
// Hunger has already charged the amulet's extra once when it adds this multiple, so an overland
// turn costs fifteen times the extra in all.
constexpr int kOverlandAmuletFactor = 14;
// The gifts of the move counters.
constexpr int kPapyrusFirstLevel = 13;
constexpr int kPapyrusLastLevel = 16;
constexpr int kPapyrusNearTries = 20;
constexpr int kPapyrusTries = 2000;
constexpr int kRavenGiftLevel = 15;
constexpr int kGiftLevel = 35;
constexpr int kTamperedScatterChance = 500;
// Amulets of alignment: the period of their pull and its die, by blessing.
constexpr int kAlignmentAmuletPeriod[3] = {50, 20, 10};
constexpr const char* kAlignmentAmuletDie[3] = {"1d3", "1d6", "1d10"};

bool OnOverlandMap() { return CurrentLevelType() == kLevelTypeWilderness; }
void StopRepeating() { Player.CommandRepeatActive = 0; }
void Interrupt() { IsHelpless(); }
bool InRoomWithFeature(int feature) { return RoomFeatureAtPc() == feature; }

// The blessing of the item of a type worn in a slot, -1 when the slot holds another.
int WornStatus(int slot, int32_t type) { return TypeAtBodyPart(slot) == type ? StatusAtBodyPart(slot) : -1; }

// Counts a timer down by one unless it is permanent; true when it reached 0.
bool CountDown(int32_t& timer) {
    // Zero and negative values are left untouched and report false. A negative timer therefore
    // never runs out here, and a caller's end message appears only on the step from 1 to 0.
    if (timer <= 0) return false;
    --timer;
    return timer == 0;
}

void ClassPowerCooldowns(int rounds) {
    for (int16_t& cooldown : Player.ClassPowerCooldowns)
        cooldown = static_cast<int16_t>(std::max(0, cooldown - rounds));
}

// Runs down the speed bonus and, for a Drakeling, moves HeatCounter one step per round towards 0
// from either side. Ice corridors freeze the heat value where it is; fire towers let a negative
// value rise but keep a positive one from falling.
void SpeedAndHeat(int rounds) {
    const bool drakeling = Player.pcr == kDrakeling;
    if (Player.SpeedBonusTimer <= 0 && !(drakeling && Player.HeatCounter != 0)) return;
    const int type = CurrentLevelType();
    const bool neverCools = type == kLevelTypeIceCorridors;
    const bool onlyWarms = IsFireTowerLevelType(type);
    bool dropped = false;
    for (int r = 0; r < rounds; ++r) {
        if (Player.SpeedBonusTimer > 0) {
            --Player.SpeedBonusTimer;
            dropped = true;
        }
        if (!drakeling || neverCools) continue;
        if (Player.HeatCounter > 0 && !onlyWarms) --Player.HeatCounter;
        else if (Player.HeatCounter < 0) ++Player.HeatCounter;
    }
    // The speed message comes after the loop, so an overland turn of many rounds prints one line
    // and not one per round.
    if (!dropped) return;
    StatusCounterDirty = 1;
    if (Player.SpeedBonusTimer > 0) {
        PrintYouMessage("feel yourself slowing down.");
    } else {
        PrintYouMessage("move at your normal speed again.");
    }
}

// True when the girdle killed the player.
bool PlatinumGirdle() {
    if (TypeAtBodyPart(kSlotGirdle) != kItemPlatinumGirdle || !Player.BadDeedDone) return false;
    ItemAtBodyPart(kSlotGirdle)->status = kStatusCursed;
    PrintMessage("Your platinum girdle squeezes your body with incredible force!");
    SetDeathCause("was crushed by the sign of fallen virtue");
    HurtPlayer(RollDice("8d6"));
    ChangeAttribute(kDexterity, -1);
    return HeroIsDead();
}

// True when the amulet's pull killed the player.
bool AlignmentAmulet() {
    const int32_t type = TypeAtBodyPart(kSlotNeck);
    if (type != kItemAmuletOfOrder && type != kItemAmuletOfChaos) return false;
    const int status = std::clamp(StatusAtBodyPart(kSlotNeck), 0, 2);
    // The die is rolled before the period is tested, so random numbers are used up on turns
    // without a pull as well.
    const int roll = RollDice("%s", kAlignmentAmuletDie[status]);
    if (Player.pcmov % kAlignmentAmuletPeriod[status] != 0) return false;
    const bool order = type == kItemAmuletOfOrder;
    ChangeAlignment(order ? roll : -roll);
    // The change of alignment is itself treated as something that may kill, so this test comes
    // before the band is looked at.
    if (HeroIsDead()) return true;
    const int band = AlignmentBand();
    if (band == (order ? kAlignmentLawful : kAlignmentChaotic)) return false;
    if (band == kAlignmentNeutral) {
        PrintYouMessage("feel an itch around your neck.");
        return false;
    }
    PrintYouMessage("feel a burning pain around your neck!");
    SetDeathCause("was killed by an amulet of alignment");
    HurtPlayer(RollDice("1d3"));
    return HeroIsDead();
}

// Whether the ape corruption still has something to take: at least one of Learning, Willpower or
// Dexterity above 1, or Appearance or Charisma above 0.
bool AnyAncestralTrait() {
    return CurrentAttribute(kLearning) > 1 || CurrentAttribute(kWillpower) > 1 || CurrentAttribute(kDexterity) > 1 ||
           CurrentAttribute(kAppearance) > 0 || CurrentAttribute(kCharisma) > 0;
}

// Each round has a small chance to trade the finer attributes for raw ones. While pcdv is above 0
// the chance is 1 in 1000, and a hit uses up one pcdv and raises Strength and Toughness; with none
// left it is 1 in 20000 and brings only the losses.
void ApeLikeAncestors(int rounds) {
    if (!HasCorruption(kCorruptionApeLike)) return;
    for (int r = 0; r < rounds; ++r) {
        // The chance is worked out anew each round because a hit in an earlier round may have used
        // the last pcdv.
        const int chance = Player.pcdv > 0 ? kAncestorChanceWithPotential : kAncestorChance;
        if (Random(chance) != 0) continue;
        // On the overland map only the first round of a turn can take effect; a hit in a later
        // round is dropped, so one turn cannot cost several points.
        if ((OnOverlandMap() && r > 0) || !AnyAncestralTrait()) continue;
        PrintYouMessage("suddenly remember your ancestors.");
        if (Player.pcdv > 0) {
            --Player.pcdv;
            ChangeAttribute(kStrength, 1);
            ChangeAttribute(kToughness, 1);
        }
        for (int a : {kLearning, kWillpower, kDexterity, kAppearance, kCharisma}) ChangeAttribute(a, -1);
    }
}

// A recent wound counts for the skills until it fades; on the overland map
// every turn is long enough to forget it.
void FadeLastDamage() {
    if (OnOverlandMap()) {
        Player.LastDamage = 0;
    } else if (Player.LastDamage != 0 && (Player.pcmov & 1) != 0) {
        // Only odd move counts bring the value one step nearer to 0, from either sign, so a wound
        // of 6 is forgotten after about twelve moves.
        Player.LastDamage += Player.LastDamage < 0 ? 1 : -1;
    }
}

// True when the player bled to death.
bool Bleeding(int rounds) {
    if (Player.BleedingAmount == 0) return false;
    StopRepeating();
    if (ClassRuleHolds(ClassRule::HealerMaster)) {
        PrintYouMessage("restore the blood you lost.");
        // With the amount at 0 the loop below is skipped, but control still runs on to the
        // comparison with LastBleedingAmount, which has to learn of the cure.
        Player.BleedingAmount = 0;
        StatusAllDirty = 1;
    }
    for (int r = 0; r < rounds && Player.BleedingAmount > 0; ++r) {
        if (HeroIsDead()) break;
        const int amount = Player.BleedingAmount;
        SetDeathCause("died from blood loss");
        if (amount > kSevereBleeding) {
            PrintYouMessage("lose blood in streams!");
        } else if (amount >= kHeavyBleeding) {
            PrintYouMessage("bleed heavily.");
        } else {
            PrintYouMessage("lose blood.");
        }
        ChangeHitPoints(-amount);
        // In such a room the wound grows by one every round and gets no chance to close, so
        // staying there is worse with each turn.
        if (InRoomWithFeature(kRoomFeatureDriedBlood)) {
            PrintMessage("Your bleeding gets worse!");
            ++Player.BleedingAmount;
        } else if (Random(100) < EffectiveAttribute(kToughness) ||
                   SkillCheckAgainst(kSkillFirstAid, kFirstAidAgainstBleeding)) {
            --Player.BleedingAmount;
        }
        if (Player.BleedingAmount == 0) {
            PrintMessage("Your bleeding stops.");
            StatusAllDirty = 1;
        } else {
            Interrupt();
        }
    }
    if (Player.BleedingAmount != LastBleedingAmount) {
        StatusConditionsDirty = 1;
        LastBleedingAmount = Player.BleedingAmount;
    }
    return HeroIsDead();
}

// These three timers lose one per turn even on the overland map. The conditions row is marked
// while a timer still stands at 1, just before CountDown takes it to 0.
void SleepMuteParalysis() {
    int32_t& sleep = Player.ConditionTimers[kTimerAsleep];
    // The test is for non-zero, not for positive: a negative sleep timer is not counted down, yet
    // the hero is told of sleeping each turn.
    if (sleep != 0) {
        if (sleep == 1) StatusConditionsDirty = 1;
        if (CountDown(sleep)) {
            PrintYouMessage("wake up.");
        } else {
            PrintYouMessage("sleep.");
        }
    }
    int32_t& mute = Player.ConditionTimers[kTimerMute];
    if (mute == 1) StatusConditionsDirty = 1;
    if (CountDown(mute)) PrintYouMessage("can speak again.");
    int32_t& paralysis = Player.ConditionTimers[kTimerParalysed];
    if (paralysis == 1) StatusConditionsDirty = 1;
    if (CountDown(paralysis)) {
        PrintYouMessage("can move again.");
        StatusAllDirty = 1;
    }
}

// Takes the turn's food out of pcst. The first line also skips WornItemsUpkeep, so with hunger
// switched off or in thick scent the worn items neither cost food nor add corruption points.
void Hunger(int rounds, int burden) {
    if (!HungerActive || InRoomWithFeature(kRoomFeatureThickScent)) return;
    const int hungerAmulet = WornStatus(kSlotNeck, kItemAmuletOfHunger);
    // The worse the amulet's status, the hungrier it makes: status 0 costs 3 more per turn, 1
    // costs 2 and 2 costs 1. Without the amulet WornStatus gives -1 and the extra is 0.
    const int extra = hungerAmulet < 0 ? 0 : 3 - std::clamp(hungerAmulet, 0, 2);
    Player.pcst -= extra;
    if (HasCorruption(kCorruptionVeryThin)) --Player.pcst;
    const bool slowEater = Player.pcc == kMonk || ClassRuleHolds(ClassRule::FarmerSlowEater);
    // Slow eaters skip this block on even moves, which halves their basic hunger but not the
    // amulet, corruption or worn item costs. The burden state serves as a number: a Troll who
    // moved with burden 2 pays 1 + 2 + 1 = 4.
    if (!(slowEater && Player.pcmov % 2 == 0)) {
        Player.pcst -= 1 + (PlayerHasMoved() ? burden : burden / 2);
        if (Player.pcr == kTroll) --Player.pcst;
    }
    WornItemsUpkeep();
    // Everything above was charged once, as for a single round. An overland turn lasts longer and
    // adds this lump sum on top.
    if (rounds > 1) {
        Player.pcst -= Player.pcr == kTroll ? kTrollOverlandHunger : kOverlandHunger;
        Player.pcst -= kOverlandAmuletFactor * extra;
    }
}

// Carrying a load trains Strength as long as it is still low for that load; the heavier the load,
// the higher the Strength that can still profit. From overtaxed on the load harms other attributes
// too.
void BurdenTraining(int burden) {
    const int st = EffectiveAttribute(kStrength);
    switch (burden) {
        case kBurdenBurdened:
            if (st <= 14 && Player.pcmov % 2 != 0) AddAttributeTrainingBy(kStrength, 1);
            break;
        case kBurdenStrained:
            if (st <= 15) AddAttributeTrainingBy(kStrength, 1);
            break;
        case kBurdenStressed:
            // The three tests add up. Strength 9 gains 3 + 2 + 1 = 6, Strength 12 gains 2 + 1 = 3
            // and Strength 16 gains 1, so joining them with else would cut the training of weak
            // heroes.
            if (st < 10) AddAttributeTrainingBy(kStrength, 3);
            if (st < 14) AddAttributeTrainingBy(kStrength, 2);
            if (st <= 17) AddAttributeTrainingBy(kStrength, 1);
            break;
        case kBurdenOvertaxed:
            AddAttributeTrainingBy(kStrength, st < 10 ? 3 : st < 15 ? 2 : st < 20 ? 1 : 0);
            AddAttributeTrainingBy(kDexterity, -2);
            break;
        case kBurdenOverloaded:
            // BurdenStep kills the hero for this same state at the end of UpdatePlayerConditions,
            // if nothing else has done so by then.
            for (int a : {kStrength, kToughness, kDexterity}) AddAttributeTrainingBy(a, -2000);
            break;
        default:
            break;
    }
}

// True when the player starved to death.
bool SatiationStep(int entryState) {
    const int state = SatiationState();
    const bool changed = state != entryState || state != Player.LastSatiationState;
    if (!changed && state != kSatiationWeak) return false;
    StopRepeating();
    if (changed) StatusConditionsDirty = 1;
    switch (state) {
        case kSatiationStuffed:
            PrintYouMessage("are stuffed.");
            // A stuffed hero gets the message and then the same bookkeeping as a satiated one.
            [[fallthrough]];
        case kSatiationSatiated:
            VeryHungryWarned = 0;
            StatusConditionsDirty = 1;
            break;
        case kSatiationHungry:
            PrintYouMessage("are getting hungry.");
            VeryHungryWarned = 0;
            break;
        case kSatiationVeryHungry:
            PrintYouMessage("are very hungry.");
            if (HungerActive && !VeryHungryWarned) {
                Interrupt();
                VeryHungryWarned = 1;
            }
            break;
        case kSatiationWeak:
            if (HungerActive) {
                PrintYouMessage("are dying of hunger!");
                Interrupt();
            }
            VeryHungryWarned = 0;
            // The beep is tied to entering the state, unlike the message and the interruption
            // above, which come again each turn while hunger is active.
            if (state != Player.LastSatiationState && IsConfigTrue("Starvation_Warning")) Beep();
            break;
        case kSatiationStarving:
            VeryHungryWarned = 0;
            KillHero("starved to death");
            return true;
        default:
            break;
    }
    Player.LastSatiationState = state;
    return false;
}

// True when the poison killed the player.
bool Poison(int rounds) {
    if (!IsPoisoned()) return false;
    StopRepeating();
    if (ClassRuleHolds(ClassRule::HealerMaster)) {
        PrintYouMessage("neutralise the poison in your body.");
        Player.PoisonInterval = 0;
        Player.PoisonStrength = 0;
        StatusAllDirty = 1;
        return false;
    }
    for (int r = 0; r < rounds && Player.PoisonInterval != 0; ++r) {
        // On the overland map each round is tested as a move of its own. Interval 5 then strikes
        // on every fifth round, not just when the turn happens to start on a multiple of 5.
        const int64_t t = static_cast<int64_t>(Player.pcmov) + (rounds > 1 ? r : 0);
        if (Player.PoisonInterval > 0 && t % Player.PoisonInterval == 0) {
            PrintMessage("Poison runs through your veins!");
            SetDeathCause("died of poisoning");
            ChangeHitPoints(-Player.PoisonStrength);
            Interrupt();
        }
        if (HeroIsDead()) break;
        int resist = EffectiveAttribute(kToughness);
        if (HasProperty(kResistPoison)) resist += kPoisonResistanceBonus;
        if (Player.pcc == kBeastfighter) resist += kBeastfighterPoisonBonus;
        // A resisted dose works slower until it can slow no more, and then
        // it grows weaker; an unresisted one goes on as it is. The weakening
        // is the other branch of the interval's test, not of the roll: a
        // poison the hero fails to resist never weakens by itself.
        if (Random(kPoisonResistRoll) < resist) {
            if (Player.PoisonInterval < kSlowestPoisonInterval) {
                // With Toughness 16 a resisted roll adds 1 + 2 = 3. An interval of 5 needs nine
                // such rolls to reach 32, and only after that do further ones reduce the strength.
                Player.PoisonInterval += 1 + EffectiveAttribute(kToughness) / 8;
            } else {
                --Player.PoisonStrength;
            }
        }
        // Strength and interval are cleared together, because an interval left standing would keep
        // the loop and later turns going with a dose of no strength.
        if (Player.PoisonStrength <= 0) {
            Player.PoisonStrength = 0;
            Player.PoisonInterval = 0;
            StatusAllDirty = 1;
        }
    }
    return HeroIsDead();
}

// True when the illness killed the player.
bool Illness(int rounds) {
    int32_t& timer = Player.ConditionTimers[kTimerIll];
    if (timer <= 0) return false;
    // Decided once, before the loop. A hero above a fifth of the maximum at the start of an
    // overland turn is not to die of its many rounds: the loop stops at 1 hit point, and a fall
    // below that is set back to 1.
    const bool spared = Player.PlayerHitPoints > MaxHitPoints() / 5 && OnOverlandMap();
    StopRepeating();
    if (ClassRuleHolds(ClassRule::HealerMaster)) {
        PrintYouMessage("cure yourself of the black fever.");
        timer = 0;
        StatusAllDirty = 1;
        return false;
    }
    const int amulet = WornStatus(kSlotNeck, kItemAmuletOfHealth);
    const bool healthAmulet = amulet >= kStatusUncursed;
    for (int r = 0; r < rounds && timer > 0 && (!spared || Player.PlayerHitPoints > 1); ++r) {
        --timer;
        if (healthAmulet) timer = std::max(0, timer - Random(3));
        SetDeathCause("died of the black fever");
        // The damage fades with the fever: 1 to 8 points at a timer of 100, and 1 to 3 once the
        // timer is below 20.
        HurtPlayer(Random(timer / 20 + 3) + 1);
        if (timer == 0) {
            StatusAllDirty = 1;
            // The last bout comes only if all three defences fail: the Willpower roll, the Healing
            // check and the amulet, which helps here even when cursed. Willpower 29 or more cannot
            // lose the roll, as Random(30) gives 29 at most.
            if (EffectiveAttribute(kWillpower) < Random(30) &&
                !SkillCheckAgainst(kSkillHealing, kHealingAgainstLastBout) && amulet < 0) {
                PrintMessage("The fever rises one last time!");
                SetDeathCause("died of the black fever");
                HurtPlayer(RollDice("6d6"));
            } else {
                AddAttributeTrainingBy(kToughness, Random(10) + 1);
                PrintYouMessage("feel much better.");
            }
        }
        if (spared && Player.PlayerHitPoints < 1) SetHitPoints(1);
    }
    return HeroIsDead();
}

// Runs down invisibility and the timer that overrides it side by side. The hero is told of seeing
// the body again only if it had really been out of sight: no other invisibility remains, the
// square is in view and the hero cannot see invisible things anyway.
void Invisibility(int rounds) {
    int32_t& invisible = Player.ConditionTimers[kTimerInvisible];
    int32_t& override = Player.ConditionTimers[kTimerVisibilityOverride];
    if (invisible <= 0 && override <= 0) return;
    // Taken before the loop changes the timers: the message belongs to a turn that begins with one
    // round of invisibility left and no override running.
    const bool ending = invisible == 1 && override <= 0;
    for (int r = 0; r < rounds && (invisible > 0 || override > 0); ++r) {
        CountDown(invisible);
        CountDown(override);
        StatusConditionsDirty = 1;
        if (ending && invisible == 0 && IsInView(Player.pcx, Player.pcy) && !IsInvisible() &&
            !HasProperty(kSeeInvisible)) {
            MarkPlayerSquare();
            PrintYouMessage("see your body again.");
            Interrupt();
        }
    }
}

// Loses one per turn, and an amulet of free action takes off more: 1 when cursed, 2 when uncursed,
// otherwise 4. A timer of 5 with the blessed amulet is gone after one turn, 5 - 1 - 4 = 0.
void Slowness() {
    int32_t& slow = Player.ConditionTimers[kTimerSlowed];
    if (slow <= 0) return;
    const int before = slow;
    --slow;
    const int amulet = WornStatus(kSlotNeck, kItemAmuletOfFreeAction);
    if (amulet >= 0) slow = std::max(0, slow - (amulet == kStatusCursed ? 1 : amulet == kStatusUncursed ? 2 : 4));
    if (slow == 0) StatusConditionsDirty = 1;
    if (before == 1) PrintMessage("Everything around you suddenly slows down.");
}

// The end of elation marks the counters for redrawing as well as the conditions. A crowned hero
// loses the elation too, but is not told.
void Elation() {
    int32_t& elated = Player.ConditionTimers[kTimerElated];
    if (elated <= 0) return;
    const int before = elated;
    --elated;
    if (elated == 0) {
        StatusConditionsDirty = 1;
        StatusCounterDirty = 1;
    }
    if (before == 1 && !Player.Crowned) PrintYouMessage("feel your mood worsen.");
}

// The level keeps falling after the hero is sober, so the message hangs on IsDrunk changing across
// the decrement and not on the level reaching 0.
void Alcohol(int rounds) {
    for (int r = 0; r < rounds && Player.AlcoholLevel > 0; ++r) {
        const bool drunk = IsDrunk();
        --Player.AlcoholLevel;
        if (drunk && !IsDrunk()) {
            StatusConditionsDirty = 1;
            PrintYouMessage("are sober again.");
        }
    }
}

void Blindness(int rounds) {
    int32_t& blind = Player.ConditionTimers[kTimerBlind];
    for (int r = 0; r < rounds && blind > 0; ++r) {
        --blind;
        // With the twelve eyes a round takes off 12 in all, so blindness of 30 goes 18, 6, 0 and
        // is over in three rounds. The floor at 0 keeps the end test below working.
        if (HasCorruption(kCorruptionTwelveEyes)) blind = std::max(0, blind - kTwelveEyesBlindnessBonus);
        if (blind == 0) {
            PrintYouMessage("can see again.");
            StatusConditionsDirty = 1;
            StopRepeating();
            // The view is computed again only after the timer has reached 0, so that it is worked
            // out for a hero who can see.
            UpdateFieldOfView();
        }
        MarkPlayerSquare();
    }
}

void Stun(int rounds) {
    int32_t& stun = Player.ConditionTimers[kTimerStunned];
    for (int r = 0; r < rounds && stun > 0; ++r) {
        if (!CountDown(stun)) continue;
        // Stun runs before Confusion in the turn. If confusion is still there the head only clears
        // a little, and clear thinking is announced later, when Confusion ends.
        if (IsConfused()) {
            PrintYouMessage("feel your head clear.");
        } else {
            PrintYouMessage("can think clearly again.");
        }
        StatusConditionsDirty = 1;
    }
}

// Each round applies three reductions in turn: the Mindcrafter's division by 3, the resistance
// plus 1, and a Willpower roll for one more. With 20 rounds left and resistance 2 a clear-headed
// Mindcrafter goes 20 / 3 = 6, then 6 - 3 = 3, and perhaps 2.
void Confusion(int rounds) {
    int32_t& confused = Player.ConditionTimers[kTimerConfused];
    for (int r = 0; r < rounds && confused > 0; ++r) {
        if (ClassRuleHolds(ClassRule::MindcrafterClearHead)) confused /= 3;
        confused = std::max(0, confused - (StunResistanceValue() + 1));
        const int will = EffectiveAttribute(kWillpower);
        // The chance is (will + 1) in (will + 20), so 11 in 30 at Willpower 10. The test for a
        // positive value keeps the timer from going below 0.
        if (confused > 0 && Random(will + 20) <= will) --confused;
        if (confused == 0) {
            PrintYouMessage("can think clearly again.");
            StatusConditionsDirty = 1;
        }
    }
}

// Heals from several sources that are tested separately in each round and add up: the natural
// interval or a Healing check, the Candle sign, worn regeneration items and the warped
// regeneration. Full hit points or a room devoid of life end the loop.
void HitPointRegenerationStep(int rounds) {
    int interval = Player.HitPointRegenInterval;
    // Illness stretches the interval before the necklace shortens it. An interval of 20 becomes
    // 120 when ill and 120 / 8 = 15 with the blessed necklace; a cursed one changes nothing. The
    // minimum of 2 also rules out a modulo by 0.
    if (IsIll()) interval *= kIllRegenFactor;
    const int necklace = WornStatus(kSlotNeck, kItemNecklaceOfFastHealing);
    if (necklace == kStatusUncursed) interval /= 2;
    else if (necklace == kStatusBlessed) interval /= 8;
    interval = std::max(2, interval);
    const int difficulty = IsIll() ? kHealingWhileIll : kHealingWhileWell;
    bool regenerated = false;
    int regenItems = -1;  // counted once, when first needed
    for (int r = 0; r < rounds; ++r) {
        if (Player.PlayerHitPoints >= MaxHitPoints() || InRoomWithFeature(kRoomFeatureDevoidOfLife)) break;
        const int64_t t = static_cast<int64_t>(Player.pcmov) + r;
        if (t % interval == 0 || SkillCheckAgainst(kSkillHealing, difficulty)) {
            ChangeHitPoints(HitPointRegeneration());
            regenerated = true;
        }
        if (BirthStarSign() == kSignCandle && t % kCandleRegenPeriod == 0 && Player.PlayerHitPoints < MaxHitPoints())
            ChangeHitPoints(HitPointRegeneration());
        if (regenItems < 0) regenItems = CountWornWithProperty(kPropRegeneration);
        // One hit point for each such item in each round, with no interval to wait for.
        if (regenItems > 0) ChangeHitPoints(regenItems);
        if (HasCorruption(kCorruptionWarpedRegeneration) && Player.PlayerHitPoints < MaxHitPoints()) {
            // The price of this corruption: while the hero is hurt, each round has a 1 in 1000
            // chance to cost a point of Appearance or Dexterity.
            if (Random(kScarChance) == 0) {
                PrintMessage("Your wounds leave scars.");
                ChangeAttribute(Random(2) == 0 ? kAppearance : kDexterity, -1);
                ++Player.Scars;
            }
            if (t % kWarpedRegenPeriod == 0) ChangeHitPoints(1);
        }
    }
    // Ends a rest once it has done its work. A hero who is walking is not stopped, and healing
    // from the other sources alone does not count.
    if (regenerated && Player.PlayerHitPoints >= MaxHitPoints() && !PlayerHasMoved()) StopRepeating();
}

// Regains power points on moves divisible by the interval, by Concentration checks, at the mana
// well or through the mana battery corruption. A round grants the amount once, however many of
// these would apply.
void PowerRegenerationStep(int rounds) {
    const int type = CurrentLevelType();
    // The interval divides the move count below, so anything under 1 is raised to 1.
    const int interval = std::max(1, static_cast<int>(Player.PowerRegenInterval));
    const int concentration = SkillValue(kSkillConcentration);
    const bool atManaWell = type == kLevelTypeVillage && Player.pcx == MapOriginX() + kManaWellColumn &&
                            Player.pcy == MapOriginY() + kManaWellRow;
    int amount = 1;
    if (ClassRuleHolds(ClassRule::BardPowerRegeneration)) amount = 2;
    if (ClassRuleHolds(ClassRule::DruidPowerRegeneration) &&
        (type == kLevelTypeWilderness || type == kLevelTypeEncounterArea))
        amount = 2;
    bool regained = false;
    for (int r = 0; r < rounds && Player.PlayerPowerPoints < MaxPowerPoints(); ++r) {
        const int64_t t = static_cast<int64_t>(Player.pcmov) + r;
        bool gain = t % interval == 0 || SkillCheckAgainst(kSkillConcentration, kConcentrationForPower);
        // High Concentration buys more attempts at the same check. A skill of 80 gets one further
        // try, 95 gets two and 100 gets three; the loop stops at the first success or at the first
        // limit not passed.
        for (int k = 0; k < 3 && !gain && concentration > kPowerCheckAgainAbove[k]; ++k)
            gain = SkillCheckAgainst(kSkillConcentration, kConcentrationForPower);
        if (!gain) gain = atManaWell || (HasCorruption(kCorruptionManaBattery) && Random(kManaBatteryChance) == 0);
        if (!gain) continue;
        AddPowerPoints(amount);
        regained = true;
    }
    if (regained && Player.PlayerPowerPoints >= MaxPowerPoints()) StopRepeating();
    if (regained) StatusPowerPointsDirty = 1;
}

// In an open shop there is a 1 in 400 chance per turn that wares are revealed. Whether the level
// is marked for restocking is a separate even roll that does not depend on anything having been
// revealed.
void ShopWares() {
    if (!IsShopAt(Player.pcx, Player.pcy) || !IsShopOpen() || Random(kShopRevealChance) != 0) return;
    int kx = -1;
    int ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    // RevealShopWares stands first because it does the work: it has to run even when no keeper is
    // found or in view, and only the message depends on the keeper.
    if (RevealShopWares() && keeper != nullptr && IsInView(kx, ky))
        PrintMessage("%s gestures at the wares of the shop.", MonsterNameCapitalised(keeper));
    if (Random(2) == 0) CurrentLevelRecord().RestockPending = 1;
}

// Looks at the hero's own square alone, not at its neighbours.
bool NearPlaceOrWater() {
    switch (TileAt(Player.pcx, Player.pcy)) {
        case kTilePyramid:
        case kTileDeepShaft:
        case kTileStoneCircle:
        case kTileDarkClearing:
        case kTileRuins:
        case kTileWater:
            return true;
        default:
            return false;
    }
}

// Counts super strength down and warns from 4 turns before the end. On open overland ground a turn
// takes off all its rounds, on the listed places and off the map just one.
void SuperStrength(int rounds) {
    int32_t& timer = Player.SuperStrengthTimer;
    if (timer <= 0) return;
    if (OnOverlandMap() && !NearPlaceOrWater()) {
        // The floor keeps a long overland turn from jumping over the warnings. A timer of 6 stops
        // at 5, and from there it falls one per turn through 4, 3, 2 and 1.
        timer = timer > kSuperStrengthOverlandFloor ? std::max(kSuperStrengthOverlandFloor, timer - rounds) : timer - 1;
    } else {
        --timer;
    }
    if (timer > kSuperStrengthWarning) return;
    if (timer > 0) {
        PrintYouMessage("feel your super strength running out.");
        Interrupt();
        StopRepeating();
    } else {
        PrintYouMessage("feel the super strength leave you.");
        Interrupt();
        StopRepeating();
        StatusAllDirty = 1;
    }
}

// Runs even while a girdle or an amulet holds the other conditions still, as
// the level's breeding counter does: the monsters' anger is no condition of
// the body.
void AggravationCountdown(int rounds) {
    int32_t& counter = AggravationCounter();
    if (counter > 0) counter = std::max(0, counter - rounds);
}

void FarSight(int rounds) {
    if (Player.FarSightTimer <= 0) return;
    Player.FarSightTimer = std::max(0, Player.FarSightTimer - rounds);
    if (Player.FarSightTimer == 0) {
        PrintYouMessage("feel your far sight fade.");
        UpdateFieldOfView();
    }
}

// Moves each temporary modifier one step towards 0 on its own period, so the attributes do not all
// change together: attribute 0 steps on moves divisible by 20, attribute 3 on those divisible by
// 23.
void TemporaryAttributes() {
    for (int i = 0; i < kAttributeCount; ++i) {
        int32_t& modifier = Player.TemporaryAttributeModifiers[i];
        if (modifier == 0 || Player.pcmov % (i + 20) != 0) continue;
        PrintYouMessage("feel your %s diminish.", LowercaseCopy(AttributeName(i)));
        const int before = MaxHitPoints();
        modifier += modifier > 0 ? -1 : 1;
        // The maximum hit points may depend on the attribute that just changed. A fall in the
        // maximum is taken off the current points too: from 60 to 57 turns 40 into 37. That can
        // kill, so the cause is set first.
        const int drop = before - MaxHitPoints();
        if (drop > 0) {
            SetDeathCause("died of physical exhaustion");
            SetHitPoints(Player.PlayerHitPoints - drop);
        }
        StatusAllDirty = 1;
        if (i == kPerception) UpdateFieldOfView();
    }
}

// Kills an overloaded hero; for other loads it acts only when the state differs from
// LastBurdenState, so a steady load does not break off repeated commands each turn.
void BurdenStep(int burden) {
    if (burden == kBurdenOverloaded) {
        PrintYouMessage("are buried under your load.");
        KillHero("was crushed by the load");
        return;
    }
    if (burden == LastBurdenState) return;
    StopRepeating();
    StatusAllDirty = 1;
    LastBurdenState = burden;
}

// Finds a shop level whose sp has dropped below 0, tells the player and sets it to 0, so the
// messages do not return next turn. For -250 the text names -250 first and then asks for a loan of
// 250.
void ShopPurseCheck() {
    if (!IsShopAt(Player.pcx, Player.pcy) || !IsShopOpen()) return;
    LevelRecord& level = CurrentLevelRecord();
    if (level.sp >= 0) return;
    const long owed = -static_cast<long>(level.sp);
    PrintMessage("A voice in your mind curses...");
    PrintQuotedMessage("Damn, somehow my shop purse dropped to %ld.", static_cast<long>(level.sp));
    PrintQuotedMessage("This is unbearable.");
    PrintQuotedMessage("Report it to the game's maintainers, and ask the chief of them for a loan of %ld gold piece%s.",
                       owed, owed == 1 ? "" : "s");
    PrintQuotedMessage("Tell him that %s is having financial problems while trying to run a business at (%d, %d).",
                       ShopkeeperName(), static_cast<int>(Player.mdl), static_cast<int>(Player.sdl));
    level.sp = 0;
}

// The papyrus lands on a free, passable square: first near a Raven-born
// player, then anywhere; a map without room gets it a later turn.
bool PapyrusSquare(int& x, int& y) {
    auto fits = [](int cx, int cy) {
        return IsPassable(cx, cy) && !MonsterAt(cx, cy) && TileAt(cx, cy) != kTileWater && TileAt(cx, cy) != kTileMapEdge;
    };
    const bool raven = BirthStarSign() == kSignRaven;
    // The first 20 of the 2000 tries stay within one square of a Raven-born hero, the hero's own
    // square included.
    for (int tries = 0; tries < kPapyrusTries; ++tries) {
        if (raven && tries < kPapyrusNearTries) {
            x = Player.pcx + Random(3) - 1;
            y = Player.pcy + Random(3) - 1;
        } else {
            x = Random(std::max(1, MapWidth()));
            y = Random(std::max(1, MapHeight()));
        }
        if (fits(x, y)) return true;
    }
    // When chance finds nothing, the whole map is searched in order. The loops run on the output
    // parameters themselves, so x and y already hold the square when a fit is found, and false
    // means that no square fits.
    for (x = 0; x < MapWidth(); ++x)
        for (y = 0; y < MapHeight(); ++y)
            if (fits(x, y)) return true;
    return false;
}

// Gives the papyrus once, between levels 13 and 16, and not on the four map types below.
// GiftItemGiven is set only after the scroll is placed, so a turn without room leaves the gift for
// a later one.
void PapyrusGift() {
    const int type = CurrentLevelType();
    if (Player.GiftItemGiven || Player.pcl < kPapyrusFirstLevel || Player.pcl > kPapyrusLastLevel) return;
    if (type == kLevelTypeWilderness || type == kLevelTypeUnderwaterCave || type == kLevelTypeDwarvenTown ||
        type == kLevelTypeLivingForest)
        return;
    int x = -1;
    int y = -1;
    if (!PapyrusSquare(x, y)) return;
    Item* scroll = CreatePlacedItem(kItemPapyrusScroll);
    PlaceItemAt(x, y, scroll);
    Player.GiftItemGiven = 1;
    MorePrompt();
    if (x == Player.pcx && y == Player.pcy) {
        PrintYouMessage("feel a flow of ancient magic at your feet.");
    } else {
        PrintYouMessage("feel a flow of ancient magic somewhere nearby.");
    }
    MorePrompt();
}

// DragonGiftCountdown drives this: above 0 the gift is still to come, 0 makes it due, and -1 marks
// it as given. Without a free neighbouring square it stays at 0, and the next turn tries again.
void WaterBeingGift() {
    const int type = CurrentLevelType();
    if (Player.DragonGiftCountdown != 0 || type == kLevelTypeWilderness || type == kLevelTypeUnderwaterCave) return;
    int x = -1;
    int y = -1;
    if (!FindFreeNeighbour(x, y)) return;
    Monster* being = CreateMonster(kMonsterWaterElemental);
    Item* trident = CreateItemKnown(kItemRunedTrident, 0, 0, kStatusBlessed);
    SetItemFlag(trident, kItemFlagHandled);
    StopRepeating();
    Player.DragonGiftCountdown = -1;
    // PutMonsterAt gets the address of the pointer and may change it, so the being is looked up
    // again by its id, which was saved before the call.
    const int32_t id = being->id;
    PutMonsterAt(x, y, &being);
    being = FindMonsterById(id);
    if (being == nullptr) {  // the square would not take it: the gift comes all the same
        AddItemToBackpack(trident);
        return;
    }
    const bool seen = IsInView(x, y);
    const bool deaf = IsDeaf();
    if (seen) {
        PrintMessage("%s climbs out of a crack in the floor.", MonsterNameIndefiniteCapitalised(being));
    } else if (!deaf) {
        PrintYouMessage("hear a splash behind you.");
    }
    MorePrompt();
    const char* subject = seen ? MonsterNameCapitalised(being) : "Something";
    // What the hero notices decides the wording and the place. One who can hear or see finds the
    // trident on the floor at their feet; one who is deaf and sees nothing would miss it, so it
    // goes into the backpack.
    if (!deaf) {
        PrintMessage("%s %s: \"This is your reward for finding the lost one.\"", subject, MonsterSoundVerb(being));
        PrintMessage("%s lays %s before you.", seen ? MonsterNameCapitalised(being) : "It",
                     seen ? DescribeItemWithArticle(trident) : "something");
        PlaceItemAt(Player.pcx, Player.pcy, trident);
    } else if (seen) {
        PrintMessage("%s lays a trident before you.", subject);
        PlaceItemAt(Player.pcx, Player.pcy, trident);
    } else {
        AddItemToBackpack(trident);
    }
    if (seen) PrintMessage("%s sinks back into the crack.", MonsterNameCapitalised(being));
    DeleteMonsterAt(x, y);
}

void Teleportitis() {
    if (Player.GameEndCode != kGameGoesOn || HeroIsDead()) return;
    if (!HasProperty(kTeleportitis) && !HasCorruption(kCorruptionWarpedAstralLink)) return;
    // The inner roll gives 15 to 300 in steps of 15, and the jump then has one chance in that
    // number. The odds thus vary from turn to turn between 1 in 15 and 1 in 300.
    if (Random(Random(20) * 15 + 15) != 0) return;
    if (OnOverlandMap() || (CurrentLevelRecord().LevelFlags & kLevelNoTeleport) || Player.LastingActivity) return;
    const int x = Player.pcx;
    const int y = Player.pcy;
    const bool seenBefore = IsInView(x, y);
    TeleportPlayer();
    if (Player.pcx == x && Player.pcy == y) return;
    // The jump is described as seen if either the old or the new square is in view; otherwise the
    // hero only feels it.
    if (seenBefore || IsInView(Player.pcx, Player.pcy)) {
        PrintYouMessage("find yourself elsewhere.");
    } else {
        PrintYouMessage("feel a displacement.");
    }
}

}  // namespace

int UpkeepRounds() { return OnOverlandMap() ? kOverlandRounds : 1; }

// Advances the game's and the level's move counters by n, then gives the rare events their chance.
// Those need an action that took time and a hero with hit points; the counters advance regardless.
void AfterPlayerMove(int n) {
    Player.pcmov += n;
    Player.pcmovl += n;
    if (Player.ActionTookTime && Player.pcmov > 1 && Player.PlayerHitPoints != 0) {
        if (Player.GameStatusFlags != 0 && Random(kTamperedScatterChance) == 0) ScatterCarriedItems();
        GhostPriestCurse();
        // The countdown runs only above level 35, or above 15 for the Raven-born. It comes before
        // WaterBeingGift, so the gift can arrive in the same call that brings it to 0.
        if (Player.DragonGiftCountdown > 0 &&
            Player.pcl > (BirthStarSign() == kSignRaven ? kRavenGiftLevel : kGiftLevel))
            --Player.DragonGiftCountdown;
        PapyrusGift();
        WaterBeingGift();
        Teleportitis();
    }
    StatusAllDirty = 1;
}

void UpdateItemsPerTurn() {
    if (Player.ItemUpkeepSuspended) return;
    RotItemsNearHero();
    UpdateCarriedItems();
}

// The body comes after the items, so what they do this turn is already in force when
// UpdatePlayerConditions runs. Death of old age ends the turn's upkeep before anything else.
void EndOfTurnUpkeep() {
    if (CheckDeathOfOldAge()) return;
    UpdateHive();
    GrowVegetation();
    // In a guarded chamber items neither rot nor get their regular update, but the turn effects of
    // carried items on the next line still happen.
    if (CurrentLevelType() != kLevelTypeGuardedChamber) UpdateItemsPerTurn();
    CarriedItemsTurnEffects();
    if (!Player.ItemUpkeepSuspended) CheckItemFeelings();
    if (CurrentLevelRecord().LevelFlags & kLevelHasAltar) RevealItemsOnAltar();
    IdentifyItemsAt(Player.pcx, Player.pcy);
    CorruptionUpkeep();
    AmbientLevelMessages();
    TrainSkillsPeriodically();
    if (Player.pcc == kMindcrafter) MentalPowersUpkeep();
    SensesUpkeep();
    DecayPiety();
    UpdatePlayerConditions();
    ShopPurseCheck();
    // This stays last, since the steps before it add points and may also lower the maxima.
    KeepPointsWithinMaxima();
}

// The order matters. The level's counters and the cooldowns come first, so they run even on a turn
// that kills the hero; the deadly steps follow, each ending the function on death; regeneration
// and the slower changes come last.
void UpdatePlayerConditions() {
    // Must be read before Hunger below, or SatiationStep could not tell that this turn's hunger
    // changed the state.
    const int entryState = SatiationState();
    const int rounds = UpkeepRounds();
    UpdateFollowerTimers(rounds);
    ClassPowerCooldowns(rounds);
    if (InRoomWithFeature(kRoomFeatureBoring)) AddAttributeTrainingBy(kLearning, -rounds);
    int16_t& breeding = CurrentLevelRecord().bp;
    breeding = static_cast<int16_t>(std::max(0, breeding - rounds));
    AggravationCountdown(rounds);
    SpeedAndHeat(rounds);
    if (PlatinumGirdle() || AlignmentAmulet()) return;
    ApeLikeAncestors(rounds);
    FadeLastDamage();
    if (Bleeding(rounds)) return;
    SleepMuteParalysis();
    // Measured once, so that Hunger, BurdenTraining and BurdenStep all work from the same load
    // even if Strength changes on the way.
    const int burden = BurdenState();
    Hunger(rounds, burden);
    if (Player.PrayerEffectTimer > 0 && CountDown(Player.PrayerEffectTimer)) PrintYouMessage("feel relieved.");
    BurdenTraining(burden);
    if (SatiationStep(entryState)) return;
    if (CountDown(Player.ConditionTimers[kTimerDeaf])) {
        PrintYouMessage("can hear again.");
        StatusConditionsDirty = 1;
    }
    // The short circuit keeps the fever from touching a hero whom the poison has just killed.
    if (Poison(rounds) || Illness(rounds)) return;
    Invisibility(rounds);
    Slowness();
    Elation();
    Alcohol(rounds);
    Blindness(rounds);
    Stun(rounds);
    Confusion(rounds);
    // Nothing after this point may run for a dead hero: regeneration would add hit points again.
    if (HeroIsDead()) return;
    HitPointRegenerationStep(rounds);
    PowerRegenerationStep(rounds);
    AdvanceExperienceLevels();
    ShopWares();
    SuperStrength(rounds);
    FarSight(rounds);
    TemporaryAttributes();
    BurdenStep(burden);
}

// Charges food for worn artifacts and invisibility and gathers corruption from items of chaos.
// Three artifacts, one of them protecting invisibility, give 3 + 6 = 9 and cost 9 / 2 = 4; a
// crowned hero pays 4 / 2 = 2.
void WornItemsUpkeep() {
    int count = 0;
    int chaos = 0;
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        Item* item = ItemAtBodyPart(slot);
        if (item == nullptr) continue;
        if (IsArtifact(item)) {
            count += kWornArtifactHunger;
            // The amulet's status is set again each time, so a curse on it lasts no longer than
            // the next call while it is worn.
            if (item->id == kItemAmuletOfTheDawn) item->status = kStatusBlessed;
        }
        if (ItemProtectsAgainst(item, kProtInvisibility)) count += kInvisibilityHunger;
        if (ItemHasProperty(item, kPropChaos)) chaos += Random(3) + 1;
    }
    if (Player.Crowned) count /= 2;
    Player.pcst -= count / 2;
    // Each chaos item adds 1 to 3 to the sum, and the points gained are anything from 0 to that
    // sum, so a turn may pass without harm.
    if (chaos > 0) AddCorruptionPoints(Random(chaos + 1));
}

namespace {

// What the sleepers of a monster pit stir in a hero with a feeling for magic.
constexpr const char* kPitFeeling = "feel slightly excited, as if many creatures lay asleep somewhere near.";

// Decides whether the keeper is named as the speaker. An unseen keeper's words are printed without
// a name.
bool CanHearKeeper(const Monster* keeper, int kx, int ky) {
    return keeper != nullptr && IsInView(kx, ky) && IsMonsterVisible(keeper) && !IsDeaf();
}

// Speaks when the hero enters or leaves an open shop. The level's ftis flag marks the first
// welcome, which names the shop and then clears the flag; later entries get the plain greeting.
void ShopGreetings() {
    if (!IsShopOpen()) return;
    const bool inside = IsShopAt(Player.pcx, Player.pcy);
    const bool moved = PlayerHasMoved();
    const bool cameFromOutside = moved && !IsShopAt(Player.PreviousX, Player.PreviousY);
    LevelRecord& level = CurrentLevelRecord();
    int kx = -1;
    int ky = -1;
    if (inside && (level.ftis || cameFromOutside)) {
        // A hero the keeper overlooks is not greeted, and because ftis is left set, the first
        // welcome is kept for a later visit.
        if (IsInvisible() && ShopkeeperOverlooksPlayer()) return;
        const Monster* keeper = FindShopkeeper(kx, ky);
        if (CanHearKeeper(keeper, kx, ky)) PrintMessage("%s says:", ShopkeeperName());
        if (level.ftis) {
            PrintQuotedMessage("Welcome to %s!", ShopTitle());
            level.ftis = 0;
        } else if (!IsDeaf()) {
            PrintMessage("You hear a voice greeting you: \"Hello, %s!\"", GetPlayerName());
        }
        return;
    }
    // Leaving means that the last step led from a shop square to one outside. The level's move
    // count must be above 1, as on arrival the previous position does not yet tell of a step on
    // this map.
    const bool leaving = moved && !inside && IsShopAt(Player.PreviousX, Player.PreviousY) && Player.pcmovl > 1;
    if (!leaving || (IsInvisible() && ShopkeeperOverlooksPlayer())) return;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper == nullptr || !MonsterSeesPlayer(keeper)) return;
    if (CanHearKeeper(keeper, kx, ky)) PrintMessage("%s says:", ShopkeeperName());
    PrintQuotedMessage("Thank you for coming. Come again!");
}

// The crowd is heard through a Listening check, or by luck in the right half of the map: 1 in 4
// turns inside a room and 1 in 12 outside. Only a hero in a room in that half hears their own
// name.
void ArenaCrowd() {
    if (CurrentLevelType() != kLevelTypeArena || IsDeaf()) return;
    const bool inRoom = IsRoomSquare(Player.pcx, Player.pcy);
    const bool rightHalf = Player.pcx >= MapWidth() / 2;
    if (!SkillCheckAgainst(kSkillListening, 250) && !(rightHalf && Random(inRoom ? 4 : 12) == 0)) return;
    if (!inRoom || !rightHalf) {
        PrintYouMessage("hear the wild cries of the crowd.");
    } else {
        const char* name = GetPlayerName();
        PrintMessage("The crowd cheers: \"%s! %s! %s!\"", name, name, name);
    }
}

}  // namespace

// Goes through the level's feature flags one after another, each with its own rolls, so several
// sounds can come in one turn. Most need hearing; the pit, the holy aura and the amulet of greed
// are felt and reach a deaf hero too.
void AmbientLevelMessages() {
    const int flags = CurrentLevelRecord().LevelFlags;
    if (flags & kLevelHasShop) ShopGreetings();
    const bool deaf = IsDeaf();
    if (flags & kLevelHasPit) {
        // The feeling is told once while it is still on the rows: told again
        // and again during a rest, it would fill them and halt the rest at a
        // (more) that nothing asked for.
        const int mana = EffectiveAttribute(kMana);
        // The chance is mana in (mana + 200): with Mana 20 it is 20 in 220, or 1 in 11 turns.
        if (Random(mana + 200) < mana && !MessageRowsShow(kPitFeeling)) PrintYouMessage("%s", kPitFeeling);
    }
    if ((flags & kLevelHasRiver) && SkillCheckAgainst(kSkillListening, 2000) &&
        TileAt(Player.pcx, Player.pcy) != kTileRock && !deaf)
        PrintYouMessage("hear running water.");
    ArenaCrowd();
    if (flags & kLevelHasAltar) {
        // The aura is rolled first, and the singing gets its chance only on turns without it. The
        // singing also moves the alignment up by one, but not for a hero who is crowned or already
        // lawful.
        if (Random(500) == 0) {
            PrintYouMessage("feel a holy aura.");
        } else if ((flags & kLevelHasTemple) && !deaf &&
                   (Random(750) == 0 || SkillCheckAgainst(kSkillListening, 1000)) && !Player.Crowned &&
                   AlignmentBand() != kAlignmentLawful) {
            if (IsTempleAt(Player.pcx, Player.pcy)) {
                PrintYouMessage("hear church singing around you.");
            } else {
                PrintYouMessage("hear church singing in the distance.");
            }
            ChangeAlignment(1);
            // A change of alignment can end the hero, and then no further sounds should follow.
            if (HeroIsDead()) return;
        }
    }
    if (flags & kLevelHasTreasureRoom) {
        const int greed = WornStatus(kSlotNeck, kItemAmuletOfGreed);
        if (greed >= 0 && Random(6) == 0) {
            if (greed == kStatusCursed) PrintYouMessage("feel a strong wish to steal something.");
            else if (greed == kStatusUncursed) PrintYouMessage("feel a thirst for gold.");
            else PrintYouMessage("feel that you will soon be rich.");
        }
        if (!deaf && (Random(500) == 0 || SkillCheckAgainst(kSkillListening, 5000)))
            PrintYouMessage("hear the footsteps of a royal guard.");
    }
    if ((flags & kLevelHasForge) && !deaf && (Random(500) == 0 || SkillCheckAgainst(kSkillListening, 4000)))
        PrintYouMessage("hear the howl of the wind.");
    if ((flags & kLevelHasPool) && !deaf && (Random(500) == 0 || SkillCheckAgainst(kSkillListening, 6000)))
        PrintYouMessage("hear a splash.");
    if ((flags & kLevelHasShop) && !deaf && (Random(500) == 0 || SkillCheckAgainst(kSkillListening, 3000)) &&
        IsShopOpen()) {
        int kx = -1;
        int ky = -1;
        const Monster* keeper = FindShopkeeper(kx, ky);
        // Only a keeper who is seen is named below. This also guards the pronoun lookup, which
        // needs a keeper that is not null.
        const bool keeperSeen = keeper != nullptr && IsInView(kx, ky) && IsMonsterVisible(keeper);
        switch (Random(3)) {
            case 0:
                if (keeperSeen) PrintYouMessage("hear %s counting money.", ShopkeeperName());
                else PrintYouMessage("hear someone counting money.");
                break;
            case 1:
                if (keeperSeen) PrintMessage("%s jingles %s purse.", ShopkeeperName(), MonsterPossessivePronoun(keeper));
                else PrintYouMessage("hear a thin ringing.");
                break;
            default:
                PrintYouMessage("hear someone cursing thieves.");
                break;
        }
    }
    if (CurrentLevelType() == kLevelTypeCasino && !deaf) {
        // The casino is noisy on four turns out of five. The falling coins are tried only on the
        // fifth, which makes them 1 in 500000 turns.
        if (Random(5) != 0) {
            static const char* const kNoise[3] = {"clinking", "rattling", "jingling"};
            PrintYouMessage("hear the %s of the casino.", kNoise[Random(3)]);
        } else if (Random(100000) == 0) {
            PrintYouMessage("hear the sound of many falling coins.");
        }
    }
}

// Clears what the file remembers between turns, so that a new hero does not inherit the last one's
// bleeding, warning or burden.
void ResetUpkeepState() {
    LastBleedingAmount = 0;
    VeryHungryWarned = 0;
    LastBurdenState = 0;
}

namespace {
// Registers the function above for the player stage of a reset; nothing in this file calls it
// directly.
const ResetRegistration kUpkeepReset{ResetStage::kPlayer, "upkeep", ResetUpkeepState};
}  // namespace

}  // namespace varn
