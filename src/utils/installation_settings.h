#pragma once
// Settings of the installation: the outside addresses, the content server's token and the
// unreleased-content access code, read from "vexmora.ini" beside the executable or from the file
// that the environment variable VEXMORA_CONFIG names. Empty means "not configured".
#include <QString>

// The outside services that the player's own actions reach (import, share, rating), with the
// setting that holds each one's address ("group/key" of the file) and the translation key of its
// name, for the message that says it is not set up.
enum class OutsideService { contentServer, profileService, profileMirror, ratingService };
struct OutsideServiceInfo {
    const char* settingKey;
    const char* nameKey;
};
const OutsideServiceInfo& info(OutsideService service);

class InstallationSettings {
public:
    // Reads the file now; a missing or unreadable file leaves every value empty.
    explicit InstallationSettings(const QString& filePath);

    // VEXMORA_CONFIG when set and not empty, else "vexmora.ini" in the executable's folder.
    static QString defaultFilePath();

    QString filePath() const { return filePath_; }

    // [hosts]: base addresses, each "scheme://host[:port][/path]".
    QString contentServer() const { return contentServer_; }
    QString profileService() const { return profileService_; }
    QString profileMirror() const { return profileMirror_; }
    QString ratingService() const { return ratingService_; }
    QString hitCounter() const { return hitCounter_; }
    QString imageHostChina() const { return imageHostChina_; }
    QString imageHostInternational() const { return imageHostInternational_; }

    // [sites]: the calculator site's host name (part of the hit counter's path), its home page,
    // its build page (the address that ends in "/build.html?id=") and the sibling tool's site.
    QString siteHostName() const { return siteHostName_; }
    QString siteHome() const { return siteHome_; }
    QString siteBuildPage() const { return siteBuildPage_; }
    QString siblingToolSite() const { return siblingToolSite_; }

    // [secrets]: never log or show these. The log's filter knows the token of the settings in
    // use (installationSettings()), so no line it writes holds it; the access code is kept out of
    // the log where it comes in, by the pasted text.
    QString contentToken() const { return contentToken_; }
    QString accessCode() const { return accessCode_; }

    // The address of one of the services above; "" when it is not set up.
    QString address(OutsideService service) const;

    // Any other value by "group/key", for outside sites added later; "" when absent.
    QString value(const QString& groupAndKey) const;

private:
    QString filePath_;
    QString contentServer_, profileService_, profileMirror_, ratingService_, hitCounter_;
    QString imageHostChina_, imageHostInternational_;
    QString siteHostName_, siteHome_, siteBuildPage_, siblingToolSite_;
    QString contentToken_, accessCode_;
};

// The program-wide settings, read from defaultFilePath() on first use unless installed; either
// way their token becomes the log's secret (logSecrets()).
const InstallationSettings& installationSettings();
void installInstallationSettings(const InstallationSettings& settings);
