#include "utils/card_file.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include "utils/logging.h"

namespace {
bool keptInName(char32_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '-';
}

CardSaveResult failed(const QString& reason) {
    logger().error(QStringLiteral("card not saved: ") + reason);
    return {false, {}, reason};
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
    if (folder.isEmpty()) return failed(QStringLiteral("no Downloads folder is known"));
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return failed(QStringLiteral("cannot create the folder ") +
                      QDir::toNativeSeparators(folder));

    const QDir dir(folder);
    const QString root = QDir::cleanPath(dir.absolutePath());
    const QString path = QDir::cleanPath(dir.absoluteFilePath(
        cardFileName(character, env.now ? env.now() : QDateTime::currentDateTime())));
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    if (!path.startsWith(prefix) || path.indexOf(u'/', prefix.size()) >= 0)
        return failed(QStringLiteral("the file name leaves the Downloads folder"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
    if (file.write(png) != png.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    }
    if (!file.commit())
        return failed(QDir::toNativeSeparators(path) + QStringLiteral(": ") + file.errorString());
    logger().info(QStringLiteral("card saved: ") + QDir::toNativeSeparators(path));
    return {true, path, {}};
}
