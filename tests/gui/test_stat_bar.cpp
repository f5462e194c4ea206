// The labelled stat bar of healing and shield rows.
#include <QtTest>

#include "gui/stat_bar.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/stat_bar.h"

class TestStatBar : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from reset program state, so a damage scale or delay setting from an
    // earlier row does not carry over.
    void init() { resetProgramState(); }

    // Rows follow width = value × scale / 500, e.g. 5000 × 10 / 500 = 100 and 50 × 10 / 500 = 1.
    void widthFollowsValueAndScale_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("width");
        QTest::newRow("5000 at 10") << 5000.0 << 10 << 100.0;
        QTest::newRow("5000 at 5") << 5000.0 << 5 << 50.0;
        QTest::newRow("50 at 10 is one pixel") << 50.0 << 10 << 1.0;
        QTest::newRow("zero") << 0.0 << 10 << 0.0;
        QTest::newRow("scale 1") << 5000.0 << 1 << 10.0;
    }
    void widthFollowsValueAndScale() {
        QFETCH(double, value);
        QFETCH(int, scale);
        QFETCH(double, width);
        QCOMPARE(statBarWidth(value, scale), width);
        // The bar takes its scale from global state, so the scale is set before the bar is built
        // for its width to match the free function's.
        GlobalState::instance().setDmgScale(scale);
        // Shortened delays go with comparing the built bar's width at once, with no polling.
        delays() = Delays::shortened();
        std::unique_ptr<StatBar> bar(buildstatbarwithstat("Shield", Qt::red, value));
        QCOMPARE(bar->barWidth(), width);
        QCOMPARE(bar->labelText(), QString("Shield"));
    }

    void newValueAnimates() {
        // Default delays keep the animation, so each new width is reached only over time and is
        // polled for with QTRY.
        delays() = Delays();
        StatBar bar;
        bar.setStat("Heal", Qt::green, 5000);
        QTRY_COMPARE(bar.barWidth(), 100.0);
        bar.setStat("Heal", Qt::green, 10000);
        // The target is already the new length while the drawn width is still moving towards it.
        QCOMPARE(bar.targetWidth(), 200.0);
        QVERIFY(bar.barWidth() < 200.0);  // starts from the old length
        QTRY_COMPARE_WITH_TIMEOUT(bar.barWidth(), 200.0, 2000);
    }
};

QTEST_MAIN(TestStatBar)
#include "test_stat_bar.moc"
