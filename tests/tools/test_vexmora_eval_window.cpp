// vexmora-eval against the window: a build record and the same choices made through the options
// panel's widgets (the drawer's handler for a character) give the same figures and the same rows
// of the skill damage panel's model, and the tool lists, tile by tile, the labels the panel shows
// in the panel's order.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "calculator/buff.h"
#include "calculator/character_choice.h"
#include "calculator/options_layout.h"
#include "components/options_panel.h"
#include "gui/expansion_tile.h"
#include "gui/real_slider.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "support/options_panel_env.h"
#include "utils/build_record_reader.h"
#include "utils/json.h"
#include "variables/results.h"

namespace {

// Each numeric character id the data rows use, whether as a record's character or through a
// character= argument; initTestCase loads them all into the options panel environment once for
// every row.
const char* const kCharacters[] = {"10000037", "10000002", "10000082",
                                   "10000073", "10000096", "10000058"};

// Builds the string from pointer and length, so a string_view that is not null-terminated converts
// correctly.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Both the tool's stdout and locally dumped values go through this one parse, so both sides of
// each comparison come from JSON text read the same way.
Json parse(const QByteArray& text) {
    return Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
}

// The labels a tile shows, in layout order: the text of every chip and checkbox, of every text
// line and field caption; the headings, the direct lines of the tile's body, name no control.
void collectLabels(QLayout* layout, QWidget* root, bool body, QStringList& out) {
    // Nested layouts recurse with body false, so only labels sitting directly in the tile's body
    // layout are skipped; a label inside a row layout is still collected.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout()) {
            collectLabels(inner, root, false, out);
            continue;
        }
        QWidget* w = item->widget();
        // Visibility is judged up to root only, so a control hidden inside the tile is skipped
        // regardless of the tile's own ancestors.
        if (!w || !w->isVisibleTo(root)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            out << button->text();
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            if (!body) out << label->text();
        } else if (w->layout()) {
            collectLabels(w->layout(), root, false, out);
        }
    }
}

QStringList tileLabels(ExpansionTile* tile) {
    QStringList out;
    // A hidden tile yields an empty list, which matches only if the tool lists no labels for that
    // tile id.
    if (!tile->isHidden()) collectLabels(tile->bodyLayout(), tile->body(), true, out);
    return out;
}

// The rows of the skill damage panel's model as the tool prints them: box, title and values.
Json modelRows() {
    using namespace skillpanel;
    SkillPanelView view;
    // The view is built from the same global state, switches and results that act() changes
    // through the panel's widgets.
    skillPanelView(GlobalState::instance(), switches(), results(), catalogueEnv(), view);
    Json rows = Json::array();
    for (Box b : kBoxes)
        for (const RowView& r : view.box(b).shown()) {
            // Spacer and tile rows are skipped because the tool's printed rows carry only box,
            // title and values.
            if (r.kind == RowKind::spacer || r.kind == RowKind::tile) continue;
            Json values = Json::array();
            // Values are padded to three with null, e.g. a row with valueCount 2 gives [v0, v1,
            // null].
            for (int i = 0; i < 3; ++i)
                values.push_back(i < r.valueCount ? Json(r.values[static_cast<std::size_t>(i)])
                                                  : Json());
            rows.push_back({{"box", boxName(b)}, {"title", r.title}, {"values", values}});
        }
    // A dump and re-parse round trip, so numbers have the form parsing gives the tool's output.
    return parse(QByteArray::fromStdString(rows.dump()));
}

// Keeps only box, title and values from each printed row, so any other key the tool adds does not
// affect the comparison.
Json toolRows(const Json& out) {
    Json rows = Json::array();
    for (const Json& r : out.at("rows"))
        rows.push_back(
            {{"box", r.at("box")}, {"title", r.at("title")}, {"values", r.at("values")}});
    return rows;
}

// Every result variable by name, through JSON text as the tool prints it.
Json resultsNow() {
    Json out = Json::object();
    for (const ResultInfo& info : kResultInfo)
        std::visit([&](auto member) { out[std::string(info.name)] = results().*member; },
                   info.member);
    return parse(QByteArray::fromStdString(out.dump()));
}

}  // namespace

class TestVexmoraEvalWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Created fresh in init and deleted in cleanup, so each data row drives its own panel.
    OptionsPanel* panel_ = nullptr;

    // The first shown widget of one of these names.
    template <class W>
    W* shown(const QStringList& names) {
        // Names are tried in the order given, so a plain control wins over its party_ twin, and
        // chip_ over check_ over buff_.
        for (const QString& name : names)
            for (W* w : panel_->findChildren<W*>(name))
                if (w->isVisibleTo(panel_)) return w;
        return nullptr;
    }

    // NAME=VALUE as a player does it: the drawer's character, a tap on the chip unless it shows
    // the value already, the value the slider reports, the entry of the drop-down, the figures
    // typed into the field.
    void act(const QString& argument) {
        // E.g. "manualCRpercent=12" gives name "manualCRpercent" and value "12"; the value is
        // everything after the first '='.
        const QString name = argument.section('=', 0, 0);
        const QString value = argument.section('=', 1);
        if (name == "character") {
            QVERIFY(selectCharacter(value.toStdString()));
            return;
        }
        const auto both = [&](const QString& n) { return QStringList{n, "party_" + n}; };
        if (auto* chip = shown<QAbstractButton>(both("chip_" + name) + both("check_" + name) +
                                                QStringList{"buff_" + name})) {
            // Any value other than "true" means unchecked; the click happens only when the state
            // differs, so repeating a choice changes nothing.
            if (chip->isChecked() != (value == "true")) chip->click();
            return;
        }
        // Choice chips are named name_value, e.g. "amosstack=3" looks for amosstack_3 or
        // party_amosstack_3; it is not clicked when already checked, because a second tap would
        // clear it.
        if (auto* chip = shown<QAbstractButton>(both(name + "_" + value))) {
            if (!chip->isChecked()) chip->click();
            return;
        }
        if (value == "0") {
            // A toggling group has no chip for none: a tap on the chosen one clears it.
            for (QAbstractButton* chip : panel_->findChildren<QAbstractButton*>())
                if (chip->objectName().startsWith(name + "_") && chip->isVisibleTo(panel_) &&
                    chip->isChecked()) {
                    // Clears the first visible checked chip whose name starts with the prefix,
                    // e.g. "khajstack=0" taps the chosen khajstack_ chip.
                    chip->click();
                    return;
                }
        }
        if (auto* slider = shown<RealSlider>(both("slider_" + name))) {
            // Emits the slider's signal directly with the parsed number, bypassing any dragging;
            // text that is not a number parses as 0.
            emit slider->moved(value.toDouble());
            return;
        }
        if (auto* box = shown<QComboBox>(both("dropdown_" + name))) {
            // Exact entry text is needed, e.g. "nahidaseedsskandhacount=3" needs an entry "3"; no
            // match fails the test.
            const int index = box->findText(value);
            QVERIFY(index >= 0);
            // The activated signal is emitted directly because setCurrentIndex alone does not emit
            // it.
            emit box->activated(index);
            return;
        }
        if (auto* field = shown<QLineEdit>(both("field_" + name))) {
            field->setFocus();
            // Selecting first makes the typed figures replace the field's text rather than append
            // to it.
            field->selectAll();
            QTest::keyClicks(field, value);
            return;
        }
        // QFAIL only returns from act, so sameAsTheWindow checks currentTestFailed after each
        // call.
        QFAIL(qPrintable("no control for " + argument));
    }

    // Copies the fixture record with character, level 90, weapon and weapon level 90 overridden;
    // an empty path on any file failure fails the row.
    QString recordFile(const std::string& cid, const QString& weapon) {
        QFile fixture(QStringLiteral(VEXMORA_TEST_FIXTURES "/build_records/default_build.json"));
        if (!fixture.open(QIODevice::ReadOnly)) return {};
        Json record = parse(fixture.readAll());
        const auto character =
            CharacterManager::loadFromRemote(CharacterManager::getCharacter(cid));
        record["character"] = cid;
        record["level"] = 90;
        record["weapon"] = weapon.isEmpty() ? character->defaultWeapon : weapon.toStdString();
        record["weaponlv"] = 90;
        // E.g. character 10000002 with weapon 11511 writes 1000000211511.json; rows sharing a
        // character and weapon rewrite the same file.
        const QString path = dir_.filePath(qs(cid) + weapon + ".json");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(QByteArray::fromStdString(record.dump()));
        return path;
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(loadOptionsPanelEnvironment({std::begin(kCharacters), std::end(kCharacters)}));
        BuffPool::init(QStringLiteral(VEXMORA_SOURCE_DIR));
    }
    void cleanupTestCase() {
        // Real translations are restored before the environment is unloaded, undoing the empty
        // table init loads.
        Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
        unloadOptionsPanelEnvironment();
        BuffPool::clearForTest();
    }
    void init() {
        // Shared state is reset so choices from one row do not leak into the next.
        resetOptionsPanelState();
        // The tool prints its labels as translation keys: the panel shows keys as themselves.
        QVERIFY(Translator::instance().loadTable(QStringLiteral("en"), "{}"));
        panel_ = new OptionsPanel;
        panel_->resize(520, 1600);
        panel_->show();
        // Every tile starts expanded, so the labels compared are those of open tiles.
        for (ExpansionTile* tile : panel_->tiles()) tile->setExpanded(true);
        settle();
    }
    void cleanup() {
        delete panel_;
        panel_ = nullptr;
        // Reloads the real translations, which the row either switched to at its end or never
        // reached after a failure.
        Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs"));
    }

    void sameAsTheWindow_data() {
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("weapon");  // empty: the character's default
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("ganyu") << "10000037"
                               << "" << QStringList{};
        QTest::newRow("ganyu's chips")
            << "10000037"
            << "" << QStringList{"ganyuundividedheartOn=true", "40001=true"};
        QTest::newRow("party, weapon and manual")
            << "10000037"
            << ""
            << QStringList{"bennetqOn=true",    "bennetbasicatk=1000", "bennetqlv=12",
                           "amosstack=3",       "dendro2p1On=true",    "manualCRpercentOn=true",
                           "manualCRpercent=12"};
        // The only row with an explicit weapon; khajstack=0 takes the path that clears a toggling
        // group.
        QTest::newRow("weapon stack cleared") << "10000002"
                                              << "11511" << QStringList{"khajstack=0"};
        QTest::newRow("baizhu's coupled chips")
            << "10000082"
            << ""
            << QStringList{"baizhufivefortuneshealingOn=false", "allthingsareoftheearthOn=true"};
        QTest::newRow("nahida's checkbox, field and drop-downs")
            << "10000073"
            << ""
            << QStringList{"nahidaownemhighestOn=false", "partyhighestem=900",
                           "nahidaseedsskandhacount=3", "nahidapartypyrocount=2"};
        QTest::newRow("arlecchino below 30") << "10000096"
                                             << "" << QStringList{"lifebondpercent=29.9"};
        // Switching characters mid-row, then a value whose range depends on the new character's
        // constellation.
        QTest::newRow("another character, then a range its constellation raises")
            << "10000037"
            << "" << QStringList{"character=10000058", "yaec2On=true", "yaesesshousakuralv=4"};
        QTest::newRow("custom character after a record")
            << "10000037"
            << "" << QStringList{"character=diy", "manualnormalatk=150.5", "aggravateOn=true"};
    }
    void sameAsTheWindow() {
        QFETCH(QString, character);
        QFETCH(QString, weapon);
        QFETCH(QStringList, arguments);
        const QString path = recordFile(character.toStdString(), weapon);
        QVERIFY(!path.isEmpty());

        QProcess tool;
        // The tool gets the record path followed by the same NAME=VALUE arguments the panel is
        // driven with.
        tool.start(QStringLiteral(VEXMORA_EVAL), QStringList{path} + arguments);
        QVERIFY(tool.waitForFinished(60000));
        // Standard error becomes the failure message when the tool exits nonzero.
        QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
        const Json out = parse(tool.readAllStandardOutput());
        QCOMPARE(qs(out.value("status", "")), QString("ok"));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray record = file.readAll();
        // The window applies the very record text the tool read, before the same arguments are
        // replayed.
        QVERIFY(applyBuildRecordText(std::string_view(record.constData(), record.size())).ok);
        settle();
        for (const QString& argument : arguments) {
            act(argument);
            if (QTest::currentTestFailed()) return;
            settle();
        }

        const std::vector<OptionsTile>& layout = optionsTiles();
        // Tiles are matched by index, so the tool's options keyed by tile id must follow the
        // panel's order.
        QCOMPARE(panel_->tiles().size(), layout.size());
        for (std::size_t i = 0; i < layout.size(); ++i) {
            QStringList listed;
            for (const Json& label : out.at("options").at(layout[i].id))
                listed << qs(label.get<std::string>());
            QCOMPARE(listed, tileLabels(panel_->tiles()[i]));
        }
        const Json now = resultsNow();
        QStringList differ;
        // Every local result is checked; a name missing from the tool's output compares as null,
        // and each mismatch is listed as name, tool value, local value.
        for (const auto& [name, value] : now.items())
            if (out.at("results").value(name, Json()) != value)
                differ << qs(name + " " + out.at("results").value(name, Json()).dump() + " " +
                             value.dump());
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(", ")));
        // The rows in English, as the panel shows them in English.
        QVERIFY(Translator::instance().loadFolder(QStringLiteral(VEXMORA_SOURCE_DIR "/langs")));
        QCOMPARE(toolRows(out), modelRows());
    }
};

QTEST_MAIN(TestVexmoraEvalWindow)
#include "test_vexmora_eval_window.moc"
