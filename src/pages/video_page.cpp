/*
 * Builds the recommended-video page: a pager on top, and below it one slot that holds a progress
 * ring, a failure notice or a scrolling flow of video cards. start checks for a content server,
 * asks one loader for the page count and, through loadPage, another for the first page. Each pager
 * step changes page_ and calls loadPage, which shows the ring again and requests that page. A
 * delivered list becomes a new card widget that replaces the grid's old contents.
 */
#include "pages/video_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gui/action_icons.h"
#include "gui/card.h"
#include "gui/flow_layout.h"
#include "gui/image_source.h"
#include "gui/image_view.h"
#include "gui/overlay_page.h"
#include "gui/pager_bar.h"
#include "gui/progress_ring.h"
#include "gui/theme.h"
#include "gui/url_opener.h"
#include "pages/content_loader.h"
#include "pages/list_failure_notice.h"
#include "utils/content_requests.h"
#include "utils/list_pager.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/shown_text.h"
#include "utils/translator.h"

namespace {
// Each card is 320 pixels wide; the flow gap and left margin are twice kCardMargin, which is 20
// pixels.
constexpr int kPagerWidth = 200;
constexpr int kCardWidth = 320;
constexpr int kCardMargin = 10;

// Server text goes through shownOutsideText and is shown as plain text that mouse and keyboard can
// select. A pixelSize of 0 keeps the default font size, and the default, invalid colour keeps the
// palette's colour.
QLabel* selectableText(const QString& name, const std::string& text, int pixelSize,
                       QColor colour = {}) {
    auto* label = new QLabel(shownOutsideText(QString::fromStdString(text)));
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (pixelSize > 0) {
        QFont font = label->font();
        font.setPixelSize(pixelSize);
        label->setFont(font);
    }
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

}  // namespace

VideoPage::VideoPage(QWidget* parent)
    : QWidget(parent),
      pager_(new PagerBar(QStringLiteral("videoPager"), kPagerWidth)),
      loadingBox_(new QWidget),
      ring_(new ProgressRing(QColor::fromRgba(ThemeController::instance().scheme().primary))),
      failure_(new ListFailureNotice(QStringLiteral("videoFailure"))),
      grid_(new QScrollArea),
      listLoader_(new ContentLoader(this)),
      countLoader_(new ContentLoader(this)) {
    setObjectName(QStringLiteral("videoPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    column->addWidget(pager_, 0, Qt::AlignHCenter);

    ring_->setObjectName(QStringLiteral("videoLoading"));
    auto* centre = new QHBoxLayout(loadingBox_);
    centre->addWidget(ring_, 0, Qt::AlignHCenter | Qt::AlignTop);
    // The ring box, the failure notice and the grid each take stretch 1. loadPage, showVideos and
    // the noList handler switch between them by hiding and showing.
    column->addWidget(loadingBox_, 1);
    // Why the list did not come, where the ring stood.
    column->addWidget(failure_, 1);

    grid_->setObjectName(QStringLiteral("videoGrid"));
    grid_->setWidgetResizable(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->viewport()->setAutoFillBackground(false);
    grid_->hide();
    column->addWidget(grid_, 1);

    // The pager only moves page_; loadPage redraws the pager and requests that page.
    connect(pager_, &PagerBar::previousRequested, this, [this] {
        --page_;
        loadPage();
    });
    connect(pager_, &PagerBar::nextRequested, this, [this] {
        ++page_;
        loadPage();
    });
}

void VideoPage::start() {
    serverConfigured_ = ContentLoader::serverConfigured();
    // Without a server the ring hides and nothing is requested, so only the pager stays; the snack
    // bar says why.
    if (!serverConfigured_) {
        showContentServerMissing(this);
        loadingBox_->hide();
        return;
    }
    // Only pageCount is set here. The count reply updates pagenum_ and redraws the pager with the
    // current page.
    ListHandlers<DVideo> count;
    count.pageCount = [this](int n) {
        logger().info("video page count: " + numtext::integer(n));
        pagenum_ = n;
        pager_->setView(pagerView(page_, pagenum_));
    };
    countLoader_->load(videoPageCountTarget(), readVideoPageCountReply, std::move(count));
    // The list request goes through listLoader_, so the count and list requests run on separate
    // loaders.
    loadPage();
}

void VideoPage::loadPage() {
    pager_->setView(pagerView(page_, pagenum_));
    // Without a server, only the pager view is refreshed.
    if (!serverConfigured_) return;
    grid_->hide();
    failure_->hide();
    loadingBox_->show();
    ListHandlers<DVideo> list;
    list.delivered = [this](std::vector<DVideo>&& videos) { showVideos(std::move(videos)); };
    // A failed request hides the ring and shows the fault's message in its place.
    list.noList = [this](const RequestFault& fault) {
        loadingBox_->hide();
        failure_->showFailure(fault);
    };
    listLoader_->load(videoListTarget(page_), readVideoListReply, std::move(list));
}

// Builds the full card set in a new widget before replacing the grid's old one. On the first page
// takeWidget returns null, and deleting null does nothing.
void VideoPage::showVideos(std::vector<DVideo>&& videos) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("videoCards"));
    auto* flow = new FlowLayout(content, 2 * kCardMargin);
    flow->setLeftAligned(2 * kCardMargin);
    flow->setContentsMargins(8, 0, 8, 8);
    for (const DVideo& video : videos) {
        // Each card is logged with its id and its title clipped to 300.
        logger().info("video " + numtext::integer(video.id) + ": " + clipForLog(video.title, 300));
        flow->addWidget(videoCard(video));
    }
    delete grid_->takeWidget();
    grid_->setWidget(content);
    // This line must come after setWidget, which turns background filling on for the widget it
    // receives.
    content->setAutoFillBackground(false);  // the page's tint shows between the cards
    loadingBox_->hide();
    grid_->show();
}

QWidget* VideoPage::videoCard(const DVideo& video) {
    // From top to bottom the card holds the preview, title, grey 15-pixel author, Open Video
    // button, description and Open Build button.
    auto* card = new Card;
    card->setOpaque(true);
    card->setObjectName(QStringLiteral("videoCard_") +
                        QString::fromStdString(numtext::integer(video.id)));
    card->setFixedWidth(kCardWidth);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The preview comes from the server's own address, never with the image host in front.
    const QUrl preview = outsideWebAddress(QString::fromStdString(video.videoimagelink));
    ImageOptions options;
    // The preview is 16:9 of the card's inner width. For example, an inner width of 288 gives 288
    // * 9 / 16 = 162 pixels of height.
    const int inner = kCardWidth - 2 * (Card::shadowMargin + 8);
    options.width = inner;
    options.height = inner * 9 / 16;
    auto* picture =
        new ImageView(preview.isEmpty() ? ImageSource() : ImageSource::network(preview), options);
    picture->setObjectName(QStringLiteral("videoPreview"));
    column->addWidget(picture);
    column->addWidget(selectableText(QStringLiteral("videoTitle"), video.title, 0));
    column->addWidget(
        selectableText(QStringLiteral("videoUser"), video.user, 15, QColor(0x9E, 0x9E, 0x9E)));

    // Each button has 10 pixels of space above it, and its label and accessible name follow the
    // language. The link is converted once and captured by value, and the connection's context is
    // the card.
    const auto addButton = [&](const char* name, ActionIcon icon, const char* key,
                               const std::string& link) {
        column->addSpacing(10);
        auto* button = new QPushButton(
            actionIcon(icon, onPrimaryInk(ThemeController::instance().scheme())), QString());
        button->setObjectName(QString::fromLatin1(name));
        followLanguage(button, [button, key] {
            button->setText(translate(key));
            button->setAccessibleName(button->text());
        });
        button->setProperty("filled", true);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(40);
        // Only an http or https address reaches the system's opener.
        connect(button, &QPushButton::clicked, card,
                [link = QString::fromStdString(link)] { openAddressOrLog(link); });
        column->addWidget(button);
    };
    addButton("openVideoButton", ActionIcon::videoCollection, "Open Video", video.videolink);
    // This spacing sits between the Open Video button and the description.
    column->addSpacing(10);
    column->addWidget(selectableText(QStringLiteral("videoDescription"), video.description, 15));
    addButton("openBuildButton", ActionIcon::gear, "Open Build", video.buildlink);
    return card;
}

OverlayPage* openVideoPage(QWidget* context) {
    auto* content = new VideoPage;
    OverlayPage* page = showOverlayPage(context, QStringLiteral("Recommended Video"), content);
    // start runs only when an overlay host accepted the page.
    if (page) content->start();
    return page;
}
