/*
 * Holds the one installed store review prompt and decides when to show it. The prompt starts as
 * the unavailable kind and is only swapped by installStoreReviewPrompt. inappreview waits on a
 * timer, then reviewNow checks the stored last review date against the yearly rule. Once the
 * platform has handled the request, it records the current time through the store's write turns.
 */
#include "utils/store_review.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/store_turns.h"

namespace {
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

std::unique_ptr<StoreReviewPrompt>& installed() {
    static std::unique_ptr<StoreReviewPrompt> prompt = std::make_unique<NoStoreReviewPrompt>();
    return prompt;
}

void reviewNow() {
    const QString stored =
        preferences().text(prefkey::lastReviewDate).value_or(QStringLiteral("2000-01-01"));
    const QDateTime last = QDateTime::fromString(stored, Qt::ISODateWithMs);
    if (!last.isValid()) {
        logger().info("review prompt: unreadable last_review_date");
        return;
    }
    StoreReviewPrompt& prompt = storeReviewPrompt();
    if (!prompt.isAvailable()) return;
    const QDateTime now = QDateTime::currentDateTime();
    if (!reviewDue(last, now)) return;
    // The date is written only after the platform reports the request handled, and then only when
    // no other store write is running apart.
    prompt.requestReview([now] {
        storeturns::whenFree(nullptr, [now] {
            preferences().setText(prefkey::lastReviewDate, now.toString(Qt::ISODateWithMs));
        });
    });
}
}  // namespace

StoreReviewPrompt& storeReviewPrompt() {
    return *installed();
}

void installStoreReviewPrompt(std::unique_ptr<StoreReviewPrompt> prompt) {
    // A null prompt puts the unavailable kind back, so storeReviewPrompt never dereferences an
    // empty pointer.
    installed() = prompt ? std::move(prompt) : std::make_unique<NoStoreReviewPrompt>();
}

bool reviewOrOpenListing(std::function<void()> done) {
    StoreReviewPrompt& prompt = storeReviewPrompt();
    if (!done) done = [] {};
    if (prompt.isAvailable()) {
        prompt.requestReview(std::move(done));
        return true;
    }
    const bool opened = prompt.openStoreListing();
    done();
    return opened;
}

bool reviewDue(const QDateTime& lastReview, const QDateTime& now) {
    // Integer division drops partial days: 364 days and 23 hours gives 364, not due; 365 days
    // gives 365, due.
    return lastReview.msecsTo(now) / kDayMs > 364;
}

void inappreview(QObject* context) {
    const bool bound = context != nullptr;
    QPointer<QObject> guard(context);
    QTimer::singleShot(delays().reviewPromptMs, [bound, guard] {
        // An unbound call always runs; a bound one stops once QPointer shows its context gone.
        if (bound && !guard) return;
        reviewNow();
    });
}
