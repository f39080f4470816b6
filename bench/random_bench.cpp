// The distribution test draws 25,000,000 numbers; one draw must stay a few
// byte steps with no allocation.
#include <benchmark/benchmark.h>

#include "core/helpers.h"
#include "core/random.h"

namespace {

void BM_TwentyFiveMillionDraws(benchmark::State& state) {
    varn::ResetRandomIndices();
    varn::SeedRandomState(12345);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int k = 0; k < 25000000; ++k) sum += varn::Random(250001);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 25000000);
}
BENCHMARK(BM_TwentyFiveMillionDraws)->Unit(benchmark::kMillisecond);

void BM_RandomByte(benchmark::State& state) {
    varn::SeedRandomState(1);
    for (auto _ : state) benchmark::DoNotOptimize(varn::NextRandomByte());
}
BENCHMARK(BM_RandomByte);

}  // namespace
