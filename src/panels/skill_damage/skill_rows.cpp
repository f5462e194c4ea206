/*
 * Implements the builders the row tables are written with. A Title is a list of pieces
 * (translation keys, literal text, numbers, conditional choices and joined pairs) that is rendered
 * later against the state. Sections, Bonuses and Entries are values whose when, bonus and times
 * methods return changed copies. Each Node wraps shared const NodeData, and every modifier copies
 * the data, changes one part and wraps a new node, so a row reused in several places stays as
 * built. The convenience builders compose these pieces: hit rows derive their title and section
 * from one ratio, variants carry their base row's options under a reaction, and heal and shield
 * rows compute their amount from a stat total.
 */
#include "panels/skill_damage/skill_rows.h"

#include <utility>

#include "panels/material_colors.h"
#include "variables/results.h"

namespace skillpanel {

// ---- Titles ----

Title& Title::operator+=(const Title& t) {
    // Appends the other title's pieces after this one's, so concatenation keeps reading order.
    pieces_.insert(pieces_.end(), t.pieces_.begin(), t.pieces_.end());
    return *this;
}

Title& Title::operator+=(const char* text) {
    return *this += literal(text);
}

Title tr(const char* key) {
    Title t;
    // Stores only the key; translation happens when the title is rendered.
    t.pieces_.push_back(
        {Title::Piece::Kind::key, key, std::nullopt, Fmt::shortest, std::nullopt, {}, {}});
    return t;
}

Title literal(const char* text) {
    Title t;
    t.pieces_.push_back(
        {Title::Piece::Kind::text, text, std::nullopt, Fmt::shortest, std::nullopt, {}, {}});
    return t;
}

Title number(const Val& v, Fmt f) {
    Title t;
    // v is evaluated, and formatted with f, at each render rather than here.
    t.pieces_.push_back({Title::Piece::Kind::number, {}, v, f, std::nullopt, {}, {}});
    return t;
}

Title when(const Cond& c, const Title& yes, const Title& no) {
    Title t;
    // Both branches are copied into shared titles, and c picks one at each render.
    t.pieces_.push_back({Title::Piece::Kind::choice,
                         {},
                         std::nullopt,
                         Fmt::shortest,
                         c,
                         std::make_shared<const Title>(yes),
                         std::make_shared<const Title>(no)});
    return t;
}

Title joined(const Title& first, const Title& second) {
    Title t;
    // Holds the "%1 %2" pattern with the two titles as its parts.
    t.pieces_.push_back({Title::Piece::Kind::joined, "%1 %2", std::nullopt, Fmt::shortest,
                         std::nullopt, std::make_shared<const Title>(first),
                         std::make_shared<const Title>(second)});
    return t;
}

// a is taken by value, so the caller's left title is not changed.
Title operator+(Title a, const Title& b) {
    a += b;
    return a;
}

Title operator+(Title a, const char* literalText) {
    a += literalText;
    return a;
}

Title stdTitle(const char* key, const Val& v, const char* ending) {
    // Yields the key, ":(", the value in shortest form, then ending; dec2Title differs only in
    // rounding the value to two decimals.
    return tr(key) + ":(" + shortest(v) + ending;
}

Title dec2Title(const char* key, const Val& v, const char* ending) {
    return tr(key) + ":(" + round2(v) + ending;
}

Title loopTitle(const char* key) {
    // Produces the key, "/", the translated "per loop", then ":".
    return tr(key) + "/" + tr("per loop") + ":";
}

// ---- Parts of a hit ----

Section Section::when(const Cond& c) const {
    Section s = *this;
    // Conditions accumulate: calling when twice requires both conditions.
    s.present = present ? *present && c : c;
    return s;
}

Section atk(const Val& ratio) {
    // A scaling part with no condition of its own; def, hp and em differ only in the stat kind.
    return {ratio, ScalingKind::allatk, std::nullopt};
}
Section def(const Val& ratio) {
    return {ratio, ScalingKind::alldef, std::nullopt};
}
Section hp(const Val& ratio) {
    return {ratio, ScalingKind::allHP, std::nullopt};
}
Section em(const Val& ratio) {
    return {ratio, ScalingKind::allEM, std::nullopt};
}
Section flat(const Val& amount) {
    // A flat part: the amount stands where a ratio would and is tagged fix.
    return {amount, ScalingKind::fix, std::nullopt};
}

Bonus Bonus::when(const Cond& c) const {
    Bonus b = *this;
    b.present = present ? *present && c : c;
    return b;
}

Entry entry(Sections s) {
    Entry e;
    e.sections = std::move(s);
    return e;
}

Entry Entry::bonus(Bonuses b) const {
    Entry e = *this;
    // Replaces any earlier bonuses rather than adding to them; ignoreReactionWhen and times also
    // replace.
    e.bonuses = std::move(b);
    return e;
}

Entry Entry::ignoreReactionWhen(const Cond& c) const {
    Entry e = *this;
    e.ignoreReaction = c;
    return e;
}

Entry Entry::times(const Val& n) const {
    Entry e = *this;
    e.count = n;
    return e;
}

Entry Entry::when(const Cond& c) const {
    Entry e = *this;
    e.present = present ? *present && c : c;
    return e;
}

// ---- Rows ----

namespace {
Node make(NodeData d) {
    return Node(std::make_shared<const NodeData>(std::move(d)));
}
}  // namespace

NodeKind Node::kind() const {
    return d_->kind;
}

template <class F>
Node Node::with(F change) const {
    // Copies the data and applies the change to the copy, leaving the original node and anyone
    // sharing it untouched.
    NodeData d = *d_;
    change(d);
    return make(std::move(d));
}

Node Node::when(const Cond& c) const {
    // Accumulates with && like the Section and Entry versions.
    return with([&](NodeData& d) { d.shown = d.shown ? *d.shown && c : c; });
}
Node Node::colour(Rgb titleColour) const {
    return with([&](NodeData& d) { d.titleColour = titleColour; });
}
Node Node::title(Title t) const {
    return with([&](NodeData& d) { d.title = std::move(t); });
}
Node Node::bonus(Bonuses b) const {
    return with([&](NodeData& d) {
        d.bonuses = std::move(b);
        // ownBonuses records that this node sets its own bonuses instead of taking them from
        // elsewhere.
        d.ownBonuses = true;
    });
}
Node Node::factor(const Val& f) const {
    return with([&](NodeData& d) { d.factor = f; });
}
Node Node::critDamage(const Val& v) const {
    return with([&](NodeData& d) {
        d.critDamage = v;
        // critDamage, critRate and ignoreDef all set the single ownOptions flag.
        d.ownOptions = true;
    });
}
Node Node::critRate(const Val& v) const {
    return with([&](NodeData& d) {
        d.critRate = v;
        d.ownOptions = true;
    });
}
Node Node::ignoreDef(const Val& v) const {
    return with([&](NodeData& d) {
        d.ignoreDef = v;
        d.ownOptions = true;
    });
}
Node Node::kind(AttackKind k) const {
    return with([&](NodeData& d) {
        d.attack = k;
        d.ownKind = true;
    });
}
Node Node::sections(Sections s) const {
    return with([&](NodeData& d) {
        d.sections = std::move(s);
        d.ownSections = true;
    });
}
Node Node::open() const {
    return with([&](NodeData& d) { d.startsOpen = true; });
}

Node damage(Title t, Sections s, Elem e, AttackKind k) {
    NodeData d;
    d.kind = NodeKind::damage;
    d.title = std::move(t);
    d.sections = std::move(s);
    d.element = std::move(e);
    d.attack = k;
    return make(std::move(d));
}

Node hit(const char* key, const Val& ratio, Elem e, AttackKind k, const char* ending) {
    // One ratio feeds both the title and the atk section, so the displayed percentage and the
    // computed damage use the same figure.
    return damage(stdTitle(key, ratio, ending), {atk(ratio)}, std::move(e), k);
}

Node hitDec2(const char* key, const Val& ratio, Elem e, AttackKind k, const char* ending) {
    return damage(dec2Title(key, ratio, ending), {atk(ratio)}, std::move(e), k);
}

Node loop(Title t, std::vector<Entry> entries, Elem e, AttackKind k) {
    NodeData d;
    d.kind = NodeKind::loop;
    d.title = std::move(t);
    d.entries = std::move(entries);
    d.element = std::move(e);
    d.attack = k;
    return make(std::move(d));
}

Val reactionMult(Reaction r) {
    // Any reaction other than melt reads vaporizemult.
    return r == Reaction::melt ? Val(&Results::meltmult) : Val(&Results::vaporizemult);
}

const char* reactionKey(Reaction r) {
    return r == Reaction::melt ? "Melt" : "Vaporize";
}

Title reactionTitle(Reaction r, double k, const char* ending) {
    // The shown figure is k times the multiplier, to one decimal; for example, 1.5 × 1.2 shows
    // 1.8.
    return tr(reactionKey(r)) + ":(" + d1(Val(k) * reactionMult(r)) + ending;
}

namespace {
// A row under a reaction, titled "Melt:(…%)" in red.
NodeData reacting(NodeKind kind, const Node& base, Reaction r, double k) {
    NodeData d;
    d.kind = kind;
    d.title = reactionTitle(r, k);
    d.titleColour = mc::red;
    // The row under the reaction keeps its base, which supplies what the variant does not set
    // itself.
    d.base = base;
    d.reaction = r;
    d.k = k;
    return d;
}
}  // namespace

Node variant(const Node& row, Reaction r, double k) {
    NodeData d = reacting(NodeKind::variant, row, r, k);
    // What the row passes; a variant that departs from it overrides these (and is marked).
    const NodeData& b = row.data();
    // The base's attack kind, bonuses and crit and defence options are copied without setting the
    // own* flags; modifiers applied later replace them and set those flags.
    d.attack = b.attack;
    d.bonuses = b.bonuses;
    d.critDamage = b.critDamage;
    d.critRate = b.critRate;
    d.ignoreDef = b.ignoreDef;
    return make(std::move(d));
}

Node loopVariant(const Node& loopRow, Reaction r, double k, std::vector<int> entries) {
    NodeData d = reacting(NodeKind::loopVariant, loopRow, r, k);
    // The indexes of the loop's entries that this reaction variant covers.
    d.reactingEntries = std::move(entries);
    return make(std::move(d));
}

Node fixedRow(Title t, const Val& nc, const Val& exp, const Val& crit, Rgb c1, Rgb c2, Rgb c3) {
    NodeData d;
    d.kind = NodeKind::fixed;
    d.title = std::move(t);
    // The three figures and their colours are given directly rather than computed by the damage
    // formula.
    d.values = {nc, exp, crit};
    d.colours = {c1, c2, c3};
    return make(std::move(d));
}

Node statBar(Title t, const Val& value, Rgb colour) {
    NodeData d;
    d.kind = NodeKind::statBar;
    d.title = std::move(t);
    d.values = {value};
    d.colours = {colour};
    return make(std::move(d));
}

Val healed(const Val& raw) {
    // raw × (1 + healing bonus/100 + incoming healing bonus/100). For example, 1000 with bonuses
    // of 20 and 10 gives 1300.
    return raw *
           (Val(1) + Val(&Results::healingbonus) / 100 + Val(&Results::incominghealingbonus) / 100);
}

Node healRow(const char* key, const Val& raw, const Title& detail) {
    const Val amount = healed(raw);
    // The title and the bar both use the amount after bonuses, while shieldRow uses raw unchanged.
    return statBar(tr(key) + ":" + d2(amount) + detail, amount, mc::greenAccent400);
}

Node shieldRow(const char* key, const Val& raw, const Title& detail) {
    return statBar(tr(key) + ":" + d2(raw) + detail, raw, mc::grey900);
}

namespace {
Val totalOf(ScalingKind k) {
    switch (k) {
        case ScalingKind::allatk:
            return &Results::totalatk;
        case ScalingKind::alldef:
            return &Results::totaldef;
        case ScalingKind::allHP:
            return &Results::totalhp;
        case ScalingKind::allEM:
            return &Results::totalem;
        case ScalingKind::fix:
        case ScalingKind::other:
            break;
    }
    // Returning 100 makes ratio × 100 / 100 equal the ratio, so a flat part of 500 contributes
    // 500.
    return 100;  // a flat part counts as itself
}

const char* statWord(ScalingKind k) {
    switch (k) {
        case ScalingKind::allatk:
            return "%ATK+";
        case ScalingKind::alldef:
            return "%DEF+";
        case ScalingKind::allHP:
            return "%HP+";
        case ScalingKind::allEM:
            return "%EM+";
        case ScalingKind::fix:
        case ScalingKind::other:
            break;
    }
    return "+";
}
}  // namespace

Val statAmount(const Section& part, const Val& flat) {
    // Example: ratio 10 on allatk with totalatk 2000 and flat 300 gives 10 × 2000 / 100 + 300 =
    // 500.
    return part.ratio * totalOf(part.kind) / 100 + flat;
}

Title statDetail(const Section& part, const Val& flat, const char* ending) {
    // Reads like "(10%ATK+300" followed by ending; a flat part reads "(500+…".
    return literal("(") + shortest(part.ratio) + statWord(part.kind) + shortest(flat) + ending;
}

Node healRow(const char* key, const Section& part, const Val& flat) {
    return healRow(key, statAmount(part, flat), statDetail(part, flat));
}

Node shieldRow(const char* key, const Section& part, const Val& flat) {
    return shieldRow(key, statAmount(part, flat), statDetail(part, flat));
}

Node textLine(Title t, const Val& value) {
    NodeData d;
    d.kind = NodeKind::textLine;
    d.title = std::move(t);
    d.values = {value};
    return make(std::move(d));
}

Node barLine(const Val& value, Rgb colour, double divisor, bool scaled) {
    NodeData d;
    d.kind = NodeKind::barLine;
    d.values = {value};
    d.colours = {colour};
    d.divisor = divisor;
    // The divisor and scaled flag are only stored here for the evaluator.
    d.scaled = scaled;
    return make(std::move(d));
}

Node reactionRow(Title label, std::vector<ReactionPair> pairs, int pairGap) {
    NodeData d;
    d.kind = NodeKind::reaction;
    d.title = std::move(label);
    d.pairs = std::move(pairs);
    d.pairGap = pairGap;
    return make(std::move(d));
}

Node spacer(int height) {
    NodeData d;
    d.kind = NodeKind::spacer;
    d.height = height;
    return make(std::move(d));
}

Node tile(const Node& titleRow, std::vector<Node> children) {
    // The single-title form of the vector overload below.
    return tile(std::vector<Node>{titleRow}, std::move(children));
}

Node tile(std::vector<Node> titleRows, std::vector<Node> children) {
    NodeData d;
    d.kind = NodeKind::tile;
    d.titleRows = std::move(titleRows);
    d.children = std::move(children);
    return make(std::move(d));
}

Node group(std::vector<Node> children) {
    NodeData d;
    d.kind = NodeKind::group;
    d.children = std::move(children);
    return make(std::move(d));
}

Node spaced(std::vector<Node> rows) {
    std::vector<Node> out;
    out.reserve(rows.size() * 2);
    for (Node& r : rows) {
        out.push_back(std::move(r));
        // A spacer follows every row, including the last one, so three rows become six children.
        out.push_back(spacer());
    }
    return group(std::move(out));
}

Node variantTile(const Node& row, std::vector<Node> variants) {
    // The base row becomes the tile's title, and its variants sit under it, spaced.
    return tile(row, {spaced(std::move(variants))});
}

Val hitRatio(int n) {
    switch (n) {
        case 1:
            return &Results::hit1ratio;
        case 2:
            return &Results::hit2ratio;
        case 3:
            return &Results::hit3ratio;
        case 4:
            return &Results::hit4ratio;
        case 5:
            return &Results::hit5ratio;
        // Any n outside 1 to 5, such as 0 or 9, reads hit6ratio.
        default:
            return &Results::hit6ratio;
    }
}

std::vector<Entry> hitEntries(std::initializer_list<int> hits, const Sections& extra) {
    std::vector<Entry> out;
    out.reserve(hits.size());
    for (int n : hits) {
        // Each hit gets its own atk section, followed by a copy of the shared extra sections.
        Sections s{atk(hitRatio(n))};
        s.insert(s.end(), extra.begin(), extra.end());
        out.push_back(entry(std::move(s)));
    }
    return out;
}

Node normalLoop(std::initializer_list<int> hits, Elem e, const Sections& extra) {
    return loop(loopTitle(), hitEntries(hits, extra), std::move(e), normal);
}

const char* hitKey(int n) {
    constexpr const char* kHitKeys[6] = {"1-Hit Damage", "2-Hit Damage", "3-Hit Damage",
                                         "4-Hit Damage", "5-Hit Damage", "6-Hit Damage"};
    // Clamps out-of-range numbers: 0 gives "1-Hit Damage" and 9 gives "6-Hit Damage".
    return kHitKeys[n < 1 ? 0 : n > 6 ? 5 : n - 1];
}

Node normalHit(int n, Elem e, const char* ending) {
    // Clamps before both lookups so the title and ratio agree: n = 0 gives hit 1, whereas
    // hitRatio(0) alone would read hit6ratio.
    const int i = n < 1 ? 1 : n > 6 ? 6 : n;
    return hit(hitKey(i), hitRatio(i), std::move(e), normal, ending);
}

Node chargedHit(Elem e, const char* ending) {
    // Uses the two-decimal title, unlike the other charged rows, which show the shortest form.
    return damage(dec2Title("Charged Attack Damage", &Results::chargedatkratio, ending),
                  {atk(&Results::chargedatkratio)}, std::move(e), charged);
}

Node chargedSpinning(Elem e) {
    return hit("Charged Attack Spinning Damage", &Results::chargedatkcyclicratio, std::move(e),
               charged);
}

Node chargedFinal(Elem e) {
    return hit("Charged Attack Final Damage", &Results::chargedatkfinalratio, std::move(e),
               charged);
}

Node aimShot() {
    // Always physical and of the normal attack kind, whatever the character's element.
    return hit("Aim Shoot Damage", &Results::aimshotratio, physical, normal);
}

Node plungeHit(Elem e) {
    return hit("Plunge Damage", &Results::plungeratio, std::move(e), plunge);
}

Node lowPlunge(Elem e) {
    return hit("Low Plunge Damage", &Results::lowplungeratio, std::move(e), plunge);
}

Node highPlunge(Elem e) {
    return hit("High Plunge Damage", &Results::highplungeratio, std::move(e), plunge);
}

}  // namespace skillpanel
