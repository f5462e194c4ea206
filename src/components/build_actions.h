#pragma once
// The build actions that the footer and the speed-dial menu share: pasting a build record from
// the clipboard, saving the build to the saved-builds list, and sharing it through the content
// server. Each takes the widget it was started from, which finds the window's snack bar and
// dialogs.
#include <QString>

class QWidget;

enum class PasteOutcome {
    nothing,     // the clipboard held no text
    applied,     // the record was valid and is now the build; a snack bar confirms it
    accessCode,  // the text was the access code: the unreleased-content mode is on
    failed,      // the red "Error: …" snack bar shows why; nothing was applied
};

// Reads the clipboard's text and applies it through the validated build record reader. With
// `acceptAccessCode` (the footer) the installation's access code switches the
// unreleased-content mode on instead; the speed-dial menu passes every text to the reader.
PasteOutcome pasteBuild(QWidget* context, bool acceptAccessCode);

// Appends the current build record to the saved-builds list and confirms it.
void saveBuild(QWidget* context);

// The address the content server is asked to store a shared build at; empty when no content
// server is configured or when it is neither https nor on this machine (the access token is
// never sent in clear over the network).
QString shareBuildAddress();

// Posts the current build to the content server and, on success, opens the share-link
// dialog. When shareBuildAddress() is empty it sends nothing and says at once why. While a share
// is on its way (until its reply, failure or deadline) it does nothing.
void shareBuild(QWidget* context);

// The link to a shared build: the build page's address (its translation wins) followed by the
// number; empty when no build page is configured.
QString shareLink(const QString& buildNumber);

// The share-link dialog for a stored build: the link as selectable text with "Open Link" and
// "Copy Link". Without a configured build page it shows the number, both buttons are disabled
// and a line under them says that the build page is not set up and where its address goes.
// Returns the dialog's card (nullptr when `context` has no window).
QWidget* showShareLinkDialog(QWidget* context, const QString& buildNumber);
