/*
 * A SnackBar is a frame along the bottom of its host widget. It shows one message at a time with
 * an optional × button and hides after a duration taken from the message or its kind. showMessage
 * stores the message, builds its text (again on each language change), restyles the bar for the
 * kind, places it and starts the timer; a timeout or the button calls hideCurrent. The free
 * functions find the nearest bar above a widget and show error, progress or saved messages,
 * including error texts for outside services that are not set up or whose request failed.
 */
#include "gui/snack_bar.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "gui/http_client.h"
#include "utils/delays.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
// The value of the "kind" property, which style rules keyed on that property match.
const char* kindName(SnackKind k) {
    switch (k) {
    case SnackKind::error: return "error";
    case SnackKind::progress: return "progress";
    case SnackKind::saved: return "saved";
    case SnackKind::plain: break;
    }
    return "plain";
}

// Error and progress messages stay for the long delay; a message's own positive duration overrides
// all of these.
int defaultDuration(SnackKind k) {
    switch (k) {
    case SnackKind::plain: return delays().snackDefaultMs;
    case SnackKind::saved: return delays().snackSavedMs;
    case SnackKind::error:
    case SnackKind::progress: break;
    }
    return delays().snackLongMs;
}
}  // namespace

SnackBar::SnackBar(QWidget* host)
    : QFrame(host), label_(new QLabel(this)), action_(new QToolButton(this)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("snackBar"));
    setAccessibleName(QStringLiteral("snack bar"));
    label_->setObjectName(QStringLiteral("snackBarText"));
    label_->setTextFormat(Qt::PlainText);  // messages can carry outside text
    label_->setWordWrap(true);
    action_->setObjectName(QStringLiteral("snackBarAction"));
    action_->setText(QStringLiteral("×"));
    action_->setAccessibleName(QStringLiteral("×"));
    action_->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->addWidget(label_, 1);
    layout->addWidget(action_);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &SnackBar::hideCurrent);
    connect(action_, &QToolButton::clicked, this, &SnackBar::hideCurrent);
    // The host's resizes come through eventFilter, so a showing bar keeps its place.
    host->installEventFilter(this);
    // A message still showing when the language changes reads in the new one.
    connect(&Translator::instance(), &Translator::localeChanged, this, [this] {
        if (showing_) retranslate();
    });
    hide();
}

void SnackBar::retranslate() {
    // A compose function wins over text and is called again on each retranslate, so texts built
    // from parts also follow the language.
    label_->setText(message_.compose ? message_.compose() : translate(message_.text));
    if (showing_) place();
}

void SnackBar::showMessage(const SnackBarMessage& m) {
    kind_ = m.kind;
    // A duration of 0 or less picks the kind's default.
    durationMs_ = m.durationMs > 0 ? m.durationMs : defaultDuration(m.kind);
    message_ = m;
    retranslate();
    action_->setVisible(m.closeAction);
    setProperty("kind", QString::fromLatin1(kindName(m.kind)));
    // The message and the "×" take their colours from the kind as well: a message of another
    // kind than the last must not keep the last one's ink.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(label_),
                       static_cast<QWidget*>(action_)}) {
        // Unpolishing and then polishing makes the style sheet apply again with the new kind
        // property.
        style()->unpolish(w);
        style()->polish(w);
    }
    showing_ = true;
    place();
    show();
    raise();
    // Restarting the timer gives a message that replaces a showing one its full time.
    timer_->start(durationMs_);
    // Emitted for every message, even when one was already showing.
    emit shownChanged(true);
}

void SnackBar::hideCurrent() {
    // The timer is stopped even when nothing shows, while the signal fires only on a real hide.
    timer_->stop();
    if (!showing_) return;
    showing_ = false;
    hide();
    emit shownChanged(false);
}

QString SnackBar::text() const { return label_->text(); }

bool SnackBar::hasCloseAction() const { return !action_->isHidden(); }

void SnackBar::place() {
    QWidget* host = parentWidget();
    const int margin = 12;
    const int width = qMax(0, host->width() - 2 * margin);
    // The frame's layout answers heightForWidth for the wrapped label; when it gives no answer,
    // the size hint serves, and 48 is the floor. Example: an 800x600 host with a 40 px answer
    // gives the geometry (12, 540, 776, 48).
    const int height = qMax(48, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    setGeometry(margin, host->height() - margin - height, width, height);
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event) {
    // Only host resizes while a message shows move the bar; the event always goes on to the host.
    if (watched == parentWidget() && event->type() == QEvent::Resize && showing_) place();
    return QFrame::eventFilter(watched, event);
}

SnackBar* snackBarFor(QWidget* context) {
    // The nearest widget with a bar as a direct child wins, starting at context itself. With none,
    // the show functions do nothing.
    for (QWidget* w = context; w; w = w->parentWidget())
        if (auto* bar = w->findChild<SnackBar*>(QString(), Qt::FindDirectChildrenOnly)) return bar;
    return nullptr;
}

void showSnackBar(QWidget* context, const SnackBarMessage& message) {
    if (SnackBar* bar = snackBarFor(context)) bar->showMessage(message);
}

void showErrorSnackBar(QWidget* context, const QString& text) {
    // Field order is text, kind, duration (0 for the kind's default) and close button.
    showSnackBar(context, {text, SnackKind::error, 0, true});
}

void showErrorSnackBar(QWidget* context, std::function<QString()> compose) {
    SnackBarMessage message{{}, SnackKind::error, 0, true};
    message.compose = std::move(compose);
    showSnackBar(context, message);
}

void showErrorSnackBar(QWidget* context, const char* key, const QString& detail) {
    // key is translated each time the text is built; detail is used as given.
    showErrorSnackBar(context, [key = QString::fromUtf8(key), detail] {
        return errorText(translate(key) + QLatin1Char(' ') + detail);
    });
}

void showProgressSnackBar(QWidget* context, const QString& text) {
    showSnackBar(context, {text, SnackKind::progress, 0, true});
}

void showSavedSnackBar(QWidget* context, const QString& text) {
    showSnackBar(context, {text, SnackKind::saved, 0, true});
}

void hideCurrentSnackBar(QWidget* context) {
    if (SnackBar* bar = snackBarFor(context)) bar->hideCurrent();
}

QString notSetUpMessage(OutsideService service, bool needsHttps) {
    const OutsideServiceInfo& s = info(service);
    return notSetUpMessage(QString::fromLatin1(s.nameKey), QString::fromLatin1(s.settingKey),
                           needsHttps);
}

QString notSetUpMessage(const QString& nameKey, const QString& settingKey, bool needsHttps) {
    // "hosts/profile_service" is written in the file as "profile_service=" under "[hosts]".
    const QString setting = QLatin1Char('[') + settingKey.section(QLatin1Char('/'), 0, 0) +
                            QStringLiteral("] ") + settingKey.section(QLatin1Char('/'), 1);
    // %1 is the translated service name, %2 the setting as it appears in the file, and %3 the
    // settings file path with the platform's separators.
    return translate(needsHttps ? "Error: %1 needs an https address: set %2 in %3"
                                : "Error: %1 is not set up: set its address as %2 in %3")
        .arg(translate(nameKey), setting,
             QDir::toNativeSeparators(installationSettings().filePath()));
}

void showNotSetUpSnackBar(QWidget* context, OutsideService service, bool needsHttps) {
    // Built through a compose function, so the message follows later language changes.
    showErrorSnackBar(context, [service, needsHttps] { return notSetUpMessage(service, needsHttps); });
}

QString requestFailedMessage(OutsideService service, const RequestFault& fault) {
    const QString name = translate(info(service).nameKey);
    // A non-zero status wins over the failure kind, because the server did answer.
    if (fault.status != 0)
        return translate("Error: %1 answered with an error (status %2); please try again later")
            .arg(name, QString::fromStdString(numtext::integer(fault.status)));
    const char* key = "Error: %1 could not be reached; please try again later";
    switch (fault.failure) {
        case HttpFailure::dropped:
            key = "Error: %1 broke off the connection; please try again later";
            break;
        case HttpFailure::timedOut:
            key = "Error: %1 did not answer in time; please try again later";
            break;
        case HttpFailure::unreadable:
            key = "Error: %1 sent a reply that could not be read; please try again later";
            break;
        // No failure kind and an unreachable server share the default text.
        case HttpFailure::none:
        case HttpFailure::unreachable:
            break;
    }
    return translate(key).arg(name);
}

void showRequestFailedSnackBar(QWidget* context, OutsideService service,
                               const RequestFault& fault) {
    // The fault is captured by value, so the callback needs nothing from the caller later.
    showErrorSnackBar(context, [service, fault] { return requestFailedMessage(service, fault); });
}
