// Another instance of the program on a preference store, run as a child process by the
// preferences tests:
//
//   prefs-other-instance churn STORE TAG MILLISECONDS
//     saves, autosaves and deletes builds on STORE for that long (see prefs_churn.h), then prints
//     one line per write that mattered: "saved BUILD", "deleted BUILD", "failed WHY", and
//     "writes N". Its error lines go to the standard error.
//   prefs-other-instance hold LOCK...
//     holds the lock files as a live instance does (the kernel's lock on the open file; one
//     that is empty gets an owner's text), prints "held", and lets go when its standard input
//     closes.
//   prefs-other-instance cut STORE
//     the start's cut of STORE's saved builds, killed (SIGKILL) as soon as the file that keeps
//     what it cuts has a megabyte written; exits 6 when the cut ended before that.
//   prefs-other-instance cut-slowly STORE MILLISECONDS
//     the start's cut of STORE's saved builds as an instance makes it, waiting for the store as
//     long as it takes; once it writes the cut list it prints "cutting" and keeps the store's
//     lock that long more. Then prints "cut N" (the entries it took out) and, when the list
//     could not be cut, "failed WHY".
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include "support/prefs_churn.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/saved_builds.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
void print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}

int hold(const QStringList& paths) {
    std::vector<int> held;
    for (const QString& path : paths) {
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return 3;
        if (::lseek(fd, 0, SEEK_END) == 0) {
            const QByteArray text = QByteArray::number(QCoreApplication::applicationPid()) +
                                    "\nprefs-other-instance\n" +
                                    QSysInfo::machineHostName().toUtf8() + '\n';
            if (::write(fd, text.constData(), std::size_t(text.size())) != text.size()) return 3;
        }
        held.push_back(fd);
    }
    print(QStringLiteral("held"));
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

int cutKilled(const QString& store) {
    const QFileInfo info(store);
    std::thread([folder = info.absolutePath(), name = info.fileName()] {
        const QStringList filter{name + QStringLiteral(".saved-builds.vexmora-write~*")};
        for (;;) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(filter, QDir::Files))
                if (file.size() >= (1 << 20)) ::kill(::getpid(), SIGKILL);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }).detach();
    Preferences prefs(store);
    trimStoredSavedBuilds(prefs);
    return 6;
}

int cutSlowly(const QString& store, int milliseconds) {
    Preferences prefs(store, std::chrono::minutes(2));
    prefs.setWriteHookForTesting([milliseconds](const QString&) {
        print(QStringLiteral("cutting"));
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    });
    const SavedBuildsCut cut = trimStoredSavedBuilds(prefs);
    print(QStringLiteral("cut %1").arg(cut.cut));
    if (!cut.writeError.isEmpty()) print(QStringLiteral("failed ") + cut.writeError.logText());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("hold")) return hold(args.mid(2));
    if (args.size() == 3 && args[1] == QLatin1String("cut")) return cutKilled(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("cut-slowly"))
        return cutSlowly(args[2], args[3].toInt());
    if (args.size() != 5 || args[1] != QLatin1String("churn")) return 2;
    logger().setSink([](std::string_view line) {
        if (line.find("[ERROR]") != std::string_view::npos)
            std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    });
    const ChurnRecord record =
        churnStore(args[2], args[3], std::chrono::milliseconds(args[4].toLongLong()));
    for (const QString& build : record.saved) print(QStringLiteral("saved ") + build);
    for (const QString& build : record.deleted) print(QStringLiteral("deleted ") + build);
    for (const QString& why : record.failed) print(QStringLiteral("failed ") + why);
    print(QStringLiteral("writes %1").arg(record.writes));
    return 0;
}
