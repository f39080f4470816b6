// Meals: a corpse of every monster type whose corpses exist, eaten once each
// by a hero in a lit room (target under 2 ms for all of them).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/lit_room.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/corpses.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/player.h"
#include "player/skills.h"

namespace {

using namespace varn;

// A hero who has eaten nothing yet: his attributes, skills, intrinsics,
// conditions, corruption and age as the meals found them first.
void FreshHero() {
    EmptySkillSlots();
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 10;
    for (int32_t& timer : Player.ConditionTimers) timer = 0;
    Player.IntrinsicBits = 0;
    Player.PoisonInterval = Player.PoisonStrength = 0;
    Player.pcs = Player.pcp = 0;
    Player.pcms = 0;
    Player.pcst = 1000;
    Player.BaseSpeed = 100;
    Player.BaseAge = 20;
    Player.MaximumAge = 100;
    Player.HitPointRegenInterval = 20;
    Player.MaxPowerPointsBonus = 0;
    Player.PlayerHitPoints = 50;
    Player.GameEndCode = kGameGoesOn;
}

void EveryEatableCorpseEatenOnce(benchmark::State& state) {
    bench::SetUpLitRoom(25, 80, true);
    InitializeInventory();
    std::vector<Item*> corpses;
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        if (!CorpseHasBody(type)) continue;
        Item* corpse = CreateItem(kItemCorpse);
        corpse->special = type;
        corpse->status = kStatusUncursed;
        corpse->quantity = 1;
        corpses.push_back(corpse);
    }
    for (auto _ : state) {
        state.PauseTiming();
        FreshHero();
        state.ResumeTiming();
        for (Item* corpse : corpses) benchmark::DoNotOptimize(EatCorpse(corpse));
    }
    state.counters["corpses"] = static_cast<double>(corpses.size());
    for (Item* corpse : corpses) DeleteItem(corpse);
    DoneInventory();
    bench::TearDownLitRoom();
}
BENCHMARK(EveryEatableCorpseEatenOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
