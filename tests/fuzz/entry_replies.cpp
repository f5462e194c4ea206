// The replies of the outside services: the profile service's showcase (read, applied, computed),
// the rating service, the content server's version and notices, and its share reply.
#include <algorithm>
#include <string>

#include "fuzz_check.h"
#include "fuzz_entries.h"
#include "fuzz_support.h"
#include "utils/artifact_rating.h"
#include "utils/build_share.h"
#include "utils/json.h"
#include "utils/server_replies.h"
#include "utils/showcase_apply.h"
#include "utils/uid_import.h"
#include "variables/switches.h"

namespace {
std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool allDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

void setUpUidReply() {
    setUpBundledCatalogue();
}

// Every showcased character that the import dialog would show is planned; each plan that reads
// is applied to a fresh build, and the build computes.
int fuzzUidReply(const std::uint8_t* data, std::size_t size) {
    useBundledCatalogue();
    const auto text = textOf(data, size);
    const auto reply =
        parseShowcaseReply(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    if (!reply) return 0;
    for (const AvatarEntry& entry : avatarEntries(showcasedAvatarIds(*reply))) {
        freshBuildState();
        std::string error;
        const auto plan = planShowcasedCharacter(*reply, entry.position, entry.applyId, &error);
        if (!plan) {
            FUZZ_CHECK(!error.empty());
            continue;
        }
        FUZZ_CHECK(plan->level >= 1 && plan->level <= 90);
        FUZZ_CHECK(!plan->weaponLv || (*plan->weaponLv >= 1 && *plan->weaponLv <= 90));
        applyShowcasePlan(*plan);
        checkPassComputes();
    }
    return 0;
}

// A complete reply writes all seven texts; anything else writes none of them.
int fuzzRatingReply(const std::uint8_t* data, std::size_t size) {
    Switches& s = switches();
    s = {};
    const Switches before = s;
    std::string error;
    const RatingOutcome outcome = applyRatingReply(200, textOf(data, size), &error);
    if (outcome == RatingOutcome::failed) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(s.ratingallpt == before.ratingallpt && s.ratingresult == before.ratingresult &&
                   s.ratingstat1pt == before.ratingstat1pt &&
                   s.ratingstat5pt == before.ratingstat5pt);
        return 0;
    }
    FUZZ_CHECK(outcome == RatingOutcome::applied);
    for (const std::string* score : {&s.ratingallpt, &s.ratingstat1pt, &s.ratingstat2pt,
                                     &s.ratingstat3pt, &s.ratingstat4pt, &s.ratingstat5pt})
        FUZZ_CHECK(!score->empty() && score->size() < 400);
    return 0;
}

// Input: a byte that picks the version reply's status (even: 200), then the version body and
// the notice body separated by the first zero byte.
int fuzzServerReplies(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view rest = textOf(data + 1, size - 1);
    const std::size_t cut = rest.find('\0');
    const std::string_view version = rest.substr(0, cut);
    const std::string_view notices =
        cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    Switches& s = switches();
    s = {};
    const int status = data[0] % 2 == 0 ? 200 : 500;
    const bool ranToItsEnd = applyServerReplies(status, version, notices, QStringLiteral("Star"));
    // A failed status stores nothing; a reading that stopped on the way set no notice and no
    // update line.
    if (status != 200) FUZZ_CHECK(!ranToItsEnd && s.serverversion == Switches{}.serverversion);
    if (!ranToItsEnd)
        FUZZ_CHECK(!s.updateavailable && s.emergencynotice.empty() && s.noticehistory.empty());
    return 0;
}

// The number goes into a link: it is decimal digits or nothing.
int fuzzShareReply(const std::uint8_t* data, std::size_t size) {
    const auto number = sharedBuildNumber(textOf(data, size));
    if (number) FUZZ_CHECK(!number->empty() && number->size() <= 20 && allDigits(*number));
    return 0;
}
