/*
 * Builds an artifact set from its record and sets its spoiler flag.
 */
#include "artifacts/artifact.h"

#include "utils/json.h"

Artifact Artifact::fromJson(const Json& json, bool spoiler) {
    Artifact artifact(ArtifactEntity::fromJson(json));
    artifact.spoiler = spoiler;
    return artifact;
}
