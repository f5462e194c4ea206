#pragma once
// A key that a compiled-in table does not hold. The engine pass catches it at its boundary, so a
// bad level or id carried by an edited build record never becomes an out-of-range read.
#include <stdexcept>
#include <string>

class LookupFailure : public std::runtime_error {
  public:
    explicit LookupFailure(const std::string& what) : std::runtime_error(what) {}
};
