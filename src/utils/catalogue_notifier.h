#pragma once
// Tells when the background reads of weapon and artifact-set records that an init queued have
// all finished (each one loaded or logged as failed). Lives for the process.
#include <QObject>

class CatalogueNotifier : public QObject {
    Q_OBJECT
signals:
    void weaponRecordsLoaded();
    void artifactRecordsLoaded();
};

CatalogueNotifier& catalogueNotifier();

class TurnQueue;
// Where the registries queue their background record reads: a few at a time, so that the window
// keeps answering while a whole catalogue is read. Lives for the process.
TurnQueue& catalogueRecordQueue();
