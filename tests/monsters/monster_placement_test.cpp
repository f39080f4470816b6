/*
 * Checks how monsters are drawn, put on the map, changed by id and carried through a level file,
 * using the shared fixture's room and its virtual screen. Creation by square returns an id, and
 * the tests follow that id to the same monster through the id lookup and through the map square.
 * Most of the state is global (the player's position and turn, the monster count, the vault
 * switch, the save flags), so tests set it before a call and put it back where a later test could
 * notice. The level file tests add a temporary data directory and need the save to come before the
 * load on the same level, because the file is named after the player's current level.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "monster_fixture.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "core/checksum_io.h"
#include "shell/save_file.h"
#include "core/system.h"
#include "support/virtual_screen.h"
#include "dungeon/map_colors.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"

namespace varn::test {
namespace {

constexpr int kFairy = 76;      // colour 17: cycles with the turn counter
constexpr int kMimic = 188;     // hides as an item
constexpr int kFarmer = 282;    // an innocent
constexpr int kKobold = 0;      // plain colour, nothing special

TEST_F(MonsterTest, TypeColourByTypeAndTurn) {
    struct Case {
        int type;
        int32_t turn;
        int expected;  // -1: the player's own colour
    };
    // The cycling colour is the turn modulo 15, plus 1, so it runs from 1 to 15 and never gives 0.
    // Turn 14 gives 15, turn 15 starts again at 1, and turn 31 leaves remainder 1 and gives 2.
    const Case cases[] = {
        {kKobold, 0, MonsterTypeRow(kKobold).colour},
        {kFairy, 0, 1},
        {kFairy, 14, 15},
        {kFairy, 15, 1},
        {kFairy, 31, 2},
        {kMonsterDoppelganger, 3, -1},
        {kMonsterDoppelgangerPrince, 3, -1},
    };
    for (const Case& c : cases) {
        Player.pcmov = c.turn;
        // The player's colour is asked for after the turn is set, so both sides of the comparison
        // belong to the same moment.
        const int expected = c.expected == -1 ? PCColor() : c.expected;
        EXPECT_EQ(MonsterTypeColour(c.type), expected) << "type " << c.type << " turn " << c.turn;
    }
    Player.pcmov = 0;
}

TEST_F(MonsterTest, TypeColourOnTheWaterCaveFlickersBlueOnlyForOutsiders) {
    SetLevel(5, 26);
    int native = -1;
    // Takes the first water cave type with a fixed colour. A cycling type would change with the
    // turn, and the comparison with its table row below would fail for a reason that has nothing
    // to do with the water.
    for (int t = 0; t < NUM_MONSTER_TYPES && native < 0; ++t)
        if ((MonsterTypeRow(t).kind & kKindWaterCaveOnly) && MonsterTypeRow(t).colour != kColourCycling) native = t;
    ASSERT_GE(native, 0);
    const int own = MonsterTypeRow(kKobold).colour;
    // The flicker depends on the real clock; whatever second it is, only these
    // colours can come out.
    for (int i = 0; i < 50; ++i) {
        // The colour is read once and kept, because two calls could fall on either side of a clock
        // change and give different answers within one check.
        const int c = MonsterTypeColour(kKobold);
        EXPECT_TRUE(c == own || c == 1 || c == 9) << c;
        EXPECT_EQ(MonsterTypeColour(native), MonsterTypeRow(native).colour);
    }
}

TEST_F(MonsterTest, LookOfASquare) {
    // An empty square and squares off the map get the same answer, nothing present. MapWidth() is
    // the first column past the right edge.
    EXPECT_FALSE(MonsterLookOfSquare(5, 5).present);
    EXPECT_FALSE(MonsterLookOfSquare(-1, 5).present);
    EXPECT_FALSE(MonsterLookOfSquare(MapWidth(), 0).present);

    Place(kKobold, 4, 3);
    See(4, 3);
    const MonsterLook seen = MonsterLookOfSquare(4, 3);
    EXPECT_TRUE(seen.present);
    EXPECT_TRUE(seen.visible);
    EXPECT_FALSE(seen.hidingMimic);
    EXPECT_EQ(seen.glyph, static_cast<char>(MonsterTypeSymbol(kKobold)));
    EXPECT_EQ(seen.colour, MonsterTypeColour(kKobold));

    // Present and visible are separate answers: a monster out of the hero's view is still reported
    // as standing there, and the caller has to look at visible before showing it.
    Place(kKobold, 6, 3);  // out of view
    EXPECT_TRUE(MonsterLookOfSquare(6, 3).present);
    EXPECT_FALSE(MonsterLookOfSquare(6, 3).visible);

    Monster* mimic = Place(kMimic, 8, 5);
    // A mimic hides only while it is ambushing. Its glyph is then that of the item it imitates,
    // and as soon as the attitude changes the same square shows the monster's own symbol.
    mimic->attitude = kAttitudeAmbushing;
    See(8, 5);
    const MonsterLook hidden = MonsterLookOfSquare(8, 5);
    EXPECT_TRUE(hidden.hidingMimic);
    EXPECT_EQ(hidden.mimicGlyph, static_cast<char>(MimicSymbolAt(8, 5)));
    EXPECT_EQ(hidden.glyph, hidden.mimicGlyph);
    mimic->attitude = kAttitudeAggravated;
    EXPECT_FALSE(MonsterLookOfSquare(8, 5).hidingMimic);
    EXPECT_EQ(MonsterLookOfSquare(8, 5).glyph, static_cast<char>(MonsterTypeSymbol(kMimic)));
}

TEST_F(MonsterTest, InhabitantsAreCreatedOnFreeSquaresOnly) {
    const int32_t id = CreateMonsterOnSquare(kKobold, 3, 3, kAttitudeAmbushing);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(MonsterAt(3, 3));
    EXPECT_EQ(MonsterMapAt(3, 3)->id, id);
    EXPECT_EQ(MonsterMapAt(3, 3)->attitude, kAttitudeAmbushing);
    EXPECT_EQ(MonsterMapAt(3, 3)->x, 3);
    // The builder lays the tile afterwards: a wall square is accepted.
    EXPECT_GE(CreateMonsterOnSquare(kKobold, 0, 0, kAttitudePeaceful), 0);
    EXPECT_EQ(MonsterCount(), 2);

    // Taken or off the map: nothing made, nothing left behind.
    EXPECT_EQ(CreateMonsterOnSquare(kKobold, 3, 3, kAttitudeAmbushing), -1);
    EXPECT_EQ(CreateMonsterOnSquare(kKobold, -1, 3, kAttitudeAmbushing), -1);
    EXPECT_EQ(CreateMonsterOnSquare(kKobold, 3, MapHeight(), kAttitudeAmbushing), -1);
    // Valid types end one below NUM_MONSTER_TYPES, so this is the first number past the table. The
    // square is free, which leaves the type as the sole reason for the refusal.
    EXPECT_EQ(CreateMonsterOnSquare(NUM_MONSTER_TYPES, 7, 7, kAttitudeAmbushing), -1);
    EXPECT_EQ(CreateMonsterOnSquare(-2, 7, 7, kAttitudeAmbushing), -1);
    EXPECT_EQ(CreateLevelGroupMonsterOnSquare(5, 3, 3, kAttitudeAmbushing), -1);
    EXPECT_EQ(MonsterCount(), 2);
    // The speed list is checked beside the count, because a refused request that had already
    // entered its monster there would leave an entry for a monster that is nowhere on the map.
    EXPECT_EQ(SpeedListLength(), 2);

    const int32_t reader = CreateLevelGroupMonsterOnSquare(5, 5, 5, kAttitudeAmbushing);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(MonsterMapAt(5, 5)->id, reader);
    EXPECT_LE(MonsterTypeLevel(MonsterMapAt(5, 5)->type), 15);
}

TEST_F(MonsterTest, ChangesByIdReachTheRightMonsterAndIgnoreUnknownIds) {
    const int32_t id = CreateMonsterOnSquare(kKobold, 3, 3, kAttitudeAmbushing);
    Monster* m = FindMonsterById(id);
    ASSERT_NE(m, nullptr);
    // A full copy serves twice: as proof that unknown ids change no byte of the monster, and as
    // the base from which the wanted changes are counted afterwards.
    const Monster before = *m;

    // One id below the valid range, zero, and one well past the last id given out. None of them
    // may reach the kobold, so its own id has to differ from 0.
    for (int32_t unknown : {-1, 0, id + 100}) {
        SetMonsterFlagById(unknown, kMonsterInVault);
        SetMonsterFlag2ById(unknown, kMonster2NeverFollows);
        AddMonsterHitPointsById(unknown, 50);
        RaiseMonsterLevelById(unknown, 15);
        SetMonsterPersonalName(unknown, "Nobody");
        AddMonsterBaseSpeed(unknown, 25);
    }
    EXPECT_EQ(std::memcmp(m, &before, sizeof before), 0);

    SetMonsterFlagById(id, kMonsterInVault | kMonsterOutOfDepth);
    SetMonsterFlag2ById(id, kMonster2NeverFollows);
    AddMonsterHitPointsById(id, 50);
    RaiseMonsterLevelById(id, 15);
    AddMonsterBaseSpeed(id, 25);
    // New flags are added to the old ones and do not replace them, so whatever the monster was
    // created with has to survive.
    EXPECT_EQ(m->flags, before.flags | kMonsterInVault | kMonsterOutOfDepth);
    EXPECT_EQ(m->flags2, before.flags2 | kMonster2NeverFollows);
    EXPECT_EQ(m->hitPoints, before.hitPoints + 50);
    EXPECT_EQ(m->maxHitPoints, before.maxHitPoints + 50);
    EXPECT_EQ(m->level, before.level + 15);
    EXPECT_EQ(m->baseSpeed, before.baseSpeed + 25);

    // Extremes stay inside their fields.
    AddMonsterHitPointsById(id, INT32_MAX);
    EXPECT_EQ(m->maxHitPoints, INT32_MAX);
    AddMonsterHitPointsById(id, INT32_MIN);
    // A huge loss stops at 1 hit point. Taking hit points away by this route never leaves a
    // monster on the map with 0 or fewer.
    EXPECT_GE(m->hitPoints, 1);
    AddMonsterBaseSpeed(id, 100000);
    // The speed is held between 1 and 32767, the largest value of its 16-bit field. Adding 100000
    // stops at the top, and taking 100000 from there would give -67233, which becomes 1.
    EXPECT_EQ(m->baseSpeed, INT16_MAX);
    AddMonsterBaseSpeed(id, -100000);
    EXPECT_EQ(m->baseSpeed, 1);

    const std::string longName(60, 'z');
    SetMonsterPersonalName(id, longName.c_str());
    // The name is cut to leave one byte for the closing zero. Storing the short name afterwards
    // shows that nothing of the long one trails behind it.
    EXPECT_EQ(std::string(m->personalName), std::string(kMonsterNameBytes - 1, 'z'));
    EXPECT_NE(m->flags & kMonsterNamed, 0u);
    SetMonsterPersonalName(id, "Zura");
    EXPECT_STREQ(m->personalName, "Zura");
    EXPECT_EQ(m->personalName[kMonsterNameBytes - 1], '\0');
}

TEST_F(MonsterTest, VaultFillingMakesNewMonstersDeeperThanTheLevel) {
    SetVaultFillingActive(true);
    for (int i = 0; i < 30; ++i) {
        // Thirty squares in two rows: columns 3 to 17 of row 3, then the same columns of row 4.
        // Each needs to be free, or the creation would return -1.
        const int32_t id = CreateMonsterOnSquare(kKobold, 3 + i % 15, 3 + i / 15, kAttitudeAmbushing);
        ASSERT_GE(id, 0);
        EXPECT_GE(FindMonsterById(id)->level, 6);
    }
    // The switch is global, so leaving it on would make monsters of later tests deeper too.
    SetVaultFillingActive(false);
    EXPECT_EQ(VaultFillingActive, 0);
}

TEST_F(MonsterTest, BrightLightBurnsOrKillsAGremlin) {
    Monster* weak = Place(kMonsterGremlin, 4, 4);
    // With one hit point left the weakest burn kills, so the first half of the test does not
    // depend on the damage roll.
    weak->hitPoints = 1;
    See(4, 4);
    const int32_t kills = PlayerKillsOfType(kMonsterGremlin);
    BurnGremlinAt(4, 4);
    EXPECT_FALSE(MonsterAt(4, 4));
    EXPECT_EQ(PlayerKillsOfType(kMonsterGremlin), kills + 1);
    EXPECT_EQ(DeathsOfType(kMonsterGremlin), 1);
    EXPECT_EQ(MonsterCount(), 0);
    EXPECT_NE(VirtualRowText(0).find("bright light"), std::string::npos);

    Monster* tough = Place(kMonsterGremlin, 6, 4);
    // With 1000 hit points no burn can kill it. That shows the damage range, 1 to 25, and that a
    // survivor turns from peaceful to aggravated.
    tough->hitPoints = tough->maxHitPoints = 1000;
    tough->attitude = kAttitudePeaceful;
    BurnGremlinAt(6, 4);
    ASSERT_TRUE(MonsterAt(6, 4));
    EXPECT_LT(tough->hitPoints, 1000);
    EXPECT_GE(tough->hitPoints, 1000 - 25);
    EXPECT_EQ(tough->attitude, kAttitudeAggravated);

    Monster* other = Place(kKobold, 8, 4);
    const int32_t hp = other->hitPoints;
    BurnGremlinAt(8, 4);
    BurnGremlinAt(10, 4);  // an empty square
    EXPECT_EQ(other->hitPoints, hp);
}

TEST_F(MonsterTest, InnocentsSetAgainstThePlayerLoseTheirInnocence) {
    struct Case {
        int type;
        int32_t attitude;
        uint8_t goal;
        int32_t goalTarget;
        uint8_t tactic;
        int32_t tacticTarget;
        bool marked;
    };
    // Marking needs two things: an innocent type, and at least one sign against the player in
    // attitude, goal or tactic. The farmer fighting monster 7 keeps its innocence, and the kobold,
    // with all three signs, is no innocent to begin with.
    const Case cases[] = {
        {kFarmer, kAttitudeAggravated, kGoalNotChosen, kTargetNone, kTacticNotChosen, kTargetNone, true},
        {kFarmer, kAttitudeSlightlyAggravated, kGoalNotChosen, kTargetNone, kTacticNotChosen, kTargetNone, true},
        {kFarmer, kAttitudePeaceful, kGoalAttack, kTargetPlayer, kTacticNotChosen, kTargetNone, true},
        {kFarmer, kAttitudePeaceful, kGoalNotChosen, kTargetNone, kTacticAttack, kTargetPlayer, true},
        {kFarmer, kAttitudePeaceful, kGoalAttack, 7, kTacticAttack, 7, false},
        {kFarmer, kAttitudePeaceful, kGoalNotChosen, kTargetNone, kTacticNotChosen, kTargetNone, false},
        {kKobold, kAttitudeAggravated, kGoalAttack, kTargetPlayer, kTacticAttack, kTargetPlayer, false},
    };
    int x = 3;
    for (const Case& c : cases) {
        Monster* m = Place(c.type, x++, 5);
        m->attitude = c.attitude;
        m->goal = c.goal;
        m->goalTarget = c.goalTarget;
        m->tactic = c.tactic;
        m->tacticTarget = c.tacticTarget;
    }
    MarkInnocentsSetAgainstPlayer();
    // The monsters stand side by side from column 3, so this loop has to walk the table in the
    // same order as the first one to match each case with its monster.
    x = 3;
    for (const Case& c : cases) {
        const Monster* m = MonsterMapAt(x++, 5);
        EXPECT_EQ((m->flags2 & kMonster2InnocenceOff) != 0, c.marked) << "case at x " << x - 1;
    }
}

// Monsters go to the level file of the level left and come back with it.
class MonsterLevelFileTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        UseTemporaryDataDirectory();
        SaveInProgress = 0;
        FileOperationInProgress = 0;
    }
    // The flags are cleared here as well, since a load that ends by an exception can leave them
    // set for the next test. The base class comes last, after this class has tidied up its own
    // state.
    void TearDown() override {
        SaveInProgress = 0;
        FileOperationInProgress = 0;
        MonsterTest::TearDown();
    }
    // The name comes from the level the player is on when this is called. It finds the saved file
    // only as long as mdl and sdl have not changed since the save.
    std::string LevelFile() const { return tempDir_ + "/tmpdat/" + TemporaryLevelFileName(Player.mdl, Player.sdl); }
};

TEST_F(MonsterLevelFileTest, ALevelWithMonstersComesBackFromItsFile) {
    Monster* a = Place(kKobold, 4, 2);
    Monster* b = Place(kMimic, 12, 7);
    a->sleepTimer = 9;
    a->tacticTarget = 0;
    b->attitude = kAttitudeAmbushing;
    b->flags |= kMonsterInVault;
    std::strcpy(a->personalName, "Grub");
    // Copies are taken before the save because deleting the monsters ends the life of what a and b
    // point to; from there on the copies are the only reference.
    const Monster savedA = *a, savedB = *b;
    const int32_t nextId = tuid;

    SaveTemporaryLevel();
    DeleteAllMonsters();
    ASSERT_EQ(MonsterCount(), 0);
    Place(kKobold, 4, 2);  // another level's monster in the way, as after a level change
    LoadTemporaryLevel();

    EXPECT_EQ(MonsterCount(), 2);
    EXPECT_EQ(SpeedListLength(), 2);
    ASSERT_TRUE(MonsterAt(4, 2));
    ASSERT_TRUE(MonsterAt(12, 7));
    // Comparing whole records also catches a field that nobody thought to list, such as one the
    // file fails to carry.
    EXPECT_EQ(std::memcmp(MonsterMapAt(4, 2), &savedA, sizeof savedA), 0);
    EXPECT_EQ(std::memcmp(MonsterMapAt(12, 7), &savedB, sizeof savedB), 0);
    EXPECT_EQ(FindMonsterById(savedB.id), MonsterMapAt(12, 7));
    // The monster placed in the way used up one id, and the load must not turn the counter back,
    // or a later monster could get an id already used.
    EXPECT_EQ(tuid, nextId + 1);  // ids are the game's, not the level's
    EXPECT_EQ(SaveInProgress, 0);
    EXPECT_EQ(FileOperationInProgress, 0);
}

TEST_F(MonsterLevelFileTest, AnEmptyLevelAndADamagedInventoryCount) {
    SaveTemporaryLevel();
    // Placed after the empty level was saved, so the load has to remove it: a file without
    // monsters means a level without monsters, not no change.
    Place(kKobold, 4, 2);
    LoadTemporaryLevel();
    EXPECT_EQ(MonsterCount(), 0);
    EXPECT_FALSE(MonsterAt(4, 2));

    // The monster inventories are the last record: a count that this program
    // never writes ends with a clear error instead of being trusted.
    std::FILE* f = std::fopen(LevelFile().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fseek(f, -4, SEEK_END), 0);
    const unsigned char bad[4] = {7, 0, 0, 0};
    ASSERT_EQ(std::fwrite(bad, 1, 4, f), 4u);
    // Closing writes the changed bytes out to the disk, so it has to happen before the file is
    // loaded again.
    std::fclose(f);
    EXPECT_THROW(LoadTemporaryLevel(), ProgramExit);
    // The load above ended the program as far as its own state is concerned, so that state is
    // reset for the tests that follow.
    ResetFatalState();
}

}  // namespace
}  // namespace varn::test
