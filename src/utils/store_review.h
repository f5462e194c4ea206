#pragma once
// The store review prompt: after a successful import the program may ask the platform's store
// to invite a rating, at most about once a year. The platform's prompt sits behind an interface;
// this desktop build has none, so the prompt is unavailable and nothing happens. The support
// page's logo opens the program's store listing instead: on the desktop a web page
// (gui/desktop_store.h).
#include <functional>
#include <memory>

#include <QDateTime>

class QObject;

class StoreReviewPrompt {
  public:
    virtual ~StoreReviewPrompt() = default;
    // Whether the platform offers a review prompt at all.
    virtual bool isAvailable() = 0;
    // Shows the prompt; `done` runs once the platform has handled the request.
    virtual void requestReview(std::function<void()> done) = 0;
    // Opens the program's page in the platform's store, without waiting for the outcome. False
    // when there is no such page to open (none is set up).
    virtual bool openStoreListing() { return false; }
};

// A platform without a store review prompt.
class NoStoreReviewPrompt : public StoreReviewPrompt {
  public:
    bool isAvailable() override { return false; }
    void requestReview(std::function<void()> done) override {
        if (done) done();
    }
};

StoreReviewPrompt& storeReviewPrompt();
void installStoreReviewPrompt(std::unique_ptr<StoreReviewPrompt> prompt);

// The support page's logo: the review prompt when the platform has one (`done` runs once it has
// been handled), else the store listing without waiting (`done` runs at once). False when there
// was neither to ask for: the caller says that the listing is not set up.
bool reviewOrOpenListing(std::function<void()> done = {});

// True when more than 364 whole days (partial days dropped) lie between the two times.
bool reviewDue(const QDateTime& lastReview, const QDateTime& now);

// After delays().reviewPromptMs: reads "last_review_date" (ISO 8601; "2000-01-01" when
// absent), and when the prompt is available and due, shows it and then stores the current
// local time there. Each call waits on its own. Nothing happens once `context` is destroyed.
void inappreview(QObject* context = nullptr);
