#pragma once
// Saving the damage card's picture: a PNG in the user's Downloads folder named by the current
// character and the local time ("10000037" "20240305070809" ".png"), written whole or not at all.
#include <functional>
#include <string_view>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "utils/system_reason.h"

// Where and when: the Downloads folder and the clock. Tests replace both.
struct CardFileEnv {
    std::function<QString()> downloadsFolder;  // default: the platform's Downloads folder
    std::function<QDateTime()> now;            // default: the local time
};
CardFileEnv& cardFileEnv();

// The file name: the character id with anything but [A-Za-z0-9_-] turned into "_", the time as
// yyyyMMddHHmmss, and ".png".
QString cardFileName(std::string_view character, const QDateTime& localTime);

// The step of a save that failed.
enum class CardSaveStep {
    none,
    encoding,            // the picture did not become PNG bytes
    noDownloadsFolder,   // the platform knows no Downloads folder
    creatingFolder,      // the Downloads folder is missing and cannot be made
    namingFile,          // the file name would leave the folder
    writingFile,         // the file cannot be opened, written or put in place
};

struct CardSaveResult {
    bool ok = false;
    QString path;    // the file written; on a failure the folder or file that failed
    CardSaveStep failed = CardSaveStep::none;
    SystemReason reason;  // why the system refused the step that failed
};

// Writes the bytes as the card file of `character` at the clock's time, whole or not at all. An
// earlier file of that name is never replaced: the card takes the next free name ("...-2.png",
// "...-3.png"). A failure leaves the folder as it was and is logged.
CardSaveResult saveCardFile(const QByteArray& png, std::string_view character);

// What the player reads when a save failed: the step and the folder or file in the interface
// language, with the reason.
QString cardSaveFailureText(const CardSaveResult& result);
