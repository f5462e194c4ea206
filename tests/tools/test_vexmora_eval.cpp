// End to end through vexmora-eval: a build record in a file, the bundled catalogue, the
// validated reader, the arguments set as the window's controls set them, and the whole engine
// pass, read back from the printed object.
#include <QtTest>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calculator/buff.h"
#include "calculator/global_state.h"
#include "calculator/options_layout.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "engine/talent_block_data.h"
#include "engine/talent_tables.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

struct Evaluation {
    int exitCode = -1;
    Json out;
    QByteArray printed;  // stdout as it came
    QString errors;      // stderr
};

Evaluation evaluate(const QString& recordPath, const QStringList& arguments = {}) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(VEXMORA_EVAL), QStringList{recordPath} + arguments);
    Evaluation e;
    if (!process.waitForFinished(60000)) return e;
    e.exitCode = process.exitCode();
    e.printed = process.readAllStandardOutput();
    e.errors = QString::fromUtf8(process.readAllStandardError());
    e.out = Json::parse(e.printed.constData(), e.printed.constData() + e.printed.size(), nullptr,
                        false);
    return e;
}

// The first row of the box whose title starts with `prefix`, or null.
const Json* findRow(const Json& rows, const char* box, const QString& prefix) {
    for (const Json& row : rows)
        if (row.at("box") == box && qs(row.at("title").get<std::string>()).startsWith(prefix))
            return &row;
    return nullptr;
}

// A character with rows of its own shows them in each of its boxes, and every damage row there
// deals something, its non-critical value at most its expectation at most its crit.
void checkOwnBoxes(const std::string& cid, const Json& rows) {
    const skillpanel::CharacterRows* own = skillpanel::findCharacterRows(cid);
    if (!own) return;
    using skillpanel::Box;
    std::set<std::string> expected, shown;
    for (const auto& [box, blocks] :
         {std::pair{Box::normal, &own->normal}, std::pair{Box::skill, &own->skill},
          std::pair{Box::burst, &own->burst}})
        if (!blocks->empty() && skillpanel::boxPresent(box, cid))
            expected.insert(skillpanel::boxName(box));
    for (const Json& row : rows) {
        if (row.at("kind") != "damage" || row.at("box") == "reactions") continue;
        shown.insert(row.at("box").get<std::string>());
        const Json& v = row.at("values");
        QVERIFY2(v[0].is_number() && v[1].is_number() && v[2].is_number() &&
                     v[0].get<double>() > 0 && v[0].get<double>() <= v[1].get<double>() &&
                     v[1].get<double>() <= v[2].get<double>(),
                 (cid + " " + row.dump()).c_str());
    }
    QCOMPARE(shown, expected);
}

// The arguments that set every control of the character tile that writes a variable for the
// character: each switch and buff-list chip on, each choice, drop-down and slider at its top
// value, each number field at a round figure. A slider whose range follows the build's results
// (the Bond of Life, a level that a constellation raises) keeps its value.
QStringList ownSwitchArguments(const std::string& cid) {
    Switches s;
    s.currentcharacter = cid;
    CharacterTraits traits = currentCharacterTraits(s);
    const OptionsContext c{GlobalState::instance(), s, results(), std::move(traits.weaponKind),
                           std::move(traits.element)};
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
    const auto set = [&](const std::string& name, const std::string& value) {
        if (values.emplace(name, value).second)
            order.push_back(name);
        else
            values[name] = value;
    };
    const std::vector<Buff> chips = BuffPool::getSelfConstellationBuff(cid);
    forEachShownControl(c, chips, [&](const ShownControl& shown) {
        if (std::string_view(shown.tile->id) != "character") return;
        if (shown.buff) return set(shown.buff->id, "true");
        const ControlDesc& d = *shown.desc;
        if (!d.variable || (d.flags & kTapInert)) return;
        switch (d.kind) {
            case ControlKind::SwitchChip:
            case ControlKind::Checkbox:
                return set(d.variable, "true");
            case ControlKind::ChoiceChip:
                if (!values.count(d.variable) || std::stoll(values[d.variable]) < d.value)
                    set(d.variable, numtext::integer(d.value));
                return;
            case ControlKind::DropDown:
                return set(d.variable, numtext::integer(dropDownEntries(d).back()));
            case ControlKind::Slider:
                if (!d.rangeFn)
                    set(d.variable,
                        numtext::integer(static_cast<std::int64_t>(sliderRange(d, c).to)));
                return;
            case ControlKind::NumberField:
                return set(d.variable,
                           std::string("1000").substr(
                               0, static_cast<std::size_t>(std::min<std::int64_t>(d.value, 4))));
            case ControlKind::DecimalField:
                return set(d.variable, "150.5");
            default:
                return;
        }
    });
    QStringList out;
    for (const std::string& name : order) out << qs(name + "=" + values[name]);
    return out;
}

Json defaultRecord() {
    QFile file(QStringLiteral(VEXMORA_TEST_FIXTURES "/build_records/default_build.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.readAll();
    return Json::parse(text.constData(), text.constData() + text.size());
}

// The printed panel analysis of a character: its cards (two for Tartaglia, the notice card for
// those without an analysis), every gain a number; for Ganyu, whose charged shot scales on ATK
// alone, the ATK row is 10 % of the base ATK over the total ATK.
void checkAnalysis(const std::string& id, const Json& out) {
    const Json& cards = out.at("analysis");
    QCOMPARE(cards.size(), std::size_t(id == "10000033" ? 2 : 1));
    for (const Json& card : cards) {
        if (card.at("notice").get<bool>()) {
            QVERIFY(card.at("rows").empty());
            continue;
        }
        QVERIFY(card.at("rows").size() >= 5);
        for (const Json& row : card.at("rows"))
            for (const Json& gain : row.at("gains"))
                QVERIFY2(gain.is_number() && gain.get<double>() >= 0,
                         (id + " " + row.dump()).c_str());
    }
    if (id != "10000037") return;
    const Json& results = out.at("results");
    const Json& atk = cards.at(0).at("rows").at(0);
    QCOMPARE(atk.at("stat").get<std::string>(), std::string("ATK"));
    const double expected =
        0.1 * results.at("baseatk").get<double>() * 100 / results.at("totalatk").get<double>();
    QVERIFY(std::fabs(atk.at("gains").at(0).get<double>() - expected) < 1e-9);
}

}  // namespace

class TestVexmoraEval : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Json defaultRecord_;

    // The character at level 90, talents 10/10/10, the default weapon at 90 and refinement 1,
    // the default artifacts (main stats only).
    Json characterRecord(const std::string& cid) {
        const auto character =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter(cid));
        Json record = defaultRecord_;
        record["character"] = cid;
        record["level"] = 90;
        record["normalatklv"] = 10;
        record["eskilllv"] = 10;
        record["eburstlv"] = 10;
        record["weapon"] = character->defaultWeapon;
        record["weaponlv"] = 90;
        record["weaponref"] = 1;
        return record;
    }

    QString write(const QString& name, const std::string& text) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(text.data(), qint64(text.size()));
        return path;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        defaultRecord_ = defaultRecord();
        QVERIFY(defaultRecord_.is_object());
        // For the default weapons and the controls each character's tiles offer.
        CharacterManager::init(QStringLiteral(VEXMORA_SOURCE_DIR));
        BuffPool::init(QStringLiteral(VEXMORA_SOURCE_DIR));
    }

    // The printed object: the status, every result variable by name, the eight stored RES.
    void printsEveryResult() {
        const Evaluation e = evaluate(write("default.json", defaultRecord_.dump()));
        QCOMPARE(e.exitCode, 0);
        QCOMPARE(qs(e.out.value("status", "")), QString("ok"));
        const Json& results = e.out.at("results");
        QCOMPARE(results.size(), kResultCount);
        for (const ResultInfo& info : kResultInfo)
            QVERIFY2(results.contains(std::string(info.name)), info.name.data());
        QVERIFY(results.at("anybuffselected").is_boolean());
        QVERIFY(results.at("defreduction").is_number_integer());
        QVERIFY(results.at("hit1ratio").is_number_float());
        // Ganyu, the default build: every talent at 8.
        QCOMPARE(results.at("hit1ratio").get<double>(),
                 talentLookup("ganyuTalentMapping", "1hitDMG", 8));
        const Json& res = e.out.at("resistance");
        QCOMPARE(res.size(), std::size_t(8));
        for (const char* element :
             {"physical", "fire", "water", "grass", "electric", "wind", "ice", "rock"})
            QCOMPARE(res.at(element).get<int>(), 10);  // enemy 1 at 10 % everywhere
    }

    // What the reader refuses never reaches the build, and the status says why.
    void failures() {
        Json record = defaultRecord_;
        record["eskilllv"] = 16;
        Evaluation e = evaluate(write("level16.json", record.dump()));
        QCOMPARE(e.exitCode, 1);
        QCOMPARE(qs(e.out.value("status", "")),
                 QString("invalid build record: \"eskilllv\": must be from 1 to 15"));
        QCOMPARE(e.out.at("results").size(), kResultCount);

        e = evaluate(write("broken.json", "{\"level\":"));
        QCOMPARE(e.exitCode, 1);
        QVERIFY(qs(e.out.value("status", "")).startsWith("invalid build record: "));

        e = evaluate(dir_.filePath("absent.json"));
        QCOMPARE(e.exitCode, 1);
        QVERIFY(qs(e.out.value("status", "")).startsWith("cannot read "));
    }

    // Each of the 36 characters at level 90, talents 10/10/10, the default weapon at 90 and
    // refinement 1, the default artifacts (main stats only).
    void everyCharacter_data() {
        QTest::addColumn<QString>("id");
        for (const TalentCharacter& c : kTalentCharacters) QTest::newRow(c.name.data()) << qs(c.id);
        QCOMPARE(kTalentCharacters.size(), characterInfoMapping().size() - 1);  // all but diy
    }
    void everyCharacter() {
        QFETCH(QString, id);
        const std::string cid = id.toStdString();
        const Json record = characterRecord(cid);
        QVERIFY(!record.at("weapon").get<std::string>().empty());
        const Evaluation e = evaluate(write(id + ".json", record.dump()));
        QCOMPARE(qs(e.out.value("status", "")), QString("ok"));
        QCOMPARE(e.exitCode, 0);

        const Json& results = e.out.at("results");
        QVERIFY2(
            results.at("charbasehp").get<long long>() > 0 &&
                results.at("baseatk").get<long long>() > 0 &&
                results.at("charbasedef").get<long long>() > 0,
            qPrintable(qs(results.at("charbasehp").dump() + " " + results.at("baseatk").dump() +
                          " " + results.at("charbasedef").dump())));
        int written = 0;
        for (const TalentBlockEntry& entry : talentBlockEntries()) {
            if (entry.characterId != cid) continue;
            const Json& v = results.at(std::string(entry.slot));
            QVERIFY2(v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() > 0,
                     entry.slot.data());
            ++written;
        }
        QVERIFY(written >= 7);
        // The character tile shows the character's own controls (one character has none), and
        // no value computed into any tile's labels is undefined.
        const Json& options = e.out.at("options");
        QCOMPARE(options.at("character").empty(), cid == "10000033");
        const QRegularExpression undefined("(^|[^A-Za-z])-?(nan|inf)($|[^A-Za-z])");
        for (const auto& [tile, labels] : options.items())
            for (const Json& label : labels)
                QVERIFY2(!qs(label.get<std::string>()).contains(undefined),
                         label.get<std::string>().c_str());
        checkAnalysis(cid, e.out);
        if (QTest::currentTestFailed()) return;
        if (cid == "10000037") QCOMPARE(results.at("ganyutrailqilindmgratio").get<double>(), 237.6);

        // The damage card's headline rows: at least one, each titled; a damage row's values
        // rise from non-crit to crit.
        const Json& card = e.out.at("card");
        QVERIFY(card.is_array() && !card.empty());
        for (const Json& row : card) {
            QVERIFY(!row.at("title").get<std::string>().empty());
            if (!row.contains("nonCrit")) continue;
            const double nonCrit = row.at("nonCrit").get<double>();
            QVERIFY2(nonCrit > 0 && nonCrit <= row.at("expectation").get<double>() &&
                         row.at("expectation").get<double>() <= row.at("crit").get<double>(),
                     row.dump().c_str());
        }

        // The skill damage panel: every row with finite figures, the reactions box last and
        // ending with Burning; the rows of a character who has them lead the normal box.
        const Json& rows = e.out.at("rows");
        QVERIFY(rows.is_array() && !rows.empty());
        for (const Json& row : rows) {
            QVERIFY(row.at("title").is_string());
            QCOMPARE(row.at("values").size(), std::size_t(3));
            for (const Json& v : row.at("values"))
                QVERIFY2(v.is_null() || std::isfinite(v.get<double>()), row.dump().c_str());
        }
        QCOMPARE(qs(rows.back().at("box").get<std::string>()), QString("reactions"));
        QVERIFY(qs(rows.back().at("title").get<std::string>()).startsWith("Burning:("));
        if (cid == "10000037") {
            const Json& first = rows.front();
            QCOMPARE(qs(first.at("box").get<std::string>()), QString("normal"));
            QCOMPARE(first.at("depth").get<int>(), 0);
            QVERIFY(
                qs(first.at("title").get<std::string>()).startsWith("Charged Aimed Shot DMG:("));
            QVERIFY(first.at("values")[2].get<double>() > first.at("values")[0].get<double>());
            bool qilin = false;
            for (const Json& row : rows)
                qilin = qilin || row.at("title") == "Trail of the Qilin DMG:(237.6%)";
            QVERIFY(qilin);
        }
        // A row of each character's own, in English, with its multiplier at level 10.
        static const std::map<std::string, std::vector<std::string>> kOwnRows = {
            {"10000002", {"Kamisato Art: Hyouka DMG:(430.56%)"}},
            {"10000052", {"Musou no Hitotachi:(721.44%) + Resolve Bonus:(0.00%)"}},
            {"10000046", {"Blood Blossom DMG:(115.2%)"}},
            {"10000057", {"Masatsu Zetsugi: Akaushi Burst! DMG:(552.96%)"}},
            // Glacial Illumination at its whole multiplier; Roiling Rime at half the Lightfall
            // Sword's base of 725.56.
            {"10000051", {"Glacial Illumination DMG:(442.08%)", "Roiling Rime:(362.78%)"}},
            {"10000026", {"Lemniscatic Wind Cycling DMG:(455.04%)"}},
            {"10000030", {"Planet Befall DMG:(899.72%)"}},
            {"10000058", {"Tenko Thunderbolt DMG:(600.87%)"}},
            {"10000066", {"Bloomwater Blade DMG:(119.62%)"}},
            {"10000023", {"Pyronado DMG:(201.6%)"}},
            {"10000025", {"Guhua Sword: Fatal Rainscreen 1-Hit DMG:(302.4%)"}},
            {"10000060", {"Breakthrough Barb DMG:(20.84%)"}},
            {"10000033", {"Riptide Blast DMG:(216.0%)"}},
            {"10000054", {"Nereid's Ascension:(18.75%)"}},
            {"10000069", {"Wreath Arrow DMG:(156.96%)"}},
            {"10000070", {"Luminous Illusion DMG:(12.9%HP)"}},
            // In the burst state: its hits at the burst level.
            {"10000071", {"Mortuary Rite DMG:(282.24%)", "1-Hit Damage:(154.75%)"}},
            {"10000073", {"Tri-Karma Purification DMG:(185.76%ATK+371.52%EM)"}},
            {"10000042", {"Starward Sword Consecutive Slash DMG:(43.2%)"}},
            {"10000031", {"Oz’s Summoning DMG:(207.79%)"}},
        };
        if (const auto own = kOwnRows.find(cid); own != kOwnRows.end()) {
            for (const std::string& title : own->second) {
                bool shown = false;
                for (const Json& row : rows) shown = shown || row.at("title") == title;
                QVERIFY2(shown, title.c_str());
            }
        }
        checkOwnBoxes(cid, rows);
    }

    // Each character again, with every control of its own tile set through the arguments as a
    // player would set it: the figures stay sound, whatever the constellation effects add.
    void everyCharacterWithItsSwitches_data() {
        QTest::addColumn<QString>("id");
        for (const TalentCharacter& c : kTalentCharacters) QTest::newRow(c.name.data()) << qs(c.id);
    }
    void everyCharacterWithItsSwitches() {
        QFETCH(QString, id);
        const std::string cid = id.toStdString();
        const QStringList arguments = ownSwitchArguments(cid);
        const Evaluation e =
            evaluate(write(id + "-switches.json", characterRecord(cid).dump()), arguments);
        QVERIFY2(e.exitCode == 0, qPrintable(arguments.join(' ') + ": " + e.errors));
        QCOMPARE(qs(e.out.value("status", "")), QString("ok"));
        checkOwnBoxes(cid, e.out.at("rows"));
    }

    // An argument the window could not carry out stops the tool before anything is printed,
    // and the message names the argument.
    void misuse_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        const QString ganyu = "10000037", arlecchino = "10000096", clorinde = "10000098";
        QTest::newRow("no equals sign")
            << ganyu << QStringList{"ganyuundividedheartOn"} << "not NAME=VALUE";
        QTest::newRow("no name") << ganyu << QStringList{"=true"} << "not NAME=VALUE";
        QTest::newRow("unknown name") << ganyu << QStringList{"ganyuc7On=true"} << "unknown name";
        QTest::newRow("a result, not a switch")
            << ganyu << QStringList{"totalatk=5000"} << "unknown name";
        QTest::newRow("switch without control")
            << ganyu << QStringList{"spoilermode=true"} << "no control of the window sets";
        QTest::newRow("another character's chip")
            << ganyu << QStringList{"ayakac4On=true"} << "no control that the window shows";
        QTest::newRow("bond of life of another character")
            << ganyu << QStringList{"lifebondpercent=29.9"} << "no control that the window shows";
        QTest::newRow("buff chip of another character")
            << arlecchino << QStringList{"40001=true"} << "the chip of this buff is not shown";
        QTest::newRow("switch given a number")
            << ganyu << QStringList{"ganyuundividedheartOn=1"} << "is not true or false";
        QTest::newRow("stack given a word")
            << clorinde << QStringList{"clorindedarkshatteringflamestack=three"}
            << "is not a number";
        QTest::newRow("stack without its chip")
            << clorinde << QStringList{"clorindedarkshatteringflamestack=4"}
            << "is not one of the choices 0, 1, 2, 3";
        QTest::newRow("stack with a fraction")
            << clorinde << QStringList{"clorindedarkshatteringflamestack=1.5"}
            << "is not a whole number";
        QTest::newRow("level beyond the drop-down")
            << ganyu << QStringList{"bennetqlv=14"} << "is not one of the entries 1, 2, 3";
        QTest::newRow("bond beyond the slider") << arlecchino << QStringList{"lifebondpercent=-0.5"}
                                                << "is outside the slider's range 0.0 to ";
        QTest::newRow("negative field")
            << ganyu << QStringList{"bennetbasicatk=-500"} << "is not a text the field takes";
        QTest::newRow("field longer than it takes")
            << ganyu << QStringList{"bennetbasicatk=12345"} << "is not a text the field takes";
        QTest::newRow("unknown character")
            << ganyu << QStringList{"character=10000999"} << "unknown character 10000999";
        QTest::newRow("character not in the drawer")
            << ganyu << QStringList{"character=10000006"} << "unknown character 10000006";
        // Checked in order: the first argument is good, the control of the second went away
        // with the character the first one chose.
        QTest::newRow("after another character")
            << ganyu << QStringList{"character=10000096", "ganyuundividedheartOn=true"}
            << "no control that the window shows";
    }
    void misuse() {
        QFETCH(QString, character);
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const Evaluation e = evaluate(
            write(character + "-misuse.json", characterRecord(character.toStdString()).dump()),
            arguments);
        QCOMPARE(e.exitCode, 2);
        QVERIFY2(e.printed.isEmpty(), e.printed.left(200).constData());
        QVERIFY2(e.errors.contains(arguments.last() + ": ") && e.errors.contains(reason),
                 qPrintable(e.errors));
    }

    // Ganyu's tile: her two talent chips, then the chip of the buff list; each changes the
    // figures by what it says.
    void ganyuChips() {
        const QString path = write("ganyu.json", characterRecord("10000037").dump());
        const Evaluation plain = evaluate(path);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(
            plain.out.at("options").at("character"),
            Json::array({"Undivided Heart: CRIT Rate + 20%",
                         "Harmony between Heaven and Earth: Cryo DMG + 20%", "C1: Cryo RES -15%"}));

        // CRIT Rate + 20: the charged shot's expectation grows, its non-crit and crit stay.
        const Evaluation heart = evaluate(path, {"ganyuundividedheartOn=true"});
        QCOMPARE(heart.exitCode, 0);
        QVERIFY(std::fabs(heart.out.at("results").at("totalcr").get<double>() -
                          plain.out.at("results").at("totalcr").get<double>() - 20) < 1e-9);
        const Json* before = findRow(plain.out.at("rows"), "normal", "Charged Aimed Shot DMG");
        const Json* after = findRow(heart.out.at("rows"), "normal", "Charged Aimed Shot DMG");
        QVERIFY(before && after);
        QCOMPARE(after->at("values")[0], before->at("values")[0]);
        QCOMPARE(after->at("values")[2], before->at("values")[2]);
        QVERIFY(after->at("values")[1].get<double>() > before->at("values")[1].get<double>());
        // Set twice, the second is no tap: the chip is selected already.
        const Evaluation twice =
            evaluate(path, {"ganyuundividedheartOn=true", "ganyuundividedheartOn=true"});
        QCOMPARE(twice.out.at("results"), heart.out.at("results"));

        // C1: the enemy's Cryo RES 10 % less 15.
        const Evaluation c1 = evaluate(path, {"40001=true"});
        QCOMPARE(c1.exitCode, 0);
        QCOMPARE(c1.out.at("resistance").at("ice").get<int>(), -5);
        QCOMPARE(c1.out.at("resistance").at("fire").get<int>(), 10);
        QCOMPARE(evaluate(path, {"40001=true", "40001=false"}).out.at("resistance").at("ice"),
                 Json(10));
    }

    // The control's couplings come along, and each kind of control takes its value: a change
    // of one result from the record alone, by what the control says.
    void controlsWithTheirCouplings_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("change");
        // The second Dendro tier turns the first on with it: EM + 50 + 20.
        QTest::newRow("resonance tier")
            << "10000037" << QStringList{"dendro2p1On=true"} << "totalem" << 70.0;
        // Both Five Fortunes start on; turning the healing one off leaves the Dendro one.
        QTest::newRow("five fortunes")
            << "10000082" << QStringList{"baizhufivefortuneshealingOn=false"} << "healingbonus"
            << -20.0;
        QTest::newRow("manual flat atk")
            << "10000037" << QStringList{"manualatkOn=true", "manualatk=100"} << "totalatk"
            << 100.0;
        QTest::newRow("manual field off")
            << "10000037" << QStringList{"manualatk=100"} << "totalatk" << 0.0;
        // Clorinde's Lawful Remuneration: Crit Rate + 10 % a stack at full Bond of Life.
        QTest::newRow("choice") << "10000098" << QStringList{"clorindelawfulremunerationstack=2"}
                                << "totalcr" << 20.0;
        QTest::newRow("choice back to 0")
            << "10000098"
            << QStringList{"clorindelawfulremunerationstack=2", "clorindelawfulremunerationstack=0"}
            << "totalcr" << 0.0;
    }
    void controlsWithTheirCouplings() {
        QFETCH(QString, character);
        QFETCH(QStringList, arguments);
        QFETCH(QString, result);
        QFETCH(double, change);
        const QString path =
            write(character + "-kinds.json", characterRecord(character.toStdString()).dump());
        const Evaluation plain = evaluate(path);
        const Evaluation set = evaluate(path, arguments);
        QCOMPARE(set.exitCode, 0);
        const std::string name = result.toStdString();
        const double before = plain.out.at("results").at(name).get<double>();
        const double after = set.out.at("results").at(name).get<double>();
        QVERIFY2(std::fabs(after - before - change) < 1e-9,
                 qPrintable(QString("%1 -> %2").arg(before, 0, 'g', 17).arg(after, 0, 'g', 17)));
    }

    // Below 30 % Bond of Life Arlecchino's normal attacks lose their Pyro infusion: no Vaporize
    // rows for them, the Masque chip unselected; the slider's value is taken as given.
    void arlecchinoBelowThirty() {
        const QString path = write("arlecchino.json", characterRecord("10000096").dump());
        const Evaluation full = evaluate(path);
        const Evaluation low = evaluate(path, {"lifebondpercent=29.9"});
        QCOMPARE(low.exitCode, 0);
        QCOMPARE(full.out.at("results").at("lifebondpercent").get<double>(), 145.0);
        QCOMPARE(low.out.at("results").at("lifebondpercent").get<double>(), 29.9);
        const auto vaporized = [](const Json& rows) {
            int n = 0;
            for (const Json& row : rows)
                if (row.at("box") == "normal" &&
                    qs(row.at("title").get<std::string>()).contains("Vaporize"))
                    ++n;
            return n;
        };
        QVERIFY(vaporized(full.out.at("rows")) > 0);
        QCOMPARE(vaporized(low.out.at("rows")), 0);
        bool caption = false;
        for (const Json& label : low.out.at("options").at("character"))
            caption = caption || label == "LifeBondPercent: 29.9";
        QVERIFY(caption);
        checkOwnBoxes("10000096", low.out.at("rows"));
    }

    // The custom character chosen after another character's record: its own tile with the five
    // multipliers, both reaction chips, and a multiplier typed into its field.
    void customCharacterAfterARecord() {
        const QString path = write("ganyu-diy.json", characterRecord("10000037").dump());
        const Evaluation e = evaluate(path, {"character=diy", "manualnormalatk=150.5"});
        QCOMPARE(e.exitCode, 0);
        QCOMPARE(qs(e.out.value("status", "")), QString("ok"));
        const Json& options = e.out.at("options");
        QCOMPARE(options.at("character"), Json::array({"Aggravate On", "Spread On"}));
        QCOMPARE(options.at("custom").size(), std::size_t(10));
        QCOMPARE(options.at("custom")[0], Json("Normal Attack DMG%"));
        // The normal attack's tile: its Physical row at the typed multiplier, first in the box.
        const Json& first = e.out.at("rows").at(0);
        QCOMPARE(first.at("box"), Json("normal"));
        QVERIFY2(qs(first.at("title").get<std::string>()).endsWith(":(150.5%)"),
                 first.dump().c_str());
        checkOwnBoxes("diy", e.out.at("rows"));
        // Without the choice, Ganyu's tile and no custom one.
        const Evaluation plain = evaluate(path);
        QCOMPARE(plain.out.at("options").at("custom"), Json::array());
    }
};

QTEST_GUILESS_MAIN(TestVexmoraEval)
#include "test_vexmora_eval.moc"
