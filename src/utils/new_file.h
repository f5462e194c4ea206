#pragma once
// A file the program writes for the player to keep, beside one of its own: under a name that no
// file has yet, so nothing is ever replaced, and there whole or not at all.
#include <functional>

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include "utils/system_reason.h"

struct NewFileResult {
    enum class Failure {
        none,
        writing,      // it could not be created, written or synced: `reason` says why
        readingBack,  // it was written but did not read back as written
    };
    QString path;  // the file written; when it failed, the name it was tried under
    Failure failure = Failure::none;
    SystemReason reason;

    bool ok() const { return failure == Failure::none; }
};

// Writes `bytes` to `base` followed by "-yyyyMMdd-hhmmss" of `now` (then "-2", "-3" ... while
// that name is taken): the file is written under a temporary name of the program's beside it
// (prefsfiles::temporaryTemplate(base)), synced to the disk and read back, and only then given
// its name, which never replaces a file. So a file under that name is always whole: a write
// killed on its way leaves only the marked temporary file, which the start removes. When any step
// fails, the temporary file is removed again (it is this write's own).
NewFileResult writeNewFile(const QString& base, const QDateTime& now, const QByteArray& bytes);

// A text made piece by piece: `pieces` gives each piece in order to `put` (which returns false
// to stop it) and returns false when the text cannot be made.
using NewFilePieces = std::function<bool(const std::function<bool(QByteArrayView piece)>& put)>;
// The same for a text too large to be made whole: `pieces` runs twice, for the file and for what
// it must read back as, and gives the same pieces each time. A text that cannot be made is a
// failure to read back: the file is removed.
NewFileResult writeNewFile(const QString& base, const QDateTime& now, const NewFilePieces& pieces);
