// Damage, death and kill credit of monsters.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "behaviour_fixture.h"
#include "core/fatal.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_status.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "world/quests.h"

namespace varn::test {
namespace {

// Harm is dealt to monsters by square, with a Source that says who is to blame, and the tests
// check what follows: hit points lost, neighbours roused, things left on the floor, and the hero's
// alignment, experience and kill counts. Removing a monster and crediting the hero are separate
// steps, KillMonsterAt and PlayerKillsMonster, and a kill by the hero's own hand takes both,
// credit first. Player and the kill counters are global, so table tests reset what they compare
// before a case. Random outcomes are checked by bounds over many runs.
class MonsterDamageTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        // A lawful hero of the salamander's sign at level 1: alignment changes
        // land as they are asked for, below any cap of the band.
        Player.Birthday = 120;
        Player.pcms = 2000;
        ExperienceRemainder = 0;
    }
    static int CorpsesAt(int x, int y) {
        int n = 0;
        // The first node is a list head without an item of its own, so the condition steps to the
        // next node before the body reads one. A square without a list yields null and counts 0.
        for (ItemListNode* node = ItemsAt(x, y); node != nullptr && (node = node->next) != nullptr;)
            if (node->item->id == kItemCorpse) ++n;
        return n;
    }
};

TEST_F(MonsterDamageTest, PhysicalDamageLessProtection) {
    struct Case {
        int damage;
        int pv;
        int hpAfter;  // of 20
    };
    // Protection is subtracted and the result does not go below 0: 5 against PV 2 costs 3 and
    // leaves 17, while 3 against PV 7 or a damage of -4 changes nothing and heals nothing. INT_MAX
    // against PV -3 would overflow in a plain subtraction. An hpAfter of -1 stands for death.
    const Case cases[] = {{5, 0, 15}, {5, 2, 17}, {5, 5, 20}, {3, 7, 20}, {-4, 0, 20}, {INT_MAX, -3, -1}};
    for (const Case& c : cases) {
        Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
        m->hitPoints = m->maxHitPoints = 20;
        // The goblin's own PV is 0; the case's PV comes from extra levels.
        m->extraLevels = 5 * c.pv;
        // Kept because the monster may be gone after the blow; from here on it is looked up by id.
        const int32_t id = m->id;
        const bool died = DamageMonsterAt(10, 4, c.damage, Source::Hero());
        EXPECT_EQ(died, c.hpAfter < 0) << c.damage << " vs " << c.pv;
        if (c.hpAfter >= 0) {
            ASSERT_NE(FindMonsterById(id), nullptr);
            EXPECT_EQ(FindMonsterById(id)->hitPoints, c.hpAfter) << c.damage << " vs " << c.pv;
            DeleteMonsterAt(10, 4);
        } else {
            // A death has to clear both the monster list and the map square.
            EXPECT_EQ(FindMonsterById(id), nullptr);
            EXPECT_FALSE(MonsterAt(10, 4));
        }
    }
}

TEST_F(MonsterDamageTest, DamageThePVStopsStillWakesAmbushersNearby) {
    Monster* target = Put(kGoblin, 10, 4, kAttitudeStandard);
    target->extraLevels = 10;  // PV 2
    Monster* near = Put(kGoblin, 12, 5, kAttitudeAmbushing);
    Monster* far = Put(kGoblin, 14, 4, kAttitudeAmbushing);
    const int hp = target->hitPoints;
    // Damage equal to the PV costs no hit points, yet the ambusher two columns away is roused. The
    // one four columns away is out of reach and stays in ambush.
    EXPECT_FALSE(DamageMonsterAt(10, 4, MonsterPV(target), Source::Hero()));
    EXPECT_EQ(target->hitPoints, hp);
    EXPECT_EQ(near->attitude, kAttitudeAggravated);
    EXPECT_TRUE(near->flags & kMonsterProvoked);
    EXPECT_EQ(far->attitude, kAttitudeAmbushing);

    // A monster's breath wakes nobody.
    near->attitude = kAttitudeAmbushing;
    // The same square is harmed again with another monster as the source, so the source alone
    // decides that the neighbour sleeps on.
    DamageMonsterAt(10, 4, 1, Source::Monster(far->id));
    EXPECT_EQ(near->attitude, kAttitudeAmbushing);
}

// Callers must know that a monster stands on the square: these entry points end the program
// instead of ignoring the call.
TEST_F(MonsterDamageTest, HarmToAnEmptySquareIsAnInternalError) {
    EXPECT_TRUE(EndsProgram([] { DamageMonsterAt(5, 5, 3, Source::Hero()); }));
    EXPECT_TRUE(EndsProgram([] { DamageMonsterIgnoringPV(5, 5, 3, Source::Hero()); }));
    EXPECT_TRUE(EndsProgram([] { ElementalDamageMonsterAt(5, 5, Element::Fire, 3, Source::Hero()); }));
    EXPECT_TRUE(EndsProgram([] { ElementalDamageMonsterIgnoringPV(5, 5, Element::Cold, 3, Source::Hero()); }));
    EXPECT_TRUE(EndsProgram([] { KillMonsterAt(5, 5, Source::Hero()); }));
    EXPECT_TRUE(EndsProgram([] { PlayerKillsMonster(nullptr); }));
}

TEST_F(MonsterDamageTest, ElementsByImmunityVulnerabilityAndLevel) {
    struct Case {
        int type;
        Element element;
        int levelType;
        int damage;
        // Equal bounds ask for an exact loss; differing bounds mark the vulnerable case, whose
        // multiple is rolled.
        int lostAtLeast, lostAtMost;
        const char* message;  // nullptr: none expected
    };
    // Immunity reduces the loss to 0, and the wording of the message depends on the level type.
    // The zombie's 5 points of fire become 10 to 20, a multiple of 2 to 4. The underwater cave
    // cuts 12 points of fire to 2.
    const Case cases[] = {
        {kFireBeetle, Element::Fire, kLevelTypeOrdinary, 10, 0, 0, "withstands the fire"},
        {kFireBeetle, Element::Fire, kLevelTypeTowerFirstFloor, 10, 0, 0, "withstands the heat"},
        {kZombie, Element::Cold, kLevelTypeOrdinary, 10, 0, 0, "withstands the cold"},
        {kZombie, Element::Fire, kLevelTypeOrdinary, 5, 10, 20, "suffers terribly from the fire"},
        {kGoblin, Element::Fire, kLevelTypeOrdinary, 7, 7, 7, nullptr},
        {kGoblin, Element::Fire, kLevelTypeUnderwaterCave, 12, 2, 2, nullptr},
        {kGoblin, Element::Water, kLevelTypeOrdinary, 6, 6, 6, nullptr},
    };
    for (const Case& c : cases) {
        SetLevel(5, c.levelType);
        // The buffer is closed and opened again so that Said cannot find the message of an earlier
        // case.
        DoneMessageBuffer();
        InitializeMessageBuffer();
        Monster* m = Put(c.type, 10, 4, kAttitudeAggravated);
        // Enough hit points to outlive the largest multiple, so that the loss can be measured on
        // the living monster.
        m->hitPoints = m->maxHitPoints = 1000;
        m->extraLevels = 0;
        See(10, 4);
        ASSERT_EQ(MonsterPV(m), MonsterTypeRow(c.type).pv);
        ElementalDamageMonsterIgnoringPV(10, 4, c.element, c.damage, Source::Hero());
        // Fire on the water cave and the vulnerable's multiple work on the
        // damage with the PV in it; what lands is what remains above the PV.
        const int lost = 1000 - m->hitPoints;
        const int pv = MonsterPV(m);
        const bool scaled = c.lostAtLeast != c.lostAtMost || c.levelType == kLevelTypeUnderwaterCave;
        EXPECT_GE(lost, c.lostAtLeast) << MonsterTypeName(c.type) << " " << static_cast<int>(c.element);
        // With a multiple of 4 on damage plus PV, the loss is 4 * (5 + pv) - pv = 20 + 3 * pv,
        // which is where the allowance of 3 * pv comes from.
        EXPECT_LE(lost, scaled ? c.lostAtMost + 3 * pv : c.lostAtMost) << MonsterTypeName(c.type) << " " << static_cast<int>(c.element);
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << Messages();
        }
        DeleteMonsterAt(10, 4);
    }
}

TEST_F(MonsterDamageTest, AVulnerableMonsterMayPanicForTenToThirtyNineTurns) {
    int panics = 0;
    for (int seed = 0; seed < 50; ++seed) {
        SeedRandomState(seed);
        Monster* m = Put(kZombie, 10, 4, kAttitudeAggravated);
        m->hitPoints = m->maxHitPoints = 10000;
        // Set to attack beforehand, so a flight seen afterwards comes from the fire.
        m->tactic = kTacticAttack;
        ElementalDamageMonsterAt(10, 4, Element::Fire, 5, Source::Hero());
        EXPECT_NE(m->tactic, kTacticFlee) << "a mindless, fearless zombie never panics";
        DeleteMonsterAt(10, 4);
    }
    // A monster with a mind of its own and the same weakness does.
    int32_t vulnerable = -1;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && vulnerable < 0; ++t) {
        const MonsterType& r = MonsterTypeRow(t);
        // The first type that is vulnerable to fire, not unique, and neither fearless nor
        // mindless, the two traits that keep the zombie from panicking.
        if ((r.specialDefenses & kDefenseVulnerableFire) && !(r.specialDefenses & kDefenseUnique) &&
            !(r.mind & (kMindFearless | kMindIntel0)))
            vulnerable = t;
    }
    ASSERT_GE(vulnerable, 0);
    for (int seed = 0; seed < 200; ++seed) {
        SeedRandomState(seed);
        Monster* m = Put(vulnerable, 10, 4, kAttitudeAggravated);
        m->hitPoints = m->maxHitPoints = 10000;
        m->tactic = kTacticAttack;
        ElementalDamageMonsterAt(10, 4, Element::Fire, 5, Source::Hero());
        if (m->tactic == kTacticFlee) {
            ++panics;
            EXPECT_GE(m->tacticTimer, 10);
            EXPECT_LE(m->tacticTimer, 39);
            EXPECT_EQ(m->tacticTarget, kTargetPlayer);
        }
        DeleteMonsterAt(10, 4);
    }
    // Panic is a matter of chance: over 200 seeds it has to occur and also has to fail at least
    // once.
    EXPECT_GT(panics, 0);
    EXPECT_LT(panics, 200);
}

TEST_F(MonsterDamageTest, ANoDropMonsterStillLeavesItsCorpse) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    // The treasure flag asks for loot and the no-drops flag forbids it; the latter wins, but the
    // corpse is exempt from it.
    m->flags |= kMonsterNoDrops | kMonsterTreasure;
    KillMonsterAt(10, 4, Source::Hero(), Corpse::Certain);
    EXPECT_EQ(CorpsesAt(10, 4), 1);
    EXPECT_EQ(CountItemsAt(10, 4), 1) << "nothing but the corpse";
    EXPECT_EQ(DeathsOfType(kGoblin), 1);
    // KillMonsterAt counts the death only; the hero's own count rises through PlayerKillsMonster,
    // which is not called here.
    EXPECT_EQ(PlayerKillsOfType(kGoblin), 0) << "a death alone credits nobody";
}

TEST_F(MonsterDamageTest, TheDeathsCorpseRuleDecidesWhatTheBodyLeaves) {
    const int32_t type = FindType([](const MonsterType& r) { return r.hitDice > 0; });
    ASSERT_GE(type, 0);
    const int chance = MonsterTypeCorpseChance(type);
    ASSERT_GT(chance, 0);
    // A chance strictly between 0 and 100 is needed for the bounds of 1 to 199 corpses in 200
    // deaths to make sense.
    ASSERT_LT(chance, 100);
    struct Case {
        Corpse rule;
        int corpsesAtLeast, corpsesAtMost;    // of 200 deaths
        int poisonedAtLeast, poisonedAtMost;  // of the corpses, in percent
    };
    const Case cases[] = {
        {Corpse::ByChance, 1, 199, 0, 0},
        {Corpse::Certain, 200, 200, 0, 0},
        {Corpse::Poisoned, 1, 199, 60, 90},  // 3 in 4
    };
    for (const Case& c : cases) {
        int corpses = 0, poisoned = 0;
        for (int k = 0; k < 200; ++k) {
            Put(type, 10, 4, kAttitudeAggravated);
            KillMonsterAt(10, 4, Source::Nobody(), c.rule);
            for (ItemListNode* node = ItemsAt(10, 4); node != nullptr && (node = node->next) != nullptr;) {
                if (node->item->id != kItemCorpse) continue;
                ++corpses;
                poisoned += node->item->is_poisoned != 0;
            }
            // Cleared after each death so that no corpse is counted twice. The check comes first
            // because a death by chance may leave the square bare.
            if (HasItemsAt(10, 4)) DeleteItemsAt(10, 4);
        }
        const int rule = static_cast<int>(c.rule);
        EXPECT_GE(corpses, c.corpsesAtLeast) << rule;
        EXPECT_LE(corpses, c.corpsesAtMost) << rule;
        // The percentage is compared by cross-multiplying, which loses nothing to rounding and
        // does not divide by the corpse count. With 150 corpses, 60 percent asks for 100 *
        // poisoned >= 9000, so at least 90.
        EXPECT_GE(100 * poisoned, c.poisonedAtLeast * corpses) << rule;
        EXPECT_LE(100 * poisoned, c.poisonedAtMost * corpses) << rule;
    }
}

TEST_F(MonsterDamageTest, DeathLeavesGoldAndNothingInsideRock) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    m->gold = 77;
    KillMonsterAt(10, 4, Source::Hero());
    const Item* gold = FindTypeAt(kItemGold, 10, 4);
    ASSERT_NE(gold, nullptr);
    // A lower bound, as the drop may add gold to what the monster carried.
    EXPECT_GE(gold->quantity, 77);

    // A wall-walker dying inside rock leaves nothing there.
    PlaceTile(15, 0, kTileRock);
    Monster* ghost = CreateMonster(kGoblin);
    ghost->gold = 50;
    // Set straight into the map, as the square is rock.
    SetMonsterMapAt(15, 0, ghost);
    // Even a certain corpse is not laid down inside rock.
    KillMonsterAt(15, 0, Source::Hero(), Corpse::Certain);
    EXPECT_FALSE(HasItemsAt(15, 0));
}

TEST_F(MonsterDamageTest, TheFinalEnemysDeathEndsTheGameByAlignmentAndWeapon) {
    struct Case {
        int32_t alignment;
        bool trident;
        int32_t code;
    };
    // Alignment picks the base code, 10 for lawful, 9 for neutral and 6 for chaotic, and holding
    // the trident adds 2.
    const Case cases[] = {{2000, false, 10}, {2000, true, 12}, {0, false, 9},
                          {0, true, 11},      {-2000, false, 6}, {-2000, true, 8}};
    for (const Case& c : cases) {
        Player.pcms = c.alignment;
        Player.GameEndCode = 0;
        // The trident of the previous case would otherwise still be in the hand and change the
        // code.
        if (ItemAtBodyPart(kSlotLeftHand) != nullptr) DeleteItemAtBodyPart(kSlotLeftHand);
        if (c.trident) PutItemAtBodyPart(kSlotLeftHand, CreateItem(kItemRedRoosterTrident));
        Put(kMonsterChaosGod, 10, 4, kAttitudeAggravated);
        KillMonsterAt(10, 4, Source::Hero());
        EXPECT_EQ(Player.GameEndCode, c.code) << c.alignment << (c.trident ? " with" : " without") << " the trident";
        // Whatever the dead enemy left is removed before the next one is put on the same square.
        ClearItemMap();
    }
    // The code is global and would outlast this test.
    Player.GameEndCode = 0;
}

// The credit for a kill, as the player, his companion, his poison and others
// bring it about.
TEST_F(MonsterDamageTest, KillCreditTable) {
    enum class Killer { Hero, Companion, HerosPoison, OthersPoison };
    struct Case {
        const char* what;
        int32_t type;
        int32_t attitude;
        Killer killer;
        bool peaceOffered;
        bool experience;   // experience and score are given
        int kills;         // the player's kill count of the type afterwards
        // Alignment change in units of the victim's value v and kill experience e:
        // plus v / 60 (a lawful hero's kill of a chaotic one), minus v, minus
        // max(4e, 500) (an innocent).
        bool chaoticBonus, lawfulLoss, innocentLoss;
    };
    // Experience and the kill count are separate: a goblin that was offered peace yields no
    // experience but still counts as a kill and moves the alignment. Poison credits the hero only
    // when the victim carries the mark of his harm.
    const Case cases[] = {
        {"a goblin by the hero", kGoblin, kAttitudeAggravated, Killer::Hero, false, true, 1, true, false, false},
        {"a goblin by a companion", kGoblin, kAttitudeAggravated, Killer::Companion, false, false, 0, false, false, false},
        {"a goblin by the hero's poison", kGoblin, kAttitudeAggravated, Killer::HerosPoison, false, true, 1, true, false, false},
        {"a goblin by poison of no one", kGoblin, kAttitudeAggravated, Killer::OthersPoison, false, false, 0, false, false, false},
        {"a peaceful farmer by the hero", kMonsterFarmer, kAttitudePeaceful, Killer::Hero, false, true, 1, false, true, true},
        {"a goblin that was offered peace", kGoblin, kAttitudeAggravated, Killer::Hero, true, false, 1, true, false, false},
    };
    for (const Case& c : cases) {
        // Goblins recur in the table and the deaths and kills are compared with absolute numbers,
        // so the lists and tables start afresh for each case.
        ResetMonsterList();
        BuildLevelGroupTables();
        Player.ExperiencePoints = 0;
        Player.BonusPoints = 0;
        Player.pcms = 2000;
        Player.kol[Player.mdl][Player.sdl] = 0;
        ExperienceRemainder = 0;
        Monster* victim = Put(c.type, 10, 4, c.attitude);
        victim->hitPoints = 3;
        if (c.peaceOffered) victim->flags2 |= kMonster2NoExperience;
        // Both values are taken before the kill, while the victim still exists.
        const int64_t v = MonsterExperienceValue(victim);
        const int64_t e = MonsterKillExperience(victim);
        switch (c.killer) {
            case Killer::Hero:
                // The credit reads the living victim, so it has to come before the call that
                // removes it.
                PlayerKillsMonster(victim);
                KillMonsterAt(10, 4, Source::Hero());
                break;
            case Killer::Companion: {
                Monster* friend_ = Put(kJackal, 11, 4, kAttitudeCompanion);
                KillMonsterByEffect(friend_, 10, 4);
                break;
            }
            case Killer::HerosPoison:
            case Killer::OthersPoison:
                if (c.killer == Killer::HerosPoison) victim->flags |= kMonsterHarmedByPlayer;
                victim->poisonInterval = 1;
                // 50 damage at interval 1 exceeds the 3 hit points, so a single update kills, and
                // the update reports that with 1.
                victim->poisonDamage = 50;
                victim->statusMask |= kStatusPoison;
                EXPECT_EQ(UpdateMonsterStatus(victim), 1);
                break;
        }
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(MonsterAt(10, 4));
        EXPECT_EQ(DeathsOfType(c.type), 1);
        EXPECT_EQ(PlayerKillsOfType(c.type), c.kills);
        EXPECT_EQ(Player.kol[Player.mdl][Player.sdl], c.kills);
        if (c.experience) {
            EXPECT_GE(static_cast<int64_t>(Player.ExperiencePoints), e);
            // Up to 1.2 percent and one point more than e is allowed: for e = 1000 the range is
            // 1000 to 1013.
            EXPECT_LE(static_cast<int64_t>(Player.ExperiencePoints), e + e * 12 / 1000 + 1);
            EXPECT_EQ(static_cast<int64_t>(Player.BonusPoints), std::max<int64_t>(1, v));
        } else {
            EXPECT_EQ(Player.ExperiencePoints, 0u);
            EXPECT_EQ(Player.BonusPoints, 0u);
        }
        int64_t change = 0;
        // The bonus is held between 1 and 250: v = 30 gives 0 by division and is raised to 1,
        // while v = 18000 gives 300 and is cut to 250.
        if (c.chaoticBonus) change += std::min<int64_t>(250, std::max<int64_t>(1, v / 60));
        if (c.lawfulLoss) change -= std::max<int64_t>(1, v);
        // Both losses apply to the farmer. With v = 10 and e = 20 he would cost 10 for being
        // lawful and 500 for being innocent, since 4 * 20 is below the minimum, 510 in all.
        if (c.innocentLoss) change -= std::max<int64_t>(4 * e, 500);
        EXPECT_EQ(Player.pcms - 2000, change);
    }
}

TEST_F(MonsterDamageTest, TheMafiaBossWeighsByWhoseHandKilledHim) {
    struct Case {
        bool byPlayer;
        int change;
    };
    for (const Case& c : {Case{true, 250}, Case{false, 10}}) {
        Player.pcms = 2000;
        // Put back for each case, so that the quest's step to 1 is seen to happen whoever did the
        // killing.
        Player.GangQuest = 0;
        Monster* boss = Put(kMonsterMafiaBoss, 10, 4, kAttitudeAggravated);
        // Called directly, without a kill, so the alignment moves by the boss's special rule
        // alone; the boss stays on the map and is deleted below.
        MonsterDeathSpecials(boss, c.byPlayer);
        EXPECT_EQ(Player.pcms - 2000, c.change);
        EXPECT_EQ(SheriffQuest(), 1) << "the sheriff's quest moves on";
        DeleteMonsterAt(10, 4);
    }
}

TEST_F(MonsterDamageTest, AHurtShopkeeperTurnsOnWhoeverHurtHim) {
    struct Case {
        SourceKind source;  // the other monster's id with a monster source
        int32_t attitude;
        // -1 leaves the tactic unchecked.
        int32_t tactic;
    };
    const Case cases[] = {{SourceKind::Hero, kAttitudeAggravated, -1},
                          {SourceKind::Trap, kAttitudeAggravated, -1},  // the level's harm is laid to the hero
                          {SourceKind::Nobody, kAttitudePeaceful, -1},
                          {SourceKind::Monster, kAttitudePeaceful, kTacticAttack}};
    for (const Case& c : cases) {
        ResetMonsterList();
        BuildLevelGroupTables();
        Monster* other = Put(kGoblin, 7, 4, kAttitudeAggravated);
        Monster* keeper = Put(kMonsterShopkeeper, 5, 3, kAttitudePeaceful);
        keeper->tactic = kTacticWait;
        SeeEverything();
        // The keeper has to see the hero for the cases to mean anything, so this is settled before
        // the blow.
        ASSERT_TRUE(MonsterSeesPlayer(keeper));
        // A monster source needs the id of the culprit, which the kind alone does not carry.
        const Source source = c.source == SourceKind::Monster ? Source::Monster(other->id) : Source::Of(c.source);
        EXPECT_FALSE(DamageMonsterAt(5, 3, 30, source));
        EXPECT_EQ(keeper->attitude, c.attitude) << static_cast<int>(c.source);
        if (c.tactic >= 0) {
            EXPECT_EQ(keeper->tactic, c.tactic);
            // The keeper goes for the monster that hurt him and stays peaceful towards the hero.
            EXPECT_EQ(keeper->tacticTarget, other->id);
        }
    }
}

// Harm nobody did raises no alarm: a farmer dying of poison nobody gave him
// does not set the village on the hero.
TEST_F(MonsterDamageTest, DeathByNobodysPoisonRaisesNoVillageAlarm) {
    SetLevel(5, kLevelTypeVillage);
    Monster* farmer = Put(kMonsterFarmer, 10, 4, kAttitudePeaceful);
    Monster* neighbour = Put(kMonsterFarmer, 14, 4, kAttitudePeaceful);
    farmer->poisonInterval = 1;
    // Far more than a farmer's hit points, so that the first update kills him.
    farmer->poisonDamage = 1000;
    farmer->statusMask |= kStatusPoison;
    EXPECT_EQ(UpdateMonsterStatus(farmer), 1);
    EXPECT_NE(neighbour->tactic, kTacticAttack);
    EXPECT_FALSE(neighbour->flags & kMonsterInnocent);

    // Killed by the hero, the village takes up arms against him.
    Monster* victim = Put(kMonsterFarmer, 10, 4, kAttitudePeaceful);
    victim->tactic = kTacticWait;
    victim->flags2 |= kMonster2SeenByPlayer;
    int roused = 0;
    // Whether the neighbour takes up arms is random, so seeds are tried until one rouses him, 20
    // at the most.
    for (int seed = 0; seed < 20 && roused == 0; ++seed) {
        SeedRandomState(seed);
        // Reset before each try, so that an earlier alarm does not leave the victim in another
        // tactic.
        victim->tactic = kTacticWait;
        // The alarm is raised directly and the victim stays alive, so it can be repeated with the
        // next seed.
        MonsterAttackedAlarm(victim, Source::Hero());
        if (neighbour->tactic == kTacticAttack && neighbour->tacticTarget == kTargetPlayer) ++roused;
    }
    EXPECT_GT(roused, 0);
    EXPECT_TRUE(neighbour->flags & kMonsterInnocent);
}

// Every type's value is at least 1 and never overflows, whatever state the
// monster is in and however fast or slow the player is (the sanitizer build
// catches a signed overflow or a division by zero on the way).
TEST_F(MonsterDamageTest, ExperienceValueOfEveryTypeStaysInRange) {
    struct State {
        int16_t baseSpeed;
        int32_t hitPoints;
        int32_t extraLevels;
        bool invisible, blessed, slowed;
        int32_t kills;
    };
    // An ordinary monster, then one with everything near its upper end, then a weak, slowed one
    // whose type has been killed INT32_MAX times, where adding one more to the count would
    // overflow.
    const State states[] = {
        {100, 10, 0, false, false, false, 0},
        {32000, INT32_MAX, 1000000, true, true, false, 0},
        {1, 1, 0, false, false, true, INT32_MAX},
    };
    // Zero and negative speeds are included because they could upset a division by the player's
    // speed or a ratio built on it.
    for (const int playerSpeed : {-500, 0, 100, 30000}) {
        Player.BaseSpeed = static_cast<int16_t>(playerSpeed);
        for (const State& s : states)
            for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
                Monster* m = CreateMonster(t);
                m->baseSpeed = s.baseSpeed;
                m->hitPoints = m->maxHitPoints = s.hitPoints;
                m->extraLevels = s.extraLevels;
                m->invisibleTimer = s.invisible ? 10 : 0;
                m->blessTimer = s.blessed ? 10 : 0;
                m->slowTimer = s.slowed ? 10 : 0;
                PlayerKillsByType[t] = s.kills;
                const int32_t v = MonsterExperienceValue(m);
                EXPECT_GE(v, 1) << MonsterTypeName(t);
                // The experience for a kill is at least the plain value of the monster.
                EXPECT_GE(MonsterKillExperience(m), v) << MonsterTypeName(t);
                // The kill counts are global, so the extreme number is taken back before the next
                // type.
                PlayerKillsByType[t] = 0;
                DeleteMonster(&m);
            }
    }
}

TEST_F(MonsterDamageTest, PetrificationLeavesANamedStatueAndCountsNoDeath) {
    Monster* m = Put(kGoblin, 10, 4, kAttitudeAggravated);
    FormatInto(m->personalName, sizeof m->personalName, "%s", "Grubnak");
    m->flags |= kMonsterNamed;
    PetrifyMonsterAt(10, 4, Source::Hero());
    EXPECT_FALSE(MonsterAt(10, 4));
    const Item* statue = FindTypeAt(kItemStatue, 10, 4);
    ASSERT_NE(statue, nullptr);
    // The statue keeps the victim's type in special and its personal name in cname.
    EXPECT_EQ(statue->special, kGoblin);
    EXPECT_STREQ(statue->cname, "Grubnak");
    // The goblin leaves the map without passing through the death count.
    EXPECT_EQ(DeathsOfType(kGoblin), 0);
}

TEST_F(MonsterDamageTest, AFelineKillMakesTheCatRingExplode) {
    Item* ring = CreateItem(kItemRingOfTheCatKing);
    PutItemAtBodyPart(kSlotLeftRing, ring);
    // Enough for the hero to outlive the explosion, so that his loss can be measured.
    Player.PlayerHitPoints = 500;
    Monster* cat = Put(7, 10, 4, kAttitudeAggravated);  // a wild cat
    // The credit alone sets off the ring; the cat is not removed from the map.
    PlayerKillsMonster(cat);
    EXPECT_EQ(ItemAtBodyPart(kSlotLeftRing), nullptr);
    // The loss has to exceed 27, which leaves him with 472 at the most.
    EXPECT_LT(Player.PlayerHitPoints, 500 - 27);
    // The cause of death is filled in even though he survives.
    EXPECT_STRNE(DeathCause(), "");
    EXPECT_EQ(FelinesKilled(), 1);
}

}  // namespace
}  // namespace varn::test
