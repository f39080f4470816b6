// Luck, equipment queries, the neighbour searches and the per-turn senses, on
// a small lit room with the player at (2, 2).
#include <set>
#include <string>
#include <utility>

#include "shell/map_display.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/game_clock.h"
#include "monsters/monster_fixture.h"
#include "items/identification.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/skills.h"
#include "core/print.h"
#include "core/virtual_terminal.h"

namespace varn::test {
namespace {

// The type number handed to CreateItem for the rings that the luck tests wear.
constexpr int kRingOfLuck = 688;

// Adds skills, an inventory and even attributes to the room of MonsterTest. Tests change the
// global Player and map directly and then call the function under test, so positions such as (3,
// 3) are absolute squares next to the player's (2, 2).
class DerivedTest : public MonsterTest {
protected:
    void SetUp() override {
        // The base set-up must come first, since the lines below fill in the player it prepares.
        MonsterTest::SetUp();
        InitializeSkills();
        InitializeInventory();
        // Current and maximum values are equal, so nothing is drained or raised unless a test
        // changes it.
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
        Player.HitPointDivisor = 1;
        Player.MaxHitPointsBonus = 40;
    }
    void TearDown() override {
        DoneInventory();
        EmptySkillSlots();
        // Last, so that inventory and skills are gone before the base fixture takes down what lies
        // under them.
        MonsterTest::TearDown();
    }
    // Status 0 is cursed, 1 uncursed and 2 blessed. The item is left in the body slot, and tests
    // reach it again through BodyPartItems; DoneInventory clears it away.
    static void Wear(int slot, int type, int status) {
        Item* item = CreateItem(type);
        item->status = status;
        PutItemAtBodyPart(slot, item);
    }
    // Walls on every neighbour of the player except the listed squares.
    static void WallInPlayer(const std::vector<std::pair<int, int>>& open) {
        // The listed squares are map coordinates, not offsets from the player. They are left as
        // they are and not turned into floor, so they must be open already.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const int x = Player.pcx + dx, y = Player.pcy + dy;
                bool keep = false;
                for (const auto& o : open) keep = keep || (o.first == x && o.second == y);
                if (!keep) PlaceTile(x, y, kTileRoomWall);
            }
    }
};

// Estimates the chance from 400 rolls. By the cases, a cursed ring is worth about 60 percent and
// an uncursed one about 80; two cursed rings add up to 120 and so cannot fail.
TEST_F(DerivedTest, LuckyRollCountsRingsOfLuckByTheirBlessing) {
    struct Case {
        const char* what;
        int right, left;  // ring status, -1 none
        // Limits in percent with room for chance: 45 to 75 around the expected 60 means 180 to 300
        // hits in 400 rolls.
        int minPercent, maxPercent;
    } cases[] = {
        {"no luck at all hardly ever succeeds", -1, -1, 0, 2},
        {"a blessed ring always does", 2, -1, 100, 100},
        {"two cursed rings pass a hundred", 0, 0, 100, 100},
        {"one cursed ring is a coin weighted to sixty", 0, -1, 45, 75},
        {"one uncursed ring, eighty", -1, 1, 68, 92},
    };
    // Neither a birthday nor much Mana adds luck of their own.
    Player.Birthday = 100;
    Player.CurrentAttributes[kMana] = 1;
    for (const Case& c : cases) {
        // Takes off the rings of the previous case, whose luck would otherwise be added to this
        // one.
        DoneInventory();
        InitializeInventory();
        if (c.right >= 0) Wear(kSlotRightRing, kRingOfLuck, c.right);
        if (c.left >= 0) Wear(kSlotLeftRing, kRingOfLuck, c.left);
        int hits = 0;
        for (int i = 0; i < 400; ++i) hits += LuckyRoll() ? 1 : 0;
        // With 400 rolls one percent is four hits, hence the factor 4.
        EXPECT_GE(hits, c.minPercent * 4) << c.what;
        EXPECT_LE(hits, c.maxPercent * 4) << c.what;
    }
}

TEST_F(DerivedTest, WearsNothingAndCarriedGold) {
    EXPECT_TRUE(WearsNothing());
    EXPECT_EQ(CarriedGold(), 0);
    Wear(kSlotRightRing, kRingOfLuck, 1);
    // The protection value decides, not the occupied slot: the same ring counts as nothing at 0
    // and as armour at 2.
    BodyPartItems[kSlotRightRing]->pv_mod = 0;
    EXPECT_TRUE(WearsNothing()) << "a ring without protection is not armour";
    BodyPartItems[kSlotRightRing]->pv_mod = 2;
    EXPECT_FALSE(WearsNothing());
    Item* gold = CreateItem(kItemGold);
    // The sum has to come from the quantity of the stack; counting items would give 1.
    gold->quantity = 57;
    AddItemToBackpack(gold);
    EXPECT_EQ(CarriedGold(), 57);
}

TEST_F(DerivedTest, FreeNeighbourPrefersFloorThenAMonsterSquareThenNone) {
    // Only (3, 3) is open: it is found free.
    WallInPlayer({{3, 3}});
    // All three are results. The coordinates start on a square that cannot be the answer, so a
    // search that wrote nothing would fail.
    int x = 0, y = 0, blocked = 0;
    FindFreeNeighbour(x, y, blocked);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 3));
    EXPECT_EQ(blocked, 0);

    // A monster on it: the square is still offered, marked blocked; the
    // two-result form refuses it.
    Place(1, 3, 3);
    FindFreeNeighbour(x, y, blocked);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 3));
    EXPECT_EQ(blocked, 1);
    // This form has no way to report an occupied square, so it returns false and sets both
    // coordinates to -1.
    EXPECT_FALSE(FindFreeNeighbour(x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));

    // Water and the map edge never count, monster or not.
    DeleteMonsterAt(3, 3);
    PlaceTile(3, 3, kTileWater);
    PlaceTile(1, 2, kTileMapEdge);
    FindFreeNeighbour(x, y, blocked);
    // When no neighbour will do, blocked is 1 as well. A caller therefore has to look at the
    // coordinates to tell an occupied square from none at all.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));
    EXPECT_EQ(blocked, 1);
}

TEST_F(DerivedTest, FreeNeighbourShufflesAndStaysNextToThePlayer) {
    // Moved away from the walls, so that all eight neighbours are free floor.
    Player.pcx = Player.pcy = 5;
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 60; ++i) {
        // blocked starts at 1 so that the search must write the 0 itself.
        int x = 0, y = 0, blocked = 1;
        FindFreeNeighbour(x, y, blocked);
        ASSERT_EQ(blocked, 0);
        ASSERT_LE(std::abs(x - 5), 1);
        ASSERT_LE(std::abs(y - 5), 1);
        ASSERT_FALSE(x == 5 && y == 5);
        seen.insert({x, y});
    }
    // A search in fixed order would return the same square all 60 times; four or more different
    // ones show that the order is shuffled.
    EXPECT_GT(seen.size(), 3u);
}

// Unlike the search for a free neighbour, this one looks at the tile alone. The third result is 0
// when a square is found and -1, like the coordinates, when there is none.
TEST_F(DerivedTest, PassableNeighbourFindsTheOnlyWayOrNothing) {
    WallInPlayer({{2, 1}});
    int x = 0, y = 0, d = 0;
    FindPassableNeighbour(x, y, d);
    EXPECT_EQ(std::make_tuple(x, y, d), std::make_tuple(2, 1, 0));
    // A monster does not make the square impassable.
    Place(1, 2, 1);
    FindPassableNeighbour(x, y, d);
    EXPECT_EQ(d, 0);
    PlaceTile(2, 1, kTileMapEdge);
    FindPassableNeighbour(x, y, d);
    EXPECT_EQ(std::make_tuple(x, y, d), std::make_tuple(-1, -1, -1));
}

// The distance is 2 x (longer side + half the shorter side), and squares below 17 are revealed.
// Straight along the row, eight squares give 16 and are seen, while nine give 18 and are not.
TEST_F(DerivedTest, SightThroughWallsRevealsTheCorruptionsReach) {
    // A lit room of 40 x 10 and rock beyond; the player in the middle row.
    std::vector<std::string> rows(12, std::string(42, '#'));
    for (int y = 1; y <= 10; ++y) rows[y] = "#" + std::string(40, '.') + "#";
    LayFixture(rows);
    Player.pcx = 10;
    Player.pcy = 5;
    // The whole map is made unknown, so any square known later was revealed by SensesUpkeep.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) LevelMap.KnowledgeMap[SquareIndex(x, y)] = 0;

    // Without the corruption nothing happens, however long.
    for (int i = 0; i < 3000; ++i) SensesUpkeep();
    EXPECT_FALSE(IsPlaceKnown(18, 5));

    Player.pcp = 1 << 7;  // one corruption: reach below 17, eight squares straight
    int turns = 0;
    // Waits for the random event, with a limit so that a sight that never comes fails the test and
    // does not hang it.
    while (!IsPlaceKnown(18, 5) && turns < 5000) {
        SensesUpkeep();
        ++turns;
    }
    ASSERT_LT(turns, 5000) << "the sight never came";
    // The player stands at x = 10, so 2 and 18 are both eight squares away: the reach is the same
    // on either side.
    EXPECT_TRUE(IsPlaceKnown(2, 5));
    EXPECT_FALSE(IsPlaceKnown(19, 5));
    EXPECT_TRUE(IsPlaceKnown(15, 10)) << "diagonal distance 2 x (5 + 5 / 2) = 14";
    EXPECT_FALSE(IsPlaceKnown(16, 11)) << "diagonal distance 2 x (6 + 6 / 2) = 18";
    EXPECT_NE(VirtualScreenText().find("see through the walls"), std::string::npos);
}

TEST_F(DerivedTest, SightThroughWallsNeverOnTheOverlandMap) {
    SetLevel(0, 24);
    Player.pcp = 1 << 7;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) LevelMap.KnowledgeMap[SquareIndex(x, y)] = 0;
    for (int i = 0; i < 3000; ++i) SensesUpkeep();
    // The square right beside the player, well within reach, so the level alone can be what keeps
    // it unknown.
    EXPECT_FALSE(IsPlaceKnown(3, 2));
}

// Movement is heard only with the Alertness skill, while wind is heard without it. What was noted
// about the surroundings is set by hand through the three accessor functions, which return
// references.
TEST_F(DerivedTest, AmbientMessagesNeedAlertnessForMovementButNotForWind) {
    struct Case {
        const char* what;
        int alertness, levelType, danger, wind;
        const char* expected;  // nullptr: nothing is ever heard
    } cases[] = {
        {"unskilled ears miss movement", 0, -1, 1, 0, nullptr},
        {"alert ears catch it", 100, -1, 1, 0, "faint movement nearby"},
        {"in the water", 100, 26, 1, 0, "movement in the water"},
        {"wind is always heard", 0, -1, 0, 1, "wind"},
        {"nothing noted, nothing heard", 100, -1, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        EmptySkillSlots();
        if (c.alertness > 0) {
            LearnSkill(kSkillAlertness, c.alertness);
            // Written straight into the slot, so the skill has exactly the value of the case
            // whatever LearnSkill made of it.
            SkillSlots[SkillSlot(kSkillAlertness)].value = static_cast<uint8_t>(c.alertness);
        }
        SetLevel(5, c.levelType);
        DangerSensed() = c.danger;
        NearestDangerDistance() = 0;
        VortexHeard() = c.wind;
        bool heard = false;
        // Messages may come at random, so up to 60 tries are made and the first one heard ends the
        // loop. A case that expects silence has to stay silent through all 60.
        for (int i = 0; i < 60 && !heard; ++i) {
            // Clears the previous try, so a pending message can only come from the call that
            // follows.
            ClearMessages();
            AmbientSquareMessages();
            heard = IsMessagePending() != 0;
            if (heard && c.expected != nullptr) {
                EXPECT_NE(ScreenRow(0).find(c.expected), std::string::npos) << c.what << ": " << ScreenRow(0);
            }
        }
        EXPECT_EQ(heard, c.expected != nullptr) << c.what;
        ClearMessages();
    }
    // The noted danger and wind are global and the fixture does not reset them, so they are put
    // back for the tests that follow.
    DangerSensed() = 0;
    VortexHeard() = 0;
}

TEST_F(DerivedTest, SelfKnowledgeListsPropertiesInOrderWithTheirSource) {
    // One key to leave the short answer given to a hero without any special property.
    QueueKeys("\\S");
    ShowSelfKnowledge();
    EXPECT_NE(VirtualScreenText().find("nothing special"), std::string::npos);
    ClearMessages();

    // A property from the class must be listed among those from the intrinsic bits, at its own
    // place in the order and not at the end.
    Player.pcc = kMindcrafter;  // teleport control by class
    Player.IntrinsicBits = kResistFire | kDoomed | kResistStun;
    Player.HitPointRegenInterval = 1;
    Player.PowerRegenInterval = 14;
    QueueKeys("\\S\\S");
    ShowSelfKnowledge();
    const auto& shots = VirtualKeySnapshots();
    ASSERT_GE(shots.size(), 2u);
    // The last snapshot shows the page as it waited for the closing key, before it was wiped.
    const std::string page = shots.back();
    const size_t fire = page.find("resistant to fire");
    const size_t doomed = page.find("You are doomed");
    const size_t control = page.find("steer your teleports");
    const size_t stun = page.find("hard to stun");
    ASSERT_NE(fire, std::string::npos) << page;
    ASSERT_NE(doomed, std::string::npos) << page;
    ASSERT_NE(control, std::string::npos) << page;
    ASSERT_NE(stun, std::string::npos) << page;
    // Checks the order of the list as fire, doom, teleport control, stun. The positions are text
    // offsets, so a smaller one stands earlier on the page.
    EXPECT_LT(fire, doomed);
    EXPECT_LT(doomed, control);
    EXPECT_LT(control, stun);
    EXPECT_EQ(page.find("poison"), std::string::npos);
    // An interval of 1 is worded "every turn", while larger ones give their number.
    EXPECT_NE(page.find("hit points every turn"), std::string::npos);
    EXPECT_NE(page.find("power points every 14 turns"), std::string::npos);
    EXPECT_NE(page.find("Self-knowledge"), std::string::npos);
}

using DateGreetingTest = DerivedTest;

// Applies each rule by its number, so the result does not depend on the day the test runs. The
// inventory, bits and hit points are set afresh before each rule, because the effects would add up
// otherwise.
TEST_F(DateGreetingTest, EachRuleGivesItsEffect) {
    struct Case {
        int rule;
        int race;
        uint32_t bits;       // intrinsics afterwards
        // The New Year potions depend on race: status 2 for a human, 1 for a dwarf.
        int potionStatus;    // -1: no potions
        bool hurt;
        const char* message;
    } cases[] = {
        {0, kHuman, 0, -1, false, nullptr},
        {1, kHuman, kFated | kLucky, -1, false, "special day"},
        {2, kHuman, kFated, -1, false, "lone star"},
        {3, kHuman, 0, 2, false, "New Year"},
        {3, kDwarf, 0, 1, false, "New Year"},
        {4, kHuman, kCursed, -1, false, "not the best day"},
        {5, kHuman, 0, -1, true, "very tired"},
    };
    for (const Case& c : cases) {
        DoneInventory();
        InitializeInventory();
        ClearMessages();
        Player.IntrinsicBits = 0;
        Player.pcr = c.race;
        Player.PlayerHitPoints = 20;
        SetDeathCause("%s", "");
        ApplyDateGreeting(c.rule);
        EXPECT_EQ(Player.IntrinsicBits, c.bits) << "rule " << c.rule;
        if (c.potionStatus < 0) {
            EXPECT_TRUE(BackpackIsEmpty()) << "rule " << c.rule;
        } else {
            // One entry in the backpack that holds six potions, not six separate items.
            ASSERT_EQ(CountBackpackItems(), 1) << "rule " << c.rule;
            const Item* potions = BackpackItem(0);
            EXPECT_EQ(potions->id, 64);
            EXPECT_EQ(potions->quantity, 6);
            EXPECT_EQ(potions->status, c.potionStatus);
            // The gift must come fully known, in kind and in status, so the player need not
            // identify it.
            EXPECT_TRUE(potions->known);
            EXPECT_TRUE(potions->status_known);
            EXPECT_TRUE(IsItemIdentified(potions));
        }
        if (c.hurt) {
            // The tired hero loses 2 to 4 of his 20 hit points.
            EXPECT_GE(Player.PlayerHitPoints, 16);
            EXPECT_LE(Player.PlayerHitPoints, 18);
            EXPECT_NE(std::string(DeathCause()).find("exhaustion"), std::string::npos);
        } else {
            EXPECT_EQ(Player.PlayerHitPoints, 20) << "rule " << c.rule;
        }
        if (c.message != nullptr) {
            EXPECT_NE(ScreenRow(0).find(c.message), std::string::npos) << ScreenRow(0);
        } else {
            EXPECT_EQ(IsMessagePending(), 0);
        }
    }
}

// A non-zero pcmov marks a game in progress. The greeting must then do nothing on any date: no
// bits, no damage, no potions and no message.
TEST_F(DateGreetingTest, NeverInAGameAlreadyUnderWay) {
    Player.pcmov = 1;
    Player.PlayerHitPoints = 20;
    ClearMessages();
    SpecialDateGreeting();
    EXPECT_EQ(Player.IntrinsicBits, 0u);
    EXPECT_EQ(Player.PlayerHitPoints, 20);
    EXPECT_TRUE(BackpackIsEmpty());
    EXPECT_EQ(IsMessagePending(), 0);
}

}  // namespace
}  // namespace varn::test
