// The panel analysis model: the cards each character gets, the shared rows and the RES row, the
// rows that run the damage formula against the closed forms, the stat-conversion rows and the
// normal-attack cards, with the worked figures of their rules; and the row texts.
#include <QtTest>

#include <cmath>
#include <limits>

#include "characters/character_info_mapping.h"
#include "panels/panel_analysis.h"
#include "support/panel_test_env.h"

namespace {
using G = GlobalState;

// Gain texts of one row: one for a single row, two for a pair row.
QStringList gains(const AnalysisCard& card, AnalysisStat stat, int nth = 0) {
    // Walks the rows in order; the post-decrement runs only on rows whose stat matches, so nth
    // counts matching rows to skip (nth 1 returns the second row of that stat).
    for (const AnalysisRow& row : card.rows) {
        if (row.stat != stat || nth-- > 0) continue;
        QStringList out{q(analysisGainText(row.gains[0]))};
        // The second text is added only for stats whose info marks them as a pair; a single row
        // gives one text even though gains has room for two.
        if (analysisStatInfo(stat).pair()) out << q(analysisGainText(row.gains[1]));
        return out;
    }
    // No row of that stat gives an empty list, so a comparison reports the whole expected list as
    // missing instead of failing on an index.
    return {};
}

// Returns one word per row in card order, so the dispatch test checks which rows a card has and
// also their order.
QStringList rowWords(const AnalysisCard& card) {
    QStringList out;
    for (const AnalysisRow& row : card.rows) out << q(std::string(analysisStatInfo(row.stat).word));
    return out;
}

// Base ATK 900 of total 2000, Crit Rate 60 %, Crit DMG 120 %, and 46.6 % DMG bonus on every
// element and attack kind the shared-row cards below count (each card counts one of them).
void sharedFixture(G&, Switches&, Results& r) {
    // Base ATK is set apart from total: with total 2000, an ATK step of 5.8 % of base is 52.2, and
    // 52.2 / 2000 = 2.6 %, the second ATK text below.
    r.baseatk = 900, r.totalatk = 2000;
    // These give a crit factor of 1 + 0.6 × 1.2 = 1.72, the denominator of the crit rows in
    // sharedRows.
    r.totalcr = 60, r.totalcd = 120;
    // The same bonus on all four elements makes B = 1.466 whichever one a card counts, so a
    // 10-point step gives 0.1 / 1.466 = 6.8 % on every card.
    r.physicaldmgbonus = r.cryodmgbonus = r.electrodmgbonus = r.pyrodmgbonus = 46.6;
    // The 0.9 multipliers are read by the damage-formula cards; the closed forms need no
    // resistance for these rows, so the texts still agree.
    r.cryoresmult = r.electroresmult = 0.9;
    // The comma operator chains the three assignments; each card reads only the ratio of its own
    // hit.
    r.hit1ratio = 150, r.ganyufrostflakearrowdmgratio = 230,
    r.keqingstarwardswordlastattackdmgratio = 400;
}
}  // namespace

// Each test sets fields of the shared program state, then builds cards from it; init resets that
// state before every data row.
class TestPanelAnalysis : public QObject {
    Q_OBJECT
    KeyEnv env_;

    // Sets the current character in the shared switches as a side effect, so that id stays
    // selected until the next reset or call.
    std::vector<AnalysisCard> cards(const char* id) {
        switches().currentcharacter = id;
        // Builds the cards from the singleton state, the switches, the results and the test's key
        // environment; the cards depend on no other input.
        return buildCards(PanelContext(GlobalState::instance(), switches(), results(), env_));
    }
    AnalysisCard card(const char* id) {
        std::vector<AnalysisCard> all = cards(id);
        // A character with no cards gives a default card with no rows, so gains on it returns an
        // empty list and the comparison fails without a crash.
        return all.empty() ? AnalysisCard{} : all.front();
    }

  private slots:
    // QtTest calls init before each data row as well, so no setting made by one row reaches the
    // next.
    void init() { resetProgramState(); }

    // Every id of the information table gets its cards: the analysis cards with their rows in
    // order, the notice card, two for Tartaglia; an id without an entry gets none.
    void dispatch_data() {
        QTest::addColumn<QString>("id");
        // A card line is "WxH " followed by its row words joined by commas, "notice WxH" for a
        // notice card, and "no picture" inserted after the size for a card without one.
        QTest::addColumn<QStringList>("cards");  // per card: width x height, then its rows
        const QString hit = "ATK,Crit Rate,Crit Damage,Damage Bonus,RES debuff";
        const QString notice = "notice 300x300";
        // Keyed by character id; a card list with two entries means the character gets two cards,
        // in that order.
        const std::map<QString, QStringList> expected = {
            {"10000037", {"500x500 " + hit + ",EM"}},
            {"10000049", {"500x500 " + hit}},
            {"10000002", {"500x500 " + hit + ",EM"}},
            {"10000052", {"560x500 " + hit + ",Energy Recharge"}},
            {"10000046", {"500x500 " + hit + ",EM,HP"}},
            {"10000051", {"500x500 " + hit}},
            {"10000057", {"500x500 " + hit + ",DEF"}},
            {"10000026", {"500x500 " + hit}},
            {"10000030", {notice}},
            {"10000069", {notice}},
            {"10000070", {notice}},
            {"10000071", {notice}},
            {"diy", {notice}},
            {"10000079", {notice}},
            {"10000003", {notice}},
            {"10000082", {notice}},
            {"10000034", {notice}},
            {"10000058", {"560x500 " + hit + ",EM"}},
            {"10000073", {"560x500 " + hit + ",EM"}},
            {"10000042", {"560x500 " + hit}},
            {"10000078", {"560x500 " + hit + ",EM"}},
            {"10000094", {"560x500 ATK,DEF,Crit Rate,Crit Damage,Damage Bonus,RES debuff"}},
            {"10000096", {"560x500 " + hit + ",EM"}},
            {"10000098", {"560x500 " + hit + ",EM"}},
            {"10000031", {"560x500 " + hit + ",EM"}},
            {"10000075", {"560x500 " + hit}},
            {"10000066", {"500x500 " + hit + ",HP"}},
            {"10000023", {"500x500 " + hit + ",EM,Energy Recharge"}},
            {"10000033", {"500x500 " + hit + ",EM", "500x300 no picture " + hit}},
            {"10000084", {"500x500 " + hit}},
            {"10000086", {"500x500 " + hit}},
            {"10000091", {"500x500 " + hit}},
            {"10000087", {"500x500 HP,Crit Rate,Crit Damage,Damage Bonus,RES debuff"}},
            {"10000025", {"500x500 " + hit + ",Energy Recharge"}},
            {"10000060",
             {"500x500 HP,Crit Rate,Crit Damage,Damage Bonus,RES debuff,Energy Recharge"}},
            {"10000089", {"500x500 HP,Crit Rate,Crit Damage,Damage Bonus,RES debuff"}},
            {"10000054", {"500x500 ATK,HP,Damage Bonus,RES debuff,Healing Bonus"}},
        };
        for (const CharacterInfo& info : characterInfoMapping()) {
            const QString id = q(std::string(info.id));
            // Every id of the table must have an expected line; a missing one fails in the data
            // function and names the id.
            QVERIFY2(expected.count(id), qPrintable(id));
            QTest::newRow(info.en.data()) << id << expected.at(id);
        }
        // Together with the check above, this keeps the map from holding entries that no table id
        // uses.
        QCOMPARE(expected.size(), characterInfoMapping().size());
        // An id absent from the table, and a short name instead of a numeric id, must both give no
        // cards at all.
        QTest::newRow("unknown id") << "10000999" << QStringList{};
        QTest::newRow("older short name") << "ganyu" << QStringList{};
    }
    void dispatch() {
        QFETCH(QString, id);
        QFETCH(QStringList, cards);
        QStringList shown;
        // The explicit this-> is needed because the QFETCH variable named cards hides the member
        // function.
        for (const AnalysisCard& c : this->cards(id.toUtf8().constData())) {
            QString line = QString("%1x%2 ").arg(c.width).arg(c.height);
            if (c.notice) {
                // A notice card carries a picture but never rows; its line drops the trailing
                // blank left by the size text.
                QVERIFY(c.rows.empty() && c.picture);
                shown << "notice " + line.trimmed();
                continue;
            }
            // Only cards without a picture get this marker, as the second Tartaglia card does.
            if (!c.picture) line += "no picture ";
            shown << line + rowWords(c).join(',');
        }
        QCOMPARE(shown, cards);
    }

    // The target line and the row texts, as the dialog shows them.
    void texts() {
        const auto target = [&](const char* id, int n = 0) {
            // n picks the card by position; at() throws if the character has fewer cards.
            return q(analysisTargetText(cards(id).at(n), env_));
        };
        QCOMPARE(target("10000049"), QString("Analysis Target:Teika Fire Dance/per loop"));
        QCOMPARE(target("10000091"), QString("Analysis Target:Rosula Shardshot DMG(11)"));
        QCOMPARE(target("10000054"), QString("Analysis Target:Nereid's Ascension1-Hit Damage"));
        // The second card of this id targets its normal attack, not the first card's hit.
        QCOMPARE(target("10000033", 1),
                 QString("Analysis Target:Raging Tide Normal Attack Damage"));

        QCOMPARE(q(analysisLabel(AnalysisStat::atk, 1, env_)), QString("ATK+5.8%"));
        QCOMPARE(q(analysisLabel(AnalysisStat::em, 0, env_)), QString("EM+100"));
        QCOMPARE(q(analysisLabel(AnalysisStat::energyRecharge, 1, env_)),
                 QString("Energy Recharge+6.5%"));
        QCOMPARE(q(analysisLabel(AnalysisStat::resDebuff, 0, env_)), QString("RES debuff+10%"));
        // The text rounds the stored double, not the literal: 4.45 is stored just above and shows
        // 4.5, 0.35 is stored just below and shows 0.3.
        QCOMPARE(q(analysisValue(4.45, env_)), QString("DMG+4.5%"));  // 4.4500000000000001776
        QCOMPARE(q(analysisValue(0.35, env_)), QString("DMG+0.3%"));  // 0.34999999999999997780
        // The "+" is written before the value whatever its sign, so a negative gain reads "+-".
        QCOMPARE(q(analysisValue(-0.3, env_)), QString("DMG+-0.3%"));
        // A value that rounds to zero from below shows "0.0", not "-0.0".
        QCOMPARE(q(analysisValue(-0.01, env_)), QString("DMG+0.0%"));
        // Any non-finite value, infinity or NaN, shows a dash instead of a number.
        QCOMPARE(q(analysisValue(std::numeric_limits<double>::infinity(), env_)),
                 QString("DMG+—%"));
        QCOMPARE(q(analysisValue(std::nan(""), env_)), QString("DMG+—%"));
    }

    void enemyResistanceMultiplier_data() {
        QTest::addColumn<int>("res");
        QTest::addColumn<double>("multiplier");
        // Below zero the resistance counts half: -20 gives 1 + 0.1 = 1.1.
        QTest::newRow("-20") << -20 << 1.1;
        QTest::newRow("0") << 0 << 1.0;
        // From 0 to 75 the multiplier is 1 minus the resistance: 75 gives 0.25.
        QTest::newRow("75") << 75 << 0.25;
        // Above 75 it is 1 / (1 + 4 × res): 76 gives 1 / (1 + 3.04) = 1 / 4.04, and 799 gives 1 /
        // 32.96.
        QTest::newRow("76") << 76 << 1 / 4.04;
        QTest::newRow("799") << 799 << 1 / 32.96;
        // From 800 on the enemy is immune and the multiplier is exactly zero.
        QTest::newRow("800") << 800 << 0.0;
        QTest::newRow("999") << 999 << 0.0;
    }
    void enemyResistanceMultiplier() {
        QFETCH(int, res);
        QFETCH(double, multiplier);
        // The expected values are double quotients, so they are compared within 1e-12 instead of
        // exactly.
        QVERIFY(std::fabs(enemyresvtores(res) - multiplier) < 1e-12);
    }

    // The RES debuff row on the card's element, of both families; an immune enemy shows "—".
    void resDebuffRow_data() {
        QTest::addColumn<int>("res");
        QTest::addColumn<QString>("gain");
        // Each gain is the ratio of the multipliers after and before a 10-point debuff: 10 gives
        // 1.0 / 0.9 = 11.1 %, 76 gives 0.34 × 4.04 = 1.374 (37.4 %), 5 gives 1.025 / 0.95 = 7.9 %,
        // and an immune enemy gives a dash.
        const std::pair<int, const char*> rows[] = {
            {10, "11.1"}, {0, "5.0"},   {-20, "4.5"}, {50, "20.0"}, {75, "40.0"}, {76, "37.4"},
            {85, "10.0"}, {100, "8.7"}, {5, "7.9"},   {800, "—"},   {999, "—"}};
        // The row is named by the resistance as text, so a failure names the case.
        for (const auto& [res, gain] : rows)
            QTest::newRow(QByteArray::number(res).constData()) << res << QString::fromUtf8(gain);
    }
    void resDebuffRow() {
        QFETCH(int, res);
        QFETCH(QString, gain);
        G& gs = G::instance();
        gs.setEnemyResistance(ElementType::physical, res);  // Eula, closed form
        gs.setEnemyResistance(ElementType::grass, res);     // Nahida, damage formula
        gs.setEnemyResistance(ElementType::water, res);     // Yelan, single-stat card
        // Fire RES 10 gives 11.1, the same gain as the row for 10, so the switched card below is
        // recognised by its text.
        gs.setEnemyResistance(ElementType::fire, 10);
        // Three cards computed three ways must give one text for the same resistance.
        QCOMPARE(gains(card("10000051"), AnalysisStat::resDebuff), QStringList{gain});
        QCOMPARE(gains(card("10000073"), AnalysisStat::resDebuff), QStringList{gain});
        QCOMPARE(gains(card("10000060"), AnalysisStat::resDebuff), QStringList{gain});
        // A switch that changes the element moves the row to the other RES.
        switches().hutaoparamitapapilioOn = true;
        // The switch moves this hit onto the fire resistance, 10 here, whatever the data row sets.
        QCOMPARE(gains(card("10000046"), AnalysisStat::resDebuff), QStringList{"11.1"});
        switches().hutaoparamitapapilioOn = false;
        // With the switch off the row follows the data again, so the hit then reads one of the
        // three resistances set above.
        QCOMPARE(gains(card("10000046"), AnalysisStat::resDebuff), QStringList{gain});
    }

    // The shared rows: closed forms (Eula, Xiangling) and the damage formula (Ganyu, Keqing)
    // give the same texts for a hit on ATK alone with no flat additions.
    void sharedRows_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<QStringList>("critRate");
        QTest::addColumn<QStringList>("critDamage");
        const StateSetup none = [](G&, Switches&, Results&) {};
        // Each of these setups runs after the fixture, so it overrides the fixture's crit values.
        const StateSetup capped = [](G&, Switches&, Results& r) { r.totalcr = 100; };
        const StateSetup over = [](G&, Switches&, Results& r) { r.totalcr = 130; };
        const StateSetup near = [](G&, Switches&, Results& r) { r.totalcr = 95; };
        const StateSetup noCd = [](G&, Switches&, Results& r) { r.totalcd = 0; };
        for (const char* id : {"10000051", "10000023", "10000037", "10000042"}) {
            const QByteArray name(id);
            // CR 60, CD 120: a 10-point CR step adds 0.1 × 1.2 = 0.12 to a factor of 1.72, which
            // is 7.0 %; a 10-point CD step adds 0.06, which is 3.5 %.
            QTest::newRow(name + " CR 60")
                << id << none << QStringList{"7.0", "2.7"} << QStringList{"3.5", "2.7"};
            // At CR 100 a CR step adds nothing; CD adds 1.0 × 0.1 / 2.2 = 4.5 %.
            QTest::newRow(name + " CR 100")
                << id << capped << QStringList{"0.0", "0.0"} << QStringList{"4.5", "3.5"};
            // Crit rate over 100 is treated as 100, so the texts equal those of the CR 100 row.
            QTest::newRow(name + " CR 130")
                << id << over << QStringList{"0.0", "0.0"} << QStringList{"4.5", "3.5"};
            // At 95 only 5 points of the step count: 0.05 × 1.2 / 2.14 = 2.8 %, and CD gives 0.95
            // × 0.1 / 2.14 = 4.4 %.
            QTest::newRow(name + " CR 95")
                << id << near << QStringList{"2.8", "2.2"} << QStringList{"4.4", "3.5"};
            // With no crit damage a CR step gains nothing; CD gives 0.6 × 0.1 / 1 = 6.0 %.
            QTest::newRow(name + " CD 0")
                << id << noCd << QStringList{"0.0", "0.0"} << QStringList{"6.0", "4.7"};
        }
    }
    void sharedRows() {
        QFETCH(QString, id);
        QFETCH(StateSetup, setup);
        // Fixture first, then the data row's setup, so the row changes only what it names.
        sharedFixture(G::instance(), switches(), results());
        // With this switch on, part of Pyro is left out of Xiangling's B (see bonusBase), and her
        // rows would differ from the other three cards.
        switches().xianglingc6On = false;
        setup(G::instance(), switches(), results());
        const AnalysisCard c = card(id.toUtf8().constData());
        // ATK and DMG Bonus are the same in every row of this test; only crit changes.
        QCOMPARE(gains(c, AnalysisStat::atk), (QStringList{"4.5", "2.6"}));
        QTEST(gains(c, AnalysisStat::critRate), "critRate");
        QTEST(gains(c, AnalysisStat::critDamage), "critDamage");
        QCOMPARE(gains(c, AnalysisStat::dmgBonus), QStringList{"6.8"});
    }

    // Bonus sets of the closed-form cards: Xiangling's constellation 6 share of Pyro is left
    // out, Eula's constellation 4 adds 25, Ayato's constellation 1 adds 0.4 to B; with no
    // bonus at all the row is 10.0.
    void bonusBase_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<QString>("gain");
        QTest::newRow("Xiangling C6 on")
            << "10000023" << StateSetup([](G&, Switches& s, Results& r) {
                   // With the switch on, 61.6 less the left-out share gives B 1.466, so 0.1 /
                   // 1.466 = 6.8 %.
                   s.xianglingc6On = true, r.pyrodmgbonus = 61.6;
               })
            << "6.8";
        QTest::newRow("Xiangling C6 off")
            << "10000023" << StateSetup([](G&, Switches& s, Results& r) {
                   // Off, the whole 61.6 counts: 0.1 / 1.616 = 6.2 %.
                   s.xianglingc6On = false, r.pyrodmgbonus = 61.6;
               })
            << "6.2";
        QTest::newRow("Eula C4") << "10000051" << StateSetup([](G&, Switches& s, Results& r) {
            // The 25 added gives B 1.716: 0.1 / 1.716 = 5.8 %.
            s.eulac4On = true, r.physicaldmgbonus = 46.6;
        }) << "5.8";
        QTest::newRow("Ayato") << "10000066" << StateSetup([](G&, Switches&, Results& r) {
            r.hydrodmgbonus = 46.6;
        }) << "6.8";
        QTest::newRow("Ayato C1") << "10000066" << StateSetup([](G&, Switches& s, Results& r) {
            // The 0.4 added gives B 1.866: 0.1 / 1.866 = 5.4 %.
            s.ayatoc1On = true, r.hydrodmgbonus = 46.6;
        }) << "5.4";
        QTest::newRow("Xiao, no bonus")
            << "10000026" << StateSetup([](G&, Switches&, Results&) {}) << "10.0";
        QTest::newRow("Xiao, Bane of All Evil")
            << "10000026" << StateSetup([](G&, Switches& s, Results& r) {
                   // The switch puts the hit on the Anemo bonus: 6.8 % matches 46.6, and the
                   // Physical 100 is not counted.
                   s.xiaobaneallevilOn = true, r.anemodmgbonus = 46.6, r.physicaldmgbonus = 100;
               })
            << "6.8";
    }
    void bonusBase() {
        QFETCH(QString, id);
        QFETCH(StateSetup, setup);
        setup(G::instance(), switches(), results());
        // value(0) gives an empty text when the card has no such row, so a missing row fails the
        // comparison instead of indexing past the end.
        QTEST(gains(card(id.toUtf8().constData()), AnalysisStat::dmgBonus).value(0), "gain");
    }

    // The reaction EM row (Ganyu on the damage formula, Hu Tao in closed form) and Yae Miko's
    // bonus EM row.
    void emRows_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("em");
        QTest::addColumn<bool>("witch");
        QTest::addColumn<QStringList>("gains");
        for (const char* id : {"10000037", "10000046"}) {
            const QByteArray name(id);
            QTest::newRow(name + " EM 0") << id << 0 << false << QStringList{"18.5", "4.5"};
            QTest::newRow(name + " EM 0 witch") << id << 0 << true << QStringList{"16.1", "3.9"};
            // More mastery gives less for the same step: 10.6 at EM 200 against 18.5 at 0.
            QTest::newRow(name + " EM 200") << id << 200 << false << QStringList{"10.6", "2.6"};
        }
        // Yae's row takes the Electro bonus set in emRows as her B.
        QTest::newRow("Yae") << "10000058" << 0 << false << QStringList{"10.2", "2.4"};
    }
    void emRows() {
        QFETCH(QString, id);
        QFETCH(int, em);
        QFETCH(bool, witch);
        results().totalem = em;
        // This bonus matters only to the Yae row; the reaction rows do not read it.
        results().electrodmgbonus = 46.6;  // Yae's B
        switches().witch4On = witch;
        QTEST(gains(card(id.toUtf8().constData()), AnalysisStat::em), "gains");
    }

    // Raiden's Energy Recharge: base ATK 950 of 2000, B 2.35, refinement 1.
    void raidenEnergyRecharge_data() {
        QTest::addColumn<double>("er");
        QTest::addColumn<bool>("switches");
        QTest::addColumn<QStringList>("gains");
        QTest::newRow("250") << 250.0 << true << QStringList{"4.1", "2.7"};
        QTest::newRow("293, the set at its cap for +10")
            << 293.0 << true << QStringList{"3.1", "2.7"};
        QTest::newRow("300") << 300.0 << true << QStringList{"3.1", "2.0"};
        QTest::newRow("390, weapon and set capped") << 390.0 << true << QStringList{"1.7", "1.1"};
        // With both switches off the gains equal the 390 row, where both conversions are already
        // at their caps.
        QTest::newRow("250, both off") << 250.0 << false << QStringList{"1.7", "1.1"};
    }
    void raidenEnergyRecharge() {
        QFETCH(double, er);
        QFETCH(bool, switches);
        Results& r = results();
        r.baseatk = 950, r.totalatk = 2000, r.electrodmgbonus = 135, r.totaler = er;
        ::switches().engulfinglightning1On = switches;
        ::switches().tsuba4On = switches;
        QTEST(gains(card("10000052"), AnalysisStat::energyRecharge), "gains");
    }

    // Hu Tao's HP: weapon 13501 and Paramita Papilio (skill level 10: 6.26 % of HP), the state
    // over its cap at HP 50000.
    void hutaoHp_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<double>("hp");
        QTest::addColumn<QStringList>("gains");
        QTest::newRow("13501") << "13501" << 35000.0 << QStringList{"4.2", "2.4"};
        QTest::newRow("another weapon") << "13505" << 35000.0 << QStringList{"3.2", "1.9"};
        // At HP 50000 the state is past its cap, so more HP adds nothing to either step.
        QTest::newRow("over the cap") << "13505" << 50000.0 << QStringList{"0.0", "0.0"};
    }
    void hutaoHp() {
        QFETCH(QString, weapon);
        QFETCH(double, hp);
        G& gs = G::instance();
        gs.setEskillLv(10);
        // The weapon id decides whether the 13501 row's extra HP term applies; 13505 lacks it.
        gs.setWeaponSelect(weapon.toStdString());
        gs.setWeaponRef(1);
        Results& r = results();
        r.charbasehp = 15552, r.totalatk = 3000, r.baseatk = 714, r.totalhp = hp;
        // Both switches are on for every row, so only the weapon and HP change.
        switches().hpbelow50On = switches().hutaoparamitapapilioOn = true;
        QTEST(gains(card("10000046"), AnalysisStat::hp), "gains");
    }

    // Itto's damage base D0 = 1000 × 1.6 + 0.35 × 2500 + 2500 × 0.4 = 3475 with both chips and
    // weapon 12510; without the DEF terms his ATK rows are the shared ones.
    void itto_data() {
        QTest::addColumn<bool>("royal");
        QTest::addColumn<bool>("bloodline");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QStringList>("atk");
        QTest::addColumn<QStringList>("def");
        QTest::newRow("D0 3475") << true << true << "12510" << QStringList{"3.7", "2.1"}
                                 << QStringList{"4.6", "3.4"};
        QTest::newRow("no DEF terms")
            << true << false << "12501" << QStringList{"8.0", "4.6"} << QStringList{"5.5", "4.0"};
        QTest::newRow("no conversions")
            << false << false << "12501" << QStringList{"8.0", "4.6"} << QStringList{"0.0", "0.0"};
    }
    void itto() {
        QFETCH(bool, royal);
        QFETCH(bool, bloodline);
        QFETCH(QString, weapon);
        G::instance().setWeaponSelect(weapon.toStdString());
        Results& r = results();
        r.totalatk = 1000, r.ittoaratakikesagiricomboslashdmgratio = 160, r.totaldef = 2500;
        r.charbasedef = 959, r.baseatk = 800, r.ittodef2atkratio = 57.6;
        switches().ittoroyaldescentOn = royal;
        switches().ittobloodlineoniOn = bloodline;
        const AnalysisCard c = card("10000057");
        QTEST(gains(c, AnalysisStat::atk), "atk");
        QTEST(gains(c, AnalysisStat::def), "def");
    }

    // The single-stat cards: Energy Recharge through the Emblem 4-piece alone (B 1.95), the HP
    // row of a hit on HP.
    void emblemEnergyRecharge_data() {
        QTest::addColumn<double>("er");
        QTest::addColumn<bool>("emblem");
        QTest::addColumn<QStringList>("gains");
        QTest::newRow("250") << 250.0 << true << QStringList{"1.3", "0.8"};
        // From 290 on the first step gains nothing, while the second still does until 293.5.
        QTest::newRow("290") << 290.0 << true << QStringList{"0.0", "0.8"};
        QTest::newRow("293.4") << 293.4 << true << QStringList{"0.0", "0.8"};
        QTest::newRow("293.5") << 293.5 << true << QStringList{"0.0", "0.0"};
        // With the set off, ER adds nothing to either card.
        QTest::newRow("emblem off") << 250.0 << false << QStringList{"0.0", "0.0"};
    }
    void emblemEnergyRecharge() {
        QFETCH(double, er);
        QFETCH(bool, emblem);
        results().hydrodmgbonus = 95, results().totaler = er;
        switches().tsuba4On = emblem;
        QTEST(gains(card("10000025"), AnalysisStat::energyRecharge), "gains");
        // The same ER values must give the same texts on both single-stat cards.
        QTEST(gains(card("10000060"), AnalysisStat::energyRecharge), "gains");
        // A hit on HP: these totals are what the HP row reads.
        results().charbasehp = 14450, results().totalhp = 30000;
        QCOMPARE(gains(card("10000060"), AnalysisStat::hp), (QStringList{"4.8", "2.8"}));
    }

    // The normal-attack cards: the ATK share of the whole base D with the echo and Yun Jin
    // flats (2000 × (51.46 + 7.5) / 100 = 1179.2 at level 8, party 3); a level outside Yun
    // Jin's table adds nothing from that table.
    void normalAttackFlats_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<QStringList>("atk");
        QTest::newRow("no flats") << StateSetup([](G&, Switches&, Results&) {})
                                  << QStringList{"4.5", "2.6"};
        QTest::newRow("Yun Jin") << StateSetup([](G&, Switches& s, Results&) {
            s.yunjinqOn = true;
        }) << QStringList{"2.8", "1.6"};
        QTest::newRow("Yun Jin level 16")
            << StateSetup([](G&, Switches& s, Results&) { s.yunjinqOn = true, s.yunjinqlv = 16; })
            << QStringList{"4.2", "2.4"};
        QTest::newRow("Yun Jin outside both tables") << StateSetup([](G&, Switches& s, Results&) {
            // Level 0 and party 9 are outside both tables, so the texts are those without flats.
            s.yunjinqOn = true, s.yunjinqlv = 0, s.yunjinpartynum = 9;
        }) << QStringList{"4.5", "2.6"};
        QTest::newRow("echo") << StateSetup([](G&, Switches& s, Results&) { s.echo4On = true; })
                              << QStringList{"3.3", "1.9"};
    }
    void normalAttackFlats() {
        QFETCH(StateSetup, setup);
        Results& r = results();
        r.totalatk = 2000, r.baseatk = 900, r.tartagliaragingtide1hitdmgratio = 100;
        setup(G::instance(), switches(), r);
        // The second card of this id is the normal-attack card without a picture.
        QTEST(gains(cards("10000033").at(1), AnalysisStat::atk), "atk");
    }

    void ayato() {
        Results& r = results();
        r.totalatk = 2000, r.baseatk = 900, r.ayatoshunsuiken2hitdmgratio = 100;
        r.totalhp = 20000, r.charbasehp = 12000, r.ayatonamisendmgbonusratio = 1;
        switches().ayatonamisenstack = 4;  // D = 2000 + 800
        AnalysisCard c = card("10000066");
        QCOMPARE(gains(c, AnalysisStat::atk), (QStringList{"3.2", "1.9"}));
        QCOMPARE(gains(c, AnalysisStat::hp), (QStringList{"1.7", "1.0"}));
        switches().ayatonamisenstack = 0;
        c = card("10000066");
        // Without stacks the ATK rows are the shared ones and HP adds nothing.
        QCOMPARE(gains(c, AnalysisStat::atk), (QStringList{"4.5", "2.6"}));
        QCOMPARE(gains(c, AnalysisStat::hp), (QStringList{"0.0", "0.0"}));
    }

    // Kokomi: D = 1500 + (8 + 0.15 × 20) % of 40000 + 1 % of 40000 (weapon 14506, refinement 1).
    void kokomi() {
        G::instance().setWeaponSelect("14506");
        Results& r = results();
        r.totalatk = 1500, r.baseatk = 700, r.hit1ratio = 100, r.totalhp = 40000;
        r.charbasehp = 13471, r.kokominereidsascensionnormalattackdmgratio = 8, r.healingbonus = 20;
        switches().kokominereidascensionOn = true;
        AnalysisCard c = card("10000054");
        QCOMPARE(gains(c, AnalysisStat::atk), (QStringList{"1.1", "0.6"}));
        QCOMPARE(gains(c, AnalysisStat::hp), (QStringList{"2.6", "1.5"}));
        QCOMPARE(gains(c, AnalysisStat::healingBonus), QStringList{"9.5"});
        // Off, with another weapon: only the ATK part is left.
        G::instance().setWeaponSelect("14501");
        switches().kokominereidascensionOn = false;
        c = card("10000054");
        QCOMPARE(gains(c, AnalysisStat::atk), (QStringList{"4.7", "2.7"}));
        QCOMPARE(gains(c, AnalysisStat::hp), (QStringList{"0.0", "0.0"}));
        QCOMPARE(gains(c, AnalysisStat::healingBonus), QStringList{"0.0"});
    }

    // Nahida: 100 % of ATK 1000 and 200 % of mastery, crit 50 / 100. At mastery 200 her
    // passive adds nothing in the ordinary rows, and P = 10, C = 3 (+100) or P = 2.3, C = 0.69
    // (+23) in the EM row; at 1200 both are capped in every call.
    void nahida_data() {
        QTest::addColumn<int>("em");
        QTest::addColumn<QStringList>("critRate");
        QTest::addColumn<QStringList>("emGains");
        QTest::newRow("200") << 200 << QStringList{"6.7", "2.6"} << QStringList{"28.2", "6.1"};
        QTest::newRow("1200") << 1200 << QStringList{"5.7", "2.2"} << QStringList{"5.9", "1.4"};
    }
    void nahida() {
        QFETCH(int, em);
        Results& r = results();
        // Crit 50 / 100 gives a factor of 1 + 0.5 × 1.0 = 1.5.
        r.totalatk = 1000, r.totalem = em, r.totalcr = 50, r.totalcd = 100, r.dendroresmult = 0.9;
        r.nahidatrikarmapurificationatkdmgratio = 100, r.nahidatrikarmapurificationemdmgratio = 200;
        const AnalysisCard c = card("10000073");
        QTEST(gains(c, AnalysisStat::critRate), "critRate");
        QTEST(gains(c, AnalysisStat::em), "emGains");
    }

    // Her Illusory Heart bonus for one Pyro member; none for three.
    void nahidaIllusoryHeart() {
        results().totalatk = 1000, results().dendroresmult = 0.9, results().totalem = 200;
        results().nahidatrikarmapurificationatkdmgratio = 100;
        results().nahidaillusoryheart1pyrodmgratio = 20;
        switches().nahidaillusoryheartOn = true;
        switches().nahidapartypyrocount = 1;
        // One Pyro member gives a 20 % bonus, B = 1.2, so 0.1 / 1.2 = 8.3 %.
        QCOMPARE(gains(card("10000073"), AnalysisStat::dmgBonus), QStringList{"8.3"});
        switches().nahidapartypyrocount = 3;
        // Three members give no bonus here: B = 1 and the row is 10.0.
        QCOMPARE(gains(card("10000073"), AnalysisStat::dmgBonus), QStringList{"10.0"});
    }

    // Alhaitham's EM row counts his passive at the raised mastery (90 % against 100 % at 900);
    // from 1000 on it is capped and only the mastery section gains.
    void alhaithamEm_data() {
        QTest::addColumn<int>("em");
        QTest::addColumn<QStringList>("gains");
        QTest::newRow("900") << 900 << QStringList{"10.8", "2.4"};
        // Past the cap the passive no longer moves with mastery, so the gains drop to about half.
        QTest::newRow("1100") << 1100 << QStringList{"4.8", "1.1"};
    }
    void alhaithamEm() {
        QFETCH(int, em);
        Results& r = results();
        r.totalatk = 1000, r.totalem = em, r.dendroresmult = 0.9;
        r.alhaithamparticularfieldatkratio = 100, r.alhaithamparticularfieldemratio = 100;
        QTEST(gains(card("10000078"), AnalysisStat::em), "gains");
    }

    // The hit descriptions of the cards whose chips add DMG bonus, crit rate or crit DMG to the
    // target alone (crit 50 / 100 and no other bonus).
    void hitCards_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<QStringList>("dmg");
        QTest::addColumn<QStringList>("critRate");
        QTest::addColumn<QStringList>("critDamage");
        QTest::newRow("Navia 5 stacks, both chips")
            << "10000091" << StateSetup([](G&, Switches& s, Results&) {
                   s.naviacrystalshrapnelstack = 5;
                   s.naviacrceremonialcrystalshotOn = s.naviacdceremonialcrystalshotOn = true;
               })
            << QStringList{"7.7"} << QStringList{"7.2", "2.8"} << QStringList{"3.3", "2.5"};
        QTest::newRow("Navia 3 stacks") << "10000091" << StateSetup([](G&, Switches& s, Results&) {
            s.naviacrystalshrapnelstack = 3;
            s.naviacrceremonialcrystalshotOn = s.naviacdceremonialcrystalshotOn = true;
        }) << QStringList{"10.0"} << QStringList{"5.4", "2.1"}
                                        << QStringList{"4.6", "3.6"};
        QTest::newRow("Neuvillette 2 stacks, chip")
            << "10000087" << StateSetup([](G&, Switches& s, Results&) {
                   s.neuvilletteheirstack = 2, s.neuvilletteequitablejudgmentOn = true;
               })
            << QStringList{"10.0"} << QStringList{"7.8", "3.0"} << QStringList{"3.0", "2.4"};
        QTest::newRow("Wriothesley, no plea")
            << "10000086" << StateSetup([](G&, Switches& s, Results&) {
                   s.wriothesleypleajusticeOn = false;
                   s.wriothesleyrebukebonusOn = s.wriothesleyrebukeicicleOn = true;
               })
            << QStringList{"10.0"} << QStringList{"6.7", "2.6"} << QStringList{"3.3", "2.6"};
        QTest::newRow("Wriothesley, all chips")
            << "10000086" << StateSetup([](G&, Switches& s, Results&) {
                   s.wriothesleypleajusticeOn = s.wriothesleyrebukebonusOn =
                       s.wriothesleyrebukeicicleOn = true;
               })
            << QStringList{"3.3"} << QStringList{"8.7", "3.4"} << QStringList{"2.9", "2.3"};
        QTest::newRow("Lyney, step 2")
            << "10000084" << StateSetup([](G&, Switches&, Results&) {}) << QStringList{"5.0"}
            << QStringList{"6.7", "2.6"} << QStringList{"3.3", "2.6"};
    }
    void hitCards() {
        QFETCH(QString, id);
        QFETCH(StateSetup, setup);
        Results& r = results();
        // Only one resistance is read per card; setting all four lets one setup serve every row.
        r.totalatk = 1000, r.totalhp = 30000, r.totalcr = 50, r.totalcd = 100;
        r.georesmult = r.hydroresmult = r.cryoresmult = r.pyroresmult = 0.9;
        r.naviarosulashardshotbasedmgratio = 100,
        r.neuvillettechargedattackequitablejudgmentdmgratio = 20;
        // Each ratio is read only by the card whose hit it names.
        r.chargedatkratio = 150, r.lyneyproparrowdmgratio = 200;
        setup(G::instance(), switches(), r);
        const AnalysisCard c = card(id.toUtf8().constData());
        QTEST(gains(c, AnalysisStat::dmgBonus), "dmg");
        QTEST(gains(c, AnalysisStat::critRate), "critRate");
        QTEST(gains(c, AnalysisStat::critDamage), "critDamage");
    }

    // What no ordinary build reaches shows "—" and nothing fails: a zero total ATK, a hit whose
    // damage without the bonus is zero (an element the enemy is immune to), an empty build.
    void notFinite() {
        // After the reset no results are set, so total ATK is zero and both ATK texts are dashes.
        QCOMPARE(gains(card("10000051"), AnalysisStat::atk), (QStringList{"—", "—"}));
        QCOMPARE(gains(card("10000037"), AnalysisStat::critRate), (QStringList{"—", "—"}));
        // Every row of every card built from the reset state must show either a finite number or
        // the dash, never a number text for NaN or infinity.
        for (const CharacterInfo& info : characterInfoMapping())
            for (const AnalysisCard& c : cards(std::string(info.id).c_str()))
                for (const AnalysisRow& row : c.rows)
                    for (double g : row.gains)
                        QVERIFY(q(analysisGainText(g)) == "—" || std::isfinite(g));
    }
};

// Runs the tests with a non-GUI application object; the generated meta-object file below is needed
// because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestPanelAnalysis)
#include "test_panel_analysis.moc"
