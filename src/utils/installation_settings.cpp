#include "utils/installation_settings.h"

#include <QRegularExpression>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "utils/logging.h"

namespace {
QString read(const QSettings& s, const char* key) { return s.value(QLatin1String(key)).toString().trimmed(); }
}  // namespace

InstallationSettings::InstallationSettings(const QString& filePath) : filePath_(filePath) {
    if (!QFileInfo(filePath).isFile()) {
        logger().info("installation settings not found: " + filePath.toStdString());
        return;
    }
    const QSettings s(filePath, QSettings::IniFormat);
    contentServer_ = read(s, "hosts/content_server");
    profileService_ = read(s, "hosts/profile_service");
    profileMirror_ = read(s, "hosts/profile_mirror");
    ratingService_ = read(s, "hosts/rating_service");
    hitCounter_ = read(s, "hosts/hit_counter");
    imageHostChina_ = read(s, "hosts/image_host_china");
    imageHostInternational_ = read(s, "hosts/image_host_international");
    siteHostName_ = read(s, "sites/site_host_name");
    siteHome_ = read(s, "sites/site_home");
    siteBuildPage_ = read(s, "sites/site_build_page");
    siblingToolSite_ = read(s, "sites/sibling_tool_site");
    contentToken_ = read(s, "secrets/content_token");
    accessCode_ = read(s, "secrets/access_code");
}

QString InstallationSettings::defaultFilePath() {
    const QString env = qEnvironmentVariable("VEXMORA_CONFIG");
    if (!env.isEmpty()) return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vexmora.ini"));
}

QString InstallationSettings::value(const QString& groupAndKey) const {
    if (!QFileInfo(filePath_).isFile()) return {};
    return QSettings(filePath_, QSettings::IniFormat).value(groupAndKey).toString().trimmed();
}

namespace {
std::optional<InstallationSettings>& slot() {
    static std::optional<InstallationSettings> s;
    return s;
}
}  // namespace

const InstallationSettings& installationSettings() {
    auto& s = slot();
    if (!s) s.emplace(InstallationSettings::defaultFilePath());
    return *s;
}

void installInstallationSettings(const InstallationSettings& settings) { slot() = settings; }

QString InstallationSettings::withoutSecrets(const QString& text) const {
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString& secret : {contentToken_, accessCode_})
        if (!secret.isEmpty() && compact == secret)
            return QStringLiteral("(a secret of the installation)");
    if (contentToken_.isEmpty() || !compact.contains(contentToken_)) return text;
    // The token inside a longer text, perhaps broken by blanks: the text is not logged.
    return QStringLiteral("(a text holding the content server's token)");
}
