// The import by UID without widgets: the request's address and header, the reading of the
// profile service's reply, and turning one showcased character into the build. Runs on the
// bundled catalogue.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "support/catalogue_folder.h"
#include "support/pass_figures.h"
#include "support/settings_file.h"
#include "support/state_reset.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/installation_settings.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/showcase_apply.h"
#include "utils/theme_switcher.h"
#include "utils/uid_import.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

using Pair = std::pair<std::optional<std::string>, std::optional<std::string>>;
// Registers the pair of optional set keys with Qt's meta-type system so that setScan_data can hold
// it in a QTest column; nullopt in either half means no set is expected there.
Q_DECLARE_METATYPE(Pair)

namespace {
Json fixtureReply() {
    // The fixture path is fixed when the test is built; a file that will not open yields a default
    // Json, so tests built on it fail in their comparisons and not here.
    QFile f(QStringLiteral(VEXMORA_TEST_FIXTURES "/showcase/reply.json"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return Json::parse(f.readAll().toStdString());
}

// A reply of one showcased character: the fixture's first entry with `change` applied to it.
Json replyWith(const std::function<void(Json& entry)>& change) {
    Json reply = fixtureReply();
    // The first entry is copied, changed, and then put back as the only element, so the other
    // showcased characters are dropped; position 0 is the changed entry and position 1 lies beyond
    // the list.
    Json entry = reply["avatarInfoList"][0];
    change(entry);
    reply["avatarInfoList"] = Json::array({entry});
    return reply;
}

Json piece(const char* equipType, const char* setNumber) {
    // Builds a bare artifact entry: the slot tag, an icon that carries the set number between
    // "UI_RelicIcon_" and "_4", and an empty main-stat tag, with no sub stats. For example,
    // piece("EQUIP_BRACER", "15003") gives the icon "UI_RelicIcon_15003_4", and 15003 is the
    // troupe set in setNumbers.
    return Json{{"flat",
                 {{"equipType", equipType},
                  {"icon", std::string("UI_RelicIcon_") + setNumber + "_4"},
                  {"reliquaryMainstat", {{"mainPropId", ""}}}}}};
}

std::vector<std::string> names(std::initializer_list<const char*> list) {
    // Turns string literals into a std::vector<std::string> so they compare directly with the name
    // lists the code returns.
    return {list.begin(), list.end()};
}
}  // namespace

// dir_ holds the settings file that settings() writes; themes_, log_ and engineRuns_ record what
// the theme switcher, the log sink and the engine hook receive. init clears all three before each
// test.
class TestUidImport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::vector<int> themes_;
    std::vector<std::string> log_;
    int engineRuns_ = 0;

    InstallationSettings settings(const QString& service, const QString& mirror) {
        // Every call writes vexmora.ini at the same path in the temporary directory, with only the
        // two host keys, and reads the installation settings from it.
        return InstallationSettings(
            writeSettingsFile(dir_.filePath(QStringLiteral("vexmora.ini")),
                              {{QStringLiteral("hosts/profile_service"), service},
                               {QStringLiteral("hosts/profile_mirror"), mirror}}));
    }

  private slots:
    void initTestCase() {
        // The sink is set before the catalogues are read, so log lines from loading are collected
        // as well; init clears them before each test.
        logger().setSink([this](std::string_view line) { log_.emplace_back(line); });
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        // Weapon records load in the background; the wait polls for up to 30 seconds until none
        // are pending, so no test reads a half-filled weapon catalogue.
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        // The engine is replaced by a counter, so applying a build only records that a run was
        // asked for; applyWritesTheBuild checks that count.
        GlobalState::instance().setEngine([this] { ++engineRuns_; });
        setThemeSwitcher([this](int id) { themes_.push_back(id); });
    }
    void cleanupTestCase() {
        // The hooks capture this, so they are cleared before the test object goes away.
        GlobalState::instance().setEngine({});
        setThemeSwitcher({});
        logger().setSink({});
    }
    void init() {
        // Runs before every test function, so each one starts from a reset program state and empty
        // records.
        resetProgramState();
        themes_.clear();
        log_.clear();
        engineRuns_ = 0;
    }

    // --- The request ---

    void requestUrl_data() {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<bool>("cn");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("url");  // empty: nothing is sent
        const QString svc = QStringLiteral("https://profile.example");
        // The international address is the service, "/api/uid/", the uid, and a closing slash.
        QTest::newRow("international")
            << "800123456" << false << svc << "https://profile.example/api/uid/800123456/";
        // The mirror address is the mirror base with the uid appended and no closing slash.
        QTest::newRow("mirror, no trailing slash")
            << "800123456" << true << svc << "https://mirror.example/base/800123456";
        // An empty uid is not refused; the address keeps both slashes around the missing uid.
        QTest::newRow("empty uid still asks")
            << "" << false << svc << "https://profile.example/api/uid//";
        QTest::newRow("empty uid on the mirror")
            << "" << true << svc << "https://mirror.example/base/";
        // From here on every row expects an empty address, meaning nothing is sent: non-digits,
        // path or query characters, and eleven digits, one past the ten that filterUidInput keeps.
        QTest::newRow("letters") << "80012a" << false << svc << "";
        QTest::newRow("path climbing") << "../../x" << false << svc << "";
        QTest::newRow("query") << "1?a=b" << true << svc << "";
        QTest::newRow("eleven digits") << "12345678901" << false << svc << "";
        // A valid uid with no service configured gives an empty address when cn is false, even
        // though the mirror is set.
        QTest::newRow("no service configured") << "800123456" << false << ""
                                               << "";
    }
    void requestUrl() {
        QFETCH(QString, uid);
        QFETCH(bool, cn);
        QFETCH(QString, service);
        const auto s = settings(service, QStringLiteral("https://mirror.example/base/"));
        // An empty address compares as "", which matches the rows where no request is made.
        QTEST(uidRequestUrl(uid, cn, s).toString(), "url");
    }

    void userAgentJoinsWithoutSeparators() {
        // The program name, the version and the operating system name are joined with no
        // separator.
        QCOMPARE(uidUserAgent(),
                 QByteArray("Vexmora_Damage_Visualizer3.7") + operatingSystemName());
#ifdef Q_OS_LINUX
        // On Linux the system name is "linux", which gives one exact string to check.
        QCOMPARE(uidUserAgent(), QByteArray("Vexmora_Damage_Visualizer3.7linux"));
#endif
    }

    void fieldKeepsDigitsOnly_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits") << "800123456"
                                << "800123456";
        // Non-digits are dropped and the remaining digits keep their order: "8a0b0c1" keeps 8, 0,
        // 0 and 1.
        QTest::newRow("letters dropped") << "8a0b0c1"
                                         << "8001";
        // The limit is ten digits, so the eleventh is refused.
        QTest::newRow("eleventh digit refused") << "12345678901"
                                                << "1234567890";
        // Letters are dropped before the limit is counted: the paste holds eleven digits, and only
        // the first ten remain.
        QTest::newRow("mixed paste longer than ten") << "1a2b3c4d5e6f7g8h9i0j1"
                                                     << "1234567890";
        // A Chinese or Japanese input method types them.
        QTest::newRow("full-width digits are digits") << "１２3"
                                                      << "123";
        QTest::newRow("full-width paste with blanks") << QStringLiteral("８００　１２３\n")
                                                      << "800123";
    }
    void fieldKeepsDigitsOnly() {
        QFETCH(QString, typed);
        QTEST(filterUidInput(typed), "kept");
    }

    // --- The reply ---

    void replyMustBeAShowcaseObject_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        // An object whose avatarInfoList is an empty array is accepted.
        QTest::newRow("object") << QByteArray(R"({"avatarInfoList":[]})") << true;
        // No showcase is a reply all the same: it adds nobody.
        QTest::newRow("object without a showcase") << QByteArray(R"({"uid":800123456})") << true;
        // avatarInfoList is present but is an object, not an array, so the reply is refused.
        QTest::newRow("showcase that is no list")
            << QByteArray(R"({"avatarInfoList":{"avatarId":10000037}})") << false;
        // A top-level array is refused even though it is valid JSON; only an object is a reply.
        QTest::newRow("list") << QByteArray("[1,2]") << false;
        QTest::newRow("cut off") << QByteArray(R"({"avatarInfoList":[)") << false;
        QTest::newRow("html") << QByteArray("<html>busy</html>") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // The body is valid JSON but just over 4 MiB (4 * 1024 * 1024 bytes of 'x' plus the
        // wrapper), so its size alone refuses it.
        QTest::newRow("over 4 MiB")
            << QByteArray("{\"a\":\"" + QByteArray(4 * 1024 * 1024, 'x') + "\"}") << false;
    }
    void replyMustBeAShowcaseObject() {
        QFETCH(QByteArray, body);
        // Only whether a reply was parsed is checked, not what it holds.
        QTEST(parseShowcaseReply(body).has_value(), "ok");
    }

    // Pictures and apply ids: travellers show their hydro picture and apply as the custom
    // character, an unsupported character applies as the custom one, unknown and id-less
    // entries are left out, and positions stay those of the reply.
    void avatarEntriesFollowTheCatalogue() {
        // The ids come in reply order as text. The fixture includes an unknown id, 99999999, and
        // an empty id at position 4.
        const auto ids = showcasedAvatarIds(fixtureReply());
        QCOMPARE(ids, names({"10000037", "10000005", "10000006", "99999999", "", "10000049"}));
        // The unknown id and the empty id are left out, so four of the six entries remain.
        const auto entries = avatarEntries(ids);
        QCOMPARE(entries.size(), std::size_t(4));
        const std::array<std::array<std::string, 3>, 4> expected = {{
            {"10000037", "10000037", "images/character/10000037.png"},
            {"10000005-hydro", "diy", "images/character/10000005-hydro.png"},
            {"10000006", "diy", "images/character/10000006.png"},
            {"10000049", "10000049", "images/character/10000049.png"},
        }};
        // Positions are indices into the reply's list, so 3 and 4 are skipped here and the fourth
        // entry is at 5.
        const int positions[] = {0, 1, 2, 5};
        for (std::size_t i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].position, positions[i]);
            QCOMPARE(entries[i].imageId, expected[i][0]);
            QCOMPARE(entries[i].applyId, expected[i][1]);
            QCOMPARE(entries[i].imageUrl, expected[i][2]);
        }
        // An object without avatarInfoList, or one whose list is a string, gives no ids at all.
        QVERIFY(showcasedAvatarIds(Json::object()).empty());
        QVERIFY(showcasedAvatarIds(Json{{"avatarInfoList", "none"}}).empty());
    }

    // --- Set scan ---

    void setScan_data() {
        QTest::addColumn<std::vector<std::string>>("setNames");
        QTest::addColumn<Pair>("sets");
        // Four troupe pieces fill both halves with troupe, which is how a four-piece set is
        // reported.
        QTest::newRow("four and one") << names({"troupe", "troupe", "blizzard", "troupe", "troupe"})
                                      << Pair{"troupe", "troupe"};
        // X has its second piece at index 2 and Y at index 3, so X is expected first and Y second;
        // Z stays single.
        QTest::newRow("X Y X Y Z") << names({"X", "Y", "X", "Y", "Z"}) << Pair{"X", "Y"};
        QTest::newRow("three X from the flower, two Y")
            << names({"X", "Y", "X", "X", "Y"}) << Pair{"X", "Y"};
        // Y has its pair at index 1, before X does, so Y is expected first even though X has three
        // pieces.
        QTest::newRow("two Y first, three X") << names({"Y", "Y", "X", "X", "X"}) << Pair{"Y", "X"};
        // Only X has two pieces, so the second half is nullopt.
        QTest::newRow("only one pair")
            << names({"X", "X", "Y", "Z", "W"}) << Pair{"X", std::nullopt};
        // No set has two pieces, so both halves are nullopt.
        QTest::newRow("all different") << names({"X", "Y", "Z"}) << Pair{};
        // Empty names, from set numbers the catalogue does not know, count as a set like any other
        // and come first here.
        QTest::newRow("unknown numbers count too") << names({"", "", "X", "X"}) << Pair{"", "X"};
    }
    void setScan() {
        QFETCH(std::vector<std::string>, setNames);
        QTEST(chooseArtifactSets(setNames), "sets");
    }

    void setNumbers() {
        // Game set numbers map to the program's set keys; an unknown number, 15099, gives an empty
        // key.
        QCOMPARE(artifactSetKeyFromGameId("15003"), std::string_view("troupe"));
        QCOMPARE(artifactSetKeyFromGameId("14001"), std::string_view("blizzard"));
        QCOMPARE(artifactSetKeyFromGameId("15036"), std::string_view("reverie"));
        QCOMPARE(artifactSetKeyFromGameId("15019"), std::string_view("reminiscenceofshime"));
        QCOMPARE(artifactSetKeyFromGameId("15099"), std::string_view(""));
    }

    // --- Reading one showcased character ---

    void levels_data() {
        // The character level is read from the text at propMap 4001.
        QTest::addColumn<QString>("val");
        QTest::addColumn<double>("weaponLevel");
        QTest::addColumn<int>("affix");  // -1: no affixMap
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("weaponLv");
        QTest::addColumn<int>("weaponRef");  // 0: stays as it was
        // The expected levels are not those of the reply: level 81 becomes 90 and weapon level 81
        // becomes 85. Affix 4 becomes refinement 5, one more than the affix value.
        QTest::newRow("81 / 81 / 4") << "81" << 81.0 << 4 << 90 << 85 << 5;
        // Level 80 and weapon level 90 stay as they are, and affix 0 gives refinement 1.
        QTest::newRow("80 / 90 / 0") << "80" << 90.0 << 0 << 80 << 90 << 1;
        // Without an affixMap there is no refinement in the plan, and value_or(0) in levels turns
        // that into the column's 0.
        QTest::newRow("1 / 1 / none") << "1" << 1.0 << -1 << 10 << 5 << 0;
        // Values above the game's range are held to level 90, weapon level 90 and refinement 5.
        QTest::newRow("beyond the game: clamped") << "95" << 96.0 << 9 << 90 << 90 << 5;
        // Zero is raised to the lowest value: level 1, weapon level 1 and refinement 1.
        QTest::newRow("zero: clamped to the lowest") << "0" << 0.0 << 0 << 1 << 1 << 1;
    }
    void levels() {
        QFETCH(QString, val);
        QFETCH(double, weaponLevel);
        QFETCH(int, affix);
        const Json reply = replyWith([&](Json& e) {
            e["propMap"]["4001"]["val"] = val.toStdString();
            // The fixture's weapon is at index 5 of equipList; its affixMap is replaced by a
            // single key, 115502, holding the row's affix.
            Json& weapon = e["equipList"][5]["weapon"];
            weapon["level"] = weaponLevel;
            if (affix < 0)
                weapon.erase("affixMap");
            else
                weapon["affixMap"] = Json{{"115502", affix}};
        });
        const auto plan = planShowcasedCharacter(reply, 0, "10000037");
        QVERIFY(plan);
        QTEST(plan->level, "level");
        // Every row expects a weapon level, so the optional is dereferenced without a check.
        QTEST(*plan->weaponLv, "weaponLv");
        QFETCH(int, weaponRef);
        QCOMPARE(plan->weaponRef.value_or(0), weaponRef);
        // The weapon id is unchanged in every row: only its level and refinement vary.
        QCOMPARE(plan->weapon, std::string("15502"));
    }

    void talents_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("cons");
        QTest::addColumn<std::vector<int>>("skillLevels");
        QTest::addColumn<std::vector<int>>("talents");  // natk, eskill, eburst
        // With six constellations, skill and burst are raised from 9 to 12 and normal attack stays
        // at 9.
        QTest::newRow("constype 2, C6")
            << "10000037" << 6 << std::vector{9, 9, 9} << std::vector{9, 12, 12};
        // With four constellations on the same character, only the burst is raised.
        QTest::newRow("constype 2, C4: burst only")
            << "10000037" << 4 << std::vector{9, 9, 9} << std::vector{9, 9, 12};
        // A character of constype 3 at four constellations has its normal attack raised instead.
        QTest::newRow("constype 3, C4")
            << "10000084" << 4 << std::vector{9, 9, 9} << std::vector{12, 9, 9};
        // Constype 1 at five constellations raises the skill from 8 to 11 and the burst from 7 to
        // 10.
        QTest::newRow("constype 1, C5")
            << "10000049" << 5 << std::vector{9, 8, 7} << std::vector{9, 11, 10};
        // With four levels, received in the order 1, 6, 7, 10, the fourth becomes normal attack
        // and the second and third become skill and burst; the first is dropped.
        QTest::newRow("fourth key for 10000002")
            << "10000002" << 0 << std::vector{1, 6, 7, 10} << std::vector{10, 6, 7};
        // Without talentIdList the constellation count is 0 and no talent is raised.
        QTest::newRow("no constellation list")
            << "10000037" << -1 << std::vector{9, 9, 9} << std::vector{9, 9, 9};
        // A raise would go past 15, so 15 + 3 is held to 15.
        QTest::newRow("raised beyond 15: clamped")
            << "10000037" << 6 << std::vector{15, 15, 15} << std::vector{15, 15, 15};
    }
    void talents() {
        QFETCH(QString, character);
        QFETCH(int, cons);
        QFETCH(std::vector<int>, skillLevels);
        const Json reply = replyWith([&](Json& e) {
            if (cons < 0)
                e.erase("talentIdList");
            else
                e["talentIdList"] = Json(std::vector<int>(std::size_t(cons), 1));
            Json map = Json::object();
            // Keys that would sort differently than received: the order received counts.
            const char* keys[] = {"3", "1", "4", "2"};
            // The i-th level goes under the i-th key in the array, so rows with three levels use
            // only the keys 3, 1 and 4.
            for (std::size_t i = 0; i < skillLevels.size(); ++i) map[keys[i]] = skillLevels[i];
            e["skillLevelMap"] = map;
        });
        const auto plan = planShowcasedCharacter(reply, 0, character.toStdString());
        QVERIFY(plan);
        // The row without talentIdList is given as -1 and expects 0.
        QCOMPARE(plan->cons, std::max(cons, 0));
        QTEST((std::vector{plan->natkLv, plan->eskillLv, plan->eburstLv}), "talents");
    }

    void weaponFallbacks() {
        // No weapon entry: the custom weapon of the character's kind (a bow for 10000037), its
        // level and refinement untouched.
        auto plan = planShowcasedCharacter(replyWith([](Json& e) { e["equipList"].erase(5); }), 0,
                                           "10000037");
        QVERIFY(plan);
        QCOMPARE(plan->weapon, std::string("bow"));
        // Neither a level nor a refinement is planned, so applying keeps the current ones.
        QVERIFY(!plan->weaponLv && !plan->weaponRef);

        // A weapon the catalogue does not know: the custom bow stands in, but the entry's level
        // and refinement count and the preset runs, so the last weapon's passives go off.
        switches().amos1On = switches().amos2On = true;
        GlobalState::instance().setWeaponSelect("15502");
        // itemId 99999 is a weapon the catalogue does not know.
        const Json unknown = replyWith([](Json& e) { e["equipList"][5]["itemId"] = 99999; });
        plan = planShowcasedCharacter(unknown, 0, "10000037");
        QVERIFY(plan);
        QCOMPARE(plan->weapon, std::string("bow"));
        // The unknown weapon's level and refinement are taken from the fixture as they stand, 85
        // and 5.
        QCOMPARE(plan->weaponLv, std::optional<int>(85));
        QCOMPARE(plan->weaponRef, std::optional<int>(5));
        applyShowcasePlan(*plan);
        QCOMPARE(GlobalState::instance().weaponSelect(), std::string("bow"));
        // Both passive switches of the previous weapon are off after applying.
        QVERIFY(!switches().amos1On && !switches().amos2On);

        // A level far beyond any weapon's (1e300 in a reply) is held to 90, not cast blindly.
        plan = planShowcasedCharacter(
            replyWith([](Json& e) { e["equipList"][5]["weapon"]["level"] = 1e300; }), 0,
            "10000037");
        QVERIFY(plan);
        QCOMPARE(plan->weaponLv, std::optional<int>(90));
        plan = planShowcasedCharacter(
            replyWith([](Json& e) { e["equipList"][5]["weapon"]["level"] = -1e300; }), 0,
            "10000037");
        QVERIFY(plan);
        // A hugely negative level is held to the lowest, 1.
        QCOMPARE(plan->weaponLv, std::optional<int>(1));
        plan =
            planShowcasedCharacter(replyWith([](Json& e) { e["equipList"].erase(5); }), 0, "diy");
        QVERIFY(plan);
        // The custom character without a weapon gets a custom sword, not a bow.
        QCOMPARE(plan->weapon, std::string("sword"));
    }

    // Set pieces by slot, whatever the order of "equipList"; the pieces of the fixture:
    // troupe ×4 and blizzard once.
    void pieces() {
        Json reply = fixtureReply();
        auto& list = reply["avatarInfoList"][0]["equipList"];
        // Swapping the first and fifth entries shows that slots come from each entry's type, not
        // from its place in the list.
        std::swap(list[0], list[4]);  // circlet first, flower fifth
        const auto plan = planShowcasedCharacter(reply, 0, "10000037");
        QVERIFY(plan);
        // Set names follow slot order whatever the list order: the fourth slot is the blizzard
        // piece.
        QCOMPARE(plan->setNames, names({"troupe", "troupe", "troupe", "blizzard", "troupe"}));
        QCOMPARE(plan->setA.value_or("-"), std::string("troupe"));
        QCOMPARE(plan->setB.value_or("-"), std::string("troupe"));
        const ShowcasePiece& flower = plan->pieces[0];
        QVERIFY(flower.found);
        // The flower keeps slot index 0 even though it is now fifth in equipList.
        QVERIFY(flower.mainAttr == std::optional(ArtifactAttr::hp));
        // CRITICAL_HURT is critical damage; the pyro bonus is no sub stat and is passed over.
        QCOMPARE(flower.subStats.size(), std::size_t(2));
        QVERIFY(flower.subStats[0].first == ArtifactAttr::cdPercent);
        // The critical damage sub stat keeps the fixture's value of 19.
        QCOMPARE(flower.subStats[0].second, 19.0);
        QVERIFY(flower.subStats[1].first == ArtifactAttr::crPercent);
        QVERIFY(plan->pieces[3].mainAttr == std::optional(ArtifactAttr::cryoDmg));
        QVERIFY(plan->pieces[4].mainAttr == std::optional(ArtifactAttr::cdPercent));
        // The third slot has no sub stats in the fixture.
        QVERIFY(plan->pieces[2].subStats.empty());
    }

    void piecesThatDoNotFit() {
        const Json reply = replyWith([](Json& e) {
            Json list = Json::array();
            // The set number 15099 is unknown, the third entry has a known set but an unknown slot
            // tag, and the fourth is a weapon entry with no item id and no weapon data.
            list.push_back(piece("EQUIP_RING", "15099"));
            list.push_back(piece("EQUIP_DRESS", "15099"));
            list.push_back(piece("EQUIP_UNKNOWN", "15003"));
            list.push_back(Json{{"flat", {{"itemType", "ITEM_WEAPON"}}}});
            // An unknown main-stat tag becomes critical damage, which a goblet cannot have.
            list[0]["flat"]["reliquaryMainstat"]["mainPropId"] = "FIGHT_PROP_SOMETHING";
            list[1]["flat"]["reliquaryMainstat"]["mainPropId"] = "FIGHT_PROP_SOMETHING";
            e["equipList"] = list;
        });
        const auto plan = planShowcasedCharacter(reply, 0, "10000037");
        QVERIFY(plan);
        // None of the first three slots is filled: the ring and dress go to the goblet and
        // circlet, and the piece with an unknown slot tag goes nowhere.
        QVERIFY(!plan->pieces[0].found && !plan->pieces[1].found && !plan->pieces[2].found);
        // The goblet's critical damage main stat is dropped, so that slot has no main stat at all.
        QVERIFY(!plan->pieces[3].mainAttr);
        // The circlet may have critical damage, so it keeps the main stat that the unknown tag
        // turns into.
        QVERIFY(plan->pieces[4].mainAttr == std::optional(ArtifactAttr::cdPercent));
        // Two pieces of an unknown set: the scan picks "", which names no set: left alone.
        QCOMPARE(plan->setNames, names({"", ""}));
        QVERIFY(!plan->setA && !plan->setB);
        // The bare weapon entry gives no weapon, so the custom bow of 10000037 stands in.
        QCOMPARE(plan->weapon, std::string("bow"));
    }

    // Any missing or wrongly typed field the steps need: no plan, so nothing is applied.
    void malformedEntries_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("pointer");  // removed or replaced
        QTest::addColumn<QString>("value");    // JSON; empty: remove
        // replyWith leaves one entry, so position 1 lies beyond the list; the empty pointer and
        // value leave the entry unchanged.
        QTest::newRow("position beyond the list") << 1 << ""
                                                  << "";
        QTest::newRow("no propMap") << 0 << "/propMap"
                                    << "";
        QTest::newRow("level not digits") << 0 << "/propMap/4001/val"
                                          << R"("8x")";
        QTest::newRow("level a list") << 0 << "/propMap/4001/val"
                                      << "[80]";
        // Only two skill levels are given where three are needed.
        QTest::newRow("two talents only") << 0 << "/skillLevelMap"
                                          << R"({"1":9,"2":9})";
        QTest::newRow("talent a text") << 0 << "/skillLevelMap/10372"
                                       << R"("9")";
        QTest::newRow("talent list not a list") << 0 << "/talentIdList"
                                                << "6";
        QTest::newRow("no equipList") << 0 << "/equipList"
                                      << "";
        QTest::newRow("weapon level a text") << 0 << "/equipList/5/weapon/level"
                                             << R"("90")";
        // A refinement must be a whole number; 1.5 is refused.
        QTest::newRow("refinement a real") << 0 << "/equipList/5/weapon/affixMap/115502"
                                           << "1.5";
        QTest::newRow("piece without icon") << 0 << "/equipList/0/flat/icon"
                                            << "";
        QTest::newRow("piece without main stat") << 0 << "/equipList/1/flat/reliquaryMainstat"
                                                 << "";
        QTest::newRow("sub stat value a text")
            << 0 << "/equipList/0/flat/reliquarySubstats/0/statValue"
            << R"("19")";
        QTest::newRow("sub stats not a list") << 0 << "/equipList/0/flat/reliquarySubstats"
                                              << "{}";
        // 1e308 is a finite number that no build can hold as a sub stat.
        QTest::newRow("sub stat beyond any build")
            << 0 << "/equipList/0/flat/reliquarySubstats/1/statValue"
            << "1e308";
        // An empty pointer with a value replaces the whole entry with the number 7.
        QTest::newRow("entry not an object") << 0 << ""
                                             << "7";
    }
    void malformedEntries() {
        QFETCH(int, position);
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        const Json reply = replyWith([&](Json& e) {
            if (pointer.isEmpty()) {
                // With an empty pointer, a value replaces the entry itself and no value leaves it
                // as it was.
                if (!value.isEmpty()) e = Json::parse(value.toStdString());
                return;
            }
            // Removal erases the last key of the pointer from its parent object; any other row
            // sets the parsed value at the pointer.
            const Json::json_pointer p(pointer.toStdString());
            if (value.isEmpty())
                e[p.parent_pointer()].erase(p.back());
            else
                e[p] = Json::parse(value.toStdString());
        });
        // The exported build is taken beforehand to show afterwards that a refused plan changes
        // nothing.
        const std::string before = exportdataText();
        std::string error;
        // The error argument must be filled on refusal.
        QVERIFY(!planShowcasedCharacter(reply, position, "10000037", &error));
        QVERIFY(!error.empty());
        // Applying the same reply directly is refused as well.
        QVERIFY(!setPanelFromUid(reply, position, "10000037"));
        QCOMPARE(exportdataText(), before);
        QVERIFY(themes_.empty());
        // A reply that is a top-level array gives no plan either.
        QVERIFY(!planShowcasedCharacter(Json::array(), 0, "10000037"));
    }

    void unknownCharacterIsRefused() {
        QVERIFY(!planShowcasedCharacter(fixtureReply(), 0, "99999999"));
        // avatarEntries maps 10000006 to the custom character, but planning under its own id is
        // refused.
        QVERIFY(!planShowcasedCharacter(fixtureReply(), 0, "10000006"));  // not supported
        QVERIFY(planShowcasedCharacter(fixtureReply(), 0, "diy"));
    }

    // --- Applying ---

    void applyWritesTheBuild() {
        GlobalState& gs = GlobalState::instance();
        // The loaded flags, the sands sub stat, refinement 3 and enemy level 93 are set first so
        // that the test can see which of them the import replaces and which it keeps.
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        gs.setArtifactStar(ArtifactType::sands, 4);
        gs.setArtifactLevel(ArtifactType::sands, 16);
        gs.setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::def, true);
        gs.setArtifactAttrValue(ArtifactType::sands, ArtifactAttr::def, 23);
        gs.setWeaponRef(3);
        gs.setEnemyLevel(93);
        // Reset after the setup, because the setters above may already have called the engine.
        engineRuns_ = 0;

        QVERIFY(setPanelFromUid(fixtureReply(), 0, "10000037"));
        QCOMPARE(gs.currentCharacter(), std::string("10000037"));
        QCOMPARE(switches().currentcharacter, std::string("10000037"));
        // The theme is switched exactly once, to the ice element's theme.
        QCOMPARE(themes_, std::vector<int>{themeId(ElementType::ice)});
        QCOMPARE(gs.level(), 90);
        QCOMPARE(gs.cons(), 6);
        QCOMPARE((std::vector<GlobalState::Int>{gs.natkLv(), gs.eskillLv(), gs.eburstLv()}),
                 (std::vector<GlobalState::Int>{9, 12, 12}));
        QCOMPARE(gs.weaponSelect(), std::string("15502"));
        QCOMPARE(gs.weaponLv(), 85);
        // The reply's refinement 5 replaces the 3 that was set beforehand.
        QCOMPARE(gs.weaponRef(), 5);
        QVERIFY(switches().amos1On && switches().amos2On);
        QCOMPARE(gs.artifactSetA(), std::string("troupe"));
        QCOMPARE(gs.artifactSetB(), std::string("troupe"));
        // Four troupe pieces switch on both the two-piece and the four-piece troupe bonus.
        QVERIFY(switches().troupe2On && switches().troupe4On);

        const ArtifactAttribute& flower = gs.getArtifactAttribute(ArtifactType::flower);
        QVERIFY(flower.isAttrOn(ArtifactAttr::cdPercent));
        QCOMPARE(flower.getAttrValue(ArtifactAttr::cdPercent), 19.0);
        // The critical rate sub stat, 3.9, comes from the fixture's flower.
        QCOMPARE(flower.getAttrValue(ArtifactAttr::crPercent), 3.9);
        QCOMPARE(flower.attrOnCount(), 2);
        // The sands' old sub stat is gone; rarity and level stay.
        const ArtifactAttribute& sands = gs.getArtifactAttribute(ArtifactType::sands);
        QCOMPARE(sands.attrOnCount(), 0);
        QCOMPARE(sands.getAttrValue(ArtifactAttr::def, true), 0.0);
        QCOMPARE(gs.getArtifactStar(ArtifactType::sands), 4);
        QCOMPARE(gs.getArtifactLevel(ArtifactType::sands), 16);
        QVERIFY(gs.getArtifactMainAttr(ArtifactType::circlet) == ArtifactAttr::cdPercent);
        // The enemy level is not part of a showcase, so 93 stays.
        QCOMPARE(gs.enemyLevel(), 93);
        // Applying asks the engine to run at least once.
        QVERIFY(engineRuns_ > 0);

        // What was applied is a build the record reader takes back unchanged.
        const std::string record = exportdataText();
        // The state is reset before the record is read back, so equal text shows the record alone
        // rebuilds the build.
        resetProgramState();
        QVERIFY(applyBuildRecordText(record).ok);
        QCOMPARE(exportdataText(), record);

        // The chosen set names are logged in slot order, blizzard fourth.
        QVERIFY(std::any_of(log_.begin(), log_.end(), [](const std::string& l) {
            return l.find("setnames:[troupe, troupe, troupe, blizzard, troupe]") !=
                   std::string::npos;
        }));
    }

    void applyWithoutWeaponOrSets() {
        GlobalState& gs = GlobalState::instance();
        // Weapon level 70 and the sets glow and echo are set first to show that they survive an
        // import that brings neither.
        gs.setWeaponLv(70);
        gs.setArtifactSetA("glow");
        gs.setArtifactSetB("echo");
        const Json reply = replyWith([](Json& e) {
            // One troupe piece and one blizzard piece make no pair, and there is no weapon entry.
            Json list =
                Json::array({piece("EQUIP_BRACER", "15003"), piece("EQUIP_SHOES", "14001")});
            e["equipList"] = list;
        });
        QVERIFY(setPanelFromUid(reply, 0, "10000037"));
        QCOMPARE(gs.weaponSelect(), std::string("bow"));
        // Without a weapon entry the custom bow is selected and the earlier level of 70 is kept.
        QCOMPARE(gs.weaponLv(), 70);
        QCOMPARE(gs.artifactSetA(), std::string("glow"));
        QCOMPARE(gs.artifactSetB(), std::string("echo"));
        // The glow two-piece switch stays on along with the kept sets.
        QCOMPARE(switches().glow2On, true);
        const std::string record = exportdataText();
        resetProgramState();
        QVERIFY(applyBuildRecordText(record).ok);
    }

    // A showcased character without a weapon takes the custom weapon of its kind, and the last
    // weapon's passives go off with it: the figures are those of the same import over a build
    // that already had the custom weapon, not those of Amos' Bow's passives on a custom bow.
    void noWeaponLeavesNoPassiveOfTheLastWeapon() {
        const Json reply = replyWith([](Json& e) { e["equipList"].erase(5); });
        // Each import starts from a reset state with the given weapon already chosen and its stats
        // applied, then imports the reply without a weapon.
        const auto importOver = [&](const char* weapon) {
            resetProgramState();
            GlobalState& gs = GlobalState::instance();
            gs.setCharacterLoaded(true);
            gs.setWeaponLoaded(true);
            gs.setArtifactLoaded(true);
            gs.setWeaponSelect(weapon);
            weaponstatcontrol();  // as the weapon choice does
            QVERIFY(setPanelFromUid(reply, 0, "10000037"));
            QCOMPARE(gs.weaponSelect(), std::string("bow"));
        };
        // The baseline is an import over a build that already had the custom bow.
        importOver("bow");
        const Results fresh = figuresOfOnePass();
        QVERIFY(lastPassStatus().ok);

        // 15502 is the weapon whose passive switches must be turned off by the import.
        importOver("15502");
        QVERIFY(!switches().amos1On && !switches().amos2On);
        // An empty string from firstDifferentFigure means every figure matches the baseline.
        QCOMPARE(QString::fromStdString(firstDifferentFigure(fresh, figuresOfOnePass())),
                 QString());
    }

    // The fixture's showcased character under another avatar id, applied as its picture applies
    // it (the travellers and a character the program does not support as the custom character),
    // at a start where no character record has been read yet: the imported build reads back
    // from its record with the same figures, so it survives the autosave and a restart.
    void importedBuildReadsBack_data() {
        QTest::addColumn<QString>("avatarId");
        QTest::addColumn<QString>("applyId");
        // Each row gives the avatar id placed in the reply and the character it is expected to be
        // applied as.
        QTest::newRow("supported") << "10000037" << "10000037";
        QTest::newRow("traveller") << "10000005" << "diy";
        QTest::newRow("other traveller") << "10000007" << "diy";
        QTest::newRow("unsupported") << "10000006" << "diy";
    }
    void importedBuildReadsBack() {
        QFETCH(QString, avatarId);
        QFETCH(QString, applyId);
        // The apply id is taken from avatarEntries, as the picture list would offer it.
        const auto entries = avatarEntries({avatarId.toStdString()});
        QCOMPARE(entries.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(entries[0].applyId), applyId);
        // The catalogue is read again so that no character record has been read before the import.
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        GlobalState& gs = GlobalState::instance();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        // The avatar id is written as a number, as the reply holds it.
        const Json reply = replyWith([&](Json& e) { e["avatarId"] = avatarId.toLongLong(); });
        QVERIFY(setPanelFromUid(reply, 0, entries[0].applyId));
        QCOMPARE(QString::fromStdString(gs.currentCharacter()), applyId);
        const Results imported = figuresOfOnePass();
        QVERIFY(lastPassStatus().ok);
        const std::string record = exportdataText();

        // The loaded flags are set again after the reset, because the record reader runs against a
        // loaded catalogue.
        resetProgramState();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        const BuildRecordResult read = applyBuildRecordText(record);
        // On failure the reader's own error text is shown.
        QVERIFY2(read.ok, read.error.c_str());
        QCOMPARE(QString::fromStdString(firstDifferentFigure(imported, figuresOfOnePass())),
                 QString());
        // Reading the record back and exporting it again gives the same text.
        QCOMPARE(exportdataText(), record);
    }
};

// Runs the tests without a widget application; the .moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestUidImport)
#include "test_uid_import.moc"
