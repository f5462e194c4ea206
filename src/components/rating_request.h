#pragma once
// The rating request of the speed-dial menu: asks the rating service to grade the build's
// artifacts and stores the grades for the damage card.
#include <functional>

class QObject;

// Sends the request and, once the rating variables hold the reply's texts (or the fallback
// texts of a failed status), runs `ready` (the menu opens the damage card there). Without a
// reply, or with a reply of status 200 that holds no grades (not JSON, not an object, a key
// missing or of another kind), `ready` does not run, and the red snack bar of the window that
// holds `context` says why (not reached, connection broken off, no answer in time, a reply that
// could not be read). With no rating service configured nothing is sent, the fallback texts are
// used and the red snack bar of the window that holds `context` says that the service is not set
// up. Nothing runs once `context` is destroyed.
void fetchstat(QObject* context, std::function<void()> ready);
