// The import dialog: the request it sends (address, method, header), its reaction to each kind
// of reply, the UID field, the showcased pictures that outlive the dialog, and applying one of
// them. Runs on the bundled catalogue against a local stand-in for the profile service.
#include <array>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <QElapsedTimer>

#include "calculator/global_state.h"
#include "components/import_by_uid_dialog.h"
#include "components/main_frame.h"
#include "components/uid_import_session.h"
#include "gui/kavrel_timer_button.h"
#include "gui/overlay_host.h"
#include "gui/snack_bar.h"
#include "gui/tap_card.h"
#include "gui/theme.h"
#include "support/fake_http_server.h"
#include "support/gui_fixture.h"
#include "support/painted_contrast.h"
#include "support/service_window.h"
#include "support/settings_file.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/theme_switcher.h"
#include "utils/translator.h"
#include "utils/uid_import.h"
#include "variables/switches.h"

namespace {
using guitest::settle;

const char* const kLocales[] = {"en", "zh_CN", "ja"};

// A text in the three interface languages, in the order of kLocales, as the translation files
// give it.
using Words = std::array<const char*, 3>;
const Words kProfileService = {"The player-profile service", "玩家资料服务",
                               "プレイヤープロフィールサービス"};
const Words kProfileMirror = {"The player-profile mirror", "玩家资料服务镜像",
                              "プレイヤープロフィールのミラー"};
const Words kNoShowcase = {
    "Error: %1 sent no showcased characters; the player's showcase may be empty or hidden (made "
    "private in the game)",
    "错误：%1的回复中没有展示的角色，该玩家的角色展示可能为空，或已在游戏中设为不公开",
    "エラー：%1からの応答に展示中のキャラクターがありませんでした。このプレイヤーのキャラクター展示"
    "が空か、ゲーム内で非公開に設定されている可能性があります"};

QByteArray fixture() {
    QFile f(QStringLiteral(VEXMORA_TEST_FIXTURES "/showcase/reply.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestImportByUid : public QObject, guitest::ServiceWindow {
    Q_OBJECT

    void useSettings(const QString& service, const QString& mirror) {
        useInstallationSettings({{QStringLiteral("hosts/profile_service"), service},
                                 {QStringLiteral("hosts/profile_mirror"), mirror}});
    }
    ImportByUidDialog* dialog() const { return frame_->findChild<ImportByUidDialog*>(); }
    ImportByUidDialog* open() {
        frame_->uidDialogOpener()();
        settle();
        return dialog();
    }
    QList<TapCard*> pictures() const {
        QList<TapCard*> out;
        for (TapCard* c : dialog()->findChildren<TapCard*>())
            if (c->objectName().startsWith(QLatin1String("uidAvatar_"))) out << c;
        return out;
    }
    bool hintShown() const {
        auto* hint = dialog()->findChild<QLabel*>(QStringLiteral("uidHint"));
        return hint && hint->isVisibleTo(dialog());
    }
    void tap() {
        KavrelTimerButton* b = dialog()->button();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
    }
    // The import button's label against the button's fill (at its left end, clear of the label),
    // as the player sees it: with the edge smoothing that thins a light stroke's colour.
    painted::Contrast importLabel() const {
        KavrelTimerButton* b = dialog()->button();
        settle();
        return painted::measure(b, QPoint(8, b->height() / 2), b->rect().adjusted(30, 4, -30, -4));
    }
    // The loading bar gives way in the same turn that handles the reply, whatever the reply.
    bool replyHandled() const {
        return !bar()->isShowing() || bar()->kind() != SnackKind::progress;
    }
    // Taps and waits until the request's reply has been handled and the button, its countdown
    // stopped, has shrunk back to its idle look, ready for the next tap.
    void tapAndWait(int requestsBefore) {
        tap();
        QVERIFY(server_->waitForRequests(requestsBefore + 1));
        QTRY_VERIFY_WITH_TIMEOUT(replyHandled(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->button()->state() == ButtonState::Idle, 5000);
        settle();
    }

  private slots:
    void initTestCase() { QVERIFY(startServiceTests()); }
    void cleanupTestCase() { endServiceTests(); }
    void init() {
        QVERIFY(openWindow(1000, 800));
        useSettings(server_->baseUrl() + QStringLiteral("/svc"),
                    server_->baseUrl() + QStringLiteral("/m"));
    }
    void cleanup() { closeWindow(); }

    // Each kind of reply: what is asked, and what the dialog and the snack bar do.
    void reply_data() {
        QTest::addColumn<bool>("cn");
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("snack");  // the bar's text afterwards; "" none
        QTest::addColumn<bool>("counting");  // the countdown still runs
        QTest::addColumn<bool>("kept");      // the reply is kept, and the hint shows
        QTest::newRow("200") << false << 200 << fixture() << "/svc/api/uid/800123456/" << 4 << ""
                             << false << true;
        QTest::newRow("200 from the mirror")
            << true << 200 << fixture() << "/m/800123456" << 4 << "" << false << true;
        QTest::newRow("404") << false << 404 << QByteArray("{}") << "/svc/api/uid/800123456/" << 0
                             << "Failed to get 404" << false << false;
        QTest::newRow("500") << false << 500 << QByteArray() << "/svc/api/uid/800123456/" << 0
                             << "Failed to get 500" << false << false;
        const QString unreadable = QStringLiteral(
            "Error: The player-profile service sent a reply that could not be read; please try "
            "again later");
        QTest::newRow("malformed")
            << false << 200 << QByteArray(R"({"avatarInfoList":[{)") << "/svc/api/uid/800123456/"
            << 0 << unreadable << false << false;
        QTest::newRow("a list") << false << 200 << QByteArray("[]") << "/svc/api/uid/800123456/"
                                << 0 << unreadable << false << false;
        // Nobody showcased: a reply all the same, with nobody to add, that says why the strip
        // stays empty.
        const QString nobody = QStringLiteral(
            "Error: The player-profile service sent no showcased characters; the player's "
            "showcase may be empty or hidden (made private in the game)");
        QTest::newRow("an object without a showcase")
            << false << 200 << QByteArray(R"({"uid":800123456})") << "/svc/api/uid/800123456/" << 0
            << nobody << false << true;
        QTest::newRow("an empty showcase")
            << false << 200 << QByteArray(R"({"uid":800123456,"avatarInfoList":[]})")
            << "/svc/api/uid/800123456/" << 0 << nobody << false << true;
        // Characters are showcased, only none that the catalogue knows or that carries an id:
        // the strip leaves them out without a word.
        QTest::newRow("a showcase of unknown characters")
            << false << 200 << QByteArray(R"({"avatarInfoList":[{"avatarId":99999999},{}]})")
            << "/svc/api/uid/800123456/" << 0 << "" << false << true;
        QTest::newRow("dropped")
            << false << 0 << QByteArray() << "/svc/api/uid/800123456/" << 0
            << "Error: The player-profile service broke off the connection; please try again later"
            << false << false;
    }
    void reply() {
        QFETCH(bool, cn);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, path);
        GlobalState::instance().setCnMode(cn);
        FakeHttpServer::Reply r;
        r.status = status ? status : 200;
        r.body = body;
        r.drop = status == 0;
        server_->setReply(path, r);

        QVERIFY(open());
        dialog()->field()->setText(QStringLiteral("800123456"));
        QCOMPARE(switches().lastuid, std::string("800123456"));
        tap();
        QVERIFY(bar()->isShowing());
        QCOMPARE(bar()->text(), QStringLiteral("Loading....."));
        QCOMPARE(bar()->kind(), SnackKind::progress);
        QVERIFY(server_->waitForRequests(1));
        QTRY_VERIFY_WITH_TIMEOUT(replyHandled(), 10000);
        settle();

        const auto& req = server_->requests().first();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, path);
        QCOMPARE(req.header("user-agent"), uidUserAgent());
        QCOMPARE(preferences().text(QStringLiteral("uid")).value_or(QString()),
                 QStringLiteral("800123456"));

        QTEST(int(pictures().size()), "pictures");
        QFETCH(QString, snack);
        QCOMPARE(bar()->isShowing(), !snack.isEmpty());
        if (!snack.isEmpty()) QCOMPARE(bar()->text(), snack);
        if (!snack.isEmpty()) {
            QCOMPARE(bar()->kind(), SnackKind::error);
            QVERIFY(bar()->hasCloseAction());
        }
        // The countdown stops in the turn that handles the reply; the button then shrinks back.
        QFETCH(bool, counting);
        QCOMPARE(dialog()->button()->countdownRunning(), counting);
        if (!counting)
            QTRY_VERIFY_WITH_TIMEOUT(dialog()->button()->state() == ButtonState::Idle, 5000);
        // The hint comes with the first reply that was read, showcase or not.
        QTEST(session_->reply() != nullptr, "kept");
        QTEST(hintShown(), "kept");
    }

    // A reply that arrives after the dialog was closed still ends the loading bar and fills
    // the list that the next opening shows.
    void replyAfterTheDialogClosed() {
        FakeHttpServer::Reply r;
        r.body = fixture();
        r.delayMs = 300;
        server_->setReply(QStringLiteral("/svc/api/uid/800123456/"), r);
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        tap();
        OverlayHost::of(frame_.get())->closeAll();
        QTRY_VERIFY(!dialog());
        QVERIFY(bar()->isShowing());
        QTRY_VERIFY_WITH_TIMEOUT(!bar()->isShowing(), 1000);  // well before the bar's own end
        QCOMPARE(session_->avatarIds().size(), std::size_t(6));
        open();
        QCOMPARE(pictures().size(), 4);
        QVERIFY(hintShown());
    }

    // The service that does not answer in time: the loading bar gives way to a red message in
    // the interface language, and the countdown stops, as a reply would stop it.
    void noAnswerInTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("cn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("zh_CN, the profile service")
            << "zh_CN" << false << "/svc/api/uid/800123456/"
            << QStringLiteral("错误：玩家资料服务未能及时响应，请稍后再试");
        QTest::newRow("ja, the mirror")
            << "ja" << true << "/m/800123456"
            << QStringLiteral("エラー：プレイヤープロフィールのミラーから時間内に応答がありませんでした。"
                              "しばらくしてからもう一度お試しください");
    }
    void noAnswerInTime() {
        QFETCH(QString, locale);
        QFETCH(bool, cn);
        QFETCH(QString, path);
        QVERIFY(Translator::instance().setLocale(locale));
        GlobalState::instance().setCnMode(cn);
        // Long enough that a busy machine still sees the loading bar before the deadline.
        delays().httpTransferTimeoutMs = 1500;
        FakeHttpServer::Reply late;
        late.body = fixture();
        late.delayMs = 6000;
        server_->setReply(path, late);
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        tap();
        QCOMPARE(bar()->kind(), SnackKind::progress);
        QVERIFY(dialog()->button()->state() == ButtonState::Busy);
        QVERIFY(server_->waitForRequests(1));
        QTRY_COMPARE_WITH_TIMEOUT(bar()->kind(), SnackKind::error, 5000);
        QTEST(bar()->text(), "message");
        QVERIFY(bar()->hasCloseAction());
        QTRY_VERIFY_WITH_TIMEOUT(dialog()->button()->state() == ButtonState::Idle, 5000);
        QCOMPARE(pictures().size(), 0);
        QVERIFY(!hintShown());
    }

    // A reply that showcases nobody says so in the interface language, naming the service that
    // sent it, and follows a change of language while it shows.
    void noShowcaseSaysSo_data() {
        QTest::addColumn<int>("language");  // of kLocales, when the request starts
        QTest::addColumn<bool>("cn");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("en, no list, the profile service")
            << 0 << false << "/svc/api/uid/800123456/" << QByteArray(R"({"uid":800123456})");
        QTest::newRow("zh_CN, an empty list, the profile service")
            << 1 << false << "/svc/api/uid/800123456/"
            << QByteArray(R"({"avatarInfoList":[],"ttl":60})");
        QTest::newRow("ja, no list, the mirror")
            << 2 << true << "/m/800123456" << QByteArray(R"({"ok":true,"items":[1,2]})");
    }
    void noShowcaseSaysSo() {
        QFETCH(int, language);
        QFETCH(bool, cn);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        const Words& service = cn ? kProfileMirror : kProfileService;
        const auto expected = [&service](std::size_t at) {
            return QString::fromUtf8(kNoShowcase[at]).arg(QString::fromUtf8(service[at]));
        };
        QVERIFY(Translator::instance().setLocale(kLocales[language]));
        GlobalState::instance().setCnMode(cn);
        server_->setJson(path, body);
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        tapAndWait(0);
        QCOMPARE(bar()->kind(), SnackKind::error);
        QVERIFY(bar()->hasCloseAction());
        QCOMPARE(bar()->text(), expected(std::size_t(language)));
        QVERIFY(pictures().isEmpty());
        for (std::size_t other = 0; other < std::size(kLocales); ++other) {
            QVERIFY(Translator::instance().setLocale(kLocales[other]));
            settle();
            QCOMPARE(bar()->text(), expected(other));
        }
    }

    void failedStatusIsTranslatedAsAWhole() {
        Translator::instance().setLocale("ja");
        server_->setJson(QStringLiteral("/svc/api/uid/7/"), "{}", 404);
        open();
        dialog()->field()->setText(QStringLiteral("7"));
        tapAndWait(0);
        QCOMPARE(bar()->text(), translate("Failed to get ") + QStringLiteral("404"));
        QVERIFY(bar()->text() != QStringLiteral("Failed to get 404"));
    }

    // The service of the data source has no address: nothing is sent, and the dialog itself
    // says so at once and where the address goes (not the window's snack bar at the bottom
    // edge, away from the dialog); no waiting bar, no countdown.
    void unconfiguredServiceSaysSo_data() {
        QTest::addColumn<bool>("cn");
        QTest::addColumn<QString>("message");
        QTest::newRow("profile service")
            << false
            << "Error: The player-profile service is not set up: set its address as [hosts] "
               "profile_service in %1";
        QTest::newRow("mirror")
            << true
            << "Error: The player-profile mirror is not set up: set its address as "
               "[hosts] profile_mirror in %1";
    }
    void unconfiguredServiceSaysSo() {
        QFETCH(bool, cn);
        QFETCH(QString, message);
        // The other one is there: the data source decides which one counts.
        useSettings(cn ? server_->baseUrl() : QString(), cn ? QString() : server_->baseUrl());
        GlobalState::instance().setCnMode(cn);
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        QVERIFY(!dialog()->notice()->isVisibleTo(dialog()));
        tap();
        QLabel* notice = dialog()->notice();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(),
                 message.arg(QDir::toNativeSeparators(installationSettings().filePath())));
        // Inside the dialog's card.
        QWidget* card = dialog()->window()->findChild<QWidget*>(QStringLiteral("overlayDialog"));
        QVERIFY(card && card->isAncestorOf(notice));
        QVERIFY(card->rect().contains(QRect(notice->mapTo(card, QPoint(0, 0)), notice->size())));
        QVERIFY(!bar()->isShowing());
        QCOMPARE(dialog()->button()->state(), ButtonState::Idle);
        QTest::qWait(100);
        QVERIFY(server_->requests().isEmpty());
        QCOMPARE(dialog()->button()->state(), ButtonState::Idle);
        QVERIFY(pictures().isEmpty());

        // Once the address is there, the next tap asks and the notice goes.
        useSettings(server_->baseUrl() + QStringLiteral("/svc"),
                    server_->baseUrl() + QStringLiteral("/m"));
        server_->setJson(
            cn ? QStringLiteral("/m/800123456") : QStringLiteral("/svc/api/uid/800123456/"), "{}",
            404);
        tapAndWait(0);
        QVERIFY(!dialog()->notice()->isVisible());
    }

    void emptyFieldStillAsks() {
        server_->setJson(QStringLiteral("/svc/api/uid//"), "{}", 400);
        open();
        QCOMPARE(dialog()->field()->text(), QString());
        tapAndWait(0);
        QCOMPARE(server_->requests().first().path, QStringLiteral("/svc/api/uid//"));
        QVERIFY(!preferences().contains(QStringLiteral("uid")));
        QCOMPARE(bar()->text(), QStringLiteral("Failed to get 400"));
    }

    void fieldKeepsDigits() {
        open();
        QLineEdit* field = dialog()->field();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("12ab3"));
        QCOMPARE(field->text(), QStringLiteral("123"));
        QTest::keyClicks(field, QStringLiteral("456789012"));
        QCOMPARE(field->text(), QStringLiteral("1234567890"));
        field->clear();
        field->insert(QStringLiteral("8x0y0z1"));  // a paste
        QCOMPARE(field->text(), QStringLiteral("8001"));
        QCOMPARE(switches().lastuid, std::string("8001"));
    }

    void fieldStartsFromTheStoredUid_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("lastuid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("stored uid") << "800123456"
                                    << ""
                                    << "800123456";
        QTest::newRow("typed last wins") << "800123456"
                                         << "123"
                                         << "123";
        QTest::newRow("stored text that is no uid") << "80/../1"
                                                    << ""
                                                    << "";
    }
    void fieldStartsFromTheStoredUid() {
        QFETCH(QString, stored);
        QFETCH(QString, lastuid);
        preferences().setText(QStringLiteral("uid"), stored);
        switches().lastuid = lastuid.toStdString();
        open();
        QTEST(dialog()->field()->text(), "shown");
        QTEST(QString::fromStdString(switches().lastuid), "shown");
    }

    // The pictures and the hint outlive the dialog; a later, shorter reply drops the positions
    // it does not have; a tap applies the character and leaves the dialog open.
    // The import button's label reads on the primary colour of every theme, in each language,
    // at rest and pressed: its strokes are thick enough to paint in their full ink.
    void importLabelReads_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"en", "zh_CN", "ja"})
            for (int id = 0; id <= 8; ++id)
                QTest::addRow("%s, theme %d", locale, id) << id << QString::fromLatin1(locale);
    }
    void importLabelReads() {
        QFETCH(int, id);
        QFETCH(QString, locale);
        Translator::instance().setLocale(locale);
        ThemeController::instance().selectTheme(id);
        open();
        QVERIFY(dialog());
        const painted::Contrast label = importLabel();
        QCOMPARE(label.fill, QColor::fromRgba(ThemeController::instance().scheme().primary));
        QVERIFY2(label.ratio >= kTextContrast, qPrintable(label.describe()));
        dialog()->button()->setDown(true);
        const painted::Contrast pressed = importLabel();
        QVERIFY2(pressed.ratio >= kTextContrast,
                 qPrintable(QStringLiteral("pressed: ") + pressed.describe()));
        dialog()->button()->setDown(false);
    }

    void picturesOutliveTheDialogAndApply() {
        server_->setJson(QStringLiteral("/svc/api/uid/800123456/"), fixture());
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        tapAndWait(0);
        QCOMPARE(pictures().size(), 4);
        OverlayHost::of(frame_.get())->closeAll();
        QTRY_VERIFY(!dialog());
        open();
        QCOMPARE(dialog()->field()->text(), QStringLiteral("800123456"));
        QCOMPARE(pictures().size(), 4);
        QVERIFY(hintShown());
        QCOMPARE(server_->requests().size(), 1);

        TapCard* ganyu = dialog()->findChild<TapCard*>(QStringLiteral("uidAvatar_0"));
        QVERIFY(ganyu);
        // The character's element chooses the theme, as the home page has it.
        ThemeController::instance().applyFallback();
        setThemeSwitcher([](int id) { ThemeController::instance().selectTheme(id); });
        GlobalState::instance().setCurrentCharacter("10000049");
        QTest::mouseClick(ganyu, Qt::LeftButton, {}, ganyu->rect().center());
        settle();
        QVERIFY(dialog());
        QCOMPARE(GlobalState::instance().currentCharacter(), std::string("10000037"));
        QCOMPARE(GlobalState::instance().level(), 90);
        QCOMPARE(GlobalState::instance().weaponSelect(), std::string("15502"));
        setThemeSwitcher({});
        // The character's light blue theme came with it: the button's label still reads.
        QCOMPARE(importLabel().fill, QColor::fromRgba(paletteColor("lightBlue", "500")));
        QVERIFY2(importLabel().ratio >= kTextContrast, qPrintable(importLabel().describe()));

        server_->setJson(QStringLiteral("/svc/api/uid/800123456/"),
                         R"({"avatarInfoList":[{"avatarId":10000049}]})");
        tapAndWait(1);
        QCOMPARE(pictures().size(), 1);
        QVERIFY(dialog()->findChild<TapCard*>(QStringLiteral("uidAvatar_0")));
    }

    // A reply that lists thousands of characters (within the 4 MiB cap) shows the first
    // kMaxShownAvatars that have a picture, and the window keeps answering while it builds them.
    void overlongReplyShowsABoundedRow() {
        QByteArray body = R"({"avatarInfoList":[{"avatarId":99999999})";
        for (int i = 1; i < 20000; ++i)
            body += i % 2 ? R"(,{"avatarId":10000037})" : R"(,{"avatarId":10000049})";
        body += "]}";
        server_->setJson(QStringLiteral("/svc/api/uid/800123456/"), body);
        open();
        dialog()->field()->setText(QStringLiteral("800123456"));
        QElapsedTimer clock;
        clock.start();
        tapAndWait(0);
        QTRY_VERIFY_WITH_TIMEOUT(hintShown(), 10000);
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        const QList<TapCard*> shown = pictures();
        QCOMPARE(std::size_t(shown.size()), kMaxShownAvatars);
        // Position 0 names no character: the row starts at 1 and ends 64 positions later.
        QVERIFY(dialog()->findChild<TapCard*>(QStringLiteral("uidAvatar_1")));
        QVERIFY(dialog()->findChild<TapCard*>(QStringLiteral("uidAvatar_64")));
        QVERIFY(!dialog()->findChild<TapCard*>(QStringLiteral("uidAvatar_65")));
    }
};

QTEST_MAIN(TestImportByUid)
#include "test_import_by_uid.moc"
