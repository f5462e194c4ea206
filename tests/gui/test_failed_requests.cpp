// Every request the player starts, against a service that gets no reply through: a port where
// nothing listens, and a server that drops the connection. Each one ends its progress (the
// loading bar, the import countdown, the lists' progress rings) and says in the red snack bar,
// in the interface language, what failed.
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/global_state.h"
#include "components/build_actions.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/rating_request.h"
#include "components/uid_import_session.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "pages/card_strip.h"
#include "pages/panel_dojo_page.h"
#include "pages/video_page.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/settings_file.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
using guitest::settle;

enum class Request { uidImport, share, rating, buildLists, videos };
enum class Failure { refused, dropped };

const QString kUid = QStringLiteral("800123456");
}  // namespace

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Failure)

class TestFailedRequests : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<UidImportSession> session_;
    std::unique_ptr<MainFrame> frame_;
    std::unique_ptr<FakeHttpServer> server_;
    int cardsOpened_ = 0;

    SnackBar* bar() const { return frame_->snackBar(); }
    template <class T>
    T* find(const QString& name) const {
        return frame_->findChild<T*>(name);
    }

    // Every service at `base`: the profile service under "/svc", the rest at its root.
    void useServices(const QString& base) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/content_server"), base},
                         {QStringLiteral("hosts/profile_service"), base + QStringLiteral("/svc")},
                         {QStringLiteral("hosts/rating_service"), base},
                         {QStringLiteral("sites/site_build_page"),
                          QStringLiteral("https://calc.example/build.html?id=")}});
    }
    // The server closes every connection of the requests below without a reply.
    void dropEverything() {
        FakeHttpServer::Reply drop;
        drop.drop = true;
        for (const char* path :
             {"/svc/api/uid/800123456/", "/api/dbuilds/", "/", "/api/dbuilds", "/api/d-videos"})
            server_->setReply(QLatin1String(path), drop);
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
                QTRY_VERIFY_WITH_TIMEOUT(dialog->button()->state() == ButtonState::Idle, 2000);
                QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("uidCountdown")));
                QVERIFY(session_->avatarIds().empty());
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
    void initTestCase() {
        delays() = Delays::shortened();
        QVERIFY(guitest::loadTranslationsAndTheme());
        logger().setSink([](std::string_view) {});
        QVERIFY(guitest::loadBundledLists());
        GlobalState::instance().setEngine([] {});
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        logger().setSink({});
    }
    void init() {
        delays() = Delays::shortened();
        useEmptyPreferencesIn(dir_);
        guitest::resetWithCatalogueLoaded();
        cardsOpened_ = 0;
        server_ = std::make_unique<FakeHttpServer>();
        session_ = std::make_unique<UidImportSession>();
        frame_ =
            std::make_unique<MainFrame>([this] { showImportUIDDialog(frame_.get(), *session_); });
        QVERIFY(guitest::showLoaded(*frame_, 1366, 768));
    }
    void cleanup() {
        frame_.reset();
        session_.reset();
        server_.reset();
        Translator::instance().setLocale("en");
    }

    // Request × failure; each wording in the three languages.
    void endsAndSaysWhy_data() {
        QTest::addColumn<Request>("request");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        const auto refused = Failure::refused;
        const auto dropped = Failure::dropped;
        QTest::newRow("import, refused, en")
            << Request::uidImport << refused << "en"
            << "Error: The player-profile service could not be reached; please try again later";
        QTest::newRow("import, dropped, zh_CN")
            << Request::uidImport << dropped << "zh_CN"
            << QStringLiteral("错误：玩家资料服务中断了连接，请稍后再试");
        QTest::newRow("share, refused, zh_CN")
            << Request::share << refused << "zh_CN"
            << QStringLiteral("错误：无法连接内容服务器，请稍后再试");
        QTest::newRow("share, dropped, ja")
            << Request::share << dropped << "ja"
            << QStringLiteral(
                   "エラー：コンテンツサーバーとの接続が途中で切れました。"
                   "しばらくしてからもう一度お試しください");
        QTest::newRow("rating, refused, ja")
            << Request::rating << refused << "ja"
            << QStringLiteral(
                   "エラー：聖遺物評価サービスに接続できませんでした。"
                   "しばらくしてからもう一度お試しください");
        QTest::newRow("rating, dropped, en")
            << Request::rating << dropped << "en"
            << "Error: The artifact rating service broke off the connection; please try again "
               "later";
        QTest::newRow("build lists, refused, ja")
            << Request::buildLists << refused << "ja"
            << QStringLiteral(
                   "エラー：コンテンツサーバーに接続できませんでした。"
                   "しばらくしてからもう一度お試しください");
        QTest::newRow("build lists, dropped, en")
            << Request::buildLists << dropped << "en"
            << "Error: The content server broke off the connection; please try again later";
        QTest::newRow("videos, refused, zh_CN")
            << Request::videos << refused << "zh_CN"
            << QStringLiteral("错误：无法连接内容服务器，请稍后再试");
        QTest::newRow("videos, dropped, ja")
            << Request::videos << dropped << "ja"
            << QStringLiteral(
                   "エラー：コンテンツサーバーとの接続が途中で切れました。"
                   "しばらくしてからもう一度お試しください");
    }
    void endsAndSaysWhy() {
        QFETCH(Request, request);
        QFETCH(Failure, failure);
        QFETCH(QString, locale);
        QFETCH(QString, message);
        QVERIFY(Translator::instance().setLocale(locale));
        if (failure == Failure::refused) {
            const QString closed = FakeHttpServer::closedPortBaseUrl();
            QVERIFY(!closed.isEmpty());
            useServices(closed);
        } else {
            dropEverything();
            useServices(server_->baseUrl());
        }
        start(request);
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE_WITH_TIMEOUT(bar()->kind(), SnackKind::error, 5000);
        QCOMPARE(bar()->text(), message);
        QVERIFY(bar()->hasCloseAction());
        if (failure == Failure::dropped) QVERIFY(!server_->requests().isEmpty());
        checkProgressEnded(request, message);
    }
};

QTEST_MAIN(TestFailedRequests)
#include "test_failed_requests.moc"