#pragma once
// The state each catalogue registry keeps for the process: its entries in insertion order, the
// catalogue's base directory and the bookkeeping of record reads queued on the event loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QString>

#include "utils/catalogue_files.h"
#include "utils/ordered_map.h"

template <class Entry>
struct CatalogueRegistry {
    using Ptr = std::shared_ptr<const Entry>;

    OrderedMap<std::string, Ptr> entries;
    QString baseDir;
    std::uint64_t generation = 0;  // queued reads of an earlier generation are dropped
    int pending = 0;               // queued reads not yet finished

    Ptr get(std::string_view id, std::string_view kind) const {
        if (const Ptr* entry = entries.find(id)) return *entry;
        throw CatalogueNotFoundError(std::string(kind) + " not found: " + std::string(id));
    }

    void reset() {
        entries.clear();
        baseDir.clear();
        ++generation;
        pending = 0;
    }
};
