// The talent tables, their lookup and the per-character talent blocks.
#include <QtTest>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "utils/lookup_failure.h"
#include "engine/talent_blocks.h"
#include "engine/talent_tables.h"
#include "utils/json.h"
#include "utils/number_text.h"

namespace {

QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Doubles compared bit for bit: a whole number must come back as exactly 48.0, a row as the
// game writes it.
#define VERIFY_EXACT(got, want)                                                                    \
    do {                                                                                           \
        const double got_ = (got), want_ = (want);                                                 \
        QVERIFY2(got_ == want_,                                                                    \
                 qPrintable(QStringLiteral(#got " is %1, expected %2")                             \
                                .arg(qs(numtext::shortest(got_)), qs(numtext::shortest(want_))))); \
    } while (0)

// Sentinel that every resolved slot starts with and that resetAll restores; a slot still holding
// it after applyBlock was not written by that call. It is negative, and everyBlockCompletes
// requires every written value to be above zero, so a real write can never be taken for this
// value.
constexpr double kUntouched = -12345.0;

// Result variables stand-in: every name resolves to its own double, except the refused ones.
struct FakeSlots {
    // std::less<> allows lookup by std::string_view without building a std::string, which
    // operator[] and the refused check rely on.
    std::map<std::string, double, std::less<>> values;
    std::set<std::string, std::less<>> refused;
    // Every name the resolver was called with, in call order and with repeats, so resolution() can
    // count one call per entry.
    std::vector<std::string> asked;

    // The lambda captures this, so the FakeSlots must outlive every TalentBlocks built from it and
    // must not move. try_emplace inserts kUntouched only on the first request for a name, so later
    // requests return the same double. std::map nodes do not move on insert, so the pointers
    // handed out stay valid. Refused names get nullptr and never enter values.
    TalentSlotResolver resolver() {
        return [this](std::string_view name) -> double* {
            asked.emplace_back(name);
            if (refused.count(name)) return nullptr;
            return &values.try_emplace(std::string(name), kUntouched).first->second;
        };
    }
    // Read-only view of a slot. A name that was never resolved reads as NaN, which compares
    // unequal to every value, so VERIFY_EXACT on it fails rather than passing by accident.
    double operator[](std::string_view name) const {
        auto it = values.find(name);
        return it == values.end() ? std::nan("") : it->second;
    }
    // Restores the sentinel in place without erasing entries, so the pointers already held by a
    // TalentBlocks keep pointing at live doubles.
    void resetAll() {
        for (auto& [name, value] : values) value = kUntouched;
    }
};

// Finds a block by display name with a linear scan, returning the position in kTalentCharacters as
// the block index. That position is the same index applyBlock takes and everyBlockCompletes pairs
// with kTalentCharacters[b]. A name that matches no entry gives kNoTalentBlock.
int blockOf(std::string_view characterName) {
    for (std::size_t i = 0; i < kTalentCharacters.size(); ++i)
        if (kTalentCharacters[i].name == characterName) return int(i);
    return kNoTalentBlock;
}

// Field order is normal attack, skill, burst, matching natkLv, eskillLv and eburstLv, which
// earlyRows assigns by name.
TalentLevels levels(int natk, int eskill, int eburst) {
    return {natk, eskill, eburst};
}

// Returns the what() text of a LookupFailure, or an empty string when f returns normally. Any
// other exception escapes and fails the test. The empty result is what the "failure" column uses
// to mean success.
QString failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const LookupFailure& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// Tags each row "table / row" and supplies the values at levels 1, 10 and 15. The row name is read
// as UTF-8 so non-ASCII characters in names, such as the typographic apostrophe, reach the lookup
// intact.
void quoted(const char* table, const char* row, double v1, double v10, double v15) {
    QTest::addRow("%s / %s", table, row)
        << QString(table) << QString::fromUtf8(row) << v1 << v10 << v15;
}

// Tags the row by slot name alone, so each early slot is one data row. values holds all fifteen
// levels in order, with index l-1 for level l.
void early(const char* table, const char* row, const char* level, const char* slot,
           QList<double> values) {
    QTest::addRow("%s", slot) << QString(table) << QString::fromUtf8(row) << QString(level)
                              << QString(slot) << values;
}

}  // namespace

// Exercises talentTables, talentLookup and TalentBlocks directly over FakeSlots, with no engine
// pass or global build state. Each data function feeds the test function of the same name.
class TestTalents : public QObject {
    Q_OBJECT
  private slots:
    // Each embedded file is the table of its character in the chain: its rows, each 15 numbers.
    void tablesAreComplete() {
        // talentTables() is expected in the same order as kTalentCharacters; the loop pairs the
        // two by index.
        const std::vector<TalentTable>& tables = talentTables();
        QCOMPARE(tables.size(), kTalentCharacterCount);
        for (std::size_t i = 0; i < tables.size(); ++i) {
            const TalentCharacter& c = kTalentCharacters[i];
            // Each table is an embedded resource named by character id. Both the id inside the
            // file and the table name must agree with the kTalentCharacters entry at the same
            // index.
            QFile file(":/engine/data/talents/" + qs(c.id) + ".json");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            // at() is used so a missing key throws and fails the test instead of reading null.
            const Json doc = Json::parse(file.readAll().toStdString());
            QCOMPARE(qs(doc.at("character").get<std::string>()), qs(c.id));
            QCOMPARE(qs(doc.at("table").get<std::string>()), qs(c.table));
            QCOMPARE(qs(tables[i].name), qs(c.table));
            const Json& rows = doc.at("rows");
            QCOMPARE(tables[i].rows.size(), rows.size());  // no row was dropped as malformed
            for (const TalentRow& row : tables[i].rows) {
                // Looks each loaded row up by name in the file's rows, so a loaded row absent from
                // the file throws here. The row must hold exactly kTalentLevelCount numbers.
                QCOMPARE(rows.at(row.name).size(), std::size_t(kTalentLevelCount));
                // Rejects NaN and infinities that a bad conversion would leave in a loaded row.
                for (double v : row.values) QVERIFY2(std::isfinite(v), row.name.c_str());
            }
        }
    }

    // Spot checks at levels 1, 10 and 15, compared bit for bit. Rows need not keep growing:
    // transcendencebuff is 0.3 at both 10 and 15, and Icetide RES Decrease is 25 at both.
    void quotedValues_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<double>("level1");
        QTest::addColumn<double>("level10");
        QTest::addColumn<double>("level15");
        quoted("yoimiyaTalentMapping", "1hitDMG", 35.64, 63.59, 81.81);
        quoted("yoimiyaTalentMapping", "Teika Fire Dance Bonus", 137.91, 161.74, 176.5);
        quoted("yoimiyaTalentMapping", "Ryukin Saxifrage DMG", 127.2, 228.96, 302.1);
        quoted("ganyuTalentMapping", "1hitDMG", 31.73, 62.73, 92.21);
        // The same row at levels 10 and 15 (216 and 285) is what Ganyu's block writes into
        // ganyutrailqilinhpratio in blockValues and blockFailure.
        quoted("ganyuTalentMapping", "Trail of the Qilin HP", 120, 216, 285);
        quoted("ganyuTalentMapping", "Trail of the Qilin DMG", 132, 237.6, 313.5);
        quoted("ganyuTalentMapping", "Celestial Shower DMG", 70.27, 126.49, 166.9);
        quoted("ayakaTalentMapping", "1hitDMG", 45.73, 90.39, 122.29);
        quoted("ayakaTalentMapping", "Kamisato Art: Hyouka DMG", 239.2, 430.56, 568.1);
        quoted("ayakaTalentMapping", "Kamisato Art: Soumetsu(Cutting) DMG", 112.3, 202.14, 266.71);
        quoted("raidenTalentMapping", "1hitDMG", 39.65, 78.37, 115.2);
        // A row that stops growing: the value at level 10 equals the value at level 15.
        quoted("raidenTalentMapping", "transcendencebuff", 0.22, 0.3, 0.3);
        quoted("raidenTalentMapping", "Resolve Bonus Init", 3.89, 7, 9.23);
        quoted("raidenTalentMapping", "Resolve Bonus", 0.73, 1.31, 1.72);
        quoted("raidenTalentMapping", "Musou Isshin Energy Restoration", 1.6, 2.5, 2.5);
        quoted("raidenTalentMapping", "transcendence", 117.2, 210.96, 278.35);
        quoted("raidenTalentMapping", "Secret Art: Musoushinsetsu Musounohitotachi DMG", 400.8,
               721.44, 951.9);
        quoted("hutaoTalentMapping", "1hitDMG", 46.89, 83.65, 107.63);
        quoted("hutaoTalentMapping", "paramita atk increase", 3.84, 6.26, 7.75);
        quoted("hutaoTalentMapping", "Spirit Soother Low HP DMG", 379.09, 617.44, 764.99);
        quoted("hutaoTalentMapping", "Blood Blossom DMG", 64, 115.2, 152);
        quoted("hutaoTalentMapping", "Spirit Soother DMG", 303.27, 493.95, 611.99);
        quoted("eulaTalentMapping", "1hitDMG", 89.73, 177.38, 260.75);
        quoted("eulaTalentMapping", "Icetide RES Decrease", 16, 25, 25);
        quoted("eulaTalentMapping", "Icetide Vortex Press DMG", 146.4, 263.52, 347.7);
        quoted("eulaTalentMapping", "Glacial Illumination DMG", 245.6, 442.08,
               583.3);  // the file holds her own burst
        quoted("ittoTalentMapping", "1hitDMG", 79.23, 156.62, 230.23);
        quoted("ittoTalentMapping", "Royal Descent:Behold, Itto the Evil DEF2ATK", 57.6, 103.68,
               136.8);
        quoted("ittoTalentMapping", "Masatsu Zetsugi:Akaushi Burst DMG", 307.2, 552.96, 729.6);
        quoted("xiaoTalentMapping", "1hitDMG", 27.54, 49.14, 63.23);
        quoted("xiaoTalentMapping", "Bane of All Evil DMG Bonus", 58.45, 95.2, 117.95);
        quoted("xiaoTalentMapping", "Lemniscatic Wind Cycling DMG", 252.8, 455.04, 600.4);
        quoted("zhongliTalentMapping", "1hitDMG", 30.77, 60.82, 89.41);
        // Rows are not all percentages; flat values in the thousands go through the same lookup
        // unchanged.
        quoted("zhongliTalentMapping", "Shield Base Absorption", 1232, 2712, 3893);
        quoted("zhongliTalentMapping", "Additional Shield Absorption", 12.8, 23.04, 30.4);
        quoted("zhongliTalentMapping", "Stone Stele Press DMG", 16, 28.8, 38);
        quoted("zhongliTalentMapping", "Planet Befall DMG", 401.08, 899.72, 1192.4);
        quoted("yaeTalentMapping", "1hitDMG", 39.66, 71.39, 94.19);
        quoted("yaeTalentMapping", "Sesshou Sakura LV1 DMG", 60.67, 109.21, 144.1);
        quoted("yaeTalentMapping", "Sesshou Sakura LV4 DMG", 118.5, 213.3, 281.44);
        quoted("yaeTalentMapping", "Tenko Kenshin DMG", 260, 468, 617.5);  // 617.5 in the game
        quoted("ayatoTalentMapping", "1hitDMG", 44.96, 88.88, 120.25);
        quoted("ayatoTalentMapping", "Namisen DMG Bonus", 0.56, 1.11, 1.5);
        quoted("ayatoTalentMapping", "Suiyuu NormalATK DMG Bonus", 11, 20, 20);
        quoted("ayatoTalentMapping", "Shunsuiken 1hit DMG", 52.89, 104.55, 141.45);
        quoted("ayatoTalentMapping", "Bloomwater Blade DMG", 66.46, 119.62, 157.83);
        quoted("xianglingTalentMapping", "1hitDMG", 42.05, 83.13, 122.2);
        quoted("xianglingTalentMapping", "Guoba Attack DMG", 111.28, 200.3, 264.29);
        quoted("xianglingTalentMapping", "Pyronado 1hit Swing DMG", 72, 129.6, 171);
        quoted("xingqiuTalentMapping", "1hitDMG", 46.61, 92.14, 135.45);
        quoted("xingqiuTalentMapping", "Guhua Sword:Fatal Rainscreen 1hit DMG", 168, 302.4, 399);
        quoted("xingqiuTalentMapping", "Guhua Sword:Raincutter DMG", 54.27, 97.69, 128.9);
        quoted("yelanTalentMapping", "1hitDMG", 40.68, 80.41, 108.79);
        quoted("yelanTalentMapping", "Lingering Lifeline DMG", 22.61, 40.7, 53.71);
        quoted("yelanTalentMapping", "Depth-Clarion Dice DMG", 7.31, 13.15, 17.36);
        quoted("tartagliaTalentMapping", "1hitDMG", 41.28, 81.6, 110.4);
        quoted("tartagliaTalentMapping", "Raging Tide Stance Change DMG", 72, 129.6, 171);
        quoted("tartagliaTalentMapping", "Havoc:Obliteration Melee DMG", 464, 835.2, 1102);
        quoted("kokomiTalentMapping", "1hitDMG", 68.38, 123.08, 162.39);
        quoted("kokomiTalentMapping", "Kurage DMG", 109.19, 196.54, 259.33);
        quoted("kokomiTalentMapping", "Kurage Regeneration", 4.4, 7.92, 10.45);
        quoted("kokomiTalentMapping", "Kurage Regeneration Plus", 424, 932, 1338);
        quoted("kokomiTalentMapping", "Nereids Ascension Normal Attack DMG Bonus", 4.84, 8.71,
               11.5);
        quoted("kokomiTalentMapping", "Nereids Ascension Regeneration Plus", 77, 169, 243);
        quoted("tighnariTalentMapping", "1hitDMG", 44.63, 88.23, 119.37);
        quoted("tighnariTalentMapping", "Vijnana-Phala Mine DMG", 149.6, 269.28, 355.3);
        quoted("tighnariTalentMapping", "Tanglevine Shaft DMG", 55.62, 100.12, 132.1);
        quoted("nilouTalentMapping", "1hitDMG", 50.31, 99.44, 134.54);
        quoted("nilouTalentMapping", "Dance of Haftkarsvar DMG", 3.34, 6.01, 7.93);
        quoted("nilouTalentMapping", "Dance of Abzendegi DMG", 18.43, 33.18, 43.78);
        quoted("cynoTalentMapping", "1hitDMG", 49.26, 97.37, 131.73);
        // Cyno has two normal hit rows: "1hitDMG" at 492 and this one. Which one his block reads
        // depends on the sacred rite switch, as blockValues shows.
        quoted("cynoTalentMapping", "Wolfs Swiftness 1hitDMG", 78.28, 154.75, 209.36);
        quoted("cynoTalentMapping", "Wolfs Swiftness 5hitDMG", 130.84, 258.65, 349.93);
        quoted("cynoTalentMapping", "ChargedAttackDMG", 122.38, 241.91, 327.29);
        quoted("cynoTalentMapping", "Wolfs Swiftness ChargedAttackDMG", 101.05, 199.75, 270.25);
        quoted("cynoTalentMapping", "Chasmic Soulfarer DMG", 130.4, 234.72, 309.7);
        quoted("nahidaTalentMapping", "1hitDMG", 40.3, 72.55, 95.72);
        quoted("nahidaTalentMapping", "Illusory Heart 1 Pyro DMG Bonus", 14.88, 26.78, 35.34);
        quoted("nahidaTalentMapping", "Illusory Heart 2 Pyro DMG Bonus", 22.32, 40.18, 53.01);
        quoted("nahidaTalentMapping", "All Schemes to Know Press DMG", 98.4, 177.12, 233.7);
        quoted("keqingTalentMapping", "1hitDMG", 41.02, 81.09, 109.71);
        quoted("keqingTalentMapping", "Lightning Stiletto DMG", 50.4, 90.72, 119.7);
        quoted("keqingTalentMapping", "Starward Sword First Attack DMG", 88, 158.4, 209);
        quoted("fischlTalentMapping", "1hitDMG", 44.12, 87.21, 117.99);
        // The name contains U+2019, not an ASCII apostrophe; lookupFailures shows only this exact
        // form is found.
        quoted("fischlTalentMapping", "Oz’s ATK DMG", 88.8, 159.84, 210.9);
        quoted("fischlTalentMapping", "Falling Thunder DMG", 208, 374.4, 494);
        quoted("wandererTalentMapping", "1hitDMG", 68.71, 135.83, 183.77);
        quoted("wandererTalentMapping", "Hanega: Song of the Wind DMG", 95.2, 171.36, 226.1);
        quoted("wandererTalentMapping", "Kyougen: Five Ceremonial Plays DMG", 147.2, 264.96, 349.6);
        quoted("alhaithamTalentMapping", "1hitDMG", 49.53, 97.9, 132.45);
        quoted("alhaithamTalentMapping", "Universality:An Elaboration on Form Rush ATK DMG", 193.6,
               348.48, 459.8);
        quoted("alhaithamTalentMapping", "Particular Field:Fetters of Phenomena Instance ATK DMG",
               121.6, 218.88, 288.8);
        quoted("dehyaTalentMapping", "1hitDMG", 62.12, 122.79, 166.13);
        quoted("dehyaTalentMapping", "Molten Inferno:Field HP Bonus", 1.03, 1.86, 2.45);
        quoted("dehyaTalentMapping", "The Lioness' Bite: Flame-Mane's Fist HP Bonus", 1.69, 3.05,
               4.02);
        quoted("dehyaTalentMapping", "The Lioness' Bite: Incineration Drive HP Bonus", 2.39, 4.3,
               5.67);
        quoted("dehyaTalentMapping", "Molten Inferno:Indomitable Flame DMG", 112.88, 203.18,
               268.09);
        quoted("dehyaTalentMapping", "The Lioness' Bite: Flame-Mane's Fist ATK DMG", 98.7, 177.66,
               234.41);
        quoted("noelleTalentMapping", "1hitDMG", 79.12, 156.4, 211.6);
        quoted("noelleTalentMapping", "Breastplate Absorption", 160, 288, 380);
        quoted("noelleTalentMapping", "Breastplate Absorption Fix", 769.79, 1693.66, 2431.47);
        quoted("noelleTalentMapping", "Breastplate Healing", 21.28, 38.3, 50.54);
        quoted("noelleTalentMapping", "Breastplate Healing Fix", 102.72, 226, 324.45);
        quoted("noelleTalentMapping", "Sweeping Time ATK Bonus", 40, 72, 95);
        quoted("noelleTalentMapping", "Breastplate DMG", 120, 216, 285);
        quoted("noelleTalentMapping", "Sweeping Time Burst DMG", 67.2, 120.96, 159.6);
        quoted("jeanTalentMapping", "1hitDMG", 48.33, 95.54, 140.44);
        quoted("jeanTalentMapping", "Field Activation Healing", 251.2, 452.16, 596.6);
        quoted("jeanTalentMapping", "Field Activation Healing Fix", 1540.32, 3388.97, 4865.32);
        quoted("jeanTalentMapping", "Continuous Regeneration", 25.12, 45.22, 59.66);
        quoted("jeanTalentMapping", "Continuous Regeneration Fix", 154.03, 338.9, 486.53);
        quoted("jeanTalentMapping", "Gale Blade DMG", 292, 525.6, 693.5);
        quoted("jeanTalentMapping", "Dandelion Breeze Burst DMG", 424.8, 764.64, 1008.9);
        quoted("baizhuTalentMapping", "1hitDMG", 37.37, 67.27, 88.75);
        quoted("baizhuTalentMapping", "Universal Diagnosis Healing", 8, 14.4, 19);
        quoted("baizhuTalentMapping", "Universal Diagnosis Healing Fix", 770.38, 1694.95, 2433.33);
        quoted("baizhuTalentMapping", "Seamless Shield Absorption", 0.8, 1.44, 1.9);
        quoted("baizhuTalentMapping", "Seamless Shield Absorption Fix", 77.04, 169.5, 243.33);
        quoted("baizhuTalentMapping", "Seamless Shield Healing", 5.2, 9.36, 12.35);
        quoted("baizhuTalentMapping", "Seamless Shield Healing Fix", 500.74, 1101.72, 1581.67);
        quoted("baizhuTalentMapping", "Universal Diagnosis DMG", 79.2, 142.56, 188.1);
        quoted("baizhuTalentMapping", "Spiritvein DMG", 97.06, 174.72, 230.53);
        quoted("lyneyTalentMapping", "1hitDMG", 38.79, 76.67, 103.73);
        quoted("lyneyTalentMapping", "Grin-Malkin Hat HP", 64, 115.2, 152);
        quoted("lyneyTalentMapping", "Bewildering Lights Bonus", 53.2, 95.76, 126.35);
        quoted("lyneyTalentMapping", "Bewildering Lights DMG", 167.2, 300.96, 397.1);
        quoted("lyneyTalentMapping", "Wondrous Trick: Miracle Parade DMG", 154, 277.2, 365.75);
        quoted("neuvilletteTalentMapping", "1hitDMG", 54.58, 98.24, 129.62);
        quoted("neuvilletteTalentMapping", "O Tears, I Shall Repay DMG", 12.86, 23.16, 30.55);
        quoted("neuvilletteTalentMapping", "O Tides, I Have Returned DMG", 22.26, 40.06, 52.86);
        quoted("wriothesleyTalentMapping", "1hitDMG", 53.36, 105.48, 142.71);
        quoted("wriothesleyTalentMapping", "Enhanced Repelling Fist DMG", 143.17, 170.31, 187.11);
        quoted("wriothesleyTalentMapping", "Darkgold Wolfbite DMG", 127.2, 228.96, 302.1);
        quoted("furinaTalentMapping", "1hitDMG", 48.39, 95.65, 129.4);
        quoted("furinaTalentMapping", "Singer of Many Waters Healing", 4.8, 8.64, 11.4);
        quoted("furinaTalentMapping", "Singer of Many Waters Healing Bonus", 462.23, 1016.97, 1460);
        quoted("furinaTalentMapping", "Fanfare to DMG", 0.07, 0.25, 0.35);
        quoted("furinaTalentMapping", "Fanfare to Incoming Healing", 0.01, 0.1, 0.15);
        quoted("furinaTalentMapping", "Ousia Bubble DMG", 7.86, 14.16, 18.68);
        quoted("furinaTalentMapping", "Let the People Rejoice DMG", 11.41, 20.53, 27.09);
        quoted("naviaTalentMapping", "1hitDMG", 93.52, 184.86, 250.11);
        quoted("naviaTalentMapping", "Rosula Shardshot Base DMG", 394.8, 710.64, 937.65);
        quoted("naviaTalentMapping", "As the Sunlit Sky's Singing Salute DMG", 75.2, 135.36, 178.6);
        quoted("chioriTalentMapping", "1hitDMG", 49.41, 97.67, 132.14);
        quoted("chioriTalentMapping", "Fluttering Hasode ATK DMG", 149.28, 268.7, 354.54);
        quoted("chioriTalentMapping", "Hiyoku: Twin Blades ATK DMG", 256.32, 461.38, 608.76);
        quoted("arlecchinoTalentMapping", "Masque of the Red Death Bonus", 120.4, 238, 322);
        quoted("arlecchinoTalentMapping", "1hitDMG", 47.5, 93.9, 127.04);
        quoted("arlecchinoTalentMapping", "Spike DMG", 14.84, 26.71, 35.25);
        quoted("arlecchinoTalentMapping", "Balemoon Rising DMG", 370.4, 666.72, 879.7);
        quoted("clorindeTalentMapping", "1hitDMG", 54.06, 106.86, 144.58);
        quoted("clorindeTalentMapping", "Swift Hunt DMG1", 26.76, 52.9, 71.58);
        quoted("clorindeTalentMapping", "Last Lightfall DMG", 126.88, 228.38, 301.34);
    }
    // All three levels go through talentLookup, and the result must equal the listed double
    // exactly.
    void quotedValues() {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(double, level1);
        QFETCH(double, level10);
        QFETCH(double, level15);
        // Converted once to UTF-8 std::string, keeping non-ASCII row names byte for byte.
        const std::string t = table.toStdString(), r = row.toStdString();
        VERIFY_EXACT(talentLookup(t, r, 1), level1);
        VERIFY_EXACT(talentLookup(t, r, 10), level10);
        VERIFY_EXACT(talentLookup(t, r, 15), level15);
    }

    // Row names match exactly: apostrophe kind, a blank after a colon and letter case all matter.
    // There are three failure texts: an unknown table, an unknown row in a known table, and a
    // level with no entry in a known row.
    void lookupFailures_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("failure");  // empty: the lookup succeeds
        // Built with fromUtf8 so the U+2019 survives; a plain const char* would go through a
        // different conversion.
        QTest::newRow("typographic apostrophe")
            << "fischlTalentMapping" << QString::fromUtf8("Oz\u2019s ATK DMG") << 10 << "";
        QTest::newRow("plain apostrophe")
            << "fischlTalentMapping"
            << "Oz's ATK DMG" << 10
            << "talent table fischlTalentMapping has no row \"Oz's ATK DMG\"";
        // The Cyno row is written without an apostrophe, so this form succeeds and the next, with
        // one added, fails.
        QTest::newRow("no apostrophe") << "cynoTalentMapping"
                                       << "Wolfs Swiftness 1hitDMG" << 1 << "";
        QTest::newRow("added apostrophe")
            << "cynoTalentMapping"
            << "Wolf's Swiftness 1hitDMG" << 1
            << "talent table cynoTalentMapping has no row \"Wolf's Swiftness 1hitDMG\"";
        QTest::newRow("blank after colon")
            << "ittoTalentMapping"
            << "Masatsu Zetsugi: Akaushi Burst DMG" << 1
            << "talent table ittoTalentMapping has no row \"Masatsu Zetsugi: Akaushi Burst DMG\"";
        QTest::newRow("case") << "ganyuTalentMapping"
                              << "1HitDMG" << 1
                              << "talent table ganyuTalentMapping has no row \"1HitDMG\"";
        // A row that exists in another character's table is still unknown here: rows are looked up
        // per table only.
        QTest::newRow("other table's row")
            << "ganyuTalentMapping"
            << "Blood Blossom DMG" << 1
            << "talent table ganyuTalentMapping has no row \"Blood Blossom DMG\"";
        // Levels run from 1, so 0 is out of range just like 16 and -1. The message names the
        // table, the row and the level.
        QTest::newRow("level 0") << "ganyuTalentMapping"
                                 << "1hitDMG" << 0
                                 << "talent table ganyuTalentMapping, row \"1hitDMG\": no level 0";
        QTest::newRow("level 16")
            << "ganyuTalentMapping"
            << "1hitDMG" << 16 << "talent table ganyuTalentMapping, row \"1hitDMG\": no level 16";
        QTest::newRow("level -1")
            << "noelleTalentMapping"
            << "Sweeping Time ATK Bonus" << -1
            << "talent table noelleTalentMapping, row \"Sweeping Time ATK Bonus\": no level -1";
        // No table carries this name, so the message mentions the table only and not the row.
        QTest::newRow("no table") << "diyTalentMapping"
                                  << "1hitDMG" << 1 << "no talent table \"diyTalentMapping\"";
    }
    // The lookup's result is discarded; only whether it throws, and with what text, is compared.
    void lookupFailures() {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(int, level);
        QFETCH(QString, failure);
        QCOMPARE(failureOf([&] { talentLookup(table.toStdString(), row.toStdString(), level); }),
                 failure);
    }

    // Guards the integer path in loading: a JSON integer must come back as a double that compares
    // equal to 48.0.
    void wholeNumbersAreReals() {
        // Tartaglia's first hit at level 3 is written 48 in the file.
        QFile file(":/engine/data/talents/10000033.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Confirms the token at index 2 (level 3) really is stored as an integer, so the check
        // below covers integer conversion rather than a number already written as 48.0.
        QVERIFY(
            Json::parse(file.readAll().toStdString())["rows"]["1hitDMG"][2].is_number_integer());
        VERIFY_EXACT(talentLookup("tartagliaTalentMapping", "1hitDMG", 3), 48.0);
    }

    void hutaoParamita() {
        VERIFY_EXACT(hutaoParamitaAtkIncrease(1), 3.84);
        VERIFY_EXACT(hutaoParamitaAtkIncrease(10), 6.26);
        VERIFY_EXACT(hutaoParamitaAtkIncrease(15), 7.75);
        QCOMPARE(failureOf([] { hutaoParamitaAtkIncrease(16); }),
                 "talent table hutaoTalentMapping, row \"paramita atk increase\": no level 16");
    }

    // Blocks are found by exact id string. Index 0 is the first character and 35 the last, while a
    // trailing blank, a suffix, "diy" and the empty string all give kNoTalentBlock.
    void blockIndex() {
        QCOMPARE(talentBlockIndex("10000049"), 0);
        QCOMPARE(talentBlockIndex("10000037"), 1);
        QCOMPARE(talentBlockIndex("10000098"), 35);
        QCOMPARE(talentBlockIndex("diy"), kNoTalentBlock);
        QCOMPARE(talentBlockIndex("10000037 "), kNoTalentBlock);
        QCOMPARE(talentBlockIndex("10000005-hydro"), kNoTalentBlock);
        QCOMPARE(talentBlockIndex(""), kNoTalentBlock);
    }

    // Every row the blocks and the early rows name is in its table; every slot name is asked for
    // once per entry and reported when it has no variable.
    void resolution() {
        // TalentBlocks resolves every slot in its constructor, so asked is already complete by the
        // next line.
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        // Shows the first missing row name, if any, so a failure message says which row.
        QCOMPARE(qs(blocks.missingRows().empty() ? "" : blocks.missingRows().front()), QString());
        QVERIFY(blocks.unresolvedSlots().empty());
        // One resolver call per block entry plus one per early row, with no caching. A shared slot
        // such as hit1ratio is asked for once for every entry that names it.
        QCOMPARE(fake.asked.size(), talentBlockEntries().size() + earlyTalentRows().size());
        // Every entry belongs to a character that has a block, so no entry is unreachable.
        for (const TalentBlockEntry& e : talentBlockEntries())
            QVERIFY2(talentBlockIndex(e.characterId) != kNoTalentBlock, e.characterId.data());

        FakeSlots missing;
        // Three refused names. ganyuqilinhp is never asked for by any entry, so it is not
        // reported. xiaodmgbonusratio comes first in the report because early rows are resolved
        // before block entries. hit1ratio appears once although many entries name it.
        missing.refused = {"hit1ratio", "ganyuqilinhp", "xiaodmgbonusratio"};
        const TalentBlocks partial(missing.resolver());
        QCOMPARE(partial.unresolvedSlots(),
                 (std::vector<std::string>{"xiaodmgbonusratio", "hit1ratio"}));  // once each
        // An unresolved slot receives nothing; the others of the block are still written.
        partial.applyBlock(blockOf("Ganyu"), levels(10, 10, 10), {});
        // Refused names never enter values, so hit1ratio is absent instead of holding any number.
        QVERIFY(!missing.values.count("hit1ratio"));
        VERIFY_EXACT(missing["ganyutrailqilindmgratio"], 237.6);
    }

    // Within a block no two rows share a slot, so the order of the lookups changes no result.
    void slotsDistinctWithinBlock() {
        // insert(...).second is false on a repeat, so a slot named twice by one character fails
        // with that slot's name.
        std::map<std::string_view, std::set<std::string_view>> perCharacter;
        for (const TalentBlockEntry& e : talentBlockEntries())
            QVERIFY2(perCharacter[e.characterId].insert(e.slot).second, e.slot.data());
        // Every character has at least one entry, so the map holds one key per character in
        // kTalentCharacters.
        QCOMPARE(perCharacter.size(), kTalentCharacterCount);
    }

    // Who writes each shared slot; every other slot belongs to one character.
    void sharedSlotWriters_data() {
        // Each writers list is in kTalentCharacters order, because sharedSlotWriters collects
        // names in that order.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("writers");
        QStringList all;
        for (const TalentCharacter& c : kTalentCharacters) all << qs(c.name);
        // Copies the full list and removes one occurrence of each given name.
        auto allBut = [&](const QStringList& out) {
            QStringList r = all;
            for (const QString& s : out) r.removeOne(s);
            return r;
        };
        // These characters write aimshotratio and not chargedatkratio.
        const QStringList bows{"Yoimiya",  "Ganyu",  "Yelan", "Tartaglia",
                               "Tighnari", "Fischl", "Lyney"};
        // These write chargedatkcyclicratio and chargedatkfinalratio in place of chargedatkratio.
        const QStringList spinning{"Eula", "Dehya", "Noelle", "Navia"};
        // Slots that every character's block writes.
        for (const char* s : {"hit1ratio", "hit2ratio", "hit3ratio", "plungeratio",
                              "lowplungeratio", "highplungeratio"})
            QTest::newRow(s) << s << all;
        QTest::newRow("hit4ratio")
            << "hit4ratio"
            << allBut({"Yae Miko", "Sangonomiya Kokomi", "Nilou", "The Wanderer", "Neuvillette"});
        QTest::newRow("hit5ratio")
            << "hit5ratio"
            << QStringList{"Yoimiya",        "Ganyu",       "Kamisato Ayaka", "Raiden Shogun",
                           "Hu Tao",         "Eula",        "Xiao",           "Zhongli",
                           "Kamisato Ayato", "Xiangling",   "Xingqiu",        "Tartaglia",
                           "Cyno",           "Keqing",      "Fischl",         "Alhaitham",
                           "Jean",           "Wriothesley", "Arlecchino",     "Clorinde"};
        QTest::newRow("hit6ratio")
            << "hit6ratio"
            << QStringList{"Ganyu", "Hu Tao", "Xiao", "Zhongli", "Tartaglia", "Arlecchino"};
        QTest::newRow("aimshotratio") << "aimshotratio" << bows;
        // 24 is the full list less the 7 bow users, the 4 spinning users and Arataki Itto. If
        // every name is present once, that makes 36 characters, matching the last block index, 35,
        // in blockIndex.
        QStringList charged = allBut(bows + spinning + QStringList{"Arataki Itto"});
        QCOMPARE(charged.size(), 24);
        QTest::newRow("chargedatkratio") << "chargedatkratio" << charged;
        QTest::newRow("chargedatkcyclicratio") << "chargedatkcyclicratio" << spinning;
        QTest::newRow("chargedatkfinalratio") << "chargedatkfinalratio" << spinning;
        QTest::newRow("spiritbreaththorndmgratio")
            << "spiritbreaththorndmgratio" << QStringList{"Lyney", "Neuvillette"};
        QTest::newRow("surgingbladedmgratio")
            << "surgingbladedmgratio" << QStringList{"Wriothesley", "Furina", "Navia", "Clorinde"};
    }
    // The slots are reset per character, and the block is applied with the rite both on and off. A
    // slot then differs from kUntouched only if this character's block wrote it in either form.
    void sharedSlotWriters() {
        QFETCH(QString, slot);
        QFETCH(QStringList, writers);
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        QStringList got;
        for (const TalentCharacter& c : kTalentCharacters) {
            fake.resetAll();
            for (bool sacredRite : {true, false})
                blocks.applyBlock(talentBlockIndex(c.id), levels(10, 10, 10), {1, sacredRite});
            if (fake[slot.toStdString()] != kUntouched) got << qs(c.name);
        }
        QCOMPARE(got, writers);
    }
    // Any slot outside these fifteen must be written by exactly one character. Repeats within one
    // character collapse in the set.
    void ownSlotsHaveOneWriter() {
        const std::set<std::string_view> shared{"hit1ratio",
                                                "hit2ratio",
                                                "hit3ratio",
                                                "hit4ratio",
                                                "hit5ratio",
                                                "hit6ratio",
                                                "aimshotratio",
                                                "chargedatkratio",
                                                "chargedatkcyclicratio",
                                                "chargedatkfinalratio",
                                                "plungeratio",
                                                "lowplungeratio",
                                                "highplungeratio",
                                                "spiritbreaththorndmgratio",
                                                "surgingbladedmgratio"};
        std::map<std::string_view, std::set<std::string_view>> writers;
        for (const TalentBlockEntry& e : talentBlockEntries())
            writers[e.slot].insert(e.characterId);
        for (const auto& [slot, who] : writers)
            QVERIFY2(shared.count(slot) || who.size() == 1, slot.data());
    }

    // With every talent at 10 and 15, each character's block completes and writes only finite
    // numbers.
    void everyBlockCompletes() {
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        // At each of the levels 1, 10 and 15, all three talents are set to that level.
        for (int level : {1, 10, 15}) {
            for (int b = 0; b < int(kTalentCharacterCount); ++b) {
                fake.resetAll();
                // All eight combinations of the rite switch and stack levels 1 to 4 are applied.
                // This reaches both forms of Cyno's block and all four of Yae Miko's stack rows;
                // nothing catches here, so any throwing lookup fails the test.
                for (bool sacredRite : {true, false})
                    for (int stack = 1; stack <= 4; ++stack)
                        blocks.applyBlock(b, levels(level, level, level), {stack, sacredRite});
                for (const TalentBlockEntry& e : talentBlockEntries()) {
                    // Only the entries of block b are checked; other characters' slots are not
                    // touched by this block.
                    if (e.characterId != kTalentCharacters[std::size_t(b)].id) continue;
                    const double v = fake[e.slot];
                    // Each slot of the block must have been written at least once, with a finite,
                    // positive value.
                    QVERIFY2(std::isfinite(v) && v != kUntouched && v > 0, e.slot.data());
                }
            }
        }
    }

    // Level columns are in the order normal attack, skill, burst. stack and sacredRite feed the
    // special settings only some blocks read.
    void blockValues_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("natk");
        QTest::addColumn<int>("eskill");
        QTest::addColumn<int>("eburst");
        QTest::addColumn<int>("stack");
        QTest::addColumn<bool>("sacredRite");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<double>("expected");
        auto row = [](const char* tag, const char* who, int n, int s, int b, int stack, bool rite,
                      const char* slot, double v) {
            QTest::newRow(tag) << who << n << s << b << stack << rite << slot << v;
        };
        row("Yoimiya hit1 L1", "Yoimiya", 1, 1, 1, 1, true, "hit1ratio", 35.64);
        row("Yoimiya hit1 L10", "Yoimiya", 10, 1, 1, 1, true, "hit1ratio", 63.59);
        row("Yoimiya hit1 L15", "Yoimiya", 15, 1, 1, 1, true, "hit1ratio", 81.81);
        row("Tartaglia hit1 L3 whole", "Tartaglia", 3, 1, 1, 1, true, "hit1ratio", 48.0);
        row("Ganyu qilin", "Ganyu", 10, 10, 10, 1, true, "ganyutrailqilindmgratio", 237.6);
        row("Ganyu qilin hp", "Ganyu", 10, 10, 10, 1, true, "ganyutrailqilinhpratio", 216);
        // With the rite on, hit1ratio follows the burst level: 154.75 is "Wolfs Swiftness 1hitDMG"
        // at level 10, while normal attack is 1.
        row("Cyno rite on burst 10", "Cyno", 1, 1, 10, 1, true, "hit1ratio", 154.75);
        row("Cyno rite on charged", "Cyno", 1, 1, 10, 1, true, "chargedatkratio", 199.75);
        // With the rite off, the same slot follows normal attack: 97.37 is "1hitDMG" at level 10.
        row("Cyno rite off natk 10", "Cyno", 10, 1, 1, 1, false, "hit1ratio", 97.37);
        // The fifth hit keeps the burst row even with the rite off: 130.84 is "Wolfs Swiftness
        // 5hitDMG" at burst level 1, not a normal attack row at level 10.
        row("Cyno rite off hit5 burst", "Cyno", 10, 1, 1, 1, false, "hit5ratio", 130.84);
        row("Cyno rite off charged", "Cyno", 10, 1, 1, 1, false, "chargedatkratio", 241.91);
        row("Cyno skill", "Cyno", 1, 10, 1, 1, false, "cynochasmicsoulfarerdmgratio", 234.72);
        // The stack level picks the row "Sesshou Sakura LV<stack> DMG", which is read at the skill
        // level. For example, stack 4 at skill 15 gives 281.44, the LV4 row at level 15.
        row("Yae stack 3 skill 10", "Yae Miko", 1, 10, 1, 3, true, "yaesesshousakuralvdmgratio",
            170.64);
        row("Yae stack 4 skill 15", "Yae Miko", 1, 15, 1, 4, true, "yaesesshousakuralvdmgratio",
            281.44);
        row("Yae stack 1 skill 1", "Yae Miko", 1, 1, 1, 1, true, "yaesesshousakuralvdmgratio",
            60.67);
        // The same slot follows a different talent per character: Lyney's thorn is read at normal
        // attack 10 and Neuvillette's at skill 10.
        row("Lyney thorn", "Lyney", 10, 1, 1, 1, true, "spiritbreaththorndmgratio", 49.594);
        row("Neuvillette thorn", "Neuvillette", 1, 10, 1, 1, true, "spiritbreaththorndmgratio",
            37.44);
        // Likewise surgingbladedmgratio follows normal attack for Furina, the skill for Navia and
        // Clorinde, and the burst for Wriothesley.
        row("Furina blade", "Furina", 10, 1, 1, 1, true, "surgingbladedmgratio", 18.7);
        row("Navia blade", "Navia", 1, 10, 1, 1, true, "surgingbladedmgratio", 64.8);
        row("Clorinde blade", "Clorinde", 1, 10, 1, 1, true, "surgingbladedmgratio", 77.76);
        row("Wriothesley blade", "Wriothesley", 1, 1, 10, 1, true, "surgingbladedmgratio", 76.32);
        // The expected value comes from the table itself, so this row checks the spinning slot
        // takes Eula's "ChargedAttackSpinningDMG" row at level 1 without restating the number.
        row("Eula spinning", "Eula", 1, 1, 1, 1, true, "chargedatkcyclicratio",
            talentLookup("eulaTalentMapping", "ChargedAttackSpinningDMG", 1));
        row("Raiden buff skill 10", "Raiden Shogun", 1, 10, 1, 1, true,
            "raidentranscendencebuffratio", 0.3);
        // A skill of 10 does not affect hit1ratio: 45.73 is Ayaka's "1hitDMG" at normal attack 1.
        row("Ayaka hit1 L1", "Kamisato Ayaka", 1, 10, 1, 1, true, "hit1ratio", 45.73);
    }
    // A fresh FakeSlots per row, so the checked slot can only hold this block's value; if the
    // block does not write it, it reads kUntouched and the check fails.
    void blockValues() {
        QFETCH(QString, character);
        QFETCH(int, natk);
        QFETCH(int, eskill);
        QFETCH(int, eburst);
        QFETCH(int, stack);
        QFETCH(bool, sacredRite);
        QFETCH(QString, slot);
        QFETCH(double, expected);
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        blocks.applyBlock(blockOf(character.toStdString()), levels(natk, eskill, eburst),
                          {stack, sacredRite});
        VERIFY_EXACT(fake[slot.toStdString()], expected);
    }

    // A slot that the current block does not write keeps what the last block to write it left.
    void staleSlots() {
        // One FakeSlots is shared by every block below, so each slot keeps whatever the last block
        // that wrote it left there.
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        const TalentLevels l = levels(10, 10, 10);

        // Hu Tao writes hit6ratio and chargedatkratio; Yoimiya, next, writes neither.
        blocks.applyBlock(blockOf("Hu Tao"), l, {});
        const double hutaoHit6 = fake["hit6ratio"], hutaoCharged = fake["chargedatkratio"];
        blocks.applyBlock(blockOf("Yoimiya"), l, {});
        VERIFY_EXACT(fake["hit6ratio"], hutaoHit6);
        VERIFY_EXACT(fake["chargedatkratio"], hutaoCharged);
        VERIFY_EXACT(fake["hit1ratio"], 63.59);

        const double yoimiyaAim = fake["aimshotratio"];
        const double yoimiyaCharged = fake["yoimiyachargedaimshootdmgratio"];
        // Ayaka is not a bow user, so the aim shot slot and Yoimiya's own slot keep Yoimiya's
        // values, while her block does write chargedatkratio.
        blocks.applyBlock(blockOf("Kamisato Ayaka"), l, {});
        VERIFY_EXACT(fake["aimshotratio"], yoimiyaAim);
        VERIFY_EXACT(fake["yoimiyachargedaimshootdmgratio"], yoimiyaCharged);
        VERIFY_EXACT(fake["chargedatkratio"],
                     talentLookup("ayakaTalentMapping", "ChargedAttackDMG", 10));

        blocks.applyBlock(blockOf("Ganyu"), l, {});
        const std::map<std::string, double, std::less<>> afterGanyu = fake.values;
        // "diy" maps to kNoTalentBlock. Applying it writes nothing and resolves nothing new, so
        // the whole map, keys and values, equals the copy taken after Ganyu.
        blocks.applyBlock(talentBlockIndex("diy"), levels(1, 1, 1), {});
        QVERIFY(fake.values == afterGanyu);

        blocks.applyBlock(blockOf("Keqing"), l, {});
        const double keqingHit4 = fake["hit4ratio"];
        // Kokomi is not among the hit4ratio writers, so Keqing's value stays.
        blocks.applyBlock(blockOf("Sangonomiya Kokomi"), levels(1, 1, 1), {});
        VERIFY_EXACT(fake["hit4ratio"], keqingHit4);

        blocks.applyBlock(blockOf("Arlecchino"), l, {});
        const double arlecchinoHit6 = fake["hit6ratio"];
        // Clorinde does not write hit6ratio, so Arlecchino's level-10 value stays.
        blocks.applyBlock(blockOf("Clorinde"), levels(1, 1, 1), {});
        VERIFY_EXACT(fake["hit6ratio"], arlecchinoHit6);

        // The reset makes kUntouched mean "not written by the next block alone". Eula writes the
        // spinning pair and leaves chargedatkratio untouched.
        fake.resetAll();
        blocks.applyBlock(blockOf("Eula"), l, {});
        QCOMPARE(fake["chargedatkratio"], kUntouched);
        QVERIFY(fake["chargedatkcyclicratio"] != kUntouched);
        QVERIFY(fake["chargedatkfinalratio"] != kUntouched);
        fake.resetAll();
        // Itto writes none of the three charged slots and no fifth hit.
        blocks.applyBlock(blockOf("Arataki Itto"), l, {});
        for (const char* s :
             {"chargedatkratio", "chargedatkcyclicratio", "chargedatkfinalratio", "hit5ratio"})
            QCOMPARE(fake[s], kUntouched);
    }

    // A failing lookup ends the block where it stands: earlier fake keep their new values.
    void blockFailure() {
        // A failing lookup throws out of applyBlock after the earlier entries have been written,
        // so the order of entries is the order of writes.
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        // The skill level of 16 fails at the first skill row. Normal attack slots before it hold
        // their level-10 values (hit1ratio 62.73 is "1hitDMG" at 10), while the later skill and
        // burst slots stay kUntouched.
        QCOMPARE(failureOf([&] { blocks.applyBlock(blockOf("Ganyu"), levels(10, 16, 10), {}); }),
                 "talent table ganyuTalentMapping, row \"Trail of the Qilin DMG\": no level 16");
        VERIFY_EXACT(fake["hit1ratio"], 62.73);
        QVERIFY(fake["ganyufrostflakearrowbloomdmgratio"] != kUntouched);
        QCOMPARE(fake["ganyutrailqilindmgratio"], kUntouched);
        QCOMPARE(fake["ganyucelestialshowerdmgratio"], kUntouched);
        // The same TalentBlocks is reused after the throw; a valid level writes the slots again,
        // e.g. 285 for the HP row at skill 15.
        blocks.applyBlock(blockOf("Ganyu"), levels(10, 15, 10), {});  // back in range: recovers
        VERIFY_EXACT(fake["ganyutrailqilinhpratio"], 285);

        // A stack of 0 or 5 builds a row name, LV0 or LV5, that the table lacks, so the failure is
        // "has no row" and not an out-of-range level.
        for (int stack : {0, 5})
            QCOMPARE(failureOf([&] {
                         blocks.applyBlock(blockOf("Yae Miko"), levels(1, 10, 1), {stack, true});
                     }),
                     "talent table yaeTalentMapping has no row \"Sesshou Sakura LV" +
                         QString::number(stack) + " DMG\"");
        // Cyno's switch decides which level a hit uses; his fifth hit always uses the burst level.
        QCOMPARE(failureOf([&] {
                     // With the rite on, hits read the burst level, so normal attack 16 is first
                     // used by the plunge row.
                     blocks.applyBlock(blockOf("Cyno"), levels(16, 1, 1), {1, true});
                 }),
                 "talent table cynoTalentMapping, row \"PlungeDMG\": no level 16");
        QCOMPARE(failureOf([&] {
                     // With the rite on, burst 16 fails at the first hit's burst row.
                     blocks.applyBlock(blockOf("Cyno"), levels(1, 1, 16), {1, true});
                 }),
                 "talent table cynoTalentMapping, row \"Wolfs Swiftness 1hitDMG\": no level 16");
        QCOMPARE(failureOf([&] {
                     // With the rite off, hits read normal attack, so burst 16 is first used by
                     // the fifth hit's row.
                     blocks.applyBlock(blockOf("Cyno"), levels(1, 1, 16), {1, false});
                 }),
                 "talent table cynoTalentMapping, row \"Wolfs Swiftness 5hitDMG\": no level 16");
        // Written by the call just above, at normal attack 1, before it failed at the fifth hit.
        VERIFY_EXACT(fake["hit4ratio"], talentLookup("cynoTalentMapping", "4hitDMG", 1));
    }

    // The level column names the talent each row follows. Several rows stop growing: Suiyuu stays
    // at 20 from level 10, Icetide at 25 from 10, transcendencebuff at 0.3 from 9.
    void earlyRows_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QList<double>>("values");
        early("ittoTalentMapping", "Royal Descent:Behold, Itto the Evil DEF2ATK", "eburstLv",
              "ittodef2atkratio",
              {57.6, 61.92, 66.24, 72, 76.32, 80.64, 86.4, 92.16, 97.92, 103.68, 109.44, 115.2,
               122.4, 129.6, 136.8});
        early("xiaoTalentMapping", "Bane of All Evil DMG Bonus", "eburstLv", "xiaodmgbonusratio",
              {58.45, 61.95, 65.45, 70, 73.5, 77, 81.55, 86.1, 90.65, 95.2, 99.75, 104.3, 108.85,
               113.4, 117.95});
        early("ayatoTalentMapping", "Namisen DMG Bonus", "eskillLv", "ayatonamisendmgbonusratio",
              {0.56, 0.61, 0.65, 0.72, 0.76, 0.82, 0.89, 0.96, 1.03, 1.11, 1.19, 1.27, 1.34, 1.42,
               1.5});
        early("ayatoTalentMapping", "Suiyuu NormalATK DMG Bonus", "eburstLv",
              "ayatosuiyuudmgbonusratio",
              {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 20, 20, 20, 20});
        early("eulaTalentMapping", "Icetide RES Decrease", "eskillLv",
              "eulaicetideresdecreaseratio",
              {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 25, 25, 25, 25, 25});
        early("raidenTalentMapping", "transcendencebuff", "eskillLv",
              "raidentranscendencebuffratio",
              {0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3});
        early("noelleTalentMapping", "Sweeping Time ATK Bonus", "eburstLv",
              "noellesweepingtimeatkbonusratio",
              {40, 43, 46, 50, 53, 56, 60, 64, 68, 72, 76, 80, 85, 90, 95});
        early("furinaTalentMapping", "Fanfare to DMG", "eburstLv", "furinafanfaredmgratio",
              {0.07, 0.09, 0.11, 0.13, 0.15, 0.17, 0.19, 0.21, 0.23, 0.25, 0.27, 0.29, 0.31, 0.33,
               0.35});
        early("furinaTalentMapping", "Fanfare to Incoming Healing", "eburstLv",
              "furinafanfareincominghealingratio",
              {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.14,
               0.15});
    }
    // Each early row follows its own talent level only.
    void earlyRows() {
        QFETCH(QString, table);
        QFETCH(QString, row);
        QFETCH(QString, level);
        QFETCH(QString, slot);
        QFETCH(QList<double>, values);
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        for (int l = 1; l <= kTalentLevelCount; ++l) {
            // Sets the other two talents to a different level: l=1 gives 2 and l=15 gives 1. A row
            // that read the wrong talent would then usually get a different value.
            const int other = l % kTalentLevelCount + 1;
            TalentLevels lv{other, other, other};
            (level == "natkLv" ? lv.natkLv : level == "eskillLv" ? lv.eskillLv : lv.eburstLv) = l;
            // Writes every early row at once; only this row's slot is checked.
            blocks.applyEarlyRows(lv);
            VERIFY_EXACT(fake[slot.toStdString()], values[l - 1]);
            // The slot must equal both the listed value and the table's own value at the same
            // level.
            VERIFY_EXACT(talentLookup(table.toStdString(), row.toStdString(), l), values[l - 1]);
        }
    }

    void earlyRowsFailure() {
        FakeSlots fake;
        const TalentBlocks blocks(fake.resolver());
        // Early rows run in a fixed order. Itto and Xiao read the burst level (10), and then
        // Ayato's Namisen row reads skill 16 and throws.
        QCOMPARE(failureOf([&] { blocks.applyEarlyRows(levels(1, 16, 10)); }),
                 "talent table ayatoTalentMapping, row \"Namisen DMG Bonus\": no level 16");
        // 103.68 is the level-10 value of the Itto row, written before the throw; Xiao's 95.2 is
        // the same.
        VERIFY_EXACT(fake["ittodef2atkratio"], 103.68);  // read before the failing row
        VERIFY_EXACT(fake["xiaodmgbonusratio"], 95.2);
        // Rows after the failing one keep the sentinel.
        QCOMPARE(fake["ayatosuiyuudmgbonusratio"], kUntouched);
        QCOMPARE(fake["furinafanfaredmgratio"], kUntouched);
        // With the skill back in range every early row is written: Furina's fanfare at burst 10 is
        // 0.25, and Eula's Icetide at skill 15 is 25.
        blocks.applyEarlyRows(levels(1, 15, 10));
        VERIFY_EXACT(fake["furinafanfaredmgratio"], 0.25);
        VERIFY_EXACT(fake["eulaicetideresdecreaseratio"], 25);
    }
};

// Generates main() with a QCoreApplication, since these tests need no GUI.
QTEST_GUILESS_MAIN(TestTalents)
#include "test_talents.moc"
