// The services every screen uses: preferences, installation settings, the HTTP client against
// a local fake server, and the URL opener.
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/http_client.h"
#include "gui/url_opener.h"
#include "support/fake_http_server.h"
#include "support/recording_url_opener.h"
#include "utils/delays.h"
#include "utils/installation_settings.h"
#include "utils/preferences.h"

namespace {
// Waits for the client's callback and returns the reply.
struct ReplyCatcher {
    // Set by the callback. wait() polls this flag.
    bool done = false;
    HttpReply reply;
    // The lambda captures this, so the catcher must outlive the request. Each test waits on it
    // before returning.
    HttpClient::Callback callback() {
        return [this](const HttpReply& r) {
            done = true;
            reply = r;
        };
    }
    // Spins the event loop until the callback has run, or gives up after ms milliseconds and
    // returns false.
    bool wait(int ms = 5000) {
        return QTest::qWaitFor([this] { return done; }, ms);
    }
};

// A reply as the network layer hands it over once finished without an error: a status, an
// announced length and the body it got.
class FinishedReply : public QNetworkReply {
  public:
    // Builds a reply that is already finished and open for reading, so readFinished can be handed
    // a cut body without any network. Content-Length is set only when announced holds a value,
    // which models a server that announces no length.
    FinishedReply(int status, QVariant announced, QByteArray body) : body_(std::move(body)) {
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        if (announced.isValid()) setHeader(QNetworkRequest::ContentLengthHeader, announced);
        open(QIODevice::ReadOnly);
        setFinished(true);
    }
    // Nothing is in flight, so there is nothing to abort.
    void abort() override {}
    // QIODevice may already hold bytes it read ahead from readData in its own buffer, so those are
    // added to the body bytes not yet handed out.
    qint64 bytesAvailable() const override {
        return body_.size() - read_ + QIODevice::bytesAvailable();
    }

  protected:
    // Copies at most max bytes from the current offset. Once the body is used up it returns 0,
    // which QIODevice reads as no more data.
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min(max, qint64(body_.size()) - read_);
        std::memcpy(data, body_.constData() + read_, size_t(n));
        read_ += n;
        return n;
    }

  private:
    QByteArray body_;
    // Offset of the next body byte to hand out.
    qint64 read_ = 0;
};
}  // namespace

// Lets HttpFailure be a QTest data column.
Q_DECLARE_METATYPE(HttpFailure)

class TestServices : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The same file is used by every test in this object, so each test writes the keys it reads
    // back.
    QString prefsFile() const { return dir_.filePath(QStringLiteral("prefs.ini")); }

  private slots:
    // Some tests shorten httpTransferTimeoutMs, so the delays are reset before every test.
    void init() { delays() = Delays::shortened(); }

    // The inner block closes the first store before reopening, so the second one must read the
    // values back from the file. JSON text, commas and brackets have to survive unchanged.
    void preferencesKeepValuesAcrossReopening() {
        {
            Preferences p(prefsFile());
            p.setText("savedstate", R"({"character":"10000037","weapon":"15502","level":80})");
            p.setInteger("selectedThemeId", 3);
            p.setText("locale", "zh_CN");
            p.setText("savedstate.rejected", "not, a [build]");
        }
        Preferences p(prefsFile());
        QCOMPARE(p.text("savedstate").value_or(""),
                 QStringLiteral(R"({"character":"10000037","weapon":"15502","level":80})"));
        QCOMPARE(p.integer("selectedThemeId").value_or(-1), 3);
        QCOMPARE(p.text("locale").value_or(""), QStringLiteral("zh_CN"));
        QCOMPARE(p.text("savedstate.rejected").value_or(""), QStringLiteral("not, a [build]"));
        // An absent key gives an empty optional, not an empty text.
        QVERIFY(!p.text("uid").has_value());
        QVERIFY(!p.textList("items").has_value());
        p.setText("uid", "abc");
        // Text that is not a whole number gives no integer rather than 0.
        QVERIFY(!p.integer("uid").has_value());  // not a whole number
        p.remove("uid");
        QVERIFY(!p.contains("uid"));
    }

    // Saved builds are JSON texts full of commas and quotes; the INI format writes a one-entry
    // list like a plain text, so both sizes must come back as lists of the same texts.
    void textLists_data() {
        // Rows cover one and two entries, a plain entry with a comma, escapes with a line break,
        // and the empty list.
        QTest::addColumn<QStringList>("list");
        const QString build = QStringLiteral(
            "{\"character\":\"10000037\",\"weapon\":\"15502\",\"atk\":[1, 2.0],\"n\":\"a\\\"b\"}");
        QTest::newRow("one entry") << QStringList{build};
        QTest::newRow("two entries")
            << QStringList{build, QStringLiteral(R"({"character":"diy","name":"自定义, 角色"})")};
        QTest::newRow("one plain entry with a comma") << QStringList{QStringLiteral("a, b")};
        QTest::newRow("backslash and line break")
            << QStringList{QStringLiteral("C:\\x\n{y}"), QStringLiteral("@at")};
        QTest::newRow("empty list") << QStringList{};
    }
    void textLists() {
        QFETCH(QStringList, list);
        {
            Preferences p(prefsFile());
            p.setTextList("items", list);
        }
        Preferences p(prefsFile());
        // The "absent" fallback tells a missing list apart from an empty one. The empty row must
        // come back as a present, empty list.
        QCOMPARE(p.textList("items").value_or(QStringList{"absent"}), list);
    }

    // A damaged file hides nothing that can be read: a section line cut short would file every
    // later key under it, an entry the INI reader cannot decode would turn the whole list into
    // one empty text. What is read survives the next write.
    void damagedFileHidesNothing() {
        // The file holds a section line cut to "[Gener" and a list whose first entry is
        // undecodable, followed by a normal key. The checks expect the cut section not to swallow
        // items and locale, and the list to keep its two decodable entries.
        const QString path = dir_.filePath(QStringLiteral("damaged.ini"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(
                "[General]\nsavedstate=\"{\\\"level\\\":80}\"\n[Gener\nitems=@Variant(garbage), "
                "\"{\\\"n\\\":1}\", \"{\\\"n\\\":2}\"\nlocale=ja\n");
        }
        Preferences p(path);
        QCOMPARE(p.text("savedstate"), std::optional<QString>(R"({"level":80})"));
        QCOMPARE(p.text("locale"), std::optional<QString>("ja"));
        QCOMPARE(p.textList("items"),
                 std::optional<QStringList>(QStringList{R"({"n":1})", R"({"n":2})"}));
        // An empty text returned from a setter means the write succeeded.
        QVERIFY(p.setText("uid", "800123456").isEmpty());
        // A fresh reader shows that the write kept everything read from the damaged file,
        // alongside the new uid.
        const Preferences again(path);
        QCOMPARE(again.text("locale"), std::optional<QString>("ja"));
        QCOMPARE(again.textList("items"), p.textList("items"));
        QCOMPARE(again.text("uid"), std::optional<QString>("800123456"));
    }

    // Each change is in the file at once, without waiting for the store to be closed.
    void changesAreWrittenAtOnce() {
        const QString path = dir_.filePath(QStringLiteral("at_once.ini"));
        Preferences p(path);
        QVERIFY(p.setText("savedstate", "{}").isEmpty());
        QVERIFY(p.setInteger("selectedThemeId", 4).isEmpty());
        // A second store opened while the first is still alive already sees the values, so each
        // setter reaches the file by itself.
        const Preferences reader(path);
        QCOMPARE(reader.text("savedstate"), std::optional<QString>("{}"));
        QCOMPARE(reader.integer("selectedThemeId"), std::optional<int>(4));
        QVERIFY(p.remove("savedstate").isEmpty());
        QVERIFY(!Preferences(path).contains("savedstate"));
    }

    // The shipped file lists all 19 keys, each with an empty value, so a fresh checkout contacts
    // no service and holds no secret.
    void shippedSettingsFileIsEmpty() {
        const QString path = QStringLiteral(VEXMORA_SOURCE_DIR "/vexmora.ini");
        const InstallationSettings s(path);
        // Read raw, bypassing InstallationSettings, so the test checks that each key is present in
        // the file and not merely that the accessors return empty text.
        const QSettings raw(path, QSettings::IniFormat);
        const QStringList keys = raw.allKeys();
        for (const char* key :
             {"hosts/content_server", "hosts/profile_service", "hosts/profile_mirror",
              "hosts/rating_service", "hosts/hit_counter", "hosts/image_host_china",
              "hosts/image_host_international", "sites/site_host_name", "sites/site_home",
              "sites/site_build_page", "sites/sibling_tool_site", "sites/toolbox_wiki_home",
              "sites/toolbox_wiki_api", "sites/toolbox_wish_home", "sites/toolbox_wish_name",
              "sites/toolbox_statistics_home", "sites/toolbox_statistics_static",
              "secrets/content_token", "secrets/access_code"}) {
            QVERIFY2(keys.contains(QLatin1String(key)), key);
            QVERIFY2(raw.value(QLatin1String(key)).toString().isEmpty(), key);
        }
        QVERIFY(s.contentServer().isEmpty() && s.accessCode().isEmpty() &&
                s.contentToken().isEmpty());
    }

    void settingsFileFromEnvironment() {
        const QString path = dir_.filePath(QStringLiteral("other.ini"));
        {
            QSettings w(path, QSettings::IniFormat);
            w.setValue("hosts/content_server", "https://content.example:8443/base");
            w.setValue("hosts/image_host_china", "https://img.example.cn/");
            w.setValue("sites/site_build_page", "https://site.example/build.html?id=");
            w.setValue("secrets/access_code", "abc");
            w.setValue("sites/toolbox_one", "https://tool.example/");
        }
        // The environment variable names the settings file instead of the default. It stays set
        // for the whole process until it is unset below.
        qputenv("VEXMORA_CONFIG", path.toUtf8());
        QCOMPARE(InstallationSettings::defaultFilePath(), path);
        const InstallationSettings s(InstallationSettings::defaultFilePath());
        QCOMPARE(s.contentServer(), QStringLiteral("https://content.example:8443/base"));
        QCOMPARE(s.imageHostChina(), QStringLiteral("https://img.example.cn/"));
        QCOMPARE(s.siteBuildPage(), QStringLiteral("https://site.example/build.html?id="));
        QCOMPARE(s.accessCode(), QStringLiteral("abc"));
        // A key without its own accessor is still readable through value().
        QCOMPARE(s.value("sites/toolbox_one"), QStringLiteral("https://tool.example/"));
        QVERIFY(s.profileService().isEmpty());

        qunsetenv("VEXMORA_CONFIG");
        // Without the variable, the default is vexmora.ini beside the executable.
        QCOMPARE(InstallationSettings::defaultFilePath(),
                 QDir(QCoreApplication::applicationDirPath()).filePath("vexmora.ini"));
        // A file that does not exist gives empty values instead of failing.
        const InstallationSettings missing(dir_.filePath("nowhere.ini"));
        QVERIFY(missing.contentServer().isEmpty() &&
                missing.value("hosts/content_server").isEmpty());
    }

    // The rows expect exactly one slash between base and path, whether the base ends in one or the
    // path starts without one. The base's own path is kept, and an empty or whitespace-only base
    // gives an empty URL.
    void join_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "https://h.example"
                               << "/api/version"
                               << "https://h.example/api/version";
        QTest::newRow("trailing slash") << "https://h.example/"
                                        << "/api/version"
                                        << "https://h.example/api/version";
        QTest::newRow("base path") << "https://h.example/x"
                                   << "/api/uid/1/"
                                   << "https://h.example/x/api/uid/1/";
        QTest::newRow("relative path") << "https://h.example"
                                       << "images/a.png"
                                       << "https://h.example/images/a.png";
        QTest::newRow("empty base") << ""
                                    << "/api/version"
                                    << "";
        QTest::newRow("blank base") << "  "
                                    << "/api/version"
                                    << "";
    }
    void join() {
        QFETCH(QString, base);
        QFETCH(QString, path);
        QTEST(HttpClient::join(base, path).toString(), "expected");
    }

    void getSendsWhatItShould() {
        FakeHttpServer server;
        server.setJson("/api/version", R"({"data":{"attributes":{"version":"3.8"}}})");
        ReplyCatcher c;
        QUrl url = HttpClient::join(server.baseUrl(), "/api/version");
        // The query is added after join. The fake server reports "x%20y" encoded unless it is
        // asked for the fully decoded form.
        url.setQuery("a=1&b=x%20y");
        // The header is sent with a lower-case name and read back below as "User-Agent", so the
        // lookup expects the name to match regardless of case.
        QVERIFY(HttpClient::instance().get(url, {{"user-agent", "Vexmora/3.7"}}, nullptr,
                                           c.callback()));
        QVERIFY(c.wait());
        QCOMPARE(c.reply.status, 200);
        QCOMPARE(c.reply.body, QByteArray(R"({"data":{"attributes":{"version":"3.8"}}})"));
        QVERIFY(c.reply.error.isEmpty());
        QCOMPARE(server.requests().size(), 1);
        const auto& r = server.requests().first();
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.path, QStringLiteral("/api/version"));
        QCOMPARE(r.query.queryItemValue("a"), QStringLiteral("1"));
        QCOMPARE(r.query.queryItemValue("b", QUrl::FullyDecoded), QStringLiteral("x y"));
        QCOMPARE(r.header("User-Agent"), QByteArray("Vexmora/3.7"));
    }

    void postSendsBodyAndHeaders() {
        FakeHttpServer server;
        server.setJson("/api/dbuilds/", R"({"data":{"id":42}})");
        ReplyCatcher c;
        // The body holds escaped JSON inside JSON and must arrive byte for byte.
        const QByteArray body =
            "{\"data\":{\"character\":\"10000037\",\"buildinfo\":\"{\\\"a\\\":1}\"}}";
        QVERIFY(HttpClient::instance().post(
            HttpClient::join(server.baseUrl(), "/api/dbuilds/"), body,
            {{"content-type", "application/json; charset=UTF-8"}, {"Authorization", "Bearer 00ff"}},
            nullptr, c.callback()));
        QVERIFY(c.wait());
        QCOMPARE(c.reply.status, 200);
        const auto& r = server.requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.body, body);
        QCOMPARE(r.header("content-type"), QByteArray("application/json; charset=UTF-8"));
        QCOMPARE(r.header("authorization"), QByteArray("Bearer 00ff"));
    }

    // Statuses such as 404 and 500 still count as a reply with their body, and a malformed body is
    // passed on as it came. Only a drop or a timeout gives status 0, an empty body and a failure
    // kind.
    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<int>("expectedStatus");
        QTest::addColumn<QByteArray>("expectedBody");
        QTest::addColumn<HttpFailure>("failure");
        const auto none = HttpFailure::none;
        QTest::newRow("404 keeps its body")
            << 404 << QByteArray("missing") << 0 << false << 404 << QByteArray("missing") << none;
        QTest::newRow("500") << 500 << QByteArray("{}") << 0 << false << 500 << QByteArray("{}")
                             << none;
        QTest::newRow("malformed body arrives as is")
            << 200 << QByteArray("{not json") << 0 << false << 200 << QByteArray("{not json")
            << none;
        QTest::newRow("dropped connection")
            << 200 << QByteArray("x") << 0 << true << 0 << QByteArray() << HttpFailure::dropped;
        QTest::newRow("slow but in time")
            << 200 << QByteArray("late") << 100 << false << 200 << QByteArray("late") << none;
        QTest::newRow("past the transfer timeout") << 200 << QByteArray("too late") << 1500 << false
                                                   << 0 << QByteArray() << HttpFailure::timedOut;
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        QFETCH(bool, drop);
        // With a 400 ms timeout, the 100 ms row still arrives in time and the 1500 ms row times
        // out quickly.
        delays().httpTransferTimeoutMs = 400;
        FakeHttpServer server;
        FakeHttpServer::Reply reply;
        reply.status = status;
        reply.body = body;
        reply.delayMs = delayMs;
        reply.drop = drop;
        server.setReply("/x", reply);
        ReplyCatcher c;
        QVERIFY(HttpClient::instance().get(HttpClient::join(server.baseUrl(), "/x"), {}, nullptr,
                                           c.callback()));
        QVERIFY(c.wait());
        QTEST(c.reply.status, "expectedStatus");
        QTEST(c.reply.body, "expectedBody");
        QTEST(c.reply.failure, "failure");
        // In every row the reply counts as received exactly when its error text is empty.
        QCOMPARE(c.reply.received(), c.reply.error.isEmpty());
    }

    // Real faults of the connection, each sorted into the kind the player is told about: where
    // nothing listens, or where a secure handshake meets a server that answers in plain HTTP,
    // no conversation took place ("could not be reached"); a server that closes before its
    // status line, or answers in another protocol (which the network layer reads the same way),
    // broke off the connection. None of them is a reply, whatever bytes came.
    void connectionFaultsByKind_data() {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QByteArray>("greeting");  // sent as a connection opens, then the close
        QTest::addColumn<HttpFailure>("failure");
        QTest::newRow("nothing listens")
            << "http" << false << QByteArray() << HttpFailure::unreachable;
        QTest::newRow("https to a plain HTTP server")
            << "https" << true
            << QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n")
            << HttpFailure::unreachable;
        QTest::newRow("closed before the status line")
            << "http" << true << QByteArray() << HttpFailure::dropped;
        QTest::newRow("another protocol")
            << "http" << true << QByteArray("SSH-2.0-OpenSSH_9.6\r\n") << HttpFailure::dropped;
    }
    void connectionFaultsByKind() {
        QFETCH(QString, scheme);
        QFETCH(bool, listening);
        QFETCH(QByteArray, greeting);
        FakeHttpServer server;
        // The greeting bytes are written as soon as a connection opens, and then the connection is
        // closed.
        server.setGreeting(greeting);
        FakeHttpServer::Reply drop;
        drop.drop = true;
        server.setReply("/x", drop);
        // The closed-port base has nothing listening, which gives the "nothing listens" row its
        // refused connection.
        QUrl base(listening ? server.baseUrl() : FakeHttpServer::closedPortBaseUrl());
        // The scheme is swapped, so the https row opens a secure handshake against the plain
        // server.
        base.setScheme(scheme);
        ReplyCatcher c;
        QVERIFY(HttpClient::instance().get(HttpClient::join(base.toString(), "/x"), {}, nullptr,
                                           c.callback()));
        QVERIFY(c.wait());
        QVERIFY(!c.reply.received());
        QCOMPARE(c.reply.status, 0);
        QVERIFY(c.reply.body.isEmpty());
        QVERIFY(!c.reply.error.isEmpty());
        QTEST(c.reply.failure, "failure");
    }

    // A fresh Delays holds the real default, so values shortened by other tests do not reach this
    // check.
    void theTransferTimeoutIsThirtySeconds() { QCOMPARE(Delays{}.httpTransferTimeoutMs, 30'000); }

    // A reply that does not arrive whole is a failure, never a 200 with part of a body: the
    // connection dropped during the body, a body that does not decompress, a server that keeps
    // the request alive with a byte now and then past the total deadline.
    void incompleteRepliesAreFailures_data() {
        // A dropAfter of -1 is used in the rows that are not cut by a drop.
        QTest::addColumn<int>("dropAfter");
        QTest::addColumn<int>("dripMs");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<HttpFailure>("failure");
        QTest::newRow("dropped after 3 body bytes")
            << 3 << 0 << QByteArray() << HttpFailure::dropped;
        QTest::newRow("dropped before the body") << 0 << 0 << QByteArray() << HttpFailure::dropped;
        // The client asks for plain bodies and decodes none: a compressed one is not read as
        // an empty or cut body.
        QTest::newRow("gzip although not asked for")
            << -1 << 0 << QByteArray("gzip") << HttpFailure::unreadable;
        QTest::newRow("deflate although not asked for")
            << -1 << 0 << QByteArray("deflate") << HttpFailure::unreadable;
        QTest::newRow("a byte every 20 ms past the deadline")
            << -1 << 20 << QByteArray() << HttpFailure::timedOut;
    }
    void incompleteRepliesAreFailures() {
        QFETCH(int, dropAfter);
        QFETCH(int, dripMs);
        QFETCH(QByteArray, encoding);
        // Only the dripped reply is cut by the deadline; the others end by themselves, whenever
        // a busy machine lets the client see it.
        delays().httpTransferTimeoutMs = dripMs > 0 ? 500 : 10'000;
        FakeHttpServer server;
        FakeHttpServer::Reply reply;
        // Dripped, the body would take seconds to arrive whole.
        reply.body = QByteArray(R"({"data":{"id":1234,"attributes":{"text":"complete"}}})") +
                     QByteArray(200, ' ');
        reply.dropAfterBodyBytes = dropAfter;
        reply.dripIntervalMs = dripMs;
        // The header announces an encoding that the plain body does not actually have.
        if (!encoding.isEmpty()) reply.headers = {{"Content-Encoding", encoding}};
        server.setReply("/x", reply);
        QElapsedTimer clock;
        clock.start();
        ReplyCatcher c;
        QVERIFY(HttpClient::instance().get(HttpClient::join(server.baseUrl(), "/x"), {}, nullptr,
                                           c.callback()));
        QVERIFY(c.wait());
        QVERIFY(!c.reply.received());
        QCOMPARE(c.reply.status, 0);
        QVERIFY(c.reply.body.isEmpty());
        QVERIFY(!c.reply.error.isEmpty());
        QTEST(c.reply.failure, "failure");
        // The deadline is total, not idle time: the reply ends long before its body would.
        if (dripMs > 0)
            QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }

    // When the peer closes the connection during the body, the network layer can end the reply
    // without an error, as if the body were complete; only its announced length tells.
    void aBodyShorterThanAnnouncedIsNoReply_data() {
        // With 10 bytes announced, the 3-byte and empty bodies are short and count as dropped.
        // "{\"a\":1234}" is exactly 10 bytes and counts as whole. With no length announced,
        // whatever came is taken as the body.
        QTest::addColumn<QVariant>("announced");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("received");
        QTest::newRow("cut after 3 of 10 bytes") << QVariant(10) << QByteArray("{\"a") << false;
        QTest::newRow("nothing of 10 bytes") << QVariant(10) << QByteArray() << false;
        QTest::newRow("whole") << QVariant(10) << QByteArray("{\"a\":1234}") << true;
        QTest::newRow("no length announced") << QVariant() << QByteArray("{\"a") << true;
    }
    void aBodyShorterThanAnnouncedIsNoReply() {
        QFETCH(QVariant, announced);
        QFETCH(QByteArray, body);
        QFETCH(bool, received);
        FinishedReply reply(200, announced, body);
        const HttpReply r = HttpClient::readFinished(&reply, 1000);
        QCOMPARE(r.received(), received);
        QCOMPARE(r.body, received ? body : QByteArray());
        QCOMPARE(r.error.isEmpty(), received);
        QCOMPARE(r.failure, received ? HttpFailure::none : HttpFailure::dropped);
    }

    // A request that carries a credential follows no redirect: the credential would go on to the
    // other address. Other requests follow one.
    void redirects_data() {
        QTest::addColumn<bool>("authorised");
        QTest::newRow("with a token") << true;
        QTest::newRow("without") << false;
    }
    void redirects() {
        QFETCH(bool, authorised);
        FakeHttpServer elsewhere;
        elsewhere.setJson("/y", "{}");
        FakeHttpServer server;
        FakeHttpServer::Reply redirect;
        redirect.status = 302;
        redirect.headers = {
            {"Location", QStringLiteral("http://localhost:%1/y").arg(elsewhere.port()).toUtf8()}};
        server.setReply("/x", redirect);
        HttpClient::Headers headers;
        if (authorised)
            headers.append(std::pair<QByteArray, QByteArray>("Authorization", "Bearer secret"));
        ReplyCatcher c;
        QVERIFY(HttpClient::instance().get(HttpClient::join(server.baseUrl(), "/x"), headers,
                                           nullptr, c.callback()));
        QVERIFY(c.wait());
        // With a token the redirect is not followed, and the 302 itself is the reply. Without one,
        // the client follows it to /y and gets 200.
        QCOMPARE(c.reply.status, authorised ? 302 : 200);
        QCOMPARE(elsewhere.requests().size(), authorised ? 0 : 1);
        // Whenever the other server was reached, it must not have received an Authorization
        // header.
        for (const FakeHttpServer::Request& r : elsewhere.requests())
            QVERIFY(r.header("authorization").isEmpty());
    }

    // Each of these rows lacks an http or https scheme with a host. get and post must both refuse
    // it and return false.
    void noAddressSendsNothing_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("empty") << "";
        QTest::newRow("no scheme") << "127.0.0.1/x";
        QTest::newRow("file") << "file:///etc/hosts";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x";
        QTest::newRow("no host") << "https://";
    }
    void noAddressSendsNothing() {
        QFETCH(QString, url);
        bool called = false;
        QVERIFY(!HttpClient::instance().get(QUrl(url), {}, nullptr,
                                            [&](const HttpReply&) { called = true; }));
        QVERIFY(!HttpClient::instance().post(QUrl(url), "{}", {}, nullptr,
                                             [&](const HttpReply&) { called = true; }));
        // The pause lets any queued callback run before the check.
        QTest::qWait(20);
        QVERIFY(!called);
    }

    void aGoneContextGetsNoCallback() {
        FakeHttpServer server;
        FakeHttpServer::Reply slow;
        slow.delayMs = 100;
        server.setReply("/x", slow);
        bool called = false;
        // Allocated with new so that it can be deleted while the 100 ms reply is still pending.
        auto* context = new QObject;
        QVERIFY(HttpClient::instance().get(HttpClient::join(server.baseUrl(), "/x"), {}, context,
                                           [&](const HttpReply&) { called = true; }));
        delete context;
        // The request still reaches the server. It is only the callback that must be dropped with
        // its context, and the 250 ms wait outlasts the reply delay.
        QVERIFY(server.waitForRequests(1));
        QTest::qWait(250);
        QVERIFY(!called);
    }

    // Only http and https addresses with a host are handed to the opener.
    void urlOpener_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://site.example/build.html?id=42" << true;
        QTest::newRow("http") << "http://site.example/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "steam://run/1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("no host") << "https://" << false;
    }
    void urlOpener() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // A recording opener replaces the system one, and every URL it is asked to open is added
        // to seen. A rejected URL must never reach it.
        installUrlOpener(std::make_unique<RecordingUrlOpener>(&seen));
        QCOMPARE(openExternalUrl(QUrl(url)), opened);
        QCOMPARE(seen.size(), opened ? 1 : 0);
        if (opened) QCOMPARE(seen.first(), QUrl(url));
    }

    void systemOpenerNeverOpensInTests() {
        // Even a valid https address is not opened by the system opener while the tests run.
        QVERIFY(!SystemUrlOpener().open(QUrl("https://site.example/")));
    }
};

QTEST_MAIN(TestServices)
#include "test_services.moc"
