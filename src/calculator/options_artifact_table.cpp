// The artifact set bonus controls: one section per set, 2-piece controls first. Most chips only
// show a switch that the set preset writes; a few let the user switch the bonus off and on, and
// eleven 4-piece bonuses take a stack count.
#include <algorithm>

#include "calculator/options_controls.h"
#include "calculator/options_label_pieces.h"
#include "utils/number_text.h"

using namespace optlabel;

namespace {

using Line = std::vector<ControlDesc>;

// Formats a whole number through numtext::integer; the label value functions below use it for
// their integer results.
std::string whole(std::int64_t v) {
    return numtext::integer(v);
}

// Starts every set label with the translated key "2 set" or "4 set" and an as-is ": ". Any piece
// count other than 2 gets "4 set". The caller's pieces are then appended after that prefix.
Label prefixed(int pieces, Label rest) {
    Label out{K(pieces == 2 ? "2 set" : "4 set"), A(": ")};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// The chip value stays 0 because switch and preset chips read a bool variable, not a chosen
// integer. Flags default to none.
ControlDesc chip(ControlKind kind, int pieces, Label rest, const char* var, unsigned flags = 0) {
    return ControlDesc{kind, prefixed(pieces, std::move(rest)), var, 0, flags};
}
// A switch chip: tapControl writes the tapped state into the bool variable and runs its couplings,
// so the user can turn the bonus off and on.
ControlDesc sw(int pieces, Label rest, const char* var) {
    return chip(ControlKind::SwitchChip, pieces, std::move(rest), var);
}
// A preset chip: tapControl accepts the tap but writes nothing. The chip only shows the state of
// its bool variable through controlSelected.
ControlDesc pre(int pieces, Label rest, const char* var) {
    return chip(ControlKind::PresetChip, pieces, std::move(rest), var);
}

// Toggling choice chips "1" .. "n" for a stack count.
Line stacks(const char* var, int n) {
    // The figure table has five entries, so n must be at most 5. Chip i stores the value i.
    // Because kToggle is set, tapping the chip that is already chosen writes 0. For example, with
    // a stack of 3, tapping "3" clears it to 0 and tapping "2" sets it to 2.
    static const char* const figures[] = {"1", "2", "3", "4", "5"};
    Line line;
    for (int i = 1; i <= n; ++i)
        line.push_back(ControlDesc{ControlKind::ChoiceChip, {A(figures[i - 1])}, var, i, kToggle});
    return line;
}

// groupVisible shows a group with pieces 2 when either artifact slot holds this set id. With
// pieces 4, both slots must hold it.
ControlGroup two(const char* set, Line chips) {
    return ControlGroup{set, ControlGroup::Flow, {std::move(chips)}, set, 2};
}
ControlGroup four(const char* set, Line chips) {
    return ControlGroup{set, ControlGroup::Flow, {std::move(chips)}, set, 4};
}
// Column layout: each Line becomes its own row. Here the bonus chips come first and the stack
// chooser sits under them.
ControlGroup fourColumn(const char* set, std::vector<Line> lines) {
    return ControlGroup{set, ControlGroup::Column, std::move(lines), set, 4};
}

// --- Label values ---
std::string glowBonus(const OptionsContext& c) {
    // The stack adds 8 to a base of 10. A stack of 3 gives 34, and a stack of 0 gives 10.
    return whole(8 * c.s.glowstack + 10);
}
std::string gildedAtk(const OptionsContext& c) {
    // Each stack adds 14, so a stack of 2 gives 28.
    return whole(14 * c.s.glideddreamstack);
}
std::string gildedEm(const OptionsContext& c) {
    // The value falls by 50 per stack: 150 at 0, 50 at 2 and 0 at 3, which is the largest count
    // the chooser below offers.
    return whole(150 - 50 * c.s.glideddreamstack);
}
std::string flowerBonus(const OptionsContext& c) {
    // A stack of 4 gives 80, and no stack gives 40.
    return whole(10 * c.s.flowerstack + 40);
}
std::string nymphAtk(const OptionsContext& c) {
    // The table is indexed by the stack. Counts outside 1..3, including 0, show 0. For example, a
    // stack of 2 gives 16.
    static const int v[] = {0, 7, 16, 25};
    return whole(c.s.nymphstack >= 1 && c.s.nymphstack <= 3 ? v[c.s.nymphstack] : 0);
}
std::string nymphHydro(const OptionsContext& c) {
    // Same indexing as nymphAtk; a stack of 3 gives 15.
    static const int v[] = {0, 4, 9, 15};
    return whole(c.s.nymphstack >= 1 && c.s.nymphstack <= 3 ? v[c.s.nymphstack] : 0);
}
std::string emblemBonus(const OptionsContext& c) {
    // Shows 0 while the 4-piece switch is off. Otherwise it shows a quarter of totaler, capped at
    // 75 and printed with no decimals. For example, 200 gives 50 and 400 is capped to 75.
    if (!c.s.tsuba4On) return whole(0);
    return numtext::fixed(std::min(c.r.totaler / 4.0, 75.0), 0);
}
std::string witchPyro(const OptionsContext& c) {
    // While the 4-piece switch is off, the text is the integer 15. When it is on, it has one
    // decimal: a stack of 2 gives 30.0 and a stack of 0 gives 15.0.
    if (!c.s.witch4On) return whole(15);
    return numtext::fixed(15.0 + 7.5 * static_cast<double>(c.s.witchstack), 1);
}
std::string palePhysical(const OptionsContext& c) {
    // Shows 50 only when the 4-piece switch is on and the stack is exactly 2. Every other case
    // shows 25.
    return whole(c.s.pale4On && c.s.palestack == 2 ? 50 : 25);
}
std::string paleAtk(const OptionsContext& c) {
    // Each stack adds 9, so a stack of 2 gives 18.
    return whole(9 * c.s.palestack);
}
std::string huskBonus(const OptionsContext& c) {
    // The husk label uses this value for both DEF and Geo. A stack of 4 gives 24.
    return whole(6 * c.s.huskstack);
}
std::string vermillionBonus(const OptionsContext& c) {
    // A stack of 4 gives 48.
    return whole(10 * c.s.vermillionstack + 8);
}
std::string marechausseeBonus(const OptionsContext& c) {
    // A stack of 3 gives 36.
    return whole(12 * c.s.marechausseestack);
}
std::string fragmentBonus(const OptionsContext& c) {
    // A stack of 3 gives 54.
    return whole(18 * c.s.fragmentstack);
}
std::string reverieBonus(const OptionsContext& c) {
    // A stack of 5 gives 50.
    return whole(10 * c.s.reveriestack);
}
std::string daysPastBonus(const OptionsContext& c) {
    // Eight percent of the healing amount, printed with no decimals. The slider maximum of 15000
    // gives 1200.
    return numtext::fixed(0.08 * static_cast<double>(c.s.daypasthealing), 0);
}
std::string daysPastHealing(const OptionsContext& c) {
    // Shows the raw healing amount that the slider below stores.
    return whole(c.s.daypasthealing);
}

// The vector order is the display order. Each set pushes its 2-piece group before its 4-piece
// group, and the sets follow one another in a fixed sequence. The table is built once, through
// artifactSetGroups.
std::vector<ControlGroup> buildTable() {
    std::vector<ControlGroup> t;
    // The first four sets only have a 2-piece section in this table.
    t.push_back(two("blood", {pre(2, {K("Physical DMG"), A(" +25%")}, "blood2On")}));
    t.push_back(two("viridescent", {pre(2, {K("Anemo DMG"), A(" +15%")}, "viridescent2On")}));
    t.push_back(two("deepwood", {pre(2, {K("Dendro DMG"), A(" +15%")}, "deepwood2On")}));
    t.push_back(two("archaic", {pre(2, {K("Geo DMG"), A(" +15%")}, "archaic2On")}));

    t.push_back(two("tenacity", {pre(2, {K("HP"), A(" +20%")}, "tenacity2On")}));
    t.push_back(four("tenacity", {pre(4, {K("ATK"), A(" +20% "), K("Shield Strength"), A(" +30%")},
                                      "tenacity4On")}));

    t.push_back(two("glow", {pre(2, {K("HP"), A(" +20%")}, "glow2On")}));
    // Both bonus rows share glow4On and the same glowBonus value. The third row holds five
    // toggling stack chips.
    t.push_back(fourColumn(
        "glow", {{pre(4, {K("Elemental Skill DMG"), A(" + "), V(glowBonus), A("% ")}, "glow4On"),
                  pre(4, {K("Elemental Burst DMG"), A(" + "), V(glowBonus), A("% ")}, "glow4On")},
                 stacks("glowstack", 5)}));

    t.push_back(two("bolide", {pre(2, {K("Shield Strength"), A(" +35%")}, "bolide2On")}));
    t.push_back(
        four("bolide", {pre(4, {K("Normal and Charged Attack DMG"), A(" +40% ")}, "bolide4On")}));

    // Blizzard uses switch chips. Its two 4-piece chips write separate variables, so either one
    // can be on without the other.
    t.push_back(two("blizzard", {sw(2, {K("Cryo DMG"), A(" +15%")}, "blizzard2On")}));
    t.push_back(
        four("blizzard",
             {sw(4, {K("Crit Rate"), A(" +20%("), K("cryo"), A(")")}, "blizzard4cryoOn"),
              sw(4, {K("Crit Rate"), A(" +20%("), K("frozen"), A(")")}, "blizzard4frozenOn")}));

    t.push_back(two("troupe", {sw(2, {K("EM"), A(" +80 ")}, "troupe2On")}));
    t.push_back(four("troupe", {sw(4, {K("Charged ATK"), A(" +35% ")}, "troupe4On")}));

    t.push_back(two("glideddream", {pre(2, {K("EM"), A(" +80 ")}, "glideddream2On")}));
    {
        // Exactly one chip is always chosen: figure k stands for the count k - 1.
        static const char* const figures[] = {"1", "2", "3", "4"};
        // These chips carry no kToggle flag. Tapping the chosen chip writes the same count again
        // instead of clearing it, so the stack stays within 0..3.
        Line choices;
        for (int k = 1; k <= 4; ++k)
            choices.push_back(ControlDesc{
                ControlKind::ChoiceChip, {A(figures[k - 1])}, "glideddreamstack", k - 1});
        t.push_back(fourColumn(
            "glideddream",
            {{sw(4, {K("ATK"), A(" + "), V(gildedAtk), A("% "), K("EM"), A(" "), V(gildedEm)},
                 "glideddream4On")},
             choices}));
    }

    // The royal chips are switches the user can turn off and on.
    t.push_back(two("royal", {sw(2, {K("Elemental Burst DMG"), A(" +20% ")}, "royal2On")}));
    t.push_back(
        four("royal",
             {sw(4, {K("Using an Elemental Burst increases all party members' ATK by 20% for 12s")},
                 "royal4On")}));

    {
        // Both gladiator label bodies are shared by the melee and ranged chips, so the same text
        // shows whatever the weapon.
        const Label g2{K("ATK"), A(" +18% ")};
        const Label g4{K("Increase Normal Attack DMG by 35% (Using sword/claymore/poleram)")};
        ControlGroup melee2 = two("gladiator", {sw(2, g2, "gladiator2On")});
        // NotBowOrCatalyst makes groupVisible hide this group for bow and catalyst users. The
        // ranged twin below is shown to them instead, so exactly one of each pair appears.
        melee2.weapon = ControlGroup::NotBowOrCatalyst;
        ControlGroup melee4 = four("gladiator", {sw(4, g4, "gladiator4On")});
        melee4.weapon = ControlGroup::NotBowOrCatalyst;
        // For bow and catalyst users the bonus does not apply: the chips only show the switches,
        // and the 2-piece chip's tap does nothing at all.
        ControlGroup ranged2 =
            two("gladiator", {chip(ControlKind::PresetChip, 2, g2, "gladiator2On", kTapInert)});
        ranged2.weapon = ControlGroup::BowOrCatalyst;
        // The ranged 4-piece chip is a plain preset: its tap is accepted but writes nothing. The
        // ranged 2-piece chip's tap returns false.
        ControlGroup ranged4 = four("gladiator", {pre(4, g4, "gladiator4On")});
        ranged4.weapon = ControlGroup::BowOrCatalyst;
        // The push order keeps both 2-piece twins ahead of both 4-piece twins, which matches the
        // 2-piece-first order of the other sets.
        t.push_back(melee2);
        t.push_back(ranged2);
        t.push_back(melee4);
        t.push_back(ranged4);
    }

    t.push_back(two("maiden", {pre(2, {K("Character Healing Effectiveness +15%")}, "maiden2On")}));
    t.push_back(four("maiden", {pre(4, {K("Healing Received +20%")}, "maiden4On")}));

    t.push_back(two("thunderbird", {sw(2, {K("Electro DMG Bonus +15%")}, "thunderbird2On")}));
    t.push_back(
        four("thunderbird", {sw(4, {K("Superconduct DMG"), A(" + 40% ")}, "thunderbird4On")}));

    // The chip has no variable, so bindControl looks nothing up. With kUnselected, controlSelected
    // always returns false for it. Its tap is accepted and writes nothing.
    t.push_back(two(
        "thundersoother",
        {chip(ControlKind::FixedChip, 2, {K("Electro RES"), A(" +40% ")}, nullptr, kUnselected)}));
    t.push_back(four("thundersoother", {sw(4, {K("DMG Against Opponents Affected By Electro +35%")},
                                           "thundersoother4On")}));

    t.push_back(
        two("reminiscenceofshime", {pre(2, {K("ATK"), A(" +18% ")}, "reminiscenceofshime2On")}));
    t.push_back(four("reminiscenceofshime", {sw(4, {K("Normal/Charged/ Plunging Attack DMG +50%")},
                                                "reminiscenceofshime4On")}));

    t.push_back(two("desert", {pre(2, {K("Anemo DMG"), A(" +15% ")}, "desert2On")}));
    t.push_back(
        four("desert", {sw(4, {K("Normal/Charged/ Plunging Attack DMG +40%")}, "desert4On")}));

    t.push_back(two("flower", {pre(2, {K("EM"), A(" +80 ")}, "flower2On")}));
    t.push_back(fourColumn(
        "flower",
        {{pre(4, {K("Bloom/Hyperbloom/Burgeon DMG +"), V(flowerBonus), A("%")}, "flower4On")},
         stacks("flowerstack", 4)}));

    t.push_back(two("heartofdepth", {pre(2, {K("Hydro Damage"), A(" +15% ")}, "heartofdepth2On")}));
    {
        // The shared body is used twice: once for the visible label and once for the tooltip.
        const Label rest{K("Normal Attack DMG"), A("/"), K("Charged Attack DMG"), A("+30%")};
        // The visible label uses a bare ":" after the key, with no blank. The tooltip below uses
        // the standard prefix with ": ".
        Label label{K("4 set"), A(":")};
        label.insert(label.end(), rest.begin(), rest.end());
        ControlDesc c{ControlKind::PresetChip, label, "heartofdepth4On"};
        // controlTooltip uses this tooltip because it is not empty. Every other chip falls back to
        // its label.
        c.tooltip = prefixed(4, rest);
        t.push_back(four("heartofdepth", {c}));
    }

    t.push_back(two("nymph", {pre(2, {K("Hydro Damage"), A(" +15% ")}, "nymph2On")}));
    t.push_back(fourColumn(
        "nymph", {{pre(4, {K("ATK"), A(" + "), V(nymphAtk), A("% ")}, "nymph4On"),
                   pre(4, {K("Hydro Damage"), A(" + "), V(nymphHydro), A("% ")}, "nymph4On")},
                  stacks("nymphstack", 3)}));

    t.push_back(two("tsuba", {pre(2, {K("Energy Recharge"), A(" +20% ")}, "tsuba2On")}));
    t.push_back(four(
        "tsuba",
        {pre(4, {K("Elemental Burst Damage"), A(" + "), V(emblemBonus), A("% ")}, "tsuba4On")}));

    // The 2-piece label reads witchPyro, so the text changes with the 4-piece switch and the witch
    // stack.
    t.push_back(
        two("witch", {pre(2, {K("Pyro Damage"), A(" +"), V(witchPyro), A("% ")}, "witch2On")}));
    // The third chip is built directly rather than through pre, so it carries no "4 set" prefix.
    // It still follows witch4On.
    t.push_back(fourColumn(
        "witch", {{pre(4, {K("Overloaded and Burning Damage"), A(" + "), A("40% ")}, "witch4On"),
                   pre(4, {K("Vaporize and Melt Damage"), A(" + "), A("15% ")}, "witch4On"),
                   ControlDesc{ControlKind::PresetChip,
                               {K("2-Piece Set Bonus +50% of its starting value (Max 3 stacks)")},
                               "witch4On"}},
                  stacks("witchstack", 3)}));

    t.push_back(two(
        "pale", {pre(2, {K("Physical Damage"), A(" +"), V(palePhysical), A("% ")}, "pale2On")}));
    t.push_back(fourColumn("pale", {{pre(4, {K("ATK"), A(" + "), V(paleAtk), A("% ")}, "pale4On")},
                                    stacks("palestack", 2)}));

    t.push_back(two("husk", {pre(2, {K("DEF"), A(" +30% ")}, "husk2On")}));
    // huskBonus appears twice, so DEF and Geo always show the same figure.
    t.push_back(fourColumn("husk", {{pre(4,
                                         {K("DEF"), A(" + "), V(huskBonus), A("% & "),
                                          K("Geo Damage"), A(" +"), V(huskBonus), A("%")},
                                         "husk4On")},
                                    stacks("huskstack", 4)}));

    t.push_back(two("echo", {pre(2, {K("ATK"), A(" +18% ")}, "echo2On")}));
    t.push_back(four("echo", {pre(4, {K("Normal Attack DMG +70% of Atk(probably)")}, "echo4On")}));

    t.push_back(two("vermillion", {pre(2, {K("ATK"), A(" +18% ")}, "vermillion2On")}));
    t.push_back(fourColumn(
        "vermillion", {{pre(4, {K("ATK"), A(" + "), V(vermillionBonus), A("%")}, "vermillion4On")},
                       stacks("vermillionstack", 4)}));

    t.push_back(two(
        "marechaussee",
        {pre(2, {K("Normal Attack DMG"), A(" & "), K("Charged Attack DMG"), A(" + "), A("15% ")},
             "marechaussee2On")}));
    t.push_back(fourColumn(
        "marechaussee",
        {{pre(4, {K("Critical Rate"), A(" + "), V(marechausseeBonus), A("% ")}, "marechaussee4On")},
         stacks("marechausseestack", 3)}));

    t.push_back(
        two("golden", {pre(2, {K("Elemental Skill DMG"), A(" + "), A("20% ")}, "golden2On")}));
    // The second row is a switch without the set prefix. The user toggles golden4offfieldOn
    // independently of the preset golden4On.
    t.push_back(fourColumn(
        "golden", {{pre(4, {K("Elemental Skill DMG"), A(" + "), A("25% ")}, "golden4On")},
                   {ControlDesc{ControlKind::SwitchChip,
                                {K("Not on the field"), A(": "), K("Elemental Skill DMG"), A(" + "),
                                 A("25% ")},
                                "golden4offfieldOn"}}}));

    t.push_back(two("nighttime", {pre(2, {K("ATK"), A(" + "), A("18% ")}, "nighttime2On")}));
    t.push_back(four("nighttime", {pre(4, {K("Geo DMG"), A(" + "), A("50% ")}, "nighttime4On")}));

    t.push_back(two("fragment", {pre(2, {K("ATK"), A(" + "), A("18% ")}, "fragment2On")}));
    t.push_back(fourColumn(
        "fragment", {{pre(4, {K("DMG"), A(" + "), V(fragmentBonus), A("% ")}, "fragment4On")},
                     stacks("fragmentstack", 3)}));

    t.push_back(two("reverie", {pre(2, {K("ATK"), A(" + "), A("18% ")}, "reverie2On")}));
    t.push_back(fourColumn("reverie",
                           {{pre(4, {K("DMG"), A(" + "), V(reverieBonus), A("% ")}, "reverie4On")},
                            stacks("reveriestack", 5)}));

    t.push_back(
        two("daypast", {pre(2, {K("Character Healing Effectiveness +15%")}, "daypast2On")}));
    // The slider has no range function, no divisions and no kRealValue flag. sliderRange therefore
    // gives 0..15000 in 15000 steps, and moveSlider stores a truncated integer in daypasthealing.
    // The Text row shows that stored value.
    t.push_back(fourColumn(
        "daypast", {{pre(4, {K("DMG"), A(" + "), V(daysPastBonus)}, "daypast4On")},
                    {ControlDesc{ControlKind::Text, {K("Healing"), A(": "), V(daysPastHealing)}},
                     ControlDesc{ControlKind::Slider, {}, "daypasthealing", 15000}}}));
    return t;
}

}  // namespace

// The function-local static is built on the first call and initialised once even under concurrent
// calls. It lives until exit, so BoundControl pointers into it stay valid.
const std::vector<ControlGroup>& artifactSetGroups() {
    static const std::vector<ControlGroup> table = buildTable();
    return table;
}
