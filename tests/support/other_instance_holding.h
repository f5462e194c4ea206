#pragma once
// Another instance of the program, in a process of its own (prefs-other-instance), holding lock
// files. A lock held in the test's own process would be taken for one left by an earlier process
// of the same number, which the store takes over.
#include <QProcess>
#include <QStringList>

// Holds `locks` until destroyed; `holding` tells whether it took them all.
struct OtherInstanceHolding {
    QProcess child;
    bool holding = false;
    explicit OtherInstanceHolding(const QStringList& locks) {
        child.start(QStringLiteral(PREFS_OTHER_INSTANCE), QStringList{"hold"} + locks);
        holding = child.waitForReadyRead(30000) && child.readLine().trimmed() == "held";
    }
    ~OtherInstanceHolding() {
        child.closeWriteChannel();
        if (child.waitForFinished(30000)) return;
        child.kill();
        child.waitForFinished();
    }
};
