// Own buffs of the second group of characters: Sangonomiya Kokomi to Alhaitham. Several labels
// scale with the engine's totals (HP, elemental mastery) of its last pass.
#include <algorithm>

#include "calculator/options_own_buffs.h"
#include "calculator/options_table_builders.h"

using namespace optbuild;

namespace {

// Formats a value with one decimal through fixed, the precision most labels in this group use.
std::string one(double v) {
    return fixed(v, 1);
}
// Reads the engine's total elemental mastery from its last pass as a double, so the EM formulas
// below can multiply and compare it with fractional constants.
double em(Ctx c) {
    return static_cast<double>(c.r.totalem);
}

// Only HP above 30000 counts, at 0.009 per point, and the result is capped at 400. For example,
// totalhp 40000 leaves x = 10000 and shows "90.0". The cap is reached once x passes about 44445.
// At 30000 HP or less the label shows "0.0".
std::string bountifulCoresBonus(Ctx c) {
    const double x = c.r.totalhp - 30000.0;
    return one(x <= 0 ? 0.0 : std::min(x * 0.009, 400.0));
}
// Both Nahida switches must be on, or the label reads 0. Otherwise a quarter of the party's
// highest EM is shown, capped at 250. For example, highestem 800 gives "200", and 1000 or more
// gives "250".
std::string compassionBonus(Ctx c) {
    if (!c.s.nahidaillusoryheartOn || !c.s.nahidacompassionilluminatedOn) return whole(0);
    // Rounded to a whole number, halves away from zero; the cap is whole, so capping first
    // gives the same.
    return fixed(std::min(0.25 * static_cast<double>(c.r.highestem), 250.0), 0);
}
// Only EM above 200 counts, at 0.1 per point, capped at 80, which is reached at EM 1000. For
// example, EM 500 gives 30 and shows "30". EM of 200 or less shows "0".
std::string awakeningDamageBonus(Ctx c) {
    return fixed(em(c) <= 200 ? 0.0 : std::min(0.1 * (em(c) - 200.0), 80.0), 0);
}
// Same EM threshold as the damage bonus, at 0.03 per point and capped at 24, so both labels reach
// their caps together at EM 1000. For example, EM 500 shows "9.0".
std::string awakeningCritBonus(Ctx c) {
    return one(em(c) <= 200 ? 0.0 : std::min(0.03 * (em(c) - 200.0), 24.0));
}
// A tenth of total EM, capped at 100 from EM 1000 on. For example, EM 420 shows "42.0".
std::string mysteriesBonus(Ctx c) {
    return one(std::min(0.1 * em(c), 100.0));
}
// 0.0006 per point of total HP, capped at 30 from HP 50000 on. For example, HP 40000 shows "24.0".
std::string nilouCritRate(Ctx c) {
    return one(std::min(0.0006 * c.r.totalhp, 30.0));
}
// Twice the crit-rate factor, so the 60 cap is reached at the same 50000 HP. For example, HP 40000
// shows "48.0".
std::string nilouCritDamage(Ctx c) {
    return one(std::min(0.0012 * c.r.totalhp, 60.0));
}

// Builds one block per character, keyed by the character's id string. Each sw chip binds its label
// to the named setting key. A V piece in a label is evaluated from the context, so those labels
// follow the last engine pass and the current settings.
std::vector<ControlGroup> talents() {
    std::vector<ControlGroup> t;
    // One switch behind both chips.
    t.push_back(block(
        "10000054",
        {{sw({K("Nereid's Ascension")}, "kokominereidascensionOn"),
          sw({K("Song of Pearls: during Nereid's Ascension Normal and Charged Attack DMG Bonus "
                "increase based on 15% Healing Bonus")},
             "kokominereidascensionOn")}}));
    // The Scholarly Blade chip is made with fixedChip and names no setting key, so no switch is
    // bound to it.
    t.push_back(
        block("10000069", {{sw({K("Keen Sight:EM +50")}, "tighnarikeensightOn"),
                            fixedChip({K("Scholarly Blade: Charged Attack and Elemental Burst DMG "
                                         "Bonus increase based on 0.06% EM")})}}));
    // The two Nilou chips write separate switches. The second label carries the HP-based Bountiful
    // Cores value, recomputed on each display from the last pass's total HP.
    t.push_back(block(
        "10000070",
        {{sw({K("Court of Dancing Petals:EM +100.Create Bountiful Cores")},
             "niloucourtdancingpetalsOn"),
          sw({K("Dreamy Dance of Aeons: Bountiful Cores DMG +"), V(bountifulCoresBonus), A("%")},
             "niloudreamydanceaeonsOn")}}));
    // Cyno's three chips are independent switches whose labels carry no computed values.
    t.push_back(block(
        "10000071",
        {{sw({K("Sacred Rite: Wolf’s Swiftness")}, "cynosacredriteOn"),
          sw({K("Featherfall Judgment: Secret Rite: Chasmic Soulfarer DMG +35% & fire Duststalker "
                "Bolts")},
             "cynofeatherfalljudgmentOn"),
          sw({K("Authority Over the Nine Bows: Normal Attack DMG + 150%EM & Duststalker Bolts DMG "
                "+ 250%EM")},
             "cynoauthoritynineOn")}}));
    // Nahida's field has no text of the record; it keeps what was typed in the stored texts.
    t.push_back(block(
        "10000073",
        {line({{sw({K("Illusory Heart")}, "nahidaillusoryheartOn")},
               captionedDropDown({K("party Pyro Chara count"), A(":")}, "nahidapartypyrocount", 0,
                                 2)}),
         {sw({K("Compassion Illuminated"), A(":"), K("EM"), A(" + "), V(compassionBonus)},
             "nahidacompassionilluminatedOn")},
         {checkbox({K("use Nahida's EM as Highest")}, "nahidaownemhighestOn"),
          numberField({K("party highest EM")}, "partyhighestem", 4, "nahidaHighestEmController")},
         {fixedChip({K("Awakening Elucidated"), A(":"), K("Tri-Karma Purification DMG"), A(" +"),
                     V(awakeningDamageBonus), A("% & "), K("Crit Rate"), A(" +"),
                     V(awakeningCritBonus), A("%")})}}));
    // Keqing's two switches are independent. The infusion and the crit/recharge buff are stored
    // under separate keys.
    t.push_back(block(
        "10000042", {{sw({K("Thundering Penance: Electro Infusion")}, "keqingthunderingpenanceOn"),
                      sw({K("Aristocratic Dignity"), A(": "), K("Crit Rate"), A(" +15% & "),
                          K("Energy Recharge"), A(" +15%")},
                         "keqingaristocraticdignityOn")}}));
    // Fischl's two chips are plain switches with fixed label text.
    t.push_back(block(
        "10000031",
        {{sw({K("Stellar Predator: Hits Oz with charged Aim Shoot cause 152.7% of the arrow DMG")},
             "fischlstellarpredatorOn"),
          sw({K("Undone Be Thy Sinful Hex: Electro-related Elemental Reaction cause 80% ATK DMG")},
             "fischlundonehexOn")}}));
    // The two Jade-Claimed Flower chips are tinted by their element, the others teal.
    t.push_back(block(
        "10000075",
        {{tinted(Tint::Pyro,
                 sw({K("Jade-Claimed Flower"), A(": "), K("Pyro"), A("-"), K("ATK"), A(" +30%")},
                    "wandererjadeflowerpyroOn")),
          tinted(Tint::Cryo, sw({K("Jade-Claimed Flower"), A(": "), K("Cryo"), A("-"),
                                 K("Crit Rate"), A(" +20%")},
                                "wandererjadeflowercryoOn")),
          tinted(Tint::Anemo, sw({K("Gales of Reverie: cause 35% ATK wind arrow DMG ×4")},
                                 "wanderergalesreverieOn"))}}));
    // The scale {0, 3, 3} gives three whole steps, so the mirror count takes only 0 to 3. The
    // caption repeats the stored count. The Mysteries label beside it depends on EM, not on the
    // mirror count.
    t.push_back(block(
        "10000078",
        {captionedSlider({K("Chisel-Light Mirror Number"), A(": "),
                          V([](Ctx c) { return whole(c.s.alhaithamchisellightmirrorcount); })},
                         "alhaithamchisellightmirrorcount", {0, 3, 3}),
         {sw({K("Mysteries Laid Bare: Mirror Projection/Particular Field: Fetters of Phenomena DMG "
                "+"),
              V(mysteriesBonus), A("%")},
             "alhaithammysterieslaidbareOn")}}));
    // Returns the blocks in the order they were appended.
    return t;
}

// Builds the constellation blocks for the same characters, with the same id strings used in
// talents.
std::vector<ControlGroup> constellations() {
    std::vector<ControlGroup> t;
    // Kokomi's three constellation chips each write their own switch key.
    t.push_back(block(
        "10000054",
        {{sw({K("Constellation1: During Nereid's Ascension final Normal Attack will unleash a "
                "swimming fish as Hydro DMG with 30% of Max HP")},
             "kokomiswimmingfishOn"),
          sw({K("Constellation2: Gains Healing Bonuses when Healing character with 50% or less "
                "HP")},
             "kokomic2On"),
          sw({K("Constellation6: After heal character with 80% or less HP by Nereid's Ascension "
                "Normal and Charged Attack, Hydro DMG Bonus + 40%")},
             "kokomic6On")}}));
    // Constellation 4 is split over two keys, tighnaric4On1 and tighnaric4On2, so each trigger
    // condition can be turned on alone.
    t.push_back(block(
        "10000069",
        {{sw({K("Constellation1: Tighnari's Charged Attack Crit Rate + 15%")}, "tighnaric1On"),
          sw({K("Constellation2: When there are Enemies in Vijnana-Khanda Field +20% Dendro DMG "
                "Bonus for 6s")},
             "tighnaric2On"),
          sw({K("Constellation4-1: When Fashioner's Tanglevine Shaft unleashed, all members EM + "
                "60 for 8s")},
             "tighnaric4On1"),
          sw({K("Constellation4-2: When Tanglevine Shaft triggers Burning,Bloom,Aggravate or "
                "spread reaction, EM + 60 and refresh buff duration")},
             "tighnaric4On2"),
          sw({K("Constellation6: Wreath Arrow charing time - 0.9s & produce additional "
                "Clusterbloom "
                "Arrow with 150% ATK DMG")},
             "tighnaric6On")}}));
    // Only the constellation 6 label is computed. It reads total HP through nilouCritRate and
    // nilouCritDamage.
    t.push_back(block("10000070",
                      {{sw({K("Constellation1: Luminous Illusion DMG + 65%")}, "nilouc1On"),
                        sw({K("Constellation2: Hydro res - 35% & Dendro res - 35%")}, "nilouc2On"),
                        sw({K("Constellation4: Dance of Abzendegi DMG +50%")}, "nilouc4On"),
                        sw({K("Constellation"), A("6: "), K("Crit Rate"), A(" +"), V(nilouCritRate),
                            A("% & "), K("Crit Damage"), A(" +"), V(nilouCritDamage), A("%")},
                           "nilouc6On")}}));
    // The label shows 10 per stack picked by choices, which offers 1 to 5. For example, 3 stacks
    // shows "30", and the maximum of 5 shows "50".
    t.push_back(
        block("10000071", {{sw({K("Constellation"), A("2:"), K("Electro Damage"), A(" + "),
                                V([](Ctx c) { return whole(10 * c.s.cynoc2stack); }), A("%")},
                               "cynoc2On")},
                           choices("cynoc2stack", 1, 5)}));
    // The 2-1 chip (reactions can crit) writes the switch named ...On2, the 2-2 chip ...On1.
    t.push_back(block(
        "10000073",
        {{sw({K("Constellation2-1: Burning,Bloom,Hyperbloom,Burgeon Reaction DMG can score CRIT "
                "Hits by 20%CR,100%CD")},
             "nahidaconstellation2On2"),
          sw({K("Constellation2-2: Enemy affected by Quicken,Aggravate,Spread,DEF -30%")},
             "nahidaconstellation2On1"),
          sw({K("Constellation4: Nahida’s EM +"),
              V([](Ctx c) { return whole(20 * c.s.nahidaseedsskandhacount + 80); })},
             "nahidac4On")},
         captionedDropDown({K("Seeds of Skandha count"), A(":")}, "nahidaseedsskandhacount", 1, 4),
         {sw({K("Constellation6: Normal or Charged Attacks unleash Tri-Karma Purification: Karmic "
                "Oblivion")},
             "nahidac6On")}}));
    // Inserts a gap group between Nahida's block and Keqing's block.
    t.push_back(gap());
    // Constellation 6 shows 6 per stack, with 1 to 3 stacks offered. For example, 2 stacks shows
    // "12", and the top of 3 shows "18".
    t.push_back(block("10000042",
                      {{sw({K("Constellation1: Stellar Restoration cause 50% ATK AoE Electro DMG")},
                           "keqingc1On"),
                        sw({K("Constellation"), A("4: "), K("ATK"), A(" +25%")}, "keqingc4On"),
                        sw({K("Constellation"), A("6: "), K("Electro Damage"), A(" +"),
                            V([](Ctx c) { return whole(6 * c.s.keqingc6stack); }), A("%")},
                           "keqingc6On")},
                       choices("keqingc6stack", 1, 3)}));
    // Fischl's four constellation chips are plain switches.
    t.push_back(block(
        "10000031",
        {{sw({K("Constellation1: Raven eyes joint attack with 22% ATK")}, "fischlc1On"),
          sw({K("Constellation2: Additional Oz’s Summoning DMG with 200% ATK")}, "fischlc2On"),
          sw({K("Constellation4: Additional Midnight Phantasmagoria DMG with 222% ATK")},
             "fischlc4On"),
          sw({K("Constellation6: Oz’s Joint attack with 30% ATK")}, "fischlc6On")}}));
    // Here tinted wraps the whole group list rather than a single chip. The stack slider runs 0 to
    // 50 in 50 whole steps, and the constellation 2 label multiplies it by 4. For example, 50
    // stacks shows "200".
    t.push_back(block(
        "10000075",
        tinted(Tint::Anemo,
               {{sw({K("Constellation1: Wind Arrow cause additional damage with 25% ATK")},
                    "wandererc1On"),
                 sw({K("Constellation2: Kyougen: Five Ceremonial Plays DMG +"),
                     V([](Ctx c) { return whole(4 * c.s.wandererc2value); }), A("%")},
                    "wandererc2On")},
                captionedSlider(
                    {K("Stack"), A(": "), V([](Ctx c) { return whole(c.s.wandererc2value); })},
                    "wandererc2value", {0, 50, 50}),
                {sw({K("Constellation6: Kuugo: Fushoudan cause additional DMG with 40% ATK")},
                    "wandererc6On")}})));
    // Constellation 2 gives 50 EM per stack over 1 to 4, so up to "200". Constellation 4 gives 10
    // per stack over 1 to 3, so up to "30". Each choices row sits under the chip whose label reads
    // it.
    t.push_back(
        block("10000078", {{sw({K("Constellation"), A("2: "), K("EM"), A("+"),
                                V([](Ctx c) { return whole(50 * c.s.alhaithamc2stack); })},
                               "alhaithamc2On")},
                           choices("alhaithamc2stack", 1, 4),
                           {sw({K("Constellation"), A("4: "), K("Dendro DMG"), A("+"),
                                V([](Ctx c) { return whole(10 * c.s.alhaithamc4stack); }), A("%")},
                               "alhaithamc4On")},
                           choices("alhaithamc4stack", 1, 3),
                           {sw({K("Constellation"), A("6: "), K("Crit Rate"), A(" +10% & "),
                                K("Crit Damage"), A(" +70%")},
                               "alhaithamc6On")}}));
    // Returns the constellation blocks in the order they were appended.
    return t;
}

}  // namespace

// Pairs the two lists for this group. Each call rebuilds both vectors from scratch.
OwnBuffBlocks ownBuffsSecondGroup() {
    return {talents(), constellations()};
}
