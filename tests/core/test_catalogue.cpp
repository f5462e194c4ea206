// Catalogue entries and registries on a small fixture catalogue: level rows by level, the
// custom character and weapons, lookups by id and older name, sorting, and the loading rules
// (list entries, on-demand and background record reads, failures).
#include <QSignalSpy>
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "support/catalogue_folder.h"
#include "utils/catalogue_files.h"
#include "utils/catalogue_notifier.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

namespace {

// Fixture folders come from a path fixed at build time. The bad-list folder holds a character list
// with an entry lacking the spoiler field.
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue");
const QString kBadList = QStringLiteral(VEXMORA_TEST_FIXTURES "/catalogue_bad_list");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Yields keys in the map's own iteration order. The expected lists follow the list file rather
// than sorted order, with "10000037" before "10000002".
template <class Map>
QStringList keysOf(const Map& map) {
    QStringList keys;
    for (const auto& [key, value] : map) keys << q(key);
    return keys;
}

// Level rows with round numbers: duplicates, ascension rows and spellings no level matches.
const char* const kCharacterRows = R"({"id": "x", "element": "cryo", "weapon": "bow", "leveldata": [
    {"level": "1", "base_hp": 1000.0, "base_attack": 100.9, "base_defense": 50.0},
    {"level": "20", "base_attack": 200.0, "charge_efficiency": -0.1},
    {"level": "80", "base_hp": 8000.5, "base_attack": 300.6, "base_defense": 500.99,
     "attack_percent": 0.24, "charge_efficiency": 0.32},
    {"level": "80+", "base_attack": 311.0, "attack_percent": 0.3},
    {"level": "80", "base_attack": 999.0},
    {"level": "08", "base_attack": 8.0},
    {"level": 90.0, "base_attack": 90.0},
    {"level": 70, "base_attack": 70.0}]})";

// A single row at "90". Flat values are truncated (608.9 reads 608, 165.7 reads 165) and fractions
// are read times 100 (0.496 reads 49.6).
const char* const kWeaponRows = R"({"id": "w", "type": "pole", "leveldata": [
    {"level": "90", "base_attack": 608.9, "element_mastery": 165.7, "critical": 0.331,
     "critical_hurt": 0.662, "charge_efficiency": 0.306, "attack_percent": 0.496,
     "hp_percent": 0.5, "defense_percent": 0.6, "physical_add_hurt": 0.2,
     "ice_add_hurt": 0.1}]})";

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT

    QStringList logLines_;

    void loadFixture() { readCatalogueAfresh(kFixture); }
    // Substring match over every captured line, so callers may pass the level tag, a prefix or the
    // whole line.
    bool logged(const QString& part) const {
        for (const QString& line : logLines_)
            if (line.contains(part)) return true;
        return false;
    }

private slots:
    // Captures every log line, INFO included, so characterLoadOnDemand can count them exactly.
    void init() {
        logLines_.clear();
        logger().setSink([this](std::string_view line) { logLines_ << q(std::string(line)); });
    }
    void cleanup() { logger().setSink({}); }

    // Level 80: 8000.5, 300.6 and 500.99 truncate to 8000, 300 and 500. 0.24 and 0.32 read 24 and
    // 32. The first "80" row wins over the later 999 row, and "80+" is not used. Level 20's
    // negative recharge, like level 1's missing one, reads 100. "08" and the real number 90.0
    // match no level, but the integer 70 does.
    void characterStatsByLevel_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("hp");
        QTest::addColumn<int>("atk");
        QTest::addColumn<int>("def");
        QTest::addColumn<double>("atkPercent");
        QTest::addColumn<double>("recharge");
        QTest::newRow("truncated flat, percent x100") << 80 << 8000 << 300 << 500 << 24.0 << 32.0;
        QTest::newRow("no recharge reads 100") << 1 << 1000 << 100 << 50 << 0.0 << 100.0;
        QTest::newRow("negative recharge reads 100") << 20 << 0 << 200 << 0 << 0.0 << 100.0;
        QTest::newRow("level without row") << 81 << 0 << 0 << 0 << 0.0 << 100.0;
        QTest::newRow("leading zero matches nothing") << 8 << 0 << 0 << 0 << 0.0 << 100.0;
        QTest::newRow("real level text matches nothing") << 90 << 0 << 0 << 0 << 0.0 << 100.0;
        QTest::newRow("integer level text matches") << 70 << 0 << 70 << 0 << 0.0 << 100.0;
    }
    // The trailing arguments are order, spoiler and supported, as characterFromRecord's checks
    // show.
    void characterStatsByLevel() {
        QFETCH(int, level);
        const Character c = Character::fromJson(Json::parse(kCharacterRows), 5, false, true);
        QTEST(c.getBaseHp(level), "hp");
        QTEST(c.getBaseAtk(level), "atk");
        QTEST(c.getBaseDef(level), "def");
        QTEST(c.getAtkPercent(level), "atkPercent");
        QTEST(c.getChargeEfficiency(level), "recharge");
    }

    // Even with spoiler true and supported false, a record read this way is not marked loaded. Its
    // default weapon is empty unless the id has one, as "10000037" does with "15502".
    void characterFromRecord() {
        const Character c = Character::fromJson(Json::parse(kCharacterRows), 5, true, false);
        QCOMPARE(q(toString(c.elementType())),
                 q(toString(ElementType::diy)));  // "cryo" is a label, not a member name
        QCOMPARE(q(toString(c.weaponType())), q(toString(WeaponType::bow)));
        QCOMPARE(c.order, 5);
        QVERIFY(c.spoiler);
        QVERIFY(!c.supported);
        QVERIFY(!c.loaded);
        QCOMPARE(q(c.defaultWeapon), QString(""));
        const Character ganyu =
            Character::fromJson(Json::parse(R"({"id": "10000037"})"), 1, false, true);
        QCOMPARE(q(ganyu.defaultWeapon), QString("15502"));
        QCOMPARE(q(std::string(Character::getDefaultWeapon())), QString("15502"));
    }

    // Recharge is scaled the same way as the other percentages: 0.306 reads 30.6, with no floor at
    // 100 as characters have.
    void weaponStatsByLevel() {
        const Weapon w = Weapon::fromJson(Json::parse(kWeaponRows), false);
        QCOMPARE(q(toString(w.weaponType())), q(toString(WeaponType::pole)));
        QCOMPARE(w.getAtk(90), 608);
        QCOMPARE(w.getElementMastery(90), 165);
        QCOMPARE(w.getCritical(90), 0.331 * 100);
        QCOMPARE(w.getCriticalDamage(90), 0.662 * 100);
        QCOMPARE(w.getChargeEfficiency(90), 0.306 * 100);
        QCOMPARE(w.getAtkPercent(90), 49.6);
        QCOMPARE(w.getHpPercent(90), 50.0);
        QCOMPARE(w.getDefPercent(90), 60.0);
        QCOMPARE(w.getPhysicalDamage(90), 20.0);
        QCOMPARE(w.getIceDamage(90), 10.0);
        // No row: every value 0, energy recharge included (no floor for weapons).
        QCOMPARE(w.getAtk(89), 0);
        QCOMPARE(w.getChargeEfficiency(89), 0.0);
        QCOMPARE(w.getCritical(89), 0.0);
    }

    // A 1★ or 2★ weapon's rows end at 70: a level above (one the slider reaches, or one an
    // earlier version wrote) computes as the weapon at 70; a level below without a row still
    // reads zeros.
    void weaponLevelAboveItsRows_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<int>("atk");
        QTest::addColumn<double>("critRate");
        QTest::newRow("first row") << 1 << true << 20 << 0.0;
        QTest::newRow("gap below the highest row") << 69 << false << 0 << 0.0;
        QTest::newRow("highest row") << 70 << true << 180 << 10.0;
        QTest::newRow("just above") << 71 << true << 180 << 10.0;
        QTest::newRow("slider's end") << 90 << true << 180 << 10.0;
    }
    void weaponLevelAboveItsRows() {
        QFETCH(int, level);
        const Weapon w = Weapon::fromJson(Json::parse(R"({"id": "w", "type": "sword", "leveldata": [
            {"level": "1", "base_attack": 20.0},
            {"level": "70", "base_attack": 180.0, "critical": 0.1},
            {"level": "60+", "base_attack": 500.0}]})"),
                                          false);
        QTEST(w.hasLevelRow(level), "hasRow");
        QTEST(w.getAtk(level), "atk");
        QTEST(w.getCritical(level), "critRate");
        QCOMPARE(w.getChargeEfficiency(level), 0.0);
        // Without rows (a custom weapon) no level has one.
        QVERIFY(!Weapon::getDiyWeapon(WeaponType::sword)->hasLevelRow(level));
    }

    // The custom character reads zeros for flat stats at every level, and 100 for recharge through
    // the character floor.
    void customCharacter() {
        const Character diy = Character::getEmptyDiyCharacter();
        QCOMPARE(q(diy.entity().id), QString("diy"));
        QCOMPARE(q(diy.getName("en")), QString("Custom Character"));
        QCOMPARE(q(diy.getName("zh")), QString::fromUtf8("自定义角色"));
        QCOMPARE(q(diy.getName("ja")), QString::fromUtf8("カスタム"));
        QCOMPARE(q(toString(diy.elementType())), q(toString(ElementType::diy)));
        QCOMPARE(q(toString(diy.weaponType())), q(toString(WeaponType::diy)));
        QCOMPARE(diy.order, 998);
        QVERIFY(diy.loaded && diy.supported && !diy.spoiler);
        QCOMPARE(q(diy.defaultWeapon), QString("sword"));
        QCOMPARE(diy.entity().birthday.value(), std::vector<std::int64_t>({1, 1}));
        for (int level : {1, 80, 90}) {
            QCOMPARE(diy.getBaseHp(level), 0);
            QCOMPARE(diy.getBaseAtk(level), 0);
            QCOMPARE(diy.getBaseDef(level), 0);
            QCOMPARE(diy.getChargeEfficiency(level), 100.0);
        }
    }

    // The table ends with the custom character, whose energy is 0. An unknown id returns nullptr
    // instead of throwing.
    void infoTable() {
        const auto& table = characterInfoMapping();
        QCOMPARE(table.size(), std::size_t(37));
        QCOMPARE(q(std::string(table.front().id)), QString("10000037"));
        QCOMPARE(q(std::string(table.back().id)), QString("diy"));
        QCOMPARE(table.back().energy, 0);
        // The game's burst costs, where an older copy of the table had other numbers.
        QCOMPARE(characterInfo("10000037")->energy, 60);  // Ganyu
        QCOMPARE(characterInfo("10000033")->energy, 60);  // Tartaglia
        QCOMPARE(characterInfo("10000087")->energy, 70);  // Neuvillette
        QCOMPARE(characterInfo("10000094")->energy, 50);  // Chiori
        QCOMPARE(characterInfo("10000052")->energy, 90);  // Raiden Shogun, unchanged
        QCOMPARE(q(std::string(characterInfo("10000075")->en)), QString("The Wanderer"));
        QCOMPARE(characterInfo("10000084")->constype, 3);
        QCOMPARE(characterInfo("10000091")->tcolor, 0xFFFFEB3Bu);
        QVERIFY(characterInfo("99999999") == nullptr);
    }

    // The name "ganyu" and the id resolve to the same shared object. Each "diy" lookup builds a
    // new object, which stays out of getCharacters() unless true is passed, when it comes last.
    // The sorted list places it third here. Unknown names and ids throw.
    void characterLookups() {
        loadFixture();
        const CharacterManager::Entries all = CharacterManager::getCharacters();
        QCOMPARE(keysOf(all), QStringList({"10000037", "10000002", "10000006", "10000049"}));
        const auto ganyu = CharacterManager::getCharacter("ganyu");
        QCOMPARE(ganyu.get(), CharacterManager::getCharacter("10000037").get());
        QVERIFY(!ganyu->loaded);  // the list entry replaced the preloaded record in its place
        QCOMPARE(ganyu->order, 1);
        QVERIFY(logged("[INFO]\tloaded character: 10000037"));

        const auto diy1 = CharacterManager::getCharacter("diy");
        const auto diy2 = CharacterManager::getCharacter("diy");
        QVERIFY(diy1 && diy2 && diy1.get() != diy2.get());
        QVERIFY(!CharacterManager::getCharacters().contains("diy"));
        QCOMPARE(keysOf(CharacterManager::getCharacters(true)).last(), QString("diy"));

        QCOMPARE(keysOf(CharacterManager::getSortedCharacters()),
                 QStringList({"10000037", "10000002", "diy", "10000049"}));
        QVERIFY_THROWS_EXCEPTION(CatalogueNotFoundError, CharacterManager::getCharacter("lisa"));
        QVERIFY_THROWS_EXCEPTION(CatalogueNotFoundError, CharacterManager::getCharacter("99"));
    }

    // Both the list entry and the custom character are taken before the load to show what changes
    // afterwards.
    void characterLoadOnDemand() {
        loadFixture();
        const auto listEntry = CharacterManager::getCharacter("10000037");
        const auto diyBeforeTheLoad = CharacterManager::getCharacter("diy");
        logLines_.clear();
        // Returns a new loaded object and leaves listEntry unloaded. The registry then hands out
        // the loaded one under both id and name, keeping its first position, and one INFO line is
        // written.
        const auto loaded = CharacterManager::loadFromRemote(listEntry);
        QVERIFY(loaded->loaded);
        QVERIFY(!listEntry->loaded);
        QCOMPARE(loaded->order, 1);
        QVERIFY(loaded->supported);
        QCOMPARE(CharacterManager::getCharacter("ganyu").get(), loaded.get());
        QCOMPARE(keysOf(CharacterManager::getCharacters()).first(), QString("10000037"));
        QCOMPARE(loaded->getBaseAtk(80), 300);  // "80", not "80+"
        QCOMPARE(loaded->getBaseAtk(90), 330);
        QCOMPARE(logLines_.size(), 1);
        QVERIFY(logged("loaded character: 10000037"));

        // A loaded entry reads no file and writes no line.
        QCOMPARE(CharacterManager::loadFromRemote(loaded).get(), loaded.get());
        QCOMPARE(logLines_.size(), 1);

        // The custom character has a row of zeros for each level 1 to 90, the same whether or
        // not the first character's record has been read (its four rows here are not copied).
        QStringList everyLevel;
        for (int level = 1; level <= 90; ++level) everyLevel << QString::number(level);
        // Each row must equal a default row carrying only its level. The levels run from 1 to 90
        // with no gaps, and recharge reads 100 through the character floor.
        for (const auto& diy : {diyBeforeTheLoad, CharacterManager::getCharacter("diy")}) {
            QStringList levels;
            for (const CharacterLeveldata& row : diy->entity().leveldata) {
                levels << q(row.level);
                QVERIFY(row == CharacterLeveldata{row.level});
            }
            QCOMPARE(levels, everyLevel);
            QVERIFY(diy->hasLevelRow(1) && diy->hasLevelRow(85) && diy->hasLevelRow(90));
            QCOMPARE(diy->getChargeEfficiency(90), 100.0);
        }

        // A character whose record file is missing: the caller gets the error.
        QVERIFY_THROWS_EXCEPTION(
            CatalogueFileError,
            CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000006")));
    }

    // Right after init the three record reads are only queued, so nothing is loaded and three are
    // pending. Type names such as "bow" yield a built custom weapon, one per kind, that is never
    // listed. "diy" and "polearm" throw.
    void weaponLookupsAndBackgroundLoads() {
        QSignalSpy done(&catalogueNotifier(), &CatalogueNotifier::weaponRecordsLoaded);
        loadFixture();
        QCOMPARE(keysOf(WeaponManager::getWeapons()), QStringList({"15502", "11509", "13501"}));
        QVERIFY(!WeaponManager::getWeapon("11509")->loaded);  // reads wait for the event loop
        QCOMPARE(WeaponManager::pendingRecordLoads(), 3);

        QCOMPARE(q(WeaponManager::getWeapon("amos")->entity().id), QString("15502"));
        const auto bow = WeaponManager::getWeapon("bow");
        QCOMPARE(q(bow->entity().id), QString("diy"));
        QCOMPARE(q(toString(bow->weaponType())), q(toString(WeaponType::bow)));
        QCOMPARE(q(bow->entity().imageurl), QString("images/weapon/Icon_Bow.png"));
        QVERIFY(bow->loaded);
        QVERIFY(!bow->entity().refinement.isSet());
        QCOMPARE(bow->getAtk(90), 0);
        QCOMPARE(bow->getCritical(90), 0.0);
        QCOMPARE(bow->getChargeEfficiency(1), 0.0);
        QCOMPARE(WeaponManager::getWeapon("bow").get(), bow.get());  // built once per kind
        QCOMPARE(q(toString(WeaponManager::getWeapon("pole")->weaponType())),
                 q(toString(WeaponType::pole)));
        QVERIFY(!WeaponManager::getWeapons().contains("bow"));
        QVERIFY_THROWS_EXCEPTION(CatalogueNotFoundError, WeaponManager::getWeapon("diy"));
        QVERIFY_THROWS_EXCEPTION(CatalogueNotFoundError, WeaponManager::getWeapon("polearm"));

        // Spins the event loop until the reads finish. The signal fires once for the whole batch.
        // The malformed record stays unloaded with its own error line, not a list error, and its
        // key remains registered.
        QTRY_COMPARE(WeaponManager::pendingRecordLoads(), 0);
        QCOMPARE(done.count(), 1);
        QVERIFY(WeaponManager::getWeapon("11509")->loaded);
        const auto amos = WeaponManager::getWeapon("15502");
        QVERIFY(amos->loaded);
        QCOMPARE(amos->getAtk(90), 600);
        QCOMPARE(amos->getAtkPercent(90), 50.0);
        QCOMPARE(q(amos->getName("ja")), QString::fromUtf8("アモスの弓"));
        QVERIFY(!WeaponManager::getWeapon("homa")->loaded);  // malformed record file
        QVERIFY(logged("[ERROR]\tload weapon record exception: 13501: "));
        QVERIFY(!logged("load weapons exception"));
        QCOMPARE(keysOf(WeaponManager::getWeapons()), QStringList({"15502", "11509", "13501"}));
    }

    // Artifact records follow the same queued pattern, and lookups are case-sensitive, so
    // "Blizzard" throws.
    void artifactBackgroundLoads() {
        QSignalSpy done(&catalogueNotifier(), &CatalogueNotifier::artifactRecordsLoaded);
        loadFixture();
        QCOMPARE(keysOf(ArtifactManager::getArtifacts()), QStringList({"blizzard", "troupe"}));
        QVERIFY(!ArtifactManager::getArtifact("troupe")->loaded);
        QTRY_COMPARE(ArtifactManager::pendingRecordLoads(), 0);
        QCOMPARE(done.count(), 1);
        const auto troupe = ArtifactManager::getArtifact("troupe");
        QVERIFY(troupe->loaded);
        QCOMPARE(troupe->entity().suit.value().suitProp.size(), std::size_t(5));
        QVERIFY(logged("loaded artifact: troupe"));
        QVERIFY_THROWS_EXCEPTION(CatalogueNotFoundError, ArtifactManager::getArtifact("Blizzard"));
    }

    // Emptying a registry drops the reads an earlier init queued.
    void resetDropsQueuedReads() {
        loadFixture();
        WeaponManager::resetForTesting();
        QCoreApplication::processEvents();
        QCOMPARE(WeaponManager::getWeapons().size(), std::size_t(0));
        QVERIFY(!logged("loaded weapon: 11509"));
    }

    // The init logs the error instead of throwing, and the two entries that did load stay
    // registered.
    void listEntryWithoutSpoiler() {
        clearCatalogue();
        CharacterManager::init(kBadList);
        QCOMPARE(keysOf(CharacterManager::getCharacters()), QStringList({"10000037", "10000002"}));
        QVERIFY(logged("[ERROR]\tload characters exception: "));
    }

    // Each manager logs its own exception for the missing list, and no character is registered.
    void missingListFiles() {
        clearCatalogue();
        const QString nowhere = QStringLiteral(VEXMORA_TEST_FIXTURES "/no_such_catalogue");
        CharacterManager::init(nowhere);
        WeaponManager::init(nowhere);
        ArtifactManager::init(nowhere);
        QVERIFY(logged("load characters exception: "));
        QVERIFY(logged("load weapons exception: "));
        QVERIFY(logged("load artifacts exception: "));
        QVERIFY(CharacterManager::getCharacters().empty());
    }

    // An id becomes a file name only when it matches ^[A-Za-z0-9_-]+$: this one would otherwise
    // reach an existing record through "..".
    void idsThatMayNotFormPaths() {
        // A Weapon holding the path-like id is refused by loadFromRemote with CatalogueFileError
        // and is not added to the registry.
        loadFixture();
        QVERIFY(isCatalogueId("10000005-hydro"));
        QVERIFY(isCatalogueId("blizzard_2"));
        QVERIFY(!isCatalogueId(""));
        QVERIFY(!isCatalogueId("../weapon/15502"));
        QVERIFY(!isCatalogueId("15502.json"));
        QVERIFY(!isCatalogueId("a b"));
        const auto sneaky = std::make_shared<const Weapon>(
            Weapon::fromJson(Json::parse(R"({"id": "../weapon/15502"})"), false));
        QVERIFY_THROWS_EXCEPTION(CatalogueFileError, WeaponManager::loadFromRemote(sneaky));
        QVERIFY(!WeaponManager::getWeapons().contains("../weapon/15502"));
    }
};

// Runs the tests with a non-GUI core application, whose event loop the queued record reads need.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
