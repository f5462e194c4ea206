/*
 * Builds a tab for each toolbox site. Each tab's view is filled with the site's background colour
 * and holds a remote picture, an outlined open button and a notice. A QStackedWidget follows the
 * tab bar. Buttons, pictures and notices are appended in the same order as sites_, so retranslate
 * and sizePictures reach them by the site's index. Pictures stay hidden until they settle with an
 * image; sizePictures then fixes their size from the window height and the view width, and it runs
 * again on each resize.
 */
#include "pages/website_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "gui/image_view.h"
#include "gui/overlay_page.h"
#include "gui/snack_bar.h"
#include "gui/tab_swipe.h"
#include "gui/theme.h"
#include "gui/url_opener.h"
#include "panels/text_ink.h"
#include "utils/translator.h"

namespace {
// Writes a stylesheet rgba() colour from the channels and the given alpha; for example, white with
// alpha 120 gives rgba(255,255,255,120).
QString rgba(const QColor& c, int alpha) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(alpha);
}

// An outlined button on the tab's colour: its text and outline white where white reads on that
// colour (and on the lighter or darker colour under the pointer), else a dark shade of the tab's
// colour.
QString outlinedButton(const QColor& fill) {
    const QColor hover = fillUnderPointer(fill);
    // The ink is chosen against both the fill and its hover colour, so the text reads in both
    // states.
    const QColor ink = QColor::fromRgba(textOnFill({fill.rgba(), hover.rgba()}));
    return QStringLiteral(
               "QPushButton { color: %1; background: transparent; border: 2px solid %1;"
               " border-radius: 4px; padding: 8px 16px; font-size: 30px; font-weight: bold; }"
               "QPushButton:hover { background: %2; }"
               "QPushButton:focus { border-width: 4px; padding: 6px 14px; }"
               "QPushButton:disabled { color: %3; border-color: %4; }")
        .arg(ink.name(), hover.name(), rgba(ink, 120), rgba(ink, 90));
}

constexpr int kNoticeWidth = 720;

// On the tab's colour, in the ink that reads there.
QString noticeStyle(const QColor& fill) {
    return QStringLiteral("QLabel { color: %1; background: transparent; font-size: 16px; }")
        .arg(inkOnFill(fill).name());
}
}  // namespace

WebsitePage::WebsitePage(QWidget* parent)
    : QWidget(parent), sites_(toolboxSites()), tabs_(new QTabBar), views_(new QStackedWidget) {
    setObjectName(QStringLiteral("websitePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_->setObjectName(QStringLiteral("toolboxTabs"));
    tabs_->setExpanding(true);
    tabs_->setUsesScrollButtons(false);
    tabs_->setDrawBase(false);
    column->addWidget(tabs_);
    column->addWidget(views_, 1);

    for (const ToolboxSite& site : sites_) {
        // The tab starts empty; retranslate sets its text.
        tabs_->addTab(QString());
        auto* view = new QWidget;
        view->setObjectName(site.objectName);
        view->setAutoFillBackground(true);
        QPalette p = view->palette();
        p.setColor(QPalette::Window, QColor::fromRgba(site.background));
        view->setPalette(p);
        auto* layout = new QVBoxLayout(view);
        layout->addStretch(1);
        ImageOptions options;
        options.remote = true;
        options.fit = ImageFit::fitWidth;
        // The picture is remote and fitted to its width.
        ImageView* picture = getImageComponent(site.pictureUrl, options);
        picture->setObjectName(QStringLiteral("toolboxPicture"));
        picture->hide();  // until it has loaded; a picture that fails is not shown
        // Each picture that settles triggers a pass over all pictures.
        connect(picture, &ImageView::settled, this, &WebsitePage::sizePictures);
        layout->addWidget(picture, 0, Qt::AlignHCenter);
        auto* button = new QPushButton;
        button->setObjectName(QStringLiteral("toolboxOpen"));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(outlinedButton(QColor::fromRgba(site.background)));
        button->setEnabled(!site.address.isEmpty());
        connect(button, &QPushButton::clicked, this,
                [address = site.address] { openAddressOrLog(address); });
        layout->addSpacing(16);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        // Without an address the disabled button would say nothing: the page says which site
        // is not set up and where its address goes.
        auto* notice = new QLabel;
        notice->setObjectName(QStringLiteral("toolboxNotice"));
        notice->setTextFormat(Qt::PlainText);
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignHCenter);
        notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        notice->setStyleSheet(noticeStyle(QColor::fromRgba(site.background)));
        notice->setVisible(site.address.isEmpty());
        notice->setMaximumWidth(kNoticeWidth);  // lines a reader's eye can follow
        auto* noticeRow = new QHBoxLayout;
        noticeRow->addStretch();
        noticeRow->addWidget(notice, 1);
        noticeRow->addStretch();
        layout->addSpacing(16);
        layout->addLayout(noticeRow);
        layout->addStretch(1);
        views_->addWidget(view);
        buttons_.append(button);
        pictures_.append(picture);
        notices_.append(notice);
    }
    // Choosing a tab shows the view with the same index.
    connect(tabs_, &QTabBar::currentChanged, views_, &QStackedWidget::setCurrentIndex);
    new TabSwipe(views_, tabs_);
    connect(&Translator::instance(), &Translator::localeChanged, this, &WebsitePage::retranslate);
    // Called once here to fill every text before the first language change.
    retranslate();
}

void WebsitePage::retranslate() {
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        const int tab = static_cast<int>(i);
        tabs_->setTabText(tab, translate(sites_[i].tabKey));
        buttons_[tab]->setText(toolboxButtonText(sites_[i]));
        buttons_[tab]->setAccessibleName(buttons_[tab]->text());
        // Notices of sites that have an address stay hidden and are never given text.
        if (sites_[i].address.isEmpty())
            notices_[tab]->setText(notSetUpMessage(sites_[i].nameKey, sites_[i].addressSetting));
    }
}

void WebsitePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The picture width depends on views_' width, so the sizes are recomputed after every resize.
    sizePictures();
}

void WebsitePage::sizePictures() {
    const int windowHeight = window()->height();
    for (std::size_t i = 0; i < sites_.size(); ++i) {
        ImageView* picture = pictures_[static_cast<int>(i)];
        // Pictures still loading or failed are skipped and stay hidden.
        if (picture->state() != ImageView::State::picture) continue;
        // As wide as the window's height says (but never wider than the page); as high as the
        // picture's proportions say.
        const int width =
            qBound(1, toolboxPictureWidth(sites_[i], windowHeight), views_->width() - 32);
        const QSize natural = picture->image().size();
        picture->setFixedSize(width, qMax(1, width * natural.height() / qMax(1, natural.width())));
        picture->show();
    }
}

void openWebsitePage(QWidget* context) {
    // The page needs no start call, and the overlay page returned here is not used.
    showOverlayPage(context, QStringLiteral("Vexmora toolbox"), new WebsitePage);
}
