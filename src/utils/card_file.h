#pragma once
// Saving the damage card's picture: a PNG in the user's Downloads folder named by the current
// character and the local time ("10000037" "20240305070809" ".png"), written whole or not at all.
#include <functional>
#include <string_view>

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Where and when: the Downloads folder and the clock. Tests replace both.
struct CardFileEnv {
    std::function<QString()> downloadsFolder;  // default: the platform's Downloads folder
    std::function<QDateTime()> now;            // default: the local time
};
CardFileEnv& cardFileEnv();

// The file name: the character id with anything but [A-Za-z0-9_-] turned into "_", the time as
// yyyyMMddHHmmss, and ".png".
QString cardFileName(std::string_view character, const QDateTime& localTime);

struct CardSaveResult {
    bool ok = false;
    QString path;   // the file written
    QString error;  // why nothing was written
};

// Writes the bytes as the card file of `character` at the clock's time, replacing a file of that
// name only once the new one is complete; a failure leaves any earlier file as it was.
CardSaveResult saveCardFile(const QByteArray& png, std::string_view character);
