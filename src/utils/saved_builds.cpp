#include "utils/saved_builds.h"

#include "utils/logging.h"
#include "utils/preferences.h"

namespace {
const QString kItemsKey = QStringLiteral("items");
}  // namespace

QStringList withSavedBuild(QStringList items, const QString& record) {
    if (items.size() > kSavedBuildsLimit) items.removeAt(1);
    items.append(record);
    return items;
}

QString saveBuildRecord(Preferences& store, const QString& record) {
    const QStringList items = store.textList(kItemsKey).value_or(QStringList{});
    logger().info(QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]"));
    return store.setTextList(kItemsKey, withSavedBuild(items, record));
}
