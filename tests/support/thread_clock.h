#pragma once
// Clocks of the calling thread, for bounds on what a piece of work costs whatever else the
// machine runs meanwhile (a loaded CI machine stretches the wall clock, not these).
#include <cstdio>
#include <ctime>

#include <QDateTime>
#include <QElapsedTimer>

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
// milliseconds; 0 where the system does not say.
inline double threadRunDelayMs() {
    std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f) return 0;
    unsigned long long onCpu = 0, waiting = 0;
    const bool read = std::fscanf(f, "%llu %llu", &onCpu, &waiting) == 2;
    std::fclose(f);
    return read ? double(waiting) / 1e6 : 0;
}

// The time on the clock since it was started, less what the calling thread waited for a
// processor meanwhile: what a piece of work took, working or waiting for something else (a lock,
// a disk, a reply), however busy the machine.
class ThreadClock {
  public:
    ThreadClock() { start(); }
    void start() {
        wall_.start();
        delay_ = threadRunDelayMs();
    }
    double elapsedMs() const {
        return double(wall_.nsecsElapsed()) / 1e6 - (threadRunDelayMs() - delay_);
    }
    // elapsedMs(), and the clock started again.
    double restart() {
        const double ms = elapsedMs();
        start();
        return ms;
    }

  private:
    QElapsedTimer wall_;
    double delay_ = 0;
};

// How many times slower the build under test runs than a release build.
#ifdef VEXMORA_SANITIZED
inline constexpr double kBuildSlowdown = 5.0;
#else
inline constexpr double kBuildSlowdown = 1.0;
#endif
