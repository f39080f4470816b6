// Wands on a small lit room: every kind zapped through its direction prompt
// and doing its work, the charges a zap spends, wrests and drains, the zap
// command's choice of wand and the works shared with spells (digging,
// knocking, the earthquake, destruction).
#include "magic/wands.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "support/ends_program.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"
#include "support/world_invariants.h"

namespace varn::test {
namespace {

// The room: floor from (1, 1) to (18, 4) inside its walls, rock beyond.
constexpr int kHeroX = 10, kHeroY = 3;
// Three squares east in the hero's own row, so a ray sent with key 6 meets the goblin and one sent
// with 5, at the hero himself, does not.
constexpr int kGoblinX = 13, kGoblinY = 3;
constexpr int kHeroLevel = 10;
// Enough for the hero to outlive the ordinary wands, so that a loss of hit points can be checked
// without a death getting in the way.
constexpr int kHitPoints = 500;
constexpr int kCharges = 5;

// What the cases look at: the goblin east of the hero, by its id.
int32_t GoblinId = 0;

// The goblin is looked up by id on every call, because a zap may kill it and a kept pointer would
// then be stale. Null means it is dead or gone.
const Monster* Goblin() { return FindMonsterById(GoblinId); }
// True only for a goblin that was hit and still lives; a killed one gives false. Its 1000 hit
// points keep it alive through the damaging wands.
bool GoblinHurt() { return Goblin() != nullptr && Goblin()->hitPoints < Goblin()->maxHitPoints; }

// Current and maximum hit points are equal at first, so any damage shows as a difference.
// PutMonsterAt may change the pointer passed to it, so it is tested before the id is read; 0
// stands for no monster.
int32_t PlaceMonster(int type, int x, int y, int32_t hitPoints) {
    Monster* m = CreateMonster(type);
    m->hitPoints = m->maxHitPoints = hitPoints;
    m->attitude = kAttitudeAggravated;
    PutMonsterAt(x, y, &m);
    return m != nullptr ? m->id : 0;
}

// The last position is set along with the new one, so the hero does not seem to have just walked
// here. The view is computed again because the wands depend on what he sees. As a free function it
// can be called from the table's lambdas, which have no fixture object.
void StandAt(int x, int y) {
    Player.pcx = Player.LastPlayerX = x;
    Player.pcy = Player.LastPlayerY = y;
    UpdateFieldOfView();
}

// The goblin next to the hero instead of three squares off.
void GoblinAdjacent() {
    // The old goblin goes first and GoblinId then names the new one, so Goblin() and GoblinHurt()
    // keep working for cases that need it within arm's reach.
    DeleteMonsterAt(kGoblinX, kGoblinY);
    GoblinId = PlaceMonster(kMonsterGoblin, kHeroX + 1, kHeroY, 1000);
}

// Adds up the quantities of the stones on the whole map, not just in the room. Squares without a
// stone give null and are passed over.
int StonesOnTheLevel() {
    int n = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Item* stone = FindTypeAt(kItemStone, x, y)) n += stone->quantity;
    return n;
}

// The wall of the room is one square thick with plain rock outside it. That gives digging, door
// and blast cases something to change at known coordinates, above all the east wall at x = 19.
class WandTest : public HeroOnLevelTest {
protected:
    // Also called by hand from a test that needs a new level for each of its rows, so everything a
    // zap can change must be set here rather than assumed.
    void SetUp() override {
        SetUpHeroOnLevel(14);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
        // Six rows of twenty wall signs are made first, then rows 1 to 4 get 18 floor squares
        // between their end walls. That leaves rows 0 and 5 as solid wall.
        std::vector<std::string> rows(6, std::string(20, '#'));
        for (int y = 1; y <= 4; ++y) rows[y] = "#" + std::string(18, '.') + "#";
        LayFixture(rows);
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 6; ++y) SetMapFlag(x, y, kMapFlagRoom);
        Player.pcl = kHeroLevel;
        Player.PlayerHitPoints = kHitPoints;
        Player.MaxHitPointsBonus = kHitPoints;
        // The bonus of 20 is the mark against which a gain or loss of maximum power is measured,
        // and the 10 points in hand are what the energy wand can be fed.
        Player.MaxPowerPointsBonus = 20;
        Player.PlayerPowerPoints = 10;
        // The goblin is placed before StandAt computes the view, so that the view is taken with it
        // already in the room.
        GoblinId = PlaceMonster(kMonsterGoblin, kGoblinX, kGoblinY, 1000);
        StandAt(kHeroX, kHeroY);
        SkipMorePromptsFromNoMessages();
    }
    // The settings made by SetUp are taken back before the base class removes the level, so SetUp
    // can safely follow again within the same test.
    void TearDown() override {
        StopSkippingMorePrompts();
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        HeroOnLevelTest::TearDown();
    }
    // A wand of the type and blessing, not yet known, with its charges.
    static Item* NewWand(int32_t type, int32_t status = kStatusUncursed, int32_t charges = kCharges) {
        // Charges and blessing replace whatever CreateItem rolled. The wand starts unknown so a
        // test can see the zap make it known. The caller deletes it unless it is put into the pack
        // or a hand.
        Item* wand = CreateItem(type);
        wand->status = status;
        wand->charges = charges;
        wand->known = 0;
        return wand;
    }
};

// ---- Every kind of wand ----

struct WandCase {
    // The name becomes part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    int32_t type;
    int32_t status;
    const char* keys;  // what the hero answers the wand's prompts
    // Both steps are plain function pointers, so their lambdas cannot capture anything and work
    // only through globals such as Player, GoblinId and the level map.
    void (*prepare)();
    bool (*holds)();
    int spent;         // charges the zap took
    bool identified;   // the kind is known afterwards
};

// GoogleTest finds this function when it prints a parameter. Without it the row would be shown as
// raw bytes.
void PrintTo(const WandCase& c, std::ostream* os) { *os << c.name; }

void Nothing() {}

// Each row runs as its own test on a fresh room. The keys must match the prompts exactly, because
// a key left over fails the case. A zap without visible effect usually still costs its charge but
// leaves the kind unknown, which is why spent and identified are separate columns.
const WandCase kWandCases[] = {
    // Six squares east from (16, 3): two of floor, the wall and three of rock.
    {"DiggingOpensTheWallAndTheRockBeyond", kItemWandOfDigging, kStatusUncursed, "6", [] { StandAt(16, 3); },
     [] { return TileAt(19, 3) == kTileCorridor && TileAt(22, 3) == kTileCorridor && TileAt(23, 3) == kTileRock; },
     1, true},
    {"DiggingStopsAtAPermanentWall", kItemWandOfDigging, kStatusUncursed, "6",
     [] {
         // The permanent wall replaces the room wall in the path of the ray. It stays, and so does
         // the rock at x = 20 behind it: the ray ends there instead of skipping the square. The
         // charge is gone, yet nothing visible gave the wand away.
         PlaceTile(19, 3, kTilePermanentWall);
         StandAt(16, 3);
     },
     [] { return TileAt(19, 3) == kTilePermanentWall && TileAt(20, 3) == kTileRock; }, 1, false},
    {"DiggingDownDropsTheHeroIntoAPit", kItemWandOfDigging, kStatusUncursed, "5", Nothing,
     [] {
         // Three results belong together: the square becomes a pit, the hero is marked as being in
         // it, and the fall costs him hit points. A pit without the mark would let him walk out
         // freely.
         return Player.InPit == 1 && FeatureAt(kHeroX, kHeroY) == kFeaturePit && Player.PlayerHitPoints < kHitPoints;
     },
     1, true},
    {"ACancelledDirectionSpendsNoCharge", kItemWandOfDigging, kStatusUncursed, "Z", Nothing,
     [] { return Player.PlayerHitPoints == kHitPoints; }, 0, false},
    {"KnockingOpensALockedDoor", kItemWandOfKnocking, kStatusUncursed, "6",
     [] {
         // The door is three squares east of where he stands, so the knock has to travel over
         // floor at 17 and 18 before it reaches it.
         PlaceTile(19, 3, kTileLockedDoor);
         StandAt(16, 3);
     },
     [] { return TileAt(19, 3) == kTileOpenDoor; }, 1, true},
    {"ACursedKnockLocksAnOpenDoor", kItemWandOfKnocking, kStatusCursed, "6",
     [] {
         // The curse turns the effect round: the same ray that opens a locked door locks an open
         // one, and the wand is recognised by either.
         PlaceTile(19, 3, kTileOpenDoor);
         StandAt(17, 3);
     },
     [] { return TileAt(19, 3) == kTileLockedDoor; }, 1, true},
    {"MagicMissilesHitTheGoblin", kItemWandOfMagicMissiles, kStatusUncursed, "6", Nothing, GoblinHurt, 1, true},
    {"MagicMissilesTurnedOnHimselfHurtTheHero", kItemWandOfMagicMissiles, kStatusUncursed, "5", Nothing,
     [] { return Player.PlayerHitPoints < kHitPoints && !GoblinHurt(); }, 1, true},
    {"LightningHitsTheGoblin", kItemWandOfLightning, kStatusUncursed, "6", Nothing, GoblinHurt, 1, true},
    {"TrapCreationHidesATrapNextToTheHero", kItemWandOfTrapCreation, kStatusUncursed, "6", Nothing,
     [] { return FeatureAt(kHeroX + 1, kHeroY) == kFeatureHiddenTrap; }, 1, false},
    {"MonsterCreationCallsUpAnAngryMonster", kItemWandOfMonsterCreation, kStatusUncursed, "4", Nothing,
     [] {
         // Key 4 is west, so the new monster must stand at (9, 3). It has to be hostile at once
         // and carry the mark of having come from a wand.
         const Monster* m = MonsterMapAt(kHeroX - 1, kHeroY);
         return m != nullptr && m->attitude == kAttitudeAggravated && MonsterHasFlag(m, kMonsterWandMark);
     },
     1, true},
    {"MonsterCreationIntoAWallMakesNobody", kItemWandOfMonsterCreation, kStatusUncursed, "8", [] { StandAt(10, 1); },
     [] { return MonsterCount() == 1; }, 1, false},
    {"TeleportationSendsTheGoblinAway", kItemWandOfTeleportation, kStatusUncursed, "6", GoblinAdjacent,
     [] { return Goblin() != nullptr && !MonsterAt(kHeroX + 1, kHeroY); }, 1, true},
    {"TeleportationCarriesTheHeroOff", kItemWandOfTeleportation, kStatusUncursed, "5", Nothing,
     [] { return Player.pcx != kHeroX || Player.pcy != kHeroY; }, 1, true},
    {"LightLightsTheDarkRoom", kItemWandOfLight, kStatusUncursed, "",
     [] {
         // The room is darkened first, because light on lit squares would prove nothing.
         // Afterwards (12, 3) is lit and (16, 3) is still dark, so the light has a limited reach
         // and does not fill the room.
         for (int x = 0; x < 20; ++x)
             for (int y = 0; y < 6; ++y) SetLit(x, y, false);
     },
     [] { return IsLit(kHeroX + 2, kHeroY) && !IsLit(kHeroX + 6, kHeroY); }, 1, true},
    {"StunningStunsTheHero", kItemWandOfStunning, kStatusUncursed, "5", Nothing, [] { return IsStunned(); }, 1, true},
    {"StunningSparesAHeroWhoResistsBlows", kItemWandOfStunning, kStatusUncursed, "5",
     [] { GrantIntrinsic(kResistBlows); }, [] { return !IsStunned(); }, 1, false},
    {"ParalysisSparesAHeroWhoResistsIt", kItemWandOfParalysis, kStatusUncursed, "5",
     [] { GrantIntrinsic(kResistParalysis); }, [] { return !IsParalysed(); }, 1, false},
    {"DeathKillsTheGoblin", kItemWandOfDeath, kStatusUncursed, "6", Nothing, [] { return Goblin() == nullptr; }, 1,
     true},
    {"DeathTurnedOnHimselfKillsTheHero", kItemWandOfDeath, kStatusUncursed, "5", Nothing,
     [] { return HeroIsDead() && std::string(DeathCause()).find("death ray") != std::string::npos; }, 1, true},
    {"DeathSparesAHeroWhoResistsIt", kItemWandOfDeath, kStatusUncursed, "5", [] { GrantIntrinsic(kResistDeathRay); },
     [] { return !HeroIsDead(); }, 1, false},
    {"PoisonPoisonsTheGoblin", kItemWandOfPoison, kStatusUncursed, "6", Nothing,
     [] { return Goblin() != nullptr && Goblin()->poisonInterval > 0; }, 1, true},
    {"WebsCatchTheGoblin", kItemWandOfWebs, kStatusUncursed, "6", Nothing,
     [] {
         // Webs are expected on the square next to the hero and on the goblin's own, two squares
         // further, so the ray lays them along its path and goes on. The goblin's timer shows that
         // it is caught and not merely standing there.
         return FeatureAt(kHeroX + 1, kHeroY) == kFeatureWeb && FeatureAt(kGoblinX, kGoblinY) == kFeatureWeb &&
                Goblin()->webTimer == 1;
     },
     1, true},
    {"WebsTurnedOnHimselfHoldTheHero", kItemWandOfWebs, kStatusUncursed, "5", Nothing,
     [] { return Player.InWeb == 1 && FeatureAt(kHeroX, kHeroY) == kFeatureWeb; }, 1, true},
    {"FireBallsBurnAroundTheHero", kItemWandOfFireBalls, kStatusUncursed, "", GoblinAdjacent,
     [] { return GoblinHurt() && Player.PlayerHitPoints == kHitPoints; }, 1, true},
    {"EarthquakesBringTheCeilingDown", kItemWandOfEarthquakes, kStatusUncursed, "", Nothing,
     [] { return StonesOnTheLevel() > 0; }, 1, true},
    {"EarthquakesShakeNoSpecialLevel", kItemWandOfEarthquakes, kStatusUncursed, "",
     [] { Player.LevelTable[1][0].linfo = kLevelTypeIceCorridors; }, [] { return StonesOnTheLevel() == 0; }, 0,
     false},
    {"WishingGrantsNoWishYet", kItemWandOfWishing, kStatusUncursed, "", Nothing, [] { return true; }, 1, true},
    {"DoorCreationPutsADoorBesideTheHero", kItemWandOfDoorCreation, kStatusUncursed, "6", Nothing,
     [] { return IsDoorTile(kHeroX + 1, kHeroY); }, 1, true},
    {"DoorCreationCannotBuildIntoAWall", kItemWandOfDoorCreation, kStatusUncursed, "8", [] { StandAt(10, 1); },
     [] { return TileAt(10, 0) == kTileRoomWall; }, 1, false},
    // Its own square is no direction for it: the prompt waits, then is left.
    {"DoorCreationIsNeverAimedAtTheHero", kItemWandOfDoorCreation, kStatusUncursed, "5Z", Nothing,
     [] { return TileAt(kHeroX, kHeroY) == kTileRoomFloor; }, 0, false},
    {"AcidHitsTheGoblin", kItemWandOfAcid, kStatusUncursed, "6", Nothing, GoblinHurt, 1, true},
    {"ColdTurnedOnHimselfHurtsTheHero", kItemWandOfCold, kStatusUncursed, "5", Nothing,
     [] { return Player.PlayerHitPoints < kHitPoints; }, 1, true},
    {"FireHitsTheGoblin", kItemWandOfFire, kStatusUncursed, "6", Nothing, GoblinHurt, 1, true},
    {"TrapLocationFindsTheTrapInView", kItemWandOfTrapLocation, kStatusBlessed, "",
     [] { PlaceFeature(kHeroX, kHeroY - 1, kFeatureHiddenTrap); },
     [] { return FeatureAt(kHeroX, kHeroY - 1) == kFeatureKnownTrap && SaidSoFar().find("1 trap.") != std::string::npos; },
     1, true},
    {"TrapLocationFindsNothingWhereThereIsNothing", kItemWandOfTrapLocation, kStatusBlessed, "", Nothing,
     [] { return SaidSoFar().find("nothing special") != std::string::npos; }, 1, false},
    {"DestructionBreaksTheWallsAndWeakensTheHero", kItemWandOfDestruction, kStatusUncursed, "", [] { StandAt(16, 3); },
     [] {
         // From (16, 3) the walls at (19, 3) and (19, 5) are near enough to fall, while (10, 0),
         // six columns to the west, must stand. The hero pays with hit points and with part of his
         // maximum power, which began at a bonus of 20.
         return TileAt(19, 3) == kTileRoomFloor && TileAt(19, 5) == kTileRoomFloor &&
                TileAt(10, 0) == kTileRoomWall && Player.PlayerHitPoints < kHitPoints && Player.MaxPowerPointsBonus < 20;
     },
     1, true},
    {"EnergyFiresThePowerGiven", kItemWandOfEnergy, kStatusUncursed, "10\\Cm6", Nothing,
     [] { return CurrentPowerPoints() == 0 && GoblinHurt(); }, 1, true},
    {"EnergyWithoutPowerCannotBeActivated", kItemWandOfEnergy, kStatusUncursed, "",
     [] { Player.PlayerPowerPoints = 0; }, [] { return !GoblinHurt(); }, 0, false},
    {"DischargeFiresOnItsOwn", kItemWandOfDischarge, kStatusUncursed, "", Nothing, [] { return true; }, 1, true},
    {"WonderForcesASpell", kItemWandOfWonder, kStatusUncursed, "", Nothing,
     [] {
         // Both messages are needed: the first shows that a spell was forced on him, the second
         // that the casting really began. Which spell it is depends on chance and is not checked.
         return SaidSoFar().find("cast a spell") != std::string::npos &&
                SaidSoFar().find("focus your energy on the spell") != std::string::npos;
     },
     1, true},
    {"ItemLocationSensesTheItemsOfTheLevel", kItemWandOfItemLocation, kStatusUncursed, "",
     [] { PlaceItemAt(1, 1, CreateItem(kItemDagger)); },
     [] { return SaidSoFar().find("presence of an item") != std::string::npos; }, 1, true},
    {"GoldLocationSensesTheGold", kItemWandOfGoldLocation, kStatusUncursed, "", Nothing,
     [] { return SaidSoFar().find("presence of gold") != std::string::npos; }, 1, true},
    // A cursed wand still senses a living mind such as the goblin's.
    {"MonsterLocationSensesTheGoblin", kItemWandOfMonsterLocation, kStatusCursed, "", Nothing,
     [] { return SaidSoFar().find("presence of a monster") != std::string::npos; }, 1, true},
};

// Joins the room of WandTest with one row of the table, so SetUp and TearDown run anew for each
// wand.
class WandKindTest : public WandTest, public ::testing::WithParamInterface<WandCase> {};

TEST_P(WandKindTest, ZapsThroughItsPromptsAndDoesItsWork) {
    const WandCase& c = GetParam();
    // The preparation runs after SetUp and before the wand exists, so it can move the hero, change
    // tiles or replace the goblin that SetUp placed.
    c.prepare();
    Item* wand = NewWand(c.type, c.status);
    QueueKeys(c.keys);
    // The zap returns true only when the wand is used up. With five charges and at most one spent,
    // that cannot happen in this table.
    EXPECT_FALSE(ZapWand(wand));
    EXPECT_EQ(kCharges - wand->charges, c.spent);
    // The number of charges becomes known even when the zap was cancelled or refused, so this
    // holds for rows with no charge spent as well.
    EXPECT_TRUE(ItemHasFlag(wand, kItemFlagChargesKnown));
    EXPECT_EQ(IsTypeIdentified(c.type), c.identified);
    EXPECT_TRUE(c.holds()) << SaidSoFar();
    // An unread key means that a prompt expected by the row never came, so the wand took another
    // path even if its effect looks right.
    EXPECT_TRUE(VirtualKeyQueueEmpty()) << "keys left over";
    DeleteItem(wand);
    // Compared with an empty list so that a failure prints the faults found in the monster and
    // item structures.
    EXPECT_EQ(StructureInvariantFaults(), std::vector<std::string>{});
}

// The row's name is used in place of a running number, so adding a row in the middle does not
// rename the tests after it.
INSTANTIATE_TEST_SUITE_P(Kinds, WandKindTest, ::testing::ValuesIn(kWandCases),
                         [](const ::testing::TestParamInfo<WandCase>& info) { return std::string(info.param.name); });

TEST_F(WandTest, EveryWandOfTheItemTableHasAnEffectAndNothingElseIsZapped) {
    std::vector<int32_t> wands;
    // The kinds come from the item table itself, so a wand added there without a row above turns
    // up in the remainder below.
    for (int32_t type = 0; type < NUM_ITEM_TYPES; ++type)
        if (TypeClass(type) == kClassWand) wands.push_back(type);
    EXPECT_EQ(wands.size(), 28u);
    // Removes every entry of that type and does nothing if it is already gone, so the several rows
    // for digging or death do no harm.
    for (const WandCase& c : kWandCases) std::erase(wands, c.type);
    EXPECT_EQ(wands, std::vector<int32_t>{}) << "kinds no case above zaps";
    Item* dagger = NewWand(kItemDagger);
    // An item without a wand effect ends the program with this message instead of being ignored.
    // EndsProgramWith contains that ending, so the test goes on and can delete the dagger.
    EXPECT_TRUE(EndsProgramWith([dagger] { ZapWand(dagger); }, "Trying to zap an unknown wand."));
    DeleteItem(dagger);
}

// ---- Charges ----

TEST_F(WandTest, AnEmptyWandFiresOnlyByALuckyWrestAndIsUsedUpByIt) {
    int wrested = 0, failed = 0;
    // The search stops at the second wrest. At 1 in 25 that takes about 50 seeds on average, so
    // 200 leave ample room while more than ten failures remain near certain.
    for (int32_t seed = 1; seed <= 200 && wrested < 2; ++seed) {
        SeedRandomState(seed);
        Item* wand = NewWand(kItemWandOfMagicMissiles, kStatusUncursed, 0);
        QueueKeys("6");
        const bool usedUp = ZapWand(wand);
        // A successful wrest fires the wand and takes the count from 0 to -1, so a count still at
        // 0 means that nothing was fired.
        if (wand->charges == 0) {
            // Nothing happened: no key was read, the wand is known to be empty.
            ++failed;
            EXPECT_FALSE(usedUp);
            EXPECT_TRUE(ItemHasFlag(wand, kItemFlagChargesKnown));
            // The direction key was not read by the failed attempt and would otherwise be waiting
            // for the next one.
            ClearKeyQueue();
        } else {
            ++wrested;
            EXPECT_EQ(wand->charges, -1);
            EXPECT_TRUE(usedUp);
        }
        DeleteItem(wand);
    }
    EXPECT_EQ(wrested, 2);
    // Without luck a roll of 1 in 25 gives the last charge.
    EXPECT_GT(failed, 10);
}

TEST_F(WandTest, AWrestedChargeUsesTheWandUpEvenWhenTheDirectionIsCancelled) {
    for (int32_t seed = 1; seed <= 300; ++seed) {
        SeedRandomState(seed);
        Item* wand = NewWand(kItemWandOfFire, kStatusUncursed, 0);
        QueueKeys("Z");
        const bool usedUp = ZapWand(wand);
        // An empty queue shows that the direction was asked for and the Z read, which happens only
        // after a charge has been wrested.
        const bool fired = VirtualKeyQueueEmpty();
        ClearKeyQueue();
        if (fired) {
            EXPECT_TRUE(usedUp);
            // The cancelled zap spends nothing, so the count stays at 0 and looks like that of a
            // failed wrest. Only the return value tells the caller that the wand is finished.
            EXPECT_EQ(wand->charges, 0);
            DeleteItem(wand);
            // One wrest is enough to show the rule. Reaching the end of the loop instead means
            // that no seed produced one.
            return;
        }
        DeleteItem(wand);
    }
    FAIL() << "no seed wrested a charge";
}

TEST_F(WandTest, ABrokenWandDoesNothing) {
    Item* wand = NewWand(kItemWandOfFire);
    // The break has to be noticed before anything else: the charges stay at five, and the goblin
    // in the line of fire is unharmed.
    wand->broken = 1;
    QueueKeys("6");
    EXPECT_FALSE(ZapWand(wand));
    EXPECT_EQ(wand->charges, kCharges);
    EXPECT_FALSE(GoblinHurt());
    ClearKeyQueue();
    DeleteItem(wand);
}

TEST_F(WandTest, TheLastChargeSpentLeavesTheWandUsedUpOnlyBelowNothing) {
    Item* wand = NewWand(kItemWandOfLight, kStatusUncursed, 1);
    // Going from 1 to 0 is not the end of a wand. It remains as an empty one from which a last
    // charge may be wrested, and only the step to -1 uses it up.
    EXPECT_FALSE(ZapWand(wand));
    EXPECT_EQ(wand->charges, 0);
    DeleteItem(wand);
}

// A mana battery empties every charged wand he handles: blessed ones give
// twice their number of power points to his maximum, cursed ones nothing; a
// drained wand fires only by wresting.
TEST_F(WandTest, AManaBatteryDrainsTheWandsHeHandles) {
    struct Case {
        int32_t status;
        int32_t quantity;
        int gain;
    };
    // The gain is per wand in the stack: one uncursed gives 1, one blessed 2, three blessed 3
    // times 2 = 6, and two cursed 0.
    const Case cases[] = {{kStatusUncursed, 1, 1}, {kStatusBlessed, 1, 2}, {kStatusBlessed, 3, 6}, {kStatusCursed, 2, 0}};
    Player.Birthday = 0;  // a Salamander's star sign would add to the gain
    for (const Case& c : cases) {
        // Written as a single bit, this leaves the hero with exactly this corruption. The bonus is
        // set back to 20 so that the gains of the rows do not add up.
        Player.pcp = 1 << kCorruptionManaBattery;
        Player.MaxPowerPointsBonus = 20;
        Item* wand = NewWand(kItemWandOfFire, c.status);
        wand->quantity = c.quantity;
        AbsorbWandMana(wand);
        EXPECT_EQ(wand->charges, 0) << c.status;
        EXPECT_EQ(Player.MaxPowerPointsBonus, 20 + c.gain) << c.status << " x" << c.quantity;
        // Were an empty wand to count again, picking the same one up repeatedly would raise his
        // maximum without end.
        AbsorbWandMana(wand);  // nothing is left to drain
        EXPECT_EQ(Player.MaxPowerPointsBonus, 20 + c.gain);
        DeleteItem(wand);
    }
    // Other things with charges, and a hero without the corruption, keep theirs.
    Item* torch = CreateItem(kItemTorch);
    // The torch uses the same charges field, so the drain has to look at the class of the item and
    // not only at the number.
    torch->charges = 7;
    AbsorbWandMana(torch);
    EXPECT_EQ(torch->charges, 7);
    DeleteItem(torch);
    Player.pcp = 0;
    Item* wand = NewWand(kItemWandOfFire);
    AbsorbWandMana(wand);
    EXPECT_EQ(wand->charges, kCharges);
    DeleteItem(wand);
}

// ---- The zap command ----

TEST_F(WandTest, TheZapCommandTakesAWandFromTheBackpackAndPutsItBack) {
    AddItemToBackpack(NewWand(kItemWandOfFire));
    GoblinAdjacent();
    // A chooses the wand from the menu and 6 aims it east, where the goblin now stands next to the
    // hero.
    QueueKeys("A6");
    Player.ActionTookTime = 1;  // as the command loop has it before each command
    ZapCommand();
    EXPECT_TRUE(GoblinHurt());
    // Stops the test if the wand did not come back, because the lines below read the first item of
    // the pack. One charge is gone, and the wand is now known.
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->charges, kCharges - 1);
    EXPECT_TRUE(BackpackItem(0)->known);
    EXPECT_EQ(Player.ActionTookTime, 1);
}

TEST_F(WandTest, AUsedUpWandIsGoneAfterTheZap) {
    Item* stack = NewWand(kItemWandOfLight, kStatusUncursed, 0);
    // Two empty wands in one stack: a wrest may use up only the one that was zapped, not the whole
    // stack.
    stack->quantity = 2;
    AddItemToBackpack(stack);
    // A failed wrest puts the wand back, so the same stack is tried with new seeds until one wand
    // has disappeared. The wand of light asks for no direction, so the menu key is the only one
    // needed.
    for (int32_t seed = 1; seed <= 300 && CountClassInList(Backpack->next, kClassWand) == 2; ++seed) {
        SeedRandomState(seed);
        QueueKeys("A");
        ZapCommand();
    }
    EXPECT_EQ(CountClassInList(Backpack->next, kClassWand), 1);
}

TEST_F(WandTest, TheZapCommandRefusesForFreeWhenThereIsNothingToZapOrNoSteadyHand) {
    const struct {
        const char* name;
        void (*prepare)();
        const char* keys;
        const char* said;
    } cases[] = {
        {"no wand", Nothing, "", "no wand"},
        {"confused", [] {
             // He does have a wand here, so the refusal must come from the confusion and not from
             // an empty pack.
             AddItemToBackpack(CreateItem(kItemWandOfFire));
             AddConfusionTimer(5);
         }, "", "steadily"},
        {"the menu left", [] { AddItemToBackpack(CreateItem(kItemWandOfFire)); }, "Z", ""},
        {"no hand chosen", [] {
             // With this option on and a wand in each hand the command first asks whether to zap
             // from the hand and then which one. The y accepts, and the Z leaves the second
             // question.
             SetConfigValue("Zap_Wands_In_Hand", "true", 1);
             PutItemAtBodyPart(kSlotRightHand, CreateItem(kItemWandOfFire));
             PutItemAtBodyPart(kSlotLeftHand, CreateItem(kItemWandOfCold));
         }, "yZ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a whole new level, because the pack, the confusion and the wands in hand
        // of one row would decide the next. The framework's own TearDown then cleans up after the
        // last row.
        TearDown();
        SetUp();
        c.prepare();
        QueueKeys(c.keys);
        Player.ActionTookTime = 1;
        ZapCommand();
        // A refusal gives the turn back, so the flag set to 1 before the command has to be 0 after
        // it.
        EXPECT_EQ(Player.ActionTookTime, 0);
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
        EXPECT_TRUE(VirtualKeyQueueEmpty());
        EXPECT_EQ(StructureInvariantFaults(), std::vector<std::string>{});
    }
}

TEST_F(WandTest, AWandInTheChosenHandIsZappedAndGoesBackIntoThatHand) {
    SetConfigValue("Zap_Wands_In_Hand", "true", 1);
    PutItemAtBodyPart(kSlotRightHand, NewWand(kItemWandOfLight));
    PutItemAtBodyPart(kSlotLeftHand, NewWand(kItemWandOfFire));
    GoblinAdjacent();
    // The y agrees to zap from the hand, L picks the left one, and 6 is the direction. The wand of
    // fire there is the only one of the two that can hurt the goblin.
    QueueKeys("yL6");
    ZapCommand();
    EXPECT_TRUE(GoblinHurt());
    // The wand leaves the hand while it is zapped, so the slot must be filled again before its
    // charges can be read. The wand in the other hand keeps all five.
    ASSERT_NE(ItemAtBodyPart(kSlotLeftHand), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotLeftHand)->charges, kCharges - 1);
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand)->charges, kCharges);
    // Declining the hand goes to the backpack, which holds no wand.
    QueueKeys("nZ");
    Player.ActionTookTime = 1;
    ZapCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_TRUE(VirtualKeyQueueEmpty());
}

TEST_F(WandTest, AnItemThatIsNoWandIsNotZappedWhenTheMenuShowsOtherKinds) {
    AddItemToBackpack(CreateItem(kItemWandOfFire));
    AddItemToBackpack(CreateItem(kItemPotionOfHealing));
    // '!' shows the potions; A picks the potion.
    QueueKeys("!A");
    // The menu can be switched to other kinds of items, so the class has to be checked again after
    // the choice. The potion is turned down as no wand and goes back, which leaves both items in
    // the pack.
    ZapCommand();
    EXPECT_NE(SaidSoFar().find("no wand"), std::string::npos);
    EXPECT_EQ(CountBackpackItems(), 2);
}

// ---- The energy wand ----

TEST(WandEnergyTest, OnlyAPlainNumberWithinThePowerPointsIsTaken) {
    // With 10 power points at hand, 0 stands for a refused text. Signs, letters after the number
    // and amounts above 10 are refused, while leading zeros are accepted, so 007 gives 7. The
    // value 2147483648 is one more than a signed 32-bit number holds and must not wrap round into
    // something usable.
    const struct {
        const char* text;
        int32_t amount;
    } cases[] = {
        {"", 0},    {"abc", 0},  {"0", 0},   {"-5", 0},  {"11", 0},  {"+5", 0},  {"5x", 0},
        {"2147483648", 0}, {"123456789012345678901234567890", 0},
        {"1", 1},   {"10", 10},  {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseWandEnergy(c.text, 10), c.amount) << '"' << c.text << '"';
    EXPECT_EQ(ParseWandEnergy(nullptr, 10), 0);
    // A hero without power can give none, so even the smallest valid number is refused.
    EXPECT_EQ(ParseWandEnergy("1", 0), 0);
}

TEST_F(WandTest, TheEnergyWandTypedWhatItCannotUseDoesNotWork) {
    for (const char* typed : {"", "abc", "0", "-5", "11", "123456789012345678901234567890"}) {
        SCOPED_TRACE(typed);
        ForgetMessages();
        // Refilled for each text, so that a wrongly accepted one cannot leave the next with fewer
        // points to compare.
        Player.PlayerPowerPoints = 10;
        Item* wand = NewWand(kItemWandOfEnergy);
        // \Cm ends the typed line. No direction key follows it, because a refused amount must end
        // the zap before any aiming.
        QueueKeys(std::string(typed) + "\\Cm");
        EXPECT_FALSE(ZapWand(wand));
        // A refused amount must not be deducted: the 10 points are still there, and the goblin is
        // unhurt.
        EXPECT_EQ(CurrentPowerPoints(), 10);
        EXPECT_NE(SaidSoFar().find("does not work"), std::string::npos);
        EXPECT_TRUE(VirtualKeyQueueEmpty()) << "a direction was asked";
        EXPECT_FALSE(GoblinHurt());
        DeleteItem(wand);
    }
}

// ---- The works shared with spells ----

// A cursed wand brings down one square in nine, a blessed one and the spell
// one in three, an uncursed one in six; the permanent rock stands.
TEST_F(WandTest, TheEarthquakeCollapsesItsShareOfTheSquares) {
    const struct {
        const char* name;
        int32_t status;  // -1 the spell, no wand
        int odds;
    } cases[] = {{"spell", -1, 3}, {"blessed", kStatusBlessed, 3}, {"uncursed", kStatusUncursed, 6},
                 {"cursed", kStatusCursed, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole map is filled with plain rock, so any square that is something else afterwards
        // was brought down by this earthquake and not by the row before.
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileRock);
        PlaceTile(0, 0, kTilePermanentRock);
        // Monsters and items are cleared away as well, so that the count depends on the squares
        // alone.
        DeleteAllMonsters();
        ClearItemMap();
        StandAt(40, 10);
        // Without a wand the function takes the work for a spell, which has the odds of a blessed
        // wand and no charge to spend.
        Item* wand = c.status < 0 ? nullptr : NewWand(kItemWandOfEarthquakes, c.status);
        CauseEarthquake(wand);
        int collapsed = 0;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) collapsed += TileAt(x, y) != kTileRock;
        const int squares = MapWidth() * MapHeight() - 1;
        // The count may differ from the expected share by a fifth either way. With 900 squares and
        // odds of 9 the share is 100, and the bounds are 80 and 120. That is tight enough to tell
        // odds of 3, 6 and 9 apart.
        EXPECT_GT(collapsed, squares / c.odds * 8 / 10);
        EXPECT_LT(collapsed, squares / c.odds * 12 / 10);
        EXPECT_EQ(TileAt(0, 0), kTilePermanentRock);
        if (wand != nullptr) {
            // CauseEarthquake was called directly, so the charge from 5 to 4 was taken by the
            // function itself.
            EXPECT_EQ(wand->charges, kCharges - 1);
            DeleteItem(wand);
        }
    }
}

// One charge a zap, spent by the earthquake itself, and none on a level it
// does not shake: the zap command takes no second one.
TEST_F(WandTest, AnEarthquakeWandSpendsOneChargeAZap) {
    AddItemToBackpack(NewWand(kItemWandOfEarthquakes, kStatusUncursed, 3));
    QueueKeys("A");
    ZapCommand();
    ASSERT_EQ(CountBackpackItems(), 1);
    EXPECT_EQ(BackpackItem(0)->charges, 2);
    // Changing the type of the level turns it into one that must not be shaken. The second zap
    // then leaves the charges at 2, where the first had taken them from 3.
    Player.LevelTable[1][0].linfo = kLevelTypeIceCorridors;
    QueueKeys("A");
    ZapCommand();
    EXPECT_EQ(BackpackItem(0)->charges, 2);
    EXPECT_NE(SaidSoFar().find("trembles"), std::string::npos);
}

// Every monster caught is asked for by its id after its damage: those that
// died, and whatever their deaths took with them, are told of and never
// touched again.
TEST_F(WandTest, TheEarthquakeCrushesTheMonstersOnTheSquaresThatFall) {
    std::vector<int32_t> ids;
    for (int x = 1; x <= 18; ++x)
        for (int y = 1; y <= 4; ++y)
            if (!(x == kHeroX && y == kHeroY) && !MonsterAt(x, y)) ids.push_back(PlaceMonster(kMonsterKobold, x, y, 1));
    // Called without a wand, so about one square in three falls. That explains the two bounds
    // below: some of the kobolds must die, but not the whole room.
    CauseEarthquake(nullptr);
    int crushed = 0;
    for (int32_t id : ids) crushed += FindMonsterById(id) == nullptr;
    EXPECT_GT(crushed, 0);
    EXPECT_LT(crushed, static_cast<int>(ids.size()));
    EXPECT_NE(SaidSoFar().find("crushed by falling rocks"), std::string::npos);
    EXPECT_EQ(SaidSoFar().find("caves in"), std::string::npos);
    EXPECT_EQ(StructureInvariantFaults(), std::vector<std::string>{});
}

// The cause is named before the rocks can kill.
TEST_F(WandTest, TheRocksOfAnEarthquakeKillAWeakHeroWithTheirOwnCause) {
    // Whether the rocks hit the hero is a matter of chance, so new seeds are tried until he dies.
    // Sixty tries make it very unlikely that he is spared each time.
    for (int32_t seed = 1; seed <= 60 && !HeroIsDead(); ++seed) {
        SeedRandomState(seed);
        Player.PlayerHitPoints = 1;
        // Put in anew before each earthquake: if the real cause were set only after the damage,
        // this old text would still be found at his death.
        SetDeathCause("was killed by something else");
        CauseEarthquake(nullptr);
    }
    ASSERT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("earthquake"), std::string::npos) << DeathCause();
}

TEST_F(WandTest, DestructionKillsWhatItCanAndTheRestTurnsOnTheHero) {
    DeleteMonsterAt(kGoblinX, kGoblinY);
    const int32_t weak = PlaceMonster(kMonsterGoblin, kHeroX + 1, kHeroY, 1);
    // The two neighbours differ in hit points: one must die of the blast, the other survive it.
    // The survivor starts out peaceful, so its later anger can only come from the blast.
    const int32_t strong = PlaceMonster(kMonsterGoblin, kHeroX - 1, kHeroY, 1000);
    FindMonsterById(strong)->attitude = kAttitudePeaceful;
    // Six squares away is beyond the blast, so this one must keep its full 1000 hit points.
    const int32_t far = PlaceMonster(kMonsterGoblin, kHeroX + 6, kHeroY, 1000);
    Item* wand = NewWand(kItemWandOfDestruction);
    DestructionBlast(wand);
    EXPECT_EQ(FindMonsterById(weak), nullptr);
    ASSERT_NE(FindMonsterById(strong), nullptr);
    EXPECT_EQ(FindMonsterById(strong)->attitude, kAttitudeAggravated);
    EXPECT_EQ(FindMonsterById(far)->hitPoints, 1000);
    EXPECT_NE(SaidSoFar().find("falls dead"), std::string::npos);
    // The function makes the wand known by itself. It was called directly here, so this does not
    // depend on ZapWand.
    EXPECT_TRUE(IsTypeIdentified(kItemWandOfDestruction));
    DeleteItem(wand);
}

TEST_F(WandTest, DestructionKillsAWeakHeroWithItsOwnCause) {
    Player.PlayerHitPoints = 1;
    SetDeathCause("was killed by something else");
    Item* wand = NewWand(kItemWandOfDestruction);
    // Unlike the earthquake this needs no search for a seed: the blast always costs its user hit
    // points, so with one left a single call is fatal.
    DestructionBlast(wand);
    EXPECT_TRUE(HeroIsDead());
    EXPECT_NE(std::string(DeathCause()).find("destruction"), std::string::npos) << DeathCause();
    DeleteItem(wand);
}

TEST_F(WandTest, DiggingAtHisFeetMakesAPitUnlessTheGroundHoldsSomething) {
    // The return value says whether the dig changed anything. It is true for the new pit and false
    // further down, where stairs occupy the square and must survive.
    EXPECT_TRUE(DigThroughRock(DirectionSelf, 1));
    EXPECT_EQ(FeatureAt(kHeroX, kHeroY), kFeaturePit);
    EXPECT_EQ(Player.InPit, 1);
    // He is moved to a fresh square because the first one already holds the pit, which would
    // itself stand in the way of a second dig.
    StandAt(kHeroX + 1, kHeroY);
    PlaceFeature(kHeroX + 1, kHeroY, kFeatureStairsDown);
    EXPECT_FALSE(DigThroughRock(DirectionSelf, 1));
    EXPECT_EQ(FeatureAt(kHeroX + 1, kHeroY), kFeatureStairsDown);
}

// A dig or a knock that runs off the map ends at its edge.
TEST_F(WandTest, DiggingAndKnockingEndAtTheEdgeOfTheMap) {
    StandAt(1, 1);
    PlaceTile(0, 1, kTileRoomWall);
    // This number is a direction index, not the key a player types: from (1, 1), index 6 leads
    // west to (0, 1), whereas key 6 is east. The wall is the first of ten squares, and the other
    // nine lie off the map.
    EXPECT_TRUE(DigThroughRock(6, 10));
    EXPECT_EQ(TileAt(0, 1), kTileCorridor);
    // Both lines leave the map before the length of ten is used up. There is no door on the way,
    // so the knock reports no effect, whether it would open or lock.
    EXPECT_FALSE(KnockDoorsInLine(7, 10, kStatusUncursed));
    EXPECT_FALSE(KnockDoorsInLine(0, 10, kStatusCursed));
}

// The wands that work on the square beside the hero, aimed off the map from
// its edge: each spends its charge on nothing and leaves the level whole.
TEST_F(WandTest, TheWandsOfTheNextSquareAimedOffTheMapDoNothing) {
    StandAt(1, 1);
    // The square at the edge is made passable before the hero is put on it, so he stands on
    // ordinary ground with nothing but the map's end to his west.
    PlaceTile(0, 1, kTileCorridor);
    StandAt(0, 1);
    const int32_t nextSquare[] = {kItemWandOfDoorCreation, kItemWandOfTrapCreation, kItemWandOfMonsterCreation,
                                  kItemWandOfTeleportation};
    for (const int32_t type : nextSquare) {
        SCOPED_TRACE(type);
        // Counted through the speed list rather than the map: a monster created for a square that
        // does not exist might be missing from the map and still be left in that list.
        const int monsters = SpeedListLength();
        Item* wand = NewWand(type);
        QueueKeys("4");  // west, off the map
        EXPECT_FALSE(ZapWand(wand));
        // The charge is spent although the aim was useless, as with a zap into a wall. Only
        // cancelling the direction is free.
        EXPECT_EQ(wand->charges, kCharges - 1);
        EXPECT_EQ(SpeedListLength(), monsters);
        // The hero's own square is checked too, since a target wrongly pulled back onto the map
        // would put the door or the trap there.
        EXPECT_EQ(TileAt(0, 1), kTileCorridor);
        EXPECT_EQ(FeatureAt(0, 1), kFeatureNone);
        EXPECT_TRUE(VirtualKeyQueueEmpty());
        DeleteItem(wand);
        EXPECT_EQ(StructureInvariantFaults(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace varn::test
