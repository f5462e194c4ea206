// Whole engine passes over a build loaded from a fixture catalogue, checked against figures
// worked out by hand.
#include <QtTest>

#include "artifacts/artifact_manager.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "support/catalogue_folder.h"
#include "support/stage_harness.h"
#include "support/state_reset.h"
#include "weapons/weapon_manager.h"

namespace {
const QString kFixture = QStringLiteral(VEXMORA_TEST_FIXTURES "/engine_catalogue");

void verifyClose(const char* name, double got, double want) {
    QVERIFY2(StageHarness::close(got, want, 1e-9),
             qPrintable(QStringLiteral("%1 is %2, expected %3")
                            .arg(QLatin1String(name))
                            .arg(got, 0, 'g', 17)
                            .arg(want, 0, 'g', 17)));
}
}  // namespace

class TestEnginePass : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        readCatalogueAfresh(kFixture);
        QTRY_COMPARE(WeaponManager::pendingRecordLoads(), 0);
        QTRY_COMPARE(ArtifactManager::pendingRecordLoads(), 0);
        CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000073"));
    }
    void init() { resetProgramState(); }

    // Nahida at level 90 (ascension EM 115) with a custom catalyst, EM main stats on sands,
    // goblet and circlet (187 each at five stars, level 20), spread on, against an enemy with
    // 10 % Dendro RES:
    //   embonus 561, highestem 115 + 561 = 676, Nahida's bonus 676 × 0.25 = 169, total 845;
    //   spread flat 723 × 2 × 1.25 × (1 + 5 × 845 / 2045);
    //   bloom 723 × 4 × (1 + 16 × 845 / 2845) × 0.9;
    //   vaporize 100 × (1 + 25 × 845 / (9 × 2245)).
    void nahidaBuild() {
        GlobalState& gs = GlobalState::instance();
        gs.setCurrentCharacter("10000073");
        gs.setLevel(90);
        gs.setEskillLv(10);
        // Choosing the weapon and the sets runs their switch presets, as the panels do; they
        // switch off the passives that the default weapon's switches leave on.
        gs.setWeaponSelect("catalyst");
        weaponstatcontrol();
        gs.setArtifactSetA("blizzard");
        artifactstatcontrol("A", "blizzard");
        gs.setArtifactSetB("blizzard");
        artifactstatcontrol("B", "blizzard");
        for (ArtifactType slot : {ArtifactType::sands, ArtifactType::goblet, ArtifactType::circlet})
            gs.setArtifactMainAttr(slot, ArtifactAttr::em);
        switches().spreadOn = true;

        buildcalc();
        QVERIFY2(lastPassStatus().ok,
                 qPrintable(QString::fromStdString(lastPassStatus().stage + ": " +
                                                   lastPassStatus().reason)));
        const Results& r = results();

        QCOMPARE(r.embonus, Int(561));
        QCOMPARE(r.highestem, Int(676));
        QCOMPARE(r.nahidaembonus, Int(169));
        QCOMPARE(r.totalem, Int(845));
        QCOMPARE(r.dendroresmult, 0.9);
        verifyClose("spreadflat", r.spreadflat, 5541.8215158924);
        verifyClose("bloomdmg", r.bloomdmg, 14971.8179261863);
        verifyClose("vaporizemult", r.vaporizemult, 204.5533283841);
    }
};

QTEST_GUILESS_MAIN(TestEnginePass)
#include "test_engine_pass.moc"
