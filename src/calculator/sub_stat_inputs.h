#pragma once
// The sub stats of an artifact slot as the sub-stat dialog edits them and the artifact panel
// sums them up. Every edit goes through a notifying setter of the build state.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "artifacts/artifact_attribute.h"
#include "artifacts/artifact_enums.h"

// The kinds an artifact can carry as a sub stat, in the enumeration's order.
std::span<const ArtifactAttr> subStatKinds();

// One arrow step: 0.1 for a percentage, 1 otherwise.
double subStatStep(ArtifactAttr kind);

// The value written with one digit after the point and read back (5.8312 -> 5.8), so that
// steps of 0.1 leave no residue.
double roundToTenth(double value);

// At most four sub stats are on at a time: switching on another while four or more are on
// changes nothing and returns false. Switching off keeps the value.
bool setSubStatOn(ArtifactType slot, ArtifactAttr kind, bool on);
// Stores the value rounded to a tenth (what the slider writes).
void setSubStatValue(ArtifactType slot, ArtifactAttr kind, double value);
// Steps from the effective value (0 while the kind is off): up while below the kind's maximum,
// down while above 0; a result below 0 is not stored, but the build state still notifies.
void stepSubStatUp(ArtifactType slot, ArtifactAttr kind);
void stepSubStatDown(ArtifactType slot, ArtifactAttr kind);

// One line of a sub-stat text: the translation of `labelKey`, then "%" for a percentage,
// then ":", then the value.
struct SubStatText {
    std::string_view labelKey;
    bool percent = false;
    std::string value;  // shortest exact form with at least one decimal (16.0, 3.9)
};
SubStatText subStatText(ArtifactAttr kind, double value);

// The summary of a slot: a line per switched-on sub stat, in the enumeration's order. Empty
// when none is on (the panel then asks the user to set them).
std::vector<SubStatText> subStatSummary(const ArtifactAttribute& record);
