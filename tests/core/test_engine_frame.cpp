// The engine pass as the build state runs it: nothing before the catalogue is loaded, the engine
// slot ahead of every other listener, the steps before the statistics (early talent values,
// any-buff flag, DEF reduction), and a failed lookup: where the pass stops, what it leaves, its
// status and log line, and the recovery of the next valid pass.
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "calculator/global_state.h"
#include "engine/buildcalc.h"
#include "engine/pass_context.h"
#include "support/engine_catalogue.h"
#include "support/state_reset.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"
#include "utils/logging.h"
#include "variables/results.h"
#include "variables/switches.h"

// Counts the allocations of this executable, so a test can show that a pass makes none.
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

GlobalState& gs() {
    return GlobalState::instance();
}

void loadFlags() {
    gs().setCharacterLoaded(true);
    gs().setWeaponLoaded(true);
    gs().setArtifactLoaded(true);
}

bool& switchNamed(const QString& name) {
    const SwitchInfo* info = findSwitch(name.toStdString());
    if (!info) qFatal("no switch %s", qPrintable(name));
    return switches().*std::get<bool Switches::*>(info->member);
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// clang-format off
constexpr const char* kAnyBuffSwitches[] = {
    "vsetOn", "pyro2On", "hydro2On", "tena4pOn", "nob4pOn", "cryo2On", "geo2On", "dendro2On",
    "dendro2p1On", "dendro2p2On", "deepwood4On", "zhonglieOn", "dragonslayerOn",
    "nahidaconstellation2On1", "nahidaconstellation2On2", "bennetqOn", "bennetc1On", "kujoeOn",
    "kujouc6On", "kazuhatOn", "monaqOn", "allthingsareoftheearthOn", "raideneOn", "goroue1On",
    "goroue3On", "goroutalentOn", "gorouc6On", "yunjinqOn", "yunjinc2On", "shenheepressOn",
    "shenheeholdOn", "shenheqOn", "faruzanqOn", "faruzantalentOn", "faruzanc6On", "mikasOn",
    "mikac6On", "elegyfortheendbuffOn", "freedomswornbuffOn", "manualatkOn", "manualCRpercentOn",
    "manualatkpercentOn", "manualCDpercentOn", "manualEMOn", "manualDMGpercentOn",
    "manualresdebuffOn", "manualbasicatkOn", "manualhppercentOn", "manualdefpercentOn",
    "manualERpercentOn",
    // Not in the engine's own list of 50, but the damage card shows its chip: without it the
    // card would say "No buffs have been selected" under the Superconduct chip.
    "superconductOn"};
// clang-format on

}  // namespace

class TestEngineFrame : public QObject {
    Q_OBJECT

    std::vector<GlobalState::ListenerId> listeners_;
    QStringList logLines_;

    void listen(GlobalState::Listener fn) { listeners_.push_back(gs().addListener(std::move(fn))); }

  private slots:
    void initTestCase() { QVERIFY(loadEngineCatalogue()); }
    void init() {
        resetProgramState();
        installEngine();
        logLines_.clear();
        logger().setSink([this](std::string_view line) { logLines_ << q(std::string(line)); });
    }
    void cleanup() {
        for (auto id : listeners_) gs().removeListener(id);
        listeners_.clear();
        gs().setEngine({});
        logger().setSink({});
    }

    void noPassBeforeTheCatalogueIsLoaded() {
        const std::uint64_t passes = lastPassStatus().passes;
        gs().setLevel(90);
        gs().setEburstLv(10);
        gs().setCharacterLoaded(true);
        gs().setWeaponLoaded(true);
        QCOMPARE(lastPassStatus().passes, passes);
        QCOMPARE(results().charcr, 5.0);
        QCOMPARE(results().charcd, 50.0);
        QCOMPARE(results().lifebondpercent, -1.0);
        QCOMPARE(results().totalatk, 0.0);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 0.0);

        gs().setLevel(80);
        gs().setArtifactLoaded(true);  // the last flag: its own notification runs the first pass
        QCOMPARE(lastPassStatus().passes, passes + 1);
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 72.0);  // burst level 10
        QCOMPARE(results().totalatk, 1900.0);  // the fixture Ganyu, see the stats tests
        QCOMPARE(results().charcd, 78.8);
        QCOMPARE(results().lifebondpercent, 0.0);  // Ganyu's default replaces the marker
    }

    void engineSlotRunsBeforeEveryListener() {
        std::vector<double> seen;
        listen([&] { seen.push_back(results().totalatk); });
        gs().setLevel(80);  // not loaded: the listener runs, the engine does not
        QCOMPARE(seen, std::vector<double>{0.0});
        loadFlags();
        seen.clear();
        gs().setLevel(80);
        QCOMPARE(seen, std::vector<double>{1900.0});  // the pass had already run
        gs().setEngine({});  // without the engine the listener sees the old figures
        gs().setWeaponSelect("bow");
        QCOMPARE(seen.back(), 1900.0);
        installEngine();
        gs().updateBuff();
        QCOMPARE(seen.back(), 300 + 311 + 139.0);  // custom bow: no weapon ATK, 46.6 % of 300
    }

    void anyBuffFlag_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no switch") << "10000037"
                                   << "" << false;
        for (const char* name : kAnyBuffSwitches) QTest::newRow(name) << "10000037" << name << true;
        QTest::newRow("Baizhu's own buff, Ayaka") << "10000002"
                                                  << "allthingsareoftheearthOn" << true;
        QTest::newRow("Baizhu's own buff, Baizhu") << "10000082"
                                                   << "allthingsareoftheearthOn" << false;
        QTest::newRow("Raiden's skill, Ayaka") << "10000002"
                                               << "raideneOn" << true;
        QTest::newRow("Raiden's skill, Raiden") << "10000052"
                                                << "raideneOn" << false;
        // Own weapon, set and talent switches are not party buffs.
        QTest::newRow("own set") << "10000037"
                                 << "tenacity2On" << false;
        QTest::newRow("own talent") << "10000037"
                                    << "ganyuundividedheartOn" << false;
        QTest::newRow("own weapon") << "10000037"
                                    << "skywardharpOn" << false;
    }
    void anyBuffFlag() {
        QFETCH(QString, character);
        QFETCH(QString, switchName);
        QFETCH(bool, expected);
        gs().setCurrentCharacter(character.toStdString());
        if (!switchName.isEmpty()) switchNamed(switchName) = true;
        buildcalc();
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(results().anybuffselected, expected);
    }

    void defReduction_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("ayakac4");
        QTest::addColumn<bool>("nahidac2");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("Ayaka, both") << "10000002" << true << true << qint64(70);
        QTest::newRow("Ganyu, both") << "10000037" << true << true << qint64(40);
        QTest::newRow("Ayaka, c4 only") << "10000002" << true << false << qint64(40);
        QTest::newRow("Ayaka, none") << "10000002" << false << false << qint64(10);
    }
    void defReduction() {
        QFETCH(QString, character);
        QFETCH(bool, ayakac4);
        QFETCH(bool, nahidac2);
        QFETCH(qint64, expected);
        gs().setCurrentCharacter(character.toStdString());
        gs().setEnemyDefence(10);
        switches().ayakac4On = ayakac4;
        switches().nahidaconstellation2On1 = nahidac2;
        buildcalc();
        QCOMPARE(results().defreduction, expected);
    }

    void burstLevelReachesAtkInTheSamePass() {
        loadFlags();
        gs().setWeaponSelect("claymore");
        gs().setCurrentCharacter("10000034");  // Noelle, level 80: DEF 800 + 22.5 % = 980
        switches().noellesweepingtimeOn = true;
        switches().noellesweepingtimedefOn = false;
        gs().setEburstLv(8);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 64.0);
        QCOMPARE(results().totaldef, 980.0);
        const double artifacts = 311 + 93;  // flat ATK main stat, 46.6 % of 200 truncated
        QCOMPARE(results().atkbonus, artifacts + 64 * 980.0 / 100);
        gs().setEburstLv(9);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 68.0);
        QCOMPARE(results().atkbonus, artifacts + 68 * 980.0 / 100);
        switches().noellesweepingtimedefOn = true;
        gs().updateBuff();
        QCOMPARE(results().atkbonus, artifacts + (68 + 50) * 980.0 / 100);
    }

    void failedLookupEndsThePassWhereItStands() {
        loadFlags();
        gs().setWeaponSelect("sword");
        gs().setCurrentCharacter("10000070");  // Nilou has an HP ascension row
        gs().setLevel(80);
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(results().charer, 120.0);
        const double totalhp = results().totalhp;
        const double totalatk = results().totalatk;
        const double totalcr = results().totalcr;
        QCOMPARE(totalhp, 10000 + 2160 + 4780.0);  // base, 21.6 % ascension, flower

        int laterListener = 0;
        listen([&] { ++laterListener; });
        Json record = exportdata();
        record["level"] = 85;  // a record carries any level from 1 to 90 through unchanged
        QVERIFY(applyBuildRecord(record).ok);
        QVERIFY(laterListener > 0);
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(q(lastPassStatus().stage),
                 QString("energy recharge, HP, DEF and elemental mastery"));
        QVERIFY(q(lastPassStatus().reason).contains("ascensionHpMapping"));
        QVERIFY(q(lastPassStatus().reason).contains("85"));
        QCOMPARE(results().charer, 100.0);  // written before the failure: new
        QCOMPARE(results().charbasehp, Int{0});
        QCOMPARE(results().totalhp, totalhp);  // not reached: as the last pass left them
        QCOMPARE(results().totalatk, totalatk);
        QCOMPARE(results().totalcr, totalcr);
        // Every field of the record ran a pass that failed the same way: one log line.
        QCOMPARE(logLines_.filter("ascensionHpMapping").size(), 1);

        const int before = laterListener;
        gs().updateBuff();
        QCOMPARE(laterListener, before + 1);
        QCOMPARE(logLines_.filter("ascensionHpMapping").size(), 1);

        record["level"] = 40;
        QVERIFY(applyBuildRecord(record).ok);
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(q(lastPassStatus().stage), QString());
        QCOMPARE(results().totalhp, 60000.0 + 4780);
        QCOMPARE(results().charer, 100.0);
    }

    void talentLevelOutsideTheTableFailsFirst() {
        loadFlags();
        gs().setCurrentCharacter("10000034");
        gs().setWeaponSelect("claymore");
        const double totalatk = results().totalatk;
        gs().setEburstLv(16);
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(q(lastPassStatus().stage), QString("early talent values"));
        gs().setLevel(1);  // would change every statistic, but the pass stops first
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(results().totalatk, totalatk);
        gs().setEburstLv(15);
        QVERIFY(lastPassStatus().ok);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 95.0);
        // Level 1 has no row in the fixture: only the flat ATK main stat is left.
        QCOMPARE(results().totalatk, 311.0);
    }

    void unknownCharacterStopsAtTheRecords() {
        loadFlags();
        const double totalatk = results().totalatk;
        gs().setEburstLv(1);
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 40.0);
        gs().setCurrentCharacter("10009999");
        gs().setEburstLv(2);
        QVERIFY(!lastPassStatus().ok);
        QCOMPARE(q(lastPassStatus().stage), QString("records"));
        QCOMPARE(results().noellesweepingtimeatkbonusratio, 43.0);  // step 1 ran
        QCOMPARE(results().totalatk, totalatk);
    }

    void passAllocatesNothing_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");
        QTest::newRow("default build") << "10000037"
                                       << "15502";
        QTest::newRow("custom character and weapon") << "diy"
                                                     << "sword";
    }
    void passAllocatesNothing() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        gs().setCurrentCharacter(character.toStdString());
        gs().setWeaponSelect(weapon.toStdString());
        buildcalc();  // the first pass may build the lookup tables it keeps
        QVERIFY(lastPassStatus().ok);
        const long before = gAllocations;
        buildcalc();
        QCOMPARE(gAllocations - before, 0L);
        QVERIFY(lastPassStatus().ok);
    }

    void idsAsNumbers_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("character") << "10000037" << qint64(10000037);
        QTest::newRow("weapon") << "15502" << qint64(15502);
        QTest::newRow("custom character") << "diy" << qint64(0);
        QTest::newRow("custom weapon") << "sword" << qint64(0);
        QTest::newRow("traveller") << "10000005-hydro" << qint64(0);
        QTest::newRow("leading zero") << "010000037" << qint64(0);
        QTest::newRow("sign") << "+10000037" << qint64(0);
        QTest::newRow("negative") << "-1" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("too long") << "1000000000000000000000" << qint64(0);
    }
    void idsAsNumbers() {
        QFETCH(QString, id);
        QFETCH(qint64, expected);
        QCOMPARE(numericId(id.toStdString()), expected);
    }
};

QTEST_GUILESS_MAIN(TestEngineFrame)
#include "test_engine_frame.moc"
