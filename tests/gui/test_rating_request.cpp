// The rating request against a local stand-in for the rating service: what is sent, and when
// the damage card may open.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "components/rating_request.h"
#include "support/fake_http_server.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/delays.h"
#include "utils/logging.h"
#include "variables/switches.h"

class TestRatingRequest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<FakeHttpServer> server_;

    void useService(const QString& base) {
        useSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                        {{QStringLiteral("hosts/rating_service"), base}});
    }

  private slots:
    void initTestCase() {
        delays() = Delays::shortened();
        logger().setSink([](std::string_view) {});
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() {
        resetProgramState();
        server_ = std::make_unique<FakeHttpServer>();
        useService(server_->baseUrl());
    }
    void cleanup() { server_.reset(); }

    void replies_data() {
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("allpt");
        QTest::newRow("200") << 200
                             << QByteArray(R"({"result":"SS","allpt":87.5,"stat1pt":1,"stat2pt":2,)"
                                           R"("stat3pt":3,"stat4pt":4,"stat5pt":5})")
                             << true << "SS"
                             << "88";
        QTest::newRow("404") << 404 << QByteArray() << true << "-"
                             << "0";
        QTest::newRow("500") << 500 << QByteArray("{}") << true << "-"
                             << "0";
        QTest::newRow("malformed") << 200 << QByteArray(R"({"result":)") << false << "SSS"
                                   << "999";
        QTest::newRow("dropped") << 0 << QByteArray() << false << "SSS"
                                 << "999";
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        FakeHttpServer::Reply r;
        r.status = status ? status : 200;
        r.body = body;
        r.drop = status == 0;
        server_->setReply(QStringLiteral("/"), r);
        QObject context;
        int opened = 0;
        fetchstat(&context, [&] { ++opened; });
        QCOMPARE(opened, 0);  // only after the reply
        QVERIFY(server_->waitForRequests(1));
        QTest::qWait(150);
        const auto& req = server_->requests().first();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.path, QStringLiteral("/"));
        QCOMPARE(req.query.queryItems().size(), 116);
        QCOMPARE(req.query.queryItemValue(QStringLiteral("cid")), QStringLiteral("10000037"));
        QCOMPARE(req.query.queryItemValue(QStringLiteral("stat5def")), QStringLiteral("0.0"));
        QCOMPARE(req.body, QByteArray());
        QFETCH(bool, opens);
        QCOMPARE(opened, opens ? 1 : 0);
        QTEST(QString::fromStdString(switches().ratingresult), "result");
        QTEST(QString::fromStdString(switches().ratingallpt), "allpt");
    }

    void unconfiguredServiceOpensWithTheFallback() {
        useService(QString());
        int opened = 0;
        QObject context;
        fetchstat(&context, [&] { ++opened; });
        QCOMPARE(opened, 1);
        QCOMPARE(switches().ratingresult, std::string("-"));
        QCOMPARE(switches().ratingallpt, std::string("0"));
        QTest::qWait(50);
        QVERIFY(server_->requests().isEmpty());
    }
};

QTEST_MAIN(TestRatingRequest)
#include "test_rating_request.moc"
