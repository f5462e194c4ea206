// Another instance of the program on a preference store, run as a child process by the
// preferences test:
//
//   prefs-other-instance churn STORE TAG MILLISECONDS
//     saves, autosaves and deletes builds on STORE for that long (see prefs_churn.h), then prints
//     one line per write that mattered: "saved BUILD", "deleted BUILD", "failed WHY", and
//     "writes N". Its error lines go to the standard error.
//   prefs-other-instance hold LOCK...
//     holds the lock files, prints "held", and lets go when its standard input closes.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLockFile>
#include <QStringList>

#include "support/prefs_churn.h"
#include "utils/logging.h"

namespace {
void print(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("hold")) {
        std::vector<std::unique_ptr<QLockFile>> held;
        for (const QString& path : args.mid(2)) {
            held.push_back(std::make_unique<QLockFile>(path));
            if (!held.back()->tryLock(0)) return 3;
        }
        print(QStringLiteral("held"));
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        return 0;
    }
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
