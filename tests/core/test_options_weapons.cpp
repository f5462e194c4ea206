// The weapon passive controls: which block the chosen weapon shows, the values of their labels at
// each refinement and stack count, and the taps that keep two variables in step.
#include <QFile>
#include <QtTest>
#include <optional>

#include "calculator/global_state.h"
#include "calculator/options_controls.h"
#include "calculator/switch_presets.h"
#include "support/state_reset.h"
#include "support/switch_by_name.h"
#include "utils/json.h"

namespace {

// Keys stand for themselves, so a label reads as the English text of its pieces.
const Translate kIdentity = [](std::string_view key) { return std::string(key); };

// Each call builds a fresh context from the shared global state, switches and results, so
// visibility and labels always reflect the latest taps and values. The fourth argument is the same
// id the "custom weapon" row chooses.
OptionsContext context() {
    return OptionsContext{GlobalState::instance(), switches(), results(), "sword"};
}

// Both setters run before weaponstatcontrol(), so the weapon's state is applied with the new id
// and refinement together. Tests read defaults straight after this call, for example khajstack 3
// after choosing 11511, so the order matters.
void chooseWeapon(const char* id, Int refinement = 1) {
    GlobalState::instance().setWeaponSelect(id);
    GlobalState::instance().setWeaponRef(refinement);
    weaponstatcontrol();
}

// Sets a result the labels read, or else a switch variable of that name.
void set(const QString& name, double value) {
    // Only these six names go to the results that labels read. Any other name, including stack
    // counts and On switches, falls through to the switch lookup below.
    Results& r = results();
    if (name == "totalhp")
        r.totalhp = value;
    else if (name == "totaler")
        r.totaler = value;
    else if (name == "totaldef")
        r.totaldef = value;
    else if (name == "totalem")
        r.totalem = static_cast<Int>(value);
    else if (name == "charbasedef")
        r.charbasedef = static_cast<Int>(value);
    else if (name == "lifebondpercent")
        r.lifebondpercent = value;
    else {
        // An unknown switch name fails the check, and the name is the message. A failing QVERIFY2
        // returns from this helper only; the calling test is already marked failed.
        QVERIFY2(setSwitchByName(name.toStdString(), value), qPrintable(name));
    }
}

// Looks a block up by id in the weapon table, whether or not it is shown.
const ControlGroup& group(std::string_view id) {
    for (const ControlGroup& g : weaponGroups())
        if (g.id == id) return g;
    // Reached only when no block has that id. The exception then ends the running test instead of
    // handing back a reference.
    throw std::logic_error("no such block");
}

// The ids of the blocks shown now.
QStringList shownBlocks() {
    // One context serves every visibility check in the loop, so all blocks are judged against the
    // same state.
    const OptionsContext c = context();
    QStringList out;
    for (const ControlGroup& g : weaponGroups())
        if (groupVisible(g, c)) out << QString::fromUtf8(g.id);
    return out;
}

// The labels of the shown controls that are not plain stack chips, in table order.
QStringList shownLabels() {
    // Skips any ChoiceChip whose label has at most one piece. Plain stack chips drop out and the
    // index passed to value() counts only the descriptive labels.
    const OptionsContext c = context();
    QStringList out;
    for (const ControlGroup& g : weaponGroups()) {
        if (!groupVisible(g, c)) continue;
        for (const auto& line : g.lines)
            for (const ControlDesc& desc : line)
                if (desc.kind != ControlKind::ChoiceChip || desc.label.size() > 1)
                    out << QString::fromStdString(controlLabel(desc, c, kIdentity));
    }
    return out;
}

// The shown control bound to `var`: the choice chip of `value`, or without one the other control.
BoundControl shownControl(const char* var, std::optional<std::int64_t> value = std::nullopt) {
    const OptionsContext c = context();
    for (const ControlGroup& g : weaponGroups()) {
        if (!groupVisible(g, c)) continue;
        for (const auto& line : g.lines)
            for (const ControlDesc& desc : line)
                if (desc.variable && std::string_view(desc.variable) == var &&
                    (desc.kind == ControlKind::ChoiceChip ? value && desc.value == *value : !value))
                    return bindControl(desc);
    }
    // No shown control matched, for example a variable from a hidden block. The test ends here
    // instead of tapping the wrong thing.
    throw std::logic_error(std::string("no shown control on ") + var);
}

bool selected(const char* var, std::optional<std::int64_t> value = std::nullopt) {
    return controlSelected(shownControl(var, value), context());
}

// A tap as the chip makes it: it hands over the opposite of what it shows.
void tap(const char* var, std::optional<std::int64_t> value = std::nullopt) {
    // The control is bound afresh on every tap, so it always belongs to the block shown now.
    const BoundControl b = shownControl(var, value);
    // A selected chip is asked to deselect and an unselected one to select. The test fails if
    // tapControl reports that the tap was not applied.
    QVERIFY(tapControl(b, switches(), !controlSelected(b, context())));
}

}  // namespace

// Runs each control check against the weapon table, starting from a reset state.
class TestOptionsWeapons : public QObject {
    Q_OBJECT
  private slots:
    // Qt calls init before every test function and every data row. Each case therefore starts at
    // the start weapon with default switches and results.
    void init() { resetProgramState(); }

    void everyControlIsBoundAndTranslated() {
        // The source-tree macro is joined to the path at compile time, so the English strings are
        // read from the sources rather than from a build copy.
        QFile f(QStringLiteral(VEXMORA_SOURCE_DIR "/langs/en.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const Json en = Json::parse(f.readAll().toStdString());
        for (const ControlGroup& g : weaponGroups()) {
            // A block must name at least one weapon or carry a gate, otherwise nothing could ever
            // choose it. The block id is the failure message.
            QVERIFY2(!g.weaponIds.empty() || g.gate, g.id);
            for (const auto& line : g.lines)
                for (const ControlDesc& desc : line) {
                    // The result is discarded. The call is made so that every control in the table
                    // goes through binding at least once.
                    bindControl(desc);
                    // Only Key pieces are looked up. Other pieces are printed as they stand, so
                    // they need no entry in the strings file.
                    for (const LabelPiece& p : desc.label)
                        if (p.kind == LabelPiece::Key) QVERIFY2(en.contains(p.text), p.text);
                }
        }
    }

    // Each row is a weapon id and the exact list of block ids expected to show, in table order.
    void eachWeaponSelectsItsOwnBlock_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("start") << "15502" << QStringList{"15502"};
        QTest::newRow("gated harp") << "15501" << QStringList{"15501"};
        QTest::newRow("gated pulse") << "15509" << QStringList{"15509"};
        QTest::newRow("gated mistsplitter") << "11509" << QStringList{"11509"};
        QTest::newRow("first group") << "14509" << QStringList{"14509"};
        QTest::newRow("second group") << "13509" << QStringList{"13509"};
        QTest::newRow("shared a") << "12504" << QStringList{"12504"};
        // Weapon 14504 shows block 12504. One block serves two weapons under a single id, and the
        // last test relies on this sharing.
        QTest::newRow("shared b") << "14504" << QStringList{"12504"};
        // A weapon with no block and the custom id both expect an empty list, not a fallback
        // block.
        QTest::newRow("no block") << "11101" << QStringList{};
        QTest::newRow("custom weapon") << "sword" << QStringList{};
    }
    // The weapon is chosen at refinement 1, and the whole list is compared, so an extra block
    // fails as surely as a missing one.
    void eachWeaponSelectsItsOwnBlock() {
        QFETCH(QString, weapon);
        QFETCH(QStringList, blocks);
        chooseWeapon(weapon.toUtf8().constData());
        QCOMPARE(shownBlocks(), blocks);
    }

    // Unlike the rows above, this walks the table itself, so a new block is covered without a new
    // row.
    void everyIdBlockShowsForItsWeaponAlone() {
        // Whatever the table holds: choosing a block's weapon shows that block and no other.
        for (const ControlGroup& g : weaponGroups()) {
            if (g.when) continue;  // shown only under a further condition, tested below
            for (const char* id : g.weaponIds) {
                chooseWeapon(id);
                QCOMPARE(shownBlocks(), QStringList{QString::fromUtf8(g.id)});
            }
        }
    }

    // The reset state is the start row above, weapon 15502. Its first two descriptive labels are
    // checked at refinement 1 with no taps.
    void startShowsTheFirstBlock() {
        const QStringList l = shownLabels();
        // value() returns an empty string past the end, so a missing label fails the comparison
        // instead of reading out of range.
        QCOMPARE(l.value(0), QStringLiteral("Strong-Willed1: Normal and Charged Attack DMG + 12%"));
        QCOMPARE(l.value(1),
                 QStringLiteral(
                     "Strong-Willed2: 8% every 0.1s the arrow is in the air for up to 5 times."));
        // The stack count starts at 1, so chip 1 is selected and chip 2 is not.
        QVERIFY(selected("amosstack", 1));
        QVERIFY(!selected("amosstack", 2));
    }

    void thunderingPulseReplacesTheStartBlock() {
        chooseWeapon("15509");
        QCOMPARE(shownBlocks(), QStringList{"15509"});
        // Choosing 15509 turns its second passive on and sets the stack to 2 before any tap.
        QVERIFY(selected("thunderingpulse2On"));
        QVERIFY(selected("thunderingpulsestack", 2));
        // Expected seal bonus for stack levels 1 to 3. Each tap on an unselected chip selects that
        // level, and the second descriptive label must then show the matching percentage and
        // level.
        const char* const seal[] = {"12", "24", "40"};
        for (int n = 1; n <= 3; ++n) {
            // On the pass for level 2 the chip is already selected. That tap clears it, and the
            // comparison expects the level-2 text only if clearing keeps the label as shown.
            tap("thunderingpulsestack", n);
            QCOMPARE(shownLabels().value(1),
                     QStringLiteral("Rule-by-thunder2: Normal ATK DMG +%1% Thunder Seal stack lv%2")
                         .arg(QLatin1String(seal[n - 1]))
                         .arg(n));
        }
    }

    // Each row chooses a weapon at a refinement, optionally sets one result or switch, then
    // compares the descriptive label at the given index.
    void labels_data() {
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<int>("refinement");
        QTest::addColumn<QString>("name");  // a result or switch set before reading
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        // Refinement 3 expects the unrounded floating-point digits, so this share is printed
        // without rounding, unlike the one-decimal labels below.
        const QString jade = "Protector's Virtue: HP +%1% & ATK + %2% of Max HP";
        QTest::newRow("11505 r1") << "11505" << 1 << "" << 0.0 << 0 << jade.arg(20).arg("1.2");
        QTest::newRow("11505 r2") << "11505" << 2 << "" << 0.0 << 0 << jade.arg(25).arg("1.5");
        QTest::newRow("11505 r3") << "11505" << 3 << "" << 0.0 << 0
                                  << jade.arg(30).arg("1.7999999999999998");
        QTest::newRow("11505 r4") << "11505" << 4 << "" << 0.0 << 0 << jade.arg(35).arg("2.1");
        QTest::newRow("11505 r5") << "11505" << 5 << "" << 0.0 << 0 << jade.arg(40).arg("2.4");
        // At refinement 1 the expected bonus is 0.3% per 1000 HP: 30000 gives 9.0 and 40000 gives
        // 12.0. At 50000 it stays 12.0, so 40000 HP acts as the cap.
        QTest::newRow("14505 below cap")
            << "14505" << 1 << "totalhp" << 30000.0 << 0 << "Damage Bonus +9.0%";
        QTest::newRow("14505 over cap")
            << "14505" << 1 << "totalhp" << 40000.0 << 0 << "Damage Bonus +12.0%";
        QTest::newRow("14505 far over")
            << "14505" << 1 << "totalhp" << 50000.0 << 0 << "Damage Bonus +12.0%";
        QTest::newRow("14505 at cap")
            << "14505" << 5 << "totalhp" << 40000.0 << 0 << "Damage Bonus +44.0%";
        // At refinement 2, 14500 HP is expected to give 7.3.
        QTest::newRow("14505 half up")
            << "14505" << 2 << "totalhp" << 14500.0 << 0 << "Damage Bonus +7.3%";
        QTest::newRow("11510 cleared") << "11510" << 1 << "haranstack" << 0.0 << 1
                                       << "Honed Flow2: Normal Atk DMG +0% Wavespike stack0";
        QTest::newRow("14511 one") << "14511" << 1 << "atfdstack" << 1.0 << 0 << "DMG +30% EM +0";
        // One stack gives 30% damage and no EM; four stacks give no damage and 96 EM. The label
        // swaps its bonus with the stack count.
        QTest::newRow("14511 four") << "14511" << 1 << "atfdstack" << 4.0 << 0 << "DMG +0% EM +96";
        QTest::newRow("15414 off") << "15414" << 1 << "hamayumiOn" << 0.0 << 0
                                   << "Normal Attack DMG +16% &Charged Attack DMG +12%";
        QTest::newRow("15414 on") << "15414" << 1 << "hamayumiOn" << 1.0 << 0
                                  << "Normal Attack DMG +32% &Charged Attack DMG +24%";
        // 120% of 800 EM gives the 960.0 in brackets.
        QTest::newRow("11512 em") << "11512" << 1 << "totalem" << 800.0 << 1
                                  << "Normal Attack DMG&Elemental Skill DMG + 120%EM(960.0)";
        // 800 EM yields ATK + 192.0, that is 24% of EM.
        QTest::newRow("14416 em") << "14416" << 1 << "totalem" << 800.0 << 0 << "ATK + 192.0";
        QTest::newRow("11408 two") << "11408" << 1 << "blackclifflongswordstack" << 2.0 << 0
                                   << "Press the Advantage: ATK + 24%";
        QTest::newRow("11408 three") << "11408" << 1 << "blackclifflongswordstack" << 3.0 << 0
                                     << "Press the Advantage: ATK + 36%";
        // Two weapons each get one row per refinement from 1 to 5, indexed through the string
        // tables below.
        for (int r = 1; r <= 5; ++r) {
            static const char* const catchRate[] = {"6.0", "7.5", "9.0", "10.5", "12.0"};
            static const char* const spear[] = {"3.2", "3.9", "4.6", "5.3", "6.0"};
            QTest::addRow("13415 r%d", r)
                << "13415" << r << "" << 0.0 << 1
                << QStringLiteral("Elemental Burst Critical Rate + %1%").arg(catchRate[r - 1]);
            QTest::addRow("13505 r%d", r)
                << "13505" << r << "" << 0.0 << 0
                << QStringLiteral("Eagle Spear of Justice1: on hit increases ATK by%1% for 6s")
                       .arg(spear[r - 1]);
        }
        const QString stove = "Timeless Dream-Eternal Stove1: ATK+%1% (MAX 80%)";
        QTest::newRow("13509 150") << "13509" << 1 << "totaler" << 150.0 << 0 << stove.arg("14.0");
        QTest::newRow("13509 450") << "13509" << 1 << "totaler" << 450.0 << 0 << stove.arg("80.0");
        // The rows fit 0.28% per point of energy recharge above 100, capped at 80. 150 gives 14.0,
        // 450 gives 98 cut to 80.0, and 90 gives -2.8, so the label shows a negative value without
        // clamping at zero.
        QTest::newRow("13509 90") << "13509" << 1 << "totaler" << 90.0 << 0 << stove.arg("-2.8");
        QTest::newRow("15507 four") << "15507" << 1 << "polarstarstack" << 4.0 << 0 << "ATK+48%";
        // Three stacks print one decimal ("30.0") while four print "48" with none, so the
        // full-stack case takes a different label.
        QTest::newRow("15507 three") << "15507" << 1 << "polarstarstack" << 3.0 << 0 << "ATK+30.0%";
        QTest::newRow("15507 none") << "15507" << 1 << "polarstarstack" << 0.0 << 0 << "ATK+0.0%";
        QTest::newRow("15512 none")
            << "15512" << 1 << "thefirstgreatmagicstack" << 0.0 << 1 << "ATK + 16%";
        QTest::newRow("15512 two")
            << "15512" << 1 << "thefirstgreatmagicstack" << 2.0 << 1 << "ATK + 32%";
        QTest::newRow("15512 three")
            << "15512" << 1 << "thefirstgreatmagicstack" << 3.0 << 1 << "ATK + 48%";
        QTest::newRow("11515 zero")
            << "11515" << 1 << "weapon11515stack" << 0.0 << 0 << "CD + 20% & DMG + 0%";
        QTest::newRow("14512 ten r5")
            << "14512" << 5 << "tulaytullahstack" << 10.0 << 0 << "Normal Attack DMG96.0%";
        QTest::newRow("14512 one r1")
            << "14512" << 1 << "tulaytullahstack" << 1.0 << 0 << "Normal Attack DMG4.8%";
        QTest::newRow("12512 one") << "12512" << 2 << "weapon12512stack" << 1.0 << 0
                                   << "Elemental Skill DMG + 22.5% & ATK + 25%";
        QTest::newRow("12512 two") << "12512" << 2 << "weapon12512stack" << 2.0 << 0
                                   << "Elemental Skill DMG + 45.0% & ATK + 25%";
        QTest::newRow("11514 off")
            << "11514" << 1 << "weapon11514On" << 0.0 << 0
            << "Normal Attack DMG + 16% & Elemental Skill DMG + 24% & DEF + 160.0";
        QTest::newRow("11514 on")
            << "11514" << 1 << "weapon11514On" << 1.0 << 0
            << "Normal Attack DMG + 32% & Elemental Skill DMG + 48% & DEF + 160.0";
    }
    // Each row starts from init's reset, so nothing from an earlier row leaks in.
    void labels() {
        QFETCH(QString, weapon);
        QFETCH(int, refinement);
        QFETCH(QString, name);
        QFETCH(double, value);
        QFETCH(int, index);
        QFETCH(QString, label);
        chooseWeapon(weapon.toUtf8().constData(), refinement);
        // Base DEF is fixed at 800 on every row. The 11514 rows expect DEF + 160.0 from it.
        results().charbasedef = 800;
        // An empty name means the row checks the label on the weapon's defaults alone.
        if (!name.isEmpty()) set(name, value);
        QCOMPARE(shownLabels().value(index), label);
    }

    // Each row is a bond-of-life percentage and whether the second block must show.
    void bondOfLifeShowsTheSecondPassive_data() {
        QTest::addColumn<double>("bond");
        QTest::addColumn<bool>("shown");
        QTest::newRow("30.0") << 30.0 << true;
        QTest::newRow("29.9") << 29.9 << false;
        // 30.0 is the lowest passing value, and both 29.9 and -1.0 keep the block hidden.
        QTest::newRow("start") << -1.0 << false;
    }
    void bondOfLifeShowsTheSecondPassive() {
        QFETCH(double, bond);
        QFETCH(bool, shown);
        chooseWeapon("13512");
        results().lifebondpercent = bond;
        // The second block appears only when the condition holds; the weapon id alone does not
        // show it.
        QCOMPARE(shownBlocks().contains("13512_2"), shown);
        // The first block shows whatever the bond value.
        QVERIFY(shownBlocks().contains("13512"));
    }

    // Each weapon here has two switches that act as a pair. At most one is on, and turning the on
    // one off turns the other back on.
    void pairedSwitchesStayOpposite() {
        chooseWeapon("14425");
        QVERIFY(switches().weapon14425dmgOn && !switches().weapon14425hpOn);
        tap("weapon14425hpOn");
        QVERIFY(switches().weapon14425hpOn && !switches().weapon14425dmgOn);
        // The pair never ends with both off.
        tap("weapon14425hpOn");  // the selected one: the other comes back on
        QVERIFY(!switches().weapon14425hpOn && switches().weapon14425dmgOn);

        chooseWeapon("13405");
        QVERIFY(switches().deathmatch1On && !switches().deathmatch2On);
        // Tapping the on switch hands the state to its partner, as with the first pair.
        tap("deathmatch1On");
        QVERIFY(!switches().deathmatch1On && switches().deathmatch2On);
        tap("deathmatch1On");
        QVERIFY(switches().deathmatch1On && !switches().deathmatch2On);
    }

    // Two stack rows are compared. 13505 keeps its maximum chip when tapped again, while 11511
    // clears; each one's On switch follows the top stack.
    void stackChipsKeepTheirMaximumSwitch() {
        chooseWeapon("13505");
        tap("primordialjadewingedspearstack", 7);
        QVERIFY(selected("primordialjadewingedspearmaxOn"));
        // Tapping the selected maximum chip does not clear it, unlike khajstack below, which drops
        // to 0.
        tap("primordialjadewingedspearstack", 7);  // not toggling: stays 7
        QCOMPARE(switches().primordialjadewingedspearstack, Int(7));
        QVERIFY(selected("primordialjadewingedspearmaxOn"));
        tap("primordialjadewingedspearstack", 3);
        QVERIFY(!selected("primordialjadewingedspearmaxOn"));

        chooseWeapon("11511");
        // Choosing 11511 starts the stack at 3.
        QCOMPARE(switches().khajstack, Int(3));
        tap("khajstack", 3);
        // Tapping the selected 3 chip clears the stack to 0 and turns khajOn off with it.
        QCOMPARE(switches().khajstack, Int(0));
        QVERIFY(!selected("khajOn"));
        tap("khajstack", 3);
        QCOMPARE(switches().khajstack, Int(3));
        QVERIFY(selected("khajOn"));
        // Only stack 3 turns khajOn on; 1 and 2 leave it off.
        tap("khajstack", 1);
        QVERIFY(!switches().khajOn);
        tap("khajstack", 2);
        QVERIFY(!switches().khajOn);
    }

    // Checks a chip that clears when retapped, then a fixed chip that shows a state but never
    // changes the count.
    void choiceAndFixedChipsFollowTheirCounts() {
        chooseWeapon("14402");
        // The stack starts at 1, so this tap clears it to 0 and no numbered chip stays selected.
        tap("widsithstack", 1);  // selected at start: clears
        QCOMPARE(switches().widsithstack, Int(0));
        for (int n = 1; n <= 3; ++n) QVERIFY(!selected("widsithstack", n));
        tap("widsithstack", 3);
        QVERIFY(selected("widsithstack", 3) && !selected("widsithstack", 1));

        chooseWeapon("14509");
        // The second control on the first line of block 14509. Its selection follows kagurastack,
        // but its label does not.
        const BoundControl dmg = bindControl(group("14509").lines[0][1]);
        const QString before =
            QString::fromStdString(controlLabel(*dmg.desc, context(), kIdentity));
        QVERIFY(controlSelected(dmg, context()));
        tap("kagurastack", 2);
        QVERIFY(!controlSelected(dmg, context()));
        // The label is unchanged after the stack moves.
        QCOMPARE(QString::fromStdString(controlLabel(*dmg.desc, context(), kIdentity)), before);
        Switches copy = switches();
        // Deselecting the fixed chip still succeeds but leaves kagurastack as it was.
        QVERIFY(tapControl(dmg, switches(), false));  // a fixed chip only recomputes
        QCOMPARE(switches().kagurastack, copy.kagurastack);
    }

    // Weapons 12504 and 14504 share a block, so its switches live on across a change of weapon.
    void sharedBlockKeepsItsChoicesAcrossTheTwoWeapons() {
        chooseWeapon("12504");
        tap("memoryofduststack", 2);
        tap("memoryofdustshieldOn");
        chooseWeapon("14504");
        // The stack choice made under 12504 is still selected under 14504.
        QVERIFY(selected("memoryofduststack", 2));
        // After the weapon change, the shield switch tapped earlier reads unselected.
        QVERIFY(!selected("memoryofdustshieldOn"));
    }
};

// Runs every private slot under a console application with no GUI.
QTEST_GUILESS_MAIN(TestOptionsWeapons)
#include "test_options_weapons.moc"
