// The artifact rating request: the query the build makes, and the rating variables each kind
// of reply leaves behind.
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include "calculator/global_state.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/artifact_rating.h"
#include "utils/installation_settings.h"
#include "variables/switches.h"

namespace {
using Items = std::vector<std::pair<std::string, std::string>>;

// Returns a marker no query value has, so a missing key fails the comparison instead of passing as
// empty text.
std::string valueOf(const Items& items, const std::string& key) {
    for (const auto& [k, v] : items)
        if (k == key) return v;
    return "<absent>";
}

// The seven rating variables in the order result, allpt, stat1pt .. stat5pt, which is the order
// the replies table's "after" lists use.
std::array<std::string, 7> rating() {
    const Switches& s = switches();
    return {s.ratingresult,  s.ratingallpt,   s.ratingstat1pt, s.ratingstat2pt,
            s.ratingstat3pt, s.ratingstat4pt, s.ratingstat5pt};
}
}  // namespace

class TestArtifactRating : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

  private slots:
    // Resets the global state before each test, so every test starts from the default build:
    // character 10000037 and five-star pieces at level 20.
    void init() { resetProgramState(); }

    // 116 items are the character id and, for each of the five pieces, its star, level and main
    // stat followed by ten flag and value pairs: 1 + 5 × 23.
    void defaultBuildQuery() {
        const Items items = ratingQueryItems();
        QCOMPARE(items.size(), std::size_t(116));
        const Items head(items.begin(), items.begin() + 6);
        QCOMPARE(head, (Items{{"cid", "10000037"},
                              {"fstar", "5"},
                              {"flv", "20"},
                              {"artifact1mainstatcat", "hp"},
                              {"stat1atkpercentOn", "false"},
                              {"stat1atkpercent", "0.0"}}));
        QCOMPARE(items.back(), (std::pair<std::string, std::string>{"stat5def", "0.0"}));
        QCOMPARE(valueOf(items, "artifact2mainstatcat"), std::string("atk"));
        QCOMPARE(valueOf(items, "artifact3mainstatcat"), std::string("atkPercent"));
        QCOMPARE(valueOf(items, "artifact4mainstatcat"), std::string("cryoDmg"));
        QCOMPARE(valueOf(items, "artifact5mainstatcat"), std::string("crPercent"));
        QCOMPARE(valueOf(items, "cstar"), std::string("5"));
        QCOMPARE(valueOf(items, "glv"), std::string("20"));
        // The kinds in enumeration order, each flag before its value; no main-only kind.
        const char* kinds[] = {"atkpercent", "hppercent", "defpercent", "CRpercent", "CDpercent",
                               "EM",         "ERpercent", "hp",         "atk",       "def"};
        // The first piece's pairs start at index 4, after cid, fstar, flv and the main stat. The
        // ten pairs end at index 23, so index 24 begins the second piece with its star.
        for (int k = 0; k < 10; ++k) {
            QCOMPARE(items[std::size_t(4 + 2 * k)].first, std::string("stat1") + kinds[k] + "On");
            QCOMPARE(items[std::size_t(5 + 2 * k)].first, std::string("stat1") + kinds[k]);
        }
        QCOMPARE(items[24].first, std::string("pstar"));
    }

    // The sands is the third piece, so its settings appear as sstar, slv and artifact3mainstatcat.
    // A value set without its flag is sent as false and 0.0. Values go out with one decimal, so 16
    // reads "16.0".
    void subStatsInTheQuery() {
        GlobalState& gs = GlobalState::instance();
        gs.setCurrentCharacter("10000049");
        gs.setArtifactStar(ArtifactType::sands, 4);
        gs.setArtifactLevel(ArtifactType::sands, 16);
        gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::erPercent);
        gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::crPercent, 5.8);  // off
        gs.setArtifactAttrOn(ArtifactType::goblet, ArtifactAttr::em, true);
        gs.setArtifactAttrValue(ArtifactType::goblet, ArtifactAttr::em, 16);
        gs.setArtifactAttrOn(ArtifactType::circlet, ArtifactAttr::cdPercent, true);
        gs.setArtifactAttrValue(ArtifactType::circlet, ArtifactAttr::cdPercent, 7.8);
        const Items items = ratingQueryItems();
        QCOMPARE(valueOf(items, "cid"), std::string("10000049"));
        QCOMPARE(valueOf(items, "sstar"), std::string("4"));
        QCOMPARE(valueOf(items, "slv"), std::string("16"));
        QCOMPARE(valueOf(items, "artifact3mainstatcat"), std::string("erPercent"));
        QCOMPARE(valueOf(items, "stat1CRpercentOn"), std::string("false"));
        QCOMPARE(valueOf(items, "stat1CRpercent"), std::string("0.0"));
        QCOMPARE(valueOf(items, "stat4EMOn"), std::string("true"));
        QCOMPARE(valueOf(items, "stat4EM"), std::string("16.0"));
        QCOMPARE(valueOf(items, "stat5CDpercent"), std::string("7.8"));
    }

    // Each pass writes a settings file naming the rating host. An empty host gives an empty URL. A
    // set host gives its address with the same 116 items as the query, in the same order.
    void address() {
        const QString path = dir_.filePath(QStringLiteral("vexmora.ini"));
        for (const QString& base : {QStringLiteral("https://rate.example"), QString()}) {
            const QUrl url = ratingRequestUrl(InstallationSettings(
                writeSettingsFile(path, {{QStringLiteral("hosts/rating_service"), base}})));
            if (base.isEmpty()) {
                QVERIFY(url.isEmpty());
                continue;
            }
            QCOMPARE(url.scheme() + "://" + url.host() + url.path(),
                     QStringLiteral("https://rate.example/"));
            QVERIFY(url.query().startsWith(
                QLatin1String("cid=10000037&fstar=5&flv=20&artifact1mainstatcat=hp&"
                              "stat1atkpercentOn=false&stat1atkpercent=0.0&")));
            QCOMPARE(QUrlQuery(url).queryItems().size(), 116);
        }
    }

    // "before" is the state after the reset, which every failed reply must leave untouched. In the
    // 200 row, the scores come back rounded to whole numbers with halves away from zero: 87.5
    // gives 88, 10.49 gives 10, 2.5 gives 3 and -1.5 gives -2. Keys the rating does not use, such
    // as "extra", are ignored. A 500 status gives the fallback: result "-" and zero scores.
    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("after");  // result, allpt, stat1pt..stat5pt
        const QStringList before = {"SSS", "999", "0", "0", "0", "0", "0"};
        QTest::newRow("200") << 200
                             << QByteArray(
                                    R"({"result":"SS","allpt":87.5,"stat1pt":87,"stat2pt":10.49,)"
                                    R"("stat3pt":2.5,"stat4pt":0,"stat5pt":-1.5,"extra":1})")
                             << int(RatingOutcome::applied)
                             << QStringList{"SS", "88", "87", "10", "3", "0", "-2"};
        QTest::newRow("500") << 500 << QByteArray("oops") << int(RatingOutcome::fallback)
                             << QStringList{"-", "0", "0", "0", "0", "0", "0"};
        QTest::newRow("no reply") << 0 << QByteArray() << int(RatingOutcome::failed) << before;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << int(RatingOutcome::failed)
                                  << before;
        QTest::newRow("a list") << 200 << QByteArray("[]") << int(RatingOutcome::failed) << before;
        // A reply lacking any one of the seven keys, or holding a key of the wrong JSON type,
        // counts as failed, not partly applied.
        QTest::newRow("missing score")
            << 200
            << QByteArray(
                   R"({"result":"S","allpt":1,"stat1pt":1,"stat2pt":1,"stat3pt":1,"stat4pt":1})")
            << int(RatingOutcome::failed) << before;
        QTest::newRow("score a text")
            << 200
            << QByteArray(
                   R"({"result":"S","allpt":"1","stat1pt":1,"stat2pt":1,"stat3pt":1,"stat4pt":1,"stat5pt":1})")
            << int(RatingOutcome::failed) << before;
        QTest::newRow("result a number")
            << 200
            << QByteArray(
                   R"({"result":5,"allpt":1,"stat1pt":1,"stat2pt":1,"stat3pt":1,"stat4pt":1,"stat5pt":1})")
            << int(RatingOutcome::failed) << before;
    }
    // Passes the body as a view over the byte array with its size. After the call, all seven
    // variables are compared, not just the outcome.
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        std::string error;
        QTEST(
            int(applyRatingReply(status, std::string_view(body.constData(), body.size()), &error)),
            "outcome");
        QFETCH(QStringList, after);
        const auto now = rating();
        for (int i = 0; i < 7; ++i) QCOMPARE(QString::fromStdString(now[std::size_t(i)]), after[i]);
    }

    // A failed status keeps the piece scores of the last good reply; a later good one replaces all.
    void fallbackKeepsPieceScores() {
        const std::string good =
            R"({"result":"A","allpt":40,"stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":4,"stat5pt":5})";
        // After a good reply and then a failed status, only the result and the overall score fall
        // back; the piece scores 1 .. 5 stay.
        QCOMPARE(applyRatingReply(200, good), RatingOutcome::applied);
        QCOMPARE(applyRatingReply(500, ""), RatingOutcome::fallback);
        QCOMPARE(rating(), (std::array<std::string, 7>{"-", "0", "1", "2", "3", "4", "5"}));
        const std::string next =
            R"({"result":"B","allpt":30,"stat1pt":6,"stat2pt":7,"stat3pt":8,"stat4pt":9,"stat5pt":10})";
        QCOMPARE(applyRatingReply(200, next), RatingOutcome::applied);
        QCOMPARE(rating(), (std::array<std::string, 7>{"B", "30", "6", "7", "8", "9", "10"}));
    }
};

// Runs the tests without a GUI application, since only state and text are checked.
QTEST_GUILESS_MAIN(TestArtifactRating)
#include "test_artifact_rating.moc"
