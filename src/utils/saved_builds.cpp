#include "utils/saved_builds.h"

#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/preferences.h"

namespace {
const QString kItemsKey = QStringLiteral("items");

QStringList storedItems(const Preferences& store) {
    return store.textList(kItemsKey).value_or(QStringList{});
}
}  // namespace

QStringList withSavedBuild(QStringList items, const QString& record) {
    if (items.size() > kSavedBuildsLimit) items.removeAt(1);
    items.append(record);
    return items;
}

void saveBuildRecord(Preferences& store, const QString& record) {
    const QStringList items = storedItems(store);
    logger().info(QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]"));
    store.setTextList(kItemsKey, withSavedBuild(items, record));
}

std::vector<SavedBuild> readSavedBuilds(const QStringList& items) {
    std::vector<SavedBuild> out;
    out.reserve(std::size_t(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        const std::string entry = items[i].toStdString();
        const std::string number = numtext::integer(i);
        logger().info("saved build #" + number + ": " + printableExcerpt(entry));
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

bool deleteSavedBuild(Preferences& store, int index, const QString& entry) {
    SavedBuildRemoval removal = withoutSavedBuild(storedItems(store), index, entry);
    if (!removal.removed) {
        logger().info("saved build #" + numtext::integer(index) +
                      " changed since its card was shown; nothing deleted");
        return false;
    }
    store.setTextList(kItemsKey, removal.items);
    store.sync();
    return true;
}
