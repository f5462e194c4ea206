// The skill damage rows of Neuvillette, Wriothesley, Furina, Navia, Chiori, Arlecchino and
// Clorinde on the round-number fixture: the figures they compute from their switches (each on
// its own), and what those figures do to the rows, their titles and which rows show.
#include <QtTest>
#include <cmath>
#include <limits>

#include "panels/material_colors.h"
#include "panels/skill_damage/rows/neuvillette_to_clorinde.h"
#include "support/skill_panel_fixture.h"

using namespace skillpanel;
using namespace skillpanel::testing;

namespace {


// The figures of a hit of base value `base` on the fixture (no bonuses, crit 50 / 100) with
// `bonus` extra DMG bonus and its own crit rate and crit damage.
Values hitValues(double base, double bonus = 0, double critRate = 0, double critDamage = 0) {
    const double nc = base * (1 + bonus / 100) * 0.45;
    const double cd = (100 + critDamage) / 100;
    return {nc, nc * (1 + std::min(1.0, (50 + critRate) / 100) * cd), nc * (1 + cd)};
}

void compareValues(const RowView* row, const Values& expected) {
    QVERIFY(row);
    for (std::size_t m = 0; m < 3; ++m)
        QVERIFY2(near(row->values[m], expected[m]), qPrintable(QStringLiteral("%1: %2 != %3")
                                                                   .arg(q(row->title))
                                                                   .arg(row->values[m], 0, 'g', 17)
                                                                   .arg(expected[m], 0, 'g', 17)));
}

// The damage rows inside the first tile of the box.
int tileChildren(const BoxView& box) {
    for (std::size_t i = 0; i < box.count; ++i) {
        const RowView& t = box.rows[i];
        if (t.kind != RowKind::tile) continue;
        int n = 0;
        for (std::size_t j = i + 1 + std::size_t(t.titleRows); j <= i + t.extent; ++j)
            n += box.rows[j].kind == RowKind::triple;
        return n;
    }
    return -1;
}

void setHits() {
    Results& r = results();
    r.hit1ratio = 50;
    r.hit2ratio = 40;
    r.hit3ratio = 30;
    r.hit4ratio = 20;
    r.hit5ratio = 10;
    r.hit6ratio = 60;
    r.chargedatkratio = 100;
    r.plungeratio = 70;
    r.lowplungeratio = 80;
    r.highplungeratio = 90;
}

}  // namespace

class TestSkillRowsNeuvilletteToClorinde : public QObject {
    Q_OBJECT
    KeyEnv env_;

  private slots:
    void init() {
        fixture();
        setHits();
    }

    // The Heir stacks multiply the judgment's HP sections (the titles print the bare
    // multiplier and 10%HP), and with the judgment switch give 14 crit damage per stack.
    void neuvilletteHeirStacks_data() {
        QTest::addColumn<int>("stacks");
        QTest::addColumn<bool>("judgment");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<double>("critDamage");
        QTest::newRow("0, on") << 0 << true << 1.0 << 0.0;
        QTest::newRow("1, off") << 1 << false << 1.1 << 0.0;
        QTest::newRow("2, on") << 2 << true << 1.25 << 28.0;
        QTest::newRow("3, on") << 3 << true << 1.6 << 42.0;
        QTest::newRow("3, off") << 3 << false << 1.6 << 0.0;
        QTest::newRow("out of range") << 7 << true << 1.6 << 98.0;
    }
    void neuvilletteHeirStacks() {
        QFETCH(int, stacks);
        QFETCH(bool, judgment);
        QFETCH(double, multiplier);
        QFETCH(double, critDamage);
        Switches& s = switches();
        s.currentcharacter = "10000087";
        s.neuvilletteheirstack = stacks;
        s.neuvilletteequitablejudgmentOn = judgment;
        s.neuvillettecurrentOn = true;
        results().neuvillettechargedattackequitablejudgmentdmgratio = 15;
        QCOMPARE(neuvilletteHeirMultiplier()(ctx()), multiplier);
        QCOMPARE(neuvilletteJudgmentCritDamage()(ctx()), critDamage);

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        const RowView* row = find(box, "ChargedAttack:Equitable Judgment DMG:(15.0%HP)");
        compareValues(row, hitValues(20000 * 0.15 * multiplier, 0, 0, critDamage));
        // Its Vaporize, in blue, ends like its row.
        QCOMPARE(row[1].title, std::string("Vaporize:(200.0%HP)"));
        QCOMPARE(row[1].titleColour, mc::blue);
        compareValues(&row[1], {row->values[0] * 2, row->values[1] * 2, row->values[2] * 2});
        const RowView* current = find(box, "Additional Current DMG:(10%HP)");
        compareValues(current, hitValues(20000 * 0.10 * multiplier, 0, 0, critDamage));
        QCOMPARE(current[1].title, std::string("Vaporize:(200.0%)"));
        QCOMPARE(current[1].titleColour, mc::blue);
        QVERIFY(find(box, "3-Hit Damage:(30.0% ×2)"));

        s.neuvillettecurrentOn = false;
        QVERIFY(!find(panel(env_).box(Box::normal), "Additional Current DMG:(10%HP)"));
    }

    // The vaulting fist: its bonus and the icicle's crit pair by the three switches, in its row
    // and its Melt; the icicle row shows with its own switch alone.
    void wriothesleyVaultingFist_data() {
        QTest::addColumn<bool>("plea");
        QTest::addColumn<bool>("higher");
        QTest::addColumn<bool>("icicle");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<double>("critRate");
        QTest::addColumn<double>("critDamage");
        const QString rebuke = "Rebuke: Vaulting Fist DMG:(100.0%)";
        QTest::newRow("all on") << true << true << true << rebuke << 200.0 << 10.0 << 80.0;
        QTest::newRow("plea alone") << true << false << false << rebuke << 50.0 << 0.0 << 0.0;
        QTest::newRow("plea off") << false << true << true << "Charged Attack Damage:(100.0%)"
                                  << 0.0 << 0.0 << 0.0;
    }
    void wriothesleyVaultingFist() {
        QFETCH(bool, plea);
        QFETCH(bool, higher);
        QFETCH(bool, icicle);
        QFETCH(QString, title);
        QFETCH(double, bonus);
        QFETCH(double, critRate);
        QFETCH(double, critDamage);
        Switches& s = switches();
        s.currentcharacter = "10000086";
        s.wriothesleypleajusticeOn = plea;
        s.wriothesleyrebukebonusOn = higher;
        s.wriothesleyrebukeicicleOn = icicle;
        QCOMPARE(wriothesleyRebukeBonus()(ctx()), bonus);
        QCOMPARE(wriothesleyIcicleCritRate()(ctx()), critRate);
        QCOMPARE(wriothesleyIcicleCritDamage()(ctx()), critDamage);

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        const RowView* row = find(box, title.toStdString());
        compareValues(row, hitValues(2000, bonus, critRate, critDamage));
        QCOMPARE(row[1].title, std::string("Melt:(150.0%)"));
        QCOMPARE(row[1].titleColour, mc::blue);
        compareValues(&row[1], {row->values[0] * 1.5, row->values[1] * 1.5, row->values[2] * 1.5});
        const RowView* icicleRow = find(box, "Addtional icicle DMG:(100.0%)");
        QCOMPARE(icicleRow != nullptr, icicle);
        if (icicle) compareValues(icicleRow, hitValues(2000));
        QVERIFY(!v.box(Box::skill).present);  // his skill shows in his normal attacks
    }

    // Icefang Rush scales the five hits by the enhanced fist's percentage and prints it; the
    // string counts hit 4 twice. The wolfbite's bonus follows its stacks.
    void wriothesleyFistsAndWolfbite_data() {
        QTest::addColumn<bool>("icefang");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("hit4");
        QTest::newRow("Icefang Rush") << true << 1.5 << "4-Hit Damage:(20.0% ×150.0% ×2)";
        QTest::newRow("plain") << false << 1.0 << "4-Hit Damage:(20.0% ×2)";
    }
    void wriothesleyFistsAndWolfbite() {
        QFETCH(bool, icefang);
        QFETCH(double, scale);
        QFETCH(QString, hit4);
        Switches& s = switches();
        s.currentcharacter = "10000086";
        s.wriothesleyicefangrushOn = icefang;
        s.wriothesleydarkgoldwolfbiteOn = icefang;  // on and off with the row
        s.wriothesleyreckoningsinstack = 5;
        results().wriothesleyenhancedrepellingfistdmgratio = 150;
        results().wriothesleydarkgoldwolfbitedmgratio = 100;
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(wriothesleyFistRatio(n)(ctx()), (60 - 10 * n) * scale);
        QCOMPARE(wriothesleyWolfbiteBonus()(ctx()), icefang ? 200.0 : 0.0);

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        compareValues(find(box, hit4.toStdString()), hitValues(2000 * 0.2 * scale));
        const RowView* string = find(box, "Normal Attack Damage/per loop:");
        compareValues(string, hitValues(2000 * (0.5 + 0.4 + 0.3 + 0.2 + 0.2 + 0.1) * scale));
        QVERIFY(find(box, icefang ? "1-Hit Damage:(50.0% ×150.0%)" : "1-Hit Damage:(50.0%)"));
        compareValues(find(v.box(Box::burst), "Darkgold Wolfbite DMG:(100.0% ×5)"),
                      hitValues(2000, icefang ? 200 : 0));
    }

    // The constellation-6 switches: the infusion, the HP sections of every attack and of the
    // string, the Vaporize rows (hits and charged attack without their kind's bonus, plunges with
    // it) and the extra healing.
    void furinaConstellationSix_data() {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<double>("hpSections");  // percent of HP added to each attack
        QTest::newRow("both off") << false << false << 0.0;
        QTest::newRow("second alone") << false << true << 25.0;
        QTest::newRow("first alone") << true << false << 18.0;
        QTest::newRow("both on") << true << true << 43.0;
    }
    void furinaConstellationSix() {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(double, hpSections);
        Switches& s = switches();
        s.currentcharacter = "10000089";
        s.furinac6On1 = first;
        s.furinac6On2 = second;
        Results& r = results();
        r.normalatkdmgbonus = r.chargedatkdmgbonus = r.plungeatkdmgbonus = 20;
        const double extra = 20000 * hpSections / 100;

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        const RowView* hit1 = find(box, "1-Hit Damage:(50.0%)");
        compareValues(hit1, hitValues(1000 + extra, 20));
        QCOMPARE(hit1->colours[0], first ? mc::blue : mc::grey);
        compareValues(find(box, "Normal Attack Damage/per loop:"),
                      hitValues(2000 * 1.4 + 4 * extra, 20));
        // While shown, the Vaporize follows its row and spacer, and adds no normal-attack bonus;
        // a plunge's keeps the plunge bonus.
        const RowView* plunge = find(box, "Plunge Damage:(70.0%)");
        QCOMPARE(hit1[2].title == "Vaporize:(200.0%)", first);
        QCOMPARE(plunge[2].title == "Vaporize:(200.0%)", first);
        if (first) {
            QCOMPARE(hit1[2].titleColour, mc::blue);
            compareValues(&hit1[2], hitValues((1000 + extra) * 2));
            compareValues(&plunge[2], hitValues((1400 + extra) * 2, 20));
        }
        int variants = 0;
        for (const RowView& row : box.shown()) variants += row.title == "Vaporize:(200.0%)";
        QCOMPARE(variants, first ? 9 : 1);  // the eight attacks and the thorn
        const RowView* healing = find(box, "Extra Healing:800.00(4%HP)");
        QCOMPARE(healing != nullptr, second);
        if (second) QCOMPARE(healing->kind, RowKind::statBar);
    }

    // The summons: HP bonus 0.07 % of HP up to 28, sections × the members factor, titles with
    // the bare multiplier, and a Vaporize without the HP bonus.
    void furinaSummons_data() {
        QTest::addColumn<double>("hp");
        QTest::addColumn<int>("members");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<double>("factor");
        QTest::newRow("20000, 4") << 20000.0 << 4 << 14.0 << 1.4;
        QTest::newRow("40000, 0") << 40000.0 << 0 << 28.0 << 1.0;
        QTest::newRow("50000, capped") << 50000.0 << 2 << 28.0 << 1.2;
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << 1 << 28.0 << 1.1;
    }
    void furinaSummons() {
        QFETCH(double, hp);
        QFETCH(int, members);
        QFETCH(double, bonus);
        QFETCH(double, factor);
        switches().currentcharacter = "10000089";
        switches().furinahpover50count = members;
        results().totalhp = hp;
        results().furinaousiabubbledmgratio = 10;
        QCOMPARE(furinaHpBonus()(ctx()), bonus);
        QVERIFY(near(furinaMembersFactor()(ctx()), factor));
        if (std::isnan(hp)) return;

        const SkillPanelView v = panel(env_);
        const RowView* bubble = find(v.box(Box::skill), "Ousia Bubble DMG:(10.0%HP)");
        compareValues(bubble, hitValues(hp * 0.1 * factor, bonus));
        compareValues(&bubble[1], hitValues(hp * 0.1 * factor * 2));
    }

    // Healing lines: the raw heal × (1 + 20 % + 10 %), two decimals in the title, one bar.
    void healingLines_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("value");
        QTest::newRow("Furina's extra healing")
            << "10000089" << int(Box::normal) << "Extra Healing:1040.00(4%HP)" << 1040.0;
        QTest::newRow("Furina's singer")
            << "10000089" << int(Box::skill)
            << "Singer of Many Waters Healing:1998.10(4.8%HP+577.0)" << 1998.1;
        QTest::newRow("Arlecchino's burst")
            << "10000096" << int(Box::burst)
            << "Balemoon Rising Healing:60450.00(150%LifeBond+ 150%ATK)" << 60450.0;
    }
    void healingLines() {
        QFETCH(QString, id);
        QFETCH(int, box);
        QFETCH(QString, title);
        QFETCH(double, value);
        Switches& s = switches();
        s.currentcharacter = id.toStdString();
        s.furinac6On2 = true;
        Results& r = results();
        r.healingbonus = 20;
        r.incominghealingbonus = 10;
        r.furinasingermanywatershealingratio = 4.8;
        r.furinasingermanywatershealingbonusratio = 577;
        r.lifebondpercent = 145;
        const SkillPanelView v = panel(env_);
        const RowView* row = find(v.box(Box(box)), title.toStdString());
        QVERIFY(row);
        QCOMPARE(row->kind, RowKind::statBar);
        QVERIFY(near(row->values[0], value));
        QVERIFY(near(row->widths[0], value / 50));
        QCOMPARE(row->colours[0], mc::greenAccent400);
    }

    // A shield line shows the raw absorption: the healing bonuses do not touch it.
    void shieldLine() {
        results().healingbonus = 20;
        results().incominghealingbonus = 10;
        BoxView box;
        appendRows(shieldRow("Jade Shield Absorption", 1234.5, literal("(x)")), ctx(), env_, box);
        QCOMPARE(box.rows[0].kind, RowKind::statBar);
        QCOMPARE(box.rows[0].title, std::string("Jade Shield Absorption:1234.50(x)"));
        QCOMPARE(box.rows[0].values[0], 1234.5);
        QCOMPARE(box.rows[0].colours[0], mc::grey900);
    }

    // The Crystal Shrapnel: which Rosula rows show (each with its spacer), and their bonus, crit
    // rate and crit damage; the Surging Blade takes the bonus alone.
    void naviaShrapnel_data() {
        QTest::addColumn<int>("shrapnel");
        QTest::addColumn<bool>("rate");
        QTest::addColumn<bool>("damage");
        QTest::addColumn<QString>("skillShape");
        QTest::addColumn<double>("bonus");
        QTest::addColumn<double>("critRate");
        QTest::addColumn<double>("critDamage");
        QTest::newRow("6, both") << 6 << true << true << "sssrsrsrsrsr" << 45.0 << 36.0 << 135.0;
        QTest::newRow("5, damage") << 5 << false << true << "sssrsrsrsrsr" << 30.0 << 0.0 << 90.0;
        QTest::newRow("3, both") << 3 << true << true << "sssrsrsrsrsr" << 0.0 << 36.0 << 0.0;
        QTest::newRow("1, rate") << 1 << true << false << "sssrsrsr" << 0.0 << 12.0 << 0.0;
        QTest::newRow("0, both") << 0 << true << true << "sssrsr" << 0.0 << 0.0 << 0.0;
    }
    void naviaShrapnel() {
        QFETCH(int, shrapnel);
        QFETCH(bool, rate);
        QFETCH(bool, damage);
        QFETCH(QString, skillShape);
        QFETCH(double, bonus);
        QFETCH(double, critRate);
        QFETCH(double, critDamage);
        Switches& s = switches();
        s.currentcharacter = "10000091";
        s.naviacrystalshrapnelstack = shrapnel;
        s.naviacrceremonialcrystalshotOn = rate;
        s.naviacdceremonialcrystalshotOn = damage;
        results().naviarosulashardshotbasedmgratio = 100;
        results().surgingbladedmgratio = 50;
        QCOMPARE(naviaShrapnelBonus()(ctx()), bonus);
        QCOMPARE(naviaShrapnelCritRate()(ctx()), critRate);
        QCOMPARE(naviaShrapnelCritDamage()(ctx()), critDamage);

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::skill);
        QCOMPARE(shape(box), skillShape);
        compareValues(find(box, "Rosula Shardshot DMG(5):(100.0%)"),
                      hitValues(2000, bonus, critRate, critDamage));
        if (shrapnel > 2)
            compareValues(find(box, "Rosula Shardshot DMG(11):(100.0% * 2)"),
                          hitValues(4000, bonus, critRate, critDamage));
        compareValues(find(box, "Surging Blade DMG:(50.0%)"), hitValues(1000, bonus));
    }

    // The Masque steps: the Bond of Life each step has left (nothing below its threshold), and
    // the Masque section ratio, A × B / 100 with A = 220 (120 and the Masque switch's 100).
    void arlecchinoMasqueSteps_data() {
        QTest::addColumn<double>("bond");
        QTest::addColumn<bool>("masque");
        QTest::addColumn<QList<double>>("left");
        QTest::addColumn<QList<double>>("sections");
        QTest::newRow("145") << 145.0 << true
                             << QList<double>{145, 137.5, 130, 122.5, 115, 107.5, 100}
                             << QList<double>{319.0, 302.5, 286.0, 269.5, 253.0, 236.5, 220.0};
        QTest::newRow("40") << 40.0 << true << QList<double>{40, 32.5, 25, 17.5, 10, 2.5, 0}
                            << QList<double>{88, 71.5, 55, 38.5, 22, 5.5, 0};
        QTest::newRow("30") << 30.0 << true << QList<double>{30, 22.5, 15, 7.5, 0, 0, 0}
                            << QList<double>{66, 49.5, 33, 16.5, 0, 0, 0};
        QTest::newRow("29.9") << 29.9 << true << QList<double>{0, 0, 0, 0, 0, 0, 0}
                              << QList<double>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("145, Masque off")
            << 145.0 << false << QList<double>{145, 137.5, 130, 122.5, 115, 107.5, 100}
            << QList<double>{174, 165, 156, 147, 138, 129, 120};
    }
    void arlecchinoMasqueSteps() {
        QFETCH(double, bond);
        QFETCH(bool, masque);
        QFETCH(QList<double>, left);
        QFETCH(QList<double>, sections);
        results().lifebondpercent = bond;
        results().arlecchinomasquereddeathbonusratio = 120;
        switches().arlecchinomasquereddeathOn = masque;
        for (int k = 1; k <= 7; ++k) {
            QCOMPARE(arlecchinoBondFactor(k)(ctx()), left[k - 1]);
            QVERIFY2(near(arlecchinoMasque(k)(ctx()), sections[k - 1]),
                     qPrintable(QString::number(k)));
        }
    }

    // The Bond of Life turns the normal attacks pyro from 30 % on and brings in their Vaporize
    // rows, the Vaporize strings included; Balemoon Rising adds crit and the burst's section.
    void arlecchinoByBondOfLife_data() {
        QTest::addColumn<double>("bond");
        QTest::addColumn<bool>("balemoon");
        QTest::addColumn<int>("children");
        QTest::newRow("145") << 145.0 << true << 16;
        QTest::newRow("30") << 30.0 << false << 16;
        QTest::newRow("29.9") << 29.9 << true << 11;
    }
    void arlecchinoByBondOfLife() {
        QFETCH(double, bond);
        QFETCH(bool, balemoon);
        QFETCH(int, children);
        Switches& s = switches();
        s.currentcharacter = "10000096";
        s.arlecchinobalemoonrisingdmgOn = balemoon;
        Results& r = results();
        r.lifebondpercent = bond;
        r.arlecchinomasquereddeathbonusratio = 120;
        r.arlecchinobalemoonrisingdmgratio = 300;
        const bool pyro = bond >= 30;
        const double cr = balemoon ? 10 : 0, cd = balemoon ? 70 : 0;
        // Steps 1 to 7 in percent of ATK: hit and Masque.
        std::array<double, 7> steps{};
        const double hits[7] = {50, 40, 30, 20, 20, 10, 60};
        for (int k = 1; k <= 7; ++k) steps[k - 1] = hits[k - 1] + arlecchinoMasque(k)(ctx());

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        QCOMPARE(tileChildren(box), children);
        const RowView* hit1 = find(box, "1-Hit Damage:(50.0%)");
        compareValues(hit1, hitValues(20 * steps[0], 0, cr, cd));
        QCOMPARE(hit1->colours[0], pyro ? mc::red : mc::grey);
        QCOMPARE(hit1[1].title == "Vaporize:(150.0%)", pyro);
        compareValues(find(box, "5-Hit Damage:(10.0%)"), hitValues(20 * steps[5], 0, cr, cd));
        double whole = 0;
        for (double step : steps) whole += step;
        const RowView* string = find(box, "Normal Attack Damage/per loop:");
        compareValues(string, hitValues(20 * whole, 0, cr, cd));
        // Hit 1 and the first part of hit 4 vaporized, titled as a black loop row.
        const RowView* vaporized = find(box, "Normal Attack Damage/14 Vaporize per loop:");
        QCOMPARE(vaporized != nullptr, pyro);
        QVERIFY(find(box, "Normal Attack Damage 1-4 per loop:"));
        QCOMPARE(find(box, "Normal Attack Damage 1-4/14 Vaporize per loop:") != nullptr, pyro);
        if (pyro) {
            QCOMPARE(vaporized->titleColour, mc::black);
            compareValues(vaporized,
                          hitValues(20 * (whole + 0.5 * (steps[0] + steps[3])), 0, cr, cd));
        }

        const RowView* rising = find(v.box(Box::burst), "Balemoon Rising DMG:(300.0%)");
        compareValues(rising, hitValues(20 * (300 + (balemoon ? 7 * bond : 0)), 0, cr, cd));
        QCOMPARE(rising[1].title, std::string("Vaporize:(150.0%)"));
        QCOMPARE(rising[3].title, std::string("Melt:(200.0%)"));
    }

    // The Bond of Life chooses the skill-state multipliers and the burst's bonus; the burst's
    // total of five hits takes the aggravate addition on two of them and starts open.
    void clorindeBondOfLife_data() {
        QTest::addColumn<double>("bond");
        QTest::addColumn<bool>("bondSwitch");
        QTest::addColumn<QString>("swiftHunt");
        QTest::addColumn<QString>("impale");
        QTest::addColumn<double>("bonus");
        QTest::newRow("99.9") << 99.9 << true << "Swift Hunt DMG:(20.0%)"
                              << "Impale the Night DMG:(40.0%)" << 199.8;
        QTest::newRow("100") << 100.0 << true << "Swift Hunt DMG:(10.0%)"
                             << "Impale the Night DMG:(50.0%)" << 200.0;
        QTest::newRow("0") << 0.0 << true << "Swift Hunt DMG:(20.0%)"
                           << "Impale the Night DMG:(30.0%)" << 0.0;
        QTest::newRow("150, off") << 150.0 << false << "Swift Hunt DMG:(10.0%)"
                                  << "Impale the Night DMG:(50.0%)" << 0.0;
        QTest::newRow("negative") << -5.0 << true << "Swift Hunt DMG:(20.0%)"
                                  << "Impale the Night DMG:(40.0%)" << -10.0;
    }
    void clorindeBondOfLife() {
        QFETCH(double, bond);
        QFETCH(bool, bondSwitch);
        QFETCH(QString, swiftHunt);
        QFETCH(QString, impale);
        QFETCH(double, bonus);
        switches().currentcharacter = "10000098";
        switches().clorindelastlightfallbondOn = bondSwitch;
        Results& r = results();
        r.lifebondpercent = bond;
        r.clorindeswifthuntdmg1ratio = 10;
        r.clorindeswifthuntdmg2ratio = 20;
        r.clorindeimpalenightdmg1ratio = 30;
        r.clorindeimpalenightdmg2ratio = 40;
        r.clorindeimpalenightdmg3ratio = 50;
        r.clorindelastlightfalldmgratio = 100;
        r.aggravateflat = 500;
        QVERIFY(near(clorindeBondBonus()(ctx()), bonus));

        const SkillPanelView v = panel(env_);
        const double swift = swiftHunt.contains("10.0") ? 10 : 20;
        compareValues(find(v.box(Box::skill), swiftHunt.toStdString()),
                      hitValues(20 * swift + 500));
        QVERIFY(find(v.box(Box::skill), impale.toStdString()));
        const BoxView& burstBox = v.box(Box::burst);
        QCOMPARE(burstBox.rows[1].kind, RowKind::tile);
        QVERIFY(burstBox.rows[1].startsOpen);
        compareValues(find(burstBox, "Last Lightfall whole DMG:"),
                      hitValues(5 * 2000 + 2 * 500, bonus));
        compareValues(find(burstBox, "Last Lightfall DMG:(100.0%)"), hitValues(2500, bonus));
        // The normal tile, after the frame's spacer, starts closed; its title rounds to two
        // decimals.
        results().chargedatkratio = 123.456;
        const SkillPanelView rounded = panel(env_);
        const BoxView& normalBox = rounded.box(Box::normal);
        QCOMPARE(shape(normalBox), QString("ssTrs"));
        QVERIFY(!normalBox.rows[2].startsOpen);
        QCOMPARE(normalBox.rows[3].title, std::string("Charged Attack Damage:(123.46%)"));
    }

    // Chiori's normal hits take 235 % of DEF with their switch; her skill column closes with a
    // spacer while that switch is on, whether or not the Kinu row shows.
    void chioriSwitches_data() {
        QTest::addColumn<bool>("kinu");
        QTest::addColumn<bool>("normalAttack");
        QTest::addColumn<QString>("skillShape");
        QTest::newRow("neither") << false << false << "sssrsrs";
        QTest::newRow("normal attack") << false << true << "sssrsrss";
        QTest::newRow("kinu") << true << false << "sssrsrsr";
        QTest::newRow("both") << true << true << "sssrsrsrs";
    }
    void chioriSwitches() {
        QFETCH(bool, kinu);
        QFETCH(bool, normalAttack);
        QFETCH(QString, skillShape);
        Switches& s = switches();
        s.currentcharacter = "10000094";
        s.chiorikinudmgOn = kinu;
        s.chiorinormalattackdmgOn = normalAttack;
        results().chiorisodeatkdmgratio = 100;
        results().chiorisodedefdmgratio = 50;
        const SkillPanelView v = panel(env_);
        QCOMPARE(shape(v.box(Box::skill)), skillShape);
        if (kinu)
            compareValues(find(v.box(Box::skill), "Kinu DMG:(100.0%ATK + 50.0%DEF)*170%"),
                          hitValues(1.7 * (2000 + 500)));
        const BoxView& box = v.box(Box::normal);
        compareValues(find(box, "1-Hit Damage:(50.0%)"),
                      hitValues(1000 + (normalAttack ? 2350 : 0)));
        compareValues(find(box, "Charged Attack Damage:(100.0% ×2)"), hitValues(2000));
    }
};

QTEST_GUILESS_MAIN(TestSkillRowsNeuvilletteToClorinde)
#include "test_skill_rows_neuvillette_to_clorinde.moc"
