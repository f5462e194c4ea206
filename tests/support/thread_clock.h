#pragma once
// The time the calling thread has worked, for bounds on what a piece of work costs whatever else
// the machine runs meanwhile (a loaded CI machine stretches the wall clock, not this).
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

// How many times slower the build under test runs than a release build.
#ifdef VEXMORA_SANITIZED
inline constexpr double kBuildSlowdown = 5.0;
#else
inline constexpr double kBuildSlowdown = 1.0;
#endif
