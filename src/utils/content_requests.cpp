/*
 * Builds the content server's request targets and turns texts into absolute web addresses.
 * target() joins a path with percent-encoded key=value pairs in the order given, and the list
 * functions only choose which pairs go in and in what order. contentAddress, buildPageAddress and
 * outsideWebAddress each pass their result through isWebAddress and give an empty QUrl whenever a
 * step fails.
 */
#include "utils/content_requests.h"

#include <utility>
#include <vector>

#include "utils/community_records.h"
#include "utils/number_text.h"

namespace {
using Param = std::pair<const char*, QString>;

// The first pair follows "?" and every later one "&"; an empty list gives the bare path. For
// example, "/p" with {"a", "x y"} gives "/p?a=x%20y".
QByteArray target(const char* path, const std::vector<Param>& params) {
    QByteArray out(path);
    char separator = '?';
    for (const auto& [key, value] : params) {
        out += separator;
        out += QUrl::toPercentEncoding(QString::fromLatin1(key));
        out += '=';
        out += QUrl::toPercentEncoding(value);
        separator = '&';
    }
    return out;
}

QString decimal(int n) {
    return QString::fromStdString(numtext::integer(n));
}

const QString kPopulate = QStringLiteral("*");
const QString kNewestFirst = QStringLiteral("updatedAt:desc");
// Computed once from kListPageSize, so every list request asks for exactly the page size the reply
// readers stop at.
const QString kPageSize = decimal(kListPageSize);
}  // namespace

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QByteArray buildListTarget(BuildList list, int page, const QString& filter) {
    // The character parameter is left out only when the filter is exactly "ALL"; any other text,
    // the empty one included, is sent as a character.
    const bool oneCharacter = filter != QLatin1String(kAllCharacters);
    const Param character{"filters[character][$eq]", filter};
    std::vector<Param> params{{"populate", kPopulate}, {"sort[0]", kNewestFirst}};
    if (list == BuildList::verified) {
        if (oneCharacter) params.push_back(character);
        params.push_back({"filters[verified][$eq]", QStringLiteral("true")});
    }
    params.push_back({"pagination[page]", decimal(page)});
    params.push_back({"pagination[pageSize]", kPageSize});
    if (list == BuildList::community && oneCharacter) params.push_back(character);
    return target("/api/dbuilds", params);
}

QByteArray videoListTarget(int page) {
    return target("/api/d-videos", {{"populate", kPopulate},
                                    {"sort[0]", kNewestFirst},
                                    {"pagination[page]", decimal(page)},
                                    {"pagination[pageSize]", kPageSize}});
}

QByteArray videoPageCountTarget() {
    return target("/api/d-videos", {{"populate", kPopulate}, {"pagination[pageSize]", kPageSize}});
}

QUrl contentAddress(const QString& base, const QByteArray& path) {
    const QUrl root(base.trimmed());
    if (!isWebAddress(root)) return {};
    QByteArray encoded = root.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (encoded.endsWith('/')) encoded.chop(1);
    // StrictMode makes an invalid joined text fail rather than be repaired, and the result is
    // checked again.
    const QUrl url = QUrl::fromEncoded(encoded + path, QUrl::StrictMode);
    return isWebAddress(url) ? url : QUrl();
}

QUrl buildPageAddress(const QString& pageAddress, const QString& buildId) {
    const QUrl page(pageAddress.trimmed());
    if (!isWebAddress(page)) return {};
    // The encoded id is appended to the page text as it stands, so the page address must already
    // end where the id belongs.
    const QUrl url = QUrl::fromEncoded(page.toEncoded() + QUrl::toPercentEncoding(buildId));
    return isWebAddress(url) ? url : QUrl();
}

QUrl outsideWebAddress(const QString& text) {
    const QUrl url(text.trimmed());
    return isWebAddress(url) ? url : QUrl();
}
