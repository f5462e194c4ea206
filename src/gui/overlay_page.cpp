/*
 * Builds a full-window page: a 56-pixel bar with a back button and the title, over the content
 * stretched below it. The title comes from titleSource_ when one is set, otherwise from
 * translating titleKey_. retranslate runs at construction, on each new title source and on each
 * locale change. showOverlayPage opens the page on the window's OverlayHost and closes it on
 * backRequested.
 */
#include "gui/overlay_page.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/overlay_host.h"
#include "utils/translator.h"

OverlayPage::OverlayPage(const QString& titleKey, QWidget* content, QWidget* parent)
    : QWidget(parent),
      titleKey_(titleKey),
      title_(new QLabel),
      content_(content ? content : new QWidget) {
    setObjectName(QStringLiteral("overlayPage"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("pageAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(56);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 16, 4);
    barLayout->setSpacing(16);
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("pageBackButton"));
    back->setText(QStringLiteral("←"));
    // The arrow glyph gives no usable name, so the button is named explicitly.
    back->setAccessibleName(QStringLiteral("back"));
    back->setCursor(Qt::PointingHandCursor);
    back->setFixedSize(40, 40);
    connect(back, &QToolButton::clicked, this, &OverlayPage::backRequested);
    title_->setObjectName(QStringLiteral("pageTitle"));
    title_->setTextFormat(Qt::PlainText);
    barLayout->addWidget(back);
    // Stretch 1 gives the title all the bar's spare width.
    barLayout->addWidget(title_, 1);
    layout->addWidget(bar);

    // Content that has a name keeps it; unnamed content is named pageBody.
    if (content_->objectName().isEmpty()) content_->setObjectName(QStringLiteral("pageBody"));
    layout->addWidget(content_, 1);

    retranslate();
    connect(&Translator::instance(), &Translator::localeChanged, this, &OverlayPage::retranslate);
}

QString OverlayPage::titleText() const {
    return title_->text();
}

void OverlayPage::setTitleSource(std::function<QString()> title) {
    titleSource_ = std::move(title);
    retranslate();
}

void OverlayPage::retranslate() {
    title_->setText(titleSource_ ? titleSource_() : translate(titleKey_));
    // The page's accessible name follows the title shown.
    setAccessibleName(title_->text());
}

OverlayPage* showOverlayPage(QWidget* context, const QString& titleKey, QWidget* content,
                             std::function<void()> onClosed) {
    OverlayHost* host = OverlayHost::of(context);
    if (!host) {
        // With no host, the content is deleted here, since nothing else would take ownership of
        // it.
        delete content;
        return nullptr;
    }
    auto* page = new OverlayPage(titleKey, content);
    QPointer<OverlayPage> guard(page);
    // The guard makes a back signal arriving after the page's deletion do nothing. The host is the
    // connection's context.
    QObject::connect(page, &OverlayPage::backRequested, host, [host, guard] {
        if (guard) host->close(guard);
    });
    // Fill placement with a zero-alpha scrim: the page covers the window and the scrim paints
    // nothing. The layer is dismissible, so Escape on the host closes it.
    host->open(page, {OverlayHost::Placement::fill, QColor(0, 0, 0, 0), true, std::move(onClosed)});
    return page;
}
