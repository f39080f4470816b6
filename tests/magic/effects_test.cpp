// The effect table: every row through its handler, on the hero, on a monster
// and on squares, from every kind of source; the targets a row misses; and
// dice that draw as the game's dice strings do.
#include "magic/effects.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dungeon/living_level_fixture.h"
#include "dungeon/traps.h"
#include "items/item_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "core/helpers.h"
#include "core/random.h"
#include "dungeon/visibility.h"

namespace varn::test {
namespace {

// Where a case aims: the hero or the goblin, by themselves or by their
// squares, an empty square, or a monster that is gone by the time it lands.
enum class Aim { Hero, Monster, HeroSquare, MonsterSquare, EmptySquare, GoneMonster };

// The squares of the scene: a lit room of 16 x 8, the hero in it, a goblin
// to aim at, a kobold that may be the source, and a free square.
constexpr int kHeroX = 8, kHeroY = 4;
// The goblin stands two squares from the hero on his own row, with open floor between them, so its
// square is in view once the field of view is updated. The case that cures a permanent blindness
// relies on that when it expects this square to be visible again.
constexpr int kGoblinX = 10, kGoblinY = 4;
// The kobold keeps clear of the squares that the cases aim at, so an effect meant for the goblin
// or the empty square does not touch it by accident. The aggravation case does expect it to
// change, because that effect reaches beyond its target.
constexpr int kKoboldX = 14, kKoboldY = 7;
// This square and the one to its right must stay free floor: traps are laid on both, and monsters
// are raised, called or summoned here.
constexpr int kEmptyX = 4, kEmptyY = 6;
// A second goblin is put here and deleted at once, which yields an id that was once real. The
// square itself is empty again when a case runs.
constexpr int kGoneX = 12, kGoneY = 2;
// The hero starts each run with this many hit points, and the cases measure from it: healing 5
// must give 35, two one-sided dice plus 1 must give 33, and harm of 4 must leave 26.
constexpr int kHitPoints = 30;

// Counts by walking the map, since the monsters an effect creates have ids the test does not know.
// The scene holds no viper of its own, so a count of vipers is exactly what the effect put on the
// map.
int MonstersOfType(int type) {
    int n = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y)) n += m->type == type;
    return n;
}

// One row of the table below. Both functions are plain pointers, so the lambdas given for them
// cannot capture anything: they reach the scene through the global player, the map functions and
// the constants above.
struct Case {
    const char* name;
    Effect effect;
    Aim aim;
    EffectContext context;  // its source and target are filled in by the run
    // False stands for a target the effect does not take and also for an effect that found nothing
    // to change, such as curing an illness nobody has. An effect that is cut short by a limit may
    // still answer true: draining 9 power from 5 does.
    bool did;               // what ApplyEffect answers
    // Runs after the scene is laid and before the effect is applied, so it can find the goblin by
    // its square and change it, as the aggravation cases do.
    void (*prepare)();
    // What must hold afterwards; the goblin looked up again by its id.
    bool (*holds)(const Monster* goblin);
};

// GoogleTest finds this function by the type of its argument and uses it to show the parameter.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The test calls the preparation without checking for null, so a case that needs none names this
// function instead of leaving the pointer empty.
void Nothing() {}
// The room starts lit, so the light case could not tell a lit square from an untouched one without
// this. With a reach of 4 and two counted per square, the light covers two squares: x + 2 must be
// lit, while x + 5, at a distance of 10, must stay dark.
void Dark() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) SetLit(x, y, false);
}

// Dice::Fixed makes the outcomes exact, so most rows can compare with a single number; where
// chance remains, as in summoning and teleporting, they check a range or a condition. Reaches
// count two per square here too: mapping with 20 must know the square 7 below the hero, at 14, but
// not the one 12 below, at 24. Each effect needs at least one row, which a later test checks, and
// each name must be unique because it becomes part of a test's name.
const Case kCases[] = {
    {"HealsTheHero", Effect::Heal, Aim::Hero, {.dice = Dice::Fixed(5)}, true, Nothing,
     [](const Monster*) { return Player.PlayerHitPoints == kHitPoints + 5; }},
    {"HealsTheHeroOnHisSquare", Effect::Heal, Aim::HeroSquare, {.dice = {2, 1, 1}}, true, Nothing,
     [](const Monster*) { return Player.PlayerHitPoints == kHitPoints + 3; }},
    {"HealsNoMonster", Effect::Heal, Aim::Monster, {.dice = Dice::Fixed(5)}, false, Nothing,
     [](const Monster* m) { return Player.PlayerHitPoints == kHitPoints && m->hitPoints == m->maxHitPoints; }},
    {"StopsTheBleeding", Effect::StopBleeding, Aim::Hero, {}, true, [] { Player.BleedingAmount = 7; },
     [](const Monster*) { return Player.BleedingAmount == 0; }},
    {"BleedsTheHero", Effect::Bleed, Aim::Hero, {.dice = Dice::Fixed(3)}, true, [] { Player.BleedingAmount = 1; },
     [](const Monster*) { return Player.BleedingAmount == 4; }},
    {"BleedsTheGoblin", Effect::Bleed, Aim::Monster, {.dice = Dice::Fixed(3)}, true, Nothing,
     [](const Monster* m) { return m->bleeding == 3 && Player.BleedingAmount == 0; }},
    {"BleedsTheGoblinOnItsSquare", Effect::Bleed, Aim::MonsterSquare, {.dice = Dice::Fixed(3)}, true, Nothing,
     [](const Monster* m) { return m->bleeding == 3; }},
    {"BleedsNobodyOnAnEmptySquare", Effect::Bleed, Aim::EmptySquare, {.dice = Dice::Fixed(3)}, false, Nothing,
     [](const Monster* m) { return m->bleeding == 0 && Player.BleedingAmount == 0; }},
    {"BleedsNoMonsterThatIsGone", Effect::Bleed, Aim::GoneMonster, {.dice = Dice::Fixed(3)}, false, Nothing,
     [](const Monster* m) { return m->bleeding == 0 && Player.BleedingAmount == 0; }},
    {"PoisonsTheHero", Effect::Poison, Aim::Hero, {.dice = Dice::Fixed(2), .interval = Dice::Fixed(9)}, true, Nothing,
     [](const Monster*) { return Player.PoisonInterval == 9 && Player.PoisonStrength == 2; }},
    {"PoisonsNoHeroWhoResists", Effect::Poison, Aim::Hero, {.dice = Dice::Fixed(2), .interval = Dice::Fixed(9)},
     false, [] { GrantIntrinsic(kResistPoison); }, [](const Monster*) { return Player.PoisonInterval == 0; }},
    {"PoisonsTheGoblin", Effect::Poison, Aim::Monster, {.dice = Dice::Fixed(2), .interval = Dice::Fixed(9)}, true,
     Nothing, [](const Monster* m) { return m->poisonInterval == 9 && m->poisonDamage == 2; }},
    {"BlindsTheHero", Effect::Blind, Aim::Hero, {.dice = Dice::Fixed(12)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerBlind] == 12; }},
    {"BlindsTheGoblin", Effect::Blind, Aim::Monster, {.dice = Dice::Fixed(12)}, true, Nothing,
     [](const Monster* m) { return m->blindTimer == 12 && !IsBlind(); }},
    {"StunsTheHero", Effect::Stun, Aim::Hero, {.dice = Dice::Fixed(6)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerStunned] == 6; }},
    {"StunsTheGoblin", Effect::Stun, Aim::Monster, {.dice = Dice::Fixed(6)}, true, Nothing,
     [](const Monster* m) { return m->stunTimer == 6 && !IsStunned(); }},
    {"ConfusesTheHero", Effect::Confusion, Aim::Hero, {.dice = Dice::Fixed(8)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerConfused] == 8; }},
    {"ConfusesTheGoblin", Effect::Confusion, Aim::Monster, {.dice = Dice::Fixed(8)}, true, Nothing,
     [](const Monster* m) { return m->confusionTimer == 8 && !IsConfused(); }},
    {"HidesTheHero", Effect::Invisibility, Aim::Hero, {.dice = Dice::Fixed(20)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerInvisible] == 20; }},
    {"HidesTheGoblin", Effect::Invisibility, Aim::Monster, {.dice = Dice::Fixed(20)}, true, Nothing,
     [](const Monster* m) { return m->invisibleTimer == 20; }},
    {"DeafensTheHero", Effect::Deafness, Aim::Hero, {.dice = Dice::Fixed(40)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerDeaf] == 40; }},
    {"DeafensNoMonster", Effect::Deafness, Aim::Monster, {.dice = Dice::Fixed(40)}, false, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerDeaf] == 0; }},
    {"SickensTheHero", Effect::Illness, Aim::Hero, {.dice = Dice::Fixed(12)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerIll] == 12; }},
    {"MakesTheHeroDrunk", Effect::Drunkenness, Aim::Hero, {.dice = Dice::Fixed(4)}, true, Nothing,
     [](const Monster*) { return Player.AlcoholLevel == 4; }},
    {"CorruptsTheHero", Effect::Corruption, Aim::Hero, {.dice = Dice::Fixed(30)}, true, Nothing,
     [](const Monster*) { return Player.pcs > 0; }},
    {"AgesTheHero", Effect::Ageing, Aim::Hero, {.dice = Dice::Fixed(5)}, true, Nothing,
     [](const Monster*) { return Player.AddedYears == 5; }},
    {"AgesNoMonster", Effect::Ageing, Aim::Monster, {.dice = Dice::Fixed(5)}, false, Nothing,
     [](const Monster*) { return Player.AddedYears == 0; }},
    {"MakesTheHeroYounger", Effect::Youth, Aim::Hero, {.dice = Dice::Fixed(4)}, true, [] { Player.AddedYears = 10; },
     [](const Monster*) { return Player.AddedYears == 6; }},
    {"RaisesAnAttribute", Effect::GainAttribute, Aim::Hero, {.dice = Dice::Fixed(2), .attribute = kStrength}, true,
     Nothing, [](const Monster*) { return Player.CurrentAttributes[kStrength] == 16; }},
    {"RaisesNoAttributeThatIsNone", Effect::GainAttribute, Aim::Hero,
     {.dice = Dice::Fixed(2), .attribute = kAttributeCount}, false, Nothing,
     [](const Monster*) { return Player.CurrentAttributes[kStrength] == 14; }},
    {"LowersAnAttribute", Effect::LoseAttribute, Aim::Hero, {.dice = Dice::Fixed(3), .attribute = kLearning}, true,
     Nothing, [](const Monster*) { return Player.CurrentAttributes[kLearning] == 11; }},
    {"TrainsAnAttribute", Effect::TrainAttribute, Aim::Hero, {.dice = Dice::Fixed(300), .attribute = kStrength},
     true, Nothing, [](const Monster*) { return Player.AttributeTraining[kStrength] == 300; }},
    {"TakesTrainingAway", Effect::LoseTraining, Aim::Hero, {.dice = Dice::Fixed(300), .attribute = kPerception},
     true, Nothing, [](const Monster*) { return Player.AttributeTraining[kPerception] == -300; }},
    {"DrainsPower", Effect::DrainPower, Aim::Hero, {.dice = Dice::Fixed(3)}, true,
     [] {
         // The bonus raises the maximum, and the current points are then set by hand, so the
         // result does not hang on the hero's attributes: 5 less 3 leaves 2.
         Player.MaxPowerPointsBonus = 20;
         Player.PlayerPowerPoints = 5;
     },
     [](const Monster*) { return CurrentPowerPoints() == 2; }},
    {"DrainsNoPowerBelowNothing", Effect::DrainPower, Aim::Hero, {.dice = Dice::Fixed(9)}, true,
     [] {
         // Draining 9 from 5 must stop at 0 and not go to -4. Some power was still lost, so the
         // answer expected is true.
         Player.MaxPowerPointsBonus = 20;
         Player.PlayerPowerPoints = 5;
     },
     [](const Monster*) { return CurrentPowerPoints() == 0; }},
    {"StrikesThePack", Effect::DamagePack, Aim::Hero, {.dice = Dice::Fixed(-1), .element = Element::Water}, true,
     Nothing, [](const Monster*) { return true; }},
    {"TeleportsTheHero", Effect::Teleport, Aim::Hero, {}, true, Nothing,
     [](const Monster*) {
         // The landing square is drawn at random, so the check asks only that the hero has left
         // his square and stands on one that can be walked on.
         return (Player.pcx != kHeroX || Player.pcy != kHeroY) && IsPassable(Player.pcx, Player.pcy);
     }},
    {"TeleportsTheGoblin", Effect::Teleport, Aim::Monster, {}, true, Nothing,
     [](const Monster* m) {
         // The monster's own coordinates and the map must agree after the move, or later lookups
         // by square would miss it. The hero's position is checked as well, to show that the
         // effect moved its target and not him.
         return (m->x != kGoblinX || m->y != kGoblinY) && MonsterMapAt(m->x, m->y) == m &&
                Player.pcx == kHeroX && Player.pcy == kHeroY;
     }},
    // Distances on the map count two a square.
    {"LightsAroundTheHero", Effect::Light, Aim::Hero, {.dice = Dice::Fixed(4)}, true, Dark,
     [](const Monster*) { return IsLit(kHeroX + 2, kHeroY) && IsLit(kHeroX, kHeroY - 2) && !IsLit(kHeroX + 5, kHeroY); }},
    {"DarkensAroundTheHero", Effect::Darkness, Aim::Hero, {.dice = Dice::Fixed(4)}, true, Nothing,
     [](const Monster*) { return !IsLit(kHeroX + 2, kHeroY) && !IsLit(kHeroX, kHeroY) && IsLit(kHeroX + 5, kHeroY); }},
    {"FindsTheTrapsInView", Effect::DetectTraps, Aim::Hero, {.dice = Dice::Fixed(101)}, true,
     [] { PlaceFeature(kEmptyX, kEmptyY, kFeatureHiddenTrap); },
     [](const Monster*) { return FeatureAt(kEmptyX, kEmptyY) == kFeatureKnownTrap; }},
    {"FindsNoTrapWhereThereIsNone", Effect::DetectTraps, Aim::Hero, {.dice = Dice::Fixed(101)}, false, Nothing,
     [](const Monster*) { return true; }},
    {"MapsTheSquaresAround", Effect::MapArea, Aim::Hero, {.dice = Dice::Fixed(20)}, true, Nothing,
     [](const Monster*) { return IsPlaceKnown(kHeroX, kHeroY + 7) && !IsPlaceKnown(kHeroX, kHeroY + 12); }},
    {"SummonsAroundASquare", Effect::Summon, Aim::EmptySquare,
     {.dice = Dice::Fixed(3), .monsterType = kMonsterViper}, true, Nothing,
     [](const Monster*) { return MonstersOfType(kMonsterViper) >= 1 && MonstersOfType(kMonsterViper) <= 3; }},
    {"SummonsAroundTheHero", Effect::Summon, Aim::Hero, {.dice = Dice::Fixed(3), .monsterType = kMonsterViper},
     true, Nothing, [](const Monster*) { return MonstersOfType(kMonsterViper) >= 1; }},
    {"SummonsNoKindThatIsNone", Effect::Summon, Aim::Hero, {.dice = Dice::Fixed(3), .monsterType = -1}, false,
     Nothing, [](const Monster*) { return MonsterCount() == 2; }},
    {"RaisesAMonsterOnTheSquare", Effect::RaiseMonster, Aim::EmptySquare, {.monsterType = kMonsterViper}, true,
     Nothing,
     [](const Monster*) {
         // The new monster is looked up by its square because its id is unknown here. Its attitude
         // tells this effect from the calling of a companion, which creates the same kind on the
         // same square.
         const Monster* m = MonsterMapAt(kEmptyX, kEmptyY);
         return m != nullptr && m->type == kMonsterViper && m->attitude == kAttitudeAggravated;
     }},
    {"RaisesNoMonsterOnTheHero", Effect::RaiseMonster, Aim::HeroSquare, {.monsterType = kMonsterViper}, false,
     Nothing, [](const Monster*) { return MonstersOfType(kMonsterViper) == 0; }},
    {"ParalysesTheHero", Effect::Paralysis, Aim::Hero, {.dice = Dice::Fixed(7)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerParalysed] == 7; }},
    {"ParalysesTheGoblin", Effect::Paralysis, Aim::Monster, {.dice = Dice::Fixed(7)}, true, Nothing,
     [](const Monster* m) { return m->paralysisTimer == 7 && !IsParalysed(); }},
    {"HarmsTheHero", Effect::Harm, Aim::Hero, {.dice = Dice::Fixed(4)}, true, Nothing,
     [](const Monster*) { return Player.PlayerHitPoints == kHitPoints - 4; }},
    {"HarmsNoMonster", Effect::Harm, Aim::Monster, {.dice = Dice::Fixed(4)}, false, Nothing,
     [](const Monster* m) { return m->hitPoints == m->maxHitPoints && Player.PlayerHitPoints == kHitPoints; }},
    {"MakesTheHeroIll", Effect::Illness, Aim::Hero, {.dice = Dice::Fixed(40)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerIll] == 40; }},
    {"CuresTheHerosIllness", Effect::CureIllness, Aim::Hero, {}, true, [] { AddIllnessTimer(50); },
     [](const Monster*) { return !IsIll(); }},
    {"CuresNoIllnessThatIsNone", Effect::CureIllness, Aim::Hero, {}, false, Nothing,
     [](const Monster*) { return !IsIll(); }},
    {"CuresThePoison", Effect::CurePoison, Aim::Hero, {}, true, [] { AddPoison(5, 3); },
     [](const Monster*) { return !IsPoisoned() && Player.PoisonInterval == 0; }},
    {"CuresNoPoisonThatIsNone", Effect::CurePoison, Aim::Hero, {}, false, Nothing,
     [](const Monster*) { return !IsPoisoned(); }},
    {"PutsTheHeroToSleep", Effect::Sleep, Aim::Hero, {.dice = Dice::Fixed(5)}, true, Nothing,
     [](const Monster*) { return Player.ConditionTimers[kTimerAsleep] == 5; }},
    {"PutsTheGoblinToSleep", Effect::Sleep, Aim::Monster, {.dice = Dice::Fixed(5)}, true, Nothing,
     [](const Monster* m) { return m->sleepTimer == 5 && !IsAsleep(); }},
    {"SpeedsTheHeroUp", Effect::Speed, Aim::Hero, {.dice = Dice::Fixed(3)}, true, [] { Player.BaseSpeed = 100; },
     [](const Monster*) { return Player.BaseSpeed == 103; }},
    {"SlowsTheHeroNoFurtherThanAStandstill", Effect::Speed, Aim::Hero, {.dice = Dice::Fixed(-500)}, true,
     [] { Player.BaseSpeed = 100; },
     [](const Monster*) { return Player.BaseSpeed == 1; }},
    {"ConfusesTheHeroForGood", Effect::Confusion, Aim::Hero, {.dice = Dice::Fixed(-1)}, true,
     [] { Player.ConditionTimers[kTimerConfused] = 30; },
     [](const Monster*) { return Player.ConditionTimers[kTimerConfused] == -1; }},
    {"CuresEvenAPermanentBlindness", Effect::CureBlindness, Aim::Hero, {}, true,
     [] { Player.ConditionTimers[kTimerBlind] = -1; },
     [](const Monster*) { return !IsBlind() && IsVisible(kGoblinX, kGoblinY); }},
    {"CuresNoHeroWhoSees", Effect::CureBlindness, Aim::Hero, {}, false, Nothing,
     [](const Monster*) { return !IsBlind(); }},
    {"RestoresPower", Effect::RestorePower, Aim::Hero, {.dice = Dice::Fixed(3)}, true,
     [] {
         // The maximum has to leave room above 8, or the 3 points restored to 5 would be cut off.
         // The next case starts at the maximum and expects false, as nothing can be added there.
         Player.MaxPowerPointsBonus = 20;
         Player.PlayerPowerPoints = 5;
     },
     [](const Monster*) { return CurrentPowerPoints() == 8; }},
    {"RestoresNoPowerAboveTheMaximum", Effect::RestorePower, Aim::Hero, {.dice = Dice::Fixed(3)}, false,
     [] { Player.PlayerPowerPoints = MaxPowerPoints(); },
     [](const Monster*) { return CurrentPowerPoints() == MaxPowerPoints(); }},
    {"NourishesTheHero", Effect::Nourish, Aim::Hero, {.dice = Dice::Fixed(500)}, true, [] { Player.pcst = 100; },
     [](const Monster*) { return Player.pcst == 600; }},
    {"NourishesNoFurtherThanTheSatiationsCeiling", Effect::Nourish, Aim::Hero, {.dice = Dice::Fixed(500)}, true,
     [] { Player.pcst = kSatiationCeiling - 100; }, [](const Monster*) { return Player.pcst == kSatiationCeiling; }},
    {"NourishesNoFurtherThanTheIntRange", Effect::Nourish, Aim::Hero, {.dice = Dice::Fixed(500)}, true,
     [] { Player.pcst = INT32_MAX - 100; }, [](const Monster*) { return Player.pcst == INT32_MAX; }},
    {"PurifiesTheHero", Effect::Purify, Aim::Hero, {.dice = Dice::Fixed(40)}, true, [] { Player.pcs = 100; },
     [](const Monster*) { return Player.pcs == 60; }},
    {"AggravatesTheLevel", Effect::Aggravate, Aim::Hero, {.dice = Dice::Fixed(120)}, true,
     [] { MonsterMapAt(kGoblinX, kGoblinY)->attitude = kAttitudeStandard; },
     [](const Monster* m) {
         // Only the hero is the target, yet both monsters must turn hostile and the goblin must
         // also be told to plan anew. The counter takes the value of the dice, 120.
         return AggravationCounterRuns() && AggravationCounter() == 120 && m->attitude == kAttitudeAggravated &&
                m->replan == 1 && MonsterMapAt(kKoboldX, kKoboldY)->attitude == kAttitudeAggravated;
     }},
    {"AggravatesNoPeacefulMonster", Effect::Aggravate, Aim::Hero, {.dice = Dice::Fixed(120)}, true,
     [] { MonsterMapAt(kGoblinX, kGoblinY)->attitude = kAttitudePeaceful; },
     [](const Monster* m) { return m->attitude == kAttitudePeaceful && AggravationCounter() == 120; }},
    {"AggravatesForGoodWhatRunsForGood", Effect::Aggravate, Aim::Hero, {.dice = Dice::Fixed(120)}, true,
     [] { AggravationCounter() = -1; }, [](const Monster*) { return AggravationCounter() == -1; }},
    {"CallsACompanionOnTheSquare", Effect::CallCompanion, Aim::EmptySquare, {.monsterType = kMonsterViper}, true,
     Nothing,
     [](const Monster*) {
         // Same square and kind as in the case that raises a monster; here the attitude must be
         // that of a companion.
         const Monster* m = MonsterMapAt(kEmptyX, kEmptyY);
         return m != nullptr && m->type == kMonsterViper && m->attitude == kAttitudeCompanion;
     }},
    {"CallsNoCompanionOntoTheGoblin", Effect::CallCompanion, Aim::MonsterSquare, {.monsterType = kMonsterViper},
     false, Nothing, [](const Monster*) { return MonstersOfType(kMonsterViper) == 0; }},
    // Fire through his armour and resistance: a hero who resists it is spared.
    {"HarmsTheHeroWithFireHeResists", Effect::Harm, Aim::Hero, {.dice = Dice::Fixed(4), .element = Element::Fire},
     true, [] { GrantIntrinsic(kResistFire); }, [](const Monster*) { return Player.PlayerHitPoints > kHitPoints - 4; }},
};

// Every kind of source; the monster is the kobold of the scene, the item a
// torch by its type and id.
constexpr SourceKind kSourceKinds[] = {SourceKind::Nobody, SourceKind::Hero, SourceKind::Monster,
                                        SourceKind::Trap,   SourceKind::Pool, SourceKind::Feature,
                                        SourceKind::Item};

// The level fixture supplies the test class and the second base supplies GetParam, so one scene
// can serve the whole table. Tests that use the scene through a derived class without parameters
// must not call GetParam.
class EffectRowTest : public LivingLevelTest, public ::testing::WithParamInterface<Case> {
protected:
    // GoogleTest calls this before the test body, and the body calls it again for each source, so
    // it must rebuild the whole scene and may not rely on anything left from the run before.
    void SetUp() override {
        // The base must come first: the cases also lean on starting values that are not set here,
        // such as the attributes of 14 that become 16 when raised by 2 and 11 when lowered by 3.
        LivingLevelTest::SetUp();
        // Ten rows of eighteen squares begin as solid wall. The loop then opens rows 1 to 8
        // between their end walls, which leaves floor at x 1 to 16 and y 1 to 8.
        std::vector<std::string> rows(10, std::string(18, '#'));
        for (int y = 1; y <= 8; ++y) rows[y] = "#" + std::string(16, '.') + "#";
        LayFixture(rows);
        // The current and the last position are set together, so no square from an earlier run
        // remains as the place the hero came from.
        Player.pcx = Player.LastPlayerX = kHeroX;
        Player.pcy = Player.LastPlayerY = kHeroY;
        Player.PlayerHitPoints = kHitPoints;
        // Ids are kept instead of pointers, because an effect may move or remove a monster; the
        // test looks the goblin up again after each call.
        goblinId_ = Place(kMonsterGoblin, kGoblinX, kGoblinY);
        koboldId_ = Place(kMonsterKobold, kKoboldX, kKoboldY);
        goneId_ = Place(kMonsterGoblin, kGoneX, kGoneY);
        // After this the scene holds two monsters, the number that the case with no valid kind to
        // summon expects to find unchanged.
        DeleteMonsterAt(kGoneX, kGoneY);
        // This comes last, when walls, hero and monsters are in place. Updated earlier, the view
        // would belong to an unfinished scene, and the cases that depend on sight would start from
        // the wrong squares.
        UpdateFieldOfView();
    }
    // Puts a monster on the map and gives back its id, or 0 if the pointer is null after the
    // placing; the test refuses to go on with a goblin whose id is 0.
    static int32_t Place(int type, int x, int y) {
        Monster* m = CreateMonster(type);
        // At full hit points, a later comparison of current and maximum shows whether the monster
        // was healed or harmed.
        m->hitPoints = m->maxHitPoints;
        // The pointer is handed over by address, so it is read afresh and checked for null before
        // its id is taken.
        PutMonsterAt(x, y, &m);
        return m != nullptr ? m->id : 0;
    }
    // Builds the target from the ids of the current scene, so it has to be called after SetUp; a
    // target kept from an earlier run would carry old ids.
    EffectTarget TargetOf(Aim aim) const {
        switch (aim) {
            case Aim::Hero: return EffectTarget::Hero();
            case Aim::Monster: return EffectTarget::Monster(goblinId_);
            case Aim::HeroSquare: return EffectTarget::Square(kHeroX, kHeroY);
            case Aim::MonsterSquare: return EffectTarget::Square(kGoblinX, kGoblinY);
            case Aim::EmptySquare: return EffectTarget::Square(kEmptyX, kEmptyY);
            case Aim::GoneMonster: return EffectTarget::Monster(goneId_);
        }
        // Each value of Aim returns above, so this line only gives the function a result on the
        // path after the switch.
        return {};
    }
    // A monster as source needs the id of one that exists, and the kobold provides it. The other
    // kinds are described by their kind alone.
    Source SourceOf(SourceKind kind) const {
        return kind == SourceKind::Monster ? Source::Monster(koboldId_) : Source::Of(kind);
    }
    // Set anew by each SetUp; 0 means that no monster was placed.
    int32_t goblinId_ = 0, koboldId_ = 0, goneId_ = 0;
};

// Runs one row of the table seven times, once for each kind of source, and expects the same answer
// and the same outcome each time: who causes an effect must not change what it does to its target.
TEST_P(EffectRowTest, LandsThroughItsRowFromEverySource) {
    const Case& c = GetParam();
    ASSERT_NE(goblinId_, 0);
    // The cases aimed at a vanished monster mean something only if its id finds nothing, so this
    // is made sure of before any effect is applied.
    ASSERT_EQ(FindMonsterById(goneId_), nullptr);
    for (const SourceKind kind : kSourceKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Each source meets the scene as it was.
        TearDown();
        // GoogleTest has already called SetUp once and will call TearDown once after the body.
        // Tearing down first and setting up second keeps the two in pairs through the loop.
        SetUp();
        c.prepare();
        // A copy, because the row is constant and shared by the seven runs, while source, target
        // and item are filled in for each of them.
        EffectContext context = c.context;
        context.source = SourceOf(kind);
        context.target = TargetOf(c.aim);
        if (kind == SourceKind::Item) context.item = {.type = kItemTorch, .uniqueId = 7};
        EXPECT_EQ(ApplyEffect(c.effect, context), c.did);
        // Looked up by id since the goblin may have been moved to another square. The check for
        // null must stop the test, because the conditions of many rows read the monster through
        // this pointer.
        const Monster* goblin = FindMonsterById(goblinId_);
        ASSERT_NE(goblin, nullptr);
        EXPECT_TRUE(c.holds(goblin));
        // The source is never harmed in its place.
        EXPECT_NE(FindMonsterById(koboldId_), nullptr);
    }
}

// The row's name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores, and no two rows may share one.
INSTANTIATE_TEST_SUITE_P(Rows, EffectRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EffectTableTest, EveryEffectHasOneRowWithItsOwnNameAndSomethingItTakes) {
    std::set<std::string> names;
    std::set<Effect> tried;
    // Walks the enumeration up to Count and asks that the row found for an effect carries that
    // same effect, which catches a row that is missing or out of order.
    for (int i = 0; i < static_cast<int>(Effect::Count); ++i) {
        const EffectRow& row = EffectRowOf(static_cast<Effect>(i));
        EXPECT_EQ(row.effect, static_cast<Effect>(i));
        EXPECT_NE(row.handler, nullptr) << row.name;
        // With no kind of target set, the row could not take anything it was aimed at.
        EXPECT_NE(row.takes, 0) << row.name;
        // Inserting into a set reports false for a name already there, so a duplicate is noticed
        // at the second row that uses it.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
    // Each row is tried by a case above.
    for (const Case& c : kCases) tried.insert(c.effect);
    // The set drops repeats, so its size is the number of different effects tried. An effect added
    // to the enumeration without a case in the table makes this fail.
    EXPECT_EQ(tried.size(), static_cast<size_t>(Effect::Count));
}

// The scene of the rows, for a case that needs more than one call.
class EffectSceneTest : public EffectRowTest {};

TEST_F(EffectSceneTest, TrapDetectionTellsHowManyItFound) {
    PlaceFeature(kEmptyX, kEmptyY, kFeatureHiddenTrap);
    PlaceFeature(kEmptyX + 1, kEmptyY, kFeatureHiddenTrap);
    // Starts at a value no count can have, so a call that never writes its result is noticed.
    int32_t found = -1;
    EXPECT_TRUE(ApplyEffect(Effect::DetectTraps, {.dice = Dice::Fixed(101), .found = &found}));
    EXPECT_EQ(found, 2);
    // The first call turned both hidden traps into known ones, so the second finds none: it
    // answers false and must overwrite the 2 with 0.
    EXPECT_FALSE(ApplyEffect(Effect::DetectTraps, {.dice = Dice::Fixed(101), .found = &found}));
    EXPECT_EQ(found, 0);
}

// Rolls each pair from the same seed, first through the string and then through the Dice value,
// and compares both the result and the state the generator is left in.
TEST(EffectTableTest, DiceDrawAsTheDiceStringsDo) {
    struct DiceCase {
        Dice dice;
        const char* text;
    };
    // The three numbers are the count of dice, their sides and what is added. The pairs cover a
    // positive, an absent and a negative addition, many sides, a plain number and a roll of no
    // dice.
    const DiceCase cases[] = {
        {{3, 6, 2}, "3d6+2"}, {{1, 4, 0}, "1d4"}, {{10, 1000, 0}, "10d1000"},
        {{2, 10, -1}, "2d10-1"}, {Dice::Fixed(7), "7"}, {{0, 6, 0}, "0d6"},
    };
    for (const DiceCase& c : cases) {
        // Both calls are repeated before the second roll; leaving either out there could start the
        // two rolls from different states.
        ResetRandomIndices();
        SeedRandomState(99);
        const int fromString = RollDice("%s", c.text);
        // The next number drawn shows how far the roll has advanced the generator. If Dice drew
        // once more or once less than the string does, later random events would shift even though
        // the sum was right.
        const int after = RandomBelow(1000000);
        ResetRandomIndices();
        SeedRandomState(99);
        EXPECT_EQ(c.dice.Roll(), fromString) << c.text;
        EXPECT_EQ(RandomBelow(1000000), after) << c.text << ": the same number of draws";
    }
    // A sum past the int range stops at its end instead of turning round.
    EXPECT_EQ((Dice{0, 0, INT32_MAX}.Roll()), INT32_MAX);
    // The single one-sided die gives 1, which would carry the sum one past the largest int; the
    // line above reaches that value without passing it.
    EXPECT_EQ((Dice{1, 1, INT32_MAX}.Roll()), INT32_MAX);
}

}  // namespace
}  // namespace varn::test
