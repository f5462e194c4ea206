// The version and notice fetch and the hit counter, against the local fake server.
#include <QTemporaryDir>
#include <QtTest>

#include "variables/switches.h"

#include "gui/server_status.h"
#include "support/fake_http_server.h"
#include "support/settings_file.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/translator.h"

namespace {
const QByteArray kNotices =
    "{\"data\":{\"id\":1,\"attributes\":{"
    "\"emergencycn\":\"紧急\",\"historycn\":\"历史\","
    "\"emergencyen\":\"Urgent\",\"historyen\":\"History\","
    "\"emergencyjp\":\"緊急\",\"historyjp\":\"履歴\"}}}";

// Wraps a version text into the JSON shape the version endpoint answers with. The bytes are pasted
// in without escaping, so callers pass plain version text with no quotes.
QByteArray versionBody(const QByteArray& version) {
    return "{\"data\":{\"id\":1,\"attributes\":{\"version\":\"" + version + "\"}}}";
}
}  // namespace

// Each test gets a fresh fake server and settings that point at it, from init. The fetch writes
// its results into the global switches(), so init also resets them to a known baseline before
// every test.
class TestServerStatus : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Replaced in each init, so recorded requests and configured replies never carry over from one
    // test to the next. Assigning a new one destroys the previous server.
    std::unique_ptr<FakeHttpServer> server_;

    // Points the code under test at the given content server, hit counter and site host name,
    // through one settings file in the temporary folder. An empty text leaves that service without
    // an address.
    void useSettings(const QString& contentServer, const QString& hitCounter, const QString& hostName) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{"hosts/content_server", contentServer},
                         {"hosts/hit_counter", hitCounter},
                         {"sites/site_host_name", hostName}});
    }

    // Runs the fetch and waits until both requests were answered and handled, for as long as a
    // busy machine may take. A reply handled later (after a failed wait) is dropped with
    // `context`, not counted into a test that has ended.
    bool fetch(QObject* context, int* doneCount) {
        // The callback only counts completions. The fetched values are read back from switches()
        // afterwards.
        fetchServerVersion(context, [doneCount] { ++*doneCount; });
        // Two requests are expected: the version first, then the notices, as
        // fetchSetsTheUpdateFlag checks. waitForRequests only shows that they arrived. qWaitFor
        // then spins the event loop for up to 10 s until the completion callback has run.
        return server_->waitForRequests(2) &&
               QTest::qWaitFor([doneCount] { return *doneCount > 0; }, 10000);
    }

private slots:
    // Runs once per test run. Translations are loaded from the source tree's langs folder, so the
    // setLocale calls in the tests have languages to switch to.
    void initTestCase() {
        delays() = Delays::shortened();
        usePreferencesIn(dir_);
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
    }
    // The baseline every test starts from: version 3.7, no update and no notices. The failure
    // tests prove that nothing changed by comparing against exactly these values.
    void init() {
        switches().serverversion = "3.7";
        switches().updateavailable = false;
        switches().emergencynotice.clear();
        switches().noticehistory.clear();
        server_ = std::make_unique<FakeHttpServer>();
        // Both services use the same fake server. The host name becomes part of the hit counter
        // path, giving /hit/calc.example/windowscounter.
        useSettings(server_->baseUrl(), server_->baseUrl(), "calc.example");
        server_->setJson("/api/notificaiton", kNotices);
        // Reset because noticesFollowTheInterfaceLanguage switches the language.
        Translator::instance().setLocale("en");
    }

    // The rows expect versions to compare as decimal numbers against a current 3.7. "3.10" reads
    // as 3.1, which is below 3.7. "3.70" equals 3.7, so it is not newer. "3.71" is above. Text
    // that is not a number, and empty text, never count as newer.
    void versionComparison_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("newer");
        QTest::newRow("3.8") << "3.8" << true;
        QTest::newRow("4") << "4" << true;
        QTest::newRow("3.7") << "3.7" << false;
        QTest::newRow("3.70 equals 3.7") << "3.70" << false;
        QTest::newRow("3.10 is smaller") << "3.10" << false;
        QTest::newRow("3.71") << "3.71" << true;
        QTest::newRow("not a number") << "3.8-beta" << false;
        QTest::newRow("empty") << "" << false;
    }
    void versionComparison() {
        QFETCH(QString, server);
        QTEST(isNewerVersion(server), "newer");
    }

    // The stored version text and the update flag are checked separately. "3.70" is kept as
    // "3.70", yet it raises no update because it equals 3.7.
    void fetchSetsTheUpdateFlag_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("update");
        QTest::newRow("3.8") << QByteArray("3.8") << true;
        QTest::newRow("3.70") << QByteArray("3.70") << false;
    }
    void fetchSetsTheUpdateFlag() {
        QFETCH(QByteArray, version);
        server_->setJson("/api/version", versionBody(version));
        QObject context;
        int done = 0;
        QVERIFY(fetch(&context, &done));
        QCOMPARE(done, 1);
        QCOMPARE(QString::fromStdString(switches().serverversion), QString::fromLatin1(version));
        QTEST(switches().updateavailable, "update");
        // Requests are recorded in arrival order: the version at index 0 and the notices at index
        // 1.
        const auto& r = server_->requests();
        QCOMPARE(r[0].method, QByteArray("GET"));
        QCOMPARE(r[0].path, QStringLiteral("/api/version"));
        QCOMPARE(r[1].path, QStringLiteral("/api/notificaiton"));
    }

    // Each locale picks its own pair of keys from kNotices: en takes the en keys, zh_CN the cn
    // keys and ja the jp keys.
    void noticesFollowTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("emergency");
        QTest::addColumn<QString>("history");
        QTest::newRow("en") << "en" << "Urgent" << "History";
        QTest::newRow("zh_CN") << "zh_CN" << "紧急" << "历史";
        QTest::newRow("ja") << "ja" << "緊急" << "履歴";
    }
    void noticesFollowTheInterfaceLanguage() {
        QFETCH(QString, locale);
        Translator::instance().setLocale(locale);
        // The version equals the current one, so only the notice handling differs between the
        // rows.
        server_->setJson("/api/version", versionBody("3.7"));
        QObject context;
        int done = 0;
        QVERIFY(fetch(&context, &done));
        QTEST(QString::fromStdString(switches().emergencynotice), "emergency");
        QTEST(QString::fromStdString(switches().noticehistory), "history");
        // A later language change does not fetch again; the notices stay as they came.
        Translator::instance().setLocale("en");
        // The 30 ms pause gives a refetch the chance to start. A request count still at 2 shows
        // that none did.
        QTest::qWait(30);
        QCOMPARE(server_->requests().size(), 2);
        QTEST(QString::fromStdString(switches().emergencynotice), "emergency");
    }

    // Each row breaks one reply. In "notice body not JSON" the version 3.8 is well formed, yet no
    // update is expected, so a bad notice body also keeps the version result from being applied.
    void failuresChangeNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("versionReply");
        QTest::addColumn<QByteArray>("noticeReply");
        QTest::addColumn<bool>("drop");
        QTest::newRow("500") << 500 << versionBody("3.8") << kNotices << false;
        QTest::newRow("version body not JSON") << 200 << QByteArray("<html>") << kNotices << false;
        QTest::newRow("notice body not JSON") << 200 << versionBody("3.8") << QByteArray("oops") << false;
        QTest::newRow("no attributes") << 200 << QByteArray("{\"data\":{}}") << kNotices << false;
        QTest::newRow("dropped connection") << 200 << versionBody("3.8") << kNotices << true;
    }
    void failuresChangeNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, versionReply);
        QFETCH(QByteArray, noticeReply);
        QFETCH(bool, drop);
        // A failing reply for the version request, made from the row's status, body and drop flag.
        FakeHttpServer::Reply v;
        v.status = status;
        v.body = versionReply;
        v.drop = drop;
        server_->setReply("/api/version", v);
        server_->setJson("/api/notificaiton", noticeReply);
        int done = 0;
        fetchServerVersion(nullptr, [&] { ++done; });
        // Only the version request, which every row sends, is awaited. The 100 ms pause then lets
        // any reply be handled before the checks.
        QVERIFY(server_->waitForRequests(1));
        QTest::qWait(100);
        // The completion callback never runs when a reply fails.
        QCOMPARE(done, 0);
        QCOMPARE(switches().serverversion, std::string("3.7"));
        QVERIFY(!switches().updateavailable);
        QVERIFY(switches().emergencynotice.empty() && switches().noticehistory.empty());
    }

    // The start's requests that get no reply through (nothing listens, the connection is
    // dropped) tell nobody but the log, which names what failed and holds neither the token nor
    // a password written into an address.
    void failuresWithoutAReplyAreLoggedOnly_data() {
        QTest::addColumn<QString>("path");  // the request that fails
        QTest::addColumn<bool>("refused");  // else dropped
        QTest::newRow("version, refused") << "/api/version" << true;
        QTest::newRow("version, dropped") << "/api/version" << false;
        QTest::newRow("notices, dropped") << "/api/notificaiton" << false;
        QTest::newRow("hit counter, refused") << "/hit/calc.example/windowscounter" << true;
        QTest::newRow("hit counter, dropped") << "/hit/calc.example/windowscounter" << false;
    }
    void failuresWithoutAReplyAreLoggedOnly() {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const QString token = QStringLiteral("0123456789abcdef").repeated(16);
        // Refused rows use a port where nothing listens. The other rows use the live server and
        // drop the chosen path.
        const QString base = refused ? FakeHttpServer::closedPortBaseUrl() : server_->baseUrl();
        const QString withPassword =
            QString(base).replace(QStringLiteral("://"), QStringLiteral("://viewer:hunter2@"));
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{"hosts/content_server", withPassword},
                         {"hosts/hit_counter", withPassword},
                         {"sites/site_host_name", "calc.example"},
                         {"secrets/content_token", token}});
        // The version reply itself is good, so in the notice and hit counter rows only the chosen
        // path fails.
        server_->setJson("/api/version", versionBody("3.8"));
        FakeHttpServer::Reply drop;
        drop.drop = true;
        // In refused rows nothing listens, so this override has no effect there.
        server_->setReply(path, drop);
        std::vector<std::string> log;
        // Captures every log line. Quiet's destructor clears the sink on every way out, including
        // a failed check returning early, so no later test writes into this dead vector.
        logger().setSink([&](std::string_view line) { log.emplace_back(line); });
        struct Quiet {
            ~Quiet() { logger().setSink({}); }
        } quiet;
        int done = 0;
        if (path.startsWith(QLatin1String("/hit/")))
            sendHitCounter(nullptr);
        else
            fetchServerVersion(nullptr, [&] { ++done; });
        // The expected line names the bare base, without the user info, followed by the path.
        const std::string failed = "request failed: " + base.toStdString() + path.toStdString();
        const auto logged = [&](const std::string& text) {
            return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
                return l.find(text) != std::string::npos;
            });
        };
        // Polls for up to 5 s, since a refused or dropped request fails only after the event loop
        // has run.
        QTRY_VERIFY_WITH_TIMEOUT(logged(failed), 5000);
        QVERIFY(!logged("hunter2"));
        // The token is 256 characters, 16 copies of the same 16. Finding its first 16 anywhere in
        // the log would show that some part of it leaked.
        QVERIFY(!logged(token.left(16).toStdString()));
        QCOMPARE(done, 0);
        QCOMPARE(switches().serverversion, std::string("3.7"));
    }

    // The notices carry only one of the English keys. Both notices stay empty, while the version
    // in the same fetch still raises the update flag. Unlike a non-JSON notice body, a well-formed
    // reply with missing keys does not block the version.
    void noticesWithoutTheKeysStayEmpty() {
        server_->setJson("/api/version", versionBody("3.8"));
        server_->setJson("/api/notificaiton", "{\"data\":{\"attributes\":{\"emergencyen\":\"x\"}}}");
        int done = 0;
        fetchServerVersion(nullptr, [&] { ++done; });
        QVERIFY(server_->waitForRequests(2));
        QTest::qWait(50);
        QVERIFY(switches().updateavailable);
        QVERIFY(switches().emergencynotice.empty() && switches().noticehistory.empty());
    }

    void hitCounterSendsOneRequest() {
        server_->setJson("/hit/calc.example/windowscounter", "{\"count\":7}");
        sendHitCounter(nullptr);
        QVERIFY(server_->waitForRequests(1));
        // The pause lets a second request show up if one were sent. The count must stay at 1.
        QTest::qWait(30);
        QCOMPARE(server_->requests().size(), 1);
        QCOMPARE(server_->requests()[0].method, QByteArray("GET"));
        QCOMPARE(server_->requests()[0].path, QStringLiteral("/hit/calc.example/windowscounter"));
    }

    // Empty addresses send nothing. A hit counter address without the site's host name sends
    // nothing either, because the counter path needs that name.
    void emptyAddressesSendNothing() {
        useSettings("", "", "");
        int done = 0;
        fetchServerVersion(nullptr, [&] { ++done; });
        sendHitCounter(nullptr);
        useSettings("", server_->baseUrl(), "");  // a counter without the site's host name
        sendHitCounter(nullptr);
        QTest::qWait(100);
        QCOMPARE(server_->requests().size(), 0);
        QCOMPARE(done, 0);
        QCOMPARE(switches().serverversion, std::string("3.7"));
    }
};

QTEST_MAIN(TestServerStatus)
#include "test_server_status.moc"
