// The skill damage rows of the Wanderer, Alhaitham, Dehya, Noelle, Jean, Baizhu and Lyney on the
// fixture of round numbers: their computed figures, the switches that gate or change their rows,
// and their healing and shield rows.
#include <QtTest>

#include "panels/material_colors.h"
#include "panels/skill_damage/rows/alhaitham.h"
#include "panels/skill_damage/rows/dehya.h"
#include "panels/skill_damage/rows/lyney.h"
#include "panels/skill_damage/rows/wanderer.h"
#include "support/skill_panel_fixture.h"

using namespace skillpanel;
using namespace skillpanel::testing;

namespace {

// The first row titled `title` in any box.
const RowView* findAnywhere(const SkillPanelView& v, const std::string& title) {
    // Boxes are searched in the order of kBoxes, so when two boxes hold the same title the earlier
    // box wins; `find` gives the first match inside a box.
    for (Box b : kBoxes)
        if (const RowView* r = find(v.box(b), title)) return r;
    // No box holds the title; callers check the result with QVERIFY before they read it.
    return nullptr;
}

// Collects only the triple rows of the box, in panel order, as QStrings, so the list can be
// compared whole against a data column; spacers and other kinds are left out.
QStringList tripleTitles(const BoxView& box) {
    QStringList out;
    for (const RowView* r : triples(box)) out << q(r->title);
    return out;
}

}  // namespace

// Every slot starts from the state that init() leaves; env_ is the one KeyEnv passed to every
// panel() call.
class TestSkillRowsWandererToLyney : public QObject {
    Q_OBJECT
    KeyEnv env_;

  private slots:
    // QtTest runs this before each test function and each data row, so every case starts from the
    // fixture and then gets these normal-attack ratios.
    void init() {
        fixture();
        Results& r = results();
        // Hits of 50, 40 and 30 give the Kuugo figures: 50 × 120 % = 60, 40 × 120 % = 48, 30 × 120
        // % = 36.
        r.hit1ratio = 50;
        r.hit2ratio = 40;
        r.hit3ratio = 30;
        r.hit4ratio = 20;
        r.hit5ratio = 10;
        // With Toufukai at 150 %, 200 × 1.5 = 300 is the converted charged attack.
        r.chargedatkratio = 200;
    }

    // Kuugo converts each normal hit by the skill's multiplier and the charged attack by
    // Toufukai's; constellation 6 adds three hits of 0.4 of the converted ones.
    void wandererFigures() {
        Results& r = results();
        r.wandererkuugofushoudandmgratio = 120;
        r.wandererkuugotoufukaidmgratio = 150;
        // The context is built after both multipliers are set, so the ratio functions below read
        // 120 and 150.
        const Ctx c = ctx();
        // Each case pairs a ratio function with its figure; the additional hits are 0.4 of the
        // converted ones, e.g. 60 × 0.4 = 24 and 48 × 0.4 = 19.2.
        const struct {
            Val ratio;
            double expected;
        } cases[] = {
            {wanderer::kuugoRatio(1), 60},
            {wanderer::kuugoRatio(2), 48},
            {wanderer::kuugoRatio(3), 36},
            {wanderer::kuugoAdditionalRatio(1), 24},
            {wanderer::kuugoAdditionalRatio(2), 19.2},
            {wanderer::kuugoAdditionalRatio(3), 14.4},
            {wanderer::toufukaiRatio(), 300},
        };
        // near() is used because figures such as 19.2 and 14.4 do not come out exact in floating
        // point.
        for (const auto& k : cases) QVERIFY(near(k.ratio(c), k.expected));
    }

    // Each row gives three switches and the exact titles of the skill box's triple rows, in panel
    // order.
    void wandererSkillBox_data() {
        QTest::addColumn<bool>("c6");
        QTest::addColumn<bool>("gales");
        QTest::addColumn<bool>("c1");
        QTest::addColumn<QStringList>("titles");
        // The 100.0 % printed in the title is the Hanega multiplier that the test sets below.
        const QString hanega = "Hanega: Song of the Wind DMG:(100.0%)";
        // The third hit's title carries "×2", while its single row value is still one hit (36 →
        // 324 below).
        const QStringList kuugo{"Kuugo: Fushoudan 1-Hit DMG:(120.0%1-Hit Damage)",
                                "Kuugo: Fushoudan 2-Hit DMG:(120.0%2-Hit Damage)",
                                "Kuugo: Fushoudan 3-Hit DMG:(120.0%3-Hit Damage×2)"};
        const QStringList additional{"Kuugo: Fushoudan 1-Hit additional DMG:(40%Base Damage)",
                                     "Kuugo: Fushoudan 2-Hit additional DMG:(40%Base Damage)",
                                     "Kuugo: Fushoudan 3-Hit additional DMG:(40%Base Damage)"};
        // Toufukai's title names the charged attack as its base, not a normal hit.
        const QString toufukai = "Kuugo: Toufukai DMG:(150.0%Charged Attack Damage)";
        // Gales of Reverie on with constellation 1 off: the wind arrow shows at 35 % ×4.
        QTest::newRow("defaults") << false << true << false
                                  << QStringList{hanega} + kuugo +
                                         QStringList{toufukai, "Wind arrow DMG:(35% ×4)"};
        // Constellation 6 puts the three additional rows between the Kuugo hits and Toufukai;
        // constellation 1 lifts the arrow to 60 %.
        QTest::newRow("constellation 6 and 1")
            << true << true << true
            << QStringList{hanega} + kuugo + additional +
                   QStringList{toufukai, "Wind arrow DMG:(60% ×4)"};
        // With Gales off the arrow row is gone even though constellation 1 is on.
        QTest::newRow("no Gales of Reverie")
            << false << false << true << QStringList{hanega} + kuugo + QStringList{toufukai};
    }
    void wandererSkillBox() {
        QFETCH(bool, c6);
        QFETCH(bool, gales);
        QFETCH(bool, c1);
        QFETCH(QStringList, titles);
        Switches& s = switches();
        // The character id selects which character's rows the panel builds.
        s.currentcharacter = "10000075";
        s.wandererc6On = c6;
        s.wanderergalesreverieOn = gales;
        s.wandererc1On = c1;
        Results& r = results();
        r.wandererhanegasongwinddmgratio = 100;
        r.wandererkuugofushoudandmgratio = 120;
        r.wandererkuugotoufukaidmgratio = 150;
        // The panel is built after every switch and multiplier is set, so its rows reflect them.
        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::skill);
        // Compares the titles in order, so a row that moves counts as a failure just as a missing
        // one does.
        QCOMPARE(tripleTitles(box), titles);

        // A hit of ratio x deals 9x non-critical on the fixture.
        const auto nc = [&](int i) { return triples(box)[static_cast<std::size_t>(i)]->values[0]; };
        QVERIFY(near(nc(1), 9 * 60.0));  // hit 1 × 120 %
        // Hit 3: 30 × 120 % = 36, so 9 × 36 = 324.
        QVERIFY(near(nc(3), 9 * 36.0));
        // With constellation 6 the additional rows sit at indices 4 to 6, each 0.4 of hits 1 to 3.
        if (c6)
            for (int i = 0; i < 3; ++i) QVERIFY(near(nc(4 + i), 0.4 * nc(1 + i)));
        // Toufukai follows Hanega and three Kuugo hits (index 4), or also the three additions
        // (index 7).
        const int toufukai = c6 ? 7 : 4;
        // 200 % charged × 150 % = 300, so 2700 non-critical.
        QVERIFY(near(nc(toufukai), 9 * 300.0));
        // The arrow comes right after Toufukai; one arrow is 60 % with constellation 1 and 35 %
        // without it.
        if (gales) QVERIFY(near(nc(toufukai + 1), 9 * (c1 ? 60.0 : 35.0)));  // one arrow of four
        // A spacer follows every row but the wind arrow, which ends the box.
        const RowView* arrow = gales ? triples(box).back() : nullptr;
        // Every other triple row must be followed directly by a spacer row.
        for (std::size_t i = 0; i < box.count; ++i)
            if (box.rows[i].kind == RowKind::triple && &box.rows[i] != arrow)
                QCOMPARE(box.rows[i + 1].kind, RowKind::spacer);
        // When the arrow is shown it must be the very last row of the box.
        if (arrow) QCOMPARE(&box.rows[box.count - 1], arrow);
    }

    // Constellation 2 gives the burst 4 % DMG per point of its count; off, no bonus at all.
    void wandererBurstBonus_data() {
        QTest::addColumn<bool>("c2");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("nonCrit");
        QTest::newRow("off") << false << 10 << 9 * 80.0;
        QTest::newRow("on, 0") << true << 0 << 9 * 80.0;
        QTest::newRow("on, 10") << true << 10 << 9 * 80.0 * 1.4;
        QTest::newRow("on, 50") << true << 50 << 9 * 80.0 * 3;
    }
    // The count is set in every case, but it only counts when constellation 2 is on.
    void wandererBurstBonus() {
        QFETCH(bool, c2);
        QFETCH(int, count);
        QFETCH(double, nonCrit);
        switches().currentcharacter = "10000075";
        switches().wandererc2On = c2;
        switches().wandererc2value = count;
        results().wandererkyougenfiveceremonialplaysdmgratio = 80;
        const SkillPanelView view = panel(env_);  // the row below points into it
        // The title keeps "×5", while the value is a single play.
        const RowView* row =
            find(view.box(Box::burst), "Kyougen: Five Ceremonial Plays DMG:(80.0% ×5)");
        // A missing row fails here, before values is read.
        QVERIFY(row);
        QVERIFY(near(row->values[0], nonCrit));  // one play of five
    }

    // Elemental mastery × 0.1 as a DMG bonus, capped at 100.
    void alhaithamMasteryBonus_data() {
        QTest::addColumn<int>("em");
        QTest::addColumn<double>("bonus");
        QTest::newRow("0") << 0 << 0.0;
        QTest::newRow("999") << 999 << 99.9;
        QTest::newRow("1000") << 1000 << 100.0;
        QTest::newRow("1200") << 1200 << 100.0;
    }
    // The bonus is checked both straight from its function and through a burst row.
    void alhaithamMasteryBonus() {
        QFETCH(int, em);
        QFETCH(double, bonus);
        switches().currentcharacter = "10000078";
        // Total elemental mastery is the only input to the bonus.
        results().totalem = em;
        results().alhaithamparticularfieldatkratio = 100;  // no EM section: the bonus alone shows
        // The bonus function is called on a fresh context, apart from the panel.
        QVERIFY(near(alhaitham::masteryBonus()(ctx()), bonus));
        const SkillPanelView view = panel(env_);  // the row below points into it
        // The title ends in "+ 0.0%" because the EM multiplier of this row is left at 0.
        const RowView* single = find(view.box(Box::burst),
                                     "Particular Field: Fetters of Phenomena Single Instance DMG:"
                                     "(100.0%ATK + 0.0%)");
        QVERIFY(single);
        // 100 % of ATK is 900 non-critical, raised by the bonus, e.g. 999 EM → 900 × 1.999.
        QVERIFY(near(single->values[0], 900 * (1 + bonus / 100)));
    }

    // The mirror count infuses the attacks, shows the projection row and picks the burst's
    // instances: 4 + 2 × count, of which the 1st, 4th, 7th and 10th take the spread addition.
    void alhaithamMirrors_data() {
        QTest::addColumn<int>("mirrors");
        QTest::addColumn<int>("instances");
        QTest::addColumn<int>("spreading");
        QTest::newRow("0") << 0 << 4 << 2;
        QTest::newRow("1") << 1 << 6 << 2;
        QTest::newRow("2") << 2 << 8 << 3;
        QTest::newRow("3") << 3 << 10 << 4;
        QTest::newRow("4: no whole row") << 4 << 0 << 0;
    }
    // The instance list is built directly for 0 to 3 mirrors; 4 is only checked through the panel.
    void alhaithamMirrors() {
        QFETCH(int, mirrors);
        QFETCH(int, instances);
        QFETCH(int, spreading);
        // burstInstances is only called for 0 to 3 mirrors.
        if (mirrors <= 3) {
            const std::vector<Entry> entries = alhaitham::burstInstances(mirrors);
            QCOMPARE(int(entries.size()), instances);
            int withSpread = 0;
            // An instance whose ignoreReaction is false takes the spread addition.
            for (const Entry& e : entries) withSpread += e.ignoreReaction(ctx()) ? 0 : 1;
            QCOMPARE(withSpread, spreading);
        }

        switches().currentcharacter = "10000078";
        switches().alhaithamchisellightmirrorcount = mirrors;
        Results& r = results();
        r.alhaithamparticularfieldatkratio = 100;
        r.alhaithammirrorprojectionatkdmgratio = 100;
        // A spread addition of 1000 makes spread and plain instances differ (1485 against 990).
        r.spreadflat = 1000;
        const SkillPanelView v = panel(env_);
        // EM 100: a bonus of 10 %; an instance deals (2000 + 1000 spread) × 0.45 × 1.1, or
        // 2000 × 0.45 × 1.1 without the spread.
        const RowView* whole =
            find(v.box(Box::burst), "Particular Field: Fetters of Phenomena whole DMG:");
        // The whole row shows only for 0 to 3 mirrors.
        QCOMPARE(whole != nullptr, instances > 0);
        // E.g. 3 mirrors: 4 × 1485 + 6 × 990 = 11880.
        if (whole)
            QVERIFY(near(whole->values[0], spreading * 1485.0 + (instances - spreading) * 990.0));

        // The projection title ends in the mirror count, e.g. "×2"; it is absent at 0 mirrors.
        const RowView* projection =
            find(v.box(Box::skill),
                 "Mirror Projection DMG:(100.0%ATK + 0.0%EM)×" + std::to_string(mirrors));
        QCOMPARE(projection != nullptr, mirrors > 0);
        // (2000 ATK + 0 EM + 1000 spread) × 0.45 × 1.1 = 1485.
        if (projection) QVERIFY(near(projection->values[0], 1485.0));  // one projection
        const BoxView& skillBox = v.box(Box::skill);
        // The skill box ends with a spacer whether or not the projection row shows.
        QCOMPARE(skillBox.rows[skillBox.count - 1].kind, RowKind::spacer);

        // Any mirror turns the normal rows light green, the colour of the infused attacks; with
        // none they stay grey.
        const Rgb shade = mirrors > 0 ? mc::lightGreen : mc::grey;
        for (const RowView* row : triples(v.box(Box::normal))) QCOMPARE(row->colours[0], shade);
        // The charged row is checked by title: "200.0%" comes from init, "×2" from the row itself.
        QCOMPARE(find(v.box(Box::normal), "Charged Attack Damage:(200.0% ×2)")->colours[0], shade);
    }

    // The normal string of Dehya and of Noelle counts the third hit twice, as its own row's "×2"
    // says: the total exceeds its four single hits by one third hit. Noelle's burst makes every
    // row of her tile geo.
    void claymoreStrings_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sweeping");
        QTest::addColumn<Rgb>("shade");
        QTest::newRow("10000079") << "10000079" << true << mc::grey;
        QTest::newRow("10000034 Sweeping Time") << "10000034" << true << mc::yellow;
        QTest::newRow("10000034") << "10000034" << false << mc::grey;
    }
    // Both characters share the row layout, so one test checks both.
    void claymoreStrings() {
        QFETCH(QString, id);
        QFETCH(bool, sweeping);
        QFETCH(Rgb, shade);
        switches().currentcharacter = id.toStdString();
        switches().noellesweepingtimeOn = sweeping;
        // The spinning and final charged multipliers fill the charged rows after the four hits.
        results().chargedatkcyclicratio = 70;
        results().chargedatkfinalratio = 90;
        const SkillPanelView v = panel(env_);
        const std::vector<const RowView*> rows = triples(v.box(Box::normal));
        // Ten triples: the loop total, four hits, then the charged and other rows.
        QCOMPARE(rows.size(), std::size_t(10));
        QCOMPARE(rows[0]->title, std::string("Normal Attack Damage/per loop:"));
        QCOMPARE(rows[3]->title, std::string("3-Hit Damage:(30.0% ×2)"));
        QCOMPARE(rows[5]->title, std::string("Charged Attack Spinning Damage:(70.0%)"));
        // For the non-critical, expected and critical figures alike; e.g. non-critical 9 × (50 +
        // 40 + 2 × 30 + 20) = 1530.
        for (std::size_t m = 0; m < 3; ++m)
            QVERIFY(near(rows[0]->values[m], rows[1]->values[m] + rows[2]->values[m] +
                                                 2 * rows[3]->values[m] + rows[4]->values[m]));
        // Every normal row, the loop total included, takes the same shade.
        for (const RowView* row : rows) QCOMPARE(row->colours[0], shade);
        // The burst rows are yellow for Noelle and red for Dehya, whatever the Sweeping Time
        // switch says.
        for (const RowView* row : triples(v.box(Box::burst)))
            QCOMPARE(row->colours[0], id == "10000034" ? mc::yellow : mc::red);
    }

    // Constellation 1 adds an HP section (3.6 % on the skill, 6 % on the burst), 2 a DMG bonus
    // of 50 on the field, 6 crit rate 10 and crit damage 15 per stack on all six burst rows.
    void dehyaConstellations_data() {
        QTest::addColumn<bool>("c1");
        QTest::addColumn<bool>("c2");
        QTest::addColumn<bool>("c6");
        QTest::addColumn<int>("stacks");
        QTest::addColumn<double>("critRate");
        QTest::addColumn<double>("critDamage");
        QTest::newRow("none") << false << false << false << 4 << 0.0 << 0.0;
        QTest::newRow("all, 4 stacks") << true << true << true << 4 << 10.0 << 60.0;
        QTest::newRow("c6, 1 stack") << false << false << true << 1 << 10.0 << 15.0;
    }
    void dehyaConstellations() {
        QFETCH(bool, c1);
        QFETCH(bool, c2);
        QFETCH(bool, c6);
        QFETCH(int, stacks);
        QFETCH(double, critRate);
        QFETCH(double, critDamage);
        Switches& s = switches();
        s.currentcharacter = "10000079";
        s.dehyac1On = c1;
        // Constellation 2 is switched through the field switch, constellation 6 through the
        // Lioness' Bite one.
        s.dehyamolteninfernofieldOn = c2;
        s.dehyalionessbiteOn = c6;
        s.dehyalionessbitestack = stacks;
        // The two crit functions are checked on their own before any panel is built.
        QVERIFY(near(dehya::burstCritRate()(ctx()), critRate));
        QVERIFY(near(dehya::burstCritDamage()(ctx()), critDamage));
        Results& r = results();
        r.dehyamolteninfernoindomitableflamedmgratio = 100;
        r.dehyamolteninfernofieldatkdmgratio = 100;
        r.dehyamolteninfernofieldhpbonusratio = 10;
        r.dehyaflamemanefistatkratio = 100;
        r.dehyaflamemanefisthpratio = 10;
        r.dehyaincinerationdriveatkratio = 100;
        r.dehyaincinerationdrivehpratio = 10;
        // Each skill and burst row gets ATK 100 % and, where it has one, HP 10 %.
        const SkillPanelView v = panel(env_);

        // 3.6 % of HP 20000 adds 720 to the base, 324 non-critical; 6 % adds 540.
        const BoxView& skillBox = v.box(Box::skill);
        // 100 % of ATK is 900 non-critical, plus 324 from constellation 1.
        const RowView* flame = find(skillBox, "Molten Inferno:Indomitable Flame DMG:(100.0%)");
        QVERIFY(flame);
        QVERIFY(near(flame->values[0], 900 + (c1 ? 324 : 0)));
        // 100 % ATK + 10 % HP is 2000 + 2000 = 4000, or 1800 non-critical; e.g. all on gives (1800
        // + 324) × 1.5 = 3186.
        const RowView* field = find(skillBox, "Molten Inferno:Field DMG:(100.0%ATK + 10.0%HP)");
        QVERIFY(field);
        QVERIFY(near(field->values[0], (1800 + (c1 ? 324 : 0)) * (c2 ? 1.5 : 1)));
        // The row two after Field is its Vaporize; this relies on the rows lying contiguous in the
        // box.
        QVERIFY(near((field + 2)->values[0], field->values[0] * 1.5));  // its Vaporize
        QCOMPARE((field + 1)->kind, RowKind::spacer);  // the tile opens on a spacer

        // All six burst rows take the constellation 6 crit, checked in the loop below.
        const std::vector<const RowView*> burstRows = triples(v.box(Box::burst));
        QCOMPARE(burstRows.size(), std::size_t(6));
        QCOMPARE(burstRows[0]->title,
                 std::string("The Lioness' Bite: Flame-Mane's Fist DMG:(100.0%ATK + 10.0%HP)"));
        // 6 % of HP 20000 is 1200, which adds 540 non-critical.
        QVERIFY(near(burstRows[0]->values[0], 1800 + (c1 ? 540 : 0)));
        // Crit 50 / 100 plus the row's own: the critical and expected values over the
        // non-critical one.
        const double cd = (100 + critDamage) / 100;
        for (const RowView* row : burstRows) {
            // The row title is passed as the failure message so the failing row can be named.
            QVERIFY2(near(row->values[2] / row->values[0], 1 + cd), row->title.c_str());
            QVERIFY2(near(row->values[1] / row->values[0], 1 + cd * (50 + critRate) / 100),
                     row->title.c_str());
        }
    }

    // Healing takes both healing bonuses (they add), a shield neither; the titles print the
    // amount to two decimals and the multipliers shortest; the bars follow the amount.
    void healingAndShields_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("amount");
        QTest::addColumn<Rgb>("colour");
        QTest::newRow("Noelle healing")
            << "10000034"
            << "Breastplate Healing:410.18(21.28%DEF+102.72)" << 410.176 << mc::greenAccent400;
        QTest::newRow("Noelle shield")
            << "10000034"
            << "Breastplate Absorption:2369.00(160.0%DEF+769.0)" << 2369.0 << mc::grey900;
        QTest::newRow("Jean Wind Companion")
            << "10000003"
            << "Wind Companion Healing:390.00(15%ATK)" << 390.0 << mc::greenAccent400;
        QTest::newRow("Jean field activation")
            << "10000003"
            << "Field Activation Healing:8516.56(250.56%ATK+1540.0)" << 8516.56
            << mc::greenAccent400;
        QTest::newRow("Jean regeneration")
            << "10000003"
            << "Field Continuous Regeneration:851.76(25.06%ATK+154.0)" << 851.76
            << mc::greenAccent400;
        QTest::newRow("Baizhu diagnosis")
            << "10000082"
            << "Universal Diagnosis Healing:3081.00(8.0%HP+770.0)" << 3081.0 << mc::greenAccent400;
        QTest::newRow("Baizhu splice, a fifth")
            << "10000082"
            << "Gossamer Sprite: Splice Healing:616.20(8.0%HP+770.0)×20％" << 616.2
            << mc::greenAccent400;
        QTest::newRow("Baizhu shield healing")
            << "10000082"
            << "Seamless Shield Healing:390.00(1.0%HP+100.0)" << 390.0 << mc::greenAccent400;
        QTest::newRow("Baizhu shield")
            << "10000082"
            << "Seamless Shield Absorption:1500.00(5.0%HP+500.0)" << 1500.0 << mc::grey900;
    }
    // One setup serves every row; each case picks its row by character id and exact title.
    void healingAndShields() {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(double, amount);
        QFETCH(Rgb, colour);
        switches().currentcharacter = id.toStdString();
        // Gossamer Sprite is switched on so that Baizhu's splice healing row exists.
        switches().baizhugossamerspriteOn = true;
        Results& r = results();
        // Healing bonus 20 and incoming bonus 10 add up to the × 1.3 on every healing amount.
        r.healingbonus = 20;
        r.incominghealingbonus = 10;
        r.noellebreastplatehealingratio = 21.28;
        r.noellebreastplatehealingfixratio = 102.72;
        r.noellebreastplateabsorptionratio = 160;
        r.noellebreastplateabsorptionfixratio = 769;
        r.jeanfieldactivationhealingratio = 250.56;
        r.jeanfieldactivationhealingfixratio = 1540;
        r.jeancontinuousregenerationratio = 25.06;
        r.jeancontinuousregenerationfixratio = 154;
        r.baizhuuniversaldiagnosishealingratio = 8;
        r.baizhuuniversaldiagnosishealingfixratio = 770;
        r.baizhuseamlessshieldhealingratio = 1;
        r.baizhuseamlessshieldhealingfixratio = 100;
        r.baizhuseamlessshieldabsorptionratio = 5;
        r.baizhuseamlessshieldabsorptionfixratio = 500;
        const SkillPanelView v = panel(env_);
        // Healing and shield rows may sit in any box, so every box is searched.
        const RowView* row = findAnywhere(v, title.toStdString());
        QVERIFY(row);
        QCOMPARE(row->kind, RowKind::statBar);
        QVERIFY(near(row->values[0], amount));
        // A bar is 1/50 of the amount wide, e.g. 2369 → 47.38.
        QVERIFY(near(row->widths[0], amount / 50));
        // Healing bars are green accent 400, shield bars grey 900.
        QCOMPARE(row->colours[0], colour);
    }

    // Conclusive Ovation: 60 + 20 per step while on; the rows carry it, most Vaporize variants
    // drop it.
    void lyneyOvation_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("bonus");
        QTest::newRow("off") << false << 2 << 0.0;
        QTest::newRow("step 0") << true << 0 << 60.0;
        QTest::newRow("step 1") << true << 1 << 80.0;
        QTest::newRow("step 2") << true << 2 << 100.0;
    }
    void lyneyOvation() {
        QFETCH(bool, on);
        QFETCH(int, step);
        QFETCH(double, bonus);
        switches().currentcharacter = "10000084";
        switches().lyneyconclusiveovationOn = on;
        switches().lyneyconclusiveovationstack = step;
        results().lyneyproparrowdmgratio = 100;
        // The bonus is checked straight from its function before the panel uses it.
        QVERIFY(near(lyney::ovationBonus()(ctx()), bonus));
        const SkillPanelView view = panel(env_);  // the row below points into it
        const RowView* arrow = find(view.box(Box::normal), "Prop Arrow DMG:(100.0%)");
        QVERIFY(arrow);
        // E.g. step 2: 900 × 2 = 1800.
        QVERIFY(near(arrow->values[0], 900 * (1 + bonus / 100)));
        QVERIFY(near((arrow + 1)->values[0], 900 * 1.5));  // its Vaporize, without the bonus
    }

    // Bewildering Lights' title and bonus section follow the Prop Surplus stacks; Perilous
    // Performance adds 80 % of ATK to Pyrotechnic Strike and 80 % DMG to its Vaporize; the
    // reprised strike is 0.8 of it while its Vaporize takes the whole multiplier.
    void lyneyRows_data() {
        QTest::addColumn<int>("stacks");
        QTest::addColumn<bool>("perilous");
        QTest::addColumn<bool>("reprised");
        QTest::addColumn<QString>("lights");
        QTest::newRow("5 stacks") << 5 << true << true
                                  << "Bewildering Lights DMG 5stacks Prop Surplus:(100.0% + 77.5%)";
        QTest::newRow("0 stacks") << 0 << false << false
                                  << "Bewildering Lights DMG 0stacks Prop Surplus:(100.0% + 0.0%)";
    }
    void lyneyRows() {
        QFETCH(int, stacks);
        QFETCH(bool, perilous);
        QFETCH(bool, reprised);
        QFETCH(QString, lights);
        Switches& s = switches();
        s.currentcharacter = "10000084";
        // The ovation is off so that the DMG bonuses seen below come only from Perilous
        // Performance.
        s.lyneyconclusiveovationOn = false;  // no ovation: the perilous amounts show alone
        s.lyneypropsurplusstack = stacks;
        s.lyneyperilousperformanceOn = perilous;
        s.lyneyproparrowreprisedOn = reprised;
        Results& r = results();
        r.lyneybewilderinglightsdmgratio = 100;
        r.lyneybewilderinglightsbonusratio = 15.5;
        r.lyneypyrotechnicstrikedmgratio = 100;
        // The hat HP both names the hat row and sets its bar width.
        r.lyneyhathp = 25000;
        QVERIFY(near(lyney::propSurplusRatio()(ctx()), stacks * 15.5));
        // Not const: the panel is rebuilt after the damage scale changes.
        SkillPanelView v = panel(env_);

        const RowView* lightsRow = find(v.box(Box::skill), lights.toStdString());
        QVERIFY(lightsRow);
        // E.g. 5 stacks: 9 × 177.5 = 1597.5.
        QVERIFY(near(lightsRow->values[0], 9 * (100 + stacks * 15.5)));

        const BoxView& normalBox = v.box(Box::normal);
        const double p = perilous ? 80 : 0;
        const RowView* strike = find(normalBox, "Pyrotechnic Strike DMG:(100.0%)");
        QVERIFY(strike);
        // The 80 % of ATK is added to the multiplier: 9 × 180 = 1620.
        QVERIFY(near(strike->values[0], 9 * (100 + p)));
        // The Vaporize row also takes the 80 % DMG: 1620 × 1.8 × 1.5 = 4374.
        QVERIFY(near((strike + 1)->values[0], 9 * (100 + p) * (1 + p / 100) * 1.5));
        // The reprised strike shows only when its switch is on.
        const RowView* again = find(normalBox, "Pyrotechnic Strike: Reprised DMG:(80.0%)");
        QCOMPARE(again != nullptr, reprised);
        if (again) {
            // The reprised strike takes 0.8 of the multiplier and the DMG bonus, but not the ATK
            // addition: 9 × 80 × 1.8 = 1296.
            QVERIFY(near(again->values[0], 9 * 80 * (1 + p / 100)));
            // Its Vaporize uses the full 100 %: 9 × 100 × 1.8 × 1.5 = 2430.
            QVERIFY(near((again + 1)->values[0], 9 * 100 * (1 + p / 100) * 1.5));
        }

        // The hat: HP / 500 wide at any damage scale.
        const RowView* hat = find(normalBox, "Grin-Malkin Hat HP:(25000.0)");
        QVERIFY(hat);
        QCOMPARE((hat + 1)->kind, RowKind::barLine);
        // 25000 / 500 = 50.
        QCOMPARE((hat + 1)->widths[0], 50.0);
        // The damage scale is global state; the panel must be rebuilt for the change to reach the
        // rows.
        GlobalState::instance().setDmgScale(3);
        v = panel(env_);
        // The width stays 50 at scale 3, since the hat bar does not follow the damage scale.
        QCOMPARE((find(v.box(Box::normal), "Grin-Malkin Hat HP:(25000.0)") + 1)->widths[0], 50.0);
    }
};

// Runs the slots with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSkillRowsWandererToLyney)
#include "test_skill_rows_wanderer_to_lyney.moc"
