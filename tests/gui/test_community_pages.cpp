// The "Rizoz Edad" page and the recommended videos against a fake content server: what is asked
// for, the pagers, the cards of each strip, copying, opening and deleting, the latest request
// winning, failed loads, addresses from the server, and an installation without a server.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "components/main_frame.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "gui/theme.h"
#include "pages/build_card.h"
#include "pages/card_strip.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/thread_clock.h"
#include "support/painted_contrast.h"
#include "support/recording_url_opener.h"
#include "support/settings_file.h"
#include "support/shown_bars.h"
#include "utils/content_requests.h"
#include "utils/delays.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/shown_text.h"
#include "utils/translator.h"
#include "weapons/weapon_manager.h"

namespace {
using Items = FakeHttpServer::QueryItems;
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue");
const QString kBuildPage = QStringLiteral("https://site.example/build.html?id=");
const QString kBuilds = QStringLiteral("/api/dbuilds");
const QString kVideos = QStringLiteral("/api/d-videos");
const std::pair<QString, QString> kVerified{QStringLiteral("filters[verified][$eq]"),
                                            QStringLiteral("true")};

std::pair<QString, QString> page(int n) {
    return {QStringLiteral("pagination[page]"), QString::number(n)};
}
std::pair<QString, QString> character(const char* id) {
    return {QStringLiteral("filters[character][$eq]"), QString::fromLatin1(id)};
}

std::string record(const std::string& character, int cons, const std::string& setB = "blizzard") {
    return R"({"character":")" + character + R"(","Constellation":)" + std::to_string(cons) +
           R"(,"weapon":"amos","weaponref":1,"artifactAselect":"blizzard","artifactBselect":")" +
           setB + "\"}";
}

Json build(int id, const std::string& buildinfo, bool official = false) {
    Json e = Json::object();
    e["id"] = id;
    e["attributes"] = {{"character", "ganyu"}, {"buildinfo", buildinfo}, {"official", official}};
    return e;
}

QByteArray list(const std::vector<Json>& elements, int pageCount) {
    Json reply = {{"data", Json::array()}, {"meta", {{"pagination", {{"pageCount", pageCount}}}}}};
    for (const Json& e : elements) reply["data"].push_back(e);
    return QByteArray::fromStdString(reply.dump());
}

QByteArray videos(const std::string& videolink, const std::string& imagelink,
                  const std::string& buildlink) {
    Json v = {{"id", 5},
              {"attributes",
               {{"id", 41},
                {"title", "Ganyu guide"},
                {"user", "someone"},
                {"videolink", videolink},
                {"videoimagelink", imagelink},
                {"dbuildlink", buildlink},
                {"description", "Freeze team"}}}};
    return QByteArray::fromStdString(Json({{"data", Json::array({v})}}).dump());
}

// A build list of `count` elements numbered from 1, as the test's build() makes them.
QByteArray longBuildList(int count) {
    std::vector<Json> elements;
    elements.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) elements.push_back(build(i, record("ganyu", i % 7)));
    return list(elements, 500);
}

QByteArray longVideoList(int count) {
    Json data = Json::array();
    for (int i = 1; i <= count; ++i)
        data.push_back({{"id", i},
                        {"attributes",
                         {{"id", i},
                          {"title", "Ganyu guide"},
                          {"user", "someone"},
                          {"videolink", "https://video.example/" + std::to_string(i)},
                          {"videoimagelink", ""},
                          {"dbuildlink", ""},
                          {"description", "Freeze team"}}}});
    return QByteArray::fromStdString(
        Json({{"data", data}, {"meta", {{"pagination", {{"pageCount", 400}}}}}}).dump());
}

// Runs `start`, then the event loop until `done`, and tells the most work the window thread did
// between two runs of a timer due every 10 ms: how long the window did not answer, counted in the
// thread's CPU time so that a loaded machine does not stretch it (-1 when `done` never came).
qint64 longestStall(const std::function<void()>& start, const std::function<bool()>& done) {
    double since = threadCpuMs();
    double longest = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = threadCpuMs();
        longest = std::max(longest, now - since);
        since = now;
    });
    tick.start();
    start();
    if (!QTest::qWaitFor(done, 60000)) return -1;
    return qint64(std::max(longest, threadCpuMs() - since) / kBuildSlowdown);
}

using guitest::settle;

void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    settle();
}

// The numbers of the cards a strip has made, left to right.
QStringList cardNumbers(const CardStrip* strip) {
    QStringList out;
    for (QWidget* w : strip->cards())
        if (auto* card = qobject_cast<BuildCard*>(w)) out << card->data().number;
    return out;
}
}  // namespace

class TestCommunityPages : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<FakeHttpServer> server_;
    QList<QUrl> opened_;

    void useSettings(const QString& contentServer) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/content_server"), contentServer},
                         {QStringLiteral("sites/site_build_page"), kBuildPage}});
    }

    PanelDojoPage* openDojo() {
        if (!openPanelDojoPage(frame_.get())) return nullptr;
        settle();
        return frame_->findChild<PanelDojoPage*>();
    }
    VideoPage* openVideos() {
        if (!openVideoPage(frame_.get())) return nullptr;
        settle();
        return frame_->findChild<VideoPage*>();
    }
    template <class T>
    T* find(const QString& name) const {
        return frame_->findChild<T*>(name);
    }
    CardStrip* strip(const char* name) const { return find<CardStrip>(QLatin1String(name)); }
    QString pagerText(const char* name) const {
        return find<QLabel>(QLatin1String(name) + QStringLiteral("Text"))->text();
    }
    bool enabled(const char* name, const char* part) const {
        return find<QToolButton>(QLatin1String(name) + QLatin1String(part))->isEnabled();
    }
    void setSaved(const QStringList& items) {
        preferences().setTextList(QStringLiteral("items"), items);
    }
    QStringList saved() const {
        return preferences().textList(QStringLiteral("items")).value_or(QStringList{});
    }
    // Waits until the server strips have their lists.
    bool loaded(const char* name) {
        return QTest::qWaitFor([&] { return !strip(name)->isLoading(); }, 5000);
    }

  private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        logger().setSink([](std::string_view) {});
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
        Translator::instance().setLocale("en");
        ThemeController::instance().applyFallback();
        installUrlOpener(std::make_unique<RecordingUrlOpener>(&opened_));
        CharacterManager::init(kFixture);
        WeaponManager::init(kFixture);
    }
    void cleanupTestCase() {
        frame_.reset();
        logger().setSink({});
    }
    void init() {
        delays() = Delays::shortened();
        useEmptyPreferencesIn(dir_);
        server_ = std::make_unique<FakeHttpServer>();
        useSettings(server_->baseUrl());
        opened_.clear();
        QGuiApplication::clipboard()->clear();
        frame_ = std::make_unique<MainFrame>();
        QVERIFY(guitest::showLoaded(*frame_, 1800, 1000));
    }
    void cleanup() {
        frame_.reset();
        server_.reset();
    }

    // What reaches the server, item by item after percent-decoding: the lists of the opening,
    // then after a filter on page 3 of both lists. No token and no header of the program's own.
    void requestsAsSent() {
        server_->setJson(kBuilds, list({}, 5));
        PanelDojoPage* dojo = openDojo();
        QVERIFY(dojo);
        QVERIFY(server_->waitForRequests(2));
        const auto target = [&](int i) { return server_->requests().at(i).queryItems; };
        QCOMPARE(server_->requests().at(0).path, kBuilds);
        QCOMPARE(target(0), FakeHttpServer::decodedQuery(
                                "/api/"
                                "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[verified][$eq]"
                                "=true&pagination[page]=1&pagination[pageSize]=24"));
        QCOMPARE(target(1),
                 FakeHttpServer::decodedQuery("/api/"
                                              "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&"
                                              "pagination[page]=1&pagination[pageSize]=24"));
        QVERIFY(server_->requests().at(0).header("authorization").isEmpty());

        QVERIFY(loaded("verifiedStrip") && loaded("communityStrip"));
        for (int i = 0; i < 2; ++i) {
            click(find<QToolButton>(QStringLiteral("verifiedPagerNext")));
            click(find<QToolButton>(QStringLiteral("communityPagerNext")));
            QVERIFY(loaded("verifiedStrip") && loaded("communityStrip"));
        }
        server_->clearRequests();
        dojo->setFilter(QStringLiteral("10000037"));
        QVERIFY(server_->waitForRequests(2));
        QCOMPARE(target(0),
                 FakeHttpServer::decodedQuery(
                     "/api/"
                     "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[character][$eq]=10000037&"
                     "filters[verified][$eq]=true&pagination[page]=3&pagination[pageSize]=24"));
        QCOMPARE(target(1), FakeHttpServer::decodedQuery(
                                "/api/"
                                "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=3&"
                                "pagination[pageSize]=24&filters[character][$eq]=10000037"));

        server_->clearRequests();
        openVideos();
        QVERIFY(server_->waitForRequests(2));
        QCOMPARE(target(0),
                 FakeHttpServer::decodedQuery("/api/d-videos?populate=*&pagination[pageSize]=24"));
        QCOMPARE(target(1),
                 FakeHttpServer::decodedQuery("/api/"
                                              "d-videos?populate=*&sort[0]=updatedAt%3Adesc&"
                                              "pagination[page]=1&pagination[pageSize]=24"));
    }

    void pagerFollowsThePageCount() {
        server_->setJson(kBuilds, list({}, 5));
        server_->setJson(kBuilds, {kVerified}, list({}, 0));
        PanelDojoPage* dojo = openDojo();
        QCOMPARE(pagerText("communityPager"), QStringLiteral("1/1"));
        QVERIFY(!enabled("communityPager", "Previous") && !enabled("communityPager", "Next"));
        QVERIFY(loaded("communityStrip") && loaded("verifiedStrip"));
        QCOMPARE(pagerText("communityPager"), QStringLiteral("1/5"));
        QVERIFY(!enabled("communityPager", "Previous") && enabled("communityPager", "Next"));
        // A count of 0 reads as one page, with no next page to ask for.
        QCOMPARE(pagerText("verifiedPager"), QStringLiteral("1/1"));
        QVERIFY(!enabled("verifiedPager", "Previous") && !enabled("verifiedPager", "Next"));

        for (int n = 2; n <= 5; ++n) {
            click(find<QToolButton>(QStringLiteral("communityPagerNext")));
            QVERIFY(loaded("communityStrip"));
        }
        QCOMPARE(pagerText("communityPager"), QStringLiteral("5/5"));
        QVERIFY(enabled("communityPager", "Previous") && !enabled("communityPager", "Next"));
        // The verified strip was not asked again.
        QCOMPARE(server_->requestsTo(kBuilds).size(), 2 + 4);

        // Page 3 of a filter with fewer pages: the server's answer as it is.
        click(find<QToolButton>(QStringLiteral("communityPagerPrevious")));
        click(find<QToolButton>(QStringLiteral("communityPagerPrevious")));
        server_->setJson(kBuilds, {character("10000037")}, list({}, 1));
        dojo->setFilter(QStringLiteral("10000037"));
        QVERIFY(loaded("communityStrip"));
        QCOMPARE(dojo->page(), 3);
        QCOMPARE(pagerText("communityPager"), QStringLiteral("3/1"));
        QVERIFY(enabled("communityPager", "Previous") && !enabled("communityPager", "Next"));
        // The way back leads to the filtered list's own pages.
        click(find<QToolButton>(QStringLiteral("communityPagerPrevious")));
        QVERIFY(loaded("communityStrip"));
        QCOMPARE(pagerText("communityPager"), QStringLiteral("2/1"));
        QVERIFY(server_->requestsTo(kBuilds).last().queryItems.contains(page(2)));
    }

    // A reply to a filter left behind arrives last and is dropped, page count included.
    void latestRequestWins() {
        FakeHttpServer::Reply slow;
        slow.body = list({build(1, record("ganyu", 1))}, 9);
        slow.delayMs = 300;
        server_->setReply(kBuilds, {page(1)}, slow);
        server_->setJson(kBuilds, {page(1), character("10000037")},
                         list({build(2, record("ganyu", 2))}, 2));
        server_->setJson(kBuilds, {kVerified, page(1)}, list({}, 1));
        PanelDojoPage* dojo = openDojo();
        dojo->setFilter(QStringLiteral("10000037"));
        QVERIFY(loaded("communityStrip"));
        QTRY_COMPARE(server_->requestsTo(kBuilds).size(), 4);
        QTest::qWait(400);  // the slow unfiltered list has answered by now
        QCOMPARE(cardNumbers(strip("communityStrip")), QStringList{QStringLiteral("2")});
        QCOMPARE(pagerText("communityPager"), QStringLiteral("1/2"));
    }

    // A reply that holds no list ends the progress ring as no reply does: the red bar and the
    // strip say so, the pager keeps the count, and the other strips show. (No reply at all:
    // test_failed_requests.)
    void failedLoads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("pager");
        QTest::addColumn<QString>("message");
        const QString unreadable = QStringLiteral(
            "Error: The content server sent a reply that could not be read; please try again "
            "later");
        // An error status is the server's answer, whatever its body.
        QTest::newRow("500") << 500 << QByteArray(R"({"error":{"status":500}})") << "1/1"
                             << "Error: The content server answered with an error (status 500); "
                                "please try again later";
        QTest::newRow("404 page") << 404 << QByteArray("<html>Not Found</html>") << "1/1"
                                  << "Error: The content server answered with an error (status "
                                     "404); please try again later";
        QTest::newRow("not JSON") << 200 << QByteArray("<html></html>") << "1/1" << unreadable;
        // The count, read before the elements, stays.
        QTest::newRow("one bad element")
            << 200 << list({build(1, record("ganyu", 1)), build(2, "{}")}, 3) << "1/3"
            << unreadable;
    }
    void failedLoads() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        FakeHttpServer::Reply bad{status, body, {}, 0, false};
        server_->setReply(kBuilds, bad);
        server_->setJson(kBuilds, {kVerified}, list({build(7, record("ganyu", 1))}, 1));
        ShownBars shown(frame_->snackBar());
        openDojo();
        QVERIFY(loaded("verifiedStrip"));
        QVERIFY(loaded("communityStrip"));
        QVERIFY(!find<QWidget>(QStringLiteral("communityStripLoading"))->isVisible());
        QCOMPARE(find<QLabel>(QStringLiteral("communityStripFailure"))->text(), message);
        QVERIFY(find<QLabel>(QStringLiteral("communityStripFailure"))->isVisible());
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::error);
        QCOMPARE(shown.last().text, message);
        QTEST(pagerText("communityPager"), "pager");
        QVERIFY(cardNumbers(strip("communityStrip")).isEmpty());
        QCOMPARE(cardNumbers(strip("verifiedStrip")), QStringList{QStringLiteral("7")});
        QVERIFY(!find<QLabel>(QStringLiteral("verifiedStripFailure"))->isVisible());
    }

    // A reply far longer than the 24 a page holds (a server's slip, within the 4 MiB cap): the
    // strip or grid shows the page's first 24 and the window keeps answering while it reads.
    void longRepliesShowOnePage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Items>("match");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("verified, 12,000 builds")
            << kBuilds << Items{kVerified} << longBuildList(12000) << "verifiedStrip";
        QTest::newRow("community, 12,000 builds")
            << kBuilds << Items{} << longBuildList(12000) << "communityStrip";
        QTest::newRow("10,000 videos")
            << kVideos << Items{page(1)} << longVideoList(10000) << "videoCards";
    }
    void longRepliesShowOnePage() {
        QFETCH(QString, path);
        QFETCH(Items, match);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        server_->setJson(kBuilds, list({}, 1));
        server_->setJson(kBuilds, {kVerified}, list({}, 1));
        server_->setJson(kVideos, R"({"data":[],"meta":{"pagination":{"pageCount":400}}})");
        server_->setJson(path, match, body);

        QStringList numbers;
        const bool videos = path == kVideos;
        const qint64 stall = longestStall(
            [&] {
                if (videos)
                    openVideoPage(frame_.get());
                else
                    openPanelDojoPage(frame_.get());
            },
            [&] {
                if (videos) return find<QWidget>(shown) != nullptr;
                CardStrip* s = find<CardStrip>(shown);
                return s && !s->isLoading();
            });
        QVERIFY2(stall >= 0, "the list never showed");
        if (videos) {
            const QRegularExpression card(QStringLiteral("^videoCard_"));
            for (QWidget* w : find<QWidget>(shown)->findChildren<QWidget*>(card))
                numbers << w->objectName().mid(10);
        } else {
            QVERIFY(!find<CardStrip>(shown)->isLoading());
            numbers = cardNumbers(find<CardStrip>(shown));
        }
        QStringList first24;
        for (int i = 1; i <= 24; ++i) first24 << QString::number(i);
        QCOMPARE(numbers, first24);
        QVERIFY2(stall < 1000,
                 qPrintable(QStringLiteral("the window stalled for %1 ms").arg(stall)));
    }

    // Server cards show only for characters of the information table with both sets known; the
    // verified card carries its title and text. Open Link and Copy Panel act on the card's build.
    void serverCards() {
        Json titled = build(17, record("ganyu", 2), true);
        titled["attributes"]["CNtitle"] = "Freeze";
        titled["attributes"]["CNinfo"] = "Cryo team";
        Json unknownSet = build(18, record("ganyu", 2, "nosuchset"));
        Json otherCharacter = build(19, record("lisa", 2));
        otherCharacter["attributes"]["character"] = "10000006";
        server_->setJson(kBuilds, {kVerified}, list({titled, unknownSet, otherCharacter}, 1));
        server_->setJson(kBuilds,
                         list({build(20, record("ganyu", 3)), build(21, record("ganyu", 4))}, 1));
        openDojo();
        QVERIFY(loaded("verifiedStrip") && loaded("communityStrip"));
        QCOMPARE(cardNumbers(strip("verifiedStrip")), QStringList{QStringLiteral("17")});
        QCOMPARE(cardNumbers(strip("communityStrip")),
                 (QStringList{QStringLiteral("20"), QStringLiteral("21")}));
        auto* card = find<BuildCard>(QStringLiteral("verifiedCard_17"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("verifiedInfoText"))->text(),
                 QStringLiteral("Cryo team"));
        QCOMPARE(card->accessibleName(), QStringLiteral("C2 #17"));

        click(card->findChild<CardButton*>(QStringLiteral("openLinkButton")));
        QCOMPARE(opened_, QList<QUrl>{QUrl(kBuildPage + QStringLiteral("17"))});
        click(find<BuildCard>(QStringLiteral("communityCard_21"))
                  ->findChild<CardButton*>(QStringLiteral("copyPanelButton")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(record("ganyu", 4)));
        QCOMPARE(frame_->snackBar()->text(), QStringLiteral("Copied to your clipboard !"));
    }

    // The buttons of a saved build's card ("Copy Panel" in a shade of the character's colour,
    // "Delete Panel" in see-through black over the card) keep their labels readable, 4.5:1, at
    // rest, under the pointer and pressed, for every character's colour and an unknown one.
    void cardButtonsRead() {
        std::vector<std::string> characters{"nosuchcharacter"};
        for (const CharacterInfo& c : characterInfoMapping()) characters.emplace_back(c.id);
        for (const std::string& id : characters) {
            BuildCardData data;
            data.kind = BuildCardData::Kind::saved;
            data.number = QStringLiteral("0");
            data.build.character = id;
            BuildCard card(data);
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            for (const char* name : {"copyPanelButton", "deletePanelButton"}) {
                auto* b = card.findChild<CardButton*>(QLatin1String(name));
                QVERIFY(b);
                const QFontMetrics fm(b->font());
                const int textWidth = fm.horizontalAdvance(b->text());
                const int left = (b->width() - (18 + 8 + textWidth)) / 2 + 26;
                const QRect label(left, 2, textWidth, b->height() - 4);
                const QString what = QString::fromStdString(id) + QLatin1Char(' ') + QLatin1String(name);
                const auto reads = [&](const QString& state) {
                    b->update();
                    const painted::Contrast c = painted::measure(b, QPoint(4, b->height() / 2), label);
                    QVERIFY2(c.ratio >= kTextContrast,
                             qPrintable(what + state + QStringLiteral(": ") + c.describe()));
                };
                reads(QString());
                QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
                QApplication::sendEvent(b, &enter);
                reads(QStringLiteral(" under the pointer"));
                b->setDown(true);
                reads(QStringLiteral(" pressed"));
                b->setDown(false);
            }
        }
    }

    // The texts on a build card's own colour (its constellation and number, the verified
    // build's title strip) and the refinement in that colour over the weapon's picture read
    // 4.5:1 for every character's colour and an unknown one: white where white reads, otherwise
    // a dark shade of the character's colour; the small number in strokes thick enough to show
    // that ink, every digit of it; the refinement on a white plate of its own.
    void cardTextsRead() {
        std::vector<std::string> characters{"nosuchcharacter"};
        for (const CharacterInfo& c : characterInfoMapping()) characters.emplace_back(c.id);
        for (const std::string& id : characters) {
            BuildCardData data;
            data.kind = BuildCardData::Kind::verified;
            data.number = QStringLiteral("0123456789");  // every digit, each measured alone
            data.title = QStringLiteral("Title");
            data.build.character = id;
            data.build.cons = 2;
            data.build.weapon = "15502";  // no picture ships: its placeholder disc shows
            data.build.weaponref = 5;
            BuildCard card(data);
            card.resize(card.sizeHint());
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            const QString who = QString::fromStdString(id) + QLatin1Char(' ');
            const auto reads = [&](QWidget* w, QPoint fill, QRect text, const char* what) {
                QVERIFY2(w, what);
                const painted::Contrast c = painted::measure(w, fill, text);
                QVERIFY2(c.ratio >= kTextContrast, qPrintable(who + QLatin1String(what) +
                                                              QStringLiteral(": ") + c.describe()));
            };
            const auto text = [&](const QString& name) {
                for (QWidget* w : card.findChildren<QWidget*>())
                    if (w->accessibleName() == name) return w;
                return static_cast<QWidget*>(nullptr);
            };
            // Beside the texts, in the card's inner margin: the character's colour.
            QWidget* cons = text(QStringLiteral("C2"));
            const QString numberText = QStringLiteral("#") + data.number;
            QWidget* number = text(numberText);
            QVERIFY(cons && number);
            const auto beside = [&](QWidget* w) {
                return w->mapFrom(&card, QPoint(BuildCard::kMargin + 3,
                                                w->mapTo(&card, QPoint(0, w->height() / 2)).y()));
            };
            reads(cons, beside(cons), cons->rect(), "constellation");
            // Digit by digit: the small number's strokes are thin, and where one digit's never
            // reaches its ink another's may.
            const QFontMetrics digits(number->font());
            for (int i = 0; i < numberText.size(); ++i) {
                const QRect glyph(digits.horizontalAdvance(numberText.left(i)), 0,
                                  digits.horizontalAdvance(numberText.at(i)), number->height());
                reads(number, beside(number), glyph, "number");
            }
            QWidget* refinement = card.findChild<QWidget*>(QStringLiteral("refinementText"));
            QWidget* tiles = card.findChild<QWidget*>(QStringLiteral("buildPictures"));
            QWidget* title = card.findChild<QWidget*>(QStringLiteral("verifiedTitle"));
            QVERIFY(refinement && tiles && title);
            // The refinement stands on the weapon's picture, here its placeholder disc: it reads
            // on what is painted right beside its glyphs.
            reads(refinement, QPoint(1, refinement->height() / 2), refinement->rect(),
                  "refinement");
            reads(title, QPoint(4, title->height() / 2), title->rect().adjusted(20, 1, -20, -1),
                  "title strip");
        }
    }

    void savedCards() {
        QStringList items;
        for (int i = 0; i < 5; ++i)
            items << QString::fromStdString(record(i == 1 ? "10000002" : "ganyu", i));
        setSaved(items);
        PanelDojoPage* dojo = openDojo();
        CardStrip* savedStrip = strip("savedStrip");
        QVERIFY(find<QWidget>(QStringLiteral("savedSection"))->isVisible());
        QCOMPARE(cardNumbers(savedStrip), (QStringList{"4", "3", "2", "1", "0"}));

        click(find<BuildCard>(QStringLiteral("savedCard_4"))
                  ->findChild<CardButton*>(QStringLiteral("copyPanelButton")));
        QCOMPARE(QGuiApplication::clipboard()->text(), items[4]);

        // Two taps on one card before the strip is read again delete one build.
        auto* remove = find<BuildCard>(QStringLiteral("savedCard_3"))
                           ->findChild<CardButton*>(QStringLiteral("deletePanelButton"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QTest::mouseClick(remove, Qt::LeftButton);
        settle();
        QCOMPARE(saved(), (QStringList{items[0], items[1], items[2], items[4]}));
        QCOMPARE(cardNumbers(savedStrip), (QStringList{"3", "2", "1", "0"}));

        // A wheel turned over a strip scrolls the page, not the strip.
        frame_->resize(1000, 800);
        settle();
        QVERIFY(savedStrip->row()->horizontalScrollBar()->maximum() > 0);
        auto* page = find<QScrollArea>(QStringLiteral("panelDojoScroll"));
        const int before = page->verticalScrollBar()->value();
        QWidget* viewport = savedStrip->row()->viewport();
        const QPointF at = viewport->rect().center();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As from the window system, which passes an ignored wheel up to the parents.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(viewport, &wheel);
        QVERIFY(page->verticalScrollBar()->value() > before);
        QCOMPARE(savedStrip->row()->horizontalScrollBar()->value(), 0);

        // Filtered here, not by the server: Ayaka's build leaves no slot.
        dojo->setFilter(QStringLiteral("10000037"));
        QCOMPARE(cardNumbers(savedStrip), (QStringList{"3", "2", "0"}));
        QCOMPARE(dojo->filter(), QStringLiteral("10000037"));
    }

    // A delete that cannot be written says in red, in the interface language, what failed with
    // the file and why; the saved builds stay as they were, and so does the strip.
    void failedDeleteSaysWhatAndWhy_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");  // %1: the preferences file
        QTest::newRow("en") << "en"
                            << "Error: The saved build could not be deleted: the preferences file "
                               "%1 did not read back whole after writing (the system gave no "
                               "reason)";
        QTest::newRow("zh_CN") << "zh_CN"
                               << QStringLiteral(
                                      "错误：无法删除已保存的配置：偏好设置文件 %1 "
                                      "写入后无法完整读回（系统未给出原因）");
        QTest::newRow("ja") << "ja"
                            << QStringLiteral(
                                   "エラー：保存されたビルドを削除できませんでした："
                                   "設定ファイル %1 を書き込み後に完全には読み戻せ"
                                   "ませんでした（システムから理由が返されませんでした）");
    }
    void failedDeleteSaysWhatAndWhy() {
        QFETCH(QString, locale);
        QFETCH(QString, message);
        QStringList items;
        for (int i = 0; i < 3; ++i) items << QString::fromStdString(record("ganyu", i));
        setSaved(items);
        Translator::instance().setLocale(locale);
        server_->setJson(kBuilds, list({}, 1));
        openDojo();
        QVERIFY(loaded("communityStrip") && loaded("verifiedStrip"));
        // The disk fills up halfway through the new file.
        preferences().setWriteHookForTesting([](const QString& temporary) {
            QFile f(temporary);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.resize(f.size() / 2);
        });
        ShownBars shown(frame_->snackBar());
        click(find<BuildCard>(QStringLiteral("savedCard_1"))
                  ->findChild<CardButton*>(QStringLiteral("deletePanelButton")));
        preferences().setWriteHookForTesting({});
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::error);
        QCOMPARE(shown.last().text,
                 message.arg(QDir::toNativeSeparators(preferences().filePath())));
        QCOMPARE(saved(), items);
        QCOMPARE(cardNumbers(strip("savedStrip")), (QStringList{"2", "1", "0"}));
        Translator::instance().setLocale(QStringLiteral("en"));
    }

    // A delete that finds the preferences file damaged keeps it aside, deletes, and tells the
    // player so once, as a save does; the next delete says nothing.
    void deleteTellsOfAFileKeptAsideOnce() {
        QStringList items;
        for (int i = 0; i < 3; ++i) items << QString::fromStdString(record("ganyu", i));
        setSaved(items);
        server_->setJson(kBuilds, list({}, 1));
        openDojo();
        QVERIFY(loaded("communityStrip") && loaded("verifiedStrip"));
        {
            // Another program adds a line that no write could store again.
            QFile file(preferences().filePath());
            QVERIFY(file.open(QIODevice::Append));
            file.write("=1\n");
        }
        const auto remove = [this](const char* card) {
            click(find<BuildCard>(QLatin1String(card))
                      ->findChild<CardButton*>(QStringLiteral("deletePanelButton")));
        };
        ShownBars shown(frame_->snackBar());
        remove("savedCard_2");
        QVERIFY2(shown.size() == 1, qPrintable(shown.summary()));
        QCOMPARE(shown.last().kind, SnackKind::error);
        const QDir folder = QFileInfo(preferences().filePath()).absoluteDir();
        const QStringList kept = folder.entryList({QStringLiteral("prefs.ini.unreadable-*")});
        QCOMPARE(kept.size(), 1);
        const QString keptPath = QDir::toNativeSeparators(folder.filePath(kept.front()));
        const QString told =
            QStringLiteral("Error: The preferences file could not be read whole; it is kept as ");
        QVERIFY2(shown.last().text.startsWith(told + keptPath), qPrintable(shown.last().text));
        QCOMPARE(saved(), (QStringList{items[0], items[1]}));
        QCOMPARE(cardNumbers(strip("savedStrip")), (QStringList{"1", "0"}));

        shown.clear();
        remove("savedCard_1");
        QVERIFY2(shown.isEmpty(), qPrintable(shown.summary()));
        QCOMPARE(saved(), QStringList{items[0]});
        QVERIFY(QFile::remove(folder.filePath(kept.front())));
    }

    void unreadableSavedEntry() {
        QStringList items;
        for (int i = 0; i < 5; ++i) items << QString::fromStdString(record("ganyu", i));
        items[1] = QStringLiteral("{\"character\":\"ganyu\",");
        setSaved(items);
        openDojo();
        QCOMPARE(cardNumbers(strip("savedStrip")), (QStringList{"4", "3", "2", "0"}));
        QCOMPARE(saved(), items);  // nothing dropped from the store
    }

    void noSavedBuilds() {
        openDojo();
        QVERIFY(!find<QWidget>(QStringLiteral("savedSection"))->isVisible());
    }

    // Links from the server reach the opener only as http/https; the preview is fetched from its
    // own address, and only when it is one.
    void videoLinks() {
        const std::string image = server_->baseUrl().toStdString() + "/preview/41.png";
        server_->setJson(
            kVideos, {page(1)},
            videos("file:///etc/passwd", image, "https://site.example/build.html?id=17"));
        QVERIFY(openVideos());
        QTRY_VERIFY(find<QWidget>(QStringLiteral("videoCard_41")));
        click(find<QPushButton>(QStringLiteral("openVideoButton")));
        QVERIFY(opened_.isEmpty());
        click(find<QPushButton>(QStringLiteral("openBuildButton")));
        QCOMPARE(opened_,
                 QList<QUrl>{QUrl(QStringLiteral("https://site.example/build.html?id=17"))});
        QTRY_COMPARE(server_->requestsTo(QStringLiteral("/preview/41.png")).size(), 1);
    }

    void videoPager() {
        server_->setJson(kVideos, R"({"data":[],"meta":{"pagination":{"pageCount":4}}})");
        server_->setJson(kVideos, {page(1)}, videos("https://video.example/41", "", ""));
        server_->setJson(kVideos, {page(4)}, videos("https://video.example/44", "", ""));
        VideoPage* videoPage = openVideos();
        QCOMPARE(pagerText("videoPager"), QStringLiteral("1/1"));
        QVERIFY(!enabled("videoPager", "Previous") && !enabled("videoPager", "Next"));
        QTRY_COMPARE(pagerText("videoPager"), QStringLiteral("1/4"));
        QVERIFY(enabled("videoPager", "Next"));
        QTRY_VERIFY(find<QWidget>(QStringLiteral("videoGrid"))->isVisible());
        for (int i = 0; i < 3; ++i) click(find<QToolButton>(QStringLiteral("videoPagerNext")));
        QCOMPARE(videoPage->page(), 4);
        QVERIFY(!enabled("videoPager", "Next") && enabled("videoPager", "Previous"));
        QTRY_VERIFY(find<QWidget>(QStringLiteral("videoGrid"))->isVisible());
        // An empty build link still has its button.
        QVERIFY(find<QPushButton>(QStringLiteral("openBuildButton")));
        QVERIFY(server_->requestsTo(kVideos).last().queryItems.contains(page(4)));
    }

    // A list the server does not send in time: the red bar, and the page where its progress
    // ring stood, say in the interface language that the server did not answer in time.
    void listsNotSentInTime_data() {
        QTest::addColumn<bool>("videos");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("Rizoz Edad, en")
            << false << "en"
            << "Error: The content server did not answer in time; please try again later";
        QTest::newRow("videos, zh_CN") << true << "zh_CN"
                                       << QStringLiteral("错误：内容服务器未能及时响应，请稍后再试");
    }
    void listsNotSentInTime() {
        QFETCH(bool, videos);
        QFETCH(QString, locale);
        struct English {
            ~English() { Translator::instance().setLocale("en"); }
        } english;
        QVERIFY(Translator::instance().setLocale(locale));
        delays().httpTransferTimeoutMs = 300;
        const FakeHttpServer::Reply late{200, list({}, 1), {}, 3000, false};
        server_->setReply(kBuilds, late);
        server_->setReply(kVideos, late);
        ShownBars shown(frame_->snackBar());
        QVERIFY(videos ? static_cast<QWidget*>(openVideos()) : openDojo());
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 10000);
        // Said once the deadline passed, not at once (however long the page took to open).
        const ShownBar first = shown.all().front();
        QCOMPARE(first.kind, SnackKind::error);
        QVERIFY2(first.atMs >= 300, qPrintable(QString::number(first.atMs) + " ms"));
        QTEST(first.text, "message");
        QFETCH(QString, message);
        const QStringList lists =
            videos ? QStringList{QStringLiteral("video")}
                   : QStringList{QStringLiteral("communityStrip"), QStringLiteral("verifiedStrip")};
        for (const QString& name : lists) {
            QTRY_VERIFY(!find<QWidget>(name + QStringLiteral("Loading"))->isVisible());
            QCOMPARE(find<QLabel>(name + QStringLiteral("Failure"))->text(), message);
        }
    }

    // Without a content server nothing is asked: the error bar says where to set it, no progress
    // ring turns, and the saved builds still show.
    void noContentServer() {
        useSettings(QString());
        setSaved({QString::fromStdString(record("ganyu", 1))});
        openDojo();
        QCOMPARE(frame_->snackBar()->kind(), SnackKind::error);
        QVERIFY(frame_->snackBar()->text().startsWith(
            QStringLiteral("Error: The content server is not set up")));
        QVERIFY(!strip("verifiedStrip")->isVisible() && !strip("communityStrip")->isVisible());
        QCOMPARE(cardNumbers(strip("savedStrip")), QStringList{QStringLiteral("0")});
        QCOMPARE(pagerText("communityPager"), QStringLiteral("1/1"));

        openVideos();
        QVERIFY(!find<QWidget>(QStringLiteral("videoLoading"))->isVisible());
        QVERIFY(server_->requests().isEmpty());
    }

    // A title, name or text of a few megabytes (within the 4 MiB cap) shows its first
    // kMaxShownOutsideChars characters and "…", and the window keeps answering while it lays the
    // card out.
    void overlongTextsShowTheirStart_data() {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("label");  // "" for the verified title, which is painted
        QTest::newRow("video title") << true << "title" << "videoTitle";
        QTest::newRow("video author") << true << "user" << "videoUser";
        QTest::newRow("video description") << true << "description" << "videoDescription";
        QTest::newRow("verified title") << false << "CNtitle" << "";
        QTest::newRow("verified text") << false << "CNinfo" << "verifiedInfoText";
    }
    void overlongTextsShowTheirStart() {
        QFETCH(bool, video);
        QFETCH(QString, member);
        QFETCH(QString, label);
        std::string words;
        while (words.size() < 3'000'000) words += "Freeze team 冰 ";
        server_->setJson(kBuilds, list({}, 1));
        if (video) {
            Json reply = Json::parse(videos("https://video.example/1", "", "").toStdString());
            reply["data"][0]["attributes"][member.toStdString()] = words;
            server_->setJson(kVideos, R"({"data":[],"meta":{"pagination":{"pageCount":1}}})");
            server_->setJson(kVideos, {page(1)}, QByteArray::fromStdString(reply.dump()));
        } else {
            Json verified = build(17, record("ganyu", 2), true);
            verified["attributes"][member.toStdString()] = words;
            server_->setJson(kBuilds, {kVerified}, list({verified}, 1));
        }
        const qint64 stall = longestStall(
            [&] {
                if (video)
                    openVideoPage(frame_.get());
                else
                    openPanelDojoPage(frame_.get());
            },
            [&] {
                if (video) return find<QWidget>(QStringLiteral("videoCards")) != nullptr;
                CardStrip* s = find<CardStrip>(QStringLiteral("verifiedStrip"));
                return s && !s->isLoading();
            });
        QVERIFY2(stall >= 0, "the list never showed");
        settle();
        QVERIFY2(stall < 1000, qPrintable(QStringLiteral("the window stalled for %1 ms").arg(stall)));
        const QString whole = QString::fromStdString(words);
        const QString shown = whole.left(kMaxShownOutsideChars) + QChar(0x2026);
        if (label.isEmpty()) {
            QVERIFY(find<BuildCard>(QStringLiteral("verifiedCard_17")));
            return;
        }
        auto* text = find<QLabel>(label);
        QVERIFY(text);
        QCOMPARE(text->text(), shown);
    }
};

QTEST_MAIN(TestCommunityPages)
#include "test_community_pages.moc"
