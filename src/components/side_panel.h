#pragma once
// The drawer's content: one scrolling list with the current character's picture, the notices
// and the version line, the entries that open the community pages, the data-source switch, the
// character list by which the user changes character, the interface languages, and links to
// outside sites. Made each time the drawer opens; opening starts loading every character record
// that is not loaded yet, one per event-loop turn, and each character entry becomes usable as
// its record arrives. A page opened from the drawer takes its place: the drawer closes under it.
#include <functional>

#include <QHash>
#include <QStringList>
#include <QWidget>

#include "characters/character_manager.h"

class DrawerAvatar;
class DrawerSectionHead;
class DrawerTile;
class ImageView;
class QVBoxLayout;
class StateNotifier;

class SidePanel : public QWidget {
    Q_OBJECT
  public:
    explicit SidePanel(QWidget* parent = nullptr);
    ~SidePanel() override;

    // Reads the build state, the status variables (notices, version), the unreleased-content
    // mode and the interface language again and updates the entries in place.
    void refresh();

    // The object names of the shown entries, top to bottom, the picture first.
    QStringList shownEntries() const;
    // The drawer's own copy of the sorted characters, with the records loaded since it opened.
    const CharacterManager::Entries& characters() const { return characters_; }
    // The entry of a character ("drawerCharacter_<id>"), or nullptr.
    DrawerTile* characterEntry(const QString& id) const { return characterTiles_.value(id); }

    // The addresses behind the two outside links ("" when not configured: the entry is disabled).
    static QString siteHomeAddress();
    static QString siblingToolAddress();

  private:
    void build();
    void startLoading();
    void characterArrived(const std::string& id, const CharacterManager::Entry& character);
    void showNotifications();
    // Opens a page over the window (`open` is given this panel to find the window by) and
    // closes the drawer under it.
    void openPage(const std::function<void(QWidget*)>& open);
    void placeNotifications(bool top);
    void refreshCharacters(const QString& languageCode);
    DrawerTile* addTile(const QString& objectName, const QString& titleKey);
    DrawerSectionHead* addSectionHead(const QString& objectName);

    CharacterManager::Entries characters_;
    StateNotifier* notifier_;
    QVBoxLayout* list_ = nullptr;
    DrawerAvatar* avatar_ = nullptr;
    std::string avatarCharacter_;
    DrawerTile* notifications_ = nullptr;
    DrawerTile* website_ = nullptr;
    DrawerTile* video_ = nullptr;
    DrawerTile* dataSource_ = nullptr;
    DrawerTile* siblingTool_ = nullptr;
    QHash<QString, DrawerTile*> titled_;  // entries whose title is the translation of a key
    QHash<QString, DrawerSectionHead*> heads_;
    QHash<QString, DrawerTile*> characterTiles_;
    QHash<QString, ImageView*> characterIcons_;
};
