#pragma once
// Value types and flags shared by the switch and result lists (switches.def, results.def).
#include <cstdint>
#include <string>

// Integers that a build record or a typed field can fill are 64-bit, like the record's numbers.
using Int = std::int64_t;
using Text = std::string;

enum VarFlag : unsigned {
    kNoFlags = 0,
    kRecord = 1u << 0,  // written to and read from the build record under its own name
};
