/*
 * Turns the store's one-shot notice about a damaged or blocked preferences file, and a failed
 * write, into the player's translated error text. preferencesNoticeText picks one message by
 * precedence. The other functions take the notice from the store, so it is told once, and join it
 * with the write's failure. The maker returns a closure so the text can be rebuilt in the current
 * language later.
 */
#include "utils/preferences_notice.h"

#include <QDir>
#include <QStringList>

#include "utils/preference_keys.h"
#include "utils/preferences.h"
#include "utils/preferences_error.h"
#include "utils/translator.h"

// The cases are tried in this order: something in the way, a missing file replaced by a copy, a
// file that could not be kept aside, then the ordinary kept-aside case. The restored-from sentence
// is appended only to the first and the last.
QString preferencesNoticeText(const PreferencesNotice& notice) {
    const QString restored =
        notice.restoredFrom.isEmpty()
            ? QString()
            : QLatin1Char(' ') +
                  translate(
                      "What could not be read was taken from %1, the last copy that read "
                      "whole.")
                      .arg(QDir::toNativeSeparators(notice.restoredFrom));
    if (!notice.inTheWay.isEmpty())
        return errorText(translate("The preferences cannot be read or saved while %1 is in the "
                                   "way (%2); nothing you change is saved until it is moved away.")
                             .arg(notice.inTheWay.place, notice.inTheWay.reason.text())) +
               restored;
    // No restored-from suffix is added here, since this message already names the copy that was
    // used.
    if (!notice.missing.isEmpty())
        return errorText(translate("The preferences file %1 was missing; the last copy that read "
                                   "whole, %2, was used in its place.")
                             .arg(notice.missing, QDir::toNativeSeparators(notice.restoredFrom)));
    if (!notice.keepError.isEmpty())
        return errorText(
            translate(
                "The preferences file %1 could not be read whole (%2) nor kept aside (%3); "
                "nothing is saved until it can be.")
                .arg(notice.keepError.place, notice.fault.text(translate),
                     notice.keepError.reason.text()));
    // The saved builds are what the player would miss most: say so by name.
    const char* kept = notice.unreadKeys.contains(prefkey::items)
                           ? "Your saved builds could not be read; the preferences file is kept "
                             "as %1 (%2)."
                           : "The preferences file could not be read whole; it is kept as %1 (%2).";
    return errorText(translate(kept).arg(QDir::toNativeSeparators(notice.keptAs),
                                         notice.fault.text(translate))) +
           restored;
}

std::optional<QString> takePreferencesNoticeText(Preferences& store) {
    const std::optional<PreferencesNotice> notice = store.takeNotice();
    if (!notice) return std::nullopt;
    return preferencesNoticeText(*notice);
}

std::function<QString()> preferencesWriteMessageMaker(Preferences& store, const char* failedKey,
                                                      const PreferencesWriteError& error) {
    // The file found damaged comes first: it says what became of what the player had saved.
    std::optional<PreferencesNotice> notice = store.takeNotice();
    // A notice that nothing can be written already says why this write failed.
    const bool told = notice && (error.step == PreferencesWriteError::Step::notKeptAside ||
                                 (!notice->inTheWay.isEmpty() && error == notice->inTheWay));
    // A failure the notice already explains is not told twice: a write that fails because the same
    // path is in the way yields only the notice's text.
    const bool failed = !error.isEmpty() && !told;
    // An empty function means there is nothing to tell, and callers test for it, as
    // preferencesWriteMessage does.
    if (!notice && !failed) return {};
    // The notice, key and error are captured by value, so translation happens at each call rather
    // than now.
    return [notice = std::move(notice), failed, key = QString::fromUtf8(failedKey), error] {
        QStringList parts;
        if (notice) parts << preferencesNoticeText(*notice);
        if (failed) parts << errorText(translate(key).arg(error.text()));
        return parts.join(QLatin1Char(' '));
    };
}

QString preferencesWriteMessage(Preferences& store, const char* failedKey,
                                const PreferencesWriteError& error) {
    const auto message = preferencesWriteMessageMaker(store, failedKey, error);
    return message ? message() : QString();
}
