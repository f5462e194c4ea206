#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "utils/number_text.h"

static void BM_FormatFixed(benchmark::State& state) {
    double v = 1234.5678;
    for (auto _ : state) benchmark::DoNotOptimize(numtext::fixed(v, 1));
}
BENCHMARK(BM_FormatFixed);

int main(int argc, char** argv) {
    // Widgets are measured too; without a display they draw offscreen, and so they do when the
    // display named cannot be reached.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
        else if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    registerShownWindowBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
