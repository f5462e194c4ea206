// The character and party tiles of the options panel on screen: what shows for which
// character, that every kind of control writes its variable and recomputes once, the
// data-driven chips of the buff pool, the party fields that a build record fills, and refreshes
// that keep the same widgets.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "calculator/buff.h"
#include "components/build_actions.h"
#include "components/options_panel.h"
#include "gui/expansion_tile.h"
#include "gui/real_slider.h"
#include "gui/theme.h"
#include "support/options_panel_env.h"
#include "utils/build_record_reader.h"
#include "utils/build_record_writer.h"
#include "utils/json.h"

namespace {
// Character ids handed to loadOptionsPanelEnvironment once per run; refreshesKeepTheSameWidgets
// also walks through every one of them, in this order.
const char* const kCharacters[] = {"10000037", "10000052", "10000046", "10000073",
                                   "10000082", "10000096", "10000098", "10000075",
                                   "10000071", "10000060", "10000089", "10000051"};
}  // namespace

// Each test slot gets a fresh panel from init, built after the global state and the buff pool are
// reset, and loses it in cleanup; panel_ is owned here and deleted by hand.
class TestBuffTiles : public QObject {
    Q_OBJECT

    OptionsPanel* panel_ = nullptr;

    // A widget by object name, or, for "text:PREFIX", the chip whose text starts with PREFIX.
    QWidget* widget(const QString& name) {
        // The "text:" form matches a visible push button whose text begins with what follows the
        // five-character prefix; the first match in findChildren order wins, so a prefix has to be
        // long enough to single out one chip among those shown.
        if (name.startsWith("text:")) {
            for (QPushButton* b : panel_->findChildren<QPushButton*>())
                if (b->isVisibleTo(panel_) && b->text().startsWith(name.mid(5))) return b;
            return nullptr;
        }
        // Several widgets can share an object name, as when a tile holds two chips of one switch,
        // so the first one visible to the panel is returned and hidden ones are skipped; null
        // means none is shown.
        for (QWidget* w : panel_->findChildren<QWidget*>(name))
            if (w->isVisibleTo(panel_)) return w;
        return nullptr;
    }
    bool shown(const char* name) { return widget(QString::fromLatin1(name)) != nullptr; }

    // The panel is shown before settling, so its tiles are laid out and filled by the time a test
    // looks for widgets by their visibility.
    void makePanel() {
        panel_ = new OptionsPanel;
        panel_->resize(480, 1400);
        panel_->show();
        settle();
    }
    // Changes the character through the global state rather than through the panel, then settles,
    // so the checks that follow see the panel after it has reacted to the change.
    void becomes(const char* character) {
        GlobalState::instance().setCurrentCharacter(character);
        settle();
    }

  private slots:
    // Loads the environment once for all slots; a failed load fails initTestCase and with it every
    // slot.
    void initTestCase() {
        QVERIFY(loadOptionsPanelEnvironment({std::begin(kCharacters), std::end(kCharacters)}));
    }
    // Clears the pool again so that records loaded by the last slot do not outlive the run.
    void cleanupTestCase() {
        unloadOptionsPanelEnvironment();
        BuffPool::clearForTest();
    }
    // State and pool are reset before the panel is built, so its first build reads clean values;
    // engineRuns is zeroed last, so runs made while building the panel are not counted.
    void init() {
        resetOptionsPanelState();
        BuffPool::clearForTest();
        makePanel();
        engineRuns = 0;
    }
    void cleanup() {
        delete panel_;
        panel_ = nullptr;
    }

    void characterTileComesFirstAndOpenPartyTileClosed() {
        auto* column = panel_->layout();
        // The tiles' places are compared as indexes in the panel's own layout: character before
        // weapon, and party between artifact and manual.
        QVERIFY(column->indexOf(panel_->characterTile()) < column->indexOf(panel_->weaponTile()));
        QVERIFY(column->indexOf(panel_->partyTile()) > column->indexOf(panel_->artifactTile()));
        QVERIFY(column->indexOf(panel_->partyTile()) < column->indexOf(panel_->manualTile()));
        QVERIFY(panel_->characterTile()->isExpanded());
        QVERIFY(!panel_->partyTile()->isExpanded());
        // Ganyu at start: her two talent chips, no reaction chip.
        QVERIFY(shown("chip_ganyuundividedheartOn"));
        QVERIFY(!shown("chip_aggravateOn") && !shown("chip_spreadOn"));
    }

    void reactionRowFollowsTheCharacter() {
        becomes("10000052");  // Electro
        QVERIFY(shown("chip_aggravateOn") && !shown("chip_spreadOn"));
        // Zeroed here, so the single click below has to account for exactly one engine run.
        engineRuns = 0;
        static_cast<QPushButton*>(widget("chip_aggravateOn"))->click();
        QVERIFY(switches().aggravateOn);
        QCOMPARE(engineRuns, 1);
        // Hiding a chip does not reset its switch: aggravateOn stays true while no chip for it is
        // shown.
        becomes("10000046");  // Pyro: the chip goes, the switch stays on
        QVERIFY(!shown("chip_aggravateOn") && !shown("chip_spreadOn"));
        QVERIFY(switches().aggravateOn);
        becomes("10000073");  // Dendro
        QVERIFY(!shown("chip_aggravateOn") && shown("chip_spreadOn"));
        // The custom character shows both reaction chips and none of the start character's talent
        // chips.
        becomes("diy");
        QVERIFY(shown("chip_aggravateOn") && shown("chip_spreadOn"));
        QVERIFY(!shown("chip_ganyuundividedheartOn"));
        // An identifier the catalogue does not have: an empty row and no block, nothing thrown.
        becomes("12345678");
        QVERIFY(!shown("chip_aggravateOn") && !shown("chip_spreadOn"));
        // For the unknown id, no widget of the character tile's body whose name starts with group_
        // may be visible; the offending object name is printed on failure.
        for (QWidget* w : panel_->characterTile()->body()->findChildren<QWidget*>())
            if (w->objectName().startsWith("group_"))
                QVERIFY2(!w->isVisibleTo(panel_), qPrintable(w->objectName()));
    }

    void constellationChipsComeFromTheBuffPool() {
        // The three records are given out of their order field, and one belongs to another
        // character, so the row's content shows both the filter by belongTo and the sort by order.
        BuffPool::initFromText(R"({"data":[
            {"id":"b2","belongTo":"10000037","source":"selfConstellation","display":"staticFilterChip","displayParams":{"message":"Second"},"order":2},
            {"id":"b1","belongTo":"10000037","source":"selfConstellation","display":"staticFilterChip","displayParams":{"message":"First"},"order":1},
            {"id":"x1","belongTo":"10000052","source":"selfConstellation","display":"staticFilterChip","displayParams":{"message":"Other"},"order":0}]})");
        // updateBuff makes the global state pick up the newly loaded pool; the settle lets the
        // panel rebuild the row from it.
        GlobalState::instance().updateBuff();
        settle();
        QWidget* row = panel_->findChild<QWidget*>("constellationBuffRow");
        QVERIFY(row && row->isVisibleTo(panel_));
        QStringList texts;
        // Chips are read in layout order, so the expected First, Second means b1 (order 1) was
        // placed before b2 (order 2) although b2 came first in the text, and x1 of 10000052 was
        // left out.
        for (int i = 0; i < row->layout()->count(); ++i)
            texts << static_cast<QPushButton*>(row->layout()->itemAt(i)->widget())->text();
        QCOMPARE(texts, (QStringList{"First", "Second"}));
        // Made when the character is known, they stand in the focus order where they show: after
        // the character's own chips, before the weapon tile.
        QStringList chain;
        // The focus chain runs through the panel's descendants and comes back to the panel, where
        // the walk stops; only visible widgets that take tab focus are kept, which is the order
        // the tab key follows.
        for (QWidget* w = panel_->nextInFocusChain(); w != panel_; w = w->nextInFocusChain())
            if (w->isVisibleTo(panel_) && (w->focusPolicy() & Qt::TabFocus))
                chain << w->objectName();
        const qsizetype chips = chain.indexOf("buff_b1");
        QVERIFY(chips > chain.indexOf("chip_ganyuundividedheartOn"));
        QCOMPARE(chain.indexOf("buff_b2"), chips + 1);
        QVERIFY2(chain.indexOf("amosstack_1") > chips, qPrintable(chain.join(' ')));

        // A buff chip toggles its record by id: the click adds b1 and runs the engine once, yet
        // buffCounter stays where it was, and a second click removes b1 the same way.
        auto& g = GlobalState::instance();
        const auto counter = g.buffCounter();
        engineRuns = 0;
        auto* first = static_cast<QPushButton*>(widget("buff_b1"));
        first->click();
        QVERIFY(g.hasBuffById("b1") && !g.hasBuffById("b2"));
        QCOMPARE(engineRuns, 1);
        QCOMPARE(g.buffCounter(), counter);
        // The checked state and tooltip are looked at only after a settle, once the panel has
        // refreshed from the state the click changed.
        settle();
        QVERIFY(first->isChecked());
        QCOMPARE(first->toolTip(), first->text());
        first->click();
        QVERIFY(!g.hasBuffById("b1"));
        QCOMPARE(g.buffCounter(), counter);

        // 10000046 has no record in this pool, so the same row object stays but is hidden.
        becomes("10000046");  // no record of hers: no row at all
        QVERIFY(!row->isVisibleTo(panel_));
    }

    // One tap, choice, move or edit of each kind of control: the variable it writes and how
    // many times the engine runs.
    void eachKindWritesItsVariable_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<bool>("party");       // in the party tile, which is opened first
        QTest::addColumn<QString>("control");  // object name, or "text:" and the chip's start
        QTest::addColumn<QString>("action");   // click, choose:INDEX, move:VALUE, type:TEXT
        QTest::addColumn<QString>("variable");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("runs");
        // Each row gives the tag, the character, whether the control sits in the party tile, its
        // name, the action, the variable read back, its expected value as a double and the
        // expected engine runs.
        auto row = [](const char* tag, const char* ch, bool party, const char* control,
                      const char* action, const char* var, double value, int runs) {
            QTest::newRow(tag) << ch << party << control << action << var << value << runs;
        };
        row("switch chip", "10000037", false, "chip_ganyuundividedheartOn", "click",
            "ganyuundividedheartOn", 1, 1);
        // An empty variable means the control writes no switch; the test then requires the whole
        // Switches value unchanged, while runs still says whether the engine ran (1 here, 0 for
        // the next two rows).
        row("fixed chip", "10000069", false, "text:Scholarly Blade", "click", "", 0, 1);
        row("Raiden's fixed chip", "10000052", false, "text:Enlightened One", "click", "", 0, 0);
        row("mirror chip", "10000026", false, "text:Conqueror of Evil", "click",
            "xiaobaneallevilOn", 0, 1);
        row("status chip", "10000096", false, "text:Masque of the Red Death:", "click", "", 0, 0);
        row("choice chip", "10000071", false, "cynoc2stack_3", "click", "cynoc2stack", 3, 1);
        row("checkbox", "10000073", false, "check_nahidaownemhighestOn", "click",
            "nahidaownemhighestOn", 0, 1);
        row("drop-down", "10000073", false, "dropdown_nahidapartypyrocount", "choose:2",
            "nahidapartypyrocount", 2, 1);
        row("slider", "10000075", false, "slider_wandererc2value", "move:29", "wandererc2value", 29,
            1);
        // Moving one slider can be checked through another variable: this slider moved to 14 is
        // expected to leave yelanadaptdmgbonus at 50.
        row("slider with a second variable", "10000060", false, "slider_yelanadaptseconds",
            "move:14", "yelanadaptdmgbonus", 50, 1);
        // Typing "0850" is four key presses and each edit recomputes, hence 4 runs; the switch
        // ends at 850 as a number.
        row("number field, one run per edit", "10000073", false, "field_partyhighestem",
            "type:0850", "partyhighestem", 850, 4);
        row("party switch chip", "10000037", true, "party_chip_bennetqOn", "click", "bennetqOn", 1,
            1);
        row("party coupled chip", "10000037", true, "party_chip_dendro2p1On", "click", "dendro2On",
            1, 1);
        // choose:12 picks the item at index 12 and the variable then holds 13, so an item's value
        // is not its index.
        row("party drop-down", "10000037", true, "party_dropdown_bennetqlv", "choose:12",
            "bennetqlv", 13, 1);
        row("party field", "10000037", true, "party_field_bennetbasicatk", "type:0450",
            "bennetbasicatk", 450, 4);
        row("party slider", "10000037", true, "party_slider_daypasthealing", "move:12345",
            "daypasthealing", 12345, 1);
    }
    void eachKindWritesItsVariable() {
        QFETCH(QString, character);
        QFETCH(bool, party);
        QFETCH(QString, control);
        QFETCH(QString, action);
        QFETCH(QString, variable);
        QFETCH(double, value);
        QFETCH(int, runs);
        becomes(character.toUtf8().constData());
        // The party tile starts closed, so its controls are opened before the lookup by
        // visibility.
        if (party) panel_->partyTile()->setExpanded(true);
        settle();
        QWidget* w = widget(control);
        QVERIFY2(w, qPrintable(control));
        const Switches before = switches();
        engineRuns = 0;
        if (action == "click") {
            static_cast<QAbstractButton*>(w)->click();
        } else if (action.startsWith("choose:")) {
            // Emitting activated stands in for a user's pick: the panel's handler runs with that
            // index, while nothing here calls setCurrentIndex.
            emit static_cast<QComboBox*>(w)->activated(action.mid(7).toInt());
        } else if (action.startsWith("move:")) {
            static_cast<RealSlider*>(w)->moveTo(action.mid(5).toDouble());
        } else {
            auto* edit = static_cast<QLineEdit*>(w);
            // Focus and selectAll make the typed keys replace whatever the field held, so the
            // final text equals the typed text exactly.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, action.mid(5));
            QCOMPARE(edit->text(), action.mid(5));
        }
        QCOMPARE(engineRuns, runs);
        if (variable.isEmpty()) {
            // Switches are compared as a whole, so a control with no variable must have changed no
            // switch at all.
            QVERIFY(switches() == before);
            return;
        }
        double actual = -1;
        // findSwitch maps the name to a SwitchInfo whose member is a variant of member pointers;
        // the generic lambda reads that member through switches() and converts it to double,
        // except Text members, which leave actual at -1 so the compare fails.
        if (const SwitchInfo* v = findSwitch(variable.toStdString()))
            std::visit(
                [&](auto m) {
                    using T = std::remove_cvref_t<decltype(switches().*m)>;
                    if constexpr (!std::is_same_v<T, Text>)
                        actual = static_cast<double>(switches().*m);
                },
                v->member);
        QCOMPARE(actual, value);
        // The same widget shows the new state after the refresh.
        settle();
        // The refresh after the change must update the existing widget rather than replace it: the
        // lookup by name returns the same pointer.
        QCOMPARE(widget(control), w);
        // Only character-tile chips named chip_ are checked here: a nonzero expected value must
        // show checked, zero unchecked.
        if (auto* chip = qobject_cast<QPushButton*>(w); chip && control.startsWith("chip_"))
            QCOMPARE(chip->isChecked(), value != 0);
    }

    // Party rows of the current character hide: after 10000082 the allthingsareoftheearthOn chip
    // and baizhuhp field leave the party tile while raideneOn stays, and after 10000052 the raiden
    // rows go and that chip returns.
    void partyRowsOfTheCurrentCharacterHide() {
        panel_->partyTile()->setExpanded(true);
        settle();
        QVERIFY(shown("party_chip_allthingsareoftheearthOn") && shown("party_chip_raideneOn"));
        becomes("10000082");
        QVERIFY(!shown("party_chip_allthingsareoftheearthOn") && !shown("party_field_baizhuhp"));
        QVERIFY(shown("party_chip_raideneOn"));
        // His own tile has both chips of the same switch.
        QCOMPARE(panel_->findChildren<QPushButton*>("chip_allthingsareoftheearthOn").size(), 2);
        becomes("10000052");
        QVERIFY(shown("party_chip_allthingsareoftheearthOn"));
        QVERIFY(!shown("party_chip_raideneOn") && !shown("party_dropdown_raidenelv"));
    }

    void aPastedRecordFillsThePartyFields() {
        panel_->partyTile()->setExpanded(true);
        settle();
        // Starts from exportdata so every other key keeps its current value and only four keys
        // change.
        Json rec = exportdata();
        rec["bennetbasicatk"] = 777;
        rec["baizhuhp"] = 12345;
        rec["faruzanbasicatk"] = 700;
        rec["bennetqlv"] = 20;  // outside the drop-down's list: shown as it is
        QApplication::clipboard()->setText(QString::fromStdString(rec.dump()));
        // pasteBuild reads the clipboard text set above and has to report applied before the
        // fields are read.
        QCOMPARE(pasteBuild(panel_, false), PasteOutcome::applied);
        settle();
        auto text = [&](const char* name) { return panel_->findChild<QLineEdit*>(name)->text(); };
        QCOMPARE(text("party_field_bennetbasicatk"), QStringLiteral("777"));
        QCOMPARE(text("party_field_baizhuhp"), QStringLiteral("12345"));
        QCOMPARE(text("party_field_faruzanbasicatk"), QStringLiteral("700"));
        QCOMPARE(text("party_field_kazuhaem"), QStringLiteral("800"));     // as the record holds
        QCOMPARE(text("party_field_xianyunatk"), QStringLiteral("4500"));  // no record key
        QCOMPARE(switches().baizhuhp, Int(12345));
        auto* level = panel_->findChild<QComboBox*>("party_dropdown_bennetqlv");
        // A value outside the drop-down's list leaves no item selected (index -1) and is shown
        // through the placeholder text instead.
        QCOMPARE(level->currentIndex(), -1);
        QCOMPARE(level->placeholderText(), QStringLiteral("20"));
    }

    // The record is applied while no panel exists, as at start; the new panel's party tile starts
    // closed and must show the restored values once opened.
    void aBuildRestoredAtStartShowsWhenTheTileOpens() {
        delete panel_;
        panel_ = nullptr;
        Json rec = exportdata();
        rec["kazuhaem"] = 999;
        rec["shenheatk"] = 3100;
        QVERIFY(applyBuildRecordText(rec.dump()).ok);  // as the restore at start does
        makePanel();
        QVERIFY(!panel_->partyTile()->isExpanded());
        panel_->partyTile()->setExpanded(true);
        settle();
        QCOMPARE(panel_->findChild<QLineEdit*>("party_field_kazuhaem")->text(),
                 QStringLiteral("999"));
        QCOMPARE(panel_->findChild<QLineEdit*>("party_field_shenheatk")->text(),
                 QStringLiteral("3100"));
        QCOMPARE(switches().kazuhaem, Int(999));
    }

    // The field keeps its text as typed across character changes: "0850" stays "0850" rather than
    // being rewritten, and the switch keeps 850.
    void nahidaFieldKeepsItsTextAcrossCharacters() {
        becomes("10000073");
        auto* field = panel_->findChild<QLineEdit*>("field_partyhighestem");
        QVERIFY(field && field->isVisibleTo(panel_));
        QCOMPARE(field->text(), QString());
        field->setFocus();
        QTest::keyClicks(field, "0850");
        QCOMPARE(switches().partyhighestem, Int(850));
        becomes("10000037");
        becomes("10000073");
        QCOMPARE(field->text(), QStringLiteral("0850"));
        QCOMPARE(switches().partyhighestem, Int(850));
    }

    void slidersFollowTheirRange() {
        becomes("10000058");
        auto* level = static_cast<RealSlider*>(widget("slider_yaesesshousakuralv"));
        // SliderScale is compared as from, to and divisions: 1 to 3 in 2 steps, then 2 to 4 in 2
        // steps once yaec2On is on, with the value on the middle stop, 3.
        QCOMPARE(level->scale(), (SliderScale{1, 3, 2}));
        static_cast<QPushButton*>(widget("chip_yaec2On"))->click();
        settle();
        QCOMPARE(level->scale(), (SliderScale{2, 4, 2}));
        QCOMPARE(level->realValue(), 3.0);
        becomes("10000098");
        auto* bond = static_cast<RealSlider*>(widget("slider_lifebondpercent"));
        // 0 to 150 over 300 divisions puts a stop every 0.5, so 99.5 is itself a stop and reaches
        // results() unchanged.
        QCOMPARE(bond->scale(), (SliderScale{0, 150, 300}));
        bond->moveTo(99.5);
        QCOMPARE(results().lifebondpercent, 99.5);
        settle();
        QVERIFY(widget("text:Lawful Remuneration:Crit Rate +0.0%"));
    }

    void refreshesKeepTheSameWidgets() {
        panel_->partyTile()->setExpanded(true);
        settle();
        // The full list of descendants before the walk is compared afterwards as pointers in
        // order: walking through every character and back must neither create nor delete a widget.
        const QList<QWidget*> before = panel_->findChildren<QWidget*>();
        QWidget* chip = widget("chip_ganyuundividedheartOn");
        for (const char* id : kCharacters) becomes(id);
        becomes("10000037");
        QCOMPARE(panel_->findChildren<QWidget*>(), before);
        QCOMPARE(widget("chip_ganyuundividedheartOn"), chip);
    }

    // Not a check: with VEXMORA_OPTIONS_SHOTS=DIR, pictures of both tiles open for characters of
    // the three groups in the three languages.
    void pictures() {
        const QString dir = qEnvironmentVariable("VEXMORA_OPTIONS_SHOTS");
        // Skipped unless the folder variable is set, so a normal run writes no files.
        if (dir.isEmpty()) QSKIP("no picture folder");
        // Loads the buff pool from the source tree, so the pictures show its data-driven chips.
        BuffPool::init(QStringLiteral(VEXMORA_SOURCE_DIR));
        panel_->partyTile()->setExpanded(true);
        panel_->weaponTile()->setExpanded(false);
        panel_->artifactTile()->setExpanded(false);
        // A few chips on, to see the party members' colours.
        switches().pyro2On = switches().dendro2On = switches().kazuhatOn = true;
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, and 0
        // falls back to 420 pixels below.
        const int width = qEnvironmentVariableIntValue("VEXMORA_OPTIONS_WIDTH");
        for (const auto& [id, theme] :
             {std::pair{"10000037", 3}, std::pair{"10000073", 7}, std::pair{"10000096", 4}}) {
            ThemeController::instance().selectTheme(theme);
            becomes(id);
            for (const char* locale : {"en", "zh_CN", "ja"}) {
                Translator::instance().setLocale(QString::fromLatin1(locale));
                applyInterfaceFont(QString::fromLatin1(locale));
                settle();
                // Resized twice: first to the width with a short height, then, once the layout has
                // settled at that width, to heightForWidth, so the grab holds the whole column.
                panel_->resize(width > 0 ? width : 420, 400);
                settle();
                panel_->resize(panel_->width(), panel_->heightForWidth(panel_->width()));
                settle();
                // One file per character and locale, named tiles_ID_LOCALE.png inside the chosen
                // folder.
                panel_->grab().save(
                    QDir(dir).filePath(QStringLiteral("tiles_%1_%2.png").arg(id, locale)));
            }
        }
    }
};

QTEST_MAIN(TestBuffTiles)
#include "test_buff_tiles.moc"
