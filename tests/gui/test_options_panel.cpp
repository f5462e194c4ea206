// The options panel: its tiles, controls that write their variables and run the engine once,
// and refreshes that update the same widgets in place.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "calculator/buff.h"
#include "calculator/switch_presets.h"
#include "components/options_panel.h"
#include "gui/expansion_tile.h"
#include "gui/real_slider.h"
#include "gui/theme.h"
#include "support/options_panel_env.h"
#include "utils/translator.h"

namespace {
// Every named widget of a panel as the player meets it: hidden, or shown with its text and state.
QStringList describe(const OptionsPanel& panel) {
    // Builds one line per named child widget, sorted, so two panels can be compared as a player
    // would see them. A hidden widget gives only its name and "hidden". A shown button, label or
    // line edit adds its text, and a button adds "checked" when it is on. Widgets with an empty
    // object name are skipped, so unnamed layout helpers never enter the comparison.
    QStringList out;
    for (const QWidget* w : panel.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty()) continue;
        // isVisibleTo(&panel) judges visibility only up to the panel. A widget inside a collapsed
        // or hidden tile counts as hidden even when its own flag is set.
        if (!w->isVisibleTo(&panel)) {
            out << w->objectName() + " hidden";
            continue;
        }
        QString line = w->objectName() + " shown";
        // The button case is tried first. An unchecked button gets no suffix, so an unchecked
        // checkable chip and a plain button read the same.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            line += " '" + b->text() + (b->isChecked() ? "' checked" : "'");
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            line += " '" + l->text() + "'";
        else if (const auto* e = qobject_cast<const QLineEdit*>(w))
            line += " '" + e->text() + "'";
        out << line;
    }
    // findChildren follows creation order. Sorting lets a panel built tile by tile compare equal
    // to one built whole, whatever order its widgets were made in.
    out.sort();
    return out;
}
}  // namespace

// Each test gets a fresh panel from init and loses it in cleanup. No widget or engine count
// carries over from one test to the next.
class TestOptionsPanel : public QObject {
    Q_OBJECT

    OptionsPanel* panel_ = nullptr;

    // Looks a chip up by object name and returns nullptr when none exists. Tests that call a
    // method on the result straight away rely on that chip being present.
    QPushButton* chip(const char* name) { return panel_->findChild<QPushButton*>(name); }

  private slots:
    // The environment is loaded once for the whole test case with character "10000037". Later
    // tests switch back to that same id to leave the custom character.
    void initTestCase() { QVERIFY(loadOptionsPanelEnvironment({"10000037"})); }
    void cleanupTestCase() { unloadOptionsPanelEnvironment(); }
    void init() {
        // State is reset before the panel is built, so the new panel reads the defaults rather
        // than the previous test's build.
        resetOptionsPanelState();
        panel_ = new OptionsPanel;
        // Resizing before show means the first layout is made at 420 wide. The wrap check in
        // longPassivesWrapAndMoodChipsCarryTheirText compares a chip's width against this.
        panel_->resize(420, 1400);
        panel_->show();
        settle();
        // Zeroed after settle, so engineRuns counts only the runs the test itself causes, not
        // those made while the panel was built.
        engineRuns = 0;
    }
    void cleanup() {
        delete panel_;
        panel_ = nullptr;
    }

    void startsWithItsTilesInOrder() {
        QCOMPARE(panel_->objectName(), QStringLiteral("buffPanel"));
        QCOMPARE(panel_->titleText(), QStringLiteral("Options Panel"));
        QVERIFY(panel_->characterTile()->isExpanded());
        QVERIFY(panel_->weaponTile()->isExpanded());
        QVERIFY(panel_->artifactTile()->isExpanded());
        QVERIFY(!panel_->manualTile()->isExpanded());
        // The starting character is not "diy", so the custom character's tile starts hidden.
        QVERIFY(panel_->customTile()->isHidden());
        // At start both sets are Blizzard Strayer: its three switches, all selected.
        for (const char* name :
             {"chip_blizzard2On", "chip_blizzard4cryoOn", "chip_blizzard4frozenOn"}) {
            QVERIFY2(chip(name) && chip(name)->isVisible() && chip(name)->isChecked(), name);
        }
        // A switch chip's tooltip repeats its whole text.
        QVERIFY(chip("chip_blizzard2On")->toolTip() == chip("chip_blizzard2On")->text());
        // The Pale Flame chips exist already but stay hidden while neither set is Pale Flame.
        QVERIFY(!chip("chip_pale2On")->isVisible());
    }

    void aSwitchChipWritesItsVariableAndRunsTheEngineOnce() {
        QPushButton* b = chip("chip_blizzard2On");
        b->click();
        // The variable is written inside click() itself, before any settle, and the engine runs
        // exactly once for that one click.
        QVERIFY(!switches().blizzard2On);
        QCOMPARE(engineRuns, 1);
        settle();
        // The refresh after settle updates the chip in place rather than rebuilding it, so the
        // lookup by name returns the pointer taken before the click.
        QCOMPARE(chip("chip_blizzard2On"), b);  // the same widget, updated in place
        QVERIFY(!b->isChecked());
        // A preset chip keeps its state and only recomputes.
        GlobalState::instance().setArtifactSetB("maiden");
        settle();
        engineRuns = 0;
        // Writing the switch and calling updateBuff by hand does what a preset does: the chip
        // shows as on without a click.
        switches().maiden2On = true;
        GlobalState::instance().updateBuff();
        settle();
        engineRuns = 0;
        QPushButton* maiden = chip("chip_maiden2On");
        QVERIFY(maiden->isVisible() && maiden->isChecked());
        // Clicking a chip whose switch a preset set leaves it checked and the variable true, yet
        // it still costs one engine run.
        maiden->click();
        QVERIFY(maiden->isChecked());
        QVERIFY(switches().maiden2On);
        QCOMPARE(engineRuns, 1);
    }

    void stackChipsRelabelTheirSetInPlace() {
        auto& g = GlobalState::instance();
        g.setArtifactSetA("pale");
        g.setArtifactSetB("pale");
        // Both sets are Pale Flame and both switches are on, so the 4-set chip shows, with its ATK
        // figure taken from the stack count the stack chips select.
        switches().pale2On = switches().pale4On = true;
        settle();
        QVERIFY(!chip("chip_blizzard2On")->isVisible());
        QPushButton* atk = chip("chip_pale4On");
        QVERIFY(atk->isVisible());
        QCOMPARE(atk->text(), QStringLiteral("4 set: ATK + 18% "));
        QPushButton* two = chip("palestack_2");
        QVERIFY(two->isChecked());
        engineRuns = 0;
        // Clicking the stack chip that is already selected clears the stack to 0. It does not keep
        // 2 or re-select it.
        two->click();
        QCOMPARE(switches().palestack, Int(0));
        QCOMPARE(engineRuns, 1);
        settle();
        QVERIFY(!two->isChecked());
        // The same 4-set chip is relabelled from the new stack count: 18% at two stacks becomes 0%
        // at none.
        QCOMPARE(atk->text(), QStringLiteral("4 set: ATK + 0% "));
        // The 2-set label does not depend on the stack count and keeps its text.
        QCOMPARE(chip("chip_pale2On")->text(), QStringLiteral("2 set: Physical Damage +25% "));
    }

    void weaponChipsWriteTheirVariableAndRunTheEngineOnce() {
        // At start only the heading and the block of the starting weapon show.
        QVERIFY(chip("amosstack_1")->isVisible() && chip("amosstack_1")->isChecked());
        QVERIFY(!chip("chip_rustOn")->isVisible());
        auto& g = GlobalState::instance();
        // Order matters here. The weapon is chosen first, then weaponstatcontrol applies that
        // weapon's preset (the checked Blackcliff switch below comes from it), then updateBuff
        // refreshes the panel.
        g.setWeaponSelect("11408");
        weaponstatcontrol();
        g.updateBuff();
        settle();
        QVERIFY(!chip("amosstack_1")->isVisible());
        QPushButton* advantage = chip("chip_blackclifflongswordOn");
        QVERIFY(advantage->isVisible() && advantage->isChecked());  // the preset switched it on
        QCOMPARE(advantage->text(), QStringLiteral("Press the Advantage: ATK + 12%"));
        QCOMPARE(advantage->toolTip(), advantage->text());
        engineRuns = 0;
        // The stack chip writes 3 and runs the engine once. The switch click after it makes the
        // second run, so each control costs exactly one run.
        chip("blackclifflongswordstack_3")->click();
        QCOMPARE(switches().blackclifflongswordstack, Int(3));
        QCOMPARE(engineRuns, 1);
        advantage->click();
        QVERIFY(!switches().blackclifflongswordOn);
        QCOMPARE(engineRuns, 2);
        settle();
        QVERIFY(!advantage->isChecked());
        QCOMPARE(advantage->text(), QStringLiteral("Press the Advantage: ATK + 36%"));
        QVERIFY(chip("blackclifflongswordstack_3")->isChecked());
        // Stack chips here carry no tooltip, unlike the named switch chip checked above.
        QVERIFY(chip("blackclifflongswordstack_3")->toolTip().isEmpty());
    }

    void longPassivesWrapAndMoodChipsCarryTheirText() {
        auto& g = GlobalState::instance();
        // Weapon "11502" is used because its passive texts run long, the same choice the pictures
        // test makes.
        g.setWeaponSelect("11502");
        weaponstatcontrol();
        g.updateBuff();
        settle();
        // A sentence-long passive wraps instead of widening the statistics column.
        QPushButton* fang1 = chip("chip_skywardblade1On");
        QPushButton* fang2 = chip("chip_skywardblade2On");
        QVERIFY(fang2->isVisible());
        // The chip stays within the 420-wide panel (at most 400). Its extra height compared with
        // the short-texted chip beside it shows the text wrapped onto more lines.
        QVERIFY(fang2->width() <= 400);
        QVERIFY(fang2->height() > fang1->height());
        QVERIFY(fang2->text().contains(QStringLiteral("10% & Normal")));
        // Only the weapon changes here; no preset is applied. The test reads the stack chip's
        // label and tooltip, which come from the weapon alone.
        g.setWeaponSelect("14402");
        g.updateBuff();
        settle();
        QPushButton* atk = chip("widsithstack_1");
        QCOMPARE(atk->text(), QStringLiteral("ATK + 60%"));
        // Unlike the Blackcliff stack chips, this stack chip carries its text as a tooltip.
        QCOMPARE(atk->toolTip(), atk->text());
        engineRuns = 0;
        // The chip is selected, so this click clears widsithstack to 0, at the cost of one run.
        atk->click();
        QCOMPARE(switches().widsithstack, Int(0));
        QCOMPARE(engineRuns, 1);
    }

    void fieldsEditTheStoredTextAtEveryEdit() {
        // The manual tile starts collapsed. It is opened first so the field is visible and can
        // take focus.
        panel_->manualTile()->setExpanded(true);
        settle();
        auto* field = panel_->findChild<QLineEdit*>("field_manualatk");
        QVERIFY(field && field->isVisible());
        QCOMPARE(field->text(), QStringLiteral("0"));
        field->setFocus();
        field->selectAll();
        // With "0" selected, typing "250" makes three edits: "2", "25", "250". Each edit writes
        // both the variable and the stored text and runs the engine, giving three runs.
        QTest::keyClicks(field, "250");
        QCOMPARE(switches().manualatk, Int(250));
        QCOMPARE(panelFields().manualAtkController, std::string("250"));
        QCOMPARE(engineRuns, 3);  // one run per edit
        // A letter is rejected by the field. The text stays "250" and no engine run follows.
        QTest::keyClicks(field, "x");
        QCOMPARE(field->text(), QStringLiteral("250"));
        QCOMPARE(engineRuns, 3);
        field->selectAll();
        // Clearing the field leaves empty text, which is written as 0. That is one more edit,
        // hence four runs.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QString());
        QCOMPARE(switches().manualatk, Int(0));
        QCOMPARE(engineRuns, 4);

        // What the build record reader writes into the stored text shows after the next change.
        panelFields().manualAtkController = "77";
        GlobalState::instance().updateBuff();
        settle();
        QCOMPARE(field->text(), QStringLiteral("77"));
    }

    // A Chinese or Japanese input method commits full-width digits: the field shows the plain
    // digits that the build uses.
    void inputMethodDigitsShowAsTheBuildUsesThem() {
        panel_->manualTile()->setExpanded(true);
        // Choosing "diy" shows the custom tile, where field_manualnormalatk lives.
        GlobalState::instance().setCurrentCharacter("diy");
        settle();
        // Sends a committed input-method string over the selected text, the way a Chinese or
        // Japanese input method delivers its text to a field.
        const auto commit = [](QLineEdit* field, const QString& text) {
            field->setFocus();
            field->selectAll();
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(field, &event);
        };
        auto* atk = panel_->findChild<QLineEdit*>("field_manualatk");
        // Full-width digits are turned into plain digits before both the field text and the
        // variable are set.
        commit(atk, QStringLiteral("１２３"));
        QCOMPARE(atk->text(), QStringLiteral("123"));
        QCOMPARE(switches().manualatk, Int(123));
        auto* normal = panel_->findChild<QLineEdit*>("field_manualnormalatk");
        // The full-width point becomes '.', so "１２．５" reads as 12.5.
        commit(normal, QStringLiteral("１２．５"));
        QCOMPARE(normal->text(), QStringLiteral("12.5"));
        QCOMPARE(switches().manualnormalatk, 12.5);
    }

    void theCustomCharacterTileKeepsItsTexts() {
        auto& g = GlobalState::instance();
        g.setCurrentCharacter("diy");
        settle();
        QVERIFY(panel_->customTile()->isVisible());
        auto* normal = panel_->findChild<QLineEdit*>("field_manualnormalatk");
        // The custom character's normal attack field starts at 100.
        QCOMPARE(normal->text(), QStringLiteral("100"));
        normal->setFocus();
        normal->selectAll();
        // Decimals stop at two. The last '5' of "12.345" is rejected, leaving 12.34 in both the
        // field and the variable.
        QTest::keyClicks(normal, "12.345");
        QCOMPARE(normal->text(), QStringLiteral("12.34"));
        QCOMPARE(switches().manualnormalatk, 12.34);
        g.setCurrentCharacter("10000037");
        settle();
        QVERIFY(panel_->customTile()->isHidden());
        g.setCurrentCharacter("diy");
        settle();
        // The field is the same widget, held across the hide and the show, and it keeps the value
        // typed before the character changed.
        QCOMPARE(normal->text(), QStringLiteral("12.34"));
    }

    // The custom character's tile comes back open whenever the custom character is chosen again,
    // as a new tile would, also after the player closed it; while the character stays, a change
    // of the build leaves it as the player left it, and the other tiles keep theirs throughout.
    void theCustomCharacterTileComesBackOpen() {
        auto& g = GlobalState::instance();
        g.setCurrentCharacter("diy");
        settle();
        ExpansionTile* tile = panel_->customTile();
        QVERIFY(tile->isVisible() && tile->isExpanded());
        // Clicks the header of both the custom tile and the weapon tile, as a player closing them
        // would.
        tile->findChild<QToolButton*>(QStringLiteral("tileHeader"))->click();
        panel_->weaponTile()->findChild<QToolButton*>(QStringLiteral("tileHeader"))->click();
        QVERIFY(!tile->isExpanded());
        // A level change is a change of the build. The closed custom tile must stay closed and
        // visible.
        g.setLevel(70);
        settle();
        QVERIFY(tile->isVisible() && !tile->isExpanded());

        g.setCurrentCharacter("10000037");
        settle();
        QVERIFY(tile->isHidden());
        g.setCurrentCharacter("diy");
        settle();
        // Choosing "diy" again reopens the custom tile, even though the player closed it.
        QVERIFY(tile->isVisible() && tile->isExpanded());
        QVERIFY(panel_->findChild<QLineEdit*>("field_manualnormalatk")->isVisible());
        QVERIFY(!panel_->weaponTile()->isExpanded());
    }

    void daysPastSliderWritesTheHealing() {
        auto& g = GlobalState::instance();
        g.setArtifactSetA("daypast");
        g.setArtifactSetB("daypast");
        settle();
        // The slider appears only when both sets are "daypast", and it starts at 15000.
        auto* slider = panel_->findChild<RealSlider*>("slider_daypasthealing");
        QVERIFY(slider && slider->isVisible());
        QCOMPARE(slider->realValue(), 15000.0);
        engineRuns = 0;
        // moveTo writes the slider's value as an integer and runs the engine once.
        slider->moveTo(12345);
        QCOMPARE(switches().daypasthealing, Int(12345));
        QCOMPARE(engineRuns, 1);
        settle();
        // After the refresh, the 4-set chip's figure follows the healing just written.
        QCOMPARE(chip("chip_daypast4On")->text(), QStringLiteral("4 set: DMG + 988"));
    }

    void followsTheLanguage() {
        QVERIFY(Translator::instance().setLocale(QStringLiteral("zh_CN")));
        settle();
        // The expected text comes from translate(), so the test holds no Chinese strings.
        QCOMPARE(panel_->titleText(), translate("Options Panel"));
        QVERIFY(chip("chip_blizzard2On")->text().startsWith(translate("2 set")));
        // Checks that the chip's text really changed from the English wording, not only that its
        // prefix matches.
        QVERIFY(chip("chip_blizzard2On")->text() != QStringLiteral("2 set: Cryo DMG +15%"));
    }

    // Not a check: with VEXMORA_OPTIONS_SHOTS=DIR, pictures of the panel in the three languages.
    void pictures() {
        const QString dir = qEnvironmentVariable("VEXMORA_OPTIONS_SHOTS");
        // Skipped unless the environment variable names a folder.
        if (dir.isEmpty()) QSKIP("no picture folder");
        ThemeController::instance().selectTheme(3);
        auto& g = GlobalState::instance();
        g.setCurrentCharacter("diy");
        g.setArtifactSetA("glow");
        g.setArtifactSetB("glow");
        g.setWeaponSelect("11502");  // the longest passive texts
        weaponstatcontrol();
        panel_->manualTile()->setExpanded(true);
        // For each language, the translation and the interface font are applied before the panel
        // is measured, so each picture uses that language's text widths.
        for (const char* locale : {"en", "zh_CN", "ja"}) {
            Translator::instance().setLocale(QString::fromLatin1(locale));
            applyInterfaceFont(QString::fromLatin1(locale));
            settle();
            // First sized to its hint at the fixed 420 width, then grown to heightForWidth in the
            // next step.
            panel_->resize(420, panel_->sizeHint().height());
            settle();
            // Wrapped rows need more height than the one-line size hint.
            panel_->resize(panel_->width(),
                           std::max(panel_->height(), panel_->heightForWidth(panel_->width())));
            settle();
            // Saved as options_<locale>.png in the given folder.
            panel_->grab().save(QDir(dir).filePath(QStringLiteral("options_%1.png").arg(locale)));
        }
    }

    // The start makes the panel one tile a turn while the build may change: it ends as the
    // panel made whole, with the character's own buff chips in their row.
    void tilesMadeOneAtATimeEndAsTheWholePanel() {
        // The pool is loaded from the source tree so the character's own buff chips ("buff_"
        // names) exist. It is cleared at the end so later tests do not see them.
        BuffPool::init(QStringLiteral(VEXMORA_SOURCE_DIR));
        GlobalState::instance().updateBuff();
        settle();
        // With Tiles::later the panel starts empty. Each buildNextTile() adds one tile and returns
        // false once none are left.
        OptionsPanel stepped(nullptr, OptionsPanel::Tiles::later);
        stepped.resize(420, 1400);
        stepped.show();
        settle();
        QVERIFY(stepped.tiles().empty());
        std::size_t made = 0;
        while (stepped.buildNextTile()) {
            ++made;
            QCOMPARE(stepped.tiles().size(), made);
            // After the second tile, set B changes mid-build. Tiles built earlier must update and
            // later ones must be built from the new state.
            if (made == 2) GlobalState::instance().setArtifactSetB("maiden");
            settle();
        }
        // Exactly one tile per entry of optionsTiles(), and a further call adds nothing.
        QCOMPARE(made, optionsTiles().size());
        QVERIFY(!stepped.buildNextTile());
        // panel_ was built whole in init and saw the same state change. Because describe sorts its
        // lines, the two panels must match line for line.
        const QStringList whole = describe(*panel_);
        QCOMPARE(whole.filter(QStringLiteral("chip_maiden2On shown")).size(), 1);
        QVERIFY(!whole.filter(QStringLiteral("buff_")).isEmpty());
        QCOMPARE(describe(stepped), whole);
        BuffPool::clearForTest();
    }
};

QTEST_MAIN(TestOptionsPanel)
#include "test_options_panel.moc"
