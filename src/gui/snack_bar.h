#pragma once
// Snack bars: one message at a time at the bottom of the window; a new one replaces the
// current one. Errors and mode messages are red and last a day, progress messages are blue and
// last until hidden, the saved-build confirmation has the theme colour (never the red of errors)
// and lasts 10 s. The action "×" hides the current snack bar.
#include <functional>

#include <QFrame>
#include <QString>

#include "utils/installation_settings.h"

class QLabel;
class QTimer;
class QToolButton;
struct RequestFault;

enum class SnackKind { plain, error, progress, saved };

struct SnackBarMessage {
    QString text;              // looked up as a whole in the translations; shown as plain text
    SnackKind kind = SnackKind::plain;
    int durationMs = 0;        // 0: the kind's own (plain 4 s, saved 10 s, the others a day)
    bool closeAction = false;  // the white "×"
    // A message put together from translations and details (a reason, a path, a status): made
    // again, instead of `text`, when the interface language changes while it shows.
    std::function<QString()> compose = {};
};

class SnackBar : public QFrame {
    Q_OBJECT
public:
    // Lives over `host` (the window's content), at its bottom edge.
    explicit SnackBar(QWidget* host);

    void showMessage(const SnackBarMessage& message);
    void hideCurrent();

    bool isShowing() const { return showing_; }
    QString text() const;
    SnackKind kind() const { return kind_; }
    int durationMs() const { return durationMs_; }
    bool hasCloseAction() const;

signals:
    void shownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void retranslate();
    SnackBarMessage message_;
    QLabel* label_;
    QToolButton* action_;
    QTimer* timer_;
    bool showing_ = false;
    SnackKind kind_ = SnackKind::plain;
    int durationMs_ = 0;
};

// The snack bar of the window that holds `context` (nullptr when there is none).
SnackBar* snackBarFor(QWidget* context);

void showSnackBar(QWidget* context, const SnackBarMessage& message);
// Red, a day, with "×".
void showErrorSnackBar(QWidget* context, const QString& text);
// The same for a message made from translations, made again when the language changes.
void showErrorSnackBar(QWidget* context, std::function<QString()> compose);
// The same for "Error: ", the translation of `key`, a blank and `detail` (a reason, a path).
void showErrorSnackBar(QWidget* context, const char* key, const QString& detail);
// Blue, a day, with "×"; hide it when the awaited reply arrives.
void showProgressSnackBar(QWidget* context, const QString& text = QStringLiteral("Loading....."));
// The theme's primary colour (grey where that is red), 10 s, with "×".
void showSavedSnackBar(QWidget* context, const QString& text);
void hideCurrentSnackBar(QWidget* context);

// What an action says at once when its service has no address: that it is not set up, and the
// setting and file where its address goes. With `needsHttps` the address is there but not an
// https one, which the action never sends to.
QString notSetUpMessage(OutsideService service, bool needsHttps = false);
// The same for any outside address: `nameKey` names what is not set up (a translation key),
// `settingKey` is its "group/key" in the installation's file.
QString notSetUpMessage(const QString& nameKey, const QString& settingKey, bool needsHttps = false);
// That message in the red snack bar (a day, with "×").
void showNotSetUpSnackBar(QWidget* context, OutsideService service, bool needsHttps = false);

// What an action the player started says when its service brought nothing to use: in plain
// words, one wording per kind of fault (could not be reached, broke off the connection, did not
// answer in time, sent a reply that could not be read, answered with an error and its status),
// naming the service.
QString requestFailedMessage(OutsideService service, const RequestFault& fault);
// That message in the red snack bar (a day, with "×"), in place of the progress message.
void showRequestFailedSnackBar(QWidget* context, OutsideService service, const RequestFault& fault);
