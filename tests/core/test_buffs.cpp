// Buff records, their text form, and the pool read from the buff list file.
#include <QtTest>

#include <string>
#include <vector>

#include "calculator/buff.h"
#include "utils/json.h"
#include "utils/logging.h"

namespace {
// Builds the path of a fixture directory under the buffs fixtures folder; the tests hand it to
// BuffPool::init, which takes a directory rather than a file.
QString fixture(const char* name) {
    return QStringLiteral(VEXMORA_TEST_FIXTURES "/buffs/") + QString::fromUtf8(name);
}

// Keeps the input order, so comparing its result checks both which records were kept and their
// order.
std::vector<std::string> ids(const std::vector<Buff>& buffs) {
    std::vector<std::string> out;
    for (const Buff& b : buffs) out.push_back(b.id);
    return out;
}
}  // namespace

class TestBuffs : public QObject {
    Q_OBJECT

    std::vector<std::string> lines_;

    // The message part of an error line, or "" when no error line starts with the prefix.
    std::string errorLine(const std::string& prefix) const {
        for (const std::string& line : lines_) {
            const auto at = line.find("[ERROR]\t" + prefix);
            // "[ERROR]\t" is 8 characters, so the result starts at the prefix itself and includes
            // it.
            if (at != std::string::npos) return line.substr(at + 8);
        }
        return {};
    }

  private slots:
    // Runs before each test function: the pool and captured lines are emptied, so no test sees
    // records or log lines left by another.
    void init() {
        BuffPool::clearForTest();
        lines_.clear();
        logger().setSink([this](std::string_view line) { lines_.emplace_back(line); });
    }
    // Drops the sink after each test so the logger stops appending to lines_.
    void cleanup() { logger().setSink({}); }

    void textForms() {
        Buff b("b1");
        b.belongTo = "10000037";
        b.source = BuffSource::selfConstellation;
        b.display = BuffDisplay::staticFilterChip;
        b.setDisplayParams(Json::parse(R"({"message": "Hi"})"));
        b.order = 2;
        QCOMPARE(
            b.toString(),
            std::string(
                "b1, 10000037, selfConstellation, staticFilterChip, [message], {message: Hi}, 2"));
        // A default record has an empty belongTo, custom source, none display, no parameters and
        // order 0.
        QCOMPARE(Buff("x").toString(), std::string("x, , custom, none, [], {}, 0"));
        QCOMPARE(toString(BuffSource::otherCharacter), std::string("BuffSource.otherCharacter"));
        QCOMPARE(toString(BuffDisplay::staticFilterChip),
                 std::string("BuffDisplay.staticFilterChip"));
        // Equality and hash follow the id alone: Buff("b1") matches b although every other field
        // differs.
        QVERIFY(Buff("b1") == b);
        QCOMPARE(std::hash<Buff>{}(Buff("b1")), std::hash<Buff>{}(b));
        QVERIFY(!(Buff("b2") == b));
    }

    void poolRegistersValidRecordsOnce() {
        // The mixed fixture holds a duplicate b1 and an invalid b2; both are logged with their
        // text form and left out of the pool.
        BuffPool::init(fixture("mixed"));
        QCOMPARE(ids(BuffPool::pool()), (std::vector<std::string>{"b1", "b3", "b4", "b5", "b6"}));
        // b2 names a message parameter but carries empty parameters, and it is rejected.
        QCOMPARE(errorLine("invalid buff: "),
                 std::string("invalid buff: b2, 10000037, selfConstellation, staticFilterChip, "
                             "[message], {}, 1"));
        QCOMPARE(errorLine("already registered buff: "),
                 std::string("already registered buff: b1, 10000023, selfConstellation, "
                             "staticFilterChip, [message], {message: Again}, 0"));
        // Bad records do not abort loading, so no load exception is logged for this file.
        QVERIFY(errorLine("load buffs exception: ").empty());

        const Buff& first = BuffPool::pool()[0];
        QCOMPARE(first.belongTo, std::string("10000037"));  // the first of the two b1 stays
        // A source that differs only in case is no member; an unknown display is none, and such
        // a record needs no parameters.
        const Buff& b4 = BuffPool::pool()[2];
        QVERIFY(b4.source == BuffSource::custom);
        QVERIFY(b4.display == BuffDisplay::none);
        QCOMPARE(BuffPool::pool()[3].toString(),
                 std::string("b5, 10000037, selfConstellation, none, [], {n: [1, 2.5]}, 2"));
    }

    void selfConstellationBuffsByOrder() {
        BuffPool::init(fixture("mixed"));
        // b3 (order 1), then b1 and b5 (order 2, pool order); b4 is of another source.
        QCOMPARE(ids(BuffPool::getSelfConstellationBuff("10000037")),
                 (std::vector<std::string>{"b3", "b1", "b5"}));
        // The second b1 named 10000023, but it was never registered, so that id has no buffs.
        QVERIFY(BuffPool::getSelfConstellationBuff("10000023").empty());
        QVERIFY(BuffPool::getSelfConstellationBuff("10000002").empty());
    }

    void malformedFileKeepsWhatWasReadAndReturns() {
        BuffPool::init(fixture("malformed"));
        // Records read before the parse failure stay in the pool.
        QCOMPARE(ids(BuffPool::pool()), std::vector<std::string>{"m1"});
        // The line carries detail beyond the bare prefix.
        QVERIFY(errorLine("load buffs exception: ").size() >
                std::string("load buffs exception: ").size());
    }

    // Each row is a directory; both leave the pool empty and log a load exception.
    void unreadableOrWrongShapedFilesAreLogged_data() {
        QTest::addColumn<QString>("dir");
        QTest::newRow("top level not an object") << fixture("not_object");
        QTest::newRow("no file") << fixture("absent");
    }
    void unreadableOrWrongShapedFilesAreLogged() {
        QFETCH(QString, dir);
        BuffPool::init(dir);
        QVERIFY(BuffPool::pool().empty());
        QVERIFY(!errorLine("load buffs exception: ").empty());
    }

    void shippedListHoldsGanyusFirstConstellation() {
        BuffPool::init(QStringLiteral(VEXMORA_SOURCE_DIR));
        const std::vector<Buff> ganyu = BuffPool::getSelfConstellationBuff("10000037");
        QCOMPARE(ids(ganyu), std::vector<std::string>{"40001"});
        QVERIFY(ganyu[0].display == BuffDisplay::staticFilterChip);
        // The shipped list must load without any log line at all, not just without errors.
        QVERIFY(lines_.empty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBuffs)
#include "test_buffs.moc"
