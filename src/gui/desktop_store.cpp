/*
 * Opens the installation's store listing address when one is set, and reports whether it did.
 */
#include "gui/desktop_store.h"

#include "gui/url_opener.h"
#include "utils/outside_sites.h"

bool DesktopStore::openStoreListing() {
    const QString address = storeListingAddress();
    if (address.isEmpty()) return false;
    openAddressOrLog(address);
    return true;
}
