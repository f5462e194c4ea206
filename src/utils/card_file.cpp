#include "utils/card_file.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/logging.h"
#include "utils/translator.h"

namespace {
// Saves of one character within one second before the names run out.
constexpr int kMaxCardNamesTried = 1000;

bool keptInName(char32_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-';
}

CardSaveResult failed(CardSaveStep step, const QString& place, const SystemReason& reason,
                      const QString& logged) {
    logger().error(QStringLiteral("card not saved: ") + logged);
    return {false, place, step, reason};
}
}  // namespace

CardFileEnv& cardFileEnv() {
    static CardFileEnv env{
        [] { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); },
        [] { return QDateTime::currentDateTime(); }};
    return env;
}

QString cardFileName(std::string_view character, const QDateTime& localTime) {
    // The id names a file: whatever a build record put there, it stays one plain name.
    QString name;
    const QString id = QString::fromUtf8(character.data(), qsizetype(character.size()));
    for (char32_t ch : id.toUcs4()) name += keptInName(ch) ? QChar(ch) : QChar(u'_');
    return name + localTime.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".png");
}

CardSaveResult saveCardFile(const QByteArray& png, std::string_view character) {
    const CardFileEnv& env = cardFileEnv();
    const QString folder = env.downloadsFolder ? env.downloadsFolder() : QString();
    if (folder.isEmpty())
        return failed(CardSaveStep::noDownloadsFolder, {}, {},
                      QStringLiteral("no Downloads folder is known"));
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (!QDir(folder).exists()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), ec);
        if (ec || !QDir(folder).exists()) {
            const SystemReason reason = SystemReason::of(ec);
            return failed(CardSaveStep::creatingFolder, shownFolder, reason,
                          QStringLiteral("cannot create the folder ") + shownFolder + ": " +
                              reason.logText());
        }
    }

    const QDir dir(folder);
    const QString root = QDir::cleanPath(dir.absolutePath());
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    const QString name =
        cardFileName(character, env.now ? env.now() : QDateTime::currentDateTime());

    // A card saved in the same second as an earlier one of the same character (a second tap, a
    // changed note, another window) takes the next free name, "...-2.png", and the earlier file
    // stays. The name is claimed by creating it exclusively, so two windows saving at once never
    // claim the same one; the picture then replaces only that empty claim.
    QString path;
    QString shownPath;
    for (int n = 1;; ++n) {
        QString candidate = name;
        if (n > 1) candidate.insert(name.size() - 4, u'-' + QString::number(n));
        path = QDir::cleanPath(dir.absoluteFilePath(candidate));
        if (!path.startsWith(prefix) || path.indexOf(u'/', prefix.size()) >= 0)
            return failed(CardSaveStep::namingFile, shownFolder, {},
                          QStringLiteral("the file name leaves the Downloads folder"));
        shownPath = QDir::toNativeSeparators(path);
        QFile claim(path);
        if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) break;
        const QFileInfo taken(path);
        if ((!taken.exists() && !taken.isSymLink()) || n == kMaxCardNamesTried) {
            const SystemReason reason = SystemReason::of(claim);
            return failed(CardSaveStep::writingFile, shownPath, reason,
                          shownPath + QStringLiteral(": ") + reason.logText());
        }
    }

    QSaveFile file(path);
    const auto cannotWrite = [&] {
        const SystemReason reason = SystemReason::of(file);
        const CardSaveResult result = failed(CardSaveStep::writingFile, shownPath, reason,
                                             shownPath + QStringLiteral(": ") + reason.logText());
        file.cancelWriting();
        QFile::remove(path);  // the empty claim; nothing of the player's
        return result;
    };
    // Unbuffered: a picture smaller than the device's buffer would reach the disk only at the
    // commit, whose flush takes a short write for a whole one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return cannotWrite();
    // A disk that fills up takes part of the bytes without an error; only the next write says
    // why (then Qt keeps the system's reason), so the write goes on until all are written or one
    // fails.
    qint64 written = 0;
    while (written < png.size()) {
        const qint64 n = file.write(png.constData() + written, png.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != png.size()) return cannotWrite();
    if (!file.commit()) return cannotWrite();
    logger().info(QStringLiteral("card saved: ") + shownPath);
    return {true, path, CardSaveStep::none, {}};
}

QString cardSaveFailureText(const CardSaveResult& r) {
    switch (r.failed) {
        case CardSaveStep::none:
            return {};
        case CardSaveStep::encoding:
            return translate("Error: the card was not saved: the picture could not be made");
        case CardSaveStep::noDownloadsFolder:
            return translate("Error: the card was not saved: no Downloads folder is known");
        case CardSaveStep::creatingFolder:
            return translate("Error: the card was not saved: the folder %1 cannot be created (%2)")
                .arg(r.path, r.reason.text());
        case CardSaveStep::namingFile:
            return translate("Error: the card was not saved: its file name would leave %1")
                .arg(r.path);
        case CardSaveStep::writingFile:
            return translate("Error: the card was not saved: %1 cannot be written (%2)")
                .arg(r.path, r.reason.text());
    }
    return {};
}
