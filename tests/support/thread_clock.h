#pragma once
// The time the calling thread has worked, for bounds on what a piece of work costs whatever else
// the machine runs meanwhile (a loaded CI machine stretches the wall clock, not this).
#include <cstdio>
#include <ctime>

#include <QDateTime>

inline double threadCpuMs() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
#else
    return double(QDateTime::currentMSecsSinceEpoch());
#endif
}

// How long the calling thread has waited for a processor while it was ready to run, in
// milliseconds; 0 where the system does not say. What a turn of the event loop took less this is
// what it worked and what it waited for (a lock, a disk), however busy the machine.
inline double threadRunDelayMs() {
    std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f) return 0;
    unsigned long long onCpu = 0, waiting = 0;
    const bool read = std::fscanf(f, "%llu %llu", &onCpu, &waiting) == 2;
    std::fclose(f);
    return read ? double(waiting) / 1e6 : 0;
}

// How many times slower the build under test runs than a release build.
#ifdef VEXMORA_SANITIZED
inline constexpr double kBuildSlowdown = 5.0;
#else
inline constexpr double kBuildSlowdown = 1.0;
#endif
