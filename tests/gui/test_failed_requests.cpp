// Every request the player starts, against a service that brings nothing to use: a port where
// nothing listens, a server that drops the connection, a reply of status 200 that is an HTML
// page, binary bytes or JSON of another shape, and an error status. Each one ends its progress
// (the loading bar, the import countdown, the lists' progress rings) and says in the red snack
// bar, in the interface language, what failed; the message follows a change of language.
#include <array>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "components/build_actions.h"
#include "components/rating_request.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "pages/card_strip.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "support/service_window.h"
#include "variables/switches.h"

namespace {
using guitest::settle;

enum class Request { uidImport, share, rating, buildLists, videos };
enum class Failure { refused, dropped, htmlPage, binary, wrongShape, notFound, serverError };

const QString kUid = QStringLiteral("800123456");
const char* const kLocales[] = {"en", "zh_CN", "ja"};

// A text in the three interface languages, in the order of kLocales.
using Words = std::array<const char*, 3>;

// The services' names and the messages' wordings as the translation files give them.
const Words kContentServer = {"The content server", "内容服务器", "コンテンツサーバー"};
const Words kProfileService = {"The player-profile service", "玩家资料服务",
                               "プレイヤープロフィールサービス"};
const Words kRatingService = {"The artifact rating service", "圣遗物评分服务",
                              "聖遺物評価サービス"};
const Words kNotReached = {
    "Error: %1 could not be reached; please try again later", "错误：无法连接%1，请稍后再试",
    "エラー：%1に接続できませんでした。しばらくしてからもう一度お試しください"};
const Words kBrokeOff = {
    "Error: %1 broke off the connection; please try again later", "错误：%1中断了连接，请稍后再试",
    "エラー：%1との接続が途中で切れました。しばらくしてからもう一度お試しください"};
const Words kUnreadable = {
    "Error: %1 sent a reply that could not be read; please try again later",
    "错误：%1的回复无法读取，请稍后再试",
    "エラー：%1からの応答を読み取れませんでした。しばらくしてからもう一度お試しください"};
const Words kErrorStatus = {
    "Error: %1 answered with an error (status %2); please try again later",
    "错误：%1返回了错误（状态 %2），请稍后再试",
    "エラー：%1がエラーを返しました（ステータス %2）。しばらくしてからもう一度お試しください"};

const Words& serviceOf(Request request) {
    switch (request) {
        case Request::uidImport:
            return kProfileService;
        case Request::rating:
            return kRatingService;
        default:
            return kContentServer;
    }
}

// What the player is told of `failure` of `request` in the language at `language`.
QString message(Request request, Failure failure, std::size_t language) {
    const QString service = QString::fromUtf8(serviceOf(request)[language]);
    switch (failure) {
        case Failure::refused:
            return QString::fromUtf8(kNotReached[language]).arg(service);
        case Failure::dropped:
            return QString::fromUtf8(kBrokeOff[language]).arg(service);
        case Failure::notFound:
            return QString::fromUtf8(kErrorStatus[language]).arg(service, QStringLiteral("404"));
        case Failure::serverError:
            return QString::fromUtf8(kErrorStatus[language]).arg(service, QStringLiteral("500"));
        default:
            return QString::fromUtf8(kUnreadable[language]).arg(service);
    }
}

// A reply of status 200 whose JSON each request reads, in a shape it cannot use.
QByteArray wrongShape(Request request) {
    switch (request) {
        case Request::uidImport:
            return R"([{"avatarId":10000037}])";  // a list, not an object
        case Request::share:
            return R"({"data":{"attributes":{}}})";  // no build number
        case Request::rating:
            return R"({"allpt":87.5,"result":"S"})";  // no piece scores
        case Request::buildLists:
            return R"({"data":[]})";  // no page count
        case Request::videos:
            return R"({"data":{"id":1}})";  // no list
    }
    return {};
}

// What the server answers to every request of the test.
FakeHttpServer::Reply replyFor(Request request, Failure failure) {
    FakeHttpServer::Reply r;
    switch (failure) {
        case Failure::dropped:
            r.drop = true;
            break;
        case Failure::htmlPage:
            // A captive portal's sign-in page.
            r.body =
                "<!DOCTYPE html><html><head><title>Sign in</title></head>"
                "<body><form action=\"/login\">Please sign in to use this network"
                "</form></body></html>";
            r.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            break;
        case Failure::binary:
            r.body = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x04\0\xff\xfe{\"", 27);
            r.headers = {{"Content-Type", "application/octet-stream"}};
            break;
        case Failure::wrongShape:
            r.body = wrongShape(request);
            r.headers = {{"Content-Type", "application/json"}};
            break;
        case Failure::notFound:
            r.status = 404;
            r.body = "<html><body>Not Found</body></html>";
            break;
        case Failure::serverError:
            r.status = 500;
            r.body = R"({"error":{"status":500,"name":"InternalServerError"}})";
            break;
        case Failure::refused:
            break;
    }
    return r;
}
}  // namespace

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Failure)

class TestFailedRequests : public QObject, guitest::ServiceWindow {
    Q_OBJECT
    int cardsOpened_ = 0;

    template <class T>
    T* find(const QString& name) const {
        return frame_->findChild<T*>(name);
    }

    // Every service at `base`: the profile service under "/svc", the rest at its root.
    void useServices(const QString& base) {
        useInstallationSettings(
            {{QStringLiteral("hosts/content_server"), base},
             {QStringLiteral("hosts/profile_service"), base + QStringLiteral("/svc")},
             {QStringLiteral("hosts/rating_service"), base},
             {QStringLiteral("sites/site_build_page"),
              QStringLiteral("https://calc.example/build.html?id=")}});
    }
    // The server answers every request below with `reply`.
    void answerEverything(const FakeHttpServer::Reply& reply) {
        for (const char* path :
             {"/svc/api/uid/800123456/", "/api/dbuilds/", "/", "/api/dbuilds", "/api/d-videos"})
            server_->setReply(QLatin1String(path), reply);
    }

    void start(Request request) {
        switch (request) {
            case Request::uidImport: {
                frame_->uidDialogOpener()();
                settle();
                auto* dialog = frame_->findChild<ImportByUidDialog*>();
                QVERIFY(dialog);
                dialog->field()->setText(kUid);
                KavrelTimerButton* button = dialog->button();
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                QCOMPARE(button->state(), ButtonState::Busy);
                break;
            }
            case Request::share:
                shareBuild(frame_.get());
                break;
            case Request::rating:
                fetchstat(frame_.get(), [this] { ++cardsOpened_; });
                break;
            case Request::buildLists:
                QVERIFY(openPanelDojoPage(frame_.get()));
                break;
            case Request::videos:
                QVERIFY(openVideoPage(frame_.get()));
                break;
        }
    }

    // What stands where the progress stood, once the failure is in.
    void checkProgressEnded(Request request, const QString& message) {
        switch (request) {
            case Request::uidImport: {
                auto* dialog = frame_->findChild<ImportByUidDialog*>();
                QTRY_VERIFY_WITH_TIMEOUT(dialog->button()->state() == ButtonState::Idle, 10000);
                QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("uidCountdown")));
                QVERIFY(session_->avatarIds().empty());
                QVERIFY(!session_->reply());  // nothing of it is kept
                break;
            }
            case Request::share:
                QCOMPARE(frame_->overlays()->count(), 0);  // no share-link dialog
                break;
            case Request::rating:
                QCOMPARE(cardsOpened_, 0);
                QCOMPARE(switches().ratingresult, std::string("SSS"));
                QCOMPARE(switches().ratingallpt, std::string("999"));
                break;
            case Request::buildLists:
                for (const char* name : {"verifiedStrip", "communityStrip"}) {
                    auto* strip = find<CardStrip>(QLatin1String(name));
                    QTRY_VERIFY(!strip->isLoading());
                    auto* notice = find<QLabel>(QLatin1String(name) + QStringLiteral("Failure"));
                    QVERIFY(notice->isVisible());
                    QCOMPARE(notice->text(), message);
                }
                break;
            case Request::videos: {
                QTRY_VERIFY(!find<QWidget>(QStringLiteral("videoLoading"))->isVisible());
                auto* notice = find<QLabel>(QStringLiteral("videoFailure"));
                QVERIFY(notice->isVisible());
                QCOMPARE(notice->text(), message);
                break;
            }
        }
    }

  private slots:
    void initTestCase() { QVERIFY(startServiceTests()); }
    void cleanupTestCase() { endServiceTests(); }
    void init() {
        cardsOpened_ = 0;
        QVERIFY(openWindow(1366, 768));
    }
    void cleanup() { closeWindow(); }

    // Request × failure, each started in one of the three languages and then seen in the other
    // two. An error status is the lists' own row: import and share name it in words of their
    // own ("Failed to get 404", "Failed to post 500"), and the rating opens the card with its
    // fallback grades (their tests have those).
    void endsAndSaysWhy_data() {
        QTest::addColumn<Request>("request");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<int>("language");  // of kLocales, when the request starts
        const std::pair<Request, const char*> requests[] = {{Request::uidImport, "import"},
                                                            {Request::share, "share"},
                                                            {Request::rating, "rating"},
                                                            {Request::buildLists, "build lists"},
                                                            {Request::videos, "videos"}};
        const std::pair<Failure, const char*> failures[] = {
            {Failure::refused, "refused"},
            {Failure::dropped, "dropped"},
            {Failure::htmlPage, "200 HTML page"},
            {Failure::binary, "200 binary bytes"},
            {Failure::wrongShape, "200 JSON of another shape"},
            {Failure::notFound, "404"},
            {Failure::serverError, "500"}};
        int row = 0;
        for (const auto& [request, what] : requests)
            for (const auto& [failure, how] : failures) {
                const bool status = failure == Failure::notFound || failure == Failure::serverError;
                if (status && request != Request::buildLists && request != Request::videos)
                    continue;
                const int language = row++ % 3;
                QTest::addRow("%s, %s, %s", what, how, kLocales[language])
                    << request << failure << language;
            }
    }
    void endsAndSaysWhy() {
        QFETCH(Request, request);
        QFETCH(Failure, failure);
        QFETCH(int, language);
        QVERIFY(Translator::instance().setLocale(kLocales[language]));
        // The message stays up as long as in the program: the language switches below read it
        // on the screen, however long the checks before them take.
        delays().snackLongMs = Delays().snackLongMs;
        if (failure == Failure::refused) {
            const QString closed = FakeHttpServer::closedPortBaseUrl();
            QVERIFY(!closed.isEmpty());
            useServices(closed);
        } else {
            answerEverything(replyFor(request, failure));
            useServices(server_->baseUrl());
        }
        start(request);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE_WITH_TIMEOUT(bar()->kind(), SnackKind::error, 5000);
        QCOMPARE(bar()->text(), message(request, failure, std::size_t(language)));
        QVERIFY(bar()->hasCloseAction());
        if (failure != Failure::refused) QVERIFY(!server_->requests().isEmpty());
        checkProgressEnded(request, message(request, failure, std::size_t(language)));
        if (QTest::currentTestFailed()) return;
        for (std::size_t other = 0; other < std::size(kLocales); ++other) {
            QVERIFY(Translator::instance().setLocale(kLocales[other]));
            settle();
            QCOMPARE(bar()->kind(), SnackKind::error);
            QCOMPARE(bar()->text(), message(request, failure, other));
            checkProgressEnded(request, message(request, failure, other));
        }
    }
};

QTEST_MAIN(TestFailedRequests)
#include "test_failed_requests.moc"
