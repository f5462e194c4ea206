// The build state: defaults, notification order, the engine slot, artifact slots, enemy
// resistance, active buffs and the reset that tests start from.
#include <QtTest>

#include <string>
#include <vector>

#include "calculator/buff.h"
#include "calculator/global_state.h"
#include "support/state_reset.h"
#include "utils/json.h"
#include "variables/switches.h"

namespace {
// Every test shares this one process-wide instance, so values, listeners and the engine hook carry
// over between test slots unless init and cleanup undo them.
GlobalState& gs() {
    return GlobalState::instance();
}

// Setting the three flags in this order makes the third setter's own notification run one engine
// pass. The first two only notify listeners, as engineRunsOnlyOnceAllThreeFlagsAreSet shows.
void loadAll() {
    gs().setCharacterLoaded(true);
    gs().setWeaponLoaded(true);
    gs().setArtifactLoaded(true);
}
}  // namespace

// Each test slot runs between init and cleanup. Because the state is a singleton, a test that
// registers listeners must push their ids into ids_ or they outlive the test.
class TestBuildState : public QObject {
    Q_OBJECT

    std::vector<std::string> calls_;
    // Ids of listeners a test registered. Cleanup removes them so a later test's calls_ is not
    // filled by lambdas from an earlier one.
    std::vector<GlobalState::ListenerId> ids_;

  private slots:
    // Resets first, then installs a fresh engine hook. Resetting keeps both listeners and the
    // engine, as resetRestoresDefaultsAndKeepsTheListeners shows. So each test's hook is set here
    // and records every engine pass into calls_ as "engine".
    void init() {
        resetProgramState();
        calls_.clear();
        gs().setEngine([this] { calls_.push_back("engine"); });
    }
    // Clears the engine with an empty function so no lambda capturing this test object stays
    // installed after the test.
    void cleanup() {
        for (auto id : ids_) gs().removeListener(id);
        ids_.clear();
        gs().setEngine({});
    }

    // Checks the state right after resetProgramState, which init has just called.
    void freshStateHasTheDefaults() {
        const GlobalState& s = gs();
        QCOMPARE(s.currentCharacter(), std::string("10000037"));
        QCOMPARE(s.level(), 80);
        QCOMPARE(s.natkLv(), 8);
        QCOMPARE(s.eskillLv(), 8);
        QCOMPARE(s.eburstLv(), 8);
        QCOMPARE(s.cons(), 0);
        QCOMPARE(s.weaponSelect(), std::string("15502"));
        QCOMPARE(s.weaponLv(), 80);
        QCOMPARE(s.weaponRef(), 1);
        QCOMPARE(s.artifactSetA(), std::string("blizzard"));
        QCOMPARE(s.artifactSetB(), std::string("blizzard"));
        const ArtifactAttr mains[] = {ArtifactAttr::hp, ArtifactAttr::atk, ArtifactAttr::atkPercent,
                                      ArtifactAttr::cryoDmg, ArtifactAttr::crPercent};
        for (ArtifactType slot : kArtifactTypes) {
            QVERIFY(s.getArtifactMainAttr(slot) == mains[static_cast<int>(slot)]);
            QCOMPARE(s.getArtifactStar(slot), 5);
            QCOMPARE(s.getArtifactLevel(slot), 20);
            QCOMPARE(s.getArtifactAttribute(slot).attrOnCount(), 0);
        }
        QCOMPARE(s.enemyType(), 1);
        QCOMPARE(s.enemyLevel(), 80);
        QCOMPARE(s.enemyDefence(), 0);
        // Only the listed resistance elements default to 10; diy is outside that list and reads 0.
        for (ElementType e : GlobalState::kResistanceElements)
            QCOMPARE(s.getEnemyResistance(e), 10);
        QCOMPARE(s.getEnemyResistance(ElementType::diy), 0);
        QVERIFY(s.buffs().empty());
        QCOMPARE(s.dmgScale(), 10);
        QCOMPARE(s.statScale(), 10);
        QVERIFY(!s.cnMode());
        QVERIFY(!s.characterLoaded());
        QVERIFY(!s.weaponLoaded());
        QVERIFY(!s.artifactLoaded());
        // The serialized form holds only the nine character and weapon fields, and the comparison
        // is on the exact string, so key order matters too. Artifacts, enemy, buffs and scales do
        // not appear.
        QCOMPARE(QString::fromStdString(s.toJson().dump()),
                 QStringLiteral(R"({"currentCharacter":"10000037","level":80,"natkLv":8,)"
                                R"("eskillLv":8,"eburstLv":8,"cons":0,"weaponSelect":"15502",)"
                                R"("weaponLv":80,"weaponRef":1})"));
    }

    // No flag is set when setLevel runs, so no pass follows it even though it notifies.
    void engineRunsOnlyOnceAllThreeFlagsAreSet() {
        gs().setLevel(90);
        gs().setCharacterLoaded(true);
        gs().setWeaponLoaded(true);
        QVERIFY(calls_.empty());
        gs().setArtifactLoaded(true);  // the last flag: its own notification runs a pass
        QCOMPARE(calls_.size(), std::size_t(1));
        // Once all three flags are set, any later notifying setter runs a pass, here the buff
        // flag's.
        gs().setBuffLoaded(true);
        QCOMPARE(calls_.size(), std::size_t(2));
        gs().setLoaded();  // every flag false again: no pass
        QCOMPARE(calls_.size(), std::size_t(2));
        QVERIFY(!gs().characterLoaded());
    }

    void everySetterNotifiesEvenWithAnUnchangedValue() {
        loadAll();
        // loadAll already produced one engine entry, which would make the count nine.
        calls_.clear();
        const GlobalState::Int level = gs().level();
        gs().setLevel(level);
        gs().setWeaponSelect(gs().weaponSelect());
        gs().setEnemyType(gs().enemyType());
        gs().setCnMode(false);
        gs().updateBuff();
        gs().setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::cdPercent, -1.0);
        gs().setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::cdPercent, false);
        gs().resetArtifactAttr(ArtifactType::sands);
        QCOMPARE(calls_.size(), std::size_t(8));
    }

    // Before loadAll the flags are unset, so setDmgScale reaches only the two listeners. After it,
    // the engine comes first, then the listeners in the order they were added.
    void engineRunsBeforeTheOtherListenersInRegistrationOrder() {
        ids_.push_back(gs().addListener([this] { calls_.push_back("first"); }));
        ids_.push_back(gs().addListener([this] { calls_.push_back("second"); }));
        gs().setDmgScale(12);
        QCOMPARE(calls_, (std::vector<std::string>{"first", "second"}));
        calls_.clear();
        loadAll();
        // loadAll left three pairs of listener entries and one engine entry.
        calls_.clear();
        gs().setStatScale(12);
        QCOMPARE(calls_, (std::vector<std::string>{"engine", "first", "second"}));
    }

    // self is assigned after addListener returns. The lambda reads it only when notified, so by
    // then it holds the real id. Removing itself mid-round does not skip "after" in that round,
    // and only "after" runs in the second. This listener is not pushed into ids_ because it
    // removes itself.
    void listenersMayUnregisterWhileNotified() {
        GlobalState::ListenerId self = 0;
        self = gs().addListener([this, &self] {
            calls_.push_back("once");
            gs().removeListener(self);
        });
        ids_.push_back(gs().addListener([this] { calls_.push_back("after"); }));
        gs().updateBuff();
        gs().updateBuff();
        QCOMPARE(calls_, (std::vector<std::string>{"once", "after", "after"}));
    }

    // The listener added during the first round is not called in that round; from the second round
    // on it runs after the adder. The added flag stops a new listener being added every round, and
    // both ids go into ids_ for cleanup.
    void listenersRegisteredWhileNotifiedRunFromTheNextRound() {
        bool added = false;
        ids_.push_back(gs().addListener([this, &added] {
            calls_.push_back("adder");
            if (added) return;
            added = true;
            ids_.push_back(gs().addListener([this] { calls_.push_back("new"); }));
        }));
        gs().updateBuff();
        QCOMPARE(calls_, std::vector<std::string>{"adder"});
        gs().updateBuff();
        QCOMPARE(calls_, (std::vector<std::string>{"adder", "adder", "new"}));
    }

    // Changes one setting of each kind, then checks that reset restores them while the registered
    // listener survives.
    void resetRestoresDefaultsAndKeepsTheListeners() {
        ids_.push_back(gs().addListener([this] { calls_.push_back("screen"); }));
        loadAll();
        gs().setLevel(90);
        gs().setWeaponSelect("11511");
        gs().setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::atk, true);
        gs().setEnemyResistance(ElementType::fire, -30);
        gs().addBuff(Buff("40001"));
        calls_.clear();

        resetProgramState();
        QCOMPARE(gs().level(), 80);
        QCOMPARE(gs().weaponSelect(), std::string("15502"));
        QVERIFY(!gs().getArtifactAttribute(ArtifactType::flower).isAttrOn(ArtifactAttr::atk));
        QCOMPARE(gs().getEnemyResistance(ElementType::fire), 10);
        QVERIFY(gs().buffs().empty());
        QVERIFY(!gs().artifactLoaded());

        loadAll();
        // Reset cleared the flags, so the first two setters in loadAll reach only the listener.
        // The third runs the engine and then the listener.
        QCOMPARE(calls_, (std::vector<std::string>{"screen", "screen", "engine", "screen"}));
    }

    // Changing the character also writes the switches copy, so code reading either one sees the
    // same id.
    void characterChangeWritesBothCopies() {
        gs().setCurrentCharacter("10000023");
        QCOMPARE(switches().currentcharacter, std::string("10000023"));
        QCOMPARE(gs().currentCharacter(), std::string("10000023"));
    }

    void subStatValuesAndSwitches() {
        const ArtifactType plume = ArtifactType::plume;
        gs().setArtifactAttrValue(plume, ArtifactAttr::crPercent, 3.9);
        gs().setArtifactAttrValue(plume, ArtifactAttr::crPercent, -1.0);          // ignored
        gs().setArtifactAttrValue(plume, ArtifactAttr::crPercent, std::nan(""));  // ignored
        QCOMPARE(gs().getArtifactAttribute(plume).getAttrValue(ArtifactAttr::crPercent, true), 3.9);
        // A value stored while its switch is off counts 0.
        QCOMPARE(gs().getSumArtifactAttrValue(ArtifactAttr::crPercent), 0.0);
        gs().setArtifactAttrOn(plume, ArtifactAttr::crPercent, true);
        gs().setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::crPercent, true);
        gs().setArtifactAttrValue(ArtifactType::sands, ArtifactAttr::crPercent, 2.5);
        gs().setArtifactAttrValue(ArtifactType::goblet, ArtifactAttr::crPercent, 7.0);  // off
        // Only switched-on values count: plume 3.9 plus sands 2.5 gives 6.4, and goblet's 7.0 is
        // left out because its switch is off. QCOMPARE on doubles is fuzzy, so the floating-point
        // sum still matches.
        QCOMPARE(gs().getSumArtifactAttrValue(ArtifactAttr::crPercent), 6.4);
        // The sum scaled by the base: 6.4 times 100 gives 640.
        QCOMPARE(gs().getSumArtifactAttrValueByBase(ArtifactAttr::crPercent, 100.0), 640.0);
        // Switching off keeps the stored value.
        gs().setArtifactAttrOn(plume, ArtifactAttr::crPercent, false);
        QCOMPARE(gs().getArtifactAttribute(plume).getAttrValue(ArtifactAttr::crPercent, true), 3.9);
    }

    // Uses the default 5★ level-20 pieces, so the sands' value equals artifactMainStatValue for
    // those numbers.
    void mainStatSumsFollowEachSlotsMainStat() {
        // Only the sands has ATK% as its main stat; the sum over the slots is its value alone.
        const double sands = artifactMainStatValue(ArtifactAttr::atkPercent, 5, 20);
        QVERIFY(sands > 0);
        QCOMPARE(gs().getSumMainArtifactAttrValue(ArtifactAttr::atkPercent), sands);
        QCOMPARE(gs().getMainArtifactAttrValue(ArtifactType::flower, ArtifactAttr::atkPercent),
                 0.0);
        // With the goblet's main stat switched to ATK%, two slots carry it, and cryoDmg no longer
        // appears on any slot.
        gs().setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::atkPercent);
        QCOMPARE(gs().getSumMainArtifactAttrValue(ArtifactAttr::atkPercent), 2 * sands);
        QCOMPARE(gs().getSumMainArtifactAttrValue(ArtifactAttr::cryoDmg), 0.0);
    }

    // Reset clears the switch and value of a sub-stat such as em. It leaves pyroDmg, the level and
    // the main stat as they were.
    void resetArtifactAttrLeavesMainOnlyKindsAlone() {
        const ArtifactType goblet = ArtifactType::goblet;
        gs().setArtifactAttrOn(goblet, ArtifactAttr::em, true);
        gs().setArtifactAttrValue(goblet, ArtifactAttr::em, 40.0);
        gs().setArtifactAttrOn(goblet, ArtifactAttr::pyroDmg, true);
        gs().setArtifactAttrValue(goblet, ArtifactAttr::pyroDmg, 5.0);
        gs().setArtifactLevel(goblet, 16);
        gs().resetArtifactAttr(goblet);
        const ArtifactAttribute& g = gs().getArtifactAttribute(goblet);
        QVERIFY(!g.isAttrOn(ArtifactAttr::em));
        QCOMPARE(g.getAttrValue(ArtifactAttr::em, true), 0.0);
        QVERIFY(g.isAttrOn(ArtifactAttr::pyroDmg));
        QCOMPARE(g.getAttrValue(ArtifactAttr::pyroDmg), 5.0);
        QCOMPARE(g.level, 16);
        QVERIFY(g.mainAttr == ArtifactAttr::cryoDmg);
    }

    // Even with every flag set, this setter runs no engine pass and notifies no listener. A
    // resistance change alone therefore starts no calculation.
    void enemyResistanceIsStoredWithoutNotifying() {
        loadAll();
        calls_.clear();
        gs().setEnemyResistance(ElementType::ice, -65);
        QVERIFY(calls_.empty());
        QCOMPARE(gs().getEnemyResistance(ElementType::ice), -65);
    }

    // Buffs match by id alone: the second add with the same id adds nothing, and the probe counts
    // as present. Removing an unknown id changes nothing. No load flag is set, so the four entries
    // are all "screen" and none is "engine".
    void activeBuffsCompareById() {
        ids_.push_back(gs().addListener([this] { calls_.push_back("screen"); }));
        Buff pooled("40001");
        pooled.belongTo = "10000037";
        gs().addBuff(pooled);
        Buff probe("40001");  // other fields differ
        gs().addBuff(probe);
        QCOMPARE(gs().buffs().size(), std::size_t(1));
        QVERIFY(gs().hasBuff(probe));
        QVERIFY(gs().hasBuffById("40001"));
        gs().removeBuff(Buff("other"));
        QCOMPARE(gs().buffs().size(), std::size_t(1));
        gs().removeBuff(probe);
        QVERIFY(!gs().hasBuffById("40001"));
        QCOMPARE(calls_.size(), std::size_t(4));  // each call notified
    }
};

// Runs the tests with a non-GUI core application, which the event-driven code in these tests
// needs.
QTEST_GUILESS_MAIN(TestBuildState)
#include "test_build_state.moc"
