/*
 * Evaluates the declarative row tables against a PanelContext into view structs. evalPanel
 * translates the title, sizes the section list to the descriptors and fills each entry with
 * evalSection. evalSection decides in turn whether the section, its header, its lines and each row
 * and bar show. It fills reused slots through nextSlot, then trims the row and bar vectors to the
 * counts it used, so elements left from an earlier refresh are overwritten rather than rebuilt.
 */
#include "panels/row_table.h"

#include "engine/stat_arithmetic.h"

namespace {
// The next slot of a vector that is refilled on every refresh: reuses an element (and its
// strings' capacity) when there is one.
template <class T>
T& nextSlot(std::vector<T>& v, std::size_t& used) {
    // Only when every existing element is taken is a default one appended; otherwise a stale
    // element comes back, so callers must assign every field they read.
    if (used == v.size()) v.emplace_back();
    return v[used++];
}

void writeLabel(const RowDesc& row, const PanelContext& c, std::string& out) {
    switch (row.head) {
        case LabelHead::key:
            out = c.tr(row.key);
            break;
        case LabelHead::weaponName:
            out = c.env.weaponName(c.gs.weaponSelect());
            break;
        case LabelHead::characterName:
            out = c.env.characterName(c.gs.currentCharacter());
            break;
    }
    // The tail is joined straight onto the head, with no separator added.
    if (row.tail) out += row.tail(c);
}
}  // namespace

void evalSection(const SectionDesc& desc, const PanelContext& c, SectionView& out) {
    // A null condition counts as shown.
    out.visible = !desc.shown || desc.shown(c);
    out.gapBefore = desc.gapBefore;
    out.inset = desc.inset;
    // A header needs a visible section, a header function and, if set, a passing headerShown.
    out.hasHeader = out.visible && desc.header && (!desc.headerShown || desc.headerShown(c));
    if (out.hasHeader)
        out.header = desc.header(c);
    else
        out.header.clear();
    out.hasLines = out.visible && !desc.rows.empty() && (!desc.linesShown || desc.linesShown(c));
    std::size_t rows = 0, bars = 0;
    if (out.hasLines) {
        for (const RowDesc& row : desc.rows) {
            // A barOnly row never shows as a row, whatever its own `shown` says.
            const bool rowShown = row.bar != BarRule::barOnly && (!row.shown || row.shown(c));
            bool barShown = false;
            switch (row.bar) {
                case BarRule::same:
                    barShown = rowShown;
                    break;
                case BarRule::none:
                    break;
                case BarRule::always:
                    barShown = true;
                    break;
                case BarRule::barOnly:
                    barShown = !row.barShown || row.barShown(c);
                    break;
            }
            // When neither shows, the value function is not called at all.
            if (!rowShown && !barShown) continue;
            // The value is computed once and shared by the row text and the bar; a row without a
            // value function gets a default Num.
            const Num value = row.value ? row.value(c) : Num();
            if (rowShown) {
                StatRowView& v = nextSlot(out.rows, rows);
                writeLabel(row, c, v.label);
                v.value = formatNum(value, row.form);
                v.colour = row.colour;
            }
            if (barShown) {
                StatBarView& b = nextSlot(out.bars, bars);
                // The bar takes the raw `.v` of barValue if set, else of the row's value, never
                // the formatted and rounded text.
                const double raw = row.barValue ? row.barValue(c).v : value.v;
                b.width = barWidth(desc.scale, raw, c.statScale);
                // A zero barColour falls back to the row's colour.
                b.colour = row.barColour ? row.barColour : row.colour;
            }
        }
    }
    // Drops slots beyond this refresh's counts, e.g. five rows last time and three now leaves
    // three.
    out.rows.resize(rows);
    out.bars.resize(bars);
    // Unlike the other conditions, a null stripeShown means no stripe.
    out.hasStripe = out.hasLines && desc.stripeShown && desc.stripeShown(c);
    out.stripeWidth = out.hasStripe ? barWidth(desc.scale, desc.stripeValue, c.statScale) : 0;
    out.stripeColour = desc.stripeColour;
    out.gapAfter =
        out.visible && desc.gapAfter > 0 && (!desc.gapAfterShown || desc.gapAfterShown(c))
            ? desc.gapAfter
            : 0;
    // Cleared after the copy above so a hidden section takes no space; gapAfter is already 0 in
    // that case.
    if (!out.visible) out.gapBefore = 0;
}

void evalPanel(const char* titleKey, std::span<const SectionDesc> sections, const PanelContext& c,
               PanelView& out) {
    out.title = c.tr(titleKey);
    out.sections.resize(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) evalSection(sections[i], c, out.sections[i]);
}

namespace rowfn {
double pct(Int a, Int b) {
    // statmath::mul forms the whole product before percentOf scales it.
    return statmath::percentOf(statmath::mul(a, b));
}
double pct(Int a, Int b, Int c) {
    return statmath::percentOf(statmath::mul(a, b, c));
}
double pct(Int a, Int b, Int c, Int d) {
    return statmath::percentOf(statmath::mul(a, b, c, d));
}
std::string pctTail(Num x, Form f) {
    return cat("%(", formatNum(x, f), ")");
}
}  // namespace rowfn
