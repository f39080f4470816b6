// The level-type rows BuildLevel reads: one row per type in type order, whose
// columns fit its layout, and levels built of a type that show its row.
#include "dungeon/level_profiles.h"

#include <functional>

#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "dungeon_fixture.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

using LevelProfileTest = DungeonTest;

// A type's row is found by its number: a type with no row, two rows or a row
// out of place would be built as another type. A column the layout never
// reads would be a rule that silently does nothing.
TEST_F(LevelProfileTest, EveryLevelTypeHasOneRowInItsPlaceWhoseColumnsItsLayoutReads) {
    for (int32_t type = kLevelTypeOrdinary; type < kLevelTypeCount; ++type) {
        const LevelProfile& row = LevelProfiles[type - kLevelTypeOrdinary];
        SCOPED_TRACE(testing::Message() << "type " << type);
        ASSERT_EQ(row.type, type) << "the row is out of place";
        EXPECT_EQ(&LevelProfileOf(type), &row);
        EXPECT_EQ(row.layout == LevelLayout::FixedMap, IsFixedMapLevelType(type)) << "the fixed maps disagree";
        EXPECT_EQ(row.layout == LevelLayout::WholeLevel, row.build != nullptr);
        if (row.layout != LevelLayout::Rooms) {
            EXPECT_EQ(row.beforeRooms, nullptr);
            EXPECT_TRUE(row.darkRooms);
            EXPECT_EQ(row.stairs, StairRule::ByLinks);
            EXPECT_EQ(row.residents, nullptr);
        }
        if (row.layout == LevelLayout::FixedMap) {
            EXPECT_FALSE(row.furnished) << "a fixed map brings its own furnishings";
        } else {
            EXPECT_FALSE(row.openAir);
        }
    }
    // A number that is no type is built as plain rooms.
    for (int32_t type : {int32_t{kLevelTypeOrdinary - 1}, int32_t{kLevelTypeCount}}) {
        EXPECT_EQ(LevelProfileOf(type).layout, LevelLayout::Rooms);
        EXPECT_EQ(LevelProfileOf(type).residents, nullptr);
    }
}

// Makes (2, 0) a level of the type, with both first links.
void BuildLevelOfType(int type, int depth, int seed) {
    ClearPlayerRecord();
    ResetDungeonInhabitants();
    ClearKeyQueue();
    QueueKeys("     ");
    InitializeDungeon();
    Player.mdl = 2;
    Player.sdl = 0;
    Player.LevelTable[2][0].linfo = type;
    Player.LevelTable[2][0].depth = depth;
    Player.LevelTable[2][0].hthere = 0;
    ResetRandomIndices();
    SeedRandomState(seed);
    BuildLevel();
}

bool HasFeature(int feature) {
    int x = -1, y = -1;
    FindFeature(feature, x, y);
    return x >= 0;
}

constexpr int16_t kCommonFurnishings = kLevelHasAltar | kLevelHasForge | kLevelHasBushes | kLevelHasPool |
                                       kLevelHasPit | kLevelHasTreasureRoom;

// The guarded centre: the way down in the middle of the first room, its
// warden on it, no open door into it, and the way up in another room.
bool CentreIsGuarded() {
    const Room* centre = LastRoom();
    const int cx = (centre->x1 + centre->x2) / 2, cy = (centre->y1 + centre->y2) / 2;
    if (FeatureAt(cx, cy) != kFeatureStairsDown) return false;
    const Monster* warden = MonsterMapAt(cx, cy);
    if (warden == nullptr || warden->type != kMonsterStairWarden) return false;
    for (int x = centre->x1; x <= centre->x2; ++x)
        for (int y = centre->y1; y <= centre->y2; ++y) {
            if (IsDoorTile(x, y) && TileAt(x, y) != kTileSecretDoor) return false;
            if (FeatureAt(x, y) == kFeatureStairsUp) return false;
        }
    return HasFeature(kFeatureStairsUp);
}

TEST_F(LevelProfileTest, TheLevelsOfATypeShowWhatItsRowSays) {
    struct Case {
        int type;
        int depth;
        const char* rule;
        std::function<bool()> holds;
    };
    const auto straightTunnels = [] { return TunnelStyle == 0; };
    const auto noAltar = [] { return !TestLevelFlag(kLevelHasAltar) && !HasFeature(kFeatureAltar); };
    const auto unfurnished = [] { return !TestLevelFlag(kCommonFurnishings); };
    const Case cases[] = {
        {kLevelTypeGraveyard, 10, "tunnels bend once at most", straightTunnels},
        {kLevelTypeSmallVault, 10, "tunnels bend once at most", straightTunnels},
        {kLevelTypeLargeVault, 30, "tunnels bend once at most", straightTunnels},
        {kLevelTypeHugeCave, 6, "no altar", noAltar},
        {kLevelTypeLivingForest, 13, "no altar", noAltar},
        {kLevelTypeCreepyCaveLast, 6, "no altar", noAltar},
        {kLevelTypeBlueWyrmCaves, 48, "no altar", noAltar},
        {kLevelTypeEndlessCaves, 1, "no altar and no plants",
         [] { return !TestLevelFlag(kLevelHasAltar | kLevelHasBushes); }},
        {kLevelTypeEndlessCaves, 1, "both stairs whatever the links",
         [] { return HasFeature(kFeatureStairsUp) && HasFeature(kFeatureStairsDown); }},
        {kLevelTypeArena, 4, "none of the common furnishings", unfurnished},
        {kLevelTypeCasino, 30, "none of the common furnishings", unfurnished},
        {kLevelTypeElementalGuardians, 48, "no way down", [] { return !HasFeature(kFeatureStairsDown); }},
        {kLevelTypeGuardedChamber, 23, "the way down guarded in the centre", CentreIsGuarded},
    };
    for (const Case& c : cases)
        for (int seed = 1; seed <= 24; ++seed) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " seed " << seed);
            ASSERT_FALSE(EndsProgram([&] { BuildLevelOfType(c.type, c.depth, seed); }));
            EXPECT_TRUE(c.holds()) << c.rule << "\n" << DumpTiles() << DumpFeatures();
            if (HasFailure()) return;
        }
}

}  // namespace
}  // namespace varn::test
