/*
 * Shows one character's wiki page. The constructor works from the tapped entry alone: it colours
 * the band and background by the element and starts loading the entry's picture into the band. The
 * base class later calls readRecord, which replaces the entry with what
 * CharacterManager::loadFromRemote returns, and then build, which lays out three columns: stats
 * (badges, level card, splash), talents and constellations. retranslate and applyGeometry run both
 * before and after build, so they return early while the built widgets are still null.
 */
#include "components/character_details.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "components/details_sections.h"
#include "components/talent_cards.h"
#include "gui/flow_layout.h"
#include "gui/image_view.h"
#include "gui/real_slider.h"
#include "utils/translator.h"

CharacterDetails::CharacterDetails(CharacterManager::Entry tapped, QWidget* parent)
    : DetailsPage("character", tapped->entity().id, parent), tapped_(std::move(tapped)) {
    setObjectName(QStringLiteral("characterDetails"));
    const ElementType element = tapped_->elementType();
    frame()->band()->setColour(QColor::fromRgba(characterPageColour(element)));
    frame()->setBackground(QColor::fromRgba(overWhite(themeByElement(element).primary, 0.2)));
    ImageOptions icon;
    icon.hint = ImageHint{interfaceName(tapped_->entity()), element};
    // The band's picture key is the entry's image path; DetailsFlight::begin compares it with the
    // tile's key to decide whether the picture flies in.
    frame()->band()->setPictureKey(QString::fromStdString(tapped_->entity().imageurl));
    // The picture may arrive after the page is closed and deleted; the QPointer then reads null
    // and the result is dropped.
    QPointer<CharacterDetails> self(this);
    getImageSource(QString::fromStdString(tapped_->entity().imageurl), icon)
        .load(this, [self, hint = *icon.hint](const ImageSource::Result& r) {
            if (self) self->frame()->band()->present(r, hint);
        });
    // At this point character_ is null, so retranslate only sets the band's name from tapped_ and
    // returns.
    retranslate();
}

QString CharacterDetails::title() const {
    // Until readRecord has run, the title comes from the tapped entry.
    return interfaceName((character_ ? character_ : tapped_)->entity());
}

void CharacterDetails::readRecord() {
    // May throw; DetailsPage::load catches it, logs it and never calls build, so the page keeps
    // its progress indicator.
    character_ = CharacterManager::loadFromRemote(tapped_);
}

void CharacterDetails::build() {
    // build runs only after readRecord succeeded, so character_ is set here.
    const Character& c = *character_;
    const ElementType element = c.elementType();
    const QColor page = QColor::fromRgba(characterPageColour(element));
    // The cards hold white text: their colour is the page's, darker where white needs it.
    const QColor cardColour = QColor::fromRgba(characterCardColour(element));
    const QColor theme = QColor::fromRgba(themeByElement(element).primary);

    QVBoxLayout* first = nullptr;
    QWidget* firstColumn = detailsColumn(QStringLiteral("characterColumnStats"), first);
    // Leaves room for the header band, which is drawn over the top of the body rather than laid
    // out in it.
    first->addSpacing(HeaderBand::kHeight);
    auto* badges = new QWidget;
    auto* badgeFlow = new FlowLayout(badges, 6);
    badgeFlow->setLeftAligned(12);
    // Only the icon and its hint are set here; both badge texts are filled in by retranslate,
    // which load calls after build. The element icon gets no tint and the weapon icon a white one.
    elementBadge_ = new DetailsBadge(textOf(icon(element)),
                                     ImageHint{translate(textOf(label(element))), element}, {});
    elementBadge_->setObjectName(QStringLiteral("elementBadge"));
    weaponBadge_ = new DetailsBadge(textOf(icon(c.weaponType())),
                                    ImageHint{translate(textOf(key(c.weaponType()))), std::nullopt},
                                    Qt::white);
    weaponBadge_->setObjectName(QStringLiteral("weaponTypeBadge"));
    elementBadge_->setColour(page);
    weaponBadge_->setColour(page);
    badgeFlow->addWidget(elementBadge_);
    badgeFlow->addWidget(weaponBadge_);
    first->addWidget(badges);

    levelCard_ = levelCardOver(c.entity().leveldata);
    levelCard_->setColour(cardColour);
    // Each slider move re-shows the level rows through showLevel.
    connect(levelCard_, &LevelCard::moved, this, &CharacterDetails::showLevel);
    first->addWidget(levelCard_);

    ImageOptions splash;
    splash.hint = ImageHint{interfaceName(c.entity()), element};
    splash_ = getImageComponent(QString::fromStdString(c.entity().imagelargeurl), splash);
    splash_->setObjectName(QStringLiteral("characterSplash"));
    splash_->setMinimumHeight(200);
    splash_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    first->addWidget(splash_, 1);

    QVBoxLayout* second = nullptr;
    QWidget* talentColumn = detailsColumn(QStringLiteral("characterColumnTalents"), second);
    talentsHeading_ = pageLabel(30, QFont::Bold, page);
    second->addWidget(talentsHeading_);
    // Cards are numbered from 1: the pre-increment gives the first talent 1.
    int position = 0;
    for (const CharacterTalentdata& t : c.entity().talentdata) {
        auto* card = new TalentCard(t, ++position, cardColour, theme);
        // Talent level changes only log the navigation; constellation cards get no such
        // connection.
        connect(card, &TalentCard::levelChanged, this, [this] { logNavigation(); });
        talents_.append(card);
        second->addWidget(card);
    }
    second->addStretch(1);

    QVBoxLayout* third = nullptr;
    QWidget* constellationColumn =
        detailsColumn(QStringLiteral("characterColumnConstellations"), third);
    constellationHeading_ = pageLabel(30, QFont::Bold, page);
    third->addWidget(constellationHeading_);
    position = 0;
    for (const CharacterConstellation& k : c.entity().constellation) {
        auto* card = new TalentCard(k, ++position, cardColour, theme);
        constellations_.append(card);
        third->addWidget(card);
    }
    third->addStretch(1);

    // Each column spans 4 of 12 grid columns in the wide tier and the full width below it (see
    // DetailsFrame::addColumn).
    frame()->addColumn(firstColumn, 4);
    frame()->addColumn(talentColumn, 4);
    frame()->addColumn(constellationColumn, 4);
}

void CharacterDetails::showLevel() {
    // Runs on every level-card move and at the end of every retranslate after build, so the rows
    // are refilled in the new language.
    showLevelRow(levelCard_, character_->entity().leveldata);
    logNavigation();
}

void CharacterDetails::retranslate() {
    frame()->band()->setName(title());
    // Before build the badges, labels and cards do not exist yet.
    if (!character_ || !levelCard_) return;
    const ElementType element = character_->elementType();
    elementBadge_->setText(translate(textOf(label(element))));
    weaponBadge_->setText(translate(textOf(key(character_->weaponType()))));
    splash_->setHint(ImageHint{interfaceName(character_->entity()), element});
    talentsHeading_->setText(translate("Talents"));
    constellationHeading_->setText(translate("Constellation"));
    for (TalentCard* card : talents_) card->retranslate();
    for (TalentCard* card : constellations_) card->retranslate();
    showLevel();
}

void CharacterDetails::applyGeometry() {
    // Before build there is no splash to size.
    if (!splash_) return;
    const DetailsGeometry g = frame()->pageGeometry();
    if (g.wide) {
        // Fills what the column leaves.
        splash_->setMinimumHeight(200);
        splash_->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        // A square as wide as the page, less 10 pixels on each side.
        const int side = qMax(0, frame()->columnWidth(4) - 40);
        splash_->setFixedHeight(side);
    }
}

DetailsPage* openCharacterDetails(QWidget* context, CharacterManager::Entry character) {
    // The page is created without a parent; openDetailsPage shows it, or deletes it when there is
    // no place for it.
    return openDetailsPage(context, new CharacterDetails(std::move(character)));
}
