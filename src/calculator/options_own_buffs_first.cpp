// Own buffs of the first group of characters: Ganyu to Yelan. Labels quote the engine's talent
// values (Xiao's, Eula's, Kamisato Ayato's) and the totals of its last pass.
#include <algorithm>

#include "calculator/options_own_buffs.h"
#include "calculator/options_table_builders.h"

using namespace optbuild;

namespace {

// Engine figures in labels are shown with one decimal.
std::string one(double v) {
    return fixed(v, 1);
}

// --- Raiden Shogun: the talent chip quotes the engine's figures and does nothing when tapped ---
ControlDesc raidenTalentChip() {
    // Three engine figures are quoted. The third is 40% of the energy recharge above 100: totaler
    // 250 gives (250 - 100) x 0.4 = "60.0".
    return inertChip({K("Enlightened One:Musou Isshin Energy restoration +"),
                      V([](Ctx c) { return one(c.r.raidenenlightenedbonus); }), A("%("),
                      V([](Ctx c) { return one(c.r.raidenenergyrestore); }), K(") & Electro DMG +"),
                      V([](Ctx c) { return one((c.r.totaler - 100.0) * 0.4); }), A("%")});
}

// --- Eula: the Grimheart tooltips leave the value out ---
ControlDesc grimheart1() {
    // The ratio is read from the results of the last pass, so the label lags a change until the
    // build recomputes.
    ControlDesc s = sw({K("Grimheart1: Physical RES & Cyro RES - "),
                        V([](Ctx c) { return real(c.r.eulaicetideresdecreaseratio); }), A("%")},
                       "eulagrimheart1On");
    s.tooltip = {K("Grimheart1: Physical RES & Cyro RES - ")};
    return s;
}
ControlDesc grimheart2() {
    // The label multiplies the stack count by 30: stack 2 reads "60".
    ControlDesc s = sw({K("Grimheart2: Increase resistance & DEF + "),
                        V([](Ctx c) { return whole(30 * c.s.eulagrimheartstack); }), A("%")},
                       "eulagrimheart2On");
    // A non-empty tooltip replaces the default, which would be the whole label.
    s.tooltip = {K("Grimheart2: Increase resistance & DEF + ")};
    return s;
}

// --- Sliders whose range follows a constellation ---
SliderScale yaeLevelRange(Ctx c) {
    // From, to and divisions. With C2 the level stops are 2, 3 and 4; without it they are 1, 2 and
    // 3, one stop per level either way.
    return c.s.yaec2On ? SliderScale{2, 4, 2} : SliderScale{1, 3, 2};
}
SliderScale namisenRange(Ctx c) {
    // One division per stack: up to 5 stacks with C2, up to 4 without.
    return c.s.ayatoc2On ? SliderScale{0, 5, 5} : SliderScale{0, 4, 4};
}

// Yelan's seconds slider also writes the damage bonus they give, which its texts show.
ControlDesc yelanSecondsSlider() {
    // Fourteen divisions over 0..14, so each stop is a whole second.
    ControlDesc s = slider("yelanadaptseconds", {0, 14, 14});
    // The bonus is 1.0 + 3.5 x seconds: 0 s gives 1.0, 14 s gives 50.0, which is the cap the Adapt
    // With Ease label states.
    s.couplings = {{Coupling::Affine, "yelanadaptdmgbonus", 1.0, 3.5}};
    // The slider's value label shows the coupled bonus, not the seconds it stores.
    s.indicator = {V([](Ctx c) { return real(c.s.yelanadaptdmgbonus); })};
    return s;
}

// The push order is the order the blocks appear in the character tile.
std::vector<ControlGroup> talents() {
    std::vector<ControlGroup> t;
    t.push_back(
        block("10000037", {{sw({K("Undivided Heart: CRIT Rate + 20%")}, "ganyuundividedheartOn"),
                            sw({K("Harmony between Heaven and Earth: Cryo DMG + 20%")},
                               "ganyuharmonybetweenheavenOn")}}));
    t.push_back(
        block("10000049", {captionedSlider({K("Tricks of the Trouble-Maker:2% pyro per stack")},
                                           "yoimiyatricksstack", {0, 10, 10})}));
    t.push_back(block("10000002",
                      {{sw({K("Hyouka: Cryo Infusion")}, "ayakahyoukaOn"),
                        sw({K("Amatsumi Kunitsumi Sanctification:Normal & Charged Atk DMG +30%")},
                           "ayakaamatsumiOn"),
                        sw({K("Kanten Senmyou Blessing:Cryo DMG +18%")}, "ayakakantenOn")}}));
    // The first line is the inert chip alone; the slider runs 0..60 in sixty divisions, one per
    // stack.
    t.push_back(block("10000052", {{raidenTalentChip()},
                                   captionedSlider({K("Resolve Stack"), A(": "), V([](Ctx c) {
                                                        return whole(c.s.raidenresolvestack);
                                                    })},
                                                   "raidenresolvestack", {0, 60, 60})}));
    t.push_back(block(
        "10000046",
        {{sw({K("Sanguine Rouge:When HP is less than 50%, Pyro DMG +33%")}, "hpbelow50On"),
          sw({K("Paramita Papilio:ATK increase based on Max HP")}, "hutaoparamitapapilioOn")}}));
    // Eula: three blocks, a fixed gap after the first whoever the character is.
    t.push_back(block("10000051", {{grimheart1()}}));
    t.push_back(gap());
    t.push_back(block(
        "10000051",
        {line({{grimheart2()},
               // Thirty divisions between 1 and 2: every stop short of the right end stores 1.
               captionedSlider({K("Grimheart Stack"), A(": "),
                                V([](Ctx c) { return whole(c.s.eulagrimheartstack); })},
                               "eulagrimheartstack", {1, 2, 30})})}));
    t.push_back(
        block("10000051", {captionedSlider({K("Glacial Illumination Stack"), A(": "), V([](Ctx c) {
                                                return whole(c.s.eulaglacialilluminationstack);
                                            })},
                                           "eulaglacialilluminationstack", {0, 30, 30})}));
    t.push_back(
        block("10000057", {{sw({K("Royal Descent:Behold, Itto the Evil")}, "ittoroyaldescentOn"),
                            sw({K("Bloodline of the Crimson Oni: Arataki Kesagiri DMG "
                                  "increased by 35% of Itto's DEF")},
                               "ittobloodlineoniOn")}}));
    // The mirror chip is bound to the Bane of All Evil switch, so both chips show the same state.
    // The choice chips store 5 to 25 into the value that label quotes. Dissolution Eon's fixed
    // chip quotes its own choice, which may be 0.
    t.push_back(
        block("10000026",
              {{sw({K("Bane of All Evil: Normal/Charged/Plunging Attack DMG + "),
                    V([](Ctx c) { return real(c.r.xiaodmgbonusratio); }), A("%")},
                   "xiaobaneallevilOn"),
                mirrorChip({K("Conqueror of Evil: DMG + "),
                            V([](Ctx c) { return whole(c.s.xiaoconquerorevilvalue); }), A("%")},
                           "xiaobaneallevilOn")},
               choices("xiaoconquerorevilvalue", {5, 10, 15, 20, 25}),
               {fixedChip({K("Dissolution Eon: Skill DMG + "),
                           V([](Ctx c) { return whole(c.s.xiaodissolutioneonvalue); }), A("%")})},
               choices("xiaodissolutioneonvalue", {0, 15, 30, 45})}));
    // Both of the first two chips are bound to zhonglieOn, so a tap on either one turns both on or
    // off.
    t.push_back(block(
        "10000030",
        {{sw({K("Jade Shield:Enemy All res - 20%")}, "zhonglieOn")},
         line({{sw({K("Resonant Waves: When Jade Shield takes DMG + 5% Shield Strengh")},
                   "zhonglieOn")},
               // Thirty divisions between 1 and 5: a stop between whole numbers stores the one
               // below.
               captionedSlider({K("Resonant Waves Stack"), A(": "),
                                V([](Ctx c) { return whole(c.s.zhongliresonantwavesstack); })},
                               "zhongliresonantwavesstack", {1, 5, 30})}),
         {fixedChip({K("Dominance of Earth: Zhongli deals bonus DMG based on Max HP")})}}));
    // The empty range is unused: rangeFn gives the range on every refresh, so it follows C2.
    ControlDesc yaeLevel = slider("yaesesshousakuralv", {});
    yaeLevel.rangeFn = yaeLevelRange;
    t.push_back(
        block("10000058",
              {{fixedChip({K("Enlightened Blessing"), A(":"), K("Elemental Skill DMG"), A(" +"),
                           V([](Ctx c) { return one(0.15 * static_cast<double>(c.r.totalem)); }),
                           A("%")})},
               captionedSlider({K("Sesshou Sakura LV"), A(": "),
                                V([](Ctx c) { return whole(c.s.yaesesshousakuralv); })},
                               yaeLevel)}));
    // As with the Yae level, the range comes from namisenRange and follows C2.
    ControlDesc namisen = slider("ayatonamisenstack", {});
    namisen.rangeFn = namisenRange;
    t.push_back(
        block("10000066", {{fixedChip({K("Namisen:Shunsuiken DMG +"),
                                       V([](Ctx c) { return one(c.r.ayatonamisendmgbonusratio); }),
                                       K("% Max HP/Stack")})},
                           captionedSlider({K("Namisen Stack"), A(": "),
                                            V([](Ctx c) { return whole(c.s.ayatonamisenstack); })},
                                           namisen),
                           {sw({K("Kamisato Art:Suiyuu:Chara within Normal ATK DMG +"),
                                V([](Ctx c) { return one(c.r.ayatosuiyuudmgbonusratio); }), A("%")},
                               "ayatokamisatoartOn")}}));
    t.push_back(block("10000023",
                      {{sw({K("Beware,It's Super Hot:Picking up a chili pepper ATK + 10% for 10s")},
                           "xianglingbewaresuperhotOn")}}));
    t.push_back(
        block("10000025", {{sw({K("Blades Amidst Raindrops: Xingqiu gains 20% Hydro DMG Bonus")},
                               "xingqiubladesamidstraindropsOn")}}));
    // The drop-down entries are the integers 1 to 4, matching the 1/2/3/4 element counts in the
    // label above it.
    t.push_back(block(
        "10000060",
        {{fixedChip({K("Turn Control:When the party has 1/2/3/4 Elemental Types, Yelan's Max HP "
                       "+ 6%/12%/18%/30%")})},
         captionedDropDown({K("Party Elemental Types")}, "yelanpartyelementtypes", 1, 4),
         {sw({K("Adapt With Ease:As Exquisite Throw is in play + 1% DMG at first, +3.5% DMG every "
                "second, up to 50% DMG")},
             "yelanadapteaseOn")},
         captionedSlider({K("DMG Bonus"), A(": "),
                          V([](Ctx c) { return real(c.s.yelanadaptdmgbonus); }), A("%")},
                         yelanSecondsSlider())}));
    return t;
}

// The order here is the display order of the constellation blocks.
std::vector<ControlGroup> constellations() {
    std::vector<ControlGroup> t;
    t.push_back(block("10000049", {{sw({K("A Procession of Bonfires: Pyro DMG +25%")},
                                       "yoimiyaprocessionbonfiresOn")}}));
    t.push_back(
        block("10000002", {{sw({K("Constellation4: Enemy DEF -30%")}, "ayakac4On"),
                            sw({K("Constellation6: Charged Atk DMG +298%")}, "ayakac6On")}}));
    t.push_back(block("10000052", {{sw({K("Constellation2: Musou no Hitotachi and Musou Isshin "
                                          "ignore 60% of opponents' DEF")},
                                       "raidenc2On")}}));
    t.push_back(
        block("10000046", {{sw({K("Constellation2: Blood Blossom DMG +10% Max HP")}, "hutaoc2On"),
                            sw({K("Constellation6: Crit Rate + 100%")}, "hutaoc6On")}}));
    t.push_back(block("10000051",
                      {{sw({K("Constellation1: Physical DMG +30%")}, "eulac1On"),
                        sw({K("Constellation4: Lightfall SwordsDMG +25% (enemy less than 50% HP)")},
                           "eulac4On")}}));
    t.push_back(block("10000057",
                      {{sw({K("Constellation6: Charged Attacks Crit DMG +70%")}, "ittoc6On")}}));
    // The constellation 2 chips put the level or stack back inside both ranges of their slider.
    t.push_back(block(
        "10000058",
        {{sw({K("Constellation2: Sesshou Sakura increased to LV2 ~ LV4, range + 60%")}, "yaec2On",
             {{Coupling::ResetFirst, "yaesesshousakuralv", 3}}),
          sw({K("Constellation4: When Sesshou Sakura hits, Electro DMG + 20% for 5s")}, "yaec4On"),
          sw({K("Constellation6: Sesshou Sakura ignore 60% DEF")}, "yaec6On")}}));
    t.push_back(block(
        "10000066",
        {{sw({K("Constellation1: Shunsuiken DMG + 40% against enemies with 50%HP or less")},
             "ayatoc1On"),
          sw({K("Constellation2: Namisen Max Stack increase to 5.Max HP +50% when at least 3 "
                "Namisen Stacks")},
             "ayatoc2On", {{Coupling::ResetFirst, "ayatonamisenstack", 4}}),
          sw({K("Constellation6: 2 extra Shunsuiken, DMG based on 450% ATK")}, "ayatoc6On")}}));
    t.push_back(block(
        "10000023",
        {{sw({K("Constellation1: Enemies hit by Guoba Attack Pyro RES - 15% for 6s")},
             "xianglingc1On"),
          sw({K("Constellation2: Last Normal Attack applies 75% ATK AoE Pyro DMG")},
             "xianglingc2On"),
          sw({K("Constellation6:For the duration of Pyronado all member + 15% Pyro DMG Bonus")},
             "xianglingc6On")}}));
    t.push_back(block(
        "10000025",
        {{sw({K("Constellation2: sword rain - 15% Hydro RES for 4s")}, "xingqiuc2On"),
          sw({K("Constellation4:For the duration of Guhua Sword:Raincutter, Guhua Sword:Fatal "
                "Rainscreen DMG + 50%")},
             "xingqiuc4On")}}));
    t.push_back(block(
        "10000060",
        {{sw({K("Constellation2: Exquisite Throw fire an additional water arrow with 14% Max HP "
                "DMG")},
             "yelanc2On"),
          sw({K("Constellation4: Every enemy marked by Lingering Lifeline + 10% HP. up to 40%")},
             "yelanc4On")},
         captionedDropDown({K("Constellation4 Stack")}, "yelanc4stack", 1, 4),
         {sw({K("Constellation6: Mastermind state make Yelan's Normal Attacks be special "
                "Breakthrough Barb with 156% normal Breakthrough Barb DMG")},
             "yelanspecialbarbOn")}}));
    return t;
}

}  // namespace

// Builds new vectors on each call, talents first and then constellations, in the order their
// functions push them.
OwnBuffBlocks ownBuffsFirstGroup() {
    return {talents(), constellations()};
}
