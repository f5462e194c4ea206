#pragma once
// The artifact-set registry: reads the set list at start-up and then each set's own record file
// in the background (queued on the event loop, never on another thread); answers lookups by key.
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "artifacts/artifact.h"
#include "utils/ordered_map.h"

class ArtifactManager {
public:
    using Entry = std::shared_ptr<const Artifact>;
    using Entries = OrderedMap<std::string, Entry>;

    // Reads "<baseDir>/assets/artifactlist.json", stores an unloaded entry per list entry and
    // queues the read of each entry's record file. Never throws: a failure stops the list load
    // and is logged as "load artifacts exception: …". A queued read that fails is logged as
    // "load artifact record exception: <id>: …" and leaves the entry unloaded. When every queued
    // read has finished, catalogueNotifier() emits artifactRecordsLoaded().
    static void init(const QString& baseDir);

    // The entry itself when loaded; otherwise reads its record file, stores the loaded entry in
    // its place and returns it. Throws on failure.
    static Entry loadFromRemote(const Entry& artifact);

    // By set key; throws CatalogueNotFoundError when the registry lacks it.
    static Entry getArtifact(std::string_view id);
    static Entries getArtifacts();

    static int pendingRecordLoads();
    static void resetForTesting();

private:
    static void queueRecordLoad(const Entry& artifact);
};
