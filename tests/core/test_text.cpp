// Number text, description templates, the logger line and the outside-JSON parser.
#include <QLocale>
#include <QtTest>
#include <vector>

#include "utils/description.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"

class TestText : public QObject {
    Q_OBJECT
private slots:
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");  // -1: shortest round-trip form
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole keeps .0") << 20.0 << -1 << "20.0";
        QTest::newRow("round trip") << 1.7999999999999998 << -1 << "1.7999999999999998";
        QTest::newRow("shortest 0.1") << 0.1 << -1 << "0.1";
        QTest::newRow("negative whole") << -4.0 << -1 << "-4.0";
        QTest::newRow("large") << 1e21 << -1 << "1e+21";
        QTest::newRow("tie 0.25") << 0.25 << 1 << "0.3";
        QTest::newRow("tie 7.25") << 7.25 << 1 << "7.3";
        QTest::newRow("below tie 0.35") << 0.35 << 1 << "0.3";
        QTest::newRow("tie 2.5 F0") << 2.5 << 0 << "3";
        QTest::newRow("tie 0.125 F2") << 0.125 << 2 << "0.13";
        QTest::newRow("negative tie") << -2.5 << 0 << "-3";
        QTest::newRow("carry 9.96") << 9.96 << 1 << "10.0";
        QTest::newRow("carry 99.5") << 99.5 << 0 << "100";
        QTest::newRow("padding") << 1.5 << 2 << "1.50";
        QTest::newRow("negative rounds to zero") << -0.04 << 1 << "0.0";
        QTest::newRow("1.005 is below") << 1.005 << 2 << "1.00";
        QTest::newRow("big") << 123456789.125 << 2 << "123456789.13";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        const std::string got = decimals < 0 ? numtext::shortest(value) : numtext::fixed(value, decimals);
        QCOMPARE(QString::fromStdString(got), expected);
    }
    void integerText() {
        QCOMPARE(numtext::integer(20), std::string("20"));
        QCOMPARE(numtext::integer(-9007199254740993LL), std::string("-9007199254740993"));
    }

    void parseDesc_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F1P") << "{param1:F1P}" << QList<double>{0.4569} << "45.7%";
        QTest::newRow("F2") << "{param2:F2}" << QList<double>{0, 1.5} << "1.50";
        QTest::newRow("P") << "{param1:P}" << QList<double>{0.5} << "50%";
        QTest::newRow("I") << "{param1:I}" << QList<double>{3.6} << "4";
        QTest::newRow("F1PI") << "{param1:F1PI}" << QList<double>{3.6} << "3.6";
        QTest::newRow("tie F0") << "{param1:F0}" << QList<double>{2.5} << "3";
        QTest::newRow("tie F2") << "{param1:F2}" << QList<double>{0.125} << "0.13";
        QTest::newRow("no colon") << "{param1}" << QList<double>{1} << "{param1}";
        QTest::newRow("lower-case flag") << "{param1:f1}" << QList<double>{1} << "{param1:f1}";
        QTest::newRow("F without digits") << "{param1:FP}" << QList<double>{1} << "{param1:FP}";
        QTest::newRow("label line") << "1-Hit DMG|{param1:F1P}" << QList<double>{0.4569}
                                    << "1-Hit DMG|45.7%";
        QTest::newRow("twice") << "{param1:F1}+{param1:F1}" << QList<double>{1.25} << "1.3+1.3";
        QTest::newRow("two params") << "{param1:F1P}/{param2:I}" << QList<double>{0.1, 7.0}
                                    << "10.0%/7";
        QTest::newRow("no placeholder") << "plain text" << QList<double>{} << "plain text";
        QTest::newRow("index 0 kept") << "a{param0:F1}b" << QList<double>{1} << "a{param0:F1}b";
        QTest::newRow("index past list kept") << "{param3:F1} {param1:F1}" << QList<double>{1}
                                              << "{param3:F1} 1.0";
        QTest::newRow("huge index kept") << "{param99999999999999999999999:F1}"
                                         << QList<double>{1}
                                         << "{param99999999999999999999999:F1}";
        QTest::newRow("cjk text") << "一段伤害|{param1:F1P}" << QList<double>{0.4569}
                                  << "一段伤害|45.7%";
    }
    void parseDesc() {
        QFETCH(QString, text);
        QFETCH(QList<double>, params);
        QFETCH(QString, expected);
        std::vector<double> p(params.begin(), params.end());
        QCOMPARE(QString::fromStdString(::parseDesc(text.toStdString(), p)), expected);
    }

    // Texts shown to a player: a placeholder that no parameter fills gives empty text.
    void parseDescBlanksWhatNoParameterFills_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("past the list") << "Hit|{param3:F1P}"
                                       << "Hit|";
        QTest::newRow("index 0") << "a{param0:F1}b"
                                 << "ab";
        QTest::newRow("filled beside") << "{param1:F1P}/{param2:P}"
                                       << "44.5%/";
        QTest::newRow("not a placeholder stays") << "{param1}"
                                                 << "{param1}";
    }
    void parseDescBlanksWhatNoParameterFills() {
        QFETCH(QString, text);
        const std::vector<double> params{0.4454};
        QTEST(QString::fromStdString(
                  ::parseDesc(text.toStdString(), params, MissingParameter::blank)),
              "expected");
    }

    void languageCode() {
        QCOMPARE(getLanguageCode(nullptr), std::string("en"));
        const QLocale zh(QLocale::Chinese, QLocale::China), ja(QLocale::Japanese), en(QLocale::English);
        QCOMPARE(getLanguageCode(&zh), std::string("zh"));
        QCOMPARE(getLanguageCode(&ja), std::string("ja"));
        QCOMPARE(getLanguageCode(&en), std::string("en"));
    }

    void loggerLines() {
        Logger log;
        std::vector<std::string> lines;
        log.setSink([&](std::string_view l) { lines.emplace_back(l); });
        log.setClock([] { return QDateTime(QDate(2024, 1, 5), QTime(8, 4, 3)); });
        log.info("loaded character: 10000037");
        log.debug("never written");
        log.error(42);
        log.info(std::runtime_error("boom"));
        log.info("two\nlines");
        QCOMPARE(lines.size(), std::size_t(4));
        QCOMPARE(lines[0], std::string("2024-01-05 08:04:03\t[INFO]\tloaded character: 10000037"));
        QCOMPARE(lines[1], std::string("2024-01-05 08:04:03\t[ERROR]\t42"));
        QCOMPARE(lines[2], std::string("2024-01-05 08:04:03\t[INFO]\tboom"));
        QCOMPARE(lines[3], std::string("2024-01-05 08:04:03\t[INFO]\ttwo\nlines"));
    }
    void loggerYearNotPadded() {
        CustomLogPrinter p;
        LogEvent e{LogLevel::debug, "x", QDateTime(QDate(987, 12, 31), QTime(23, 59, 9))};
        QCOMPARE(p.log(e), std::string("987-12-31 23:59:09\t[DEBUG]\tx"));
        DevelopmentFilter f;
        QVERIFY(!f.shouldLog(e));
        e.level = LogLevel::info;
        QVERIFY(f.shouldLog(e));
    }
    void loggerSinkFailureStaysInside() {
        Logger log;
        log.setSink([](std::string_view) { throw std::runtime_error("disk gone"); });
        log.info("still returns");  // must not throw
    }

    void jsonRoundTrip() {
        const std::string text = R"({"b":1,"a":90.0})";
        const JsonParseResult r = parseOutsideJson(text);
        QVERIFY(r.ok());
        QCOMPARE(r.value.dump(), text);
        QCOMPARE(Json::parse("[100.0]").dump(), std::string("[100.0]"));
        QCOMPARE(Json::parse(R"({"a":1,"a":2})").dump(), std::string(R"({"a":2})"));
    }
    void jsonRejects() {
        const std::string big(5 * 1024 * 1024, ' ');
        JsonParseResult r = parseOutsideJson(big);
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("4 MiB") != std::string::npos);

        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        r = parseOutsideJson(deep);
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("512") != std::string::npos);

        const std::string at512 = std::string(512, '[') + std::string(512, ']');
        QVERIFY(parseOutsideJson(at512).ok());
        QVERIFY(!parseOutsideJson(std::string(513, '[') + std::string(513, ']')).ok());

        r = parseOutsideJson(R"({"secret": tru})");
        QVERIFY(!r.ok());
        QVERIFY(r.error.find("position") != std::string::npos);
        QVERIFY(r.error.find("secret") == std::string::npos);  // the text is never echoed
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
