#pragma once
// The figures of a build: every result of one engine pass started from fresh results, and the
// first result in which two such passes differ.
#include <string>
#include <type_traits>
#include <variant>

#include "engine/buildcalc.h"
#include "utils/number_text.h"
#include "variables/results.h"

// One pass from fresh results, so that no figure of an earlier build is left over (a result that
// belongs to another character keeps its value until a pass of that character writes it).
inline Results figuresOfOnePass() {
    results() = {};
    buildcalc();
    return results();
}

// "" when every result is the same; otherwise the first that differs, with both values.
inline std::string firstDifferentFigure(const Results& a, const Results& b) {
    for (const ResultInfo& info : kResultInfo) {
        std::string diff;
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(a.*member)>;
                if (a.*member == b.*member) return;
                const auto text = [](T v) {
                    if constexpr (std::is_same_v<T, bool>) return std::string(v ? "true" : "false");
                    else if constexpr (std::is_same_v<T, double>) return numtext::shortest(v);
                    else return numtext::integer(v);
                };
                diff = std::string(info.name) + ": " + text(a.*member) + " then " + text(b.*member);
            },
            info.member);
        if (!diff.empty()) return diff;
    }
    return {};
}
