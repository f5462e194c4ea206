// A write of the preference store killed on its way, the way a crash ends one. Run as a child
// process by the preferences test, it dies where it is told to and leaves on the disk what such a
// write leaves: the temporary file, the lock it held, the locks QSettings holds while it writes.
//
//   prefs-killed-write STORE empty|cut|whole [LOCK...]
//
// empty: killed before anything was written to the temporary file; cut: killed while it was
// being written (it ends in mid-line); whole: killed after it was written and checked, before it
// replaced the store. Each LOCK is a lock file this process holds when it dies.
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QStringList>

#include "utils/preferences.h"

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {
[[noreturn]] void die() {
#if defined(Q_OS_UNIX)
    ::kill(::getpid(), SIGKILL);
#endif
    std::_Exit(9);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return 2;
    const QString how = args[2];
    std::vector<std::unique_ptr<QLockFile>> held;
    for (const QString& path : args.mid(3)) {
        held.push_back(std::make_unique<QLockFile>(path));
        if (!held.back()->tryLock(0)) return 3;
    }
    Preferences store(args[1]);
    store.setWriteHookForTesting([&how](const QString& temporary) {
        // QSettings holds a lock beside the file while it writes it.
        QLockFile writing(temporary + QStringLiteral(".lock"));
        writing.tryLock(0);
        QFile file(temporary);
        if (how != QLatin1String("whole")) {
            if (!file.open(QIODevice::ReadWrite)) std::_Exit(4);
            const QByteArray text = file.readAll();
            // Inside the quoted build record: the line is visibly cut off.
            const qsizetype at = how == QLatin1String("cut") ? text.indexOf("savedstate=") + 40 : 0;
            if (at < 40 && how == QLatin1String("cut")) std::_Exit(5);
            file.resize(at);
            file.close();
        }
        die();
    });
    store.setText(QStringLiteral("savedstate"),
                  QStringLiteral(R"({"character":"10000052","level":90,"weapon":"killed"})"));
    return 6;  // the write was not killed
}
