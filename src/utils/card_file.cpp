#include "utils/card_file.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/logging.h"
#include "utils/translator.h"

namespace {
bool keptInName(char32_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-';
}

// The reasons that a player can act on, in the interface language; any other stays the system's
// own text.
QString reasonText(std::errc e) {
    switch (e) {
        case std::errc::permission_denied:
        case std::errc::operation_not_permitted:
            return translate("permission denied");
        case std::errc::no_space_on_device:
            return translate("the disk is full");
        case std::errc::read_only_file_system:
            return translate("the disk is read-only");
        case std::errc::not_a_directory:
        case std::errc::file_exists:
            return translate("a file stands where a folder should be");
        default:
            return {};
    }
}

CardSaveResult failed(CardSaveStep step, const QString& place, const QString& reason,
                      const QString& logged) {
    logger().error(QStringLiteral("card not saved: ") + logged);
    return {false, place, step, reason};
}

// A file that could not be written: a full disk in the interface language, else Qt's text with
// the system's reason, unless it has none.
QString fileReason(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError) return translate("the disk is full");
    const QString text = file.errorString();
    if (!text.isEmpty() && text != QLatin1String("Unknown error")) return text;
    return translate("the system gave no reason");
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
            const QString system = ec ? QString::fromLocal8Bit(ec.message()) : QString();
            const std::error_condition condition = ec.default_error_condition();
            QString reason = ec && condition.category() == std::generic_category()
                                 ? reasonText(static_cast<std::errc>(condition.value()))
                                 : QString();
            if (reason.isEmpty()) reason = system;
            if (reason.isEmpty()) reason = translate("the system gave no reason");
            return failed(CardSaveStep::creatingFolder, shownFolder, reason,
                          QStringLiteral("cannot create the folder ") + shownFolder + ": " + system);
        }
    }

    const QDir dir(folder);
    const QString root = QDir::cleanPath(dir.absolutePath());
    const QString path = QDir::cleanPath(dir.absoluteFilePath(
        cardFileName(character, env.now ? env.now() : QDateTime::currentDateTime())));
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!path.startsWith(prefix) || path.indexOf(u'/', prefix.size()) >= 0)
        return failed(CardSaveStep::namingFile, shownFolder, {},
                      QStringLiteral("the file name leaves the Downloads folder"));

    const QString shownPath = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    const auto cannotWrite = [&](const QString& reason, const QString& system) {
        return failed(CardSaveStep::writingFile, shownPath, reason,
                      shownPath + QStringLiteral(": ") + system);
    };
    if (!file.open(QIODevice::WriteOnly)) return cannotWrite(fileReason(file), file.errorString());
    // A disk that fills up takes part of the bytes without an error; only the next write says
    // why (then Qt keeps the system's reason), so the write goes on until all are written or one
    // fails.
    qint64 written = 0;
    while (written < png.size()) {
        const qint64 n = file.write(png.constData() + written, png.size() - written);
        if (n <= 0) break;
        written += n;
    }
    if (written != png.size()) {
        const QString reason = fileReason(file), system = file.errorString();
        file.cancelWriting();
        return cannotWrite(reason, system);
    }
    if (!file.commit()) return cannotWrite(fileReason(file), file.errorString());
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
                .arg(r.path, r.reason);
        case CardSaveStep::namingFile:
            return translate("Error: the card was not saved: its file name would leave %1")
                .arg(r.path);
        case CardSaveStep::writingFile:
            return translate("Error: the card was not saved: %1 cannot be written (%2)")
                .arg(r.path, r.reason);
    }
    return {};
}
