/*
 * Turns catalogue ids into relative record paths, reads a catalogue file as raw bytes, decodes it
 * as JSON and picks out a list file's "data" array, turning each failure into CatalogueFileError
 * with the path or reason.
 */
#include "utils/catalogue_files.h"

#include <QFile>

bool isCatalogueId(std::string_view id) {
    if (id.empty()) return false;
    // Only ASCII letters, digits, '_' and '-' pass, so an id holds no '/', '\\' or '.' and cannot
    // climb out of its folder.
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::string catalogueRecordPath(std::string_view folder, std::string_view id) {
    if (!isCatalogueId(id)) throw CatalogueFileError("invalid catalogue id");
    std::string path = "assets/";
    path += folder;
    path += '/';
    path += id;
    path += ".json";
    return path;
}

std::string loadLibJsonString(const QString& baseDir, std::string_view relativePath) {
    const QString rel =
        QString::fromUtf8(relativePath.data(), static_cast<qsizetype>(relativePath.size()));
    // With an empty base directory the relative path is opened against the working directory.
    QFile file(baseDir.isEmpty() ? rel : baseDir + QLatin1Char('/') + rel);
    if (!file.open(QIODevice::ReadOnly))
        throw CatalogueFileError("cannot read " + std::string(relativePath));
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Json loadLibJson(const QString& baseDir, std::string_view relativePath) {
    const std::string text = loadLibJsonString(baseDir, relativePath);
    try {
        // Parse errors are rethrown with the path, so the caller sees which file failed.
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw CatalogueFileError(std::string(relativePath) + " is not valid JSON: " + e.what());
    }
}

const Json& catalogueListData(const Json& listFile) {
    if (!listFile.is_object()) throw CatalogueFileError("the list file is not a JSON object");
    auto data = listFile.find("data");
    if (data == listFile.end()) throw CatalogueFileError("the list file has no \"data\"");
    if (!data->is_array()) throw CatalogueFileError("\"data\" is not a list");
    // The reference points into listFile and stays valid only while that object lives.
    return *data;
}
