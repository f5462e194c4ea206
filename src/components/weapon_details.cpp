#include "components/weapon_details.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "components/details_parts.h"
#include "gui/clamped_text.h"
#include "gui/image_view.h"
#include "gui/overlay_page.h"
#include "gui/real_slider.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
QString fromView(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString nameIn(const Weapon& w) {
    return QString::fromStdString(w.getName(Translator::instance().languageCode().toStdString()));
}

// The picture below the band on a narrow page: 40 pixels in from every side, 10 more at the
// left and right.
constexpr int kNarrowInset = 40, kNarrowSides = 10;
}  // namespace

WeaponDetails::WeaponDetails(WeaponManager::Entry tapped, QWidget* parent)
    : QWidget(parent), tapped_(std::move(tapped)), frame_(new DetailsFrame) {
    setObjectName(QStringLiteral("weaponDetails"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);

    // One fetch of the picture serves the band, the page's picture and the colours.
    ImageOptions remote;
    remote.remote = true;
    remote.hint = ImageHint{nameIn(*tapped_), std::nullopt};
    shared_ = new SharedPicture(
        getImageSource(QString::fromStdString(tapped_->entity().imageurl), remote), this);
    QPointer<WeaponDetails> self(this);
    shared_->whenLoaded([self, hint = *remote.hint](const ImageSource::Result& r) {
        if (self) self->frame_->band()->present(r, hint);
    });
    applyColours();
    retranslate();
    logNavigation();
    connect(&Translator::instance(), &Translator::localeChanged, this, &WeaponDetails::retranslate);
    connect(frame_, &DetailsFrame::pageGeometryChanged, this, &WeaponDetails::applyGeometry);
    QTimer::singleShot(0, this, &WeaponDetails::load);
}

QString WeaponDetails::id() const {
    return QString::fromStdString(tapped_->entity().id);
}

bool WeaponDetails::isLoaded() const {
    return weapon_ != nullptr;
}

QString WeaponDetails::title() const {
    return nameIn(weapon_ ? *weapon_ : *tapped_);
}

void WeaponDetails::logNavigation() const {
    logger().info("navigate to weapon: " + tapped_->entity().id);
}

void WeaponDetails::load() {
    try {
        weapon_ = WeaponManager::loadFromRemote(tapped_);
    } catch (const std::exception& e) {
        logger().error("load weapon exception: " + tapped_->entity().id + ": " + e.what());
        return;
    }
    levelPosition_ = double(weapon_->entity().leveldata.size()) - 1;
    build();
    frame_->setLoaded();
    applyColours();
    retranslate();
    applyGeometry();
    // The colours are taken once, from the one fetch of the picture; a failed picture leaves
    // them as they are.
    takePageColours(shared_, this, [this](const PageColours& colours) {
        dark_ = colours.dark;
        light_ = colours.light;
        applyColours();
    });
}

void WeaponDetails::build() {
    const Weapon& w = *weapon_;
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("weaponColumnPicture"));
    auto* firstLayout = new QVBoxLayout(first);
    firstLayout->setContentsMargins(kNarrowInset + kNarrowSides, 0, kNarrowInset + kNarrowSides,
                                    kNarrowInset);
    firstLayout->addSpacing(HeaderBand::kHeight + kNarrowInset);
    ImageOptions options;
    options.fit = ImageFit::scaleDown;
    options.hint = ImageHint{nameIn(w), std::nullopt};
    picture_ = new ImageView(options);
    picture_->setObjectName(QStringLiteral("weaponPicture"));
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    shared_->addView(picture_);
    connect(picture_, &ImageView::settled, this, &WeaponDetails::applyGeometry);
    firstLayout->addWidget(picture_, 1);

    auto* second = new QWidget;
    second->setObjectName(QStringLiteral("weaponColumnStats"));
    auto* secondLayout = statsLayout_ = new QVBoxLayout(second);
    secondLayout->setContentsMargins(10, 0, 10, 10);
    secondLayout->setSpacing(12);
    name_ = pageLabel(50, QFont::Bold, dark_);
    name_->setObjectName(QStringLiteral("weaponName"));
    secondLayout->addWidget(name_);
    badge_ = new DetailsBadge(fromView(icon(w.weaponType())),
                              ImageHint{translate(fromView(key(w.weaponType()))), std::nullopt},
                              Qt::white);
    badge_->setObjectName(QStringLiteral("weaponTypeBadge"));
    secondLayout->addWidget(badge_, 0, Qt::AlignLeft);

    levelCard_ = new LevelCard;
    levelCard_->setRows(int(w.entity().leveldata.size()), levelPosition_);
    connect(levelCard_, &LevelCard::moved, this, [this](double v) {
        levelPosition_ = v;
        showLevel();
    });
    secondLayout->addWidget(levelCard_);

    if (hasRefinementCard(w.entity().rarity)) {
        refinementCard_ = new GradientCard;
        refinementCard_->setObjectName(QStringLiteral("refinementCard"));
        auto* card = new QVBoxLayout(refinementCard_);
        card->setContentsMargins(16, 12, 16, 12);
        card->setSpacing(8);
        passiveName_ = pageLabel(20, QFont::Bold);
        card->addWidget(passiveName_);
        passiveText_ = new ClampedText(10);
        passiveText_->setObjectName(QStringLiteral("refinementText"));
        passiveText_->setFont(pixelFont(passiveText_->font(), 15));
        passiveText_->setColour(Qt::white);
        card->addWidget(passiveText_);
        auto* line = new QHBoxLayout;
        rank_ = pageLabel(30, QFont::Bold);
        rank_->setWordWrap(false);
        rank_->setMinimumWidth(100);
        line->addWidget(rank_);
        refinementSlider_ = whiteSlider({1, 5, 4});
        refinementSlider_->setObjectName(QStringLiteral("refinementSlider"));
        refinementSlider_->setAccessibleName(QStringLiteral("R"));
        refinementSlider_->setRealValue(refinement_);
        connect(refinementSlider_, &RealSlider::moved, this, [this](double v) {
            refinement_ = refinementFromSlider(v);
            showRefinement();
        });
        line->addWidget(refinementSlider_, 1);
        card->addLayout(line);
        secondLayout->addWidget(refinementCard_);
    }
    secondLayout->addStretch(1);

    frame_->addColumn(first, 8);
    frame_->addColumn(second, 4);
}

void WeaponDetails::showLevel() {
    const auto& rows = weapon_->entity().leveldata;
    const int index = levelRowIndex(levelPosition_, rows.size());
    if (index < 0)
        levelCard_->showRow({}, {});
    else
        levelCard_->showRow(QString::fromStdString(rows[std::size_t(index)].level),
                            levelStatRows(rows[std::size_t(index)]));
    logNavigation();
}

void WeaponDetails::showRefinement() {
    if (!refinementCard_) return;
    const CatalogueText t =
        ::refinementText(weapon_->entity(), interfaceCatalogueLanguage(), refinement_);
    passiveName_->setText(QString::fromStdString(t.name));
    passiveText_->setText(QString::fromStdString(t.description));
    rank_->setText(QStringLiteral("R") + QString::fromStdString(numtext::integer(refinement_)));
    logNavigation();
}

QString WeaponDetails::refinementText() const {
    return passiveText_ ? passiveText_->text() : QString();
}

void WeaponDetails::retranslate() {
    frame_->band()->setName(title());
    if (!weapon_ || !levelCard_) return;
    name_->setText(nameIn(*weapon_));
    badge_->setText(translate(fromView(key(weapon_->weaponType()))));
    showLevel();
    showRefinement();
}

void WeaponDetails::applyColours() {
    frame_->band()->setColour(dark_);
    frame_->setBackground(QColor::fromRgba(overWhite(light_.rgba(), 0.2)));
    if (name_) setLabelColour(name_, dark_);
    if (badge_) badge_->setColour(dark_);
    if (levelCard_) levelCard_->setColour(dark_);
    if (refinementCard_) refinementCard_->setColour(dark_);
}

void WeaponDetails::applyGeometry() {
    if (!picture_) return;
    const DetailsGeometry g = frame_->pageGeometry();
    // The name's column leaves room for the band only when it stands beside the picture.
    statsLayout_->setContentsMargins(10, g.wide ? HeaderBand::kHeight : 0, 10, 10);
    if (g.wide) {
        picture_->setMinimumHeight(100);
        picture_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Scaled down to the column's width, never enlarged.
    const QSize natural = picture_->image().size();
    const int room = qMax(1, frame_->columnWidth(8) - 2 * (kNarrowInset + kNarrowSides));
    const int height = picture_->state() == ImageView::State::picture && natural.width() > 0
                           ? qMin(natural.height(), room * natural.height() / natural.width())
                           : qMin(room, 300);
    picture_->setFixedHeight(qMax(1, height));
}

void openWeaponDetails(QWidget* context, WeaponManager::Entry weapon) {
    auto* details = new WeaponDetails(std::move(weapon));
    OverlayPage* page = showOverlayPage(context, {}, details);
    if (!page) return;
    QPointer<WeaponDetails> d(details);
    page->setTitleSource([d] { return d ? d->title() : QString(); });
}
