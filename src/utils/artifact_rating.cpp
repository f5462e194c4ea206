/*
 * Builds the query that the rating service receives from the current character and each artifact
 * piece in global state, and turns it into a request address taken from the installation settings.
 * It also reads the service's reply back into the rating switches. A 200 reply is parsed and
 * checked into local strings before any switch changes.
 */
#include "utils/artifact_rating.h"

#include <array>
#include <cmath>

#include <QUrlQuery>

#include "calculator/global_state.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "variables/switches.h"

std::vector<std::pair<std::string, std::string>> ratingQueryItems() {
    const GlobalState& gs = GlobalState::instance();
    std::vector<std::pair<std::string, std::string>> items;
    // This is a capacity hint only: one cid item, plus three items per piece and two per sub-stat
    // kind.
    items.reserve(1 + kArtifactTypeCount * 23);
    items.emplace_back("cid", switches().currentcharacter);
    for (const ArtifactType slotType : kArtifactTypes) {
        const ArtifactAttribute& piece = gs.getArtifactAttribute(slotType);
        // The piece's keys are prefixed with the first letter of its type name, and its slot
        // number tags its main-stat and sub-stat keys.
        const std::string letter(1, info(slotType).name.front());
        const std::string n = numtext::integer(slot(slotType));
        items.emplace_back(letter + "star", numtext::integer(piece.star));
        items.emplace_back(letter + "lv", numtext::integer(piece.level));
        items.emplace_back("artifact" + n + "mainstatcat", std::string(info(piece.mainAttr).name));
        for (const ArtifactAttr kind : allArtifactAttrs()) {
            const std::string_view keyPart = info(kind).saveKey;
            if (keyPart.empty()) continue;
            const bool on = piece.isAttrOn(kind);
            // A sub-stat that is off still sends both of its keys, with the value 0, so every
            // piece sends the same set of keys.
            items.emplace_back("stat" + n + std::string(keyPart) + "On", on ? "true" : "false");
            items.emplace_back("stat" + n + std::string(keyPart),
                               numtext::shortest(on ? piece.getAttrValue(kind) : 0.0));
        }
    }
    return items;
}

QUrl ratingRequestUrl(const InstallationSettings& settings) {
    const QString base = settings.ratingService();
    if (base.isEmpty()) return {};
    QUrl url(base);
    // An empty setting, a base that QUrl rejects and a base without a scheme all yield an empty
    // address.
    if (!url.isValid() || url.scheme().isEmpty()) return {};
    QString path = url.path();
    // For example, a base path /rate becomes /rate/. setQuery then replaces any query the base
    // carried.
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    url.setPath(path);
    QUrlQuery query;
    for (const auto& [key, value] : ratingQueryItems())
        query.addQueryItem(QString::fromStdString(key), QString::fromStdString(value));
    url.setQuery(query);
    return url;
}

RatingOutcome applyRatingReply(int status, std::string_view body, std::string* error) {
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return RatingOutcome::failed;
    };
    if (status == 0) return fail("no reply");
    Switches& s = switches();
    // Any status other than 0 and 200 resets only the total and the rank. The five piece scores
    // keep their last values.
    if (status != 200) {
        s.ratingallpt = std::string("0");  // a move: GCC 12 warns falsely on replace()
        s.ratingresult = std::string("-");
        return RatingOutcome::fallback;
    }
    const JsonParseResult parsed = parseOutsideJson(body);
    if (!parsed.ok()) return fail(parsed.error);
    if (!parsed.value.is_object()) return fail("the reply is not an object");
    static constexpr std::array<const char*, 6> kScoreKeys = {"allpt",   "stat1pt", "stat2pt",
                                                              "stat3pt", "stat4pt", "stat5pt"};
    // Scores are gathered here first, so a reply that lacks any score or the result leaves every
    // switch untouched.
    std::array<std::string, 6> scores;
    for (std::size_t i = 0; i < kScoreKeys.size(); ++i) {
        const auto it = parsed.value.find(kScoreKeys[i]);
        if (it == parsed.value.end() || !it->is_number())
            return fail(std::string("\"") + kScoreKeys[i] + "\" is missing or not a number");
        // Floats are written with no decimals. Unsigned integers go through std::to_string, and
        // signed ones go through numtext.
        if (it->is_number_float())
            scores[i] = numtext::fixed(it->get<double>(), 0);
        else if (it->is_number_unsigned())
            scores[i] = std::to_string(it->get<std::uint64_t>());
        else
            scores[i] = numtext::integer(it->get<std::int64_t>());
    }
    const auto result = parsed.value.find("result");
    if (result == parsed.value.end() || !result->is_string())
        return fail("\"result\" is missing or not a text");
    s.ratingallpt = scores[0];
    s.ratingstat1pt = scores[1];
    s.ratingstat2pt = scores[2];
    s.ratingstat3pt = scores[3];
    s.ratingstat4pt = scores[4];
    s.ratingstat5pt = scores[5];
    s.ratingresult = result->get<std::string>();
    return RatingOutcome::applied;
}
