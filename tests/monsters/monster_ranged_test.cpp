// Breath, missiles, summoning and songs of monsters on the fixture room, and
// the whole type table checked for every breather, shooter and singer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "behaviour_fixture.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "player/combat_values.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "support/ends_program.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

constexpr int kWest = 6;

// First type with at least one of the given attack bits; a mask of several bits matches a type
// that has any of them. Callers check for a negative result before they use it.
int32_t TypeWith(uint32_t specialAttack) {
    return FindType([&](const MonsterType& t) { return (t.specialAttacks & specialAttack) != 0; });
}

// First type that breathes the given element and reaches at least 8 squares, or -1 if there is
// none. Types with kAttackBreathesEnergies and the gorgon are passed over, so callers get a
// breather picked by its element alone.
int32_t BreatherOf(Element element) {
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& row = MonsterTypeRow(t);
        const bool breathes = (row.specialAttacks & kAttackBreath) != 0;
        if (!breathes || (row.specialAttacks & kAttackBreathesEnergies) || t == kMonsterGorgon) continue;
        // Element and range are asked of a monster, not of a table row, so a short-lived one is
        // made for each candidate. The answer is stored before it is deleted, because afterwards
        // there is nothing left to ask.
        Monster* probe = CreateMonster(t);
        const bool fits = MonsterBreathElement(probe) == element && MonsterAttackRange(probe) >= 8;
        DeleteMonster(&probe);
        if (fits) return t;
    }
    return -1;
}

class MonsterRangedTest : public BehaviourTest {
protected:
    void SetUp() override {
        BehaviourTest::SetUp();
        SeeEverything();
        Player.PlayerHitPoints = 100;
        Player.MaxHitPointsBonus = 1000;
        Player.HitPointDivisor = 1;
        // The long loops below can make the game wait for a key. This source queues keys whenever
        // it is called, so no test hangs; TearDown takes it away again.
        SetVirtualKeySource([] { QueueKeys("\\S"); });
    }
    void TearDown() override {
        SetVirtualKeySource({});
        BehaviourTest::TearDown();
    }
    // Counts how often the text occurs in the whole message buffer, also where two finds overlap,
    // since the search goes on one character later. Tests that count therefore start a new buffer
    // first.
    static int Count(const std::string& text) {
        const std::string all = Messages();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }
    // An enemy whose goal and tactic are both an attack on the hero, so it needs no planning turn.
    // Its 100000 hit points let it outlast the many repetitions, and with the invisibility timer
    // at 0 its actions can be seen.
    static Monster* Attacker(int32_t type, int x, int y) {
        Monster* m = Put(type, x, y, kAttitudeAggravated);
        m->tactic = kTacticAttack;
        m->tacticTarget = kTargetPlayer;
        m->goal = kGoalAttack;
        m->goalTarget = kTargetPlayer;
        m->invisibleTimer = 0;
        m->hitPoints = m->maxHitPoints = 100000;
        return m;
    }
    static void ExpectSoundWorld(const char* what) {
        for (const std::string& fault : StructureInvariantFaults()) ADD_FAILURE() << what << ": " << fault;
    }
};

TEST_F(MonsterRangedTest, EveryBreatherShooterAndSingerOfTheTableIsComplete) {
    Player.ConditionTimers[kTimerAsleep] = 0;
    // The loop lets every singer of the table sing at the hero, so he is made proof against sleep
    // before it begins.
    GrantIntrinsic(kResistSleep);
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        const MonsterType& row = MonsterTypeRow(t);
        Monster* m = Put(t, 10, 5, kAttitudeAggravated);
        if (row.specialAttacks & (kAttackBreath | kAttackMissiles)) {
            EXPECT_FALSE(EndsProgram([&] { MonsterAttackRange(m); })) << "range of type " << t;
        }
        if (row.specialAttacks & kAttackBreath) {
            EXPECT_FALSE(EndsProgram([&] {
                MonsterBreathMultiplier(m);
                // Eight rounds, because a breather of several energies need not give the same
                // element twice. Colour and both names are asked for the element just drawn, as
                // they would be in one real breath.
                for (int i = 0; i < 8; ++i) {
                    const Element e = MonsterBreathElement(m);
                    MonsterBreathColour(m, e);
                    MonsterBreathName(m, e);
                    MonsterBreathNameInPath(m, e);
                }
                MonsterBreathEffect(m);
                MonsterBreathDeathCause(m);
            })) << "breath of type " << t;
        }
        if (row.specialAttacks & kAttackMissiles) {
            EXPECT_TRUE(IsValidItemType(row.parameterB)) << "missile of type " << t;
        }
        if (row.specialAttacks & kAttackCharmingSong) {
            EXPECT_FALSE(EndsProgram([&] { MonsterSings(m, m->x, m->y); })) << "song of type " << t;
        }
        DeleteMonsterAt(10, 5);
    }
    // A type that breathes nothing is an internal error in every routine.
    Monster* goblin = Put(kGoblin, 10, 5, kAttitudeAggravated);
    // Each check looks for a text from the message, so it passes only if the expected routine ends
    // the program and not some other one on the way.
    EXPECT_TRUE(EndsProgramWith([&] { MonsterBreathElement(goblin); }, "[BDT]"));
    EXPECT_TRUE(EndsProgramWith([&] { MonsterBreathDeathCause(goblin); }, "[BDC]"));
    EXPECT_TRUE(EndsProgramWith([&] { MonsterSings(goblin, 10, 5); }, "Songs are not yet implemented"));
}

TEST_F(MonsterRangedTest, OnlyHalfThePVStandsAgainstABreath) {
    // The result is the damage plus half the PV, or 0 when the damage is not above that half. For
    // 12 against 10 it is 12 + 5 = 17; taking the full PV off 17 leaves 7, which is 12 less half
    // the PV. 5 against 10 is stopped whole, 6 gives 11, and a PV of -4 lowers 3 to 1.
    const struct {
        int damage, pv, through;
    } cases[] = {{12, 10, 17}, {5, 10, 0}, {6, 10, 11}, {1, 0, 1}, {3, -4, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(BreathDamageToPlayer(c.damage, c.pv), c.through) << c.damage << " against PV " << c.pv;
}

TEST_F(MonsterRangedTest, LightningTurnsAtTheWallAndPassesTheHeroTwice) {
    // The hero between the breather and a wall, all on one row.
    for (int x = 0; x < MapWidth(); ++x) PlaceTile(x, 3, x >= 1 && x <= 6 ? kTileRoomFloor : kTileRoomWall);
    Player.pcx = 2;
    Player.pcy = 3;
    // The lowest dexterity keeps dodging rare, so most breaths that cross the hero's square are
    // felt and can be counted.
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 1;
    struct Case {
        Element element;
        bool twice;
    };
    for (const Case& c : {Case{Element::Shock, true}, Case{Element::Fire, false}}) {
        const int32_t type = BreatherOf(c.element);
        ASSERT_GE(type, 0);
        Monster* m = Attacker(type, 5, 3);
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SeedRandomState(3);
        constexpr int kBreaths = 30;
        for (int i = 0; i < kBreaths; ++i) {
            // Refilled before each breath so that the hero outlives all thirty, even if one passes
            // through him twice.
            Player.PlayerHitPoints = 100000;
            MonsterBreathes(m, kWest);
        }
        const int hits = Count("You are ") + Count("You are not hurt");
        if (c.twice) {
            EXPECT_GT(hits, kBreaths) << "lightning comes back through the hero";
        } else {
            EXPECT_LE(hits, kBreaths) << "fire stops at the wall";
        }
        DeleteMonsterAt(5, 3);
    }
    ExpectSoundWorld("breaths");
}

TEST_F(MonsterRangedTest, BreathAndMissilesNameTheirDeathCause) {
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 1;
    struct Case {
        int32_t type;
        bool breath;
        const char* cause;
    };
    const Case cases[] = {{BreatherOf(Element::Fire), true, "breath of"}, {TypeWith(kAttackMissiles), false, "by"}};
    for (const Case& c : cases) {
        ASSERT_GE(c.type, 0);
        Monster* m = Attacker(c.type, 6, 2);
        // A known text replaces whatever cause an earlier test or case left behind, so the words
        // looked for below must come from this death.
        SetDeathCause("%s", "nothing yet");
        SeedRandomState(11);
        for (int i = 0; i < 400 && Player.PlayerHitPoints > 0; ++i) {
            if (FindMonsterById(m->id) == nullptr) break;
            // The hero is kept at one hit point, so the first breath or missile that hurts him is
            // fatal. The loop then ends, because its condition asks for more than 0.
            Player.PlayerHitPoints = std::min(Player.PlayerHitPoints, 1);
            // A shooter that has run out would stop shooting, so the flag is taken off before each
            // attempt.
            ClearMonsterFlag(m, kMonsterNoMissiles);
            if (c.breath)
                MonsterBreathes(m, MonsterAttackDirection(m));
            else
                MonsterShootsMissile(m);
        }
        EXPECT_LE(Player.PlayerHitPoints, 0) << MonsterTypeName(c.type);
        EXPECT_NE(std::string(DeathCause()).find(c.cause), std::string::npos) << DeathCause();
        EXPECT_NE(std::string(DeathCause()).find(MonsterTypeName(c.type)), std::string::npos) << DeathCause();
        Player.PlayerHitPoints = 100;
        DeleteMonsterAt(6, 2);
        ClearItemMap();
    }
}

TEST_F(MonsterRangedTest, AMissileHitsOnlyAboveTheDefenceValue) {
    const int32_t type = TypeWith(kAttackMissiles);
    ASSERT_GE(type, 0);
    Monster* m = Attacker(type, 6, 2);
    const int dv = PlayerDefenceValue();
    const int mods = MonsterHitMods(m);
    // Rolls from this number up hit whatever the defence value is. It is 20, or 18 for a unique
    // monster, and falls by one for every 12 levels of depth.
    const int certain = (MonsterSpecialDefense(m, kDefenseUnique) ? 18 : 20) - CurrentDepth() / 12;
    int expected = 0;
    // Counts the faces of a twenty-sided die that hit, which gives the exact chance. With certain
    // at 20, mods 3 and a DV of 15, the faces 13 to 20 hit, eight of them, so the expected share
    // is 0.4.
    for (int r = 1; r <= 20; ++r) expected += r >= certain || r + mods > dv;
    SeedRandomState(8);
    constexpr int kRolls = 20000;
    int hits = 0;
    for (int i = 0; i < kRolls; ++i) hits += MissileHitsPlayer(6, 2);
    // Over 20000 rolls the share strays from the true chance by about 0.0035 at most as a standard
    // deviation, so 0.015 leaves ample room and still tells neighbouring chances, 0.05 apart, from
    // each other.
    EXPECT_NEAR(static_cast<double>(hits) / kRolls, expected / 20.0, 0.015) << "DV " << dv << ", mods " << mods;
    EXPECT_TRUE(EndsProgramWith([] { MissileHitsPlayer(9, 7); }, "non-existent monster at (9, 7)"));
}

TEST_F(MonsterRangedTest, ShootersRunOutAndAGoneTargetEndsTheShotQuietly) {
    const int32_t type = TypeWith(kAttackMissiles);
    ASSERT_GE(type, 0);
    Monster* m = Attacker(type, 8, 2);
    // At a monster that is no more: nothing is shot, nothing said.
    m->tacticTarget = 9999;
    DoneMessageBuffer();
    InitializeMessageBuffer();
    EXPECT_FALSE(MonsterShootsMissile(m));
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(m->flags & kMonsterHasShot);
    // A square is no one to shoot at, even with a monster standing on it.
    Put(kGoblin, 12, 2, kAttitudePeaceful);
    m->tacticTarget = kTargetSquare;
    m->targetX = 12;
    m->targetY = 2;
    EXPECT_FALSE(MonsterShootsMissile(m));
    // No item on the square proves that no missile was made and dropped there, beyond the call
    // merely returning false.
    EXPECT_EQ(CountItemsAt(12, 2), 0);
    // At the hero: a missile shooter keeps shooting until a 1 in (depth + 11) roll.
    m->tacticTarget = kTargetPlayer;
    SeedRandomState(4);
    int shots = 0;
    // The cap of 2000 keeps the test from running forever if the flag is never set. The check
    // after the loop then fails instead.
    while (!(m->flags & kMonsterNoMissiles) && shots < 2000) {
        Player.PlayerHitPoints = 1000;
        EXPECT_TRUE(MonsterShootsMissile(m));
        ++shots;
    }
    EXPECT_TRUE(m->flags & kMonsterNoMissiles);
    EXPECT_GT(shots, 1);
    ExpectSoundWorld("shots");
}

// An archer in the missile's way may step aside: he says so, nothing hits
// him, and the missile flies on past him.
TEST_F(MonsterRangedTest, AnArcherDodgesAMissileThatFliesOnPastHim) {
    // The thrown thing must be a real missile, not merely something thrown: parameterB is the item
    // type and its class decides.
    const int32_t type = FindType([](const MonsterType& t) {
        return (t.specialAttacks & kAttackMissiles) && TypeClass(t.parameterB) == kClassMissile;
    });
    ASSERT_GE(type, 0);
    Player.pcc = kArcher;
    Player.CurrentAttributes[kDexterity] = Player.MaxAttributes[kDexterity] = 100;
    Player.pcx = 6;
    Player.pcy = 2;
    Monster* m = Attacker(type, 9, 2);
    // The shooter is three squares away, so a range of 5 or more leaves at least two squares
    // behind the hero for the missile to fly on to.
    ASSERT_GE(MonsterAttackRange(m), 5);
    SeedRandomState(6);
    int dodged = 0;
    for (int shot = 0; shot < 20; ++shot) {
        // The floor is cleared before each shot, so the count below sees this one missile and none
        // that earlier shots left behind.
        ClearItemMap();
        DoneMessageBuffer();
        InitializeMessageBuffer();
        Player.PlayerHitPoints = 1000;
        ClearMonsterFlag(m, kMonsterNoMissiles);
        ASSERT_TRUE(MonsterShootsMissile(m));
        if (!Said("You dodge the")) continue;
        ++dodged;
        EXPECT_FALSE(Said("wounded") || Said("misses you") || Said("could not dodge")) << Messages();
        int beyond = 0;
        for (int x = 1; x < Player.pcx; ++x) beyond += CountItemsAt(x, 2);
        // Exactly one item, on the hero's square or to the west of it: a dodged missile must
        // neither vanish, nor double, nor stop short of him.
        EXPECT_EQ(beyond + CountItemsAt(Player.pcx, 2), 1) << "the missile lies on the hero's square or beyond";
    }
    // Shots that are not dodged are skipped above, so this makes sure that the checks inside the
    // loop really ran, for more than half of the twenty shots.
    EXPECT_GT(dodged, 10);
    ExpectSoundWorld("dodged shots");
}

// A shooter whose target is a square holds a monster there in its line, but
// has no one to shoot at: its turn goes on, and it walks towards the square
// instead of standing where it is.
TEST_F(MonsterRangedTest, AShooterThatMakesNoShotGoesOnWithItsTurn) {
    // Breathers and summoners are left out because those attacks could use up the turn too, and
    // then standing still would say nothing about the missile.
    const int32_t type = FindType([](const MonsterType& t) {
        return (t.specialAttacks & kAttackMissiles) && !(t.specialAttacks & (kAttackBreath | kAttackSummons));
    });
    ASSERT_GE(type, 0);
    Player.pcx = 2;
    Player.pcy = 7;
    Monster* m = Attacker(type, 3, 3);
    const int32_t id = m->id;
    const int reach = std::min(MonsterAttackRange(m), 6);
    ASSERT_GE(reach, 2);
    Put(kGoblin, 3 + reach, 3, kAttitudePeaceful);
    SeedRandomState(17);
    int stood = 0;
    for (int turn = 0; turn < 80; ++turn) {
        // Each turn starts from the same square with the same plan, since the turn before may have
        // moved the monster and changed what it wants. It is looked up by id again for the same
        // reason.
        MoveMonsterTo(id, 3, 3, 0);
        m = FindMonsterById(id);
        ASSERT_NE(m, nullptr);
        m->tactic = kTacticAttack;
        m->goal = kGoalAttack;
        m->tacticTarget = m->goalTarget = kTargetSquare;
        m->tacticTimer = m->goalTimer = -1;
        m->replan = 0;
        m->targetX = 3 + reach;
        m->targetY = 3;
        // Without a line the shot would not even be considered and the test would pass for
        // nothing, so the line is demanded before each turn.
        ASSERT_TRUE(HasMissileLine(m));
        ASSERT_TRUE(Turn(id));
        m = FindMonsterById(id);
        if (m->x == 3 && m->y == 3) ++stood;
    }
    EXPECT_EQ(stood, 0) << "turns spent on a shot that was never made";
    EXPECT_FALSE(FindMonsterById(id)->flags & kMonsterHasShot);
}

// Beside the hero, a breather whose target is another monster breathes only
// when the way to that monster is open: a maze wall, which monsters see and
// pass through, stops every breath, so none is spent on it.
TEST_F(MonsterRangedTest, ABreathBesideTheHeroNeedsAnOpenWayToItsTarget) {
    Player.pcx = 5;
    Player.pcy = 4;
    struct Case {
        int tile;
        bool breathes;
    };
    for (const Case& c : {Case{kTileMazeWall, false}, Case{kTileRoomFloor, true}}) {
        DeleteAllMonsters();
        // The tile lies between the breather on (5, 3) and its target on (9, 3). It is the one
        // thing that differs between the two cases.
        PlaceTile(7, 3, c.tile);
        SetLit(7, 3, true);
        Monster* target = Attacker(kGoblin, 9, 3);
        target->attitude = kAttitudeStandard;
        const int32_t targetId = target->id;
        Monster* m = Attacker(BreatherOf(Element::Fire), 5, 3);
        const int32_t id = m->id;
        m->tacticTarget = targetId;
        // Range and line hold across both tiles, so neither can explain a missing breath; what
        // remains is whether the way is open.
        ASSERT_TRUE(TargetInMonsterRange(m));
        ASSERT_TRUE(HasLineToTarget(m)) << "the breather sees its target across the tile " << c.tile;
        DoneMessageBuffer();
        InitializeMessageBuffer();
        SeedRandomState(5);
        for (int i = 0; i < 60 && FindMonsterById(id) != nullptr && FindMonsterById(targetId) != nullptr; ++i) {
            Player.PlayerHitPoints = 100000;
            // The target is healed before each attack, so that one strong breath does not end the
            // loop after a single try.
            FindMonsterById(targetId)->hitPoints = 100000;
            MonsterAttacksPlayer(5, 3);
        }
        EXPECT_EQ(Count("breathes") > 0, c.breathes) << "across the tile " << c.tile << ":\n" << Messages();
    }
}

TEST_F(MonsterRangedTest, SummonedMonstersKeepOutOfTheHerosRowAndColumn) {
    // Beside the corner of the room: the window is cut by the map's edge.
    const int32_t summonerType = TypeWith(kAttackSummons);
    ASSERT_GE(summonerType, 0);
    // The summoner on (3, 3) shares no row or column with any of the three hero positions, so
    // nothing it is doing there breaks the rule by itself.
    for (const auto& [hx, hy] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{5, 4}}) {
        DeleteAllMonsters();
        Player.pcx = hx;
        Player.pcy = hy;
        SeedRandomState(static_cast<uint32_t>(hx * 7 + hy));
        const int32_t id = Attacker(summonerType, 3, 3)->id;
        // Support can also come without a summoner, with a null monster and just a square. The
        // same rule has to hold for those arrivals.
        for (int i = 0; i < 20; ++i) SummonSupport(nullptr, 1, 1);
        for (int i = 0; i < 20; ++i) {
            Monster* summoner = FindMonsterById(id);
            ASSERT_NE(summoner, nullptr);
            // A summoner that is exhausted would call nobody, so the flag is removed to get twenty
            // real attempts.
            ClearMonsterFlag(summoner, kMonsterExhaustedSummoner);
            SummonSupport(summoner, 3, 3);
        }
        int summoned = 0;
        ForEachInSpeedList([&](Monster* s) {
            if (!(s->flags & kMonsterSummoned)) return;
            ++summoned;
            EXPECT_TRUE(IsOnMap(s->x, s->y));
            EXPECT_NE(s->x, Player.pcx) << "summoned into the hero's column";
            EXPECT_NE(s->y, Player.pcy) << "summoned into the hero's row";
        });
        // The checks above run once per summoned monster, so with none summoned they would pass
        // without testing anything.
        EXPECT_GT(summoned, 0);
        ExpectSoundWorld("summoning");
    }
}

TEST_F(MonsterRangedTest, AnExhaustedSummonerAndAnEmptyThrowerStaySoInTheLevelFile) {
    const int32_t summonerType = TypeWith(kAttackSummons);
    ASSERT_GE(summonerType, 0);
    // A thrower of something that is no missile throws once.
    const int32_t throwerType = FindType([](const MonsterType& t) {
        return (t.specialAttacks & kAttackMissiles) && TypeClass(t.parameterB) != kClassMissile;
    });
    const int32_t summonerId = Attacker(summonerType, 3, 3)->id;
    SeedRandomState(21);
    for (int i = 0; i < 200 && !(FindMonsterById(summonerId)->flags & kMonsterExhaustedSummoner); ++i) {
        SummonSupport(FindMonsterById(summonerId), 3, 3);
        // The arrivals are removed after each call, so a crowded room cannot hinder further
        // summoning before the exhaustion roll comes up. The summoner is spared by its id.
        for (int x = 1; x <= 20; ++x)
            for (int y = 1; y <= 8; ++y)
                if (Monster* s = MonsterMapAt(x, y); s != nullptr && s->id != summonerId) DeleteMonsterAt(x, y);
    }
    ASSERT_TRUE(FindMonsterById(summonerId)->flags & kMonsterExhaustedSummoner);
    int32_t throwerId = -1;
    // The table need not contain such a thrower. Its part of the test is then left out, here and
    // after the restore, and the summoner is still checked.
    if (throwerType >= 0) {
        Monster* thrower = Attacker(throwerType, 8, 2);
        throwerId = thrower->id;
        MonsterShootsMissile(thrower);
        EXPECT_TRUE(FindMonsterById(throwerId)->flags & kMonsterNoMissiles);
    }
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    SaveLevelMonsters(f);
    DeleteAllMonsters();
    // The reading has to start where the writing began, and a stream open for both needs
    // repositioning between a write and a read.
    std::rewind(f);
    RestoreLevelMonsters(f);
    std::fclose(f);
    // Finding the summoner under its old id shows that ids are stored with the level and not given
    // out anew on loading.
    ASSERT_NE(FindMonsterById(summonerId), nullptr);
    EXPECT_TRUE(FindMonsterById(summonerId)->flags & kMonsterExhaustedSummoner);
    if (throwerId >= 0) {
        EXPECT_TRUE(FindMonsterById(throwerId)->flags & kMonsterNoMissiles);
    }
}

TEST_F(MonsterRangedTest, LineTests) {
    Monster* m = Attacker(BreatherOf(Element::Fire), 6, 2);
    EXPECT_EQ(MonsterAttackDirection(m), kWest);
    EXPECT_TRUE(IsDirectPathClear(6, 2, Player.pcx, Player.pcy));
    EXPECT_TRUE(TargetInMonsterRange(m));
    EXPECT_TRUE(HasLineToTarget(m));
    // Off the eight lines: no breath.
    Player.pcy = 4;
    // The hero is now four columns and two rows away, which is neither a row, a column nor an even
    // diagonal.
    EXPECT_FALSE(HasStraightLineTo(m, Player.pcx, Player.pcy));
    // A peaceful monster on the way blocks the line; a wall blocks the path.
    Player.pcy = 2;
    Put(kGoblin, 4, 2, kAttitudePeaceful);
    EXPECT_FALSE(HasLineToTarget(m));
    PlaceTile(4, 2, kTileRoomWall);
    // The wall is laid under the goblin, which stays where it is. The path test is about the
    // ground between two squares, while the line test above was about who stands on it.
    EXPECT_FALSE(IsDirectPathClear(6, 2, Player.pcx, Player.pcy));
    // A blind monster has no line at all.
    m->blindTimer = 5;
    EXPECT_FALSE(HasLineToTarget(m));
    EXPECT_FALSE(HasMissileLine(m));
}

TEST_F(MonsterRangedTest, SongsLullOrConfuseTheHero) {
    // Willpower and mana at 1 give the hero as little resistance as possible, so that the songs
    // take hold within the few tries allowed.
    Player.CurrentAttributes[kWillpower] = Player.MaxAttributes[kWillpower] = 1;
    Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 1;
    Monster* harpy = Attacker(68, 3, 2);
    SeedRandomState(2);
    for (int i = 0; i < 20 && !IsAsleep(); ++i) MonsterSings(harpy, harpy->x, harpy->y);
    EXPECT_TRUE(IsAsleep());
    // He is woken by hand before the resistance is tested; otherwise he would still be asleep from
    // the first songs and the check would fail.
    Player.ConditionTimers[kTimerAsleep] = 0;
    GrantIntrinsic(kResistSleep);
    MonsterSings(harpy, harpy->x, harpy->y);
    EXPECT_FALSE(IsAsleep()) << "sleep resistance holds";
    Monster* dragon = Attacker(kMonsterFairyDragon, 3, 3);
    // The sleep resistance granted above is still in force, and the dragon's song confuses him all
    // the same, so the two effects are judged separately.
    for (int i = 0; i < 40 && !IsConfused(); ++i) MonsterSings(dragon, dragon->x, dragon->y);
    EXPECT_TRUE(IsConfused());
}

}  // namespace
}  // namespace varn::test
