// The wiki, toolbox and support pages over the main window, on the fixture catalogue: tiles open
// the details page of their entry, chips and the unreleased-content mode filter the grids, the
// details pages keep their sliders within the record and leave the main window's grid alone,
// their colours come from one fetch of the picture per opening (served by the local fake
// image host), and outside links open only as web addresses.
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "characters/character_manager.h"
#include "components/artifact_details.h"
#include "components/catalogue_list.h"
#include "components/character_details.h"
#include "components/details_parts.h"
#include "components/main_frame.h"
#include "components/talent_cards.h"
#include "components/weapon_details.h"
#include "components/wiki_tiles.h"
#include "gui/desktop_store.h"
#include "gui/image_view.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/real_slider.h"
#include "gui/responsive_grid.h"
#include "gui/theme.h"
#include "pages/donate_page.h"
#include "pages/website_page.h"
#include "pages/wiki_page.h"
#include "support/catalogue_folder.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/pointer_drag.h"
#include "support/recording_url_opener.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "support/wheel.h"
#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/store_review.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"
#include "wiki/catalogue_lists.h"

namespace {
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue");
const QString kLangs = QStringLiteral(VEXMORA_SOURCE_DIR "/langs");

// A PNG of horizontal bands, each a colour and a number of rows, 40 pixels wide.
QByteArray png(std::initializer_list<std::pair<QRgb, int>> bands) {
    int height = 0;
    for (const auto& b : bands) height += b.second;
    QImage image(40, height, QImage::Format_ARGB32);
    int y = 0;
    for (const auto& [colour, rows] : bands)
        for (int i = 0; i < rows; ++i, ++y)
            for (int x = 0; x < 40; ++x) image.setPixel(x, y, colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class CountingPrompt : public StoreReviewPrompt {
  public:
    CountingPrompt(bool available, int* reviews, int* listings)
        : available_(available), reviews_(reviews), listings_(listings) {}
    bool isAvailable() override { return available_; }
    void requestReview(std::function<void()> done) override {
        ++*reviews_;
        done();
    }
    bool openStoreListing() override {
        ++*listings_;
        return true;
    }

  private:
    bool available_;
    int* reviews_;
    int* listings_;
};

}  // namespace

class TestWikiPages : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QList<QUrl> opened_;
    QStringList log_;
    std::unique_ptr<MainFrame> frame_;

    void useSettings(const SettingValues& values) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")), values);
    }

    MainFrame* window(int width = 1000, int height = 800) {
        frame_ = std::make_unique<MainFrame>();
        frame_->resize(width, height);
        frame_->setLoaded(true);
        frame_->show();
        return frame_.get();
    }
    OverlayHost* overlays() const { return frame_->overlays(); }

    template <class Page>
    Page* topContent() const {
        auto* page = qobject_cast<OverlayPage*>(overlays()->top());
        return page ? qobject_cast<Page*>(page->content()) : nullptr;
    }

    int logged(const QString& prefix) const {
        int n = 0;
        for (const QString& line : log_) n += line.contains(prefix);
        return n;
    }

  private slots:
    void initTestCase() {
        logger().setSink([this](std::string_view line) {
            log_ << QString::fromUtf8(line.data(), qsizetype(line.size()));
        });
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        ThemeController::instance().applyFallback();
        setImageAssetFolder(dir_.path());
        installUrlOpener(std::make_unique<RecordingUrlOpener>(&opened_));
        GlobalState::instance().setEngine([] {});
    }
    void cleanupTestCase() {
        frame_.reset();
        GlobalState::instance().setEngine({});
        installStoreReviewPrompt({});
        logger().setSink({});
    }
    void init() {
        resetProgramState();
        readCatalogueAfresh(kFixture);
        QVERIFY(Translator::instance().loadFolder(kLangs));
        Translator::instance().setLocale(QStringLiteral("en"));
        useSettings({});
        opened_.clear();
        log_.clear();
    }
    void cleanup() { frame_.reset(); }

    void tileOpensTheDetailsPageOfItsId_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("loads");
        QTest::newRow("character") << int(WikiListKind::characters) << "10000002"
                                   << "characterDetails"
                                   << "Kamisato Ayaka" << true;
        QTest::newRow("character without its record file")
            << int(WikiListKind::characters) << "10000006"
            << "characterDetails"
            << "Lisa" << false;
        QTest::newRow("weapon") << int(WikiListKind::weapons) << "15502"
                                << "weaponDetails"
                                << "Amos' Bow" << true;
        QTest::newRow("artifact set") << int(WikiListKind::artifacts) << "troupe"
                                      << "artifactDetails"
                                      << "Wanderer's Troupe" << true;
    }
    void tileOpensTheDetailsPageOfItsId() {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QString, page);
        QFETCH(bool, loads);
        openWikiPage(window());
        auto* wiki = topContent<WikiPage>();
        QVERIFY(wiki);
        CatalogueList* list = wiki->list(WikiListKind(kind));
        QVERIFY(list->tile(id));
        QTest::mouseClick(list->tile(id), Qt::LeftButton);
        QCOMPARE(overlays()->count(), 2);
        auto* opened = qobject_cast<OverlayPage*>(overlays()->top());
        QCOMPARE(opened->content()->objectName(), page);
        QTEST(opened->titleText(), "title");
        guitest::settleLoads();
        QString shownId;
        if (auto* c = qobject_cast<CharacterDetails*>(opened->content())) shownId = c->id();
        if (auto* w = qobject_cast<WeaponDetails*>(opened->content())) shownId = w->id();
        if (auto* a = qobject_cast<ArtifactDetails*>(opened->content())) shownId = a->id();
        QCOMPARE(shownId, id);
        // A record that cannot be read leaves the progress indicator, and nothing else.
        QCOMPARE(opened->content()->findChild<DetailsFrame*>()->isLoaded(), loads);
        QVERIFY(logged("navigate to ") >= 1);
    }

    // A character page's cards hold white text on the page's colour: at a card's lighter corner
    // (the colour at 70 %) and on the talent's label there (the element's colour at 30 %) it
    // reads 4.5:1; the cards are darkened as far as that needs for the elements of light
    // colours (the geo and electro pages' brown and purple need nothing).
    void characterCardsRead_data() {
        QTest::addColumn<QString>("element");
        for (const char* e : {"wind", "ice", "fire", "water", "grass"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }
    void characterCardsRead() {
        QFETCH(QString, element);
        // The fixture catalogue, with Ganyu of this element.
        QTemporaryDir copy;
        for (QDirIterator it(kFixture, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString from = it.next();
            const QString to = copy.filePath(QDir(kFixture).relativeFilePath(from));
            QVERIFY(QDir().mkpath(QFileInfo(to).path()));
            QVERIFY(QFile::copy(from, to));
        }
        const auto rewrite = [&](const QString& file, const std::function<void(Json&)>& change) {
            QFile f(copy.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            Json json = Json::parse(f.readAll().toStdString());
            f.close();
            change(json);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray::fromStdString(json.dump()));
        };
        rewrite(QStringLiteral("assets/character/10000037.json"),
                [&](Json& j) { j["element"] = element.toStdString(); });
        rewrite(QStringLiteral("assets/characterlist.json"), [&](Json& j) {
            for (Json& c : j["data"])
                if (c["id"] == "10000037") c["element"] = element.toStdString();
        });
        readCatalogueAfresh(copy.path());
        guitest::settleLoads();
        openWikiPage(window(1600, 1000));
        CatalogueList* list = topContent<WikiPage>()->list(WikiListKind::characters);
        QTest::mouseClick(list->tile(QStringLiteral("10000037")), Qt::LeftButton);
        guitest::settleLoads();
        auto* page = qobject_cast<OverlayPage*>(overlays()->top())->content();
        QVERIFY(page->findChild<DetailsFrame*>()->isLoaded());
        auto* level = page->findChild<QLabel*>(QStringLiteral("levelCardLevel"));
        auto* corner = page->findChild<QLabel*>(QStringLiteral("talentCorner"));
        QVERIFY(level && corner);
        // Beside the level, in the card's margin at the same height: the card's lighter corner.
        const painted::Contrast onCard =
            painted::measure(level, QPoint(-level->x() + 4, level->height() / 2), level->rect());
        QVERIFY2(onCard.ratio >= kTextContrast,
                 qPrintable(QStringLiteral("level: ") + onCard.describe()));
        const painted::Contrast onLabel = painted::measure(corner, QPoint(4, corner->height() / 2),
                                                           corner->rect().adjusted(14, 2, -14, -2));
        QVERIFY2(onLabel.ratio >= kTextContrast,
                 qPrintable(QStringLiteral("talent label: ") + onLabel.describe()));
    }

    // Chips narrow the grid (alternatives within a group), the unreleased-content mode shows
    // flagged entries, and the window's width sets the columns.
    void chipsModeAndWidthShapeTheGrid() {
        MainFrame* frame = window(999, 800);
        openWikiPage(frame);
        CatalogueList* list = topContent<WikiPage>()->list(WikiListKind::characters);
        guitest::settleLoads();
        QCOMPARE(list->shownIds(), (QStringList{"10000037", "10000002", "10000006"}));
        QCOMPARE(list->columns(), 6);
        QVERIFY(!list->tile("10000049")->isVisibleTo(list));

        auto* five = list->findChild<WikiChip*>(QStringLiteral("wikiChipRarity5"));
        QTest::mouseClick(five, Qt::LeftButton);
        QCOMPARE(list->shownIds(), (QStringList{"10000037", "10000002"}));
        QVERIFY(!list->tile("10000006")->isVisibleTo(list));
        QTest::mouseClick(list->findChild<WikiChip*>(QStringLiteral("wikiChipRarity4")),
                          Qt::LeftButton);
        QCOMPARE(list->shownIds(), (QStringList{"10000037", "10000002", "10000006"}));
        QTest::mouseClick(list->findChild<WikiChip*>(QStringLiteral("wikiChipElement_ice")),
                          Qt::LeftButton);
        QCOMPARE(list->shownIds(), (QStringList{"10000037", "10000002"}));

        switches().spoilermode = true;
        GlobalState::instance().setLevel(80);  // any notification refreshes the lists
        guitest::settleLoads();
        QTest::mouseClick(list->findChild<WikiChip*>(QStringLiteral("wikiChipElement_ice")),
                          Qt::LeftButton);
        QCOMPARE(list->shownIds(), (QStringList{"10000037", "10000002", "10000006", "10000049"}));
        QVERIFY(list->tile("10000049")->isVisibleTo(list));

        frame->resize(1000, 800);
        guitest::settleLoads();
        QCOMPARE(list->columns(), 10);
        QCOMPARE(list->tile("10000037")->namePixels(), 12);
        frame->resize(599, 800);
        guitest::settleLoads();
        QCOMPARE(list->columns(), 4);
    }

    // The weapon-kind chips tell their kinds apart without hovering, in every language: their
    // marks differ (first letters gave claymore and catalyst the same "C"), and so do the chips
    // as drawn. The tiles' badges carry the same marks.
    void weaponKindChipsDiffer_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en", "zh_CN", "ja"})
            QTest::newRow(locale) << QString::fromLatin1(locale);
    }
    void weaponKindChipsDiffer() {
        QFETCH(QString, locale);
        Translator::instance().setLocale(locale);
        openWikiPage(window(1366, 768));
        CatalogueList* list = topContent<WikiPage>()->list(WikiListKind::weapons);
        guitest::settleLoads();
        QStringList marks;
        QList<QImage> drawn;
        for (WeaponType w : wikiChips(WikiListKind::weapons).weaponTypes) {
            auto* chip =
                list->findChild<WikiChip*>(QStringLiteral("wikiChipWeapon_") +
                                           QString::fromLatin1(key(w).data(), key(w).size()));
            QVERIFY(chip);
            const QString mark = weaponKindMark(w);
            QVERIFY(!mark.isEmpty());
            QVERIFY2(!marks.contains(mark), qPrintable(mark));
            marks << mark;
            const QImage image = chip->grab().toImage();
            QVERIFY2(!drawn.contains(image), qPrintable(mark));
            drawn << image;
        }
        QCOMPARE(marks.size(), 5);
    }

    // A details page puts its columns side by side from 905 pixels with a grid of its own; the
    // main window's grid keeps its tiers.
    void mainGridKeepsItsColumnsAfterADetailsPage() {
        MainFrame* frame = window(1000, 800);
        guitest::settleLoads();
        auto* main = frame->findChild<ResponsiveGridLayout*>();
        QVERIFY(main);
        QList<int> before;
        for (int i = 0; i < main->count(); ++i) before << main->spanAt(i);

        openCharacterDetails(frame, CharacterManager::getCharacter("10000037"));
        auto* details = topContent<CharacterDetails>();
        QTRY_VERIFY(details->isLoaded());
        ResponsiveGridLayout* own = details->frame()->grid();
        QCOMPARE(own->count(), 3);
        QCOMPARE(own->spanAt(0), 4);  // 1000 >= 905: side by side
        frame->resize(904, 800);
        guitest::settleLoads();
        QCOMPARE(own->spanAt(0), 12);
        QVERIFY(overlays()->closeTop());
        frame->resize(1000, 800);
        guitest::settleLoads();

        QList<int> after;
        for (int i = 0; i < main->count(); ++i) after << main->spanAt(i);
        QCOMPARE(after, before);
        QCOMPARE(gridBreakpoints().medium, 992);
        QCOMPARE(gridBreakpoints().large, 1200);
    }

    // The fixture's Ganyu has four level rows and a talent whose maxlevel is 2: the level card
    // opens on the last row, the talent on level 2 (its start 10 is past its maximum), and
    // neither slider goes past what the record holds.
    void slidersStayWithinTheRecord() {
        openCharacterDetails(window(1200, 900), CharacterManager::getCharacter("10000037"));
        auto* details = topContent<CharacterDetails>();
        QTRY_VERIFY(details->isLoaded());
        LevelCard* level = details->levelCard();
        QCOMPARE(level->levelText(), QStringLiteral("LV:90"));
        QCOMPARE(level->slider()->scale().to, 3.0);
        QCOMPARE(level->rowTexts(),
                 (QStringList{"HP=9000", "ATK=331", "DEF=600", "Critical Damage=80.0%"}));
        level->slider()->moveTo(0);
        QCOMPARE(level->levelText(), QStringLiteral("LV:1"));
        level->slider()->moveTo(99);
        QCOMPARE(level->levelText(), QStringLiteral("LV:90"));

        const QList<TalentCard*>& talents = details->talentCards();
        QCOMPARE(talents.size(), 2);
        QCOMPARE(talents[0]->levelText(), QStringLiteral("LV:2"));
        QCOMPARE(talents[0]->slider()->scale().to, 2.0);
        QCOMPARE(talents[0]->numberRowTexts(), QStringList{"1-Hit DMG=60.0%"});
        talents[0]->slider()->moveTo(1);
        QCOMPARE(talents[0]->numberRowTexts(), QStringList{"1-Hit DMG=50.0%"});
        QVERIFY(!talents[1]->slider());
        QVERIFY(talents[1]->levelText().isEmpty());
        QCOMPARE(details->constellationCards().size(), 1);
    }

    // The white sliders of a details page show the keyboard focus too: a white ring around the
    // handle, 3:1 or more against the card where it stands.
    void detailsSliderShowsItsFocus() {
        guitest::settleLoads();
        openWikiPage(window(1600, 1000));
        CatalogueList* list = topContent<WikiPage>()->list(WikiListKind::characters);
        QTest::mouseClick(list->tile(QStringLiteral("10000037")), Qt::LeftButton);
        guitest::settleLoads();
        frame_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
        auto* page = qobject_cast<OverlayPage*>(overlays()->top())->content();
        auto* level = page->findChild<LevelCard*>(QStringLiteral("levelCard"));
        QVERIFY(level && level->slider());
        RealSlider* s = level->slider();
        const QImage without = painted::shown(s);
        s->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(s->hasFocus());
        const int ring = painted::pixelsChanged(painted::shown(s), without, 3);
        QVERIFY2(ring >= 40, qPrintable(QString::number(ring)));
    }

    // Nothing of a details page's head is drawn over another: the band's name (white) keeps out
    // of the picture's square at the band's right end, whatever its length, and a talent or
    // constellation card's icon starts below the card's corner label.
    void headsKeepTheirPartsApart_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("name");
        QTest::newRow("wide, short") << 1366 << QStringLiteral("Ayaka");
        QTest::newRow("wide, long") << 1366 << QStringLiteral("Sangonomiya Kokomi");
        QTest::newRow("wide, longer than the band")
            << 1920 << QStringLiteral("Nighttime Whispers in the Echoing Woods and more");
        QTest::newRow("one column, long") << 900 << QStringLiteral("Sangonomiya Kokomi Kokomi");
    }
    void headsKeepTheirPartsApart() {
        QFETCH(int, width);
        QFETCH(QString, name);
        openCharacterDetails(window(width, 900), CharacterManager::getCharacter("10000037"));
        auto* details = topContent<CharacterDetails>();
        QTRY_VERIFY(details->isLoaded());
        guitest::settleLoads();

        HeaderBand* band = details->frame()->band();
        band->present(ImageSource::Result{}, ImageHint{});  // no picture: only the name is white
        band->setColour(Qt::black);
        band->setName(name);
        const QImage shown = band->grab().toImage();
        const int square = band->height() * shown.width() / band->width();
        int whiteInSquare = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = shown.width() - square; x < shown.width(); ++x)
                whiteInSquare += qRed(shown.pixel(x, y)) > 128;
        QCOMPARE(whiteInSquare, 0);

        QList<TalentCard*> cards = details->talentCards() + details->constellationCards();
        QVERIFY(!cards.isEmpty());
        for (TalentCard* card : cards) {
            auto* corner = card->findChild<QWidget*>(QStringLiteral("talentCorner"));
            auto* icon = card->findChild<QWidget*>(QStringLiteral("talentIcon"));
            QVERIFY(corner && icon);
            QVERIFY2(icon->mapTo(card, QPoint(0, 0)).y() >= corner->geometry().bottom(),
                     qPrintable(card->objectName()));
        }
    }

    // Catalogue texts follow the translation of "Star"; titles follow the language code.
    void detailsTextsInTheThreeLanguages_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("talent");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("heading");
        QTest::newRow("en") << "en"
                            << "Ganyu"
                            << "Liutian Archery"
                            << "1-Hit DMG=60.0%"
                            << "Talents1";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "甘雨"
                               << "流天射术"
                               << "一段伤害=60.0%"
                               << "天赋1";
        QTest::newRow("ja") << "ja"
                            << "甘雨"
                            << "流天射術"
                            << "1段ダメージ=60.0%"
                            << "天賦1";
    }
    void detailsTextsInTheThreeLanguages() {
        QFETCH(QString, locale);
        openCharacterDetails(window(), CharacterManager::getCharacter("10000037"));
        auto* details = topContent<CharacterDetails>();
        QTRY_VERIFY(details->isLoaded());
        Translator::instance().setLocale(locale);
        TalentCard* talent = details->talentCards().first();
        QTEST(qobject_cast<OverlayPage*>(overlays()->top())->titleText(), "title");
        QTEST(talent->nameText(), "talent");
        QTEST(talent->numberRowTexts().value(0), "row");
        QTEST(talent->accessibleName().section(' ', 0, 0), "heading");
    }

    // The fixture's Amos' Bow holds refinements 1 and 2 in English and Chinese only.
    void refinementCardShowsWhatTheRecordHolds() {
        openWeaponDetails(window(), WeaponManager::getWeapon("15502"));
        auto* details = topContent<WeaponDetails>();
        QTRY_VERIFY(details->isLoaded());
        QVERIFY(details->refinementCard());
        QCOMPARE(details->refinementText(), QStringLiteral("DMG +12%"));
        details->refinementSlider()->moveTo(2);
        QCOMPARE(details->refinementText(), QStringLiteral("DMG +15%"));
        details->refinementSlider()->moveTo(5);
        QCOMPARE(details->refinementText(), QString());
        Translator::instance().setLocale(QStringLiteral("ja"));
        QCOMPARE(details->refinementText(), QString());
        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        details->refinementSlider()->moveTo(1);
        QCOMPARE(details->refinementText(), QStringLiteral("伤害提升12%"));
    }

    // The picture is fetched once per opening and its colours taken once; a picture without
    // either colour, or one that fails, is not tried again while the page is open.
    void coloursFromOnePictureFetchPerOpening_data() {
        QTest::addColumn<bool>("weapon");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("light");
        const QByteArray both = png({{0xFF8B0000, 30}, {0xFF80C8FF, 20}});
        const QByteArray darkOnly = png({{0xFF8B0000, 30}, {0xFF808080, 20}});
        const QByteArray none = png({{0xFF808080, 30}, {0xFFFFFFFF, 20}});
        QTest::newRow("weapon, both colours") << true << 200 << both << "#8b0000"
                                              << "#80c8ff";
        QTest::newRow("weapon, only a dark one") << true << 200 << darkOnly << "#8b0000"
                                                 << "#000000";
        QTest::newRow("weapon, neither") << true << 200 << none << "#000000"
                                         << "#000000";
        QTest::newRow("weapon, picture missing") << true << 404 << QByteArray() << ""
                                                 << "";
        QTest::newRow("artifact set, both colours") << false << 200 << both << "#8b0000"
                                                    << "#80c8ff";
    }
    void coloursFromOnePictureFetchPerOpening() {
        QFETCH(bool, weapon);
        QFETCH(int, status);
        QFETCH(QByteArray, picture);
        QFETCH(QString, dark);
        QFETCH(QString, light);
        FakeHttpServer host;
        useSettings({{"hosts/image_host_international", host.baseUrl() + "/"}});
        const QString path = weapon ? QStringLiteral("/images/weapon/15502.png")
                                    : QStringLiteral("/images/Item_Snowswept_Memory.png");
        host.setReply(path, {status, picture, {{"Content-Type", "image/png"}}});
        MainFrame* frame = window();

        for (int opening = 1; opening <= 2; ++opening) {
            log_.clear();
            if (weapon)
                openWeaponDetails(frame, WeaponManager::getWeapon("15502"));
            else
                openArtifactDetails(frame, ArtifactManager::getArtifact("blizzard"));
            QTRY_COMPARE(host.requestsTo(path).size(), opening);
            QTest::qWait(50);
            // The picture's colours taken, however long a busy machine takes to get to it.
            if (!dark.isEmpty()) QTRY_COMPARE(logged("Dark Color: "), 1);
            // Slider moves and notifications of the build state start nothing new.
            if (auto* w = topContent<WeaponDetails>()) {
                QTRY_VERIFY(w->isLoaded());
                w->levelCard()->slider()->moveTo(0);
                w->refinementSlider()->moveTo(3);
            }
            GlobalState::instance().setLevel(opening == 1 ? 70 : 80);
            QTest::qWait(50);
            QCOMPARE(host.requestsTo(path).size(), opening);
            QCOMPARE(logged("Dark Color: "), dark.isEmpty() ? 0 : 1);
            QCOMPARE(logged("Light Color: "), light.isEmpty() ? 0 : 1);
            if (!dark.isEmpty()) {
                QVERIFY(logged("Dark Color: " + dark) == 1);
                QVERIFY(logged("Light Color: " + light) == 1);
            }
            const QColor shownDark = weapon ? topContent<WeaponDetails>()->darkColour()
                                            : topContent<ArtifactDetails>()->darkColour();
            QCOMPARE(shownDark.name(), dark.isEmpty() ? QStringLiteral("#000000") : dark);
            QVERIFY(overlays()->closeTop());
        }
    }

    void setBonusesInTheInterfaceLanguage() {
        openArtifactDetails(window(), ArtifactManager::getArtifact("troupe"));
        auto* details = topContent<ArtifactDetails>();
        QTRY_VERIFY(details->isLoaded());
        QCOMPARE(details->bonusTexts(),
                 (QStringList{"2-Pieces: Two-piece bonus", "4-Pieces: Four-piece bonus"}));
        QCOMPARE(details->pieces().size(), 5);
        // Without pictures the pieces show their names' initials: in the interface language
        // too, where the record names the piece in it.
        const auto pieceName = [&](int i) { return details->pieces().at(i)->hint()->name; };
        QCOMPARE(pieceName(0), QStringLiteral("Wanderer's Troupe flower"));
        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        QCOMPARE(details->bonusTexts().first(), QStringLiteral("2件套: 两件套"));
        QCOMPARE(pieceName(0), QStringLiteral("乐团之花"));
        QCOMPARE(pieceName(1), QStringLiteral("Wanderer's Troupe plume"));  // no Chinese name
    }

    // Pictures as wide as the window's height says (less 100, or half); buttons open the sites.
    void toolboxPicturesAndButtons() {
        FakeHttpServer site;
        site.setReply("/assets/UI/UI_Gacha_AvatarImg_Ambor.png",
                      {200, png({{0xFF8B0000, 20}}), {}});
        site.setReply("/paimon_bg.png", {200, png({{0xFF80C8FF, 10}}), {}});
        useSettings({{"sites/toolbox_wiki_home", site.baseUrl()},
                     {"sites/toolbox_wiki_api", site.baseUrl() + "/"},
                     {"sites/toolbox_wish_home", site.baseUrl()},
                     {"sites/toolbox_wish_name", "Wish Archive"}});
        openWebsitePage(window(1000, 800));
        auto* page = topContent<WebsitePage>();
        QVERIFY(page);
        QTRY_VERIFY(page->picture(0)->isVisibleTo(page));
        QCOMPARE(page->picture(0)->size(), QSize(700, 350));  // 40 × 20 scaled to 700 wide
        page->tabBar()->setCurrentIndex(1);
        QTRY_VERIFY(page->picture(1)->isVisibleTo(page));
        QCOMPARE(page->picture(1)->width(), 400);
        QVERIFY(!page->picture(2)->isVisibleTo(page));  // no statistics host: no picture

        QCOMPARE(page->button(0)->text(), QStringLiteral("Amber project"));
        QCOMPARE(page->button(1)->text(), QStringLiteral("Wish Archive"));
        QTest::mouseClick(page->button(1), Qt::LeftButton);
        QCOMPARE(opened_, QList<QUrl>{QUrl(site.baseUrl() + "/")});
        QVERIFY(!page->button(2)->isEnabled());

        Translator::instance().setLocale(QStringLiteral("zh_CN"));
        QCOMPARE(page->tabBar()->tabText(2), QStringLiteral("深渊统计"));
        QCOMPARE(page->button(2)->text(), QStringLiteral("阿卡夏数据库"));
        QCOMPARE(page->button(0)->text(), QStringLiteral("Amber project"));
    }

    // The toolbox's pages keep their colours (red, blue and light green): the button's text and
    // the notice of a site that is not set up read 4.5:1 on them, white where white does and a
    // dark shade of the page's colour elsewhere, also under the pointer.
    void toolboxTextsRead_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("wiki, red") << 0;
        QTest::newRow("wish counter, blue") << 1;
        QTest::newRow("statistics, light green") << 2;
    }
    void toolboxTextsRead() {
        QFETCH(int, tab);
        useSettings({{"sites/toolbox_wiki_home", "https://wiki.example"},
                     {"sites/toolbox_wish_home", "https://wish.example"},
                     {"sites/toolbox_statistics_home", "https://statistics.example"}});
        openWebsitePage(window(1366, 768));
        auto* page = topContent<WebsitePage>();
        QVERIFY(page);
        page->tabBar()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QPushButton* button = page->button(tab);
        QVERIFY(button->isEnabled());
        const QPoint beside(-12, button->height() / 2);  // the page's colour
        const QRect label = button->rect().adjusted(12, 10, -12, -10);
        const painted::Contrast atRest = painted::measure(button, beside, label);
        QVERIFY2(atRest.ratio >= kTextContrast, qPrintable(atRest.describe()));
        button->setAttribute(Qt::WA_UnderMouse, true);
        button->update();
        const painted::Contrast underPointer = painted::measure(button, beside, label);
        QVERIFY2(underPointer.ratio >= kTextContrast, qPrintable(underPointer.describe()));

        useSettings({});
        overlays()->closeAll();
        openWebsitePage(frame_.get());
        page = topContent<WebsitePage>();
        page->tabBar()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        QLabel* notice = page->notice(tab);
        QVERIFY(notice->isVisible());
        const painted::Contrast said = painted::measure(notice, QPoint(-12, 4), notice->rect());
        QVERIFY2(said.ratio >= kTextContrast, qPrintable(said.describe()));
    }

    // The support page's white texts stay white on its deep colour, darkened only as far as
    // white needs, also under the pointer's lighter veil: in the themes whose deep colour is
    // too light for them (on the purple and brown ones and the plain theme's, white reads as
    // it is).
    void supportTextsRead_data() {
        QTest::addColumn<int>("id");
        for (int id : {1, 3, 4, 5, 7, 8}) QTest::addRow("theme %d", id) << id;
    }
    void supportTextsRead() {
        QFETCH(int, id);
        ThemeController::instance().selectTheme(id);
        const auto plainAgain = qScopeGuard([] { ThemeController::instance().applyFallback(); });
        openDonatePage(window(1366, 768));
        auto* page = qobject_cast<DonatePage*>(overlays()->top());
        QVERIFY(page);
        QCoreApplication::processEvents();
        const QPoint beside(4, page->height() / 2);
        for (const char* name : {"donateTitle", "donateAppeal", "donateNotice", "donateClose"}) {
            auto* w = page->findChild<QWidget*>(QLatin1String(name));
            QVERIFY2(w && w->isVisible(), name);
            const painted::Contrast c =
                painted::measure(page, beside, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
            QVERIFY2(c.ratio >= kTextContrast,
                     qPrintable(QLatin1String(name) + QStringLiteral(": ") + c.describe()));
            QVERIFY2(c.ink.lightness() > 240, qPrintable(c.ink.name()));  // white
        }
        auto* close = page->findChild<QToolButton*>(QStringLiteral("donateClose"));
        close->setAttribute(Qt::WA_UnderMouse, true);
        close->update();
        const painted::Contrast c = painted::measure(close, QPoint(3, close->height() / 2),
                                                     close->rect().adjusted(8, 8, -8, -8));
        QVERIFY2(c.ratio >= kTextContrast,
                 qPrintable(QStringLiteral("× under the pointer: ") + c.describe()));
    }

    // A sideways drag over either page's body moves one tab, never past the ends, and cancels the
    // press of the tile or button it started on, even when released back over it; vertical and
    // short drags and clicks reach the tile or button as before.
    void swipeMovesBetweenTabs_data() {
        QTest::addColumn<bool>("wiki");
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("onControl");  // a tile or the site's button; else the background
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("opens");
        const QList<QPoint> left = line({}, {-150, 0});
        const QList<QPoint> right = line({}, {150, 0});
        const QList<QPoint> leftAndBack = left + line({-150, 0}, {});
        const QList<QPoint> rightAndBack = right + line({150, 0}, {});
        const QList<QPoint> downAndBack = line({}, {10, 150}) + line({10, 150}, {});
        const QList<QPoint> shortAndBack = line({}, {-40, 0}, 4) + line({-40, 0}, {}, 4);
        for (bool wiki : {true, false}) {
            const char* page = wiki ? "wiki: " : "toolbox: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(QByteArray(page).append(name).constData()) << wiki;
            };
            row("leftward over a control, back to it") << 0 << true << leftAndBack << 1 << false;
            row("rightward over a control, back to it") << 1 << true << rightAndBack << 0 << false;
            row("leftward over the background") << 1 << false << left << 2 << false;
            row("rightward over the background") << 2 << false << right << 1 << false;
            row("rightward at the first tab") << 0 << false << right << 0 << false;
            row("leftward at the last tab") << 2 << true << leftAndBack << 2 << false;
            row("down and back over a control") << 1 << true << downAndBack << 1 << true;
            row("down over the background") << 0 << false << line({}, {0, 150}) << 0 << false;
            row("short sideways drag over a control") << 2 << true << shortAndBack << 2 << true;
            row("click on a control") << 0 << true << QList<QPoint>{} << 0 << true;
        }
    }
    void swipeMovesBetweenTabs() {
        QFETCH(bool, wiki);
        QFETCH(int, from);
        QFETCH(bool, onControl);
        QFETCH(QList<QPoint>, path);
        QFETCH(int, shown);
        QFETCH(bool, opens);
        FakeHttpServer site;  // answers 404 to every picture
        useSettings({{"sites/toolbox_wiki_home", site.baseUrl()},
                     {"sites/toolbox_wish_home", site.baseUrl()},
                     {"sites/toolbox_statistics_home", site.baseUrl()}});
        MainFrame* frame = window(999, 800);
        QTabBar* tabs = nullptr;
        std::function<QWidget*(int)> control, background;
        if (wiki) {
            openWikiPage(frame);
            WikiPage* page = topContent<WikiPage>();
            tabs = page->tabBar();
            control = [page](int tab) {
                CatalogueList* list = page->list(WikiListKind(tab));
                return list->tile(list->shownIds().first());
            };
            background = [page](int tab) {
                return page->list(WikiListKind(tab))->findChild<QWidget*>("wikiGrid");
            };
        } else {
            openWebsitePage(frame);
            WebsitePage* page = topContent<WebsitePage>();
            tabs = page->tabBar();
            control = [page](int tab) -> QWidget* { return page->button(tab); };
            background = [page](int tab) { return page->button(tab)->parentWidget(); };
        }
        const auto openedCount = [&] {
            return wiki ? overlays()->count() - 1 : int(opened_.size());
        };
        tabs->setCurrentIndex(from);
        guitest::settleLoads();
        QWidget* start = onControl ? control(from) : background(from);
        QVERIFY(start->isVisible());
        // The background's empty corner, below the tiles and beside the button.
        const QPoint at = onControl ? start->rect().center() : QPoint(20, start->height() - 20);
        QVERIFY(!start->childAt(at));
        drag(start, at, path);
        QVERIFY(!static_cast<QAbstractButton*>(control(from))->isDown());
        QCOMPARE(tabs->currentIndex(), shown);
        QVERIFY(background(shown)->isVisible());
        QCOMPARE(openedCount(), opens ? 1 : 0);
        if (opens) return;
        // Nothing is left pressed: the next tap opens.
        QTRY_VERIFY(!frame->findChild<QWidget*>("tabSlide"));
        QTest::mouseClick(control(shown), Qt::LeftButton);
        QCOMPARE(openedCount(), 1);
    }

    // A sideways wheel or touchpad stroke moves one tab per gesture; a vertical scroll moves
    // none, even when it drifts sideways.
    void wheelMovesOneTabPerGesture_data() {
        QTest::addColumn<QList<QPoint>>("angles");
        QTest::addColumn<QList<int>>("gaps");  // ms before each event
        QTest::addColumn<int>("shown");
        QTest::newRow("one notch leftward") << QList<QPoint>{{-120, 0}} << QList<int>{0} << 1;
        QTest::newRow("one notch rightward at the first tab")
            << QList<QPoint>{{120, 0}} << QList<int>{0} << 0;
        QTest::newRow("a long touchpad stroke")
            << QList<QPoint>(8, {-40, 2}) << QList<int>(8, 10) << 1;
        QTest::newRow("two strokes apart")
            << QList<QPoint>{{-120, 0}, {-120, 0}} << QList<int>{0, 500} << 2;
        QTest::newRow("vertical touchpad scroll, slanted")
            << QList<QPoint>(8, {-30, -100}) << QList<int>(8, 10) << 0;
        QTest::newRow("vertical scroll turning sideways")
            << QList<QPoint>{{0, -120}, {-60, -20}, {-120, 0}} << QList<int>{0, 10, 10} << 0;
    }
    void wheelMovesOneTabPerGesture() {
        QFETCH(QList<QPoint>, angles);
        QFETCH(QList<int>, gaps);
        openWikiPage(window(999, 800));
        WikiPage* page = topContent<WikiPage>();
        guitest::settleLoads();
        quint64 time = 100000;
        for (int i = 0; i < angles.size(); ++i) {
            time += gaps[i];
            const int tab = page->tabBar()->currentIndex();
            CatalogueList* list = page->list(WikiListKind(tab));
            wheel(list->tile(list->shownIds().first()), angles[i], time);
        }
        QTEST(page->tabBar()->currentIndex(), "shown");
    }

    void supportLogoAsksForAReviewOrTheListing_data() {
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("reviews");
        QTest::addColumn<int>("listings");
        QTest::newRow("review prompt") << true << 1 << 0;
        QTest::newRow("no prompt: store listing") << false << 0 << 1;
    }
    void supportLogoAsksForAReviewOrTheListing() {
        QFETCH(bool, available);
        int reviews = 0, listings = 0;
        installStoreReviewPrompt(std::make_unique<CountingPrompt>(available, &reviews, &listings));
        openDonatePage(window());
        auto* page = qobject_cast<DonatePage*>(overlays()->top());
        QVERIFY(page);
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("donateLogo")),
                          Qt::LeftButton);
        QTEST(reviews, "reviews");
        QTEST(listings, "listings");
    }

    // On the desktop the logo opens the store listing's web page where one is set up (only an
    // http or https address); without one, the tap says at once under the logo which address is
    // not set up and where it goes, in the interface language, also after a change of language.
    void supportLogoOpensTheListingPage_data() {
        QTest::addColumn<QString>("listing");  // empty: not set up
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("message");  // %1: the settings file
        QTest::newRow("set up") << "https://store.example/app/vexmora"
                                << "en"
                                << "https://store.example/app/vexmora"
                                << "";
        QTest::newRow("not a web address") << "javascript:alert(1)"
                                           << "en"
                                           << ""
                                           << "";
        QTest::newRow("not set up")
            << ""
            << "en"
            << ""
            << "Error: The store listing is not set up: set its address as [sites] store_listing "
               "in %1";
        QTest::newRow("not set up, Chinese")
            << ""
            << "zh_CN"
            << ""
            << "错误：商店页面未设置：请在 %1 中将其地址设为 [sites] store_listing";
        QTest::newRow("not set up, Japanese")
            << ""
            << "ja"
            << ""
            << "エラー：ストアページが設定されていません：%1 の [sites] store_listing "
               "にアドレスを設定してください";
    }
    void supportLogoOpensTheListingPage() {
        QFETCH(QString, listing);
        QFETCH(QString, locale);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        installStoreReviewPrompt(std::make_unique<DesktopStore>());
        if (listing.isEmpty())
            useSettings({});
        else
            useSettings({{QStringLiteral("sites/store_listing"), listing}});
        openDonatePage(window(1366, 768));
        auto* page = qobject_cast<DonatePage*>(overlays()->top());
        QVERIFY(page);
        QVERIFY(!page->listingNotice()->isVisible());
        auto* logo = page->findChild<QAbstractButton*>(QStringLiteral("donateLogo"));
        QTest::mouseClick(logo, Qt::LeftButton);
        QCOMPARE(opened_, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
        QCOMPARE(logged("Could not launch "), !listing.isEmpty() && opened.isEmpty() ? 1 : 0);
        QCOMPARE(page->listingNotice()->isVisible(), !message.isEmpty());
        if (message.isEmpty()) return;
        Translator::instance().setLocale(locale);
        QCoreApplication::processEvents();
        const QString file = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("vexmora.ini")));
        QCOMPARE(page->listingNotice()->text(), message.arg(file));
        // In view, under the logo, wholly inside the page, once laid out in the new language.
        QLabel* notice = page->listingNotice();
        QTRY_VERIFY(notice->heightForWidth(notice->width()) <= notice->height());
        const QRect inPage(notice->mapTo(page, QPoint(0, 0)), notice->size());
        QVERIFY(page->rect().contains(inPage));
        QVERIFY(inPage.top() >= logo->mapTo(page, QPoint(0, logo->height())).y());
    }

    // The sponsor address is the site's "/secret.html" unless the language translates it; only
    // an http or https address is opened, whatever the translation says.
    void sponsorButtonOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("opened");
        QTest::newRow("the site's page") << ""
                                         << "https://calc.example/secret.html";
        QTest::newRow("translated to another address") << "https://other.example/s"
                                                       << "https://other.example/s";
        QTest::newRow("translated to a script") << "javascript:alert(1)"
                                                << "";
        QTest::newRow("translated to a file") << "file:///etc/passwd"
                                              << "";
    }
    void sponsorButtonOpensOnlyWebAddresses() {
        QFETCH(QString, translation);
        QFETCH(QString, opened);
        useSettings({{"sites/site_home", "https://calc.example/"}});
        if (!translation.isEmpty())
            QVERIFY(Translator::instance().loadTable(
                QStringLiteral("ja"),
                QStringLiteral("{\"https://calc.example/secret.html\": \"%1\"}")
                    .arg(translation)
                    .toUtf8()));
        Translator::instance().setLocale(QStringLiteral("ja"));
        openDonatePage(window());
        auto* sponsor = overlays()->top()->findChild<QPushButton*>(QStringLiteral("donateSponsor"));
        QVERIFY(sponsor->isEnabled());
        QTest::mouseClick(sponsor, Qt::LeftButton);
        QCOMPARE(opened_, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
        QCOMPARE(logged("Could not launch "), opened.isEmpty() ? 1 : 0);
    }

    // A site without an address: its button is disabled, and the page says, in the interface
    // language, which site is not set up and where its address goes; a site with an address
    // shows no such message. A change of language rewrites the message.
    void outsidePagesSayWhatIsNotSetUp_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("tab");  // -1: the support page
        QTest::addColumn<QString>("message");
        const auto rows = [](const char* locale, const QStringList& messages) {
            for (int tab = -1; tab < 3; ++tab)
                QTest::addRow("%s %s", locale,
                              tab < 0 ? "support" : qPrintable(QStringLiteral("tab %1").arg(tab)))
                    << QString::fromLatin1(locale) << tab << messages[tab + 1];
        };
        rows("en", {"Error: The calculator site is not set up: set its address as [sites] "
                    "site_home in %1",
                    "Error: The wiki site is not set up: set its address as [sites] "
                    "toolbox_wiki_home in %1",
                    "",  // set up below
                    "Error: The statistics site is not set up: set its address as [sites] "
                    "toolbox_statistics_home in %1"});
        rows("zh_CN", {"错误：计算器网站未设置：请在 %1 中将其地址设为 [sites] site_home",
                       "错误：维基网站未设置：请在 %1 中将其地址设为 [sites] toolbox_wiki_home", "",
                       "错误：统计网站未设置：请在 %1 中将其地址设为 [sites] "
                       "toolbox_statistics_home"});
        rows("ja", {"エラー：計算機サイトが設定されていません：%1 の [sites] site_home "
                    "にアドレスを設定してください",
                    "エラー：ウィキサイトが設定されていません：%1 の [sites] toolbox_wiki_home "
                    "にアドレスを設定してください",
                    "",
                    "エラー：統計サイトが設定されていません：%1 の [sites] "
                    "toolbox_statistics_home にアドレスを設定してください"});
    }
    void outsidePagesSayWhatIsNotSetUp() {
        QFETCH(QString, locale);
        QFETCH(int, tab);
        QFETCH(QString, message);
        useSettings({{"sites/toolbox_wish_home", "https://wish.example"}});
        const QString file = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("vexmora.ini")));
        Translator::instance().setLocale(QStringLiteral("en"));
        QWidget* page = nullptr;
        QPushButton* button = nullptr;
        QLabel* notice = nullptr;
        if (tab < 0) {
            openDonatePage(window(1366, 768));
            auto* donate = qobject_cast<DonatePage*>(overlays()->top());
            QVERIFY(donate);
            page = donate;
            button = donate->findChild<QPushButton*>(QStringLiteral("donateSponsor"));
            notice = donate->notice();
        } else {
            openWebsitePage(window(1366, 768));
            auto* website = topContent<WebsitePage>();
            QVERIFY(website);
            website->tabBar()->setCurrentIndex(tab);
            page = website;
            button = website->button(tab);
            notice = website->notice(tab);
        }
        // Switched while the page is open.
        Translator::instance().setLocale(locale);
        QCoreApplication::processEvents();
        QCOMPARE(button->isEnabled(), message.isEmpty());
        QCOMPARE(notice->isVisible(), !message.isEmpty());
        if (message.isEmpty()) return;
        QCOMPARE(notice->text(), message.arg(file));
        // On the page, below its button, wholly inside it.
        const QRect inPage(notice->mapTo(page, QPoint(0, 0)), notice->size());
        QVERIFY(page->rect().contains(inPage));
        QVERIFY(inPage.top() >= button->mapTo(page, QPoint(0, button->height())).y());
        QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());
    }
};

QTEST_MAIN(TestWikiPages)
#include "test_wiki_pages.moc"
