#pragma once
// The dark and light vibrant colours of a picture (see wiki/palette.h), read from a QImage. A
// large picture is sampled at a reduced size first, so the cost stays small for any picture.
#include <QImage>

#include "wiki/palette.h"

VibrantColours vibrantColoursOf(const QImage& image);
