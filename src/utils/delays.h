#pragma once
// Every waiting time of the program in one place, so that tests can shorten them.
struct Delays {
    int autosaveStartMs = 10'000;     // before the autosave timer starts
    int autosavePeriodMs = 5'000;     // between two autosaves
    int reviewPromptMs = 10'000;      // before the store review prompt
    int snackLongMs = 86'400'000;     // errors, mode messages and progress: one day
    int snackSavedMs = 10'000;        // the saved-build confirmation
    int snackDefaultMs = 4'000;       // a snack bar without a duration of its own
    int scrollAnimationMs = 400;      // scrolling the main window to a panel
    int httpTransferTimeoutMs = 30'000;
    int barAnimationMs = 500;         // a stat bar growing to its new width
    int imageFadeMs = 700;            // a picture fading in over its placeholder
    int countdownTickMs = 1'000;      // one step of the countdown button
    int timerButtonAnimationMs = 450; // the countdown button shrinking or growing back
    int pictureFlightMs = 250;        // a wiki tile's picture flying into its page and back
    int themeFadeMs = 200;            // the window's old colours fading into a new theme's
    // The start's cut of a long saved-builds list waits this long for the store while another
    // instance writes it (its own cut of the same list takes seconds).
    int cutLockWaitMs = 30'000;

    // Short waits and no animations, for tests.
    static Delays shortened() {
        Delays d;
        d.autosaveStartMs = 60;
        d.autosavePeriodMs = 40;
        d.reviewPromptMs = 60;
        d.snackLongMs = 2'000;
        d.snackSavedMs = 80;
        d.snackDefaultMs = 80;
        d.scrollAnimationMs = 0;
        d.httpTransferTimeoutMs = 2'000;
        d.barAnimationMs = 0;
        d.imageFadeMs = 0;
        d.countdownTickMs = 60;
        d.timerButtonAnimationMs = 30;
        d.pictureFlightMs = 0;
        d.themeFadeMs = 0;
        d.cutLockWaitMs = 1'000;
        return d;
    }
};

// The program-wide waits; tests assign Delays::shortened() or change single fields.
Delays& delays();
