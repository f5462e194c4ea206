#pragma once
// Turns a core colour scheme into the widgets' palette.
#include <QPalette>

#include "utils/element_type.h"

QPalette paletteFromScheme(const ColorScheme& scheme);
