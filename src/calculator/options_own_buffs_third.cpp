// Own buffs of the third group of characters: Dehya to Clorinde, with the Bond of Life block
// that Arlecchino and Clorinde share. Labels read the engine's totals and the Bond of Life.
#include <algorithm>
#include <cmath>

#include "calculator/options_own_buffs.h"
#include "calculator/options_table_builders.h"

using namespace optbuild;

namespace {

// One-decimal formatting for this file's labels.
std::string one(double v) {
    return fixed(v, 1);
}
// Two-decimal formatting, used for the HP-scaled reaction labels and Lyney's ovation value.
std::string two(double v) {
    return fixed(v, 2);
}
// `value` while `measure` stays below the threshold, the cap from it on; a value that is not a
// number counts as reaching it.
double capped(double measure, double threshold, double value, double cap) {
    // The threshold itself already selects the cap. For example, capped(40000, 50000, 80, 100)
    // gives 80, while a measure of exactly 50000 gives 100.
    return measure < threshold ? value : cap;
}

// 2 per 1000 HP while total HP is below 50000. At 50000 the formula would also give 100, so the
// switch to the cap does not jump. For example, HP 30000 shows "60.00".
std::string reactionBonus(Ctx c) {
    return two(capped(c.r.totalhp, 50000, 2 * c.r.totalhp / 1000, 100));
}
// 0.8 per 1000 HP below 50000, otherwise 40, which again matches the formula at the threshold. For
// example, HP 30000 shows "24.00".
std::string quickenBonus(Ctx c) {
    return two(capped(c.r.totalhp, 50000, 0.8 * c.r.totalhp / 1000, 40));
}
// Maps the stack from choices (0 to 3) to a percentage: 0 gives 100, 1 gives 110, 2 gives 125, and
// any other value gives 160.
std::string heirMultiplier(Ctx c) {
    const auto n = c.s.neuvilletteheirstack;
    return whole(n == 0 ? 100 : n == 1 ? 110 : n == 2 ? 125 : 160);
}
// Measure and value are the same here, so this acts as a cap of 28 reached at 40000 HP. For
// example, HP 30000 gives 21 and shows "21.0". A value that is not a number shows 28 through
// capped.
std::string salonBonus(Ctx c) {
    const double v = 0.7 * c.r.totalhp / 1000;
    return one(capped(v, 28, v, 28));
}
// Counts shrapnel stacks past the third. The slider runs 0 to 6, so this returns 0 to 3; for
// example, 5 stacks gives 2. The Crystalshot talent label and constellation 6 both read it.
std::int64_t shrapnelAbove3(Ctx c) {
    return c.s.naviacrystalshrapnelstack > 3 ? c.s.naviacrystalshrapnelstack - 3 : 0;
}
// Multiplies total ATK by a per-stack rate and by the stack count, then caps the product. The
// constellation 2 switch raises the rate from 0.2 to 0.3 and the cap from 1800 to 2700. For
// example, ATK 2000 with 3 stacks gives 1200 unenhanced and 1800 enhanced. ATK 4000 enhanced would
// give 3600, which is capped to 2700.
std::string flameBonus(Ctx c) {
    const double rate = c.s.clorindeenhanceOn ? 0.3 : 0.2;
    const double cap = c.s.clorindeenhanceOn ? 2700 : 1800;
    const double product =
        c.r.totalatk * rate * static_cast<double>(c.s.clorindedarkshatteringflamestack);
    return fixed(product > cap ? cap : product, 0);
}
// Shows nothing below a full 100% Bond of Life. At full Bond, each stack adds 10, and choices
// offers 0 to 2, so the label reads at most "20.0".
std::string remunerationBonus(Ctx c) {
    const bool full = c.r.lifebondpercent >= 100;  // false for a value that is not a number
    return one(full ? 10.0 * static_cast<double>(c.s.clorindelawfulremunerationstack) : 0.0);
}
// Twice the Bond of Life percent below 100, and 200 from 100 on, so the two sides meet at the
// threshold. For example, a Bond of 45 shows "90.0".
std::string bondBonus(Ctx c) {
    return one(capped(c.r.lifebondpercent, 100, 2 * c.r.lifebondpercent, 200));
}
// The predicate behind the Masque status chip. It is true from a Bond of Life of 30% on.
bool masqueActive(Ctx c) {
    return c.r.lifebondpercent >= 30;  // false for a value that is not a number
}
// Up to the default Bond of Life, in steps of 0.5.
SliderScale bondRange(Ctx c) {
    // The top of the scale follows the engine's default Bond of Life. Doubling it and truncating
    // gives the step count. For example, a top of 80 yields {0, 80, 160}.
    const double top = c.r.defaultlifebondpercent;
    return {0, top, static_cast<int>(std::trunc(2 * top))};
}
SliderScale fanfareRange(Ctx c) {
    // Constellation 1 raises the Fanfare ceiling from 300 to 400, keeping one step per point
    // either way.
    return c.s.furinafanfarelimit100On ? SliderScale{0, 400, 400} : SliderScale{0, 300, 300};
}

// The fixed scale is left empty because rangeFn recomputes the range from the last pass. The
// indicator shows the stored Bond with one decimal.
ControlDesc bondSlider() {
    ControlDesc s = slider("lifebondpercent", {});
    s.rangeFn = bondRange;
    s.flags = kRealValue;
    s.indicator = {V([](Ctx c) { return one(c.r.lifebondpercent); })};
    return s;
}
// Sets only the range function, so the Fanfare scale follows the limit switch. The CapWhenOff
// coupling on that switch pulls a stored value above 300 back down when the switch is turned off.
ControlDesc fanfareSlider() {
    ControlDesc s = slider("furinafanfare", {});
    s.rangeFn = fanfareRange;
    return s;
}
// Arlecchino's constellation 2 chip: its tooltip takes a key of its own.
ControlDesc balemoonChip() {
    ControlDesc s = sw({K("Constellation"), A("2: "), K("Balemoon Bloodfire")},
                       "arlecchinobalemoonbloodfireOn");
    s.tooltip = {K("Constellation"), A("2: "), K("Balemoon Bloofire")};
    return s;
}

// Builds the talent blocks for this group, keyed by character id, including the shared Bond of
// Life block.
std::vector<ControlGroup> talents() {
    std::vector<ControlGroup> t;
    // Noelle has a single switch here.
    t.push_back(block("10000034", {{sw({K("Sweeping Time")}, "noellesweepingtimeOn")}}));
    // Jean's chip is a single switch with fixed text.
    t.push_back(block("10000003", {{sw({K("Wind Companion: Jean's Normal Attacks have a 50% "
                                          "chance to regenerate HP equal to 15% of Jean's ATK")},
                                       "jeanwindcompanionOn")}}));
    // One of the two Five Fortunes chips is on at a time once either is tapped (both start on);
    // both All Things chips show and write the one switch the party tile also has.
    t.push_back(block(
        "10000082",
        {{sw({K("Five Fortunes Forever"), A("1: "), K("Healing Bonus"), A("+20%")},
             "baizhufivefortuneshealingOn", {{Coupling::Opposite, "baizhufivefortunesdendroOn"}}),
          sw({K("Five Fortunes Forever"), A("2: "), K("Dendro DMG"), A("+25%")},
             "baizhufivefortunesdendroOn", {{Coupling::Opposite, "baizhufivefortuneshealingOn"}}),
          sw({K("All Things Are of the Earth"), A("1: "), K("Burning"), A(","), K("Bloom"), A(","),
              K("Hyperbloom"), A(","), K("Burgeon"), K(" DMG"), A(" +"), V(reactionBonus), A("%")},
             "allthingsareoftheearthOn"),
          sw({K("All Things Are of the Earth"), A("2: "), K("Aggravate"), A(","), K("Spread"),
              K(" DMG"), A(" +"), V(quickenBonus), A("%")},
             "allthingsareoftheearthOn")}}));
    // Conclusive Ovation shows 60 plus 20 per stack, with 0 to 2 stacks offered, so 60, 80 or 100.
    // It is formatted with two decimals, for example "100.00". The Prop Surplus slider takes 0 to
    // 5 whole stacks.
    t.push_back(block("10000084",
                      {{sw({K("Perilous Performance: Pyrotechnic Strike DMG + 80%")},
                           "lyneyperilousperformanceOn"),
                        sw({K("Conclusive Ovation: DMG to Enemy affected by Pyro +"), V([](Ctx c) {
                                return two(
                                    static_cast<double>(20 * c.s.lyneyconclusiveovationstack + 60));
                            }),
                            A("%")},
                           "lyneyconclusiveovationOn")},
                       choices("lyneyconclusiveovationstack", 0, 2),
                       captionedSlider({K("Prop Surplus"), A(" "), K("Stack"), A(": "),
                                        V([](Ctx c) { return whole(c.s.lyneypropsurplusstack); })},
                                       "lyneypropsurplusstack", {0, 5, 5})}));
    // The Equitable Judgment label shows heirMultiplier from the 0 to 3 stack choice. Discipline
    // adds 0.6 per stack over 0 to 50, so up to "30.0".
    t.push_back(block(
        "10000087",
        {{sw({K("Heir to the Ancient Sea's Authority"), A(": "),
              K("ChargedAttack:Equitable Judgment DMG"), V(heirMultiplier), A("%")},
             "neuvilletteheirancientseaOn")},
         choices("neuvilletteheirstack", 0, 3),
         {sw({K("Discipline of the Supreme Arbitration"), A(":"), K("Hydro Damage"), A("+"),
              V([](Ctx c) { return one(0.6 * static_cast<double>(c.s.neuvilletteover30hpstack)); }),
              A("%")},
             "neuvillettedisciplinesupremearbitrationOn")},
         captionedSlider({K("Over30%HPStack"), A(": "),
                          V([](Ctx c) { return whole(c.s.neuvilletteover30hpstack); })},
                         "neuvilletteover30hpstack", {0, 50, 50})}));
    // Reckoning for Sin shows 6 per stack over 0 to 5, so up to "30.0". The same stack key also
    // drives the constellation 2 label below.
    t.push_back(block(
        "10000086",
        {{sw({K("Icefang Rush")}, "wriothesleyicefangrushOn"),
          sw({K("There Shall Be a Plea for Justice"), A(": "), K("Charged Attack DMG"), A("+50%")},
             "wriothesleypleajusticeOn"),
          sw({K("There Shall Be a Reckoning for Sin"), A(":"), K("ATK"), A("+"), V([](Ctx c) {
                  return one(6.0 * static_cast<double>(c.s.wriothesleyreckoningsinstack));
              }),
              A("%")},
             "wriothesleytherereckoningsinOn")},
         choices("wriothesleyreckoningsinstack", 0, 5)}));
    // The Salon chip is fixed and reads total HP. The Fanfare slider comes from fanfareSlider, so
    // its maximum is 300 or 400 depending on constellation 1.
    t.push_back(block(
        "10000089",
        {{fixedChip({K("Unheard Confession"), A(":"), K("Salon Member DMG"), A("+"), V(salonBonus),
                     A("%")})},
         captionedSlider({K("HP Over 50% Member"), A(": "),
                          V([](Ctx c) { return whole(c.s.furinahpover50count); })},
                         "furinahpover50count", {0, 4, 4}),
         captionedSlider({K("Fanfare"), A(": "), V([](Ctx c) { return whole(c.s.furinafanfare); })},
                         fanfareSlider())}));
    // The Crystalshot chip is inert and only reports 15 per stack past the third. For example, 6
    // stacks shows "45.0". The member-count slider takes 0 to 2.
    t.push_back(block(
        "10000091",
        {{sw({K("Undisclosed Distribution Channels"), A(":"),
              K("Geo Infusion & Normal/Charged/Plunge Attack DMG + 40%")},
             "naviadistributionchannelsOn"),
          inertChip({K("Ceremonial Crystalshot DMG"), A(":"),
                     V([](Ctx c) { return one(15.0 * static_cast<double>(shrapnelAbove3(c))); }),
                     A("%")})},
         captionedSlider({K("Crystal Shrapnel Stack"), A(": "),
                          V([](Ctx c) { return whole(c.s.naviacrystalshrapnelstack); })},
                         "naviacrystalshrapnelstack", {0, 6, 6}),
         captionedSlider({K("Pyro/Electro/Cryo/Hydro Member"), A(": "),
                          V([](Ctx c) { return whole(c.s.naviapyroelectrocryohydrocount); })},
                         "naviapyroelectrocryohydrocount", {0, 2, 2})}));
    // Chiori's two talent chips are plain switches.
    t.push_back(
        block("10000094", {{sw({K("Tailoring"), A(":"), K("Geo Infusion")}, "chioritailoringOn"),
                            sw({K("The Finishing Touch"), A(":"), K("Geo Damage"), A("20%")},
                               "chiorifinishingtouchOn")}}));
    // The slider stores the Bond of Life as it is, in steps of 0.5 up to its default.
    t.push_back(block("lifebond",
                      {captionedSlider({K("LifeBondPercent"), A(": "),
                                        V([](Ctx c) { return one(c.r.lifebondpercent); })},
                                       bondSlider())},
                      {"10000096", "10000098"}));
    // The Masque chip's state comes from masqueActive rather than from a stored switch, so it
    // follows the Bond of Life slider.
    t.push_back(block(
        "10000096",
        {{statusChip({K("Masque of the Red Death"), A(":"), K("Pyro Infusion")}, masqueActive),
          inertChip({K("The Balemoon Alone May Know"), A(":"), K("Pyro Damage"), A(" +40%")})}}));
    // Both Clorinde chips are inert readouts. Their stack choices start at 0, so each label can
    // read zero. The flame value also depends on total ATK and on the constellation 2 switch.
    t.push_back(
        block("10000098", {{inertChip({K("Dark-Shattering Flame"), A(":"), K("Normal ATK DMG"),
                                       A(" & "), K("Last Lightfall DMG"), A(" +"), V(flameBonus)})},
                           choices("clorindedarkshatteringflamestack", 0, 3),
                           {inertChip({K("Lawful Remuneration"), A(":"), K("Crit Rate"), A(" +"),
                                       V(remunerationBonus), A("%")})},
                           choices("clorindelawfulremunerationstack", 0, 2)}));
    // Returns the talent blocks in the order they were appended.
    return t;
}

// Builds this group's constellation blocks. Some labels reuse stack keys that are set in the
// talent blocks.
std::vector<ControlGroup> constellations() {
    std::vector<ControlGroup> t;
    // Constellation 6 adds 15 crit damage per stack over 1 to 4, so up to "60".
    t.push_back(block(
        "10000079", {{sw({K("Constellation"), A("1: "), K("HP"), A(" +20% & "),
                          K("Molten Inferno DMG"), A(" +3.6"), K("% of Max HP"), A(" & "),
                          K("The Lioness' Bite DMG"), A(" +6"), K("% of Max HP")},
                         "dehyac1On"),
                      sw({K("Constellation"), A("2: "), K("Molten Inferno:Field DMG"), A(" +50%")},
                         "dehyamolteninfernofieldOn"),
                      sw({K("Constellation"), A("6: "), K("The Lioness' Bite"), K("Crit Rate"),
                          A(" +10% & "), K("Crit Damage"), A(" +"),
                          V([](Ctx c) { return whole(15 * c.s.dehyalionessbitestack); }), A("%")},
                         "dehyalionessbiteOn")},
                     choices("dehyalionessbitestack", 1, 4)}));
    // Noelle's three constellation chips are independent switches.
    t.push_back(block(
        "10000034",
        {{sw({K("Constellation"), A("2: "), K("Charged Attack DMG"), A(" +15%")}, "noellec2On"),
          sw({K("Constellation"), A("4: "), K("Addtional 400%ATK DMG when Breastplate destroyed")},
             "noellebreastplatedestroyedOn"),
          sw({K("Constellation"), A("6: "), K("Sweeping Time addtionally increases ATK be 50%DEF")},
             "noellesweepingtimedefOn")}}));
    // Jean's two constellation chips are independent switches.
    t.push_back(block(
        "10000003",
        {{sw({K("Constellation"), A("1: "), K("Gale Blade DMG"), A(" +40%")}, "jeangalebladedmgOn"),
          sw({K("Constellation"), A("4: "), K("Enemies Anemo RES"), A(" -40%")},
             "jeanenemiesanemoresOn")}}));
    // Baizhu's constellation chips have fixed labels.
    t.push_back(block("10000082",
                      {{sw({K("Constellation"), A("2: "), K("Gossamer Sprite: Splice")},
                           "baizhugossamerspriteOn"),
                        sw({K("Constellation"), A("4: "), K("EM"), A(" +80")}, "baizhuc4On"),
                        sw({K("Constellation"), A("6: "), K("Spiritvein DMG"), A(" +8%"), K("HP")},
                           "baizhuspiritveindmgOn")}}));
    // Constellation 2 shows 20 per stack over 1 to 3, so up to "60".
    t.push_back(block(
        "10000084",
        {{sw({K("Constellation"), A("2: "), K("Crit Damage"), A(" +"),
              V([](Ctx c) { return whole(20 * c.s.lyneyc2stack); }), A("%")},
             "lyneyc2On")},
         choices("lyneyc2stack", 1, 3),
         {sw({K("Constellation"), A("4: "), K("Enemies Pyro RES"), A(" -20%")},
             "lyneyenemiespyroresOn"),
          sw({K("Constellation"), A("6: "), K("Prop Arrow cause Pyrotechnic Strike: Reprised"),
              A("(80%"), K("DMG"), A(")")},
             "lyneyproparrowreprisedOn")}}));
    // This label reuses the talent's neuvilletteheirstack, at 14 per stack; a stack of 3 shows
    // "42".
    t.push_back(block(
        "10000087",
        {{sw({K("Constellation"), A("2: "), K("ChargedAttack:Equitable Judgment"), K("Crit Damage"),
              A(" +"), V([](Ctx c) { return whole(14 * c.s.neuvilletteheirstack); }), A("%")},
             "neuvilletteequitablejudgmentOn"),
          sw({K("Constellation"), A("6: "), K("Equitable Judgment cause Addtional Current")},
             "neuvillettecurrentOn")}}));
    // Constellation 2 reuses the talent's reckoning stack at 40 each, so 0 to 5 stacks show up to
    // "200.0".
    t.push_back(
        block("10000086",
              {{sw({K("Constellation"), A("1: "), K("Rebuke: Vaulting Fist DMG"), K(" bonus up to"),
                    A(" 200%")},
                   "wriothesleyrebukebonusOn"),
                sw({K("Constellation"), A("2: "), K("Darkgold Wolfbite DMG"), A("+"), V([](Ctx c) {
                        return one(40.0 * static_cast<double>(c.s.wriothesleyreckoningsinstack));
                    }),
                    A("%")},
                   "wriothesleydarkgoldwolfbiteOn"),
                sw({K("Constellation"), A("6: "), K("Rebuke: Vaulting Fist"), K("Crit Rate"),
                    A(" + 10% &"), K("Crit Damage"), A(" + 80% & "), K("Addtional icicle")},
                   "wriothesleyrebukeicicleOn")}}));
    // Switching the raised Fanfare limit off brings Fanfare back under the normal one; 6-1
    // brings 6-2 along.
    t.push_back(block(
        "10000089",
        {{sw({K("Constellation"), A("1: "), K("Fanfare limit is increased by 100")},
             "furinafanfarelimit100On", {{Coupling::CapWhenOff, "furinafanfare", 300}}),
          sw({K("Constellation"), A("2: "), K("HP"), A("+"),
              V([](Ctx c) { return one(0.35 * static_cast<double>(c.s.furinafanfareoverlimit)); }),
              A("%")},
             "furinac2On")},
         captionedSlider({K("Fanfare Over limit"), A(": "),
                          V([](Ctx c) { return whole(c.s.furinafanfareoverlimit); })},
                         "furinafanfareoverlimit", {0, 400, 400}),
         {sw({K("Constellation"), A("6-1: "), K("Hydro Infusion & Extra DMG with 18% Max HP")},
             "furinac6On1", {{Coupling::Same, "furinac6On2"}}),
          sw({K("Constellation"), A("6-2: "), K("Extra Healing or Extra DMG with 25% Max HP")},
             "furinac6On2")}}));
    // Constellation 2 counts at most three stacks at 12 each, while constellation 6 counts only
    // the stacks beyond three, at 45 each. For example, 6 stacks shows "36.0" and "135.0".
    t.push_back(block(
        "10000091",
        {{sw({K("Constellation"), A("2: "), K("CR of Ceremonial Crystalshot"), A("+"), V([](Ctx c) {
                  return one(12.0 * static_cast<double>(
                                        std::min<std::int64_t>(c.s.naviacrystalshrapnelstack, 3)));
              }),
              A("%")},
             "naviacrceremonialcrystalshotOn"),
          sw({K("Constellation"), A("4: "), K("Geo RES"), A("- 20%")}, "naviageoresOn"),
          sw({K("Constellation"), A("6: "), K("CD of Ceremonial Crystalshot"), A("+"),
              V([](Ctx c) { return one(45.0 * static_cast<double>(shrapnelAbove3(c))); }), A("%")},
             "naviacdceremonialcrystalshotOn")}}));
    // Constellation 6 shows 2.35 times total DEF. For example, DEF 2000 shows "4700.0".
    t.push_back(
        block("10000094", {{sw({K("Constellation"), A("2: "), K("Kinu DMG")}, "chiorikinudmgOn"),
                            sw({K("Constellation"), A("6: "), K("Normal Attack DMG"), A("+"),
                                V([](Ctx c) { return one(2.35 * c.r.totaldef); })},
                               "chiorinormalattackdmgOn")}}));
    // The middle chip comes from balemoonChip, so only its tooltip differs from the usual switch.
    t.push_back(block(
        "10000096",
        {{sw({K("Constellation"), A("1: "), K("Masque of the Red Death Bonus"), A(" +100%")},
             "arlecchinomasquereddeathOn"),
          balemoonChip(),
          sw({K("Constellation"), A("6: "),
              K("Balemoon Rising DMG +700% LifeBondPercent & Normal Attack/Elemental Burst CR "
                "+10% CD +70%")},
             "arlecchinobalemoonrisingdmgOn")}}));
    // Turning on constellation 2 changes the talent's flame label through flameBonus.
    // Constellation 4 shows bondBonus, which is driven by the Bond of Life slider.
    t.push_back(block(
        "10000098",
        {{sw({K("Constellation"), A("1: "),
              K("Electro DMG from Clorinde's Normal Attacks tigger Coordinated Attack")},
             "clorindecoordinatedattackOn"),
          sw({K("Constellation"), A("2: "), K("Dark-Shattering Flame"), A(" "), K("Enhance")},
             "clorindeenhanceOn"),
          sw({K("Constellation"), A("4: "), K("Last Lightfall DMG"), A("+"), V(bondBonus), A("%")},
             "clorindelastlightfallbondOn"),
          sw({K("Constellation"), A("6: "), K("Crit Rate"), A("+10% & "), K("Crit Damage"),
              A("+70% & "), K("Glimbright Shade DMG")},
             "clorindeglimbrightshadedmgOn")}}));
    // Returns the constellation blocks in the order they were appended.
    return t;
}

}  // namespace

// Pairs this group's two lists. Both vectors are rebuilt on every call.
OwnBuffBlocks ownBuffsThirdGroup() {
    return {talents(), constellations()};
}
