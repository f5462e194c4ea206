#pragma once
// The current character's own talent and constellation blocks, in three groups of characters;
// the character tile shows the talent blocks of the three groups, then their constellation
// blocks, each in this order.
#include <vector>

#include "calculator/options_controls.h"

struct OwnBuffBlocks {
    std::vector<ControlGroup> talents;
    std::vector<ControlGroup> constellations;
};

OwnBuffBlocks ownBuffsFirstGroup();
OwnBuffBlocks ownBuffsSecondGroup();
OwnBuffBlocks ownBuffsThirdGroup();
