/*
 * Rounds the range inward to whole 2 MiB blocks and asks madvise for huge pages behind them;
 * without MADV_HUGEPAGE it does nothing.
 */
#include "utils/huge_pages.h"

#include <cstdint>

#if !defined(Q_OS_WIN)
#include <sys/mman.h>
#endif

void preferHugePages(char* data, qsizetype size) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end rounds down, so a range that spans no whole block leads to
    // no call.
    const std::uintptr_t begin = (at + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (at + std::uintptr_t(size)) & ~(kHuge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
