// The swipe-sequence detector: single lines and whole sequences, fed movement by movement.
#include <QtTest>

#include "gestures/swipe_sequence.h"

namespace {
// `total` split into `n` equal movements, as a pointer would report them.
QList<QPointF> steps(double dx, double dy, int n) { return QList<QPointF>(n, QPointF(dx / n, dy / n)); }

// Any letter other than 'L', 'U' or 'D' gives right, so 'R' works, and so does any mistyped letter
// in a row's text.
SwipeDirection direction(QChar c) {
    switch (c.toLatin1()) {
    case 'L': return SwipeDirection::left;
    case 'U': return SwipeDirection::up;
    case 'D': return SwipeDirection::down;
    default: return SwipeDirection::right;
    }
}
}  // namespace

class TestGestures : public QObject {
    Q_OBJECT
private slots:
    // Each row feeds one GestureLine its movements in order and states the three flags expected
    // afterwards. Read together, the rows say: a line starts once at least 25 has gathered in its
    // own direction, completes only above 100, and fails once sideways drift reaches 40 in either
    // sign after the start.
    void line_data() {
        QTest::addColumn<QChar>("dir");
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("failed");
        QTest::newRow("24 right does not start") << QChar('R') << QList<QPointF>{{24, 0}} << false << false << false;
        // 24 alone stays below the start, and the extra 1 reaches 25, so movement gathers across
        // updates before the start.
        QTest::newRow("25 right starts") << QChar('R') << QList<QPointF>{{24, 0}, {1, 0}} << true << false << false;
        // The starting movement counts again: 25 then 75 gathers exactly 100, not more.
        QTest::newRow("exactly 100 is not complete")
            << QChar('R') << QList<QPointF>{{25, 0}, {75, 0}} << true << false << false;
        // Traced: 25 starts the line, 25 + 75 = 100 is not yet complete, and the extra 1 makes
        // 101, so completion needs strictly more than 100.
        QTest::newRow("101 completes") << QChar('R') << QList<QPointF>{{25, 0}, {75, 0}, {1, 0}} << true << true << false;
        // Movement against the line's direction never starts it, however large it is.
        QTest::newRow("left away from it never starts")
            << QChar('R') << QList<QPointF>{{-200, 0}} << false << false << false;
        // Drift gathers across updates: 39 stays, and the next row's extra 1 reaches 40 and fails.
        QTest::newRow("drift 39 down stays") << QChar('R') << QList<QPointF>{{30, 0}, {0, 39}} << true << false << false;
        QTest::newRow("drift 40 down fails") << QChar('R') << QList<QPointF>{{30, 0}, {0, 39}, {0, 1}} << true << false << true;
        // Upward drift is measured by its size, so -40 fails just as +40 does.
        QTest::newRow("drift 40 up fails") << QChar('R') << QList<QPointF>{{30, 0}, {0, -40}} << true << false << true;
        // The 60 of drift comes before the 25 that starts the line, so it is not held against the
        // line.
        QTest::newRow("drift before the start does not count")
            << QChar('R') << QList<QPointF>{{0, 60}, {25, 0}} << true << false << false;
        // The drift returns to zero (+45 then -45) and the line then moves 200 right, yet it stays
        // failed and never completes, so failure is final until a reset.
        QTest::newRow("failed stays failed and never completes")
            << QChar('R') << QList<QPointF>{{30, 0}, {0, 45}, {0, -45}, {200, 0}} << true << false << true;
        // Completed and failed are not exclusive: 30 + 80 = 110 completes the line, and the later
        // 40 of drift still fails it.
        QTest::newRow("completed can still fail")
            << QChar('R') << QList<QPointF>{{30, 0}, {80, 0}, {0, 40}} << true << true << true;
        // A left line measures negative x: -25 starts it and -25 - 76 = -101 completes it.
        QTest::newRow("left -25 starts, -101 completes")
            << QChar('L') << QList<QPointF>{{-25, 0}, {-76, 0}} << true << true << false;
        QTest::newRow("up uses y") << QChar('U') << QList<QPointF>{{0, -25}, {0, -80}} << true << true << false;
        // For a vertical line the drift is measured on x.
        QTest::newRow("down fails on x drift") << QChar('D') << QList<QPointF>{{0, 25}, {-40, 0}} << true << false << true;
    }
    void line() {
        QFETCH(QChar, dir);
        QFETCH(QList<QPointF>, moves);
        GestureLine l(direction(dir));
        for (const QPointF& m : moves) l.update(m.x(), m.y());
        QTEST(l.isStarted(), "started");
        QTEST(l.isCompleted(), "completed");
        QTEST(l.isFailed(), "failed");
    }

    // The line is driven to both completed and failed, so the check shows reset clears both flags
    // and the gathered coordinates together.
    void resetClearsEverything() {
        GestureLine l(SwipeDirection::right);
        l.update(30, 0);
        l.update(100, 0);
        l.update(0, 50);
        l.reset();
        QVERIFY(!l.isStarted() && !l.isCompleted() && !l.isFailed());
        QCOMPARE(l.gestureX(), 0.0);
        QCOMPARE(l.gestureY(), 0.0);
    }

    // Each completed report from panUpdate adds 'c' and a lifted report from panEnd adds 'l', so
    // the text records every report in the order it came.
    void sequence_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QList<QPointF>>("moves");
        QTest::addColumn<QString>("reports");  // c = completed, l = lifted, one letter per report

        // steps(150, 0, 15) gives fifteen movements of 10 each, as a pointer reports them.
        const auto right150 = steps(150, 0, 15);
        const auto left150 = steps(-150, 0, 15);
        // The whole sequence completes once, during the left movements, and panEnd then reports
        // nothing, because a completed sequence is not also lifted.
        QTest::newRow("right then left reports once") << "RL" << right150 + left150 << "c";
        // The sideways totals are 20 during the right line and 15 during the left, so each line's
        // drift stays under 40.
        QTest::newRow("within a band under 40")
            << "RL" << steps(150, 20, 15) + steps(-150, 15, 15) << "c";
        QTest::newRow("right then lift") << "RL" << right150 << "l";
        // The first line never starts, yet panEnd still reports lifted, so lifted does not need
        // any line to have started.
        QTest::newRow("starting leftwards") << "RL" << left150 << "l";
        // Four movements of 10 give 40 of drift after the first line completes and before the
        // second starts. That abandons the pan, so neither a completion nor a lift is reported.
        QTest::newRow("drift of 40 between the lines abandons")
            << "RL" << right150 + steps(0, 40, 4) + left150 << "";
        // Three movements of 13 give 39, one short of abandoning.
        QTest::newRow("drift of 39 between the lines does not")
            << "RL" << right150 + steps(0, 39, 3) + left150 << "c";
        // A one-line sequence reports as its only line completes, and the further 300 adds no
        // second report.
        QTest::newRow("one line reports on completion") << "R" << steps(120, 0, 12) + steps(300, 0, 3) << "c";
        // The two -30 movements start the second line, the 50 of drift fails it, and the later
        // left movements cannot complete it, so only the lift is reported.
        QTest::newRow("a failed second line cannot complete, lifting reports")
            << "RL" << right150 + steps(-60, 0, 2) + steps(0, 50, 5) + left150 << "l";
        // After completion, a further right line gives no second report.
        QTest::newRow("right, left, right again reports once") << "RL" << right150 + left150 + right150 << "c";
        // panStart followed directly by panEnd still counts as a lift.
        QTest::newRow("no movement at all") << "RL" << QList<QPointF>{} << "l";
    }
    // The sequence is built from the row's letters in order, and panStart must come before any
    // update, or the updates are ignored.
    void sequence() {
        QFETCH(QString, lines);
        QFETCH(QList<QPointF>, moves);
        std::vector<GestureLine> seq;
        for (QChar c : lines) seq.emplace_back(direction(c));
        SwipeSequence s(std::move(seq));
        QString got;
        s.panStart();
        for (const QPointF& m : moves)
            if (s.panUpdate(m.x(), m.y()) == SwipeSequence::Report::completed) got += 'c';
        if (s.panEnd() == SwipeSequence::Report::lifted) got += 'l';
        QTEST(got, "reports");
    }

    // Without panStart, even a movement that would complete the line reports none, and so does
    // panEnd.
    void updatesBeforeAStartAreIgnored() {
        SwipeSequence s({GestureLine(SwipeDirection::right)});
        QCOMPARE(s.panUpdate(500, 0), SwipeSequence::Report::none);
        QCOMPARE(s.panEnd(), SwipeSequence::Report::none);
    }

    void eachPanStartsAfresh() {
        SwipeSequence s({GestureLine(SwipeDirection::right), GestureLine(SwipeDirection::left)});
        s.panStart();
        for (const QPointF& m : steps(150, 0, 15)) s.panUpdate(m.x(), m.y());
        s.panEnd();
        s.panStart();
        QCOMPARE(s.currentIndex(), std::size_t(0));
        SwipeSequence::Report last = SwipeSequence::Report::none;
        for (const QPointF& m : steps(-150, 0, 15)) last = s.panUpdate(m.x(), m.y());
        QCOMPARE(last, SwipeSequence::Report::none);  // a left line alone is not the sequence
        QCOMPARE(s.panEnd(), SwipeSequence::Report::lifted);
    }
};

QTEST_GUILESS_MAIN(TestGestures)
#include "test_gestures.moc"
