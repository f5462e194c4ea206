// End to end through vexmora-eval: a build record in a file, the bundled catalogue, the
// validated reader and the whole engine pass, read back from the printed object.
#include <QtTest>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "engine/talent_block_data.h"
#include "engine/talent_tables.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/json.h"
#include "variables/results.h"

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

struct Evaluation {
    int exitCode = -1;
    Json out;
};

Evaluation evaluate(const QString& recordPath) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QStringLiteral(VEXMORA_EVAL), {recordPath});
    Evaluation e;
    if (!process.waitForFinished(60000)) return e;
    e.exitCode = process.exitCode();
    const QByteArray text = process.readAllStandardOutput();
    e.out = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    return e;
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
        CharacterManager::init(QStringLiteral(VEXMORA_SOURCE_DIR));  // for the default weapons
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
        const auto character =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter(cid));
        QVERIFY(!character->defaultWeapon.empty());

        Json record = defaultRecord_;
        record["character"] = cid;
        record["level"] = 90;
        record["normalatklv"] = 10;
        record["eskilllv"] = 10;
        record["eburstlv"] = 10;
        record["weapon"] = character->defaultWeapon;
        record["weaponlv"] = 90;
        record["weaponref"] = 1;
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
            QVERIFY(qs(first.at("title").get<std::string>()).startsWith("Charged Aimed Shot DMG:("));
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
        // A character with rows of its own shows them in each of its boxes, and every damage row
        // there deals something, its non-critical value at most its expectation at most its crit.
        if (const skillpanel::CharacterRows* own = skillpanel::findCharacterRows(cid)) {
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
                QVERIFY2(v[0].get<double>() > 0 && v[0].get<double>() <= v[1].get<double>() &&
                             v[1].get<double>() <= v[2].get<double>(),
                         row.dump().c_str());
            }
            QCOMPARE(shown, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestVexmoraEval)
#include "test_vexmora_eval.moc"
