#pragma once
// The two colours the wiki's details pages take from a picture: a dark and a light vibrant
// colour (strongly saturated, one dark and one light), either of which a picture may lack.
// Our own small extraction: pixels are counted in buckets of 5 bits per channel, and each
// colour is the mean of the bucket that best fits its target lightness and full saturation,
// weighted by how much of the picture the bucket covers.
#include <optional>
#include <span>
#include <string>

#include "utils/element_type.h"

struct VibrantColours {
    std::optional<Rgb> darkVibrant;
    std::optional<Rgb> lightVibrant;
};

// `pixels` are 0xAARRGGBB, not premultiplied; pixels less than half opaque are not counted.
VibrantColours extractVibrantColours(std::span<const Rgb> pixels);

// "#rrggbb": the six lower-case hexadecimal digits of the red, green and blue bytes.
std::string colourHex(Rgb colour);
