#include <benchmark/benchmark.h>

#include <string>

#include "utils/json.h"

// A reply just under the 4 MiB cap made of members only (some 300,000 in one object): the input
// that took quadratic time before the parser filed members through a hash index.
static void BM_ParseOutsideJson(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; text.size() < kMaxOutsideJsonBytes - 32; ++i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"end\":0}";
    for (auto _ : state) {
        JsonParseResult r = parseOutsideJson(text);
        if (!r.ok()) state.SkipWithError("the reply did not parse");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseOutsideJson)->Unit(benchmark::kMillisecond);
