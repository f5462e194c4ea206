// The rating request against a local stand-in for the rating service: what is sent, and when
// the damage card may open, and what reaches the log.
#include <algorithm>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "components/rating_request.h"
#include "gui/snack_bar.h"
#include "support/fake_http_server.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "utils/translator.h"
#include "variables/switches.h"

namespace {
// 256 hexadecimal digits without repeats, like an installation's token.
QByteArray secretToken() {
    // Joins the hex SHA-256 digests of the four single bytes 'a' to 'd': 4 × 64 = 256 digits. It
    // returns the same value on every call, so the data rows and the settings file hold the same
    // token.
    QByteArray t;
    for (char seed = 'a'; seed < 'e'; ++seed)
        t += QCryptographicHash::hash(QByteArray(1, seed), QCryptographicHash::Sha256).toHex();
    return t;
}
}  // namespace

// Each test gets a new local server and a settings file in a temporary folder that points the
// rating service at it.
class TestRatingRequest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<FakeHttpServer> server_;

    void useService(const QString& base) {
        // Writes a settings file holding only the service's base address. An empty base leaves the
        // service unconfigured.
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/rating_service"), base}});
    }

  private slots:
    void initTestCase() {
        // Shortened delays keep timeouts fast. init sets them again because noAnswerInTime lowers
        // httpTransferTimeoutMs.
        delays() = Delays::shortened();
        // Log lines are discarded unless a test installs its own collecting sink.
        logger().setSink([](std::string_view) {});
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() {
        delays() = Delays::shortened();
        Translator::instance().setLocale("en");
        resetProgramState();
        server_ = std::make_unique<FakeHttpServer>();
        useService(server_->baseUrl());
    }
    void cleanup() { server_.reset(); }

    void replies_data() {
        // Each row lists status, body, whether the damage card opens, and the expected result and
        // total score. With status 0 the server drops the connection instead of answering.
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("allpt");
        // A graded reply fills both switches. Its total of 87.5 is stored as "88".
        QTest::newRow("200") << 200
                             << QByteArray(R"({"result":"SS","allpt":87.5,"stat1pt":1,"stat2pt":2,)"
                                           R"("stat3pt":3,"stat4pt":4,"stat5pt":5})")
                             << true << "SS"
                             << "88";
        // An error status still opens the card, with "-" and "0" as the grades.
        QTest::newRow("404") << 404 << QByteArray() << true << "-"
                             << "0";
        QTest::newRow("500") << 500 << QByteArray("{}") << true << "-"
                             << "0";
        // A body cut off mid-object, like a dropped connection, opens nothing and leaves the reset
        // values "SSS" and "999" in place.
        QTest::newRow("malformed") << 200 << QByteArray(R"({"result":)") << false << "SSS"
                                   << "999";
        QTest::newRow("dropped") << 0 << QByteArray() << false << "SSS"
                                 << "999";
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeHttpServer::Reply r;
        // A dropped reply still needs a valid status for the server. The drop flag is what ends
        // the connection.
        r.status = status ? status : 200;
        r.body = body;
        r.drop = status == 0;
        server_->setReply(QStringLiteral("/"), r);
        std::vector<std::string> log;
        logger().setSink([&](std::string_view line) { log.emplace_back(line); });
        // Puts the discarding sink back when the test leaves, even on a failed QVERIFY. Otherwise
        // the logger would keep writing into the local vector after it is gone.
        struct Quiet {
            ~Quiet() {
                logger().setSink([](std::string_view) {});
            }
        } quiet;
        QObject context;
        int opened = 0;
        fetchstat(&context, [&] { ++opened; });
        // fetchstat only starts the request. The card can open only once the reply is handled.
        QCOMPARE(opened, 0);  // only after the reply
        QVERIFY(server_->waitForRequests(1));
        // The reply handled: the card may open, or why it may not is logged.
        const auto refused = [&log] {
            return std::any_of(log.begin(), log.end(), [](const std::string& l) {
                return l.find("artifact rating: ") != std::string::npos;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(opened > 0 || refused(), 10000);
        const auto& req = server_->requests().first();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, QStringLiteral("/"));
        // The build goes out as 116 query parameters on a GET to "/", with an empty body.
        QCOMPARE(req.query.queryItems().size(), 116);
        QCOMPARE(req.query.queryItemValue(QStringLiteral("cid")), QStringLiteral("10000037"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("stat5def")), QStringLiteral("0.0"));
        QCOMPARE(req.body, QByteArray());
        QFETCH(bool, opens);
        // The card opens at most once, and only for the rows that expect it.
        QCOMPARE(opened, opens ? 1 : 0);
        QTEST(QString::fromStdString(switches().ratingresult), "result");
        QTEST(QString::fromStdString(switches().ratingallpt), "allpt");
    }

    // The rating service never receives a secret, yet what it sends back is logged: a reply or
    // a failure that holds the token (an echo, a proxy's page) never brings it into the log. The
    // access code's letters are no secret of a reply: they come from nowhere the code does.
    void secretsInRepliesStayOutOfTheLog_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("encoding");  // the Content-Encoding header, when not empty
        QTest::addColumn<QString>("inLog");
        const QByteArray token = secretToken();
        // The token inside an error body is logged as "[secret]" while the rest of the body is
        // kept.
        QTest::newRow("a reply holding the token")
            << 500 << "{\"error\":\"denied for Bearer " + token + "\"}" << QByteArray()
            << "{\"error\":\"denied for Bearer [secret]\"}";
        // The access code's letters in a graded reply are logged as they are. They came from the
        // reply, not from the stored code.
        QTest::newRow("a graded reply holding the access code's letters")
            << 200
            << QByteArray(R"({"result":"SS","allpt":1,"stat1pt":1,"stat2pt":2,"stat3pt":3,)"
                          R"("stat4pt":4,"stat5pt":5,"note":"qzx"})")
            << QByteArray() << R"("stat5pt":5,"note":"qzx"})";
        // The token is sent in the Content-Encoding header. The failure line names the encoding
        // with the token masked the same way.
        QTest::newRow("a failure naming the token")
            << 200 << QByteArray("{}") << "x-" + token << "the reply is encoded (x-[secret])";
    }
    void secretsInRepliesStayOutOfTheLog() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, encoding);
        QFETCH(QString, inLog);
        // These settings hold both secrets, so the code that writes the log has the token and
        // access code it must keep out.
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/rating_service"), server_->baseUrl()},
                         {QStringLiteral("secrets/content_token"), QString(secretToken())},
                         {QStringLiteral("secrets/access_code"), QStringLiteral("qzx")}});
        FakeHttpServer::Reply r;
        r.status = status;
        r.body = body;
        // The header is added only when the row gives an encoding.
        if (!encoding.isEmpty()) r.headers = {{"Content-Encoding", encoding}};
        server_->setReply(QStringLiteral("/"), r);
        std::vector<std::string> log;
        logger().setSink([&](std::string_view line) { log.emplace_back(line); });
        QObject context;
        fetchstat(&context, {});
        QVERIFY(server_->waitForRequests(1));
        const auto logged = [&](const QByteArray& text) {
            return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
                // Matching ignores case, so a token written in upper-case hex is still caught.
                return QByteArray::fromStdString(l).toLower().contains(text.toLower());
            });
        };
        QTRY_VERIFY(logged(inLog.toUtf8()));
        logger().setSink([](std::string_view) {});
        const QByteArray token = secretToken();
        // Slides a 16-character window over the token, 256 − 16 + 1 = 241 windows, so even a
        // partial copy of the token in any line fails the test.
        for (qsizetype i = 0; i + 16 <= token.size(); ++i) QVERIFY(!logged(token.mid(i, 16)));
    }

    // The address of the request is logged, with the build it asks about, but a name and
    // password written into the service's address stay out of the log.
    void passwordInTheAddressStaysOutOfTheLog() {
        QUrl base(server_->baseUrl());
        base.setUserName(QStringLiteral("rater"));
        base.setPassword(QStringLiteral("pa55word"));
        useService(base.toString());
        // An empty JSON object is enough here. Only the logged address is checked.
        server_->setJson(QStringLiteral("/"), "{}");
        std::vector<std::string> log;
        logger().setSink([&](std::string_view line) { log.emplace_back(line); });
        QObject context;
        fetchstat(&context, {});
        QVERIFY(server_->waitForRequests(1));
        // The address line is the one naming the local host with a '?', which means it carries the
        // query of the build.
        QTRY_VERIFY(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("127.0.0.1") != std::string::npos && l.find('?') != std::string::npos;
        }));
        logger().setSink([](std::string_view) {});
        // Every line is checked, not only the address line, for both the user name and the
        // password.
        for (const std::string& line : log) {
            QVERIFY2(line.find("pa55word") == std::string::npos, line.c_str());
            QVERIFY2(line.find("rater") == std::string::npos, line.c_str());
        }
    }

    // A service that does not answer in time: no grades and no card, as without a reply, but the
    // window says why nothing opened, in the interface language.
    void noAnswerInTime_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << "en"
                            << "Error: The artifact rating service did not answer in time; please "
                               "try again later";
        QTest::newRow("zh_CN") << "zh_CN"
                               << QStringLiteral("错误：圣遗物评分服务未能及时响应，请稍后再试");
        QTest::newRow("ja") << "ja"
                            << QStringLiteral("エラー：聖遺物評価サービスから時間内に応答がありません"
                                              "でした。しばらくしてからもう一度お試しください");
    }
    void noAnswerInTime() {
        QFETCH(QString, locale);
        QVERIFY(Translator::instance().setLocale(locale));
        // The transfer timeout of 300 ms runs out well before the reply's 3000 ms delay.
        delays().httpTransferTimeoutMs = 300;
        FakeHttpServer::Reply late;
        late.body = R"({"result":"SS","allpt":1,"stat1pt":1,"stat2pt":2,"stat3pt":3,)"
                    R"("stat4pt":4,"stat5pt":5})";
        late.delayMs = 3000;
        server_->setReply(QStringLiteral("/"), late);
        QWidget window;
        // The snack bar sits in the same window as the menu the request is started from. That is
        // where the timeout message must appear.
        auto* bar = new SnackBar(&window);
        auto* menu = new QWidget(&window);  // the speed-dial menu the request starts from
        int opened = 0;
        fetchstat(menu, [&] { ++opened; });
        QVERIFY(server_->waitForRequests(1));
        // The error bar has a close action and the text of the chosen language.
        QTRY_VERIFY_WITH_TIMEOUT(bar->isShowing(), 10000);
        QCOMPARE(bar->kind(), SnackKind::error);
        QVERIFY(bar->hasCloseAction());
        QTEST(bar->text(), "message");
        QCOMPARE(opened, 0);
        // A timeout leaves the reset grades unchanged, as a dropped connection does.
        QCOMPARE(switches().ratingresult, std::string("SSS"));
        QCOMPARE(switches().ratingallpt, std::string("999"));
    }

    void unconfiguredServiceOpensWithTheFallback() {
        // With no service address, fetchstat opens the card straight away with "-" and "0" and
        // sends nothing.
        useService(QString());
        int opened = 0;
        QObject context;
        fetchstat(&context, [&] { ++opened; });
        QCOMPARE(opened, 1);
        QCOMPARE(switches().ratingresult, std::string("-"));
        QCOMPARE(switches().ratingallpt, std::string("0"));
        // Waits briefly so any stray request would have reached the server before the check.
        QTest::qWait(50);
        QVERIFY(server_->requests().isEmpty());
    }
};

QTEST_MAIN(TestRatingRequest)
#include "test_rating_request.moc"
