#pragma once
// One instance of the program hard at work on a preference store that another one shares: as
// fast as it can, it saves a build, autosaves, and deletes the oldest build it saved once it
// has a few, and keeps what became of every write. Its list stays far below the length at which
// a save cuts it.
#include <chrono>

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "utils/preferences.h"
#include "utils/saved_builds.h"

struct ChurnRecord {
    int writes = 0;
    QStringList saved;    // every build whose save succeeded
    QStringList deleted;  // of those, every one whose delete succeeded
    QStringList failed;   // what every failed write said
};

inline ChurnRecord churnStore(const QString& file, const QString& tag,
                              std::chrono::milliseconds duration) {
    Preferences store(file);
    ChurnRecord record;
    QStringList mine;  // saved and not deleted yet, oldest first
    PreferencesWriteError error;
    const auto failed = [&record, &error] {
        if (!error.isEmpty()) record.failed << error.logText();
    };
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < duration.count(); ++n) {
        const QString build = QStringLiteral(R"({"by":"%1","n":%2})").arg(tag).arg(n);
        ++record.writes;
        error = saveBuildRecord(store, build);
        if (error.isEmpty()) {
            record.saved << build;
            mine << build;
        }
        failed();
        ++record.writes;
        error = store.setText(QStringLiteral("savedstate"), build);
        failed();
        // By its place in the list as it stands. When the other one changed the list between the
        // look and the delete, nothing is deleted and it is looked up again: moving on would let
        // the list grow until a save cuts it.
        while (mine.size() > 4) {
            const int index = store.textList(QStringLiteral("items"))
                                  .value_or(QStringList{})
                                  .indexOf(mine.front());
            if (index < 0) {
                record.failed << QStringLiteral("a saved build went missing: ") + mine.front();
                mine.removeFirst();
                continue;
            }
            ++record.writes;
            error = {};
            if (deleteSavedBuild(store, index, mine.front(), &error)) {
                record.deleted << mine.front();
                mine.removeFirst();
            } else if (!error.isEmpty()) {
                failed();
                break;
            }
        }
    }
    return record;
}
