#include "utils/catalogue_notifier.h"

CatalogueNotifier& catalogueNotifier() {
    static CatalogueNotifier* instance = new CatalogueNotifier;  // kept for the process
    return *instance;
}
