// Things that fly: a bolt of range 30 that bounces twice through three
// monsters (target under 20 us), a ball of radius 12 over a room of sixty
// monsters on a 127 x 60 map (under 200 us), a monster's bouncing breath of
// lightning as far as the table lets one reach, 10 squares (under 20 us at
// 12), the breath and missile line tests of 100 monsters on 127 x 60 (under
// 50 us for all), and one arrow shot at a square 12 away (under 30 us).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "bench/lit_room.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "player/firing.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_types.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;

std::vector<int32_t> PlaceGoblins(const std::vector<std::pair<int, int>>& squares) {
    std::vector<int32_t> ids;
    for (const auto& [x, y] : squares) {
        Monster* m = CreateMonster(kGoblin);
        m->attitude = kAttitudeAggravated;
        ids.push_back(m->id);
        PutMonsterAt(x, y, &m);
    }
    return ids;
}

// Monsters that live through every round of the benchmark, so that each
// round meets the same crowd without a pause to mend it.
void MakeImmortal(const std::vector<int32_t>& ids) {
    for (int32_t id : ids)
        if (Monster* m = FindMonsterById(id)) m->hitPoints = m->maxHitPoints = 2000000000;
}

int HurtCount(const std::vector<int32_t>& ids) {
    int n = 0;
    for (int32_t id : ids)
        if (const Monster* m = FindMonsterById(id)) n += m->hitPoints < m->maxHitPoints;
    return n;
}

void BoltOfRange30WithTwoBounces(benchmark::State& state) {
    varn::bench::SetUpLitRoom(25, 80, true);
    // Fired north-east, the bolt glances off a short wall three rows above
    // the hero on its third step and off the rock below the map's last row
    // on its fifteenth; its last fifteen steps climb in the open.
    const int px = Player.pcx, py = Player.pcy;
    for (int x = px + 1; x <= px + 5; ++x) PlaceTile(x, py - 3, kTileRoomWall);
    const std::vector<int32_t> ids = PlaceGoblins({{px + 1, py - 1}, {px + 6, py + 1}, {px + 20, MapHeight() - 8}});
    MakeImmortal(ids);
    const Bolt bolt{.direction = 1, .range = 30, .dice = "4d4+%d", .name = "fire bolt", .subject = "fire",
                    .element = Element::Fire, .bounces = true, .colour = kColorRed};
    for (auto _ : state) FireBolt(Source::Hero(), bolt);
    state.counters["hit"] = static_cast<double>(HurtCount(ids));
    varn::bench::TearDownLitRoom();
}
BENCHMARK(BoltOfRange30WithTwoBounces)->Unit(benchmark::kMicrosecond);

void BallOverSixtyMonsters(benchmark::State& state) {
    varn::bench::SetUpLitRoom(65, 127, true);
    // Sixty goblins within reach of the blast around (cx, cy).
    const int cx = Player.pcx + 20, cy = Player.pcy;
    std::vector<std::pair<int, int>> squares;
    for (int dy = -6; dy <= 6 && squares.size() < 60; ++dy)
        for (int dx = -6; dx <= 6 && squares.size() < 60; ++dx)
            if ((dx + dy) % 2 == 0 && Distance(0, 0, dx, dy) <= 12) squares.push_back({cx + dx, cy + dy});
    const std::vector<int32_t> ids = PlaceGoblins(squares);
    state.counters["monsters"] = static_cast<double>(ids.size());
    MakeImmortal(ids);
    for (auto _ : state) ExplodeBall(cx, cy, kBallByHero, 12, 10, 1, Element::Fire, Source::Hero());
    state.counters["hit"] = static_cast<double>(HurtCount(ids));
    varn::bench::TearDownLitRoom();
}
BENCHMARK(BallOverSixtyMonsters)->Unit(benchmark::kMicrosecond);

// The type breathing lightning farthest.
int32_t FarLightningBreather() {
    int32_t best = -1;
    int bestRange = 0;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
        if (!(MonsterTypeRow(t).specialAttacks & kAttackBreath) || t == kMonsterGorgon ||
            (MonsterTypeRow(t).specialAttacks & kAttackBreathesEnergies))
            continue;
        Monster* probe = CreateMonster(t);
        const int range = MonsterBreathElement(probe) == Element::Shock ? MonsterAttackRange(probe) : 0;
        DeleteMonster(&probe);
        if (range > bestRange) {
            best = t;
            bestRange = range;
        }
    }
    return best;
}

void BreathOfRange12WithABounce(benchmark::State& state) {
    varn::bench::SetUpLitRoom(25, 80, true);
    Player.PlayerHitPoints = 2000000000;
    // The breather six squares west of a wall, the hero out of the way.
    const int bx = Player.pcx - 10, by = Player.pcy - 4;
    for (int y = by - 2; y <= by + 2; ++y) PlaceTile(bx + 6, y, kTileRoomWall);
    Monster* m = CreateMonster(FarLightningBreather());
    m->attitude = kAttitudeAggravated;
    m->tactic = kTacticAttack;
    m->tacticTarget = kTargetPlayer;
    const int32_t id = m->id;
    PutMonsterAt(bx, by, &m);
    state.counters["range"] = static_cast<double>(MonsterAttackRange(FindMonsterById(id)));
    for (auto _ : state) MonsterBreathes(FindMonsterById(id), 2);
    varn::bench::TearDownLitRoom();
}
BENCHMARK(BreathOfRange12WithABounce)->Unit(benchmark::kMicrosecond);

void LineTestsOfAHundredMonsters(benchmark::State& state) {
    varn::bench::SetUpLitRoom(65, 127, true);
    std::vector<int32_t> ids;
    for (int i = 0; ids.size() < 100 && i < 1000; ++i) {
        const int x = 2 + Random(MapWidth() - 4), y = 2 + Random(MapHeight() - 4);
        if (MonsterAt(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
        Monster* m = CreateMonster(kGoblin);
        m->attitude = kAttitudeAggravated;
        m->tactic = kTacticAttack;
        m->tacticTarget = kTargetPlayer;
        ids.push_back(m->id);
        PutMonsterAt(x, y, &m);
    }
    state.counters["monsters"] = static_cast<double>(ids.size());
    int lines = 0;
    for (auto _ : state) {
        for (int32_t id : ids) {
            const Monster* m = FindMonsterById(id);
            lines += HasLineToTarget(m) + HasMissileLine(m);
        }
    }
    benchmark::DoNotOptimize(lines);
    varn::bench::TearDownLitRoom();
}
BENCHMARK(LineTestsOfAHundredMonsters)->Unit(benchmark::kMicrosecond);

void ArrowShotAtRange12(benchmark::State& state) {
    varn::bench::SetUpLitRoom(25, 80, true);
    ClearItemMap();
    Item* bow = CreateItem(kItemLongBow);
    bow->known = 1;
    const int tx = Player.pcx + 12, ty = Player.pcy + 3;
    for (auto _ : state) {
        Item* arrow = CreateItem(kItemArrow);
        arrow->quantity = 1;
        FlyMissile(bow, arrow, 2, 12, tx, ty);
        state.PauseTiming();
        if (HasItemsAt(tx, ty)) DeleteItemsAt(tx, ty);
        state.ResumeTiming();
    }
    DeleteItem(bow);
    ClearItemMap();
    varn::bench::TearDownLitRoom();
}
BENCHMARK(ArrowShotAtRange12)->Unit(benchmark::kMicrosecond);

}  // namespace
