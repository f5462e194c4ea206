#pragma once
// For the statistics panel tests: texts that show their keys, catalogue answers a test sets, and
// look-ups of rows and bars in a panel view.
#include <QString>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "panels/panel_context.h"
#include "panels/panel_models.h"
#include "support/state_reset.h"

// Every key translates to itself; names are "W<id>" and "C<id>"; elements and weapon kinds come
// from the maps (nothing / "" when absent).
class KeyEnv final : public PanelEnv {
  public:
    std::map<std::string, ElementType, std::less<>> elements;
    std::map<std::string, std::string, std::less<>> weaponKinds;

    std::string translate(std::string_view key) const override { return std::string(key); }
    std::string weaponName(std::string_view id) const override { return prefixed('W', id); }
    std::string characterName(std::string_view id) const override { return prefixed('C', id); }
    std::optional<ElementType> characterElement(std::string_view id) const override {
        auto it = elements.find(id);
        return it == elements.end() ? std::nullopt : std::optional(it->second);
    }
    std::string characterWeaponKind(std::string_view id) const override {
        auto it = weaponKinds.find(id);
        return it == weaponKinds.end() ? std::string() : it->second;
    }

  private:
    static std::string prefixed(char c, std::string_view id) {
        std::string out(1, c);
        out += id;
        return out;
    }
};

using PanelFn = void (*)(const PanelContext&, PanelView&);

inline PanelView viewOf(PanelFn fn, const PanelEnv& env) {
    PanelView v;
    fn(PanelContext(GlobalState::instance(), switches(), results(), env), v);
    return v;
}

inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The value text of the n-th row with that label, or nothing.
inline std::optional<QString> rowValue(const SectionView& s, const std::string& label,
                                       int nth = 0) {
    for (const StatRowView& r : s.rows)
        if (r.label == label && nth-- == 0) return q(r.value);
    return std::nullopt;
}

inline const StatRowView* findRow(const SectionView& s, const std::string& label, int nth = 0) {
    for (const StatRowView& r : s.rows)
        if (r.label == label && nth-- == 0) return &r;
    return nullptr;
}

inline int countRows(const SectionView& s, const std::string& label) {
    int n = 0;
    for (const StatRowView& r : s.rows) n += r.label == label;
    return n;
}

// Whether the bars line holds a bar of that colour and width (to a millionth of a pixel).
inline bool hasBar(const SectionView& s, Rgb colour, double width) {
    for (const StatBarView& b : s.bars)
        if (b.colour == colour && std::fabs(b.width - width) < 1e-6) return true;
    return false;
}

inline int countBars(const SectionView& s, Rgb colour) {
    int n = 0;
    for (const StatBarView& b : s.bars) n += b.colour == colour;
    return n;
}

// A change to the program-wide state that a data row applies before building the view.
using StateSetup = std::function<void(GlobalState&, Switches&, Results&)>;
Q_DECLARE_METATYPE(StateSetup)
