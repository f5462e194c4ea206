/*
 * Builds the wiki page of one weapon on top of PictureColouredPage. The constructor keeps the
 * tapped entry, which names the page until readRecord replaces weapon_ with the record loaded from
 * remote. build dereferences weapon_, so it needs that record already read. It lays out a picture
 * column (weight 8) beside a stats column (weight 4) holding the name, the kind badge, the level
 * card and, where hasRefinementCard allows it for the rarity, a refinement card with a slider.
 * retranslate, showLevel and showRefinement refill the texts from weapon_, and applyGeometry sizes
 * the picture whenever it settles.
 */
#include "components/weapon_details.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/clamped_text.h"
#include "gui/image_view.h"
#include "gui/real_slider.h"
#include "utils/number_text.h"
#include "utils/translator.h"

namespace {
// The picture below the band on a narrow page: 40 pixels in from every side, 10 more at the
// left and right.
constexpr int kNarrowInset = 40, kNarrowSides = 10;
}  // namespace

WeaponDetails::WeaponDetails(WeaponManager::Entry tapped, QWidget* parent)
    : PictureColouredPage("weapon", tapped->entity(), parent), tapped_(std::move(tapped)) {
    setObjectName(QStringLiteral("weaponDetails"));
    // weapon_ is still empty here, so this only names the band from tapped_ and returns early.
    retranslate();
}

QString WeaponDetails::title() const {
    // Falls back to the tapped entry until the record has been read.
    return interfaceName((weapon_ ? weapon_ : tapped_)->entity());
}

void WeaponDetails::readRecord() {
    weapon_ = WeaponManager::loadFromRemote(tapped_);
}

void WeaponDetails::build() {
    const Weapon& w = *weapon_;
    auto* first = new QWidget;
    first->setObjectName(QStringLiteral("weaponColumnPicture"));
    auto* firstLayout = new QVBoxLayout(first);
    // 50 pixels at the left and right and 40 at the bottom; the top margin stays 0 because the
    // spacing below reserves the band's height plus 40.
    firstLayout->setContentsMargins(kNarrowInset + kNarrowSides, 0, kNarrowInset + kNarrowSides,
                                    kNarrowInset);
    firstLayout->addSpacing(HeaderBand::kHeight + kNarrowInset);
    ImageOptions options;
    options.fit = ImageFit::scaleDown;
    options.hint = ImageHint{interfaceName(w.entity()), std::nullopt};
    picture_ = new ImageView(options);
    picture_->setObjectName(QStringLiteral("weaponPicture"));
    picture_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // One fetch of the picture serves the band, this view and the colours.
    picture()->addView(picture_);
    // The picture's natural size is known only once it settles, so the narrow layout's height is
    // recomputed then.
    connect(picture_, &ImageView::settled, this, &WeaponDetails::applyGeometry);
    firstLayout->addWidget(picture_, 1);

    // detailsColumn has to leave statsLayout_ set, since the next lines add to it and
    // applyGeometry later changes its margins.
    QWidget* second = detailsColumn(QStringLiteral("weaponColumnStats"), statsLayout_);
    QVBoxLayout* secondLayout = statsLayout_;
    secondLayout->addWidget(makeName(QStringLiteral("weaponName")));
    badge_ = new DetailsBadge(textOf(icon(w.weaponType())),
                              ImageHint{translate(textOf(key(w.weaponType()))), std::nullopt},
                              Qt::white);
    badge_->setObjectName(QStringLiteral("weaponTypeBadge"));
    secondLayout->addWidget(badge_, 0, Qt::AlignLeft);

    levelCard_ = levelCardOver(w.entity().leveldata);
    connect(levelCard_, &LevelCard::moved, this, &WeaponDetails::showLevel);
    secondLayout->addWidget(levelCard_);

    if (hasRefinementCard(w.entity().rarity)) {
        refinementCard_ = new TextCard;
        refinementCard_->setObjectName(QStringLiteral("refinementCard"));
        refinementCard_->text()->setObjectName(QStringLiteral("refinementText"));
        auto* line = new QHBoxLayout;
        rank_ = pageLabel(30, QFont::Bold);
        rank_->setWordWrap(false);
        rank_->setMinimumWidth(100);
        line->addWidget(rank_);
        // The slider runs from 1 to 5 and starts at refinement_, which is 1 on a new page.
        refinementSlider_ = whiteSlider({1, 5, 4});
        refinementSlider_->setObjectName(QStringLiteral("refinementSlider"));
        refinementSlider_->setAccessibleName(QStringLiteral("R"));
        refinementSlider_->setRealValue(refinement_);
        connect(refinementSlider_, &RealSlider::moved, this, [this](double v) {
            // The slider's real value is turned into a whole rank before the card is redrawn.
            refinement_ = refinementFromSlider(v);
            showRefinement();
        });
        line->addWidget(refinementSlider_, 1);
        refinementCard_->column()->addLayout(line);
        secondLayout->addWidget(refinementCard_);
    }
    secondLayout->addStretch(1);

    frame()->addColumn(first, 8);
    frame()->addColumn(second, 4);
    applyColours();
    followPictureColours();
}

void WeaponDetails::showLevel() {
    showLevelRow(levelCard_, weapon_->entity().leveldata);
    logNavigation();
}

void WeaponDetails::showRefinement() {
    // Weapons without the card return here, so retranslate can call this in every case.
    if (!refinementCard_) return;
    const CatalogueText t =
        ::refinementText(weapon_->entity(), interfaceCatalogueLanguage(), refinement_);
    refinementCard_->title()->setText(QString::fromStdString(t.name));
    refinementCard_->text()->setText(QString::fromStdString(t.description));
    // The rank reads as the letter R followed by the number, e.g. "R3".
    rank_->setText(QStringLiteral("R") + QString::fromStdString(numtext::integer(refinement_)));
    logNavigation();
}

QString WeaponDetails::refinementText() const {
    return refinementCard_ ? refinementCard_->text()->text() : QString();
}

void WeaponDetails::retranslate() {
    frame()->band()->setName(title());
    // Before build the widgets below are still null, so only the band's name can be updated.
    if (!weapon_ || !levelCard_) return;
    name()->setText(interfaceName(weapon_->entity()));
    picture_->setHint(ImageHint{interfaceName(weapon_->entity()), std::nullopt});
    badge_->setText(translate(textOf(key(weapon_->weaponType()))));
    showLevel();
    showRefinement();
}

void WeaponDetails::colourCards(const QColor& dark) {
    badge_->setColour(dark);
    levelCard_->setColour(dark);
    if (refinementCard_) refinementCard_->setColour(dark);
}

void WeaponDetails::applyGeometry() {
    // Guards against a call before build has created the picture.
    if (!picture_) return;
    const DetailsGeometry g = frame()->pageGeometry();
    // The name's column leaves room for the band only when it stands beside the picture.
    statsLayout_->setContentsMargins(10, g.wide ? HeaderBand::kHeight : 0, 10, 10);
    if (g.wide) {
        picture_->setMinimumHeight(100);
        picture_->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // Scaled down to the column's width, never enlarged.
    const QSize natural = picture_->image().size();
    // The picture column's width less 50 pixels on each side, at least 1.
    const int room = qMax(1, frame()->columnWidth(8) - 2 * (kNarrowInset + kNarrowSides));
    // Example: room 500 and a 1000×800 picture give 500·800/1000 = 400, below 800, so 400. A
    // 400×300 picture gives 375, capped at its own 300. Without a picture the height is the room,
    // at most 300.
    const int height = picture_->state() == ImageView::State::picture && natural.width() > 0
                           ? qMin(natural.height(), room * natural.height() / natural.width())
                           : qMin(room, 300);
    picture_->setFixedHeight(qMax(1, height));
}

DetailsPage* openWeaponDetails(QWidget* context, WeaponManager::Entry weapon) {
    return openDetailsPage(context, new WeaponDetails(std::move(weapon)));
}
