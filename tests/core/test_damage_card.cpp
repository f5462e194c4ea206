// The damage card's model: headline rows (values, bars, titles, which rows a character gets),
// the buff box's chips against the any-buff flag, the statistics, artifact and rank texts, and
// the file the card is saved as.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "engine/stages.h"
#include "panels/card_model.h"
#include "panels/card_row_table.h"
#include "panels/material_colors.h"
#include "support/file_size_limit.h"
#include "support/panel_test_env.h"
#include "support/stage_harness.h"
#include "utils/card_file.h"

namespace {
// A hit worth checking by hand: levels 90 / 90 (level factor 0.5), ATK 2000, no bonuses,
// crit rate 50 and crit damage 100.
const QString kBuild = QStringLiteral("totalatk=2000 totalcr=50 totalcd=100 ");

// The 51 switches of the buff box, in its order.
const QStringList kBuffSwitches = {"pyro2On",
                                   "hydro2On",
                                   "cryo2On",
                                   "geo2On",
                                   "dendro2On",
                                   "dendro2p1On",
                                   "dendro2p2On",
                                   "zhonglieOn",
                                   "vsetOn",
                                   "deepwood4On",
                                   "superconductOn",
                                   "tena4pOn",
                                   "nob4pOn",
                                   "nahidaconstellation2On2",
                                   "nahidaconstellation2On1",
                                   "bennetqOn",
                                   "bennetc1On",
                                   "kujoeOn",
                                   "kujouc6On",
                                   "kazuhatOn",
                                   "allthingsareoftheearthOn",
                                   "monaqOn",
                                   "raideneOn",
                                   "goroue1On",
                                   "goroue3On",
                                   "goroutalentOn",
                                   "gorouc6On",
                                   "yunjinqOn",
                                   "yunjinc2On",
                                   "shenheepressOn",
                                   "shenheeholdOn",
                                   "shenheqOn",
                                   "faruzanqOn",
                                   "faruzantalentOn",
                                   "faruzanc6On",
                                   "mikasOn",
                                   "mikac6On",
                                   "dragonslayerOn",
                                   "elegyfortheendbuffOn",
                                   "freedomswornbuffOn",
                                   "manualatkOn",
                                   "manualCRpercentOn",
                                   "manualatkpercentOn",
                                   "manualCDpercentOn",
                                   "manualEMOn",
                                   "manualDMGpercentOn",
                                   "manualresdebuffOn",
                                   "manualbasicatkOn",
                                   "manualhppercentOn",
                                   "manualdefpercentOn",
                                   "manualERpercentOn"};

// Joins the non-crit, expectation and crit values, each formatted by cardValueText, with " / ", so
// one data column checks all three at once, e.g. "900.0 / 1350.0 / 1800.0".
QString valueTexts(const CardRow& row) {
    return q(cardValueText(row.nonCrit) + " / " + cardValueText(row.expectation) + " / " +
             cardValueText(row.crit));
}

// Lists the row's bar widths in order, separated by single spaces; a row with no bars gives the
// empty string, which the immune-enemy case expects.
QString barWidths(const CardRow& row) {
    QStringList out;
    // Format 'g' with 10 digits prints a whole width as "800" rather than "800.000000", and keeps
    // a fractional width readable.
    for (const CardBar& bar : row.bars) out << QString::number(bar.width, 'g', 10);
    return out.join(u' ');
}

// Collects each row's title in row order, so a test can check both which rows exist and their
// sequence.
QStringList titlesOf(const CardRows& rows) {
    QStringList out;
    for (const CardRow& row : rows.rows) out << q(row.title);
    return out;
}
}  // namespace

// Each slot reads and writes the program-wide GlobalState, switches() and results(); init() resets
// them before every slot so no setup leaks from one case into the next.
class TestDamageCard : public QObject {
    Q_OBJECT
    KeyEnv env_;

    // Builds a fresh context on each call from the current global state, so rows() and model() see
    // whatever the harness applied just before, and must be called after setup.
    PanelContext context() const {
        return PanelContext(GlobalState::instance(), switches(), results(), env_);
    }
    // Fills only the headline rows through cardHeadlineRows, without building the rest of the
    // card.
    CardRows rows() const {
        CardRows out;
        cardHeadlineRows(context(), out);
        return out;
    }
    // Builds the whole card with a default CardLook; the buff box, stats, artifact, picture and
    // rank tests read their fields from it.
    CardModel model() const { return buildCardModel(context(), CardLook{}); }

  private slots:
    // Runs before every test function and before each data row, so each case starts from the reset
    // state.
    void init() { resetProgramState(); }

    // Values to one decimal; bars from the bottom: crit, expectation, non-crit (400).
    void rowValues_data() {
        // setup is appended to kBuild; row picks the headline row; values and bars are the texts
        // made by valueTexts and barWidths.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("bars");
        // Worked case: 2000 ATK × 100% × level factor 0.5 × res 0.9 = 900 non-crit; crit damage
        // 100 doubles it to 1800; expectation 900 × (1 + 0.5 × 1) = 1350. Bars scale from the
        // non-crit bar at 400: 400 × 2 = 800 and 400 × 1.5 = 600.
        QTest::newRow("single hit")
            << "current=10000002 ayakakamisatoartsoumetsucuttingdmgratio=100 "
               "cryoresmult=0.9"
            << 1 << "900.0 / 1350.0 / 1800.0"
            << "800 600 400";
        // The reaction factor multiplies all three values by 1.5 (900 → 1350), while the bars stay
        // at 800 600 400 because they are relative to the non-crit value.
        QTest::newRow("factor 1.5 moves the values, not the bars")
            << "current=10000046 chargedatkratio=100 vaporizemult=100 pyroresmult=0.9" << 0
            << "1350.0 / 2025.0 / 2700.0"
            << "800 600 400";
        // With equal levels and 60% of DEF ignored, the DEF factor becomes 1 / (1 + 0.4) instead
        // of 0.5: 2000 × 0.9 / 1.4 = 1285.7, then ×2 for crit and ×1.5 for expectation.
        QTest::newRow("60% of DEF ignored")
            << "current=10000052 raidenmusoumusounohitotachiratio=100 raidenc2On electroresmult=0.9"
            << 0 << "1285.7 / 1928.6 / 2571.4"
            << "800 600 400";
        // A res multiplier of 0 gives zero on every value, and a zero row draws no bars at all
        // rather than bars of zero width.
        QTest::newRow("immune enemy: 0.0 and no bars")
            << "current=10000002 ayakakamisatoartsoumetsucuttingdmgratio=100 cryoresmult=0" << 1
            << "0.0 / 0.0 / 0.0"
            << "";
        QTest::newRow("Ganyu, summed") << "current=10000037 ganyufrostflakearrowdmgratio=100 "
                                          "ganyufrostflakearrowbloomdmgratio=200 amosdmgbonus=20 "
                                          "cryoresmult=0.9"
                                       << 0 << "3060.0 / 4590.0 / 6120.0"
                                       << "800 600 400";
        QTest::newRow("Ganyu, melted") << "current=10000037 ganyufrostflakearrowdmgratio=100 "
                                          "ganyufrostflakearrowbloomdmgratio=200 amosdmgbonus=20 "
                                          "cryoresmult=0.9 meltmult=200"
                                       << 1 << "9180.0 / 13770.0 / 18360.0"
                                       << "800 600 400";
        // Only the first, third, sixth and last of Keqing's ten burst hits take aggravate.
        QTest::newRow("Keqing, aggravate on four hits")
            << "current=10000042 aggravateflat=100 electroresmult=0.9" << 1
            << "180.0 / 270.0 / 360.0"
            << "800 600 400";
        // Expected values are 90 / 135 / 180 without Authority and 495 / 742.5 / 990 with it;
        // expectation and crit still follow the 1.5 and 2 ratios of the plain build.
        QTest::newRow("Cyno, Authority off: no EM sections")
            << "current=10000071 cynosacredriteOn totalem=100 aggravateflat=100 electroresmult=0.9"
            << 0 << "90.0 / 135.0 / 180.0"
            << "800 600 400";
        QTest::newRow("Cyno, Authority on: 150% EM per hit")
            << "current=10000071 cynosacredriteOn cynoauthoritynineOn totalem=100 "
               "aggravateflat=100 electroresmult=0.9"
            << 0 << "495.0 / 742.5 / 990.0"
            << "800 600 400";
        QTest::newRow("Arlecchino at Bond 30: pyro, the fifth hit's Bond term 0")
            << "current=10000096 lifebondpercent=30 hit1ratio=100 hit2ratio=100 hit3ratio=100 "
               "hit4ratio=100 hit5ratio=100 hit6ratio=100 arlecchinomasquereddeathOn "
               "pyroresmult=0.9 physicalresmult=0.8"
            << 0 << "6975.0 / 10462.5 / 13950.0"
            << "800 600 400";
        QTest::newRow("Arlecchino below Bond 30: physical, no Bond terms")
            << "current=10000096 lifebondpercent=29.9 hit1ratio=100 hit2ratio=100 hit3ratio=100 "
               "hit4ratio=100 hit5ratio=100 hit6ratio=100 arlecchinomasquereddeathOn "
               "pyroresmult=0.9 physicalresmult=0.8"
            << 0 << "5600.0 / 8400.0 / 11200.0"
            << "800 600 400";
        // Five stacks raise crit damage from 100 to 190, so the crit value is 2.9 times non-crit
        // (1170 × 2.9 = 3393) and its bar 400 × 2.9 = 1160; expectation is 1 + 0.5 × 1.9 = 1.95
        // times, bar 780.
        QTest::newRow("Navia at 5 stacks: +30% DMG, +90 crit DMG")
            << "current=10000091 naviarosulashardshotbasedmgratio=50 naviacrystalshrapnelstack=5 "
               "naviacdceremonialcrystalshotOn georesmult=0.9"
            << 0 << "1170.0 / 2281.5 / 3393.0"
            << "1160 780 400";
        // The reaction value of 1000 crits at 20% rate and 100% damage here: expectation 1000 ×
        // 1.2 = 1200 and its bar 400 × 1.2 = 480, crit 2000 with bar 800.
        QTest::newRow("Nilou with Nahida's C2: a reaction's crits")
            << "current=10000070 nahidaconstellation2On2 bountifulcorebloomdmg=1000" << 0
            << "1000.0 / 1200.0 / 2000.0"
            << "800 480 400";
    }
    // Each data row starts from the reset state; apply returns an empty string when every key of
    // the setup string is accepted, so a mistyped key fails here before any value is compared.
    void rowValues() {
        QFETCH(QString, setup);
        QFETCH(int, row);
        StageHarness h;
        QCOMPARE(h.apply(kBuild + setup), QString());
        const CardRows r = rows();
        // Guards the index so a character with too few rows fails as a check instead of reading
        // past the vector.
        QVERIFY(row < int(r.rows.size()));
        QTEST(valueTexts(r.rows[std::size_t(row)]), "values");
        QTEST(barWidths(r.rows[std::size_t(row)]), "bars");
    }

    // Titles are checked without kBuild, so only the multipliers in each setup matter; each row
    // gives the setup, the row index and the full expected title.
    void titles_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        QTest::newRow("Ganyu, melted")
            << "current=10000037 meltmult=200" << 1 << "Frostflake Arrow AllMelt:(300.0%)";
        // The Resolve term is 7.01 × 60 stacks = 420.60, shown to two decimals like its ratio
        // 721.44.
        QTest::newRow("Raiden, resolve to two decimals")
            << "current=10000052 raidenmusoumusounohitotachiratio=721.44 "
               "raidenresolvebonusinitratio=7.01 raidenresolvestack=60"
            << 0 << "Musounohitotachi:(721.44%) + Resolve Bonus:(420.60%)";
        // 412.3 + 75.1 × 3 stacks = 637.6, and the summed ratio is shown to one decimal.
        QTest::newRow("Eula, two decimals trimmed")
            << "current=10000051 eulalightfallswordbasedmgratio=412.3 "
               "eulalightfallswordperstackdmgratio=75.1 eulaglacialilluminationstack=3"
            << 0 << "Lightfall Sword:(637.6%)";
        QTest::newRow("Ayaka, a whole multiplier keeps .0")
            << "current=10000002 chargedatkratio=300" << 0 << "Charged Attack Damage:(300.0% ×3)";
        QTest::newRow("Yoimiya, vaporized loop")
            << "current=10000049" << 1 << "Teika Fire Dance/per loopVaporize:147Type";
        QTest::newRow("Neuvillette shows the unscaled multiplier")
            << "current=10000087 neuvillettechargedattackequitablejudgmentdmgratio=20.5 "
               "neuvilletteheirstack=3"
            << 0 << "ChargedAttack:Equitable Judgment DMG:(20.5%HP)";
        QTest::newRow("Wriothesley with the plea for justice")
            << "current=10000086 wriothesleypleajusticeOn chargedatkratio=150" << 0
            << "Rebuke: Vaulting Fist DMG:(150.0%)";
        // 10% of 30000 HP + 1000 = 4000, times 1 + 0.20 + 0.05 healing bonuses = 5000.00, shown
        // ahead of the formula.
        QTest::newRow("Baizhu's healing")
            << "current=10000082 baizhuseamlessshieldhealingratio=10 "
               "baizhuseamlessshieldhealingfixratio=1000 totalhp=30000 healingbonus=20 "
               "incominghealingbonus=5"
            << 1 << "Seamless Shield Healing:5000.00(10.0%HP+1000.0)";
        // The healing value 1234.56 is rounded to one decimal in the title.
        QTest::newRow("Kokomi's jellyfish") << "current=10000054 kokomikurageheal=1234.56" << 1
                                            << "Bake Kurage Regeneration:(1234.6)";
    }
    // Only the title of the chosen row is compared; values and bars are left to rowValues.
    void titles() {
        QFETCH(QString, setup);
        QFETCH(int, row);
        StageHarness h;
        QCOMPARE(h.apply(setup), QString());
        const CardRows r = rows();
        QVERIFY(row < int(r.rows.size()));
        QTEST(q(r.rows[std::size_t(row)].title), "title");
    }

    // Which rows a character gets, in what order, and how they are laid out.
    void rowShapes() {
        // The custom character and the id with a "-hydro" suffix both get no headline rows, so the
        // card shows none for them.
        StageHarness h;
        h.setCurrent("diy", "diy");
        QVERIFY(rows().rows.empty());
        h.setCurrent("10000005-hydro", "water");
        QVERIFY(rows().rows.empty());

        // Wanderer's two blocks have Alhaitham's between them, yet stand together.
        h.setCurrent("10000075", "wind");
        QStringList t = titlesOf(rows());
        QCOMPARE(t.size(), 2);
        QVERIFY(t[0].startsWith("Kuugo"));
        QVERIFY(t[1].startsWith("Kyougen"));
        // Wanderer's rows are laid out from the left, unlike Nilou's single row, which is centred.
        QVERIFY(!rows().centred);

        // Nilou: one plain green bar, or the crit values with Nahida's C2, never both.
        h.setCurrent("10000070", "water");
        CardRows r = rows();
        QCOMPARE(r.rows.size(), std::size_t(1));
        QVERIFY(!r.rows[0].hasValues);
        // Without the constellation switch Nilou's row is one 800-wide green bar and no value
        // texts; gapAfter is 10.
        QCOMPARE(r.rows[0].bars, (std::vector<CardBar>{{800, mc::green}}));
        QCOMPARE(r.rows[0].gapAfter, 10);
        QVERIFY(r.centred);
        // Setting the switch and a reaction value turns the same single row into three crit bars
        // with values, with a gap before the values and the last bar light green.
        switches().nahidaconstellation2On2 = true;
        results().bountifulcorebloomdmg = 1000;
        r = rows();
        QCOMPARE(r.rows.size(), std::size_t(1));
        QVERIFY(r.rows[0].hasValues && r.rows[0].gapBeforeValues);
        QCOMPARE(r.rows[0].bars.size(), std::size_t(3));
        QCOMPARE(r.rows[0].bars[2].colour, mc::lightGreen);

        // Baizhu: a damage row over a healing bar of 400 × 20 that shows no value.
        h.setCurrent("10000082", "grass");
        r = rows();
        QCOMPARE(r.rows.size(), std::size_t(2));
        // The second row is a single 400-wide bar of height 20 with no value texts.
        QCOMPARE(r.rows[1].bars, (std::vector<CardBar>{{400, mc::greenAccent400}}));
        QCOMPARE(r.rows[1].barHeight, 20);
        QVERIFY(!r.rows[1].hasValues);

        // Clorinde: three rows, each followed by its own gap after the row's 10 pixels.
        h.setCurrent("10000098", "electric");
        r = rows();
        QCOMPARE(r.rows.size(), std::size_t(3));
        // Every Clorinde row has gapAfter 20, and the row set also carries the three column labels
        // checked next.
        for (const CardRow& row : r.rows) QCOMPARE(row.gapAfter, 20);
        QCOMPARE(r.valueLabels, (std::array<std::string, 3>{"Non-Crit", "Expectation", "Crit"}));
    }

    // Every character of the card has rows, and each row's values are finite on a plain build.
    void everyCharacterHasRows() {
        // One build is applied once and kept across all characters; hit1ratio and lifebondpercent
        // give rows that read them a defined input.
        StageHarness h;
        QCOMPARE(h.apply(kBuild + "hit1ratio=100 lifebondpercent=0"), QString());
        QStringList characters;
        // cardRowDescs lists rows, several per character, so ids are deduplicated while keeping
        // first-seen order.
        for (const CardRowDesc& desc : cardRowDescs())
            if (!characters.contains(desc.character)) characters << desc.character;
        // Pins the number of distinct characters in the row table; adding or dropping one from the
        // table must change this count.
        QCOMPARE(characters.size(), 36);
        for (const QString& id : characters) {
            // The element "diy" is passed for every id; qPrintable(id) in the messages names the
            // character whose rows fail.
            h.setCurrent(id.toStdString(), "diy");
            const CardRows r = rows();
            QVERIFY2(!r.rows.empty(), qPrintable(id));
            for (const CardRow& row : r.rows)
                QVERIFY2(
                    !row.title.empty() && std::isfinite(row.nonCrit) && std::isfinite(row.crit),
                    qPrintable(id));
        }
    }

    // Each case applies switches and values and expects the chip texts in order; an empty list
    // means no chip.
    void chipTexts_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("resonance with its tail")
            << "geo2On" << QStringList{"2 Geo: DMG +15% Enemy GEO res -20%"};
        // A chip appends its values' labels and numbers directly to its title with no separators.
        QTest::newRow("values at their starting numbers")
            << "kujoeOn kujobasicatk=869 kujoelv=8"
            << QStringList{"Kujo(skill)Kujo Basic atk:869Kujo Skill lv:8"};
        QTest::newRow("manual with percent")
            << "manualCRpercentOn manualCRpercent=5" << QStringList{"Bonus Crit Rate:5%"};
        QTest::newRow("manual without percent")
            << "manualresdebuffOn manualresdebuff=20" << QStringList{"Enemy Res Decrease:20"};
        // The switches are applied Noblesse first, yet the Pyro chip comes first, because chips
        // follow the buff table's order.
        QTest::newRow("table order, not switch order")
            << "nob4pOn pyro2On" << QStringList{"2 Pyro: ATK + 25%", "Noblesse Oblige 4: ATK +20%"};
        QTest::newRow("both Shenhe skills carry the same values")
            << "shenheepressOn shenheeholdOn shenheatk=3000 shenheelv=10"
            << QStringList{"Shenhe(skill:press)Shenhe atk:3000Shenhe Skill lv:10",
                           "Shenhe(skill:hold)Shenhe atk:3000Shenhe Skill lv:10"};
        // A switch for the current character's own talent or skill gives no chip; the same Raiden
        // switch does give one when another character is current.
        QTest::newRow("Baizhu's own talent is no party buff")
            << "current=10000082 allthingsareoftheearthOn" << QStringList{};
        QTest::newRow("Raiden's own skill is no party buff")
            << "current=10000052 raideneOn" << QStringList{};
        QTest::newRow("Raiden's skill for another character")
            << "current=10000037 raideneOn raidenelv=9"
            << QStringList{"Raiden(skill)Raiden skill lv:9"};
    }
    // Reads only the chip list through cardBuffChips, without building the whole card.
    void chipTexts() {
        QFETCH(QString, setup);
        StageHarness h;
        QCOMPARE(h.apply(setup), QString());
        QStringList chips;
        // Converts each chip to QString so QTEST compares the list element by element.
        for (const std::string& c : cardBuffChips(context())) chips << q(c);
        QTEST(chips, "chips");
    }

    // The notice stands exactly when no chip does, as the engine's flag says.
    void noBuffsNoticeFollowsTheChips_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("current");
        // One row per buff switch, all with the same current character, so each switch alone must
        // produce exactly one chip.
        for (const QString& name : kBuffSwitches)
            QTest::newRow(qPrintable(name)) << name << QStringLiteral("10000037");
        QTest::newRow("allthingsareoftheearthOn, Baizhu")
            << QStringLiteral("allthingsareoftheearthOn") << QStringLiteral("10000082");
        QTest::newRow("raideneOn, Raiden")
            << QStringLiteral("raideneOn") << QStringLiteral("10000052");
        // With no switch set, the flag is false, no chip exists and the notice text must be
        // present.
        QTest::newRow("nothing") << QString() << QStringLiteral("10000037");
    }
    void noBuffsNoticeFollowsTheChips() {
        QFETCH(QString, name);
        QFETCH(QString, current);
        StageHarness h;
        // The character is set first, since whether a switch counts as a party buff depends on who
        // is current.
        h.setCurrent(current.toStdString(), "diy");
        if (!name.isEmpty()) QCOMPARE(h.apply(name), QString());
        // Recomputes results().anybuffselected from the switches just applied; the checks below
        // compare the card against this flag.
        stageAnyBuffFlag(h.ctx);
        const CardModel m = model();
        QCOMPARE(m.chips.empty(), !results().anybuffselected);
        QCOMPARE(m.noBuffsNotice.empty(), results().anybuffselected);
        // Each case sets at most one switch, so a raised flag must mean exactly one chip.
        QCOMPARE(m.chips.size(), std::size_t(results().anybuffselected ? 1 : 0));
    }

    // enemyLevel goes through the harness; the enemy type is set directly on GlobalState.
    void buffBoxTexts() {
        StageHarness h;
        QCOMPARE(h.apply("enemyLevel=93"), QString());
        // Kind 1 is shown as "Hilichurl"; with no card note the note line is empty and the
        // no-buffs notice is present.
        GlobalState::instance().setEnemyType(1);
        CardModel m = model();
        QCOMPARE(q(m.enemyChip), QString("Enemytype: Hilichurl"));
        QCOMPARE(q(m.enemyLevelChip), QString("EnemyLv: 93"));
        QCOMPARE(q(m.noteLine), QString());
        QCOMPARE(q(m.noBuffsNotice), QString("No buffs have been selected"));
        // A kind the table lacks shows its number; the card still draws.
        GlobalState::instance().setEnemyType(9999);
        switches().cardnote = "two cards";
        m = model();
        QCOMPARE(q(m.enemyChip), QString("Enemytype: 9999"));
        QCOMPARE(q(m.noteLine), QString("Note:two cards"));
    }

    // Fills results and artifact settings directly without a harness, then checks how each is
    // rounded and labelled on the card.
    void statisticsAndArtifacts() {
        GlobalState& gs = GlobalState::instance();
        Results& r = results();
        // totalatk 2345.6 is shown as "2346" and the detail as base plus bonus, 900 + 1446, each
        // rounded to a whole number.
        r.totalatk = 2345.6;
        r.baseatk = 900;
        r.atkbonus = 1445.6;
        r.totaler = 123.46;
        r.totalcr = 3.94;
        r.totalem = 187;
        gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::atkPercent);
        gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::crPercent, true);
        gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::crPercent, 3.9);
        gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::atk, true);
        gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::atk, 19);
        // The EM sub stat is switched off, so it must not appear among the flower's subs.
        gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::em, false);
        const CardModel m = model();
        QCOMPARE(q(m.stats[0].label), QString("ATK"));
        QCOMPARE(q(m.stats[0].value), QString("2346"));
        QCOMPARE(q(m.stats[0].detail), QString("900 + 1446"));
        // Energy recharge and crit rate are rounded to one decimal with "%": 123.46 → 123.5%, 3.94
        // → 3.9%.
        QCOMPARE(q(m.stats[3].value), QString("123.5%"));
        QCOMPARE(q(m.stats[4].value), QString("3.9%"));
        // EM 187 is shown whole and, unlike ATK, has an empty detail.
        QCOMPARE(q(m.stats[6].value), QString("187"));
        QVERIFY(m.stats[6].detail.empty());

        // Sub stats in stat order; a percentage one with "%", a flat one with ".0".
        const CardArtifactBox& flower = m.artifacts[0];
        // The flower's main stat is HP at 4780.0, and the second box's main value is 311.0;
        // neither was set by this test.
        QCOMPARE(q(flower.main.label), QString("HP"));
        QCOMPARE(q(flower.main.value), QString("4780.0"));
        QCOMPARE(flower.subs.size(), std::size_t(2));
        QCOMPARE(q(flower.subs[0].label + " " + flower.subs[0].value),
                 QString("Critical Rate 3.9%"));
        QCOMPARE(q(flower.subs[1].label + " " + flower.subs[1].value), QString("ATK 19.0"));
        // The second box's main value is checked alone; its label is not part of this test.
        QCOMPARE(q(m.artifacts[1].main.value), QString("311.0"));
        // A percentage main stat has no "%".
        QCOMPARE(q(m.artifacts[2].main.label + " " + m.artifacts[2].main.value),
                 QString("ATK 46.6"));
        // The sands box has no sub stats turned on, so its list is empty.
        QVERIFY(m.artifacts[2].subs.empty());
    }

    // Set A's key maps to an item image and a caption; an empty set B key falls back to the diy
    // image with no caption.
    void pictures() {
        GlobalState& gs = GlobalState::instance();
        gs.setArtifactSetA("blizzard");
        gs.setArtifactSetB("");
        CardModel m = model();
        QCOMPARE(q(m.setA.path), QString("images/Item_Snowswept_Memory.png"));
        QCOMPARE(q(m.setA.caption), QString("Blizzard Strayer"));
        QCOMPARE(q(m.setB.path), QString("images/diy.png"));
        QVERIFY(m.setB.caption.empty());
        // A key the table lacks draws the transparent image.
        gs.setArtifactSetA("nosuchset");
        m = model();
        // An unknown key gives both an empty path and an empty caption, unlike the empty key
        // above.
        QVERIFY(m.setA.path.empty() && m.setA.caption.empty());
    }

    // The rating strings are set directly on the switches and shown as given, with no
    // reformatting.
    void rankTexts() {
        Switches& s = switches();
        s.ratingresult = "SS";
        s.ratingallpt = "56";
        s.ratingstat1pt = "12";
        s.ratingstat2pt = "8";
        s.ratingstat3pt = "0";
        s.ratingstat4pt = "31";
        s.ratingstat5pt = "5";
        const CardModel m = model();
        QCOMPARE(q(m.rankResult + " " + m.rankTotal), QString("SS 56"));
        // The five slot points are joined with "+" in slot order; "0" is kept rather than dropped.
        QCOMPARE(q(m.rankSlots), QString("12+8+0+31+5"));
    }

    // The name is the character text, then the time as yyyyMMddhhmmss, then ".png".
    void fileNames_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("name");
        QTest::newRow("an id") << "10000037"
                               << "1000003720240305070809.png";
        QTest::newRow("the custom character") << "diy"
                                              << "diy20240305070809.png";
        // Each '.' and '/' becomes '_', so "../../x" turns into "______x" and no name can reach
        // another folder.
        QTest::newRow("a path") << "../../x"
                                << "______x20240305070809.png";
        // Blanks and both kinds of slash become '_'.
        QTest::newRow("blanks and slashes") << "a b\\c/d"
                                            << "a_b_c_d20240305070809.png";
        // Each of the two non-ASCII letters becomes '_', while '-' and digits are kept.
        QTest::newRow("letters of other scripts") << "甘雨-1"
                                                  << "__-120240305070809.png";
    }
    // The time is passed in, so the name does not depend on the clock.
    void fileNames() {
        QFETCH(QString, character);
        const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9));
        QTEST(cardFileName(character.toStdString(), at), "name");
    }

    // A save never replaces an earlier card: one of the same character in the same second (a
    // second tap, another window) takes the next free name; a failed one leaves the folder as it
    // was and says why.
    void saving() {
        // The temporary folder is removed at the end of the slot together with every file saved
        // into it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CardFileEnv& env = cardFileEnv();
        // Keeps a copy of the real folder and clock hooks; they are restored on the last line so
        // later code uses them again.
        const CardFileEnv before = env;
        const QString downloads = dir.filePath("Downloads");
        // Downloads is a subfolder that does not exist yet, so the first save must create it.
        env.downloadsFolder = [&] { return downloads; };
        // A fixed clock makes every save in this slot fall in the same second, forcing the name
        // clashes below.
        env.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); };

        // Returns "(none)" when a file cannot be opened, so a missing file fails the comparison
        // instead of matching empty contents.
        const auto contents = [&](const QString& name) {
            QFile file(QDir(downloads).filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        // The first save takes the plain name; on failure the message is the reason's log text.
        CardSaveResult saved = saveCardFile("first", "10000037");
        QVERIFY2(saved.ok, qPrintable(saved.reason.logText()));
        QCOMPARE(saved.path, QDir(downloads).filePath("1000003720240305070809.png"));
        saved = saveCardFile("second", "10000037");
        QVERIFY(saved.ok);
        // The second save of the same character and second takes "-2", and the third "-3"; the
        // first file keeps its contents.
        QCOMPARE(saved.path, QDir(downloads).filePath("1000003720240305070809-2.png"));
        saved = saveCardFile("third", "10000037");
        QCOMPARE(saved.path, QDir(downloads).filePath("1000003720240305070809-3.png"));
        QCOMPARE(contents("1000003720240305070809.png"), QByteArray("first"));
        QCOMPARE(contents("1000003720240305070809-2.png"), QByteArray("second"));
        QCOMPARE(contents("1000003720240305070809-3.png"), QByteArray("third"));
        // Another character in the same second has names of its own.
        saved = saveCardFile("other", "10000002");
        QCOMPARE(saved.path, QDir(downloads).filePath("1000000220240305070809.png"));
        // A folder, or a link to nowhere, in the way of a name is passed over and stays.
        QVERIFY(QDir(downloads).mkdir("1000003720240305070809-4.png"));
        QVERIFY(QFile::link(dir.filePath("nowhere"),
                            QDir(downloads).filePath("1000003720240305070809-5.png")));
        saved = saveCardFile("fourth", "10000037");
        QVERIFY(saved.ok);
        QCOMPARE(saved.path, QDir(downloads).filePath("1000003720240305070809-6.png"));
        QVERIFY(QFileInfo(QDir(downloads).filePath("1000003720240305070809-4.png")).isDir());
        // Writing through the dangling link would have created "nowhere"; its absence shows the
        // link was left alone.
        QVERIFY(!QFileInfo::exists(dir.filePath("nowhere")));
        QCOMPARE(contents("1000003720240305070809-6.png"), QByteArray("fourth"));

        // A folder that cannot be made: a file stands where it should be.
        QFile blocker(dir.filePath("blocked"));
        // An empty file named "blocked" makes "blocked/Downloads" impossible to create.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The reported path uses native separators and the failed step is creating the folder,
        // with the reason kind fileInTheWay.
        env.downloadsFolder = [&] { return dir.filePath("blocked/Downloads"); };
        saved = saveCardFile("third", "10000037");
        QVERIFY(!saved.ok);
        QCOMPARE(saved.failed, CardSaveStep::creatingFolder);
        QCOMPARE(saved.path, QDir::toNativeSeparators(dir.filePath("blocked/Downloads")));
        QCOMPARE(saved.reason.kind, SystemReason::Kind::fileInTheWay);
        // A disk that fills up midway: the save fails, says where, and leaves no part of a file
        // nor the name it had claimed.
        env.downloadsFolder = [&] { return downloads; };
        // The listing before the failing save includes system entries such as the link, so the
        // comparison after it also catches a leftover link or partial file.
        const QStringList earlier = QDir(downloads).entryList(QDir::AllEntries | QDir::System);
        {
            // The limit holds only inside this block; the five-byte "fifth" cannot be written in
            // full under a limit of 2.
            const FileSizeLimit full(2);
            saved = saveCardFile("fifth", "10000037");
        }
        QVERIFY(!saved.ok);
        QCOMPARE(saved.failed, CardSaveStep::writingFile);
        QCOMPARE(saved.path, QDir::toNativeSeparators(
                                 QDir(downloads).filePath("1000003720240305070809-7.png")));
        QVERIFY(saved.reason.kind != SystemReason::Kind::none);
        // The folder listing is unchanged, so neither the partly written file nor the claimed "-7"
        // name was left behind.
        QCOMPARE(QDir(downloads).entryList(QDir::AllEntries | QDir::System), earlier);
        // Restores the real folder and clock hooks saved at the start.
        env = before;
    }
};

// Generates main with a QCoreApplication and no GUI; the moc include supplies the meta-object code
// that Q_OBJECT needs in a .cpp file.
QTEST_GUILESS_MAIN(TestDamageCard)
#include "test_damage_card.moc"
