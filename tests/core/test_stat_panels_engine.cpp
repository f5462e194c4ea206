// The panels over real engine passes on the bundled catalogue: the artifact rows' base, and the
// breakdowns of the percentage statistics adding up to the engine's totals.
#include <QtTest>
#include <cmath>

#include "artifacts/artifact_manager.h"
#include "calculator/switch_presets.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "panels/material_colors.h"
#include "support/panel_test_env.h"
#include "utils/logging.h"
#include "weapons/weapon_manager.h"

namespace {
// Adds every bar width in a section, giving 0 for none. Since each bar is twice its percentage,
// callers halve the sum before comparing it with an engine total.
double barSum(const SectionView& s) {
    double sum = 0;
    for (const StatBarView& b : s.bars) sum += b.width;
    return sum;
}
}  // namespace

class TestStatPanelsEngine : public QObject {
    Q_OBJECT

    PanelView view(PanelFn fn) { return viewOf(fn, catalogueEnv()); }

    // A build on the bundled catalogue, with the weapon's switch preset, after one pass.
    void build(const char* character, const char* weapon, int refinement = 1) {
        GlobalState& g = GlobalState::instance();
        // The character's remote data is loaded before it becomes current. The weapon and
        // refinement are also set before weaponstatcontrol and buildcalc, so the pass sees the
        // whole build.
        CharacterManager::loadFromRemote(CharacterManager::getCharacter(character));
        g.setCurrentCharacter(character);
        g.setWeaponSelect(weapon);
        g.setWeaponRef(refinement);
        weaponstatcontrol();
        buildcalc();
        QVERIFY2(lastPassStatus().ok, lastPassStatus().reason.c_str());
    }

  private slots:
    void initTestCase() {
        // The logger's output is discarded for the whole run and the sink is restored in
        // cleanupTestCase.
        logger().setSink([](std::string_view) {});
        const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
        CharacterManager::init(base);
        WeaponManager::init(base);
        ArtifactManager::init(base);
        // Waits up to 30 seconds until no weapon records are still loading, so no build runs on an
        // unfinished catalogue.
        QTRY_COMPARE_WITH_TIMEOUT(WeaponManager::pendingRecordLoads(), 0, 30000);
    }
    void cleanupTestCase() { logger().setSink({}); }
    void init() { resetProgramState(); }

    // The artifact ATK % rows take the base at refresh, the manual base ATK included; every other
    // percentage row takes the engine's base.
    void artifactRowsUseTheBuildTimeBase() {
        // The manual base ATK is switched on before build, so the pass adds its 100 to the base.
        switches().manualbasicatkOn = true;
        switches().manualbasicatk = 100;
        build("10000037", "15502");
        const Int b = results().baseatk;
        QCOMPARE(b, Int{GlobalState::instance().getCharacterBaseAtk()} +
                        GlobalState::instance().getWeaponAtk() + 100);
        const PanelView v = view(basicAttributeView);
        const StatRowView* sands = findRow(v.sections[0], "a3%(46.6)");
        QVERIFY(sands);
        // The sands row is 46.6 percent of the base taken at refresh, formatted with one decimal.
        // It must therefore include the manual 100.
        QCOMPARE(q(sands->value), q(formatNum(Num(46.6 * static_cast<double>(b) / 100), Form::d1)));
        QCOMPARE(rowValue(v.sections[0], "Basic ATK"), std::optional(QStringLiteral("100")));
    }

    // Wherever the rows repeat the engine's terms one for one, their bars add up to the total.
    void breakdownsAddUp_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<StateSetup>("setup");
        // Each case's setup runs before build, so its switches take part in the engine pass whose
        // totals are compared.
        const StateSetup nothing = [](GlobalState&, Switches&, Results&) {};
        QTest::newRow("default build") << "10000037"
                                       << "15502" << nothing;
        QTest::newRow("unfinished masterpiece")
            << "10000046"
            << "14425" << StateSetup([](GlobalState&, Switches& s, Results&) {
                   s.weapon14425dmgOn = true, s.weapon14425stack = 6,
                   s.witch2On = s.witch4On = true, s.witchstack = 2;
               });
        QTest::newRow("Xiao's burst")
            << "10000026"
            << "13505" << StateSetup([](GlobalState&, Switches& s, Results&) {
                   s.xiaobaneallevilOn = true, s.xiaodissolutioneonvalue = 30,
                   s.freedomswornbuffOn = true;
               });
        QTest::newRow("Raiden") << "10000052"
                                << "13509" << StateSetup([](GlobalState&, Switches& s, Results&) {
                                       s.tsuba4On = s.tsuba2On = true;
                                   });
        QTest::newRow("party buffs")
            << "10000042"
            << "11509" << StateSetup([](GlobalState&, Switches& s, Results&) {
                   s.mistsplitterreforged1On = s.mistsplitterreforged2On = true, s.kazuhatOn = true,
                   s.faruzanqOn = true, s.monaqOn = true, s.shenheeholdOn = s.shenheepressOn = true,
                   s.raideneOn = true, s.geo2On = true, s.keqingc6On = true;
               });
        QTest::newRow("brocade") << "10000094"
                                 << "11514" << StateSetup([](GlobalState&, Switches& s, Results&) {
                                        s.husk4On = true, s.nighttime4On = true;
                                    });
        QTest::newRow("golden blood-tide")
            << "10000089"
            << "14513" << StateSetup([](GlobalState&, Switches& s, Results&) {
                   s.furinafanfare = 200, s.marechaussee2On = true;
               });
    }
    void breakdownsAddUp() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        QFETCH(StateSetup, setup);
        setup(GlobalState::instance(), switches(), results());
        build(qPrintable(character), qPrintable(weapon));
        const Results& r = results();

        const PanelView damage = view(elementDamageView);
        // The totals follow the damage panel's section order, normal first and all damage last, so
        // totals[i] belongs to sections[i].
        const double totals[] = {r.normalatkdmgbonus, r.chargedatkdmgbonus,
                                 r.plungeatkdmgbonus, r.physicaldmgbonus,
                                 r.pyrodmgbonus,      r.hydrodmgbonus,
                                 r.cryodmgbonus,      r.electrodmgbonus,
                                 r.anemodmgbonus,     r.geodmgbonus,
                                 r.dendrodmgbonus,    r.skilldmgbonus,
                                 r.burstdmgbonus,     r.dmgbonus};
        for (std::size_t i = 0; i < std::size(totals); ++i) {
            const SectionView& s = damage.sections[i];
            // Sections without lines draw no bars, so comparing them to their totals would fail.
            // They are skipped.
            if (!s.hasLines) continue;
            // Half the bar sum must match the engine total within 1e-9, because rounding
            // differences in the bars would show here.
            QVERIFY2(std::fabs(barSum(s) / 2 - totals[i]) < 1e-9,
                     qPrintable(QStringLiteral("section %1: bars %2, total %3")
                                    .arg(i)
                                    .arg(barSum(s) / 2)
                                    .arg(totals[i])));
        }

        const PanelView crit = view(criticalPanelView);
        // The critical panel's first two sections are compared with critical rate and critical
        // damage.
        QVERIFY(std::fabs(barSum(crit.sections[0]) / 2 - r.totalcr) < 1e-9);
        QVERIFY(std::fabs(barSum(crit.sections[1]) / 2 - r.totalcd) < 1e-9);

        const PanelView basic = view(basicAttributeView);
        // Section 4 is always compared with energy recharge. Shield strength and healing are
        // checked only when their sections are visible, and healing counts outgoing and incoming
        // bonuses together.
        QVERIFY(std::fabs(barSum(basic.sections[4]) / 2 - r.totaler) < 1e-9);
        if (basic.sections[5].visible)
            QVERIFY(std::fabs(barSum(basic.sections[5]) / 2 - r.shieldstrength) < 1e-9);
        if (basic.sections[6].visible)
            QVERIFY(std::fabs(barSum(basic.sections[6]) / 2 - r.healingbonus -
                              r.incominghealingbonus) < 1e-9);
    }

    // The weapon's name follows the interface language through the catalogue.
    void weaponNamesComeFromTheCatalogue() {
        build("10000037", "14513");
        const PanelView v = view(basicAttributeView);
        // The catalogue's English name must be non-empty and must appear as a row label in the
        // first section.
        const std::string name = WeaponManager::getWeapon("14513")->getName("en");
        QVERIFY(!name.empty());
        QVERIFY(findRow(v.sections[0], name));
    }
};

QTEST_GUILESS_MAIN(TestStatPanelsEngine)
#include "test_stat_panels_engine.moc"
