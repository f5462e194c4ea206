// The values that follow from the final statistics: Ganyu's Ice Lotus HP, the Raiden Shogun's
// energy restoration, Zhongli's shield, Kokomi's healing and Lyney's hat HP. The step is run on
// results prepared by hand, so each case shows its own arithmetic.
#include <QtTest>

#include <array>
#include <string_view>
#include <variant>

#include "calculator/global_state.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {

// Every result the character-values stage can write. Each row checks all seven, so an output
// written for the wrong character fails as surely as a wrong value.
constexpr std::array<std::string_view, 7> kOutputs = {
    "ganyuqilinhp",     "raidenenlightenedbonus", "raidenenergyrestore", "zhonglishield",
    "kokomikurageheal", "kokomiburstheal",        "lyneyhathp"};
// Each output starts at this value, which no case expects. An output the stage leaves alone still
// reads -1 afterwards, and one it writes does not.
constexpr double kUntouched = -1.0;

// Looks the name up in the result table and returns a reference to that double member of r, so the
// same call serves for writing inputs and reading outputs. A name that is unknown or is not a
// double member stops the whole run.
double& valueOf(Results& r, std::string_view name) {
    const ResultInfo* info = findResult(name);
    auto* member = info ? std::get_if<double Results::*>(&info->member) : nullptr;
    if (!member) qFatal("no double result named %s", std::string(name).c_str());
    return r.*(*member);
}

using Values = QList<QPair<QString, double>>;

struct Run {
    Switches sw;
    Results r;

    // Seeds every output with the sentinel before a case sets its inputs.
    Run() {
        for (std::string_view name : kOutputs) valueOf(r, name) = kUntouched;
    }
    void set(const Values& inputs) {
        // Inputs are written straight into the results, in place of what earlier stages would have
        // computed.
        for (const auto& [name, value] : inputs) valueOf(r, name.toStdString()) = value;
    }
    // The character text is stored first because the numeric id is taken from the switches' copy.
    // The context joins the global state, these switches and these results for the one stage.
    void step(const char* character) {
        sw.currentcharacter = character;
        PassContext ctx{GlobalState::instance(), sw, r};
        ctx.current = numericId(sw.currentcharacter);
        stageCharacterValues(ctx);
    }
    double operator[](std::string_view name) { return valueOf(r, name); }
};

}  // namespace

class TestCharacterValues : public QObject {
    Q_OBJECT
  private slots:
    // Each row gives a character id, the switch for Kokomi's second constellation, the prepared
    // inputs and only the outputs expected to change.
    void values_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("kokomiC2");
        QTest::addColumn<Values>("inputs");
        QTest::addColumn<Values>("expected");  // every other output is left as it was

        // The ratio is a percentage of total HP: 13780 × 216 / 100 = 29764.8.
        QTest::newRow("Ganyu: Ice Lotus HP")
            << "10000037" << false << Values{{"totalhp", 13780}, {"ganyutrailqilinhpratio", 216}}
            << Values{{"ganyuqilinhp", 29764.8}};
        // The expected values follow 0.6 per point of recharge above 100 for the bonus, (250 −
        // 100) × 0.6 = 90, and a restoration of (1 + 90/100) × 2.5.
        QTest::newRow("Raiden: energy recharge 250")
            << "10000052" << false
            << Values{{"totaler", 250}, {"raidenmusouisshinenergyrestorationratio", 2.5}}
            << Values{{"raidenenlightenedbonus", 90}, {"raidenenergyrestore", 1.9 * 2.5}};
        // Below 100 the same rule goes negative: (80 − 100) × 0.6 = −12, so the ratio is
        // multiplied by 1 − 0.12 = 0.88.
        QTest::newRow("Raiden: below 100 lowers the restoration")
            << "10000052" << false
            << Values{{"totaler", 80}, {"raidenmusouisshinenergyrestorationratio", 2.5}}
            << Values{{"raidenenlightenedbonus", -12}, {"raidenenergyrestore", 0.88 * 2.5}};
        // The additional absorption is a percentage of HP, 20000 × 23.04 / 100 = 4608. It is added
        // to the base 2712 and the sum is scaled by 1.5.
        QTest::newRow("Zhongli: no shield strength")
            << "10000030" << false
            << Values{{"totalhp", 20000},
                      {"shieldstrength", 0},
                      {"zhonglishieldbaseabsorptionratio", 2712},
                      {"zhongliadditionalshieldabsorptionratio", 23.04}}
            << Values{{"zhonglishield", 1.5 * (2712 + 4608)}};
        // Shield strength 20 adds a factor of 1 + 20/100 = 1.2 on top of the case above.
        QTest::newRow("Zhongli: shield strength 20")
            << "10000030" << false
            << Values{{"totalhp", 20000},
                      {"shieldstrength", 20},
                      {"zhonglishieldbaseabsorptionratio", 2712},
                      {"zhongliadditionalshieldabsorptionratio", 23.04}}
            << Values{{"zhonglishield", 1.5 * 1.2 * (2712 + 4608)}};
        // Shared by both Kokomi rows. The HP parts before the flat additions are 40000 × 7.92 /
        // 100 = 3168 and 40000 × 1 / 100 = 400.
        const Values kokomi{{"totalhp", 40000},
                            {"healingbonus", 20},
                            {"incominghealingbonus", 5},
                            {"kokomikurageregenerationratio", 7.92},
                            {"kokomikurageregenerationplusratio", 932},
                            {"kokominereidsascensionregenerationratio", 1},
                            {"kokominereidsascensionregenerationplusratio", 169}};
        // H = 1 + 20/100 + 5/100 = 1.25
        QTest::newRow("Kokomi: second constellation off")
            << "10000054" << false << kokomi
            << Values{{"kokomikurageheal", (3168 + 932) * 1.25},
                      {"kokomiburstheal", (400 + 169) * 1.25}};
        // With the switch on, the kurage ratio rises by 4.5 to 12.42 and the burst HP part rises
        // from 400 to 640, which is 1.6 percent of 40000. The healing factor H is unchanged.
        QTest::newRow("Kokomi: second constellation on")
            << "10000054" << true << kokomi
            << Values{{"kokomikurageheal", (40000 * 12.42 / 100 + 932) * 1.25},
                      {"kokomiburstheal", (640 + 169) * 1.25}};
        // 20000 × 115.2 / 100 = 23040.
        QTest::newRow("Lyney: hat HP")
            << "10000084" << false
            << Values{{"totalhp", 20000}, {"lyneygrinmalkinhathpratio", 115.2}}
            << Values{{"lyneyhathp", 23040}};
        // Inputs for other characters' outputs are set and the switch is on, yet an id the stage
        // has no case for must leave all seven at the sentinel.
        QTest::newRow("another character writes none")
            << "10000049" << true
            << Values{{"totalhp", 20000}, {"totaler", 250}, {"ganyutrailqilinhpratio", 216}}
            << Values{};
        // A non-numeric character text also goes through numericId and must change nothing.
        QTest::newRow("diy writes none") << "diy" << true << Values{{"totalhp", 20000}} << Values{};
    }
    void values() {
        QFETCH(QString, character);
        QFETCH(bool, kokomiC2);
        QFETCH(Values, inputs);
        QFETCH(Values, expected);
        // A fresh Run for each row, so no output carries over from an earlier row.
        Run run;
        run.set(inputs);
        // The switch is set after the inputs but before step, which is the only point where the
        // stage reads it.
        run.sw.kokomic2On = kokomiC2;
        run.step(character.toUtf8().constData());
        for (std::string_view name : kOutputs) {
            // An output missing from the expected list must still hold the sentinel, so one loop
            // checks written and untouched outputs alike.
            double want = kUntouched;
            for (const auto& [n, v] : expected)
                if (n.toStdString() == name) want = v;
            // The message prints both numbers with 17 significant digits, so even a small
            // difference that fails the comparison shows in full.
            QVERIFY2(qFuzzyCompare(run[name], want),
                     qPrintable(QStringLiteral("%1 is %2, expected %3")
                                    .arg(QString::fromUtf8(name.data(), qsizetype(name.size())))
                                    .arg(run[name], 0, 'g', 17)
                                    .arg(want, 0, 'g', 17)));
        }
    }

    // The Ice Lotus HP of the fixture build is exact: 13780 × 216 is whole, then one division.
    void ganyuExact() {
        Run run;
        run.set({{"totalhp", 13780}, {"ganyutrailqilinhpratio", 216}});
        run.step("10000037");
        // QCOMPARE on doubles is fuzzy; the plain == below demands the exact same value.
        QCOMPARE(run["ganyuqilinhp"], 29764.8);
        QVERIFY(run["ganyuqilinhp"] == 29764.8);
    }

    // Another character leaves Ganyu's value as her last run left it; back on Ganyu it follows
    // the new HP.
    void keptUntilTheCharacterReturns() {
        Run run;
        run.set({{"totalhp", 10000}, {"ganyutrailqilinhpratio", 216}});
        // 10000 × 216 / 100 = 21600.
        run.step("10000037");
        QCOMPARE(run["ganyuqilinhp"], 21600.0);
        run.set({{"totalhp", 20000}});
        // Another character's step must neither reset nor recompute Ganyu's output, even though
        // total HP has changed.
        run.step("10000046");
        QCOMPARE(run["ganyuqilinhp"], 21600.0);
        run.step("10000037");
        // Back on her id the stage reads the new HP: 20000 × 216 / 100 = 43200.
        QCOMPARE(run["ganyuqilinhp"], 43200.0);
    }
};

// Generates a main that runs the test object without a GUI application.
QTEST_GUILESS_MAIN(TestCharacterValues)
#include "test_character_values.moc"
