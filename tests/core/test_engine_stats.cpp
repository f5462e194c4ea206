// The stat stages of a pass (energy recharge, HP, DEF, EM, ATK, shields and healing, Bond of
// Life, crit) on the engine fixture catalogue: one build computed by hand end to end, the
// truncation of artifact sums, the ascension tables, the capped and conditional rows, and values
// at the edge of the number range.
#include <QtTest>

#include <limits>
#include <variant>

#include "calculator/global_state.h"
#include "calculator/switch_presets.h"
#include "engine/ascension_tables.h"
#include "engine/buildcalc.h"
#include "support/engine_catalogue.h"
#include "support/state_reset.h"
#include "utils/lookup_failure.h"
#include "variables/results.h"
#include "variables/switches.h"

namespace {

// Every helper and test reads and writes this one shared instance, which is why cleanup resets the
// program state after each test function.
GlobalState& gs() {
    return GlobalState::instance();
}

// Looks the name up in the result table and dereferences the matching member pointer on the live
// results. An unknown name aborts the run, so a misspelt data row fails loudly rather than
// comparing against nothing. Integer and floating members are both cast to double to match the
// expected column; an Int total EM of 733 comes back as 733.0.
double resultValue(const QString& name) {
    const ResultInfo* info = findResult(name.toStdString());
    if (!info) qFatal("no result %s", qPrintable(name));
    return std::visit([](auto member) { return static_cast<double>(results().*member); },
                      info->member);
}

// "name" switches a bool on; "name=value" sets a bool or an integer; "level", "ref", "skill"
// and "burst" set the build state.
void apply(const QString& setting) {
    // The name is the text before the first '='. The value is everything after it, or empty when
    // there is no '='. So "weapon14425hpOn" yields an empty value and "manualEM=500" yields "500".
    const QString name = setting.section('=', 0, 0);
    const QString value = setting.section('=', 1);
    // Build-state names are handled first and never reach the switch table. Their values go
    // through toLongLong, so "ref=9223372036854775807" arrives as the int64 maximum and
    // non-numeric text arrives as 0.
    if (name == "level") return gs().setLevel(value.toLongLong());
    if (name == "ref") return gs().setWeaponRef(value.toLongLong());
    if (name == "skill") return gs().setEskillLv(value.toLongLong());
    if (name == "burst") return gs().setEburstLv(value.toLongLong());
    const SwitchInfo* info = findSwitch(name.toStdString());
    if (!info) qFatal("no switch %s", qPrintable(name));
    // A bool switch is true only for an empty value or the exact text "true", so "=false" and any
    // other text switch it off. An integer switch takes toLongLong of the value. A switch of any
    // other type aborts.
    if (auto b = std::get_if<bool Switches::*>(&info->member))
        switches().*(*b) = value.isEmpty() || value == "true";
    else if (auto i = std::get_if<Int Switches::*>(&info->member))
        switches().*(*i) = value.toLongLong();
    else
        qFatal("switch %s is not a bool or an integer", qPrintable(name));
}

// A build of only the character and the weapon with its preset: the artifact main stats hold a
// statistic no stage here reads and the starting "blizzard" set switches are off.
void neutralBuild(const QString& character, const QString& weapon, Int level = 80) {
    // The reset comes first so nothing from an earlier row leaks in. Character, weapon and level
    // are set before weaponstatcontrol so the preset it applies sees them. The set switches are
    // turned off after the preset, and every main stat is overwritten, so only the character and
    // weapon feed the stat stages.
    resetProgramState();
    gs().setCurrentCharacter(character.toStdString());
    gs().setWeaponSelect(weapon.toStdString());
    gs().setLevel(level);
    weaponstatcontrol();
    Switches& s = switches();
    s.blizzard2On = s.blizzard4cryoOn = s.blizzard4frozenOn = false;
    for (ArtifactType slot : kArtifactTypes)
        gs().setArtifactMainAttr(slot, ArtifactAttr::physicalDmg);
}

// Writes the value and switches it on for that one slot. The truncation rows put each piece in its
// own slot, so a row may list no more pieces than kArtifactTypes has slots.
void subStat(ArtifactType slot, ArtifactAttr attr, double value) {
    gs().setArtifactAttrValue(slot, attr, value);
    gs().setArtifactAttrOn(slot, attr, true);
}

// The int64 maximum is not representable as a double and rounds up to 2^63. This is the value a
// saturated integer result compares equal to once it is read back through resultValue as a double.
constexpr double kInt64Limit = 9223372036854775807.0;  // 2^63 as a double

}  // namespace

class TestEngineStats : public QObject {
    Q_OBJECT

    bool pass() {
        // Runs one full pass over the shared state. On failure it logs the failing stage and
        // reason, so a failed QVERIFY(pass()) shows where the pass stopped, not just false.
        buildcalc();
        if (!lastPassStatus().ok)
            qWarning("pass failed at %s: %s", lastPassStatus().stage.c_str(),
                     lastPassStatus().reason.c_str());
        return lastPassStatus().ok;
    }

  private slots:
    // The catalogue is loaded once for the whole class. The reset in cleanup makes each test
    // function independent of the order in which they run.
    void initTestCase() { QVERIFY(loadEngineCatalogue()); }
    void cleanup() { resetProgramState(); }

    // Ganyu at level 80 (HP 9000, ATK 300, DEF 580), talents 10/10/10, weapon "15502" at level
    // 80 (ATK 600, ATK 30 %), refinement 1, both sets "blizzard", five 5-star level-20 main
    // stats (HP 4780, ATK 311, ATK 46.6 %, Cryo DMG, crit rate 31.1 %), no sub stats.
    void handComputedBuild() {
        // This test builds its state by hand instead of through neutralBuild: talents at 10, the
        // weapon preset, then both artifact sets as "blizzard", which brings its main stats and
        // turns its set switches on.
        resetProgramState();
        gs().setNatkLv(10);
        gs().setEskillLv(10);
        gs().setEburstLv(10);
        weaponstatcontrol();
        artifactstatcontrol("A", "blizzard");
        artifactstatcontrol("B", "blizzard");
        QVERIFY(pass());
        const Results& r = results();
        // Base HP is the level-80 row alone; the flower's flat HP appears separately in hpbonus.
        QCOMPARE(r.charbasehp, Int{9000});
        QCOMPARE(r.hpbonus, 4780.0);
        QCOMPARE(r.totalhp, 13780.0);
        QCOMPARE(r.totaldef, 580.0);
        QCOMPARE(r.totalem, Int{0});
        QCOMPARE(r.charer, 100.0);
        QCOMPARE(r.totaler, 100.0);
        // The character's ATK 300 plus the weapon's 600.
        QCOMPARE(r.baseatk, Int{900});
        QCOMPARE(r.weaponatkflat, 270.0);         // 900 × 30 %
        QCOMPARE(r.atkbonus, 270 + 311 + 419.0);  // 46.6 % of 900 = 419.4, truncated
        // 900 base plus 270 from the weapon and 1000 from artifacts (311 + 419).
        QCOMPARE(r.totalatk, 1900.0);
        QCOMPARE(r.charcr, 5.0);
        QCOMPARE(r.crbonus, 31.1 + 20 + 20);  // main stat, blizzard 4-piece twice
        // The character's 5 plus 71.1 of bonus.
        QCOMPARE(r.totalcr, 76.1);
        QCOMPARE(r.charcd, 78.8);  // Ganyu's ascension row at 80
        // No main stat or set here adds crit damage, so the total equals the ascension value.
        QCOMPARE(r.totalcd, 78.8);
        // Nothing in this build grants a shield or Bond of Life, so both stay 0.
        QCOMPARE(r.shieldstrength, 0.0);
        QCOMPARE(r.lifebondpercent, 0.0);
    }

    // Each row sums its pieces in one stat and expects the share to be truncated once, on the sum.
    // For example, 2.5 % + 2.5 % of HP 12345 is 5 % = 617.25, giving 617, whereas truncating per
    // piece would give 308 + 308 = 616. The attribute is carried as an int and cast back to
    // ArtifactAttr in the test.
    void artifactSumsTruncatedOnce_data() {
        QTest::addColumn<int>("attr");
        QTest::addColumn<QList<double>>("pieces");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("expected");
        // Lisa in the fixture: HP 12345, ATK 987, DEF 100 at level 80; custom catalyst.
        const int hpP = int(ArtifactAttr::hpPercent), atkP = int(ArtifactAttr::atkPercent);
        QTest::newRow("HP % 5.0 of 12345") << hpP << QList<double>{5.0} << "hpbonus" << 617.0;
        QTest::newRow("HP % 2.5 + 2.5") << hpP << QList<double>{2.5, 2.5} << "hpbonus" << 617.0;
        // 10.3 % of 987 = 101.661, giving 101; two separate 5.15 % shares would each be 50.83,
        // giving 50 + 50 = 100.
        QTest::newRow("ATK % 10.3 of 987") << atkP << QList<double>{10.3} << "atkbonus" << 101.0;
        QTest::newRow("ATK % 5.15 + 5.15")
            << atkP << QList<double>{5.15, 5.15} << "atkbonus" << 101.0;
        QTest::newRow("DEF % 5.5 + 5.5 of 100")
            << int(ArtifactAttr::defPercent) << QList<double>{5.5, 5.5} << "defbonus" << 11.0;
        // Flat values are summed first too: 201.2 gives 201, while per piece it would be 100 +
        // 100.
        QTest::newRow("flat HP 100.6 + 100.6")
            << int(ArtifactAttr::hp) << QList<double>{100.6, 100.6} << "hpbonus" << 201.0;
        QTest::newRow("flat EM 20.5 + 20.5")
            << int(ArtifactAttr::em) << QList<double>{20.5, 20.5} << "embonus" << 41.0;
        // Energy recharge stays a percentage and is not applied to a base value.
        QTest::newRow("ER % 5.5 + 5.5 not truncated")
            << int(ArtifactAttr::erPercent) << QList<double>{5.5, 5.5} << "erbonus" << 11.0;
    }
    // Uses Lisa with the custom catalyst, puts piece i in the i-th slot, and compares the named
    // result after one pass.
    void artifactSumsTruncatedOnce() {
        QFETCH(int, attr);
        QFETCH(QList<double>, pieces);
        QFETCH(QString, result);
        QFETCH(double, expected);
        neutralBuild("10000006", "catalyst");
        for (int i = 0; i < pieces.size(); ++i)
            subStat(kArtifactTypes[i], static_cast<ArtifactAttr>(attr), pieces[i]);
        QVERIFY(pass());
        QCOMPARE(resultValue(result), expected);
    }

    // The flower carries flat HP 4780 and the plume EM 187. Sands and goblet both carry HP %,
    // together 93.2 %, and the circlet carries DEF % 58.3, which on DEF 100 is 58.3 and truncates
    // to 58.
    void mainStatShares() {
        neutralBuild("10000006", "catalyst");  // Lisa: HP 12345, DEF 100
        gs().setArtifactMainAttr(ArtifactType::flower, ArtifactAttr::hp);
        gs().setArtifactMainAttr(ArtifactType::plume, ArtifactAttr::em);
        gs().setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::hpPercent);
        gs().setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::hpPercent);
        gs().setArtifactMainAttr(ArtifactType::circlet, ArtifactAttr::defPercent);
        QVERIFY(pass());
        // 93.2 % of 12345 = 11505.54, truncated once (per piece it would be 2 × 5752).
        QCOMPARE(results().hpbonus, 4780 + 11505.0);
        QCOMPARE(results().defbonus, 58.0);  // 58.3 % of 100
        QCOMPARE(results().embonus, Int{187});
        // Only the circlet changes and the pass runs again on the same state, so its DEF share is
        // replaced by the healing bonus main stat.
        gs().setArtifactMainAttr(ArtifactType::circlet, ArtifactAttr::healingBonus);
        QVERIFY(pass());
        QCOMPARE(results().healingbonus, 35.9);
    }

    // Each row gives a character, a level and a named ascension value. A level at a stop takes
    // that stop's row, a level above a stop takes the next stop's row, and a level below the first
    // stop gets the base. For example, Ganyu at 41 reads the row that also serves 50 (59.6), while
    // at 40 she still has 50.
    void ascensionTables_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<qint64>("level");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("expected");
        QTest::newRow("Nilou HP % at 50") << "10000070" << qint64(50) << "charhppercent" << 7.2;
        QTest::newRow("Nilou HP % at 40") << "10000070" << qint64(40) << "charhppercent" << 0.0;
        QTest::newRow("Nahida EM at 50") << "10000073" << qint64(50) << "baseem" << 29.0;
        QTest::newRow("Nahida EM at 90") << "10000073" << qint64(90) << "baseem" << 115.0;
        QTest::newRow("Noelle DEF % at 80") << "10000034" << qint64(80) << "chardefpercent" << 22.5;
        QTest::newRow("Jean healing at 90")
            << "10000003" << qint64(90) << "charhealingbonus" << 22.1;
        QTest::newRow("Jean healing at 40")
            << "10000003" << qint64(40) << "charhealingbonus" << 0.0;
        QTest::newRow("Clorinde crit rate at 40") << "10000098" << qint64(40) << "charcr" << 5.0;
        QTest::newRow("Clorinde crit rate at 90") << "10000098" << qint64(90) << "charcr" << 24.2;
        QTest::newRow("Ganyu crit damage at 40") << "10000037" << qint64(40) << "charcd" << 50.0;
        QTest::newRow("Ganyu crit damage at 90") << "10000037" << qint64(90) << "charcd" << 88.4;
        // A level between two stops has passed the lower one's ascension: the stop above counts.
        QTest::newRow("Ganyu crit damage at 85") << "10000037" << qint64(85) << "charcd" << 88.4;
        QTest::newRow("Ganyu crit damage at 81") << "10000037" << qint64(81) << "charcd" << 88.4;
        QTest::newRow("Ganyu crit damage at 75") << "10000037" << qint64(75) << "charcd" << 78.8;
        QTest::newRow("Ganyu crit damage at 41") << "10000037" << qint64(41) << "charcd" << 59.6;
        QTest::newRow("Ganyu crit damage at 5") << "10000037" << qint64(5) << "charcd" << 50.0;
        QTest::newRow("Noelle DEF % at 85") << "10000034" << qint64(85) << "chardefpercent" << 30.0;
        QTest::newRow("Nahida EM at 89") << "10000073" << qint64(89) << "baseem" << 115.0;
        QTest::newRow("Jean healing at 85")
            << "10000003" << qint64(85) << "charhealingbonus" << 22.1;
        QTest::newRow("Clorinde crit rate at 85") << "10000098" << qint64(85) << "charcr" << 24.2;
        // At 61 the row above 60 applies, 14.4, which is twice the 7.2 at 50.
        QTest::newRow("Nilou HP % at 61") << "10000070" << qint64(61) << "charhppercent" << 14.4;
        // Without a row: the default at every level, even one no table has.
        QTest::newRow("Lisa crit rate at 85") << "10000006" << qint64(85) << "charcr" << 5.0;
        QTest::newRow("Lisa crit damage at 85") << "10000006" << qint64(85) << "charcd" << 50.0;
        QTest::newRow("Lisa HP % at 85") << "10000006" << qint64(85) << "charhppercent" << 0.0;
        // The custom character has no ascension rows, so it keeps the default crit rate at any
        // level.
        QTest::newRow("custom crit rate at 90") << "diy" << qint64(90) << "charcr" << 5.0;
    }
    // Every character gets the plain catalyst, so the weapon contributes nothing to the compared
    // value.
    void ascensionTables() {
        QFETCH(QString, character);
        QFETCH(qint64, level);
        QFETCH(QString, result);
        QFETCH(double, expected);
        neutralBuild(character, "catalyst", level);
        QVERIFY(pass());
        QCOMPARE(resultValue(result), expected);
    }

    // Calls the tables directly with character id, level and a default. The default is returned
    // when the character has no row. A level between stops resolves upward (85 to 90, 2 to 10, 60
    // to 69.2). Levels 0, 91 and 100 throw LookupFailure even though 0 and 91 are only one step
    // outside the range.
    void ascensionLookup() {
        QCOMPARE(ascensionCdMapping.at(10000037, 1, 50.0), 50.0);
        QCOMPARE(ascensionCdMapping.at(10000037, 60, 50.0), 69.2);
        QCOMPARE(ascensionCrMapping.at(10000037, 85, 5.0), 5.0);  // no row, no failure
        QCOMPARE(ascensionCrMapping.at(10000049, 85, 5.0), 24.2);  // the row of 90
        QCOMPARE(ascensionCrMapping.at(10000049, 2, 5.0), 5.0);    // the row of 10
        QVERIFY_THROWS_EXCEPTION(LookupFailure, ascensionCrMapping.at(10000049, 91, 5.0));
        QVERIFY_THROWS_EXCEPTION(LookupFailure, ascensionCrMapping.at(10000049, 0, 5.0));
        QVERIFY_THROWS_EXCEPTION(LookupFailure, ascensionCrMapping.at(10000049, 100, 5.0));
        QCOMPARE(ascensionHydroDmgMapping.at(10000054, 80, 0.0), 21.6);
        QCOMPARE(ascensionGeoDmgMapping.at(10000030, 90, 0.0), 28.8);
        QCOMPARE(ascensionDendroDmgMapping.at(10000078, 50, 0.0), 7.2);
    }

    // Each row names a character, a weapon, setting strings for apply, the result to read and the
    // expected value. The settings are applied in order after the neutral build, so a later
    // setting overrides an earlier one.
    void statRows_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("result");
        QTest::addColumn<double>("expected");
        const QString lisa = "10000006", yelan = "10000060", hutao = "10000046";
        // Energy recharge.
        QTest::newRow("no ER in the row")
            << lisa << "catalyst" << QStringList{} << "charer" << 100.0;
        QTest::newRow("Nilou's row") << "10000070"
                                     << "sword" << QStringList{} << "charer" << 120.0;
        // HP (Lisa 12345, Yelan 10000).
        QTest::newRow("Yelan, 1 type")
            << yelan << "bow" << QStringList{"yelanpartyelementtypes=1"} << "hpbonus" << 600.0;
        QTest::newRow("Yelan, 2 types")
            << yelan << "bow" << QStringList{"yelanpartyelementtypes=2"} << "hpbonus" << 1200.0;
        QTest::newRow("Yelan, 3 types")
            << yelan << "bow" << QStringList{"yelanpartyelementtypes=3"} << "hpbonus" << 1800.0;
        QTest::newRow("Yelan, 4 types")
            << yelan << "bow" << QStringList{"yelanpartyelementtypes=4"} << "hpbonus" << 3000.0;
        QTest::newRow("14425 with its preset (DMG chip)")
            << lisa << "14425" << QStringList{} << "hpbonus" << 0.0;
        // The HP chip needs the DMG chip switched off. It then adds 24 % of 12345 = 2962.8, and
        // refinement 5 gives the same value.
        QTest::newRow("14425 with the HP chip")
            << lisa << "14425" << QStringList{"weapon14425hpOn", "weapon14425dmgOn=false"}
            << "hpbonus" << 0.24 * 12345;
        QTest::newRow("14425 HP chip, refinement 5")
            << lisa << "14425" << QStringList{"weapon14425hpOn", "ref=5"} << "hpbonus"
            << 0.24 * 12345;
        // DEF (Lisa 100).
        QTest::newRow("Gorou's skill, level 8 flat")
            << lisa << "catalyst" << QStringList{"goroue1On"} << "defbonus" << 330.0;
        // A party level outside its table (only a record carries one) adds nothing.
        QTest::newRow("Gorou's skill, level 16")
            << lisa << "catalyst" << QStringList{"goroue1On", "gorouelv=16"} << "defbonus" << 0.0;
        // 24 on DEF 100 is 6 % per stack over 4 stacks.
        QTest::newRow("husk 4 stacks")
            << lisa << "catalyst" << QStringList{"husk4On", "huskstack=4"} << "defbonus" << 24.0;
        // Elemental mastery.
        QTest::newRow("Tighnari's c4, Lisa current")
            << lisa << "catalyst" << QStringList{"tighnaric4On1", "tighnaric4On2"} << "embonus"
            << 0.0;
        QTest::newRow("Tighnari's c4, Tighnari current")
            << "10000069"
            << "bow" << QStringList{"tighnaric4On1", "tighnaric4On2"} << "embonus" << 120.0;
        QTest::newRow("gilded 4, 3 stacks")
            << lisa << "catalyst" << QStringList{"glideddream4On", "glideddreamstack=3"}
            << "embonus" << 0.0;
        QTest::newRow("gilded 4, 0 stacks")
            << lisa << "catalyst" << QStringList{"glideddream4On", "glideddreamstack=0"}
            << "embonus" << 150.0;
        // The weapon adds nothing at one stack and 64 at three.
        QTest::newRow("14511, 1 stack")
            << lisa << "14511" << QStringList{"atfdstack=1"} << "embonus" << 0.0;
        QTest::newRow("14511, 3 stacks")
            << lisa << "14511" << QStringList{"atfdstack=3"} << "embonus" << 64.0;
        // Both part switches are ignored unless the resonance switch itself is on.
        QTest::newRow("dendro parts need the resonance")
            << lisa << "catalyst" << QStringList{"dendro2p1On", "dendro2p2On"} << "embonus" << 0.0;
        QTest::newRow("dendro resonance, both parts")
            << lisa << "catalyst" << QStringList{"dendro2On", "dendro2p1On", "dendro2p2On"}
            << "embonus" << 100.0;
        // 11511 at refinement 1: HP 12345 + 20 % = 14814; its own row 14814 × 0.12 × 3 / 100 =
        // 53.33 → 53, the party row 14814 × 0.2 / 100 = 29.63 → 30.
        QTest::newRow("11511, both rows") << lisa << "11511" << QStringList{} << "embonus" << 83.0;
        // Only the party row applies here: 24.69 rounds up to 25, the same rounding that turns
        // 29.63 into 30 above.
        QTest::newRow("khaj party row alone")
            << lisa << "catalyst" << QStringList{"khajOn"} << "embonus" << 25.0;  // 24.69 → 25
        // The share is 25 % of the highest EM, so 900 gives 225. For 998 the result is 249.5,
        // which becomes 250. For 1002 the result 250.5 still yields 250, so the share stops at
        // 250.
        QTest::newRow("Nahida, highest EM 900")
            << "10000073"
            << "catalyst" << QStringList{"nahidaownemhighestOn=false", "partyhighestem=900"}
            << "nahidaembonus" << 225.0;
        QTest::newRow("Nahida, highest EM 998")
            << "10000073"
            << "catalyst" << QStringList{"nahidaownemhighestOn=false", "partyhighestem=998"}
            << "nahidaembonus" << 250.0;
        QTest::newRow("Nahida, highest EM 1002")
            << "10000073"
            << "catalyst" << QStringList{"nahidaownemhighestOn=false", "partyhighestem=1002"}
            << "nahidaembonus" << 250.0;
        // With the own-EM switch left at its preset, the party value of 5000 is ignored and her
        // own 86 + 500 is used.
        QTest::newRow("Nahida, own EM is the highest")
            << "10000073"
            << "catalyst" << QStringList{"partyhighestem=5000", "manualEMOn", "manualEM=500"}
            << "highestem" << 586.0;  // ascension 86 at 80 + 500
        QTest::newRow("Nahida, total EM") << "10000073"
                                          << "catalyst" << QStringList{"manualEMOn", "manualEM=500"}
                                          << "totalem" << 586 + 147.0;  // 586 × 0.25 = 146.5 → 147
        // With the own-EM switch off, the party value is used even when it is far below her own
        // EM.
        QTest::newRow("Nahida, party value whatever her own")
            << "10000073"
            << "catalyst"
            << QStringList{"nahidaownemhighestOn=false", "partyhighestem=100", "manualEMOn",
                           "manualEM=5000"}
            << "highestem" << 100.0;
        // ATK (Hu Tao 600 at 80 with HP 40000, at 70 with HP 30000; Navia 500).
        QTest::newRow("Hu Tao capped at 4 × base")
            << hutao << "pole" << QStringList{"hutaoparamitapapilioOn", "skill=10"} << "atkbonus"
            << 2400.0;
        QTest::newRow("Hu Tao below the cap")
            << hutao << "pole" << QStringList{"hutaoparamitapapilioOn", "skill=10", "level=70"}
            << "atkbonus" << 30000 * 6.26 / 100;
        // ER 250 minus 100 is 150; 150 × 0.28 = 42 %, and 42 % of 600 = 252.
        QTest::newRow("Engulfing at ER 250")  // preset adds 30 ER: 100 + 30 + 120
            << hutao << "13509" << QStringList{"manualERpercentOn", "manualERpercent=120"}
            << "atkbonus" << 0.42 * 600;
        // ER 400 would give (400 − 100) × 0.28 = 84 %, which is held at 80 %.
        QTest::newRow("Engulfing at ER 400, capped")
            << hutao << "13509" << QStringList{"manualERpercentOn", "manualERpercent=270"}
            << "atkbonus" << 0.80 * 600;
        // ER 100 + 30 − 80 = 50; (50 − 100) × 0.28 = −14 %, so the share becomes −84.
        QTest::newRow("Engulfing below ER 100 takes ATK away")
            << hutao << "13509" << QStringList{"manualERpercentOn", "manualERpercent=-80"}
            << "atkbonus" << 600 / 100.0 * (50 * 28 / 100.0 - 28);
        // On base ATK 600 this is 30 % at three stacks and 48 % at four.
        QTest::newRow("polar star, 3 stacks")
            << hutao << "15507" << QStringList{"polarstarstack=3"} << "atkbonus" << 180.0;
        QTest::newRow("polar star, 4 stacks")
            << hutao << "15507" << QStringList{"polarstarstack=4"} << "atkbonus" << 288.0;
        // 96 at two stacks is 16 % of 600.
        QTest::newRow("nymph 4, 0 stacks")
            << hutao << "pole" << QStringList{"nymph4On", "nymphstack=0"} << "atkbonus" << 0.0;
        QTest::newRow("nymph 4, 2 stacks")
            << hutao << "pole" << QStringList{"nymph4On", "nymphstack=2"} << "atkbonus" << 96.0;
        QTest::newRow("Navia, 2 members, no switch")
            << "10000091"
            << "claymore" << QStringList{"naviapyroelectrocryohydrocount=2"} << "atkbonus" << 200.0;
        // Swapping the two refinements leaves 240, 40 % of 600, in both orders.
        QTest::newRow("elegy 2 with freedom-sworn 5")
            << hutao << "pole"
            << QStringList{"elegyfortheendbuffOn", "freedomswornbuffOn", "elegyfortheendref=2",
                           "freedomswornref=5"}
            << "atkbonus" << 240.0;
        QTest::newRow("elegy 5 with freedom-sworn 2")
            << hutao << "pole"
            << QStringList{"elegyfortheendbuffOn", "freedomswornbuffOn", "elegyfortheendref=5",
                           "freedomswornref=2"}
            << "atkbonus" << 240.0;
        // A switched-off party weapon lends nothing, not even its refinement.
        QTest::newRow("freedom-sworn 1 on, elegy 5 off")
            << hutao << "pole"
            << QStringList{"freedomswornbuffOn", "elegyfortheendref=5", "freedomswornref=1"}
            << "atkbonus" << 120.0;
        // The manual value adds to the 600 base, and the pyro resonance then takes 25 % of 700 =
        // 175.
        QTest::newRow("manual base ATK")
            << hutao << "pole" << QStringList{"manualbasicatkOn", "manualbasicatk=100"} << "baseatk"
            << 700.0;
        QTest::newRow("manual base ATK raises pyro resonance")
            << hutao << "pole" << QStringList{"manualbasicatkOn", "manualbasicatk=100", "pyro2On"}
            << "atkbonus" << 175.0;
        // 89.6 % at burst level 8 plus 20 % from the constellation, times 500, gives 548. At burst
        // level 0 only the 20 % remains, giving 100.
        QTest::newRow("bennett level 8 with c1")
            << hutao << "pole" << QStringList{"bennetqOn", "bennetc1On"} << "atkbonus"
            << 500 * (89.6 + 20) / 100;
        QTest::newRow("bennett level 0 with c1: the constellation alone")
            << hutao << "pole" << QStringList{"bennetqOn", "bennetqlv=0", "bennetc1On"}
            << "atkbonus" << 500 * 20.0 / 100;
        // A level outside the table adds nothing, as with Gorou's level 16 above.
        QTest::newRow("kujo level 16")
            << hutao << "pole" << QStringList{"kujoeOn", "kujoelv=16"} << "atkbonus" << 0.0;
        // Shields, healing, Bond of Life.
        QTest::newRow("Zhongli's shield with resonance and tenacity")
            << "10000030"
            << "pole"
            << QStringList{"zhonglieOn", "zhongliresonantwavesstack=5", "geo2On", "tenacity4On"}
            << "shieldstrength" << 70.0;
        QTest::newRow("the same switches, Lisa current")
            << lisa << "pole"
            << QStringList{"zhonglieOn", "zhongliresonantwavesstack=5", "geo2On", "tenacity4On"}
            << "shieldstrength" << 45.0;
        QTest::newRow("13504 at refinement 1")
            << lisa << "13504" << QStringList{} << "shieldstrength" << 20.0;
        QTest::newRow("Kokomi's healing, no switch")
            << "10000054"
            << "catalyst" << QStringList{} << "healingbonus" << 25.0;
        // Fanfare 300 at burst 10 gives 30 incoming healing bonus. The maiden 4-piece switch adds
        // another 20, making 50.
        QTest::newRow("Furina's fanfare 300 at burst 10")
            << "10000089"
            << "sword" << QStringList{"burst=10", "furinafanfare=300"} << "incominghealingbonus"
            << 30.0;
        QTest::newRow("Furina's fanfare with maiden 4")
            << "10000089"
            << "sword" << QStringList{"burst=10", "furinafanfare=300", "maiden4On"}
            << "incominghealingbonus" << 50.0;
        // The Bond of Life default depends on the character and the weapon; here it is 175.
        QTest::newRow("Clorinde with 13512")
            << "10000098"
            << "13512" << QStringList{} << "defaultlifebondpercent" << 175.0;
        // Crit.
        QTest::newRow("Hu Tao's c6 for anyone")
            << lisa << "catalyst" << QStringList{"hutaoc6On"} << "crbonus" << 100.0;
        // A crit rate of 5 minus 100 gives −95; the total is not held at zero.
        QTest::newRow("Kokomi's crit rate") << "10000054"
                                            << "catalyst" << QStringList{} << "totalcr" << -95.0;
        // At refinement 5 the weapon adds 12 to burst crit rate only, and the total stays at the
        // base 5.
        QTest::newRow("13415 at refinement 5, burst")
            << lisa << "13415" << QStringList{"ref=5"} << "burstcrbonus" << 12.0;
        QTest::newRow("13415 at refinement 5, total")
            << lisa << "13415" << QStringList{"ref=5"} << "totalcr" << 5.0;
        // At HP 40000 the bonus is 24 crit rate and 48 crit damage, which is 0.6 and 1.2 per 1000
        // HP. At HP 60000 that rate would give 36 and 72, so 30 and 60 are where the bonus stops.
        QTest::newRow("Nilou c6 crit rate at HP 60000")
            << "10000070"
            << "sword" << QStringList{"nilouc6On", "level=40"} << "crbonus" << 30.0;
        QTest::newRow("Nilou c6 crit damage at HP 60000")
            << "10000070"
            << "sword" << QStringList{"nilouc6On", "level=40"} << "cdbonus" << 60.0;
        QTest::newRow("Nilou c6 crit rate at HP 40000")
            << "10000070"
            << "sword" << QStringList{"nilouc6On", "level=30"} << "crbonus" << 24.0;
        QTest::newRow("Nilou c6 crit damage at HP 40000")
            << "10000070"
            << "sword" << QStringList{"nilouc6On", "level=30"} << "cdbonus" << 48.0;
        QTest::newRow("Gorou's c6 with both skill switches")
            << lisa << "catalyst" << QStringList{"gorouc6On", "goroue1On", "goroue3On"} << "cdbonus"
            << 40.0;
        // Integers at the edge of the range saturate instead of wrapping.
        QTest::newRow("manual HP % at the limit")
            << lisa << "catalyst"
            << QStringList{"manualhppercentOn", "manualhppercent=9223372036854775807"} << "hpbonus"
            << kInt64Limit / 100;
        QTest::newRow("manual EM at the limit")
            << lisa << "catalyst"
            << QStringList{"manualEMOn", "manualEM=9223372036854775807", "troupe2On"} << "totalem"
            << kInt64Limit;
        QTest::newRow("refinement at the limit")
            << lisa << "13504" << QStringList{"ref=9223372036854775807"} << "shieldstrength"
            << kInt64Limit;
    }
    // The weapon is chosen before apply runs, so "ref=" settings act on the weapon the row
    // selects.
    void statRows() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        QFETCH(QStringList, settings);
        QFETCH(QString, result);
        QFETCH(double, expected);
        neutralBuild(character, weapon);
        for (const QString& setting : settings) apply(setting);
        QVERIFY(pass());
        QCOMPARE(resultValue(result), expected);
    }

    // Clorinde holds 2 stacks with the shade-damage switch off, on top of her 19.4 crit rate at
    // level 80.
    void bondOfLifeSettlesBeforeCrit() {
        neutralBuild("10000098", "sword");  // Clorinde: charcr 19.4 at 80
        switches().clorindelawfulremunerationstack = 2;
        switches().clorindeglimbrightshadedmgOn = false;
        // Before any pass the value is −1, the marker that the first pass replaces with the
        // character's default of 150. That default feeds a crit bonus of 20 within the same pass,
        // giving 19.4 + 20 = 39.4.
        QCOMPARE(results().lifebondpercent, -1.0);
        QVERIFY(pass());
        QCOMPARE(results().lifebondpercent, 150.0);
        QCOMPARE(results().crbonus, 20.0);  // counted in that same first pass
        QCOMPARE(results().totalcr, 39.4);

        // A value written directly stands in later passes. At 99.9 the crit bonus is 0, while 150
        // gave 20.
        results().lifebondpercent = 99.9;  // the slider
        QVERIFY(pass());
        QCOMPARE(results().lifebondpercent, 99.9);
        QCOMPARE(results().crbonus, 0.0);

        // Zero is kept as a chosen value; only the marker is replaced by the default.
        results().lifebondpercent = 0.0;  // a value, not the marker
        QVERIFY(pass());
        QCOMPARE(results().lifebondpercent, 0.0);

        results().lifebondpercent = 120.0;
        // Selecting the character who is already current keeps the chosen 120.
        gs().setCurrentCharacter("10000098");  // the same character: the chosen value stays
        QVERIFY(pass());
        QCOMPARE(results().lifebondpercent, 120.0);

        // Another character starts from her own default, whoever came before.
        gs().setCurrentCharacter("10000037");
        // Switching to Ganyu resets both values to her default of 0. Switching back gives
        // Clorinde's 150 again, not the earlier 120, and the crit bonus returns to 20.
        QVERIFY(pass());
        QCOMPARE(results().defaultlifebondpercent, 0.0);
        QCOMPARE(results().lifebondpercent, 0.0);
        gs().setCurrentCharacter("10000098");
        QVERIFY(pass());
        QCOMPARE(results().lifebondpercent, 150.0);
        QCOMPARE(results().crbonus, 20.0);
    }

    // Each row expects the pass to stop in the named stage, with a reason that contains the given
    // text. A level outside a table fails in the stage that reads that table.
    void failuresInsideTheStatStages_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("Noelle's DEF row at 91") << "10000034" << QStringList{"level=91"}
                                                << "energy recharge, HP, DEF and elemental mastery"
                                                << "ascensionDefMapping";
        QTest::newRow("Nahida's EM row at 0") << "10000073" << QStringList{"level=0"}
                                              << "energy recharge, HP, DEF and elemental mastery"
                                              << "ascensionEmMapping";
        // Hu Tao's skill level outside 1 to 15 already ends the pass at the early talent values.
        QTest::newRow("Hu Tao's skill level 16")
            << "10000046" << QStringList{"hutaoparamitapapilioOn", "skill=16"}
            << "early talent values"
            << "no level 16";
        QTest::newRow("Jean's healing row at 91")
            << "10000003" << QStringList{"level=91"} << "shields, healing and Bond of Life"
            << "ascensionHealingMapping";
        QTest::newRow("Clorinde's crit row at 91")
            << "10000098" << QStringList{"level=91"} << "crit rate and crit damage"
            << "ascensionCrMapping";
        QTest::newRow("Ganyu's crit damage row at 100")
            << "10000037" << QStringList{"level=100"} << "crit rate and crit damage"
            << "ascensionCdMapping";
    }
    // Calls buildcalc directly instead of pass() so that the expected failure logs no warning. The
    // stage must match exactly, the reason need only contain the text, and the full reason is
    // printed if that check fails.
    void failuresInsideTheStatStages() {
        QFETCH(QString, character);
        QFETCH(QStringList, settings);
        QFETCH(QString, stage);
        QFETCH(QString, reason);
        neutralBuild(character, "catalyst");
        for (const QString& setting : settings) apply(setting);
        buildcalc();
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(QString::fromStdString(lastPassStatus().stage), stage);
        QVERIFY2(QString::fromStdString(lastPassStatus().reason).contains(reason),
                 lastPassStatus().reason.c_str());
    }

    // Records and sub stats may hold any double; a sum may even overflow to infinity.
    void hugeArtifactValues() {
        // Every HP sub stat is 1e308, so the sum across the slots overflows to infinity, and
        // hpbonus comes out at the int64 limit.
        neutralBuild("10000006", "catalyst");
        for (ArtifactType slot : kArtifactTypes) subStat(slot, ArtifactAttr::hp, 1e308);
        QVERIFY(pass());
        QCOMPARE(results().hpbonus, kInt64Limit);  // the infinite sum saturates

        // With base ATK 0, an infinite percentage gives infinity × 0, which is not a number, and
        // the share is left at 0 rather than being saturated.
        neutralBuild("10000006", "catalyst", 1);  // no row at level 1: base ATK 0
        for (ArtifactType slot : kArtifactTypes) subStat(slot, ArtifactAttr::atkPercent, 1e308);
        QVERIFY(pass());
        QCOMPARE(results().baseatk, Int{0});
        QCOMPARE(results().atkbonus, 0.0);  // infinity × 0 is not a number: no share
    }
};

// Builds a main function that runs every private slot of this class without a GUI. The moc include
// below supplies the meta-object code that Q_OBJECT needs for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEngineStats)
#include "test_engine_stats.moc"
