#pragma once
// The fields that character, weapon and artifact-set records share, and their name by language.
#include <string>
#include <string_view>

class BaseEntity {
public:
    std::string id;
    std::string eNname;
    std::string cNname;
    std::string jAname;
    std::string imageurl;

    // "en", "zh" and "ja" give the name in that language; every other code gives "" (exact
    // comparison: "en-US" or "EN" give "").
    const std::string& getName(std::string_view languageCode) const;

    bool operator==(const BaseEntity&) const = default;

protected:
    BaseEntity() = default;
};
