/*
 * Carries out the upkeep of one monster at the start of its turn and decides whether it may still
 * act. UpdateMonsterStatus takes quest events and harm from the level first, then turns already
 * forfeited, then desertion and healing, and last Counters, which works off the timed conditions.
 * A non-zero answer ends the turn and can mean that the record is gone, so a step that kills is
 * followed by a return that does not read m again. A step that upsets the monster's plans sets
 * replan, which makes the turn code drop the old goal and tactic.
 */
#include "monsters/monster_status.h"

#include <algorithm>

#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "monsters/game_clock.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_growth.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/townsfolk_and_oddities.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "world/quests.h"

namespace varn {

namespace {

// An n below 1 gives 0 without a call to Random, so OneIn(0) is true.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }
bool OneIn(int n) { return Roll(n) == 0; }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool Seen(const Monster* m) { return IsMonsterVisible(m); }

// The game turn is a multiple of a positive interval.
bool OnBeat(int64_t interval) { return interval > 0 && Player.pcmov % interval == 0; }

constexpr int kHeatDamage = 10;
constexpr int kChokeDamage = 10;

// Poison and bleeding are the hero's harm when he caused them, else nobody's.
Source LingeringHarmSource(const Monster* m) {
    return (m->flags & kMonsterHarmedByPlayer) ? Source::Hero() : Source::Nobody();
}

// Now and then gives a thinking, non-unique humanoid on good terms with the hero one of two chat
// mood bits. Nothing here clears a bit, so a second success on an ordinary monster adds the other
// one.
void TakeMood(Monster* m) {
    if (!MonsterIsOfKind(m, kKindHumanoid) || MonsterIsOfKind(m, kKindUndead | kKindConstruct | kKindDemon)) return;
    if (MonsterHasMindFlag(m, kMindIntel0) || MonsterSpecialDefense(m, kDefenseUnique)) return;
    if (m->attitude != kAttitudePeaceful && m->attitude != kAttitudeCompanion) return;
    const int lt = CurrentLevelType();
    const bool town = lt == kLevelTypeDwarvenTown || lt == kLevelTypeVillage || lt == kLevelTypeMountainVillage;
    if (!OneIn(town ? 100000 : 10000)) return;
    if ((m->flags2 & kMonster2ChatMoodB) || m->type == kMonsterRatlingTrader || m->type == kMonsterShopkeeper)
        m->flags2 |= kMonster2ChatMoodA;
    else if (OneIn(2) || (m->flags2 & kMonster2ChatMoodA))
        m->flags2 |= kMonster2ChatMoodB;
    else
        m->flags2 |= kMonster2ChatMoodA;
}

// The lapdog finds the little girl again and follows her home.
void DogFollowsGirl(Monster* dog, const Monster* girl) {
    // Goal and tactic both get timers of -1, which do not run out. The approach lapses when the
    // dog stands next to her, and ChooseMonsterTactic then renews it from the goal.
    dog->attitude = kAttitudePeaceful;
    dog->goal = kGoalFollow;
    dog->tactic = kTacticApproach;
    dog->goalTarget = dog->tacticTarget = girl->id;
    dog->goalTimer = dog->tacticTimer = -1;
    // PuppyQuest can call this again on later turns; the stage test limits the message, the
    // alignment gain and the stage change to the first time.
    if (Player.PuppyQuest >= kPuppyQuestDogFound) return;
    const bool dogSeen = Seen(dog), girlSeen = Seen(girl);
    if (dogSeen && girlSeen) PrintMessage("%s leaps happily to %s.", MonsterNameCapitalised(dog), MonsterName(girl));
    else if (dogSeen) PrintMessage("%s yelps contentedly.", MonsterNameCapitalised(dog));
    else if (girlSeen) PrintMessage("%s looks utterly happy.", MonsterNameCapitalised(girl));
    else PrintYouMessage("feel a wave of joy.");
    ChangeAlignment(800);
    Player.PuppyQuest = kPuppyQuestDogFound;
}

// Runs on the turn of either party: the girl collects a dog that is neither hostile nor a
// companion, while a companion dog goes to her on its own turn. The found stage is still let
// through, so a dog that strays is sent back.
void PuppyQuest(Monster* m) {
    if (Player.PuppyQuest < kPuppyQuestGiven || Player.PuppyQuest > kPuppyQuestDogFound) return;
    if (CurrentLevelType() != kLevelTypeVillage) return;
    if (m->type == kMonsterLittleGirl) {
        Monster* dog = FindMonsterOfType(kMonsterLapdog);
        if (dog != nullptr && !IsHostileAttitude(dog->attitude) && dog->attitude != kAttitudeCompanion)
            DogFollowsGirl(dog, m);
    } else if (m->type == kMonsterLapdog && m->attitude == kAttitudeCompanion) {
        if (const Monster* girl = FindMonsterOfType(kMonsterLittleGirl)) DogFollowsGirl(m, girl);
    }
}

// True when the wyrm has spent its turn on the speech. It must be peaceful to start and is
// aggravated afterwards, so the speech does not repeat while it stays hostile.
bool KarmaWyrmBreaksAgreement(Monster* m) {
    if (Player.KarmaWyrmQuest != kKarmaWyrmPact || m->type != kMonsterKarmaWyrm) return false;
    if (Player.mdl != kKarmaWyrmLevel || Player.sdl != kBranchSide) return false;
    if (FeatureAt(Player.pcx, Player.pcy) == kFeatureStairsDown2 || m->attitude != kAttitudePeaceful) return false;
    if (DeathsOfType(kMonsterAncientBlueWyrm) != 0) return false;
    PrintYouMessage("hear a voice:");
    MorePrompt();
    PrintQuotedMessage("How dare you break our agreement?");
    MorePrompt();
    PrintQuotedMessage("You will die for this!");
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
    return true;
}

void DrainMana(const Monster* m) {
    // A third of the type's level plus one, but at least 5: level 30 reaches 11 squares, while
    // level 9 would give 4 and gets 5.
    const int reach = std::max(5, MonsterTypeLevel(m->type) / 3 + 1);
    if (DistanceFromPc(m->x, m->y) > reach) return;
    // The hero resists when a roll from 1 to the special chance is no higher than his willpower: a
    // chance of 20 against willpower 15 gets through 5 times in 20.
    if (1 + Roll(MonsterSpecialChance(m)) <= EffectiveAttribute(kWillpower) || CurrentPowerPoints() <= 0) return;
    PrintMessage("Something drains your magical reserves!");
    AddPowerPoints(-(1 + Roll(MonsterTypeParameterB(m))));
    if (Seen(m) && 1 + Random(100) <= EffectiveAttribute(kLearning)) RecordMonsterResistance(m, kDefenseDrainsMana);
}

bool Deserts(Monster* m) {
    if (m->attitude != kAttitudeCompanion || m->type == kMonsterSturdyWanderer || Player.pcc == kBard) return false;
    if (m->flags & kMonsterUndeadServant) return false;
    // Charisma lengthens the odds: 10 gives 1 chance in 2000 a turn, 20 gives 1 in 3000.
    if (!OneIn(EffectiveAttribute(kCharisma) * 100 + 1000)) return false;
    if (MonsterIsOfKind(m, kKindAnimal) && Player.pcc == kFarmer) return false;
    if (MonsterSeesPlayer(m) || (m->flags2 & kMonster2StaysLoyal)) return false;
    m->attitude = kAttitudeStandard;
    // With replan set, the standard plan in PlanMonsterGoal starts out idle, so that plan does not
    // send the deserter against the hero on the very turn it leaves him.
    m->replan = 1;
    if (Seen(m)) PrintMessage("%s stops for a moment.", MonsterNameCapitalised(m));
    else PrintYouMessage("feel you have one friend less and one enemy more.");
    return true;
}

// Natural healing gives a point when the game turn divides by the interval, and none for an
// interval of 0 or less. Fast regeneration is separate and works on every call, so both can apply
// in one turn.
void Regenerate(Monster* m) {
    const int32_t r = MonsterRegenerationInterval(m);
    if (OnBeat(r) && m->hitPoints < m->maxHitPoints) {
        ++m->hitPoints;
        if (m->hitPoints < m->maxHitPoints && (m->flags2 & kMonster2TargetedBySkill)) ++m->hitPoints;
    }
    if (MonsterHasSpecialAttack(m, kAttackFastRegeneration) && m->hitPoints < m->maxHitPoints) {
        if (Seen(m)) {
            PrintMessage("%s regenerates %s wounds.", MonsterNameBesidePronounCapitalised(m),
                         MonsterPossessivePronoun(m));
            RecordMonsterAttackFlag(m, kAttackFastRegeneration);
        }
        m->hitPoints = Clamp32(std::min<int64_t>(m->maxHitPoints,
                                                 static_cast<int64_t>(m->hitPoints) + MonsterTypeParameterA(m)));
    }
}

// 1 when the poison killed the monster (its record is gone).
int Poison(Monster* m) {
    if (m->poisonInterval == 0 || !OnBeat(m->poisonInterval)) return 0;
    // The record may die below: the messages and the kill credit use this copy.
    const Monster copy = *m;
    const int x = m->x, y = m->y;
    const bool died = DamageMonsterIgnoringPV(x, y, m->poisonDamage, LingeringHarmSource(m), Corpse::Poisoned);
    if (died) {
        if (Seen(&copy)) PrintMessage("%s falls dead.", MonsterNameCapitalised(&copy));
        if (copy.flags & kMonsterHarmedByPlayer) PlayerKillsMonster(&copy);
        else MonsterDeathSpecials(&copy, false);
        return 1;
    }
    if (Seen(m)) PrintMessage("%s writhes in pain.", MonsterNameCapitalised(m));
    // A good toughness roll wears the poison off in two stages: the interval grows by 2 to 6 until
    // it passes 30, then the damage drops by one each time. From interval 28 and damage 2, a rise
    // of 4 gives 32, and two more good rolls end the poison.
    if (Random(30) < MonsterToughnessRoll(m)) {
        if (m->poisonInterval > 30) --m->poisonDamage;
        else m->poisonInterval = SaturatingAdd(m->poisonInterval, RollDice("2d3"));
        if (m->poisonDamage <= 0) {
            ClearMonsterStatusBits(m, kStatusPoison);
            m->poisonInterval = 0;
        }
    }
    return 0;
}

// Paralysis and sleep: 1 while the monster cannot act, and on the turn it
// comes out of it.
int LosesTurnTo(Monster* m, int32_t& timer, uint32_t bit, bool stillHeld, const char* freed) {
    // The timer is the monster's own field, passed by reference. A negative one is not lowered
    // here, so it holds the monster without end; a timer of 1 drops to 0, frees it and still costs
    // this turn.
    if (timer == 0) return 0;
    if (timer > 0) --timer;
    if (timer != 0) return 1;
    ClearMonsterStatusBits(m, bit);
    if (!stillHeld && Seen(m)) PrintMessage("%s %s", MonsterNameCapitalised(m), freed);
    return 1;
}

// 1 while the web holds the monster.
int Web(Monster* m) {
    if (m->webTimer == 0) return 0;
    // Five turns in six go to the struggle. On the sixth chance the monster breaks free and may
    // still act this turn, hence the 0 at the end.
    if (!OneIn(6)) {
        if (Seen(m))
            PrintMessage("%s tries to free %s from the web.", MonsterNameBesidePronounCapitalised(m),
                         MonsterObjectPronoun(m));
        return 1;
    }
    if (Seen(m))
        PrintMessage("%s tears the web that holds %s.", MonsterNameBesidePronounCapitalised(m), MonsterObjectPronoun(m));
    else if (!IsDeaf()) PrintYouMessage("hear a tearing sound.");
    if (FeatureAt(m->x, m->y) == kFeatureWeb) PlaceFeature(m->x, m->y, kFeatureNone);
    if (IsInView(m->x, m->y)) MarkSquare(m->x, m->y);
    m->webTimer = 0;
    ClearMonsterStatusBits(m, kStatusWeb);
    return 0;
}

// A positive timer runs down; its status bit goes with its last turn.
bool CountDown(Monster* m, int32_t& timer, uint32_t bit) {
    // A timer of 0 or below is left alone and answers false, so a condition set to -1 does not end
    // here.
    if (timer <= 0) return false;
    if (timer == 1) ClearMonsterStatusBits(m, bit);
    --timer;
    return true;
}

void Senses(Monster* m) {
    if (CountDown(m, m->confusionTimer, kStatusConfusion) && m->confusionTimer != 0 && Seen(m))
        PrintMessage("%s seems to understand nothing.", MonsterNameCapitalised(m));
    CountDown(m, m->blessTimer, kStatusBless);
    if (m->blindTimer > 0) {
        --m->blindTimer;
        if (Seen(m)) {
            if (m->blindTimer == 0)
                PrintMessage("%s can see again.", MonsterNameCapitalised(m));
            else
                PrintMessage("%s tries to come to %s.", MonsterNameBesidePronounCapitalised(m), MonsterObjectPronoun(m));
        }
        if (m->blindTimer == 0) ClearMonsterStatusBits(m, kStatusBlind);
    }
    if (m->stunTimer > 0) {
        if (m->stunTimer == 1) {
            ClearMonsterStatusBits(m, kStatusStun);
            if (Seen(m))
                PrintMessage("%s regains control over %s movements.", MonsterNameBesidePronounCapitalised(m),
                             MonsterPossessivePronoun(m));
        } else if (Seen(m)) {
            PrintMessage("%s staggers.", MonsterNameCapitalised(m));
        }
        --m->stunTimer;
    }
    if (m->invisibleTimer > 0) {
        if (m->invisibleTimer == 1) {
            --m->invisibleTimer;
            if (IsVisible(m->x, m->y) && !PlayerSeesInvisible())
                PrintMessage("Suddenly %s comes out of nowhere!", MonsterNameIndefinite(m));
            if (IsInView(m->x, m->y)) MarkSquare(m->x, m->y);
            ClearMonsterStatusBits(m, kStatusInvisible);
        } else {
            --m->invisibleTimer;
        }
    }
    if (m->outlineTimer > 0) {
        if (m->outlineTimer == 1) {
            // Still outlined for the message, so that the name shows.
            const bool hides = m->invisibleTimer != 0 || m->type == kMonsterInvisibleStalker;
            if (IsInView(m->x, m->y) && hides && !PlayerSeesInvisible())
                PrintMessage("Suddenly %s vanishes!", MonsterName(m));
            m->outlineTimer = 0;
            if (IsInView(m->x, m->y)) MarkSquare(m->x, m->y);
        } else {
            --m->outlineTimer;
        }
    }
}

// 1 when the bleeding killed the monster.
int Bleeding(Monster* m) {
    if (m->bleeding == 0) return 0;
    // The wound takes its hit points before its rate changes, so a bleeding of 1 that stops this
    // turn still costs one point.
    m->hitPoints = Clamp32(static_cast<int64_t>(m->hitPoints) - m->bleeding);
    // Dried blood in the hero's room, not the monster's, worsens the wound by one each turn;
    // otherwise it eases by one on about every tenth turn.
    if (RoomFeatureAtPc() == kRoomFeatureDriedBlood) m->bleeding = SaturatingAdd(m->bleeding, 1);
    else if (OneIn(10)) m->bleeding = SaturatingAdd(m->bleeding, -1);
    if (m->hitPoints <= 0) {
        if (Seen(m)) PrintMessage("%s dies.", MonsterNameCapitalised(m));
        else if (!IsDeaf()) PrintYouMessage("hear a dull thud.");
        // The kill is the hero's only when he alone caused the wound. The credit is given before
        // KillMonsterAt, after which m must not be used.
        if ((m->flags & kMonsterBleedByPlayer) && !(m->flags & kMonsterBleedByMonster)) PlayerKillsMonster(m);
        KillMonsterAt(m->x, m->y, LingeringHarmSource(m));
        return 1;
    }
    // The two origin flags go with the wound, so that a later one is credited by its own cause.
    if (m->bleeding == 0) {
        ClearMonsterStatusBits(m, kStatusBleeding);
        m->flags &= ~(kMonsterBleedByPlayer | kMonsterBleedByMonster);
    }
    return 0;
}

// The first condition that ends the turn leaves those after it standing still. Sleep does not run
// down while paralysis lasts, and a sleeping or webbed monster does not bleed or regain its sight;
// poison comes first and harms it all the same.
int Counters(Monster* m) {
    if (Poison(m)) return 1;
    if (LosesTurnTo(m, m->paralysisTimer, kStatusParalysis, m->sleepTimer != 0, "can move again.")) return 1;
    if (LosesTurnTo(m, m->sleepTimer, kStatusSleep, m->paralysisTimer != 0, "wakes up.")) return 1;
    if (Web(m)) return 1;
    Senses(m);
    if (Bleeding(m)) return 1;
    CountDown(m, m->slowTimer, kStatusSlow);
    return 0;
}

}  // namespace

int UpdateMonsterStatus(Monster* m) {
    if (m->type == kMonsterDyingSage) return 1;
    TakeMood(m);

    // A raised corpse loses one point of both current and maximum hit points on each of its turns,
    // unless the game turn divides by 4. As the maximum sinks too, healing up to it cannot make
    // good the rot.
    if (m->flags2 & kMonster2RaisedFromCorpse) {
        if (Player.pcmov % 4 != 0) {
            m->maxHitPoints = SaturatingAdd(m->maxHitPoints, -1);
            m->hitPoints = SaturatingAdd(m->hitPoints, -1);
            if (m->hitPoints <= 0) {
                if (Seen(m)) PrintMessage("%s crumbles to dust.", MonsterNameCapitalised(m));
                DeleteMonsterAt(m->x, m->y);
                return 1;
            }
            if (Seen(m)) PrintMessage("%s rots slowly.", MonsterNameCapitalised(m));
        }
    }
    PuppyQuest(m);
    if (m->type == kMonsterGreatWaterDragon && Seen(m)) {
        UnderwaterCaveFound() = 1;
        if (m->attitude != kAttitudePeaceful) WaterDragonAngered() = 1;
    }
    if (KarmaWyrmBreaksAgreement(m)) return 1;
    if (Seen(m)) {
        if (m->type == kMonsterMadCarpenter && CarpenterState() == 0) CarpenterState() = kCarpenterSeenMad;
        if (m->type == kMonsterBlackDruid && BlackDruidState() == 0) BlackDruidState() = kBlackDruidSeen;
    }
    // An exhausted summoner recovers on 1 turn in 200, a companion on 1 in 600. A monster that was
    // itself summoned does not recover here.
    if ((m->flags & kMonsterExhaustedSummoner) && !(m->flags & kMonsterSummoned) &&
        OneIn(m->attitude == kAttitudeCompanion ? 600 : 200)) {
        m->flags &= ~kMonsterExhaustedSummoner;
        if (Seen(m))
            PrintMessage("%s seems to regain %s own will.", MonsterNameBesidePronounCapitalised(m),
                         MonsterPossessivePronoun(m));
    }
    if (MonsterHasExtraAbility(m, kAbilityGrows | kAbilityGrowsSilently) || (m->flags & (kMonsterGrows | kMonsterGrowsSilently)))
        LevelUpMonsterToPlayer(m);
    // The square is in view but its monster is not seen: the danger is noted, and only the
    // smallest distance is kept.
    if (!Seen(m) && IsInView(m->x, m->y) && m->attitude != kAttitudeFriendly && m->attitude != kAttitudePeaceful &&
        m->attitude != kAttitudeCompanion) {
        DangerSensed() = 1;
        NearestDangerDistance() = std::min(NearestDangerDistance(), DistanceFromPc(m->x, m->y));
    }
    if (MonsterHasSpecialAttack(m, kAttackDissolvesItems)) MonsterDissolvesItems(m->x, m->y);
    if (MonsterSpecialDefense(m, kDefenseDrainsMana)) DrainMana(m);

    const int lt = CurrentLevelType();
    if (IsFireTowerLevelType(lt) && (m->attitude == kAttitudeCompanion || m->attitude == kAttitudeFriendly)) {
        if (Seen(m)) {
            if (MonsterSpecialDefense(m, kDefenseImmuneFire)) RecordMonsterResistance(m, kDefenseImmuneFire);
            else PrintMessage("%s gets burnt!", MonsterNameCapitalised(m));
        }
        // Harm that the level itself does comes from nobody.
        if (ElementalDamageMonsterIgnoringPV(m->x, m->y, Element::Fire, kHeatDamage, Source::Nobody())) return 1;
    }
    if (lt == kLevelTypeUnderwaterCave && !MonsterSpecialDefense(m, kDefenseCrossesWater) &&
        !MonsterIsOfKind(m, kKindDragon | kKindUndead | kKindConstruct | kKindWaterCaveOnly)) {
        if (Seen(m)) PrintMessage("%s chokes!", MonsterNameCapitalised(m));
        if (ElementalDamageMonsterIgnoringPV(m->x, m->y, Element::Water, kChokeDamage, Source::Nobody())) return 1;
        if (m->type == kMonsterGremlin && RoomForMoreMonsters()) {
            SummonMonsterGroup(m->x, m->y, 3 + Random(6), kMonsterGremlin, 0, 1);
            if (Seen(m)) PrintMessage("%s multiplies!", MonsterNameCapitalised(m));
        }
    }
    if (MonsterSpecialEvents(m) != 0) return 1;
    // Each of these two marks costs one turn and is erased as it is paid. With both set the
    // monster loses two turns, since the first returns before the second is read.
    if (m->flags & kMonsterWandMark) {
        m->flags &= ~kMonsterWandMark;
        return 1;
    }
    if (m->losesNextTurn) {
        m->losesNextTurn = 0;
        return 1;
    }
    // The answer is not needed: a deserter plays on under its new attitude, so the last line no
    // longer ends its turn as a waiting companion.
    Deserts(m);
    if (m->speedModifier > 0) --m->speedModifier;
    Regenerate(m);
    // The timers run only while some status bit is set, so code that starts a timer must set its
    // bit too, or the timer can stand still.
    if (m->statusMask != 0 && Counters(m)) return 1;
    // A companion that waits without a time limit ends its turn here, after its healing and its
    // timers have been seen to.
    return m->attitude == kAttitudeCompanion && m->tactic == kTacticWait && m->tacticTimer == -1 ? 1 : 0;
}

}  // namespace varn
