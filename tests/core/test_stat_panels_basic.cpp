// The basic panel's model: the number texts and bar scales that every panel shares, the six
// sections' headers, and their rows under the conditions and constants of each source.
#include <QtTest>

#include "panels/material_colors.h"
#include "support/panel_test_env.h"

namespace {
// Indexes into PanelView::sections, in the order the view builds them. There are seven entries,
// which optionalSections also checks.
enum Section { kAtk, kHp, kLifeBond, kDef, kEr, kShield, kHealing };

// A build whose figures are round: base ATK 1000, base HP 800, base DEF 1000.
void roundFigures(Results& r) {
    // These round bases make each percentage row easy to check: 20% of the base ATK of 1000 is
    // 200.0, and 6% of the base HP of 800 is 48.0.
    r.baseatk = 1000;
    r.charbasehp = 800;
    r.charbasedef = 1000;
    // ER 100 on both fields, so ER-based shares start from a plain value.
    r.charer = 100;
    r.totaler = 100;
    r.lifebondpercent = 0;  // as a pass leaves it for a character without a Bond of Life
}
}  // namespace

// Tests the model of the basic panel. env_ goes to viewOf on each view(). Before every test
// function and every data row, init resets the program state and applies roundFigures, so each
// case changes only the fields it needs.
class TestStatPanelsBasic : public QObject {
    Q_OBJECT
    KeyEnv env_;

    // Builds the model afresh from the current globals, so a test calls it again after each change
    // of state.
    PanelView view() { return viewOf(basicAttributeView, env_); }

  private slots:
    // Runs before each test function and each data row, so one row's state does not leak into the
    // next.
    void init() {
        resetProgramState();
        roundFigures(results());
    }

    // Shows how the integral flag and the form together shape the text. Integral 20 in plain form
    // prints "20", while a real 20 prints "20.0". d2 pads to two decimals (24.1 gives "24.10").
    // whole and fixed0 round halves away from zero (62.5 gives "63", 1234.5 gives "1235"). compact
    // drops ".0" on whole values (18 gives "18") but keeps other decimals (19.4 gives "19.4").
    void numberForms_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("integral");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer, plain") << 20.0 << true << int(Form::plain) << "20";
        QTest::newRow("integer, one decimal") << 20.0 << true << int(Form::d1) << "20.0";
        QTest::newRow("real, plain") << 20.0 << false << int(Form::plain) << "20.0";
        QTest::newRow("real, one decimal") << 20.0 << false << int(Form::d1) << "20.0";
        // In plain form a real is printed with all its digits, so the inexact double sum shows in
        // full instead of being rounded to 0.3.
        QTest::newRow("sum keeps its digits")
            << 0.1 + 0.2 << false << int(Form::plain) << "0.30000000000000004";
        QTest::newRow("two decimals pad") << 24.1 << false << int(Form::d2) << "24.10";
        QTest::newRow("two decimals") << 22.05 << false << int(Form::d2) << "22.05";
        QTest::newRow("whole, negative") << -100.0 << true << int(Form::whole) << "-100";
        QTest::newRow("whole rounds halves away") << 62.5 << false << int(Form::whole) << "63";
        QTest::newRow("fixed 0") << 1234.5 << false << int(Form::fixed0) << "1235";
        QTest::newRow("table entry, whole") << 18.0 << false << int(Form::compact) << "18";
        QTest::newRow("table entry, decimals") << 19.4 << false << int(Form::compact) << "19.4";
    }
    void numberForms() {
        QFETCH(double, value);
        QFETCH(bool, integral);
        QFETCH(int, form);
        // The flag is set apart from the value, so the same 20.0 can be tested as an integer and
        // as a real. The form travels as an int column and is cast back to the enum.
        Num n(value);
        n.integral = integral;
        QTEST(q(formatNum(n, static_cast<Form>(form))), "text");
    }

    // flat 700 gives width 100 at scale 10 and 50 at scale 5, so flat bars grow with the stat
    // scale. percent 50 gives 100 at both scale 10 and scale 1, so percent bars ignore the scale
    // and are twice the value; by the same rule -10 gives -20, since negatives are not clamped.
    void barScales_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("statScale");
        QTest::addColumn<double>("width");
        QTest::newRow("flat 700 at 10") << int(BarScale::flat) << 700.0 << 10 << 100.0;
        QTest::newRow("flat 700 at 5") << int(BarScale::flat) << 700.0 << 5 << 50.0;
        QTest::newRow("percent 50 at 10") << int(BarScale::percent) << 50.0 << 10 << 100.0;
        QTest::newRow("percent 50 at 1") << int(BarScale::percent) << 50.0 << 1 << 100.0;
        QTest::newRow("health 7500 at 10") << int(BarScale::hp) << 7500.0 << 10 << 100.0;
        QTest::newRow("zero") << int(BarScale::flat) << 0.0 << 10 << 0.0;
        QTest::newRow("negative stays negative") << int(BarScale::percent) << -10.0 << 10 << -20.0;
    }
    void barScales() {
        QFETCH(int, scale);
        QFETCH(double, value);
        QFETCH(int, statScale);
        QTEST(barWidth(static_cast<BarScale>(scale), value, statScale), "width");
    }

    // Base figures print without decimals, while bonus and total print to one decimal: 512.34
    // gives 512.3, and the real 500 still gives 500.0. The ER header marks each figure with %.
    void headers_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("header");
        QTest::newRow("attack") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.baseatk = 400, r.atkbonus = 512.34, r.totalatk = 912.34;
        }) << int(kAtk) << "ATK:400 + 512.3 = 912.3";
        QTest::newRow("attack, whole bonus") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.baseatk = 400, r.atkbonus = 500, r.totalatk = 900;
        }) << int(kAtk) << "ATK:400 + 500.0 = 900.0";
        QTest::newRow("health") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.charbasehp = 800, r.hpbonus = 150.04, r.totalhp = 950.04;
        }) << int(kHp) << "HP:800 + 150.0 = 950.0";
        QTest::newRow("Bond of Life") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.totalhp = 20001, r.lifebondpercent = 30;
        }) << int(kLifeBond) << "LifeBond:20001.0 * 30.0% = 6000.3";
        QTest::newRow("defence") << StateSetup([](GlobalState&, Switches&, Results& r) {
            // 0.25 and 799.25 are exact in binary, so "0.3" and "799.3" show that halves round up
            // here.
            r.charbasedef = 799, r.defbonus = 0.25, r.totaldef = 799.25;
        }) << int(kDef) << "DEF:799 + 0.3 = 799.3";
        QTest::newRow("energy recharge") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.charer = 100, r.erbonus = 51.8, r.totaler = 151.8;
        }) << int(kEr) << "Energy Recharge:100.0% + 51.8% = 151.8%";
        QTest::newRow("shield") << StateSetup([](GlobalState&, Switches&, Results& r) {
            r.shieldstrength = 35;
        }) << int(kShield) << "Shield Strength:35.0%";
        QTest::newRow("healing adds both") << StateSetup([](GlobalState&, Switches&, Results& r) {
            // Both healing figures are summed in the header: 15 + 20 = 35.
            r.healingbonus = 15, r.incominghealingbonus = 20;
        }) << int(kHealing) << "Healing Bonus+Incoming Healing Bonus:15.0% + 20.0% = 35.0%";
    }
    void headers() {
        QFETCH(StateSetup, setup);
        QFETCH(int, section);
        // The setup runs after init's round figures, so any field it leaves alone keeps those
        // values.
        setup(GlobalState::instance(), switches(), results());
        const PanelView v = view();
        const SectionView& s = v.sections[section];
        // Each case needs its section visible and carrying a header before the text is compared.
        QVERIFY(s.visible && s.hasHeader);
        QTEST(q(s.header), "header");
    }

    // The sections that show only with a figure, and their gaps.
    void optionalSections() {
        // With roundFigures alone, Bond of Life, shield and healing are all zero, so their
        // sections are hidden. HP and DEF are each preceded by a gap of 10, and ER by none.
        PanelView v = view();
        QCOMPARE(v.title, std::string("Basic Panel"));
        QCOMPARE(v.sections.size(), std::size_t(7));
        QVERIFY(!v.sections[kLifeBond].visible);
        QVERIFY(!v.sections[kShield].visible);
        QVERIFY(!v.sections[kHealing].visible);
        QCOMPARE(v.sections[kHp].gapBefore, 10);
        QCOMPARE(v.sections[kDef].gapBefore, 10);
        QCOMPARE(v.sections[kEr].gapBefore, 0);

        results().lifebondpercent = 30;
        results().healingbonus = 15;
        v = view();
        QVERIFY(v.sections[kLifeBond].visible);
        QCOMPARE(v.sections[kLifeBond].gapBefore, 10);
        // The Bond of Life section shows only a header, with no rows.
        QVERIFY(!v.sections[kLifeBond].hasLines);
        QVERIFY(v.sections[kHealing].visible);
    }

    // Each row names a section, a row label and the text expected in that row. An empty value
    // means the row must be absent, which is how hidden rows are tested.
    void rows_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");  // empty: no such row
        auto add = [](const char* name, int section, const char* label, const char* value,
                      StateSetup s) {
            QTest::newRow(name) << s << section << QString::fromUtf8(label)
                                << QString::fromUtf8(value);
        };
        using G = GlobalState;
        // Attack.
        add("plume always shows its main stat", kAtk, "a2", "311.0",
            [](G&, Switches&, Results&) {});
        // With only Elegy on, the row is labelled 20 and is worth 200 of the 1000 base.
        // Freedom-sworn's refinement of 5 does not change it.
        add("party weapons, one on: its own refinement counts", kAtk, "Elegy for the End%(20)",
            "200.0", [](G&, Switches& s, Results&) {
                s.elegyfortheendbuffOn = true, s.freedomswornref = 5;
            });
        // With both party weapons on, a single combined row appears: 35% of 1000 is 350.
        add("party weapons, both on", kAtk, "Millennial Movement%(35)", "350.0",
            [](G&, Switches& s, Results&) {
                s.elegyfortheendbuffOn = s.freedomswornbuffOn = true, s.elegyfortheendref = 2,
                s.freedomswornref = 4;
            });
        add("stacks below one add nothing", kAtk, "The First Great Magic", "0.0",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("15512"), s.thefirstgreatmagicstack = 0;
            });
        // Each stack adds 160, so 0, 1 and 3 stacks give 0, 160 and 480.
        add("one stack", kAtk, "The First Great Magic", "160.0", [](G& g, Switches& s, Results&) {
            g.setWeaponSelect("15512"), s.thefirstgreatmagicstack = 1;
        });
        add("three stacks", kAtk, "The First Great Magic", "480.0",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("15512"), s.thefirstgreatmagicstack = 3;
            });
        add("polar star, 3 stacks", kAtk, "Polar Star%(30.0)", "300.0",
            [](G& g, Switches& s, Results&) { g.setWeaponSelect("15507"), s.polarstarstack = 3; });
        // The fourth Polar Star stack takes the bonus from 30% to 48%, which is 480 of 1000.
        add("polar star, 4 stacks", kAtk, "Polar Star%(48.0)", "480.0",
            [](G& g, Switches& s, Results&) { g.setWeaponSelect("15507"), s.polarstarstack = 4; });
        add("memory of dust at 0 stacks", kAtk, "Golden Majesty%(0.0)", "0.0",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("12504"), s.memoryofduststack = 0;
            });
        // At zero stacks, weapon 12504 still shows a 0.0 row, but 14504 hides it.
        add("the other memory weapon needs stacks", kAtk, "Golden Majesty%(0.0)", "",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("14504"), s.memoryofduststack = 0;
            });
        // With five stacks the shield doubling gives 40%, which is 400. Weapon 13504 with its
        // shield off gives 20%, which is 200.
        add("shield doubles", kAtk, "Golden Majesty%(40.0)", "400.0",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("14504"), s.memoryofduststack = 5;
            });
        add("vortex shield doubles", kAtk, "Golden Majesty%(20.0)", "200.0",
            [](G& g, Switches& s, Results&) {
                g.setWeaponSelect("13504"), s.vortexstack = 5, s.vortexshieldOn = false;
            });
        add("Hu Tao's share", kAtk, "Paramita Papilio", "566.0", [](G& g, Switches& s, Results& r) {
            g.setCurrentCharacter("10000046"), s.hutaoparamitapapilioOn = true, r.totalhp = 10000;
        });
        // At an HP total of 100000 the share stops at 4000, which is four times the base ATK of
        // 1000.
        add("Hu Tao's share held at four times the base", kAtk, "Paramita Papilio", "4000.0",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000046"), s.hutaoparamitapapilioOn = true,
                                                   r.totalhp = 100000;
            });
        add("energy recharge share", kAtk, "Timeless Dream%(28.0)", "280.0",
            [](G&, Switches& s, Results& r) { s.engulfinglightning1On = true, r.totaler = 200; });
        // At ER 400 the share stops at 80%, which is 800 of 1000, compared with 28% at ER 200.
        add("energy recharge share held", kAtk, "Timeless Dream%(80.0)", "800.0",
            [](G&, Switches& s, Results& r) { s.engulfinglightning1On = true, r.totaler = 400; });
        add("nymph without stacks", kAtk, "Nymph4%(0)", "0.0",
            [](G&, Switches& s, Results&) { s.nymph4On = true, s.nymphstack = 0; });
        add("widsith song 1", kAtk, "The Widsith", "600.0",
            [](G& g, Switches& s, Results&) { g.setWeaponSelect("14402"), s.widsithstack = 1; });
        // The second song of The Widsith adds no ATK row, while song 1 adds 600.
        add("widsith song 2 adds no attack", kAtk, "The Widsith", "",
            [](G& g, Switches& s, Results&) { g.setWeaponSelect("14402"), s.widsithstack = 2; });
        add("blackcliff without stacks", kAtk, "Press the Advantage%(0.0)", "",
            [](G&, Switches& s, Results&) {
                s.blackclifflongswordOn = true, s.blackclifflongswordstack = 0;
            });
        // Two stacks give 24%, which is 240. At zero stacks the row is hidden.
        add("blackcliff", kAtk, "Press the Advantage%(24.0)", "240.0",
            [](G&, Switches& s, Results&) {
                s.blackclifflongswordOn = true, s.blackclifflongswordstack = 2;
            });
        add("pale without stacks", kAtk, "pale4", "",
            [](G&, Switches& s, Results&) { s.pale4On = true, s.palestack = 0; });
        // The row shows 16% of the base ATK to two decimals: 598 × 0.16 = 95.68.
        add("weapon ATK without its stacks", kAtk, "W14513", "95.68",
            [](G& g, Switches& s, Results& r) {
                g.setWeaponSelect("14513"), s.weapon14513stack = 3, r.baseatk = 598;
            });
        // 20% of a base ATK of 2400 is 480.
        add("weapon ATK plain", kAtk, "W12512", "480.0",
            [](G& g, Switches&, Results& r) { g.setWeaponSelect("12512"), r.baseatk = 2400; });
        add("Bennett with constellation 1", kAtk, "Bennet(burst)", "548.0",
            [](G&, Switches& s, Results&) { s.bennetqOn = s.bennetc1On = true; });
        add("Bennett", kAtk, "Bennet(burst)", "448.0",
            [](G&, Switches& s, Results&) { s.bennetqOn = true; });
        // A burst level of 40 lies outside the table, so the row shows 0.0.
        add("Bennett at a level outside the table", kAtk, "Bennet(burst)", "0.0",
            [](G&, Switches& s, Results&) { s.bennetqOn = true, s.bennetqlv = 40; });
        add("manual ATK", kAtk, "Manual:ATK", "100.0",
            [](G&, Switches& s, Results&) { s.manualatkOn = true, s.manualatk = 100; });
        add("manual ATK %", kAtk, "Manual:ATK%(12)", "120.0", [](G&, Switches& s, Results&) {
            s.manualatkpercentOn = true, s.manualatkpercent = 12;
        });
        // Health.
        add("flower main HP always", kHp, "a1", "4780.0", [](G&, Switches&, Results&) {});
        add("no HP ascension row", kHp, "level%(0.0)", "", [](G&, Switches&, Results&) {});
        // Each element type adds 6% of the base HP of 800 (48, then 144), and four types jump to
        // 30%, which is 240.
        add("Yelan, one element type", kHp, "Turn Control%(6.0)", "48.0",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000060"), s.yelanpartyelementtypes = 1;
            });
        add("Yelan, three element types", kHp, "Turn Control%(18.0)", "144.0",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000060"), s.yelanpartyelementtypes = 3;
            });
        add("Yelan, four element types", kHp, "Turn Control%(30)", "240.0",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000060"), s.yelanpartyelementtypes = 4;
            });
        // Ayato's row needs three stacks: at two it is hidden, at three it gives 50% of 800, which
        // is 400.
        add("Ayato needs three stacks", kHp, "Ayato Constellation2%(50)", "",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000066"), s.ayatoc2On = true, s.ayatonamisenstack = 2;
            });
        add("Ayato with three stacks", kHp, "Ayato Constellation2%(50)", "400.0",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000066"), s.ayatoc2On = true, s.ayatonamisenstack = 3;
            });
        // The weapon's HP row shows only with its switch on: 24% of 800 is 192.
        add("weapon HP part off", kHp, "W14425%(24)", "",
            [](G& g, Switches&, Results&) { g.setWeaponSelect("14425"); });
        add("weapon HP part on", kHp, "W14425%(24)", "192.0", [](G& g, Switches& s, Results&) {
            g.setWeaponSelect("14425"), s.weapon14425hpOn = true;
        });
        // At zero stacks this weapon still shows a 0.0 row; two stacks give 28%, which is 224.
        add("weapon HP stacks 0", kHp, "W11513%(0.0)", "0.0", [](G& g, Switches& s, Results&) {
            g.setWeaponSelect("11513"), s.weapon11513stack2 = 0;
        });
        add("weapon HP stacks 2", kHp, "W11513%(28.0)", "224.0", [](G& g, Switches& s, Results&) {
            g.setWeaponSelect("11513"), s.weapon11513stack2 = 2;
        });
        add("manual HP %", kHp, "Manual:HP%(10)", "80.0",
            [](G&, Switches& s, Results&) { s.manualhppercentOn = true, s.manualhppercent = 10; });
        // Defence.
        add("husk without stacks", kDef, "husk4%(0.0)", "",
            [](G&, Switches& s, Results&) { s.husk4On = true, s.huskstack = 0; });
        add("husk with four stacks", kDef, "husk4%(24.0)", "240.0",
            [](G&, Switches& s, Results&) { s.husk4On = true, s.huskstack = 4; });
        // Gorou's flat DEF grows with skill level: 206 at level 1 and 438 at level 13.
        add("Gorou level 1", kDef, "Gorou(skill:1 geo)", "206.0",
            [](G&, Switches& s, Results&) { s.goroue1On = true, s.gorouelv = 1; });
        add("Gorou level 13", kDef, "Gorou(skill:1 geo)", "438.0",
            [](G&, Switches& s, Results&) { s.goroue1On = true, s.gorouelv = 13; });
        // 20% of a base DEF of 799 is 159.8.
        add("weapon DEF needs two decimals", kDef, "W11514%(20.0)", "159.8",
            [](G& g, Switches&, Results& r) { g.setWeaponSelect("11514"), r.charbasedef = 799; });
        // The goblet's DEF % main stat of 58.3 is worth 583 of the base DEF of 1000.
        add("goblet DEF % main stat", kDef, "a4%(58.3)", "583.0", [](G& g, Switches&, Results&) {
            g.setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::defPercent);
        });
        // Energy recharge.
        add("base energy recharge", kEr, "baseER%", "100.0", [](G&, Switches&, Results&) {});
        add("no weapon energy recharge", kEr, "weapon%", "", [](G&, Switches&, Results&) {});
        // Values in the ER, shield and healing rows are printed without a trailing ".0".
        add("weapon passive", kEr, "Timeless Dream", "30",
            [](G& g, Switches& s, Results&) { g.setWeaponRef(1), s.engulfinglightning2On = true; });
        // Shield and healing.
        add("Zhongli's stacks", kShield, "Resonant Waves", "15", [](G& g, Switches& s, Results& r) {
            g.setCurrentCharacter("10000030"), s.zhonglieOn = true, s.zhongliresonantwavesstack = 3,
                                               r.shieldstrength = 15;
        });
        add("Kokomi always heals more", kHealing, "kokomi", "25", [](G& g, Switches&, Results& r) {
            g.setCurrentCharacter("10000054"), r.healingbonus = 25;
        });
        // These two rows share one setup, and each piece count has its own row.
        add("maiden two pieces", kHealing, "Maiden2", "15", [](G&, Switches& s, Results& r) {
            s.maiden2On = s.maiden4On = true, r.healingbonus = 15, r.incominghealingbonus = 20;
        });
        add("maiden four pieces", kHealing, "Maiden4", "20", [](G&, Switches& s, Results& r) {
            s.maiden2On = s.maiden4On = true, r.healingbonus = 15, r.incominghealingbonus = 20;
        });
        // Refinements 1 to 5 give 10.0 to 20.0, rising by 2.5 with each step.
        for (int ref = 1; ref <= 5; ++ref) {
            static const char* kTexts[] = {"10.0", "12.5", "15.0", "17.5", "20.0"};
            QTest::newRow(qPrintable(QStringLiteral("healing weapon r%1").arg(ref)))
                << StateSetup([ref](G& g, Switches&, Results& r) {
                       g.setWeaponSelect("14506"), g.setWeaponRef(ref), r.healingbonus = 10;
                   })
                << int(kHealing) << "W14506" << kTexts[ref - 1];
        }
        // The fanfare of 40 times the ratio of 0.25 gives the 10.0 shown.
        add("Furina's incoming healing", kHealing, "Fanfare", "10.0",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000089"), s.furinafanfare = 40,
                                                   r.furinafanfareincominghealingratio = 0.25,
                                                   r.incominghealingbonus = 10;
            });
    }
    // An empty expected value demands that the row be absent; otherwise the row must exist with
    // that exact text. The label is printed when a check fails.
    void rows() {
        QFETCH(StateSetup, setup);
        QFETCH(int, section);
        QFETCH(QString, label);
        QFETCH(QString, value);
        setup(GlobalState::instance(), switches(), results());
        const PanelView v = view();
        const SectionView& s = v.sections[section];
        const std::optional<QString> shown = rowValue(s, label.toStdString());
        if (value.isEmpty()) {
            QVERIFY2(!shown, qPrintable(label));
        } else {
            QVERIFY2(shown, qPrintable(label));
            QCOMPARE(*shown, value);
        }
    }

    // Rows and bars are two lines; a bar may stand without its row, or a row without its bar.
    void barsFollowTheirOwnRules() {
        // The weapon's ATK % bar stays, with width 0, while its row is hidden.
        PanelView v = view();
        const SectionView& atk = v.sections[kAtk];
        QVERIFY(!rowValue(atk, "weapon%(0.0)"));
        // The weapon's ATK % bar is the third ATK bar, after the character's and weapon's base ATK
        // bars.
        QVERIFY(hasBar(atk, mc::green, 0));
        QCOMPARE(atk.bars[0].colour, mc::red);   // character base ATK
        QCOMPARE(atk.bars[1].colour, mc::blue);  // weapon base ATK
        QCOMPARE(atk.bars[2].colour, mc::green);

        // One shared bar for the two party weapons, of the switched-on one's refinement.
        switches().elegyfortheendbuffOn = true;
        switches().freedomswornref = 5;
        v = view();
        QCOMPARE(countBars(v.sections[kAtk], mc::blue600), 1);
        // The single shared bar has width 200/7, for the 200-point row.
        QVERIFY(hasBar(v.sections[kAtk], mc::blue600, 200.0 / 7));

        // Blackcliff has a row and no bar.
        switches().blackclifflongswordOn = true;
        switches().blackclifflongswordstack = 1;
        v = view();
        QVERIFY(rowValue(v.sections[kAtk], "Press the Advantage%(12.0)"));
        // Blackcliff's row is present, but no black bar is drawn for it.
        QCOMPARE(countBars(v.sections[kAtk], mc::black), 0);
    }

    void barsUseTheirSectionsScale() {
        // At scale 5, the flat bars for 700 ATK and 7500 HP halve from 100 to 50, while the 50% ER
        // bar stays at 100 because percent bars ignore the scale.
        GlobalState::instance().setStatScale(5);
        results().charbasehp = 7500;
        results().charbaseatk = 700;
        results().charer = 50;
        const PanelView v = view();
        QCOMPARE(v.sections[kAtk].bars[0].width, 50.0);
        QCOMPARE(v.sections[kHp].bars[0].width, 50.0);
        QCOMPARE(v.sections[kEr].bars[0].width, 100.0);
    }

    // The colour tells a flat sub stat from a percentage one on each piece.
    void artifactShades() {
        GlobalState& g = GlobalState::instance();
        // The flower and sands each get 200 flat HP and 10% HP, both switched on.
        for (ArtifactType slot : {ArtifactType::flower, ArtifactType::sands}) {
            g.setArtifactAttrValue(slot, ArtifactAttr::hp, 200);
            g.setArtifactAttrOn(slot, ArtifactAttr::hp, true);
            g.setArtifactAttrValue(slot, ArtifactAttr::hpPercent, 10);
            g.setArtifactAttrOn(slot, ArtifactAttr::hpPercent, true);
        }
        const SectionView hp = view().sections[kHp];
        QCOMPARE(findRow(hp, "a1")->colour, mc::yellow);
        QCOMPARE(findRow(hp, "a1%(10.0)")->colour, mc::yellow700);
        // 10% of the base HP of 800 is 80.0.
        QCOMPARE(findRow(hp, "a1%(10.0)")->value, std::string("80.0"));
        // The shades swap between pieces: the flower's flat row is yellow and its percent row
        // yellow700, while the sands' flat row is blueGrey700 and its percent row blueGrey.
        QCOMPARE(findRow(hp, "a3")->colour, mc::blueGrey700);
        QCOMPARE(findRow(hp, "a3%(10.0)")->colour, mc::blueGrey);
        // A sub stat switched off has no row, whatever value is stored.
        g.setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::hp, false);
        // Switching the sub stat off hides its row, even though 200 is still stored.
        QVERIFY(!findRow(view().sections[kHp], "a3"));
    }
};

QTEST_GUILESS_MAIN(TestStatPanelsBasic)
#include "test_stat_panels_basic.moc"
