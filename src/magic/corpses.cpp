#include "magic/corpses.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "magic/effects.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

struct CorpseRow;

// One corpse being eaten: the portion, its monster type, its row and its
// blessing, and what the meal comes to. A body clears `eaten` when the meat
// gave nothing and sets `vomited` when the stomach gave it back.
struct CorpseMeal {
    const Item* corpse;
    int32_t type;
    const CorpseRow& row;
    int32_t status;
    bool eaten = true;
    bool vomited = false;
};

using CorpseBody = void (*)(CorpseMeal& meal);

// A strength gain that some heavy meats give: when effective Strength is at
// most `cap`, a roll of Random(die) below `hits`. A cap of 0 gives none.
struct StrengthChance {
    int8_t cap = 0;
    int8_t die = 1;
    int8_t hits = 0;
};

// A row of the corpse table: the monster type, its effect, and what the rules
// around the effect read of the type.
struct CorpseRow {
    int16_t type;
    CorpseBody body;
    CorpseKin kin = CorpseKin::None;
    StrengthChance strength = {};  // the fatty meat of giants and bears
    int8_t manaDie = 0;            // a 1 in manaDie chance of Mana +1 on top (0 none)
    bool feelsMana = false;        // the eater always feels the flows of mana better
    bool turnsToStone = false;     // what is not eaten turns to stone
};

constexpr Source kFromFood = Source::Of(SourceKind::Item);

// A stomach that gives its meal back loses this much of its satiation, but
// never more than down to what it keeps, and at least a little.
constexpr int32_t kLostByVomiting = 1000;
constexpr int32_t kLeftAfterVomiting = 200;

EffectContext FromMeal(const CorpseMeal& meal, EffectContext context) {
    context.source = kFromFood;
    context.item = EffectItem::Of(*meal.corpse);
    return context;
}

bool IsTrollOrOrc() { return Player.pcr == kTroll || Player.pcr == kOrc; }
bool IsStarving() { return SatiationState() >= kSatiationWeak; }
bool IsBlessed(const CorpseMeal& meal) { return meal.status == kStatusBlessed; }
bool IsCursedMeat(const CorpseMeal& meal) { return meal.status == kStatusCursed; }
int Strength() { return EffectiveAttribute(kStrength); }

// An attribute changes by n for good, with the sentence that tells it.
void Raise(const CorpseMeal& meal, int attribute, int n) {
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(n), .attribute = attribute}));
    PrintMessage("%s!", AttributeGainMessage(attribute));
}
void Lower(const CorpseMeal& meal, int attribute, int n) {
    ApplyEffect(Effect::LoseAttribute, FromMeal(meal, {.dice = Dice::Fixed(n), .attribute = attribute}));
    PrintMessage("%s!", AttributeLossMessage(attribute));
}
// The attribute's training counter moves by n (lower when n is negative).
void Train(const CorpseMeal& meal, int attribute, int n) {
    ApplyEffect(n < 0 ? Effect::LoseTraining : Effect::TrainAttribute,
                FromMeal(meal, {.dice = Dice::Fixed(n < 0 ? -n : n), .attribute = attribute}));
}
void Apply(const CorpseMeal& meal, Effect effect, Dice dice) { ApplyEffect(effect, FromMeal(meal, {.dice = dice})); }
void Poison(const CorpseMeal& meal, Dice interval, Dice strength) {
    ApplyEffect(Effect::Poison, FromMeal(meal, {.dice = strength, .interval = interval}));
}
void Corrupt(const CorpseMeal& meal, Dice points) { Apply(meal, Effect::Corruption, points); }

// The strength roll of heavy meats: St +1 when (St <= a and Random(St / 8 + b)
// is 0) or (St <= c and Random(2) is 1).
void StrengthRoll(const CorpseMeal& meal, int a, int b, int c) {
    if ((Strength() <= a && Random(Strength() / 8 + b) == 0) || (Strength() <= c && Random(2) == 1))
        Raise(meal, kStrength, 1);
}

// Grants the intrinsic with the sentence, unless the hero has it already.
void GrantUnlessHeld(uint32_t bit, const char* sentence) {
    if (HasIntrinsic(bit)) return;
    PrintMessage("%s", sentence);
    GrantIntrinsic(bit);
}

// ---- Plain meat ----

void GoblinKin(CorpseMeal&) {
    PrintMessage(IsTrollOrOrc() ? "This meat is tough, but tasty." : "This food is not meant for your stomach.");
}

void Orc(CorpseMeal& meal) {
    PrintMessage(IsBlessed(meal) ? "It tastes like old pork, still full of blood." : "It tastes like old pork.");
}

void DarkOrc(CorpseMeal& meal) {
    Raise(meal, kStrength, 1);
    Orc(meal);
}

void HillOrc(CorpseMeal& meal) {
    Train(meal, kToughness, 150);
    PrintMessage(IsBlessed(meal) ? "This pork is tough and full of blood." : "This pork is tough.");
}

void HillOrcSergeant(CorpseMeal& meal) {
    Train(meal, kToughness, 150);
    HillOrc(meal);
}

void Bat(CorpseMeal&) { PrintMessage("It tastes like chicken."); }
void TastyMeat(CorpseMeal&) { PrintMessage("This is tasty meat."); }
void SlimyMeat(CorpseMeal&) { PrintMessage("The meat is covered with slime."); }
void RottenTaste(CorpseMeal&) { PrintMessage("It has a rotten taste."); }
void AlmostTasteless(CorpseMeal&) { PrintMessage("It is almost tasteless."); }
void UnpleasantTaste(CorpseMeal&) { PrintMessage("It has an unpleasant taste."); }
void UnpleasantSmell(CorpseMeal&) { PrintMessage("It has an unpleasant smell."); }
void TopQuality(CorpseMeal&) { PrintMessage("This is meat of the very best quality!"); }
void Munching(CorpseMeal&) { PrintYouMessage("munch and munch, but it does not seem to end."); }

void Kobold(CorpseMeal& meal) {
    PrintYouMessage("feel awful.");
    Apply(meal, Effect::Illness, {20, 8});
}

void RabidDog(CorpseMeal& meal) {
    if (TypeAtBodyPart(kSlotNeck) == kItemNecklaceOfTheHound) {
        PrintMessage("The meat smells unpleasant.");
        static constexpr int32_t kFill[3] = {20, 500, 1000};
        AddSatiation(kFill[std::clamp(StatusAtBodyPart(kSlotNeck), 0, 2)]);
        return;
    }
    PrintMessage("The meat is rotten!");
    Apply(meal, Effect::Illness, {30, 10});
}

// The armour of insects: it will not go down, and what does burns.
void Ant(CorpseMeal& meal) {
    PrintMessage("The food will not go down!");
    meal.eaten = false;
    meal.vomited = true;
    if (Random(10) != 0) GrantUnlessHeld(kResistAcid, "Your skin itches.");
}

void Zombie(CorpseMeal& meal) {
    meal.eaten = false;
    PrintYouMessage("feel sick.");
    if (ClassRuleHolds(ClassRule::AssassinPoisonProof)) {
        PrintMessage("What a disgusting taste!");
    } else {
        Poison(meal, Dice::Fixed(8), Dice::Fixed(2));
    }
}

void Bee(CorpseMeal& meal) {
    PrintYouMessage("vomit.");
    meal.eaten = false;
    meal.vomited = true;
}

// Ogres, bears and their kin: fatty meat, and some of them make strong.
void FattyMeat(CorpseMeal& meal) {
    const CorpseRow& row = meal.row;
    PrintMessage(IsTrollOrOrc() ? "Excellent meat!" : "This meat is very fatty.");
    const StrengthChance& s = row.strength;
    if (s.cap > 0 && Strength() <= s.cap && Random(s.die) < s.hits) {
        PrintYouMessage("feel much stronger!");
        ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kStrength}));
    }
    if (row.manaDie > 0 && Random(row.manaDie) == 0) {
        PrintYouMessage("feel waves of magic in your body.");
        ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kMana}));
    }
}

void FireBeetle(CorpseMeal&) {
    PrintMessage("It is hot!");
    if (Random(2) == 0) GrantUnlessHeld(kResistFire, "You feel a pleasant warmth in your stomach.");
}

// What a venomous creature leaves: a burning stomach, and now and then its
// immunity.
void VenomousMeat(CorpseMeal& meal) {
    meal.eaten = false;
    PrintMessage("The meat is poisonous! You vomit.");
    Poison(meal, Dice::Fixed(10), Dice::Fixed(2));
    if (Random(10) != 0) GrantUnlessHeld(kResistPoison, "Your stomach burns.");
}

void Spider(CorpseMeal& meal) {
    if (Player.pcr == kDarkElf) {
        PrintYouMessage("relish the taste of spider.");
        AddSatiation(500);
        meal.eaten = false;
        return;
    }
    VenomousMeat(meal);
}

void ChaosSpider(CorpseMeal& meal) {
    PrintYouMessage("feel very strange.");
    Corrupt(meal, {20, 20});
    Spider(meal);
}

// Paralysis, unless free action keeps the hero moving.
void Ghoul(CorpseMeal& meal) {
    if (TypeAtBodyPart(kSlotNeck) == kItemAmuletOfFreeAction || HasProperty(kResistParalysis)) {
        PrintYouMessage("freeze for a second.");
        return;
    }
    PrintYouMessage("are paralysed!");
    Apply(meal, Effect::Paralysis, {2, 8});
}

void HillGiant(CorpseMeal& meal) {
    PrintMessage("This meat is very fatty.");
    StrengthRoll(meal, 24, 4, 14);
}

// A hydra's many heads muddle the eater's one, unless nothing stuns him.
void HydraMeat(CorpseMeal& meal, int confusionDice) {
    if (HasProperty(kResistStun)) return;
    if (!IsConfused()) PrintYouMessage("lose your clear thoughts.");
    Apply(meal, Effect::Confusion, {confusionDice, 6});
}

void Hydra(CorpseMeal& meal) { HydraMeat(meal, 4); }

void SwampHydra(CorpseMeal& meal) {
    HydraMeat(meal, 12);
    Train(meal, kToughness, 5000);
}

// Trolls mend fast, and their blood makes the eater's flow faster.
void Troll(CorpseMeal& meal) {
    PrintMessage(Player.pcr == kTroll ? "Yum yum!" : "Disgusting!");
    if (Player.HitPointRegenInterval > 6 && (IsBlessed(meal) || Random(2) == 0)) {
        PrintMessage("Your blood flows faster.");
        --Player.HitPointRegenInterval;
    }
}

void ShadowTroll(CorpseMeal& meal) {
    if (Player.HitPointRegenInterval > 6) {
        PrintMessage("Your skin turns transparent for a moment.");
        --Player.HitPointRegenInterval;
    }
    PrintMessage("Your body feels unreal.");
    Lower(meal, kToughness, 1);
}

void StoneGiant(CorpseMeal& meal) {
    PrintMessage("This food is very hard.");
    if (Player.pcr != kTroll) PrintYouMessage("nearly break your teeth.");
    StrengthRoll(meal, 29, 4, 19);
}

void FireGiant(CorpseMeal& meal) {
    PrintMessage("This meat is very filling.");
    if ((Strength() <= 39 && Random(Strength() / 8 + 6) == 0) || (Strength() <= 29 && Random(3) == 0))
        Raise(meal, kStrength, 1);
    if (Random(20) == 0) GrantUnlessHeld(kResistFire, "You feel cold, for all the fire in the meat.");
}

void SnowGiant(CorpseMeal& meal) {
    PrintMessage("The meat is frozen.");
    StrengthRoll(meal, 34, 4, 24);
    if (Random(20) == 0) GrantUnlessHeld(kResistCold, "You feel hot, for all the frost in the meat.");
}

void FoulBeast(CorpseMeal& meal) {
    PrintMessage("What a horrible taste!");
    if (Random(30) > EffectiveAttribute(kToughness)) {
        PrintYouMessage("vomit.");
        meal.eaten = false;
    }
}

void RottenBeast(CorpseMeal& meal) {
    PrintMessage("The meat is too rotten to swallow.");
    meal.eaten = false;
}

// A creature of the planes: strange thoughts, and the hero may find himself
// elsewhere.
void PlanarPuma(CorpseMeal& meal) {
    if (!(IsConfused() && IsStunned())) PrintYouMessage("have very strange thoughts.");
    Apply(meal, Effect::Stun, {3, 8});
    Apply(meal, Effect::Confusion, {3, 6});
    if (CurrentLevelType() != kLevelTypeWilderness && !TestLevelFlag(kLevelNoTeleport))
        Apply(meal, Effect::Teleport, {});
}

void DoppelgangerKing(CorpseMeal& meal) {
    for (int a = 0; a < kAttributeCount; ++a)
        if (Random(2) == 0) Raise(meal, a, 1);
    Munching(meal);
}

// A dwarf: no dwarf who is not starving eats his kin. The rest of a dwarf
// corpse is the caller's.
bool DwarfMeat(CorpseMeal& meal) {
    if (Player.pcr == kDwarf && !IsStarving()) {
        PrintYouMessage("would never eat one of your own kin!");
        meal.eaten = false;
        return false;
    }
    return true;
}

void Dwarf(CorpseMeal& meal) {
    if (DwarfMeat(meal)) PrintMessage("This meat is fatty and tough.");
}

void DwarfChild(CorpseMeal& meal) {
    if (!DwarfMeat(meal)) return;
    PrintYouMessage("are a real monster!");
    GrantIntrinsic(kDoomed | kCursed);
}

void DwarfElder(CorpseMeal& meal) {
    if (!DwarfMeat(meal)) return;
    PrintMessage("This meat is fatty and tough.");
    AddMaxPowerPointsBonus(Dice{6, 6}.Roll());
    GrantIntrinsic(kCursed);
    PrintYouMessage("feel very strange.");
}

void EliteDwarf(CorpseMeal& meal) {
    if (!DwarfMeat(meal)) return;
    PrintMessage("This meat is fatty and tough.");
    PrintYouMessage("feel more persistent.");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kWillpower}));
}

void EntOrCyclops(CorpseMeal& meal) {
    PrintMessage("This meat is rather fatty.");
    StrengthRoll(meal, 24, 4, 19);
}

void StoneCreature(CorpseMeal& meal) {
    PrintMessage("What you could not eat turns to stone in your stomach.");
    meal.eaten = false;
}

void ManEater(CorpseMeal& meal) {
    PrintMessage("The meat stinks.");
    StrengthRoll(meal, 29, 4, 19);
    if (Random(2) == 0) {
        PrintMessage("Pimples break out on your face.");
        ApplyEffect(Effect::LoseAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kAppearance}));
    }
}

void RoyalGuard(CorpseMeal&) {
    PrintMessage("A voice booms: \"You will be punished for eating my servants!\"");
    GrantIntrinsic(HasIntrinsic(kCursed) ? kDoomed : kCursed);
}

// A gorgon turns the eater to stone, unless luck and magic stand against it.
void Gorgon(CorpseMeal& meal) {
    if (HasProperty(kResistPetrification)) {
        PrintMessage("Crunch, crunch.");
        return;
    }
    const int64_t guard = static_cast<int64_t>(EffectiveAttribute(kMana)) + LuckRoll() - BadLuckRoll();
    if (Random(5000) > guard) {
        PrintYouMessage("turn to stone!");
        KillHero("turned %sself to stone by eating a gorgon", ObjectPronoun());
        return;
    }
    PrintMessage("The meat is as hard as granite.");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kToughness}));
    PrintYouMessage("feel your skin harden.");
    GrantIntrinsic(kResistPetrification);
}

void Demon(CorpseMeal&) {
    PrintYouMessage("suddenly break out in a cold sweat.");
    GrantIntrinsic(kDoomed);
}

void Witch(CorpseMeal&) {
    PrintYouMessage("have a bad feeling about this.");
    GrantIntrinsic(kCursed);
}

void BlackHurthling(CorpseMeal&) {
    PrintMessage(IsTrollOrOrc() ? "Yum yum!" : "It is very fatty; you barely get it down.");
}

void Harpy(CorpseMeal&) {
    if (IsMute()) {
        PrintMessage("The meat is old and tough.");
        return;
    }
    PrintYouMessage("cannot speak!");
    AddMuteTimer(Dice{20, 100}.Roll());
}

void HellHound(CorpseMeal& meal) {
    PrintMessage("The meat is bitter.");
    if (Player.pcr == kTroll) return;
    PrintYouMessage("vomit.");
    meal.eaten = false;
}

void Homunculus(CorpseMeal& meal) {
    if (HasProperty(kResistSleep)) {
        AlmostTasteless(meal);
        return;
    }
    PrintYouMessage("feel very tired.");
    Apply(meal, Effect::Sleep, {4, 4});
}

void SleepyBeast(CorpseMeal& meal) {
    if (HasProperty(kResistSleep)) {
        PrintMessage("It has no taste at all.");
        return;
    }
    PrintYouMessage("yawn and feel your eyes grow heavy.");
    Apply(meal, Effect::Sleep, {4, 4});
}

void Imp(CorpseMeal& meal) {
    PrintMessage("This food is poisonous!");
    Poison(meal, {1, 4, 5}, {2, 3});
}

void Quasit(CorpseMeal& meal) {
    PrintMessage("Disgusting!");
    Poison(meal, {3, 3}, {3, 2});
    Apply(meal, Effect::Illness, {6, 6});
    GrantIntrinsic(kCursed);
}

void InvisibleStalker(CorpseMeal&) {
    if (Random(10) == 0) {
        if (HasIntrinsic(kInvisibility)) {
            PrintMessage("This food is rather ephemeral.");
            return;
        }
        GrantIntrinsic(kInvisibility);
        PrintYouMessage(IsBlind() ? "feel invisible." : "cannot see your body!");
        return;
    }
    if (HasIntrinsic(kSeeInvisible)) {
        PrintMessage("This food is rather ephemeral.");
        return;
    }
    MarkSquare(Player.pcx, Player.pcy);
    const bool seen = IsInvisible() && IsInView(Player.pcx, Player.pcy);
    if (seen && PlayerSeesInvisible()) {
        PrintMessage("Your eyes itch oddly.");
    } else if (seen) {
        PrintYouMessage("can see your body again!");
    } else {
        PrintMessage("Your eyes itch.");
    }
    GrantIntrinsic(kSeeInvisible);
}

void Fairy(CorpseMeal&) {
    if (Random(4) == 0 && !HasIntrinsic(kTeleportitis)) {
        PrintYouMessage("feel very unstable.");
        GrantIntrinsic(kTeleportitis);
        return;
    }
    PrintMessage("It tastes like chocolate.");
}

void LizardOrDog(CorpseMeal& meal) {
    PrintMessage(meal.corpse->cooked ? "This is tasty, tender meat." : "This meat is tough; it should have been fried.");
}

void FireLizard(CorpseMeal&) {
    if (!HasIntrinsic(kResistFire) && Random(10) == 0) {
        PrintYouMessage("shiver.");
        GrantIntrinsic(kResistFire);
        return;
    }
    PrintMessage("The meat cools you pleasantly.");
}

void Ratling(CorpseMeal& meal) {
    if (!IsTrollOrOrc()) {
        PrintYouMessage("vomit.");
        meal.eaten = false;
        return;
    }
    PrintMessage(Player.pcc == kMonk ? "What a strangely magnificent taste!" : "It is almost tasteless.");
}

void Were(CorpseMeal& meal) {
    PrintMessage("This was a stupid idea.");
    Apply(meal, Effect::Illness, {6, 6});
}

void WereLord(CorpseMeal& meal) {
    Apply(meal, Effect::Illness, {6, 6});
    Were(meal);
}

// ---- Minotaurs: the mightier the beast, the more its meat gives and
// the more it takes of the mind ----

void Minotaur(CorpseMeal& meal) {
    PrintYouMessage("cannot think clearly any more.");
    Apply(meal, Effect::Confusion, {5, 10});
    Train(meal, kPerception, 800);
}

void YoungMinotaur(CorpseMeal& meal) {
    PrintMessage("It has a strange aftertaste.");
    Lower(meal, kWillpower, 1);
    if (Random(4) == 0) Raise(meal, kPerception, 1);
    Apply(meal, Effect::Confusion, {10, 3});
}

void MinotaurWarrior(CorpseMeal& meal) {
    PrintMessage("It has a strange taste.");
    Lower(meal, kWillpower, 2);
    if (Random(3) != 0) Raise(meal, kPerception, 1);
    if (Random(4) == 0) Raise(meal, kStrength, 1);
    Apply(meal, Effect::Confusion, {10, 4});
}

void MinotaurChampion(CorpseMeal& meal) {
    PrintMessage("It has an unearthly taste.");
    Lower(meal, kWillpower, 3);
    if (Random(3) == 0) {
        Raise(meal, kPerception, 1);
        Raise(meal, kStrength, 1);
        Raise(meal, kToughness, 1);
    }
    Apply(meal, Effect::Confusion, {10, 6});
}

void MazeKing(CorpseMeal& meal) {
    PrintMessage("It has an alien taste.");
    Lower(meal, kWillpower, 4);
    if (Random(3) == 0) {
        Raise(meal, kPerception, 2);
        Raise(meal, kStrength, 1);
        Raise(meal, kToughness, 1);
    }
    Apply(meal, Effect::Confusion, {10, 8, 10});
}

void MinotaurMage(CorpseMeal& meal) {
    PrintMessage("It has an indescribable taste.");
    Lower(meal, kToughness, 4);
    if (Random(2) == 0) {
        Raise(meal, kMana, 3);
        Raise(meal, kPerception, 3);
    }
    Apply(meal, Effect::Confusion, {20, 10, 20});
}

void MinotaurLord(CorpseMeal& meal) {
    PrintMessage("Its power turns your brain inside out!");
    Lower(meal, kWillpower, 6);
    if (Random(2) == 0) {
        Raise(meal, kPerception, 3);
        Raise(meal, kStrength, 2);
        Raise(meal, kToughness, 2);
    }
    Apply(meal, Effect::Confusion, {20, 12, 30});
    Corrupt(meal, {10, 100});
}

void MinotaurEmperor(CorpseMeal& meal) {
    PrintYouMessage("feel the might of chaos!");
    Lower(meal, kWillpower, 8);
    Raise(meal, kPerception, 3);
    Raise(meal, kStrength, 3);
    Raise(meal, kToughness, 3);
    Apply(meal, Effect::Confusion, {40, 24, 60});
    Corrupt(meal, {200, 10});
}

void FairyDragon(CorpseMeal& meal) {
    if (ApplyEffect(Effect::CureIllness, FromMeal(meal, {}))) PrintYouMessage("feel healthy again.");
    if (!IsConfused()) PrintYouMessage("lose your bearings.");
    Apply(meal, Effect::Confusion, {6, 10});
}

void Priest(CorpseMeal&) {
    PrintYouMessage("are a cannibal!");
    GrantIntrinsic(kCursed | kDoomed);
}

void WarRabbit(CorpseMeal& meal) {
    PrintYouMessage("feel aggressive.");
    for (const int a : {kStrength, kDexterity, kToughness}) AddAttributeTraining(a);
    Train(meal, kLearning, -Dice{2, 4}.Roll());
}

void MutantWarRabbit(CorpseMeal& meal) {
    Raise(meal, kStrength, 1);
    Raise(meal, kDexterity, 1);
    Raise(meal, kToughness, 1);
    Train(meal, kLearning, -Dice{2, 4}.Roll());
}

void KingOfCats(CorpseMeal& meal) {
    PrintYouMessage("feel very agile... and very unlucky.");
    MorePrompt();
    GrantIntrinsic(kDoomed);
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(6), .attribute = kDexterity}));
}

// A sage's learning passes to whoever eats him, unless his flesh has gone off.
void DarkSage(CorpseMeal& meal) {
    const bool literate = SkillSlot(kSkillLiteracy) != -1;
    if (IsCursedMeat(meal)) {
        if (!literate) return;
        ModifySkill(kSkillLiteracy, -Dice{5, 5}.Roll(), 0);
        PrintYouMessage("find it harder to read and write.");
        return;
    }
    if (literate) {
        PrintMessage("Your eyes flash.");
        return;
    }
    PrintYouMessage("suddenly know how to read and write!");
    if (IsBlessed(meal)) Raise(meal, kLearning, 1);
    LearnSkill(kSkillLiteracy, 20 + Random(20));
}

void RatlingAgitator(CorpseMeal&) {
    PrintYouMessage("are fed up with law and order.");
    ChangeAlignment(-1000);
}

void RatlingGuard(CorpseMeal&) {
    PrintYouMessage("feel responsible.");
    ChangeAlignment(250);
}

void Undead(CorpseMeal& meal) {
    PrintYouMessage("shudder at the carrion, but it gives you strength.");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kToughness}));
    ChangeAlignment(-500);
}

// ---- Dragons: a greater dragon gives what the lesser ones of its colour give
// and more ----

void RedDragon(CorpseMeal&) {
    PrintYouMessage("feel a fire in your stomach.");
    GrantIntrinsic(kResistFire);
}
void AncientRedDragon(CorpseMeal& meal) {
    Raise(meal, kStrength, 1);
    RedDragon(meal);
}
void GreatRedWyrm(CorpseMeal& meal) {
    Raise(meal, kMana, 1);
    AncientRedDragon(meal);
}
void ChaosWyrm(CorpseMeal& meal) {
    PrintMessage("It tastes of pure evil.");
    Corrupt(meal, Dice::Fixed(2500));
    GreatRedWyrm(meal);
}

void BlueDragon(CorpseMeal&) {
    PrintMessage("A jolt runs through your body.");
    GrantIntrinsic(kResistShock);
}
void AncientBlueDragon(CorpseMeal& meal) {
    Raise(meal, kDexterity, 1);
    BlueDragon(meal);
}
void GreatBlueWyrm(CorpseMeal& meal) {
    Raise(meal, kPerception, 1);
    AncientBlueDragon(meal);
}
void AncientBlueWyrm(CorpseMeal& meal) {
    Raise(meal, kDexterity, 5);
    Raise(meal, kMana, 5);
    Raise(meal, kToughness, 5);
    GrantIntrinsic(kImmuneShock);
    GreatBlueWyrm(meal);
}

void BlackDragon(CorpseMeal&) {
    PrintMessage("Your throat burns.");
    GrantIntrinsic(kResistAcid);
}
void AncientBlackDragon(CorpseMeal& meal) {
    Raise(meal, kWillpower, 1);
    BlackDragon(meal);
}
void GreatBlackWyrm(CorpseMeal& meal) {
    Raise(meal, kToughness, 1);
    AncientBlackDragon(meal);
}

void WhiteDragon(CorpseMeal&) {
    PrintYouMessage("feel very cold.");
    GrantIntrinsic(kResistCold);
}
void AncientWhiteDragon(CorpseMeal& meal) {
    Raise(meal, kToughness, 1);
    WhiteDragon(meal);
}
void GreatWhiteWyrm(CorpseMeal& meal) {
    Raise(meal, kCharisma, 1);
    AncientWhiteDragon(meal);
}

// ---- Unicorns and chaos ----

void Unicorn(const char* sentence, int alignment) {
    PrintMessage("%s", sentence);
    RevokeIntrinsic(kLucky | kFated);
    GrantIntrinsic(kCursed | kDoomed);
    ChangeAlignment(alignment);
}
void WhiteUnicorn(CorpseMeal&) { Unicorn("You feel that you have done something terribly wrong.", -4000); }
void GreatWhiteUnicorn(CorpseMeal&) { Unicorn("You feel that you have done something wrong.", -8000); }

void BlackUnicorn(CorpseMeal& meal) {
    PrintMessage("Chaos fills your body.");
    Corrupt(meal, Dice::Fixed(1000 * Dice{2, 2}.Roll()));
}

void GreatBlackUnicorn(CorpseMeal& meal) {
    PrintYouMessage("feel horribly corrupted.");
    Corrupt(meal, Dice::Fixed(1000 * Dice{3, 3}.Roll()));
}

void SeaSnake(CorpseMeal&) {
    GrantIntrinsic(kResistPoison);
    PrintMessage("The meat is watery.");
}

void ChaosBeing(CorpseMeal& meal) {
    PrintMessage("This flesh is distorted.");
    Corrupt(meal, Dice::Fixed(2000));
}

void AncientStoneBeast(CorpseMeal& meal) {
    PrintMessage("This meat is very tough, and corrupt.");
    Corrupt(meal, Dice::Fixed(3000));
}

void ChaosArchmage(CorpseMeal& meal) {
    PrintYouMessage("feel true chaos...");
    MorePrompt();
    PrintYouMessage("feel its power.");
    Corrupt(meal, Dice::Fixed(5000));
    Raise(meal, kMana, 12);
    AddMaxPowerPointsBonus(50);
}

void ChaosDragon(CorpseMeal& meal) {
    PrintYouMessage("feel strong...");
    MorePrompt();
    PrintYouMessage("feel mighty!");
    Raise(meal, kStrength, 10);
    Raise(meal, kToughness, 10);
    Raise(meal, kMana, 10);
    Raise(meal, kPerception, 5);
    Corrupt(meal, Dice::Fixed(8000));
}

void ChaosRat(CorpseMeal& meal) {
    PrintMessage("Oops.");
    Corrupt(meal, {2, 5});
}

void ChaosLizard(CorpseMeal& meal) {
    PrintMessage("Your aura is damaged.");
    Corrupt(meal, {10, 10});
}

void ChaosSnake(CorpseMeal& meal) {
    PrintYouMessage("feel changed for the worse.");
    Poison(meal, {3, 3}, {8, 5});
    GrantIntrinsic(kResistPoison);
    Raise(meal, kDexterity, 1);
    Apply(meal, Effect::Speed, Dice::Fixed(1));
    Corrupt(meal, {10, 200});
}

void StoneSnake(CorpseMeal& meal) {
    PrintYouMessage("feel tougher.");
    Train(meal, kToughness, 500);
}

void Cobra(CorpseMeal& meal) {
    PrintMessage("It has an unusual taste.");
    Train(meal, kToughness, 100);
}

void Viper(CorpseMeal&) {
    PrintMessage("It is very bitter.");
    if (Random(2) == 0) GrantIntrinsic(kResistPoison);
}

void Moloch(CorpseMeal& meal) {
    Raise(meal, kToughness, 1);
    Lower(meal, kDexterity, 1);
}

void GreatMoloch(CorpseMeal& meal) {
    Raise(meal, kToughness, 2);
    Raise(meal, kStrength, 1);
    Lower(meal, kDexterity, 3);
}

void MolochEmperor(CorpseMeal& meal) {
    PrintYouMessage("feel invulnerable, and dark.");
    Raise(meal, kToughness, 8);
    Raise(meal, kStrength, 6);
    Lower(meal, kDexterity, 6);
    Corrupt(meal, Dice::Fixed(2500));
    ChangeAlignment(-666);
}

void Swordsman(CorpseMeal&) { PrintYouMessage("force it down."); }

void Human(CorpseMeal& meal) {
    if (IsTrollOrOrc()) {
        PrintMessage("Yum yum!");
        return;
    }
    Swordsman(meal);
}

void GelatinousCube(CorpseMeal& meal) {
    if (HasProperty(kResistParalysis)) {
        UnpleasantTaste(meal);
        return;
    }
    PrintYouMessage("cannot move!");
    Apply(meal, Effect::Paralysis, {12, 6});
}

void PlanarDog(CorpseMeal&) {
    PrintYouMessage("feel in control of yourself.");
    GrantIntrinsic(kTeleportControl);
}

void GiantSlug(CorpseMeal&) {
    PrintMessage("It leaves a sour aftertaste.");
    GrantIntrinsic(kImmuneAcid);
}

void DarkElf(CorpseMeal& meal) {
    PrintYouMessage("have strange feelings.");
    GrantIntrinsic(kResistPoison);
    Raise(meal, kDexterity, 1);
    Lower(meal, kToughness, 1);
}

void DarkElfNoble(CorpseMeal& meal) {
    PrintYouMessage("have very strange feelings.");
    GrantIntrinsic(kResistPoison);
    Raise(meal, kDexterity, 2);
    Lower(meal, kToughness, 2);
}

void ShadowWyrm(CorpseMeal& meal) {
    PrintMessage("Your body feels unreal.");
    Lower(meal, kToughness, 2);
    Raise(meal, kDexterity, 4);
}

void Titan(CorpseMeal& meal) {
    PrintYouMessage("feel much stronger and tougher!");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kStrength}));
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kToughness}));
}

void GreatGiant(CorpseMeal& meal) {
    PrintYouMessage("feel incredibly strong!");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = {1, 3}, .attribute = kStrength}));
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = {1, 3}, .attribute = kToughness}));
}

void GiantLord(CorpseMeal& meal) {
    PrintYouMessage("feel stronger!");
    ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kStrength}));
}

void GiantChief(CorpseMeal& meal) {
    PrintMessage("This meat is fatty and juicy.");
    if (Random(2) == 0) GiantLord(meal);
}

void ElectricLizard(CorpseMeal& meal) {
    PrintMessage("It has a shocking taste.");
    GrantIntrinsic(IsBlessed(meal) && Random(8) == 0 ? kImmuneShock : kResistShock);
}

// Karma: the first of the hero's fates that can turn for the better does.
// False when none could.
bool TurnKarma() {
    if (HasIntrinsic(kDoomed)) {
        PrintYouMessage("see a bright future before you.");
        RevokeIntrinsic(kDoomed);
    } else if (HasIntrinsic(kCursed)) {
        PrintYouMessage("feel relieved.");
        RevokeIntrinsic(kCursed);
    } else if (!HasIntrinsic(kLucky)) {
        PrintYouMessage("feel lucky.");
        GrantIntrinsic(kLucky);
    } else if (!HasIntrinsic(kFated)) {
        PrintYouMessage("feel very lucky.");
        GrantIntrinsic(kFated);
    } else {
        return false;
    }
    return true;
}

void KarmaDragon(CorpseMeal&) {
    if (!TurnKarma()) PrintMessage("It tastes like stale bread.");
}

void KarmaWyrm(CorpseMeal& meal) {
    PrintYouMessage("feel power flowing through you.");
    Raise(meal, kMana, 10);
    Raise(meal, kToughness, 10);
    SetPowerPoints(MaxPowerPoints());
    TurnKarma();
}

void WaterDragon(CorpseMeal&) {
    PrintMessage("Your lungs fill with liquid.");
    GrantIntrinsic(kWaterBreathing);
}

void ClawedBeetle(CorpseMeal& meal) {
    PrintYouMessage("feel a rage rising in you.");
    Lower(meal, kWillpower, 2);
    Raise(meal, kDexterity, 1);
}

void Quickling(CorpseMeal& meal) {
    PrintYouMessage("speed up.");
    Apply(meal, Effect::Speed, {1, 3});
}

void QuicklingLord(CorpseMeal& meal) {
    PrintYouMessage("speed up.");
    Apply(meal, Effect::Speed, {1, 4, 1});
}

// Who lives fast dies young: speed, at the cost of a fifth of the years left
// to the hero.
void QuicklingNoble(CorpseMeal& meal) {
    PrintMessage("A strange thought comes to you...");
    MorePrompt();
    PrintQuotedMessage("Who lives fast dies young.");
    Apply(meal, Effect::Speed, {1, 5, 2});
    Player.MaximumAge -= Player.MaximumAge / 5;
    if (Player.MaximumAge <= Player.BaseAge) Player.MaximumAge = Player.BaseAge + 1;
}

void HugeBoar(CorpseMeal& meal) {
    PrintYouMessage("feel strength and rage.");
    Lower(meal, kWillpower, 4);
    Raise(meal, kStrength, 2);
    Raise(meal, kToughness, 1);
}

void BlackDruid(CorpseMeal& meal) {
    PrintYouMessage("have nightmarish sensations.");
    Raise(meal, kMana, 3);
    Raise(meal, kLearning, 2);
    Raise(meal, kToughness, 1);
    Lower(meal, kWillpower, 4);
    Corrupt(meal, Dice::Fixed(999));
    ChangeAlignment(-1000);
}

void Oracle(CorpseMeal& meal) {
    PrintYouMessage("gain some knowledge...");
    MorePrompt();
    PrintMessage("Your future is no longer determined.");
    RevokeIntrinsic(kLucky | kFated);
    GrantIntrinsic(kCursed | kDoomed);
    Raise(meal, kLearning, 6);
}

void Lapdog(CorpseMeal&) {
    PrintYouMessage("feel guilty.");
    GrantIntrinsic(kCursed | kDoomed);
    RevokeIntrinsic(kLucky | kFated);
}

// The corpse table: one row per monster type whose corpses exist, in type
// order; the other types have no row.
constexpr CorpseRow kCorpseRows[] = {
    {.type = 0, .body = GoblinKin},  // goblin
    {.type = 1, .body = Orc, .kin = CorpseKin::Orc},  // orc
    {.type = 2, .body = Bat},  // fruit bat
    {.type = 3, .body = TastyMeat},  // giant rat
    {.type = 4, .body = GoblinKin},  // hobgoblin
    {.type = 5, .body = Kobold},  // kobold
    {.type = 6, .body = RabidDog},  // rabid dog
    {.type = 7, .body = TastyMeat},  // wild cat
    {.type = 9, .body = SlimyMeat},  // giant toad
    {.type = 10, .body = Ant},  // giant worker ant
    {.type = 11, .body = Ant},  // giant warrior ant
    {.type = 12, .body = Ant},  // giant queen ant
    {.type = 13, .body = RottenTaste},  // gnoll
    {.type = 14, .body = Kobold, .feelsMana = true},  // kobold shaman
    {.type = 15, .body = GoblinKin},  // hobgoblin archer
    {.type = 16, .body = Zombie},  // zombie
    {.type = 17, .body = Orc, .kin = CorpseKin::Orc},  // orc warrior
    {.type = 18, .body = Bat},  // giant bat
    {.type = 19, .body = Bat},  // vampire bat
    {.type = 20, .body = Bee},  // giant queen bee
    {.type = 21, .body = Bee},  // giant warrior bee
    {.type = 22, .body = Bee},  // giant worker bee
    {.type = 23, .body = FattyMeat, .strength = {.cap = 18, .die = 100, .hits = 25}},  // ogre
    {.type = 24, .body = FattyMeat},  // black bear
    {.type = 26, .body = FireBeetle},  // fire beetle
    {.type = 27, .body = VenomousMeat},  // giant centipede
    {.type = 28, .body = GoblinKin},  // lizard man
    {.type = 29, .body = Spider},  // cave spider
    {.type = 30, .body = Ghoul},  // ghoul
    {.type = 31, .body = HillGiant},  // hill giant
    {.type = 33, .body = Hydra},  // hydra
    {.type = 34, .body = Troll},  // troll
    {.type = 35, .body = TastyMeat},  // lynx
    {.type = 36, .body = StoneGiant},  // stone giant
    {.type = 37, .body = FireGiant},  // fire giant
    {.type = 38, .body = SnowGiant},  // snow giant
    {.type = 39, .body = Ant},  // giant mantis
    {.type = 40, .body = FattyMeat},  // cave bear
    {.type = 41, .body = FoulBeast},  // filth wallower
    {.type = 42, .body = RottenBeast},  // rotting hulk
    {.type = 43, .body = Spider},  // giant spider
    {.type = 44, .body = PlanarPuma},  // planar puma
    {.type = 45, .body = Munching, .kin = CorpseKin::Doppelganger},  // doppelganger
    {.type = 46, .body = Dwarf, .kin = CorpseKin::Dwarf},  // dwarf
    {.type = 47, .body = EntOrCyclops},  // cyclops
    {.type = 48, .body = StoneCreature, .turnsToStone = true},  // rock grub
    {.type = 49, .body = StoneCreature, .turnsToStone = true},  // gargoyle
    {.type = 51, .body = EntOrCyclops},  // ent
    {.type = 52, .body = ManEater},  // man-eater
    {.type = 57, .body = RoyalGuard},  // royal guard
    {.type = 60, .body = Gorgon},  // gorgon
    {.type = 61, .body = TopQuality},  // griffon
    {.type = 62, .body = Demon},  // lesser demon
    {.type = 63, .body = Demon},  // fire demon
    {.type = 64, .body = Demon},  // greater demon
    {.type = 65, .body = Witch},  // witch
    {.type = 66, .body = Witch},  // hag
    {.type = 67, .body = BlackHurthling, .kin = CorpseKin::Hurthling},  // black hurthling
    {.type = 68, .body = Harpy},  // harpy
    {.type = 69, .body = HellHound},  // hell hound
    {.type = 70, .body = TopQuality},  // royal griffon
    {.type = 71, .body = Homunculus},  // homunculus
    {.type = 72, .body = Imp},  // imp
    {.type = 73, .body = Quasit},  // quasit
    {.type = 74, .body = InvisibleStalker},  // invisible stalker
    {.type = 75, .body = AlmostTasteless},  // jackal
    {.type = 76, .body = Fairy},  // fairy
    {.type = 77, .body = LizardOrDog},  // giant lizard
    {.type = 78, .body = LizardOrDog},  // crested lizard
    {.type = 79, .body = FireLizard},  // fire lizard
    {.type = 80, .body = Ratling},  // rat
    {.type = 81, .body = Were},  // wererat
    {.type = 82, .body = Were},  // werejackal
    {.type = 83, .body = Minotaur},  // minotaur
    {.type = 85, .body = LizardOrDog},  // thug
    {.type = 86, .body = TastyMeat},  // silver wolf
    {.type = 87, .body = SleepyBeast},  // somnolent sloth
    {.type = 88, .body = FairyDragon},  // fairy dragon
    {.type = 89, .body = LizardOrDog},  // giant raccoon
    {.type = 90, .body = LizardOrDog},  // dog
    {.type = 91, .body = LizardOrDog},  // warg
    {.type = 92, .body = Spider},  // black widow
    {.type = 95, .body = LizardOrDog},  // dwarven guard
    {.type = 96, .body = Dwarf, .kin = CorpseKin::Dwarf},  // dwarven miner
    {.type = 97, .body = Dwarf, .kin = CorpseKin::Dwarf},  // dwarven artisan
    {.type = 98, .body = DwarfChild, .kin = CorpseKin::Dwarf},  // dwarf child
    {.type = 99, .body = Priest},  // priest
    {.type = 100, .body = DwarfElder, .kin = CorpseKin::Dwarf},  // dwarf elder
    {.type = 103, .body = WarRabbit},  // war rabbit
    {.type = 104, .body = MutantWarRabbit},  // mutant war rabbit
    {.type = 107, .body = KingOfCats},  // king of cats
    {.type = 111, .body = FoulBeast},  // bog beast
    {.type = 112, .body = Were},  // werewolf
    {.type = 113, .body = AlmostTasteless},  // wolf
    {.type = 115, .body = UnpleasantSmell},  // tusker
    {.type = 118, .body = Kobold},  // large kobold
    {.type = 119, .body = Kobold},  // kobold chieftain
    {.type = 120, .body = GoblinKin},  // goblin chief
    {.type = 121, .body = Orc, .kin = CorpseKin::Orc},  // black orc
    {.type = 122, .body = Orc, .kin = CorpseKin::Orc},  // orc chieftain
    {.type = 123, .body = RottenTaste},  // gnoll warrior
    {.type = 124, .body = RottenTaste},  // gnoll chieftain
    {.type = 125, .body = FattyMeat, .strength = {.cap = 21, .die = 3, .hits = 1}, .manaDie = 4},  // ogre mage
    {.type = 126, .body = DarkSage},  // dark sage
    {.type = 129, .body = RatlingAgitator},  // ratling agitator
    {.type = 131, .body = UnpleasantTaste},  // hyena
    {.type = 132, .body = Spider},  // tarantula
    {.type = 133, .body = TastyMeat},  // cave lion
    {.type = 134, .body = Undead},  // revenant
    {.type = 135, .body = Undead},  // wraith
    {.type = 136, .body = Undead},  // spirit
    {.type = 137, .body = Undead},  // vampire
    {.type = 138, .body = RedDragon},  // young red dragon
    {.type = 139, .body = BlueDragon},  // young blue dragon
    {.type = 140, .body = BlackDragon},  // young black dragon
    {.type = 141, .body = WhiteDragon},  // young white dragon
    {.type = 142, .body = RedDragon},  // red dragon
    {.type = 143, .body = BlueDragon},  // blue dragon
    {.type = 144, .body = BlackDragon},  // black dragon
    {.type = 145, .body = WhiteDragon},  // white dragon
    {.type = 146, .body = AncientRedDragon},  // ancient red dragon
    {.type = 147, .body = AncientBlueDragon},  // ancient blue dragon
    {.type = 148, .body = AncientBlackDragon},  // ancient black dragon
    {.type = 149, .body = AncientWhiteDragon},  // ancient white dragon
    {.type = 150, .body = GreatRedWyrm},  // great red wyrm
    {.type = 151, .body = GreatBlueWyrm},  // great blue wyrm
    {.type = 152, .body = GreatBlackWyrm},  // great black wyrm
    {.type = 153, .body = GreatWhiteWyrm},  // great white wyrm
    {.type = 154, .body = FattyMeat, .strength = {.cap = 21, .die = 3, .hits = 1}},  // ogre lord
    {.type = 155, .body = WhiteUnicorn},  // white unicorn
    {.type = 156, .body = SeaSnake},  // sea snake
    {.type = 160, .body = ChaosBeing},  // tidal horror
    {.type = 161, .body = ChaosRat},  // greater chaos rat
    {.type = 165, .body = ChaosBeing},  // summoning master
    {.type = 166, .body = RedDragon},  // salamander
    {.type = 170, .body = ChaosWyrm},  // chaos wyrm
    {.type = 171, .body = StoneSnake},  // stone snake
    {.type = 174, .body = AncientStoneBeast},  // ancient stone beast
    {.type = 184, .body = Moloch},  // moloch
    {.type = 185, .body = Swordsman},  // swordsman
    {.type = 186, .body = Swordsman},  // master swordsman
    {.type = 195, .body = GelatinousCube},  // gelatinous cube
    {.type = 197, .body = ChaosRat},  // chaos rat
    {.type = 201, .body = PlanarDog},  // planar dog
    {.type = 202, .body = Munching, .kin = CorpseKin::Doppelganger},  // doppelganger prince
    {.type = 206, .body = GiantSlug},  // giant slug
    {.type = 207, .body = DarkElf},  // dark elf
    {.type = 208, .body = DarkElf},  // dark elven priest
    {.type = 209, .body = DarkElf},  // dark elven matron
    {.type = 210, .body = DarkElf},  // dark elven spider keeper
    {.type = 211, .body = GreatMoloch},  // great moloch
    {.type = 212, .body = DarkOrc, .kin = CorpseKin::Orc},  // dark orc
    {.type = 213, .body = Ratling},  // ratling scout
    {.type = 214, .body = Ratling},  // ratling warrior
    {.type = 215, .body = Ratling},  // ratling shaman
    {.type = 216, .body = ShadowWyrm},  // shadow wyrm
    {.type = 217, .body = ShadowTroll},  // shadow troll
    {.type = 218, .body = Ratling},  // ratling brute
    {.type = 222, .body = DarkElfNoble},  // dark elven lord
    {.type = 223, .body = DarkElfNoble},  // dark elven high priestess
    {.type = 224, .body = DarkOrc, .kin = CorpseKin::Orc},  // dark orc captain
    {.type = 225, .body = GoblinKin},  // bugbear
    {.type = 226, .body = Viper},  // viper
    {.type = 227, .body = Viper},  // rattlesnake
    {.type = 228, .body = Viper},  // pit viper
    {.type = 230, .body = FattyMeat, .strength = {.cap = 24, .die = 2, .hits = 1}},  // polar bear
    {.type = 231, .body = Cobra},  // cobra
    {.type = 232, .body = Cobra},  // king cobra
    {.type = 238, .body = Titan},  // titan
    {.type = 239, .body = GreatGiant},  // elder giant
    {.type = 241, .body = KarmaDragon},  // young karma dragon
    {.type = 242, .body = KarmaDragon},  // karma dragon
    {.type = 243, .body = KarmaDragon},  // elder karma dragon
    {.type = 244, .body = KarmaDragon},  // ancient karma dragon
    {.type = 245, .body = KarmaDragon},  // karma dragon hatchling
    {.type = 246, .body = ChaosLizard},  // chaos lizard
    {.type = 247, .body = GiantLord},  // snow giant lord
    {.type = 248, .body = SnowGiant},  // snow giant hunter
    {.type = 249, .body = GiantLord},  // fire giant lord
    {.type = 250, .body = GiantChief},  // hill giant chief
    {.type = 251, .body = GiantLord},  // stone giant lord
    {.type = 252, .body = Ratling},  // ratling
    {.type = 253, .body = ElectricLizard},  // electric lizard
    {.type = 254, .body = RatlingAgitator},  // ratling rabble-rouser
    {.type = 256, .body = FattyMeat},  // dire bear
    {.type = 262, .body = Fairy},  // sprite
    {.type = 268, .body = BlackUnicorn},  // black unicorn
    {.type = 271, .body = Ratling},  // ratling duelist
    {.type = 282, .body = Human},  // farmer
    {.type = 286, .body = WaterDragon},  // great water dragon
    {.type = 287, .body = WaterDragon},  // water dragonling
    {.type = 288, .body = SlimyMeat},  // eel
    {.type = 299, .body = LizardOrDog},  // hound
    {.type = 308, .body = GreatWhiteUnicorn},  // great white unicorn
    {.type = 309, .body = GreatBlackUnicorn},  // great black unicorn
    {.type = 310, .body = Human},  // bandit
    {.type = 311, .body = Human},  // robber
    {.type = 312, .body = Human},  // beggar
    {.type = 313, .body = Human},  // pickpocket
    {.type = 314, .body = Human},  // racketeer
    {.type = 315, .body = Human},  // assassin
    {.type = 322, .body = GoblinKin},  // goblin shaman
    {.type = 323, .body = GoblinKin},  // goblin archer
    {.type = 324, .body = GoblinKin},  // goblin warlord
    {.type = 329, .body = AlmostTasteless},  // sand jackal
    {.type = 339, .body = Troll},  // cave troll
    {.type = 340, .body = Troll},  // stone troll
    {.type = 341, .body = Troll},  // troll chieftain
    {.type = 343, .body = ClawedBeetle},  // clawed beetle
    {.type = 344, .body = Quickling},  // quickling
    {.type = 345, .body = QuicklingLord},  // quickling lord
    {.type = 347, .body = FattyMeat},  // brown bear
    {.type = 348, .body = FattyMeat},  // grizzly
    {.type = 349, .body = HillOrc, .kin = CorpseKin::Orc},  // hill orc
    {.type = 350, .body = HillOrcSergeant, .kin = CorpseKin::Orc},  // hill orc sergeant
    {.type = 351, .body = Human},  // barbarian
    {.type = 352, .body = Human},  // barbarian chief
    {.type = 353, .body = Human},  // outlaw chief
    {.type = 356, .body = EliteDwarf, .kin = CorpseKin::Dwarf},  // elite dwarf guard
    {.type = 357, .body = HugeBoar},  // huge boar
    {.type = 360, .body = QuicklingNoble},  // quickling king
    {.type = 361, .body = QuicklingNoble},  // quickling queen
    {.type = 362, .body = ChaosDragon},  // great chaos dragon
    {.type = 364, .body = Human},  // gang leader
    {.type = 365, .body = Human},  // gang member
    {.type = 366, .body = BlackDruid},  // black druid
    {.type = 367, .body = RatlingGuard},  // ratling guard
    {.type = 368, .body = Oracle},  // oracle
    {.type = 370, .body = FattyMeat, .strength = {.cap = 24, .die = 2, .hits = 1}},  // ogre guard
    {.type = 376, .body = Lapdog},  // lapdog
    {.type = 377, .body = AncientBlueWyrm},  // ancient blue wyrm
    {.type = 378, .body = KarmaWyrm},  // ancient karma wyrm
    {.type = 379, .body = ChaosArchmage},  // chaos archmage
    {.type = 380, .body = Human},  // killer
    {.type = 382, .body = QuicklingNoble},  // quickling bard
    {.type = 384, .body = SwampHydra},  // swamp hydra
    {.type = 389, .body = ChaosSnake},  // chaos snake
    {.type = 391, .body = FattyMeat, .strength = {.cap = 34, .die = 2, .hits = 1}},  // ogre warlord
    {.type = 394, .body = ChaosSpider},  // chaos spider
    {.type = 395, .body = WereLord},  // wolf lord
    {.type = 396, .body = MolochEmperor},  // moloch emperor
    {.type = 397, .body = DoppelgangerKing, .kin = CorpseKin::HeroDouble},  // doppelganger king
    {.type = 406, .body = WereLord},  // were-king
    {.type = 407, .body = YoungMinotaur},  // young minotaur
    {.type = 408, .body = MinotaurWarrior},  // minotaur warrior
    {.type = 409, .body = MinotaurChampion},  // minotaur champion
    {.type = 410, .body = MazeKing},  // maze king
    {.type = 411, .body = MinotaurMage},  // minotaur mage
    {.type = 412, .body = MinotaurLord},  // minotaur lord
    {.type = 413, .body = MinotaurEmperor},  // minotaur emperor
    {.type = 415, .body = Viper},  // grass snake
};

constexpr bool RowsAreInTypeOrder() {
    for (size_t i = 0; i < std::size(kCorpseRows); ++i) {
        if (kCorpseRows[i].type < 0 || kCorpseRows[i].type >= NUM_MONSTER_TYPES) return false;
        if (i > 0 && kCorpseRows[i - 1].type >= kCorpseRows[i].type) return false;
    }
    return true;
}
static_assert(RowsAreInTypeOrder(), "every corpse row names a monster type once, in type order");

// Each type's row in the table, -1 for none, made when the program is built.
constexpr std::array<int16_t, NUM_MONSTER_TYPES> kRowOfType = [] {
    std::array<int16_t, NUM_MONSTER_TYPES> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(kCorpseRows); ++i)
        index[static_cast<size_t>(kCorpseRows[i].type)] = static_cast<int16_t>(i);
    return index;
}();

const CorpseRow* RowOf(int32_t type) {
    if (type < 0 || type >= NUM_MONSTER_TYPES) return nullptr;
    const int16_t i = kRowOfType[static_cast<size_t>(type)];
    return i < 0 ? nullptr : &kCorpseRows[i];
}

// What every corpse does after its own effect: the magic of a caster, the
// stomach that gave the meat back, and the flows of mana.
void CommonTail(CorpseMeal& meal, const CorpseRow& row) {
    const bool caster = MonsterTypeCastsSpells(meal.type);
    static constexpr int kMagicDie[3] = {20, 4, 2};  // cursed, uncursed, blessed
    if (caster && Random(kMagicDie[std::clamp(meal.status, 0, 2)]) == 0) {
        PrintMessage("Magic spreads through your body.");
        AddMaxPowerPointsBonus(Dice{2, 3}.Roll());
    }
    if (meal.vomited && Player.pcst > kLeftAfterVomiting)
        Player.pcst = std::min(Player.pcst - 1, std::max(Player.pcst - kLostByVomiting, kLeftAfterVomiting));
    if ((caster && Random(6) == 0) || row.feelsMana) {
        PrintYouMessage("feel the flows of mana better.");
        ApplyEffect(Effect::GainAttribute, FromMeal(meal, {.dice = Dice::Fixed(1), .attribute = kMana}));
    }
}

}  // namespace

bool CorpseHasBody(int32_t type) { return RowOf(type) != nullptr; }

CorpseKin CorpseKinOf(int32_t type) {
    const CorpseRow* row = RowOf(type);
    return row == nullptr ? CorpseKin::None : row->kin;
}

bool CorpseTurnsToStone(int32_t type) {
    const CorpseRow* row = RowOf(type);
    return row != nullptr && row->turnsToStone;
}

int EatCorpse(Item* corpse) {
    const CorpseRow* row = RowOf(corpse->special);
    if (row == nullptr) FatalError("Trying to eat an unknown corpse type (#%d)", static_cast<int>(corpse->special));
    CorpseMeal meal{.corpse = corpse, .type = corpse->special, .row = *row, .status = corpse->status};
    row->body(meal);
    CommonTail(meal, *row);
    StatusAllDirty = 1;
    return meal.eaten ? 1 : 0;
}

}  // namespace varn
