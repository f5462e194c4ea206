// The skill damage rows of Xingqiu, Yelan, Tartaglia, Kokomi, Tighnari, Nilou, Cyno, Nahida,
// Keqing and Fischl on the fixture of round numbers: the shape of every box (tiles, spacers,
// elements, variants), which rows each switch reaches, and the figures that are more than a
// talent multiplier.
#include <QtTest>

#include "panels/material_colors.h"
#include "panels/skill_damage/rows/cyno.h"
#include "panels/skill_damage/rows/kokomi.h"
#include "panels/skill_damage/rows/nahida.h"
#include "panels/skill_damage/rows/xingqiu.h"
#include "support/skill_panel_fixture.h"

using namespace skillpanel;
using namespace skillpanel::testing;

namespace {

// Every multiplier and bonus that the fixture leaves at 0 gets `v`, so that every row deals
// something and every bonus shows.
void fillZeroResults(double v) {
    Results& r = results();
    for (const ResultInfo& info : kResultInfo)
        if (auto m = std::get_if<double Results::*>(&info.member); m && r.**m == 0) r.** m = v;
}

// The rows of a box as letters: s a spacer, T a tile, t a text line, b a bar line; a damage or
// loop row by its element (p physical, h hydro, e electro, d dendro, c cryo, f pyro, a anemo,
// g geo), v a reaction variant (red title). A tile's children stand in parentheses after its
// title rows.
QString nestedShape(const BoxView& box) {
    QString out;
    int depth = 0;
    for (const RowView& r : box.shown()) {
        for (; depth < r.depth; ++depth) out += '(';
        for (; depth > r.depth; --depth) out += ')';
        switch (r.kind) {
            case RowKind::spacer:
                out += 's';
                break;
            case RowKind::tile:
                out += 'T';
                break;
            case RowKind::textLine:
                out += 't';
                break;
            case RowKind::barLine:
                out += 'b';
                break;
            case RowKind::triple: {
                if (r.titleColour == mc::red) {
                    out += 'v';
                    break;
                }
                char letter = '?';
                for (auto [e, l] : {std::pair{DmgElement::physical, 'p'},
                                    {DmgElement::hydro, 'h'},
                                    {DmgElement::electro, 'e'},
                                    {DmgElement::dendro, 'd'},
                                    {DmgElement::cryo, 'c'},
                                    {DmgElement::pyro, 'f'},
                                    {DmgElement::anemo, 'a'},
                                    {DmgElement::geo, 'g'}})
                    if (r.colours == elementShades(e)) letter = l;
                out += letter;
                break;
            }
            default:
                out += '?';
        }
    }
    for (; depth > 0; --depth) out += ')';
    return out;
}

QString times(const char* unit, int n) {
    return QString(unit).repeated(n);
}

}  // namespace

class TestSkillRowsXingqiuToFischl : public QObject {
    Q_OBJECT
    KeyEnv env_;

  private slots:
    void init() { fixture(); }

    // Each box as the player sees it, at the switches' initial values and with the switches that
    // add, remove or re-element rows flipped. Each box starts with its title's spacer; then come
    // the frame's own spacers: one in the normal box, one or two in the skill box (and one after
    // Yelan's block).
    void shapes_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("flips");  // switch=value
        QTest::addColumn<QStringList>("boxes");  // normal, skill, burst; "-" absent
        QTest::newRow("10000025") << "10000025" << QStringList{}
                                  << QStringList{"ssTp(" + times("ps", 9) + ")", "ssTh(vs)sTh(vs)s",
                                                 "sTh(vs)"};
        const QString barbTile = "ssTh(vs" + times("ps", 8) + "hsvs)s";
        QTest::newRow("10000060") << "10000060" << QStringList{}
                                  << QStringList{barbTile, "ssTh(vs)s", "sTh(vs)sTh(vs)s"};
        QTest::newRow("10000060 special barb, C2")
            << "10000060" << QStringList{"yelanspecialbarbOn=1", "yelanc2On=1"}
            << QStringList{barbTile + "Th(vs)", "ssTh(vs)s", "sTh(vs)sTh(vs)sTh(vs)"};
        QTest::newRow("10000033") << "10000033" << QStringList{}
                                  << QStringList{"ssTh(" + times("ps", 10) + "hshs)s",
                                                 "sssTh(" + times("hs", 9) + ")",
                                                 "sTh(vs)sTh(vs)sTh(vs)"};
        QTest::newRow("10000054") << "10000054" << QStringList{}
                                  << QStringList{"ssTh(" + times("hs", 6) + ")", "ssshstb",
                                                 "shstb"};
        QTest::newRow("10000054 swimming fish")
            << "10000054" << QStringList{"kokomiswimmingfishOn=1"}
            << QStringList{"ssTh(" + times("hs", 6) + "h)", "ssshstb", "shstb"};
        QTest::newRow("10000069") << "10000069" << QStringList{}
                                  << QStringList{"ssTd(" + times("ps", 8) + ")sdsds", "sssd",
                                                 "sdsd"};
        QTest::newRow("10000069 C6")
            << "10000069" << QStringList{"tighnaric6On=1"}
            << QStringList{"ssTd(" + times("ps", 8) + ")sdsdsd", "sssd", "sdsd"};
        QTest::newRow("10000070") << "10000070" << QStringList{}
                                  << QStringList{"ssTp(" + times("ps", 6) + ")s",
                                                 "sss" + times("hs", 7), "sTh(vs)Th(vs)"};
        QTest::newRow("10000071 burst state")
            << "10000071" << QStringList{}
            << QStringList{"ssTe(" + times("es", 9) + ")s", "ssseses", "-"};
        QTest::newRow("10000071 outside it")
            << "10000071" << QStringList{"cynosacredriteOn=0"}
            << QStringList{"ssTp(" + times("ps", 8) + ")s", "ssseses", "-"};
        QTest::newRow("10000071 no Featherfall")
            << "10000071" << QStringList{"cynofeatherfalljudgmentOn=0"}
            << QStringList{"ssTe(" + times("es", 9) + ")s", "ssses", "-"};
        QTest::newRow("10000073") << "10000073" << QStringList{}
                                  << QStringList{"ssTd(" + times("ds", 7) + ")s",
                                                 "sss" + times("ds", 3), "-"};
        QTest::newRow("10000073 C6")
            << "10000073" << QStringList{"nahidac6On=1"}
            << QStringList{"ssTd(" + times("ds", 7) + ")s", "sss" + times("ds", 4), "-"};
        QTest::newRow("10000042") << "10000042" << QStringList{}
                                  << QStringList{"ssTe(" + times("es", 8) + ")s",
                                                 "sss" + times("es", 3), "sTe(eseses)s"};
        QTest::newRow("10000042 physical, C1")
            << "10000042" << QStringList{"keqingthunderingpenanceOn=0", "keqingc1On=1"}
            << QStringList{"ssTp(" + times("ps", 8) + ")s", "sss" + times("es", 3) + "e",
                           "sTe(eseses)s"};
        QTest::newRow("10000031") << "10000031" << QStringList{}
                                  << QStringList{"ssTp(" + times("ps", 9) + "es)sps",
                                                 "sss" + times("es", 5), "seses"};
        QTest::newRow("10000031 no extras")
            << "10000031"
            << QStringList{"fischlc1On=0", "fischlstellarpredatorOn=0", "fischlundonehexOn=0",
                           "fischlc6On=0", "fischlc4On=0"}
            << QStringList{"ssTp(" + times("ps", 9) + "es)s", "ssseses", "ses"};
    }
    void shapes() {
        QFETCH(QString, id);
        QFETCH(QStringList, flips);
        QFETCH(QStringList, boxes);
        switches().currentcharacter = id.toStdString();
        for (const QString& f : flips) setSwitch(f.section('=', 0, 0), f.section('=', 1).toInt());
        fillZeroResults(50);
        const SkillPanelView v = panel(env_);
        for (Box b : {Box::normal, Box::skill, Box::burst}) {
            const QString expected = boxes[static_cast<int>(b)];
            QCOMPARE(v.box(b).present, expected != "-");
            if (v.box(b).present) QCOMPARE(nestedShape(v.box(b)), expected);
        }
    }

    // Which rows a switch reaches: x where the expectation changes when the switch flips from its
    // initial value, . where it does not; damage and loop rows of each box in panel order.
    void switchReach_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("flip");
        QTest::addColumn<QStringList>("patterns");  // normal, skill, burst
        QTest::newRow("Xingqiu C4 off")
            << "10000025"
            << "xingqiuc4On=0" << QStringList{"..........", "xxxx", ".."};
        QTest::newRow("Kokomi's burst state")
            << "10000054"
            << "kokominereidascensionOn=1" << QStringList{"xxxx...", "x", "."};
        QTest::newRow("Tighnari C1: crit rate on his dendro charged shots")
            << "10000069"
            << "tighnaric1On=1" << QStringList{"x........xx", ".", ".."};
        QTest::newRow("Nilou C1") << "10000070"
                                  << "nilouc1On=1" << QStringList{".......", ".....x.", "...."};
        QTest::newRow("Nilou C4") << "10000070"
                                  << "nilouc4On=1" << QStringList{".......", ".......", "xxxx"};
        QTest::newRow("Cyno's mastery talent off")
            << "10000071"
            << "cynoauthoritynineOn=0" << QStringList{"xxxxxx....", ".x", ""};
        QTest::newRow("Nahida, one pyro member")
            << "10000073"
            << "nahidapartypyrocount=1" << QStringList{"........", "..x", ""};
        QTest::newRow("Fischl C2 off")
            << "10000031"
            << "fischlc2On=0" << QStringList{"............", ".x...", ".."};
    }
    void switchReach() {
        QFETCH(QString, id);
        QFETCH(QString, flip);
        QFETCH(QStringList, patterns);
        switches().currentcharacter = id.toStdString();
        fillZeroResults(50);
        const SkillPanelView before = panel(env_);
        setSwitch(flip.section('=', 0, 0), flip.section('=', 1).toInt());
        const SkillPanelView after = panel(env_);
        for (Box b : {Box::normal, Box::skill, Box::burst}) {
            const auto was = triples(before.box(b)), is = triples(after.box(b));
            QCOMPARE(is.size(), was.size());
            QString pattern;
            for (std::size_t i = 0; i < was.size(); ++i) {
                QVERIFY2(was[i]->values[1] > 0, qPrintable(q(was[i]->title)));
                pattern += near(is[i]->values[1], was[i]->values[1]) ? '.' : 'x';
            }
            QCOMPARE(pattern, patterns[static_cast<int>(b)]);
        }
    }

    // Xingqiu's fourth constellation: the Rainscreen hits and their Vaporize deal half as much
    // again, their titles unchanged.
    void xingqiuRainscreen() {
        const Ctx c = ctx();
        QCOMPARE(xingqiuRainscreenRatio(40)(c), 60.0);  // on at start
        switches().xingqiuc4On = false;
        QCOMPARE(xingqiuRainscreenRatio(40)(c), 40.0);

        switches().currentcharacter = "10000025";
        results().xingqiuguhuaswordfatalrainscreen1hitratio = 100;
        results().xingqiuguhuaswordfatalrainscreen2hitratio = 80;
        const SkillPanelView off = panel(env_);
        switches().xingqiuc4On = true;
        const SkillPanelView on = panel(env_);
        const auto was = triples(off.box(Box::skill)), is = triples(on.box(Box::skill));
        QCOMPARE(is.size(), std::size_t(4));
        QCOMPARE(is[0]->title, std::string("Guhua Sword:Fatal Rainscreen 1hit Damage:(100.0%)"));
        QCOMPARE(is[0]->texts, (std::array<std::string, 3>{"1350.0", "2025.0", "2700.0"}));
        QCOMPARE(is[1]->texts[0], std::string("2700.0"));  // Vaporize: × 2
        for (std::size_t i = 0; i < is.size(); ++i) {
            QCOMPARE(is[i]->title, was[i]->title);
            for (std::size_t m = 0; m < 3; ++m)
                QVERIFY(near(is[i]->values[m], 1.5 * was[i]->values[m]));
        }
    }

    // Cyno's string follows his burst state: its hits, the one counted twice, its element, the
    // mastery section and which hits take the aggravate addition.
    void cynoString_data() {
        QTest::addColumn<bool>("burstState");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("hit3");
        QTest::addColumn<QString>("hit4");
        QTest::addColumn<double>("loop");   // non-critical
        QTest::addColumn<double>("first");  // the 1-hit child, non-critical
        // Hits 10 to 50 % of ATK 2000, 150 % of EM 100 each in the burst state, aggravate 1000 on
        // the first hit and the first 4-hit only: (3800 + 6 × 150 + 2 × 1000) × 0.45.
        QTest::newRow("burst state") << true << 9 << 6 << "3-Hit Damage:(30.0%)"
                                     << "4-Hit Damage:(40.0% ×2)" << 3015.0 << 607.5;
        // Physical: 130 % of ATK, nothing else.
        QTest::newRow("outside it") << false << 8 << 5 << "3-Hit Damage:(30.0% ×2)"
                                    << "4-Hit Damage:(40.0%)" << 1170.0 << 90.0;
    }
    void cynoString() {
        QFETCH(bool, burstState);
        QFETCH(int, children);
        QFETCH(int, entries);
        QFETCH(QString, hit3);
        QFETCH(QString, hit4);
        QFETCH(double, loop);
        QFETCH(double, first);
        switches().currentcharacter = "10000071";
        switches().cynosacredriteOn = burstState;
        Results& r = results();
        r.hit1ratio = 10;
        r.hit2ratio = 20;
        r.hit3ratio = 30;
        r.hit4ratio = 40;
        r.hit5ratio = 50;
        r.chargedatkratio = r.plungeratio = r.lowplungeratio = r.highplungeratio = 60;
        r.aggravateflat = 1000;

        int present = 0;
        for (const Entry& e : cynoStringEntries()) present += !e.present || (*e.present)(ctx());
        QCOMPARE(present, entries);

        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::normal);
        const RowView* total = find(box, "Normal Attack Damage/per loop:");
        QVERIFY(total);
        QVERIFY(near(total->values[0], loop));
        QCOMPARE(total->colours[0], burstState ? mc::purple : mc::grey);
        int shown = 0;
        for (const RowView* row : triples(box)) shown += row->depth == 1;
        QCOMPARE(shown, children);
        QVERIFY(find(box, hit3.toStdString()));
        QVERIFY(find(box, hit4.toStdString()));
        QVERIFY(near(find(box, "1-Hit Damage:(10.0%)")->values[0], first));
        QVERIFY(find(box, "Physical Charged Attack Damage:(60.0%)"));  // "Physical" either way
        QCOMPARE(find(box, "Physical Plunge Damage:(60.0%)")->colours[0],
                 burstState ? mc::purple : mc::grey);

        // The skill box: Mortuary Rite with its talent's 35 % in the burst state, else the plain
        // skill; then the Duststalker bolt with 250 % of EM (and the aggravate addition).
        r.cynomortuaryritedmgratio = r.cynochasmicsoulfarerdmgratio = 100;
        const SkillPanelView withSkill = panel(env_);
        const BoxView& skillBox = withSkill.box(Box::skill);
        const auto rows = triples(skillBox);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0]->title,
                 std::string(burstState ? "Mortuary Rite DMG:(100.0%)"
                                        : "Secret Rite: Chasmic Soulfarer DMG:(100.0%)"));
        QVERIFY(near(rows[0]->values[0], (2000 + 1000) * (burstState ? 1.35 : 1) * 0.45));
        QCOMPARE(rows[1]->title, std::string("Duststalker Bolt DMG:(100%)"));
        QVERIFY(near(rows[1]->values[0], (2000 + 250 + 1000) * 0.45));
    }

    // Nahida's Tri-Karma bonuses: the burst's for one or two pyro members, and the DMG bonus and
    // crit rate that mastery above 200 gives, capped at 80 and 24.
    void nahidaBonuses_data() {
        QTest::addColumn<int>("em");
        QTest::addColumn<int>("pyro");
        QTest::addColumn<bool>("burst");
        QTest::addColumn<double>("heart");    // -1: an empty slot
        QTest::addColumn<double>("mastery");  // -1: an empty slot
        QTest::addColumn<double>("critRate");
        QTest::newRow("EM 200") << 200 << 0 << true << -1.0 << -1.0 << 0.0;
        QTest::newRow("EM 201") << 201 << 0 << true << -1.0 << 0.1 << 0.03;
        QTest::newRow("EM 500") << 500 << 0 << true << -1.0 << 30.0 << 9.0;
        QTest::newRow("EM 1000") << 1000 << 0 << true << -1.0 << 80.0 << 24.0;
        QTest::newRow("EM 1200: capped") << 1200 << 0 << true << -1.0 << 80.0 << 24.0;
        QTest::newRow("one pyro member") << 100 << 1 << true << 14.88 << -1.0 << 0.0;
        QTest::newRow("two pyro members") << 100 << 2 << true << 22.32 << -1.0 << 0.0;
        QTest::newRow("burst off") << 100 << 2 << false << -1.0 << -1.0 << 0.0;
    }
    void nahidaBonuses() {
        QFETCH(int, em);
        QFETCH(int, pyro);
        QFETCH(bool, burst);
        QFETCH(double, heart);
        QFETCH(double, mastery);
        QFETCH(double, critRate);
        results().totalem = em;
        results().nahidaillusoryheart1pyrodmgratio = 14.88;
        results().nahidaillusoryheart2pyrodmgratio = 22.32;
        switches().nahidapartypyrocount = pyro;
        switches().nahidaillusoryheartOn = burst;
        const Ctx c = ctx();
        const auto check = [&](const Bonus& b, double expected) {
            const bool present = !b.present || (*b.present)(c);
            QCOMPARE(present, expected >= 0);
            if (present) QVERIFY(near(b.value(c), expected));
        };
        check(nahidaIllusoryHeartBonus(), heart);
        check(nahidaMasteryBonus(), mastery);
        QVERIFY(near(nahidaMasteryCritRate()(c), critRate));
    }

    // Both Tri-Karma rows pass the two bonuses and the crit rate to the damage formula.
    void nahidaTriKarma() {
        switches().currentcharacter = "10000073";
        switches().nahidac6On = true;
        switches().nahidapartypyrocount = 1;
        results().totalem = 600;
        results().nahidaillusoryheart1pyrodmgratio = 20;
        results().nahidatrikarmapurificationatkdmgratio = 100;
        results().nahidatrikarmapurificationemdmgratio = 200;
        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::skill);
        // 2000 + 2 × 600 base, × (1 + 0.20 + 0.40), × 0.45; crit rate 50 + 12.
        const RowView* row = find(box, "Tri-Karma Purification DMG:(100.0%ATK+200.0%EM)");
        QVERIFY(row);
        QCOMPARE(row->texts, (std::array<std::string, 3>{"2304.0", "3732.5", "4608.0"}));
        const RowView* c6 =
            find(box, "Tri-Karma Purification: Karmic Oblivion DMG:(200%ATK+400%EM)");
        QVERIFY(c6);
        QCOMPARE(c6->texts, (std::array<std::string, 3>{"4608.0", "7465.0", "9216.0"}));
    }

    // Kokomi: the HP section that her burst state adds (its multiplier and 15 % of the healing
    // bonus), and her healing lines: a text and a bar of heal / 50 at the damage scale.
    void kokomi() {
        const Ctx c = ctx();
        results().healingbonus = 25;
        QCOMPARE(kokomiNereidRatio(10)(c), 0.0);  // the state is off at start
        switches().kokominereidascensionOn = true;
        QCOMPARE(kokomiNereidRatio(10)(c), 13.75);

        switches().currentcharacter = "10000054";
        Results& r = results();
        r.chargedatkratio = 50;
        r.kokominereidsascensionchargedattackdmgratio = 10;
        r.kokomikuragedmgratio = 100;
        r.kokominereidsascensionkuragedmgbonusratio = 5;  // no healing bonus in it
        r.kokomikurageheal = 600;
        r.kokomiburstheal = 1234.56;
        SkillPanelView v = panel(env_);
        // ATK 2000 × 50 % and HP 20000 × 13.75 %.
        QVERIFY(near(find(v.box(Box::normal), "Charged Attack Damage:(50.0%)")->values[0],
                     (1000 + 2750) * 0.45));
        const BoxView& skillBox = v.box(Box::skill);
        QVERIFY(
            near(find(skillBox, "Bake Kurage Damage:(100.0%)")->values[0], (2000 + 1000) * 0.45));
        const RowView* heal = find(skillBox, "Bake Kurage Regeneration:(600.0)");
        QVERIFY(heal);
        QCOMPARE(heal->kind, RowKind::textLine);
        QCOMPARE((heal + 1)->kind, RowKind::barLine);
        QCOMPARE((heal + 1)->widths[0], 12.0);
        QCOMPARE((heal + 1)->colours[0], mc::greenAccent400);
        QVERIFY(find(v.box(Box::burst), "HP Regeneration Per Hit:(1234.6)"));

        switches().kokominereidascensionOn = false;
        GlobalState::instance().setDmgScale(5);
        v = panel(env_);
        QVERIFY(near(find(v.box(Box::normal), "Charged Attack Damage:(50.0%)")->values[0], 450));
        QCOMPARE((find(v.box(Box::skill), "Bake Kurage Regeneration:(600.0)") + 1)->widths[0], 6.0);
    }

    // Keqing's burst: the first attack, eight slashes and the last attack, the aggravate addition
    // on four of the ten; the tile starts open, her normal attack tile closed.
    void keqingBurst() {
        switches().currentcharacter = "10000042";
        Results& r = results();
        r.keqingstarwardswordfirstattackdmgratio = 100;
        r.keqingstarwardswordconsecutiveslashdmgratio = 50;
        r.keqingstarwardswordlastattackdmgratio = 200;
        r.aggravateflat = 500;
        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::burst);
        QCOMPARE(box.rows[1].kind, RowKind::tile);
        QVERIFY(box.rows[1].startsOpen);
        QVERIFY(!v.box(Box::normal).rows[2].startsOpen);
        const RowView& total = box.rows[2];
        QCOMPARE(total.title, std::string("Starward Sword whole DMG:"));
        QCOMPARE(total.texts, (std::array<std::string, 3>{"7200.0", "10800.0", "14400.0"}));
        // Each child shows one hit with the addition.
        QCOMPARE(find(box, "Starward Sword First Attack DMG:(100.0%)")->texts[0],
                 std::string("1125.0"));
        QCOMPARE(find(box, "Starward Sword Consecutive Slash DMG:(50.0%)")->texts[0],
                 std::string("675.0"));
        QCOMPARE(find(box, "Starward Sword Last Attack DMG:(200.0%)")->texts[0],
                 std::string("2025.0"));
    }

    // Fischl's skill extras: the summoning hit with the second constellation's 200 % under its
    // bare title, and the Stellar Predator hit at 152.7 % of the charged shot, a skill hit.
    void fischlSkill() {
        switches().currentcharacter = "10000031";
        results().fischlozsummoningdmgratio = 115.44;
        results().fischlchargedaimshootdmgratio = 100;
        results().skilldmgbonus = 20;
        const SkillPanelView v = panel(env_);
        const BoxView& box = v.box(Box::skill);
        QVERIFY(
            near(find(box, "Oz’s Summoning DMG:(115.44%)")->values[0], 2000 * 3.1544 * 1.2 * 0.45));
        const RowView* predator =
            find(box, "Stellar Predator DMG:(152.7%Charged Aim Shoot Damage)");
        QVERIFY(predator);
        QVERIFY(near(predator->values[0], 2000 * 1.527 * 1.2 * 0.45));
    }
};

QTEST_GUILESS_MAIN(TestSkillRowsXingqiuToFischl)
#include "test_skill_rows_xingqiu_to_fischl.moc"
