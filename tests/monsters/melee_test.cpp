// Close combat on the fixture room: the hero's blows and kicks with their
// questions, costs, kills and broken weapons; the monsters' blows with the
// mercy rule, poison, stings, theft, rust and disarming; monsters fighting
// each other; and the small rules the fights share.
#include <gtest/gtest.h>

#include <string>

#include "behaviour_fixture.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "core/virtual_terminal.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "monsters/game_clock.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/end_of_game.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

// Drives the close-combat routines by direct calls, with no command loop in between: a test puts
// monsters on fixed squares, sets the hero's globals by hand, strikes, and then reads hit points,
// monster list, floor and messages. Most outcomes hang on dice, so a test repeats the call until
// the effect shows or a cap runs out, and the check after the loop tells which of the two ended
// it. Player, the monster list, the item map and the key source are global, so SetUp has to bring
// them to known values and TearDown has to take the key source out again. A blow can remove a
// monster's record, which is why many tests keep its id and look it up anew.
constexpr int32_t kDwarf = kMonsterTownDwarf;      // lawful
constexpr int32_t kWorkerBee = kMonsterGiantWorkerBee;  // poisons
constexpr int32_t kWarriorBee = kMonsterGiantWarriorBee;  // poisons and dies of its sting
constexpr int32_t kSwordsman = 186;                 // strikes weapons out of hands
constexpr int32_t kRustMonster = 272;
constexpr int32_t kStoneGolem = kMonsterStoneGolem;  // PV 14

// Every test starts from the same hero: 100 hit points, normal tactic, body armour fully worn.
// Tests that need another hero change the globals after SetUp, and the tests with many rounds
// refill hit points inside their loops.
class MeleeTest : public BehaviourTest {
protected:
    // The base class goes first, so that the values set here stand over whatever it leaves behind.
    void SetUp() override {
        BehaviourTest::SetUp();
        SeeEverything();
        Player.Birthday = 7 * 30;  // Falcon: no sign changes the alignment
        Player.HitPointDivisor = 1;
        Player.MaxHitPointsBonus = 200;
        Player.PlayerHitPoints = 100;
        Player.TacticSetting = kTacticNormal;
        // Starts at 1 so that a test which finds 0 after an attack knows that the refused attack
        // itself cleared it.
        Player.ActionTookTime = 1;
        SetArmourFullyWorn(1);
        // Zeroed because the alignment test counts on finding exactly one attack on a companion.
        CompanionAttackCount = 0;
        // Every (more) the fights bring is answered; questions get the keys a
        // test queues for them.
        SetVirtualKeySource([] { QueueKeys("\\S"); });
    }
    // The source has to go before anything else is torn down. One test installs a lambda that
    // captures its own local variables by reference, and those are already gone when this runs, so
    // a late call would touch dead objects.
    void TearDown() override {
        SetVirtualKeySource({});
        BehaviourTest::TearDown();
    }
    // Puts a new item into the slot and returns it; the slot holds it from then on, so the pointer
    // is good only until a fight destroys the item. What was worn there before is deleted. Curse,
    // rust and breakage are set outright, so that no test hangs on the state a new item happens to
    // start in.
    static Item* Wield(int slot, int32_t type) {
        if (ItemAtBodyPart(slot) != nullptr) DeleteItemAtBodyPart(slot);
        Item* item = CreateItem(type);
        item->status = kStatusUncursed;
        item->rusty = item->broken = 0;
        PutItemAtBodyPart(slot, item);
        return item;
    }
    // A hero who rarely misses and fells a goblin in a blow or two.
    static void MakeMighty() {
        Player.pcl = 30;
        Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 40;
    }
    // Blows at (x, y) until the monster with the id is gone or the blows run out.
    static int StrikeUntilDead(int32_t id, int x, int y, int blows = 200) {
        int n = 0;
        // The id is asked each round instead of keeping a pointer, since the killing blow takes
        // the record away. The result is the number of blows struck; reaching `blows` does not by
        // itself tell whether the monster died.
        while (n < blows && FindMonsterById(id) != nullptr) {
            PlayerMeleeAttack(x, y);
            ++n;
        }
        return n;
    }
    // Adds up quantities, not nodes, so a stack of three counts as three. The first node of a
    // square's list is a head without a countable item: the items sit in node->next, and a null
    // list or a lone head gives 0.
    static int FloorCount(int x, int y, int32_t type) {
        int n = 0;
        for (ItemListNode* node = ItemsAt(x, y); node != nullptr && node->next != nullptr; node = node->next)
            if (node->next->item->id == type) n += node->next->item->quantity;
        return n;
    }
};

TEST_F(MeleeTest, APeacefulMonsterIsAskedAboutAndNoTakesNoTime) {
    Monster* m = Put(kGoblin, 3, 2, kAttitudePeaceful);
    // Both sums are taken before the blow, because a declined attack must leave them exactly as
    // they were.
    const int32_t slow = ActionSlowSum(), fast = ActionFastSum();
    const int hp = m->hitPoints;
    // The answer has to be in the queue before the attack is called, since the question is asked
    // and read inside that call.
    QueueKeys("n");
    const Blow declined = PlayerMeleeAttack(3, 2);
    EXPECT_TRUE(ScreenShowed("Do you really want to attack the goblin?")) << VirtualLastKeySnapshot();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_TRUE(declined.refused);
    EXPECT_EQ(ActionSlowSum(), slow) << "the declined blow's cost is not carried into the next action";
    EXPECT_EQ(ActionFastSum(), fast);
    EXPECT_EQ(m->attitude, kAttitudePeaceful);
    EXPECT_EQ(m->hitPoints, hp);

    // The declined blow left 0 here, so it is put back to 1: the check below then shows that an
    // accepted blow leaves the flag alone.
    Player.ActionTookTime = 1;
    QueueKeys("y");
    PlayerMeleeAttack(3, 2);
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_EQ(m->attitude, kAttitudeAggravated);
    EXPECT_TRUE(m->flags & kMonsterProvoked);
}

TEST_F(MeleeTest, AttackingTheInnocentCostsAlignment) {
    // Each row gives the alignment lost by one attack. A name adds 200 to the 400 of a lawful
    // peaceful monster, a chaotic one costs 250 whether peaceful or friendly, and a companion
    // costs the most.
    const struct {
        const char* what;
        int32_t type;
        int32_t attitude;
        bool named;
        int cost;
    } cases[] = {
        {"a peaceful lawful monster", kDwarf, kAttitudePeaceful, false, 400},
        {"a peaceful named lawful monster", kDwarf, kAttitudePeaceful, true, 600},
        {"a peaceful chaotic monster", kGoblin, kAttitudePeaceful, false, 250},
        {"a friendly chaotic monster", kGoblin, kAttitudeFriendly, false, 250},
        {"a lawful companion", kDwarf, kAttitudeCompanion, false, 1000},
        {"a hostile monster", kGoblin, kAttitudeAggravated, false, 0},
    };
    for (const auto& c : cases) {
        // Empties the list so that the square (3, 2) is free for the monster of the next row.
        ResetMonsterList();
        Monster* m = Put(c.type, 3, 2, c.attitude);
        if (c.named) {
            m->flags |= kMonsterNamed;
            std::snprintf(m->personalName, sizeof m->personalName, "%s", "Borin");
        }
        // Deep in the lawful band, where no cap cuts the change.
        Player.pcms = 1500;
        // Queued for each row alike, though a hostile monster brings no question. The key left
        // over in that case is thrown away after the blow, or it would answer something in a later
        // row.
        QueueKeys("y");
        PlayerMeleeAttack(3, 2);
        ClearKeyQueue();
        // The loss is measured from 1500: the companion's row must leave 500, the hostile one's
        // all 1500.
        EXPECT_EQ(1500 - Player.pcms, c.cost) << c.what;
    }
    // Only one row of the table has a companion, and the counter was zeroed in SetUp.
    EXPECT_EQ(CompanionAttackCount, 1);
}

// With a shield in each hand there is neither a weapon nor a free hand, so the attack is turned
// down before any damage and costs no time.
TEST_F(MeleeTest, TwoShieldsGiveNoBlow) {
    Wield(kSlotRightHand, kItemSmallShield);
    Wield(kSlotLeftHand, kItemShield);
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    const int hp = m->hitPoints;
    PlayerMeleeAttack(3, 2);
    EXPECT_TRUE(Said("need a weapon or a free hand to fight")) << Messages();
    EXPECT_EQ(m->hitPoints, hp);
    EXPECT_EQ(Player.ActionTookTime, 0);
}

TEST_F(MeleeTest, AKillGivesExperienceAndSometimesACorpse) {
    MakeMighty();
    Wield(kSlotRightHand, kItemSword);
    int corpses = 0;
    // Fixed seeds make the twelve fights repeatable. At 40 corpses in 100, twelve fights without
    // one come up about twice in 1000 (0.6 to the 12th), and twelve with one about twice in
    // 100000, so both bounds below leave ample room.
    for (int32_t seed = 1; seed <= 12; ++seed) {
        ResetMonsterList();
        // An older corpse on the square would otherwise be counted again for this seed.
        ClearItemMap();
        SeedRandomState(seed);
        const uint32_t before = Player.ExperiencePoints;
        const int32_t id = Put(kGiantRat, 3, 2, kAttitudeAggravated)->id;
        StrikeUntilDead(id, 3, 2);
        ASSERT_EQ(FindMonsterById(id), nullptr) << "seed " << seed;
        EXPECT_FALSE(MonsterAt(3, 2));
        EXPECT_GT(Player.ExperiencePoints, before) << "seed " << seed;
        if (FloorCount(3, 2, kItemCorpse) > 0) ++corpses;
    }
    EXPECT_TRUE(Said("kill the giant rat")) << Messages();
    EXPECT_GT(corpses, 0);
    EXPECT_LT(corpses, 12) << "a giant rat leaves its corpse 40 times in 100";
}

TEST_F(MeleeTest, KicksHitAndKill) {
    MakeMighty();
    const int32_t id = Put(kGiantRat, 3, 2, kAttitudeAggravated)->id;
    // The cap keeps the loop finite when the rat outlives the kicks; the look-up after it then
    // fails the test.
    for (int k = 0; k < 200 && FindMonsterById(id) != nullptr; ++k) KickMonster(3, 2);
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_TRUE(Said("You kick the giant rat") || Said("kick the giant rat with full force")) << Messages();
    // A peaceful one is asked about first.
    Put(kGoblin, 3, 2, kAttitudePeaceful);
    QueueKeys("n");
    KickMonster(3, 2);
    EXPECT_TRUE(ScreenShowed("Do you really want to kick the goblin?"));
    EXPECT_EQ(Player.ActionTookTime, 0);
}

// With a PV the blows rarely pass, a rusty weapon breaks 12 times in 100 hits,
// 2 in 100 when they pass; a clean one and a stone never.
TEST_F(MeleeTest, WeaponsBreakByRustAndByTheArmourTheyHit) {
    // The bands lie around the expected count in 1000 hits: 2 in 100 gives 20, inside 5 to 45, and
    // 12 in 100 gives 120, inside 80 to 170. The bands do not overlap, so a mix-up of the two
    // chances shows. A band of 0 to 0 allows not a single break.
    const struct {
        const char* what;
        int32_t weapon;
        bool rusty;
        int32_t target;
        int atLeast, atMost;  // breaks in 1000 hits
    } cases[] = {
        {"a rusty sword on a goblin", kItemSword, true, kGoblin, 5, 45},
        {"a rusty sword on a stone golem", kItemSword, true, kStoneGolem, 80, 170},
        {"a clean sword on a stone golem", kItemSword, false, kStoneGolem, 0, 0},
        {"a stone in the hand", kItemStone, false, kStoneGolem, 0, 0},
    };
    for (const auto& c : cases) {
        ResetMonsterList();
        Item* w = Wield(kSlotRightHand, c.weapon);
        Monster* m = Put(c.target, 3, 2, kAttitudeAggravated);
        m->attitude = kAttitudeAggravated;
        int hits = 0, breaks = 0;
        // Counts hits, not swings, because a miss gives the weapon no chance to break. The limit
        // of 20000 swings ends the loop if hits are too rare, and the ASSERT after it reports
        // that.
        for (int k = 0; hits < 1000 && k < 20000; ++k) {
            // The target's hit points and the weapon's rust and breakage are put back before each
            // swing, so that every hit is a trial of its own: the target does not die and a broken
            // sword does not count twice.
            m->hitPoints = m->maxHitPoints = 1000000;
            w->rusty = c.rusty;
            w->broken = 0;
            const int before = m->hitPoints;
            ClearMessages();
            Blow blow;
            MeleeAttackMonster(3, 2, blow);
            // A hit can be swallowed whole by the armour and leave the hit points unchanged; only
            // the message tells it from a miss. That is why the messages are cleared before the
            // swing.
            if (m->hitPoints < before || Said("is not hurt")) ++hits;
            DoneMessageBuffer();
            InitializeMessageBuffer();
            if (w->broken) ++breaks;
        }
        ASSERT_EQ(hits, 1000) << c.what;
        EXPECT_GE(breaks, c.atLeast) << c.what;
        EXPECT_LE(breaks, c.atMost) << c.what;
    }
}

// An ogre of one blow a turn, of so high a level that each blow lands as a
// critical: 2d8+2 at most 18 plain, up to 54 as a critical, against 30 hit points.
TEST_F(MeleeTest, APotionInTheHandShattersOneAtATime) {
    MakeMighty();
    Item* potions = Wield(kSlotRightHand, kItemPotionOfWater);
    potions->quantity = 2;
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    // Ends with the first potion lost. The goblin is refilled each time, so it is the stack and
    // not the target that gives out.
    for (int k = 0; k < 100 && potions->quantity == 2; ++k) {
        m->hitPoints = m->maxHitPoints = 100000;
        PlayerMeleeAttack(3, 2);
    }
    // Losing one of two must shrink the stack in place: the same item stays in the hand with a
    // quantity of 1.
    ASSERT_EQ(ItemAtBodyPart(kSlotRightHand), potions);
    EXPECT_EQ(potions->quantity, 1);
    EXPECT_TRUE(Said("shatters")) << Messages();
    // Cleared here so that the 1 found after the loop comes from the hand being emptied. From then
    // on `potions` may point at a deleted item, so the checks below look only at the slot.
    StatusAllDirty = 0;
    for (int k = 0; k < 100 && ItemAtBodyPart(kSlotRightHand) != nullptr; ++k) {
        m->hitPoints = m->maxHitPoints = 100000;
        PlayerMeleeAttack(3, 2);
    }
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand), nullptr) << "the last one leaves the hand empty";
    EXPECT_EQ(StatusAllDirty, 1);
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
}

// An attack that would kill stops at 1 hit point unless the hero is doomed. The first half must
// see that floor reached and never crossed, the second half must see it crossed.
TEST_F(MeleeTest, TheMercyRuleLeavesOneHitPoint) {
    Monster* m = Put(kOgre, 3, 2, kAttitudeAggravated);
    m->level = 1000;
    // With a second blow in the turn the hit points would no longer start from 30 for each blow,
    // and the numbers of this test would not hold.
    ASSERT_EQ(MonsterAttackCount(m), 1);
    int spared = 0;
    for (int turn = 0; turn < 100; ++turn) {
        // Refilled each turn so that wounds do not add up. The strongest plain blow leaves 30 - 18
        // = 12, so a result of 1 can only come from a critical that would have gone below it, at
        // worst to 30 - 54 = -24.
        Player.PlayerHitPoints = 30;
        MonsterAttacksPlayer(3, 2);
        ASSERT_GE(Player.PlayerHitPoints, 1) << "turn " << turn << "\n" << Messages();
        if (Player.PlayerHitPoints == 1) ++spared;
    }
    EXPECT_GT(spared, 0);
    // The doomed get no mercy.
    GrantIntrinsic(kDoomed);
    int killed = 0;
    for (int turn = 0; turn < 100; ++turn) {
        Player.PlayerHitPoints = 30;
        MonsterAttacksPlayer(3, 2);
        if (Player.PlayerHitPoints <= 0) ++killed;
    }
    EXPECT_GT(killed, 0);
    EXPECT_NE(std::string(DeathCause()).find("killed by a"), std::string::npos) << DeathCause();
    EXPECT_NE(std::string(DeathCause()).find("ogre"), std::string::npos) << DeathCause();
}

// The ageing touch follows every wounding blow without a roll; a blow that
// has already killed the hero must leave his death to the blow.
TEST_F(MeleeTest, TheBlowThatKillsIsWhatTheHeroDiedOf) {
    int32_t ager = -1;
    // Walks the table to its end and takes the first type with the touch, so the test follows the
    // table instead of naming a monster.
    for (int32_t t = 0; IsValidMonsterType(t) && ager < 0; ++t)
        if ((MonsterTypeRow(t).specialAttacks & kAttackAgeingTouch) != 0) ager = t;
    ASSERT_GE(ager, 0) << "no type ages with its touch";
    Monster* m = Put(ager, 3, 2, kAttitudeAggravated);
    m->level = 1000;
    const int32_t id = m->id;
    int age = PlayerAge();
    // The id is part of the condition because an attacker may be gone after its own attack.
    for (int turn = 0; turn < 200 && Player.PlayerHitPoints > 0 && FindMonsterById(id) != nullptr; ++turn) {
        // A placeholder goes in before each turn, so the cause read at the end was written by the
        // killing turn and not by an earlier one.
        SetDeathCause("%s", "nothing yet");
        Player.PlayerHitPoints = 3;
        // Taken anew each turn: blows that wound without killing do age the hero, and only the
        // last turn must leave his age alone.
        age = PlayerAge();
        MonsterAttacksPlayer(3, 2);
    }
    ASSERT_LE(Player.PlayerHitPoints, 0) << Messages();
    // rfind with position 0 looks only at the start of the text, so a result of 0 means that the
    // cause begins with these words.
    EXPECT_EQ(std::string(DeathCause()).rfind("was killed by", 0), 0u) << DeathCause();
    EXPECT_EQ(PlayerAge(), age) << "the dead hero aged no more";
}

// The hall of fame tells the end after the heroine's own pronoun: the killer
// by its kind and its article, not by its sex.
TEST_F(MeleeTest, TheKillerStandsInTheHallOfFameAsASentenceNamesIt) {
    GrantIntrinsic(kDoomed);  // no mercy
    // Heroine and orc are both female here. The line has to open with "She" for her, while the
    // killer keeps its plain type name.
    Player.PlayerGender = 1;
    Monster* m = Put(kMonsterOrc, 3, 2, kAttitudeAggravated);
    m->gender = 1;
    m->level = 1000;
    const int32_t id = m->id;
    for (int turn = 0; turn < 200 && Player.PlayerHitPoints > 0 && FindMonsterById(id) != nullptr; ++turn) {
        Player.PlayerHitPoints = 1;
        MonsterAttacksPlayer(3, 2);
    }
    ASSERT_LE(Player.PlayerHitPoints, 0) << Messages();
    EXPECT_EQ(std::string(DeathCause()), std::string("was killed by an ") + MonsterTypeName(kMonsterOrc));
    // The description is built from how the game ended, so the code for a death is set before
    // asking for the line.
    Player.GameEndCode = kGameEndDeath;
    const std::string line = HighscoreDescriptionLine();
    EXPECT_EQ(line.rfind(std::string("She was killed by an ") + MonsterTypeName(kMonsterOrc) + " on ", 0), 0u)
        << line;
}

TEST_F(MeleeTest, APoisoningTouchAlwaysPoisonsButAnOldAssassin) {
    // The same bee stings two heroes, a wizard of level 1 and an assassin of level 40; poison and
    // hit points are reset so the first leaves nothing to the second.
    for (int cls : {kWizard, kAssassin}) {
        ResetMonsterList();
        Player.pcc = cls;
        Player.pcl = cls == kAssassin ? 40 : 1;
        Player.PoisonInterval = Player.PoisonStrength = 0;
        Player.PlayerHitPoints = 100;
        Put(kWorkerBee, 3, 2, kAttitudeAggravated);
        // Stops at the first wound. Hit points below 100 prove that a sting landed, without which
        // a missing poison would say nothing about the assassin.
        for (int turn = 0; turn < 200 && Player.PlayerHitPoints == 100; ++turn) MonsterAttacksPlayer(3, 2);
        ASSERT_LT(Player.PlayerHitPoints, 100) << "the bee never stung";
        if (cls == kWizard)
            EXPECT_GT(Player.PoisonInterval, 0);
        else
            EXPECT_EQ(Player.PoisonInterval, 0) << "an assassin above level 39 takes no poison";
    }
}

TEST_F(MeleeTest, ABeeThatStingsDiesAndIsLookedUpAgain) {
    Player.PlayerHitPoints = 100;
    const uint32_t before = Player.ExperiencePoints;
    const int32_t id = Put(kWarriorBee, 3, 2, kAttitudeAggravated)->id;
    // The bee dies in the middle of its own attack, so the attack routine cannot rely on its
    // record afterwards, and neither can this loop: it passes squares and asks for the id before
    // each turn.
    for (int turn = 0; turn < 200 && FindMonsterById(id) != nullptr; ++turn) MonsterAttacksPlayer(3, 2);
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_FALSE(MonsterAt(3, 2));
    EXPECT_LT(Player.PlayerHitPoints, 100);
    EXPECT_GT(Player.ExperiencePoints, before) << "the sting's death is the hero's kill";
    EXPECT_TRUE(Said("drops dead")) << Messages();
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
}

TEST_F(MeleeTest, ADisarmedWeaponLandsOnTheFloor) {
    // The pointer is kept because the search below has to find this very sword, not just one of
    // its type.
    Item* sword = Wield(kSlotRightHand, kItemSword);
    // Out of reach of the blows, and clumsy.
    Wield(kSlotBody, kItemPlateMail)->dv_mod = 300;
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 1;
    Put(kSwordsman, 3, 2, kAttitudeAggravated);
    for (int turn = 0; turn < 300 && ItemAtBodyPart(kSlotRightHand) != nullptr; ++turn) {
        Player.PlayerHitPoints = 100;
        MonsterAttacksPlayer(3, 2);
    }
    ASSERT_EQ(ItemAtBodyPart(kSlotRightHand), nullptr) << Messages();
    EXPECT_TRUE(Said("falls from your grasp")) << Messages();
    int found = 0;
    // These nine squares are the hero's own, (2, 2), and its eight neighbours. A count of exactly
    // 1 means that the sword was neither lost nor put down twice.
    for (int x = 1; x <= 3; ++x)
        for (int y = 1; y <= 3; ++y)
            for (ItemListNode* node = ItemsAt(x, y); node != nullptr && node->next != nullptr; node = node->next)
                if (node->next->item == sword) ++found;
    EXPECT_EQ(found, 1) << "on a square next to the hero or his own";
    EXPECT_EQ(sword->unpaid, 0) << "no open shop claims it";
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
}

TEST_F(MeleeTest, AShieldTurnsBlowsAndLearnsFromThem) {
    Wield(kSlotLeftHand, kItemShield)->dv_mod = 6;
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    int blocked = 0;
    for (int k = 0; k < 400; ++k) {
        // Filled up before each roll, so that what earlier blows used of the budget cannot keep
        // later ones from teaching.
        m->trainingBudget = 255;
        MonsterMeleeHits(m);
        // ShieldBlocked is a global left by the roll just made, so it has to be read before the
        // next one.
        blocked += ShieldBlocked;
    }
    EXPECT_GT(blocked, 0);
    // Level and marks are joined so that either is proof of learning, even if a gained level has
    // left the marks at 0.
    EXPECT_GT(WeaponSkillLevel(kWeaponSkillShields) * 1000 + WeaponSkills[kWeaponSkillShields].marks, 0);
    // A berserker does not hide behind it.
    InitializeWeaponSkills();
    Player.TacticSetting = kTacticBerserker;
    for (int k = 0; k < 200; ++k) {
        MonsterMeleeHits(m);
        EXPECT_EQ(ShieldBlocked, 0);
    }
    // The skills were reset before the berserker's rolls, so a mark found here could only have
    // come from them.
    EXPECT_EQ(WeaponSkills[kWeaponSkillShields].marks, 0);
}

TEST_F(MeleeTest, RustEatsIronAndThenTheItemIsGone) {
    Item* armour = Wield(kSlotBody, kItemPlateMail);
    const Monster* m = Put(kRustMonster, 3, 2, kAttitudeAggravated);
    // Rust works in two stages: the first loop waits for the armour to become rusty, the second
    // for the rusty armour to crumble.
    for (int k = 0; k < 500 && !armour->rusty; ++k) MonsterRustsEquipment(m);
    ASSERT_TRUE(armour->rusty);
    StatusAllDirty = 0;
    // Asks the slot and not `armour`, which is no longer a valid item once it has crumbled.
    for (int k = 0; k < 500 && ItemAtBodyPart(kSlotBody) != nullptr; ++k) MonsterRustsEquipment(m);
    EXPECT_EQ(ItemAtBodyPart(kSlotBody), nullptr) << "crumbled, and the slot is empty";
    EXPECT_EQ(StatusAllDirty, 1);
    // Body armour being put on or taken off is out of reach.
    Item* again = Wield(kSlotBody, kItemPlateMail);
    SetArmourFullyWorn(0);
    // The first loop allowed 500 tries to rust worn armour; here 300 tries must leave no mark
    // while the armour is not fully worn.
    for (int k = 0; k < 300; ++k) MonsterRustsEquipment(m);
    SetArmourFullyWorn(1);
    EXPECT_EQ(again->rusty, 0);
}

// The first type of the table whose row has the bit in the chosen word.
int32_t FirstTypeWith(uint32_t MonsterType::*word, uint32_t bit) {
    // `word` picks the field of the row to test, so one search serves attacks and defences alike.
    // It gives -1 when no row has the bit, and callers must check for that before putting the
    // monster on the map.
    for (int32_t t = 0; IsValidMonsterType(t); ++t)
        if ((MonsterTypeRow(t).*word & bit) != 0) return t;
    return -1;
}

// Bare hands on an acid skin burn, and what the hero dies of is known before
// he dies of it.
TEST_F(MeleeTest, AnAcidSkinBurnsBareHands) {
    const int32_t type = FirstTypeWith(&MonsterType::specialDefenses, kDefenseAcidSkin);
    ASSERT_GE(type, 0);
    MakeMighty();
    Monster* m = Put(type, 3, 2, kAttitudeAggravated);
    for (int k = 0; k < 2000 && Player.PlayerHitPoints > 0; ++k) {
        m->hitPoints = m->maxHitPoints = 1000000;
        // At 1 hit point the first burn kills, and the loop stops there with the cause still
        // fresh. The monster is refilled so that it cannot die first.
        Player.PlayerHitPoints = 1;
        SetDeathCause("%s", "nothing yet");
        Blow blow;
        MeleeAttackMonster(3, 2, blow);
    }
    ASSERT_LE(Player.PlayerHitPoints, 0) << Messages();
    EXPECT_TRUE(Said("acid")) << Messages();
    EXPECT_NE(std::string(DeathCause()).find("acid skin"), std::string::npos) << DeathCause();
}

TEST_F(MeleeTest, ADrainAtTheLastPointOfStrengthKills) {
    const int32_t type = FirstTypeWith(&MonsterType::specialAttacks, kAttackDrainsStrength);
    ASSERT_GE(type, 0);
    Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 0;
    Put(type, 3, 2, kAttitudeAggravated);
    // Two drains take strength from 3 to 1; the next has no point left to take and must kill
    // instead.
    Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 3;
    for (int k = 0; k < 2000 && Player.PlayerHitPoints > 0; ++k) {
        // Refilled each turn so that ordinary wounds do not pile up into a death that the drain
        // has not caused.
        Player.PlayerHitPoints = 200;
        MonsterAttacksPlayer(3, 2);
        if (Player.PlayerHitPoints > 0) {
            ASSERT_GE(CurrentAttribute(kStrength), 1);
        }
    }
    ASSERT_LE(Player.PlayerHitPoints, 0) << Messages();
    EXPECT_EQ(CurrentAttribute(kStrength), 1) << "the last point is not taken, the life is";
    const std::string cause = DeathCause();
    // Two wordings are accepted, and either has to stand at the very start of the cause.
    EXPECT_TRUE(cause.find("was drained to death by") == 0 || cause.find("wasted away at the touch of") == 0) << cause;
}

// Two blessed torches frighten a bee of level 5 by 150 - 10: always.
TEST_F(MeleeTest, BeesFleeTheTorch) {
    Wield(kSlotRightHand, kItemEverburningTorch)->status = kStatusBlessed;
    Wield(kSlotLeftHand, kItemEverburningTorch)->status = kStatusBlessed;
    Monster* bee = Put(kWorkerBee, 3, 2, kAttitudeAggravated);
    bee->level = 5;
    for (int k = 0; k < 100; ++k) {
        // Cleared each turn, so the check shows that the torches worked this time and not that an
        // old confusion is still running.
        bee->confusionTimer = 0;
        MonsterAttacksPlayer(3, 2);
        ASSERT_GT(bee->confusionTimer, 0) << "turn " << k;
    }
    EXPECT_EQ(Player.PlayerHitPoints, 100) << "no bee got through the smoke";
    EXPECT_TRUE(Said("torches")) << Messages();
}

// A big attacker whose every blow is a critical strikes through the gaps and
// wears the armour down by more than it has: it is gone, the slot is empty
// and the status rows are redrawn.
TEST_F(MeleeTest, CriticalBlowsThroughTheArmourDestroyIt) {
    // Both conditions matter: the type must be able to pierce armour and be larger than small.
    int32_t type = -1;
    for (int32_t t = 0; IsValidMonsterType(t) && type < 0; ++t)
        if ((MonsterTypeRow(t).specialAttacks & kAttackPiercesArmour) != 0 && MonsterTypeSize(t) > kSizeSmall)
            type = t;
    ASSERT_GE(type, 0);
    Item* armour = Wield(kSlotBody, kItemPlateMail);
    armour->pv_mod = 2;
    Put(type, 3, 2, kAttitudeAggravated)->level = 1000;
    bool dirty = false;
    for (int k = 0; k < 3000 && ItemAtBodyPart(kSlotBody) != nullptr; ++k) {
        // Enough to outlast any turn, so that the armour gives out and not the hero.
        Player.PlayerHitPoints = 100000;
        // Cleared before and read after each turn, so `dirty` ends up speaking only of the turn
        // that emptied the slot.
        StatusAllDirty = 0;
        MonsterAttacksPlayer(3, 2);
        dirty = StatusAllDirty != 0;
    }
    // The text after << is built only when the check fails, and then the armour is still in its
    // slot and can be read.
    EXPECT_EQ(ItemAtBodyPart(kSlotBody), nullptr) << "pv " << armour->pv_mod;
    EXPECT_TRUE(dirty);
    EXPECT_TRUE(Said("destroys")) << Messages();
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
}

TEST_F(MeleeTest, AVortexBurstsInsteadOfStriking) {
    const int32_t id = Put(kMonsterFireVortex, 3, 2, kAttitudeAggravated)->id;
    // One call is enough: the burst needs no roll to hit, so there is no loop.
    MonsterAttacksPlayer(3, 2);
    EXPECT_EQ(FindMonsterById(id), nullptr);
    EXPECT_FALSE(MonsterAt(3, 2));
}

TEST_F(MeleeTest, MonstersFightUntilOneFalls) {
    Monster* a = Put(kGoblin, 5, 5, kAttitudeAggravated);
    Monster* b = Put(kGiantRat, 6, 5, kAttitudeAggravated);
    const int32_t aid = a->id, bid = b->id;
    int rounds = 0;
    while (rounds < 500 && FindMonsterById(aid) != nullptr && FindMonsterById(bid) != nullptr) {
        MonsterAttacksMonster(5, 5, 6, 5);
        ++rounds;
        // The first attack may have ended the fight; without this check the second would be made
        // from or at an empty square.
        if (FindMonsterById(aid) == nullptr || FindMonsterById(bid) == nullptr) break;
        MonsterAttacksMonster(6, 5, 5, 5);
    }
    EXPECT_TRUE(FindMonsterById(aid) == nullptr || FindMonsterById(bid) == nullptr);
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
    // The survivor goes on with its foe's id gone: it must plan afresh.
    Monster* survivor = FindMonsterById(aid) != nullptr ? FindMonsterById(aid) : FindMonsterById(bid);
    // Together with the check above this demands that exactly one of the two is left.
    ASSERT_NE(survivor, nullptr);
    EXPECT_TRUE(Said("attacks")) << Messages();
}

// A killing blow between monsters tells the death before the record goes, and
// the message may wait at "(more)": the world the player then sees is whole,
// and a dead monster is gone once the fight is over.
TEST_F(MeleeTest, AFightIsWholeAtEveryPromptAndLeavesNoDeadBehind) {
    // Prompts must really wait for a key here, since the checks run inside the key source.
    SkipMorePrompts = 0;
    MoreSkipLocked = 0;
    int prompts = 0, dyingAtPrompt = 0;
    std::vector<std::string> faults;
    // Takes the place of the source from SetUp and looks at the world in the middle of the fight,
    // whenever a key is wanted. It must still queue a key, or the prompt would stay unanswered.
    SetVirtualKeySource([&] {
        ++prompts;
        // A monster without hit points that is still in the speed list is one whose death is being
        // told at this moment.
        ForEachInSpeedList([&](Monster* m) { dyingAtPrompt += m->hitPoints <= 0 ? 1 : 0; });
        for (const std::string& f : StructureInvariantFaults()) faults.push_back(f);
        QueueKeys("\\S");
    });
    // Goes on until one death has been seen at a prompt, for at most 200 fights. The full check of
    // the world waits until each fight is over, when no dying monster may be left.
    for (int fight = 0; fight < 200 && dyingAtPrompt == 0; ++fight) {
        const int32_t aid = Put(kGoblin, 5, 5, kAttitudeAggravated)->id;
        const int32_t bid = Put(kGiantRat, 6, 5, kAttitudeAggravated)->id;
        for (int round = 0; round < 100 && FindMonsterById(aid) != nullptr && FindMonsterById(bid) != nullptr; ++round)
            MonsterAttacksMonster(5, 5, 6, 5);
        EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{}) << "fight " << fight;
        // Removes the survivor, so that both squares are free for the next pair.
        DeleteAllMonsters();
    }
    EXPECT_GT(prompts, 0);
    EXPECT_GT(dyingAtPrompt, 0) << "no death was told at a (more)";
    EXPECT_EQ(faults, std::vector<std::string>{});
}

TEST_F(MeleeTest, TheOldWomanSpiritsAChildAway) {
    Put(kMonsterOldWoman, 5, 5, kAttitudeAggravated);
    const int32_t child = Put(kMonsterVillageChild, 6, 5, kAttitudePeaceful)->id;
    AnswerMorePrompts(4);
    MonsterAttacksMonster(5, 5, 6, 5);
    EXPECT_EQ(FindMonsterById(child), nullptr);
    EXPECT_TRUE(Said("vanishes")) << Messages();
    EXPECT_EQ(WorldInvariantFaults(), std::vector<std::string>{});
}

TEST_F(MeleeTest, TheThiefLightensThePurse) {
    Item* gold = CreateItem(kItemGold);
    gold->quantity = 1000;
    AddItemToBackpack(gold);
    Monster* m = Put(313, 3, 2, kAttitudeAggravated);  // the pickpocket
    Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 1;
    // Any change of the sum ends the loop, so one successful theft is enough.
    for (int turn = 0; turn < 300 && MoneyInBackpack() == 1000; ++turn) {
        Player.PlayerHitPoints = 100;
        if (FindMonsterById(m->id) == nullptr) break;
        MonsterAttacksPlayer(m->x, m->y);
    }
    EXPECT_LT(MoneyInBackpack(), 1000);
    EXPECT_TRUE(Said("Your purse feels lighter")) << Messages();
}

TEST_F(MeleeTest, TouchesThatBringBadLuckTakeFortuneFirst) {
    const Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    GrantIntrinsic(kFated);
    GrantIntrinsic(kLucky);
    // The order is the rule under test: fated goes first, then lucky, and only a hero with neither
    // becomes cursed and at last doomed. The loops have a cap because a touch may do nothing.
    const uint32_t steps[] = {kFated, kLucky};
    for (uint32_t bit : steps) {
        for (int k = 0; k < 100 && HasIntrinsic(bit); ++k) TouchingBringsBadLuck(m);
        EXPECT_FALSE(HasIntrinsic(bit));
    }
    EXPECT_FALSE(HasIntrinsic(kCursed)) << "each touch takes one thing";
    for (int k = 0; k < 100 && !HasIntrinsic(kCursed); ++k) TouchingBringsBadLuck(m);
    EXPECT_TRUE(HasIntrinsic(kCursed));
    for (int k = 0; k < 200 && !HasIntrinsic(kDoomed); ++k) TouchingBringsBadLuck(m);
    EXPECT_TRUE(HasIntrinsic(kDoomed));
}

// The roll is a sum that goes on while rolls repeat, up to kMaxGazeRolls of them. With a chance of
// 1 it reaches the cap with a 1 each time; with a chance of 4 it cannot pass 4 times the cap.
TEST_F(MeleeTest, TheParalysingSumEndsEvenWhenEveryRollRepeats) {
    EXPECT_EQ(GazeParalysisRoll(1), kMaxGazeRolls) << "a chance of 1 rolls 1 every time";
    EXPECT_EQ(GazeParalysisRoll(0), 1) << "an empty chance rolls once";
    for (int k = 0; k < 200; ++k) {
        const int64_t sum = GazeParalysisRoll(4);
        EXPECT_GE(sum, 1);
        EXPECT_LE(sum, 4 * kMaxGazeRolls);
    }
}

TEST_F(MeleeTest, SlayingWeaponsAndTheirFoes) {
    Monster* rat = Put(kGiantRat, 3, 2, kAttitudeAggravated);
    Monster* rabbit = Put(kMonsterWarRabbit, 4, 2, kAttitudeAggravated);
    Monster* zombie = Put(kZombie, 5, 2, kAttitudeAggravated);
    Monster* goblin = Put(kGoblin, 6, 2, kAttitudeAggravated);
    Item* ratbane = CreateItem(kItemRatbane);
    Item* knife = CreateItem(kItemHuntingKnife);
    Item* avenger = CreateItem(kItemHolyAvenger);
    Item* dagger = CreateItem(kItemDagger);
    // Each slaying weapon is paired with a foe it slays and one it does not; the plain dagger and
    // the empty hand, given as a null item, slay nothing.
    const struct {
        const Item* item;
        const Monster* m;
        bool slays;
    } cases[] = {
        {ratbane, rat, true},    {ratbane, goblin, false}, {knife, rabbit, true}, {knife, rat, false},
        {avenger, zombie, true}, {avenger, goblin, false}, {dagger, zombie, false}, {nullptr, rat, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeaponSlaysMonster(c.item, c.m), c.slays)
            << (c.item != nullptr ? ItemTypes[c.item->id].name : "no item") << " against " << MonsterTypeName(c.m->type);
    // The bane of the undead makes any weapon slay them, but not bare hands.
    GrantIntrinsic(kBaneOfUndead);
    EXPECT_TRUE(WeaponSlaysMonster(dagger, zombie));
    EXPECT_FALSE(WeaponSlaysMonster(nullptr, zombie));
    // These items were never put on the map or on the hero, so the test itself has to delete them.
    for (Item* i : {ratbane, knife, avenger, dagger}) DeleteItem(i);
}

TEST_F(MeleeTest, TheThiefsStunAndTheNecromancersSparing) {
    Monster* goblin = Put(kGoblin, 3, 2, kAttitudeAggravated);
    Monster* zombie = Put(kZombie, 4, 2, kAttitudeAggravated);
    Player.pcc = kThief;
    Player.pcl = 24;
    EXPECT_EQ(ThiefStunChance(goblin), 0) << "from level 25";
    Player.pcl = 30;
    // At level 30 the chance is 78 less the power level of the target.
    EXPECT_EQ(ThiefStunChance(goblin), 12 + 60 + 6 - MonsterPowerLevel(goblin));
    EXPECT_EQ(ThiefStunChance(zombie), 0) << "the undead feel no stun";
    Player.pcc = kNecromancer;
    Player.pcl = 5;
    EXPECT_EQ(NecromancerUndeadChance(), 0);
    Player.pcl = 6;
    EXPECT_EQ(NecromancerUndeadChance(), 46);
    Player.pcl = 60;
    int spared = 0;
    for (int k = 0; k < 200; ++k) spared += UndeadSparesNecromancer(zombie);
    EXPECT_EQ(spared, 200) << "a chance of 100 spares him every time";
    EXPECT_FALSE(UndeadSparesNecromancer(goblin));
}

// A to-hit so low that the roll is drawn from 1..10 still hits a DV no roll
// reaches: on the 9 and 1 time in 20 besides.
TEST_F(MeleeTest, TheSecondHighestRollAlwaysHits) {
    Player.pcl = 1;
    Player.CurrentAttributes[kStrength] = Player.MaxAttributes[kStrength] = 1;
    Player.TacticSetting = kTacticCoward;
    Wield(kSlotBody, kItemPlateMail)->me_attack_mod = -200;
    Monster* m = Put(kMonsterStairWarden, 3, 2, kAttitudeAggravated);  // DV 18
    const Blow blow;
    // The setup must really be hopeless: even a roll of 10 on a to-hit of -31 gives -21, far under
    // a DV of 18.
    ASSERT_LT(PlayerMeleeToHit(blow), -30);
    int hits = 0;
    constexpr int kRolls = 4000;
    for (int k = 0; k < kRolls; ++k) hits += PlayerMeleeHits(m, blow);
    // One roll in ten gives 10%, and 1 in 20 of the other nine tenths adds 4.5%: about 580 hits of
    // 4000, between the bounds of 400 and 760. Two winning faces out of ten would give 800 and
    // fail.
    EXPECT_GT(hits, kRolls * 10 / 100);
    EXPECT_LT(hits, kRolls * 19 / 100);
}

// The tactic's message and the hero's double take the numbers of the next
// attack, whatever hand struck the last blow and whatever modifier it had.
TEST_F(MeleeTest, TheNextAttacksNumbersDoNotHangOnTheLastBlow) {
    MakeMighty();
    Wield(kSlotRightHand, kItemSword);
    Wield(kSlotLeftHand, kItemDagger)->me_attack_mod = 30;
    // Cuts out the newest "Tactic:" line, searching from the end because older ones stay in the
    // text. It is empty when there is none, which the test rules out before comparing.
    const auto tacticLine = [this] {
        const std::string all = Messages();
        const size_t at = all.rfind("Tactic:");
        return at == std::string::npos ? std::string() : all.substr(at, all.find('\n', at) - at);
    };
    // The double stands far from the fight, so that only its numbers matter; they are read before
    // and after the blow.
    const Monster* twin = Put(kMonsterPlayerDouble, 18, 7, kAttitudeStandard);
    const int twinToHit = MonsterHitMods(twin);
    SetTactic(kTacticVeryAggressive);
    const std::string before = tacticLine();
    ASSERT_FALSE(before.empty());
    SetTactic(kTacticNormal);  // the attack trains no tactic
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    m->hitPoints = m->maxHitPoints = 100000;
    PlayerMeleeAttack(3, 2);  // the right hand, then the left, with the two-weapon modifier
    SetTactic(kTacticVeryAggressive);
    EXPECT_EQ(tacticLine(), before);
    SetTactic(kTacticNormal);
    EXPECT_EQ(MonsterHitMods(twin), twinToHit);
}

TEST_F(MeleeTest, TwoWeaponsCostMoreAndDoubleTheLeftPenaltyOnlyOnTraining) {
    MakeMighty();
    Wield(kSlotRightHand, kItemSword);
    Wield(kSlotLeftHand, kItemDagger);
    ASSERT_TRUE(IsFightingWithTwoWeapons());
    const int modifier = TwoWeaponModifierNow();
    // The three parts are skill, weapon weight and class, which leaves -6.
    EXPECT_EQ(modifier, 0 - 0 - 6) << "no skill, light weapons, no ranger";
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    m->hitPoints = m->maxHitPoints = 100000;
    EXPECT_EQ(PlayerMeleeAttack(3, 2).twoWeaponModifier, modifier) << "no Two Weapon Combat skill: nothing to train, nothing doubled";
    EXPECT_GT(CurrentActionCost(), 1000);
}

// A berserking barbarian deals 10 more damage from level 40 on, and his attacks
// cost 800 energy more only from level 50 on: two rules, each at its own level.
TEST_F(MeleeTest, TheBarbariansBerserkDamageAndBerserkCostBeginAtTheirOwnLevels) {
    Player.pcc = kBarbarian;
    Player.TacticSetting = kTacticBerserker;
    Wield(kSlotRightHand, kItemSword);
    ASSERT_TRUE(IsBerserking());
    Monster* m = Put(kGoblin, 3, 2, kAttitudeAggravated);
    m->hitPoints = m->maxHitPoints = 100000;
    // The levels stand on both sides of each threshold: 39 and 40 for the damage, 49 and 50 for
    // the cost.
    const struct {
        int level, damageOverLevel1;
        bool berserkCost;
    } cases[] = {{39, 0, false}, {40, 10, false}, {41, 10, false}, {49, 10, false}, {50, 10, true}};
    Player.pcl = 1;
    const int base = PlayerMeleeDamageBonusBase(Blow{});
    // The fast sum runs on from attack to attack, so the part of one attack is the difference
    // across the call.
    const auto fastPart = [&] {
        const int32_t before = ActionFastSum();
        PlayerMeleeAttack(3, 2);
        return ActionFastSum() - before;
    };
    const int32_t plain = fastPart();
    for (const auto& c : cases) {
        Player.pcl = c.level;
        EXPECT_EQ(PlayerMeleeDamageBonusBase(Blow{}), base + c.damageOverLevel1) << c.level;
        // A part of 800 adds 100000 / 800 - 100 to the fast sum of the action.
        EXPECT_EQ(fastPart(), plain + (c.berserkCost ? 25 : 0)) << c.level;
    }
}

}  // namespace
}  // namespace varn::test
