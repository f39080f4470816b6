// Bolts, beams and balls on small fixture maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/line_walker.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "magic/bolts.h"
#include "monsters/behaviour_fixture.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "player/player.h"
#include "support/ends_program.h"

namespace varn::test {
namespace {

constexpr int kShopkeeper = 84;
constexpr int kWalkingPlant = 105;
// Directions run clockwise from 0 to 7 with y growing downwards, so opposites differ by four:
// kEast 2 against kWest 6, kNorthEast 1 against kSouthWest 5. The edge test counts through the
// same eight values.
constexpr int kEast = 2, kNorthEast = 1, kWest = 6, kSouthEast = 3, kSouthWest = 5, kNorthWest = 7;

// Gives the tests a hero who sees the whole level, targets that survive being hit, and short ways
// to fire. A typical test places the hero, puts monsters in the line, fires, then judges the
// outcome from the monsters' flags and hit points and from the message buffer. Both firing helpers
// use the hero as source; tests about other sources call FireBolt, FireEffectBeam or ExplodeBall
// directly.
class BoltTest : public BehaviourTest {
protected:
    // The base fixture has to be set up first, as the hero's values and the visibility are laid
    // over it. Visibility matters to the test that counts pauses; BoltPathsOnFixtureMaps calls
    // SeeEverything again once its own rows are laid.
    void SetUp() override {
        BehaviourTest::SetUp();
        Player.pcms = 2000;
        Player.Birthday = 120;
        SeeEverything();
    }
    // Goblins (who never resist magic) on the squares, sturdy enough to live
    // through whatever the test fires at them.
    std::vector<int32_t> Probes(const std::vector<std::pair<int, int>>& squares) {
        std::vector<int32_t> ids;
        for (const auto& [x, y] : squares) {
            Monster* m = Put(kGoblin, x, y, kAttitudeAggravated);
            // With a known start of 10000, the damage taken can be read back as 10000 minus the
            // hit points left.
            m->hitPoints = m->maxHitPoints = 10000;
            // Ids are handed out instead of pointers, so that a test can look the monster up after
            // firing and get null if it is gone.
            ids.push_back(m->id);
        }
        return ids;
    }
    // Relies on the mark left when the hero harms a monster. A monster that died counts as not
    // hit, so this suits only targets sturdy enough to survive, and it says nothing about harm
    // done by other sources.
    static bool WasHit(int32_t id) {
        const Monster* m = FindMonsterById(id);
        return m != nullptr && (m->flags2 & kMonster2HarmedByPlayer) != 0;
    }
    // Each search resumes one character after the last match, so repeated messages are counted
    // separately. That lets a test demand exactly one hit, where Said would also accept two.
    static int Count(const std::string& text) {
        const std::string all = Messages();
        int n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
        return n;
    }
    // One row of floor from x0 to x1 at row y, walls elsewhere on that row.
    static void Corridor(int y, int x0, int x1) {
        for (int x = 0; x < MapWidth(); ++x) PlaceTile(x, y, x >= x0 && x <= x1 ? kTileRoomFloor : kTileRoomWall);
    }
    // The defaults describe a harmless-looking plain bolt that may bounce. The bounce argument is
    // an int so that a test table can pass its 0 or 1 straight through; any nonzero value turns
    // bouncing on.
    void Fire(int direction, int range, const char* dice = "0", Element element = Element::None, int bounce = 1) {
        FireBolt(Source::Hero(), {.direction = direction, .range = range, .dice = dice, .name = "test bolt",
                                  .subject = "bolt", .element = element, .bounces = bounce != 0,
                                  .colour = kColorYellow});
    }
    // Passes on the beam's result, which the monster test compares: 0 when the zombie ignores the
    // ray, 1 when a goblin is killed or stunned.
    static int HeroBeam(int direction, int range, int value1, int value2, BeamEffect effect, const char* name,
                        int colour) {
        return FireEffectBeam(Source::Hero(), {.direction = direction, .range = range, .effect = effect,
                                               .value1 = value1, .value2 = value2, .name = name, .colour = colour});
    }
};

TEST_F(BoltTest, BoltPathsOnFixtureMaps) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // laid at the top left; '@' the hero, 'm' a probe, 'x' a probe never hit
        int direction, range, bounce;
        int heroHits;
        const char* message;  // expected among the messages, or nullptr
    };
    // In the second case the hero is at x 4 and the wall at x 8. Steps 1 to 3 cross 5, 6 and 7,
    // step 4 meets the wall, steps 5 to 7 return, step 8 is the hero, and steps 9 and 10 reach 3
    // and 2. The probe at x 1 is one step too far. In the glancing case the hero at (3, 2) sends
    // the bolt over (4, 1) into the wall at (5, 0), and it comes down over (5, 1), (6, 2) and (7,
    // 3).
    const Case cases[] = {
        {"the own square", {"#####", "#.@.#", "#####"}, DirectionSelf, 5, 1, 1, nullptr},
        {"back from a wall on square 4 through the hero on step 8, then two more",
         {"################", "#xmm@mmm#.......", "################"}, kEast, 10, 1, 1, "The bolt bounces!"},
        {"without bounce the first wall ends it", {"##########", "#x.@m#xx.#", "##########"}, kEast, 10, 0, 0, nullptr},
        {"a convex corner turns it straight back", {"#########", "#.....x.#", "#....#..#", "#...m...#", "#..@....#",
                                                   "#.m.....#", "#.......#"},
         kNorthEast, 5, 1, 1, nullptr},
        {"a straight wall lets it glance off", {"#########", "#...m.x.#", "#..@..m.#", "#......m#", "#.......#"},
         kNorthEast, 5, 1, 0, nullptr},
        {"a door swallows it", {"##########", "#.@m+xx..#", "##########"}, kEast, 8, 1, 0, "vanishes with a hiss"},
        {"rubble and other blocked ground let it through undrawn", {"#########", "#.@m~m..#", "#########"}, kEast, 4,
         0, 0, nullptr},
    };
    for (const Case& c : cases) {
        // All cases share one level, so monsters, messages and tiles of the previous case are
        // dropped first. Otherwise an old hit message would be counted again and old probes would
        // stand in the new line.
        ResetMonsterList();
        DoneMessageBuffer();
        InitializeMessageBuffer();
        ClearLevel();
        // The rows are copied because the markers are overwritten below, while the untouched
        // c.rows is still needed to find the '~' squares.
        std::vector<std::string> rows = c.rows;
        std::vector<std::pair<int, int>> hit, missed;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                char& ch = rows[y][x];
                if (ch == '@') Player.pcx = x, Player.pcy = y;
                if (ch == 'm') hit.push_back({x, y});
                if (ch == 'x') missed.push_back({x, y});
                // People and rubble stand on plain floor as far as LayFixture is concerned; it is
                // given walls, doors and floor, and the markers are turned into real things
                // afterwards.
                if (ch == '@' || ch == 'm' || ch == 'x' || ch == '~') ch = '.';
            }
        LayFixture(rows);
        // The cliffs go in after LayFixture, which would otherwise lay floor over them.
        for (int y = 0; y < static_cast<int>(c.rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(c.rows[y].size()); ++x)
                if (c.rows[y][x] == '~') PlaceTile(x, y, kTileHighCliffs);
        SeeEverything();
        // Probes are placed once the map is finished, and the ids keep the order of the
        // coordinates, so index i names the same probe in both lists when a failure is reported.
        const std::vector<int32_t> hitIds = Probes(hit), missedIds = Probes(missed);
        // Fifty hit points against a damage of 1 keep the hero alive even if he is hit, so a loss
        // of points means just that a hit took place.
        const int hp = Player.PlayerHitPoints = 50;
        Fire(c.direction, c.range, "1", Element::None, c.bounce);
        // The exact count catches a bolt that passes the hero twice, which the comparison of hit
        // points after it could not tell from a single hit.
        EXPECT_EQ(Count("The test bolt hits you!"), c.heroHits) << c.what << "\n" << Messages();
        EXPECT_EQ(Player.PlayerHitPoints < hp, c.heroHits > 0) << c.what;
        for (size_t i = 0; i < hitIds.size(); ++i)
            EXPECT_TRUE(WasHit(hitIds[i])) << c.what << ": (" << hit[i].first << ", " << hit[i].second << ")";
        for (size_t i = 0; i < missedIds.size(); ++i)
            EXPECT_FALSE(WasHit(missedIds[i])) << c.what << ": (" << missed[i].first << ", " << missed[i].second << ")";
        if (c.message != nullptr) {
            EXPECT_TRUE(Said(c.message)) << c.what << "\n" << Messages();
        }
    }
}

TEST_F(BoltTest, BoltsAndBeamsBesideTheMapsEdgeEndSilently) {
    // Floor to the very edge of the map on every side of the hero.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileRoomFloor);
    SeeEverything();
    // The four corners have two map edges beside them at once. The fifth square, (1, 5), lies one
    // step inside the west edge, so there a line takes a valid step before leaving the map.
    const std::pair<int, int> corners[] = {{0, 0}, {MapWidth() - 1, 0}, {0, MapHeight() - 1},
                                           {MapWidth() - 1, MapHeight() - 1}, {1, 5}};
    for (const auto& [x, y] : corners) {
        Player.pcx = x;
        Player.pcy = y;
        // Fire leaves bouncing on here, so a map edge treated as a wall would send the bolt back
        // at the hero. EraseBoltPath and AnimateRay walk the same lines and must stop at the edge
        // too.
        for (int d = 0; d < 8; ++d) {
            Fire(d, 40, "1");
            HeroBeam(d, 40, 1, 1, BeamEffect::Stun, "", kColorYellow);
            EraseBoltPath(Source::Hero(), d, 40, true);
            AnimateRay(Source::Hero(), d, 40, true, kColorYellow);
        }
    }
    EXPECT_EQ(Messages(), "") << "nothing came back and nothing was hit";
}

TEST_F(BoltTest, BounceRule) {
    ClearLevel();
    LayFixture({"#########", "#.......#", "#....#..#", "#.......#", "#.......#", "##.......", "........."});
    struct Case {
        int x, y, direction;
        int outX, outY, outDirection;
    };
    // For a diagonal move the two squares beside the blocked one decide. If both are free or both
    // blocked, the bolt turns straight back. If one is blocked, the result is that neighbour with
    // a mirrored direction: entering (4, 0) north-east from (3, 1), the wall at (3, 0) is blocked
    // and (4, 1) free, so the bolt restarts from (3, 0) south-east and its next step lands on (4,
    // 1). The returned square is a starting point for that step, so it may be a wall or lie off
    // the map.
    const Case cases[] = {
        {8, 3, kEast, 8, 3, kWest},              // orthogonal: straight back, same square
        {5, 2, kNorthEast, 5, 2, kSouthWest},    // a lone pillar, both sides free: straight back
        {4, 0, kNorthEast, 3, 0, kSouthEast},    // the wall above: glance down from its west neighbour
        {8, 2, kNorthEast, 8, 3, kNorthWest},    // the wall to the right: glance left from below
        {0, 0, kNorthWest, 0, 0, kSouthEast},    // a corner of two walls: straight back
        {1, 0, kSouthEast, 1, 0, kNorthWest},    // off the map counts as blocked: a corner again
        {0, 5, kNorthEast, -1, 5, kSouthEast},   // the blocked side lies off the map: it glances off the map
    };
    for (const Case& c : cases) {
        // None of the expected results is -9, so an output that BounceBolt fails to set shows up
        // as a mismatch.
        int x = -9, y = -9, d = -9;
        BounceBolt(c.x, c.y, c.direction, x, y, d);
        EXPECT_EQ(x, c.outX) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(y, c.outY) << c.x << "," << c.y << " dir " << c.direction;
        EXPECT_EQ(d, c.outDirection) << c.x << "," << c.y << " dir " << c.direction;
    }
    // Legal directions end at 7. Both 8 and DirectionSelf must stop the program instead of
    // yielding a square, since a bolt without a heading has nothing to be mirrored.
    EXPECT_TRUE(EndsProgramWith([] {
        int x, y, d;
        BounceBolt(3, 3, 8, x, y, d);
    }, "Illegal bounce direction requested (3, 3 -> 8)"));
    EXPECT_TRUE(EndsProgram([] {
        int x, y, d;
        BounceBolt(3, 3, DirectionSelf, x, y, d);
    }));
}

TEST_F(BoltTest, DamageFallsWithTheRangeLeft) {
    Player.pcx = 2;
    Player.pcy = 4;
    // A plain %d is the range left: 11 on the first square, 7 on the fifth.
    const std::vector<int32_t> ids = Probes({{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}});
    Fire(kEast, 12, "%d");
    // On step n the range left is 12 minus n, so the probes at x 3 to 7 lose 11, 10, 9, 8 and 7.
    // With no dice in the string the amounts are exact.
    const int expected[] = {11, 10, 9, 8, 7};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(10000 - FindMonsterById(ids[i])->hitPoints, expected[i]) << "square " << i + 1;

    // 4d4 on top: 15..27 on the first square and 11..23 on the fifth.
    int firstHigh = 0, fifthLow = 0;
    // Seeding from the loop counter gives varied rolls that repeat from run to run. The goblins
    // are placed afresh for each seed, so each loss is measured from 10000 again.
    for (int seed = 0; seed < 300; ++seed) {
        ResetMonsterList();
        SeedRandomState(seed);
        const std::vector<int32_t> pair = Probes({{3, 4}, {7, 4}});
        Fire(kEast, 12, "4d4+%d");
        const int first = 10000 - FindMonsterById(pair[0])->hitPoints;
        const int fifth = 10000 - FindMonsterById(pair[1])->hitPoints;
        ASSERT_GE(first, 15);
        ASSERT_LE(first, 27);
        ASSERT_GE(fifth, 11);
        ASSERT_LE(fifth, 23);
        firstHigh = std::max(firstHigh, first);
        // Zero stands for no value yet. It cannot be a real result, because the assertion above
        // has already required at least 11.
        fifthLow = fifthLow == 0 ? fifth : std::min(fifthLow, fifth);
    }
    // The two ranges overlap between 15 and 23. A first square above 23 and a fifth below 15 can
    // come only from their own ranges, which shows that the bonus really shrank with distance.
    EXPECT_GT(firstHigh, 23);
    EXPECT_LT(fifthLow, 15);

    // The dice string may hold one %d or none. A second one or another conversion has no matching
    // value to print, so the program has to end before the string is used.
    EXPECT_TRUE(EndsProgram([this] { Fire(DirectionSelf, 1, "%d%d"); })) << "only one %d";
    EXPECT_TRUE(EndsProgram([this] { Fire(DirectionSelf, 1, "%s"); }));
}

TEST_F(BoltTest, ColdFreezesTheFirstSquareFireMeltsAndBurnsAll) {
    Player.pcx = 2;
    Player.pcy = 4;
    // The range of 6 covers x 3 to 8, so the bolt crosses all four water squares. Those after the
    // first stay water because of the cold rule and not because the bolt fell short.
    for (int x = 3; x <= 6; ++x) PlaceTile(x, 4, kTileWater);
    Fire(kEast, 6, "1", Element::Cold);
    EXPECT_EQ(TileAt(3, 4), kTileIce);
    for (int x = 4; x <= 6; ++x) EXPECT_EQ(TileAt(x, 4), kTileWater) << x;

    // Ice on 3, 5 and 7 and webs on 4, 6 and 8 fill the bolt's six squares exactly. The fire must
    // therefore act on each square to the end of its range and handle both kinds in one flight.
    for (int x = 3; x <= 8; ++x) {
        if (x % 2 == 1) PlaceTile(x, 4, kTileIce);
        else PlaceFeature(x, 4, kFeatureWeb);
    }
    Fire(kEast, 6, "1", Element::Fire);
    for (int x = 3; x <= 8; ++x) {
        EXPECT_NE(TileAt(x, 4), kTileIce) << x;
        EXPECT_EQ(FeatureAt(x, 4), kFeatureNone) << x;
    }
    EXPECT_TRUE(Said("The ice melts."));
    EXPECT_TRUE(Said("The web burns up."));
}

TEST_F(BoltTest, PausesOnlyOnSeenSquaresOfShortBolts) {
    Player.pcx = 1;
    Player.pcy = 4;
    // The room's row runs 19 squares east of the hero, beyond it rock; with
    // the floor opened up the bolt flies its whole range.
    for (int x = 1; x < MapWidth(); ++x) PlaceTile(x, 4, kTileRoomFloor);
    SeeEverything();
    // Measures pauses by the screen refreshes they cause. Taking the difference of the running
    // counter keeps earlier drawing out of the result.
    const auto updatesOf = [](auto fire) {
        const int before = VirtualRefreshCount();
        fire();
        return VirtualRefreshCount() - before;
    };
    // Each pair compares the longest range that still pauses with one square more. The upper bound
    // of 1 leaves room for a single refresh that is not tied to a square of the path.
    EXPECT_GT(updatesOf([this] { Fire(kEast, kBoltPausedRange); }), kBoltPausedRange / 2);
    EXPECT_LE(updatesOf([this] { Fire(kEast, kBoltPausedRange + 1); }), 1);
    EXPECT_GT(updatesOf([] { HeroBeam(kEast, kBeamPausedRange, 1, 1, BeamEffect::Stun, "", 7); }), 10);
    EXPECT_LE(updatesOf([] { HeroBeam(kEast, kBeamPausedRange + 1, 1, 1, BeamEffect::Stun, "", 7); }), 1);
    // Cleared last, because the measurements above need the squares to be seen.
    std::memset(LevelMap.VisibilityMap, 0, sizeof LevelMap.VisibilityMap);
    EXPECT_LE(updatesOf([this] { Fire(kEast, 10); }), 1) << "nothing seen, nothing waited for";
}

TEST_F(BoltTest, KillsAreCreditedAndSurvivorsRememberTheHero) {
    Player.pcx = 2;
    Player.pcy = 4;
    Monster* weak = Put(kGoblin, 3, 4, kAttitudeStandard);
    weak->hitPoints = 1;
    Monster* strong = Put(kGoblin, 5, 4, kAttitudeStandard);
    strong->hitPoints = strong->maxHitPoints = 1000;
    // The id is taken before the shot because another monster dies in it; the survivor is then
    // found again without trusting the old pointer.
    const int32_t strongId = strong->id;
    // A damage of 5 kills the goblin with 1 hit point and leaves the other with 995 at most
    // weakened, so one bolt shows that a death does not stop it on its way.
    Fire(kEast, 5, "5", Element::Fire);
    EXPECT_EQ(PlayerKillsOfType(kGoblin), 1);
    EXPECT_TRUE(Said("The goblin is killed."));
    strong = FindMonsterById(strongId);
    ASSERT_NE(strong, nullptr);
    EXPECT_EQ(strong->attitude, kAttitudeAggravated);
    EXPECT_EQ(strong->replan, 1);
    EXPECT_TRUE(strong->flags2 & kMonster2HarmedByPlayer);
    // It is still a goblin without a personal name of its own.
    EXPECT_FALSE(strong->flags & kMonsterNamed);
    EXPECT_STREQ(MonsterName(strong), "the goblin");
}

TEST_F(BoltTest, APeacefulShopkeeperMakesTheHeroPay) {
    Player.pcx = 2;
    Player.pcy = 4;
    Monster* keeper = Put(kShopkeeper, 4, 4, kAttitudePeaceful);
    // So many hit points rule out the keeper's death, so the alignment change below is the price
    // of harming him and not of killing him.
    keeper->hitPoints = keeper->maxHitPoints = 100000;
    const int alignment = Player.pcms;
    // The keeper resists magic nine times in ten; either way he takes offence.
    Fire(kEast, 3, "3");
    // Equality also requires that the price is charged once for the single bolt.
    EXPECT_EQ(Player.pcms, alignment + kHarmingShopkeeperAlignment) << Messages();
    EXPECT_EQ(keeper->attitude, kAttitudeAggravated);
}

TEST_F(BoltTest, LightningFeedsTheWalkingPlant) {
    Player.pcx = 2;
    Player.pcy = 4;
    Monster* plant = Put(kWalkingPlant, 4, 4, kAttitudeStandard);
    const int hp = plant->hitPoints, max = plant->maxHitPoints;
    // The fixed damage of 7 is what the plant gains. Its maximum rises by the same amount, so the
    // gain is not lost on a plant at full health, and it is still angered by the shot.
    Fire(kEast, 3, "7", Element::Shock);
    EXPECT_EQ(plant->hitPoints, hp + 7);
    EXPECT_EQ(plant->maxHitPoints, max + 7);
    EXPECT_EQ(plant->attitude, kAttitudeAggravated);
}

TEST_F(BoltTest, BeamEffectsOnTheHero) {
    struct Case {
        BeamEffect effect;
        uint32_t property;  // granted first, 0 none
        int neckItem;       // -1 none
        const char* message;
        bool affected;
    };
    const Case cases[] = {
        {BeamEffect::Poison, 0, -1, "You are poisoned!", true},
        {BeamEffect::Poison, kResistPoison, -1, "stomach burns", false},
        {BeamEffect::Stun, 0, -1, "You are stunned!", true},
        {BeamEffect::Stun, kResistBlows, -1, "slight headache", false},
        {BeamEffect::Death, 0, -1, "You die on the spot!", true},
        {BeamEffect::Death, kResistDeathRay, -1, "cold feet", false},
        {BeamEffect::Paralysis, 0, -1, "You are paralysed!", true},
        {BeamEffect::Paralysis, kResistParalysis, -1, "stiffness", false},
        {BeamEffect::Paralysis, 0, kItemAmuletOfFreeAction, "stiffness", false},
    };
    for (const Case& c : cases) {
        // Wipes the conditions and resistances left by the previous case; a hero still poisoned or
        // resistant would spoil the next row.
        ClearPlayerRecord();
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 1;
        Player.pcx = Player.pcy = 2;
        Player.pcl = 1;
        Player.PlayerHitPoints = 50;
        DoneMessageBuffer();
        InitializeMessageBuffer();
        if (c.property != 0) GrantIntrinsic(c.property);
        // The neck is emptied before the case's own item is put on, so the resistance tested comes
        // from the property or the amulet named in the row.
        if (ItemAtBodyPart(kSlotNeck) != nullptr) DeleteItemAtBodyPart(kSlotNeck);
        if (c.neckItem >= 0) PutItemAtBodyPart(kSlotNeck, CreateItem(c.neckItem));
        // Strength 1000 and duration 5 are beyond any saving roll of attributes of 1.
        HeroBeam(DirectionSelf, 1, 1000, 5, c.effect, "test ray", kColorWhite);
        EXPECT_TRUE(Said(c.message)) << static_cast<char>(c.effect) << " " << c.property << "\n" << Messages();
        bool affected = false;
        // The condition itself is checked as well as the message, so a ray that prints the right
        // words without acting, or acts despite the resistance, is caught.
        switch (c.effect) {
            case BeamEffect::Poison: affected = IsPoisoned(); break;
            case BeamEffect::Stun: affected = IsStunned(); break;
            case BeamEffect::Death: affected = Player.PlayerHitPoints == 0; break;
            case BeamEffect::Paralysis: affected = IsParalysed(); break;
            default: break;
        }
        EXPECT_EQ(affected, c.affected) << static_cast<char>(c.effect) << " " << c.property;
    }
    // A web is something only monsters and floor can receive. Aimed at the hero it is an error
    // that ends the program, not an effect he may resist.
    EXPECT_TRUE(EndsProgramWith([] { HeroBeam(DirectionSelf, 1, 1, 1, BeamEffect::Web, "", 7); },
                                "The pc can't be hit by wand effects of type 'W'."));
}

TEST_F(BoltTest, BeamEffectsOnMonsters) {
    Player.pcx = 2;
    Player.pcy = 4;
    Monster* zombie = Put(kZombie, 3, 4, kAttitudeStandard);
    EXPECT_EQ(HeroBeam(kEast, 1, 1, 1, BeamEffect::Death, "death ray", kColorDarkGrey), 0);
    EXPECT_TRUE(Said("The zombie ignores the death ray."));
    EXPECT_EQ(zombie->attitude, kAttitudeAggravated) << "it resisted and took offence";
    // Frees the square, since the range of 1 means that the next target must stand on it too.
    DeleteMonsterAt(3, 4);

    Put(kGoblin, 3, 4, kAttitudeAggravated);
    EXPECT_EQ(HeroBeam(kEast, 1, 1, 1, BeamEffect::Death, "death ray", kColorDarkGrey), 1);
    EXPECT_FALSE(MonsterAt(3, 4));
    EXPECT_EQ(PlayerKillsOfType(kGoblin), 1);

    Monster* goblin = Put(kGoblin, 3, 4, kAttitudeAggravated);
    EXPECT_EQ(HeroBeam(kEast, 1, 1000, 6, BeamEffect::Stun, "", kColorYellow), 1);
    EXPECT_GT(goblin->stunTimer, 0);
    EXPECT_TRUE(Said("The goblin is hit by the ray."));
}

TEST_F(BoltTest, AWebBeamLeavesAMonsterOnStairsFree) {
    Player.pcx = 2;
    Player.pcy = 4;
    PlaceFeature(4, 4, kFeatureStairsDown);
    Monster* onStairs = Put(kGoblin, 4, 4, kAttitudeAggravated);
    Monster* onFloor = Put(kGoblin, 6, 4, kAttitudeAggravated);
    HeroBeam(kEast, 6, 0, 0, BeamEffect::Web, "web", kColorWhite);
    EXPECT_EQ(onStairs->webTimer, 0);
    EXPECT_EQ(FeatureAt(4, 4), kFeatureStairsDown);
    EXPECT_EQ(onFloor->webTimer, 1);
    // The range of 6 from x 2 covers 3 to 8. Square 4 is left out because its stairs stay, and
    // with no web there the goblin on it is not held.
    for (int x : {3, 5, 6, 7, 8}) EXPECT_EQ(FeatureAt(x, 4), kFeatureWeb) << x;
    EXPECT_TRUE(Said("The goblin is caught in the web."));

    // The wall ends a web beam where another beam would bounce back.
    Player.pcx = 19;
    HeroBeam(kEast, 6, 0, 0, BeamEffect::Web, "web", kColorWhite);
    // A beam coming back from the east wall would pass the hero at 19 and web 18 next, so a bare
    // square there shows that it ended at the wall.
    EXPECT_EQ(FeatureAt(18, 4), kFeatureNone);
}

// A bolt or beam flies from its source's square. The hero's earns him the
// kill and costs him a keeper's goodwill; a monster's earns him nothing and
// turns the one it hurt on the monster.
TEST_F(BoltTest, TheSourceSendsTheLineAndAnswersForIt) {
    struct Case {
        const char* what;
        bool byHero;
        bool beam;  // a death ray instead of the bolt
        bool keeper;  // a peaceful shopkeeper in the way instead of a sturdy goblin
        int kills;  // goblins credited to the hero
        const char* cause;  // the hero's death cause, nullptr when he is not hit
    };
    const Case cases[] = {
        {"the hero's bolt", true, false, false, 1, nullptr},
        {"a monster's bolt", false, false, false, 0, "was killed by a test bolt from a goblin"},
        {"a monster's bolt through a keeper", false, false, true, 0, "was killed by a test bolt from a goblin"},
        {"the hero's bolt through a keeper", true, false, true, 1, nullptr},
        {"a monster's death ray", false, true, false, 0, "had his life drained by a death ray"},
    };
    for (const Case& c : cases) {
        ResetMonsterList();
        ClearPlayerRecord();
        Player.pcms = 2000;
        Player.Birthday = 120;
        Player.pcl = 1;
        Player.pcy = 4;
        Player.PlayerHitPoints = 1000;
        // A known text is stored so that an untouched cause can be told from one written by the
        // line. The cause is recorded on a hit even though the hero survives with most of his 1000
        // hit points.
        SetDeathCause("%s", "nothing yet");
        // West to east: the hero or the caster at one end, a weak goblin, a
        // sturdy one (or a keeper), and at the other end the caster or the hero.
        Player.pcx = c.byHero ? 2 : 12;
        Monster* caster = Put(kGoblin, c.byHero ? 12 : 2, 4, kAttitudeAggravated);
        caster->hitPoints = caster->maxHitPoints = 100000;
        const int32_t casterId = caster->id;
        Monster* weak = Put(kGoblin, 5, 4, kAttitudeStandard);
        weak->hitPoints = 1;
        Monster* sturdy = Put(c.keeper ? kShopkeeper : kGoblin, 8, 4, c.keeper ? kAttitudePeaceful : kAttitudeStandard);
        sturdy->hitPoints = sturdy->maxHitPoints = 100000;
        const int32_t sturdyId = sturdy->id;
        const Source from = c.byHero ? Source::Hero() : Source::Monster(casterId);
        // Messages pile up over the cases, so only the text added after this point is searched for
        // a hit on the hero.
        const size_t before = Messages().size();
        if (c.beam)
            FireEffectBeam(from, {.direction = kEast, .range = 10, .effect = BeamEffect::Death, .name = "death ray"});
        else
            FireBolt(from,
                     {.direction = kEast, .range = 10, .dice = "5", .name = "test bolt", .element = Element::Fire});

        EXPECT_FALSE(MonsterAt(5, 4)) << c.what << ": the weak goblin dies\n" << Messages();
        EXPECT_EQ(PlayerKillsOfType(kGoblin), c.kills) << c.what;
        EXPECT_STREQ(DeathCause(), c.cause != nullptr ? c.cause : "nothing yet") << c.what;
        const std::string said = Messages().substr(before);
        EXPECT_EQ(said.find("hits you!") != std::string::npos, c.cause != nullptr) << c.what << "\n" << said;
        EXPECT_NE(FindMonsterById(casterId), nullptr) << c.what << ": the line starts beside its caster";
        const Monster* hurt = FindMonsterById(sturdyId);
        // A death ray ignores hit points and may have removed even the sturdy goblin, so the
        // checks on a survivor apply to bolts alone.
        if (c.beam || hurt == nullptr) continue;
        EXPECT_EQ((hurt->flags2 & kMonster2HarmedByPlayer) != 0, c.byHero) << c.what;
        if (c.byHero) {
            EXPECT_EQ(hurt->attitude, kAttitudeAggravated) << c.what;
        } else {
            EXPECT_EQ(hurt->tacticTarget, casterId) << c.what << ": it turns on the caster";
        }
        EXPECT_EQ(Player.pcms < 2000, c.byHero && c.keeper) << c.what << ": only the hero pays for the keeper";
    }

    // A monster that is gone sends nothing; a line from no square is an error.
    ResetMonsterList();
    Player.PlayerHitPoints = 1000;
    const std::string before = Messages();
    // No monster has this id after the reset. The line must then end before it has touched the
    // hero, the messages or the returned count.
    FireBolt(Source::Monster(9999), {.direction = kEast, .range = 5, .dice = "5"});
    EXPECT_EQ(FireEffectBeam(Source::Monster(9999), {.direction = kEast, .range = 5}), 0);
    EXPECT_EQ(Messages(), before);
    EXPECT_EQ(Player.PlayerHitPoints, 1000);
    // A trap is a valid source for a ball, which is given its centre, but a line takes its first
    // square from the source and a trap offers none.
    EXPECT_TRUE(EndsProgramWith([] { FireBolt(Source::Of(SourceKind::Trap), {.direction = kEast, .range = 5}); },
                                "A line needs the hero or a monster to start from"));
}

TEST_F(BoltTest, BallAreasAndWhomTheySpare) {
    Player.pcx = 10;
    Player.pcy = 4;
    struct Case {
        const char* what;
        int32_t caster;
        Source source;
        bool heroHurt;
    };
    // The caster argument decides who is spared and the source who answers for the harm. Both
    // balls burst on the hero's square, so this argument makes the difference between his being
    // skipped and being burnt.
    const Case cases[] = {
        {"the hero's own ball skips his square", kBallByHero, Source::Hero(), false},
        {"a trap's ball takes him too", kBallByNobody, Source::Of(SourceKind::Trap), true},
    };
    for (const Case& c : cases) {
        ResetMonsterList();
        Player.PlayerHitPoints = 50;
        Monster* m = Put(kGoblin, 11, 4, kAttitudeAggravated);
        m->hitPoints = m->maxHitPoints = 100;
        Monster* far = Put(kGoblin, 14, 4, kAttitudeAggravated);  // distance 8
        far->hitPoints = far->maxHitPoints = 100;
        // A square counts as 2, so the radius of 6 takes in the goblin one square away at distance
        // 2 and leaves out the one four squares away at 8. The damage of 10 brings the first from
        // 100 to 90.
        ExplodeBall(10, 4, c.caster, 6, 10, 1, Element::Fire, c.source);
        EXPECT_EQ(Player.PlayerHitPoints < 50, c.heroHurt) << c.what;
        EXPECT_EQ(m->hitPoints, 90) << c.what;
        EXPECT_EQ(far->hitPoints, 100) << c.what << ": outside the radius";
        if (c.heroHurt) {
            EXPECT_STREQ(DeathCause(), "was burnt to ashes in an explosion");
        }
    }

    // The improved fireball names no caster: the hero's square is inside it
    // and the first monster of the level, whose id is 1, is not spared.
    ResetMonsterList();
    Player.PlayerHitPoints = 500;
    Monster* first = Put(kGoblin, 11, 4, kAttitudeAggravated);
    // The check below is worthless unless this goblin really has the lowest id, the one most
    // easily confused with a value meaning no caster, so the test stops here if it does not.
    ASSERT_EQ(first->id, 1);
    first->hitPoints = first->maxHitPoints = 100;
    LaunchFireball(Player.pcx, Player.pcy, 0);
    EXPECT_LT(Player.PlayerHitPoints, 500);
    EXPECT_LT(first->hitPoints, 100);

    EXPECT_TRUE(EndsProgramWith([] { ExplodeBall(10, 4, kBallByNobody, 4, 5, 0, Element::Water, Source::Hero()); },
                                "Illegal ball damage type (1)."));
}

TEST_F(BoltTest, AMonstersBallTurnsTheCaughtOnItAndCreditsNoOne) {
    // Eight squares west of the blast and far outside its radius of 4, the hero has no part in it,
    // so any kill credited to him would be a mistake.
    Player.pcx = 2;
    Player.pcy = 2;
    Monster* vortex = Put(kGoblin, 10, 4, kAttitudeAggravated);
    Monster* bystander = Put(kGoblin, 11, 4, kAttitudeStandard);
    bystander->hitPoints = bystander->maxHitPoints = 100;
    Monster* victim = Put(kGoblin, 10, 5, kAttitudeStandard);
    victim->hitPoints = 1;
    // The id is given twice: as caster it spares the monster at the centre, and as source it tells
    // the bystander whom to turn on.
    ExplodeBall(10, 4, vortex->id, 4, 5, 0, Element::Cold, Source::Monster(vortex->id));
    EXPECT_EQ(vortex->hitPoints, MonsterTypeRow(kGoblin).hitDice > 0 ? vortex->maxHitPoints : vortex->hitPoints)
        << "the caster is spared";
    EXPECT_EQ(bystander->attitude, kAttitudeAggravated);
    EXPECT_EQ(bystander->tactic, kTacticAttack);
    // Anger alone would not say at whom. Both the current tactic and the longer goal must name the
    // caster, or the bystander could go after the hero instead.
    EXPECT_EQ(bystander->tacticTarget, vortex->id);
    EXPECT_EQ(bystander->goalTarget, vortex->id);
    EXPECT_FALSE(MonsterAt(10, 5));
    EXPECT_EQ(PlayerKillsOfType(kGoblin), 0);
}

TEST_F(BoltTest, TheHerosBallCatchesPeacefulsAndCompanionsAtAPrice) {
    Player.pcx = 10;
    Player.pcy = 4;
    Monster* peaceful = Put(kGoblin, 11, 4, kAttitudePeaceful);
    // With 100 hit points against a damage of 4 both goblins survive, so only the penalties for
    // catching them are counted.
    peaceful->hitPoints = peaceful->maxHitPoints = 100;
    Monster* companion = Put(kGoblin, 9, 4, kAttitudeCompanion);
    companion->hitPoints = companion->maxHitPoints = 100;
    const int alignment = Player.pcms;
    ExplodeBall(10, 4, kBallByHero, 3, 4, 1, Element::Acid, Source::Hero());
    // The two penalties add up in one blast, each charged once. The reactions differ as well: the
    // peaceful goblin turns fully hostile, the companion only slightly.
    EXPECT_EQ(Player.pcms, alignment + kCatchingPeacefulAlignment + kCatchingCompanionAlignment);
    EXPECT_EQ(peaceful->attitude, kAttitudeAggravated);
    EXPECT_EQ(companion->attitude, kAttitudeSlightlyAggravated);
    EXPECT_TRUE(Said("The goblin is caught in the blast!"));
}

TEST_F(BoltTest, BallsNearTheMapsCornerStayOnTheMap) {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) PlaceTile(x, y, kTileWater);
    Player.pcx = 40;
    Player.pcy = 10;
    // A blast this wide around a corner covers far more ground off the map than on it, so its
    // squares have to be cut off at the edges before tiles are read or changed. The cold ball does
    // the same at the opposite corner, and its ice is checked right after.
    ExplodeBall(MapWidth() - 1, MapHeight() - 1, kBallByNobody, 200, 3, 0, Element::Fire, Source::Hero());
    ExplodeBall(0, 0, kBallByNobody, 40, 3, 0, Element::Cold, Source::Hero());
    EXPECT_EQ(TileAt(0, 0), kTileIce) << "frozen near the centre";
    EXPECT_EQ(TileAt(0, 19), kTileWater) << "but not far from it";
}

}  // namespace
}  // namespace varn::test
