/*
 * Measures how long the build-list and video-list replies take to read, for a body of 24 elements
 * and for one of 12,000 builds or 10,000 videos, reporting throughput in bytes. Each body is
 * generated once outside the timed loop. Every iteration reads it with status 200, and the run
 * fails if no items come back.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "utils/community_records.h"

// Replies far longer than the 24 a page holds, as an outside server could send them within the
// 4 MiB cap: some 3.5 MB of builds, 12,000 elements, each with its build record as text, and
// 10,000 videos. The body is decoded whole; only the page's 24 elements are read into records.
namespace {
// Each element embeds its build record as a JSON string, so its inner quotes are escaped. A comma
// goes before every element but the first, which keeps the array valid.
std::string buildListReply(int count) {
    std::string text = R"({"data":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text +=
            R"({"id":)" + std::to_string(i + 1) +
            R"(,"attributes":{"character":"10000037","official":false,"CNtitle":null,)"
            R"("buildinfo":"{\"character\":\"10000037\",\"Constellation\":2,\"weapon\":)"
            R"(\"15502\",\"weaponref\":1,\"artifactAselect\":\"blizzard\",)"
            R"(\"artifactBselect\":\"blizzard\",\"level\":90,\"natklv\":10,\"eskilllv\":10}"}})";
    }
    text += R"(],"meta":{"pagination":{"pageCount":500}}})";
    return text;
}

std::string videoListReply(int count) {
    std::string text = R"({"data":[)";
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += R"({"id":)" + std::to_string(i + 1) + R"(,"attributes":{"id":)" +
                std::to_string(i + 1) +
                R"(,"title":"Freeze team guide","user":"someone",)"
                R"("videolink":"https://video.example/v/1","videoimagelink":)"
                R"("https://video.example/p/1.png","dbuildlink":)"
                R"("https://site.example/build.html?id=1","description":"A freeze team."}})";
    }
    text += R"(],"meta":{"pagination":{"pageCount":400}}})";
    return text;
}
}  // namespace

static void BM_ReadBuildListReply(benchmark::State& state) {
    // Generating the body before the loop keeps its construction out of the timing; range(0) is
    // the element count given by Arg.
    const std::string body = buildListReply(int(state.range(0)));
    for (auto _ : state) {
        ListReply<DBuild> r = readBuildListReply(200, body);
        if (!r.items) state.SkipWithError("the reply was not read");
        benchmark::DoNotOptimize(r);
    }
    // Bytes per iteration times iterations gives the throughput, e.g. 1,000 iterations over a 3.5
    // MB body report 3.5 GB processed.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
}
BENCHMARK(BM_ReadBuildListReply)->Arg(24)->Arg(12000)->Unit(benchmark::kMillisecond);

static void BM_ReadVideoListReply(benchmark::State& state) {
    const std::string body = videoListReply(int(state.range(0)));
    for (auto _ : state) {
        ListReply<DVideo> r = readVideoListReply(200, body);
        if (!r.items) state.SkipWithError("the reply was not read");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(body.size()));
}
BENCHMARK(BM_ReadVideoListReply)->Arg(24)->Arg(10000)->Unit(benchmark::kMillisecond);
