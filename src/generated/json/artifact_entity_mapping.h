/*
 * Each record has a FromJson and ToJson pair. The readers throw RecordReadError on a non-object.
 */
#pragma once
// Readers and writers of the artifact-set record family.
#include "artifacts/artifact_entity.h"

ArtifactEntity ArtifactEntityFromJson(const Json& json);
Json ArtifactEntityToJson(const ArtifactEntity& entity);
// The object's keys become the map keys as plain text.
ArtifactSkill ArtifactSkillFromJson(const Json& json);
Json ArtifactSkillToJson(const ArtifactSkill& entity);
ArtifactSetSkill ArtifactSetSkillFromJson(const Json& json);
Json ArtifactSetSkillToJson(const ArtifactSetSkill& entity);
ArtifactSuit ArtifactSuitFromJson(const Json& json);
Json ArtifactSuitToJson(const ArtifactSuit& entity);
ArtifactSuitProp ArtifactSuitPropFromJson(const Json& json);
Json ArtifactSuitPropToJson(const ArtifactSuitProp& entity);
