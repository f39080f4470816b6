// The rules of the special places: the king of cats and the lost lapdog, the
// slot machines and their doorman, monster pits, the arena's squares, fights
// and prizes, the Chaos gate with its levers, the tremor of the elemental
// temple and the stone circle's portal, and the pieces that stand by stairs
// on a level that has none.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/visibility.h"
#include "dungeon/arena.h"
#include "dungeon/casino.h"
#include "dungeon/chaos_gate.h"
#include "dungeon/dungeon_fixture.h"
#include "dungeon/furnishings.h"
#include "dungeon/inhabitants.h"
#include "core/curses_layer.h"
#include "core/print.h"
#include "dungeon/level_type_builders.h"
#include "dungeon/monster_pits.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "support/virtual_screen.h"

namespace varn::test {
namespace {

class SpecialPlacesTest : public DungeonTest {
protected:
    void SetUp() override {
        DungeonTest::SetUp();
        InitializeDungeon();
        Player.mdl = 2;
        Player.sdl = kBranchMain;
        Player.pcl = 10;
        for (int i = 0; i < 9; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
    }
    void SetType(int type) { Player.LevelTable[Player.mdl][Player.sdl].linfo = type; }
    // A lit room floor of the given size at the top-left corner, the hero in it.
    void Hall(int w, int h) {
        BuildRoom(0, 0, w, h);
        Player.pcx = 1;
        Player.pcy = 1;
    }
};

TEST_F(SpecialPlacesTest, TheKingOfCatsRemembersTheFelinesKilled) {
    struct Case {
        int32_t killed, attitude, extraHitPoints, extraSpeed;
    };
    const Case cases[] = {{0, kAttitudeFriendly, 0, 0},   {1, kAttitudeStandard, 20, 1},
                          {4, kAttitudeStandard, 80, 4},  {5, kAttitudeAggravated, 100, 5},
                          {60, kAttitudeAggravated, 1200, 60}};
    // The king as an innocent hero meets him, and as one with blood on his hands.
    auto king = [this](int32_t killed) {
        ClearLevel();
        DeleteAllMonsters();
        Hall(12, 8);
        Player.FurtherFlags[kFelinesKilledIndex] = killed;
        ResetRandomIndices();
        SeedRandomState(7);
        PlaceCatLord();
        const Monster* cat = FindMonsterOfTypeOnMap(kMonsterKingOfCats);
        return cat == nullptr ? Monster{} : *cat;
    };
    const Monster plain = king(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killed);
        const Monster cat = king(c.killed);
        EXPECT_EQ(cat.type, kMonsterKingOfCats);
        EXPECT_EQ(cat.attitude, c.attitude);
        EXPECT_EQ(cat.baseSpeed - plain.baseSpeed, c.extraSpeed);
        EXPECT_EQ(cat.maxHitPoints - plain.maxHitPoints, c.extraHitPoints);
        EXPECT_EQ(cat.extraLevels - plain.extraLevels,
                  std::min(kCatLordMaxExtraLevels, c.killed / kCatLordKillsPerLevel));
    }
}

TEST_F(SpecialPlacesTest, TheLostLapdogIsAliveForThreeDays) {
    for (int days : {0, 1, 3, 4, 365}) {
        SCOPED_TRACE(days);
        ClearLevel();
        DeleteAllMonsters();
        ClearItemMap();
        ResetMonsterList();
        Hall(12, 8);
        Player.GameClock[3] = days % kDaysPerYear;
        Player.GameClock[4] = days / kDaysPerYear;
        PlaceLostLapdog();
        const Monster* dog = FindMonsterOfTypeOnMap(kMonsterLapdog);
        if (days <= kLapdogSurvivalDays) {
            ASSERT_NE(dog, nullptr);
            EXPECT_EQ(dog->attitude, kAttitudeCompanion);
            EXPECT_TRUE(MonsterHasFlag2(dog, kMonster2StaysLoyal));
            EXPECT_EQ(DeathsOfType(kMonsterLapdog), 0);
        } else {
            EXPECT_EQ(dog, nullptr);
            EXPECT_EQ(MonsterCount(), 0);
            EXPECT_EQ(DeathsOfType(kMonsterLapdog), 1);
            int corpses = 0;
            for (int x = 0; x < 12; ++x)
                for (int y = 0; y < 8; ++y)
                    if (const Item* c = FindTypeAt(kItemCorpse, x, y)) {
                        EXPECT_EQ(c->special, kMonsterLapdog);
                        ++corpses;
                    }
            EXPECT_EQ(corpses, 1);
        }
    }
}

TEST_F(SpecialPlacesTest, SlotMachinesTakeTheirStakeAndPayBySymbol) {
    const struct {
        int x, y;
        int32_t stake;
    } stakes[] = {{0, 0, 1}, {1, 1, 24}, {5, 0, 1}, {2, 3, 17}, {6, 3, 12}};
    for (const auto& s : stakes) EXPECT_EQ(SlotMachineStake(s.x, s.y), s.stake) << s.x << "," << s.y;
    const struct {
        int r1, r2, r3;
        int32_t stake, pays;
    } payouts[] = {{5, 5, 5, 10, 2160}, {5, 9, 5, 10, 360}, {0, 1, 2, 10, 0}, {0, 0, 0, 1, 1},
                   {17, 17, 17, 24, 139968}, {3, 4, 4, 2, 50}, {9, 2, 2, 1, 9}};
    for (const auto& p : payouts)
        EXPECT_EQ(SlotPayout(p.r1, p.r2, p.r3, p.stake), p.pays) << p.r1 << p.r2 << p.r3;
    EXPECT_STREQ(SlotSymbolName(0), "a kobold");
    EXPECT_STREQ(SlotSymbolName(4), "an ogre");
    EXPECT_STREQ(SlotSymbolName(14), "an artifact");
    EXPECT_STREQ(SlotSymbolName(17), "an ancient dragon");
}

// A hero with exactly the stake plays once, and then has nothing left.
TEST_F(SpecialPlacesTest, TheLastGoldBuysOnePull) {
    Hall(12, 8);
    PlaceFeature(1, 1, kFeatureSlotMachine);
    const int32_t stake = SlotMachineStake(1, 1);
    Item* gold = CreateItem(kItemGold);
    gold->quantity = stake;
    AddItemToBackpack(gold);
    ClearKeyQueue();
    QueueKeys(std::string(12, ' ') + "y" + std::string(6, ' '));
    ASSERT_FALSE(EndsProgram([] { PlaySlotMachine(); }));
    EXPECT_EQ(MoneyInBackpack(), 0);
    EXPECT_EQ(Player.CasinoStakes, stake);
    const Item* won = FindTypeAt(kItemGold, 1, 1);
    EXPECT_EQ(won == nullptr ? 0 : won->quantity, Player.CasinoWinnings);
}

// The doorman steps into the doorway before a winner who has not spent half
// his winnings, and out of it again once he has, or once they are lost.
TEST_F(SpecialPlacesTest, TheDoormanKeepsAWinnerIn) {
    SetType(kLevelTypeCasino);
    const int a = (ScreenWidth - 8) / 2;
    for (int x = a + 3; x <= a + 7; ++x)
        for (int y = 1; y <= 3; ++y) PlaceTile(x, y, kTileCorridor);
    BuildRoom(a + 6, 3, a, 5);
    LayItem(kItemTorch, a + 8, 5);  // a prize for sale
    NewMonsterAt(kMonsterCasinoDoorman, a + 6, 1, kAttitudePeaceful);
    Player.pcx = 1;
    Player.pcy = 1;
    struct Case {
        const char* what;
        int32_t won, staked, spent;
        bool inDoorway;
    };
    const Case cases[] = {
        {"ahead and nothing bought", 5000, 100, 0, true},
        {"half the winnings spent", 5000, 100, 2500, false},
        {"ahead again", 9000, 100, 2500, true},
        {"the winnings lost again", 9000, 9000, 2500, false},
    };
    for (const Case& c : cases) {
        Player.CasinoWinnings = c.won;
        Player.CasinoStakes = c.staked;
        Player.ShopPurchases = c.spent;
        MoveCasinoDoorman();
        EXPECT_EQ(FindMonsterOfTypeOnMap(kMonsterCasinoDoorman)->x, c.inDoorway ? a + 4 : a + 6) << c.what;
    }
}

TEST_F(SpecialPlacesTest, PitTypesFollowTheDepth) {
    struct Case {
        int depth;
        std::set<int> allowed;
    };
    const Case cases[] = {{1, {0, 1, 2, 3, 4, kPitRandom}},
                          {9, {0, 1, 2, 3, 4, 5, 6, 7, kPitRandom}},
                          {30, {5, 6, 7, 8, 9, 10, 11, kPitRandom, kPitMimics}}};
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int k = 0; k < 3000; ++k) ++seen[ChoosePitType(c.depth)];
        for (const auto& [type, n] : seen) EXPECT_EQ(c.allowed.count(type), 1u) << "depth " << c.depth << " type " << type;
        EXPECT_GT(seen[kPitRandom], 500) << "one pit in four or more is of random monsters";
    }
    std::map<int, int> deep;
    for (int k = 0; k < 3000; ++k) ++deep[ChoosePitType(30)];
    EXPECT_GT(deep[kPitMimics], 0);
    EXPECT_EQ(PitSound(kPitMimics), nullptr);
}

// A pit wakes as one when a member notices the hero; a deaf hero hears
// nothing of it, but the pit wakes all the same.
TEST_F(SpecialPlacesTest, APitWakesTogetherAndADeafHeroHearsNothing) {
    for (bool deaf : {false, true}) {
        SCOPED_TRACE(deaf);
        ClearLevel();
        DeleteAllMonsters();
        ClearMessages();
        BuildRoom(10, 3, 9, 7);
        Room* room = RoomAt(12, 5);
        room->pit_type = 2;
        SetLevelFlag(kLevelHasPit);
        for (int x = 11; x <= 17; ++x) {
            Monster* m = NewMonsterAt(kMonsterGoblin, x, 5, kAttitudeAmbushing);
            SetMonsterFlag(m, kMonsterPitInhabitant);
        }
        Monster* stranger = NewMonsterAt(kMonsterGoblin, 12, 7, kAttitudeAmbushing);
        Player.ConditionTimers[kTimerDeaf] = deaf ? 50 : 0;
        AnnouncePit();
        for (int x = 11; x <= 17; ++x) EXPECT_EQ(MonsterMapAt(x, 5)->attitude, kAttitudeAggravated);
        EXPECT_EQ(stranger->attitude, kAttitudeAmbushing) << "not of the pit";
        EXPECT_EQ(room->pit_type, kPitNone);
        EXPECT_EQ(VirtualRowText(0).find("angry howls") != std::string::npos, !deaf);
    }
}

// The way into the arena is cut along a row to the first room met going
// west, through its wall but never through its corner or along its top or
// bottom; a row that meets no room, or a corridor first, is drawn again.
TEST_F(SpecialPlacesTest, TheArenaGateFindsARoomsSideWall) {
    BuildRoom(5, 2, 10, 9);  // walls at columns 5 and 14, rows 2 and 10
    PlaceTile(20, 8, kTileCorridor);
    struct Case {
        int y;
        int gate;
        const char* what;
    };
    const Case cases[] = {{5, 13, "the side wall, inside it"},
                          {3, 13, "the first row below the top"},
                          {2, -1, "the top wall"},
                          {10, -1, "the bottom wall"},
                          {12, -1, "no room on the row"},
                          {8, -1, "a corridor before the room"}};
    for (const Case& c : cases) EXPECT_EQ(FindArenaGate(30, c.y), c.gate) << c.what;
}

TEST_F(SpecialPlacesTest, TheArenaSquaresOnAnEightyColumnScreen) {
    EXPECT_EQ(ArenaColumn(), 59);
    EXPECT_EQ(ArenaStartRow(), 12);
    EXPECT_EQ(ArenaExitRow(), 9);
    EXPECT_EQ(ArenaGateRow(), 10);
    EXPECT_EQ(ArenaProbeColumn(), 60);
}

// The arena level as the builder lays it, with a hero who has met the master.
class ArenaTest : public SpecialPlacesTest {
protected:
    void SetUp() override {
        SpecialPlacesTest::SetUp();
        SetType(kLevelTypeArena);
        ClearKeyQueue();
        QueueKeys("     ");
        BuildLevel();
        Player.ArenaFightsWon = 0;
        Player.pcx = ArenaColumn();
        Player.pcy = ArenaExitRow();
        ASSERT_TRUE(IsPassable(Player.pcx, Player.pcy));
    }
    // The fight is fought: every fighter in the arena falls.
    static void WinFight() {
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y)
                if (MonsterAt(x, y) && MonsterHasFlag2(MonsterMapAt(x, y), kMonster2ArenaFighter)) DeleteMonsterAt(x, y);
    }
};

TEST_F(ArenaTest, AFightIsFoughtAndSettledWithItsPrize) {
    EnterArena();
    EXPECT_EQ(Player.InArenaFight, 1);
    EXPECT_EQ(Player.pcx, ArenaColumn());
    EXPECT_EQ(Player.pcy, ArenaStartRow());
    EXPECT_TRUE(IsArenaSquare(Player.pcx, Player.pcy));
    PlaceArenaOpponent();
    EXPECT_TRUE(IsArenaFightOn());
    // The first win pays nothing; the second at least the least prize.
    WinFight();
    ASSERT_FALSE(IsArenaFightOn());
    ArenaFightResult();
    EXPECT_EQ(Player.ArenaFightsWon, 1);
    EXPECT_EQ(Player.InArenaFight, 0);
    EXPECT_EQ(Player.pcy, ArenaExitRow());
    EXPECT_EQ(FindTypeAt(kItemGold, Player.pcx, Player.pcy), nullptr);
    EnterArena();
    PlaceArenaOpponent();
    WinFight();
    ArenaFightResult();
    const Item* prize = FindTypeAt(kItemGold, Player.pcx, Player.pcy);
    ASSERT_NE(prize, nullptr);
    EXPECT_GE(prize->quantity, kArenaLeastPrize);
    // The twentieth makes the champion, with his blade.
    Player.ArenaFightsWon = kArenaChampionFight - 1;
    EnterArena();
    PlaceArenaOpponent();
    WinFight();
    ArenaFightResult();
    const Item* blade = FindTypeAt(kItemGoldenGladius, Player.pcx, Player.pcy);
    ASSERT_NE(blade, nullptr);
    EXPECT_NE(blade->status, kStatusCursed);
}

TEST_F(ArenaTest, OpponentsAreScaledToTheHero) {
    for (int32_t wins : {0, 5, 19, 20, 35}) {
        SCOPED_TRACE(wins);
        Player.ArenaFightsWon = wins;
        Player.pcr = kHuman;
        for (int k = 0; k < 20; ++k) {
            Monster* m = ChooseArenaOpponent();
            EXPECT_GE(m->hitPoints, 10);
            EXPECT_EQ(m->attitude, kAttitudeAggravated);
            EXPECT_TRUE(MonsterHasFlag2(m, kMonster2ArenaFighter));
            if (wins >= kArenaTableFights) {
                EXPECT_GT(MonsterTypeSize(m->type), 1) << MonsterTypeName(m->type);
            }
            if (wins == kArenaNamedFight) {
                EXPECT_TRUE(MonsterHasFlag(m, kMonsterNamed));
            }
            DeleteMonster(&m);
        }
    }
    // A troll's opponents of lower level than his are tougher by 8 per level.
    Player.ArenaFightsWon = 0;
    Player.pcl = 30;
    ResetRandomIndices();
    SeedRandomState(11);
    Player.pcr = kHuman;
    Monster* human = ChooseArenaOpponent();
    ResetRandomIndices();
    SeedRandomState(11);
    Player.pcr = kTroll;
    Monster* troll = ChooseArenaOpponent();
    EXPECT_EQ(troll->type, human->type);
    // The human's opponent had at least 10 hit points; the troll's 8 x 30 - 8 more than its own.
    EXPECT_GE(troll->maxHitPoints - human->maxHitPoints, 8 * 30 - 8 - 10);
    DeleteMonster(&human);
    DeleteMonster(&troll);
}

// Without its master nobody declares a winner: the fight ends, no prize is
// given, and the hero walks out through the empty gate.
TEST_F(ArenaTest, AFightWithoutTheMasterEndsCleanly) {
    EnterArena();
    PlaceArenaOpponent();
    DeleteMonsterAt(ArenaColumn(), ArenaGateRow());
    ASSERT_EQ(FindMonsterOfType(kMonsterArenaMaster), nullptr);
    WinFight();
    ArenaFightResult();
    EXPECT_EQ(Player.InArenaFight, 0);
    EXPECT_EQ(Player.ArenaFightsWon, 0);
    EXPECT_TRUE(IsPassable(ArenaColumn(), ArenaGateRow()));
}

class ChaosGateTest : public SpecialPlacesTest {
protected:
    void SetUp() override {
        SpecialPlacesTest::SetUp();
        SetType(kLevelTypeGreatVault);
        // Two levers at the west end of a long hall, their keepers away east.
        BuildRoom(0, 0, 60, 8);
        PlaceFeature(2, 2, kFeatureLeverUp);
        PlaceFeature(2, 5, kFeatureLeverUp);
        NewMonsterAt(kMonsterLeverKeeper, 40, 3, kAttitudeAmbushing);
        NewMonsterAt(kMonsterBalor, 45, 3, kAttitudeAmbushing);
        Player.WorldSaved = 1;
        Player.pcx = 30;
        Player.pcy = 6;
        // The hero looks east: the levers are out of his sight.
        ClearVisibilityMaps();
    }
};

TEST_F(ChaosGateTest, GuardiansResetTheLeversBehindTheHerosBack) {
    ClearKeyQueue();
    QueueKeys("@@");
    ReopenChaosGate();
    EXPECT_EQ(Player.WorldSaved, 0);
    EXPECT_EQ(FeatureAt(2, 2), kFeatureLeverThrown);
    EXPECT_EQ(FeatureAt(2, 5), kFeatureLeverThrown);
    // The first keeper is fetched for each lever in turn, and waits by the last.
    EXPECT_FALSE(MonsterAt(2, 2));
    ASSERT_TRUE(MonsterAt(2, 5));
    EXPECT_EQ(MonsterMapAt(2, 5)->type, kMonsterLeverKeeper);
    EXPECT_EQ(FindMonsterOfTypeOnMap(kMonsterBalor)->x, 45) << "the balor stays at the gate";
}

TEST_F(ChaosGateTest, TheLeversStayPulledNearTheHeroOrUnderAStranger) {
    struct Case {
        const char* what;
        int heroX;
        bool stranger;
        bool keepersDead;
    };
    const Case cases[] = {{"the hero by the levers", 10, false, false},
                          {"a stranger on both levers", 30, true, false},
                          {"balor and keepers dead", 30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceFeature(2, 2, kFeatureLeverUp);
        PlaceFeature(2, 5, kFeatureLeverUp);
        Player.WorldSaved = 1;
        Player.pcx = c.heroX;
        if (c.stranger) {
            NewMonsterAt(kMonsterGoblin, 2, 2, kAttitudeAmbushing);
            NewMonsterAt(kMonsterGoblin, 2, 5, kAttitudeAmbushing);
        }
        if (c.keepersDead) {
            DeleteAllMonsters();
        }
        ReopenChaosGate();
        EXPECT_EQ(Player.WorldSaved, 1);
        EXPECT_EQ(FeatureAt(2, 2), kFeatureLeverUp);
        if (MonsterAt(2, 2)) DeleteMonsterAt(2, 2);
        if (MonsterAt(2, 5)) DeleteMonsterAt(2, 5);
    }
}

TEST_F(ChaosGateTest, TheAtSignPromptEndsOnALostTerminal) {
    ClearKeyQueue();
    ASSERT_FALSE(EndsProgram([] { PressAtPrompt(); })) << "the empty queue is a terminal that sends no more";
    QueueKeys("x@y");
    PressAtPrompt();
    EXPECT_EQ(PendingKeyCount(), 1u) << "the at sign ends the prompt";
}

TEST_F(ChaosGateTest, SteppingOntoTheGate) {
    PlaceFeature(30, 6, kFeatureChaosGate);
    Player.WorldSaved = 0;
    Player.Crowned = 0;
    ClearKeyQueue();
    QueueKeys("\\S\\S\\Sn");
    MarkSeen(30, 6, 1, DetectMode::Off);
    StepOntoChaosGate();
    EXPECT_GT(Player.ConditionTimers[kTimerConfused], 0) << "the riot of colours confuses";
    Player.WorldSaved = 1;
    ClearMessages();
    StepOntoChaosGate();
    EXPECT_NE(VirtualRowText(0).find("arch"), std::string::npos);
}

TEST_F(SpecialPlacesTest, TheFifthElementalFeatureTurnsTheStairs) {
    Hall(12, 8);
    PlaceFeature(5, 5, kFeatureStairsUp);
    Player.pcx = 1;
    for (int k = 1; k <= kElementalFeatures + 2; ++k) {
        ChaosTremorStairs();
        EXPECT_EQ(FeatureAt(5, 5), k < kElementalFeatures ? kFeatureStairsUp : kFeatureStairsDown) << k;
    }
}

TEST_F(SpecialPlacesTest, TheStoneCirclesPortalOpensAtItsHour) {
    struct Case {
        int hour, day;
        int32_t artifactsWanted;
        bool open;
    };
    const Case cases[] = {{23, 0, 0, true},   {23, 30, 0, true},  {22, 0, 0, false}, {23, 1, 0, false},
                          {23, 270, 0, true}, {23, 0, 5, false},  {23, 0, -1, true}, {0, 0, 0, false}};
    for (const Case& c : cases) {
        Player.GameClock[2] = c.hour;
        Player.GameClock[3] = c.day;
        Player.ArtifactsWanted = c.artifactsWanted;
        EXPECT_EQ(IsStoneCirclePortalOpen(), c.open) << c.hour << " " << c.day << " " << c.artifactsWanted;
    }
}

TEST_F(SpecialPlacesTest, GuardiansNearTheOneWhoNoticedWake) {
    Hall(30, 12);
    Monster* near = NewMonsterAt(kMonsterGoblin, 14, 7, kAttitudeAmbushing);
    Monster* far = NewMonsterAt(kMonsterGoblin, 20, 5, kAttitudeAmbushing);
    Monster* other = NewMonsterAt(kMonsterOrc, 11, 5, kAttitudeAmbushing);
    WakeGuardiansNear(kMonsterGoblin, 10, 5);
    EXPECT_EQ(near->attitude, kAttitudeAggravated);
    EXPECT_TRUE(MonsterHasFlag(near, kMonsterProvoked));
    EXPECT_EQ(far->attitude, kAttitudeAmbushing);
    EXPECT_EQ(other->attitude, kAttitudeAmbushing);
}

// The pieces that stand by a level's stairs do nothing harmful on a level
// that has none; the wyrm of karma finds another place when its stairs are
// walled in.
TEST_F(SpecialPlacesTest, PiecesByTheStairsCopeWithALevelWithoutThem) {
    const struct {
        int type;
        void (*piece)();
    } pieces[] = {{kLevelTypeDyingSage, FillStairRoomWithMonsters},
                  {kLevelTypeEternalGuardian, PlaceEternalGuardian},
                  {kLevelTypeLongTunnel, PlaceSteelGolem},
                  {kLevelTypeGremlinCave, FurnishDarkLevel},
                  {kLevelTypeSmallCave, PlaceBlanketScrollsAndGear},
                  {kLevelTypeEndlessSpecial, PlaceChaosKnightAndSceptre},
                  {kLevelTypeElementalGuardians, PlaceElementalGuardians},
                  {kLevelTypeBlueWyrmCaves, PlaceBlueWyrmAndBrood},
                  {kLevelTypeOrdinary, PlaceWyrmOfKarma},
                  {kLevelTypeElementalGuardians, ChaosTremorStairs}};
    for (const auto& p : pieces) {
        SCOPED_TRACE(p.type);
        ClearLevel();
        DeleteAllMonsters();
        ClearItemMap();
        SetType(p.type);
        Hall(30, 10);
        EXPECT_FALSE(EndsProgram(p.piece));
    }
    // Stairs with no free square around them.
    ClearLevel();
    DeleteAllMonsters();
    SetType(kLevelTypeOrdinary);
    Hall(30, 10);
    PlaceFeature(20, 5, kFeatureStairsDown2);
    for (int x = 19; x <= 21; ++x)
        for (int y = 4; y <= 6; ++y)
            if (x != 20 || y != 5) PlaceTile(x, y, kTilePermanentWall);
    ASSERT_FALSE(EndsProgram([] { PlaceWyrmOfKarma(); }));
    const Monster* wyrm = FindMonsterOfTypeOnMap(kMonsterKarmaWyrm);
    ASSERT_NE(wyrm, nullptr);
    EXPECT_EQ(wyrm->attitude, kAttitudePeaceful);
}

// The notes a level's building leaves for the hero's arrival stop at the
// end of their buffer, however many furnishings add to them.
TEST_F(SpecialPlacesTest, LevelNotesStopAtTheirBuffersEnd) {
    ClearLevelMessage();
    for (int k = 0; k < 200; ++k) AppendLevelMessage("You hear falling coins. ");
    const size_t length = std::strlen(LevelMessage);
    EXPECT_LT(length, sizeof LevelMessage);
    EXPECT_GT(length, sizeof LevelMessage - 30) << "the buffer is filled as far as the notes go";
    ClearLevelMessage();
    EXPECT_EQ(LevelMessage[0], '\0');
}

TEST(RandomInRangeTest, AnEmptyRangeDrawsNothing) {
    ResetRandomIndices();
    SeedRandomState(5);
    const uint8_t before = NextRandomByte();
    ResetRandomIndices();
    SeedRandomState(5);
    EXPECT_EQ(RandomInRange(20, 20), 20);
    EXPECT_EQ(RandomInRange(20, 10), 20);
    EXPECT_EQ(NextRandomByte(), before) << "no number was drawn";
    for (int k = 0; k < 200; ++k) {
        const int32_t v = RandomInRange(10, 40);
        EXPECT_TRUE(v >= 10 && v < 40) << v;
    }
}

}  // namespace
}  // namespace varn::test
