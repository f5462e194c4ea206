#include "gui/image_palette.h"

#include <span>

namespace {
// Enough pixels for a picture's colours, few enough for a single pass on the interface thread.
constexpr int kSampleSide = 112;
}  // namespace

VibrantColours vibrantColoursOf(const QImage& image) {
    if (image.isNull()) return {};
    QImage sample =
        image.width() > kSampleSide || image.height() > kSampleSide
            ? image.scaled(kSampleSide, kSampleSide, Qt::KeepAspectRatio, Qt::FastTransformation)
            : image;
    sample.convertTo(QImage::Format_ARGB32);
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(sample.width()) * sample.height());
    for (int y = 0; y < sample.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sample.constScanLine(y));
        pixels.insert(pixels.end(), line, line + sample.width());
    }
    return extractVibrantColours(pixels);
}
