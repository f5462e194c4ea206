#pragma once
// A key that a compiled-in table does not hold (a talent row or level, an ascension level, a
// party-buff level). It ends the engine pass where it stands; the pass catches it at its boundary
// and records what() as the reason, so a bad key never becomes an out-of-range read.
#include <stdexcept>
#include <string>

class LookupFailure : public std::runtime_error {
  public:
    explicit LookupFailure(const std::string& what) : std::runtime_error(what) {}
};
