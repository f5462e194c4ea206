// The damage card dialog over the main window: opened from the speed dial after the rating
// request, its note field, its sideways scrolling, and "Save Card" into a Downloads folder with
// a fixed clock (also run with QT_SCALE_FACTOR=2, where the picture has twice the pixels).
#include <optional>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QtTest>

#include "calculator/global_state.h"
#include "components/character_card.h"
#include "components/character_card_paint.h"
#include "components/floating_action.h"
#include "components/main_frame.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "support/failure_message.h"
#include "support/fake_http_server.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "support/thread_clock.h"
#include "utils/card_file.h"
#include "utils/delays.h"
#include "utils/element_type.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"

namespace {
using guitest::settle;
const QDateTime kSavedAt(QDate(2024, 3, 5), QTime(7, 8, 9));

// Where two pictures of the card differ, in the card's own pixels (a null rectangle where they
// are the same). Two paintings of one text may differ by a step or two of edge smoothing; what
// a text painted in one of them changes, changes more.
QRect changedArea(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    const auto differ = [](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) > 16 || std::abs(qGreen(p) - qGreen(q)) > 16 ||
               std::abs(qBlue(p) - qBlue(q)) > 16;
    };
    QRect changed;
    for (int row = 0; row < std::min(x.height(), y.height()); ++row)
        for (int col = 0; col < std::min(x.width(), y.width()); ++col)
            if (differ(x.pixel(col, row), y.pixel(col, row))) changed |= QRect(col, row, 1, 1);
    const qreal ratio = a.devicePixelRatio();
    return QRectF(changed.x() / ratio, changed.y() / ratio, changed.width() / ratio,
                  changed.height() / ratio)
        .toAlignedRect();
}

// The characters of a text as it is drawn: its grapheme clusters.
int characters(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() > 0) ++n;
    return n;
}
}  // namespace

class TestCharacterCard : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString downloads_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<FakeHttpServer> server_;

    void useRatingService(const QString& base) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/rating_service"), base}});
    }
    void makeFrame(int width, int height = 900) {
        frame_ = std::make_unique<MainFrame>();
        frame_->setFloatingAction(new FloatingAction(frame_.get()));
        QVERIFY(guitest::showLoaded(*frame_, width, height));
    }
    // One row for each theme id: the plain theme's (0) and the eight elements'.
    static void themeRows() {
        QTest::addColumn<int>("id");
        for (int id = 0; id <= 8; ++id) QTest::addRow("theme %d", id) << id;
    }
    // The window in the theme of `id`; cleanup() brings the plain theme back.
    void makeFrameInTheme(int id) {
        makeFrame(1600);
        ThemeController::instance().selectTheme(id);
    }
    // The speed-dial entry: the rating request, then the dialog.
    CharacterCard* openCard() {
        frame_->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
        settle();
        return shownCard();
    }
    CharacterCard* shownCard() const {
        QWidget* top = frame_->overlays()->top();
        return top ? top->findChild<CharacterCard*>() : nullptr;
    }
    void closeCard() {
        frame_->overlays()->closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frame_->findChild<CharacterCard*>());
    }
    SnackBar* snackBar() const { return snackBarFor(frame_->overlays()); }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        delays() = Delays::shortened();
        QVERIFY(guitest::loadTranslationsAndTheme());
        logger().setSink([](std::string_view) {});
        usePreferencesIn(dir_);
        QVERIFY(guitest::loadBundledLists());
        GlobalState::instance().setEngine([] {});
        downloads_ = dir_.filePath(QStringLiteral("Downloads"));
        cardFileEnv().downloadsFolder = [this] { return downloads_; };
        cardFileEnv().now = [] { return kSavedAt; };
    }
    void cleanupTestCase() {
        frame_.reset();
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        Translator::instance().setLocale("en");
        guitest::resetWithCatalogueLoaded();
        useRatingService(QString());
        downloads_ = dir_.filePath(QStringLiteral("Downloads"));
        QDir(downloads_).removeRecursively();
    }
    void cleanup() {
        frame_.reset();
        server_.reset();
        ThemeController::instance().applyFallback();
    }

    void opensAsADialogOverTheWindow() {
        makeFrame(1600);
        CharacterCard* card = openCard();
        QVERIFY(card);
        QWidget* dialog = frame_->overlays()->top();
        QCOMPARE(dialog->objectName(), QStringLiteral("overlayDialog"));
        QVERIFY(dialog->isAncestorOf(card));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("overlayDialogTitle"))->text(),
                 QStringLiteral("Character Damage Card"));
        QCOMPARE(card->canvas()->size(), QSize(1090, 800));
        // Wide enough: the whole card shows without a scroll bar.
        auto* strip = card->findChild<QScrollArea*>(QStringLiteral("characterCardStrip"));
        QCOMPARE(strip->horizontalScrollBar()->maximum(), 0);
        // A press outside the dialog closes it.
        QTest::mouseClick(frame_->overlays()->findChild<QWidget*>(QStringLiteral("overlayScrim")),
                          Qt::LeftButton, {}, QPoint(3, 3));
        settle();
        QCOMPARE(frame_->overlays()->count(), 0);
    }

    // The card's dark colour is the element theme's on-error shade, the 700 shade of its colour
    // (the plain theme of the custom character has white there, so its primary colour stands
    // in), darkened in its own hue only where the card's white texts would not read on it or on
    // its light panels (white at 20 % over it).
    void darkColourFollowsTheTheme() {
        makeFrame(1600);
        ThemeController::instance().selectElementTheme(ElementType::electric);
        CharacterCard* card = openCard();
        QCOMPARE(card->model().dark, paletteColor("purple", "700"));  // white reads there
        QCOMPARE(card->model().primary, paletteColor("purple", "500"));
        closeCard();
        ThemeController::instance().selectElementTheme(ElementType::ice);
        card = openCard();
        const QColor dark = QColor::fromRgba(card->model().dark);
        const QColor shade = QColor::fromRgba(paletteColor("lightBlue", "700"));
        QVERIFY(dark.lightness() < shade.lightness());
        QVERIFY(qAbs(dark.hslHue() - shade.hslHue()) <= 3);
        QCOMPARE(card->model().primary, paletteColor("lightBlue", "500"));
        closeCard();
        ThemeController::instance().applyFallback();
        card = openCard();
        QCOMPARE(QColor::fromRgba(card->model().dark).hslHue(),
                 QColor::fromRgba(ThemeController::instance().scheme().primary).hslHue());
        QVERIFY(card->model().dark != 0xFFFFFFFFu);
    }

    // Every text of the card reads 4.5:1 on the face it stands on, in every theme: white on the
    // dark panels and on the light ones, and the card's fainter texts (labels at 80 %, second
    // lines at 50 %, the talent letters and the no-buffs notice at 40 %) made just as strong as
    // that needs. The rank box's tiny lines (points and note) are measured as painted, where
    // their thin strokes never reach a faint ink.
    void cardTextsRead_data() { themeRows(); }
    void cardTextsRead() {
        QFETCH(int, id);
        makeFrameInTheme(id);
        CharacterCard* card = openCard();
        QVERIFY(card);
        auto* note = card->findChild<QLineEdit*>(QStringLiteral("characterCardNote"));
        QTest::keyClicks(note, QStringLiteral("Sunny"));
        settle();
        const QImage picture = renderCard(card->model(), 1);
        const struct {
            const char* what;
            QPoint fill;  // the face, clear of text
            QRect text;
        } places[] = {
            {"ATK value", {425, 200}, QRect(640, 22, 70, 24)},
            {"ATK label (80 %)", {425, 200}, QRect(430, 22, 90, 40)},
            {"ATK base and bonus (50 %)", {425, 200}, QRect(600, 49, 110, 12)},
            {"constellation", {14, 200}, QRect(20, 12, 70, 48)},
            {"talent letter (40 %)", {12, 745}, QRect(22, 705, 40, 28)},
            {"talent level", {12, 745}, QRect(85, 740, 30, 45)},
            {"watermark (80 %)", {425, 780}, QRect(430, 727, 280, 12)},
            {"refinement on the weapon's light panel", {15, 680}, QRect(200, 612, 60, 44)},
            {"no-buffs notice (40 %) under the buff box", {425, 530}, QRect(430, 482, 640, 34)},
            {"note (80 %) on the buff box", {425, 530}, QRect(430, 529, 200, 13)},
            {"rank heading (80 %)", {1075, 340}, QRect(920, 292, 100, 20)},
            {"rank slot points, 9 pixels", {1075, 340}, QRect(920, 379, 150, 9)},
            {"rank note, 8 pixels", {1075, 340}, QRect(920, 389, 150, 9)},
        };
        for (const auto& place : places) {
            const painted::Contrast c = painted::measure(picture, place.fill, place.text);
            QVERIFY2(c.ratio >= kTextContrast,
                     qPrintable(QLatin1String(place.what) + QStringLiteral(": ") + c.describe()));
        }
    }

    // The talent levels stand over the tiles' large letters, which are light on the dark
    // colour: every digit reads 4.5:1 against what lies directly around its strokes, in every
    // theme, on screen and in the saved picture (on a screen of pixel ratio 2 too, in the scaled
    // run). The strokes are found on the card without its letters.
    void talentLevelsRead_data() { themeRows(); }
    void talentLevelsRead() {
        QFETCH(int, id);
        makeFrameInTheme(id);
        GlobalState::instance().setEskillLv(10);
        GlobalState::instance().setEburstLv(10);
        CharacterCard* card = openCard();
        QVERIFY(card);
        QCOMPARE(card->model().talentLevels, (std::array<std::string, 3>{"8", "10", "10"}));
        const qreal ratio = card->devicePixelRatioF();
        const QImage screen = card->canvas()->grab().toImage();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("characterCardSave")),
                          Qt::LeftButton);
        settle();
        const QImage saved(QDir(downloads_).filePath(QStringLiteral("1000003720240305070809.png")));
        QVERIFY(!saved.isNull());
        CardModel bare = card->model();
        bare.talentLetters = {"", "", ""};
        const QImage strokes = renderCard(bare, ratio);
        const auto scaled = [ratio](QRect r) {
            return QRect(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                         qRound(r.height() * ratio));
        };
        const std::pair<const char*, QImage> pictures[] = {{"on screen", screen}, {"saved", saved}};
        const QRect tiles[] = {{10, 700, 126, 90}, {146, 700, 126, 90}, {283, 700, 126, 90}};
        for (const auto& [where, shown] : pictures)
            for (const QRect& tile : tiles) {
                const QRect area = scaled(tile);
                const painted::Contrast c = painted::aroundStrokes(
                    shown, strokes, area.topLeft() + QPoint(qRound(4 * ratio), qRound(45 * ratio)),
                    area);
                QVERIFY2(c.ratio >= kTextContrast, qPrintable(QStringLiteral("%1, level at x %2: ")
                                                                  .arg(QLatin1String(where))
                                                                  .arg(tile.x()) +
                                                              c.describe()));
            }
    }

    // Ids that only an outside build record can bring: the card still draws, with transparent
    // pictures and the enemy's number.
    void unknownIdsStillDraw() {
        GlobalState& gs = GlobalState::instance();
        gs.setWeaponSelect("99999");
        gs.setArtifactSetA("nosuchset");
        gs.setEnemyType(9999);
        makeFrame(1600);
        CharacterCard* card = openCard();
        QVERIFY(card);
        const CardModel& m = card->model();
        QVERIFY(m.weapon.path.empty() && m.weapon.caption.empty());
        QVERIFY(m.setA.path.empty() && m.setA.caption.empty());
        QCOMPARE(QString::fromStdString(m.enemyChip), QStringLiteral("Enemy Type: 9999"));
        QVERIFY(!card->canvas()->grab().isNull());
    }

    // Narrower than the card: the card keeps its size and scrolls sideways.
    void narrowWindowScrollsTheCard() {
        makeFrame(900);
        CharacterCard* card = openCard();
        QVERIFY(card);
        auto* strip = card->findChild<QScrollArea*>(QStringLiteral("characterCardStrip"));
        QVERIFY(strip->width() < 1090);
        QVERIFY(strip->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(card->canvas()->size(), QSize(1090, 800));
        QVERIFY(frame_->overlays()->top()->width() <= 900);
    }

    // A window lower than the card: the card scrolls in its strip, while the note and "Save
    // Card" stay inside the dialog without scrolling it.
    void noteAndSaveStayInView_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
        QTest::newRow("900x1000") << QSize(900, 1000);
    }
    void noteAndSaveStayInView() {
        QFETCH(QSize, window);
        makeFrame(window.width(), window.height());
        CharacterCard* card = openCard();
        QVERIFY(card);
        QWidget* dialog = frame_->overlays()->top();
        QVERIFY(dialog->height() <= window.height());
        for (const char* name : {"characterCardNote", "characterCardSave"}) {
            auto* w = card->findChild<QWidget*>(QLatin1String(name));
            QVERIFY(w);
            const QRect shown(w->mapTo(dialog, QPoint(0, 0)), w->size());
            QVERIFY2(dialog->rect().contains(shown), name);
        }
        QCOMPARE(card->canvas()->size(), QSize(1090, 800));
        auto* strip = card->findChild<QScrollArea*>(QStringLiteral("characterCardStrip"));
        QVERIFY(strip->verticalScrollBar()->maximum() > 0);
    }

    // A reply other than 200: "-" and "0", and the slot points of the last success.
    void ratingFailureShowsTheFallback() {
        server_ = std::make_unique<FakeHttpServer>();
        FakeHttpServer::Reply reply;
        reply.status = 200;
        reply.body = R"({"result":"SS","allpt":87,"stat1pt":12,"stat2pt":8,"stat3pt":0,)"
                     R"("stat4pt":31,"stat5pt":5})";
        server_->setReply(QStringLiteral("/"), reply);
        useRatingService(server_->baseUrl());
        makeFrame(1600);
        frame_->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
        QTRY_VERIFY(shownCard());
        CharacterCard* card = shownCard();
        QCOMPARE(QString::fromStdString(card->model().rankResult), QStringLiteral("SS"));
        QCOMPARE(QString::fromStdString(card->model().rankSlots), QStringLiteral("12+8+0+31+5"));
        closeCard();

        reply.status = 404;
        reply.body.clear();
        server_->setReply(QStringLiteral("/"), reply);
        frame_->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
        QTRY_VERIFY(shownCard());
        card = shownCard();
        QCOMPARE(QString::fromStdString(card->model().rankResult), QStringLiteral("-"));
        QCOMPARE(QString::fromStdString(card->model().rankTotal), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(card->model().rankSlots), QStringLiteral("12+8+0+31+5"));
    }

    // The character changes while the grades are on their way: those grades are of artifacts
    // the card would not show, so the card waits for the grades of the build it shows.
    void gradesOfABuildChangedMeanwhile() {
        server_ = std::make_unique<FakeHttpServer>();
        FakeHttpServer::Reply before;
        before.delayMs = 300;
        before.body = R"({"result":"C","allpt":10,"stat1pt":1,"stat2pt":2,"stat3pt":3,)"
                      R"("stat4pt":4,"stat5pt":0})";
        const QString cid = QStringLiteral("cid");
        server_->setReply(QStringLiteral("/"), {{cid, QStringLiteral("10000037")}}, before);
        server_->setJson(QStringLiteral("/"), {{cid, QStringLiteral("10000049")}},
                         R"({"result":"SS","allpt":87,"stat1pt":12,"stat2pt":8,"stat3pt":0,)"
                         R"("stat4pt":31,"stat5pt":5})");
        useRatingService(server_->baseUrl());
        makeFrame(1600);
        QCOMPARE(GlobalState::instance().currentCharacter(), std::string("10000037"));
        frame_->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
        QVERIFY(server_->waitForRequests(1));
        GlobalState::instance().setCurrentCharacter("10000049");
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(), 5000);
        const CardModel& m = shownCard()->model();
        QCOMPARE(QString::fromStdString(m.rankResult), QStringLiteral("SS"));
        QCOMPARE(QString::fromStdString(m.rankSlots), QStringLiteral("12+8+0+31+5"));
        QCOMPARE(server_->requests().size(), 2);
        QCOMPARE(server_->requests().last().query.queryItemValue(cid), QStringLiteral("10000049"));
        QCOMPARE(frame_->overlays()->count(), 1);
    }

    // Tapped twice while the grades are on their way: both replies arrive, one card opens. A tap
    // after that card was closed opens it again.
    void secondTapWhileWaitingOpensOneCard() {
        server_ = std::make_unique<FakeHttpServer>();
        FakeHttpServer::Reply slow;
        slow.delayMs = 300;
        slow.body = R"({"result":"A","allpt":50,"stat1pt":10,"stat2pt":10,"stat3pt":10,)"
                    R"("stat4pt":10,"stat5pt":10})";
        server_->setReply(QStringLiteral("/"), slow);
        useRatingService(server_->baseUrl());
        makeFrame(1600);
        auto* speedDial = frame_->findChild<FloatingAction*>();
        speedDial->trigger(QStringLiteral("damageCard"));
        speedDial->trigger(QStringLiteral("damageCard"));
        QVERIFY(server_->waitForRequests(2));
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(), 5000);
        QTest::qWait(600);  // the second reply has come and gone
        QCOMPARE(frame_->overlays()->count(), 1);
        QCOMPARE(frame_->findChildren<CharacterCard*>().size(), 1);

        closeCard();
        speedDial->trigger(QStringLiteral("damageCard"));
        QTRY_VERIFY_WITH_TIMEOUT(shownCard(), 5000);
        QCOMPARE(frame_->overlays()->count(), 1);
    }

    // The note: at most 50 characters, shown on the card, kept for the next opening while the
    // field starts empty.
    void note() {
        makeFrame(1600);
        CharacterCard* card = openCard();
        auto* field = card->findChild<QLineEdit*>(QStringLiteral("characterCardNote"));
        QVERIFY(field);
        QVERIFY(field->text().isEmpty());
        QTest::keyClicks(field, QString(60, u'x'));
        QCOMPARE(switches().cardnote, std::string(50, 'x'));
        QCOMPARE(QString::fromStdString(card->model().noteLine), "Note:" + QString(50, u'x'));

        closeCard();
        card = openCard();
        field = card->findChild<QLineEdit*>(QStringLiteral("characterCardNote"));
        QVERIFY(field->text().isEmpty());
        QCOMPARE(QString::fromStdString(card->model().noteLine), "Note:" + QString(50, u'x'));
        QTest::keyClicks(field, QStringLiteral("a"));
        field->clear();
        QVERIFY(card->model().noteLine.empty());
        QVERIFY(switches().cardnote.empty());
    }

    // The note counts characters as they are drawn, not 16-bit units or code points: an emoji,
    // with its skin tone, a flag, a family of joined emoji or a letter with its accents is one
    // character and is never cut in part, in the stored note, on the card or in the saved
    // picture. What a paste brings past 50 characters is dropped.
    void noteCountsCharacters_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("note");
        const QString smile = QStringLiteral("\U0001F600");
        const QString ice = QStringLiteral("冰");
        const QString thumb = QStringLiteral("\U0001F44D\U0001F3FD");  // with a skin tone
        const QString flag = QStringLiteral("\U0001F1EF\U0001F1F5");   // two regional letters
        const QString family =
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        const QString accented = QStringLiteral("e\u0301\u0323");  // e, acute, dot below
        QTest::newRow("49 letters and an emoji") << QString(49, u'x') + smile
                                                 << QString(49, u'x') + smile;
        QTest::newRow("49 letters and two emoji") << QString(49, u'x') + smile + smile
                                                  << QString(49, u'x') + smile;
        QTest::newRow("30 emoji") << smile.repeated(30) << smile.repeated(30);
        QTest::newRow("60 emoji") << smile.repeated(60) << smile.repeated(50);
        QTest::newRow("emoji and Chinese, 60") << (ice + smile).repeated(30)
                                               << (ice + smile).repeated(25);
        QTest::newRow("49 letters and a thumb with its tone")
            << QString(49, u'x') + thumb << QString(49, u'x') + thumb;
        QTest::newRow("49 letters, a toned thumb and a flag")
            << QString(49, u'x') + thumb + flag << QString(49, u'x') + thumb;
        QTest::newRow("49 letters and a flag")
            << QString(49, u'x') + flag << QString(49, u'x') + flag;
        QTest::newRow("49 letters and a family")
            << QString(49, u'x') + family << QString(49, u'x') + family;
        QTest::newRow("60 flags") << flag.repeated(60) << flag.repeated(50);
        QTest::newRow("60 families") << family.repeated(60) << family.repeated(50);
        QTest::newRow("60 accented letters") << accented.repeated(60) << accented.repeated(50);
        QTest::newRow("Chinese and Japanese, 60")
            << QStringLiteral("冰の華").repeated(20)
            << QStringLiteral("冰の華").repeated(16) + QStringLiteral("冰の");
        // The field shows a line break or a tab as a blank, and so does the card's one line.
        QTest::newRow("lines and tabs") << QStringLiteral("one\ntwo\r\n\tx\u2028y")
                                        << QStringLiteral("one two   x y");
    }
    void noteCountsCharacters() {
        QFETCH(QString, pasted);
        QFETCH(QString, note);
        makeFrame(1600);
        CharacterCard* card = openCard();
        auto* field = card->findChild<QLineEdit*>(QStringLiteral("characterCardNote"));
        QGuiApplication::clipboard()->setText(pasted);
        field->setFocus();
        field->paste();
        QCOMPARE(field->text(), note);
        QCOMPARE(QString::fromStdString(switches().cardnote), note);
        QCOMPARE(switches().cardnote, note.toStdString());
        QCOMPARE(QString::fromStdString(card->model().noteLine), "Note:" + note);
        // Typing into a full field adds nothing.
        if (characters(note) == 50) {
            QTest::keyClicks(field, QStringLiteral("y"));
            QCOMPARE(field->text(), note);
        }

        CardModel expected = card->model();
        expected.noteLine = ("Note:" + note).toStdString();
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("characterCardSave")),
                          Qt::LeftButton);
        settle();
        const QImage saved(QDir(downloads_).filePath(QStringLiteral("1000003720240305070809.png")));
        QCOMPARE(saved.convertToFormat(QImage::Format_ARGB32),
                 renderCard(expected, card->devicePixelRatioF())
                     .convertToFormat(QImage::Format_ARGB32));
    }

    // A note of 50 characters stays inside the buff box, in the dialog and in the saved picture,
    // whatever it holds: wide Chinese or Japanese characters, and emoji that this machine, with
    // no emoji font, draws as boxes (a flag as two, a family as several). It wraps or shrinks;
    // nothing of it is cut at the card's edge.
    void noteStaysInItsBox_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("note");
        const QString flag = QStringLiteral("\U0001F1EF\U0001F1F5");
        const QString family =
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        QTest::newRow("ja, 47 kana, a flag, a family and X")
            << "ja" << QString(47, u'あ') + flag + family + QLatin1Char('X');
        QTest::newRow("zh_CN, 50 Chinese") << "zh_CN" << QStringLiteral("冰").repeated(50);
        QTest::newRow("en, 50 families") << "en" << family.repeated(50);
        QTest::newRow("en, one word of 50 W") << "en" << QString(50, u'W');
        QTest::newRow("en, short") << "en" << QStringLiteral("Sunny");
    }
    void noteStaysInItsBox() {
        QFETCH(QString, locale);
        QFETCH(QString, note);
        Translator::instance().setLocale(locale);
        makeFrame(1600);
        CharacterCard* card = openCard();
        QVERIFY(card);
        const CardModel without = card->model();
        QVERIFY(without.noteLine.empty());
        auto* field = card->findChild<QLineEdit*>(QStringLiteral("characterCardNote"));
        QGuiApplication::clipboard()->setText(note);
        field->setFocus();
        field->paste();
        settle();
        QCOMPARE(field->text(), note);
        const QRect box(420, 420, 660, 130);
        const qreal ratio = card->devicePixelRatioF();

        const QRect shown =
            changedArea(card->canvas()->grab().toImage(), renderCard(without, ratio));
        QVERIFY2(!shown.isEmpty(), "the note is drawn");
        QVERIFY2(box.contains(shown), qPrintable(QStringLiteral("in the dialog: %1,%2 %3x%4")
                                                     .arg(shown.x())
                                                     .arg(shown.y())
                                                     .arg(shown.width())
                                                     .arg(shown.height())));

        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("characterCardSave")),
                          Qt::LeftButton);
        settle();
        const QImage saved(QDir(downloads_).filePath(QStringLiteral("1000003720240305070809.png")));
        QVERIFY(!saved.isNull());
        QImage savedAtRatio = saved;
        savedAtRatio.setDevicePixelRatio(ratio);
        const QRect inFile = changedArea(savedAtRatio, renderCard(without, ratio));
        QVERIFY2(!inFile.isEmpty(), "the note is saved");
        QVERIFY2(box.contains(inFile), qPrintable(QStringLiteral("in the picture: %1,%2 %3x%4")
                                                      .arg(inFile.x())
                                                      .arg(inFile.y())
                                                      .arg(inFile.width())
                                                      .arg(inFile.height())));
    }

    // The picture holds the whole card, even scrolled, at the screen's pixel ratio; a second
    // save in the same second never replaces the first.
    void savesThePicture() {
        makeFrame(900);
        CharacterCard* card = openCard();
        QVERIFY(card);
        auto* save = card->findChild<QPushButton*>(QStringLiteral("characterCardSave"));
        QVERIFY(save);
        ShownBars shown(snackBar());
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        const QString path =
            QDir(downloads_).filePath(QStringLiteral("1000003720240305070809.png"));
        QVERIFY(QFileInfo::exists(path));
        QImage saved(path);
        const qreal ratio = card->devicePixelRatioF();
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) QCOMPARE(ratio, 2.0);
        QCOMPARE(saved.size(), (QSize(qRound(1090 * ratio), qRound(800 * ratio))));
        // The card's own dark colour reaches its far corner.
        QCOMPARE(saved.pixelColor(saved.width() - 1, saved.height() - 1).rgba(),
                 QColor::fromRgba(card->model().dark).rgba());

        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().text, QStringLiteral("Saved to the Downloads folder"));
        QCOMPARE(shown.last().kind, SnackKind::plain);
        QCOMPARE(shown.last().durationMs, 3000);
        QVERIFY(shown.last().closeAction);
        QCOMPARE(shownCard(), card);  // the dialog stays open

        // A second tap in the same second keeps the first picture and saves beside it.
        QFile first(path);
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray firstBytes = first.readAll();
        first.close();
        QTest::mouseClick(save, Qt::LeftButton);
        settle();
        QCOMPARE(QDir(downloads_).entryList(QDir::Files),
                 (QStringList{QStringLiteral("1000003720240305070809-2.png"),
                              QStringLiteral("1000003720240305070809.png")}));
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), firstBytes);
        QCOMPARE(QImage(QDir(downloads_).filePath(QStringLiteral("1000003720240305070809-2.png")))
                     .size(),
                 saved.size());

        // The message is one sentence in every language, with no English tail.
        const std::pair<const char*, QString> saidIn[] = {
            {"zh_CN", QStringLiteral("已保存到下载文件夹")},
            {"ja", QStringLiteral("ダウンロードフォルダに保存しました")}};
        for (const auto& [locale, message] : saidIn) {
            Translator::instance().setLocale(locale);
            QTest::mouseClick(save, Qt::LeftButton);
            settle();
            QCOMPARE(snackBar()->text(), message);
        }
    }

    // A save that fails says in red, in the interface language, what failed and why; no file is
    // left behind and no "Saved" is shown.
    void failedSaveSaysWhatAndWhy_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");  // %1: the folder or file; %2: the system's reason
        const QString folder = QStringLiteral("the folder cannot be created");
        const QString write = QStringLiteral("the write fails midway");
        QTest::newRow("en, folder")
            << "en" << folder
            << "Error: the card was not saved: the folder %1 cannot be created (a file stands "
               "where a folder should be)";
        QTest::newRow("zh_CN, folder")
            << "zh_CN" << folder
            << QStringLiteral("错误：卡片未保存：无法创建文件夹 %1（应为文件夹的位置有一个文件）");
        QTest::newRow("ja, folder") << "ja" << folder
                                    << QStringLiteral(
                                           "エラー：カードを保存できませんでした：フォルダー %1 "
                                           "を作成できません（フォルダーがあるべき場所にファイルが"
                                           "あります）");
        QTest::newRow("en, write")
            << "en" << write << "Error: the card was not saved: %1 cannot be written (%2)";
        QTest::newRow("zh_CN, write")
            << "zh_CN" << write << QStringLiteral("错误：卡片未保存：无法写入 %1（%2）");
        QTest::newRow("ja, write")
            << "ja" << write
            << QStringLiteral("エラー：カードを保存できませんでした：%1 に書き込めません（%2）");
    }
    void failedSaveSaysWhatAndWhy() {
        QFETCH(QString, locale);
        QFETCH(QString, how);
        QFETCH(QString, message);
        QString place;
        if (how == QLatin1String("the folder cannot be created")) {
            QFile blocker(dir_.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            downloads_ = dir_.filePath(QStringLiteral("blocker/Downloads"));
            place = QDir::toNativeSeparators(downloads_);
        } else {
            QVERIFY(QDir().mkpath(downloads_));
            place = QDir::toNativeSeparators(
                QDir(downloads_).filePath(QStringLiteral("1000003720240305070809.png")));
        }
        makeFrame(1600);
        Translator::instance().setLocale(locale);
        CharacterCard* card = openCard();
        auto* save = card->findChild<QPushButton*>(QStringLiteral("characterCardSave"));
        ShownBars bars(snackBar());
        {
            // The disk takes the first kilobyte of the picture and no more.
            std::optional<FileSizeLimit> full;
            if (how == QLatin1String("the write fails midway")) full.emplace(1024);
            QTest::mouseClick(save, Qt::LeftButton);
        }
        settle();
        QVERIFY2(bars.size() == 1, qPrintable(bars.summary()));
        QCOMPARE(bars.last().kind, SnackKind::error);
        const QString shown = bars.last().text;
        // Where the reason is the system's own text ("File too large"), it says something.
        const ToldFailure told = toldFailure(shown, message, place);
        QVERIFY2(told.matches, qPrintable(shown));
        if (message.contains(QLatin1String("%2"))) {
            QVERIFY(!told.reason.trimmed().isEmpty());
            QVERIFY(told.reason != QLatin1String("Unknown error"));
        }
        QVERIFY(!shown.contains(translate("Saved")));
        if (QDir(downloads_).exists())
            QCOMPARE(QDir(downloads_).entryList(QDir::Files), QStringList());
        else
            QVERIFY(!QFileInfo::exists(downloads_));
    }

    // A grade of megabytes or points of 1e308 from the rating service stay inside the rank
    // panel, cut to its width, and the card opens without holding the window.
    void outlandishRatingStaysInItsPanel() {
        server_ = std::make_unique<FakeHttpServer>();
        useRatingService(server_->baseUrl());
        makeFrame(1600);
        // The work of the window's thread, from the tap to the card painted: a busy machine
        // stretches the wall clock, not this.
        const auto cardWith = [this](const Json& rating, double* took) {
            server_->setJson(QStringLiteral("/"), QByteArray::fromStdString(rating.dump()));
            const double clock = threadCpuMs();
            frame_->findChild<FloatingAction*>()->trigger(QStringLiteral("damageCard"));
            if (!QTest::qWaitFor([this] { return shownCard() != nullptr; }, 60000)) return QImage();
            settle();
            const QImage picture = shownCard()->canvas()->grab().toImage();
            if (took) *took = threadCpuMs() - clock;
            closeCard();
            return picture;
        };
        const QImage usual = cardWith({{"result", "SS"}, {"allpt", 87}, {"stat1pt", 12},
                                       {"stat2pt", 8}, {"stat3pt", 0}, {"stat4pt", 31},
                                       {"stat5pt", 5}}, nullptr);
        std::string grade;
        while (grade.size() < 3'000'000) grade += "SS ";
        double took = -1;
        const QImage outlandish =
            cardWith({{"result", grade}, {"allpt", 1e308}, {"stat1pt", 1e308},
                      {"stat2pt", 18446744073709551615ull}, {"stat3pt", -1e308},
                      {"stat4pt", 31}, {"stat5pt", 5}}, &took);
        QVERIFY(!usual.isNull() && usual.size() == outlandish.size());
        QVERIFY2(took < 1000 * kBuildSlowdown, qPrintable(QString::number(took) + " ms"));
        // Nothing changes outside the rank panel's box on the card (beyond the step or two of
        // edge smoothing by which two paintings of one text may differ).
        const QRect rankPanel(910, 282, 170, 126);
        const QRect changed = changedArea(usual, outlandish);
        QVERIFY2(rankPanel.contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(changed.x())
                                                             .arg(changed.y())
                                                             .arg(changed.width())
                                                             .arg(changed.height())));
    }
};

QTEST_MAIN(TestCharacterCard)
#include "test_character_card.moc"
