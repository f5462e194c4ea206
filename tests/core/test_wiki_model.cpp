// What the wiki shows, without widgets: the grids' columns, filters and order; the details pages'
// level rows, talent numbers, slider ranges, passives and set bonuses, also for records that do
// not fit the pages' assumptions; and the two colours taken from a picture.
#include <QtTest>

#include "artifacts/artifact.h"
#include "characters/character.h"
#include "utils/description.h"
#include "utils/json.h"
#include "weapons/weapon.h"
#include "wiki/catalogue_lists.h"
#include "wiki/details_text.h"
#include "wiki/palette.h"

namespace {
// QString::fromStdString reads the bytes as UTF-8, which the Chinese and Japanese labels and names
// below rely on.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Collects the ids in the order the list gives them, so comparing with a QStringList checks the
// sort order as well as which entries are present.
template <class Entry>
QStringList idsOf(const std::vector<Entry>& entries) {
    QStringList ids;
    for (const Entry& e : entries) ids << q(e->entity().id);
    return ids;
}

// A few list entries of each kind: ids chosen so that a wrong order shows.
WeaponManager::Entries weapons() {
    // insertOrAssign keys each entry by its id, so adding an id twice would replace the earlier
    // weapon rather than add a second one.
    WeaponManager::Entries out;
    // The name is set to the id so that nothing but type, rarity, id and the unreleased flag can
    // tell the weapons apart.
    const auto add = [&](const char* id, const char* type, int rarity, bool spoiler) {
        const Json j = {{"id", id}, {"ENname", id}, {"type", type}, {"rarity", rarity}};
        out.insertOrAssign(id, std::make_shared<const Weapon>(Weapon::fromJson(j, spoiler)));
    };
    add("11401", "sword", 4, false);
    add("15511", "bow", 5, false);
    add("13301", "pole", 3, false);
    add("15512", "bow", 5, false);
    add("1551", "bow", 5, false);  // a proper prefix of both others: the smaller
    add("15599", "bow", 5, true);  // unreleased
    return out;
}

ArtifactManager::Entries artifactSets() {
    ArtifactManager::Entries out;
    // An empty level list, as for "adventurer", gives a set with no rarity at all. The expected
    // order places such a set last.
    const auto add = [&](const char* id, std::vector<int> levels, bool spoiler) {
        const Json j = {{"id", id}, {"ENname", id}, {"level", levels}};
        out.insertOrAssign(id, std::make_shared<const Artifact>(Artifact::fromJson(j, spoiler)));
    };
    add("instructor", {3, 4}, false);
    add("blizzard", {4, 5}, false);
    add("troupe", {4, 5}, false);
    add("adventurer", {}, false);
    add("unreleased", {5}, true);
    return out;
}

CharacterManager::Entries characters() {
    CharacterManager::Entries out;
    // An empty birthday array is passed so the record is complete. The character's data is
    // otherwise only id, element, weapon and rarity.
    const auto add = [&](const char* id, const char* element, const char* weapon, int rarity,
                         bool spoiler) {
        const Json j = {{"id", id},         {"ENname", id},     {"element", element},
                        {"weapon", weapon}, {"rarity", rarity}, {"birthday", Json::array()}};
        out.insertOrAssign(
            id, std::make_shared<const Character>(Character::fromJson(j, 0, spoiler, true)));
    };
    // The expected character lists follow the order these are added in (37, 06, 02, 23), not
    // rarity or id, and 10000049 is the unreleased one.
    add("10000037", "ice", "bow", 5, false);
    add("10000006", "electric", "catalyst", 4, false);
    add("10000002", "ice", "sword", 5, false);
    add("10000023", "fire", "pole", 4, false);
    add("10000049", "fire", "bow", 5, true);
    return out;
}

CharacterTalentdata talent(const char* json) {
    return CharacterTalentdata::fromJson(Json::parse(json));
}

// A talent with two levels whose lines hold the cases the numbers panel must survive.
const char* const kOddTalent = R"({"id": "t", "maxlevel": 15, "levelmultiplier": [
  {"level": 1,
   "DescriptionEN": ["Hit|{param1:F1P}", "", "Hit|{param1:F1P}", "No bar", "Past|{param9:F1P}", "Only in English|{param1:P}"],
   "DescriptionCN": ["一段|{param1:F1P}", "空", "重复|{param2:F1P}", "无分隔", "超出|{param9:F1P}"],
   "DescriptionJP": ["1段|{param1:F1P}"],
   "params": [0.4454, 2.0]},
  {"level": 2, "DescriptionEN": ["Hit|{param1:F1P}|extra"], "DescriptionCN": ["一段|{param1:F1P}"],
   "DescriptionJP": ["1段|{param1:F1P}"], "params": [0.5]}
]})";

// A 0xAARRGGBB picture of `count` pixels of each colour.
std::vector<Rgb> picture(std::initializer_list<std::pair<Rgb, int>> parts) {
    // Appends `count` copies of each colour, run after run, so a picture's size is the sum of the
    // counts: 1000 pixels for the first row of the colour data.
    std::vector<Rgb> pixels;
    for (const auto& [colour, count] : parts) pixels.insert(pixels.end(), count, colour);
    return pixels;
}

// Writes "-" when a colour was not found, so a missing colour can be compared as text in a data
// column.
QString hexOr(const std::optional<Rgb>& c) {
    return c ? q(colourHex(*c)) : QStringLiteral("-");
}
}  // namespace

// Registers WikiFilter with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(WikiFilter)

class TestWikiModel : public QObject {
    Q_OBJECT

  private slots:
    // Rows on each side of the boundaries: below 600 gives 4 columns, 600 to 999 gives 6, and 1000
    // and up gives 10. The tile name is 12 pixels up to 1000 and 16 pixels from 1001.
    void gridColumnsAndNameSizeByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("namePixels");
        QTest::newRow("599") << 599 << 4 << 12;
        QTest::newRow("600") << 600 << 6 << 12;
        QTest::newRow("999") << 999 << 6 << 12;
        QTest::newRow("1000") << 1000 << 10 << 12;
        QTest::newRow("1001") << 1001 << 10 << 16;
    }
    void gridColumnsAndNameSizeByWidth() {
        QFETCH(int, width);
        // QTEST compares with the named column of the current data row, so `columns` and
        // `namePixels` need no QFETCH.
        QTEST(wikiGridColumns(width), "columns");
        QTEST(wikiTileNamePixels(width), "namePixels");
    }

    void weaponsByRarityThenIdDescending_data() {
        QTest::addColumn<WikiFilter>("filter");
        QTest::addColumn<QStringList>("shown");
        // The fields are rarities, elements, weapon types and the unreleased flag. An empty group
        // places no limit, and unreleased entries such as 15599 stay hidden while the flag is
        // false.
        QTest::newRow("no chip") << WikiFilter{}
                                 << QStringList{"15512", "15511", "1551", "11401", "13301"};
        QTest::newRow("5 star") << WikiFilter{{5}, {}, {}, false}
                                << QStringList{"15512", "15511", "1551"};
        // Two chips in one group match either one, while chips in different groups must all match:
        // no four-star weapon is a bow, so that row shows nothing.
        QTest::newRow("sword or pole") << WikiFilter{{}, {}, {WeaponType::sword, WeaponType::pole}}
                                       << QStringList{"11401", "13301"};
        QTest::newRow("4 star bow") << WikiFilter{{4}, {}, {WeaponType::bow}} << QStringList{};
        // With the flag set, 15599 joins the five-star weapons and comes first as the largest id
        // among them.
        QTest::newRow("unreleased mode")
            << WikiFilter{{5}, {}, {}, true} << QStringList{"15599", "15512", "15511", "1551"};
    }
    void weaponsByRarityThenIdDescending() {
        QFETCH(WikiFilter, filter);
        QTEST(idsOf(shownWeapons(weapons(), filter)), "shown");
    }

    // A set's rarity is the last of its rarities: [4, 5] stands with the five-star sets.
    void artifactSetsByTheirLastRarity() {
        // troupe and blizzard both end with rarity 5 and are ordered by id descending. instructor
        // ends with rarity 4, and adventurer, which has no rarity, comes last.
        QCOMPARE(idsOf(shownArtifacts(artifactSets(), {})),
                 (QStringList{"troupe", "blizzard", "instructor", "adventurer"}));
        // A default filter with only the unreleased flag set. "unreleased" ends with rarity 5 and
        // has the largest id of the five-star sets, so it moves to the front.
        WikiFilter spoilers;
        spoilers.spoilerMode = true;
        QCOMPARE(idsOf(shownArtifacts(artifactSets(), spoilers)).first(),
                 QStringLiteral("unreleased"));
    }

    void charactersInCatalogueOrderThroughTheChips_data() {
        QTest::addColumn<WikiFilter>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no chip") << WikiFilter{}
                                 << QStringList{"10000037", "10000006", "10000002", "10000023"};
        // Rarity and element chips together keep only five-star ice characters. Both rows with
        // pyro and bow select only 10000049, which appears only once the unreleased flag is set.
        QTest::newRow("5 star cryo")
            << WikiFilter{{5}, {ElementType::ice}, {}} << QStringList{"10000037", "10000002"};
        QTest::newRow("5 and 4 star")
            << WikiFilter{{5, 4}, {}, {}}
            << QStringList{"10000037", "10000006", "10000002", "10000023"};
        QTest::newRow("pyro bow, unreleased hidden")
            << WikiFilter{{}, {ElementType::fire}, {WeaponType::bow}} << QStringList{};
        QTest::newRow("pyro bow, unreleased mode")
            << WikiFilter{{}, {ElementType::fire}, {WeaponType::bow}, true}
            << QStringList{"10000049"};
    }
    void charactersInCatalogueOrderThroughTheChips() {
        QFETCH(WikiFilter, filter);
        QTEST(idsOf(shownCharacters(characters(), filter)), "shown");
    }

    // The character grid offers rarities 5 and 4, seven element chips starting with wind, and five
    // weapon types. The weapon grid offers rarities 5 down to 1 and no elements, and the artifact
    // grid offers no rarity or weapon chips. rarityColour gives no colour for rarity 6.
    void chipsOfEachGrid() {
        const WikiChips c = wikiChips(WikiListKind::characters);
        QCOMPARE(c.rarities, (std::vector<int>{5, 4}));
        QCOMPARE(c.elements.size(), std::size_t(7));  // physical and diy have no icon
        QVERIFY(c.elements.front() == ElementType::wind);
        QCOMPARE(c.weaponTypes.size(), std::size_t(5));  // diy has no icon
        const WikiChips w = wikiChips(WikiListKind::weapons);
        QCOMPARE(w.rarities, (std::vector<int>{5, 4, 3, 2, 1}));
        QVERIFY(w.elements.empty());
        const WikiChips a = wikiChips(WikiListKind::artifacts);
        QVERIFY(a.rarities.empty() && a.weaponTypes.empty());
        QCOMPARE(rarityColour(5), std::optional<Rgb>(0xFFFFC107));
        QCOMPARE(rarityColour(6), std::optional<Rgb>());
    }

    // Flat stats are rounded to whole numbers: 9796.73 gives 9797 and 630.5 gives 631. Fractions
    // are multiplied by 100 and shown with one decimal and a "%": 0.884 gives "88.4%". hp_percent
    // is 0.0 and gives no row, and elemental mastery 115.2 shows as "115".
    void levelRowsOfCharactersAndWeapons() {
        const auto c = CharacterLeveldata::fromJson(Json::parse(
            R"({"level": "90", "base_hp": 9796.73, "base_attack": 334.85, "base_defense": 630.5,
                "charge_efficiency": 0.32, "element_mastery": 115.2, "critical_hurt": 0.884,
                "ice_add_hurt": 0.288, "hp_percent": 0.0})"));
        const std::vector<LevelStatRow> expected{{"HP", false, "9797"},
                                                 {"ATK", false, "335"},
                                                 {"DEF", false, "631"},
                                                 {"Energy Recharge", false, "32.0%"},
                                                 {"Elemental Mastery", false, "115"},
                                                 {"Critical Damage", false, "88.4%"},
                                                 {"Cryo Damage", true, "28.8%"}};
        QCOMPARE(levelStatRows(c), expected);

        // A weapon has no base HP or DEF; its percentages carry "%" after the label too.
        const auto w = WeaponLeveldata::fromJson(
            Json::parse(R"({"level": "1", "base_attack": 44.34, "attack_percent": 0.06})"));
        // In the weapon rows the attack percentage is the second ATK row, with the flag set, which
        // the weapon comment explains as a "%" after the label.
        const std::vector<LevelStatRow> weaponRows{{"ATK", false, "44"}, {"ATK", true, "6.0%"}};
        QCOMPARE(levelStatRows(w), weaponRows);
    }

    // The level slider walks the record's rows and never past them.
    void levelSliderStaysWithinTheRows_data() {
        QTest::addColumn<double>("slider");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("index");
        QTest::newRow("last of 96") << 95.0 << 96 << 95;
        QTest::newRow("a stop truncates") << 10.9 << 96 << 10;
        QTest::newRow("past the rows") << 95.0 << 4 << 3;
        QTest::newRow("below the first") << -3.0 << 4 << 0;
        QTest::newRow("one row") << 5.0 << 1 << 0;
        QTest::newRow("no rows") << 0.0 << 0 << -1;
        QTest::newRow("not a number") << qQNaN() << 4 << 0;
    }
    void levelSliderStaysWithinTheRows() {
        QFETCH(double, slider);
        QFETCH(int, rows);
        QTEST(levelRowIndex(slider, std::size_t(rows)), "index");
    }

    // The talent slider's range is "maxlevel" but never more than the multiplier rows.
    void talentLevelsStayWithinTheRows_data() {
        QTest::addColumn<int>("maxlevel");
        QTest::addColumn<int>("multiplierRows");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("slider");
        QTest::newRow("combat talent") << 15 << 15 << 15 << 10 << true;
        QTest::newRow("one level") << 1 << 1 << 1 << 1 << false;
        QTest::newRow("passive") << 0 << 0 << 0 << 0 << false;
        QTest::newRow("maxlevel 5 below the start 10") << 5 << 15 << 5 << 5 << true;
        QTest::newRow("three rows for 15 levels") << 15 << 3 << 3 << 3 << true;
        QTest::newRow("no rows") << 15 << 0 << 1 << 1 << false;
    }
    void talentLevelsStayWithinTheRows() {
        QFETCH(int, maxlevel);
        QFETCH(int, multiplierRows);
        // Each row holds empty text and parameter arrays. Only the number of rows and maxlevel are
        // meant to affect the range.
        Json rows = Json::array();
        for (int i = 0; i < multiplierRows; ++i)
            rows.push_back({{"level", i + 1},
                            {"DescriptionEN", Json::array()},
                            {"DescriptionCN", Json::array()},
                            {"DescriptionJP", Json::array()},
                            {"params", Json::array()}});
        const auto t = CharacterTalentdata::fromJson(
            {{"id", "t"}, {"maxlevel", maxlevel}, {"levelmultiplier", rows}});
        const TalentLevelRange range = talentLevelRange(t);
        QTEST(range.top, "top");
        QTEST(range.start, "start");
        QTEST(range.hasSlider(), "slider");
        // Clamping is only checked where the range has a level, which the passive's top of 0 does
        // not. clamp cuts 2.9 down to 2, raises 0 to 1 and lowers 99 to the top.
        if (range.hasLevel()) {
            QCOMPARE(range.clamp(99), range.top);
            QCOMPARE(range.clamp(0), 1);
            QCOMPARE(range.clamp(2.9), std::min(2, range.top));
        }
    }

    // The worked example: a label and a placeholder for parameter 1 with one decimal as a
    // percentage, parameter 1 being 0.4454.
    void talentNumbersOfTheWorkedExample() {
        // Parameter 1 is 0.4454. Times 100 that is 44.54, and one decimal gives "44.5%". The label
        // is the text before the bar, and a line with a bar is tinted.
        const auto t = talent(R"({"id": "t", "maxlevel": 1, "levelmultiplier": [{"level": 1,
            "DescriptionEN": ["1-Hit DMG|{param1:F1P}"], "DescriptionCN": ["一段伤害|{param1:F1P}"],
            "DescriptionJP": ["1段ダメージ|{param1:F1P}"], "params": [0.4454]}]})");
        const std::vector<TalentNumberRow> en{{"1-Hit DMG", "44.5%", true}};
        QCOMPARE(talentNumberRows(t, 1, CatalogueLanguage::english), en);
        const std::vector<TalentNumberRow> ja{{"1段ダメージ", "44.5%", true}};
        QCOMPARE(talentNumberRows(t, 1, CatalogueLanguage::japanese), ja);
    }

    // Equal English lines share the first one's position (and so its text and tint); an empty
    // English line gives no row; what the record lacks gives empty text.
    void talentNumbersOfAnOddRecord_data() {
        // Trace of kOddTalent at level 1 in English. The third line repeats the first and takes
        // its position, the empty line gives no row, and "No bar" has no value and no tint. param9
        // does not exist, so "Past" is tinted with no value. `{param1:P}` has no decimals, so
        // 44.54 gives "45%".
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("rows");  // label=value, * when tinted
        QTest::newRow("english") << int(CatalogueLanguage::english) << 1
                                 << QStringList{"*Hit=44.5%", "*Hit=44.5%",
                                                "No bar=", "*Past=", "Only in English=45%"};
        // The Chinese third line asks for param2, but the row uses position 0 because the English
        // lines match. Position 5 is past the Chinese lines and gives an empty, untinted row.
        QTest::newRow("chinese, one line short")
            << int(CatalogueLanguage::chinese) << 1
            << QStringList{"*一段=44.5%", "*一段=44.5%", "无分隔=", "*超出=", "="};
        // Only position 0 exists in Japanese, so the later rows have empty labels. The fourth row
        // is still tinted, so the tint follows the English line.
        QTest::newRow("japanese, one line only")
            << int(CatalogueLanguage::japanese) << 1
            << QStringList{"*1段=44.5%", "*1段=44.5%", "=", "*=", "="};
        // "Hit|{param1:F1P}|extra" keeps only what lies between the first and second bar, and 0.5
        // gives "50.0%". Level 15 is past the two rows and uses the last one, while level 0 gives
        // no rows.
        QTest::newRow("a second bar ends the value")
            << int(CatalogueLanguage::english) << 2 << QStringList{"*Hit=50.0%"};
        QTest::newRow("level past the rows takes the last")
            << int(CatalogueLanguage::english) << 15 << QStringList{"*Hit=50.0%"};
        QTest::newRow("level 0") << int(CatalogueLanguage::english) << 0 << QStringList{};
    }
    void talentNumbersOfAnOddRecord() {
        QFETCH(int, language);
        QFETCH(int, level);
        QStringList rows;
        for (const TalentNumberRow& r :
             talentNumberRows(talent(kOddTalent), level, CatalogueLanguage(language)))
            rows << (r.tinted ? "*" : "") + q(r.label) + "=" + q(r.value);
        QTEST(rows, "rows");
    }

    // The language is chosen from the catalogue's word for "Star". A word that matches neither the
    // Chinese nor the English form, even an empty one, gives Japanese.
    void cataloguesLanguageByTheTranslationOfStar() {
        QCOMPARE(catalogueLanguage("星级"), CatalogueLanguage::chinese);
        QCOMPARE(catalogueLanguage("Star"), CatalogueLanguage::english);
        QCOMPARE(catalogueLanguage("スター"), CatalogueLanguage::japanese);
        QCOMPARE(catalogueLanguage(""), CatalogueLanguage::japanese);
        const auto c = CharacterConstellation::fromJson({{"ENname", "Dew-Drinker"},
                                                         {"CNname", "饮露"},
                                                         {"JAname", "飲露"},
                                                         {"DescriptionEN", "en"},
                                                         {"DescriptionCN", "cn"},
                                                         {"DescriptionJP", "jp"}});
        QCOMPARE(q(constellationText(c, CatalogueLanguage::japanese).name), QStringLiteral("飲露"));
        QCOMPARE(q(constellationText(c, CatalogueLanguage::chinese).description),
                 QStringLiteral("cn"));
    }

    // The refinement rank maps to "upgrade" key rank - 1, so rank 5 reads key "4". A rank with no
    // key keeps the name with empty text. A language with no block, here Japanese, gives empty
    // name and text, and so does a record with no "refinement" at all.
    void passiveByRefinement_data() {
        QTest::addColumn<QByteArray>("refinement");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        const QByteArray full = R"({"en": {"id": "1", "name": "Strong-Willed",
            "upgrade": {"0": "r1", "1": "r2", "2": "r3", "3": "r4", "4": "r5"}},
            "chs": {"id": "1", "name": "矢志不忘", "upgrade": {"0": "一", "4": "五"}}})";
        QTest::newRow("rank 1") << full << int(CatalogueLanguage::english) << 1 << "Strong-Willed"
                                << "r1";
        QTest::newRow("rank 5 is key 4")
            << full << int(CatalogueLanguage::english) << 5 << "Strong-Willed"
            << "r5";
        QTest::newRow("chinese") << full << int(CatalogueLanguage::chinese) << 5 << "矢志不忘"
                                 << "五";
        QTest::newRow("rank missing") << full << int(CatalogueLanguage::chinese) << 2 << "矢志不忘"
                                      << "";
        QTest::newRow("language missing") << full << int(CatalogueLanguage::japanese) << 1 << ""
                                          << "";
        QTest::newRow("no upgrade") << QByteArray(R"({"en": {"id": "1", "name": "N"}})")
                                    << int(CatalogueLanguage::english) << 1 << "N"
                                    << "";
        QTest::newRow("no refinement") << QByteArray() << int(CatalogueLanguage::english) << 1 << ""
                                       << "";
    }
    void passiveByRefinement() {
        QFETCH(QByteArray, refinement);
        QFETCH(int, language);
        QFETCH(int, rank);
        Json record = {{"id", "15502"}, {"type", "bow"}, {"rarity", 5}};
        // An empty QByteArray stands for a weapon record that has no "refinement" field.
        if (!refinement.isEmpty()) record["refinement"] = Json::parse(refinement.toStdString());
        const CatalogueText t =
            refinementText(WeaponEntity::fromJson(record), CatalogueLanguage(language), rank);
        QTEST(q(t.name), "name");
        QTEST(q(t.description), "text");
    }

    // refinementFromSlider cuts the value down and clamps it to 1 through 5: 4.99 gives 4, 9 gives
    // 5 and 0 gives 1. hasRefinementCard is false for 2 and true for 3.
    void refinementSliderAndCard() {
        QCOMPARE(refinementFromSlider(4.99), 4);
        QCOMPARE(refinementFromSlider(9), 5);
        QCOMPARE(refinementFromSlider(0), 1);
        QVERIFY(!hasRefinementCard(2));
        QVERIFY(hasRefinementCard(3));
    }

    // There is one bonus per key in "skill": "2" comes first and "4" second, with `pieces` holding
    // the key as text. Of the five pieces, the first three pictures go in the first column and the
    // other two in the second. A single piece fills only the first column.
    void setBonusesAndPieceColumns() {
        const auto set = ArtifactEntity::fromJson(Json::parse(R"({"id": "s", "level": [4, 5],
            "skill": {"2": {"DescriptionEN": "two", "DescriptionCN": "二", "DescriptionJP": "2"},
                      "4": {"DescriptionEN": "four", "DescriptionCN": "四", "DescriptionJP": "4"}},
            "suit": {"bracer": {"imageurl": "f"}, "necklace": {"imageurl": "p"},
                     "shoes": {"imageurl": "s"}, "ring": {"imageurl": "g"}, "dress": {"imageurl": "c"}}})"));
        const std::vector<SetBonusText> bonuses = setBonusTexts(set, CatalogueLanguage::chinese);
        QCOMPARE(bonuses.size(), std::size_t(2));
        QCOMPARE(q(bonuses[1].pieces), QStringLiteral("4"));
        QCOMPARE(q(bonuses[1].text), QStringLiteral("四"));
        const auto pictures = [](const std::vector<const ArtifactSuitProp*>& pieces) {
            QStringList out;
            for (const ArtifactSuitProp* p : pieces) out << q(p->imageurl);
            return out;
        };
        const PieceColumns all = pieceColumns(set);
        QCOMPARE(pictures(all.first), (QStringList{"f", "p", "s"}));
        QCOMPARE(pictures(all.second), (QStringList{"g", "c"}));

        // One piece: one picture in the first column; a record without bonuses or pieces: none.
        const auto one = ArtifactEntity::fromJson(
            Json::parse(R"({"id": "o", "suit": {"dress": {"imageurl": "c"}}})"));
        QCOMPARE(pictures(pieceColumns(one).first), QStringList{"c"});
        QVERIFY(pieceColumns(one).second.empty());
        QVERIFY(setBonusTexts(one, CatalogueLanguage::english).empty());
    }

    // At 905 pixels or less the page is narrow: the band is the full width and the column height
    // is 0. At 906 it is wide, with a band of 302 (a third of 906) and a column 900 high for a
    // height of 1000.
    void detailsPagesWideAbove905() {
        const DetailsGeometry narrow = detailsGeometry(905, 1000);
        QVERIFY(!narrow.wide);
        QCOMPARE(narrow.bandWidth, 905);
        QCOMPARE(narrow.columnHeight, 0);
        const DetailsGeometry wide = detailsGeometry(906, 1000);
        QVERIFY(wide.wide);
        QCOMPARE(wide.bandWidth, 302);
        QCOMPARE(wide.columnHeight, 900);
    }

    void pageColours() {
        // Cryo's light blue 500 (#03A9F4) taken 40 % of the way to black.
        QCOMPARE(q(colourHex(characterPageColour(ElementType::ice))), QStringLiteral("#026592"));
        // withOpacity replaces the alpha byte, and 0.2 × 255 = 51 = 0x33. overWhite mixes black
        // into white at 0.2, which leaves 0.8 × 255 = 204 = 0xCC in each channel with full alpha.
        QCOMPARE(withOpacity(0xFF123456, 0.2), Rgb(0x33123456));
        QCOMPARE(overWhite(0xFF000000, 0.2), Rgb(0xFFCCCCCC));
    }

    // Pictures with both colours, only a dark one, and neither; stray and transparent pixels
    // do not count.
    void vibrantColoursOfSyntheticPictures_data() {
        QTest::addColumn<QList<Rgb>>("pixels");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("light");
        // The data column holds a QList, so each std::vector from picture() is copied into one.
        const auto list = [](std::vector<Rgb> v) { return QList<Rgb>(v.begin(), v.end()); };
        QTest::newRow("dark red and light blue")
            << list(picture({{0xFF8B0000, 500}, {0xFF80C8FF, 300}, {0xFF808080, 200}})) << "#8b0000"
            << "#80c8ff";
        QTest::newRow("only a dark one")
            << list(picture({{0xFF8B0000, 500}, {0xFF808080, 500}, {0xFFFFFFFF, 500}})) << "#8b0000"
            << "-";
        QTest::newRow("greys, black and white")
            << list(picture({{0xFF000000, 300}, {0xFF808080, 300}, {0xFFFFFFFF, 300}})) << "-"
            << "-";
        QTest::newRow("transparent colour")
            << list(picture({{0x008B0000, 500}, {0x7F80C8FF, 500}, {0xFF808080, 10}})) << "-"
            << "-";
        QTest::newRow("a stray pixel")
            << list(picture({{0xFF808080, 5000}, {0xFF8B0000, 1}})) << "-"
            << "-";
        QTest::newRow("the darker of two reds is the dark one")
            << list(picture({{0xFFFF0000, 400}, {0xFF700000, 400}})) << "#700000"
            << "-";
        QTest::newRow("empty") << QList<Rgb>{} << "-"
                               << "-";
    }
    void vibrantColoursOfSyntheticPictures() {
        QFETCH(QList<Rgb>, pixels);
        // The span covers the QList's storage in place, pixel for pixel.
        const VibrantColours c =
            extractVibrantColours(std::span<const Rgb>(pixels.data(), pixels.size()));
        QTEST(hexOr(c.darkVibrant), "dark");
        QTEST(hexOr(c.lightVibrant), "light");
    }

    // colourHex drops the alpha byte and writes each channel as two lower-case digits, so 0x0A
    // becomes "0a" and a fully transparent white still gives "#ffffff".
    void colourHexIsSixLowerCaseDigits() {
        QCOMPARE(q(colourHex(0xFF0A0B0C)), QStringLiteral("#0a0b0c"));
        QCOMPARE(q(colourHex(0x00FFFFFF)), QStringLiteral("#ffffff"));
    }
};

// Builds a main() that runs these slots with only a QCoreApplication. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestWikiModel)
#include "test_wiki_model.moc"
