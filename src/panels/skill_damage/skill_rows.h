#pragma once
// The vocabulary of the skill damage panel: every row of every box is a descriptor built from
// these pieces, and one evaluator (skill_eval.h) turns descriptors and the current state into
// rows of text, values, colours and bar widths. No widget code and no Qt here.
//
// Row kinds
//   damage(title, sections, element, kind)    one hit through the damage formula; modifiers
//                                            .bonus({...}) .factor(v) .critDamage(v)
//                                            .critRate(v) .ignoreDef(v) .colour(rgb)
//   hit(key, ratio, element, kind[, ending])  the common damage row: standard title of `ratio`,
//                                            one ATK section of `ratio`
//   hitDec2(key, ratio, element, kind[, ending])  the same with the two-decimal title
//   loop(title, {entry(...)...}, element, kind)  the sum of several hits; entry(sections)
//                                            .bonus({...}) .ignoringReaction()
//                                            .ignoreReactionWhen(c) .times(n) .when(c);
//                                            hitEntries({1, 2, 3, 4, 4, 5}) one entry per strike
//                                            of the normal attack string
//   melt(row, k) / vaporize(row, k)          a reaction variant of a damage row: the row's
//                                            sections, element, kind, bonuses and options, times
//                                            k × the reaction multiplier / 100. A variant that
//                                            departs from its row says so: .kind(), .bonus(),
//                                            .sections(), .critDamage()...; those are the only
//                                            variants that do not equal row × factor (the test
//                                            over all descriptors lists them); .title() and
//                                            .colour() change only what it looks like
//   loopVariant(loop, reaction, k[, {i...}])  a loop whose entries i (all when none) count
//                                            k × the reaction multiplier / 100
//   fixedRow(title, nc, exp, crit, c500, c700, c900)   three figures computed elsewhere
//   statBar(title, value, colour)            a healing or shield amount: one bar
//   healRow(key, raw, detail) / shieldRow(key, raw, detail)   "key:" the amount to two decimals
//                                            and `detail`, with its bar: a heal counts the
//                                            healing bonuses (healed(raw)), a shield is raw
//   healRow(key, part, flat) / shieldRow(…)  the same with statAmount(part, flat) and the
//                                            detail "(r%DEF+f)" (statDetail)
//   textLine(title, value) / barLine(value, colour[, divisor, scaled])   a label and a bar
//                                            drawn apart (no sideways scroll)
//   reactionRow(title, {pair...})            a transformative reaction: label, "DMG:" lines
//   spacer([height])                         an empty gap, 10 pixels unless given
// Grouping
//   tile(titleRow, {children...})            an expandable tile (.open(): starts open); the
//                                            title may be several rows: tile({a, spacer(), b}, …)
//   variantTile(row, {variants...})          tile(row, spaced({variants...}))
//   group({...}) / spaced({...})             rows under one condition / each followed by a spacer
// Every node takes .when(cond): it (and everything in it) shows only while cond holds.
//
// Titles are pieces joined with nothing between them: tr("key") is translated, a "literal"
// after `+` is not, numbers take a format: shortest(v) (31.73, 100.0), d1(v) (one decimal),
// d2(v), whole(v) (80), round2(v) / round1(v) (rounded, then shortest), when(c, a, b).
// joined(a, b) is two names as one phrase, placed by the translation of "%1 %2" (a blank between
// them in English, none in Chinese and Japanese): "Physical Normal Attack Damage",
// "物理普通攻击伤害". stdTitle(key, v[, ending]) is the standard "key:(v%)", dec2Title the
// two-decimal one, loopTitle() "Normal Attack Damage/per loop:", reactionTitle(r, k[, ending])
// "Melt:(186.3%)". Sections: atk(v), def(v), hp(v), em(v), flat(v), each .when(c) for an empty slot
// while c does not hold; a bonus list takes figures ({40}, {&Results::amosdmgbonus}) and
// Bonus(v).when(c).
//
// Example: a variant tile of a cryo charged shot whose Melt child passes "other", and a Bloom
// row with an extra DMG bonus:
//
//     const Node shot = hit("Charged Aim Shoot Damage", &Results::ganyuchargedaimshootdmgratio,
//                           cryo, charged);
//     const Node bloom = hit("Frostflake Bloom", &Results::ganyufrostflakearrowbloomdmgratio,
//                            cryo, charged).bonus({&Results::amosdmgbonus});
//     group({tile(shot, {melt(shot, 1.5).kind(other), spaced({normalHit(1, physical)})}),
//            variantTile(bloom, {melt(bloom, 1.5).bonus({})})});
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "panels/skill_damage/skill_expr.h"
#include "utils/base_section_item.h"
#include "utils/element_type.h"

namespace skillpanel {

inline constexpr DmgElement physical = DmgElement::physical;
inline constexpr DmgElement cryo = DmgElement::cryo;
inline constexpr DmgElement pyro = DmgElement::pyro;
inline constexpr DmgElement hydro = DmgElement::hydro;
inline constexpr DmgElement electro = DmgElement::electro;
inline constexpr DmgElement anemo = DmgElement::anemo;
inline constexpr DmgElement geo = DmgElement::geo;
inline constexpr DmgElement dendro = DmgElement::dendro;

inline constexpr AttackKind normal = AttackKind::normal;
inline constexpr AttackKind charged = AttackKind::charged;
inline constexpr AttackKind plunge = AttackKind::plunge;
inline constexpr AttackKind skill = AttackKind::skill;
inline constexpr AttackKind burst = AttackKind::burst;
inline constexpr AttackKind other = AttackKind::other;

// ---- Titles ----

enum class Fmt : std::uint8_t {
    shortest,  // shortest round-trip text, ".0" when whole
    d1,        // exactly one decimal
    d2,        // exactly two decimals
    whole,     // an integer, no point
    round2,    // rounded to two decimals, read back, then shortest
    round1,    // rounded to one decimal, read back, then shortest
};

class Title {
  public:
    struct Piece;
    Title() = default;
    const std::vector<Piece>& pieces() const { return pieces_; }
    Title& operator+=(const Title& t);
    Title& operator+=(const char* literal);

  private:
    std::vector<Piece> pieces_;
    friend Title tr(const char* key);
    friend Title literal(const char* text);
    friend Title number(const Val& v, Fmt f);
    friend Title when(const Cond& c, const Title& yes, const Title& no);
    friend Title joined(const Title& first, const Title& second);
};

struct Title::Piece {
    // joined: `text` is the key of the pattern, `yes` fills its %1 and `no` its %2.
    enum class Kind : std::uint8_t { key, text, number, choice, joined };
    Kind kind = Kind::text;
    std::string text;  // key or literal
    std::optional<Val> value;
    Fmt fmt = Fmt::shortest;
    std::optional<Cond> cond;
    std::shared_ptr<const Title> yes, no;
};

Title tr(const char* key);          // a translation key
Title literal(const char* text);    // a text shown as written
Title number(const Val& v, Fmt f);  // a figure in a format
Title joined(const Title& first, const Title& second);  // two names as one phrase
inline Title shortest(const Val& v) {
    return number(v, Fmt::shortest);
}
inline Title d1(const Val& v) {
    return number(v, Fmt::d1);
}
inline Title d2(const Val& v) {
    return number(v, Fmt::d2);
}
inline Title whole(const Val& v) {
    return number(v, Fmt::whole);
}
inline Title round2(const Val& v) {
    return number(v, Fmt::round2);
}
inline Title round1(const Val& v) {
    return number(v, Fmt::round1);
}
Title when(const Cond& c, const Title& yes, const Title& no = {});
Title operator+(Title a, const Title& b);
Title operator+(Title a, const char* literalText);

// key ":(" v "%)", or `ending` in place of "%)".
Title stdTitle(const char* key, const Val& v, const char* ending = "%)");
// The same with v rounded to two decimals and printed shortest (129.53, 240.5, 130.0).
Title dec2Title(const char* key, const Val& v, const char* ending = "%)");
// key "/" "per loop" ":", no number.
Title loopTitle(const char* key = "Normal Attack Damage");
// A reaction variant's title: "Melt:(186.3%)", k × the reaction multiplier to one decimal;
// `ending` in place of "%)".
enum class Reaction : std::uint8_t { melt, vaporize };
Title reactionTitle(Reaction r, double k, const char* ending = "%)");

// ---- Parts of a hit ----

// One term of a hit's base value; .when(c) makes it an empty slot while c does not hold.
struct Section {
    Val ratio;
    ScalingKind kind;
    std::optional<Cond> present;
    Section when(const Cond& c) const;
};
Section atk(const Val& ratio);
Section def(const Val& ratio);
Section hp(const Val& ratio);
Section em(const Val& ratio);
Section flat(const Val& amount);
using Sections = std::vector<Section>;

// One extra DMG bonus in percent points; .when(c) makes it an empty slot.
struct Bonus {
    template <class T>
    requires std::is_constructible_v<Val, T> Bonus(T&& v)
        : value(std::forward<T>(v)) {}  // NOLINT: anything a Val is made from
    Val value;
    std::optional<Cond> present;
    Bonus when(const Cond& c) const;
};
using Bonuses = std::vector<Bonus>;

// One hit of a loop row: sections, extra bonuses, whether it leaves out the aggravate and spread
// additions, and how often it counts.
struct Entry {
    Sections sections;
    Bonuses bonuses;
    Cond ignoreReaction = never();
    Val count = 1;
    std::optional<Cond> present;

    Entry bonus(Bonuses b) const;
    Entry ignoreReactionWhen(const Cond& c) const;
    Entry ignoringReaction() const { return ignoreReactionWhen(always()); }
    Entry times(const Val& n) const;
    Entry when(const Cond& c) const;
};
Entry entry(Sections s);

// One reaction line of the reactions box: "DMG:" (or "DMG on Cryo:") and a value with its bar.
struct ReactionPair {
    Title label;
    Val value;
    Rgb colour;
    const char* suffix = "";  // after the value text (" × 2")
};

// ---- Rows ----

enum class NodeKind : std::uint8_t {
    damage,
    loop,
    variant,
    loopVariant,
    fixed,
    statBar,
    textLine,
    barLine,
    reaction,
    spacer,
    tile,
    group,
};

struct NodeData;

// A descriptor: a row or a group of rows. Copies share the descriptor, so a variant knows the very
// row it varies. Modifiers return a changed copy.
class Node {
  public:
    explicit Node(std::shared_ptr<const NodeData> d) : d_(std::move(d)) {}
    const NodeData& data() const { return *d_; }
    NodeKind kind() const;
    bool sameAs(const Node& other) const { return d_ == other.d_; }

    Node when(const Cond& c) const;  // shown only while c (and any earlier condition) holds
    Node colour(Rgb titleColour) const;
    Node title(Title t) const;
    Node bonus(Bonuses b) const;
    Node factor(const Val& f) const;
    Node critDamage(const Val& v) const;  // the row's own extra crit damage (alonebonusCD)
    Node critRate(const Val& v) const;    // the row's own extra crit rate (alonebonusCR)
    Node ignoreDef(const Val& v) const;   // percent of the enemy's DEF the hit ignores
    Node kind(AttackKind k) const;        // a variant's kind other than its row's
    Node sections(Sections s) const;      // a variant's sections other than its row's
    Node open() const;                    // a tile that starts open

  private:
    template <class F>
    Node with(F change) const;
    std::shared_ptr<const NodeData> d_;
};

struct NodeData {
    NodeKind kind = NodeKind::spacer;
    std::optional<Cond> shown;
    Title title;
    Rgb titleColour = 0xFF000000;

    // damage, loop, variant
    Sections sections;
    Bonuses bonuses;
    Elem element = DmgElement::none;
    AttackKind attack = AttackKind::other;
    Val factor = 1;
    Val critDamage = 0;
    Val critRate = 0;
    Val ignoreDef = 0;
    std::vector<Entry> entries;

    // variant, loopVariant: the row varied and what this one sets itself
    std::optional<Node> base;
    Reaction reaction = Reaction::melt;
    double k = 1;
    std::vector<int> reactingEntries;  // loopVariant; empty: all
    bool ownKind = false, ownBonuses = false, ownSections = false, ownOptions = false;

    // fixed, statBar, textLine, barLine, reaction
    std::vector<Val> values;
    std::vector<Rgb> colours;
    double divisor = 50;
    bool scaled = true;  // the bar follows the damage scale
    std::vector<ReactionPair> pairs;
    int pairGap = 5;

    int height = 10;  // spacer

    // tile, group
    std::vector<Node> titleRows;
    std::vector<Node> children;
    bool startsOpen = false;
};

Node damage(Title t, Sections s, Elem e, AttackKind k);
Node hit(const char* key, const Val& ratio, Elem e, AttackKind k, const char* ending = "%)");
Node loop(Title t, std::vector<Entry> entries, Elem e, AttackKind k);
Node variant(const Node& row, Reaction r, double k);
inline Node melt(const Node& row, double k) {
    return variant(row, Reaction::melt, k);
}
inline Node vaporize(const Node& row, double k) {
    return variant(row, Reaction::vaporize, k);
}
Node loopVariant(const Node& loopRow, Reaction r, double k, std::vector<int> entries = {});
Node fixedRow(Title t, const Val& nc, const Val& exp, const Val& crit, Rgb c1, Rgb c2, Rgb c3);
Node statBar(Title t, const Val& value, Rgb colour);
// A heal's amount: raw × (1 + healingbonus / 100 + incominghealingbonus / 100), the two bonuses
// added.
Val healed(const Val& raw);
// A healing or shield line: key ":" the amount with exactly two decimals, then `detail`
// ("(4%HP)"), and one bar of the amount: healed(raw) in green accent 400 for a heal, the raw
// absorption in grey 900 for a shield.
Node healRow(const char* key, const Val& raw, const Title& detail);
Node shieldRow(const char* key, const Val& raw, const Title& detail);
// `part` percent of its statistic (total ATK, DEF, HP or EM) plus `flat`: ratio × stat / 100 +
// flat. Its detail "(r%DEF+f)", `ending` in place of ")": the statistic's word ("%ATK+",
// "%DEF+", "%HP+", "%EM+") follows the part's kind, the numbers print shortest.
Val statAmount(const Section& part, const Val& flat);
Title statDetail(const Section& part, const Val& flat, const char* ending = ")");
// The usual lines: healRow(key, statAmount(part, flat), statDetail(part, flat)); shieldRow alike.
Node healRow(const char* key, const Section& part, const Val& flat);
Node shieldRow(const char* key, const Section& part, const Val& flat);
Node textLine(Title t, const Val& value);
Node barLine(const Val& value, Rgb colour, double divisor = 50, bool scaled = true);
Node reactionRow(Title label, std::vector<ReactionPair> pairs, int pairGap = 5);
Node spacer(int height = 10);
Node tile(const Node& titleRow, std::vector<Node> children);
Node tile(std::vector<Node> titleRows, std::vector<Node> children);
Node group(std::vector<Node> children);
Node spaced(std::vector<Node> rows);
Node variantTile(const Node& row, std::vector<Node> variants);

// The rows every character has in some form.
Node normalHit(int n, Elem e, const char* ending = "%)");  // "n-Hit Damage", hit n, "normal"
// "Charged Attack Damage" with the two-decimal title of chargedatkratio, "charged".
Node chargedHit(Elem e, const char* ending = "%)");
Node aimShot();          // "Aim Shoot Damage", physical
Node plungeHit(Elem e);  // "Plunge Damage"
Node lowPlunge(Elem e);
Node highPlunge(Elem e);
// A claymore's charged attack: "Charged Attack Spinning Damage" (chargedatkcyclicratio) and
// "Charged Attack Final Damage" (chargedatkfinalratio), "charged".
Node chargedSpinning(Elem e);
Node chargedFinal(Elem e);
// hit n's multiplier (hit1ratio … hit6ratio) and label ("1-Hit Damage" … "6-Hit Damage").
Val hitRatio(int n);
const char* hitKey(int n);
// hit() with the two-decimal title: "Lightfall Sword:(240.5%)".
Node hitDec2(const char* key, const Val& ratio, Elem e, AttackKind k, const char* ending = "%)");
// One loop entry per strike of a normal attack string, in order: hit n's multiplier on ATK, then
// `extra` (hitEntries({1, 2, 3, 4, 4, 5}) counts the fourth hit twice).
std::vector<Entry> hitEntries(std::initializer_list<int> hits, const Sections& extra = {});
// "Normal Attack Damage/per loop:", the "normal" loop of hitEntries(hits, extra).
Node normalLoop(std::initializer_list<int> hits, Elem e, const Sections& extra = {});

// The multiplier of a reaction in percent (meltmult, vaporizemult) and the key of its name.
Val reactionMult(Reaction r);
const char* reactionKey(Reaction r);

}  // namespace skillpanel
