// Damage bonuses of the engine: by attack kind, by element, and the enemy resistance
// multipliers, each stage run on its own with the statistics it reads set by hand.
#include <QtTest>

#include "engine/pass_context.h"
#include "engine/stages.h"
#include "support/stage_harness.h"
#include "utils/lookup_failure.h"

namespace {
// Level rows of a weapon that carries Physical and Cryo DMG bonus at level 90.
const char* const kBonusWeapon = R"({"id": "12411", "type": "claymore", "leveldata": [
    {"level": "90", "base_attack": 500.0, "physical_add_hurt": 0.2, "ice_add_hurt": 0.1}]})";

// Adds a row of setup tokens for StageHarness::apply and the key=value pairs that mismatches
// checks afterwards.
void addCase(const char* name, const char* setup, const char* expected) {
    QTest::newRow(name) << QString::fromUtf8(setup) << QString::fromUtf8(expected);
}

// Failure rows carry only the setup, because the stage is expected to throw.
void addFailure(const char* name, const char* setup) {
    QTest::newRow(name) << QString::fromUtf8(setup);
}

// A macro rather than a function, because QFETCH declares locals in the slot and QVERIFY2 returns
// from it; do-while(0) makes it one statement. Each row gets a fresh harness, an unknown setup
// token fails before the stage runs, and only the results named in expected are compared.
#define RUN_CASE(stage)                                                 \
    do {                                                                \
        QFETCH(QString, setup);                                         \
        QFETCH(QString, expected);                                      \
        StageHarness h;                                                 \
        const QString unknown = h.apply(setup);                         \
        QVERIFY2(unknown.isEmpty(), qPrintable("unknown: " + unknown)); \
        stage(h.ctx);                                                   \
        const QString wrong = StageHarness::mismatches(expected);       \
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));                   \
    } while (0)
}  // namespace

class TestEngineBonuses : public QObject {
    Q_OBJECT

  private slots:
    void attackKindBonuses_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        // Names every bonus this stage writes, so the row with no setup proves each stays 0.
        const char* allZero =
            "normalatkdmgbonus=0 chargedatkdmgbonus=0 plungeatkdmgbonus=0 skilldmgbonus=0 "
            "burstdmgbonus=0 dmgbonus=0 amosdmgbonus=0";
        addCase("nothing on", "", allZero);
        // At refinement 1 with both passives, normal and charged get 20, plunge gets nothing, and
        // one stack gives amosdmgbonus 24.
        addCase("amos, both passives, 1 stack", "weapon=15502 r=1 amos1On amos2On amosstack=1",
                "normalatkdmgbonus=20 chargedatkdmgbonus=20 plungeatkdmgbonus=0 amosdmgbonus=24 "
                "skilldmgbonus=0 burstdmgbonus=0 dmgbonus=0");
        // amosdmgbonus is 24 at 1 and 2 stacks, 16 at 3 and 0 at 5.
        addCase("amos, 2 stacks", "weapon=15502 r=1 amos2On amosstack=2", "amosdmgbonus=24");
        addCase("amos, 3 stacks", "weapon=15502 r=1 amos2On amosstack=3", "amosdmgbonus=16");
        addCase("amos, 5 stacks", "weapon=15502 r=1 amos2On amosstack=5", "amosdmgbonus=0");
        // Refinement 5 doubles both: 40 and 48.
        addCase("amos at refinement 5", "weapon=15502 r=5 amos1On amos2On amosstack=1",
                "normalatkdmgbonus=40 chargedatkdmgbonus=40 amosdmgbonus=48");
        // No weapon key is given; the switch alone adds 40 to normal attacks and a negative 10 to
        // charged ones.
        addCase("rust", "r=1 rustOn", "normalatkdmgbonus=40 chargedatkdmgbonus=-10");
        // The base values apply without a switch; hamayumiOn doubles both.
        addCase("hamayumi", "weapon=15414 r=1", "normalatkdmgbonus=16 chargedatkdmgbonus=12");
        addCase("hamayumi, full energy", "weapon=15414 r=1 hamayumiOn",
                "normalatkdmgbonus=32 chargedatkdmgbonus=24");
        // A quarter of energy recharge goes to burst: 280 × 0.25 = 70, while 320 would give 80 and
        // stops at 75.
        addCase("tsuba, 280 energy recharge", "tsuba4On totaler=280", "burstdmgbonus=70");
        addCase("tsuba, capped at 75", "tsuba4On totaler=320", "burstdmgbonus=75");
        // 0.06 per EM goes to charged and burst: 500 gives 30, and 1200 would give 72 but stops at
        // 60. Normal attacks get nothing.
        addCase("Tighnari, capped at 60", "current=10000069 totalem=1200",
                "chargedatkdmgbonus=60 burstdmgbonus=60 normalatkdmgbonus=0");
        addCase("Tighnari, below the cap", "current=10000069 totalem=500",
                "chargedatkdmgbonus=30 burstdmgbonus=30");
        // The 35 reaches only the claymore and custom character keys; the bow and catalyst rows
        // read 0.
        addCase("gladiator, bow character", "current=10000037 gladiator4On", "normalatkdmgbonus=0");
        addCase("gladiator, catalyst character", "current=10000073 gladiator4On",
                "normalatkdmgbonus=0");
        addCase("gladiator, claymore character", "current=10000051 gladiator4On",
                "normalatkdmgbonus=35");
        addCase("gladiator, custom character", "current=diy gladiator4On", "normalatkdmgbonus=35");
        // 12 per stack for 1 and 2 stacks, 40 at 3; 0 stacks also reads 40.
        addCase("thundering pulse, 1 stack", "r=1 thunderingpulse2On thunderingpulsestack=1",
                "normalatkdmgbonus=12");
        addCase("thundering pulse, 2 stacks", "r=1 thunderingpulse2On thunderingpulsestack=2",
                "normalatkdmgbonus=24");
        addCase("thundering pulse, 3 stacks", "r=1 thunderingpulse2On thunderingpulsestack=3",
                "normalatkdmgbonus=40");
        addCase("thundering pulse, 0 stacks", "r=1 thunderingpulse2On thunderingpulsestack=0",
                "normalatkdmgbonus=40");
        // The 27 here comes from raidentranscendencebuffratio, while the other Raiden rows use the
        // burst energy of the current character.
        addCase("Raiden's own burst term, not her skill buff",
                "current=10000052 raideneOn raidenelv=9 raidentranscendencebuffratio=0.3",
                "burstdmgbonus=27");
        // The custom key has no burst energy, so the buff is 0.
        addCase("Raiden's skill buff, custom character (no energy)",
                "current=diy raideneOn raidenelv=9", "burstdmgbonus=0");
        // Burst energy times a rate from raidenelv: 50 × 0.3 = 15 at level 9, 60 × 0.22 = 13.2 at
        // level 1, and 60 × 0.3 = 18 or 70 × 0.3 = 21 at level 10.
        addCase("Raiden's skill buff on Nahida (50 energy)",
                "current=10000073 raideneOn raidenelv=9", "burstdmgbonus=15");
        // The game's burst cost of Ganyu, Tartaglia, Neuvillette and Chiori.
        addCase("Raiden's skill buff on Ganyu (60 energy)",
                "current=10000037 raideneOn raidenelv=1", "burstdmgbonus=13.2");
        addCase("Raiden's skill buff on Tartaglia (60 energy)",
                "current=10000033 raideneOn raidenelv=10", "burstdmgbonus=18");
        addCase("Raiden's skill buff on Neuvillette (70 energy)",
                "current=10000087 raideneOn raidenelv=10", "burstdmgbonus=21");
        addCase("Raiden's skill buff on Chiori (50 energy)",
                "current=10000094 raideneOn raidenelv=10", "burstdmgbonus=15");
        // The Bond of Life step is inclusive: 30 % gives 36 and 29.9 % gives 12.
        addCase("weapon 13512, Bond of Life 30 %", "weapon=13512 r=1 lifebondpercent=30",
                "dmgbonus=36");
        addCase("weapon 13512, Bond of Life 29.9 %", "weapon=13512 r=1 lifebondpercent=29.9",
                "dmgbonus=12");
        // 30 at one stack, 0 at four.
        addCase("weapon 14511, 1 stack", "weapon=14511 r=1 atfdstack=1", "dmgbonus=30");
        addCase("weapon 14511, 4 stacks", "weapon=14511 r=1 atfdstack=4", "dmgbonus=0");
        addCase("Mona's burst", "monaqOn monaqlv=10", "dmgbonus=60");
        // 0.15 per EM goes to skill: 200 × 0.15 = 30.
        addCase("Yae Miko's skill", "current=10000058 totalem=200", "skilldmgbonus=30");
        // Both piece switches plus the off-field switch add 70 to skill.
        addCase("golden troupe off the field", "golden2On golden4On golden4offfieldOn",
                "skilldmgbonus=70");
        // The ratio goes to normal, charged and plunge, and the value goes to dmgbonus.
        addCase("Xiao's burst",
                "current=10000026 xiaobaneallevilOn xiaodmgbonusratio=95.2 "
                "xiaoconquerorevilvalue=25",
                "normalatkdmgbonus=95.2 chargedatkdmgbonus=95.2 plungeatkdmgbonus=95.2 "
                "dmgbonus=25");
        // Ratio times fanfare: 0.25 × 300 = 75.
        addCase("Furina's fanfare", "current=10000089 furinafanfaredmgratio=0.25 furinafanfare=300",
                "dmgbonus=75");
        // 0.3 per 1000 HP: 30000 gives 9, and 50000 would give 15 but stops at 12 at refinement 1.
        addCase("jadefall capped at 8r + 4", "weapon=14505 r=1 totalhp=50000", "dmgbonus=12");
        addCase("jadefall below its cap", "weapon=14505 r=1 totalhp=30000", "dmgbonus=9");
        // Refinement 2 gives 20 to normal, charged and plunge.
        addCase("freedom-sworn party buff", "freedomswornbuffOn freedomswornref=2",
                "normalatkdmgbonus=20 chargedatkdmgbonus=20 plungeatkdmgbonus=20");
        // A party level outside its table (only a record carries one) adds nothing.
        addCase("Mona's burst level 16", "monaqOn monaqlv=16", "dmgbonus=0");
        // Skill level 0 on a 50-energy character also gives 0 instead of failing.
        addCase("Raiden's skill level 0", "current=10000073 raideneOn raidenelv=0",
                "burstdmgbonus=0");
    }
    void attackKindBonuses() { RUN_CASE(stageAttackKindBonuses); }

    // A key that a table lacks ends the stage with a lookup failure.
    void attackKindBonusFailures_data() {
        QTest::addColumn<QString>("setup");
        // A character key the gladiator table lacks makes the stage throw rather than add 0.
        addFailure("gladiator with a character outside the table", "current=10000006 gladiator4On");
        // The traveller key with an element suffix is not in the burst energy table.
        addFailure("Raiden's buff with a traveller key", "current=10000005-hydro raideneOn");
    }
    // Setup must apply cleanly, so the throw comes from the stage. QVERIFY_THROWS_EXCEPTION fails
    // if nothing, or another type, is thrown.
    void attackKindBonusFailures() {
        QFETCH(QString, setup);
        StageHarness h;
        QVERIFY(h.apply(setup).isEmpty());
        QVERIFY_THROWS_EXCEPTION(LookupFailure, stageAttackKindBonuses(h.ctx));
    }

    void elementBonuses_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        // The ascension bonus lands both in the char part and in the element total: 21.6 at level
        // 80 and none at level 40.
        addCase("Kokomi at level 80", "current=10000054 level=80",
                "charhydrodmgbonus=21.6 hydrodmgbonus=21.6");
        addCase("Kokomi at level 40", "current=10000054 level=40",
                "charhydrodmgbonus=0 hydrodmgbonus=0");
        // 28.8 geo at 90, while charhydrodmgbonus stays 0.
        addCase("Zhongli at level 90", "current=10000030 level=90",
                "chargeodmgbonus=28.8 geodmgbonus=28.8 charhydrodmgbonus=0");
        addCase("Alhaitham at level 50", "current=10000078 level=50",
                "chardendrodmgbonus=7.2 dendrodmgbonus=7.2");
        // 25 for 2 pieces, 25 more once 4 pieces reach 2 stacks, and nothing more at 1 stack.
        addCase("pale flame, 2 pieces", "pale2On", "physicaldmgbonus=25");
        addCase("pale flame, 4 pieces at 2 stacks", "pale2On pale4On palestack=2",
                "physicaldmgbonus=50");
        addCase("pale flame, 4 pieces at 1 stack", "pale2On pale4On palestack=1",
                "physicaldmgbonus=25");
        // 5 per stack on hydro: 3 stacks give 15, 0 stacks give 0.
        addCase("nymph, 3 stacks", "nymph4On nymphstack=3", "hydrodmgbonus=15");
        addCase("nymph, 0 stacks", "nymph4On nymphstack=0", "hydrodmgbonus=0");
        // The emblem adds 28 at 3 stacks to the character's own element only (here ice, so cryo);
        // 1 stack on a Pyro character gives 8.
        addCase(
            "mistsplitter emblem, 3 stacks, Cryo character",
            "current=10000002 element=ice r=1 mistsplitterreforged2On mistsplitterreforgedstack=3",
            "cryodmgbonus=28 pyrodmgbonus=0 hydrodmgbonus=0 electrodmgbonus=0 anemodmgbonus=0 "
            "geodmgbonus=0 dendrodmgbonus=0 physicaldmgbonus=0");
        addCase(
            "mistsplitter emblem, 1 stack, Pyro character",
            "current=10000046 element=fire r=1 mistsplitterreforged2On mistsplitterreforgedstack=1",
            "pyrodmgbonus=8 cryodmgbonus=0");
        // The passive gives 12 to the seven elements but not to physical.
        addCase("mistsplitter passive", "r=1 mistsplitterreforged1On",
                "pyrodmgbonus=12 hydrodmgbonus=12 cryodmgbonus=12 electrodmgbonus=12 "
                "anemodmgbonus=12 geodmgbonus=12 dendrodmgbonus=12 physicaldmgbonus=0");
        // 0.4 per point of energy recharge above 100: (250 − 100) × 0.4 = 60, and 100 gives 0.
        addCase("Raiden with 250 % energy recharge", "current=10000052 totaler=250",
                "electrodmgbonus=60");
        addCase("Raiden with 100 % energy recharge", "current=10000052 totaler=100",
                "electrodmgbonus=0");
        // 3 stacks with both switches give 37.5; without the 2-piece switch the 4-piece adds
        // nothing.
        addCase("witch, 2 and 4 pieces, 3 stacks", "witch2On witch4On witchstack=3",
                "pyrodmgbonus=37.5");
        addCase("witch, 4 pieces alone", "witch4On witchstack=3", "pyrodmgbonus=0");
        // 0.04 per EM goes to pyro, hydro, cryo and electro: 800 × 0.04 = 32. The others stay 0.
        addCase("Kazuha with 800 EM", "kazuhatOn kazuhaem=800",
                "pyrodmgbonus=32 hydrodmgbonus=32 cryodmgbonus=32 electrodmgbonus=32 "
                "anemodmgbonus=0 geodmgbonus=0 dendrodmgbonus=0 physicaldmgbonus=0");
        // At level 40 the ascension part is 0, so the 20 comes from the constellation alone; on
        // another character it adds nothing.
        addCase("Tighnari's second constellation on Tighnari",
                "current=10000069 level=40 tighnaric2On", "dendrodmgbonus=20");
        addCase("Tighnari's second constellation on another character",
                "current=10000073 tighnaric2On", "dendrodmgbonus=0");
        // Level 10 gives 32.4, level 0 gives 0.
        addCase("Faruzan's burst", "faruzanqOn faruzanqlv=10", "anemodmgbonus=32.4");
        addCase("Faruzan's burst at level 0", "faruzanqOn faruzanqlv=0", "anemodmgbonus=0");
        // A level between the ascension stops takes the value of the stop above it.
        addCase("Tighnari at level 85", "current=10000069 level=85",
                "chardendrodmgbonus=28.8 dendrodmgbonus=28.8");
        // Level 71 lies between stops and takes 21.6; level 5 gets no bonus.
        addCase("Tighnari at level 71", "current=10000069 level=71",
                "chardendrodmgbonus=21.6 dendrodmgbonus=21.6");
        addCase("Tighnari at level 5", "current=10000069 level=5",
                "chardendrodmgbonus=0 dendrodmgbonus=0");
        // With the switch on and 50 stacks, the hydro bonus is 30.
        addCase("Neuvillette above half HP",
                "current=10000087 "
                "neuvillettedisciplinesupremearbitrationOn neuvilletteover30hpstack=50",
                "hydrodmgbonus=30");
        // Two stacks at refinement 1 give 12 to pyro and anemo but not to physical.
        addCase("weapon 14425 with its stacks",
                "weapon=14425 r=1 weapon14425dmgOn weapon14425stack=2",
                "pyrodmgbonus=12 anemodmgbonus=12 physicaldmgbonus=0");
    }
    void elementBonuses() { RUN_CASE(stageElementBonuses); }

    void elementFailures_data() {
        QTest::addColumn<QString>("setup");
        // Levels 91 and 0 lie outside the ascension table and throw, while level 5 returns 0.
        addFailure("Tighnari at level 91", "current=10000069 level=91");
        addFailure("Tighnari at level 0", "current=10000069 level=0");
    }
    void elementFailures() {
        QFETCH(QString, setup);
        StageHarness h;
        QVERIFY(h.apply(setup).isEmpty());
        QVERIFY_THROWS_EXCEPTION(LookupFailure, stageElementBonuses(h.ctx));
    }

    // The weapon's part, the artifact main stat and the terms add up into the total; the parts
    // that no source feeds keep their value.
    void elementPartsAddUp() {
        // The record gives physical 0.2 and cryo 0.1 at level 90, stored as 20 and 10 percent.
        StageHarness h;
        h.setWeaponRecord(kBonusWeapon);
        // A cryo goblet main stat at its default star and level adds 46.6 to cryo.
        GlobalState::instance().setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::cryoDmg);
        // weaponLv=90 picks the one level row; blizzard2On adds 15 cryo and pale2On adds 25
        // physical.
        QVERIFY(h.apply("weaponLv=90 blizzard2On pale2On").isEmpty());
        // No source in this setup writes these parts, so the totals must take them as they are.
        results().charpyrodmgbonus = 3.0;
        results().weaponanemodmgbonus = 4.0;
        stageElementBonuses(h.ctx);
        const Results& r = results();
        QCOMPARE(r.weaponphysicaldmgbonus, 20.0);
        // Weapon 20 plus pale flame 25.
        QCOMPARE(r.physicaldmgbonus, 45.0);
        QCOMPARE(r.weaponcryodmgbonus, 10.0);
        QCOMPARE(r.cryodmgbonus, 10.0 + 46.6 + 15);  // weapon, 5-star goblet at 20, set
        QCOMPARE(r.charpyrodmgbonus, 3.0);
        QCOMPARE(r.pyrodmgbonus, 3.0);
        QCOMPARE(r.weaponanemodmgbonus, 4.0);
        QCOMPARE(r.anemodmgbonus, 4.0);
    }

    // Three bands: below 0 the factor is 1 − RES/200 (−140 gives 1.7), from 0 to 75 it is 1 −
    // RES/100 (75 gives 0.25), and above 75 it is 1 / (1 + 4 × RES/100) (110 gives 1 / 5.4). 800
    // and above give 0.
    void resistanceMultipliers_data() {
        QTest::addColumn<qint64>("res");
        QTest::addColumn<double>("factor");
        QTest::newRow("10") << qint64(10) << 0.9;
        QTest::newRow("0") << qint64(0) << 1.0;
        QTest::newRow("-20") << qint64(-20) << 1.1;
        QTest::newRow("-140") << qint64(-140) << 1.7;
        QTest::newRow("75") << qint64(75) << 0.25;
        QTest::newRow("76") << qint64(76) << 1 / 4.04;
        QTest::newRow("110") << qint64(110) << 1 / 5.4;
        QTest::newRow("799") << qint64(799) << 1 / 32.96;
        QTest::newRow("800") << qint64(800) << 0.0;
        QTest::newRow("999") << qint64(999) << 0.0;
    }
    // Every element gets the same RES, then all eight multipliers must match within 1e-15; the
    // message prints 17 significant digits.
    void resistanceMultipliers() {
        QFETCH(qint64, res);
        QFETCH(double, factor);
        StageHarness h;
        for (ElementType e : GlobalState::kResistanceElements)
            GlobalState::instance().setEnemyResistance(e, res);
        stageResistanceMultipliers(h.ctx);
        const Results& r = results();
        for (double got : {r.physicalresmult, r.pyroresmult, r.hydroresmult, r.dendroresmult,
                           r.electroresmult, r.anemoresmult, r.cryoresmult, r.georesmult})
            QVERIFY2(StageHarness::close(got, factor, 1e-15),
                     qPrintable(QStringLiteral("%1 for RES %2").arg(got, 0, 'g', 17).arg(res)));
    }

    // Each multiplier reads its own element's resistance.
    void resistanceByElement() {
        // A distinct value per element shows that each multiplier reads its own element: fire
        // feeds pyro, water hydro, grass dendro, electric electro, wind anemo, ice cryo and rock
        // geo.
        StageHarness h;
        GlobalState& gs = GlobalState::instance();
        gs.setEnemyResistance(ElementType::physical, 0);
        gs.setEnemyResistance(ElementType::fire, 10);
        gs.setEnemyResistance(ElementType::water, 20);
        gs.setEnemyResistance(ElementType::grass, 30);
        gs.setEnemyResistance(ElementType::electric, 40);
        gs.setEnemyResistance(ElementType::wind, 50);
        gs.setEnemyResistance(ElementType::ice, 60);
        gs.setEnemyResistance(ElementType::rock, 70);
        stageResistanceMultipliers(h.ctx);
        const QString wrong = StageHarness::mismatches(
            "physicalresmult=1 pyroresmult=0.9 hydroresmult=0.8 dendroresmult=0.7 "
            "electroresmult=0.6 anemoresmult=0.5 cryoresmult=0.4 georesmult=0.3");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_GUILESS_MAIN(TestEngineBonuses)
#include "test_engine_bonuses.moc"
