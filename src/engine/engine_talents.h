#pragma once
// The talent blocks bound once to the program-wide result variables.
#include "engine/talent_blocks.h"

const TalentBlocks& engineTalentBlocks();
TalentLevels currentTalentLevels(const struct PassContext& ctx);
