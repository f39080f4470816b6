/*
 * Checks the dungeon that InitializeDungeon lays out: the type and depth in the level records, and
 * the stair links kept in Player.Stairs. A layout depends on the random state, so the tests that
 * need a given one clear the player record, reset the random indices and seed before they
 * initialise. The link and flag functions act on the level named by Player.mdl and Player.sdl,
 * which the tests set first. The record's file form is checked apart, on a record filled by hand,
 * and the layout digest is built on that same form.
 */
#include "dungeon/level_table.h"

#include "dungeon_fixture.h"

namespace varn::test {
namespace {

using LevelTableTest = DungeonTest;

// A reference into the live player record, so it shows the newest layout after each
// InitializeDungeon. The tables are indexed by level, branch and staircase, with 0 for the first
// staircase and 1 for the second. An entry of -1 means no link.
const StairLinkTable& Links() { return Player.Stairs; }

TEST_F(LevelTableTest, FixedLayoutHoldsForEverySeed) {
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The order matters: the layout draws from the random state, so the seeding has to come
        // before InitializeDungeon. Clearing the record first keeps the layout of the previous
        // seed out of this one.
        ClearPlayerRecord();
        ResetRandomIndices();
        SeedRandomState(seed);
        InitializeDungeon();
        EXPECT_EQ(LevelRecordAt(4, 1).linfo, 24);
        EXPECT_EQ(LevelRecordAt(4, 1).depth, 3);
        EXPECT_EQ(LevelRecordAt(48, 0).linfo, 15);
        EXPECT_EQ(LevelRecordAt(49, 0).linfo, 16);
        EXPECT_EQ(LevelRecordAt(50, 0).linfo, 17);
        EXPECT_EQ(LevelRecordAt(29, 0).linfo, 38);
        EXPECT_EQ(LevelRecordAt(2, 1).depth, 40);
        EXPECT_EQ(LevelRecordAt(3, 1).depth, 45);
        // Level 24 leads down to 28, whose second up staircase climbs to 27.
        EXPECT_EQ(Links().DownLevel[24][0][0], 28);
        // A link is stored at both ends. Level 24 names 28 as its way down, and 28 must name 24 as
        // its way up, or the hero would climb to another level than the one he left.
        EXPECT_EQ(Links().UpLevel[28][0][0], 24);
        EXPECT_EQ(Links().UpLevel[28][0][1], 27);
        EXPECT_EQ(Links().DownLevel[28][0][0], -1);
        // Level 25 has no way up; its second down staircase leads to 29.
        EXPECT_EQ(Links().UpLevel[25][0][0], -1);
        EXPECT_EQ(Links().DownLevel[25][0][0], 26);
        EXPECT_EQ(Links().DownLevel[25][0][1], 29);
        // The main dungeon's first level leads up to the wilderness.
        EXPECT_EQ(Links().UpLevel[1][0][0], 4);
        // The level and the branch of a link lie in separate tables. Together 4 and 1 name the
        // record (4, 1), whose type and depth were checked above.
        EXPECT_EQ(Links().UpBranch[1][0][0], 1);
        EXPECT_EQ(Links().UpLevel[2][0][0], 1);
        EXPECT_EQ(Links().DownLevel[50][0][0], -1);
        // Branch depths and the maze chain.
        EXPECT_EQ(LevelRecordAt(1, 3).linfo, 85);
        EXPECT_EQ(LevelRecordAt(8, 3).linfo, 87);
        // A negative depth marks a record that is not built as a level; the test over all level
        // types skips such records.
        EXPECT_EQ(LevelRecordAt(0, 2).depth, -1);
        EXPECT_EQ(LevelRecordAt(10, 0).depth, 10);
        EXPECT_EQ(LevelRecordAt(24, 2).hthere, 1);
        EXPECT_EQ(LevelRecordAt(24, 2).ht, 0);

        // Random specials stay in their ranges.
        int arena = -1;
        // The arena may lie on any of three levels, so it is searched for by its type. The -1
        // stays if none of them has it, and the assertion below then ends the test before the
        // value is compared.
        for (int l = 3; l <= 5; ++l)
            if (LevelRecordAt(l, 0).linfo == 0) arena = l;
        ASSERT_NE(arena, -1);
        // Both sides are truth values: with the arena on level 3 the record (1, 1) must not be
        // type 21, and with the arena on 4 or 5 it must be.
        EXPECT_EQ(LevelRecordAt(1, 1).linfo == 21, arena > 3);
        const int forest = Player.LivingForestLevel;
        // These two are assertions because the level is used as a table index below, where a wrong
        // value could read outside the tables.
        ASSERT_GE(forest, 13);
        ASSERT_LE(forest, 15);
        EXPECT_EQ(LevelRecordAt(forest, 0).linfo, 4);
        // The caves lead around the forest. With the forest on 14, the second way down from level
        // 13 goes to level 2, and the second way down from (3, 1) comes out on level 15, just
        // below the forest.
        EXPECT_EQ(Links().DownLevel[forest - 1][0][1], 2);
        EXPECT_EQ(Links().DownLevel[3][1][1], forest + 1);

        int hives = 0;
        for (int l = 1; l <= 50; ++l) {
            if (LevelRecordAt(l, 0).hthere) ++hives;
            // Type 16 must never hold a hive. Level 49 has this type in each layout, so the check
            // is reached for every seed.
            if (LevelRecordAt(l, 0).linfo == 16) {
                EXPECT_EQ(LevelRecordAt(l, 0).hthere, 0);
            }
            const int t = LevelRecordAt(l, 0).linfo;
            // These types need not occur in a layout; where one does, it must not lie at depth 1.
            if (t == 19 || t == 18) {
                EXPECT_GE(LevelRecordAt(l, 0).depth, 2);
            }
        }
        // One fixed hive and two to five random ones give 1 + 2 = 3 at least and 1 + 5 = 6 at
        // most.
        EXPECT_GE(hives, 3);  // the beehive and two to five more
        EXPECT_LE(hives, 6);
    }
}

// A digest of the whole layout: every level record in its file form and every
// stair link, so that any change to what a seed lays out shows.
uint64_t LayoutDigest() {
    // The start value and the multiplier are part of the recorded digests: changing either changes
    // all of them. Each byte is mixed in before the multiplication, so the order of the bytes
    // counts as well as their values.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (int l = 0; l < kDungeonLevels; ++l)
        for (int b = 0; b < kDungeonBranches; ++b) {
            // The array is not initialised, so the digest relies on EncodeLevelRecord writing all
            // kLevelRecordBytes. Hashing the encoded form rather than the struct keeps padding
            // bytes out of the result.
            uint8_t bytes[kLevelRecordBytes];
            EncodeLevelRecord(LevelRecordAt(l, b), bytes);
            mix(bytes, sizeof bytes);
        }
    const StairLinkTable& s = Links();
    // The link tables go in as raw memory, so the digest also depends on their element type and on
    // the byte order of the machine. The order of the four tables is part of it too.
    for (const auto* table : {&s.DownLevel, &s.DownBranch, &s.UpLevel, &s.UpBranch})
        mix(reinterpret_cast<const uint8_t*>(table), sizeof *table);
    return h;
}

// The layout a seed gives is the layout it gave when the table was written
// out as code; the digests were taken then.
TEST_F(LevelTableTest, EachSeedLaysOutTheDungeonItAlwaysDid) {
    // One more or one fewer random draw during the layout shifts the draws after it, so even a
    // harmless looking reordering in InitializeDungeon can change these values. A layout changed
    // on purpose needs new digests.
    const std::pair<int32_t, uint64_t> seeds[] = {
        {1, 0x80a1469e694a33c7ull},
        {7, 0x7832246165b2a2e3ull},
        {1234, 0x36b57a23c61d5673ull},
    };
    for (const auto& [seed, digest] : seeds) {
        ClearPlayerRecord();
        ResetRandomIndices();
        SeedRandomState(seed);
        InitializeDungeon();
        EXPECT_EQ(LayoutDigest(), digest) << "seed " << seed;
    }
}

// The names the rules use for level types are the types the layout puts on
// the fixed places, so a name on the wrong number fails here.
TEST_F(LevelTableTest, NamedLevelTypesAreWhereTheLayoutPutsThem) {
    struct Place {
        const char* name;
        int32_t type;
        int level;
        int branch;
    };
// The macro turns its first argument into text before expansion, so a failure prints the
// constant's name, or a call such as VillageCavesType(4), instead of a bare number.
#define PLACE(type, level, branch) \
    { #type, type, level, branch }
    // The numbered types follow their levels: the village caves start on 9, so number 4 is
    // expected on 9 + 3 = 12, and the mine starts on 34, so number 5 is expected on 38.
    const Place places[] = {
        PLACE(kLevelTypeWilderness, kWildernessLevel, kWildernessBranch),
        PLACE(kLevelTypeDyingSage, 16, kBranchMain),
        PLACE(kLevelTypeTrappedArtifact, 8, kBranchMain),
        PLACE(kLevelTypeEternalGuardian, 29, kBranchMain),
        PLACE(kLevelTypeElementalGuardians, 48, kBranchMain),
        PLACE(kLevelTypeIceCorridors, 49, kBranchMain),
        PLACE(kLevelTypeGreatVault, 50, kBranchMain),
        PLACE(kLevelTypeGnomishCavesUpper, 2, kBranchWilderness),
        PLACE(kLevelTypeGnomishCavesLower, 3, kBranchWilderness),
        PLACE(kLevelTypeVillage, 5, kBranchWilderness),
        PLACE(kLevelTypeUnderwaterCave, 6, kBranchWilderness),
        PLACE(kLevelTypeGnomishGraveyard, 7, kBranchWilderness),
        PLACE(kLevelTypeGnomishCrypt, 8, kBranchWilderness),
        PLACE(kLevelTypeVillageCavesFirst, 9, kBranchWilderness),
        PLACE(VillageCavesType(4), 12, kBranchWilderness),
        PLACE(kLevelTypeVillageCavesLast, 15, kBranchWilderness),
        PLACE(kLevelTypePiranhaCave, 16, kBranchWilderness),
        PLACE(kLevelTypeGremlinCave, 17, kBranchWilderness),
        PLACE(kLevelTypeLongTunnel, 18, kBranchWilderness),
        PLACE(kLevelTypeBlackSmithCaves, 19, kBranchWilderness),
        PLACE(kLevelTypePark, 20, kBranchWilderness),
        PLACE(kLevelTypeDistortedClearing, 21, kBranchWilderness),
        PLACE(kLevelTypeBanditTown, 22, kBranchWilderness),
        PLACE(kLevelTypeTowerFirstFloor, 23, kBranchWilderness),
        PLACE(kLevelTypeTowerSecondFloor, 24, kBranchWilderness),
        PLACE(kLevelTypeTowerThirdFloor, 25, kBranchWilderness),
        PLACE(kLevelTypeTowerTop, 26, kBranchWilderness),
        PLACE(kLevelTypeHermitClearing, 27, kBranchWilderness),
        PLACE(kLevelTypeSmallCave, 28, kBranchWilderness),
        PLACE(kLevelTypeClearing, 29, kBranchWilderness),
        PLACE(kLevelTypePyramidFirst, 30, kBranchWilderness),
        PLACE(PyramidType(2), 31, kBranchWilderness),
        PLACE(kLevelTypePyramidLast, 32, kBranchWilderness),
        PLACE(kLevelTypeOgreCamp, 33, kBranchWilderness),
        PLACE(kLevelTypeMineFirst, 34, kBranchWilderness),
        PLACE(MineType(5), 38, kBranchWilderness),
        PLACE(kLevelTypeMineLast, 42, kBranchWilderness),
        PLACE(kLevelTypeAncientLibrary, 43, kBranchWilderness),
        PLACE(kLevelTypeEndlessCaves, kEndlessCavesLevel, kBranchWilderness),
        PLACE(kLevelTypeEncounterArea, 45, kBranchWilderness),
        PLACE(kLevelTypeTreeCave, 46, kBranchWilderness),
        PLACE(kLevelTypeChaosDragonRealm, 47, kBranchWilderness),
        PLACE(kLevelTypeEndlessSpecial, kEndlessSpecialLevel, kBranchWilderness),
        PLACE(kLevelTypeOrdinary, kDustyCaveLevel, kBranchWilderness),
        PLACE(kLevelTypeUnrealLevel, 50, kBranchWilderness),
        PLACE(kLevelTypeCreepyCaveFirst, 1, kBranchSide),
        PLACE(kLevelTypeCreepyCaveLast, 7, kBranchSide),
        PLACE(kLevelTypeMountainVillage, 16, kBranchSide),
        PLACE(kLevelTypeKharvosPalace, 17, kBranchSide),
        PLACE(kLevelTypeUnrealCave, 32, kBranchSide),
        PLACE(kLevelTypeElementalManaTemple, 35, kBranchSide),
        PLACE(kLevelTypeBlueWyrmCaves, 40, kBranchSide),
        PLACE(kLevelTypeAssassinsGuild, 41, kBranchSide),
        PLACE(kLevelTypeMolochEmperor, 50, kBranchSide),
        PLACE(kLevelTypeDeadCity, 1, kBranchMazes),
        PLACE(kLevelTypeLabyrinth, 2, kBranchMazes),
        PLACE(kLevelTypeLabyrinthCentre, 8, kBranchMazes),
    };
#undef PLACE
    // No seed is set here, because these places must hold the same types whatever the layout
    // draws.
    InitializeDungeon();
    for (const Place& p : places) EXPECT_EQ(LevelRecordAt(p.level, p.branch).linfo, p.type) << p.name;

    // The types placed at random each lie on one level of their range.
    struct Range {
        const char* name;
        int32_t type;
        int first;
        int last;
    };
    // Both ends are included, and neighbouring ranges may overlap. A graveyard on 18 leaves 19 for
    // the stone portal, which in turn leaves 20 for the half map. The half maps share a label but
    // are three separate types.
    const Range ranges[] = {
        {"arena", kLevelTypeArena, 3, 5},
        {"huge cave", kLevelTypeHugeCave, 6, 7},
        {"dwarven town", kLevelTypeDwarvenTown, 9, 11},
        {"living forest", kLevelTypeLivingForest, 13, 15},
        {"graveyard", kLevelTypeGraveyard, 17, 18},
        {"stone portal", kLevelTypeStonePortal, 18, 19},
        {"half map", kLevelTypeHalfMapBelowGraveyard, 19, 20},
        {"chamber", kLevelTypeGuardedChamber, 22, 24},
        {"casino", kLevelTypeCasino, 30, 31},
        {"two rooms", kLevelTypeTwoRooms, 33, 34},
        {"cats", kLevelTypeKingOfCats, 35, 36},
        {"half map", kLevelTypeHalfMapDeep, 38, 40},
        {"half map", kLevelTypeHalfMapDeeper, 42, 44},
    };
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        ClearPlayerRecord();
        ResetRandomIndices();
        SeedRandomState(seed);
        InitializeDungeon();
        for (const Range& r : ranges) {
            int found = 0;
            for (int l = r.first; l <= r.last; ++l)
                if (LevelRecordAt(l, kBranchMain).linfo == r.type) ++found;
            // Counting instead of stopping at the first match also catches a type laid out twice
            // within its range.
            EXPECT_EQ(found, 1) << r.name << " seed " << seed;
        }
    }
    // A large vault or the broken caves lie on 45 or 46, and the broken caves
    // also in the side dungeons.
    EXPECT_EQ(LevelRecordAt(42, kBranchSide).linfo, kLevelTypeBrokenCaves);
}

TEST_F(LevelTableTest, LinkToLevelMinusOneIsNoLink) {
    InitializeDungeon();
    Player.mdl = 0;
    Player.sdl = 0;
    EXPECT_EQ(Links().UpLevel[0][0][0], -1);
    EXPECT_FALSE(HasUpLink(0));
    EXPECT_EQ(UpLinkLevel(0), -1);
    EXPECT_EQ(UpLinkBranch(0), -1);
    EXPECT_TRUE(HasDownLink(0));
    // Moving Player.mdl is enough to change which level the link functions answer for; the branch
    // stays 0.
    Player.mdl = 24;
    EXPECT_EQ(DownLinkLevel(0), 28);
    EXPECT_EQ(DownLinkBranch(0), 0);
    // Staircase numbers past the second must answer no as well, even one as large as 7.
    EXPECT_FALSE(HasDownLink(2));
    EXPECT_FALSE(HasDownLink(7));
}

TEST_F(LevelTableTest, LevelFlagsActOnTheCurrentLevel) {
    InitializeDungeon();
    Player.mdl = 7;
    Player.sdl = 0;
    // Two flags are set in one call and one is cleared again, which shows that clearing leaves the
    // other bit alone. The last two checks show that level 7 took the change and level 8 did not.
    SetLevelFlag(kLevelHasAltar | kLevelHasPool);
    EXPECT_TRUE(TestLevelFlag(kLevelHasPool));
    ClearLevelFlag(kLevelHasPool);
    EXPECT_FALSE(TestLevelFlag(kLevelHasPool));
    EXPECT_EQ(LevelRecordAt(7, 0).LevelFlags, kLevelHasAltar);
    EXPECT_EQ(LevelRecordAt(8, 0).LevelFlags, 0);
}

TEST_F(LevelTableTest, LevelRecordFileFormIs88LittleEndianBytes) {
    LevelRecord r;
    r.linfo = -1;
    // Four different bytes show the order: 0x04 must come first, at offset 4, and 0x01 last, at
    // offset 7.
    r.depth = 0x01020304;
    r.hx = 5;
    r.hp = 0xABCD;
    r.LevelFlags = 0x0A04;
    r.HagglingCount = -2;
    r.hv = 150;
    r.ftis = 1;
    r.ShopKind = 20;
    r.sre = 3;
    // As a 32-bit two's complement number -3000 is 0xFFFFF448, which gives the bytes 0x48, 0xF4
    // and 0xFF from offset 80.
    r.ala = -3000;
    r.bp = 7;
    uint8_t b[kLevelRecordBytes];
    EncodeLevelRecord(r, b);
    // Mostly the first and last bytes of a field are listed, which pins its place and its width.
    // The 0xFF at offset 24 comes from a field this test leaves at its default.
    const struct {
        int offset;
        uint8_t byte;
    } expected[] = {{0, 0xFF}, {3, 0xFF},  {4, 0x04}, {7, 0x01},  {16, 5},    {24, 0xFF}, {44, 0xCD},
                    {45, 0xAB}, {46, 0x04}, {47, 0x0A}, {48, 0xFE}, {49, 0},   {50, 150},  {68, 1},
                    {76, 20},  {77, 3},    {78, 0},   {79, 0},    {80, 0x48}, {81, 0xF4}, {82, 0xFF},
                    {84, 7},   {86, 0},    {87, 0}};
    for (const auto& e : expected) EXPECT_EQ(b[e.offset], e.byte) << "offset " << e.offset;
    LevelRecord back;
    DecodeLevelRecord(b, back);
    EXPECT_EQ(back.depth, r.depth);
    EXPECT_EQ(back.hp, r.hp);
    EXPECT_EQ(back.LevelFlags, r.LevelFlags);
    EXPECT_EQ(back.HagglingCount, r.HagglingCount);
    EXPECT_EQ(back.ala, r.ala);
    // This field was not set above, so its default of -1 has to survive the trip through the
    // bytes.
    EXPECT_EQ(back.st, -1);
    EXPECT_EQ(back.bp, 7);
}

}  // namespace
}  // namespace varn::test
