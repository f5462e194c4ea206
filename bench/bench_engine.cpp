// One engine pass of the default build on the bundled catalogue, the cost that every change of
// the build pays; and applying a whole build record, which runs a pass per field it sets.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include <QCoreApplication>

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "engine/buildcalc.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"

static void BM_EnginePass(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    weaponstatcontrol();
    buildcalc();
    if (!lastPassStatus().ok) state.SkipWithError(lastPassStatus().reason.c_str());
    for (auto _ : state) {
        buildcalc();
        benchmark::ClobberMemory();
    }
    if (!lastPassStatus().ok) state.SkipWithError(lastPassStatus().reason.c_str());
}
BENCHMARK(BM_EnginePass);

static void BM_ApplyBuildRecord(benchmark::State& state) {
    if (!loadBundledCatalogue()) state.SkipWithError("the catalogue did not load");
    GlobalState& gs = GlobalState::instance();
    startEngineOnLoadedCatalogue();
    weaponstatcontrol();
    const Json record = exportdata();
    logger().setSink([](std::string_view) {});
    const std::uint64_t passes = lastPassStatus().passes;
    for (auto _ : state) {
        const BuildRecordResult result = applyBuildRecord(record);
        if (!result.ok) state.SkipWithError(result.error.c_str());
    }
    logger().setSink({});
    if (!lastPassStatus().ok) state.SkipWithError(lastPassStatus().reason.c_str());
    state.counters["passes"] =
        benchmark::Counter(static_cast<double>(lastPassStatus().passes - passes) /
                           static_cast<double>(state.iterations()));
    gs.setEngine({});
}
BENCHMARK(BM_ApplyBuildRecord)->Unit(benchmark::kMicrosecond);
