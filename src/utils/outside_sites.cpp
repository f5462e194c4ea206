/*
 * Builds the toolbox's three site tabs and the sponsor and store addresses from the installation's
 * "sites/" settings, which are read again at each call. Each address is a configured host joined
 * to the site's fixed path by joinAddress, so an unset host yields an empty address rather than a
 * bare path.
 */
#include "utils/outside_sites.h"

#include "utils/installation_settings.h"
#include "utils/translator.h"

namespace {
QString setting(const char* key) {
    // A key such as "toolbox_wiki_home" reads the setting "sites/toolbox_wiki_home". That is the
    // same group/key text each tab carries as its addressSetting.
    return installationSettings().value(QStringLiteral("sites/") + QLatin1String(key));
}
}  // namespace

QString joinAddress(const QString& base, const QString& path) {
    if (base.isEmpty()) return {};
    QString joined = base;
    while (joined.endsWith(QLatin1Char('/'))) joined.chop(1);
    return joined + path;
}

std::vector<ToolboxSite> toolboxSites() {
    // When this setting is empty, the wish tab's button uses the translation key "Wish Counter".
    // Otherwise it shows the name exactly as set, untranslated.
    const QString wishName = setting("toolbox_wish_name");
    return {
        {QStringLiteral("toolboxWiki"),
         QStringLiteral("Vexmora Wiki"),
         0xFFF44336,
         joinAddress(setting("toolbox_wiki_api"),
                     QStringLiteral("/assets/UI/UI_Gacha_AvatarImg_Ambor.png")),
         true,
         {},
         QStringLiteral("Amber project"),
         joinAddress(setting("toolbox_wiki_home"), QStringLiteral("/")),
         QStringLiteral("The wiki site"),
         QStringLiteral("sites/toolbox_wiki_home")},
        {QStringLiteral("toolboxWish"), QStringLiteral("Wish Counter"), 0xFF2196F3,
         joinAddress(setting("toolbox_wish_home"), QStringLiteral("/paimon_bg.png")), false,
         wishName.isEmpty() ? QStringLiteral("Wish Counter") : QString(), wishName,
         joinAddress(setting("toolbox_wish_home"), QStringLiteral("/")),
         QStringLiteral("The wish-history site"), QStringLiteral("sites/toolbox_wish_home")},
        {QStringLiteral("toolboxStatistics"),
         QStringLiteral("Abyss Statistics"),
         0xFF8BC34A,
         joinAddress(setting("toolbox_statistics_static"), QStringLiteral("/xstatic/img/a/k1.png")),
         false,
         QStringLiteral("Akasha Database"),
         {},
         joinAddress(setting("toolbox_statistics_home"), QStringLiteral("/index/")),
         QStringLiteral("The statistics site"),
         QStringLiteral("sites/toolbox_statistics_home")},
    };
}

QString toolboxButtonText(const ToolboxSite& site) {
    return site.buttonKey.isEmpty() ? site.buttonText : translate(site.buttonKey);
}

int toolboxPictureWidth(const ToolboxSite& site, int windowHeight) {
    // In a window 700 pixels high, a site with pictureFromHeight set gets a picture 600 wide, and
    // the others get 350.
    return site.pictureFromHeight ? windowHeight - 100 : windowHeight / 2;
}

QString sponsorAddress() {
    // The address is joined before it is handed on, so an unset site home passes an empty text to
    // localisedAddress.
    return Translator::instance().localisedAddress(
        joinAddress(installationSettings().siteHome(), QStringLiteral("/secret.html")));
}

QString storeListingAddress() {
    return setting("store_listing");
}
