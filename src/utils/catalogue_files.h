#pragma once
// Reading the catalogue files that ship beside the program: "<base>/assets/…". Ids become file
// names only after they pass isCatalogueId, so no id can reach outside the catalogue folders.
#include <stdexcept>
#include <string>
#include <string_view>

#include <QString>

#include "utils/json.h"

// A lookup whose key the registry does not hold.
class CatalogueNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A catalogue file that cannot be read or decoded, or an id that may not form a file name.
class CatalogueFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the id matches ^[A-Za-z0-9_-]+$.
bool isCatalogueId(std::string_view id);

// "assets/<folder>/<id>.json"; throws CatalogueFileError for an id that fails isCatalogueId.
std::string catalogueRecordPath(std::string_view folder, std::string_view id);

// The text of "<baseDir>/<relativePath>"; throws CatalogueFileError when it cannot be read.
std::string loadLibJsonString(const QString& baseDir, std::string_view relativePath);

// The file decoded as JSON; throws CatalogueFileError when it cannot be read or decoded.
Json loadLibJson(const QString& baseDir, std::string_view relativePath);

// The "data" list of a list file; throws CatalogueFileError when the file is not an object or
// its "data" is missing or not a list.
const Json& catalogueListData(const Json& listFile);
