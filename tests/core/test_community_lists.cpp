// The community lists without a screen: the content server's request targets, the readers of
// its replies and of the saved builds (each list failing as a whole, the saved list skipping an
// unreadable entry), which cards show, the pager, and deleting a saved build by its card.
#include <QTemporaryDir>
#include <QtTest>

#include "utils/community_records.h"
#include "utils/content_requests.h"
#include "utils/json.h"
#include "utils/list_pager.h"
#include "utils/logging.h"
#include "utils/preferences.h"
#include "utils/saved_builds.h"

namespace {
using Items = QList<std::pair<QString, QString>>;

// A target's path and its query items in order, keys and values percent-decoded.
std::pair<QString, Items> decoded(const QByteArray& target) {
    // Everything before the first '?' is the path. The query is split on '&' and each part at its
    // first '=', so an encoded '&' or '=' inside a value stays in that value.
    const int question = target.indexOf('?');
    Items items;
    // Decoding after splitting lets %5B and [ compare equal, while an encoded delimiter is never
    // taken for a real one.
    for (const QByteArray& part : target.mid(question + 1).split('&')) {
        const int equals = part.indexOf('=');
        items.append({QUrl::fromPercentEncoding(part.left(equals)),
                      QUrl::fromPercentEncoding(part.mid(equals + 1))});
    }
    return {QString::fromLatin1(target.left(question)), items};
}

// A build record as the program writes it, with the six keys the lists read.
std::string record(const std::string& character, const std::string& constellation = "2",
                   const std::string& weapon = "\"amos\"") {
    // Constellation and weapon are spliced in unquoted, so a case can pass a JSON value of the
    // wrong type, such as 2.0 or the number 15502. The defaults give an integer and a text.
    return R"({"character":")" + character + R"(","level":90,"Constellation":)" + constellation +
           R"(,"weapon":)" + weapon +
           R"(,"weaponref":1,"artifactAselect":"blizzard","artifactBselect":"blizzard"})";
}

// One element of a build list, its record carried as a JSON text.
Json buildElement(const std::string& buildinfo) {
    // The element's own id is a number and CNtitle is null; readers must accept both.
    Json e = Json::parse(
        R"({"id":17,"attributes":{"character":"ganyu","official":true,"CNtitle":null}})");
    // The record is stored as a JSON text inside the attributes, not as a nested object, so the
    // reader has to parse it a second time.
    e["attributes"]["buildinfo"] = buildinfo;
    return e;
}

// The page count is spliced in raw, so a case can give 1.0; page and pageSize are fixed at 1 and
// 24.
std::string buildList(const std::vector<Json>& elements, const std::string& pageCount = "5") {
    Json data = Json::array();
    for (const Json& e : elements) data.push_back(e);
    return R"({"data":)" + data.dump() +
           R"(,"meta":{"pagination":{"page":1,"pageSize":24,"pageCount":)" + pageCount + "}}}";
}

// The element carries two ids, 3 outside and 41 inside attributes, so a reader that takes the
// wrong one is caught.
Json videoElement() {
    return Json::parse(
        R"({"id":3,"attributes":{"id":41,"title":"Ganyu guide","user":"someone",)"
        R"("videolink":"https://video.example/v/41","videoimagelink":"https://img.example/41.jpg",)"
        R"("dbuildlink":"https://site.example/build.html?id=17","description":"Freeze team"}})");
}

// Even positions use the older name "ganyu" and odd ones the id 10000002, each with its position
// as constellation. Filtering for Ganyu therefore keeps the even indices.
QStringList savedItems(int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::fromStdString(record(i % 2 ? "10000002" : "ganyu", std::to_string(i)));
    return items;
}

// The stored indices of the builds, in the order given; the filtering and deleting checks compare
// these.
QList<int> indices(const std::vector<SavedBuild>& builds) {
    QList<int> out;
    for (const SavedBuild& b : builds) out << b.index;
    return out;
}
}  // namespace

class TestCommunityLists : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Log lines captured by the sink set in initTestCase.
    QStringList logged_;

  private slots:
    void initTestCase() {
        // The sink captures this, so it must be cleared in cleanupTestCase before the object goes
        // away.
        logger().setSink([this](std::string_view line) {
            logged_ << QString::fromUtf8(line.data(), qsizetype(line.size()));
        });
    }
    // An empty sink stops the logger calling into this object after the tests.
    void cleanupTestCase() { logger().setSink({}); }
    // Each test function sees only its own log lines.
    void init() { logged_.clear(); }

    // The server reads the query item by item: the same keys in the same order with the same
    // values, whatever the client encodes.
    void targets_data() {
        // target is what the client builds and expected is the form the server reads. They are
        // compared after decoding, not byte for byte.
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("community, all") << buildListTarget(BuildList::community, 1, "ALL")
                                        << QByteArray(
                                               "/api/"
                                               "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&"
                                               "pagination[page]=1&pagination[pageSize]=24");
        QTest::newRow("community, one character, page 3")
            << buildListTarget(BuildList::community, 3, "10000037")
            << QByteArray(
                   "/api/"
                   "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=3&pagination["
                   "pageSize]=24&filters[character][$eq]=10000037");
        // For the verified list the verified filter comes before pagination, unlike the community
        // list, where a character filter follows it.
        QTest::newRow("verified, all, page 3")
            << buildListTarget(BuildList::verified, 3, "ALL")
            << QByteArray(
                   "/api/"
                   "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[verified][$eq]=true&"
                   "pagination[page]=3&pagination[pageSize]=24");
        // With a character, the character filter precedes the verified filter, and "diy" is passed
        // through like any id.
        QTest::newRow("verified, one character")
            << buildListTarget(BuildList::verified, 1, "diy")
            << QByteArray(
                   "/api/"
                   "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[character][$eq]=diy&"
                   "filters[verified][$eq]=true&pagination[page]=1&pagination[pageSize]=24");
        QTest::newRow("videos, page 2") << videoListTarget(2)
                                        << QByteArray(
                                               "/api/"
                                               "d-videos?populate=*&sort[0]=updatedAt%3Adesc&"
                                               "pagination[page]=2&pagination[pageSize]=24");
        // The page-count request asks for no sort and no page, only the page size.
        QTest::newRow("video page count")
            << videoPageCountTarget()
            << QByteArray("/api/d-videos?populate=*&pagination[pageSize]=24");
        // A filter value cannot add a parameter of its own.
        QTest::newRow("filter with delimiters")
            << buildListTarget(BuildList::community, 1, "a&filters[verified][$eq]=true")
            << QByteArray(
                   "/api/"
                   "dbuilds?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=1&pagination["
                   "pageSize]=24&filters[character][$eq]=a%26filters[verified][$eq]%3Dtrue");
    }
    void targets() {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, expected);
        // Equal only when the path matches and every key and value matches in order.
        QCOMPARE(decoded(target), decoded(expected));
    }

    void buildElementReads() {
        // The element's numeric id is read as the text "17", and the older weapon name "amos" in
        // the record comes out as "15502".
        const DBuild b = DBuild::initItem(buildElement(record("10000037")));
        QCOMPARE(b.id, std::string("17"));
        QCOMPARE(b.character, std::string("10000037"));  // from the attributes' "ganyu"
        QCOMPARE(b.cons, 2);
        QCOMPARE(b.weapon, std::string("15502"));
        QCOMPARE(b.weaponref, 1);
        QCOMPARE(b.artifactAselect, std::string("blizzard"));
        QCOMPARE(b.artifactBselect, std::string("blizzard"));
        // The record text is kept exactly as received.
        QCOMPARE(b.buildinfo, record("10000037"));
        QVERIFY(b.isofficial);
        // A null CNtitle and an absent CNinfo both read as empty texts.
        QCOMPARE(b.cntitle, std::string());
        QCOMPARE(b.cninfo, std::string());

        Json titled = buildElement(record("10000037"));
        // An id that is already a text is kept as given.
        titled["id"] = "x-9";
        titled["attributes"]["CNtitle"] = "冰系";
        titled["attributes"]["CNinfo"] = "text";
        const DBuild t = DBuild::initItem(titled);
        QCOMPARE(t.id, std::string("x-9"));
        QCOMPARE(t.cntitle, std::string("冰系"));
        QCOMPARE(t.cninfo, std::string("text"));
    }

    void legacyNames_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");
        // Each value goes through both the character and the weapon lookup. A name known to one
        // table passes the other unchanged, so "ganyu" stays as a weapon and "amos" stays as a
        // character.
        QTest::newRow("older names") << "ganyu"
                                     << "10000037"
                                     << "ganyu";
        QTest::newRow("older weapon name") << "amos"
                                           << "amos"
                                           << "15502";
        // Ids, "diy" and a weapon kind are already current and pass both lookups unchanged.
        QTest::newRow("an id") << "10000037"
                               << "10000037"
                               << "10000037";
        QTest::newRow("custom") << "diy"
                                << "diy"
                                << "diy";
        QTest::newRow("weapon kind") << "sword"
                                     << "sword"
                                     << "sword";
    }
    // QTEST compares against the named column of the current row.
    void legacyNames() {
        QFETCH(QString, value);
        QTEST(QString::fromStdString(currentCharacterId(value.toStdString())), "character");
        QTEST(QString::fromStdString(currentWeaponId(value.toStdString())), "weapon");
    }

    // One unreadable element, a missing count or another JSON type fails the whole list. The
    // body is decoded before the status is looked at; a count read before a bad element stays.
    void buildListFailsAsAWhole_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");  // how the reason starts
        QTest::addColumn<int>("pageCount");  // -1: none read
        // A good first element and the case's record second, so each record failure is reported as
        // element 1.
        const auto list = [](const std::string& buildinfo) {
            return QByteArray::fromStdString(
                buildList({buildElement(record("ganyu")), buildElement(buildinfo)}));
        };
        // Builds a one-element list with one attribute replaced. A null value removes the key
        // instead, which gives the missing case.
        const auto withAttribute = [](const char* key, const Json& value) {
            Json e = buildElement(record("ganyu"));
            if (value.is_null())
                e["attributes"].erase(key);
            else
                e["attributes"][key] = value;
            return QByteArray::fromStdString(buildList({e}));
        };
        // 2.0 is refused as an integer although its value is whole. The page count 5 was read
        // before the element failed, and it stays.
        QTest::newRow("Constellation 2.0") << 200 << list(record("ganyu", "2.0"))
                                           << "element 1: \"Constellation\" is not an integer" << 5;
        QTest::newRow("weapon a number") << 200 << list(record("ganyu", "2", "15502"))
                                         << "element 1: \"weapon\" is not a text" << 5;
        QTest::newRow("record not JSON")
            << 200 << list("{\"character\":") << "element 1: the build record is not JSON" << 5;
        QTest::newRow("official as text") << 200 << withAttribute("official", "true")
                                          << "element 0: \"official\" is not true or false" << 5;
        QTest::newRow("no official")
            << 200 << withAttribute("official", nullptr) << "element 0: missing \"official\"" << 5;
        QTest::newRow("CNtitle a number")
            << 200 << withAttribute("CNtitle", 3) << "element 0: \"CNtitle\" is not a text" << 5;
        QTest::newRow("element not an object")
            << 200 << QByteArray::fromStdString(buildList({Json(17)}))
            << "element 0: the element is not an object" << 5;
        // Without a count nothing is read, so pageCount stays empty.
        QTest::newRow("no page count")
            << 200 << QByteArray(R"({"data":[],"meta":{"pagination":{}}})")
            << "missing \"pageCount\"" << -1;
        QTest::newRow("page count 1.0") << 200 << QByteArray::fromStdString(buildList({}, "1.0"))
                                        << "\"pageCount\" is not an integer" << -1;
        // The count is read before data is looked at, which is why 2 survives the failure.
        QTest::newRow("data not a list")
            << 200 << QByteArray(R"({"data":{},"meta":{"pagination":{"pageCount":2}}})")
            << "\"data\" is not a list" << 2;
        // A non-success status fails the list with its generic reason, even when the body is a
        // valid list, and no count is kept.
        QTest::newRow("404 with a JSON body")
            << 404 << QByteArray::fromStdString(buildList({})) << "Failed to load" << -1;
        // The body is decoded first, so a non-JSON body reports that reason rather than the
        // status.
        QTest::newRow("500 with a page")
            << 500 << QByteArray("<html>busy</html>") << "the reply is not JSON" << -1;
        QTest::newRow("200, not an object")
            << 200 << QByteArray("[]") << "the reply is not an object" << -1;
    }
    void buildListFailsAsAWhole() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(int, pageCount);
        const ListReply<DBuild> reply = readBuildListReply(status, body.toStdString());
        // No items at all: a bad element is never simply skipped.
        QVERIFY(!reply.items);
        QVERIFY2(QString::fromStdString(reply.error).startsWith(error), reply.error.c_str());
        // value_or(-1) maps an unread count to the column's -1.
        QCOMPARE(reply.pageCount.value_or(-1), pageCount);
    }

    void buildListReads() {
        Json second = buildElement(record("10000002"));
        second["id"] = 18;
        second["attributes"]["character"] = "10000002";
        const ListReply<DBuild> reply =
            readBuildListReply(200, buildList({buildElement(record("ganyu")), second}, "0"));
        QVERIFY2(reply.items, reply.error.c_str());
        QCOMPARE(reply.pageCount.value_or(-1), 0);
        QCOMPARE(reply.items->size(), std::size_t(2));
        // The second element's numeric id 18 and its character come from its own fields, not from
        // the first element.
        QCOMPARE(reply.items->at(0).id, std::string("17"));
        QCOMPARE(reply.items->at(1).character, std::string("10000002"));
    }

    // A page holds 24: a longer reply gives its first 24 in order, and what follows them (here
    // elements that would fail the page if they were part of it) is not read. Within the page
    // one unreadable element still fails it.
    void longReplyGivesOnePage() {
        std::vector<Json> builds;
        std::string videos = R"({"data":[)";
        for (int i = 1; i <= 24; ++i) {
            Json b = buildElement(record("ganyu"));
            b["id"] = i;
            builds.push_back(b);
            Json v = videoElement();
            v["attributes"]["id"] = i;
            videos += v.dump() + ",";
        }
        // Elements 25 and 26 would each fail a page, one not being an object and one having
        // Constellation 2.0, but both lie beyond the first 24.
        builds.push_back(Json(17));
        builds.push_back(buildElement(record("ganyu", "2.0")));
        // The video list gets the same kind of tail, the number 17 and an element without
        // attributes. It has no meta part, and the video reader succeeds without one.
        videos += R"(17,{"id":26}]})";

        const ListReply<DBuild> page = readBuildListReply(200, buildList(builds));
        QVERIFY2(page.items, page.error.c_str());
        QCOMPARE(page.items->size(), std::size_t(24));
        QCOMPARE(page.items->front().id, std::string("1"));
        QCOMPARE(page.items->back().id, std::string("24"));
        const ListReply<DVideo> videoPage = readVideoListReply(200, videos);
        QVERIFY2(videoPage.items, videoPage.error.c_str());
        QCOMPARE(videoPage.items->size(), std::size_t(24));
        // The last video's inner id is 24, set in the loop.
        QCOMPARE(videoPage.items->back().id, 24LL);

        // Position 23 is the last one within the page, so now the page fails and names it.
        builds[23] = Json(17);
        const ListReply<DBuild> failed = readBuildListReply(200, buildList(builds));
        QVERIFY(!failed.items);
        QCOMPARE(failed.error, std::string("element 23: the element is not an object"));
    }

    void videoList() {
        const DVideo v = DVideo::initItem(videoElement());
        QCOMPARE(v.id, 41LL);  // the id inside "attributes"
        QCOMPARE(v.title, std::string("Ganyu guide"));
        QCOMPARE(v.user, std::string("someone"));
        QCOMPARE(v.videolink, std::string("https://video.example/v/41"));
        QCOMPARE(v.videoimagelink, std::string("https://img.example/41.jpg"));
        QCOMPARE(v.buildlink, std::string("https://site.example/build.html?id=17"));
        QCOMPARE(v.description, std::string("Freeze team"));

        // Removing the inner id fails the whole list at element 1, even though the outer id is
        // still there.
        Json noId = videoElement();
        noId["attributes"].erase("id");
        const std::string body = R"({"data":[)" + videoElement().dump() + "," + noId.dump() + "]}";
        const ListReply<DVideo> failed = readVideoListReply(200, body);
        QVERIFY(!failed.items);
        QCOMPARE(failed.error, std::string("element 1: missing \"id\""));

        // The count comes from its own reply, read from the same meta path as in the build lists.
        const ListReply<DVideo> count =
            readVideoPageCountReply(200, R"({"data":[],"meta":{"pagination":{"pageCount":4}}})");
        QCOMPARE(count.pageCount.value_or(-1), 4);
        // A failure status gives the generic reason whatever the body holds.
        QCOMPARE(readVideoPageCountReply(500, R"({"error":{}})").error,
                 std::string("Failed to load"));
    }

    // Each row gives whether the server card is shown, whether the saved card is shown under the
    // "ALL" filter, and whether it is shown under the filter 10000037.
    void whichCardsShow_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("setA");
        QTest::addColumn<QString>("setB");
        QTest::addColumn<bool>("server");
        QTest::addColumn<bool>("savedAll");
        QTest::addColumn<bool>("savedGanyu");
        QTest::newRow("Ganyu") << "10000037"
                               << "blizzard"
                               << "troupe" << true << true << true;
        // Empty set names do not hide a card.
        QTest::newRow("no set chosen") << "10000037"
                                       << ""
                                       << "" << true << true << true;
        // Another character shows everywhere except under a filter for a different id.
        QTest::newRow("another character") << "10000002"
                                           << "blizzard"
                                           << "blizzard" << true << true << false;
        QTest::newRow("custom character") << "diy"
                                          << "blizzard"
                                          << "blizzard" << true << true << false;
        // A character outside the table hides both cards, whatever the filter.
        QTest::newRow("not in the table") << "10000006"
                                          << "blizzard"
                                          << "blizzard" << false << false << false;
        // An unknown set hides only the server card; the saved card still shows.
        QTest::newRow("unknown set") << "10000037"
                                     << "blizzard"
                                     << "nosuchset" << false << true << true;
    }
    void whichCardsShow() {
        QFETCH(QString, character);
        QFETCH(QString, setA);
        QFETCH(QString, setB);
        // The server and saved cards get the same three fields, so any difference between the
        // columns comes from the two functions alone.
        DBuild server;
        server.character = character.toStdString();
        server.artifactAselect = setA.toStdString();
        server.artifactBselect = setB.toStdString();
        SBuild saved;
        saved.character = server.character;
        saved.artifactAselect = server.artifactAselect;
        saved.artifactBselect = server.artifactBselect;
        QTEST(serverCardShown(server), "server");
        QTEST(savedCardShown(saved, "ALL"), "savedAll");
        QTEST(savedCardShown(saved, "10000037"), "savedGanyu");
    }

    void pager_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        // Across the rows the text is page/max(count, 1), previous needs a page above 1, and next
        // needs a page below max(count, 1).
        QTest::newRow("before any reply") << 1 << 1 << "1/1" << false << false;
        QTest::newRow("first of five") << 1 << 5 << "1/5" << false << true;
        QTest::newRow("last of five") << 5 << 5 << "5/5" << true << false;
        QTest::newRow("second of three") << 2 << 3 << "2/3" << true << true;
        QTest::newRow("last of three") << 3 << 3 << "3/3" << true << false;
        // A list has at least its first page: a count below 1 reads as 1, with nowhere to go.
        QTest::newRow("count 0") << 1 << 0 << "1/1" << false << false;
        QTest::newRow("negative count") << 1 << -5 << "1/1" << false << false;
        // A filter chosen on page 3 of a one-page list: the page on show keeps its number, the
        // way back stays open and there is no next page.
        QTest::newRow("beyond the count") << 3 << 1 << "3/1" << true << false;
        QTest::newRow("beyond a count of 0") << 2 << 0 << "2/1" << true << false;
    }
    void pager() {
        QFETCH(int, page);
        QFETCH(int, count);
        const PagerView v = pagerView(page, count);
        QTEST(v.text, "text");
        QTEST(v.previousEnabled, "previous");
        QTEST(v.nextEnabled, "next");
    }

    // An unreadable entry is skipped and logged; the others keep their stored indices, shown
    // newest first and filtered locally (the older name "ganyu" counts as Ganyu).
    void savedBuilds() {
        // Five entries: even indices hold the older name and odd ones another character.
        QStringList items = savedItems(5);
        // Shown newest first, the reverse of the stored order.
        QCOMPARE(indices(shownSavedBuilds(readSavedBuilds(items), "ALL")),
                 (QList<int>{4, 3, 2, 1, 0}));
        QCOMPARE(indices(shownSavedBuilds(readSavedBuilds(items), "10000037")),
                 (QList<int>{4, 2, 0}));

        // A truncated record and a record with Constellation 1.0 are both unreadable.
        items[2] = QStringLiteral("{\"character\":\"10000037\",\"Constellation\":");
        items[3] = QStringLiteral(
            "{\"character\":\"10000037\",\"Constellation\":1.0,\"weapon\":\"15502\","
            "\"weaponref\":1,\"artifactAselect\":\"\",\"artifactBselect\":\"\"}");
        const std::vector<SavedBuild> read = readSavedBuilds(items);
        // Reading keeps the stored order, and the survivors keep their original indices; nothing
        // is renumbered.
        QCOMPARE(indices(read), (QList<int>{0, 1, 4}));
        // read[2] is index 4, and its record text is kept verbatim.
        QCOMPARE(read[2].build.buildinfo, items[4].toStdString());
        // Index 0 was written with constellation 0.
        QCOMPARE(read[0].build.cons, 0);
        // Each skipped entry is logged once, under its stored index.
        QVERIFY(logged_.filter(QStringLiteral("saved build #2 is not readable")).size() == 1);
        QVERIFY(logged_.filter(QStringLiteral("saved build #3 is not readable")).size() == 1);

        // An empty list reads as no builds, not as a failure.
        QVERIFY(readSavedBuilds(QStringList{}).empty());
    }

    // Deleting by a card removes its entry only while the entry is still the card's record.
    void deletingASavedBuild() {
        // A fresh file in the temporary folder, so no entries from an earlier test are present.
        Preferences store(dir_.filePath(QStringLiteral("delete.ini")));
        QVERIFY(readSavedBuilds(store).empty());  // no "items" yet
        const QStringList items = savedItems(5);
        store.setTextList(QStringLiteral("items"), items);
        const std::vector<SavedBuild> shown = shownSavedBuilds(readSavedBuilds(store), "ALL");
        // The list is newest first, so the second card is stored index 3.
        const SavedBuild card3 = shown[1];
        QCOMPARE(card3.index, 3);

        // The card's index and record text both match the stored entry, so the delete goes ahead.
        QVERIFY(
            deleteSavedBuild(store, card3.index, QString::fromStdString(card3.build.buildinfo)));
        // The entries after the removed one move down, so the four that remain are numbered 0 to
        // 3.
        QCOMPARE(indices(shownSavedBuilds(readSavedBuilds(store), "ALL")),
                 (QList<int>{3, 2, 1, 0}));
        QCOMPARE(store.textList(QStringLiteral("items")).value(),
                 (QStringList{items[0], items[1], items[2], items[4]}));

        // The same card again (a double tap): index 3 now holds another build.
        QVERIFY(
            !deleteSavedBuild(store, card3.index, QString::fromStdString(card3.build.buildinfo)));
        QCOMPARE(store.textList(QStringLiteral("items")).value().size(), 4);
        // Out-of-range indices, above or below, are refused and remove nothing.
        QVERIFY(!deleteSavedBuild(store, 7, items[0]));
        QVERIFY(!deleteSavedBuild(store, -1, items[0]));
        QCOMPARE(store.textList(QStringLiteral("items")).value().size(), 4);

        // A delete the file cannot take says why and leaves every saved build in place.
        store.setWriteHookForTesting([](const QString& temporary) { QFile::remove(temporary); });
        PreferencesWriteError error;
        QVERIFY(!deleteSavedBuild(store, 0, items[0], &error));
        QCOMPARE(error.step, PreferencesWriteError::Step::readingBack);
        // A new Preferences on the same path reads the file itself, showing that nothing was lost
        // on disk.
        QCOMPARE(Preferences(store.filePath()).textList(QStringLiteral("items")).value().size(), 4);
    }

    void outsideAddresses_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        // Only http and https addresses with a host are kept.
        QTest::newRow("https") << "https://video.example/v/41"
                               << "https://video.example/v/41";
        // The scheme and host come back in lower case.
        QTest::newRow("http, upper case") << "HTTP://Video.Example/x"
                                          << "http://video.example/x";
        // Any other scheme, a missing scheme, a missing host or an empty text gives an empty
        // address, which prints as an empty string.
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("file with a host") << "file://server/share"
                                          << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "";
        QTest::newRow("no scheme") << "video.example/v/41"
                                   << "";
        QTest::newRow("no host") << "https:///v"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void outsideAddresses() {
        QFETCH(QString, text);
        QTEST(outsideWebAddress(text).toString(), "url");
    }

    // The build's id goes into the page's query percent-encoded, so it stays one value.
    void buildPageLinks() {
        const QString page = QStringLiteral("https://site.example/build.html?id=");
        QCOMPARE(buildPageAddress(page, "17").toString(QUrl::FullyEncoded),
                 QStringLiteral("https://site.example/build.html?id=17"));
        // Delimiters in the id are encoded, so the id cannot add a parameter, a fragment or a path
        // step.
        const QUrl odd = buildPageAddress(page, "1&x=2#top/../");
        QCOMPARE(odd.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://site.example/build.html?id=1%26x%3D2%23top%2F..%2F"));
        QCOMPARE(odd.host(), QStringLiteral("site.example"));
        QCOMPARE(odd.fragment(), QString());
        // An empty page address or a non-web scheme gives an empty address.
        QVERIFY(buildPageAddress(QString(), "17").isEmpty());
        QVERIFY(buildPageAddress(QStringLiteral("file:///build.html?id="), "17").isEmpty());
    }

    void contentAddresses() {
        // The target is joined below the base's own path, and its encoding is kept.
        QCOMPARE(contentAddress("https://cms.example/base/", "/api/d-videos?a=%5B1%5D")
                     .toString(QUrl::FullyEncoded),
                 QStringLiteral("https://cms.example/base/api/d-videos?a=%5B1%5D"));
        // An empty base, or one without a scheme, gives an empty address.
        QVERIFY(contentAddress("", "/api/d-videos").isEmpty());
        QVERIFY(contentAddress("cms.example", "/api/d-videos").isEmpty());
    }
};

// Generates a main that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestCommunityLists)
#include "test_community_lists.moc"
