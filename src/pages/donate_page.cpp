#include "pages/donate_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "components/details_parts.h"
#include "gui/overlay_host.h"
#include "gui/shipped_picture.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "gui/url_opener.h"
#include "panels/text_ink.h"
#include "utils/outside_sites.h"
#include "utils/store_review.h"
#include "utils/translator.h"

namespace {
// The light veil of the buttons under the pointer.
constexpr Rgb kUnderPointerVeil = 0x28FFFFFFu;

const QString kAppeal = QStringLiteral(
    "We are individuals who are devoted into app making and exploring the game. Every cent of "
    "your donation will go directly to developing our free and excellent apps. Your generous "
    "support will help us create more value and make the world a better place.");

// A message on the page in white, wrapped to lines a reader's eye can follow, centred in a row.
QLabel* noticeLabel(const QString& objectName, QHBoxLayout*& row) {
    auto* notice = new QLabel;
    notice->setObjectName(objectName);
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignHCenter);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: transparent; font-size: 16px; }"));
    notice->setMaximumWidth(720);
    row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(notice, 1);
    row->addStretch();
    return notice;
}

// The logo, which answers a tap (or Space and Enter).
class Logo : public QAbstractButton {
  public:
    Logo() {
        setObjectName(QStringLiteral("donateLogo"));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(150, 150);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        paintShippedIcon(p, QRectF(rect()), QStringLiteral("images/icon2t.png"),
                         ImageHint{QStringLiteral("Vexmora"), std::nullopt});
        if (hasFocus()) {
            p.setPen(QPen(Qt::white, 2, Qt::DashLine));
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }
};
}  // namespace

DonatePage::DonatePage(QWidget* parent)
    : QWidget(parent),
      logo_(new Logo),
      title_(pageLabel(25, QFont::DemiBold)),
      appeal_(pageLabel(18, QFont::Normal)),
      sponsor_(new QPushButton),
      close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("donatePage"));
    setAutoFillBackground(true);
    QPalette p = palette();
    // The theme's on-error colour: a deep shade of the element's colour. The fallback theme's is
    // white, on which the white texts would vanish; its primary colour stands in. Where white
    // still does not read on it, or on the lighter fill under the pointer, it is darkened as far
    // as white needs.
    const ColorScheme& scheme = ThemeController::instance().scheme();
    const Rgb deep =
        QColor::fromRgba(scheme.onError).lightnessF() > 0.8 ? scheme.primary : scheme.onError;
    p.setColor(QPalette::Window,
               QColor::fromRgba(fillUnderInk(deep, 0xFFFFFFFFu, {kUnderPointerVeil})));
    setPalette(p);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("donateScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(48);
    column->addWidget(logo_, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    // Where the logo has no store listing to open, the tap says so here, in view of the logo,
    // with a gap of its own before the title.
    QHBoxLayout* listingRow = nullptr;
    listingNotice_ = noticeLabel(QStringLiteral("donateListingNotice"), listingRow);
    listingRow->setContentsMargins(0, 0, 0, 10);
    listingBox_ = new QWidget;
    listingBox_->setLayout(listingRow);
    listingBox_->hide();
    column->addWidget(listingBox_);
    title_->setObjectName(QStringLiteral("donateTitle"));
    title_->setAlignment(Qt::AlignHCenter);
    column->addWidget(title_);
    column->addSpacing(10);
    appeal_->setObjectName(QStringLiteral("donateAppeal"));
    appeal_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(appeal_);
    column->addSpacing(40);
    sponsor_->setObjectName(QStringLiteral("donateSponsor"));
    sponsor_->setCursor(Qt::PointingHandCursor);
    sponsor_->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: 2px solid white;"
        " border-radius: 4px; padding: 8px 16px; font-size: 30px; font-weight: bold; }"
        "QPushButton:hover { background: rgba(255,255,255,40); }"
        "QPushButton:focus { border-width: 4px; padding: 6px 14px; }"
        "QPushButton:disabled { color: rgba(255,255,255,120); border-color: rgba(255,255,255,90); "
        "}"));
    column->addWidget(sponsor_, 0, Qt::AlignHCenter);
    // Without an address the disabled button would say nothing: the page says what is not set
    // up and where its address goes.
    QHBoxLayout* noticeRow = nullptr;
    notice_ = noticeLabel(QStringLiteral("donateNotice"), noticeRow);
    column->addSpacing(16);
    column->addLayout(noticeRow);
    column->addSpacing(40);
    column->addStretch(1);
    scroll->setWidget(content);
    // The page's colour shows through (setWidget makes the content opaque).
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    close_->setObjectName(QStringLiteral("donateClose"));
    close_->setText(QStringLiteral("×"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; border: none; font-size: 28px; background: transparent; }"
        "QToolButton:hover { background: rgba(255,255,255,40); border-radius: 20px; }"
        "QToolButton:focus { border: 2px solid white; border-radius: 20px; }"));
    close_->setFixedSize(40, 40);
    close_->raise();

    connect(logo_, &QAbstractButton::clicked, this, &DonatePage::tapLogo);
    connect(sponsor_, &QPushButton::clicked, this, [] { openAddressOrLog(sponsorAddress()); });
    connect(close_, &QToolButton::clicked, this, &DonatePage::closeRequested);
    connect(&Translator::instance(), &Translator::localeChanged, this, &DonatePage::retranslate);
    retranslate();
}

void DonatePage::retranslate() {
    title_->setText(translate("Sponsor the Project"));
    appeal_->setText(translate(kAppeal));
    sponsor_->setText(translate("Open Sponsor page"));
    sponsor_->setAccessibleName(sponsor_->text());
    const bool hasAddress = !sponsorAddress().isEmpty();
    sponsor_->setEnabled(hasAddress);
    notice_->setVisible(!hasAddress);
    if (!hasAddress) notice_->setText(notSetUpMessage(kSponsorNameKey, kSponsorAddressSetting));
    if (!listingBox_->isHidden())
        listingNotice_->setText(notSetUpMessage(kStoreListingNameKey, kStoreListingAddressSetting));
    logo_->setAccessibleName(translate("Sponsor the Project"));
    close_->setAccessibleName(translate("Back"));
}

void DonatePage::tapLogo() {
    if (reviewOrOpenListing()) return;
    listingNotice_->setText(notSetUpMessage(kStoreListingNameKey, kStoreListingAddressSetting));
    listingBox_->show();
}

void DonatePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    close_->move(width() - close_->width() - 8, 8);
}

void openDonatePage(QWidget* context, std::function<void()> onClosed) {
    OverlayHost* host = OverlayHost::of(context);
    if (!host) return;
    auto* page = new DonatePage;
    QPointer<DonatePage> guard(page);
    QObject::connect(page, &DonatePage::closeRequested, host, [host, guard] {
        if (guard) host->close(guard);
    });
    host->open(page, {OverlayHost::Placement::fill, QColor(0, 0, 0, 0), true, std::move(onClosed)});
}
