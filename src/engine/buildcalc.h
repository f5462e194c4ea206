#pragma once
// The statistics engine: one pass turns the build state and every switch into every result.
#include <cstdint>
#include <string>

struct PassStatus {
    bool ok = true;
    std::string stage;   // the stage that failed; empty when ok
    std::string reason;  // what the failed lookup said
    std::uint64_t passes = 0;  // passes run since start
};

// Runs one pass. Never throws: a failed lookup ends the pass where it stands (results written
// earlier in the pass keep their new values, later ones their old), is recorded in the status
// and logged once per distinct failure.
void buildcalc() noexcept;

const PassStatus& lastPassStatus();

// Installs buildcalc as the build state's engine listener (first, and only once the catalogue is
// loaded).
void installEngine();
