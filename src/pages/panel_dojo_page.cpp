/*
 * Builds a page of three build strips under one character filter. The verified and community lists
 * each get a strip, a pager and their own loader, while the saved builds are read from
 * preferences. setFilter reloads all three, and a pager button moves and reloads only its own
 * list. start must run once the page is in its window: it reads whether a content server is
 * configured before the first loads, and without one both server strips show nothing. Card buttons
 * for copy, open and delete call back into the page.
 */
#include "pages/panel_dojo_page.h"

#include <exception>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "gui/content_scroll_area.h"
#include "gui/overlay_page.h"
#include "gui/pager_bar.h"
#include "gui/snack_bar.h"
#include "gui/url_opener.h"
#include "gui/wheel_guard.h"
#include "pages/build_card.h"
#include "pages/card_strip.h"
#include "pages/content_loader.h"
#include "utils/content_requests.h"
#include "utils/installation_settings.h"
#include "utils/list_pager.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/preferences_notice.h"
#include "utils/store_turns.h"
#include "utils/translator.h"

namespace {
// Second CardStrip argument, which serverSection calls the loading height. The verified strip gets
// 650 pixels and the saved and community strips 515.
constexpr int kVerifiedHeight = 650;
constexpr int kStripHeight = 515;
constexpr int kPagerWidth = 320;

// Makes a bold, 20-pixel, word-wrapped section title. followLanguage re-reads its text through the
// captured key pointer, so the key must outlive the label; the string literals used here do.
QLabel* heading(const QString& name, const char* key) {
    auto* label = new QLabel;
    followLanguage(label, [label, key] { label->setText(translate(key)); });
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Falls back to the id text whenever the name is empty or getCharacter throws, so every filter
// entry gets some label.
QString characterName(std::string_view id, const std::string& languageCode) {
    try {
        const std::string& name = CharacterManager::getCharacter(id)->getName(languageCode);
        if (!name.empty()) return QString::fromStdString(name);
    } catch (const std::exception&) {
        // an id the catalogue lacks is offered under its id
    }
    return QString::fromUtf8(id.data(), qsizetype(id.size()));
}

// The site's build page address, localised for the current language. serverCard builds each card's
// link from it and a build id.
QString buildPage() {
    return Translator::instance().localisedAddress(installationSettings().siteBuildPage());
}
}  // namespace

// filter_ starts at the all-characters value, so a new page shows every character's builds until a
// choice is made.
PanelDojoPage::PanelDojoPage(QWidget* parent)
    : QWidget(parent),
      filter_(QString::fromLatin1(kAllCharacters)),
      filterBox_(new QComboBox),
      verified_(BuildList::verified),
      community_(BuildList::community),
      savedSection_(new QWidget),
      savedStrip_(new CardStrip(QStringLiteral("savedStrip"), kStripHeight)) {
    setObjectName(QStringLiteral("panelDojoPage"));
    const auto [scroll, content, column] = ContentScrollArea::fill(
        this, QStringLiteral("panelDojoScroll"), QMargins(16, 8, 16, 16), 8);

    // The filter: every character of the information table, by its name in this language.
    filterBox_->setObjectName(QStringLiteral("communityFilter"));
    // Item 0 carries the all-characters value as its data and each later item carries a character
    // id. setFilter's findData matches on this data; the empty texts are filled by the
    // followLanguage callback.
    filterBox_->addItem(QString(), QString::fromLatin1(kAllCharacters));
    for (const CharacterInfo& info : characterInfoMapping())
        filterBox_->addItem(QString(), QString::fromUtf8(info.id.data(), qsizetype(info.id.size())));
    // The names follow the language in place: the choice and the open list stay as they are.
    followLanguage(filterBox_, [box = filterBox_] {
        box->setAccessibleName(translate("ALL"));
        box->setItemText(0, translate("ALL"));
        const std::string languageCode = Translator::instance().languageCode().toStdString();
        // The loop starts at 1 because item 0 holds the translated ALL, not an id.
        for (int i = 1; i < box->count(); ++i)
            box->setItemText(i, characterName(box->itemData(i).toString().toStdString(),
                                              languageCode));
    });
    guardWheel(filterBox_);
    // activated fires only on a user's choice, not on setCurrentIndex, so the setCurrentIndex call
    // inside setFilter does not loop back here.
    connect(filterBox_, &QComboBox::activated, this,
            [this](int index) { setFilter(filterBox_->itemData(index).toString()); });
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterBox_, 0, Qt::AlignCenter);
    column->addLayout(filterRow);

    // The sections go down the column as filter, verified, saved, then community.
    column->addWidget(serverSection(verified_, QStringLiteral("verified"), "See verified builds",
                                    kVerifiedHeight));

    auto* savedColumn = new QVBoxLayout(savedSection_);
    savedSection_->setObjectName(QStringLiteral("savedSection"));
    savedColumn->setContentsMargins(0, 0, 0, 0);
    savedColumn->setSpacing(8);
    savedColumn->addWidget(heading(QStringLiteral("savedHeading"), "See Your Saved builds"));
    savedColumn->addWidget(savedStrip_);
    // The section stays hidden until loadSaved finds at least one saved build.
    savedSection_->hide();
    column->addWidget(savedSection_);

    column->addWidget(serverSection(community_, QStringLiteral("community"),
                                    "See how everyone builds their characters", kStripHeight));
    column->addStretch(1);
}

// Fills the list's strip, pager and loader and names them from `name`; for example "verified"
// gives verifiedStrip, verifiedPager and verifiedHeading. The pager lambdas capture `list` by
// reference, which works because both lists are members of this page and the connections use this
// page as context.
QWidget* PanelDojoPage::serverSection(ServerList& list, const QString& name, const char* headingKey,
                                      int loadingHeight) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    list.strip = new CardStrip(name + QStringLiteral("Strip"), loadingHeight);
    list.pager = new PagerBar(name + QStringLiteral("Pager"), kPagerWidth);
    list.loader = new ContentLoader(this);
    column->addWidget(heading(name + QStringLiteral("Heading"), headingKey));
    column->addWidget(list.strip);
    column->addWidget(list.pager, 0, Qt::AlignHCenter);
    // A new page reloads this strip alone.
    connect(list.pager, &PagerBar::previousRequested, this, [this, &list] {
        // The page number changes before load, so the pager view and the request both use the new
        // page.
        --list.page;
        load(list);
    });
    connect(list.pager, &PagerBar::nextRequested, this, [this, &list] {
        ++list.page;
        load(list);
    });
    return section;
}

void PanelDojoPage::start() {
    // Read once here. Every later load checks this flag, so without a server the pagers are still
    // set up but the strips show nothing.
    serverConfigured_ = ContentLoader::serverConfigured();
    if (!serverConfigured_) showContentServerMissing(this);
    setFilter(filter_);
}

void PanelDojoPage::setFilter(const QString& filter) {
    filter_ = filter;
    // findData gives -1 for a filter that no item carries. The box then keeps its old choice,
    // while the strips still load with the new filter.
    const int index = filterBox_->findData(filter);
    if (index >= 0) filterBox_->setCurrentIndex(index);
    load(verified_);
    loadSaved();
    load(community_);
}

void PanelDojoPage::load(ServerList& list) {
    // The pager is drawn first from the page and count already known; the pageCount handler
    // redraws it once a reply brings the real count.
    list.pager->setView(pagerView(list.page, list.pageCount));
    if (!serverConfigured_) {
        list.strip->showNothing();
        return;
    }
    list.strip->showLoading();
    ListHandlers<DBuild> handlers;
    handlers.pageCount = [&list](int count) {
        list.pageCount = count;
        list.pager->setView(pagerView(list.page, list.pageCount));
    };
    handlers.delivered = [this, &list](std::vector<DBuild>&& builds) {
        // Builds that fail serverCardShown are dropped before the count is taken. For example, 10
        // delivered builds with 2 hidden give 8 cards.
        std::erase_if(builds, [](const DBuild& b) { return !serverCardShown(b); });
        list.builds = std::move(builds);
        // The builds are kept on the list, and the card factory indexes list.builds with the
        // strip's card number.
        list.strip->showCards(
            int(list.builds.size()),
            [this, &list](int i) { return serverCard(list.builds[std::size_t(i)], list.list); },
            false);
    };
    // A failed request replaces the strip's content with the fault's message.
    handlers.noList = [&list](const RequestFault& fault) { list.strip->showFailure(fault); };
    list.loader->load(buildListTarget(list.list, list.page, filter_), readBuildListReply,
                      std::move(handlers));
}

// Re-reads every saved build from preferences on each call. With none, the whole section hides;
// otherwise only the entries that shownSavedBuilds keeps for the filter become cards.
void PanelDojoPage::loadSaved() {
    const std::vector<SavedBuild> all = readSavedBuilds(preferences());
    if (all.empty()) {
        logger().info("project snapshot data is: []");
        savedSection_->hide();
        return;
    }
    // The row's horizontal scroll offset is read before showCards and restored after it, so a
    // delete or a filter change does not jump the row back to its start.
    const int scrolled = savedStrip_->row()->horizontalScrollBar()->value();
    // Kept in a member because the card factory below indexes it after this call.
    saved_ = shownSavedBuilds(all, filter_.toStdString());
    savedSection_->show();
    savedStrip_->showCards(
        int(saved_.size()), [this](int i) { return savedCard(saved_[std::size_t(i)]); }, true);
    savedStrip_->row()->horizontalScrollBar()->setValue(scrolled);
}

BuildCard* PanelDojoPage::serverCard(const DBuild& build, BuildList list) {
    // The verified list gives verified cards; any other list gives community cards.
    auto* card = new BuildCard(BuildCardData::server(build, list == BuildList::verified
                                                                ? BuildCardData::Kind::verified
                                                                : BuildCardData::Kind::community));
    const QUrl link = buildPageAddress(buildPage(), QString::fromStdString(build.id));
    // An empty link leaves the card's open button disabled.
    card->setLinkEnabled(!link.isEmpty());
    connect(card, &BuildCard::openLinkClicked, this, [link] {
        // An address the system cannot open ends the action without a message.
        if (!openExternalUrl(link))
            logger().info("Could not launch " + link.toString().toStdString());
    });
    connect(card, &BuildCard::copyClicked, this,
            [this, record = build.buildinfo] { copyRecord(record); });
    return card;
}

BuildCard* PanelDojoPage::savedCard(const SavedBuild& saved) {
    auto* card = new BuildCard(BuildCardData::saved(saved.index, saved.build));
    connect(card, &BuildCard::copyClicked, this,
            [this, record = saved.build.buildinfo] { copyRecord(record); });
    // `saved` is captured by value, so the index and build text reach deleteSaved as they were
    // when the card was made.
    connect(card, &BuildCard::deleteClicked, this, [this, saved] { deleteSaved(saved); });
    return card;
}

void PanelDojoPage::copyRecord(const std::string& record) {
    // Replaces the clipboard text with the raw record, then confirms in a snack bar.
    QGuiApplication::clipboard()->setText(QString::fromStdString(record));
    showSnackBar(this, {QStringLiteral("Copied to your clipboard !")});
}

void PanelDojoPage::deleteSaved(const SavedBuild& saved) {
    // A card that no longer matches its entry (a second tap, a list changed since) deletes
    // nothing; either way the saved strip is read again, after the tap has been handled. Behind
    // the start's cut of the saved builds, once it has ended.
    storeturns::whenFree(this, [this, saved] {
        PreferencesWriteError error;
        // Both the index and the build text are passed in, so the entry can be matched before it
        // is removed. A failed write fills `error`.
        deleteSavedBuild(preferences(), saved.index, QString::fromStdString(saved.build.buildinfo),
                         &error);
        // A snack bar appears only when the maker returns a message for this error.
        auto message = preferencesWriteMessageMaker(
            preferences(), "The saved build could not be deleted: %1", error);
        if (message) showErrorSnackBar(this, std::move(message));
        // The zero-delay timer moves the reload to a later event, since loadSaved rebuilds the
        // strip's cards.
        QTimer::singleShot(0, this, &PanelDojoPage::loadSaved);
    });
}

OverlayPage* openPanelDojoPage(QWidget* context) {
    auto* content = new PanelDojoPage;
    OverlayPage* page = showOverlayPage(context, QStringLiteral("Rizoz Edad"), content);
    // start runs only when showOverlayPage returned a page, so loading and the missing-server
    // snack bar happen only inside a host window.
    if (page) content->start();
    return page;
}
