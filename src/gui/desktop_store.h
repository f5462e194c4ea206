#pragma once
// The store as a desktop installation has it: no review prompt, and a store listing that is a
// web page, whose address is a setting of the installation ([sites] store_listing, empty as
// shipped). The application installs it at its start (setUpApplication).
#include "utils/store_review.h"

class DesktopStore : public NoStoreReviewPrompt {
  public:
    // Opens the listing in the browser (an http or https address only; any other is logged, not
    // opened); false when no address is set up.
    bool openStoreListing() override;
};
