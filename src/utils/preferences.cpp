#include "utils/preferences.h"

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include "utils/logging.h"

namespace {

// The store is always an INI file, also on systems whose native store is a registry: a saved
// build list can run to hundreds of kilobytes, and the same format everywhere keeps lists of
// texts behaving alike.
QString userFilePath() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vexmora"),
                     QStringLiteral("vexmora"))
        .fileName();
}

// A line that opens a section but never closes it ("[General" cut short) makes the INI reader
// file every later key under a section of that name, which hides them. Such lines carry nothing,
// so they are left out before reading.
QByteArray withoutBrokenSectionLines(const QByteArray& bytes, int* dropped) {
    QByteArray out;
    out.reserve(bytes.size());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        const QByteArray line = bytes.mid(start, end - start);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && !trimmed.contains(']')) {
            ++*dropped;
        } else {
            out += line;
            if (end < bytes.size()) out += '\n';
        }
        start = end + 1;
    }
    return out;
}

// A stored value as a list of texts: the INI format writes a one-entry list like a plain text
// and an empty list as no value. An entry that does not read as a text is left out.
QStringList asTextList(const QVariant& v, int* unreadable = nullptr) {
    if (!v.isValid()) return {};
    if (v.typeId() == QMetaType::QStringList) return v.toStringList();
    if (v.typeId() == QMetaType::QVariantList) {
        QStringList out;
        for (const QVariant& entry : v.toList()) {
            if (entry.typeId() == QMetaType::QString)
                out.append(entry.toString());
            else if (unreadable)
                ++*unreadable;
        }
        return out;
    }
    return QStringList{v.toString()};
}

// Reads an INI file. Callers pass a name never read before: the INI reader keeps the files it
// has read in a cache and trusts it while size and time look unchanged.
std::map<QString, QVariant> readIni(const QString& path) {
    std::map<QString, QVariant> values;
    QSettings settings(path, QSettings::IniFormat);
    for (const QString& key : settings.allKeys()) values[key] = settings.value(key);
    return values;
}

QString statusText(QSettings::Status status) {
    return status == QSettings::AccessError ? QStringLiteral("it cannot be written")
                                            : QStringLiteral("it is not well formed");
}

// Removes a file left behind by a failed write.
struct Leftover {
    QString path;
    ~Leftover() {
        if (!path.isEmpty()) QFile::remove(path);
    }
};

}  // namespace

Preferences::Preferences() : path_(userFilePath()) {
    load();
}

Preferences::Preferences(const QString& filePath) : path_(filePath) {
    load();
}

Preferences::~Preferences() = default;

void Preferences::load() {
    QFile file(path_);
    if (!file.exists()) return;
    const auto cannotRead = [this](const QString& why) {
        unreadable_ = why;
        logger().error("preferences: cannot read " + path_.toStdString() + ": " +
                       why.toStdString() + "; nothing will be written to it");
    };
    if (!file.open(QIODevice::ReadOnly)) return cannotRead(file.errorString());
    int dropped = 0;
    const QByteArray bytes = withoutBrokenSectionLines(file.readAll(), &dropped);
    if (file.error() != QFileDevice::NoError) return cannotRead(file.errorString());
    if (dropped > 0)
        logger().error("preferences: " + std::to_string(dropped) +
                       " unfinished section line(s) in " + path_.toStdString() + " left out");
    QTemporaryFile copy(QDir::temp().filePath(QStringLiteral("vexmora-preferences-XXXXXX.ini")));
    if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
        return cannotRead(copy.errorString());
    values_ = readIni(copy.fileName());
}

bool Preferences::contains(const QString& key) const {
    return values_.count(key) > 0;
}

Preferences::WriteError Preferences::remove(const QString& key) {
    return write(key, std::nullopt);
}

std::optional<QString> Preferences::text(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    const QVariant& v = it->second;
    // A text that looks like a list in the file would come back as one; join it back.
    if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList)
        return asTextList(v).join(QStringLiteral(", "));
    return v.toString();
}

Preferences::WriteError Preferences::setText(const QString& key, const QString& value) {
    return write(key, QVariant(value));
}

std::optional<int> Preferences::integer(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    bool ok = false;
    const int v = it->second.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

Preferences::WriteError Preferences::setInteger(const QString& key, int value) {
    return write(key, QVariant(QString::number(value)));
}

std::optional<QStringList> Preferences::textList(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    int unreadable = 0;
    QStringList list = asTextList(it->second, &unreadable);
    if (unreadable > 0)
        logger().error("preferences: " + std::to_string(unreadable) + " unreadable entr" +
                       (unreadable == 1 ? "y" : "ies") + " of \"" + key.toStdString() +
                       "\" left out");
    return list;
}

Preferences::WriteError Preferences::setTextList(const QString& key, const QStringList& value) {
    return write(key, QVariant(value));
}

QString Preferences::filePath() const {
    return path_;
}

void Preferences::setWriteHookForTesting(WriteHook hook) {
    hook_ = std::move(hook);
}

Preferences::WriteError Preferences::write(const QString& key, std::optional<QVariant> value) {
    const auto it = values_.find(key);
    if (value ? (it != values_.end() && it->second == *value) : it == values_.end()) return {};
    std::map<QString, QVariant> next = values_;
    if (value)
        next[key] = std::move(*value);
    else
        next.erase(key);
    WriteError error = commit(next);
    if (error.isEmpty()) {
        values_ = std::move(next);
        loggedError_.clear();
    } else if (error != loggedError_) {
        // A write that keeps failing the same way (the autosave every few seconds) is logged once.
        logger().error("preferences not saved: " + error.toStdString());
        loggedError_ = error;
    }
    return error;
}

Preferences::WriteError Preferences::commit(const std::map<QString, QVariant>& values) {
    if (!unreadable_.isEmpty())
        return QStringLiteral(
                   "the preferences file %1 could not be read (%2), so it is not replaced")
            .arg(QDir::toNativeSeparators(path_), unreadable_);
    const QFileInfo target(path_);
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be created")
            .arg(QDir::toNativeSeparators(folder));

    Leftover written;
    {
        QTemporaryFile file(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open())
            return QStringLiteral("nothing can be written in %1: %2")
                .arg(QDir::toNativeSeparators(folder), file.errorString());
        written.path = file.fileName();
    }
    {
        QSettings out(written.path, QSettings::IniFormat);
        for (const auto& [key, v] : values) out.setValue(key, v);
        out.sync();
        if (out.status() != QSettings::NoError)
            return QStringLiteral("the preferences cannot be written in %1: %2")
                .arg(QDir::toNativeSeparators(folder), statusText(out.status()));
    }
    if (hook_) hook_(written.path);

    // Read back under a fresh name (see readIni) and compare before anything is replaced.
    Leftover checked{written.path + QStringLiteral("-check")};
    std::error_code ec;
    std::filesystem::rename(written.path.toStdU16String(), checked.path.toStdU16String(), ec);
    if (ec)
        return QStringLiteral("the preferences cannot be written in %1: %2")
            .arg(QDir::toNativeSeparators(folder), QString::fromStdString(ec.message()));
    written.path.clear();
    const std::map<QString, QVariant> back = readIni(checked.path);
    bool same = back.size() == values.size();
    for (auto a = values.begin(), b = back.begin(); same && a != values.end(); ++a, ++b)
        same = a->first == b->first && asTextList(a->second) == asTextList(b->second);
    if (!same)
        return QStringLiteral("the preferences written in %1 did not read back whole")
            .arg(QDir::toNativeSeparators(folder));

    std::filesystem::rename(checked.path.toStdU16String(), path_.toStdU16String(), ec);
    if (ec)
        return QStringLiteral("%1 cannot be replaced: %2")
            .arg(QDir::toNativeSeparators(path_), QString::fromStdString(ec.message()));
    checked.path.clear();
    return {};
}

namespace {
std::unique_ptr<Preferences>& storeSlot() {
    static std::unique_ptr<Preferences> store;
    return store;
}
}  // namespace

Preferences& preferences() {
    auto& s = storeSlot();
    if (!s) s = std::make_unique<Preferences>();
    return *s;
}

void installPreferences(std::unique_ptr<Preferences> store) { storeSlot() = std::move(store); }
