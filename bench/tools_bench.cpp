// Tools over a crowded level: a blessed lute's music and a blessed whistle
// among 100 monsters on a 127 x 60 map (under 30 us each).
#include <benchmark/benchmark.h>

#include "bench/lit_room.h"
#include "core/helpers.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/tools.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/player.h"

namespace {

using namespace varn;

constexpr int32_t kGoblin = 0;

// The first animal of the table, which the music reaches.
int32_t FirstAnimal() {
    // Animals marked as water-cave-only are passed over. Should no row qualify, the goblin's row
    // is returned, so SetUpCrowd still gets a valid type.
    for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t)
        if ((MonsterTypeRow(t).kind & kKindAnimal) != 0 && (MonsterTypeRow(t).kind & kKindWaterCaveOnly) == 0) return t;
    return kGoblin;
}

// Callers create their tool after this, because the item list is initialized here, and delete it
// before TearDownCrowd closes that list.
void SetUpCrowd(int32_t type, int32_t hitPoints) {
    varn::bench::SetUpLitRoom(65, 127, true);
    InitializeItemList();
    InitializeInventory();
    int monsters = 0;
    while (monsters < 100) {
        // Squares are drawn from a window 25 wide and 13 high near the hero, 325 squares for 100
        // monsters. A draw off the map, on a monster or on the hero is repeated without being
        // counted.
        const int x = Player.pcx - 12 + Random(25), y = Player.pcy - 6 + Random(13);
        if (!IsOnMap(x, y) || MonsterAt(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
        Monster* m = CreateMonster(type);
        // Counts 0, 3, 6 and so on up to 99 are friendly: 34 friendly monsters and 66 of standard
        // attitude.
        m->attitude = monsters % 3 == 0 ? kAttitudeFriendly : kAttitudeStandard;
        m->hitPoints = m->maxHitPoints = hitPoints;
        PutMonsterAt(x, y, &m);
        ++monsters;
    }
}

void TearDownCrowd() {
    DoneInventory();
    DoneItemList();
    varn::bench::TearDownLitRoom();
}

void PlayMusicAmongAHundredMonsters(benchmark::State& state) {
    SetUpCrowd(FirstAnimal(), 20);
    Item* lute = CreateItem(kItemLute);
    lute->status = kStatusBlessed;
    // The crowd is set up once, outside the timed loop, so later passes meet the monsters as
    // earlier ones left them.
    for (auto _ : state) TameWithMusic(lute);
    DeleteItem(lute);
    TearDownCrowd();
}
BENCHMARK(PlayMusicAmongAHundredMonsters)->Unit(benchmark::kMicrosecond);

void BlowAWhistleAmongAHundredMonsters(benchmark::State& state) {
    SetUpCrowd(kGoblin, 20);
    Item* whistle = CreateItem(kItemWhistle);
    whistle->status = kStatusBlessed;
    for (auto _ : state) BlowWhistle(whistle);
    DeleteItem(whistle);
    TearDownCrowd();
}
BENCHMARK(BlowAWhistleAmongAHundredMonsters)->Unit(benchmark::kMicrosecond);


}  // namespace
