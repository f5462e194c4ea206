#include "utils/saved_builds.h"

#include <algorithm>

#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/preferences.h"

namespace {
const QString kItemsKey = QStringLiteral("items");

QStringList storedItems(const Preferences& store) {
    return store.textList(kItemsKey).value_or(QStringList{});
}

// The oldest entry and the `newest` newest ones.
QStringList firstAndNewest(QStringList items, int newest) {
    if (items.size() <= newest + 1) return items;
    items.remove(1, items.size() - 1 - newest);
    return items;
}
}  // namespace

QStringList trimmedSavedBuilds(QStringList items) {
    return firstAndNewest(std::move(items), kSavedBuildsLimit);
}

QStringList withSavedBuild(QStringList items, const QString& record) {
    if (items.size() > kSavedBuildsLimit)
        items = firstAndNewest(std::move(items), kSavedBuildsLimit - 1);
    items.append(record);
    return items;
}

PreferencesWriteError saveBuildRecord(Preferences& store, const QString& record) {
    // The count, not the list: a list of a hundred builds is half a megabyte of log.
    return store.changeTextList(kItemsKey, [&record](const QStringList& items) {
        logger().info("saved builds: " + numtext::integer(items.size()) + " before this one");
        return std::optional(withSavedBuild(items, record));
    });
}

PreferencesWriteError trimStoredSavedBuilds(Preferences& store) {
    if (storedItems(store).size() <= kSavedBuildsLimit + 1) return {};
    return store.changeTextList(
        kItemsKey, [](const QStringList& items) -> std::optional<QStringList> {
            if (items.size() <= kSavedBuildsLimit + 1) return std::nullopt;
            logger().info("saved builds: " + numtext::integer(items.size()) +
                          " entries, cut to the oldest and the " +
                          numtext::integer(kSavedBuildsLimit) + " newest");
            return trimmedSavedBuilds(items);
        });
}

std::vector<SavedBuild> readSavedBuilds(const QStringList& items) {
    std::vector<SavedBuild> out;
    const int size = int(items.size());
    const int firstNewest = std::max(1, size - kSavedBuildsLimit);
    out.reserve(std::size_t(std::min(size, kSavedBuildsLimit + 1)));
    for (int i = 0; i < size; i = (i == 0 ? firstNewest : i + 1)) {
        const std::string entry = items[i].toStdString();
        const std::string number = numtext::integer(i);
        logger().info("saved build #" + number + ": " + clipForLog(entry, 300));
        try {
            out.push_back({i, SBuild::initItem(entry)});
        } catch (const CommunityReadError& e) {
            logger().error("saved build #" + number +
                           " is not readable and is not shown: " + e.what());
        }
    }
    return out;
}

std::vector<SavedBuild> readSavedBuilds(const Preferences& store) {
    return readSavedBuilds(storedItems(store));
}

std::vector<SavedBuild> shownSavedBuilds(const std::vector<SavedBuild>& builds,
                                         std::string_view filter) {
    std::vector<SavedBuild> out;
    for (auto it = builds.rbegin(); it != builds.rend(); ++it)
        if (savedCardShown(it->build, filter)) out.push_back(*it);
    return out;
}

SavedBuildRemoval withoutSavedBuild(QStringList items, int index, const QString& entry) {
    if (index < 0 || index >= items.size() || items[index] != entry)
        return {std::move(items), false};
    items.removeAt(index);
    return {std::move(items), true};
}

bool deleteSavedBuild(Preferences& store, int index, const QString& entry,
                      PreferencesWriteError* writeError) {
    // Decided on the list as the file holds it at the write: another instance may have saved or
    // deleted since the card was shown.
    bool removed = false;
    const PreferencesWriteError error = store.changeTextList(
        kItemsKey, [&](const QStringList& items) -> std::optional<QStringList> {
            SavedBuildRemoval removal = withoutSavedBuild(items, index, entry);
            removed = removal.removed;
            if (!removed) return std::nullopt;
            return std::move(removal.items);
        });
    if (writeError) *writeError = error;
    if (error.isEmpty() && !removed)
        logger().info("saved build #" + numtext::integer(index) +
                      " changed since its card was shown; nothing deleted");
    return error.isEmpty() && removed;
}
