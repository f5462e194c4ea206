// The damage-bonus panel's model: when a section shows its header and its lines, and the rows of
// the fourteen sections under their conditions and constants.
#include <QtTest>
#include <limits>

#include "panels/material_colors.h"
#include "support/panel_test_env.h"

namespace {
enum Section {
    kNormal,
    kCharged,
    kPlunge,
    kPhysical,
    kPyro,
    kHydro,
    kCryo,
    kElectro,
    kAnemo,
    kGeo,
    kDendro,
    kSkill,
    kBurst,
    kAll
};
}  // namespace

class TestStatPanelsDamage : public QObject {
    Q_OBJECT
    KeyEnv env_;

    // Each call builds a new PanelView from the global state at that moment, so a test has to set
    // its switches and results before calling it. A test that changes state afterwards, as
    // emptySections does, calls it again.
    PanelView view() { return viewOf(elementDamageView, env_); }

  private slots:
    // QtTest runs this before every test function, so each case starts from the reset state. The
    // Bond of Life percentage is then set to 0 explicitly, the value the ashen sun rows compare
    // against 30.
    void init() {
        resetProgramState();
        results().lifebondpercent = 0;
        // The gladiator cases depend on these weapon kinds: no row shows in the bow-user case,
        // while 10000046, listed as pole, gets one. The mistsplitter cases depend on 10000046
        // being fire here, so its row shows in pyro and not in hydro.
        env_.elements = {{"10000037", ElementType::ice},
                         {"10000046", ElementType::fire},
                         {"10000071", ElementType::electric}};
        env_.weaponKinds = {{"10000037", "bow"}, {"10000046", "pole"}};
    }

    void headersAndLines() {
        Results& r = results();
        // The three totals cover a positive value, a negative value and NaN. All three count as
        // nonzero for showing a header.
        r.normalatkdmgbonus = 52;
        r.chargedatkdmgbonus = -10;
        r.cryodmgbonus = std::numeric_limits<double>::quiet_NaN();
        const PanelView v = view();
        QCOMPARE(v.title, std::string("Damageplus Panel"));
        QCOMPARE(v.sections.size(), std::size_t(14));
        // The header joins the label, a colon with no space, the total with one decimal and a
        // percent sign; -10 keeps its sign and gains ".0".
        QCOMPARE(q(v.sections[kNormal].header), QStringLiteral("Normal Attack Damage:52.0%"));
        QCOMPARE(q(v.sections[kCharged].header), QStringLiteral("Charged Attack Damage:-10.0%"));
        // Only the charged section is checked to leave a 20-unit gap after it; the normal section
        // above it leaves none.
        QCOMPARE(v.sections[kCharged].gapAfter, 20);
        QCOMPARE(v.sections[kNormal].gapAfter, 0);
        QVERIFY(v.sections[kCryo].hasHeader);  // not a number counts as not 0
        for (const SectionView& s : v.sections) QVERIFY(s.inset);
    }

    // A total of 0 hides the header; the lines follow each section's own rule.
    void emptySections() {
        // With the amos switches off, weapon 13401 selected and every total at its reset value,
        // all fourteen totals are zero. This is the empty case the loops check.
        switches().amos1On = switches().amos2On = false;
        GlobalState::instance().setWeaponSelect("13401");
        const PanelView v = view();
        for (const SectionView& s : v.sections) QVERIFY(!s.hasHeader);
        // These five sections drop their lines along with the header when their total is 0, which
        // is why the row cases set normal, charged, pyro, burst or all-damage totals above 0.
        for (int s : {int(kNormal), int(kCharged), int(kPyro), int(kBurst), int(kAll)})
            QVERIFY2(!v.sections[s].hasLines, qPrintable(QString::number(s)));
        // These nine sections keep their lines at a zero total. Rows here depend only on their own
        // switches and stacks, which is why row cases for hydro, cryo and the rest set no total.
        for (int s : {int(kPlunge), int(kPhysical), int(kHydro), int(kCryo), int(kElectro),
                      int(kAnemo), int(kGeo), int(kDendro), int(kSkill)}) {
            QVERIFY2(v.sections[s].hasLines, qPrintable(QString::number(s)));
        }
        // Having lines does not mean having rows: plunge and physical show lines with an empty row
        // list.
        QVERIFY(v.sections[kPlunge].rows.empty() && v.sections[kPhysical].rows.empty());
        // The burst and all-damage sections show nothing, not even a row that holds with 0.
        GlobalState::instance().setWeaponSelect("14502");
        switches().lostprayerstack = 0;
        QVERIFY(view().sections[kAll].rows.empty());
    }

    // Weapon 15405 at refinement 1 with rustOn shows a "Rapid Firing" row in both the normal and
    // charged sections, printing each section's total as a whole number.
    void rapidFiring() {
        GlobalState::instance().setWeaponSelect("15405");
        GlobalState::instance().setWeaponRef(1);
        switches().amos1On = switches().amos2On = false;
        switches().rustOn = true;
        results().normalatkdmgbonus = 40;
        results().chargedatkdmgbonus = -10;
        const PanelView v = view();
        QCOMPARE(rowValue(v.sections[kCharged], "Rapid Firing"),
                 std::optional(QStringLiteral("-10")));
        // The charged row shows -10 but draws no bar, so a negative value gets a row without a
        // bar.
        QVERIFY(v.sections[kCharged].bars.empty());
        QCOMPARE(rowValue(v.sections[kNormal], "Rapid Firing"),
                 std::optional(QStringLiteral("40")));
        // Bar widths are twice the percentage: a 40 total gives one teal300 bar of width 80. The
        // engine test relies on this when it halves the bar sums.
        QCOMPARE(v.sections[kNormal].bars, (std::vector<StatBarView>{{mc::teal300, 80}}));
    }

    void elementBaseRows() {
        Results& r = results();
        // Totals of 1 open the physical and pyro sections. The per-source rows come from the
        // weapon and character fields below, not from these totals.
        r.physicaldmgbonus = r.pyrodmgbonus = 1;
        r.weaponphysicaldmgbonus = 41.3;
        r.weaponpyrodmgbonus = 5;
        r.charpyrodmgbonus = 28.8;
        const PanelView v = view();
        // The weapon row is blue in the physical section and green in the pyro section. Its value
        // keeps one decimal, so 5 prints as "5.0".
        QCOMPARE(findRow(v.sections[kPhysical], "weapon")->colour, mc::blue);
        QCOMPARE(q(findRow(v.sections[kPhysical], "weapon")->value), QStringLiteral("41.3"));
        QCOMPARE(findRow(v.sections[kPyro], "weapon")->colour, mc::green);
        QCOMPARE(q(findRow(v.sections[kPyro], "weapon")->value), QStringLiteral("5.0"));
        // The pyro bars are red 57.6, twice the character's 28.8, then blue 10, twice the weapon's
        // 5. Here the weapon bar's colour is not the green of its row.
        QCOMPARE(v.sections[kPyro].bars[0], (StatBarView{mc::red, 57.6}));
        QCOMPARE(v.sections[kPyro].bars[1], (StatBarView{mc::blue, 10}));
        // The default goblet carries cryo damage.
        QCOMPARE(rowValue(v.sections[kCryo], "a4"), std::optional(QStringLiteral("46.6")));
        // The a4 row holds only the element of the goblet, so hydro has none.
        QVERIFY(!findRow(v.sections[kHydro], "a4"));
    }

    void rows_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("nth");
        // An empty value means the case expects no row with that label at all.
        QTest::addColumn<QString>("value");  // empty: no such row
        QTest::addColumn<double>("bar");     // NaN: not checked
        using G = GlobalState;
        const double none = qQNaN();
        // The stream order below must follow the addColumn order (setup, section, label, nth,
        // value, bar), not the order of this lambda's parameters. nth defaults to 0, the first row
        // with the label.
        auto add = [](const char* name, int section, const char* label, const char* value,
                      double bar, StateSetup s, int nth = 0) {
            QTest::newRow(name) << s << section << QString::fromUtf8(label) << nth
                                << QString::fromUtf8(value) << bar;
        };
        // Returns a setup step that selects the weapon and sets its refinement, which defaults to
        // 1. The cases call it first inside their own setup.
        auto weapon = [](const char* id, int ref = 1) {
            return [id, ref](G& g) { g.setWeaponSelect(id), g.setWeaponRef(ref); };
        };
        // Attack kinds.
        for (auto [stack, text] : {std::pair{0, "40"}, {1, "12"}, {2, "24"}, {3, "40"}})
            add(qPrintable(QStringLiteral("thundering pulse, %1 stacks").arg(stack)), kNormal,
                "Rule by Thunder2", text, none, [stack = stack](G&, Switches& s, Results& r) {
                    // Stacks 0 and 3 both give 40, while 1 and 2 give 12 and 24. So a stack count
                    // of 0 reads as the full count rather than as none.
                    s.thunderingpulse2On = true, s.thunderingpulsestack = stack,
                    r.normalatkdmgbonus = 1;
                });
        // Mastery 1200 gives 60.0 and mastery 500 gives 30.0. The charged total is set to the same
        // figure so the section shows its lines.
        add("scholarly blade, 1200 mastery", kCharged, "Scholarly Blade", "60.0", 120.0,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000069"), r.totalem = 1200, r.chargedatkdmgbonus = 60;
            });
        add("scholarly blade, 500 mastery", kCharged, "Scholarly Blade", "30.0", 60.0,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000069"), r.totalem = 500, r.chargedatkdmgbonus = 30;
            });
        // A switch that belongs to another character adds no row, even with the section open.
        add("a switch of another character", kNormal, "amatsumi", "", none,
            [](G&, Switches& s, Results& r) { s.ayakaamatsumiOn = true, r.normalatkdmgbonus = 1; });
        // A party member's switch is kept whoever is current: 15 with a bar of 30.
        add("a party switch stays", kNormal, "Shenhe(skill:hold)", "15", 30.0,
            [](G&, Switches& s, Results& r) { s.shenheeholdOn = true, r.normalatkdmgbonus = 1; });
        add("gladiator, bow user", kNormal, "Gladiator", "", none,
            [](G&, Switches& s, Results& r) { s.gladiator4On = true, r.normalatkdmgbonus = 1; });
        add("gladiator, polearm user", kNormal, "Gladiator", "35", 70.0,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000046"), s.gladiator4On = true, r.normalatkdmgbonus = 1;
            });
        // With its switch on, W11514 doubles from 16 to 32, with bars of 64 and 32.
        add("weapon effect doubled", kNormal, "W11514", "32", 64.0,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("11514")(g), s.weapon11514On = true, r.normalatkdmgbonus = 1;
            });
        add("weapon effect single", kNormal, "W11514", "16", 32.0,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("11514")(g), s.weapon11514On = false, r.normalatkdmgbonus = 1;
            });
        add("charged, weapon stacks plain", kCharged, "W14513", "42.0", 84.0,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14513")(g), s.weapon14513stack = 3, r.chargedatkdmgbonus = 1;
            });
        // Physical to cryo.
        add("pale, two stacks with the 4-piece", kPhysical, "pale2", "50", 100.0,
            [](G&, Switches& s, Results&) { s.pale2On = s.pale4On = true, s.palestack = 2; });
        add("pale, one stack with the 4-piece", kPhysical, "pale2", "25", none,
            [](G&, Switches& s, Results&) { s.pale2On = s.pale4On = true, s.palestack = 1; });
        add("pale, without the 4-piece", kPhysical, "pale2", "25", none,
            [](G&, Switches& s, Results&) { s.pale2On = true, s.palestack = 2; });
        // The 2-piece alone prints "15" with no decimal. With the 4-piece the same value prints
        // "15.0", and each stack adds 7.5: 1 stack gives 22.5 and 3 stacks give 37.5.
        add("witch 2-piece alone", kPyro, "witch2", "15", none,
            [](G&, Switches& s, Results& r) { s.witch2On = true, r.pyrodmgbonus = 15; });
        for (auto [stack, text] : {std::pair{0, "15.0"}, {1, "22.5"}, {3, "37.5"}})
            add(qPrintable(QStringLiteral("witch with 4-piece, %1 stacks").arg(stack)), kPyro,
                "witch2", text, none, [stack = stack](G&, Switches& s, Results& r) {
                    s.witch2On = s.witch4On = true, s.witchstack = stack, r.pyrodmgbonus = 1;
                });
        // Unlike husk further down, nymph still shows a row of "0" with a zero-width bar when it
        // has no stacks.
        add("nymph without stacks", kHydro, "Nymph4", "0", 0.0,
            [](G&, Switches& s, Results&) { s.nymph4On = true, s.nymphstack = 0; });
        // The same Kazuha setup gives 32.0 in each of these four sections. Only the pyro section
        // needs the pyro total to open it.
        for (int section : {int(kPyro), int(kHydro), int(kCryo), int(kElectro)})
            add(qPrintable(QStringLiteral("Kazuha, section %1").arg(section)), section,
                "Kazuha(talent)", "32.0", 64.0, [](G&, Switches& s, Results& r) {
                    s.kazuhatOn = true, s.kazuhaem = 800, r.pyrodmgbonus = 32;
                });
        add("Kazuha does not raise anemo", kAnemo, "Kazuha(talent)", "", none,
            [](G&, Switches& s, Results&) { s.kazuhatOn = true; });
        add("Neuvillette, 50 stacks", kHydro, "Discipline of the Supreme Arbitration", "30.0", none,
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000087"), s.neuvilletteover30hpstack = 50;
            });
        // The 3-stack value is compared in full double precision, so this row's text keeps
        // floating-point error instead of rounding to fixed decimals.
        add("Neuvillette, 3 stacks", kHydro, "Discipline of the Supreme Arbitration",
            "1.7999999999999998", none, [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000087"), s.neuvilletteover30hpstack = 3;
            });
        // The emblem adds 8 per stack up to 2 stacks, then 28 at 3. A stack count of 0 gives the
        // same 28 as 3.
        for (auto [stack, text] : {std::pair{1, "8"}, {2, "16"}, {3, "28"}, {0, "28"}})
            add(qPrintable(QStringLiteral("mistsplitter emblem, %1 stacks").arg(stack)), kPyro,
                "mistsplitteredge2", text, none, [stack = stack](G& g, Switches& s, Results& r) {
                    g.setCurrentCharacter("10000046"), s.mistsplitterreforged2On = true,
                                                       s.mistsplitterreforgedstack = stack,
                                                       r.pyrodmgbonus = 1;
                });
        add("mistsplitter emblem only in the own element", kHydro, "mistsplitteredge2", "", none,
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000046"), s.mistsplitterreforged2On = true;
            });
        add("Yoimiya without stacks", kPyro, "Tricks of the Trouble-Maker", "", none,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000049"), s.yoimiyatricksstack = 0, r.pyrodmgbonus = 1;
            });
        // W14425 yields two rows under one label. nth 0 is the fixed 8 and nth 1 is the stacked
        // 12.0 at 6 stacks.
        add("weapon, fixed part", kCryo, "W14425", "8", 16.0, [](G& g, Switches& s, Results&) {
            g.setWeaponSelect("14425"), s.weapon14425dmgOn = true, s.weapon14425stack = 6;
        });
        add(
            "weapon, stacked part", kCryo, "W14425", "12.0", 24.0,
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("14425"), s.weapon14425dmgOn = true, s.weapon14425stack = 6;
            },
            1);
        // Electro to dendro.
        add("Cyno without stacks", kElectro, "Cyno(Constellation2)", "0", 0.0,
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000071"), s.cynoc2On = true, s.cynoc2stack = 0;
            });
        add("Raiden's energy recharge", kElectro, "Enlightened One", "60.0", 120.0,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000052"), r.totaler = 250;
            });
        add("husk without stacks", kGeo, "husk4", "", none,
            [](G&, Switches& s, Results&) { s.husk4On = true, s.huskstack = 0; });
        // Level 1 gives 18 and level 2 gives 19.4, so the value follows the burst level rather
        // than a fixed step.
        add("Faruzan, level 1", kAnemo, "Faruzan(burst)", "18", 36.0,
            [](G&, Switches& s, Results&) { s.faruzanqOn = true, s.faruzanqlv = 1; });
        add("Faruzan, level 2", kAnemo, "Faruzan(burst)", "19.4", 38.8,
            [](G&, Switches& s, Results&) { s.faruzanqOn = true, s.faruzanqlv = 2; });
        add("Tighnari's constellation after a change", kDendro, "Tighnari(Constellation2)", "",
            none, [](G&, Switches& s, Results&) { s.tighnaric2On = true; });
        // Skill, burst, all damage.
        add("skill row without a header", kSkill, "W11513", "0", 0.0,
            [weapon](G& g, Switches& s, Results&) { weapon("11513")(g), s.weapon11513stack1 = 0; });
        add("kagura in the skill section", kSkill, "Kagura's Verity", "36", none,
            [weapon](G& g, Switches& s, Results&) { weapon("14509")(g), s.kagurastack = 3; });
        // Golden4 doubles from 25 to 50 when the off-field switch is also on. goldenNeverTwice
        // checks that this stays a single row.
        add("golden, on the field", kSkill, "Golden4", "25", none,
            [](G&, Switches& s, Results&) { s.golden4On = true; });
        add("golden, off the field", kSkill, "Golden4", "50", none,
            [](G&, Switches& s, Results&) { s.golden4On = s.golden4offfieldOn = true; });
        // The emblem row follows energy recharge: 200 gives 50, and 320 gives only 75, its cap.
        add("emblem, 200 energy recharge", kBurst, "Emblem of Severed Fate", "50", 100.0,
            [](G&, Switches& s, Results& r) {
                s.tsuba4On = true, r.totaler = 200, r.burstdmgbonus = 50;
            });
        add("emblem, capped", kBurst, "Emblem of Severed Fate", "75", 150.0,
            [](G&, Switches& s, Results& r) {
                s.tsuba4On = true, r.totaler = 320, r.burstdmgbonus = 75;
            });
        // The Raiden skill row shows 24 for another character, none for Raiden herself, and "0"
        // for the custom character "diy".
        add("Raiden's skill on a party member", kBurst, "Raiden(skill)", "24", none,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000002"), s.raideneOn = true, s.raidenelv = 10,
                                                   r.burstdmgbonus = 24;
            });
        add("Raiden's skill on Raiden", kBurst, "Raiden(skill)", "", none,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000052"), s.raideneOn = true, r.burstdmgbonus = 1;
            });
        add("Raiden's own burst", kBurst, "Transcendence", "27", none,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000052"), r.raidentranscendencebuffratio = 0.3,
                                                   r.burstdmgbonus = 27;
            });
        add("Raiden's skill on the custom character", kBurst, "Raiden(skill)", "0", none,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("diy"), s.raideneOn = true, r.burstdmgbonus = 1;
            });
        add("scholarly blade in the burst", kBurst, "Scholarly Blade", "60.0", none,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000069"), r.totalem = 1200, r.burstdmgbonus = 60;
            });
        add("Mona, level 10", kAll, "Mona(burst)", "60.0", 120.0,
            [](G&, Switches& s, Results& r) { s.monaqOn = true, s.monaqlv = 10, r.dmgbonus = 60; });
        add("manual damage", kAll, "Manual", "10.0", 20.0, [](G&, Switches& s, Results& r) {
            s.manualDMGpercentOn = true, s.manualDMGpercent = 10, r.dmgbonus = 10;
        });
        // Jadefall gives 9.0 at 30000 HP and stops at 12.0 by 50000 HP.
        add("jadefall, 30000 HP", kAll, "Jadefall's Splendor", "9.0", none,
            [weapon](G& g, Switches&, Results& r) {
                weapon("14505")(g), r.totalhp = 30000, r.dmgbonus = 9;
            });
        add("jadefall, capped", kAll, "Jadefall's Splendor", "12.0", none,
            [weapon](G& g, Switches&, Results& r) {
                weapon("14505")(g), r.totalhp = 50000, r.dmgbonus = 12;
            });
        add("kagura at three stacks", kAll, "Kagura's Verity", "12", none,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14509")(g), s.kagurastack = 3, r.dmgbonus = 12;
            });
        // Kagura's all-damage row appears only from three stacks. The skill section's kagura row,
        // above, is checked at three stacks only.
        add("kagura below three stacks", kAll, "Kagura's Verity", "", none,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14509")(g), s.kagurastack = 2, r.dmgbonus = 1;
            });
        add("widsith song 2", kAll, "The Widsith", "48", none,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14402")(g), s.widsithstack = 2, r.dmgbonus = 48;
            });
        add("weapon, one stack", kAll, "W14511", "30", none,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14511")(g), s.atfdstack = 1, r.dmgbonus = 30;
            });
        // W14511 gives 30 at one stack and 0 at four, so more stacks do not always mean more
        // bonus.
        add("weapon, four stacks", kAll, "W14511", "0", none,
            [weapon](G& g, Switches& s, Results& r) {
                weapon("14511")(g), s.atfdstack = 4, r.dmgbonus = 1;
            });
        add("ashen sun at 30 Bond of Life", kAll, "Ashen Sun's Shadow2", "24", none,
            [weapon](G& g, Switches&, Results& r) {
                weapon("13512")(g), r.lifebondpercent = 30, r.dmgbonus = 36;
            });
        // The ashen sun row holds at exactly 30 Bond of Life and drops at 29.9, so 30 itself
        // passes the threshold.
        add("ashen sun below 30", kAll, "Ashen Sun's Shadow2", "", none,
            [weapon](G& g, Switches&, Results& r) {
                weapon("13512")(g), r.lifebondpercent = 29.9, r.dmgbonus = 12;
            });
        add("reverie", kAll, "Reverie4", "50", 100.0, [](G&, Switches& s, Results& r) {
            s.reverie4On = true, s.reveriestack = 5, r.dmgbonus = 50;
        });
        add("fragment", kAll, "Fragment4", "54", 108.0, [](G&, Switches& s, Results& r) {
            s.fragment4On = true, s.fragmentstack = 3, r.dmgbonus = 54;
        });
        add("thundersoother's own colour", kAll, "Thundersoother 4 Set", "35", none,
            [](G&, Switches& s, Results& r) { s.thundersoother4On = true, r.dmgbonus = 35; });
    }
    void rows() {
        QFETCH(StateSetup, setup);
        QFETCH(int, section);
        QFETCH(QString, label);
        QFETCH(int, nth);
        QFETCH(QString, value);
        QFETCH(double, bar);
        // The setup runs after init's reset and before the view is built, so only its own settings
        // differ from the reset state.
        setup(GlobalState::instance(), switches(), results());
        const PanelView v = view();
        const SectionView& s = v.sections[section];
        // findRow returns the nth row whose label matches, or null. The absent-row cases depend on
        // getting null.
        const StatRowView* row = findRow(s, label.toStdString(), nth);
        if (value.isEmpty()) {
            QVERIFY2(!row, qPrintable(label));
            return;
        }
        QVERIFY2(row, qPrintable(label));
        QCOMPARE(q(row->value), value);
        // The bar is looked up by the row's colour and width anywhere in the section, not at the
        // row's index.
        if (!qIsNaN(bar)) QVERIFY2(hasBar(s, row->colour, bar), qPrintable(label));
    }

    // Each source has one row and one bar; the weapon named twice has two of each.
    void rowsAndBarsPair() {
        // With its switch on at 6 stacks, W14425 adds its pair of rows to every element section.
        // The pyro total of 20 is needed only to open the pyro section.
        GlobalState::instance().setWeaponSelect("14425");
        switches().weapon14425dmgOn = true;
        switches().weapon14425stack = 6;
        results().pyrodmgbonus = 20;
        const PanelView v = view();
        for (int s : {int(kPyro), int(kHydro), int(kCryo), int(kElectro), int(kAnemo), int(kGeo),
                      int(kDendro)}) {
            QCOMPARE(countRows(v.sections[s], "W14425"), 2);
            // Rows and bars match in number in each section, one bar per row.
            QCOMPARE(v.sections[s].rows.size(), v.sections[s].bars.size());
        }
        // Thundersoother's switch is off after the reset, so the all-damage section has no such
        // row.
        QCOMPARE(findRow(v.sections[kAll], "Thundersoother 4 Set"), nullptr);
    }

    void goldenNeverTwice() {
        switches().golden4On = switches().golden4offfieldOn = true;
        // Whether the off-field switch is on or off, Golden4 stays a single row; only its value
        // changes.
        QCOMPARE(countRows(view().sections[kSkill], "Golden4"), 1);
        switches().golden4offfieldOn = false;
        QCOMPARE(countRows(view().sections[kSkill], "Golden4"), 1);
    }
};

// QTEST_GUILESS_MAIN supplies a main with a non-GUI application object. The .moc include is needed
// because this Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestStatPanelsDamage)
#include "test_stat_panels_damage.moc"
