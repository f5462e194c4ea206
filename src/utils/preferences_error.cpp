/*
 * Turns a failed write into one sentence: its step picks words with %1 for the place and %2 for
 * the reason, which text() gives in the interface language for the player and logText() keeps in
 * English for the log. Step::none has no words, so both give an empty string for a write that
 * succeeded.
 */
#include "utils/preferences_error.h"

#include "utils/translator.h"

namespace {
using Step = PreferencesWriteError::Step;

// The words of each step: the translation key, with %1 for the place and %2 for the reason.
const char* stepKey(Step step) {
    switch (step) {
        case Step::none:
            break;
        case Step::notKeptAside:
            return "the preferences file %1 did not read whole and cannot be kept aside (%2)";
        case Step::creatingFolder:
            return "the folder %1 cannot be created (%2)";
        case Step::folderNotWritable:
            return "nothing can be written in the folder %1 (%2)";
        case Step::lockFile:
            return "the lock file of the preferences cannot be made in %1 (%2)";
        case Step::busy:
            // The other instance is the reason.
            return "another instance of the program is still writing the preferences file %1";
        case Step::inTheWay:
            return "the preferences cannot be written while %1 is in the way (%2); move it away "
                   "to save them";
        case Step::writing:
            return "the preferences file %1 cannot be written (%2)";
        case Step::readingBack:
            return "the preferences file %1 did not read back whole after writing (%2)";
        case Step::syncing:
            return "the preferences file %1 cannot be written to the disk (%2)";
        case Step::replacing:
            return "the preferences file %1 cannot be replaced (%2)";
    }
    return nullptr;
}

// Only the busy words hold no %2, so for them only the place is filled in and the reason is
// dropped.
QString filled(const QString& words, Step step, const QString& place, const QString& reason) {
    return step == Step::busy ? words.arg(place) : words.arg(place, reason);
}
}  // namespace

QString PreferencesWriteError::text() const {
    const char* key = stepKey(step);
    // The reason is given through its own text() here and its logText() below, so each sentence is
    // in one language throughout.
    return key ? filled(translate(key), step, place, reason.text()) : QString();
}

QString PreferencesWriteError::logText() const {
    const char* key = stepKey(step);
    // The translation key is itself the English sentence, taken as Latin-1 without translating it.
    return key ? filled(QString::fromLatin1(key), step, place, reason.logText()) : QString();
}
