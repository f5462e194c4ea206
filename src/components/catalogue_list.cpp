/*
 * Builds one wiki tab. The constructor takes a snapshot of the matching catalogue, makes one tile
 * per entry (unreleased ones included) and a row of filter chips. After that, refresh() only shows
 * or hides tiles, renames them and the chips for a new language, and re-applies the
 * width-dependent column count. It runs on every chip toggle, every build-state notification,
 * every locale change and, through applyWidth(), on every resize. Tapping a tile opens its details
 * page and starts a flight from the tile to the page, with a guard against a repeated tap.
 */
#include "components/catalogue_list.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "components/artifact_details.h"
#include "components/character_details.h"
#include "components/weapon_details.h"
#include "components/wiki_tiles.h"
#include "gui/flow_layout.h"
#include "gui/state_notifier.h"
#include "gui/tile_grid_layout.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
// Collects the entries' ids in the order they come, so the result can be compared with the last
// shown list as a whole.
template <class Entry>
QStringList idsOf(const std::vector<Entry>& entries) {
    QStringList ids;
    ids.reserve(static_cast<qsizetype>(entries.size()));
    for (const Entry& e : entries) ids << QString::fromStdString(e->entity().id);
    return ids;
}

// Inserting a value already present or erasing an absent one changes nothing, so a chip toggled
// twice the same way is harmless.
template <class T>
void toggle(std::set<T>& set, T value, bool on) {
    if (on)
        set.insert(value);
    else
        set.erase(value);
}
}  // namespace

CatalogueList::CatalogueList(WikiListKind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), notifier_(new StateNotifier(this)) {
    // Indexed by the enum's value, so its order has to match characters, weapons, artifacts.
    static const char* const kNames[] = {"wikiCharacterList", "wikiWeaponList", "wikiArtifactList"};
    setObjectName(QLatin1String(kNames[static_cast<int>(kind)]));
    // The catalogue as it stands now; a list made again later sees what has loaded since.
    switch (kind) {
        case WikiListKind::characters:
            characters_ = CharacterManager::getCharacters();
            break;
        case WikiListKind::weapons:
            weapons_ = WeaponManager::getWeapons();
            break;
        case WikiListKind::artifacts:
            artifacts_ = ArtifactManager::getArtifacts();
            break;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const WikiChips chips = wikiChips(kind);
    // With no rarities for this kind, no chip row is built at all, and chipRow_ and chipAlignment_
    // stay null; applyWidth() checks for that.
    if (!chips.rarities.empty()) {
        chipRow_ = new QWidget;
        chipRow_->setObjectName(QStringLiteral("wikiChipRow"));
        auto* flow = new FlowLayout(chipRow_, 6);
        flow->setLeftAligned(6);
        for (int r : chips.rarities)
            addChip(WikiChip::rarity(r), [this, r](bool on) { toggle(filter_.rarities, r, on); });
        for (ElementType e : chips.elements)
            addChip(WikiChip::element(e), [this, e](bool on) { toggle(filter_.elements, e, on); });
        for (WeaponType w : chips.weaponTypes)
            addChip(WikiChip::weaponType(w),
                    [this, w](bool on) { toggle(filter_.weaponTypes, w, on); });
        // The chips go into the flow only after all of them are made, in the order rarities,
        // elements, weapon kinds.
        for (WikiChip* chip : chips_) flow->addWidget(chip);
        chipAlignment_ = new QHBoxLayout;
        chipAlignment_->setContentsMargins(8, 8, 8, 4);
        chipAlignment_->addWidget(chipRow_, 0, Qt::AlignHCenter);
        column->addLayout(chipAlignment_);
    }

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("wikiGridScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Columns are fitted to the width instead, so the grid never needs to scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* gridHost = new QWidget;
    gridHost->setObjectName(QStringLiteral("wikiGrid"));
    grid_ = new TileGridLayout(gridHost);
    scroll->setWidget(gridHost);
    scroll->viewport()->setAutoFillBackground(false);
    gridHost->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // The tiles must exist before the first refresh(), which only toggles the visibility of tiles
    // it already has.
    addTiles();
    refresh();
    connect(notifier_, &StateNotifier::changed, this, &CatalogueList::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &CatalogueList::refresh);
}

CatalogueList::~CatalogueList() = default;

void CatalogueList::addChip(WikiChip* chip, std::function<void(bool)> toggleFilter) {
    chips_.append(chip);
    connect(chip, &WikiChip::toggled, this, [this, toggleFilter](bool on) {
        toggleFilter(on);
        refresh();
    });
}

// Filters the snapshot with the current filter_. The return after the switch only covers a kind
// value outside the enum.
QStringList CatalogueList::filteredIds() const {
    switch (kind_) {
        case WikiListKind::characters:
            return idsOf(shownCharacters(characters_, filter_));
        case WikiListKind::weapons:
            return idsOf(shownWeapons(weapons_, filter_));
        case WikiListKind::artifacts:
            return idsOf(shownArtifacts(artifacts_, filter_));
    }
    return {};
}

void CatalogueList::addTiles() {
    // Every entry once, in the order of the whole list (unreleased entries included): a filter
    // only hides tiles, since it never changes the order of what it keeps.
    WikiFilter everything;
    // With the unreleased-content mode forced on, no entry is left out, so a later refresh can
    // reveal unreleased tiles without making new ones.
    everything.spoilerMode = true;
    const auto add = [this](const BaseEntity& entity, const WikiTileLook& look) {
        auto* tile = new WikiTile(entity, look);
        const QString id = tile->id();
        // The handler captures the id rather than the tile, and openDetails() looks the entry up
        // again by that id.
        connect(tile, &WikiTile::clicked, this, [this, id] { openDetails(id); });
        tiles_.insert(id, tile);
        ordered_.append(tile);
        grid_->addWidget(tile);
    };
    switch (kind_) {
        case WikiListKind::characters:
            for (const auto& c : shownCharacters(characters_, everything))
                add(c->entity(), {rarityColour(int(c->entity().rarity)), c->elementType(),
                                  c->weaponType(), false});
            break;
        case WikiListKind::weapons:
            for (const auto& w : shownWeapons(weapons_, everything))
                add(w->entity(),
                    {rarityColour(int(w->entity().rarity)), std::nullopt, w->weaponType(), false});
            break;
        case WikiListKind::artifacts:
            for (const auto& a : shownArtifacts(artifacts_, everything))
                add(a->entity(), {std::nullopt, std::nullopt, std::nullopt, true});
            break;
    }
}

void CatalogueList::refresh() {
    // Read again on each refresh, so switching the unreleased-content mode elsewhere takes effect
    // on the next notification.
    filter_.spoilerMode = switches().spoilermode;
    const QString languageCode = Translator::instance().languageCode();
    // Tiles and chips are renamed only when the language code actually changes, not on every
    // refresh.
    if (languageCode != languageCode_) {
        languageCode_ = languageCode;
        for (WikiTile* t : ordered_) t->setLanguage(languageCode);
        for (WikiChip* c : chips_) c->retranslate();
    }
    const QStringList shown = filteredIds();
    // Visibility is touched only when the filtered list differs. Since ordered_ follows the
    // unfiltered order, hiding tiles keeps the rest in order without moving any.
    if (shown != shown_) {
        shown_ = shown;
        const QSet<QString> visible(shown.begin(), shown.end());
        for (WikiTile* t : ordered_) t->setVisible(visible.contains(t->id()));
    }
    applyWidth();
}

void CatalogueList::applyWidth() {
    // The window's width, not this widget's, picks the column count and the tile look, so every
    // tab lays out the same way for one window size.
    const int w = window()->width();
    grid_->setColumns(wikiGridColumns(w));
    for (WikiTile* t : ordered_) t->setWindowWidth(w);
    if (chipAlignment_)
        chipAlignment_->setAlignment(
            chipRow_, w > kWikiChipsStartAlignedAbove ? Qt::AlignLeft : Qt::AlignHCenter);
}

void CatalogueList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base class has handled the event; the width it uses is still the window's.
    applyWidth();
}

QStringList CatalogueList::shownIds() const {
    return shown_;
}

int CatalogueList::columns() const {
    return grid_->columns();
}

void CatalogueList::openDetails(const QString& id) {
    // A page whose picture is still flying in is the one this tap asked for again.
    if (flight_ && flight_->isOpening()) return;
    // One flying back lands at once.
    if (flight_) flight_->land();
    const std::string key = id.toStdString();
    DetailsPage* page = nullptr;
    switch (kind_) {
        case WikiListKind::characters:
            // An id missing from the snapshot finds no entry, so no page opens and no flight
            // starts.
            if (const auto* c = characters_.find(key)) page = openCharacterDetails(this, *c);
            break;
        case WikiListKind::weapons:
            if (const auto* w = weapons_.find(key)) page = openWeaponDetails(this, *w);
            break;
        case WikiListKind::artifacts:
            if (const auto* a = artifacts_.find(key)) page = openArtifactDetails(this, *a);
            break;
    }
    // flight_ is a QPointer, so it becomes null once the flight object is deleted, and flight()
    // then reports none.
    if (page) flight_ = DetailsFlight::begin(tile(id), page, this);
}
