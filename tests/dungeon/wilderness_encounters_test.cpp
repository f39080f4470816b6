// Encounters on the overland map: their chances by terrain, the choice of
// the band, noticing and escaping, and the encounter map with its band.
#include "dungeon/wilderness_encounters.h"

#include <gtest/gtest.h>

#include <string>

#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_fixture.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn::test {
namespace {

// The tests take an overland encounter step by step: its chance on a tile, the choice of a band,
// the hero's noticing or escaping, the ground of the encounter map, and the placing of the band.
// Each step is called on its own, with Player fields or a small band made by hand. An
// EncounterChoice carries the layer, row and band from the choice to the later steps. Random
// results are repeated many times and held between bounds. Player is shared between tests, so the
// tear-down clears the fate bits.
class EncounterTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        AnswerMorePromptsWithBlanks();
    }
    void TearDown() override {
        StopAnsweringMorePrompts();
        Player.IntrinsicBits = 0;
        MonsterTest::TearDown();
    }
};

TEST_F(EncounterTest, ChancesFollowTheTerrainAndTheHerosFate) {
    struct Case {
        int tile;
        uint32_t fate;
        int chance;
    };
    // Doom multiplies the chance by five (swamp 180 to 900) and a curse by three (road 150 to
    // 450). Together they do not multiply up: the road gives 750, the factor of doom alone. A tile
    // with chance 0 stays at 0 even for the doomed.
    const Case cases[] = {
        {kTileForest, 0, 20},          {kTilePlain, 0, 75},      {kTileRoad, 0, 150},
        {kTileMountains, 0, 35},       {kTileHills, 0, 50},      {kTileOverlandSwamp, 0, 180},
        {kTileOverlandSwamp, kDoomed, 900}, {kTileRoad, kCursed, 450}, {kTileRoad, kCursed | kDoomed, 750},
        {kTileVillage, 0, 0},          {kTileBridge, kDoomed, 0}, {kTileDeepTunnel, 0, 0},
    };
    for (const Case& c : cases) {
        Player.IntrinsicBits = c.fate;
        EXPECT_EQ(HostileEncounterChance(c.tile), c.chance) << c.tile << " " << c.fate;
    }
}

TEST_F(EncounterTest, TheBandFitsTheTerrainAndASeasonedHeroMeetsChaos) {
    struct Case {
        int tile;
        int level;
        int chaosAtLeast, chaosAtMost;  // of 6000 choices
        bool rare;                      // the second layer may come
    };
    // One in six of 6000 choices is 1000, and the bounds of 800 to 1200 leave wide room for
    // chance. Where the bounds are 0 and 0, a single chaos band fails the row.
    const Case cases[] = {
        {kTileRoad, 10, 0, 0, false},
        {kTileForest, 14, 0, 0, false},
        {kTileOverlandSwamp, 20, 0, 0, true},
        {kTileHills, 30, 800, 1200, true},  // one time in six
    };
    for (const Case& c : cases) {
        SetLevel(5, kLevelTypeWilderness);
        PlaceTile(5, 5, c.tile);
        // ChooseWildernessEncounter takes no arguments: it goes by the tile under the hero and by
        // his level, so both must be set before the loop.
        Player.pcx = Player.pcy = 5;
        Player.pcl = c.level;
        int chaos = 0, rare = 0;
        for (int k = 0; k < 6000; ++k) {
            const EncounterChoice choice = ChooseWildernessEncounter();
            ASSERT_NE(choice.band, nullptr);
            // The common layer has four rows for each terrain and the rare layer two. For terrain
            // index 2 these are rows 8 to 11 and rows 4 to 5, and the whole-number division leads
            // each back to 2.
            const int base = EncounterTerrainIndex(c.tile);
            switch (choice.layer) {
                case EncounterLayer::Chaos: ++chaos; break;
                case EncounterLayer::Common:
                    EXPECT_EQ(choice.row / 4, base) << c.tile;
                    break;
                case EncounterLayer::Rare:
                    ++rare;
                    EXPECT_EQ(choice.row / 2, base) << c.tile;
                    break;
                default: ADD_FAILURE() << "layer " << static_cast<int>(choice.layer);
            }
        }
        EXPECT_GE(chaos, c.chaosAtLeast) << c.level;
        EXPECT_LE(chaos, c.chaosAtMost) << c.level;
        EXPECT_EQ(rare > 0, c.rare) << c.level;
    }
    // A place is no terrain to meet a band on.
    PlaceTile(5, 5, kTileVillage);
    // At the level of 30 left by the last row, a choice could fall on chaos, which is not tied to
    // the terrain. Level 1 makes this single call depend on the tile.
    Player.pcl = 1;
    EXPECT_TRUE(EndsProgram([] { ChooseWildernessEncounter(); }));
}

TEST_F(EncounterTest, EscapeByClassByRunningByInvisibilityOrStealthButNeverByFighting) {
    struct Case {
        int cls, level;
        int runAway, slipAway;
        bool invisible;
        const char* key;
        int escapesAtLeast, escapesAtMost;  // of 200
    };
    // The ranger and druid rows have both chances at 0, so only class and level can explain their
    // escapes. The chance of slipping away counts for nothing while the merchant is visible. At 50
    // in 100, about 100 of 200 tries succeed, and 70 to 130 allows for luck.
    const Case cases[] = {
        {kMerchant, 25, 100, 100, false, "F", 0, 0},    // fighting never escapes
        {kRanger, 25, 0, 0, false, "E", 200, 200},      // a seasoned ranger always does
        {kDruid, 6, 0, 0, false, "E", 200, 200},
        {kMerchant, 25, 100, 0, false, "E", 200, 200},  // a sure run
        {kMerchant, 25, 0, 100, true, "E", 200, 200},   // slipping away unseen
        {kMerchant, 25, 0, 100, false, "E", 0, 0},      // seen, no run, no stealth
        {kMerchant, 25, 50, 0, false, "E", 70, 130},
    };
    for (const Case& c : cases) {
        Player.pcc = c.cls;
        Player.pcl = c.level;
        Player.ConditionTimers[kTimerInvisible] = c.invisible ? 100 : 0;
        Player.CurrentAttributes[kPerception] = Player.MaxAttributes[kPerception] = 99;
        // Only the first group holds a monster; the monster number -1 marks an unused one. The
        // choice keeps just a pointer to this band, so the band must live as long as the choice is
        // used.
        const EncounterRow band = {"a test band", {{"1", kMonsterGiantRat}, {"", -1}, {"", -1}, {"", -1}},
                                   c.runAway, c.slipAway};
        EncounterChoice choice;
        choice.layer = EncounterLayer::Common;
        choice.row = 0;
        choice.band = &band;
        int escapes = 0;
        for (int k = 0; k < 200; ++k) {
            QueueKeys(c.key);
            if (NoticeEncounter(choice)) ++escapes;
            // This reports the attempt, not its success: it must be true for every "E", even in
            // the row where no escape succeeds.
            EXPECT_EQ(EncounterTriedToEscape(), std::string(c.key) == "E");
        }
        EXPECT_GE(escapes, c.escapesAtLeast) << c.cls << " " << c.runAway << " " << c.slipAway;
        EXPECT_LE(escapes, c.escapesAtMost) << c.cls << " " << c.runAway << " " << c.slipAway;
    }
    Player.ConditionTimers[kTimerInvisible] = 0;
}

TEST_F(EncounterTest, TheMapTakesTheGroundOfItsTerrain) {
    struct Case {
        int area;
        int tiles[3];  // the ground it may have besides grass
        bool trees;
    };
    // Unused places in the list are filled with grass, which is allowed on all terrains anyway.
    // Only forest and swamp must grow trees; the others must have none.
    const Case cases[] = {
        {kTileForest, {kTileGrass, kTileGrass, kTileGrass}, true},
        {kTileMountains, {kTileRoughGround, kTileRockyGround, kTileGrass}, false},
        {kTileHills, {kTileRoughGround, kTileGrass, kTileGrass}, false},
        {kTileOverlandSwamp, {kTileWater, kTileSwamp, kTileGrass}, true},
        {kTileRoad, {kTileRoad, kTileGrass, kTileGrass}, false},
    };
    for (const Case& c : cases) {
        ClearLevel();
        // FillEncounterTerrain takes its terrain from this field, so it must be set before the
        // call. The value 0 set after the loop has no ground to lay and ends the program.
        Player.EncounterArea = static_cast<int8_t>(c.area);
        FillEncounterTerrain();
        int trees = 0, roads = 0;
        for (int x = 2; x <= ScreenWidth - 3; ++x)
            for (int y = 2; y <= ScreenHeight - 8; ++y) {
                const int t = TileAt(x, y);
                EXPECT_TRUE(t == c.tiles[0] || t == c.tiles[1] || t == c.tiles[2] || t == kTileGrass)
                    << c.area << " at " << x << "," << y << ": " << t;
                // A tree is a feature standing on the square, not a tile of its own, so its square
                // must still pass the ground check above. Each comparison adds 0 or 1 to its
                // count.
                trees += FeatureAt(x, y) == kFeatureTree;
                roads += t == kTileRoad;
            }
        EXPECT_EQ(trees > 0, c.trees) << c.area;
        EXPECT_EQ(roads > 0, c.area == kTileRoad) << c.area;
    }
    Player.EncounterArea = 0;
    EXPECT_TRUE(EndsProgram([] { FillEncounterTerrain(); }));
}

TEST_F(EncounterTest, TheBandSurroundsAnAmbushedHeroAndKeepsAwayFromAWatchfulOne) {
    ClearLevel();
    for (int x = 1; x < MapWidth() - 1; ++x)
        for (int y = 1; y < MapHeight() - 1; ++y) PlaceTile(x, y, kTileGrass);
    // "6" always gives six rats. "1d2-3" gives 1 - 3 = -2 or 2 - 3 = -1, never a positive count,
    // so six is the whole band.
    const EncounterRow band = {"a test band", {{"6", kMonsterGiantRat}, {"1d2-3", kMonsterGiantRat}, {"", -1}, {"", -1}},
                               50, 50};
    EncounterChoice choice;
    choice.layer = EncounterLayer::Common;
    choice.row = 0;
    choice.band = &band;
    // Distances are measured from the middle of the map, the hero's place, which no monster may
    // take.
    const int cx = MapWidth() / 2, cy = MapHeight() / 2;
    for (const bool ambushed : {true, false}) {
        // The list is emptied before each round, or the second count would include the rats of the
        // first.
        ResetMonsterList();
        PlaceEncounterBand(choice, ambushed);
        int placed = 0;
        for (int x = 0; x < MapWidth(); ++x)
            for (int y = 0; y < MapHeight(); ++y) {
                if (!MonsterAt(x, y)) continue;
                ++placed;
                EXPECT_FALSE(x == cx && y == cy);
                const int d = Distance(x, y, cx, cy);
                // The two ranges overlap: distances 11 and 12 suit either case. Nearer squares are
                // only for an ambush, farther ones only for a hero who saw the band coming.
                if (ambushed) {
                    EXPECT_LE(d, 12) << x << "," << y;
                } else {
                    EXPECT_GT(d, 10) << x << "," << y;
                }
            }
        // A group whose count rolls below nothing adds nobody.
        EXPECT_EQ(placed, 6) << ambushed;
    }
    // No band: nobody.
    ResetMonsterList();
    // A default choice carries no band, and placing it must do nothing rather than fail.
    PlaceEncounterBand(EncounterChoice{}, false);
    EXPECT_EQ(MonsterCount(), 0);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

TEST_F(EncounterTest, EnteringGroundThatHasNoEncounterMapIsRefused) {
    for (const int tile : {kTileBridge, kTileHighCliffs, kTileIce}) {
        SetLevel(5, kLevelTypeWilderness);
        PlaceTile(5, 5, tile);
        Player.pcx = Player.pcy = 5;
        // Set to 1 beforehand, so that the 0 found afterwards shows the refusal itself took the
        // turn's cost away.
        Player.ActionTookTime = 1;
        ClearMessages();
        StartFixedEncounter();
        // The hero must still be on level 5: a refusal may not move him to an encounter map.
        EXPECT_EQ(Player.mdl, 5) << tile;
        EXPECT_EQ(Player.ActionTookTime, 0) << tile;
        // Both message rows are joined before the search, as the text may stand on either.
        EXPECT_NE((ScreenRow(0) + ScreenRow(1)).find("nothing here to enter"), std::string::npos) << tile;
    }
}

}  // namespace
}  // namespace varn::test
