#pragma once
// An artifact set of the catalogue: its record, the spoiler flag from the list file and whether
// its own record file has been read. Also brings in the artifact enumerations and slot record.
#include <string>
#include <string_view>

#include "artifacts/artifact_attribute.h"
#include "artifacts/artifact_entity.h"
#include "artifacts/artifact_enums.h"

class Artifact {
public:
    // Builds a set from a list entry or a record file; throws when the record fails to read.
    static Artifact fromJson(const Json& json, bool spoiler);

    const ArtifactEntity& entity() const { return entity_; }
    const std::string& getName(std::string_view languageCode) const {
        return entity_.getName(languageCode);
    }

    bool loaded = false;
    bool spoiler = false;

private:
    explicit Artifact(ArtifactEntity entity) : entity_(std::move(entity)) {}
    ArtifactEntity entity_;
};
