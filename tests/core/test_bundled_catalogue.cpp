// The catalogue that ships with the program, loaded the way the program loads it.
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "artifacts/artifact_set_image_mapping.h"
#include "characters/character_info_mapping.h"
#include "characters/character_manager.h"
#include "characters/character_name_mapping.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_name_mapping.h"

namespace {
// A string_view need not end in a terminator, so the length is passed explicitly rather than
// reading up to a null.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}
}  // namespace

// Loads the real catalogue once for all slots; the slots only read it.
class TestBundledCatalogue : public QObject {
    Q_OBJECT
    QStringList errors_;

private slots:
    // The sink is set before any load so every error line from the three inits is captured. Weapon
    // and artifact records load in the background, so the QTRY macros spin the event loop for up
    // to 30 seconds until none are pending. Characters are read on demand later.
    void initTestCase() {
        logger().setSink([this](std::string_view line) {
            if (q(line).contains("[ERROR]")) errors_ << q(line);
        });
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(ArtifactManager::pendingRecordLoads(), 0, 30000);
    }
    // Drops the sink lambda, which captures this test object.
    void cleanupTestCase() { logger().setSink({}); }

    // Any ERROR line from the loads fails here. Every weapon must be loaded, which depends on the
    // background reads finished in initTestCase.
    void loadsWithoutErrors() {
        QCOMPARE(errors_, QStringList());
        QCOMPARE(CharacterManager::getCharacters().size(), std::size_t(120));
        QCOMPARE(WeaponManager::getWeapons().size(), std::size_t(237));
        QCOMPARE(ArtifactManager::getArtifacts().size(), std::size_t(33));
        for (const auto& [id, weapon] : WeaponManager::getWeapons())
            QVERIFY2(weapon->loaded, id.c_str());
    }

    // Every supported character loads, is offered, and has the kind of weapon the table says;
    // its default weapon is a loaded weapon of that kind.
    void supportedCharacters() {
        const auto sorted = CharacterManager::getSortedCharacters();
        QCOMPARE(sorted.size(), std::size_t(37));  // the 36 and the custom character
        for (const CharacterInfo& info : characterInfoMapping()) {
            // The custom character is built rather than read from a record, so it is skipped.
            if (info.id == "diy") continue;
            const auto entry = CharacterManager::getCharacter(info.id);
            QVERIFY2(entry->supported, info.id.data());
            QVERIFY(sorted.contains(std::string(info.id)));
            // loadFromRemote returns a loaded object, while the registry entry passed in stays a
            // list entry. The checks use the returned object.
            const auto character = CharacterManager::loadFromRemote(entry);
            QVERIFY(character->loaded);
            QCOMPARE(q(key(character->weaponType())), q(info.wtype));
            QVERIFY2(!character->entity().leveldata.empty(), info.id.data());
            // The default weapon must be of the character's weapon kind and must already be
            // loaded.
            const auto weapon = WeaponManager::getWeapon(character->defaultWeapon);
            QVERIFY2(weapon->loaded, character->defaultWeapon.c_str());
            QCOMPARE(q(key(weapon->weaponType())), q(key(character->weaponType())));
        }
        QCOMPARE(q(sorted.at(36).first), QString("diy"));
    }

    // Each row lists ids whose weapon key must equal the kind column. The polearm row expects the
    // key "pole", the one getWeapon accepts.
    void namedWeapons_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ids");
        QTest::newRow("bow") << "bow"
                             << "15502 15501 15509 15511 15406 15405 15507 15508 15414 15402 15409 "
                                "15503 15401 15403 15304 15512 15302 15303 15305 15407 15408 15410 "
                                "15413";
        QTest::newRow("sword") << "sword"
                               << "11515 11514 11509 11513 11505 11510 11502 11511 11503 11512 "
                                  "11413 11414 11408 11409 11403 11407 11405 11401 11302";
        QTest::newRow("claymore") << "claymore"
                                  << "12512 12503 12510 12502 12511 12412 12409 12411 12504 "
                                     "12501 12407";
        QTest::newRow("polearm") << "pole"
                                 << "13512 13509 13502 13415 13501 13505 13511 13405 13401 13504 "
                                    "13407 13303 13409 13403 13301";
        QTest::newRow("catalyst") << "catalyst"
                                  << "14509 14511 14504 14512 14501 14502 14402 14403 14416 14506 "
                                     "14406 14302 14301 14505 14514 14426 14424 14425 14513";
    }
    void namedWeapons() {
        QFETCH(QString, kind);
        QFETCH(QString, ids);
        // The literals are joined without separators, so each piece but the last must end in a
        // space or two ids would fuse.
        for (const QString& id : ids.split(' ')) {
            const auto weapon = WeaponManager::getWeapon(id.toStdString());
            QVERIFY2(weapon->loaded, qPrintable(id));
            QCOMPARE(q(key(weapon->weaponType())), kind);
            // The returned entry's id equals the id asked for, so these are direct keys rather
            // than older names resolved through a mapping.
            QCOMPARE(q(weapon->entity().id), id);
        }
    }

    // Every older name must resolve to the entry whose id the mapping gives. An unknown name
    // throws CatalogueNotFoundError, which fails the test.
    void olderNamesResolve() {
        for (const StringPair& pair : characterNameMapping())
            QCOMPARE(q(CharacterManager::getCharacter(pair.key)->entity().id), q(pair.value));
        for (const StringPair& pair : weaponNameMapping())
            QCOMPARE(q(WeaponManager::getWeapon(pair.key)->entity().id), q(pair.value));
    }

    // Each set must load with five suitProp entries and have a non-empty image. The image table
    // holds 34 entries against the 33 loaded artifacts.
    void artifactSets() {
        for (ArtifactSet set : allArtifactSets()) {
            const auto artifact = ArtifactManager::getArtifact(info(set).name);
            QVERIFY2(artifact->loaded, info(set).name.data());
            QCOMPARE(artifact->entity().suit.value().suitProp.size(), std::size_t(5));
            QVERIFY(!artifactSetImage(info(set).name).empty());
        }
        QCOMPARE(artifactSetImageMapping().size(), std::size_t(34));
        QCOMPARE(q(artifactSetImage("")), QString("images/diy.png"));
    }

    // Ascension rows: "80" holds the values before the ascension, "80+" after it.
    void baseValues() {
        // Level 80 reads the "80" row, 295, not the higher post-ascension value that level 90
        // reaches.
        const auto ganyu =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter("ganyu"));
        QCOMPARE(ganyu->getBaseAtk(90), 334);
        QCOMPARE(ganyu->getBaseAtk(80), 295);
        QCOMPARE(ganyu->getBaseAtk(1), 26);
        QCOMPARE(ganyu->getChargeEfficiency(90), 100.0);
        const auto raiden =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter("raiden"));
        QCOMPARE(raiden->getChargeEfficiency(90), 132.0);
        const auto amos = WeaponManager::getWeapon("amos");
        QCOMPARE(amos->getAtk(90), 608);
        QCOMPARE(amos->getAtkPercent(90), 49.6);
    }
};

QTEST_GUILESS_MAIN(TestBundledCatalogue)
#include "test_bundled_catalogue.moc"
