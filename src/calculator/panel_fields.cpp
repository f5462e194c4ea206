/*
 * Builds the field table from the same definition list that PanelFields uses, so entries follow
 * member order; panelFields returns one shared instance.
 */
#include "calculator/panel_fields.h"

const std::array<PanelFieldInfo, kPanelFieldCount> kPanelFieldInfo = {{
#define FIELD(name, key, init, group) {#name, key, &PanelFields::name, group},
#include "calculator/panel_fields.def"
#undef FIELD
}};

const PanelFieldInfo* panelFieldForKey(std::string_view recordKey) {
    // Fields the record does not carry hold an empty key, which must not match.
    if (recordKey.empty()) return nullptr;
    for (const PanelFieldInfo& f : kPanelFieldInfo)
        if (f.recordKey == recordKey) return &f;
    return nullptr;
}

PanelFields& panelFields() {
    static PanelFields fields;
    return fields;
}
