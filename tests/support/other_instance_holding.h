#pragma once
// Another instance of the program, in a process of its own (prefs-other-instance), holding lock
// files as a live instance holds them: the kernel's lock on each open file, which it lets go when
// it is destroyed (or killed).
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
