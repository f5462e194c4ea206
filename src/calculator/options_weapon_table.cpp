// The weapon passive controls: one block per supported weapon, shown while that weapon is chosen
// (four blocks instead follow a switch the weapon preset sets). Values follow the refinement and
// the block's stack counts; the labels are rebuilt from the state at every refresh.
#include <cmath>

#include "calculator/global_state.h"
#include "calculator/options_controls.h"
#include "calculator/options_label_pieces.h"
#include "utils/number_text.h"

using namespace optlabel;

namespace {

using Line = std::vector<ControlDesc>;
using Ctx = const OptionsContext&;

// The weapon refinement as an integer; the whole-number formulas below read it each time the
// labels are rebuilt.
std::int64_t rf(Ctx c) {
    return c.state.weaponRef();
}
// The same refinement as a double, for formulas with fractional steps such as 7.5 + 2.5 per rank.
double rd(Ctx c) {
    return static_cast<double>(c.state.weaponRef());
}
// Label number text: whole prints an integer, real the shortest form of a double, one a double
// with exactly one decimal.
std::string whole(std::int64_t v) {
    return numtext::integer(v);
}
std::string real(double v) {
    return numtext::shortest(v);
}
std::string one(double v) {
    return numtext::fixed(v, 1);
}

// fx makes a FixedChip with no variable; fxOn below makes the same kind attached to the bool
// variable `var`.
ControlDesc fx(Label label) {
    return ControlDesc{ControlKind::FixedChip, std::move(label)};
}
ControlDesc fxOn(Label label, const char* var) {
    return ControlDesc{ControlKind::FixedChip, std::move(label), var};
}
// This file's sw takes no couplings; swPair and stacksWithPartner add them after construction.
ControlDesc sw(Label label, const char* var) {
    return ControlDesc{ControlKind::SwitchChip, std::move(label), var};
}
// A switch chip that switches `partner` to the opposite of its own new state.
ControlDesc swPair(Label label, const char* var, const char* partner) {
    ControlDesc s{ControlKind::SwitchChip, std::move(label), var};
    // Each chip of a pair names the other, so after a tap on either one the two switches hold
    // opposite states.
    s.couplings = {{Coupling::Opposite, partner}};
    return s;
}

// Plain choice chips for the values first .. last on `var`, labelled with their figure (or the
// given texts), without a tooltip.
Line choices(const char* var, int first, int last, unsigned flags = 0) {
    // Labels come from this 0 .. 10 table indexed by the value, so callers keep first and last
    // within 0 .. 10; the widest range used is 1 .. 10.
    static const char* const figures[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    Line line;
    // One chip per value from first to last inclusive, each carrying its own value and the shared
    // flags; first greater than last yields an empty line.
    for (int i = first; i <= last; ++i)
        line.push_back(ControlDesc{ControlKind::ChoiceChip, {A(figures[i])}, var, i, flags});
    return line;
}
Line toggles(const char* var, int first, int last) {
    return choices(var, first, last, kToggle);
}

ControlGroup block(const char* id, std::vector<Line> lines) {
    ControlGroup g{id, ControlGroup::Rows, std::move(lines)};
    // The block id doubles as the weapon id the block is shown for; the 12504 block replaces this
    // list with two ids.
    g.weaponIds = {id};
    return g;
}
ControlGroup gated(const char* id, const char* gate, std::vector<Line> lines) {
    ControlGroup g{id, ControlGroup::Rows, std::move(lines)};
    // A gated block carries no weapon id; the bool named in `gate` decides instead.
    g.gate = gate;
    return g;
}

// --- Values with more than one formula ---
std::string jadefallBonus(Ctx c) {
    // HP per thousand times (0.1 + 0.2 × refinement), capped at 8 × refinement + 4: refinement 1
    // with 30000 HP gives 30 × 0.3 = 9.0, under the cap 12; refinement 5 with 40000 HP gives 40 ×
    // 1.1 = 44.0, exactly the cap 44.
    const double b = c.r.totalhp / 1000.0 * (0.1 + rd(c) * 0.2);
    const double cap = static_cast<double>(8 * rf(c) + 4);
    return one(b < cap ? b : cap);
}
std::string sealBonus(Ctx c) {
    const auto n = c.s.thunderingpulsestack;
    // Stacks 1 and 2 pick their own formulas; every other count, 3 included, takes the top one. At
    // refinement 1 that gives 12, 24 and 40.
    return whole(n == 1 ? 3 * rf(c) + 9 : n == 2 ? 6 * rf(c) + 18 : 10 * rf(c) + 30);
}
std::string emblemBonus(Ctx c) {
    const auto n = c.s.mistsplitterreforgedstack;
    // Same shape as sealBonus with smaller steps: at refinement 1, stacks 1, 2 and 3 give 8, 16
    // and 28.
    return whole(n == 1 ? 2 * rf(c) + 6 : n == 2 ? 4 * rf(c) + 12 : 7 * rf(c) + 21);
}

// Builds the first part of the weapon table; the order of the push_back calls is the order the
// blocks appear in weaponGroups.
std::vector<ControlGroup> firstGroup() {
    std::vector<ControlGroup> t;
    static const char* const seconds[] = {"0.1s", "0.2s", "0.3s", "0.4s", "0.5s"};
    Line amosChoices;
    // The five Amos chips set amosstack to 1 .. 5 but are labelled with the matching flight time,
    // so index k − 1 picks the label "0.1s" .. "0.5s" for value k.
    for (int k = 1; k <= 5; ++k)
        amosChoices.push_back(
            ControlDesc{ControlKind::ChoiceChip, {A(seconds[k - 1])}, "amosstack", k});
    // The Strong-Willed2 figure is the per-step bonus alone (2 × refinement + 6, so 8 at
    // refinement 1); the chips beneath pick the step count.
    t.push_back(gated("15502", "amos1On",
                      {{fx({K("Strong-Willed1: Normal and Charged Attack DMG + "),
                            V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")}),
                        fx({K("Strong-Willed2: "), V([](Ctx c) { return whole(2 * rf(c) + 6); }),
                            K("% every 0.1s the arrow is in the air for up to 5 times.")})},
                       amosChoices}));
    // The proc interval shrinks by 0.5 s per refinement: 4.5 − 0.5 gives "4" at refinement 1 and
    // 4.5 − 2.5 gives "2" at refinement 5, in shortest form.
    t.push_back(gated("15501", "skywardharpOn",
                      {{fx({K("Echoing Ballad1: Crit DMG + "),
                            V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")}),
                        fx({K("Echoing Ballad2: "), V([](Ctx c) { return whole(10 * rf(c) + 50); }),
                            K("% chance get a 125% Physical ATK AoE DMG every "),
                            V([](Ctx c) { return real(4.5 - rd(c) * 0.5); }), K("s")})}}));
    t.push_back(block(
        "15406", {{sw({K("Unreturning: Charged Attack hits on weak points + 10% Movement SPD & "),
                       V([](Ctx c) { return whole(9 * rf(c) + 27); }), K("% ATK for 10s")},
                      "prototypecrescentOn")}}));
    // A fixed chip tied to jadecutterOn; the HP-based ATK share runs from 1.2% at refinement 1 to
    // 2.4% at refinement 5.
    t.push_back(
        block("11505", {{fxOn({K("Protector's Virtue: HP +"),
                               V([](Ctx c) { return whole(5 * rf(c) + 15); }), K("% & ATK + "),
                               V([](Ctx c) { return real(0.9 + rd(c) * 0.3); }), K("% of Max HP")},
                              "jadecutterOn")}}));
    t.push_back(block(
        "11503",
        {{fx({K("DMG"), A(" "), V([](Ctx c) { return real(7.5 + rd(c) * 2.5); }), A("%")})}}));
    t.push_back(
        block("11512",
              {{fx({K("Crit Rate"), A(" + "), V([](Ctx c) { return whole(rf(c) + 3); }), A("%")}),
                sw({K("Normal Attack DMG"), A("&"), K("Elemental Skill DMG"), A(" + "),
                    V([](Ctx c) { return whole(30 * rf(c) + 90); }), A("%"), K("EM"), A("("),
                    V([](Ctx c) {
                        // The bracketed figure turns the EM share into a number: 800 EM at
                        // refinement 1 gives 800 × 120 / 100 = 960.0.
                        return one(static_cast<double>(c.r.totalem * (30 * rf(c) + 90)) / 100.0);
                    }),
                    A(")")},
                   "foliarOn")}}));
    t.push_back(block(
        "14301", {{sw({K("DMG"), A(" "), V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")},
                      "magicguideOn")}}));
    t.push_back(block(
        "14416", {{fx({K("ATK"), A(" + "), V([](Ctx c) {
                           // ATK gained is (6 × refinement + 18)% of total EM, to one decimal: 500
                           // EM at refinement 1 gives 24 × 500 / 100 = 120.0.
                           return one(static_cast<double>((6 * rf(c) + 18) * c.r.totalem) / 100.0);
                       })})}}));
    t.push_back(block("15405", {{sw({K("Rapid Firing: Normal ATK DMG + "),
                                     V([](Ctx c) { return whole(10 * rf(c) + 30); }),
                                     K("% & Charged ATK DMG - 10%")},
                                    "rustOn")}}));
    t.push_back(
        block("11302", {{fx({K("Crit Rate"), A(" "),
                             V([](Ctx c) { return real(10.5 + rd(c) * 3.5); }), A("%")})}}));
    t.push_back(
        block("15304", {{fx({K("Normal Attack DMG"), A("&"), K("Charged Attack DMG"), A(" + "),
                             V([](Ctx c) { return whole(6 * rf(c) + 30); }), A("%")})}}));
    t.push_back(
        block("14506",
              {{fx({K("Healing Bonus"), A(" +"), V([](Ctx c) { return real(7.5 + rd(c) * 2.5); }),
                    A("%/"), K("Normal Attack DMG"), A(" +"),
                    V([](Ctx c) { return real(0.5 + rd(c) * 0.5); }), K("% of Max HP")})}}));
    t.push_back(block("14505", {{fx({K("Damage Bonus"), A(" +"), V(jadefallBonus), A("%")})}}));
    // The stack chips start at 0, so the Charged Attack figure can read 0 while the flat HP part
    // stays as it is.
    t.push_back(block(
        "14514",
        {{fx({K("HP"), A(" + "), V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("% & "),
              K("Charged Attack DMG"), A("+"),
              V([](Ctx c) { return whole((4 * rf(c) + 10) * c.s.weapon14514stack); }), A("%")})},
         choices("weapon14514stack", 0, 3)}));
    // Normal Attack uses a whole step of 4 × refinement + 12 per stack, Charged Attack a
    // fractional step of 10.5 + 3.5 × refinement: three stacks at refinement 1 give 48 and 42.
    t.push_back(block("14513",
                      {{fx({K("ATK"), A(" + "), V([](Ctx c) { return whole(4 * rf(c) + 12); }),
                            A("% & "), K("Normal Attack DMG"), A("+"),
                            V([](Ctx c) { return whole((4 * rf(c) + 12) * c.s.weapon14513stack); }),
                            A("% & "), K("Charged Attack DMG"), A("+"), V([](Ctx c) {
                                return real((10.5 + rd(c) * 3.5) *
                                            static_cast<double>(c.s.weapon14513stack));
                            }),
                            A("%")})},
                       choices("weapon14513stack", 0, 3)}));
    // At refinement 1 each stack adds 8 to the Normal and 6 to the Charged figure; stack 0 zeroes
    // both.
    t.push_back(block("14426", {{fx({K("Normal Attack DMG"), A("+"), V([](Ctx c) {
                                         return whole((2 * rf(c) + 6) * c.s.weapon14426stack);
                                     }),
                                     A("% & "), K("Charged Attack DMG"), A("+"), V([](Ctx c) {
                                         return real((4.5 + rd(c) * 1.5) *
                                                     static_cast<double>(c.s.weapon14426stack));
                                     }),
                                     A("%")})},
                                choices("weapon14426stack", 0, 3)}));
    // The HP chip and the stacking DMG chip form a swPair, so choosing one turns the other off;
    // the stack figure is (1.5 + 0.5 × refinement) per stack, 12 with six stacks at refinement 1.
    t.push_back(block(
        "14425",
        {{fx({K("All Element DMG + "), V([](Ctx c) { return whole(2 * rf(c) + 6); }), A("%")})},
         {swPair({K("HP"), A("+24%")}, "weapon14425hpOn", "weapon14425dmgOn")},
         {swPair({K("All Element DMG + "), V([](Ctx c) {
                      return real((1.5 + rd(c) * 0.5) * static_cast<double>(c.s.weapon14425stack));
                  }),
                  A("%")},
                 "weapon14425dmgOn", "weapon14425hpOn")},
         choices("weapon14425stack", 0, 6)}));
    t.push_back(
        block("14424",
              {{fx({K("HP"), A("+"), V([](Ctx c) { return whole(8 * rf(c) + 24); }), A("% & "),
                    K("EM"), A("+"), V([](Ctx c) { return whole(10 * rf(c) + 30); }), A("%")})}}));
    // Two independent stack counts: weapon11513stack1 (0 .. 3) drives the Skill DMG figure,
    // weapon11513stack2 (0 .. 2) the HP figure.
    t.push_back(block(
        "11513",
        {{fx({K("Elemental Skill DMG"), A(" + "),
              V([](Ctx c) { return whole((2 * rf(c) + 6) * c.s.weapon11513stack1); }), A("%")})},
         choices("weapon11513stack1", 0, 3),
         {fx({K("HP"), A(" + "), V([](Ctx c) {
                  return real((10.5 + rd(c) * 3.5) * static_cast<double>(c.s.weapon11513stack2));
              }),
              A("%")})},
         choices("weapon11513stack2", 0, 2)}));
    t.push_back(block("11413", {{fx({K("Elemental Skill DMG"), A(" + "),
                                     V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("% & "),
                                     K("Elemental Skill"), A(" "), K("Crit Rate"), A(" + "),
                                     V([](Ctx c) { return real(4.5 + rd(c) * 1.5); }), A("%")})}}));
    // The second passive's figure comes from sealBonus, which reads the thunderingpulsestack set
    // by the 1 .. 3 chips beneath; the label also echoes that stack level at its end.
    t.push_back(gated(
        "15509", "thunderingpulse1On",
        {{fx({K("Rule by thunder1: ATK + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }),
              A("%")}),
          sw({K("Rule-by-thunder2: Normal ATK DMG +"), V(sealBonus), K("% Thunder Seal stack lv"),
              V([](Ctx c) { return whole(c.s.thunderingpulsestack); })},
             "thunderingpulse2On")},
         choices("thunderingpulsestack", 1, 3)}));
    // The two figures trade against each other over stacks 1 .. 4: at refinement 1, stack 1 reads
    // DMG +30% and EM +0, stack 4 reads DMG +0% and EM +96.
    t.push_back(block(
        "14511", {{fx({K("DMG"), A(" +"),
                       V([](Ctx c) { return whole((4 * rf(c) + 6) * (4 - c.s.atfdstack)); }),
                       A("% "), K("EM"), A(" +"),
                       V([](Ctx c) { return whole((8 * rf(c) + 24) * (c.s.atfdstack - 1)); })})},
                  choices("atfdstack", 1, 4)}));
    // Same layout as the Thundering Pulse block: a gate switch, a fixed first passive, and a
    // switched second passive whose figure comes from emblemBonus.
    t.push_back(gated("11509", "mistsplitterreforged1On",
                      {{fx({K("Mistsplitter's Edge1: Element DMG + "),
                            V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")}),
                        sw({K("Mistsplitter's Edge2: Character Element DMG +"), V(emblemBonus),
                            K("% Mistsplitter's Emblem lv"),
                            V([](Ctx c) { return whole(c.s.mistsplitterreforgedstack); })},
                           "mistsplitterreforged2On")},
                       choices("mistsplitterreforgedstack", 1, 3)}));
    t.push_back(block(
        "15511",
        {{fx({K("All Element DMG + "), V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")}),
          sw({K("Charged Attack DMG +"), V([](Ctx c) { return whole(40 * rf(c) + 120); }),
              K("% of EM")},
             "hunterOn")}}));
    // Wavespike stacks 1 .. 2 multiply the Normal Attack step of 5 × refinement + 15, giving 20 or
    // 40 at refinement 1.
    t.push_back(block(
        "11510", {{fx({K("Honed Flow1: Element DMG + "),
                       V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")}),
                   fx({K("Honed Flow2: Normal Atk DMG +"),
                       V([](Ctx c) { return whole((5 * rf(c) + 15) * c.s.haranstack); }),
                       K("% Wavespike stack"), V([](Ctx c) { return whole(c.s.haranstack); })})},
                  toggles("haranstack", 1, 2)}));
    t.push_back(block(
        "11502", {{fxOn({K("Sky-Piercing Fang1: Crit Rate + "),
                         V([](Ctx c) { return whole(rf(c) + 3); }), K("%")},
                        "skywardblade1On"),
                   fxOn({K("Sky-Piercing Fang2: Movement/ATK SPD + 10% & Normal/Charged hit deal "
                           "additional DMG equal to "),
                         V([](Ctx c) { return whole(5 * rf(c) + 15); }),
                         K("% ATK for 12s after Elemental Burst")},
                        "skywardblade2On")}}));
    // hamayumiOn doubles both figures: at refinement 1, Normal Attack reads 16% without it and 32%
    // with it, Charged Attack 12% and 24%.
    t.push_back(block(
        "15414",
        {{fx({K("Normal Attack DMG"), A(" +"),
              V([](Ctx c) { return whole(c.s.hamayumiOn ? 8 * rf(c) + 24 : 4 * rf(c) + 12); }),
              A("% &"), K("Charged Attack DMG"), A(" +"),
              V([](Ctx c) { return whole(c.s.hamayumiOn ? 6 * rf(c) + 18 : 3 * rf(c) + 9); }),
              A("%")}),
          sw({K("Energy reaches 100%")}, "hamayumiOn")}}));
    // The HP-based ATK share is 0.8% at refinement 1 and 1.6% at 5; the below-half-HP switch reads
    // 1.0% .. 1.8%. one() keeps one decimal.
    t.push_back(block(
        "13501",
        {{fx({K("Reckless Cinnabar1: HP + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }),
              K("% ATK + "), V([](Ctx c) { return one(0.6 + rd(c) * 0.2); }), K("% of Max HP")}),
          sw({K("Reckless Cinnabar2: When HP is less than 50%, ATK + "),
              V([](Ctx c) { return one(0.8 + rd(c) * 0.2); }), K("% of Max HP")},
             "hpbelow50On")}}));
    t.push_back(block(
        "11414",
        {{fxOn({K("Iwakura Succession: Gain 1 Succession Seed by Elemental Skill up to 3.After "
                  "Elmental Burst regenerates "),
                V([](Ctx c) { return real(4.5 + rd(c) * 1.5); }), K("Energy for each Seed.")},
               "amenomakageuchiOn")}}));
    t.push_back(block("11409", {{fxOn({K("Justice: Normal and Charged Attacks DMG + "),
                                       V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")},
                                      "theblackswordOn")}}));
    t.push_back(block("13301", {{fx({K("Normal Attack DMG"), A(" +"),
                                     V([](Ctx c) { return whole(6 * rf(c) + 18); }), A("%")})}}));
    t.push_back(
        block("15402", {{fx({K("Elemental Skill DMG"), A("&"), K("Elemental Burst DMG"), A(" +"),
                             V([](Ctx c) { return whole(6 * rf(c) + 18); }), A("%")})}}));
    // The switch figure is (3 × refinement + 9)% per stack, so three stacks at refinement 1 read
    // 36%.
    t.push_back(block("11408", {{sw({K("Press the Advantage: ATK + "), V([](Ctx c) {
                                         return whole((3 * rf(c) + 9) *
                                                      c.s.blackclifflongswordstack);
                                     }),
                                     A("%")},
                                    "blackclifflongswordOn")},
                                choices("blackclifflongswordstack", 1, 3)}));
    // The Widsith's three moods are choice chips that carry the passive's text and a tooltip.
    t.push_back(block(
        "14402",
        {{ControlDesc{ControlKind::ChoiceChip,
                      {K("ATK"), A(" + "), V([](Ctx c) { return whole(15 * rf(c) + 45); }), A("%")},
                      "widsithstack",
                      1,
                      kToggle | kChoiceTooltip},
          ControlDesc{ControlKind::ChoiceChip,
                      {K("DMG"), A(" + "), V([](Ctx c) { return whole(12 * rf(c) + 36); }), A("%")},
                      "widsithstack",
                      2,
                      kToggle | kChoiceTooltip},
          ControlDesc{ControlKind::ChoiceChip,
                      {K("EM"), A(" + "), V([](Ctx c) { return whole(60 * rf(c) + 180); })},
                      "widsithstack",
                      3,
                      kToggle | kChoiceTooltip}}}));
    // The first chip scales with kagurastack. The second is a FixedChip on kagurastack carrying
    // the value 3 and kWhileEquals, and its figure is the single-stack amount, 12% at refinement
    // 1.
    t.push_back(block(
        "14509",
        {{fx({K("Elemental Skill DMG"), A(" + "),
              V([](Ctx c) { return whole((3 * rf(c) + 9) * c.s.kagurastack); }), A("%")}),
          ControlDesc{ControlKind::FixedChip,
                      {K("DMG"), A(" + "), V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")},
                      "kagurastack",
                      3,
                      kWhileEquals}},
         choices("kagurastack", 1, 3)}));
    return t;
}

// --- Values of the second group ---
std::string stoveBonus(Ctx c) {
    // Energy recharge above 100 converts at (7 × refinement + 21)%, capped at 10 × refinement +
    // 70: 250 at refinement 1 gives 150 × 28 / 100 = 42.0, under the cap 80. Only the upper cap is
    // applied.
    const double b = (c.r.totaler - 100.0) * static_cast<double>(7 * rf(c) + 21) / 100.0;
    const double cap = static_cast<double>(10 * rf(c) + 70);
    return one(b < cap ? b : cap);
}
std::string polarBonus(Ctx c) {
    // Four stacks use their own whole-number value, 48 at refinement 1, instead of the per-stack
    // step; one to three stacks give 10, 20 or 30 at refinement 1.
    if (c.s.polarstarstack == 4) return whole(12 * rf(c) + 36);
    return real((7.5 + rd(c) * 2.5) * static_cast<double>(c.s.polarstarstack));
}
std::string greatMagicBonus(Ctx c) {
    const auto n = c.s.thefirstgreatmagicstack;
    // Three or more stacks take the top value, exactly two the middle one, anything lower the
    // base: 16, 32 and 48 at refinement 1.
    return whole(n >= 3 ? 36 + 12 * rf(c) : n == 2 ? 24 + 8 * rf(c) : 12 + 4 * rf(c));
}
std::int64_t effectFactor(Ctx c) {
    // Multiplier for the Normal Attack and Skill DMG figures of the 11514 block; the Effect
    // Increase switch doubles them.
    return c.s.weapon11514On ? 2 : 1;
}
bool bondHigh(Ctx c) {
    // Condition for the second Ashen Sun's Shadow group: met once the life bond reaches 30
    // percent, inclusive.
    return c.r.lifebondpercent >= 30.0;
}

// Stack chips that also keep a bool in step: true exactly when the count becomes `at`.
Line stacksWithPartner(const char* var, int first, int last, unsigned flags, const char* partner,
                       int at) {
    Line line = choices(var, first, last, flags);
    // Each chip in the line gets the same coupling with `at` as its value: in the khaj block
    // choosing 3 turns khajOn on and choosing 1 or 2 turns it off; the jade spear block does the
    // same at 7.
    for (ControlDesc& desc : line) desc.couplings = {{Coupling::TrueAtValue, partner, double(at)}};
    return line;
}

// Builds the rest of the table; weaponGroups appends these blocks, in this order, after those of
// firstGroup.
std::vector<ControlGroup> secondGroup() {
    std::vector<ControlGroup> t;
    // The capped stove figure comes from stoveBonus, and the label repeats the cap after "MAX".
    t.push_back(
        block("13509",
              {{fxOn({K("Timeless Dream-Eternal Stove1: ATK+"), V(stoveBonus), K("% (MAX "),
                      V([](Ctx c) { return whole(10 * rf(c) + 70); }), A("%)")},
                     "engulfinglightning1On"),
                sw({K("Timeless Dream-Eternal Stove2: ER +"),
                    V([](Ctx c) { return whole(5 * rf(c) + 25); }), K("% after Elemental Burst")},
                   "engulfinglightning2On")}}));
    t.push_back(block(
        "13502",
        {{fxOn({K("Black Wing1: Crit Rate + "), V([](Ctx c) { return whole(2 * rf(c) + 6); }),
                K("% & Normal ATK SPD + 10%")},
               "skywardspine1On"),
          fxOn({K("Black Wing2: Normal/Charged hit have 50% chance to deal additional AoE DMG "
                  "equal to "),
                V([](Ctx c) { return whole(15 * rf(c) + 25); }), K("% ATK")},
               "skywardspine2On")}}));
    t.push_back(block("13415", {{fx({K("Elemental Burst Damage"), A(" + "),
                                     V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("%")})},
                                {fx({K("Elemental Burst Critical Rate"), A(" + "),
                                     V([](Ctx c) { return real(4.5 + rd(c) * 1.5); }), A("%")})}}));
    // The two Gladiator chips form a swPair, so after a tap the two-opponent case and the
    // fewer-than-two case are not both on.
    t.push_back(block(
        "13405", {{swPair({K("Gladiator1: At least 2 opponents nearby,ATK & DEF increased by "),
                           A(" + "), V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("%")},
                          "deathmatch1On", "deathmatch2On")},
                  {swPair({K("Gladiator2: Fewer than 2 opponents nearby,ATK increased by "),
                           A(" + "), V([](Ctx c) { return whole(6 * rf(c) + 18); }), A("%")},
                          "deathmatch2On", "deathmatch1On")}}));
    t.push_back(block(
        "13401",
        {{sw({K("Bane of Flame and Water: Increased DMG against opponents affected by Hydro or "
                "Pyro by "),
              V([](Ctx c) { return whole(4 * rf(c) + 16); }), A("%")},
             "dragonsbaneOn")}}));
    t.push_back(block(
        "11405",
        {{fx({K("DMG"), A(" + "), V([](Ctx c) { return whole(4 * rf(c) + 16); }), A("%")})}}));
    // Through stacksWithPartner the 1 .. 7 stack chips also drive primordialjadewingedspearmaxOn,
    // the variable of the second passive's chip.
    t.push_back(block(
        "13505", {{sw({K("Eagle Spear of Justice1: on hit increases ATK by"),
                       V([](Ctx c) { return real(2.5 + rd(c) * 0.7); }), K("% for 6s")},
                      "primordialjadewingedspearOn")},
                  stacksWithPartner("primordialjadewingedspearstack", 1, 7, 0,
                                    "primordialjadewingedspearmaxOn", 7),
                  {fxOn({K("Eagle Spear of Justice2: While in maximum stacks, DMG increased by"),
                         V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")},
                        "primordialjadewingedspearmaxOn")}}));
    // At refinement 1 each stack adds 4.8, so ten stacks read 48.0, to one decimal.
    t.push_back(block("14512", {{fx({K("Normal Attack DMG"), V([](Ctx c) {
                                         return one((3.6 + rd(c) * 1.2) *
                                                    static_cast<double>(c.s.tulaytullahstack));
                                     }),
                                     A("%")})},
                                choices("tulaytullahstack", 1, 10)}));
    t.push_back(
        block("12503", {{fx({K("Rebel's Banner-Hymn1: ATK + "),
                             V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("% ")}),
                         sw({K("Rebel's Banner-Hymn2: Normal ATK SPD + "),
                             V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("% & "), K("ATK"),
                             A(" +"), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")},
                            "brokenpinesOn")}}));
    t.push_back(block(
        "12510",
        {{fx({K("Gokadaiou Otogibanashi: DEF + "), V([](Ctx c) { return whole(7 * rf(c) + 21); }),
              A("% ")}),
          fx({K("Gokadaiou Otogibanashi:Normal and Charged Attack DMG +"),
              V([](Ctx c) { return whole(10 * rf(c) + 30); }), K("% of DEF"), A("("), V([](Ctx c) {
                  // The bracketed figure is the DEF share as a number: 2000 DEF at refinement 1
                  // gives 2000 × 40 / 100 = 800.0.
                  return one(c.r.totaldef * (static_cast<double>(10 * rf(c) + 30) / 100.0));
              }),
              A(")")})}}));
    t.push_back(block(
        "15508",
        {{fx({K("HP"), A(" + "), V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("% ")}),
          fx({K("DMG"), A(" + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")})}}));
    t.push_back(block("12502", {{fx({K("Wolfish Tracker1: ATK + "),
                                     V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("% ")}),
                                 sw({K("Wolfish Tracker2:Party Attack +"),
                                     V([](Ctx c) { return whole(10 * rf(c) + 30); }), A("%")},
                                    "wolfOn")}}));
    // Three independent switches; the first two show the same ATK figure on different variables.
    t.push_back(block(
        "12511", {{sw({K("ATK"), A(" + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("% ")},
                      "reedsea1On"),
                   sw({K("ATK"), A(" + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")},
                      "reedsea2On"),
                   sw({K("HP"), A(" + "), V([](Ctx c) { return whole(8 * rf(c) + 24); }), A("%")},
                      "reedsea3On")}}));
    t.push_back(block("12512", {{fx({K("Elemental Skill DMG"), A(" + "), V([](Ctx c) {
                                         return real((13.5 + rd(c) * 4.5) *
                                                     static_cast<double>(c.s.weapon12512stack));
                                     }),
                                     A("% & "), K("ATK"), A(" + "),
                                     V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")})},
                                choices("weapon12512stack", 1, 2)}));
    // With Effect Increase on, refinement 1 reads Normal Attack 32% and Skill 48% instead of 16%
    // and 24%; the DEF figure is (5 × refinement + 15)% of the character's base DEF.
    t.push_back(block(
        "11514", {{fx({K("Normal Attack DMG"), A(" + "),
                       V([](Ctx c) { return whole((4 * rf(c) + 12) * effectFactor(c)); }),
                       A("% & "), K("Elemental Skill DMG"), A(" + "),
                       V([](Ctx c) { return whole((6 * rf(c) + 18) * effectFactor(c)); }),
                       A("% & "), K("DEF"), A(" + "), V([](Ctx c) {
                           return real(static_cast<double>((5 * rf(c) + 15) * c.r.charbasedef) /
                                       100.0);
                       })})},
                  {sw({K("Effect Increase")}, "weapon11514On")}}));
    t.push_back(block(
        "11515",
        {{fx({K("CD"), A(" + "), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("% & "),
              K("DMG"), A(" + "),
              V([](Ctx c) { return whole((4 * rf(c) + 12) * c.s.weapon11515stack); }), A("%")})},
         choices("weapon11515stack", 0, 3)}));
    t.push_back(
        block("12501", {{fx({K("Sky-ripping Dragon Spine1: DMG + "),
                             V([](Ctx c) { return whole(2 * rf(c) + 6); }), A("%")}),
                         fx({K("Sky-ripping Dragon Spine2: vacuum blade DMG equal to "),
                             V([](Ctx c) { return whole(20 * rf(c) + 60); }), K("% ATK")})}}));
    t.push_back(
        block("14501",
              {{fx({K("DMG"), A(" + "), V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")})}}));
    {
        // One block for both weapons: they share the stack count and the shield switch.
        ControlGroup g = block("12504", {{fx({K("Golden Majesty: on hit increases ATK by"),
                                              V([](Ctx c) { return whole(rf(c) + 3); }), A("%")})},
                                         toggles("memoryofduststack", 1, 5),
                                         {sw({K("Golden Majesty: While protected by a shield, this "
                                                "ATK increase effect + 100%")},
                                             "memoryofdustshieldOn")}});
        // Replacing weaponIds after block() lists both ids, so this one group belongs to either
        // weapon.
        g.weaponIds = {"12504", "14504"};
        t.push_back(std::move(g));
    }
    t.push_back(block(
        "13504",
        {{fx({K("Golden Majesty: on hit increases ATK by"),
              V([](Ctx c) { return whole(rf(c) + 3); }), A("%"), K("Shield Strength"),
              V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("%")})},
         toggles("vortexstack", 1, 5),
         {sw({K("Golden Majesty: While protected by a shield, this ATK increase effect + 100%")},
             "vortexshieldOn")}}));
    // The 1 .. 4 toggles feed polarBonus, where stack 4 switches to its own formula.
    t.push_back(
        block("15507", {{fx({K("ATK"), A("+"), V(polarBonus), A("%")})},
                        toggles("polarstarstack", 1, 4),
                        {fx({K("Elemental Skill Damage"), A("&"), K("Elemental Burst Damage"),
                             A(" +"), V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")})}}));
    t.push_back(block(
        "11511", {{fx({K("HP"), A("+"), V([](Ctx c) { return whole(5 * rf(c) + 15); }), A("% "),
                       K("EM"), A("+"), V([](Ctx c) {
                           // EM from HP: total HP × (0.09 + 0.03 × refinement) × stack / 100, with
                           // no decimals; 30000 HP at refinement 1 with three stacks gives 108.
                           return numtext::fixed(c.r.totalhp * (0.09 + rd(c) * 0.03) *
                                                     static_cast<double>(c.s.khajstack) / 100.0,
                                                 0);
                       })})},
                  stacksWithPartner("khajstack", 1, 3, kToggle, "khajOn", 3),
                  {fxOn({K("EM"), A(" +"), V([](Ctx c) {
                             // The full-stack EM bonus: 30000 HP at refinement 1 gives 30000 × 0.2
                             // / 100 = 60.
                             return numtext::fixed(c.r.totalhp * (0.15 + rd(c) * 0.05) / 100.0, 0);
                         })},
                        "khajOn")}}));
    t.push_back(block(
        "13511", {{fx({K("ATK"), A(" + "), V([](Ctx c) {
                           // The base ATK is (13 × refinement + 39)% of EM and each stack adds (7
                           // × refinement + 21)%: 500 EM at refinement 1 gives 260.0, plus 140.0
                           // per stack, so 420.0 at three stacks.
                           return one(static_cast<double>((13 * rf(c) + 39) * c.r.totalem) / 100.0);
                       }),
                       A(" "), K("ATK"), A("+"), V([](Ctx c) {
                           return one(static_cast<double>((7 * rf(c) + 21) * c.r.totalem *
                                                          c.s.scarletsandstack) /
                                      100.0);
                       })})},
                  toggles("scarletsandstack", 1, 3)}));
    t.push_back(block("13512", {{fx({K("Ashen Sun's Shadow"), A("1:"), K("LifeBondPercent"),
                                     A(" + 25% & "), K("DMG"), A(" + "),
                                     V([](Ctx c) { return whole(4 * rf(c) + 8); }), A("%")})}}));
    {
        // The second passive shows only once the Bond of Life is large enough.
        ControlGroup g =
            block("13512", {{fx({K("Ashen Sun's Shadow"), A("2:"), K("DMG"), A(" + "),
                                 V([](Ctx c) { return whole(8 * rf(c) + 16); }), A("%")})}});
        // The id is changed so the two 13512 groups have distinct ids, while weaponIds keeps 13512
        // from block(), so both belong to the same weapon; bondHigh is set as this group's when
        // predicate.
        g.id = "13512_2";
        g.when = bondHigh;
        t.push_back(std::move(g));
    }
    t.push_back(block("11407", {{fx({K("DMG"), A(" + "), V([](Ctx c) {
                                         // At refinement 1 each of the up to two stacks adds 6.0,
                                         // so two stacks read 12.0.
                                         return one((4.5 + rd(c) * 1.5) *
                                                    static_cast<double>(c.s.ironstingstack));
                                     }),
                                     A("%")})},
                                toggles("ironstingstack", 1, 2)}));
    // (2 × refinement + 6)% per stack over 1 .. 4 stacks: four stacks at refinement 1 read 32.
    t.push_back(block(
        "14502",
        {{fx({K("DMG"), A("+"),
              V([](Ctx c) { return whole((2 * rf(c) + 6) * c.s.lostprayerstack); }), A("%")})},
         toggles("lostprayerstack", 1, 4)}));
    t.push_back(block("12407", {{fx({K("ATK"), A("&"), K("DEF"), A("+"), V([](Ctx c) {
                                         return real((4.5 + rd(c) * 1.5) *
                                                     static_cast<double>(c.s.whiteblindstack));
                                     }),
                                     A("%")})},
                                toggles("whiteblindstack", 1, 4)}));
    // The label shows the per-stack figure alone; the serpentstack value chosen by the 1 .. 5
    // toggles is not multiplied into it.
    t.push_back(block("12409", {{fx({K("Wavesplitter: (per stack)Deal DMG +"),
                                     V([](Ctx c) { return whole(rf(c) + 5); }), A("%")})},
                                toggles("serpentstack", 1, 5)}));
    t.push_back(block("12412", {{fx({K("Oceanic Victory:Elemental Burst DMG + "),
                                     V([](Ctx c) { return whole(3 * rf(c) + 9); }), A("%")})}}));
    // The ATK figure steps with thefirstgreatmagicstack through greatMagicBonus.
    t.push_back(block("15512", {{fx({K("Charged Attack DMG"), A(" + "),
                                     V([](Ctx c) { return whole(4 * rf(c) + 12); }), A("% ")}),
                                 fx({K("ATK"), A(" + "), V(greatMagicBonus), A("%")})},
                                toggles("thefirstgreatmagicstack", 1, 3)}));
    return t;
}

}  // namespace

// The whole weapon table, first group then second, is built on the first call; the returned
// reference stays valid, and the block order is the display order.
const std::vector<ControlGroup>& weaponGroups() {
    static const std::vector<ControlGroup> table = [] {
        std::vector<ControlGroup> t = firstGroup();
        // secondGroup() returns a temporary that lives for the whole loop, so moving its groups
        // out is allowed.
        for (ControlGroup& g : secondGroup()) t.push_back(std::move(g));
        return t;
    }();
    return table;
}
