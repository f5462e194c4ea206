// One libFuzzer executable per entry; VEXMORA_FUZZ_ENTRY names the entry at compile time.
#include <QCoreApplication>
#include <cstring>

#include "fuzz_entries.h"

namespace {
// Found at compile time: the name comparison is constexpr, so kEntry is fixed in the binary.
constexpr const FuzzEntry* entry() {
    for (const FuzzEntry& e : kFuzzEntries)
        if (e.name == VEXMORA_FUZZ_ENTRY) return &e;
    return nullptr;
}
constexpr const FuzzEntry* kEntry = entry();
// A misspelled entry name stops the build instead of leaving kEntry null.
static_assert(kEntry != nullptr, "VEXMORA_FUZZ_ENTRY names no entry");
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Static, so the application object is made once, before setUp, and outlives every input.
    static QCoreApplication app(*argc, *argv);
    if (kEntry->setUp) kEntry->setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kEntry->run(data, size);
}
