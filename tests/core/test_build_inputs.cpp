// The operations behind the build inputs: the weapon choice lists, equipping a weapon and
// choosing a set (preset and engine runs, in order), and the sub-stat edits and summary.
#include <QtTest>

#include "calculator/build_inputs.h"
#include "calculator/sub_stat_inputs.h"
#include "support/state_reset.h"
#include "utils/number_text.h"
#include "weapons/weapon_choices.h"

namespace {
using A = ArtifactAttr;
using T = ArtifactType;

// Builds owned strings from the views so entries can be indexed and passed to
// QString::fromStdString; an empty input gives an empty vector.
std::vector<std::string> strings(const std::vector<std::string_view>& v) {
    return {v.begin(), v.end()};
}
}  // namespace

// Installs a counting engine and listener on the GlobalState singleton once for the suite, and
// resets program state before every test so each one starts from defaults with all counters at
// zero.
class TestBuildInputs : public QObject {
    Q_OBJECT
    int engineRuns_ = 0;
    // Counts listener notifications, so tests can check that an edit which changes nothing also
    // stays silent.
    int notifications_ = 0;
    // Lets a test check ordering: with a preset that flips the switch, the first entry holds the
    // old value and the second holds the new one.
    std::vector<bool> amosAtEngine_;  // amos1On as each engine run saw it
    // Kept so cleanupTestCase can remove the listener, whose lambda captures this object.
    GlobalState::ListenerId listener_ = 0;

  private slots:
    // Runs once before all tests. Each engine run bumps the counter and records amos1On as it
    // stands at that moment, which is how the equipping test sees whether the preset ran before or
    // after each run.
    void initTestCase() {
        GlobalState& gs = GlobalState::instance();
        gs.setEngine([this] {
            ++engineRuns_;
            amosAtEngine_.push_back(switches().amos1On);
        });
        listener_ = gs.addListener([this] { ++notifications_; });
    }
    // Clears the engine and removes the listener so neither is left pointing at this object once
    // the suite ends.
    void cleanupTestCase() {
        GlobalState::instance().setEngine({});
        GlobalState::instance().removeListener(listener_);
    }
    // Runs before every test function and data row. The three loaded flags are set before the
    // counters are zeroed, so anything those setters trigger is not counted against the test.
    void init() {
        resetProgramState();
        GlobalState& gs = GlobalState::instance();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);
        engineRuns_ = 0;
        notifications_ = 0;
        amosAtEngine_.clear();
    }

    // Each row gives a kind's list length and some probes. Each list ends with the kind's custom
    // weapon: for example, bow has 17 entries, with "bow" at index 16.
    void weaponLists_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("probes");  // "index=id"
        QTest::newRow("bow") << "bow" << 17
                             << QStringList{"0=15502", "1=15501", "15=15512", "16=bow"};
        QTest::newRow("sword") << "sword" << 20 << QStringList{"0=11515", "18=11302", "19=sword"};
        QTest::newRow("claymore") << "claymore" << 12 << QStringList{"0=12512", "11=claymore"};
        QTest::newRow("pole") << "pole" << 16 << QStringList{"3=13415", "15=pole"};
        QTest::newRow("catalyst") << "catalyst" << 19
                                  << QStringList{"0=14509", "17=14425", "18=catalyst"};
        // bow, sword, claymore, pole, catalyst, each with its custom weapon last
        QTest::newRow("custom character")
            << "diy" << 84
            << QStringList{"0=15502",     "16=bow",   "17=11515", "36=sword", "37=12512",
                           "48=claymore", "49=13512", "64=pole",  "65=14509", "83=catalyst"};
        // Only the exact kind texts are recognised, so "polearm" yields an empty list, as does
        // empty text.
        QTest::newRow("other text") << "polearm" << 0 << QStringList{};
        QTest::newRow("empty") << "" << 0 << QStringList{};
    }
    // Each probe is split at '=' into an index and an expected id. list.at throws on an index past
    // the end, so a short list fails the test instead of reading out of bounds.
    void weaponLists() {
        QFETCH(QString, kind);
        QFETCH(QStringList, probes);
        const auto list = strings(weaponChoices(kind.toStdString()));
        QTEST(int(list.size()), "count");
        for (const QString& probe : probes) {
            const auto parts = probe.split('=');
            QCOMPARE(QString::fromStdString(list.at(parts[0].toUInt())), parts[1]);
        }
    }

    // The engine runs once on the notification, still with the old switches, then once more
    // after the preset.
    void equippingRunsThePresetBetweenTwoEngineRuns_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("amos");
        // Each row expects a specific amos1On after equipping. The test starts the switch at the
        // opposite value, so a pass proves the preset changed it.
        QTest::newRow("Skyward Harp turns Amos off") << "15501" << false;
        QTest::newRow("Amos again") << "15502" << true;
        QTest::newRow("custom bow") << "bow" << false;
    }
    // Level 70 and refinement 3 are set before the counters are cleared, and are checked again at
    // the end to show that equipping keeps them. Trace for "15501": the switch starts true, the
    // first engine run sees true, the preset turns it off, and the second run sees false, giving
    // {true, false}.
    void equippingRunsThePresetBetweenTwoEngineRuns() {
        QFETCH(QString, id);
        QFETCH(bool, amos);
        switches().amos1On = !amos;
        GlobalState::instance().setWeaponLv(70);
        GlobalState::instance().setWeaponRef(3);
        engineRuns_ = notifications_ = 0;
        amosAtEngine_.clear();

        equipWeapon(id.toStdString());
        const GlobalState& gs = GlobalState::instance();
        QCOMPARE(QString::fromStdString(gs.weaponSelect()), id);
        QCOMPARE(switches().amos1On, amos);
        QCOMPARE(switches().skywardharpOn, id == "15501");
        // Two engine runs but only one notification: the second run follows the preset without a
        // new listener call.
        QCOMPARE(engineRuns_, 2);
        QCOMPARE(notifications_, 1);
        QCOMPARE(amosAtEngine_, (std::vector<bool>{!amos, amos}));
        QCOMPARE(gs.weaponLv(), 70);
        QCOMPARE(gs.weaponRef(), 3);
    }

    // Each set choice costs two engine runs and one notification, so two choices give 4 runs and 2
    // notifications. The same set on both sides turns on both its 2 and 4 flags; moving side B to
    // another set drops the 4 flag and leaves each set's 2 flag on.
    void setsAlikeTurnOnBothBonuses() {
        chooseArtifactSet(SetSide::A, "gladiator");
        QCOMPARE(engineRuns_, 2);
        QVERIFY(switches().gladiator2On && !switches().gladiator4On);
        chooseArtifactSet(SetSide::B, "gladiator");
        QCOMPARE(engineRuns_, 4);
        QCOMPARE(notifications_, 2);
        QVERIFY(switches().gladiator2On && switches().gladiator4On);
        QVERIFY(!switches().blizzard2On);

        chooseArtifactSet(SetSide::B, "witch");
        const GlobalState& gs = GlobalState::instance();
        QCOMPARE(gs.artifactSetA(), std::string("gladiator"));
        QCOMPARE(gs.artifactSetB(), std::string("witch"));
        QVERIFY(switches().gladiator2On && !switches().gladiator4On);
        QVERIFY(switches().witch2On && !switches().witch4On);
    }

    // The order is fixed: six percent or rate kinds including em and erPercent, then the flat hp,
    // atk and def.
    void subStatKindsAreTheTenInOrder() {
        const auto kinds = subStatKinds();
        const std::vector<A> expected{A::atkPercent, A::hpPercent, A::defPercent, A::crPercent,
                                      A::cdPercent,  A::em,        A::erPercent,  A::hp,
                                      A::atk,        A::def};
        QCOMPARE(std::vector<A>(kinds.begin(), kinds.end()), expected);
    }

    // Each row: the kind on or off with a stored value, one action, then the stored value
    // (its text) and whether the build state notified.
    void subStatEdits_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("action");  // "up", "down", "up3", "set:<x>"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("stillOn");
        QTest::addColumn<bool>("notified");
        // The enumerators go into int columns, and subStatEdits converts them back with A(kind).
        const int atkP = int(A::atkPercent), hp = int(A::hp), em = int(A::em),
                  cr = int(A::crPercent);
        // A percent kind moves by 0.1 per step. 34.8 is the ceiling for atkPercent, so stepping up
        // from it stores the same value and does not notify.
        QTest::newRow("34.7 up") << atkP << true << 34.7 << "up"
                                 << "34.8" << true << true;
        QTest::newRow("34.8 (the maximum) up stays") << atkP << true << 34.8 << "up"
                                                     << "34.8" << true << false;
        // A slider value is stored at one decimal: 5.8312 becomes 5.8.
        QTest::newRow("slider 5.8312") << cr << true << 0.0 << "set:5.8312"
                                       << "5.8" << true << true;
        QTest::newRow("three steps from 0") << atkP << true << 0.0 << "up3"
                                            << "0.3" << true << true;
        // em at 0.5 stepped down keeps 0.5, yet the edit still notifies.
        QTest::newRow("flat 0.5 down keeps 0.5") << em << true << 0.5 << "down"
                                                 << "0.5" << true << true;
        // Stepping up an unticked kind starts from zero, so 5.8 becomes 0.1 rather than 5.9, and
        // the kind stays unticked. Stepping it down leaves the value alone and stays silent.
        QTest::newRow("unticked 5.8 up stores one step") << atkP << false << 5.8 << "up"
                                                         << "0.1" << false << true;
        QTest::newRow("unticked down does nothing") << atkP << false << 5.8 << "down"
                                                    << "5.8" << false << false;
        QTest::newRow("on at 0 down does nothing") << atkP << true << 0.0 << "down"
                                                   << "0.0" << true << false;
        // A flat kind steps by whole units: 299 becomes 300.0.
        QTest::newRow("flat up") << hp << true << 299.0 << "up"
                                 << "300.0" << true << true;
        QTest::newRow("HP slider at its end") << hp << true << 0.0 << "set:1794"
                                              << "1794.0" << true << true;
        QTest::newRow("percent down") << cr << true << 3.9 << "down"
                                      << "3.8" << true << true;
        // Stepping down never goes below zero: 0.06 ends at 0.0.
        QTest::newRow("small value down rounds to 0") << cr << true << 0.06 << "down"
                                                      << "0.0" << true << true;
    }
    // Start value and tick are written straight through GlobalState before the notification count
    // is cleared, so only the edit under test is counted. action.mid(4) strips the "set:" prefix.
    // getAttrValue(k, true) reads the stored value even for an unticked kind, which is why the
    // unticked rows can show 5.8.
    void subStatEdits() {
        QFETCH(int, kind);
        QFETCH(bool, on);
        QFETCH(double, start);
        QFETCH(QString, action);
        const A k = A(kind);
        GlobalState& gs = GlobalState::instance();
        gs.setArtifactAttrValue(T::sands, k, start);
        gs.setArtifactAttrOn(T::sands, k, on);
        notifications_ = 0;

        if (action == "up")
            stepSubStatUp(T::sands, k);
        else if (action == "down")
            stepSubStatDown(T::sands, k);
        else if (action == "up3")
            for (int i = 0; i < 3; ++i) stepSubStatUp(T::sands, k);
        else
            setSubStatValue(T::sands, k, action.mid(4).toDouble());

        const ArtifactAttribute& record = gs.getArtifactAttribute(T::sands);
        QTEST(QString::fromStdString(numtext::shortest(record.getAttrValue(k, true))), "stored");
        QTEST(record.isAttrOn(k), "stillOn");
        QTEST(notifications_ > 0, "notified");
    }

    // Four ticked sub-stats is the limit. A fifth tick returns false, leaves the kind off and
    // sends no notification. Once one kind is unticked, a new one can be ticked.
    void atMostFourSubStatsOn() {
        GlobalState& gs = GlobalState::instance();
        for (A k : {A::atkPercent, A::crPercent, A::cdPercent, A::em})
            QVERIFY(setSubStatOn(T::goblet, k, true));
        notifications_ = 0;
        QVERIFY(!setSubStatOn(T::goblet, A::hp, true));
        QVERIFY(!gs.getArtifactAttribute(T::goblet).isAttrOn(A::hp));
        QCOMPARE(notifications_, 0);
        // The goblet's main stat (a damage bonus) never counts, even when switched on.
        gs.setArtifactAttrOn(T::goblet, A::cryoDmg, true);
        // attrOnCount stays at 4 although cryoDmg was switched on as well.
        QCOMPARE(gs.getArtifactAttribute(T::goblet).attrOnCount(), 4);

        QVERIFY(setSubStatOn(T::goblet, A::em, false));
        QVERIFY(setSubStatOn(T::goblet, A::hp, true));
        QVERIFY(gs.getArtifactAttribute(T::goblet).isAttrOn(A::hp));
    }

    // Setting the state directly can leave five kinds ticked. setSubStatOn still refuses new ticks
    // while four or more are on: after em is unticked four remain, so def is refused; after
    // erPercent is unticked three remain, and def is accepted. Unticking always succeeds.
    void aPastedFifthBlocksTicksUntilFewerThanFour() {
        GlobalState& gs = GlobalState::instance();
        for (A k : {A::atkPercent, A::crPercent, A::cdPercent, A::em, A::erPercent})
            gs.setArtifactAttrOn(T::flower, k, true);
        QVERIFY(!setSubStatOn(T::flower, A::def, true));
        QVERIFY(setSubStatOn(T::flower, A::em, false));
        QVERIFY(!setSubStatOn(T::flower, A::def, true));  // still four
        QVERIFY(setSubStatOn(T::flower, A::erPercent, false));
        QVERIFY(setSubStatOn(T::flower, A::def, true));
    }

    // The value is set before the kind is ticked. While it is unticked, getAttrValue without the
    // second argument reads 0.0, but the stored 21.8 survives and returns when the kind is ticked
    // again.
    void untickingKeepsTheValue() {
        setSubStatValue(T::circlet, A::cdPercent, 21.8);
        QVERIFY(setSubStatOn(T::circlet, A::cdPercent, true));
        QVERIFY(setSubStatOn(T::circlet, A::cdPercent, false));
        const ArtifactAttribute& record = GlobalState::instance().getArtifactAttribute(T::circlet);
        QCOMPARE(record.getAttrValue(A::cdPercent), 0.0);
        QVERIFY(setSubStatOn(T::circlet, A::cdPercent, true));
        QCOMPARE(record.getAttrValue(A::cdPercent), 21.8);
    }

    // In the enumeration's order whatever the order of switching on; main-only kinds never.
    void summaryLines() {
        const ArtifactAttribute& record = GlobalState::instance().getArtifactAttribute(T::plume);
        QVERIFY(subStatSummary(record).empty());
        GlobalState& gs = GlobalState::instance();
        // hpPercent gets a value but no tick, so it stays out of the summary. atkPercent is ticked
        // with no value, so it shows 0.0. pyroDmg is switched on but never listed.
        gs.setArtifactAttrValue(T::plume, A::def, 16);
        gs.setArtifactAttrValue(T::plume, A::crPercent, 3.9);
        gs.setArtifactAttrValue(T::plume, A::hpPercent, 5.8);
        for (A k : {A::def, A::crPercent, A::atkPercent}) gs.setArtifactAttrOn(T::plume, k, true);
        gs.setArtifactAttrOn(T::plume, A::pyroDmg, true);
        QStringList lines;
        // Each line is labelKey, then "%" for a percent kind, then ":" and the value text; def at
        // 16 gives "DEF:16.0".
        for (const SubStatText& l : subStatSummary(record))
            lines << QString::fromUtf8(l.labelKey.data(), l.labelKey.size()) +
                         (l.percent ? "%" : "") + ":" + QString::fromStdString(l.value);
        QCOMPARE(lines, (QStringList{"ATK%:0.0", "Critical Rate%:3.9", "DEF:16.0"}));
    }
};

// Provides a main that needs no GUI. The .moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(TestBuildInputs)
#include "test_build_inputs.moc"
