// One libFuzzer executable per entry; VEXMORA_FUZZ_ENTRY names the entry at compile time.
#include <QCoreApplication>
#include <cstring>

#include "fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const FuzzEntry& e : kFuzzEntries)
        if (e.name == VEXMORA_FUZZ_ENTRY) return e.run(data, size);
    return 0;
}
