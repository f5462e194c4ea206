#pragma once
// The outside sites the toolbox and support pages open. Their hosts are settings of the
// installation ([sites] in vexmora.ini); the paths are the sites' own. An empty host gives an
// empty address: the page shows the link disabled, says on the page which site is not set up
// and where its address goes, and fetches no picture.
#include <QString>
#include <vector>

#include "utils/element_type.h"

struct ToolboxSite {
    QString objectName;      // "toolboxWiki" …
    QString tabKey;          // the tab's text, a translation key
    Rgb background;          // the tab's colour
    QString pictureUrl;      // the site's picture
    bool pictureFromHeight;  // true: the window height less 100 wide; false: half the height
    QString buttonKey;       // the button's text, a translation key; or, when empty,
    QString buttonText;      // the button's text, shown as it is
    QString address;         // what the button opens
    QString nameKey;         // the site, in the message that says it is not set up
    QString addressSetting;  // where its address goes: "group/key" of the installation's file
};

// The three tabs in order (the settings are read at each call).
std::vector<ToolboxSite> toolboxSites();
// The button's text in the interface language.
QString toolboxButtonText(const ToolboxSite& site);
// The picture's width in a window `windowHeight` pixels high.
int toolboxPictureWidth(const ToolboxSite& site, int windowHeight);

// The sponsor page: the calculator site's "/secret.html", or the current language's
// translation of that address when it has one.
QString sponsorAddress();
// What the sponsor page is called, and where its site's address goes, in the message that says
// it is not set up.
inline constexpr const char* kSponsorNameKey = "The calculator site";
inline constexpr const char* kSponsorAddressSetting = "sites/site_home";

// The program's page in a store, which the support page's logo opens where the platform has no
// review prompt: the whole address as set up ([sites] store_listing); "" when it is not.
QString storeListingAddress();
inline constexpr const char* kStoreListingNameKey = "The store listing";
inline constexpr const char* kStoreListingAddressSetting = "sites/store_listing";

// `base` (a scheme and host, perhaps with a path) joined with `path`; "" when `base` is empty.
QString joinAddress(const QString& base, const QString& path);
