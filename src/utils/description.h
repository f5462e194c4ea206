#pragma once
// Talent description templates and the language code of the catalogue names.
#include <span>
#include <string>
#include <string_view>

class QLocale;

// What becomes of a placeholder whose number is 0 or past the parameter list.
enum class MissingParameter {
    keep,   // it stays as it is
    blank,  // it gives empty text (for texts shown to a player)
};

// Fills every "{paramN:[F<d>][P][I]}" with parameter N (counted from 1): with d decimals,
// times 100 with "%" for P unless I is set.
std::string parseDesc(std::string_view text, std::span<const double> params,
                      MissingParameter missing = MissingParameter::keep);

// "en", "zh" or "ja" for the locale in use; "en" when there is none.
std::string getLanguageCode(const QLocale* locale);
