#pragma once
// The latest version and the notices from the maker's content server, and the hit counter.
// Both requests run once at start without being waited for; every failure is silent.
#include <functional>

#include <QString>

#include "utils/server_replies.h"

class QObject;

// GETs "/api/version" and then "/api/notificaiton" from the content server and updates
// the status variables; `done` runs when the status changed (so the screens can refresh). With no
// content server configured nothing is sent.
void fetchServerVersion(QObject* context, std::function<void()> done);

// One GET of "/hit/<site host name>/windowscounter" at the hit counter; the reply body is
// logged. Nothing is sent unless both are configured.
void sendHitCounter(QObject* context);
