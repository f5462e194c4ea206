// Widgets hear about build-state changes through one coalesced signal per event-loop turn.
#include <QSignalSpy>
#include <QtTest>

#include "gui/state_notifier.h"
#include "support/state_reset.h"

class TestStateNotifier : public QObject {
    Q_OBJECT
  private slots:
    void init() { resetProgramState(); }

    void manyNotificationsGiveOneSignalPerTurn() {
        StateNotifier notifier;
        QSignalSpy spy(&notifier, &StateNotifier::changed);
        GlobalState& gs = GlobalState::instance();
        gs.setLevel(90);
        gs.setNatkLv(9);
        gs.updateBuff();
        QCOMPARE(spy.count(), 0);  // never inside the notification itself
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        gs.updateBuff();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 2);
    }

    void aDestroyedAdapterStopsListening() {
        GlobalState& gs = GlobalState::instance();
        {
            StateNotifier gone;
            gs.updateBuff();  // a signal is pending when the adapter goes away
        }
        StateNotifier live;
        QSignalSpy spy(&live, &StateNotifier::changed);
        gs.updateBuff();
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestStateNotifier)
#include "test_state_notifier.moc"
