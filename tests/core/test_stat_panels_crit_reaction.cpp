// The crit panel's and the reaction panel's models, and the enemy cards: the worked figures of
// each, the rows that stand or hide under their conditions, and the bars that go elsewhere.
#include <QtTest>

#include "calculator/enemy_resistance.h"
#include "panels/enemy_cards_model.h"
#include "panels/material_colors.h"
#include "support/panel_test_env.h"

namespace {
// The tests index the crit panel's sections by these values, so their order has to match the order
// in which the panel builds its sections: rate, damage, burst line, The Catch.
enum CritSection { kRate, kDamage, kBurstLine, kCatch };
// Sections are read by index, as in the crit panel. The tests also loop from kVaporize to kBurning
// as one unbroken range, so every reaction section has to stay between those two, with kSwirl
// inside.
enum ReactionSection {
    kMasteryHeader,
    kMastery,
    kVaporize,
    kMelt,
    kAggravate,
    kSpread,
    kSuperconduct,
    kOverloaded,
    kBloom,
    kHyperbloom,
    kBurgeon,
    kElectroCharged,
    kShattered,
    kSwirl,
    kBurning
};
}  // namespace

// Each test sets fields on the global state, the switches and the results, then rebuilds a view
// through the helpers below. It checks the header text, the rows as label and value, and the bars
// as colour and width.
class TestStatPanelsCritReaction : public QObject {
    Q_OBJECT
    KeyEnv env_;

    // Rebuilt on each call, so a view reflects the state as it is at that moment; a test that
    // changes the state must call again.
    PanelView crit() { return viewOf(criticalPanelView, env_); }
    PanelView reactions() { return viewOf(elementMasterView, env_); }
    // Unlike the two panels, the enemy cards take a full PanelContext over the global state,
    // switches, results and env_. The view is filled through an out-parameter.
    EnemyCardsView enemy() {
        EnemyCardsView v;
        enemyCardsView(PanelContext(GlobalState::instance(), switches(), results(), env_), v);
        return v;
    }

  private slots:
    // Qt Test runs this before every test function and every data row.
    void init() {
        resetProgramState();
        // Zeroed so the Lawful Remuneration row, which critRows expects only at 100, stays hidden
        // unless a case sets it.
        results().lifebondpercent = 0;
    }

    // Headers read label, character value, bonus and total, each to one decimal: 38.44 prints as
    // 38.4 and 88.44 as 88.4.
    void critHeaders() {
        Results& r = results();
        r.charcr = 5, r.crbonus = 31.1, r.totalcr = 36.1;
        r.charcd = 50, r.cdbonus = 38.44, r.totalcd = 88.44;
        const PanelView v = crit();
        QCOMPARE(q(v.sections[kRate].header), QStringLiteral("Critical Rate:5.0% + 31.1% = 36.1%"));
        QCOMPARE(q(v.sections[kDamage].header),
                 QStringLiteral("Critical Damage:50.0% + 38.4% = 88.4%"));
        // The circlet's crit rate main stat; the character's own value, always.
        QCOMPARE(rowValue(v.sections[kRate], "a5"), std::optional(QStringLiteral("31.1")));
        QCOMPARE(rowValue(v.sections[kRate], "character"), std::optional(QStringLiteral("5.0")));
        // Crit bars are drawn at twice the percentage: the character's 5.0 gives a width of 10.
        QCOMPARE(v.sections[kRate].bars[0], (StatBarView{mc::red, 10}));
    }

    // Both the text and the bar follow the refinement; the bar is again double the value, so 6.0
    // gives 12.0 and 12.0 gives 24.0.
    void burstCritRate_data() {
        QTest::addColumn<int>("refinement");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("bar");
        QTest::newRow("r1") << 1 << "Elemental Burst Critical Rate:6.0%"
                            << "6.0" << 12.0;
        QTest::newRow("r5") << 5 << "Elemental Burst Critical Rate:12.0%"
                            << "12.0" << 24.0;
    }
    void burstCritRate() {
        QFETCH(int, refinement);
        GlobalState::instance().setWeaponSelect("13415");
        GlobalState::instance().setWeaponRef(refinement);
        // Traced: r1 gives 4.5 + 1.5 = 6.0, and r5 gives 4.5 + 7.5 = 12.0, which are the values
        // the data rows expect.
        results().burstcrbonus = 4.5 + 1.5 * refinement;  // as the engine writes it
        PanelView v = crit();
        QVERIFY(v.sections[kBurstLine].visible);
        QTEST(q(v.sections[kBurstLine].header), "line");
        QTEST(*rowValue(v.sections[kCatch], "The Catch"), "value");
        QCOMPARE(v.sections[kCatch].bars.size(), std::size_t(1));
        QTEST(v.sections[kCatch].bars[0].width, "bar");

        // Both the weapon and the bonus change here, so this only checks that the line and the
        // section clear when both go away.
        GlobalState::instance().setWeaponSelect("15502");
        results().burstcrbonus = 0;
        v = crit();
        QVERIFY(!v.sections[kBurstLine].visible);
        QVERIFY(v.sections[kCatch].rows.empty() && v.sections[kCatch].bars.empty());
    }

    void critRows_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");  // empty: no such row
        using G = GlobalState;
        // Wraps QTest::newRow so each case reads as one call; the setup lambda runs later in
        // critRows on the live state.
        auto add = [](const char* name, int section, const char* label, const char* value,
                      StateSetup s) {
            QTest::newRow(name) << s << section << QString::fromUtf8(label)
                                << QString::fromUtf8(value);
        };
        // Nilou's crit rows depend on total HP. At 60000 HP they read 30.0 rate and 60.0 damage,
        // which the case names call capped; at 40000 HP the rate reads 24.0.
        add("Nilou's crit rate is capped", kRate, "Nilou(Constellation6)", "30.0",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000070"), s.nilouc6On = true, r.totalhp = 60000;
            });
        add("Nilou's crit damage is capped", kDamage, "Nilou(Constellation6)", "60.0",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000070"), s.nilouc6On = true, r.totalhp = 60000;
            });
        add("Nilou's crit rate below the cap", kRate, "Nilou(Constellation6)", "24.0",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000070"), s.nilouc6On = true, r.totalhp = 40000;
            });
        // The weapon row disappears at zero and always prints two decimals, so 24.1 appears as
        // "24.10". Character rows print one decimal.
        add("no weapon crit rate", kRate, "weapon", "",
            [](G&, Switches&, Results& r) { r.weaponcr = 0; });
        add("weapon crit rate, two decimals", kRate, "weapon", "22.05",
            [](G&, Switches&, Results& r) { r.weaponcr = 22.05; });
        add("weapon crit rate padded", kRate, "weapon", "24.10",
            [](G&, Switches&, Results& r) { r.weaponcr = 24.1; });
        // The row appears only once the Bond of Life percentage reaches 100; at 99 it is hidden
        // even with three stacks, which show as 30 without decimals.
        add("Bond of Life below 100", kRate, "Lawful Remuneration", "",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000098"), s.clorindelawfulremunerationstack = 3,
                                                   r.lifebondpercent = 99;
            });
        add("Bond of Life at 100", kRate, "Lawful Remuneration", "30",
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000098"), s.clorindelawfulremunerationstack = 3,
                                                   r.lifebondpercent = 100;
            });
        // Gorou's row stands whenever gorouc6On is set, showing 0 until both skill parts are on,
        // then 40.
        add("Gorou without his skill parts", kDamage, "Gorou(C6)", "0",
            [](G&, Switches& s, Results&) { s.gorouc6On = true; });
        add("Gorou with both parts", kDamage, "Gorou(C6)", "40",
            [](G&, Switches& s, Results&) { s.gorouc6On = s.goroue1On = s.goroue3On = true; });
        add("weapon passive", kRate, "Harbinger of Dawn", "14.0",
            [](G& g, Switches&, Results&) { g.setWeaponSelect("11302"), g.setWeaponRef(1); });
        add("a switch of another character", kRate, "Undevided Heart", "",
            [](G& g, Switches& s, Results&) {
                g.setCurrentCharacter("10000002"), s.ganyuundividedheartOn = true;
            });
        // The row label is built from the weapon key with a W prefix.
        add("weapon crit damage named by the weapon", kDamage, "W11515", "20",
            [](G& g, Switches&, Results&) { g.setWeaponSelect("11515"), g.setWeaponRef(1); });
        // A negative manual value keeps its sign and one decimal.
        add("manual crit damage", kDamage, "Manual", "-5.0",
            [](G&, Switches& s, Results&) { s.manualCDpercentOn = true, s.manualCDpercent = -5; });
    }
    // Each row runs its setup against the live singletons after init has reset them, so the cases
    // do not leak into each other.
    void critRows() {
        QFETCH(StateSetup, setup);
        QFETCH(int, section);
        QFETCH(QString, label);
        QFETCH(QString, value);
        setup(GlobalState::instance(), switches(), results());
        const PanelView v = crit();
        const std::optional<QString> shown = rowValue(v.sections[section], label.toStdString());
        // value_or turns a missing row into a readable mismatch instead of an exception from an
        // empty optional.
        if (value.isEmpty())
            QVERIFY2(!shown, qPrintable(label));
        else
            QCOMPARE(shown.value_or(QStringLiteral("<none>")), value);
    }

    // Gorou's zero share still gets a zero-width yellow bar, and the manual -5 gets a red300 bar
    // of -10, again at twice the value.
    void critBarsAndTheStripe() {
        // A zero share still takes its place, and a negative manual value is drawn empty.
        switches().gorouc6On = true;
        switches().manualCDpercentOn = true;
        switches().manualCDpercent = -5;
        PanelView v = crit();
        QVERIFY(hasBar(v.sections[kDamage], mc::yellow, 0));
        QVERIFY(hasBar(v.sections[kDamage], mc::red300, -10));

        // Kokomi's -100 has a row, no bar, and the striped third line of 100 points.
        switches().blizzard4cryoOn = false;  // the other blue 300 source
        GlobalState::instance().setCurrentCharacter("10000054");
        v = crit();
        QVERIFY(v.sections[kRate].hasStripe);
        // 100 points at the crit scale of two gives the stripe width of 200.
        QCOMPARE(v.sections[kRate].stripeWidth, 200.0);
        QCOMPARE(v.sections[kRate].stripeColour, mc::blue300);
        QCOMPARE(rowValue(v.sections[kRate], "C10000054"), std::optional(QStringLiteral("-100")));
        // Kokomi's entry appears only as the stripe, so no blue300 bar may remain.
        QCOMPARE(countBars(v.sections[kRate], mc::blue300), 0);
        GlobalState::instance().setCurrentCharacter("10000037");
        // The stripe belongs to that one character; switching away drops it.
        QVERIFY(!crit().sections[kRate].hasStripe);

        // Hu Tao's constellation: its bar comes right after the Nilou bar, not at its row.
        GlobalState::instance().setCurrentCharacter("10000070");
        switches().nilouc6On = switches().hutaoc6On = true;
        results().totalhp = 10000;
        switches().ganyuundividedheartOn = false;
        v = crit();
        const auto& bars = v.sections[kRate].bars;
        const auto nilou = std::find_if(bars.begin(), bars.end(),
                                        [](auto& b) { return b.colour == mc::blueAccent; });
        // The second condition guards the dereference of the next bar below.
        QVERIFY(nilou != bars.end() && nilou + 1 != bars.end());
        // Width 200 is Hu Tao's constellation value of 100 at the doubled scale.
        QCOMPARE(*(nilou + 1), (StatBarView{mc::grey, 200}));
        QCOMPARE(countBars(v.sections[kRate], mc::grey), 1);
        // Its row keeps its own place, before the Nilou row.
        const auto& rows = v.sections[kRate].rows;
        // The result is an iterator, so two labels can be compared by position; a missing label
        // yields rows.end().
        const auto rowAt = [&](const char* label) {
            return std::find_if(rows.begin(), rows.end(),
                                [&](auto& r) { return r.label == label; });
        };
        // If the Nilou row were missing, its end() would still compare greater, so the next check
        // makes sure it is really there.
        QVERIFY(rowAt("hutao C6") < rowAt("Nilou(Constellation6)"));
        QVERIFY(rowAt("Nilou(Constellation6)") != rows.end());
    }

    // The base prints as an integer, and the bonus and total with one decimal.
    void masteryHeader_data() {
        QTest::addColumn<int>("nahida");
        QTest::addColumn<QString>("header");
        QTest::newRow("plain") << 0 << "Elemental Mastery:96 + 100.0 = 196.0";
        // The engine keeps Nahida's share apart; the header's bonus includes it so that the sum
        // holds.
        QTest::newRow("with Compassion Illuminated")
            << 50 << "Elemental Mastery:96 + 150.0 = 246.0";
    }
    void masteryHeader() {
        QFETCH(int, nahida);
        Results& r = results();
        // totalem includes Nahida's share and embonus leaves it out; the header adds the two
        // bonuses, 100 + 50 = 150, so that 96 + 150 = 246.
        r.baseem = 96, r.embonus = 100, r.nahidaembonus = nahida, r.totalem = 196 + nahida;
        QTEST(q(reactions().sections[kMasteryHeader].header), "header");
    }

    // Swirl's multiplier of 150.5 shows as its excess over 100, 50.5%; vaporize and shattered at
    // 100 show no header.
    void reactionHeadersAndMasteryShare() {
        Results& r = results();
        r.vaporizemult = 100;
        r.swirlmult = 150.5;
        r.shatteredmult = 100;
        PanelView v = reactions();
        for (int s = kVaporize; s <= kBurning; ++s) QCOMPARE(v.sections[s].hasHeader, s == kSwirl);
        QCOMPARE(q(v.sections[kSwirl].header), QStringLiteral("Swirl Damage Plus:50.5%"));
        // Without mastery and set switches, no reaction has a row or a bar.
        for (int s = kVaporize; s <= kBurning; ++s)
            QVERIFY(v.sections[s].rows.empty() && v.sections[s].bars.empty());

        // ampembonus is a fraction shown as a percentage: 0.25 gives "25.0". Reaction bars use 0.4
        // times the value, so 25 gives a width of 10.
        r.totalem = 100;
        r.ampembonus = 0.25;
        v = reactions();
        // A row appearing in a section does not bring its header back.
        QVERIFY(!v.sections[kVaporize].hasHeader);
        QCOMPARE(v.sections[kVaporize].rows[0], (StatRowView{"EM", "25.0", mc::amber400}));
        QCOMPARE(v.sections[kVaporize].bars[0], (StatBarView{mc::amber400, 10}));
    }

    void reactionRows_data() {
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("bar");  // NaN: no bar to check
        using G = GlobalState;
        // A NaN bar makes reactionRows check only the row. It is needed where the bar's colour
        // differs from the row's, as with the troupe.
        const double none = qQNaN();
        auto add = [](const char* name, int section, const char* label, const char* value,
                      double bar, StateSetup s) {
            QTest::newRow(name) << s << section << QString::fromUtf8(label)
                                << QString::fromUtf8(value) << bar;
        };
        // Mastery bars are the value over seven: the flower's 23 gives 23/7.
        add("flower mastery sub stat", kMastery, "a1", "23.0", 23.0 / 7,
            [](G& g, Switches&, Results&) {
                g.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::em, 23);
                g.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::em, true);
            });
        // The circlet's mastery sub stat does not produce the a1 row, which here belongs to the
        // flower.
        add("circlet only", kMastery, "a1", "", none, [](G& g, Switches&, Results&) {
            g.setArtifactAttrValue(ArtifactType::circlet, ArtifactAttr::em, 19);
            g.setArtifactAttrOn(ArtifactType::circlet, ArtifactAttr::em, true);
        });
        // With mastery as the sands main stat and a sub stat of 40, the a3 row reads 187.0 rather
        // than 40; the case name places the sub stat in a row of its own.
        add("sands main and sub are two rows", kMastery, "a3", "187.0", none,
            [](G& g, Switches&, Results&) {
                g.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::em);
                g.setArtifactAttrValue(ArtifactType::sands, ArtifactAttr::em, 40);
                g.setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::em, true);
            });
        // Resonance alone reads 50. The first part brings it to 70, the second to 80, and both to
        // 100, so the parts add 20 and 30.
        add("dendro resonance", kMastery, "2 Dendro", "50", 50.0 / 7,
            [](G&, Switches& s, Results&) { s.dendro2On = true; });
        add("dendro resonance, first part", kMastery, "2 Dendro", "70", none,
            [](G&, Switches& s, Results&) { s.dendro2On = s.dendro2p1On = true; });
        add("dendro resonance, second part", kMastery, "2 Dendro", "80", none,
            [](G&, Switches& s, Results&) { s.dendro2On = s.dendro2p2On = true; });
        add("dendro resonance, both parts", kMastery, "2 Dendro", "100", none,
            [](G&, Switches& s, Results&) { s.dendro2On = s.dendro2p1On = s.dendro2p2On = true; });
        // At 20000 HP the party part reads 40, and the owner's part with three stacks reads 72.
        add("key, party part follows its switch alone", kMastery, "Key of Khaj-Nisut2", "40",
            40.0 / 7, [](G&, Switches& s, Results& r) { s.khajOn = true, r.totalhp = 20000; });
        add("key, own part follows the weapon", kMastery, "Key of Khaj-Nisut1", "72", 72.0 / 7,
            [](G& g, Switches& s, Results& r) {
                g.setWeaponSelect("11511"), s.khajstack = 3, r.totalhp = 20000;
            });
        // HP alone does not bring the owner's row; the weapon must be selected.
        add("key, own part needs the weapon", kMastery, "Key of Khaj-Nisut1", "", none,
            [](G&, Switches&, Results& r) { r.totalhp = 20000; });
        // 20300 HP gives a share of 40.6. The row rounds it to "41", while the bar keeps 40.6/7.
        add("rounded share, unrounded bar", kMastery, "Key of Khaj-Nisut2", "41", 40.6 / 7,
            [](G&, Switches&, Results& r) { r.totalhp = 20300; });
        // Nahida's share reads 150 at a highest mastery of 600 and stops at 250 for 1100.
        add("Nahida's share", kMastery, "Compassion Illuminated", "150", none,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000073"), r.highestem = 600;
            });
        add("Nahida's share is capped", kMastery, "Compassion Illuminated", "250", none,
            [](G& g, Switches&, Results& r) {
                g.setCurrentCharacter("10000073"), r.highestem = 1100;
            });
        // At level 85 the ascension value reads 0, so the value is not interpolated between
        // levels.
        add("ascension mastery", kMastery, "baseEM", "115", none,
            [](G& g, Switches&, Results&) { g.setCurrentCharacter("10000073"), g.setLevel(90); });
        add("ascension mastery between levels", kMastery, "baseEM", "0", none,
            [](G& g, Switches&, Results&) { g.setCurrentCharacter("10000073"), g.setLevel(85); });
        add("gilded dream", kMastery, "glided4", "50", none,
            [](G&, Switches& s, Results&) { s.glideddream4On = true, s.glideddreamstack = 2; });
        // Only the row is checked here; troupeBarHasItsOwnColour checks the bar.
        add("troupe's bar in its own colour", kMastery, "Troupe's Dawnlight 2 set", "80", none,
            [](G&, Switches& s, Results&) { s.troupe2On = true; });
        // Reaction bonuses use the 0.4 scale too: 15 gives 6, 40 gives 16 and 20 gives 8.
        add("witch on vaporize", kVaporize, "Crimson Witch of Flames 4 Set", "15", 6.0,
            [](G&, Switches& s, Results&) { s.witch4On = true; });
        add("witch on overloaded", kOverloaded, "Crimson Witch of Flames 4 Set", "40", 16.0,
            [](G&, Switches& s, Results&) { s.witch4On = true; });
        add("thundering fury on aggravate", kAggravate, "Thundering Fury 4 Set", "20", 8.0,
            [](G&, Switches& s, Results&) { s.thunderbird4On = true; });
        add("flower stacks", kBloom, "Flower4", "80", 32.0,
            [](G&, Switches& s, Results&) { s.flower4On = true, s.flowerstack = 4; });
        // Baizhu's own value prints with two decimals and comes from totalhp. At 40000 HP it reads
        // 32.00, and at 50000 it stops at 40.00.
        add("Baizhu himself, 40000 HP", kAggravate, "All Things Are of the Earth", "32.00", 12.8,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000082"), s.allthingsareoftheearthOn = true,
                                                   r.totalhp = 40000;
            });
        add("Baizhu himself, capped", kAggravate, "All Things Are of the Earth", "40.00", 16.0,
            [](G& g, Switches& s, Results& r) {
                g.setCurrentCharacter("10000082"), s.allthingsareoftheearthOn = true,
                                                   r.totalhp = 50000;
            });
        // With Baizhu in the party the value comes from baizhuhp, not totalhp. At 60000 the bloom
        // group reads 100.00 and aggravate and spread read 40.00.
        for (int section : {int(kBloom), int(kHyperbloom), int(kBurgeon), int(kBurning)})
            add(qPrintable(QStringLiteral("Baizhu in the party, section %1").arg(section)), section,
                "All Things Are of the Earth", "100.00", 40.0, [](G&, Switches& s, Results&) {
                    s.allthingsareoftheearthOn = true, s.baizhuhp = 60000;
                });
        for (int section : {int(kAggravate), int(kSpread)})
            add(qPrintable(QStringLiteral("Baizhu in the party, section %1").arg(section)), section,
                "All Things Are of the Earth", "40.00", 16.0, [](G&, Switches& s, Results&) {
                    s.allthingsareoftheearthOn = true, s.baizhuhp = 60000;
                });
    }
    // The bar is looked up by the row's own colour and the expected width.
    void reactionRows() {
        QFETCH(StateSetup, setup);
        QFETCH(int, section);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(double, bar);
        setup(GlobalState::instance(), switches(), results());
        const PanelView v = reactions();
        const SectionView& s = v.sections[section];
        const StatRowView* row = findRow(s, label.toStdString());
        if (value.isEmpty()) {
            QVERIFY2(!row, qPrintable(label));
            return;
        }
        QVERIFY2(row, qPrintable(label));
        QCOMPARE(q(row->value), value);
        if (!qIsNaN(bar)) QVERIFY2(hasBar(s, row->colour, bar), qPrintable(label));
    }

    // The row is teal but its bar is green400 at 80/7, so the reactionRows case for the troupe has
    // to skip the bar.
    void troupeBarHasItsOwnColour() {
        switches().troupe2On = true;
        const PanelView v = reactions();
        QCOMPARE(findRow(v.sections[kMastery], "Troupe's Dawnlight 2 set")->colour, mc::teal);
        QVERIFY(hasBar(v.sections[kMastery], mc::green400, 80.0 / 7));
    }

    // After the reset the texts show level 80, defence 0 and an empty type, and the first enemy is
    // selected.
    void enemyTexts() {
        GlobalState& g = GlobalState::instance();
        EnemyCardsView v = enemy();
        QCOMPARE(q(v.levelText), QStringLiteral("EnemyLv: 80"));
        QCOMPARE(q(v.defenceText), QStringLiteral("EnemyDefenceDebuff%: 0%"));
        QCOMPARE(q(v.enemyTypeLabel), QStringLiteral("Enemytype: "));
        QCOMPARE(v.selectedEnemy, 0);
        QCOMPARE(v.levelSlider, 80);
        QCOMPARE(q(v.levelValueLabel), QStringLiteral("80"));
        QCOMPARE(q(v.defenceValueLabel), QStringLiteral("0"));

        // The text shows the whole reduction, the slider and its value label the manual part.
        g.setEnemyDefence(10);
        // The text shows the engine's total reduction of 40, while the slider and its label show
        // only the manual 10.
        results().defreduction = 40;
        v = enemy();
        QCOMPARE(q(v.defenceText), QStringLiteral("EnemyDefenceDebuff%: 40%"));
        QCOMPARE(v.defenceSlider, 10);
        QCOMPARE(q(v.defenceValueLabel), QStringLiteral("10"));

        // Values from a build record outside the controls' ranges are shown, not stored.
        g.setEnemyLevel(150);
        g.setEnemyDefence(-5);
        g.setEnemyType(999);
        v = enemy();
        QCOMPARE(q(v.levelText), QStringLiteral("EnemyLv: 150"));
        QCOMPARE(v.levelSlider, 100);
        QCOMPARE(v.defenceSlider, 0);
        QCOMPARE(q(v.levelValueLabel), QStringLiteral("150"));
        QCOMPARE(q(v.defenceValueLabel), QStringLiteral("-5"));
        QCOMPARE(v.selectedEnemy, -1);
        // Building the view does not write the clamped value back.
        QCOMPARE(g.enemyLevel(), Int{150});
    }

    void enemyResistances() {
        GlobalState& g = GlobalState::instance();
        g.setEnemyType(3);
        // Resistances come from the results, so they are recomputed after the type changes and
        // before the view is built.
        calResistance();
        EnemyCardsView v = enemy();
        QCOMPARE(q(v.resistances[0].label), QStringLiteral("Physical"));
        QCOMPARE(q(v.resistances[0].value), QStringLiteral("-20"));
        // Index 5 is Anemo, as the next check's label confirms.
        QCOMPARE(v.resistances[5].colour, mc::green700);
        g.setEnemyType(4);
        calResistance();
        v = enemy();
        QCOMPARE(q(v.resistances[5].label), QStringLiteral("Anemo"));
        QCOMPARE(q(v.resistances[5].value), QStringLiteral("999"));
        QCOMPARE(q(v.resistances[6].value), QStringLiteral("999"));
        // The selection index is the type minus one: type 4 gives 3.
        QCOMPARE(v.selectedEnemy, 3);

        // The list holds 186 entries, and the last key equals the count, consistent with the
        // type-minus-one index above.
        const std::vector<EnemyChoice> choices = enemyChoices(env_);
        QCOMPARE(choices.size(), std::size_t(186));
        QCOMPARE(q(choices.front().label), QStringLiteral("Hilichurl"));
        QCOMPARE(choices.back().key, Int{186});
    }

    // Slider positions are truncated toward zero: 12.9 stores 12 and 99.99 stores 99. The ends, 0
    // and 100, are stored as they are.
    void enemyInputs_data() {
        QTest::addColumn<double>("position");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("12.9") << 12.9 << qint64(12);
        QTest::newRow("99.99") << 99.99 << qint64(99);
        QTest::newRow("right end") << 100.0 << qint64(100);
        QTest::newRow("left end") << 0.0 << qint64(0);
    }
    void enemyInputs() {
        QFETCH(double, position);
        GlobalState& g = GlobalState::instance();
        int notified = 0;
        // The listener captures a local by reference.
        const auto id = g.addListener([&] { ++notified; });
        moveEnemyDefenceSlider(g, position);
        QTEST(qint64(g.enemyDefence()), "stored");
        moveEnemyLevelSlider(g, position);
        QTEST(qint64(g.enemyLevel()), "stored");
        chooseEnemyType(g, 7);
        QCOMPARE(g.enemyType(), Int{7});
        // The listener is removed before the function returns, so later notifications cannot reach
        // the dead local.
        g.removeListener(id);
        QCOMPARE(notified, 3);  // each input notifies, also when the stored number is unchanged
    }
};

// Creates a QCoreApplication rather than a QApplication, so the panel models run without widgets.
QTEST_GUILESS_MAIN(TestStatPanelsCritReaction)
#include "test_stat_panels_crit_reaction.moc"
