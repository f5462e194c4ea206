#pragma once
// The image of each artifact set by set key; the empty key stands for no set.
#include <array>
#include <string_view>

#include "utils/string_table.h"

const std::array<StringPair, 34>& artifactSetImageMapping();
// The set's image, or "" for a key the table lacks.
std::string_view artifactSetImage(std::string_view setKey);
// The picture to show for a set key: the set's image, or the image of no set for a key the table
// lacks (a pasted or saved build can hold one).
std::string_view artifactSetPicture(std::string_view setKey);
