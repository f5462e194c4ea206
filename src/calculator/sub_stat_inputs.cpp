/*
 * Edits an artifact slot's sub stats through the shared GlobalState. kinds filters the attribute
 * list once. Every value setter rounds to a tenth before storing. The step functions read the
 * current value, move it by subStatStep and store it through setSubStatValue. The summary walks
 * the same filtered list, so its lines keep enumeration order.
 */
#include "calculator/sub_stat_inputs.h"

#include <charconv>

#include "calculator/global_state.h"
#include "utils/number_text.h"

namespace {
constexpr int kMaxSubStatsOn = 4;

const std::vector<ArtifactAttr>& kinds() {
    // Built once on first use; kinds marked mainOnly are left out.
    static const std::vector<ArtifactAttr> list = [] {
        std::vector<ArtifactAttr> out;
        for (ArtifactAttr a : allArtifactAttrs())
            if (!info(a).mainOnly) out.push_back(a);
        return out;
    }();
    return list;
}
}  // namespace

std::span<const ArtifactAttr> subStatKinds() {
    return kinds();
}

double subStatStep(ArtifactAttr kind) {
    return info(kind).isPercent ? 0.1 : 1.0;
}

double roundToTenth(double value) {
    const std::string text = numtext::fixed(value, 1);
    double out = value;
    // If parsing fails, out keeps the unrounded value; 5.8312 becomes "5.8" and then 5.8.
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

bool setSubStatOn(ArtifactType slot, ArtifactAttr kind, bool on) {
    GlobalState& gs = GlobalState::instance();
    // Only switching on is limited: with four already on, nothing changes and the caller gets
    // false.
    if (on && gs.getArtifactAttribute(slot).attrOnCount() >= kMaxSubStatsOn) return false;
    gs.setArtifactAttrOn(slot, kind, on);
    return true;
}

void setSubStatValue(ArtifactType slot, ArtifactAttr kind, double value) {
    GlobalState::instance().setArtifactAttrValue(slot, kind, roundToTenth(value));
}

void stepSubStatUp(ArtifactType slot, ArtifactAttr kind) {
    GlobalState& gs = GlobalState::instance();
    const double v = gs.getArtifactAttribute(slot).getAttrValue(kind);
    if (v < info(kind).maxValue) setSubStatValue(slot, kind, v + subStatStep(kind));
}

void stepSubStatDown(ArtifactType slot, ArtifactAttr kind) {
    GlobalState& gs = GlobalState::instance();
    const double v = gs.getArtifactAttribute(slot).getAttrValue(kind);
    if (v > 0) setSubStatValue(slot, kind, v - subStatStep(kind));
}

SubStatText subStatText(ArtifactAttr kind, double value) {
    return {info(kind).label, info(kind).isPercent, numtext::shortest(value)};
}

std::vector<SubStatText> subStatSummary(const ArtifactAttribute& record) {
    std::vector<SubStatText> lines;
    for (ArtifactAttr kind : kinds())
        if (record.isAttrOn(kind)) lines.push_back(subStatText(kind, record.getAttrValue(kind)));
    return lines;
}
