// The one evaluator of the headline row descriptors.
#include <cmath>

#include "panels/card_row_table.h"
#include "utils/number_text.h"

namespace {
// The bar colours of an element: a swatch of the colour palette; an element without one draws
// transparent bars.
std::string_view swatchOf(DmgElement e) {
    // None falls through to the empty view, which shadeOf turns into colour 0.
    switch (e) {
        case DmgElement::pyro:
            return "red";
        case DmgElement::hydro:
            return "blue";
        case DmgElement::electro:
            return "purple";
        case DmgElement::cryo:
            return "lightBlue";
        case DmgElement::anemo:
            return "green";
        case DmgElement::geo:
            return "yellow";
        case DmgElement::dendro:
            return "lightGreen";
        case DmgElement::physical:
            return "grey";
        case DmgElement::none:
            break;
    }
    return {};
}

Rgb shadeOf(DmgElement e, std::string_view shade) {
    const std::string_view swatch = swatchOf(e);
    return swatch.empty() ? 0 : paletteColor(swatch, shade);
}

// A null function gives the fallback, so a missing factor counts as 1 and a missing extra crit as
// 0.
double valueOr(RowValue f, const PanelContext& c, double fallback) {
    return f ? f(c).v : fallback;
}

// The three values and their bars: non-crit 400 pixels, the others in proportion. Without a
// positive non-crit value the proportions mean nothing, and no bar is drawn.
void setValues(CardRow& row, DmgElement element, double nonCrit, double expectation, double crit) {
    row.hasValues = true;
    row.nonCrit = nonCrit;
    row.expectation = expectation;
    row.crit = crit;
    row.bars.clear();
    // A zero, negative or NaN non-crit value, or an infinite other value, keeps the values but
    // leaves the bar list empty.
    if (!(nonCrit > 0) || !std::isfinite(expectation) || !std::isfinite(crit)) return;
    // Example: non-crit 1000, expectation 1500 and crit 2500 give widths 1000, 600 and 400. Crit
    // uses shade 900, expectation 700 and non-crit 500.
    row.bars = {{crit / nonCrit * 400, shadeOf(element, "900")},
                {expectation / nonCrit * 400, shadeOf(element, "700")},
                {400, shadeOf(element, "500")}};
}

void damageRow(const CardRowDesc& desc, const PanelContext& c, CardRow& row) {
    CardHits hits;
    // Each damage descriptor needs hits, as it is called here to fill the list.
    desc.hits(c, hits);
    const DmgElement element =
        desc.elementIf && !desc.elementIf(c) ? desc.otherElement : desc.element;
    const double critRate = valueOr(desc.critRate, c, 0);
    DmgOptions options;
    options.alonebonusCD = valueOr(desc.critDmg, c, 0);
    options.ignoreDef = valueOr(desc.ignoreDef, c, 0);
    double sums[3] = {0, 0, 0};
    const CritMode modes[3] = {CritMode::nc, CritMode::exp, CritMode::c};
    for (int m = 0; m < 3; ++m) {
        for (const CardHit& hit : hits) {
            // options is shared by all hits, so each hit sets its own reaction flag before its
            // call.
            options.ignorereaction = hit.ignoreReaction;
            // Example: 500 with count 2 plus 300 with count 1 give 1300 in that mode.
            sums[m] +=
                calcDMG(hit.terms, hit.bonuses, element, desc.attack, modes[m], critRate, options) *
                hit.count;
        }
    }
    // The factor scales the totals after summing, equally in all three modes.
    const double factor = valueOr(desc.factor, c, 1);
    setValues(row, element, sums[0] * factor, sums[1] * factor, sums[2] * factor);
    // A damage row ends with 10 pixels of blank plus its own gap.
    row.gapAfter = 10 + desc.gapAfter;
}
}  // namespace

void cardHeadlineRows(const PanelContext& c, CardRows& out) {
    out.rows.clear();
    out.centred = cardRowsCentred(c.s.currentcharacter);
    out.valueLabels = {c.tr("Non-Crit"), c.tr("Expectation"), c.tr("Crit")};
    for (const CardRowDesc& desc : cardRowDescs()) {
        // Rows follow the table's order, and only the current character's descriptors count.
        if (desc.character != c.s.currentcharacter) continue;
        if (desc.shown && !desc.shown(c)) continue;
        CardRow& row = out.rows.emplace_back();
        // Every shown descriptor needs a title, whatever its kind.
        row.title = desc.title(c);
        switch (desc.kind) {
            case CardRowKind::damage:
                damageRow(desc, c, row);
                break;
            case CardRowKind::reaction: {
                const double nonCrit = valueOr(desc.factor, c, 0);
                // Example: factor 1000 gives 1000, 1200 and 2000, hence bars of 800, 480 and 400
                // pixels.
                setValues(row, desc.element, nonCrit, 1.2 * nonCrit, 2 * nonCrit);
                // Here the 10-pixel gap goes between bars and values, so gapAfter is only the
                // descriptor's own.
                row.gapBeforeValues = true;
                row.gapAfter = desc.gapAfter;
                break;
            }
            case CardRowKind::bar:
                row.barHeight = desc.barHeight;
                // A bar row keeps hasValues false and draws one bar of the descriptor's width and
                // colour.
                row.bars = {{static_cast<double>(desc.barWidth), desc.barColour}};
                row.gapAfter = desc.gapAfter;
                break;
        }
    }
}

std::string cardValueText(double value) {
    return numtext::fixed(value, 1);
}
