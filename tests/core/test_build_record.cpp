// The build record: the writer's exact text, the validated reader, write → read → write, and the
// figures of every catalogue entry at every level coming back from the written record.
#include <QFile>
#include <QtTest>
#include <random>
#include <variant>

#include "artifacts/artifact_manager.h"
#include "calculator/build_inputs.h"
#include "calculator/character_choice.h"
#include "calculator/options_controls.h"
#include "calculator/panel_fields.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "engine/talent_tables.h"
#include "support/catalogue_folder.h"
#include "support/pass_figures.h"
#include "support/state_reset.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "utils/number_text.h"
#include "utils/theme_switcher.h"
#include "variables/results.h"
#include "weapons/weapon_manager.h"

namespace {
// Returns a null Json when the fixture cannot be opened, so the caller gets a value that compares
// unequal and fails the test.
Json defaultRecord() {
    QFile f(QStringLiteral(VEXMORA_TEST_FIXTURES "/build_records/default_build.json"));
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    return Json::parse(f.readAll().toStdString());
}

// Everything a record may change: the build, every switch, every field text.
std::string snapshot() {
    // Starts from the written record, then appends every switch serialised as JSON with a comma
    // after each, then every panel field text with '|' after each. A change to any of them
    // therefore changes the string. std::visit handles each kind of member pointer in the variant.
    std::string s = exportdataText();
    const Switches& sw = switches();
    for (const SwitchInfo& v : kSwitchInfo)
        std::visit([&](auto m) { s += Json(sw.*m).dump() + ","; }, v.member);
    for (const PanelFieldInfo& f : kPanelFieldInfo) s += panelFields().*(f.member) + "|";
    return s;
}

// Grouped so init can clear both counts with a single assignment.
struct Counters {
    int engine = 0;
    int notifications = 0;
};
}  // namespace

// Loads the managers from the source tree once, and waits up to 30 seconds for the background
// weapon record loads, so every test sees weapons with their records read.
class TestBuildRecord : public QObject {
    Q_OBJECT
    Counters counters_;
    GlobalState::ListenerId listener_ = 0;
    // Ids handed to the theme switcher, in call order.
    std::vector<int> themes_;

private slots:
    // Logger output is discarded for the whole run. The engine, listener and theme switcher are
    // installed only after the managers are loaded.
    void initTestCase() {
        logger().setSink([](std::string_view) {});
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        GlobalState& gs = GlobalState::instance();
        gs.setEngine([this] { ++counters_.engine; });
        listener_ = gs.addListener([this] { ++counters_.notifications; });
        setThemeSwitcher([this](int id) { themes_.push_back(id); });
    }
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        GlobalState::instance().removeListener(listener_);
        setThemeSwitcher({});
        logger().setSink({});
    }
    // Panel field texts are cleared separately, next to resetProgramState. The counters are zeroed
    // after the loaded flags are set, so those setters are not counted.
    void init() {
        resetProgramState();
        panelFields() = {};
        GlobalState& gs = GlobalState::instance();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        counters_ = {};
        themes_.clear();
    }

    // The writer must reproduce the fixture's dump exactly, with 216 keys, and give the same text
    // on a second call. manualnormalatk is written as the real 100.0, which matters because the
    // reader rejects the integer 100 for it.
    void writerMatchesTheHandWrittenRecord() {
        const std::string text = exportdataText();
        QCOMPARE(QString::fromStdString(text), QString::fromStdString(defaultRecord().dump()));
        QCOMPARE(exportdata().size(), std::size_t(216));
        QCOMPARE(exportdataText(), text);
        QVERIFY(text.find(R"("manualnormalatk":100.0)") != std::string::npos);
        QCOMPARE(counters_.notifications, 0);  // writing changes nothing
    }

    // A switched-off sub-stat is written as 0.0 next to its false flag, although 3.9 is stored.
    // Ticking it again writes 3.9.
    void switchedOffSubStatWritesZero() {
        GlobalState& gs = GlobalState::instance();
        gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::crPercent, false);
        gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::crPercent, 3.9);
        const Json r = exportdata();
        QCOMPARE(r["stat2CRpercentOn"], Json(false));
        QCOMPARE(r["stat2CRpercent"].dump(), std::string("0.0"));
        gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::crPercent, true);
        QCOMPARE(exportdata()["stat2CRpercent"].dump(), std::string("3.9"));
    }

    // Applying the full default record gives 129 notifications and 130 engine runs, one more run
    // than notifications, and calls the theme switcher exactly once.
    void completeRecordNotifiesPerField() {
        const BuildRecordResult r = applyBuildRecord(defaultRecord());
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(counters_.notifications, 129);
        QCOMPARE(counters_.engine, 130);
        QCOMPARE(themes_, std::vector<int>{3});  // Ganyu: cryo
    }

    // The reader maps names to ids: "ganyu" becomes 10000037 and "amos" becomes 15502. Absent
    // enemy keys reset to 80, 1 and 0 rather than keeping the 90, 5 and 20 set beforehand.
    // Main-stat category 8 on the goblet gives cryoDmg, and 1 on the sands gives hpPercent.
    void readerMapsAndDefaults() {
        Json rec = defaultRecord();
        rec["character"] = "ganyu";
        rec["weapon"] = "amos";
        rec.erase("enemylv");
        rec.erase("enemytype");
        rec.erase("enemydefinput");
        rec["artifact4mainstatcat"] = 8;
        rec["artifact3mainstatcat"] = 1;
        rec["artifact1mainstatcat"] = "garbage";  // flower and plume stats are never read
        rec["fstar"] = 4;
        GlobalState& gs = GlobalState::instance();
        gs.setEnemyLevel(90);
        gs.setEnemyType(5);
        gs.setEnemyDefence(20);
        const BuildRecordResult r = applyBuildRecord(rec);
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(gs.currentCharacter(), std::string("10000037"));
        QCOMPARE(switches().currentcharacter, std::string("10000037"));
        QCOMPARE(gs.weaponSelect(), std::string("15502"));
        QCOMPARE(gs.enemyLevel(), Int(80));
        QCOMPARE(gs.enemyType(), Int(1));
        QCOMPARE(gs.enemyDefence(), Int(0));
        QVERIFY(gs.getArtifactMainAttr(ArtifactType::goblet) == ArtifactAttr::cryoDmg);
        QVERIFY(gs.getArtifactMainAttr(ArtifactType::sands) == ArtifactAttr::hpPercent);
        QVERIFY(gs.getArtifactMainAttr(ArtifactType::flower) == ArtifactAttr::hp);
        QCOMPARE(gs.getArtifactStar(ArtifactType::flower), 4);
        QVERIFY(switches().amos1On);  // the weapon preset ran
    }

    // A negative sub-stat value is skipped, so the stored 19 stays, while the flag next to it is
    // still read and the record as a whole still applies.
    void negativeSubStatKeepsStoredValue() {
        GlobalState& gs = GlobalState::instance();
        gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::atk, 19);
        Json rec = defaultRecord();
        rec["stat2atkOn"] = true;
        rec["stat2atk"] = -5;
        QVERIFY(applyBuildRecord(rec).ok);
        QVERIFY(gs.getArtifactAttribute(ArtifactType::plume).isAttrOn(ArtifactAttr::atk));
        QCOMPARE(gs.getArtifactAttribute(ArtifactType::plume).getAttrValue(ArtifactAttr::atk), 19.0);
    }

    // Three cases for field text. With its key absent and its field empty, manualEM's field is
    // filled from the variable. With its key absent, manualatk's field text is kept as it was.
    // With its key present, manualnormalatk's field shows the record's number.
    void fieldsFollowTheRecord() {
        Json rec = defaultRecord();
        rec.erase("manualEM");
        rec.erase("manualatk");
        rec["manualnormalatk"] = 150.0;
        rec["bennetbasicatk"] = 777;
        panelFields().manualAtkController = "12";
        panelFields().manualEmController = "";
        switches().manualEM = 0;
        QVERIFY(applyBuildRecord(rec).ok);
        QCOMPARE(panelFields().manualEmController, std::string("0"));   // from the variable
        QCOMPARE(panelFields().manualAtkController, std::string("12"));  // absent: kept
        QCOMPARE(panelFields().diyNormalAtkController, std::string("150.0"));
        // Written whether or not a party tile exists yet: the field and the variable agree.
        QCOMPARE(panelFields().bennetBasicAtkController, std::string("777"));
        QCOMPARE(switches().bennetbasicatk, Int(777));
        QCOMPARE(panelFields().xianyunAtkController, std::string("4500"));  // no record key
    }

    // Whatever a player types into a field of the options panel, the build record written
    // afterwards reads back with the same amount and the same field text: the longest run of
    // nines a field keeps, and a paste of hundreds of them.
    void typedFieldsReadBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nines") << QString(8, u'9') + QStringLiteral(".99");
        QTest::newRow("hundreds of nines") << QString(400, u'9');
    }
    // Runs with the custom character, and types the same text into every number and decimal field
    // of the six control tables. It then writes the record, resets everything, reads the text back
    // and writes again. Both texts must match, every recorded switch must equal its typed value,
    // and each recorded field must parse to the same number as before.
    void typedFieldsReadBack() {
        QFETCH(QString, typed);
        GlobalState::instance().setCurrentCharacter("diy");
        int fields = 0;
        for (const auto* table : {&manualAdjustGroups(), &customCharacterGroups(),
                                  &partyMemberGroups(), &partyWeaponGroups(), &talentGroups(),
                                  &constellationGroups()})
            for (const ControlGroup& g : *table)
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line) {
                        if (desc.kind != ControlKind::NumberField &&
                            desc.kind != ControlKind::DecimalField)
                            continue;
                        const BoundControl b = bindControl(desc);
                        editField(b, switches(), panelFields(), typed.toStdString());
                        ++fields;
                    }
        // Guards against empty tables, which would let the round trip pass without typing into
        // anything.
        QVERIFY(fields >= 16);
        const Switches typedSwitches = switches();
        const PanelFields typedFields = panelFields();
        const std::string once = exportdataText();
        resetProgramState();
        panelFields() = {};
        const BuildRecordResult r = applyBuildRecordText(once);
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(exportdataText(), once);
        for (const SwitchInfo& v : kSwitchInfo) {
            if (!(v.flags & kRecord)) continue;
            if (auto m = std::get_if<double Switches::*>(&v.member)) {
                // Even a 400-digit paste must not reach a recorded variable as an infinite or NaN
                // value.
                QVERIFY2(std::isfinite(switches().**m), v.name.data());
                QVERIFY2(switches().**m == typedSwitches.**m, v.name.data());
            }
            if (auto m = std::get_if<Int Switches::*>(&v.member))
                QVERIFY2(switches().**m == typedSwitches.**m, v.name.data());
        }
        for (const PanelFieldInfo& f : kPanelFieldInfo)
            if (!f.recordKey.empty())
                QVERIFY2(std::stod(panelFields().*(f.member)) ==
                             std::stod(typedFields.*(f.member)),
                         f.recordKey.data());
    }

    void invalidRecordsChangeNothing_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("valueJson");  // "" removes the key
        QTest::addColumn<QString>("namedInError");
        // Each row changes or removes one key, and names the key the error text must quote.
        auto row = [](const char* tag, const char* key, const char* value, const char* named) {
            QTest::newRow(tag) << key << value << named;
        };
        // A level must be a JSON integer, so 80.0 is refused, while multipliers must be reals, so
        // the integer 100 is refused further down.
        row("real level", "level", "80.0", "level");
        row("missing level", "level", "", "level");
        row("level 91", "level", "91", "level");
        row("talent 16", "eburstlv", "16", "eburstlv");
        row("constellation 7", "Constellation", "7", "Constellation");
        row("refinement 0", "weaponref", "0", "weaponref");
        row("integer multiplier", "manualnormalatk", "100", "manualnormalatk");
        row("artifact level 7", "glv", "7", "glv");
        row("rarity 3", "cstar", "3", "cstar");
        row("unknown character", "character", "\"99999\"", "character");
        row("unsupported character", "character", "\"10000005-hydro\"", "character");
        // Ids are read only as strings, so the unquoted number is refused even though the same id
        // is valid as text.
        row("character number", "character", "10000037", "character");
        row("unknown weapon", "weapon", "\"99999\"", "weapon");
        row("path weapon", "weapon", "\"../weapon/15502\"", "weapon");
        row("enemy 187", "enemytype", "187", "enemytype");
        row("def reduction 101", "enemydefinput", "101", "enemydefinput");
        row("sands main index 6", "artifact3mainstatcat", "6", "artifact3mainstatcat");
        row("suffix as main", "artifact5mainstatcat", "\"CRpercent\"", "artifact5mainstatcat");
        row("sub-stat flag", "stat1EMOn", "1", "stat1EMOn");
        row("sub-stat text", "stat4hp", "\"5\"", "stat4hp");
        row("switch as number", "vsetOn", "1", "vsetOn");
        row("field too long", "manualatk", "10000", "manualatk");
        row("huge integer", "kazuhaem", "18446744073709551615", "kazuhaem");
        row("level 0", "level", "0", "level");
        row("weapon level 91", "weaponlv", "91", "weaponlv");
        row("sub stat 1e308", "stat2atkpercent", "1e308", "stat2atkpercent");
        row("sub stat beyond a million", "stat5hp", "-1000000.5", "stat5hp");
        row("multiplier 1e7", "manualplungeatk", "1e7", "manualplungeatk");
        row("negative enemy level", "enemylv", "-1", "enemylv");
        row("party level beyond a million", "faruzanqlv", "1000001", "faruzanqlv");
        row("set key longer than any", "artifactAselect",
            "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"",
            "artifactAselect");
        row("main stat no stat has", "artifact4mainstatcat", "\"fireDmg\"", "artifact4mainstatcat");
    }
    // Each row carries a valid change to the character and vsetOn next to one bad key. The whole
    // record must be refused with the key quoted in the error, and the snapshot, notifications and
    // engine runs must stay as they were, so no earlier field is applied either.
    void invalidRecordsChangeNothing() {
        QFETCH(QString, key);
        QFETCH(QString, valueJson);
        QFETCH(QString, namedInError);
        Json rec = defaultRecord();
        rec["character"] = "10000052";  // a valid change that must not happen
        rec["vsetOn"] = true;
        if (valueJson.isEmpty()) rec.erase(key.toStdString());
        else rec[key.toStdString()] = Json::parse(valueJson.toStdString());
        const std::string before = snapshot();
        const BuildRecordResult r = applyBuildRecord(rec);
        QVERIFY(!r.ok);
        QVERIFY2(QString::fromStdString(r.error).contains('"' + namedInError + '"'), r.error.c_str());
        QCOMPARE(snapshot(), before);
        QCOMPARE(counters_.notifications, 0);
        QCOMPARE(counters_.engine, 0);
    }

    // What the controls do not offer but can show is taken as it is, and written back the same.
    void valuesTheControlsDoNotOfferApply_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("valueJson");
        QTest::addColumn<QString>("storedJson");
        auto row = [](const char* tag, const char* key, const char* value, const char* stored) {
            QTest::newRow(tag) << key << value << stored;
        };
        row("enemy level 0", "enemylv", "0", "0");
        row("enemy level 120", "enemylv", "120", "120");
        row("party level 16", "bennetqlv", "16", "16");
        row("party count 0", "yunjinpartynum", "0", "0");
        row("party refinement 9", "elegyfortheendref", "9", "9");
        row("unknown set", "artifactBselect", "\"blizard\"", "\"blizard\"");
        row("sands main not allowed", "artifact3mainstatcat", "\"cryoDmg\"", "\"cryoDmg\"");
        row("negative multiplier", "manualchargedatk", "-1.5", "-1.5");
        row("sub stat above its slider", "stat1CRpercent", "99.5", "99.5");
        row("diy weapon is Ganyu's custom bow", "weapon", "\"diy\"", "\"bow\"");
        row("level between stops", "level", "85", "85");
    }
    // Values outside what the controls offer must apply and be written back as the stored JSON.
    // The "diy" weapon is written as "bow" for the default record's character. A negative
    // multiplier also reaches its field as "-1.5".
    void valuesTheControlsDoNotOfferApply() {
        QFETCH(QString, key);
        QFETCH(QString, valueJson);
        QFETCH(QString, storedJson);
        Json rec = defaultRecord();
        rec["stat1CRpercentOn"] = true;
        rec[key.toStdString()] = Json::parse(valueJson.toStdString());
        const BuildRecordResult r = applyBuildRecord(rec);
        QVERIFY2(r.ok, r.error.c_str());
        QCOMPARE(QString::fromStdString(exportdata().at(key.toStdString()).dump()), storedJson);
        if (key == "manualchargedatk")
            QCOMPARE(panelFields().diyChargedAtkController, std::string("-1.5"));
    }

    // Every character with a talent table, its default weapon, at levels between the slider's
    // stops: the record applies and the pass computes. At 85 the ascension values are those of
    // 90 and the base values those of the catalogue's row for 85.
    void everyCharacterComputesBetweenStops_data() {
        QTest::addColumn<QString>("id");
        for (const TalentCharacter& c : kTalentCharacters)
            QTest::newRow(c.name.data()) << QString::fromUtf8(c.id.data(), qsizetype(c.id.size()));
    }
    // Swaps in the real engine so the pass runs. The scope guard puts the counting engine back
    // when the function returns, including the early return of a failed QVERIFY.
    void everyCharacterComputesBetweenStops() {
        QFETCH(QString, id);
        GlobalState& gs = GlobalState::instance();
        gs.setEngine(&buildcalc);
        const auto counting = qScopeGuard([&] { gs.setEngine([this] { ++counters_.engine; }); });
        const std::string cid = id.toStdString();
        const auto character =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter(cid));
        Json record = defaultRecord();
        record["character"] = cid;
        record["weapon"] = character->defaultWeapon;
        record["weaponlv"] = 90;
        // The chained assignment sets all three talent levels to 10.
        record["normalatklv"] = record["eskilllv"] = record["eburstlv"] = 10;
        const auto ascensionValues = [] {
            const Results& r = results();
            return std::vector<double>{r.charcr,
                                       r.charcd,
                                       r.charhppercent,
                                       r.chardefpercent,
                                       r.charhealingbonus,
                                       r.charhydrodmgbonus,
                                       r.chargeodmgbonus,
                                       r.chardendrodmgbonus,
                                       static_cast<double>(r.baseem)};
        };
        std::vector<double> at90;
        // 90 comes first to capture the reference values, and 85 comes last so the results read
        // after the loop are those of 85.
        for (const int level : {90, 5, 25, 75, 81, 89, 85}) {
            record["level"] = level;
            const BuildRecordResult applied = applyBuildRecord(record);
            QVERIFY2(applied.ok, applied.error.c_str());
            QVERIFY2(lastPassStatus().ok,
                     (std::to_string(level) + ": " + lastPassStatus().reason).c_str());
            if (level == 90) at90 = ascensionValues();
        }
        QCOMPARE(ascensionValues(), at90);
        QCOMPARE(results().charbasehp, Int{character->getBaseHp(85)});
        QCOMPARE(results().charbaseatk, Int{character->getBaseAtk(85)});
        QCOMPARE(results().charbasedef, Int{character->getBaseDef(85)});
        // Ensures the 85 and 90 rows differ, so the base-stat checks above could actually fail.
        QVERIFY(character->getBaseHp(85) != character->getBaseHp(90));
    }

    // Earlier versions wrote a 1★ or 2★ weapon at any level the slider reached, beyond its last
    // row at 70. Such a record still applies, is written back as it was, and has the figures of
    // the weapon at 70.
    void lowRarityWeaponAboveItsRows_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<int>("level");
        QTest::newRow("1 star sword at 71") << "10000003" << "11101" << 71;
        QTest::newRow("2 star bow at 90") << "10000037" << "15201" << 90;
        QTest::newRow("1 star catalyst at 85") << "10000073" << "14101" << 85;
    }
    // Level 70 is applied first to get reference figures; a positive weaponbaseatk shows the
    // weapon counted. The record at the higher level must apply, keep that level when written, and
    // give figures with no difference from 70.
    void lowRarityWeaponAboveItsRows() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        QFETCH(int, level);
        Json record = defaultRecord();
        record["character"] = character.toStdString();
        record["weapon"] = weapon.toStdString();
        record["weaponlv"] = 70;
        QVERIFY(applyBuildRecord(record).ok);
        const Results at70 = figuresOfOnePass();
        QVERIFY(lastPassStatus().ok);
        QVERIFY(at70.weaponbaseatk > 0);

        record["weaponlv"] = level;
        const BuildRecordResult read = applyBuildRecord(record);
        QVERIFY2(read.ok, read.error.c_str());
        QCOMPARE(exportdata().at("weaponlv"), Json(level));
        QCOMPARE(QString::fromStdString(firstDifferentFigure(at70, figuresOfOnePass())), QString());
    }

    // A truncated text is refused with a position in the error. Five MiB of spaces is refused by
    // the size limit named in the error. A JSON array is refused as well. None of them changes
    // state or notifies, and the default record still applies afterwards.
    void unreadableText() {
        const std::string before = snapshot();
        BuildRecordResult r = applyBuildRecordText("{\"level\": 80,");
        QVERIFY(!r.ok);
        QVERIFY(QString::fromStdString(r.error).contains("position"));
        r = applyBuildRecordText(std::string(5 * 1024 * 1024, ' '));
        QVERIFY(!r.ok);
        QVERIFY(QString::fromStdString(r.error).contains("4 MiB"));
        r = applyBuildRecordText("[1, 2]");
        QVERIFY(!r.ok);
        QCOMPARE(snapshot(), before);
        QCOMPARE(counters_.notifications, 0);
        QVERIFY(applyBuildRecordText(defaultRecord().dump()).ok);
    }

    // The fixed seed makes the 200 random rounds repeatable. pick's bounds are inclusive. Every
    // build field and every recorded switch gets a random value, often outside what the controls
    // offer, and write → read → write must reproduce the text exactly.
    void writeReadWriteIsStable() {
        std::mt19937 rng(20261214);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        std::vector<std::string> characters{"diy"};
        for (const auto& c : characterInfoMapping()) characters.emplace_back(c.id);
        const std::vector<std::string> weapons{"15502", "11509", "14511", "13415", "12510", "sword",
                                               "bow", "catalyst", "pole", "claymore"};
        const int levels[] = {1, 4, 8, 12, 16, 20};
        GlobalState& gs = GlobalState::instance();
        for (int round = 0; round < 200; ++round) {
            gs.setCurrentCharacter(characters[pick(0, static_cast<int>(characters.size()) - 1)]);
            gs.setLevel(pick(1, 90));
            gs.setNatkLv(pick(1, 15));
            gs.setEskillLv(pick(1, 15));
            gs.setEburstLv(pick(1, 15));
            gs.setCons(pick(0, 6));
            gs.setWeaponSelect(weapons[pick(0, static_cast<int>(weapons.size()) - 1)]);
            gs.setWeaponLv(pick(1, 90));
            gs.setWeaponRef(pick(1, 5));
            // Indexes 0 to 32 of allArtifactSets, so the catalogue needs at least 33 sets. Set B
            // is left empty in about one round of six.
            gs.setArtifactSetA(std::string(info(allArtifactSets()[pick(0, 32)]).name));
            gs.setArtifactSetB(pick(0, 5) == 0 ? std::string() : std::string(info(allArtifactSets()[pick(0, 32)]).name));
            gs.setEnemyLevel(pick(1, 100));
            gs.setEnemyType(pick(1, 186));
            gs.setEnemyDefence(pick(0, 100));
            for (ArtifactType t : kArtifactTypes) {
                gs.setArtifactStar(t, pick(4, 5));
                gs.setArtifactLevel(t, levels[pick(0, 5)]);
                const auto allowed = info(t).allowedMainAttrs;
                // Only main stats the slot allows are picked, so a round does not start from a
                // record the reader refuses.
                gs.setArtifactMainAttr(t, allowed[pick(0, static_cast<int>(allowed.size()) - 1)]);
                for (ArtifactAttr a : allArtifactAttrs()) {
                    gs.setArtifactAttrOn(t, a, pick(0, 1) == 1);
                    gs.setArtifactAttrValue(t, a, pick(0, 2000) / 10.0);
                }
            }
            Switches& sw = switches();
            for (const SwitchInfo& v : kSwitchInfo) {
                if (!(v.flags & kRecord)) continue;
                if (auto m = std::get_if<bool Switches::*>(&v.member)) sw.**m = pick(0, 1) == 1;
                if (auto m = std::get_if<Int Switches::*>(&v.member)) sw.**m = pick(1, 4);
                // Int switches get 1 to 4, and doubles get values on a 0.01 grid up to 1000.
                if (auto m = std::get_if<double Switches::*>(&v.member)) sw.**m = pick(0, 100000) / 100.0;
            }
            const std::string once = exportdataText();
            const BuildRecordResult r = applyBuildRecordText(once);
            QVERIFY2(r.ok, (r.error + " in " + once).c_str());
            QCOMPARE(exportdataText(), once);
        }
    }

    // Every character the drawer offers (the custom one among them) and every weapon of the
    // catalogue (an import equips any) with the custom ones, at every level 1 to 90: the build as
    // the controls set it has the same figures when read back from its written record.
    // Constellation, talent levels and refinement go round their ranges with the level: the
    // engine reads no constellation count, so every pairing would add nothing but time.
    // The catalogue is read afresh with no character record loaded, as at a start: what a
    // record reads back must not depend on what happened to be loaded before.
    void everyCatalogueEntryReadsBack_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");  // "": the one the character choice equips
        // The catalogue is read while the rows are built, and the custom character is added first.
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        const CharacterManager::Entries offered = CharacterManager::getSortedCharacters();
        // The custom character first, before any row below has read a character's record.
        QTest::newRow("diy") << "diy" << "";
        for (const auto& [id, character] : offered)
            if (id != "diy") QTest::newRow(id.c_str()) << QString::fromStdString(id) << "";
        // Picks the first offered character using that weapon type, falling back to "diy" when
        // none does.
        const auto wearer = [&](WeaponType kind) {
            for (const auto& [id, character] : offered)
                if (character->weaponType() == kind) return QString::fromStdString(id);
            return QStringLiteral("diy");
        };
        for (const auto& [id, weapon] : WeaponManager::getWeapons())
            QTest::newRow(id.c_str()) << wearer(weapon->weaponType()) << QString::fromStdString(id);
        for (WeaponType kind : kWeaponTypes)
            if (kind != WeaponType::diy)
                QTest::newRow(std::string(key(kind)).c_str())
                    << wearer(kind)
                    << QString::fromUtf8(key(kind).data(), qsizetype(key(kind).size()));
    }
    // Waits for background loads on each row; QTRY processes events until the count reaches zero
    // or 30 seconds pass. At every level, the build is set from fresh state, its figures and
    // record are taken, and then fresh state reads the record back and must give the same figures
    // and text.
    void everyCatalogueEntryReadsBack() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        // The weapon and set records read in the background right after the start.
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ArtifactManager::pendingRecordLoads(), 0, 30000);
        GlobalState& gs = GlobalState::instance();
        const auto startFresh = [&] {
            resetProgramState();
            panelFields() = {};
            gs.setCharacterLoaded(true);
            gs.setWeaponLoaded(true);
            gs.setArtifactLoaded(true);
        };
        for (int level = 1; level <= 90; ++level) {
            const std::string at = "level " + std::to_string(level) + ": ";
            startFresh();
            QVERIFY(selectCharacter(character.toStdString()));
            if (weapon.isEmpty()) {
                gs.setLevel(level);
                // The character's values cycle with the level. At level 12: constellation 5,
                // normal attack 13, skill 3, burst 8.
                gs.setCons(level % 7);
                gs.setNatkLv(level % 15 + 1);
                gs.setEskillLv((level + 5) % 15 + 1);
                gs.setEburstLv((level + 10) % 15 + 1);
            } else {
                equipWeapon(weapon.toStdString());
                gs.setWeaponLv(level);
                // Refinement cycles 1 to 5 with the level, and the weapon takes the level itself.
                gs.setWeaponRef(level % 5 + 1);
            }
            const Results applied = figuresOfOnePass();
            QVERIFY2(lastPassStatus().ok, (at + lastPassStatus().reason).c_str());
            const std::string record = exportdataText();

            startFresh();
            const BuildRecordResult read = applyBuildRecordText(record);
            QVERIFY2(read.ok, (at + read.error).c_str());
            const std::string differs = firstDifferentFigure(applied, figuresOfOnePass());
            QVERIFY2(differs.empty(), (at + differs).c_str());
            QCOMPARE(exportdataText(), record);
        }
    }

    // A character chosen in the drawer right after the start, before the queued weapon records
    // have been read: its default weapon counts with its own record, so the figures are those of
    // the same build read afresh once everything has loaded.
    void characterChosenBeforeTheWeaponRecordsArrived_data() {
        QTest::addColumn<QString>("character");
        QTest::newRow("a sword") << "10000002";
        QTest::newRow("a polearm") << "10000052";
        QTest::newRow("a claymore") << "10000051";
        QTest::newRow("a catalyst") << "10000058";
    }
    // Choose the character while weapon records are still pending; the default weapon must already
    // be loaded. Then, once everything has loaded, the written record applied to fresh state must
    // give the same figures.
    void characterChosenBeforeTheWeaponRecordsArrived() {
        QFETCH(QString, character);
        readCatalogueAfresh(QStringLiteral(VEXMORA_SOURCE_DIR));
        // Confirms the catalogue read queued weapon records, so the choice really happens before
        // they arrive.
        QVERIFY(WeaponManager::pendingRecordLoads() > 0);
        QVERIFY(selectCharacter(character.toStdString()));
        GlobalState& gs = GlobalState::instance();
        QVERIFY(WeaponManager::getWeapon(gs.weaponSelect())->loaded);
        const Results chosen = figuresOfOnePass();
        QVERIFY(lastPassStatus().ok);
        QVERIFY(chosen.weaponbaseatk > 0);
        const std::string record = exportdataText();

        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ArtifactManager::pendingRecordLoads(), 0, 30000);
        resetProgramState();
        panelFields() = {};
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        const BuildRecordResult read = applyBuildRecordText(record);
        QVERIFY2(read.ok, read.error.c_str());
        QCOMPARE(QString::fromStdString(firstDifferentFigure(chosen, figuresOfOnePass())),
                 QString());
    }
};

// Same test main as the other suite; the .moc include serves the Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestBuildRecord)
#include "test_build_record.moc"
