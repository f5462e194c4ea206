// The lenient value converter and the catalogue records: reading rules, required parts,
// map-shaped records, and read -> write -> read round trips of every record type.
#include <QtTest>

#include <fstream>
#include <sstream>

#include "artifacts/artifact_entity.h"
#include "characters/character_entity.h"
#include "generated/json/base/json_convert_content.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "weapons/weapon_entity.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Reads the whole file under the build's fixture directory into one string and parses it as JSON.
Json fixture(const char* relative) {
    std::ifstream in(std::string(VEXMORA_TEST_FIXTURES "/catalogue/assets/") + relative);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// Collects the converter's diagnostic lines while alive.
struct Diagnostics {
    QStringList lines;
    // The sink captures this, so a Diagnostics must stay where it was built while its sink is
    // installed.
    Diagnostics() {
        setConvertDiagnosticSink([this](std::string_view line) { lines << q(std::string(line)); });
    }
    // Clears the sink with an empty function, so that conversions after this object is gone do not
    // write into it.
    ~Diagnostics() { setConvertDiagnosticSink({}); }
};

// The converted value as text, "nothing" when the converter gave nothing.
QString convertedText(const QString& kind, const Json& value) {
    // "double" and "int" go through the numtext formatters, so a double prints in its shortest
    // form with a decimal part (1000 becomes "1000.0"). Any other kind converts to text.
    if (kind == "double") {
        auto v = jsonConvert().convert<double>(&value);
        return v ? q(numtext::shortest(*v)) : "nothing";
    }
    if (kind == "int") {
        auto v = jsonConvert().convert<std::int64_t>(&value);
        return v ? q(numtext::integer(*v)) : "nothing";
    }
    auto v = jsonConvert().convert<std::string>(&value);
    return v ? q(*v) : "nothing";
}

// Keys come in the order the Json iterates them. Later checks rely on that order matching the
// order in which the keys were written.
QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys << q(it.key());
    return keys;
}

// Reads, writes, then reads the written form again. It compares the two records with == and the
// two written forms as text, so a writer that drops, reorders or retypes a field fails even if ==
// overlooks it.
template <class R>
void checkRoundTrip(const Json& original) {
    const R first = R::fromJson(original);
    const Json written = first.toJson();
    const R second = R::fromJson(written);
    QVERIFY(first == second);
    QCOMPARE(q(second.toJson().dump()), q(written.dump()));
}

}  // namespace

class TestJsonRecords : public QObject {
    Q_OBJECT
private slots:
    // Rows for the lenient converter. Each gives the target kind, the JSON text, the expected
    // result and the expected start of the one diagnostic line.
    void convertValue_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("diagnostic");  // start of the one diagnostic line, "" for none
        // The diagnostic defaults to "", which means the row expects no diagnostic line at all.
        auto row = [](const char* tag, const char* kind, const char* json, const char* expected,
                      const char* diagnostic = "") {
            QTest::newRow(tag) << kind << QString::fromUtf8(json) << expected << diagnostic;
        };
        row("double from integer", "double", "1000", "1000.0");
        row("double from text", "double", "\"12.5\"", "12.5");
        row("double stays double", "double", "0.25", "0.25");
        // Text that is not a number, and a bool, give nothing as a double and write one diagnostic
        // line, while null gives nothing silently.
        row("double from no number", "double", "\"abc\"", "nothing", "asT<double> ");
        row("double from bool", "double", "true", "nothing", "asT<double> ");
        row("double from null", "double", "null", "nothing");
        row("int from text", "int", "\"5\"", "5");
        // Reals become integers by cutting toward zero: 4.9 gives 4, -4.9 gives -4, and -3.5 gives
        // -3 rather than -4.
        row("int from real", "int", "4.9", "4");
        row("int from real text", "int", "\"4.9\"", "4");
        row("int from negative real", "int", "-4.9", "-4");
        row("int from negative half", "int", "-3.5", "-3");
        row("int from exponent", "int", "1e3", "1000");
        // Unlike the double case, "abc" gives no integer silently, while the text "NaN" writes a
        // diagnostic line.
        row("int from no number", "int", "\"abc\"", "nothing");
        row("int from NaN text", "int", "\"NaN\"", "nothing", "asT<int> ");
        row("int from null", "int", "null", "nothing");
        // As text, a number keeps its JSON spelling, so 90.0 stays "90.0" and true becomes "true".
        row("text from integer", "String", "90", "90");
        row("text from real", "String", "90.0", "90.0");
        row("text from bool", "String", "true", "true");
        row("text stays text", "String", "\"80+\"", "80+");
    }
    // The Diagnostics object is alive only for this row, so exactly zero or one line is expected,
    // and its start must match.
    void convertValue() {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        QFETCH(QString, expected);
        QFETCH(QString, diagnostic);
        Diagnostics diagnostics;
        QCOMPARE(convertedText(kind, Json::parse(json.toStdString())), expected);
        if (diagnostic.isEmpty()) {
            QCOMPARE(diagnostics.lines.size(), 0);
        } else {
            QCOMPARE(diagnostics.lines.size(), 1);
            QVERIFY2(diagnostics.lines[0].startsWith(diagnostic), qPrintable(diagnostics.lines[0]));
        }
    }

    // A null pointer stands for a missing value and gives nothing, for plain numbers and for whole
    // records alike.
    void missingValueIsNothing() {
        QVERIFY(!jsonConvert().convert<double>(nullptr));
        QVERIFY(!jsonConvert().convert<CharacterLeveldata>(nullptr));
    }

    // Rows for the set's integer "level" list. "fails" means reading the whole record throws
    // RecordReadError.
    void integerListField_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("expected");  // "fails" when the whole record fails to read
        // Each element converts on its own: "2" becomes 2 and 3.7 is cut to 3.
        QTest::newRow("mixed kinds") << "[1, \"2\", 3.7]" << "1,2,3";
        // A single element that cannot convert, whether null or non-numeric text, fails the whole
        // record, and so does text given instead of a list. A null list reads as an empty list.
        QTest::newRow("null element") << "[4, null]" << "fails";
        QTest::newRow("text element") << "[4, \"x\"]" << "fails";
        QTest::newRow("text instead of list") << "\"5\"" << "fails";
        QTest::newRow("null list") << "null" << "";
        QTest::newRow("empty list") << "[]" << "";
    }
    void integerListField() {
        QFETCH(QString, level);
        QFETCH(QString, expected);
        // The set has an id plus empty skill and suit objects, so only "level" varies from row to
        // row.
        Json set = Json::parse(R"({"id": "blizzard", "skill": {}, "suit": {}})");
        set["level"] = Json::parse(level.toStdString());
        QString got;
        try {
            const ArtifactEntity entity = ArtifactEntity::fromJson(set);
            QStringList parts;
            for (std::int64_t v : entity.level) parts << QString::number(v);
            got = parts.join(',');
            // Checks the id as well, so a lenient read of "level" is shown not to disturb the
            // other fields.
            QCOMPARE(q(entity.id), QString("blizzard"));
        } catch (const RecordReadError&) {
            got = "fails";
        }
        QCOMPARE(got, expected);
    }

    // An empty object reads without error: numbers are 0, lists are empty, and a required part
    // such as birthday is simply left unset.
    void emptyObjectReads() {
        const Json empty = Json::object();
        const CharacterEntity character = CharacterEntity::fromJson(empty);
        QCOMPARE(character.rarity, std::int64_t(0));
        QVERIFY(character.leveldata.empty());
        QVERIFY(!character.birthday.isSet());
        // A record without required parts writes every key at its default.
        const Json row = CharacterLeveldata::fromJson(empty).toJson();
        // Every one of the 20 level-row keys is written: text fields as "", and doubles with a
        // decimal part even at 0.
        QCOMPARE(row.size(), std::size_t(20));
        const QString start = QString::fromUtf8("{\"level\":\"\",\"base_hp\":0.0,\"base_attack\":0.0,");
        QVERIFY(q(row.dump()).startsWith(start));
        // Even a default of zero is written as a float, so hp_percent keeps its numeric kind.
        QVERIFY(row["hp_percent"].is_number_float());
    }

    void unsetRequiredPartCannotBeWritten_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("field");
        QTest::newRow("character birthday") << "CharacterEntity" << "birthday";
        QTest::newRow("talent multipliers") << "CharacterTalentdata" << "levelmultiplier";
        QTest::newRow("multiplier lines") << "CharacterTalentdataLevelmultiplier" << "descriptionEN";
        QTest::newRow("weapon refinement") << "WeaponEntity" << "refinement";
        QTest::newRow("refinement upgrade") << "WeaponRefinementDesc" << "upgrade";
        QTest::newRow("set skill") << "ArtifactEntity" << "skill";
    }
    // Reading {} succeeds, and only writing it throws NotInitializedError for the unset required
    // part. If nothing throws, error stays empty and the comparison fails.
    void unsetRequiredPartCannotBeWritten() {
        QFETCH(QString, record);
        QFETCH(QString, field);
        const Json empty = Json::object();
        QString error;
        try {
            if (record == "CharacterEntity") CharacterEntity::fromJson(empty).toJson();
            else if (record == "CharacterTalentdata") CharacterTalentdata::fromJson(empty).toJson();
            else if (record == "CharacterTalentdataLevelmultiplier")
                CharacterTalentdataLevelmultiplier::fromJson(empty).toJson();
            else if (record == "WeaponEntity") WeaponEntity::fromJson(empty).toJson();
            else if (record == "WeaponRefinementDesc") WeaponRefinementDesc::fromJson(empty).toJson();
            else if (record == "ArtifactEntity") ArtifactEntity::fromJson(empty).toJson();
        } catch (const NotInitializedError& e) {
            error = e.what();
        }
        // The message names the field as written in the record, for example levelmultiplier or
        // descriptionEN.
        QCOMPARE(error, QString("Field '%1' has not been initialized.").arg(field));
    }

    void requiredPartAccessor() {
        // suit is present as {} and so is set, while skill is absent, so reading its value throws.
        const ArtifactEntity set = ArtifactEntity::fromJson(Json::parse(R"({"id": "x", "suit": {}})"));
        QVERIFY(set.suit.isSet());
        QVERIFY_THROWS_EXCEPTION(NotInitializedError, set.skill.value());
    }

    void characterRecordFailures() {
        Diagnostics diagnostics;
        // An unconvertible value inside a row is forgiven: that field keeps its default.
        const CharacterEntity lenient = CharacterEntity::fromJson(Json::parse(R"({
            "rarity": "5", "release": 5.0,
            "leveldata": [{"level": 80, "base_attack": "abc", "base_hp": 10},
                          {"level": 90.0, "base_attack": 12}]})"));
        // "5" and 5.0 both read as the integer 5.
        QCOMPARE(lenient.rarity, std::int64_t(5));
        QCOMPARE(lenient.release, std::int64_t(5));
        QCOMPARE(lenient.leveldata.size(), std::size_t(2));
        // Level is kept as text in its JSON spelling: 80 gives "80" and 90.0 gives "90.0".
        QCOMPARE(q(lenient.leveldata[0].level), QString("80"));
        // base_attack "abc" falls back to 0.0 and writes the single diagnostic line counted below,
        // while base_hp in the same row still reads 10.
        QCOMPARE(lenient.leveldata[0].baseAttack, 0.0);
        QCOMPARE(lenient.leveldata[0].baseHp, 10.0);
        QCOMPARE(q(lenient.leveldata[1].level), QString("90.0"));
        QCOMPARE(lenient.leveldata[1].baseAttack, 12.0);
        QCOMPARE(diagnostics.lines.size(), 1);

        // A null row, or a null inside a talent's multiplier parameters, fails the character.
        const Json nullRow = Json::parse(R"({"leveldata": [null]})");
        // Unlike a bad value inside a row, a null row, a null inside params, or an object where
        // the row list belongs fails the whole character.
        const Json nullParam = Json::parse(R"({
            "talentdata": [{"levelmultiplier": [{"DescriptionEN": [], "DescriptionCN": [],
                            "DescriptionJP": [], "params": [0.5, null]}]}]})");
        const Json rowsNotList = Json::parse(R"({"leveldata": {}})");
        QVERIFY_THROWS_EXCEPTION(RecordReadError, CharacterEntity::fromJson(nullRow));
        QVERIFY_THROWS_EXCEPTION(RecordReadError, CharacterEntity::fromJson(nullParam));
        QVERIFY_THROWS_EXCEPTION(RecordReadError, CharacterEntity::fromJson(rowsNotList));
    }

    void weaponNestedRecords() {
        Diagnostics diagnostics;
        // A text value where the refinement record belongs leaves refinement unset and writes one
        // diagnostic line. The rest of the weapon, such as rarity, still reads.
        const WeaponEntity textRefinement =
            WeaponEntity::fromJson(Json::parse(R"({"id": "1", "rarity": 4, "refinement": "abc"})"));
        QVERIFY(!textRefinement.refinement.isSet());
        QCOMPARE(textRefinement.rarity, std::int64_t(4));
        QCOMPARE(diagnostics.lines.size(), 1);
        QVERIFY(diagnostics.lines[0].startsWith("asT<WeaponRefinement> "));

        // The null "en" entry is left out of desc, and the null upgrade "2" is left out of the
        // upgrade map. Numeric upgrade values are kept as text, "1" and "2".
        const WeaponEntity partial = WeaponEntity::fromJson(Json::parse(R"({"refinement":
            {"en": null, "chs": {"id": "1", "name": "n", "upgrade": {"0": 1, "1": 2, "2": null}}}})"));
        const WeaponRefinement& refinement = partial.refinement.value();
        QCOMPARE(refinement.desc.size(), std::size_t(1));
        const WeaponRefinementDesc* chs = refinement.desc.find("chs");
        QVERIFY(chs);
        const WeaponRefinementUpgrade& upgrade = chs->upgrade.value();
        QCOMPARE(upgrade.refinement.size(), std::size_t(2));
        QCOMPARE(q(*upgrade.refinement.find("0")), QString("1"));
        QCOMPARE(q(*upgrade.refinement.find("1")), QString("2"));
        const QString upgradeText = R"({"0":"1","1":"2"})";
        QCOMPARE(q(upgrade.toString()), upgradeText);
        // An empty upgrade map writes "{}".
        QCOMPARE(q(WeaponRefinementUpgrade().toString()), QString("{}"));
    }

    // Rows of suit objects and the key=ENname pairs written back. The rows show key matching that
    // ignores case and accepts an optional equip_ prefix. Keys it does not know, such as "flower"
    // or a doubled prefix, are left out. A repeated piece replaces the earlier value but keeps the
    // earlier position.
    void suitKeys_data() {
        QTest::addColumn<QString>("suit");
        QTest::addColumn<QString>("written");  // keys as written, with each piece's name
        QTest::newRow("every accepted spelling")
            << R"({"EQUIP_BRACER": {"ENname": "a"}, "equip_necklace": {"ENname": "b"},
                   "Shoes": {"ENname": "c"}, "ring": {"ENname": "d"}, "DRESS": {"ENname": "e"}})"
            << "bracer=a necklace=b shoes=c ring=d dress=e";
        QTest::newRow("document order kept")
            << R"({"dress": {"ENname": "e"}, "bracer": {"ENname": "a"}})" << "dress=e bracer=a";
        QTest::newRow("no piece is dropped")
            << R"({"flower": {"ENname": "x"}, "equip_equip_dress": {"ENname": "y"}, "ring": {"ENname": "d"}})"
            << "ring=d";
        QTest::newRow("repeat replaces in place")
            << R"({"bracer": {"ENname": "a"}, "ring": {"ENname": "d"}, "EQUIP_BRACER": {"ENname": "z"}})"
            << "bracer=z ring=d";
    }
    void suitKeys() {
        QFETCH(QString, suit);
        QFETCH(QString, written);
        // Reads and writes the suit once, then lists each written key with its piece's ENname in
        // written order.
        const Json out = ArtifactSuit::fromJson(Json::parse(suit.toStdString())).toJson();
        QStringList parts;
        for (auto it = out.begin(); it != out.end(); ++it)
            parts << q(it.key()) + "=" + q(it.value()["ENname"].get<std::string>());
        QCOMPARE(parts.join(' '), written);
    }

    // Skill keys "2" and "4" are written in that order, and a null entry is left out rather than
    // written.
    void setSkills() {
        const ArtifactSkill both = ArtifactSkill::fromJson(Json::parse(
            R"({"2": {"DescriptionEN": "two"}, "4": {"DescriptionEN": "four"}})"));
        QCOMPARE(keysOf(both.toJson()), QStringList({"2", "4"}));
        const ArtifactSkill one =
            ArtifactSkill::fromJson(Json::parse(R"({"2": {"DescriptionEN": "two"}, "4": null})"));
        QCOMPARE(keysOf(one.toJson()), QStringList({"2"}));
        QCOMPARE(q(one.setSkill.find("2")->descriptionEN), QString("two"));
    }

    // Only the exact codes "en", "zh" and "ja" pick a name. A region tag, capitals, an empty code
    // or another language all give "".
    void namesByLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en" << "Ganyu";
        QTest::newRow("zh") << "zh" << QString::fromUtf8("甘雨中");
        QTest::newRow("ja") << "ja" << QString::fromUtf8("甘雨日");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("region") << "en-US" << "";
        QTest::newRow("capitals") << "EN" << "";
        QTest::newRow("other") << "fr" << "";
    }
    void namesByLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        const WeaponEntity entity = WeaponEntity::fromJson(
            Json::parse(u8R"({"ENname": "Ganyu", "CNname": "甘雨中", "JAname": "甘雨日"})"));
        QCOMPARE(q(entity.getName(code.toStdString())), expected);
    }

    // Each fixture record holds every record type of its family.
    void roundTrip() {
        // The three fixture files feed every record type, from whole entities down to their nested
        // rows.
        const Json character = fixture("character/10000037.json");
        const Json weapon = fixture("weapon/15502.json");
        const Json set = fixture("artifact/blizzard.json");
        checkRoundTrip<CharacterEntity>(character);
        checkRoundTrip<CharacterLeveldata>(character["leveldata"][1]);
        checkRoundTrip<CharacterTalentdata>(character["talentdata"][0]);
        checkRoundTrip<CharacterTalentdataLevelmultiplier>(character["talentdata"][0]["levelmultiplier"][0]);
        checkRoundTrip<CharacterConstellation>(character["constellation"][0]);
        checkRoundTrip<WeaponEntity>(weapon);
        checkRoundTrip<WeaponLeveldata>(weapon["leveldata"][0]);
        checkRoundTrip<WeaponRefinement>(weapon["refinement"]);
        checkRoundTrip<WeaponRefinementDesc>(weapon["refinement"]["en"]);
        checkRoundTrip<WeaponRefinementUpgrade>(weapon["refinement"]["en"]["upgrade"]);
        checkRoundTrip<ArtifactEntity>(set);
        checkRoundTrip<ArtifactSkill>(set["skill"]);
        checkRoundTrip<ArtifactSetSkill>(set["skill"]["2"]);
        checkRoundTrip<ArtifactSuit>(set["suit"]);
        checkRoundTrip<ArtifactSuitProp>(set["suit"]["bracer"]);

        // Written keys follow the reader's order; doubles stay doubles, integers integers.
        const Json written = CharacterEntity::fromJson(character).toJson();
        // The writer's key order is fixed. A change to the field order changes the written text
        // and breaks this check.
        QCOMPARE(keysOf(written),
                 QStringList({"id", "ENname", "CNname", "JAname", "imageurl", "imagelargeurl",
                              "element", "weapon", "rarity", "birthday", "release", "leveldata",
                              "talentdata", "constellation"}));
        // 1000.0 is written with its decimal part, while rarity is written as the plain integer 5.
        QCOMPARE(q(written["leveldata"][0]["base_hp"].dump()), QString("1000.0"));
        QCOMPARE(q(written["rarity"].dump()), QString("5"));
        // Only the first four weapon level-row keys are checked for order.
        QCOMPARE(keysOf(WeaponEntity::fromJson(weapon).toJson()["leveldata"][0]).mid(0, 4),
                 QStringList({"level", "base_attack", "critical", "charge_efficiency"}));
        // A record already in the writer's form comes back byte for byte.
        QCOMPARE(q(ArtifactEntity::fromJson(set).toJson().dump()), q(set.dump()));
    }

    void convertFuncMapReaders() {
        // The table lists the reader of each record type in a fixed order. The check at index 6
        // depends on that order, so reordering the table means changing the index.
        const auto& table = jsonConvert().convertFuncMap();
        QStringList names;
        for (const ConvertFunc& f : table) names << q(std::string(f.name));
        QCOMPARE(names, QStringList({"ArtifactEntity", "ArtifactSkill", "ArtifactSetSkill",
                                     "ArtifactSuit", "ArtifactSuitProp", "CharacterEntity",
                                     "CharacterLeveldata", "CharacterTalentdata",
                                     "CharacterTalentdataLevelmultiplier", "CharacterConstellation",
                                     "WeaponEntity", "WeaponLeveldata", "WeaponRefinement",
                                     "WeaponRefinementDesc", "WeaponRefinementUpgrade"}));
        // The reader returns a std::any, and std::any_cast throws std::bad_any_cast if the entry
        // at index 6 does not produce a CharacterLeveldata.
        const std::any row = table[6].fromJson(Json::parse(R"({"level": "1", "base_hp": 5})"));
        QCOMPARE(std::any_cast<CharacterLeveldata>(row).baseHp, 5.0);
    }
};

QTEST_GUILESS_MAIN(TestJsonRecords)
#include "test_json_records.moc"
