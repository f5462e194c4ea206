#include "utils/catalogue_notifier.h"

#include "utils/turn_queue.h"

CatalogueNotifier& catalogueNotifier() {
    static CatalogueNotifier* instance = new CatalogueNotifier;  // kept for the process
    return *instance;
}

TurnQueue& catalogueRecordQueue() {
    // About 8 ms of reading a turn: a record takes well under one.
    static TurnQueue* instance = new TurnQueue(std::chrono::milliseconds(8));  // kept for the process
    return *instance;
}
