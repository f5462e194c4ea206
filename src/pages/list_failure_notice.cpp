/*
 * Builds a red, word-wrapped, mouse-selectable label that stays hidden until a list request fails.
 * showFailure keeps the fault, so each language change rebuilds the message from it.
 */
#include "pages/list_failure_notice.h"

#include "gui/http_client.h"
#include "gui/snack_bar.h"
#include "utils/element_type.h"
#include "utils/installation_settings.h"
#include "utils/translator.h"

ListFailureNotice::ListFailureNotice(const QString& objectName, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleSheet(
        QStringLiteral("color: %1;").arg(QColor::fromRgba(paletteColor("red", "700")).name()));
    hide();
    connect(&Translator::instance(), &Translator::localeChanged, this,
            &ListFailureNotice::retranslate);
}

// The fault is stored before retranslate so that the first text and every later language change
// use it.
void ListFailureNotice::showFailure(const RequestFault& fault) {
    fault_ = fault;
    retranslate();
    show();
}

void ListFailureNotice::retranslate() {
    setText(requestFailedMessage(OutsideService::contentServer, fault_));
}
