#pragma once
// A lookup in a compiled-in table that has no entry for the key it was given (a talent row or
// level, an ascension level, a party-buff level). It ends the engine pass where it stands; the
// pass catches it at its boundary and records what() as the reason.
#include <stdexcept>
#include <string>

class LookupFailure : public std::runtime_error {
  public:
    explicit LookupFailure(const std::string& reason) : std::runtime_error(reason) {}
};
