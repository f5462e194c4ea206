#pragma once
// The texts of the typed fields: they live here rather than in the widgets, so that the build
// record reader can fill them before (or without) any widget showing them.
#include <array>
#include <string>
#include <string_view>

enum PanelFieldGroup : unsigned { kPartyField = 1, kPanelField = 2 };

struct PanelFields {
#define FIELD(name, key, init, group) std::string name = init;
#include "calculator/panel_fields.def"
#undef FIELD
    bool operator==(const PanelFields&) const = default;
};

inline constexpr std::size_t kPanelFieldCount = 0
#define FIELD(name, key, init, group) +1
#include "calculator/panel_fields.def"
#undef FIELD
    ;

struct PanelFieldInfo {
    std::string_view name;
    std::string_view recordKey;  // "" when the record does not carry it
    std::string PanelFields::*member;
    PanelFieldGroup group;
};

extern const std::array<PanelFieldInfo, kPanelFieldCount> kPanelFieldInfo;

// The field that shows the record key's value, or nullptr.
const PanelFieldInfo* panelFieldForKey(std::string_view recordKey);

PanelFields& panelFields();
