#pragma once
// The switch presets that follow a weapon or artifact-set choice. Both write switch variables
// only: they do not notify and do not start a pass; their callers recompute.
#include <string_view>

// Switches the passives of the equipped weapon (GlobalState::weaponSelect) on and those of
// every other weapon of the preset table off. Every row is written on every call.
void weaponstatcontrol();

// Stores `setKey` as the set preset's copy for slot "A" or "B" (any other slot stores nothing),
// then recomputes every 2-piece and 4-piece switch from the two copies.
void artifactstatcontrol(std::string_view slot, std::string_view setKey);
