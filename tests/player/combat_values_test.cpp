// The player's combat values: the attribute terms, the DV with dodge,
// alertness, two weapons and shields, the PV, the burden and surrounded rules,
// the class divisor, the rings, the warrior's armour bonus, berserking, and how
// sneak attacks and damaged weapons change the damage.
#include <gtest/gtest.h>

#include "items/item_fixture.h"
#include "player/combat_values.h"
#include "monsters/monster_stats.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"

namespace varn::test {
namespace {

// The plain blow of the right hand: one weapon, no sneak attack.
constexpr Blow kRightBlow{};

class CombatValuesTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        InitializeWeaponSkills();
        ResetAttacksReceived();
        EmptySkillSlots();
        Player.pcc = kWizard;  // no class rule of its own below
        Player.pcl = 1;
        Player.pcst = 1000;
        Player.TacticSetting = kTacticNormal;
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
    }
    void TearDown() override {
        InitializeWeaponSkills();
        ResetAttacksReceived();
        ItemTest::TearDown();
    }
    static Item* Wear(int slot, int32_t type) {
        Item* item = PlainItem(type);
        PutItemAtBodyPart(slot, item);
        return item;
    }
    static void SetAttribute(int a, int v) { Player.CurrentAttributes[a] = Player.MaxAttributes[a] = v; }
    static void Skill(int id, int v) {
        LearnSkill(id, v);
        SkillSlots[SkillSlot(id)].value = static_cast<uint8_t>(v);
    }
    // Stones in the backpack until the burden reaches the state.
    static void LoadTo(int state) {
        while (BurdenState() < state) AddItemToBackpack(PlainItem(kItemSword));
        ASSERT_EQ(BurdenState(), state);
    }
};

TEST_F(CombatValuesTest, AttributeTermsRoundDown) {
    const struct {
        int a, p, q, term;
    } cases[] = {
        {6, 12, 9, -2},  {7, 12, 9, -1},  {8, 12, 9, -1}, {9, 12, 9, 0},   {10, 12, 9, 0}, {13, 12, 9, 0},
        {14, 12, 9, 1},  {18, 12, 9, 3},  {1, 12, 9, -4}, {3, 13, 10, -4}, {99, 12, 9, 43},
    };
    for (const auto& c : cases) EXPECT_EQ(AttributeTerm(c.a, c.p, c.q), c.term) << c.a;
    EXPECT_EQ(HalvedDown(-3), -2);
    EXPECT_EQ(HalvedDown(-1), -1);
    EXPECT_EQ(HalvedDown(3), 1);

    // Dexterity 6 costs two points of DV, Strength 6 two of melee to-hit.
    EXPECT_EQ(PlayerDefenceValue(), 10);
    SetAttribute(kDexterity, 6);
    EXPECT_EQ(PlayerDefenceValue(), 8);
    SetAttribute(kStrength, 6);
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), -2);
    // Asleep, only the penalty part of Dexterity counts.
    SetAttribute(kDexterity, 18);
    EXPECT_EQ(PlayerDefenceValue(), 13);
    Player.ConditionTimers[kTimerAsleep] = 5;
    EXPECT_EQ(PlayerDefenceValue(), 10);
}

TEST_F(CombatValuesTest, DodgeStepsByClassAndLevel) {
    const struct {
        int value, cls, level, bonus;
    } cases[] = {
        {0, kWizard, 1, 0},    {1, kWizard, 1, 1},    {30, kWizard, 1, 1},   {31, kWizard, 1, 2},
        {50, kWizard, 1, 2},   {51, kWizard, 1, 3},   {65, kWizard, 1, 3},   {66, kWizard, 1, 4},
        {75, kWizard, 1, 4},   {76, kWizard, 1, 5},   {83, kWizard, 1, 5},   {84, kWizard, 1, 6},
        {90, kWizard, 1, 6},   {91, kWizard, 1, 7},   {95, kWizard, 1, 7},   {96, kWizard, 1, 8},
        {99, kWizard, 1, 8},   {100, kWizard, 1, 10}, {90, kFighter, 11, 6}, {90, kFighter, 12, 9},
        {1, kFighter, 12, 1},  {76, kAssassin, 31, 5}, {76, kAssassin, 32, 10},
    };
    for (const auto& c : cases) {
        EmptySkillSlots();
        if (c.value > 0) Skill(kSkillDodge, c.value);
        Player.pcc = c.cls;
        Player.pcl = c.level;
        EXPECT_EQ(DodgeBonus(), c.bonus) << c.value << " class " << c.cls << " level " << c.level;
    }
}

TEST_F(CombatValuesTest, AlertnessAndTheFloorOfTheDefence) {
    const struct {
        int alertness, dv;
    } cases[] = {{74, 10}, {75, 11}, {89, 11}, {90, 12}, {99, 12}, {100, 14}};
    for (const auto& c : cases) {
        EmptySkillSlots();
        Skill(kSkillAlertness, c.alertness);
        EXPECT_EQ(PlayerDefenceValue(), c.dv) << c.alertness;
    }
    Item* armour = Wear(kSlotBody, kItemPlateMail);
    armour->dv_mod = -50;
    armour->pv_mod = -7;
    EXPECT_LT(PlayerDefenceValueBase(), 0);
    EXPECT_EQ(PlayerDefenceValue(), 1) << "never below 1";
    EXPECT_EQ(PlayerProtectionValue(), -7) << "no floor";
    // A coward's tactic cannot push the DV below 1 either.
    Player.TacticSetting = kTacticBerserker;
    EXPECT_EQ(PlayerDefenceValue(), 1);
}

TEST_F(CombatValuesTest, TwoWeaponsAndShieldsInTheDefence) {
    Wear(kSlotRightHand, kItemSword);
    Item* left = Wear(kSlotLeftHand, kItemDagger);
    RaiseWeaponSkill(kWeaponSkillSwords, 12);  // DV 4
    EXPECT_EQ(PlayerDefenceValue(), 14) << "the dagger's skill gives nothing yet";
    RaiseWeaponSkill(kWeaponSkillDaggers, 11);  // DV 3
    EXPECT_EQ(PlayerDefenceValue(), 15) << "half the left weapon's DV bonus";
    EXPECT_TRUE(IsFightingWithTwoWeapons());

    // A shield's skill counts up to twice its DV modifier (at least 1), and
    // not while the hero is blind.
    DeleteItemAtBodyPart(kSlotLeftHand);
    left = Wear(kSlotLeftHand, kItemSmallShield);
    left->dv_mod = 2;
    EXPECT_FALSE(IsFightingWithTwoWeapons());
    RaiseWeaponSkill(kWeaponSkillShields, 5);  // DV 10, capped at 4
    EXPECT_EQ(PlayerDefenceValue(), 14 + 4 + 2);
    left->dv_mod = 0;
    EXPECT_EQ(PlayerDefenceValue(), 14 + 1);
    left->dv_mod = 2;
    Player.ConditionTimers[kTimerBlind] = 3;
    EXPECT_EQ(PlayerDefenceValue(), 14 + 2);
    Player.ConditionTimers[kTimerBlind] = 0;

    // A shield in the right hand: the right skill's bonus goes, the left's counts.
    DeleteItemAtBodyPart(kSlotRightHand);
    DeleteItemAtBodyPart(kSlotLeftHand);
    Wear(kSlotRightHand, kItemSmallShield)->dv_mod = 3;
    Wear(kSlotLeftHand, kItemSword);
    EXPECT_EQ(PlayerDefenceValue(), 10 + 4 + 6 + 3);
    // Two shields: the better capped bonus, once.
    DeleteItemAtBodyPart(kSlotLeftHand);
    Wear(kSlotLeftHand, kItemShield)->dv_mod = 1;
    EXPECT_EQ(PlayerDefenceValue(), 10 + 6 + 3 + 1);
}

TEST_F(CombatValuesTest, HeavyBurdenKeepsLittleOfEachValue) {
    const struct {
        int v, kept;
    } cases[] = {{40, 10}, {8, -4}, {0, -12}, {-8, -20}};
    LoadTo(kBurdenStressed);
    for (const auto& c : cases) EXPECT_EQ(BurdenedValue(c.v), c.v) << "state 3 keeps " << c.v;
    LoadTo(kBurdenOvertaxed);
    for (const auto& c : cases) EXPECT_EQ(BurdenedValue(c.v), c.kept) << c.v;

    // The melee to-hit of a hero of level 30 with Strength 30: 24 + 9 + 30/5
    // = 39, less the burden of 4, is 35 before the rule and 8 after it.
    Player.pcl = 30;
    SetAttribute(kStrength, 30);
    LoadTo(kBurdenOvertaxed);
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), 8);
}

TEST_F(CombatValuesTest, SurroundedHeroesHitLess) {
    const struct {
        int s, v, result;
    } cases[] = {{0, 30, 30}, {5, 30, 28}, {20, 30, 22}, {40, 30, 14}, {20, 100, 80}, {10, -10, -14}};
    for (const auto& c : cases) EXPECT_EQ(SurroundedValue(c.v, c.s), c.result) << c.s << " " << c.v;

    Player.pcl = 30;
    SetAttribute(kStrength, 30);
    const int free = PlayerMeleeToHitBase(kRightBlow);
    ASSERT_EQ(free, 39);
    AttacksReceived = 5;  // a wizard: (5 - 1) x 5 = 20
    EXPECT_EQ(MultipleAttackersBonus(), 20);
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), SurroundedValue(39, 20));
    Player.pcc = kFighter;  // fighters count two attackers fewer: 10
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), SurroundedValue(39 + 30 / 2 - 30 / 5, 10));
}

TEST_F(CombatValuesTest, ClassDivisorsAndTheirShareOfTheLevel) {
    const int divisors[kClassCount] = {2, 3, 3, 3, 3, 5, 4, 4, 3, 6, 3, 3, 4, 4, 6, 2, 3, 4, 5, 3};
    Player.pcl = 30;
    Wear(kSlotRightHand, kItemSword);  // keeps the monk's and beastfighter's bare-hand rules out
    for (int cls = 0; cls < kClassCount; ++cls) {
        EXPECT_EQ(ClassLevelDivisor(cls), divisors[cls]) << cls;
        Player.pcc = cls;
        const int expected = 24 + 30 / divisors[cls] + MeleeHitModAtBodyPart(kSlotRightHand);
        if (cls == kBeastfighter) {
            EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), expected / 4) << "armed, a beastfighter keeps a quarter";
        } else {
            EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), expected) << cls;
        }
    }
}

TEST_F(CombatValuesTest, TwoWeaponModifierAndSpearsAndThePairedDaggers) {
    Wear(kSlotRightHand, kItemSpear);
    const int spear = PlayerMeleeToHitBase(kRightBlow);
    EXPECT_EQ(spear, 2 + MeleeHitModAtBodyPart(kSlotRightHand));
    EXPECT_EQ(PlayerMeleeDamageBonusBase(kRightBlow), 2 + MeleeDamageMod(ItemAtBodyPart(kSlotRightHand)));
    EXPECT_EQ(PlayerMeleeToHitBase(Blow{.twoWeaponModifier = -7}), spear - 7);
    Wear(kSlotLeftHand, kItemDagger);
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), spear - 2) << "no spear bonus with the other hand full";

    DeleteItemAtBodyPart(kSlotRightHand);
    DeleteItemAtBodyPart(kSlotLeftHand);
    Item* black = Wear(kSlotRightHand, kItemBlackDagger);
    const int alone = PlayerMeleeToHitBase(kRightBlow);
    const int aloneDamage = PlayerMeleeDamageBonusBase(kRightBlow);
    Wear(kSlotLeftHand, kItemAssassinsDagger);
    EXPECT_EQ(PlayerMeleeToHitBase(kRightBlow), alone + 50);
    EXPECT_EQ(PlayerMeleeDamageBonusBase(kRightBlow), aloneDamage + 40);
    EXPECT_EQ(MeleeDamageMod(black), ItemAtBodyPart(kSlotRightHand)->me_damage_mod);
}

TEST_F(CombatValuesTest, TheBlowsHandModifierAndSneakAttackInItsToHit) {
    // The same weapon in both hands, each with its own to-hit: the blow says
    // which counts, what its attack's two-weapon modifier is and whether the
    // monster sees it coming.
    Wear(kSlotRightHand, kItemDagger)->me_attack_mod = 3;
    Wear(kSlotLeftHand, kItemDagger)->me_attack_mod = -2;
    struct Case {
        int cls, level;
        Blow blow;
        int change;  // from the plain right blow of the same hero
    };
    const Case cases[] = {
        {kWizard, 1, {.hand = kSlotLeftHand}, -5},
        {kWizard, 1, {.twoWeaponModifier = -7}, -7},
        {kWizard, 1, {.hand = kSlotLeftHand, .twoWeaponModifier = -14}, -5 - 14},
        {kWizard, 1, {.sneakAttack = true}, 4},
        {kWizard, 1, {.hand = kSlotLeftHand, .twoWeaponModifier = -6, .sneakAttack = true}, -5 - 6 + 4},
        {kWizard, 1, {.powerBlow = true}, 0},
        {kAssassin, 11, {.sneakAttack = true}, 4},
        {kAssassin, 12, {.sneakAttack = true}, 4 + 12},  // from level 12 the assassin adds his level
    };
    for (const Case& c : cases) {
        Player.pcc = c.cls;
        Player.pcl = c.level;
        EXPECT_EQ(PlayerMeleeToHitBase(c.blow) - PlayerMeleeToHitBase(kRightBlow), c.change)
            << "class " << c.cls << " level " << c.level << ", hand " << c.blow.hand << ", modifier "
            << c.blow.twoWeaponModifier << (c.blow.sneakAttack ? ", sneaking" : "");
    }
}

TEST_F(CombatValuesTest, RingsOfDamageByHandAndBlessing) {
    const struct {
        int slot, status, bonus;
    } cases[] = {
        {kSlotLeftRing, kStatusCursed, -1},  {kSlotLeftRing, kStatusUncursed, 1},  {kSlotLeftRing, kStatusBlessed, 3},
        {kSlotRightRing, kStatusCursed, -2}, {kSlotRightRing, kStatusUncursed, 3}, {kSlotRightRing, kStatusBlessed, 6},
    };
    for (const auto& c : cases) {
        for (int slot : {kSlotLeftRing, kSlotRightRing})
            if (ItemAtBodyPart(slot) != nullptr) DeleteItemAtBodyPart(slot);
        Wear(c.slot, kItemRingOfDamage)->status = c.status;
        EXPECT_EQ(RingsDamageBonus(), c.bonus) << c.slot << " " << c.status;
    }
    Wear(kSlotLeftRing, kItemRingOfTheWarrior)->me_damage_mod = 4;
    EXPECT_EQ(RingsDamageBonus(), 6 + 4);
}

TEST_F(CombatValuesTest, TheWarriorsShareOfHisArmour) {
    Player.pcc = kFighter;
    Wear(kSlotBody, kItemPlateMail)->pv_mod = 20;
    Wear(kSlotLeftHand, kItemShield)->pv_mod = 4;
    Wear(kSlotRightRing, kItemRingOfProtection)->pv_mod = 50;  // rings are no armour
    const struct {
        int level, percent, bonus;
    } cases[] = {{5, 7, 0}, {6, 7, 1}, {17, 7, 1}, {18, 15, 3}, {31, 15, 3}, {32, 25, 6}};
    for (const auto& c : cases) {
        Player.pcl = c.level;
        EXPECT_EQ(WarriorPVPercent(), c.percent) << c.level;
        EXPECT_EQ(WarriorPVBonus(), c.bonus) << c.level;
    }
    ItemAtBodyPart(kSlotBody)->pv_mod = -14;  // -10 in all: 7 % of it rounds down to -1
    Player.pcl = 6;
    EXPECT_EQ(WarriorPVBonus(), -1);
    Player.pcc = kPaladin;
    EXPECT_EQ(WarriorPVBonus(), 0);
}

TEST_F(CombatValuesTest, ProtectionFromToughnessAndCorruptions) {
    const struct {
        int toughness, pv;
    } cases[] = {{18, 0}, {19, 0}, {20, 1}, {30, 6}, {60, 20}, {99, 20}};
    for (const auto& c : cases) {
        SetAttribute(kToughness, c.toughness);
        EXPECT_EQ(PlayerProtectionValue(), c.pv) << c.toughness;
    }
    SetAttribute(kToughness, 10);
    Player.pcp = (1 << kCorruptionScales) | (1 << kCorruptionHugeSkull);
    EXPECT_EQ(PlayerProtectionValue(), 8 - 4);
}

TEST_F(CombatValuesTest, BerserkingNeedsAWeaponBareSkinAndTheTactic) {
    Player.TacticSetting = kTacticBerserker;
    EXPECT_FALSE(IsBerserking()) << "no weapon";
    Wear(kSlotLeftHand, kItemAxe);
    EXPECT_TRUE(IsBerserking());
    Wear(kSlotRightRing, kItemRingOfProtection);
    EXPECT_TRUE(IsBerserking()) << "rings do not count";
    Wear(kSlotHead, kItemLeatherCap);
    EXPECT_FALSE(IsBerserking());
    DeleteItemAtBodyPart(kSlotHead);
    Player.pcc = kMonk;
    EXPECT_FALSE(IsBerserking());
    Player.pcc = kFighter;
    Player.TacticSetting = kTacticVeryAggressive;
    EXPECT_FALSE(IsBerserking());
}

// The damage of the blow drawn from the same random sequence each time.
int SeededDamage(const Blow& blow) {
    ResetRandomIndices();
    SeedRandomState(99);
    return PlayerMeleeDamage(blow);
}

// Damage drawn twice from the same random sequence, changed between the draws.
template <class Change>
void CompareDamage(int& before, int& after, Change change) {
    before = SeededDamage(kRightBlow);
    change();
    after = SeededDamage(kRightBlow);
}

TEST_F(CombatValuesTest, SneakAttacksAndDamagedWeapons) {
    SetAttribute(kStrength, 30);  // +9: the halvings have something to halve
    Item* sword = Wear(kSlotRightHand, kItemSword);
    constexpr Blow sneak{.sneakAttack = true};
    EXPECT_EQ(SeededDamage(sneak), 2 * SeededDamage(kRightBlow));
    Player.pcc = kThief;
    Player.pcl = 12;
    EXPECT_EQ(SeededDamage(sneak), 4 * SeededDamage(kRightBlow)) << "a thief of level 12";
    int before = 0, after = 0;
    CompareDamage(before, after, [&] { sword->broken = 1; });
    EXPECT_EQ(after, std::max(1, before / 2));
    CompareDamage(before, after, [&] { sword->rusty = 1; });
    EXPECT_EQ(after, std::max(1, before / 2)) << "broken and rusty: a quarter";
    // However bad the bonus, a blow does at least 1.
    SetAttribute(kStrength, 1);
    Player.TacticSetting = kTacticCoward;
    for (int k = 0; k < 20; ++k) EXPECT_GE(PlayerMeleeDamage(kRightBlow), 1);
}

TEST_F(CombatValuesTest, BootsAndHoovesInTheKick) {
    const int hit = PlayerKickToHit();
    const int bonus = PlayerKickDamageBonus();
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(bonus, 0);
    Item* boots = Wear(kSlotBoots, kItemIronBoots);
    boots->pv_mod = 2;
    boots->me_attack_mod = 0;
    EXPECT_EQ(PlayerKickToHit(), hit + 2);
    EXPECT_EQ(PlayerKickDamageBonus(), bonus + 3);
    DeleteItemAtBodyPart(kSlotBoots);
    Wear(kSlotBoots, kItemSpikedBoots)->pv_mod = 1;
    EXPECT_EQ(PlayerKickDamageBonus(), bonus + 5);
    Player.pcp = 1 << kCorruptionHooves;
    EXPECT_EQ(PlayerKickDamageBonus(), bonus + 13);
    for (int k = 0; k < 20; ++k) {
        const int d = PlayerKickDamage();
        EXPECT_GE(d, 14);
        EXPECT_LE(d, 17);
    }
}

}  // namespace
}  // namespace varn::test
