#pragma once
// Choosing the current character, as the drawer's character list does it.
#include <string_view>

// Loads the character's record when it is not loaded yet, then writes both current-character
// variables (notifies), equips the character's default weapon unless it is the custom character
// "diy" (notifies), runs the weapon preset and the engine, and switches the theme to the
// character's element. Returns false, with nothing changed, when the id is unknown or its
// record cannot be read (logged).
bool selectCharacter(std::string_view id);
