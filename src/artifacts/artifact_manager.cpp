/*
 * Fills the artifact-set registry from the list file, then replaces each unloaded entry with one
 * read from its record file through tasks on the record queue. Both paths share one process-wide
 * registry holding the entries, the base directory, a pending-read counter and a generation number
 * that makes tasks queued before a reset do nothing.
 */
#include "artifacts/artifact_manager.h"

#include "utils/catalogue_notifier.h"
#include "utils/catalogue_registry.h"
#include "utils/logging.h"
#include "utils/turn_queue.h"

namespace {
// Created on first use and shared by every static member below.
CatalogueRegistry<Artifact>& registry() {
    static CatalogueRegistry<Artifact> instance;
    return instance;
}
}  // namespace

void ArtifactManager::init(const QString& baseDir) {
    CatalogueRegistry<Artifact>& reg = registry();
    reg.baseDir = baseDir;
    try {
        const Json list = loadLibJson(baseDir, "assets/artifactlist.json");
        for (const Json& entry : catalogueListData(list)) {
            if (!entry.is_object()) throw CatalogueFileError("a list entry is not an object");
            auto spoiler = entry.find("spoiler");
            if (spoiler == entry.end() || !spoiler->is_boolean())
                throw CatalogueFileError("entry \"spoiler\" is not a bool");
            auto artifact =
                std::make_shared<const Artifact>(Artifact::fromJson(entry, spoiler->get<bool>()));
            auto id = entry.find("id");
            if (id == entry.end() || !id->is_string())
                throw CatalogueFileError("entry \"id\" is not a text");
            // A repeated id replaces the earlier entry, but each occurrence still queues its own
            // record read.
            reg.entries.insertOrAssign(id->get<std::string>(), artifact);
            queueRecordLoad(artifact);
        }
        logger().debug("loaded artifacts: " + std::to_string(reg.entries.size()));
    } catch (const std::exception& e) {
        logger().error(std::string("load artifacts exception: ") + e.what());
    }
}

void ArtifactManager::queueRecordLoad(const Entry& artifact) {
    CatalogueRegistry<Artifact>& reg = registry();
    // The counter rises before the task is queued, so it reaches 0 only once every queued read has
    // run.
    ++reg.pending;
    const std::uint64_t generation = reg.generation;
    catalogueRecordQueue().add([artifact, generation] {
        CatalogueRegistry<Artifact>& reg = registry();
        if (generation != reg.generation) return;  // the registry was emptied meanwhile
        try {
            loadFromRemote(artifact);
        } catch (const std::exception& e) {
            logger().error("load artifact record exception: " + artifact->entity().id + ": " +
                           e.what());
        }
        // Decremented after success and failure alike, so one bad record file does not hold back
        // the signal.
        if (--reg.pending == 0) emit catalogueNotifier().artifactRecordsLoaded();
    });
}

ArtifactManager::Entry ArtifactManager::loadFromRemote(const Entry& artifact) {
    if (artifact->loaded) return artifact;
    CatalogueRegistry<Artifact>& reg = registry();
    const std::string& id = artifact->entity().id;
    const Json record = loadLibJson(reg.baseDir, catalogueRecordPath("artifact", id));
    Artifact loaded = Artifact::fromJson(record, artifact->spoiler);
    loaded.loaded = true;
    auto entry = std::make_shared<const Artifact>(std::move(loaded));
    // Replaces the registry's pointer; a caller still holding the old entry keeps the unloaded
    // copy.
    reg.entries.insertOrAssign(id, entry);
    logger().info("loaded artifact: " + id);
    return entry;
}

ArtifactManager::Entry ArtifactManager::getArtifact(std::string_view id) {
    return registry().get(id, "artifact set");
}

ArtifactManager::Entries ArtifactManager::getArtifacts() { return registry().entries; }

int ArtifactManager::pendingRecordLoads() { return registry().pending; }

void ArtifactManager::resetForTesting() { registry().reset(); }
