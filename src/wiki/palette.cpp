/*
 * Finds a dark and a light vibrant colour in a picture. Each pixel at least half opaque is counted
 * in one of 32768 buckets, keyed by the top 5 bits of red, green and blue. Each bucket holding at
 * least a thousandth of the counted pixels becomes a candidate. For each target, the best-scoring
 * candidate inside its lightness band wins, and a band with no candidate gives no colour.
 */
#include "wiki/palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr int kBits = 5;
constexpr int kBuckets = 1 << (3 * kBits);

struct Target {
    double minLightness, maxLightness, lightness;
};
constexpr Target kDark{0.0, 0.45, 0.26};
constexpr Target kLight{0.55, 1.0, 0.74};
constexpr double kMinSaturation = 0.35;
// How much closeness in saturation, in lightness and the bucket's share count.
constexpr double kSaturationWeight = 0.24, kLightnessWeight = 0.52, kShareWeight = 0.24;

struct Bucket {
    std::uint32_t count = 0;
    std::uint64_t red = 0, green = 0, blue = 0;
};

struct Candidate {
    Rgb colour;
    double saturation, lightness, share;
};

// The mean rounds to nearest: a sum of 7 over 2 pixels gives (7 + 1) / 2 = 4. Buckets reach here
// only with a count of 1 or more, so no division is by zero. The share is relative to the largest
// bucket, which scores 1.
Candidate candidateOf(const Bucket& b, std::uint32_t largest) {
    const auto mean = [&](std::uint64_t sum) {
        return static_cast<Rgb>((sum + b.count / 2) / b.count);
    };
    const Rgb r = mean(b.red), g = mean(b.green), bl = mean(b.blue);
    const double hi = std::max({r, g, bl}) / 255.0, lo = std::min({r, g, bl}) / 255.0;
    const double lightness = (hi + lo) / 2;
    const double range = 1 - std::fabs(2 * lightness - 1);
    const double saturation = hi == lo || range <= 0 ? 0 : (hi - lo) / range;
    return {0xFF000000u | (r << 16) | (g << 8) | bl, saturation, lightness,
            static_cast<double>(b.count) / largest};
}

std::optional<Rgb> best(const std::vector<Candidate>& candidates, const Target& t) {
    std::optional<Rgb> chosen;
    double bestScore = -1;
    for (const Candidate& c : candidates) {
        if (c.saturation < kMinSaturation || c.lightness < t.minLightness ||
            c.lightness > t.maxLightness)
            continue;
        // Weights sum to 1, so a fully saturated candidate at the target lightness that is also
        // the largest bucket scores 1.0. The strict comparison keeps the lower-indexed bucket on a
        // tie.
        const double score = kSaturationWeight * (1 - std::fabs(c.saturation - 1)) +
                             kLightnessWeight * (1 - std::fabs(c.lightness - t.lightness)) +
                             kShareWeight * c.share;
        if (score > bestScore) {
            bestScore = score;
            chosen = c.colour;
        }
    }
    return chosen;
}
}  // namespace

VibrantColours extractVibrantColours(std::span<const Rgb> pixels) {
    std::vector<Bucket> buckets(kBuckets);
    std::uint32_t counted = 0;
    for (const Rgb p : pixels) {
        if ((p >> 24) < 128) continue;
        const Rgb r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // The channels' top 5 bits, red highest: a pixel of 255, 0, 128 lands in bucket 31 << 10 |
        // 0 << 5 | 16.
        const std::size_t index = ((r >> (8 - kBits)) << (2 * kBits)) |
                                  ((g >> (8 - kBits)) << kBits) | (b >> (8 - kBits));
        Bucket& bucket = buckets[index];
        ++bucket.count;
        bucket.red += r;
        bucket.green += g;
        bucket.blue += b;
        ++counted;
    }
    if (counted == 0) return {};
    // Stray pixels (edges, noise) are no colour of the picture.
    const std::uint32_t minimum = std::max<std::uint32_t>(1, counted / 1000);
    std::uint32_t largest = 0;
    for (const Bucket& b : buckets) largest = std::max(largest, b.count);
    std::vector<Candidate> candidates;
    for (const Bucket& b : buckets)
        if (b.count >= minimum) candidates.push_back(candidateOf(b, largest));
    return {best(candidates, kDark), best(candidates, kLight)};
}

std::string colourHex(Rgb colour) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string out = "#";
    // Shifts 20 down to 0 take the low 24 bits in six nibbles and drop alpha, so 0xFF12AB34 gives
    // "#12ab34".
    for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(colour >> shift) & 0xF];
    return out;
}
