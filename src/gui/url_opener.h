#pragma once
// Opening an outside address in the system browser, behind an interface so that tests can
// record instead of opening.
#include <memory>

#include <QUrl>

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Opens an address that isOpenableUrl accepted; false when the system could not.
    virtual bool open(const QUrl& url) = 0;
};

// The system browser (refuses on the headless test platform, so a test never opens one).
class SystemUrlOpener : public UrlOpener {
  public:
    bool open(const QUrl& url) override;
};

// Only http and https addresses with a host are opened.
bool isOpenableUrl(const QUrl& url);

// Opens the address through the installed opener; false (and nothing opened) when the address
// is not openable or the opener failed.
bool openExternalUrl(const QUrl& url);

// openExternalUrl for an address given as text (from data, settings or a translation); when
// nothing was opened, logs "Could not launch <address>" and tells the user nothing.
void openAddressOrLog(const QString& address);

UrlOpener& urlOpener();
void installUrlOpener(std::unique_ptr<UrlOpener> opener);
