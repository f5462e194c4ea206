/*
 * Reads the installation's settings file into fields once, and keeps one program-wide copy whose
 * content token becomes the log's secret. The constructor reads each key trimmed, address() picks
 * a field by service, and value() reads the file again on each call. installationSettings() builds
 * the copy from defaultFilePath() on its first call, and installInstallationSettings() replaces
 * it.
 */
#include "utils/installation_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <optional>

#include "utils/log_secrets.h"
#include "utils/logging.h"

namespace {
// A missing key gives an invalid QVariant, whose text is empty, so an absent value and a blank one
// both read as "".
QString read(const QSettings& s, const char* key) { return s.value(QLatin1String(key)).toString().trimmed(); }

// info() indexes this by the enum's value, so the order must match OutsideService: contentServer,
// profileService, profileMirror, ratingService.
constexpr OutsideServiceInfo kServices[] = {
    {"hosts/content_server", "The content server"},
    {"hosts/profile_service", "The player-profile service"},
    {"hosts/profile_mirror", "The player-profile mirror"},
    {"hosts/rating_service", "The artifact rating service"},
};
}  // namespace

const OutsideServiceInfo& info(OutsideService service) {
    // Precondition: service is one of the four enumerators, because there is no range check.
    return kServices[static_cast<int>(service)];
}

InstallationSettings::InstallationSettings(const QString& filePath) : filePath_(filePath) {
    // A missing path, or a folder, leaves every field empty and writes one log line, while
    // filePath_ is still kept for value().
    if (!QFileInfo(filePath).isFile()) {
        logger().info("installation settings not found: " + filePath.toStdString());
        return;
    }
    const QSettings s(filePath, QSettings::IniFormat);
    contentServer_ = read(s, info(OutsideService::contentServer).settingKey);
    profileService_ = read(s, info(OutsideService::profileService).settingKey);
    profileMirror_ = read(s, info(OutsideService::profileMirror).settingKey);
    ratingService_ = read(s, info(OutsideService::ratingService).settingKey);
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

QString InstallationSettings::address(OutsideService service) const {
    switch (service) {
        case OutsideService::contentServer:
            return contentServer_;
        case OutsideService::profileService:
            return profileService_;
        case OutsideService::profileMirror:
            return profileMirror_;
        case OutsideService::ratingService:
            return ratingService_;
    }
    return {};
}

QString InstallationSettings::value(const QString& groupAndKey) const {
    // The file is opened and parsed again on each call, so this sees edits made after
    // construction.
    if (!QFileInfo(filePath_).isFile()) return {};
    return QSettings(filePath_, QSettings::IniFormat).value(groupAndKey).toString().trimmed();
}

namespace {
std::optional<InstallationSettings>& slot() {
    static std::optional<InstallationSettings> s;
    return s;
}

void useSecretsOf(const InstallationSettings& s) {
    logSecrets().set(s.contentToken().toStdString());
}
}  // namespace

const InstallationSettings& installationSettings() {
    auto& s = slot();
    if (!s) {
        // The token is handed to the log filter before any caller receives the settings.
        s.emplace(InstallationSettings::defaultFilePath());
        useSecretsOf(*s);
    }
    return *s;
}

void installInstallationSettings(const InstallationSettings& settings) {
    // The optional's assignment overwrites the held object in place, so references handed out
    // earlier stay valid and now see the new values.
    slot() = settings;
    useSecretsOf(settings);
}
