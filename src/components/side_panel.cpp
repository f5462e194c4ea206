/*
 * Builds the drawer's list once in build() and lets refresh() rewrite titles, subtitles,
 * visibility and enabled states from the translator, the global state and the switches; refresh
 * runs at construction, on each StateNotifier change and on each locale change. Entries titled by
 * a translation key are kept in titled_ and heads_ so refresh can translate them again, and
 * character tiles and icons are kept by id. startLoading queues one remote load per missing
 * record, and each result goes through characterArrived into the panel's own copy of the
 * characters and then refreshCharacters. Entries that open pages go through openPage, which closes
 * the drawer under the page.
 */
#include "components/side_panel.h"

#include <exception>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "components/side_panel_parts.h"
#include "gui/image_view.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/scrolling_text.h"
#include "gui/state_notifier.h"
#include "gui/url_opener.h"
#include "pages/donate_page.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "pages/website_page.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/shown_text.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
// Width option given to each character tile's icon; the avatar gets no width option.
constexpr int kCharacterIconSize = 40;
// The Chinese interface is the one whose translation of this key names the video entry so.
const QString kVideoKey = QStringLiteral("Recommended Video");
const QString kChineseVideoTitle = QStringLiteral("推荐视频&专栏");

struct Language {
    const char* locale;
    const char* title;  // shown untranslated
};
// Entries appear in this order; the locale string names the entry ("drawerLanguage_" plus locale)
// and is what a tap hands to Translator::setLocale.
constexpr Language kLanguages[] = {{"en", "English"}, {"zh_CN", "简体中文"}, {"ja", "日本語"}};

// Name in the given language plus the element type, used for the avatar, the character titles and
// their icons, so a language change renames all of them through refresh.
ImageHint hintFor(const Character& c, const QString& languageCode) {
    return {QString::fromStdString(c.getName(languageCode.toStdString())), c.elementType()};
}
}  // namespace

SidePanel::SidePanel(QWidget* parent)
    : QWidget(parent),
      characters_(CharacterManager::getSortedCharacters()),
      notifier_(new StateNotifier(this)) {
    setObjectName(QStringLiteral("sidePanel"));
    // build must run first: refresh, characterArrived and the signal handlers write to the tiles
    // it makes, and refresh fills the titles that build leaves empty.
    build();
    refresh();
    connect(notifier_, &StateNotifier::changed, this, &SidePanel::refresh);
    connect(&Translator::instance(), &Translator::localeChanged, this, &SidePanel::refresh);
    // Started last, so a record that arrives finds every character tile already in
    // characterTiles_.
    startLoading();
}

SidePanel::~SidePanel() = default;

QString SidePanel::siteHomeAddress() {
    return Translator::instance().localisedAddress(installationSettings().siteHome());
}

QString SidePanel::siblingToolAddress() {
    return Translator::instance().localisedAddress(installationSettings().siblingToolSite());
}

// A non-empty key registers the tile for translation in refresh; with an empty key the title is
// set elsewhere (languages here, characters in refreshCharacters, the data source in refresh).
DrawerTile* SidePanel::addTile(const QString& objectName, const QString& titleKey) {
    auto* tile = new DrawerTile(objectName);
    if (!titleKey.isEmpty()) titled_.insert(titleKey, tile);
    list_->addWidget(tile);
    return tile;
}

DrawerSectionHead* SidePanel::addSectionHead(const QString& objectName) {
    auto* head = new DrawerSectionHead(objectName);
    list_->addWidget(head);
    return head;
}

void SidePanel::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("drawerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("drawerList"));
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(0, 0, 0, 8);
    list_->setSpacing(0);

    // 1. The current character's picture.
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 24, 16, 16);
    avatar_ = new DrawerAvatar;
    headerLayout->addWidget(avatar_, 0, Qt::AlignCenter);
    list_->addWidget(header);

    // 2 or 11. The notifications, second with an urgent notice, last without one.
    notifications_ =
        addTile(QStringLiteral("drawerNotifications"), QStringLiteral("Notifications"));
    // Sits at index 1, right under the header; placeNotifications counts on the header being item
    // 0.
    notifications_->setLeadingIcon(LineIcon::bell);
    connect(notifications_, &DrawerTile::clicked, this, &SidePanel::showNotifications);

    // 3. The calculator site, with the version line.
    website_ = addTile(QStringLiteral("drawerOfficialWebsite"), QStringLiteral("Official Website"));
    website_->setLeadingIcon(LineIcon::web);
    connect(website_, &DrawerTile::clicked, this, [] { openExternalUrl(QUrl(siteHomeAddress())); });

    // 4-6. The community pages.
    video_ = addTile(QStringLiteral("drawerVideo"), kVideoKey);
    video_->setLeadingIcon(LineIcon::movie);
    connect(video_, &DrawerTile::clicked, this, [this] { openPage(openVideoPage); });
    DrawerTile* community =
        addTile(QStringLiteral("drawerCommunity"), QStringLiteral("Rizoz Edad"));
    community->setLeadingIcon(LineIcon::trophy);
    connect(community, &DrawerTile::clicked, this, [this] { openPage(openPanelDojoPage); });
    DrawerTile* toolbox =
        addTile(QStringLiteral("drawerToolbox"), QStringLiteral("Vexmora toolbox"));
    toolbox->setLeadingIcon(LineIcon::toolbox);
    connect(toolbox, &DrawerTile::clicked, this, [this] { openPage(openWebsitePage); });

    // 7. The data source; the choice lasts until the program ends.
    dataSource_ = addTile(QStringLiteral("drawerDataSource"), {});
    dataSource_->setLeadingIcon(LineIcon::source);
    // The switch starts at the current mode; a tap hands the new state to GlobalState, and refresh
    // then sets the title and the switch from the mode again.
    dataSource_->setSwitch(GlobalState::instance().cnMode());
    connect(dataSource_, &DrawerTile::clicked, this,
            [](bool on) { GlobalState::instance().setCnMode(on); });

    // 8. The characters.
    heads_.insert(QStringLiteral("character"),
                  addSectionHead(QStringLiteral("drawerCharacterHead")));
    const QString languageCode = Translator::instance().languageCode();
    // Every character gets a tile, loaded or not; refreshCharacters decides whether it is shown
    // and usable.
    for (const auto& [id, character] : characters_) {
        const QString key = QString::fromStdString(id);
        DrawerTile* tile = addTile(QStringLiteral("drawerCharacter_") + key, {});
        ImageOptions options;
        options.width = kCharacterIconSize;
        options.hint = hintFor(*character, languageCode);
        ImageView* icon =
            getImageComponent(QString::fromStdString(character->entity().imageurl), options);
        tile->setLeadingWidget(icon);
        characterTiles_.insert(key, tile);
        characterIcons_.insert(key, icon);
        // The id is copied into the handler, so a tap selects by id even after characters_ gains a
        // newer record for it.
        connect(tile, &DrawerTile::clicked, this, [id = id] { selectCharacter(id); });
    }

    // 9. The languages.
    heads_.insert(QStringLiteral("Languages"),
                  addSectionHead(QStringLiteral("drawerLanguagesHead")));
    for (const Language& language : kLanguages) {
        const QString locale = QString::fromLatin1(language.locale);
        DrawerTile* tile = addTile(QStringLiteral("drawerLanguage_") + locale, {});
        tile->setLeadingIcon(LineIcon::language);
        tile->setTitle(QString::fromUtf8(language.title));
        connect(tile, &DrawerTile::clicked, this,
                [locale] { Translator::instance().setLocale(locale); });
    }

    // 10. The settings: the sibling tool's site and the support page.
    heads_.insert(QStringLiteral("Settings"), addSectionHead(QStringLiteral("drawerSettingsHead")));
    siblingTool_ = addTile(QStringLiteral("drawerSiblingTool"),
                           QStringLiteral("Ondrel Viraveda for Pelvor: Skyrend"));
    siblingTool_->setLeadingIcon(LineIcon::shortcut);
    connect(siblingTool_, &DrawerTile::clicked, this,
            [] { openExternalUrl(QUrl(siblingToolAddress())); });
    DrawerTile* support =
        addTile(QStringLiteral("drawerSupport"), QStringLiteral("Buy Me a Coffee"));
    support->setLeadingIcon(LineIcon::coffee);
    connect(support, &DrawerTile::clicked, this,
            [this] { openPage([](QWidget* context) { openDonatePage(context); }); });

    // Must stay the list's last item: placeNotifications finds the bottom place by counting back
    // from it.
    list_->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void SidePanel::openPage(const std::function<void(QWidget*)>& open) {
    // The page takes the drawer's place. Left open under the page, the drawer would be back
    // after it, over the window, and the player's next tap there would only close it: a tap
    // on "Save Build" would save nothing.
    OverlayHost* host = OverlayHost::of(this);
    open(this);
    // With no overlay host the page still opens and nothing is closed.
    if (host) host->closeHolding(this);
}

void SidePanel::startLoading() {
    // Every missing record at once, each on its own turn of the event loop; a record that
    // arrives after the drawer closed still goes into the catalogue.
    QPointer<SidePanel> self(this);
    for (const auto& [id, character] : characters_) {
        // Loaded records and unsupported ones are skipped; their tiles keep the state
        // refreshCharacters gives them.
        if (character->loaded || !character->supported) continue;
        // The timer's context is the application, not the panel, so the load still runs after the
        // drawer is destroyed; self is checked only before the result is handed to the panel.
        QTimer::singleShot(0, QCoreApplication::instance(), [self, id = id] {
            CharacterManager::Entry loaded;
            try {
                // getCharacter throwing for the id lands in the same handler as a failed load.
                loaded = CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
            } catch (const std::exception& e) {
                // The entry stays disabled; nothing is shown.
                logger().error("load character exception: " + id + ": " + e.what());
                return;
            }
            if (self) self->characterArrived(id, loaded);
        });
    }
}

void SidePanel::characterArrived(const std::string& id, const CharacterManager::Entry& character) {
    // Replaces the drawer's copy of the record; the tile's enabled state then follows the new
    // record's loaded flag.
    characters_.insertOrAssign(id, character);
    refreshCharacters(Translator::instance().languageCode());
}

void SidePanel::refresh() {
    const QString languageCode = Translator::instance().languageCode();
    for (auto it = titled_.cbegin(); it != titled_.cend(); ++it)
        it.value()->setTitle(translate(it.key()));
    for (auto it = heads_.cbegin(); it != heads_.cend(); ++it)
        it.value()->setText(translate(it.key()));

    // The picture of the character in currentcharacter.
    const std::string& current = switches().currentcharacter;
    // Stays empty when getCharacter throws, which gives an empty hint and an empty picture address
    // below.
    CharacterManager::Entry character;
    try {
        character = CharacterManager::getCharacter(current);
    } catch (const std::exception&) {
        // an unknown id shows no picture
    }
    const ImageHint hint = character ? hintFor(*character, languageCode) : ImageHint{};
    // The source is replaced only when the current character changes; otherwise only the hint is
    // updated, so a language change renames the avatar without loading the picture again.
    if (current != avatarCharacter_) {
        avatarCharacter_ = current;
        ImageOptions options;
        options.hint = hint;
        avatar_->setSource(getImageSource(
            character ? QString::fromStdString(character->entity().imageurl) : QString(), options));
    } else {
        avatar_->setHint(hint);
    }

    // Notices and the version line come from outside: plain text only.
    const QString notice = shownOutsideText(QString::fromStdString(switches().emergencynotice));
    notifications_->setSubtitle(notice, true);
    // A non-empty notice moves the notifications entry to the top; once the notice is cleared it
    // goes back to the bottom.
    placeNotifications(!notice.isEmpty());
    if (switches().updateavailable)
        website_->setSubtitle(translate("New version ") +
                                  shownOutsideText(QString::fromStdString(switches().serverversion)) +
                                  translate(" is available,please update"),
                              true);
    else
        website_->setSubtitle(translate("This is the latest version"));
    // Disabled when no site address is configured, matching the empty address that siteHomeAddress
    // returns then.
    website_->setEnabled(!siteHomeAddress().isEmpty());

    // Checked on each refresh, so the entry appears or disappears as the interface language
    // changes.
    video_->setVisible(translate(kVideoKey) == kChineseVideoTitle);

    const bool cn = GlobalState::instance().cnMode();
    dataSource_->setTitle(translate(cn ? "Datasource:China" : "Datasource:International"));
    dataSource_->setSwitch(cn);

    refreshCharacters(languageCode);
    siblingTool_->setEnabled(!siblingToolAddress().isEmpty());
}

void SidePanel::refreshCharacters(const QString& languageCode) {
    // Unreleased characters are hidden unless spoiler mode is on; a character stays disabled until
    // its record is loaded.
    const bool spoilers = switches().spoilermode;
    for (const auto& [id, character] : characters_) {
        const QString key = QString::fromStdString(id);
        DrawerTile* tile = characterTiles_.value(key);
        // A character with no tile from build is skipped.
        if (!tile) continue;
        tile->setVisible(!character->spoiler || spoilers);
        tile->setEnabled(character->loaded);
        const ImageHint hint = hintFor(*character, languageCode);
        tile->setTitle(hint.name);
        if (ImageView* icon = characterIcons_.value(key)) icon->setHint(hint);
    }
}

void SidePanel::placeNotifications(bool top) {
    // The list ends in a stretch; the bottom place is just before it.
    const int current = list_->indexOf(notifications_);
    // The bottom place is the item just before the stretch. With 20 items, stretch at 19, wanted
    // is 18; after removeWidget the count is 19, so inserting at 18 puts the entry before the
    // stretch, which moves back to 19.
    const int wanted = top ? 1 : list_->count() - 2;
    // Already in place: neither the layout nor the tab order changes.
    if (current == wanted) return;
    list_->removeWidget(notifications_);
    list_->insertWidget(top ? 1 : list_->count() - 1, notifications_);
    // Keyboard focus follows the list from top to bottom.
    QWidget* previous = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
        // Headers, section heads and the stretch are not tiles and take no part in the tab chain.
        auto* tile = qobject_cast<DrawerTile*>(list_->itemAt(i)->widget());
        if (!tile) continue;
        if (previous) QWidget::setTabOrder(previous, tile);
        previous = tile;
    }
}

// isHidden, not isVisible, so the answer holds while the drawer itself is not on screen; section
// heads are listed, the stretch is not.
QStringList SidePanel::shownEntries() const {
    QStringList names;
    for (int i = 0; i < list_->count(); ++i)
        if (QWidget* w = list_->itemAt(i)->widget(); w && !w->isHidden())
            names.append(w->objectName());
    return names;
}

// The dialog is built from the switches as they are now; only the text for no notices follows a
// later language change.
void SidePanel::showNotifications() {
    OverlayHost* host = OverlayHost::of(this);
    // With no overlay host nothing is built or shown.
    if (!host) return;
    const QString notice = shownOutsideText(QString::fromStdString(switches().emergencynotice));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("notificationsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!notice.isEmpty()) {
        auto* band = new QLabel(notice);
        band->setObjectName(QStringLiteral("noticeBand"));
        band->setTextFormat(Qt::PlainText);
        band->setAlignment(Qt::AlignCenter);
        band->setWordWrap(true);
        // Fixed heights keep the band and the history box the same size whatever the text length;
        // long history text scrolls inside the box.
        band->setFixedHeight(50);
        column->addWidget(band);
    }
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("noticeHistoryBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(100);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(8, 4, 8, 4);
    // The white box shows through.
    // An empty box would look broken: without notices it says there are none.
    const QString notices = shownOutsideText(QString::fromStdString(switches().noticehistory));
    QScrollArea* history =
        scrollingPlainText(notices.isEmpty() ? translate("There are no notifications.") : notices,
                           QStringLiteral("noticeHistory"));
    // The property is true only when the box holds the text for no notices, not the history
    // itself.
    history->widget()->setProperty("cardHint", notices.isEmpty());
    // The notices stay in the language they came in; the words for none follow a change.
    if (auto* label = qobject_cast<QLabel*>(history->widget()); label && notices.isEmpty())
        followLanguage(label, [label] { label->setText(translate("There are no notifications.")); });
    boxLayout->addWidget(history);
    column->addWidget(box);
    column->addSpacing(10);
    host->showDialog(content, QStringLiteral("Notifications"));
}
