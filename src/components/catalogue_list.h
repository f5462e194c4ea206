#pragma once
// One tab of the wiki: the filter chips (rarity, element, weapon kind, as the list's kind offers
// them) above a vertically scrolling grid of picture tiles, 4, 6 or 10 across by the window's
// width. The entries are those of the catalogue when the list is made; the chips, the
// unreleased-content mode and the interface language are applied in place, without rebuilding
// the tiles. A tile opens its entry's details page.
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "components/details_flight.h"
#include "wiki/catalogue_lists.h"

class QBoxLayout;
class StateNotifier;
class TileGridLayout;
class WikiChip;
class WikiTile;

class CatalogueList : public QWidget {
    Q_OBJECT
  public:
    explicit CatalogueList(WikiListKind kind, QWidget* parent = nullptr);
    ~CatalogueList() override;

    WikiListKind kind() const { return kind_; }
    // The ids of the tiles shown, in order.
    QStringList shownIds() const;
    WikiTile* tile(const QString& id) const { return tiles_.value(id); }
    int columns() const;
    const WikiFilter& filter() const { return filter_; }

    // Reads the unreleased-content mode, the language and the window width again.
    void refresh();
    // The picture of the last tile tapped, between the tile and its page (none when it rests).
    DetailsFlight* flight() const { return flight_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void addChip(WikiChip* chip, std::function<void(bool)> toggle);
    void addTiles();
    void openDetails(const QString& id);
    QStringList filteredIds() const;
    void applyWidth();

    WikiListKind kind_;
    WikiFilter filter_;
    CharacterManager::Entries characters_;
    WeaponManager::Entries weapons_;
    ArtifactManager::Entries artifacts_;
    QStringList shown_;
    QList<WikiTile*> ordered_;
    QHash<QString, WikiTile*> tiles_;
    QList<WikiChip*> chips_;
    QWidget* chipRow_ = nullptr;
    QBoxLayout* chipAlignment_ = nullptr;
    TileGridLayout* grid_ = nullptr;
    StateNotifier* notifier_ = nullptr;
    QString languageCode_;
    QPointer<DetailsFlight> flight_;
};
