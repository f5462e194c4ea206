#pragma once
// The content server's list requests: path and query of each, ready to be put after the
// server's base address. Every key and value is percent-encoded, so that a character id or any
// other value can never end a parameter or start another.
#include <QByteArray>
#include <QString>
#include <QUrl>

enum class BuildList { community, verified };

// The filter that asks for every character.
inline constexpr char kAllCharacters[] = "ALL";

// "/api/dbuilds?…": 24 builds a page, the most recently updated first; filter "ALL" or a
// character id (in the community request it stands last, in the verified one before the
// verified filter).
QByteArray buildListTarget(BuildList list, int page, const QString& filter);
// "/api/d-videos?…": one page of 24 videos, and the request that only asks for the page count.
QByteArray videoListTarget(int page);
QByteArray videoPageCountTarget();

// The server's base address with a target after it; an empty address when the base is empty
// or not an http/https address with a host.
QUrl contentAddress(const QString& base, const QByteArray& target);

// A posted build's page on the calculator site: the page address (ending in "?id=") with the
// build's id percent-encoded after it; empty when the page address is empty.
QUrl buildPageAddress(const QString& pageAddress, const QString& buildId);

// An http or https address with a host: the only kind the program opens or fetches.
bool isWebAddress(const QUrl& url);

// An address that came from outside, accepted only as an http or https address with a host;
// anything else (file:, javascript:, a relative path, an unparsable text) gives an empty URL.
QUrl outsideWebAddress(const QString& text);
