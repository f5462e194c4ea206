// The resistance step and a notification run inside every engine pass / every change.
#include <benchmark/benchmark.h>

#include "calculator/enemy_resistance.h"
#include "calculator/global_state.h"
#include "variables/switches.h"

// Three switches and the enemy type are set once before the loop, so each iteration recomputes
// resistance from identical inputs.
static void BM_CalResistance(benchmark::State& state) {
    switches().zhonglieOn = true;
    switches().vsetOn = true;
    switches().shenheqOn = true;
    GlobalState::instance().setEnemyType(66);
    for (auto _ : state) {
        calResistance();
        benchmark::DoNotOptimize(GlobalState::instance().getEnemyResistance(ElementType::ice));
    }
}
BENCHMARK(BM_CalResistance);

// This benchmark connects no listener, so each iteration times only the cost of raising the
// notification.
static void BM_NotifyWithoutListeners(benchmark::State& state) {
    for (auto _ : state) GlobalState::instance().updateBuff();
}
BENCHMARK(BM_NotifyWithoutListeners);
