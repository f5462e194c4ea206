/*
 * Turns a tree of panel nodes into the flat RowView list of one box, and computes each damage
 * row's three figures (non-critical, expected, critical) through calcDMG. appendRows walks the
 * tree depth first. A leaf becomes one row, a group passes its children through at the same depth,
 * and a tile writes a header row, then its title rows, then its children one level deeper, and
 * records how many rows it spans. rowValues picks the damage path by node kind, and every path
 * refills the one static HitArgs scratch for each hit before calling calcDMG. Titles are assembled
 * piece by piece, with translation and number formatting.
 */
#include "panels/skill_damage/skill_eval.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "calculator/global_state.h"
#include "engine/stat_arithmetic.h"
#include "panels/material_colors.h"
#include "panels/panel_context.h"
#include "utils/number_text.h"
#include "utils/stat_bar.h"

namespace skillpanel {

namespace {

// The arguments of one calcDMG call, rebuilt per hit in buffers that keep their capacity.
struct HitArgs {
    // Holds only the sections whose condition passes, each with its ratio already evaluated for
    // the current context.
    std::vector<BaseSectionItem> sections;
    std::vector<double> bonuses;

    // A missing `present` condition means the section or bonus is always included. Dropped ones
    // never reach calcDMG, so a switched-off section adds nothing rather than zero.
    void fill(const Sections& s, const Bonuses& b, const Ctx& c) {
        sections.clear();
        for (const Section& sec : s)
            if (!sec.present || (*sec.present)(c)) sections.emplace_back(sec.ratio(c), sec.kind);
        bonuses.clear();
        for (const Bonus& bonus : b)
            if (!bonus.present || (*bonus.present)(c)) bonuses.push_back(bonus.value(c));
    }

    // Non-critical, expectation, critical.
    std::array<double, 3> damage(DmgElement e, AttackKind k, double critRate,
                                 const DmgOptions& o) const {
        // Three calls with identical arguments except the crit mode, in the order nc, exp, c that
        // setTriple and elementShades also follow.
        return {calcDMG(sections, bonuses, e, k, CritMode::nc, critRate, o),
                calcDMG(sections, bonuses, e, k, CritMode::exp, critRate, o),
                calcDMG(sections, bonuses, e, k, CritMode::c, critRate, o)};
    }
};

HitArgs& scratch() {
    static HitArgs args;  // the panel is evaluated on the interface thread only
    return args;
}

// Crit damage and ignoreDef come from the node itself. ignoreReaction stays false except for loop
// entries, which pass their own.
DmgOptions options(const NodeData& d, const Ctx& c, bool ignoreReaction = false) {
    DmgOptions o;
    o.alonebonusCD = d.critDamage(c);
    o.ignoreDef = d.ignoreDef(c);
    o.ignorereaction = ignoreReaction;
    return o;
}

// A plain row is evaluated with its own element, crit rate and options, then each of the three
// figures is scaled by the node's factor, so a factor of 2 doubles all three.
std::array<double, 3> damageRow(const NodeData& d, const Ctx& c) {
    HitArgs& a = scratch();
    a.fill(d.sections, d.bonuses, c);
    const double f = d.factor(c);
    std::array<double, 3> v = a.damage(d.element(c), d.attack, d.critRate(c), options(d, c));
    for (double& x : v) x *= f;
    return v;
}

// k times the reaction's multiplier over 100, so k 1.5 with a multiplier of 120 gives 1.8.
double reactionFactor(const NodeData& variantData, const Ctx& c) {
    return variantData.k * reactionMult(variantData.reaction)(c) / 100;
}

// The element and the factor come from the base row, and the sections too unless the variant has
// its own. Bonuses, attack kind, crit rate and options are the variant's own, and the result is
// further scaled by the reaction factor.
std::array<double, 3> variantRow(const NodeData& d, const Ctx& c) {
    const NodeData& row = d.base->data();
    HitArgs& a = scratch();
    a.fill(d.ownSections ? d.sections : row.sections, d.bonuses, c);
    const double f = row.factor(c) * reactionFactor(d, c);
    std::array<double, 3> v = a.damage(row.element(c), d.attack, d.critRate(c), options(d, c));
    for (double& x : v) x *= f;
    return v;
}

// A loop row sums its entries in order; `reacting` (a loop variant) replaces the counts of the
// listed entries by the reaction factor.
std::array<double, 3> loopRow(const NodeData& loopData, const Ctx& c, const NodeData* reacting) {
    HitArgs& a = scratch();
    const DmgElement e = loopData.element(c);
    const double critRate = loopData.critRate(c);
    // Stays 0 without a reacting node, and is then never read, since `reacts` can only turn true
    // when `reacting` is set.
    const double factor = reacting ? reactionFactor(*reacting, c) : 0;
    std::array<double, 3> sum{};
    for (std::size_t i = 0; i < loopData.entries.size(); ++i) {
        const Entry& en = loopData.entries[i];
        // A hidden entry is skipped, but `i` still counts it, so reactingEntries index the full
        // entry list and not the shown entries.
        if (en.present && !(*en.present)(c)) continue;
        bool reacts = false;
        if (reacting) {
            // An empty list makes every entry react; otherwise only the listed indices react.
            reacts = reacting->reactingEntries.empty();
            for (int r : reacting->reactingEntries) reacts = reacts || r == static_cast<int>(i);
        }
        // A reacting entry is weighed by the reaction factor in place of its own count; the others
        // keep their count.
        const double count = reacts ? factor : en.count(c);
        a.fill(en.sections, en.bonuses, c);
        const std::array<double, 3> v =
            a.damage(e, loopData.attack, critRate, options(loopData, c, en.ignoreReaction(c)));
        for (std::size_t m = 0; m < 3; ++m) sum[m] += v[m] * count;
    }
    return sum;
}

// Shortest text of v rounded to `decimals`, as read back from its fixed text.
std::string reprint(double v, int decimals) {
    // Rounds through the fixed text, then prints the value read back in shortest form, so 12.504
    // at two decimals becomes "12.50", read back as 12.5, and prints as "12.5". If parsing fails,
    // the fixed text is used.
    const std::string fixed = numtext::fixed(v, decimals);
    double back = 0;
    const auto res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), back);
    return res.ec == std::errc() ? numtext::shortest(back) : fixed;
}

void appendNumber(std::string& out, double v, Fmt f) {
    switch (f) {
        case Fmt::shortest:
            out += numtext::shortest(v);
            break;
        case Fmt::d1:
            out += numtext::fixed(v, 1);
            break;
        case Fmt::d2:
            out += numtext::fixed(v, 2);
            break;
        case Fmt::whole:
            out += numtext::integer(statmath::roundSat(v));
            break;
        case Fmt::round2:
            out += reprint(v, 2);
            break;
        case Fmt::round1:
            out += reprint(v, 1);
            break;
    }
}

// Key pieces are translated, text pieces are copied, number pieces are evaluated and formatted,
// and choice pieces recurse into the branch that their condition selects.
void appendTitle(std::string& out, const Title& t, const Ctx& c, const PanelEnv& env) {
    for (const Title::Piece& p : t.pieces()) {
        switch (p.kind) {
            case Title::Piece::Kind::key:
                out += env.translate(p.text);
                break;
            case Title::Piece::Kind::text:
                out += p.text;
                break;
            case Title::Piece::Kind::number:
                appendNumber(out, (*p.value)(c), p.fmt);
                break;
            case Title::Piece::Kind::choice:
                appendTitle(out, (*p.cond)(c) ? *p.yes : *p.no, c, env);
                break;
            case Title::Piece::Kind::joined: {
                // The language's pattern places the two parts ("%1 %2", "%1%2").
                const std::string pattern = env.translate(p.text);
                std::string_view rest = pattern;
                while (!rest.empty()) {
                    const std::size_t at = rest.find('%');
                    // With no '%' left, or a '%' as the last character, the rest of the pattern is
                    // copied as it stands and the scan ends.
                    if (at == std::string_view::npos || at + 1 == rest.size()) {
                        out += rest;
                        break;
                    }
                    out += rest.substr(0, at);
                    // "%1" inserts the first part and "%2" the second, so a pattern "%2 %1" puts
                    // the second part first; any other "%x" pair is copied unchanged.
                    if (rest[at + 1] == '1')
                        appendTitle(out, *p.yes, c, env);
                    else if (rest[at + 1] == '2')
                        appendTitle(out, *p.no, c, env);
                    else
                        out += rest.substr(at, 2);
                    // Skips the '%' and the character after it in all three cases.
                    rest.remove_prefix(at + 2);
                }
                break;
            }
        }
    }
}

// The next free entry of the box, cleared; strings and vectors keep their capacity.
RowView& nextRow(BoxView& out, RowKind kind, int depth) {
    // A new entry is added only once count has reached the vector's size; otherwise an earlier
    // entry is reused and every field below is reset.
    if (out.count == out.rows.size()) out.rows.emplace_back();
    RowView& r = out.rows[out.count++];
    r.kind = kind;
    r.depth = depth;
    r.height = 0;
    r.title.clear();
    r.titleColour = mc::black;
    r.valueCount = 0;
    r.values = {};
    r.colours = {};
    r.widths = {};
    r.pairCount = 0;
    r.pairGap = 0;
    r.startsOpen = false;
    r.titleRows = 0;
    r.extent = 0;
    return r;
}

// The texts always show one decimal, and the bar widths follow the damage scale through
// statBarWidth.
void setTriple(RowView& r, const std::array<double, 3>& v, const std::array<Rgb, 3>& colours,
               Int dmgScale) {
    r.valueCount = 3;
    r.values = v;
    r.colours = colours;
    for (std::size_t i = 0; i < 3; ++i) {
        r.texts[i] = numtext::fixed(v[i], 1);
        r.widths[i] = statBarWidth(v[i], dmgScale);
    }
}

}  // namespace

// Three shades from light to dark, one for each figure in nc, exp, c order. DmgElement::none falls
// through to all zeros.
std::array<Rgb, 3> elementShades(DmgElement e) {
    switch (e) {
        case DmgElement::cryo:
            return {mc::lightBlue, mc::lightBlue700, mc::lightBlue900};
        case DmgElement::pyro:
            return {mc::red, mc::red700, mc::red900};
        case DmgElement::electro:
            return {mc::purple, mc::purple700, mc::purple900};
        case DmgElement::geo:
            return {mc::yellow, mc::yellow700, mc::yellow900};
        case DmgElement::anemo:
            return {mc::green, mc::green700, mc::green900};
        case DmgElement::hydro:
            return {mc::blue, mc::blue700, mc::blue900};
        case DmgElement::dendro:
            return {mc::lightGreen, mc::lightGreen700, mc::lightGreen900};
        case DmgElement::physical:
            return {mc::grey, mc::grey700, mc::grey900};
        case DmgElement::none:
            break;
    }
    return {0, 0, 0};
}

// A fixed node evaluates its three expressions directly. Kinds with no figures return zeros.
std::array<double, 3> rowValues(const Node& row, const Ctx& c) {
    const NodeData& d = row.data();
    switch (d.kind) {
        case NodeKind::damage:
            return damageRow(d, c);
        case NodeKind::variant:
            return variantRow(d, c);
        case NodeKind::loop:
            return loopRow(d, c, nullptr);
        case NodeKind::loopVariant:
            // A loop variant sums its base loop's entries and passes itself as the reacting node.
            return loopRow(d.base->data(), c, &d);
        case NodeKind::fixed:
            return {d.values[0](c), d.values[1](c), d.values[2](c)};
        default:
            return {};
    }
}

void appendRows(const Node& node, const Ctx& c, const PanelEnv& env, BoxView& out, int depth) {
    const NodeData& d = node.data();
    // A hidden node adds no row, and for a tile or a group none of its descendants either.
    if (d.shown && !(*d.shown)(c)) return;
    const Int scale = c.gs.dmgScale();
    switch (d.kind) {
        case NodeKind::damage:
        case NodeKind::loop:
        case NodeKind::variant:
        case NodeKind::loopVariant:
        case NodeKind::fixed: {
            RowView& r = nextRow(out, RowKind::triple, depth);
            appendTitle(r.title, d.title, c, env);
            r.titleColour = d.titleColour;
            std::array<Rgb, 3> colours{};
            if (d.kind == NodeKind::fixed) {
                colours = {d.colours[0], d.colours[1], d.colours[2]};
            } else {
                // Variants and loop variants colour their bars with the shades of their base's
                // element, so a Melt copy's bars match its base row; the title colour is set
                // separately above.
                const NodeData& owner = d.base ? d.base->data() : d;
                colours = elementShades(owner.element(c));
            }
            setTriple(r, rowValues(node, c), colours, scale);
            break;
        }
        case NodeKind::statBar: {
            RowView& r = nextRow(out, RowKind::statBar, depth);
            appendTitle(r.title, d.title, c, env);
            r.valueCount = 1;
            r.values[0] = d.values[0](c);
            r.colours[0] = d.colours[0];
            r.widths[0] = statBarWidth(r.values[0], scale);
            break;
        }
        case NodeKind::textLine: {
            RowView& r = nextRow(out, RowKind::textLine, depth);
            appendTitle(r.title, d.title, c, env);
            r.valueCount = 1;
            r.values[0] = d.values[0](c);
            break;
        }
        case NodeKind::barLine: {
            RowView& r = nextRow(out, RowKind::barLine, depth);
            r.valueCount = 1;
            r.values[0] = d.values[0](c);
            r.colours[0] = d.colours[0];
            // Value over divisor, and when scaled also times the damage scale over 10: a value of
            // 500 with divisor 10 and scale 20 gives a width of 100.
            r.widths[0] = d.scaled ? r.values[0] / d.divisor * static_cast<double>(scale) / 10
                                   : r.values[0] / d.divisor;
            break;
        }
        case NodeKind::reaction: {
            RowView& r = nextRow(out, RowKind::reaction, depth);
            appendTitle(r.title, d.title, c, env);
            r.pairGap = d.pairGap;
            // The pair list only grows; pairCount, reset by nextRow, marks how many entries are in
            // use.
            if (r.pairs.size() < d.pairs.size()) r.pairs.resize(d.pairs.size());
            for (const ReactionPair& p : d.pairs) {
                PairView& v = r.pairs[r.pairCount++];
                v.label.clear();
                appendTitle(v.label, p.label, c, env);
                v.value = p.value(c);
                v.text = numtext::fixed(v.value, 1);
                v.text += p.suffix;
                v.colour = p.colour;
                v.width = v.value / 50;  // reaction bars do not follow the damage scale
            }
            // Only a single pair also fills the row's one value; with several pairs the row has no
            // value of its own.
            r.valueCount = r.pairCount == 1 ? 1 : 0;
            if (r.valueCount == 1) r.values[0] = r.pairs[0].value;
            break;
        }
        case NodeKind::spacer:
            nextRow(out, RowKind::spacer, depth).height = d.height;
            break;
        // The header row sits at index `at`. For a header with one title row and three one-row
        // children, titleRows is 1 and extent is 4.
        case NodeKind::tile: {
            const std::size_t at = out.count;
            nextRow(out, RowKind::tile, depth).startsOpen = d.startsOpen;
            for (const Node& t : d.titleRows) appendRows(t, c, env, out, depth);
            const std::size_t titleEnd = out.count;
            for (const Node& child : d.children) appendRows(child, c, env, out, depth + 1);
            RowView& tileRow = out.rows[at];  // appending may have moved the entries
            tileRow.titleRows = static_cast<int>(titleEnd - at - 1);
            tileRow.extent = out.count - at - 1;
            break;
        }
        // A group adds no row of its own, and its children keep the group's depth.
        case NodeKind::group:
            for (const Node& child : d.children) appendRows(child, c, env, out, depth);
            break;
    }
}

}  // namespace skillpanel
