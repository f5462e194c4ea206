// The party tile: elemental resonance, what other party members bring (one row per member, with
// the member's own statistic typed into a field) and the team effects of a few weapons and of
// Song of Days Past. The typed values live in the stored field texts, which the build record
// reader also fills.
#include "calculator/options_controls.h"
#include "calculator/options_table_builders.h"

using namespace optbuild;

namespace {

// Builds one Dendro-tinted switch chip on `var` whose label reads "2 Dendro: EM" followed by
// `amount`; the couplings are passed through to sw, so a tap also writes the variables they name.
ControlDesc dendroChip(const char* amount, const char* var, std::vector<Coupling> couplings) {
    return tinted(Tint::Dendro,
                  sw({K("2 Dendro"), A(": "), K("EM"), A(amount)}, var, std::move(couplings)));
}
// A caption and a drop-down over the talent levels 1 .. 13.
Line level(const char* key, const char* var) {
    // The drop-down gets the range {1, 13, 12}: first, last and, as third field, last − first.
    return captionedDropDown({K(key), A(":")}, var, 1, 13);
}
// A switch chip on `var`, tinted by element or theme and labelled by the single caption piece
// `key`; with the default empty couplings a tap writes no other variable.
ControlDesc member(Tint tint, const char* key, const char* var,
                   std::vector<Coupling> couplings = {}) {
    return tinted(tint, sw({K(key)}, var, std::move(couplings)));
}
// The caption gets a trailing colon; `stored` names the stored field text the box shows and
// `digits` caps how many digits it takes, e.g. five for an HP value, three for a small base ATK.
ControlDesc field(const char* key, const char* var, int digits, const char* stored) {
    return numberField({K(key), A(":")}, var, digits, stored);
}
// A member's row: its controls in one wrapping line, shown while `when` holds (always: null).
ControlGroup row(const char* id, Line controls, bool (*when)(Ctx) = nullptr) {
    // A Rows group holding exactly one line, so all of a member's controls sit in that one line
    // and wrap there.
    ControlGroup g{id, ControlGroup::Rows, {std::move(controls)}};
    // The baizhu and raiden rows pass a predicate that compares the current character id with a
    // fixed id string; every other row leaves it null.
    g.when = when;
    return g;
}

std::string daysPastBonus(Ctx c) {
    // The DMG figure is 8% of the healing slider value, printed with no decimals: 15000 healing
    // gives 1200, 0 gives 0.
    return fixed(static_cast<double>(c.s.daypasthealing) * 0.08, 0);
}

}  // namespace

// All resonance chips sit in the one row; the function-local static is built on the first call,
// and the returned reference stays valid for the rest of the run.
const std::vector<ControlGroup>& resonanceGroups() {
    // Turning the base Dendro chip off also turns both further tiers off (OffWithIt), and turning
    // either tier on turns the base chip on (OnWithIt); the two tiers carry no coupling to each
    // other.
    static const std::vector<ControlGroup> table{row(
        "resonance",
        {tinted(Tint::Pyro, sw({K("2 Pyro"), A(": "), K("ATK"), A(" + 25%")}, "pyro2On")),
         tinted(Tint::Hydro, sw({K("2 Hydro"), A(": "), K("HP"), A(" + 25%")}, "hydro2On")),
         tinted(Tint::Cryo, sw({K("2 Cryo"), A(": "), K("Crit Rate"), A(" +15%")}, "cryo2On")),
         tinted(Tint::Geo,
                sw({K("2 Geo"), A(": "), K("DMG"), A(" +15% "), K("Enemy GEO res"), A(" -20%")},
                   "geo2On")),
         // A further Dendro tier is on only while the base tier is.
         dendroChip(" + 50", "dendro2On",
                    {{Coupling::OffWithIt, "dendro2p1On"}, {Coupling::OffWithIt, "dendro2p2On"}}),
         dendroChip(" + 20", "dendro2p1On", {{Coupling::OnWithIt, "dendro2On"}}),
         dendroChip(" + 30", "dendro2p2On", {{Coupling::OnWithIt, "dendro2On"}})})};
    return table;
}

// Thirteen rows in display order: first the effects any member brings, then one row per named
// member. line() flattens each member's chips, number fields and caption/drop-down pairs into that
// row's single wrapping line, in the order given.
const std::vector<ControlGroup>& partyMemberGroups() {
    // The drop-downs other than talent levels have their own ranges: Yun Jin's party element types
    // 1 .. 4, Xianyun's talent stack 1 .. 4, Mika's talent stack 1 .. 5.
    static const std::vector<ControlGroup> table{
        row("anyMember",
            {member(Tint::Geo, "Zhongli(skill):Enemy All res - 20%", "zhonglieOn"),
             member(Tint::Anemo, "Viridescent Venerer:Enemy Pyro/Electro/Hydro/Cryo res - 40%",
                    "vsetOn"),
             member(Tint::Dendro, "Deepwood Memories:Enemy Dendro res - 30%", "deepwood4On"),
             member(Tint::Cryo, "Superconduct:Enemy Physical res - 40%", "superconductOn"),
             member(Tint::Theme, "Tenacity4: ATK +20%", "tena4pOn"),
             member(Tint::Theme, "Noblesse Oblige 4: ATK +20%", "nob4pOn"),
             member(Tint::Dendro, "Nahida C2(Bloom)", "nahidaconstellation2On2"),
             member(Tint::Dendro, "Nahida C2(Quicken)", "nahidaconstellation2On1")}),
        row("bennet",
            line({{member(Tint::Pyro, "Bennet(burst)", "bennetqOn"),
                   member(Tint::Pyro, "Bennet(C1)", "bennetc1On"),
                   field("Bennet Basic atk", "bennetbasicatk", 4, "bennetBasicAtkController")},
                  level("Bennet Burst lv", "bennetqlv")})),
        row("kujo", line({{member(Tint::Electro, "Kujo(skill)", "kujoeOn"),
                           field("Kujo Basic atk", "kujobasicatk", 3, "kujoBasicAtkController")},
                          level("Kujo Skill lv", "kujoelv"),
                          {member(Tint::Electro, "Kujo(C6)", "kujouc6On")}})),
        row("kazuha", {member(Tint::Anemo, "Kazuha(talent)", "kazuhatOn"),
                       field("Kazuha EM", "kazuhaem", 4, "kazuhaEmController")}),
        // Hidden while Baizhu himself is the character: his own tile has the switch then.
        row("baizhu",
            {member(Tint::Dendro, "Baizhu(talent)", "allthingsareoftheearthOn"),
             field("Baizhu HP", "baizhuhp", 5, "baizhuHpController")},
            [](Ctx c) { return c.s.currentcharacter != "10000082"; }),
        row("mona", line({{member(Tint::Hydro, "Mona(burst)", "monaqOn")},
                          level("Mona Burst lv", "monaqlv")})),
        row("raiden",
            line({{member(Tint::Electro, "Raiden(skill)", "raideneOn")},
                  level("Raiden skill lv", "raidenelv")}),
            [](Ctx c) { return c.s.currentcharacter != "10000052"; }),
        // Three Geo members bring the one-member effect along.
        row("gorou", line({{member(Tint::Geo, "Gorou(skill:1 geo)", "goroue1On"),
                            member(Tint::Geo, "Gorou(skill:3 geo)", "goroue3On",
                                   {{Coupling::OnWithIt, "goroue1On"}}),
                            member(Tint::Geo, "Gorou(talent)", "goroutalentOn")},
                           level("Gorou skill lv", "gorouelv"),
                           {member(Tint::Geo, "Gorou(C6)", "gorouc6On")}})),
        row("yunjin", line({{member(Tint::Geo, "Yun Jin(burst)", "yunjinqOn"),
                             member(Tint::Geo, "Yun Jin(Constellation2)", "yunjinc2On"),
                             field("Yun Jin def", "yunjindef", 4, "yunjinDefController")},
                            level("Yun Jin Burst lv", "yunjinqlv"),
                            captionedDropDown({K("Party Elemental Types"), A(":")},
                                              "yunjinpartynum", 1, 4)})),
        row("shenhe", line({{member(Tint::Cryo, "Shenhe(skill:press)", "shenheepressOn"),
                             member(Tint::Cryo, "Shenhe(skill:hold)", "shenheeholdOn"),
                             field("Shenhe atk", "shenheatk", 4, "shenheAtkController")},
                            level("Shenhe Skill lv", "shenheelv"),
                            {member(Tint::Cryo, "Shenhe(burst)", "shenheqOn")},
                            level("Shenhe Burst lv", "shenheqlv")})),
        // The burst switches the talent along; the talent chip is its own.
        row("faruzan",
            line({{member(Tint::Anemo, "Faruzan(burst)", "faruzanqOn",
                          {{Coupling::Same, "faruzantalentOn"}}),
                   member(Tint::Anemo, "Faruzan(Talent)", "faruzantalentOn"),
                   field("Faruzan basic atk", "faruzanbasicatk", 3, "faruzanBasicAtkController")},
                  level("Faruzan Burst lv", "faruzanqlv"),
                  {member(Tint::Anemo, "Faruzan(C6)", "faruzanc6On")}})),
        row("xianyun",
            line({{member(Tint::Anemo, "Xianyun(Talent1)", "xianyuntalent1On")},
                  captionedDropDown({K("Talent Stack"), A(":")}, "xianyuntalentstack", 1, 4),
                  {member(Tint::Anemo, "Xianyun(Talent2)", "xianyuntalent2On"),
                   member(Tint::Anemo, "Xianyun(C2)", "xianyunc2On"),
                   field("ATK", "xianyunatk", 5, "xianyunAtkController")}})),
        row("mika", line({{member(Tint::Cryo, "Mika(Talent)", "mikasOn")},
                          captionedDropDown({K("Talent Stack"), A(":")}, "mikascount", 1, 5),
                          {member(Tint::Cryo, "Mika(C6)", "mikac6On")}})),
    };
    return table;
}

// Both groups are built directly as ControlGroup rather than through row(), so neither sets a
// `when` predicate. The label values follow the refinement drop-downs: Elegy reads EM +100 and ATK
// +20% at refinement 1, EM +200 and ATK +40% at 5; Freedom-Sworn reads +16% attack DMG and ATK
// +20% at 1.
const std::vector<ControlGroup>& partyWeaponGroups() {
    // The healing slider spans 0 .. 15000 and feeds both its own caption figure and daysPastBonus
    // on the DayPast4 chip.
    static const std::vector<ControlGroup> table{
        ControlGroup{
            "elegy",
            ControlGroup::Rows,
            {{sw({K("Thrilling Tales of Dragon Slayers(R5): ATK +48%")}, "dragonslayerOn")},
             {sw({K("Elegy for the End"), A(": "), K("EM"), A(" +"),
                  V([](Ctx c) { return whole(25 * c.s.elegyfortheendref + 75); }), K("ATK"),
                  A(" +"), V([](Ctx c) { return whole(5 * c.s.elegyfortheendref + 15); }), A("%")},
                 "elegyfortheendbuffOn")},
             captionedDropDown({K("Refinement"), A(":")}, "elegyfortheendref", 1, 5)}},
        ControlGroup{
            "freedomsworn",
            ControlGroup::Rows,
            {{sw({K("Freedom-Sworn"), A(": "), K("Normal Attack/Charged Attack/Plunge Attack"),
                  A(" +"), V([](Ctx c) { return whole(4 * c.s.freedomswornref + 12); }), A("% "),
                  K("ATK"), A(" +"), V([](Ctx c) { return whole(5 * c.s.freedomswornref + 15); }),
                  A("%")},
                 "freedomswornbuffOn")},
             captionedDropDown({K("Refinement"), A(":")}, "freedomswornref", 1, 5),
             // The same healing as the Song of Days Past set block: either slider moves both.
             {sw({K("DayPast4"), A(": "), K("DMG"), A(" + "), V(daysPastBonus)}, "daypast4On")},
             captionedSlider(
                 {K("Healing"), A(": "), V([](Ctx c) { return whole(c.s.daypasthealing); })},
                 "daypasthealing", {0, 15000, 15000})}},
    };
    return table;
}
