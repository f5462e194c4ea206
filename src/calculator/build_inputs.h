#pragma once
// The two choices of the build inputs that run a switch preset. Each stores the choice (the
// notification runs the engine with the switches of the previous choice), then runs the preset
// and the engine once more, so the results follow the new switches.
#include <string>

// Equips a weapon by id (a weapon-kind key equips the custom weapon of that kind). Level and
// refinement stay.
void equipWeapon(std::string id);

enum class SetSide { A, B };
// Chooses the artifact set of side A or B by set key and sets the 2- and 4-piece switches from
// the two choices.
void chooseArtifactSet(SetSide side, std::string key);
