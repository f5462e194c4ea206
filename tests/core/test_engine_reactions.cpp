// Reactions and weapon procs of the engine, each stage run on its own with the statistics it
// reads set by hand.
#include <QtTest>

#include <limits>

#include "engine/pass_context.h"
#include "engine/stages.h"
#include "support/stage_harness.h"
#include "utils/lookup_failure.h"

namespace {
QString runCase(StageHarness& h, const QString& setup, void (*stage)(PassContext&),
                const QString& expected) {
    // The setup is applied before the stage runs, so a key the harness does not know ends the case
    // at once, and the returned text names that key instead of reporting a list of mismatches.
    const QString unknown = h.apply(setup);
    if (!unknown.isEmpty()) return "unknown: " + unknown;
    stage(h.ctx);
    // The call is static and takes only the expected text, so it checks the results the stage just
    // wrote. An empty string means every listed field matched; fields not listed are not checked.
    return StageHarness::mismatches(expected);
}

// Every resistance multiplier 0.9 (RES 10 everywhere), as the reaction stage reads them.
const char* const kRes10 =
    "physicalresmult=0.9 pyroresmult=0.9 hydroresmult=0.9 dendroresmult=0.9 electroresmult=0.9 "
    "anemoresmult=0.9 cryoresmult=0.9 georesmult=0.9 ";

// Level 90: the reaction base is 723.
constexpr double kBase = 723.0;

// Proc inputs with round numbers: level 90 against level 90 without DEF reduction gives a
// defence factor of 190 / 380 = 0.5; no resistance, no bonus.
const char* const kProcBase =
    "level=90 enemyLevel=90 defreduction=0 totalatk=1000 totalcr=50 totalcd=100 "
    "physicaldmgbonus=0 dmgbonus=0 physicalresmult=1 ";
}  // namespace

class TestEngineReactions : public QObject {
    Q_OBJECT

  private slots:
    // Each row's setup begins with kRes10, so every resistance multiplier is 0.9 unless a later
    // key in the same setup overrides it, as the Pyro immunity row does. The expected text lists
    // only the fields that row checks.
    void reactions_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        const QString res10 = QString::fromUtf8(kRes10);
        auto row = [&](const char* name, const char* setup, const QString& expected) {
            QTest::newRow(name) << res10 + QString::fromUtf8(setup) << expected;
        };
        // Seventeen significant digits keep a double's full precision in the expected text. For
        // example, kBase × 4 × 0.9 prints as 2602.8.
        auto n = [](double v) { return QString::number(v, 'g', 17); };

        // At EM 0 every multiplier stays at 100. Superconduct is 723 × 0.9 = 650.7 and each swirl
        // is 723 × 1.2 × 0.9 = 780.84. The em100 and em23 flats add that much mastery to 0: 5 ×
        // 100 / (100 + 1200) = 500/1300, and 5 × 23 / 1223 = 115/1223.
        row("EM 0, level 90", "level=90 totalem=0 aggravateOn spreadOn",
            "aggravatemult=100 spreadmult=100 superconductmult=100 overloadedmult=100 "
            "bloommult=100 bountifulcorebloommult=100 hyperbloommult=100 burgeonmult=100 "
            "burningmult=100 electrochargedmult=100 shatteredmult=100 vaporizemult=100 "
            "meltmult=100 swirlmult=100 superconductdmg=650.7 swirlhydrodmg=780.84 "
            "swirlpyrodmg=780.84 swirlelectrodmg=780.84 swirlcryodmg=780.84 "
            "overloadeddmg=" +
                n(kBase * 4 * 0.9) + " aggravateflat=" + n(kBase * 2 * 1.15) +
                " aggravateflatem100=" + n(kBase * 2 * 1.15 * (1 + 500.0 / 1300)) +
                " aggravateflatem23=" + n(kBase * 2 * 1.15 * (1 + 115.0 / 1223)) +
                " spreadflat=" + n(kBase * 2 * 1.25) + " spreadflatem100=" +
                n(kBase * 2 * 1.25 * (1 + 500.0 / 1300)) + " bloomdmg=" + n(kBase * 4 * 0.9) +
                " hyperbloomdmg=" + n(kBase * 6 * 0.9) + " burningdmg=" + n(kBase * 0.5 * 0.9) +
                " electrochargeddmg=" + n(kBase * 2.4 * 0.9) +
                " shattereddmg=" + n(kBase * 3 * 0.9));
        // At EM 100 the amplifying bonus is 25 × 100 / (9 × 1500) = 2500/13500. The transformative
        // bonus is 16 × 100 / 2100 and the additive bonus is 5 × 100 / 1300.
        row("EM 100", "totalem=100",
            "ampembonus=" + n(2500.0 / 13500) + " transformativeembonus=" + n(1600.0 / 2100) +
                " additiveembonus=" + n(500.0 / 1300) + " vaporizemult=" +
                n(100 * (1 + 2500.0 / 13500)) + " aggravatemult=" + n(100 * (1 + 500.0 / 1300)));
        // At EM 800 the additive bonus is 5 × 800 / 2000 = 2, so aggravate reaches 300. The
        // amplifying bonus is 25 × 800 / (9 × 2200).
        row("EM 800", "totalem=800",
            "additiveembonus=2 aggravatemult=300 ampembonus=" + n(20000.0 / 19800));
        // With Baizhu's switch on, 30000 HP adds 0.8 per 1000 HP to aggravate and spread, giving
        // 124. It adds 2 per 1000 HP to bloom, hyperbloom, burgeon and burning, giving 160.
        // Bountiful core bloom stays at 100 for Baizhu himself.
        row("Baizhu, 30000 HP", "current=10000082 allthingsareoftheearthOn totalhp=30000",
            "aggravatemult=124 spreadmult=124 bloommult=160 hyperbloommult=160 burgeonmult=160 "
            "burningmult=160 bountifulcorebloommult=100");
        // At 60000 HP the bonuses are those of 50000 HP: aggravate 140 and bloom 200.
        row("Baizhu, 60000 HP", "current=10000082 allthingsareoftheearthOn totalhp=60000",
            "aggravatemult=140 bloommult=200 bountifulcorebloommult=100");
        // With another character on the field, the bonus comes from baizhuhp, and totalhp 90000 is
        // ignored. Bountiful core bloom now gains it too: 100 + 49999 × 0.002 = 199.998, and
        // aggravate 100 + 49999 × 0.0008 = 139.9992.
        row("Baizhu in the party, 49999 HP",
            "current=10000073 allthingsareoftheearthOn baizhuhp=49999 totalhp=90000",
            "bloommult=199.998 bountifulcorebloommult=199.998 aggravatemult=139.9992");
        row("Baizhu in the party, 50000 HP",
            "current=10000073 allthingsareoftheearthOn baizhuhp=50000",
            "bloommult=200 bountifulcorebloommult=200 aggravatemult=140");
        // Nilou's bonus counts only HP above 30000, at 9 per 1000. At 40000 HP that gives 100 + 90
        // = 190, bloom itself is unchanged, and the next row shows the bonus stops at +400.
        row("Nilou, 40000 HP", "niloudreamydanceaeonsOn totalhp=40000",
            "bountifulcorebloommult=190 bloommult=100");
        row("Nilou, 80000 HP", "niloudreamydanceaeonsOn totalhp=80000",
            "bountifulcorebloommult=500");
        row("Nilou, 30000 HP", "niloudreamydanceaeonsOn totalhp=30000",
            "bountifulcorebloommult=100");
        // The witch set adds 40 to overloaded, burgeon and burning, and 15 to vaporize and melt.
        // It leaves bloom and superconduct at 100.
        row("witch", "witch4On",
            "overloadedmult=140 burgeonmult=140 burningmult=140 vaporizemult=115 meltmult=115 "
            "bloommult=100 superconductmult=100");
        // The thunderbird set adds 40 to four reactions and 20 to aggravate. That 0.2 also enters
        // the bracket of the +100 EM aggravate flat.
        row("thunderbird", "thunderbird4On aggravateOn level=90",
            "aggravatemult=120 superconductmult=140 overloadedmult=140 hyperbloommult=140 "
            "electrochargedmult=140 spreadmult=100 burningmult=100 bloommult=100 "
            "aggravateflatem100=" +
                n(kBase * 2 * 1.15 * (1 + 500.0 / 1300 + 0.2)));
        // Two stacks add 60 to the bloom family but nothing to burning.
        row("flower, 2 stacks", "flower4On flowerstack=2",
            "bloommult=160 hyperbloommult=160 burgeonmult=160 bountifulcorebloommult=160 "
            "burningmult=100");
        // With both switches off the flats are 0, yet the aggravate and spread multipliers are
        // still computed from mastery.
        row("no aggravate, no spread", "totalem=100",
            "aggravateflat=0 aggravateflatem100=0 aggravateflatem23=0 spreadflat=0 "
            "spreadflatem100=0 spreadflatem23=0 aggravatemult=" +
                n(100 * (1 + 500.0 / 1300)) + " spreadmult=" + n(100 * (1 + 500.0 / 1300)));
        // A zero Pyro multiplier zeroes only the Pyro reactions; Hydro swirl keeps its 780.84.
        row("enemy immune to Pyro", "pyroresmult=0",
            "overloadeddmg=0 burningdmg=0 swirlpyrodmg=0 swirlhydrodmg=780.84");
        // An extra roll of mastery keeps Baizhu's bonus, which does not depend on mastery.
        row("Baizhu's own bonus in the +100 and +23 EM flats",
            "current=10000082 allthingsareoftheearthOn totalhp=60000 spreadOn aggravateOn",
            "spreadflat=" + n(kBase * 2 * 1.25 * 1.4) +
                " spreadflatem100=" + n(kBase * 2 * 1.25 * (1 + 500.0 / 1300 + 0.4)) +
                " spreadflatem23=" + n(kBase * 2 * 1.25 * (1 + 115.0 / 1223 + 0.4)) +
                " aggravateflatem100=" + n(kBase * 2 * 1.15 * (1 + 500.0 / 1300 + 0.4)));
        // At 25000 HP in the party, Baizhu adds 0.2 to the bracket alongside the +23 EM bonus.
        row("Baizhu's party bonus in the +100 and +23 EM flats",
            "current=10000073 allthingsareoftheearthOn baizhuhp=25000 spreadOn aggravateOn",
            "spreadflatem23=" + n(kBase * 2 * 1.25 * (1 + 115.0 / 1223 + 0.2)) +
                " aggravateflatem23=" + n(kBase * 2 * 1.15 * (1 + 115.0 / 1223 + 0.2)));
        // EM 845 at level 90 gives the same three figures as the whole-pass Nahida test, now
        // reached from the stage alone.
        row("EM 845 at level 90, spread", "level=90 totalem=845 spreadOn",
            "spreadflat=5541.8215158924 bloomdmg=14971.8179261863 vaporizemult=204.5533283841");
        // The reaction base at level 1 is 8, so shattered is 8 × 3 × 0.9 = 21.6.
        row("reaction base at level 1", "level=1 totalem=0", "shattereddmg=" + n(8.0 * 3 * 0.9));
    }
    void reactions() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        StageHarness h;
        const QString wrong = runCase(h, setup, stageReactions, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The +100 EM flat is never below the flat at the current mastery, Baizhu or not.
    void extraMasteryNeverLowersTheFlat() {
        // The check covers three setups: Baizhu on the field, Baizhu in the party, and no Baizhu.
        // At EM 300 each flat must rise strictly from current mastery to +23 to +100.
        for (const char* setup :
             {"current=10000082 allthingsareoftheearthOn totalhp=60000",
              "current=10000073 allthingsareoftheearthOn baizhuhp=60000", "current=10000073"}) {
            StageHarness h;
            QVERIFY(h.apply(QString::fromUtf8(kRes10) + setup + " totalem=300 spreadOn aggravateOn")
                        .isEmpty());
            stageReactions(h.ctx);
            const Results& r = results();
            QVERIFY2(r.spreadflatem23 > r.spreadflat && r.spreadflatem100 > r.spreadflatem23,
                     setup);
            QVERIFY2(
                r.aggravateflatem23 > r.aggravateflat && r.aggravateflatem100 > r.aggravateflatem23,
                setup);
        }
    }

    // The clam of the "oceanhued" set is written only while the set is on.
    void oceanhuedClam() {
        StageHarness h;
        // With the set on, the clam is written as 27000 × 0.9.
        QVERIFY(h.apply("oceanhued4On physicalresmult=0.9").isEmpty());
        stageReactions(h.ctx);
        QCOMPARE(results().oceanhuedclamdmg, 27000 * 0.9);
        // After the set is turned off and the resistance is lowered to 0.5, the clam keeps 24300.
        // Shattered follows the new 0.5 multiplier, which shows the stage did run.
        QVERIFY(h.apply("oceanhued4On=0 physicalresmult=0.5").isEmpty());
        stageReactions(h.ctx);
        QCOMPARE(results().oceanhuedclamdmg, 27000 * 0.9);
        QCOMPARE(results().shattereddmg, kBase * 3 * results().shatteredmult / 100 * 0.5);
    }

    // A level without a reaction base ends the stage at the first reaction that needs it: the
    // bonuses and the multipliers before it are written, the damages after it are not.
    void levelWithoutReactionBase() {
        StageHarness h;
        // Level 95 has no reaction base. The -1 markers show which fields the stage left
        // untouched.
        QVERIFY(h.apply("level=95 totalem=100 spreadflat=-1 superconductdmg=-1 swirlcryodmg=-1")
                    .isEmpty());
        // The LookupFailure leaves the stage, but only after the mastery bonuses and multipliers
        // are written. Spread is off here, so its flat is written as 0 before the failure;
        // superconduct and swirl keep -1.
        QVERIFY_THROWS_EXCEPTION(LookupFailure, stageReactions(h.ctx));
        const Results& r = results();
        QCOMPARE(r.additiveembonus, 500.0 / 1300);
        QCOMPARE(r.aggravatemult, 100 * (1 + 500.0 / 1300));
        QCOMPARE(r.spreadflat, 0.0);
        QCOMPARE(r.superconductdmg, -1.0);
        QCOMPARE(r.swirlcryodmg, -1.0);
    }

    void weaponProcs_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("expected");
        const QString base = QString::fromUtf8(kProcBase);
        auto row = [&](const char* name, const char* setup, const char* expected) {
            // Every row starts from kProcBase: ATK 1000, crit rate 50, crit damage 100 and a
            // defence factor of 0.5.
            QTest::newRow(name) << base + QString::fromUtf8(setup) << QString::fromUtf8(expected);
        };
        // Non-critical = 1000 × k × 0.5; critical doubles it; crit rate 50 adds half.
        row("every-pass procs at refinement 1", "r=1",
            "skywardharpprocdmg=625 skywardharpprocdmgcrit=1250 skywardharpprocdmgexp=937.5 "
            "skywardbladeprocdmg=100 skywardbladeprocdmgcrit=200 skywardbladeprocdmgexp=150 "
            "skywardspineprocdmg=200 skywardspineprocdmgcrit=400 skywardspineprocdmgexp=300");
        // At refinement 5 the harp proc stays at 625, while the blade proc rises to 200 and the
        // spine proc to 500.
        row("every-pass procs at refinement 5", "r=5",
            "skywardharpprocdmg=625 skywardbladeprocdmg=200 skywardspineprocdmg=500");
        row("weapon 12501 at refinement 1", "weapon=12501 r=1",
            "skywardprideprocdmg=400 skywardprideprocdmgcrit=800 skywardprideprocdmgexp=600");
        row("weapon 12501 at refinement 5", "weapon=12501 r=5",
            "skywardprideprocdmg=800 skywardprideprocdmgcrit=1600 skywardprideprocdmgexp=1200");
        // The atlas' own 12 % general bonus is taken out of its proc only.
        row("weapon 14501, its general bonus taken out", "weapon=14501 r=1 dmgbonus=12",
            "skywardatlasprocdmg=800 skywardatlasprocdmgcrit=1600 skywardharpprocdmg=700");
        row("weapon 12412", "weapon=12412 r=1", "sealordprocdmg=500");
        row("weapon 15409", "weapon=15409 r=1", "theviridescenthuntprocdmg=200");
        row("weapon 13403", "weapon=13403 r=1", "crescentpikeprocdmg=100");
        row("weapon 13409", "weapon=13409 r=1",
            "dragonspineprocdmg=400 dragonspinecryoprocdmg=1000 dragonspinecryoprocdmgcrit=2000");
        row("weapon 12411", "weapon=12411 r=1",
            "snowtombprocdmg=400 snowtombcryoprocdmg=1000 snowtombcryoprocdmgcrit=2000");
        // The physical bonus of 30 and the general bonus of 20 add up to × 1.5, so 100 becomes
        // 150.
        row("physical and general bonus", "r=1 physicaldmgbonus=30 dmgbonus=20",
            "skywardbladeprocdmg=150 skywardbladeprocdmgcrit=300");
        row("physical resistance", "r=1 physicalresmult=0.9", "skywardbladeprocdmg=90");
        // The crit rate is capped at 100, so the expectation equals the critical hit of 200.
        row("crit rate 100", "r=1 totalcr=100", "skywardbladeprocdmgexp=200");
        row("crit rate above 100", "r=1 totalcr=150", "skywardbladeprocdmgexp=200");
        // A negative crit rate counts 0: the expectation never falls below the plain hit.
        row("crit rate -10", "r=1 totalcr=-10", "skywardbladeprocdmgexp=100");
        // A reduction of 100 makes the defence factor 1 against any enemy level, doubling the base
        // values: 200 and 1250.
        row("DEF reduction 100", "r=1 defreduction=100 enemyLevel=100",
            "skywardbladeprocdmg=200 skywardharpprocdmg=1250");
        // The factor counts at most 100 % reduction, so it never exceeds 1.
        row("DEF reduction 150", "r=1 defreduction=150 enemyLevel=100", "skywardbladeprocdmg=200");
        // Level 80 against level 100 gives a factor of (80 + 100) / (80 + 100 + 100 + 100),
        // applied to the factor-1 value.
        row("level 80 against level 100", "r=1 level=80 enemyLevel=100",
            "skywardbladeprocdmg="
            "94.736842105263157");  // 200 × 180 / 380
    }
    void weaponProcs() {
        QFETCH(QString, setup);
        QFETCH(QString, expected);
        StageHarness h;
        const QString wrong = runCase(h, setup, stageWeaponProcs, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void procWithCritRateNotANumber() {
        StageHarness h;
        QVERIFY(h.apply(QString::fromUtf8(kProcBase) + "r=1").isEmpty());
        // The NaN is written after apply and overrides the crit rate of 50. The expectation then
        // equals the critical hit, as at a crit rate of 100.
        results().totalcr = std::numeric_limits<double>::quiet_NaN();
        stageWeaponProcs(h.ctx);
        QCOMPARE(results().skywardbladeprocdmgexp, 200.0);
    }

    // A weapon's own triplet keeps its values once the weapon is gone; the every-pass triplets
    // follow the new statistics.
    void staleTripletKeepsItsValues() {
        StageHarness h;
        QVERIFY(h.apply(QString::fromUtf8(kProcBase) + "weapon=12501 r=1").isEmpty());
        stageWeaponProcs(h.ctx);
        QCOMPARE(results().skywardprideprocdmg, 400.0);
        // The second apply switches the weapon and doubles ATK and crit damage. The blade proc
        // becomes 2000 × 0.1 × 0.5 = 200, its crit 200 × 3 = 600, and at crit rate 50 the
        // expectation is 400.
        QVERIFY(h.apply("weapon=15502 totalatk=2000 totalcd=200").isEmpty());
        stageWeaponProcs(h.ctx);
        const QString wrong = StageHarness::mismatches(
            "skywardprideprocdmg=400 skywardprideprocdmgcrit=800 skywardprideprocdmgexp=600 "
            "skywardbladeprocdmg=200 skywardbladeprocdmgcrit=600 skywardbladeprocdmgexp=400 "
            "dragonspineprocdmg=0 snowtombcryoprocdmg=0");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    void dragonSpineAndEverfrostAgree() {
        StageHarness h;
        // Uneven inputs make any difference in rounding between the two weapons' formulas show up.
        QVERIFY(h.apply(QString::fromUtf8(kProcBase) + "r=3 physicaldmgbonus=17.3 dmgbonus=4.4 "
                                                       "totalatk=1873.25 totalcr=61.4")
                    .isEmpty());
        // The weapon id is set directly on the context, so both runs read the same statistics and
        // differ only in which weapon's triplets they write.
        h.ctx.weaponId = 13409;
        stageWeaponProcs(h.ctx);
        h.ctx.weaponId = 12411;
        stageWeaponProcs(h.ctx);
        const Results& r = results();
        QCOMPARE(r.snowtombprocdmg, r.dragonspineprocdmg);
        QCOMPARE(r.snowtombprocdmgexp, r.dragonspineprocdmgexp);
        QCOMPARE(r.snowtombprocdmgcrit, r.dragonspineprocdmgcrit);
        QCOMPARE(r.snowtombcryoprocdmg, r.dragonspinecryoprocdmg);
        QCOMPARE(r.snowtombcryoprocdmgexp, r.dragonspinecryoprocdmgexp);
        QCOMPARE(r.snowtombcryoprocdmgcrit, r.dragonspinecryoprocdmgcrit);
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEngineReactions)
#include "test_engine_reactions.moc"
