#pragma once
// The artifact rating request that the speed-dial menu sends before it opens the damage card:
// the query built from the current character and the five artifact pieces, and the reading of
// the rating service's reply into the seven rating variables.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QUrl>

class InstallationSettings;

// The 116 query parameters in order: "cid", then per piece (f, p, s, g, c) its rarity, level,
// main stat and, for every sub-stat kind, its on flag and effective value.
std::vector<std::pair<std::string, std::string>> ratingQueryItems();

// The rating service's address "/" with the query; empty when the service is not configured.
QUrl ratingRequestUrl(const InstallationSettings& settings);

enum class RatingOutcome {
    applied,   // status 200 with a complete reply: all seven variables written
    fallback,  // another status: rank "-" and total "0", the piece scores kept
    failed,    // no reply, or a 200 reply that is not what the service sends: nothing written
};

// Reads a reply (status 0: none arrived) into the rating variables. A 200 reply is checked
// whole before anything is written.
RatingOutcome applyRatingReply(int status, std::string_view body, std::string* error = nullptr);
