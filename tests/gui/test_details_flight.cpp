// The picture a wiki tile shares with its details page: as the page opens it flies from the
// tile's picture to the header band's, the band's own picture hidden until it lands; as the page
// closes it flies back, the tile's picture hidden until it lands. Whatever breaks into a flight
// (a second tap, closing the page or the wiki, a resize, a tile that has no picture yet, is
// filtered away or scrolled out of view) ends on a usable screen with no flying picture left.
#include <QAbstractAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include "components/catalogue_list.h"
#include "components/details_flight.h"
#include "components/details_page.h"
#include "components/details_parts.h"
#include "components/main_frame.h"
#include "components/wiki_tiles.h"
#include "gui/overlay_host.h"
#include "gui/overlay_page.h"
#include "gui/picture_flight.h"
#include "pages/wiki_page.h"
#include "support/catalogue_folder.h"
#include "support/gui_fixture.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"

namespace {
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue");
constexpr int kFlightMs = 240;
// The picture shipped for one character in the pictured cases (the others show placeholders).
const QString kPicturedId = QStringLiteral("10000002");
const QSize kPictureSize(60, 40);

QRectF onScreen(const QWidget* widget, const QRectF& local) {
    return local.translated(widget->mapToGlobal(QPointF(0, 0)));
}

// Where a header band shows its picture: at its own size against the band's right edge and
// centred in its height, or, for a placeholder, the disc in the square at the right end less 8
// pixels all round.
QRectF headerPicture(const HeaderBand* band, std::optional<QSize> picture) {
    const int h = HeaderBand::kHeight;
    const QRectF local = picture
                             ? QRectF(band->width() - picture->width(), (h - picture->height()) / 2,
                                      picture->width(), picture->height())
                             : QRectF(band->width() - h + 8, 8, h - 16, h - 16);
    return onScreen(band, local);
}

// Every frame of `flight` from now on, the present one first.
void follow(PictureFlight* flight, QList<QRectF>* frames) {
    *frames << flight->globalRect();
    QObject::connect(flight, &PictureFlight::moved, flight,
                     [frames](const QRectF& at) { *frames << at; });
}

// Holds `flight` half-way (a frame there) until released: an interruption on the way then comes
// on the way however slow the machine.
void holdHalfway(PictureFlight* flight) {
    flight->clock()->pause();
    flight->clock()->setCurrentTime(flight->clock()->duration() / 2);
}
void release(PictureFlight* flight) {
    if (flight && flight->clock()->state() == QAbstractAnimation::Paused) flight->clock()->resume();
}

// A frame strictly between the first and the last: the picture was seen on its way.
bool seenOnTheWay(const QList<QRectF>& frames) {
    for (const QRectF& f : frames)
        if (f != frames.first() && f != frames.last()) return true;
    return false;
}

enum class Interruption {
    secondTapOnTheTile,    // the tile's click once more (a tap queued behind the first)
    secondTapOnTheScreen,  // a tap where the tile was: on the opening page
    closeOnTheWay,
    resizeOnTheWay,
    tileNotLoadedYet,
    wikiClosedOnTheWay,
    tileFilteredAway,
    tileScrolledAway,
};
}  // namespace

class TestDetailsFlight : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainFrame> frame_;

    MainFrame* window(QSize size) {
        frame_ = std::make_unique<MainFrame>();
        frame_->resize(size);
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
    // The flight in the air over the window, if any.
    PictureFlight* flying() const {
        for (PictureFlight* f : frame_->findChildren<PictureFlight*>())
            if (!f->hasEnded()) return f;
        return nullptr;
    }
    bool nothingLeftFlying() const { return frame_->findChildren<PictureFlight*>().isEmpty(); }

    CatalogueList* wikiList(WikiListKind kind) {
        openWikiPage(frame_.get());
        WikiPage* wiki = topContent<WikiPage>();
        wiki->tabBar()->setCurrentIndex(int(kind));
        return wiki->list(kind);
    }

  private slots:
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        ThemeController::instance().applyFallback();
        setImageAssetFolder(dir_.path());
        GlobalState::instance().setEngine([] {});
        // The shipped picture of one character: a plain block, so tile and band show it whole.
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("images/character")));
        QImage picture(kPictureSize, QImage::Format_ARGB32);
        picture.fill(QColor(0x8B, 0x00, 0x00));
        QVERIFY(picture.save(dir_.filePath("images/character/" + kPicturedId + ".png")));
    }
    void cleanupTestCase() {
        frame_.reset();
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        resetProgramState();
        readCatalogueAfresh(kFixture);
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
        Translator::instance().setLocale(QStringLiteral("en"));
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")), {});
        delays().pictureFlightMs = kFlightMs;
    }
    void cleanup() {
        frame_.reset();
        delays().pictureFlightMs = 0;
    }

    void pictureFliesIntoThePageAndBack_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("pictured");
        const int characters = int(WikiListKind::characters), weapons = int(WikiListKind::weapons),
                  sets = int(WikiListKind::artifacts);
        for (const QSize size : {QSize(1600, 1000), QSize(900, 1000)}) {
            const QByteArray at = QByteArray::number(size.width());
            QTest::newRow("character, " + at) << characters << "10000037" << size << false;
            QTest::newRow("weapon, " + at) << weapons << "15502" << size << false;
            QTest::newRow("artifact set, " + at) << sets << "troupe" << size << false;
        }
        // Tile and band show the picture itself; the band's arrives while the picture flies.
        QTest::newRow("character with its picture")
            << characters << kPicturedId << QSize(1600, 1000) << true;
    }
    void pictureFliesIntoThePageAndBack() {
        QFETCH(int, kind);
        QFETCH(QString, id);
        QFETCH(QSize, size);
        QFETCH(bool, pictured);
        MainFrame* frame = window(size);
        CatalogueList* list = wikiList(WikiListKind(kind));
        guitest::settleLoads();
        WikiTile* tile = list->tile(id);
        QVERIFY(tile && tile->isVisible());
        const QRectF tilePicture = onScreen(tile, tile->pictureRect());
        // The whole card for a picture; else the placeholder's disc, where the tile draws it.
        if (pictured) {
            QCOMPARE(tilePicture.toAlignedRect(), QRect(tile->mapToGlobal(QPoint()), tile->size()));
        } else {
            // The disc's colour just inside its left and top edges, not just outside them.
            const QImage shown = tile->grab().toImage();
            const QRectF r = tile->pictureRect();
            const QColor disc = shown.pixelColor(QPointF(r.left() + 3, r.center().y()).toPoint());
            QCOMPARE(shown.pixelColor(QPointF(r.center().x(), r.top() + 3).toPoint()), disc);
            QVERIFY(shown.pixelColor(QPointF(r.left() - 3, r.center().y()).toPoint()) != disc);
            QVERIFY(shown.pixelColor(QPointF(r.center().x(), r.top() - 3).toPoint()) != disc);
        }

        QTest::mouseClick(tile, Qt::LeftButton);
        auto* page = topContent<DetailsPage>();
        QVERIFY(page);
        HeaderBand* band = page->frame()->band();
        PictureFlight* in = flying();
        QVERIFY(in);
        QList<QRectF> frames;
        follow(in, &frames);
        QCOMPARE(frames.first(), tilePicture);
        const QRectF headingFor = onScreen(band, band->pictureRect());
        bool bandHidden = true;
        connect(in, &PictureFlight::moved, this,
                [&bandHidden, band] { bandHidden = bandHidden && band->isPictureHidden(); });
        QVERIFY(band->isPictureHidden());
        holdHalfway(in);
        release(in);
        QTRY_VERIFY(nothingLeftFlying());
        QVERIFY(bandHidden);
        QVERIFY(!band->isPictureHidden());
        QVERIFY(seenOnTheWay(frames));
        const QRectF header =
            headerPicture(band, pictured ? std::optional(kPictureSize) : std::nullopt);
        QCOMPARE(frames.last(), header);
        if (pictured) QVERIFY(headingFor != header);  // the band's picture came on the way

        // Back: from the band of the page just closed into the tile.
        guitest::settleLoads();
        const QRectF leaving =
            headerPicture(band, pictured ? std::optional(kPictureSize) : std::nullopt);
        QVERIFY(overlays()->closeTop());
        PictureFlight* back = flying();
        QVERIFY(back);
        frames.clear();
        follow(back, &frames);
        QCOMPARE(frames.first(), leaving);
        QCOMPARE(overlays()->count(), 1);  // the page has gone at once, under the picture
        bool tileHidden = true;
        connect(back, &PictureFlight::moved, this,
                [&tileHidden, tile] { tileHidden = tileHidden && tile->isPictureHidden(); });
        QVERIFY(tile->isPictureHidden());
        holdHalfway(back);
        release(back);
        QTRY_VERIFY(nothingLeftFlying());
        QVERIFY(tileHidden);
        QVERIFY(!tile->isPictureHidden());
        QVERIFY(seenOnTheWay(frames));
        QCOMPARE(frames.last(), tilePicture);
        QVERIFY(!list->flight());
        Q_UNUSED(frame);
    }

    void interruptedFlightsEndOnAUsableScreen_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<bool>("flightBack");  // the page, closed after, sends the picture back
        const auto row = [](const char* name, Interruption what, bool back) {
            QTest::newRow(name) << int(what) << back;
        };
        row("second tap on the tile", Interruption::secondTapOnTheTile, true);
        row("second tap on the screen", Interruption::secondTapOnTheScreen, true);
        row("closed on the way", Interruption::closeOnTheWay, true);
        row("resized on the way", Interruption::resizeOnTheWay, true);
        row("tile's picture not loaded yet", Interruption::tileNotLoadedYet, true);
        row("wiki closed on the way", Interruption::wikiClosedOnTheWay, false);
        row("tile filtered away", Interruption::tileFilteredAway, false);
        row("tile scrolled away", Interruption::tileScrolledAway, false);
    }
    void interruptedFlightsEndOnAUsableScreen() {
        QFETCH(int, what);
        QFETCH(bool, flightBack);
        const auto w = Interruption(what);
        // Enough characters to scroll the grid.
        if (w == Interruption::tileScrolledAway)
            readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        MainFrame* frame = window({1600, 1000});
        CatalogueList* list = wikiList(WikiListKind::characters);
        if (w != Interruption::tileNotLoadedYet) guitest::settleLoads();
        QPointer<WikiTile> tile = list->tile(list->shownIds().first());
        QVERIFY(tile);
        const QRectF tilePicture = onScreen(tile, tile->pictureRect());

        QTest::mouseClick(tile, Qt::LeftButton);
        QPointer<DetailsPage> page = topContent<DetailsPage>();
        QVERIFY(page);
        QPointer<HeaderBand> band = page->frame()->band();
        QList<QRectF> frames;
        if (PictureFlight* in = flying()) follow(in, &frames);
        // A tile that shows no picture yet sends none: the page shows its own at once.
        QCOMPARE(frames.isEmpty(), w == Interruption::tileNotLoadedYet);
        QCOMPARE(band->isPictureHidden(), !frames.isEmpty());
        if (PictureFlight* in = flying()) holdHalfway(in);

        bool pageStays = true;
        switch (w) {
            case Interruption::secondTapOnTheTile:
                tile->click();
                QCOMPARE(overlays()->count(), 2);
                break;
            case Interruption::secondTapOnTheScreen: {
                const QPoint at = frame->mapFromGlobal(tilePicture.center().toPoint());
                QWidget* under = frame->childAt(at);
                QVERIFY(under && overlays()->top()->isAncestorOf(under));
                QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(frame, at));
                QCOMPARE(overlays()->count(), 2);
                break;
            }
            case Interruption::closeOnTheWay: {
                const QRectF midway = flying()->globalRect();
                QVERIFY(midway != frames.first());
                QVERIFY(overlays()->closeTop());
                PictureFlight* back = flying();
                QVERIFY(back);
                QCOMPARE(back->globalRect(), midway);  // turned round where it was
                frames.clear();
                follow(back, &frames);
                pageStays = false;
                break;
            }
            case Interruption::resizeOnTheWay:
                frame->resize(900, 1000);
                guitest::settle();
                break;
            case Interruption::wikiClosedOnTheWay:
                overlays()->closeAll();
                QVERIFY(!flying());  // ended at once: there is no tile to go back to
                pageStays = false;
                break;
            case Interruption::tileNotLoadedYet:
            case Interruption::tileFilteredAway:
            case Interruption::tileScrolledAway:
                break;
        }
        release(flying());
        QTRY_VERIFY(nothingLeftFlying());
        if (w == Interruption::closeOnTheWay) QCOMPARE(frames.last(), tilePicture);

        if (pageStays) {
            // The page is there, loaded, with its header picture shown where the band has it.
            QCOMPARE(overlays()->count(), 2);
            QVERIFY(!band->isPictureHidden());
            QTRY_VERIFY(page->isLoaded());
            if (!frames.isEmpty()) QCOMPARE(frames.last(), headerPicture(band, std::nullopt));
            if (w == Interruption::tileFilteredAway)
                list->findChild<WikiChip*>(QStringLiteral("wikiChipRarity4"))->click();
            if (w == Interruption::tileScrolledAway) {
                auto* grid = list->findChild<QScrollArea*>(QStringLiteral("wikiGridScroll"));
                QVERIFY(grid->verticalScrollBar()->maximum() > tile->height());
                grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            }
            guitest::settleLoads();
            QVERIFY(overlays()->closeTop());
            QCOMPARE(bool(flying()), flightBack);
            QTRY_VERIFY(nothingLeftFlying());
        }
        QCOMPARE(overlays()->count(), w == Interruption::wikiClosedOnTheWay ? 0 : 1);
        if (tile) QVERIFY(!tile->isPictureHidden());
        if (band) QVERIFY(!band->isPictureHidden());

        // Usable: the tile, where it is shown, opens its page again with its flight.
        if (overlays()->count() == 1 && tile->isVisible()) {
            const QRectF again = onScreen(tile, tile->pictureRect());
            QTest::mouseClick(tile, Qt::LeftButton);
            QCOMPARE(overlays()->count(), 2);
            QVERIFY(flying());
            QCOMPARE(flying()->globalRect(), again);
            QTRY_VERIFY(nothingLeftFlying());
        }
    }

    // With flights switched off the page opens and closes as it did, with nothing flying.
    void noFlightWithoutADuration() {
        delays().pictureFlightMs = 0;
        window({1600, 1000});
        CatalogueList* list = wikiList(WikiListKind::weapons);
        guitest::settleLoads();
        QTest::mouseClick(list->tile(QStringLiteral("15502")), Qt::LeftButton);
        QCOMPARE(overlays()->count(), 2);
        QVERIFY(nothingLeftFlying());
        QVERIFY(!topContent<DetailsPage>()->frame()->band()->isPictureHidden());
        QVERIFY(overlays()->closeTop());
        QVERIFY(nothingLeftFlying());
    }
};

QTEST_MAIN(TestDetailsFlight)
#include "test_details_flight.moc"
