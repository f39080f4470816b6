// Casting spells: the price in power points, life and memory, and the effects
// of the spells on small fixture maps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/core_services.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "magic/casting.h"
#include "magic/spells.h"
#include "monsters/behaviour_fixture.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "support/ends_program.h"
#include "support/play_on_map.h"

namespace varn::test {
namespace {

// These are indexes into SpellKnowledge.memory and effectivity. The table of spells aimed at an
// empty square uses some further spells by bare number.
constexpr int32_t kCureLightWounds = 5;
constexpr int32_t kKnock = 6;
constexpr int32_t kBless = 9;
constexpr int32_t kHeal = 14;
constexpr int32_t kCureDisease = 15;
constexpr int32_t kSlowPoison = 19;
constexpr int32_t kMagicLock = 33;
constexpr int32_t kStunRay = 37;
// Answers to a direction question. The hero stands at (2,2) unless a test moves him, so east is
// (3,2), where the tests put their monsters and doors.
constexpr char kEast[] = "6";
constexpr char kWest[] = "4";
constexpr char kSelf[] = "5";

// Every test starts with a fighter at full health who knows no spell and has 100 power points. A
// test must therefore give him its spells itself, with Knows or KnowForCost.
class CastingTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        ResetSpellKnowledge();
        // Set before the keymap is initialized, since the queued digits and letters are meant as
        // keys of the standard keymap. TearDown takes the two down in the opposite order.
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        SeeEverything();
        Player.pcc = kFighter;
        Player.HitPointDivisor = 1;
        // The bonus has to be in place before MaxHitPoints is read on the next line, or the hero
        // would start below his raised maximum.
        Player.MaxHitPointsBonus = 60;
        Player.PlayerHitPoints = MaxHitPoints();
        // Raised before any points are set, since the tests go up to 200.
        Player.MaxPowerPointsBonus = 200;
        SetPowerPoints(100);
    }
    void TearDown() override {
        // A test that stops early can leave keys behind, and the next test would read them as its
        // own answers.
        ClearKeyQueue();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        FreeAllRooms();
        ResetSpellKnowledge();
        BehaviourTest::TearDown();
    }
    // The memory at which the spell costs this much; the test fails when none does.
    static int32_t KnowForCost(int32_t spell, int32_t cost) {
        // Tries memories upward and leaves the first match in SpellKnowledge, so the spell is
        // ready to cast on return. If none matches, the memory stays at 100, the failure is
        // recorded and the caller goes on with 0.
        for (int32_t memory = 1; memory <= 100; ++memory) {
            SpellKnowledge.memory[spell] = memory;
            if (GetSpellCost(spell) == cost) return memory;
        }
        ADD_FAILURE() << "no memory makes spell " << spell << " cost " << cost;
        return 0;
    }
    // The default of 100 is also the highest memory KnowForCost tries. Effectivity and marks stay
    // as they were.
    static void Knows(int32_t spell, int32_t memory = 100) { SpellKnowledge.memory[spell] = memory; }
    // The castings still to go before the spell's next point: a casting that
    // counts lowers them (or raises the effectivity).
    static int TrainingState(int32_t spell) {
        // Folds both values into one number that can be compared before and after a casting.
        // Effectivity 2 with 30 marks gives 1970; one counted casting makes it 1971, and a new
        // point with 40 marks to go makes it 2960. The tests ask only whether it changed.
        return SpellKnowledge.effectivity[spell] * 1000 - SpellKnowledge.marks[spell];
    }
    // Casts with the keys queued; a game that ends the program fails the test.
    static void Cast(int32_t spell, const std::string& keys, bool fromItem = false, bool mayAsk = true) {
        QueueKeys(keys);
        try {
            PayAndCastSpell(spell, fromItem, mayAsk);
        } catch (const ProgramExit& exit) {
            ADD_FAILURE() << "the casting ended the program with status " << exit.status << "\n" << VirtualScreenText();
        }
    }
};

TEST_F(CastingTest, ThePriceIsPaidInPowerLifeAndMemory) {
    struct Case {
        const char* what;
        int32_t cost;
        int points;
        const char* answer;
        bool chargedAir;
        bool fromItem;
        int pointsAfter;
        int lifeLost;
        int manaTraining;
        bool memoryLost;
        bool cast;
    };
    // With enough power, 20 - 11 leaves 9 points. With 3 points, 8 are missing and cost 4 life.
    // Charged air lowers a price of 10 to 8, so 20 becomes 12. An item takes 3 * 10 from 40. When
    // no question may be asked, the 3 points go, no life is taken and the spell is still cast.
    const Case cases[] = {
        {"enough power", 11, 20, "", false, false, 9, 0, 11, true, true},
        {"life pays the rest", 11, 3, "y\\S\\S", false, false, 0, 4, 8, true, true},
        {"the hero declines", 11, 3, "n\\S\\S", false, false, 3, 0, 0, false, false},
        {"the air charged with magic", 10, 20, "", true, false, 12, 0, 6, true, true},
        {"from an item: three times and no memory", 10, 40, "", false, true, 10, 0, 30, false, true},
        {"no question allowed", 11, 3, "", false, false, 0, 0, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one hero, so keys, rooms and spell knowledge from the previous row are
        // dropped first. A charged room left standing would lower the next price too.
        ClearKeyQueue();
        FreeAllRooms();
        ResetSpellKnowledge();
        // Done before the charged room exists, so the cost column holds the ordinary price and the
        // reduction shows only in the points paid.
        const int32_t memory = KnowForCost(kCureDisease, c.cost);
        if (c.chargedAir) CreateRoom(0, 0, 21, 9)->permanent_feature = kRoomFeatureMagicCharged;
        // An earlier row may have taken life, and the loss is measured from this value.
        Player.PlayerHitPoints = MaxHitPoints();
        const int life = Player.PlayerHitPoints;
        SetPowerPoints(c.points);
        // Starting from a known 100 lets the manaTraining column hold the gain alone.
        Player.AttributeTraining[kMana] = 100;
        // The last argument depends on the text of the row's name: renaming "no question allowed"
        // would let that row ask.
        Cast(kCureDisease, c.answer, c.fromItem, std::strcmp(c.what, "no question allowed") != 0);
        EXPECT_EQ(CurrentPowerPoints(), c.pointsAfter);
        EXPECT_EQ(life - Player.PlayerHitPoints, c.lifeLost);
        EXPECT_EQ(Player.AttributeTraining[kMana] - 100, c.manaTraining);
        // Only whether memory fell is checked, not by how much.
        EXPECT_EQ(GetSpellMemory(kCureDisease) < memory, c.memoryLost);
        // The hero has no disease, so this message is the sign that the spell's effect ran after
        // the payment.
        EXPECT_EQ(Said("You are not ill."), c.cast);
        // A new buffer keeps this row's messages from satisfying Said in the next. The skip flags
        // are set again so that long output does not wait for a key.
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SkipMorePrompts = MoreSkipLocked = 1;
    }
}

TEST_F(CastingTest, PayingWithLifeNamesTheCauseBeforeTheHeroDies) {
    // All 11 points are missing. At the rate in the table above, 8 points for 4 life, that is more
    // than the 2 hit points he has left.
    KnowForCost(kCureDisease, 11);
    SetPowerPoints(0);
    Player.PlayerHitPoints = 2;
    // An older cause is planted so that the check below passes only if the casting replaced it.
    SetDeathCause("was killed by an earlier cause");
    Cast(kCureDisease, "y\\S\\S");
    EXPECT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("casting too many spells"), std::string::npos) << DeathCause();
    EXPECT_FALSE(Said("You are not ill.")) << "a dead hero casts nothing";
}

TEST_F(CastingTest, ACureAtFullHealthSpendsThePointsAndTrainsNothing) {
    Knows(kCureLightWounds);
    const int before = TrainingState(kCureLightWounds);
    // Read before casting: a casting can lower the memory, and the price depends on the memory.
    const int cost = GetSpellCost(kCureLightWounds);
    Cast(kCureLightWounds, kSelf);
    EXPECT_EQ(CurrentPowerPoints(), 100 - cost);
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_EQ(TrainingState(kCureLightWounds), before);

    // Wounded, the same casting heals and counts.
    Player.PlayerHitPoints = 5;
    Player.BleedingAmount = 3;
    Cast(kCureLightWounds, kSelf);
    EXPECT_GT(Player.PlayerHitPoints, 5);
    EXPECT_NE(TrainingState(kCureLightWounds), before);
}

TEST_F(CastingTest, HealingHurtsTheUndeadAndMayBefriendTheLiving) {
    Knows(kHeal);
    // A zombie killed by the healing power is credited to the hero.
    Monster* zombie = Put(kZombie, 3, 2, kAttitudeAggravated);
    // One hit point makes any damage from the healing power fatal.
    zombie->hitPoints = 1;
    // Kills are compared with this count rather than with a fixed number, so earlier kills do not
    // matter.
    const int32_t kills = PlayerKillsOfType(kZombie);
    Cast(kHeal, kEast);
    EXPECT_EQ(MonsterMapAt(3, 2), nullptr);
    EXPECT_EQ(PlayerKillsOfType(kZombie), kills + 1);

    // A wounded goblin is healed; one attacking the hero never turns friendly.
    for (int round = 0; round < 20; ++round) {
        // Befriending is a matter of chance, so a single round could pass by luck; twenty make a
        // wrong change of attitude likely to show.
        Monster* goblin = Put(kGoblin, 3, 2, kAttitudeAggravated);
        // A high maximum leaves room for the healing to show as a gain.
        goblin->maxHitPoints = 200;
        goblin->hitPoints = 1;
        // Tactic and target together mark the goblin as attacking the hero, which is the case
        // under test.
        goblin->tactic = kTacticAttack;
        goblin->tacticTarget = kTargetPlayer;
        SetPowerPoints(200);
        Cast(kHeal, kEast);
        // Looked up again, since the casting acts on the square and the old pointer may no longer
        // be what stands there.
        goblin = MonsterMapAt(3, 2);
        ASSERT_NE(goblin, nullptr);
        EXPECT_GT(goblin->hitPoints, 1);
        EXPECT_EQ(goblin->attitude, kAttitudeAggravated);
        // The square must be empty again before the next round puts a new goblin on it.
        DeleteMonsterAt(3, 2);
    }
}

TEST_F(CastingTest, AStunRayNeverStunsAMonsterOfLevelNineOrMore) {
    Knows(kStunRay);
    Player.pcl = 20;
    SpellKnowledge.effectivity[kStunRay] = 60;  // the longest ray: the highest roll
    int weakStunned = 0;
    for (int round = 0; round < 40; ++round) {
        Monster* strong = Put(kGoblin, 3, 2, kAttitudeAggravated);
        // The level is set by hand on an ordinary goblin, so the two targets differ only in level.
        // The assertion below confirms that MonsterLevel reports it.
        strong->level = 9;
        // Enough hit points to outlast the ray, because the check afterwards reads the stun timer
        // through the monster on the map.
        strong->hitPoints = strong->maxHitPoints = 10000;
        ASSERT_GE(MonsterLevel(strong), 9);
        SetPowerPoints(200);
        Cast(kStunRay, kEast);
        EXPECT_EQ(MonsterMapAt(3, 2)->stunTimer, 0);
        DeleteMonsterAt(3, 2);

        // The counterpart that gives the first half its meaning: a ray that stunned nobody would
        // also leave the strong goblin's timer at 0.
        Monster* weak = Put(kGoblin, 3, 2, kAttitudeAggravated);
        weak->level = 0;
        weak->hitPoints = weak->maxHitPoints = 10000;
        SetPowerPoints(200);
        Cast(kStunRay, kEast);
        // A stun is not expected every time, so the rounds are counted and one success in 40 is
        // enough.
        if (MonsterMapAt(3, 2)->stunTimer > 0) ++weakStunned;
        DeleteMonsterAt(3, 2);
    }
    EXPECT_GT(weakStunned, 0) << "the ray stuns what it can";
}

TEST_F(CastingTest, KnockAndMagicLockChangeTheDoorNextToTheHero) {
    struct Case {
        int32_t spell;
        int tile;
        bool inRoom;
        int tileAfter;
        const char* message;
    };
    // The room flag matters for what Knock leaves behind: a door in a room ends up open, while the
    // closed door outside a room becomes corridor. A secret door becomes corridor even inside a
    // room. Magic Lock works on open and closed doors alike, but does not recognise a secret one
    // as a door.
    const Case cases[] = {
        {kKnock, kTileLockedDoor, true, kTileOpenDoor, "blows the door open"},
        {kKnock, kTileClosedDoor, false, kTileCorridor, "blows the door open"},
        {kKnock, kTileOpenDoor, true, kTileOpenDoor, "swings in a light wind"},
        {kKnock, kTileSecretDoor, true, kTileCorridor, "wall moves aside"},
        {kKnock, kTileTrappedDoor, true, kTileOpenDoor, "a knock and a click"},
        {kKnock, kTileRoomFloor, true, kTileRoomFloor, "Nothing happens."},
        {kMagicLock, kTileOpenDoor, true, kTileLockedDoor, "The door is locked."},
        {kMagicLock, kTileClosedDoor, true, kTileLockedDoor, "The door is locked."},
        {kMagicLock, kTileSecretDoor, true, kTileSecretDoor, "no door for your spell"},
        {kMagicLock, kTileLockedDoor, true, kTileLockedDoor, "Nothing happens."},
        {kMagicLock, kTileRoomFloor, true, kTileRoomFloor, "no door for your spell"},
    };
    Knows(kKnock);
    Knows(kMagicLock);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << c.spell << " on tile " << c.tile);
        // The square keeps its flag from row to row, so it is revoked as well as set.
        if (c.inRoom)
            SetMapFlag(3, 2, kMapFlagRoom);
        else
            RevokeMapFlag(3, 2, kMapFlagRoom);
        PlaceTile(3, 2, c.tile);
        SetPowerPoints(200);
        const int before = TrainingState(c.spell);
        Cast(c.spell, kEast);
        EXPECT_EQ(TileAt(3, 2), c.tileAfter);
        EXPECT_TRUE(Said(c.message)) << Messages();
        // Knock counts whatever it meets; the lock only a door it locked.
        const bool trained = c.spell == kKnock || c.tileAfter != c.tile;
        EXPECT_EQ(TrainingState(c.spell) != before, trained);
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SkipMorePrompts = MoreSkipLocked = 1;
    }
    // A goblin in the doorway keeps the door from being locked.
    PlaceTile(3, 2, kTileOpenDoor);
    // The table shows that this same open door is locked when nobody stands in it, so the goblin
    // alone makes the difference.
    Put(kGoblin, 3, 2, kAttitudeStandard);
    Cast(kMagicLock, kEast);
    EXPECT_EQ(TileAt(3, 2), kTileOpenDoor);
    EXPECT_TRUE(Said("The door is blocked by"));
}

TEST_F(CastingTest, BurningTheWebUnderfootNamesTheCauseFirst) {
    Knows(kBurningHandsSpell);
    // (2,2) is the hero's own square, so the web burns around him.
    PlaceFeature(2, 2, kFeatureWeb);
    Player.InWeb = 1;
    // With one hit point left, the slightest scorching kills him.
    Player.PlayerHitPoints = 1;
    SetDeathCause("was killed by an earlier cause");
    Cast(kBurningHandsSpell, "y\\S\\S");
    // The web is gone even though the fire killed the hero.
    EXPECT_EQ(FeatureAt(2, 2), kFeatureNone);
    EXPECT_TRUE(Said("In the process you get scorched a bit, too."));
    EXPECT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("setting a web on fire"), std::string::npos) << DeathCause();
}

TEST_F(CastingTest, SpellsAimedAtAnEmptySquareAreWastedAndTrainNothing) {
    // Nobody stands on (3,2), so each spell finds nothing to work on and must answer with its own
    // message.
    const struct {
        int32_t spell;
        const char* message;
    } cases[] = {
        {kCureLightWounds, "Your spell's power is wasted."},
        {kBless, "You have a feeling of loss."},
        {10, "For a moment time passes very slowly..."},
        {17, "Nothing happens."},
        {kDestroyUndeadSpell, "Your spell goes into emptiness."},
        {20, "There is no suitable target."},
        {25, "There is no suitable target."},
        {28, "There is no suitable target."},
        {43, "There is no suitable target."},
        {7, "You hear only silence."},
        {kBurningHandsSpell, "Flames shoot from your hands."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(GetSpellName(c.spell));
        Knows(c.spell);
        SetPowerPoints(200);
        const int before = TrainingState(c.spell);
        Cast(c.spell, kEast);
        EXPECT_TRUE(Said(c.message)) << Messages();
        EXPECT_EQ(TrainingState(c.spell), before);
        // The hero must still be in his starting column, or the next spell would be aimed at
        // another square.
        EXPECT_EQ(Player.pcx, 2);
    }
}

// Attributes and effectivity of 0 make no bound of 0 for a random number.
TEST_F(CastingTest, NoBoundOfZeroFromWillpowerOrMana) {
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 0;
    // Checks the precondition: the attributes that feed the random bounds really have dropped to
    // the bottom once everything is 0.
    ASSERT_LE(EffectiveAttribute(kWillpower), 1);
    ASSERT_LE(EffectiveAttribute(kMana), 1);
    Knows(kBless);
    Knows(kSlowPoison);
    Cast(kBless, kSelf);
    EXPECT_LE(Player.ConditionTimers[kTimerElated], 2);

    // Slow Poison leaves the poison 10000 turns between its bites at the least.
    AddPoison(5, 3);
    // No keys are queued, because this spell asks for no direction.
    Cast(kSlowPoison, "");
    EXPECT_EQ(Player.PoisonInterval, 10000);
}

TEST_F(CastingTest, BadInputEndsTheSpellWithoutHarm) {
    // A cancelled direction after the payment: the points are gone, nothing
    // is trained.
    Knows(kMagicMissileSpell);
    const int cost = GetSpellCost(kMagicMissileSpell);
    const int before = TrainingState(kMagicMissileSpell);
    Cast(kMagicMissileSpell, "Z");
    EXPECT_EQ(CurrentPowerPoints(), 100 - cost);
    EXPECT_EQ(TrainingState(kMagicMissileSpell), before);

    // Knock and Magic Lock at the map's edge look past it and change nothing.
    Player.pcx = 0;
    // At column 0, west is x = -1, outside the map.
    Player.pcy = 4;
    Knows(kKnock);
    Knows(kMagicLock);
    Cast(kKnock, kWest);
    EXPECT_TRUE(Said("Nothing happens."));
    Cast(kMagicLock, kWest);
    EXPECT_TRUE(Said("There is no door for your spell."));

    // The improved fireball at a cancelled target, and at one out of view.
    Player.pcx = Player.pcy = 2;
    Knows(kImprovedFireballSpell);
    int fireballCost = GetSpellCost(kImprovedFireballSpell);
    SetPowerPoints(100);
    Cast(kImprovedFireballSpell, "z");
    EXPECT_TRUE(Said("Your spell's power is wasted."));
    EXPECT_EQ(CurrentPowerPoints(), 100 - fireballCost) << "no second price";
    // Known but out of view: the hero's own square when he sees nothing.
    std::memset(LevelMap.KnowledgeMap, 1, sizeof LevelMap.KnowledgeMap);
    std::memset(LevelMap.VisibilityMap, 0, sizeof LevelMap.VisibilityMap);
    // Read again, since the first fireball may have lowered the memory and so changed the price.
    fireballCost = GetSpellCost(kImprovedFireballSpell);
    SetPowerPoints(100);
    // The key t accepts the square where the target screen starts, which is the hero's own.
    Cast(kImprovedFireballSpell, "t");
    EXPECT_EQ(CurrentPowerPoints(), 100 - fireballCost) << "no second price";

    // A spell number outside the table is an internal error.
    std::string console;
    // The text of the internal errors is collected here instead of reaching the console. The
    // pointer is withdrawn at the end, before the string goes out of scope.
    SetConsoleOutput(&console);
    // One number just past the end of the table and one just before its start. The effect is
    // called directly, without going through the payment.
    for (int32_t bad : {kSpellCount, -1}) {
        EXPECT_TRUE(EndsProgramWith([&] { CastSpellEffect(bad, 1); },
                                    FormatText("Trying to cast an unknown spell (#%d)", static_cast<int>(bad))));
        // The first error must not carry over into the check of the second number.
        ResetFatalState();
    }
    SetConsoleOutput(nullptr);
}

TEST_F(CastingTest, TheImprovedFireballsSecondPriceMayCostLife) {
    Knows(kImprovedFireballSpell);
    const int cost = GetSpellCost(kImprovedFireballSpell);
    // Exactly the first price, which leaves nothing for the second. That one has to come out of
    // the single hit point set below.
    SetPowerPoints(cost);
    Player.PlayerHitPoints = 1;
    SetDeathCause("was killed by an earlier cause");
    // The whole map is made known so that the square two steps away can be chosen as a target.
    std::memset(LevelMap.KnowledgeMap, 1, sizeof LevelMap.KnowledgeMap);
    // The target screen starts on the hero's own square: two steps east.
    Cast(kImprovedFireballSpell, "66t");
    EXPECT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("flying fireball"), std::string::npos) << DeathCause();
}

TEST_F(CastingTest, TheCastCommandRefusesOrLeavesTheMenuFree) {
    // No spell known: the menu says so and no time passes.
    Player.ActionTookTime = 1;
    QueueKeys("\\S");
    CastCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);

    // A mute hero cannot cast; the command takes its time.
    Knows(kCureDisease);
    Player.ActionTookTime = 1;
    Player.ConditionTimers[kTimerMute] = 5;
    // No keys are queued: the refusal comes before the menu could ask for one.
    CastCommand();
    EXPECT_TRUE(Said("You cannot say anything."));
    EXPECT_EQ(Player.ActionTookTime, 1);
    // Otherwise the last part would be refused for muteness and would not reach the menu.
    Player.ConditionTimers[kTimerMute] = 0;

    // A letter beyond the menu's page chooses nothing; leaving is free.
    const int points = CurrentPowerPoints();
    // Cure Disease is the only spell known, so the menu offers just its first letter and C lies
    // beyond it. Z then leaves.
    QueueKeys("CZ");
    CastCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(CurrentPowerPoints(), points);
}

// Through the command loop and the screen, as a player casts.
class CastingScenarioTest : public PlayOnMapTest {
protected:
    void SetUp() override {
        PlayOnMapTest::SetUp();
        OnFirstLevel();
        // Hero and goblin share row 1, at x = 2 and x = 6, with three floor squares between them
        // for the bolt to cross.
        LayFixture({"##########", "#........#", "#........#", "##########"});
        StandOn(2, 1);
        ResetSpellKnowledge();
    }
    void TearDown() override {
        ResetSpellKnowledge();
        PlayOnMapTest::TearDown();
    }
};

TEST_F(CastingScenarioTest, ANewElementalistCastsFrostBoltAndSeesTheKill) {
    Player.pcc = kElementalist;
    Player.pcl = 1;
    GrantElementalistSpells();
    // The keys below pick the second entry of the menu, which is Frost Bolt only if both spells
    // are known.
    ASSERT_GT(GetSpellMemory(kFrostBoltSpell), 0);
    ASSERT_GT(GetSpellMemory(kBurningHandsSpell), 0);
    // Called after the spells are granted, so that the list can include them.
    PrepareSpellList();
    Player.MaxPowerPointsBonus = 40;
    SetPowerPoints(40);
    Monster* goblin = CreateMonster(kMonsterGoblin);
    goblin->attitude = kAttitudeAggravated;
    // One hit point, so that a hit from a first-level caster is enough to kill.
    goblin->hitPoints = 1;
    PutMonsterAt(6, 1, &goblin);

    // Cast, the second spell of the menu (the names in order: Burning Hands,
    // Frost Bolt), east; then quit.
    PlayKeys("ZB6\\S\\S\\SQy");
    EXPECT_EQ(MonsterMapAt(6, 1), nullptr);
    EXPECT_LT(CurrentPowerPoints(), 40);
    bool menu = false, kill = false;
    // Menu and kill message may have left the screen by the end, so the snapshots are searched.
    // Both spell names must stand in the same one to count as the menu.
    for (const std::string& shot : VirtualKeySnapshots()) {
        if (shot.find("Frost Bolt") != std::string::npos && shot.find("Burning Hands") != std::string::npos)
            menu = true;
        if (shot.find("is killed") != std::string::npos) kill = true;
    }
    EXPECT_TRUE(menu);
    EXPECT_TRUE(kill) << VirtualScreenText();
    // The bolt crossed the squares between: the terminal was sent each of them.
    bool crossed[3] = {};
    // Map row 1 is drawn on screen row 3, hence 1 + 2, while columns are not shifted. Squares x =
    // 3 to 5 fill crossed[0] to crossed[2].
    for (const auto& update : VirtualUpdates())
        for (const auto& [x, y] : update)
            if (y == 1 + 2 && x >= 3 && x <= 5) crossed[x - 3] = true;
    EXPECT_TRUE(crossed[0] && crossed[1] && crossed[2]);
}

}  // namespace
}  // namespace varn::test
