// The talent step runs inside every engine pass: the largest block (Tartaglia, 25 rows) and the
// early rows, over the program-wide results.
#include <benchmark/benchmark.h>

#include "engine/engine_talents.h"
#include "engine/talent_tables.h"
#include "variables/results.h"

static void BM_TalentBlockTartaglia(benchmark::State& state) {
    const TalentBlocks& blocks = engineTalentBlocks();
    const int block = talentBlockIndex("10000033");
    for (auto _ : state) {
        blocks.applyBlock(block, {10, 10, 10}, {});
        benchmark::DoNotOptimize(results().hit1ratio);
    }
}
BENCHMARK(BM_TalentBlockTartaglia);

static void BM_EarlyTalentRows(benchmark::State& state) {
    const TalentBlocks& blocks = engineTalentBlocks();
    for (auto _ : state) {
        blocks.applyEarlyRows({10, 10, 10});
        benchmark::DoNotOptimize(results().ittodef2atkratio);
    }
}
BENCHMARK(BM_EarlyTalentRows);
