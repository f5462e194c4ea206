// vexmora-eval RECORD.json [NAME=VALUE ...]
//
// A test utility, built with the tests and never installed: loads the bundled catalogue and buff
// list, applies one build record through the validated reader (which also loads the record files
// of the record's character and weapon), then each argument in order as the window would, lets
// the engine run once more, and prints one JSON object on stdout:
//   {"status": "ok" or what failed,
//    "results": {every result variable by name: value},
//    "resistance": {the eight stored enemy RES by element},
//    "card": [the damage card's headline rows: {"title", and for a damage row "nonCrit",
//             "expectation", "crit"}],
//    "analysis": [the panel analysis cards of the record's character],
//    "options": {per tile of the options panel in panel order ("character", "weapon",
//                "artifact", "party", "manual", "custom"), the labels of the controls and chips
//                it shows for the build, the buff list's chips included, in the panel's order,
//                translation keys as themselves},
//    "rows": [the skill damage panel's rows in panel order: {"box", "depth", "kind", "title"
//             (English), "values": [non-crit, expectation, crit] with null where the row shows
//             none, and for a reaction row of several lines "pairs": [[label, value]...]}]}
// The arguments, each through the same functions as the window's controls:
//   NAME=VALUE    the control of the options panel that the window shows for the build and that
//                 writes the variable NAME (a switch, stack, level or typed value) sets it, with
//                 its couplings: true or false for a chip or checkbox, a number for a choice,
//                 drop-down, slider or field (a field takes the text it would keep as typed);
//                 NAME may also be the id of a chip of the buff list (true or false);
//   lifebondpercent=V  the Bond of Life slider, from 0 to the character's default;
//   character=ID  the drawer's choice of a character (its default weapon and presets follow).
// Exit status 0 when the status is "ok", 1 when the record or the pass failed, 2 on misuse: a
// malformed argument, an unknown name or character, a value of the wrong kind, or a control the
// window does not show for the build (nothing is printed on stdout then; stderr names the
// argument). Log lines go to stderr, so stdout is the object alone.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include "artifacts/artifact_manager.h"
#include "calculator/buff.h"
#include "calculator/character_choice.h"
#include "calculator/global_state.h"
#include "calculator/options_controls.h"
#include "calculator/options_layout.h"
#include "calculator/panel_fields.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "panels/card_rows.h"
#include "panels/panel_analysis.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/build_record_reader.h"
#include "utils/element_type.h"
#include "utils/json.h"
#include "utils/number_text.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {

// The catalogue as the program has it once start-up has finished: the lists and the buff list,
// the default character's record (as the window loads it for its first build), then every
// queued weapon and artifact-set record read.
void loadBundledCatalogue() {
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
    BuffPool::init(base);
    CharacterManager::loadFromRemote(
        CharacterManager::getCharacter(GlobalState::instance().currentCharacter()));
    const QDeadlineTimer deadline(60000);
    while ((WeaponManager::pendingRecordLoads() > 0 || ArtifactManager::pendingRecordLoads() > 0) &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The one place where a record reaches the build: the program's own validated reader, which
// applies the record field by field (each notification running a pass) and then runs one more
// pass. Returns "ok" or why the record or the last pass failed.
std::string applyRecordFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "cannot read " + path.toStdString() + ": " + file.errorString().toStdString();
    const QByteArray text = file.readAll();
    const BuildRecordResult applied =
        applyBuildRecordText(std::string_view(text.constData(), std::size_t(text.size())));
    if (!applied.ok) return "invalid build record: " + applied.error;
    const PassStatus& pass = lastPassStatus();
    if (!pass.ok) return "calculation failed at " + pass.stage + ": " + pass.reason;
    return "ok";
}

Json resultsObject() {
    const Results& r = results();
    Json out = Json::object();
    for (const ResultInfo& info : kResultInfo)
        std::visit([&](auto member) { out[std::string(info.name)] = r.*member; }, info.member);
    return out;
}

Json resistanceObject() {
    const GlobalState& gs = GlobalState::instance();
    Json out = Json::object();
    for (ElementType e : GlobalState::kResistanceElements)
        out[std::string(info(e).name)] = gs.getEnemyResistance(e);
    return out;
}

// What the options panel's labels and conditions read, as the panel gathers it.
OptionsContext optionsContext() {
    const Switches& s = switches();
    CharacterTraits traits = currentCharacterTraits(s);
    return OptionsContext{GlobalState::instance(), s, results(), std::move(traits.weaponKind),
                          std::move(traits.element)};
}

// Per tile, the labels (with their computed values) of the controls and chips that the panel
// shows for the build, in its order.
Json optionsObject() {
    const OptionsContext c = optionsContext();
    const std::vector<Buff> chips = shownBuffChips(c.state);
    const Translate keys = [](std::string_view key) { return std::string(key); };
    Json out = Json::object();
    for (const OptionsTile& tile : optionsTiles()) out[tile.id] = Json::array();
    forEachShownControl(c, chips, [&](const ShownControl& shown) {
        Json& labels = out[shown.tile->id];
        if (shown.buff)
            labels.push_back(buffChipLabel(*shown.buff, keys));
        else if (!shown.desc->label.empty())
            labels.push_back(controlLabel(*shown.desc, c, keys));
    });
    return out;
}

// --- The arguments ---

// A misuse of one argument: what is wrong with it.
struct ArgumentError {
    std::string why;
};

std::string text(std::string_view s) {
    return std::string(s);
}
std::string quoted(std::string_view value) {
    return "\"" + std::string(value) + "\"";
}

bool parseBool(std::string_view value) {
    if (value == "true") return true;
    if (value == "false") return false;
    throw ArgumentError{quoted(value) + " is not true or false"};
}

double parseNumber(std::string_view value) {
    const std::optional<double> v = numtext::parseDecimal(value);
    if (!v || !std::isfinite(*v)) throw ArgumentError{quoted(value) + " is not a number"};
    return *v;
}

Int parseWhole(std::string_view value) {
    const double v = parseNumber(value);
    if (v != std::trunc(v) || std::fabs(v) > 9e15)
        throw ArgumentError{quoted(value) + " is not a whole number"};
    return static_cast<Int>(v);
}

// The controls that write a variable (the others only show one).
bool writesVariable(const ControlDesc& desc) {
    if (!desc.variable || (desc.flags & kTapInert)) return false;
    switch (desc.kind) {
        case ControlKind::SwitchChip:
        case ControlKind::Checkbox:
        case ControlKind::ChoiceChip:
        case ControlKind::NumberField:
        case ControlKind::DecimalField:
        case ControlKind::Slider:
        case ControlKind::DropDown:
            return true;
        default:
            return false;
    }
}

// Whether a control of any tile writes the variable, whatever the build shows.
bool anyControlWrites(std::string_view name) {
    for (const OptionsTile& tile : optionsTiles())
        for (const OptionsPart& part : tile.parts) {
            if (part.kind != OptionsPart::Table) continue;
            for (const ControlGroup& g : part.table())
                for (const auto& line : g.lines)
                    for (const ControlDesc& desc : line)
                        if (writesVariable(desc) && name == desc.variable) return true;
        }
    return false;
}

std::string joinedValues(const std::vector<std::int64_t>& values) {
    std::string out;
    for (std::int64_t v : values) out += (out.empty() ? "" : ", ") + numtext::integer(v);
    return out;
}

Int currentInt(const BoundControl& b) {
    const auto* member = std::get_if<Int Switches::*>(&b.variable->member);
    return member ? switches().**member : 0;
}

// A value for a group of choice chips: a tap on the chip of that value, as a player would, unless
// it is chosen already; 0 in a toggling group, which has no chip of its own, is a tap on the
// chosen chip, which clears it.
bool chooseValue(const std::vector<const ControlDesc*>& chips, std::string_view value) {
    const Int v = parseWhole(value);
    const Int current = currentInt(bindControl(*chips.front()));
    std::vector<std::int64_t> values;
    const ControlDesc* target = nullptr;
    const ControlDesc* chosen = nullptr;
    bool toggling = false;
    for (const ControlDesc* desc : chips) {
        if (desc->kind != ControlKind::ChoiceChip) continue;
        values.push_back(desc->value);
        if (desc->value == v) target = desc;
        if (desc->value == current) chosen = desc;
        toggling = toggling || (desc->flags & kToggle);
    }
    if (target) return v != current && tapControl(bindControl(*target), switches(), true);
    if (v == 0 && toggling) return chosen && tapControl(bindControl(*chosen), switches(), false);
    throw ArgumentError{quoted(value) + " is not one of the choices " + joinedValues(values)};
}

// A value for the control that writes the variable; returns whether the build must recompute.
bool setControl(const std::vector<const ControlDesc*>& owners, std::string_view value,
                const OptionsContext& c) {
    const ControlDesc& desc = *owners.front();
    const BoundControl b = bindControl(desc);
    switch (desc.kind) {
        case ControlKind::SwitchChip:
        case ControlKind::Checkbox: {
            // A chip that shows the value already is left alone: a tap would hand it the
            // opposite.
            const bool on = parseBool(value);
            return controlSelected(b, c) != on && tapControl(b, switches(), on);
        }
        case ControlKind::ChoiceChip:
            return chooseValue(owners, value);
        case ControlKind::DropDown: {
            const Int v = parseWhole(value);
            const std::vector<std::int64_t> entries = dropDownEntries(desc);
            if (std::find(entries.begin(), entries.end(), v) == entries.end())
                throw ArgumentError{quoted(value) + " is not one of the entries " +
                                    joinedValues(entries)};
            return chooseEntry(b, switches(), v);
        }
        case ControlKind::Slider: {
            const double v = (desc.flags & kRealValue) ? parseNumber(value)
                                                       : static_cast<double>(parseWhole(value));
            const SliderScale range = sliderRange(desc, c);
            if (v < range.from || v > range.to)
                throw ArgumentError{quoted(value) + " is outside the slider's range " +
                                    numtext::shortest(range.from) + " to " +
                                    numtext::shortest(range.to)};
            return moveSlider(b, switches(), v);
        }
        case ControlKind::NumberField:
        case ControlKind::DecimalField: {
            // The text the field would keep as typed, not one its input filter would change.
            const std::string kept = desc.kind == ControlKind::DecimalField
                                         ? filterDecimalText(value)
                                         : filterNumberText(value, desc.value);
            if (kept.empty() || kept != value)
                throw ArgumentError{quoted(value) + " is not a text the field takes"};
            return editField(b, switches(), panelFields(), value);
        }
        default:
            return false;
    }
}

// NAME=VALUE through the control the window shows for it, or through the chip of the buff list
// of that id.
void setByName(std::string_view name, std::string_view value) {
    GlobalState& gs = GlobalState::instance();
    const OptionsContext c = optionsContext();
    const std::vector<Buff> chips = shownBuffChips(gs);
    std::vector<const ControlDesc*> owners;
    const Buff* chip = nullptr;
    forEachShownControl(c, chips, [&](const ShownControl& shown) {
        if (shown.buff) {
            if (!chip && shown.buff->id == name) chip = shown.buff;
        } else if (writesVariable(*shown.desc) && name == shown.desc->variable) {
            owners.push_back(shown.desc);
        }
    });
    if (chip) {
        // Adding and removing notify by themselves.
        const bool on = parseBool(value);
        if (gs.hasBuff(*chip) != on) tapBuffChip(gs, *chip, on);
        return;
    }
    if (owners.empty()) {
        for (const Buff& buff : BuffPool::pool())
            if (buff.id == name)
                throw ArgumentError{"the chip of this buff is not shown for the build"};
        if (anyControlWrites(name))
            throw ArgumentError{"no control that the window shows for the build sets " +
                                text(name)};
        if (findSwitch(name)) throw ArgumentError{"no control of the window sets " + text(name)};
        throw ArgumentError{"unknown name " + text(name)};
    }
    if (setControl(owners, value, c)) gs.updateBuff();
}

void setCharacter(std::string_view id) {
    // The drawer lists the supported characters and the custom one, by id.
    if (!CharacterManager::getSortedCharacters().contains(text(id)))
        throw ArgumentError{"unknown character " + text(id)};
    if (!selectCharacter(id))
        throw ArgumentError{"the record of character " + text(id) + " cannot be read"};
}

void applyArgument(std::string_view argument) {
    const std::size_t eq = argument.find('=');
    const std::string_view name = argument.substr(0, eq);
    const std::string_view value = argument.substr(eq + 1);
    if (name == "character")
        setCharacter(value);
    else
        setByName(name, value);
}

// The damage card's headline rows of the current character, titles with their translation keys.
Json cardRowsArray() {
    CardRows rows;
    cardHeadlineRows(PanelContext(GlobalState::instance(), switches(), results(), catalogueEnv()),
                     rows);
    Json out = Json::array();
    for (const CardRow& row : rows.rows) {
        Json item = {{"title", row.title}};
        if (row.hasValues) {
            item["nonCrit"] = row.nonCrit;
            item["expectation"] = row.expectation;
            item["crit"] = row.crit;
        }
        out.push_back(std::move(item));
    }
    return out;
}

// The panel analysis of the record's character: per card whether it is the notice card, its
// target's translation keys and fixed texts, its content area and picture flag, and per row the
// stat word and the gain of each pair in percent (null for a gain that is not a finite number).
Json analysisArray() {
    Json out = Json::array();
    const PanelContext context(GlobalState::instance(), switches(), results(), catalogueEnv());
    for (const AnalysisCard& card : buildCards(context)) {
        Json target = Json::array();
        for (const TargetPart& part : card.target) target.push_back(std::string(part.text));
        Json rows = Json::array();
        for (const AnalysisRow& row : card.rows) {
            const AnalysisStatInfo& info = analysisStatInfo(row.stat);
            Json gains = Json::array();
            for (int i = 0; i < (info.pair() ? 2 : 1); ++i)
                gains.push_back(std::isfinite(row.gains[i]) ? Json(row.gains[i]) : Json());
            Json r = Json::object();
            r["stat"] = std::string(info.word);
            r["gains"] = std::move(gains);
            rows.push_back(std::move(r));
        }
        Json c = Json::object();
        c["notice"] = card.notice;
        c["target"] = std::move(target);
        c["width"] = card.width;
        c["height"] = card.height;
        c["picture"] = card.picture;
        c["rows"] = std::move(rows);
        out.push_back(std::move(c));
    }
    return out;
}

// The English texts of langs/en.json, read here rather than through the program's translator so
// that the other parts of the output keep their keys; the catalogue names as the program has them.
class EnglishEnv final : public PanelEnv {
  public:
    EnglishEnv() {
        QFile file(QStringLiteral(VEXMORA_SOURCE_DIR "/langs/en.json"));
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray text = file.readAll();
        texts_ = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    }
    std::string translate(std::string_view key) const override {
        const std::string k(key);
        return texts_.is_object() && texts_.contains(k) && texts_[k].is_string()
                   ? texts_[k].get<std::string>()
                   : k;
    }
    std::string weaponName(std::string_view id) const override {
        return catalogueEnv().weaponName(id);
    }
    std::string characterName(std::string_view id) const override {
        return catalogueEnv().characterName(id);
    }
    std::optional<ElementType> characterElement(std::string_view id) const override {
        return catalogueEnv().characterElement(id);
    }
    std::string characterWeaponKind(std::string_view id) const override {
        return catalogueEnv().characterWeaponKind(id);
    }

  private:
    Json texts_;
};

// The skill damage panel as the program builds it, in English: every row (the children of
// closed tiles too), without the spacers and the tiles themselves.
Json skillPanelRows() {
    using namespace skillpanel;
    SkillPanelView view;
    skillPanelView(GlobalState::instance(), switches(), results(), EnglishEnv(), view);
    constexpr const char* kKinds[] = {"spacer", "damage",   "stat", "text",
                                      "bar",    "reaction", "tile"};
    Json rows = Json::array();
    for (Box b : kBoxes) {
        for (const RowView& r : view.box(b).shown()) {
            if (r.kind == RowKind::spacer || r.kind == RowKind::tile) continue;
            Json row = Json::object();
            row["box"] = boxName(b);
            row["depth"] = r.depth;
            row["kind"] = kKinds[static_cast<int>(r.kind)];
            row["title"] = r.title;
            Json values = Json::array();
            for (int i = 0; i < 3; ++i)
                values.push_back(i < r.valueCount ? Json(r.values[static_cast<std::size_t>(i)])
                                                  : Json());
            row["values"] = values;
            if (r.pairCount > 1) {
                Json pairs = Json::array();
                for (const PairView& p : r.shownPairs())
                    pairs.push_back(Json::array({p.label, p.value}));
                row["pairs"] = pairs;
            }
            rows.push_back(row);
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vexmora-eval RECORD.json [NAME=VALUE ...]\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.find('=') == std::string_view::npos || argument.front() == '=') {
            std::fprintf(stderr, "vexmora-eval: %s: not NAME=VALUE\n", argv[i]);
            return 2;
        }
    }
    std::string status;
    try {
        loadBundledCatalogue();
        installEngine();
        GlobalState& gs = GlobalState::instance();
        gs.setCharacterLoaded(true);
        gs.setWeaponLoaded(true);
        gs.setArtifactLoaded(true);  // the first pass, over the default build
        status = applyRecordFile(QString::fromLocal8Bit(argv[1]));
        if (status == "ok") {
            for (int i = 2; i < argc; ++i) {
                try {
                    applyArgument(argv[i]);
                } catch (const ArgumentError& e) {
                    std::fprintf(stderr, "vexmora-eval: %s: %s\n", argv[i], e.why.c_str());
                    return 2;
                }
            }
            gs.runEngine();
            const PassStatus& pass = lastPassStatus();
            if (!pass.ok) status = "calculation failed at " + pass.stage + ": " + pass.reason;
        }
    } catch (const std::exception& e) {
        status = std::string("failed: ") + e.what();
    }

    Json out = Json::object();
    out["status"] = status;
    out["results"] = resultsObject();
    out["resistance"] = resistanceObject();
    out["card"] = cardRowsArray();
    out["analysis"] = analysisArray();
    out["options"] = optionsObject();
    out["rows"] = skillPanelRows();
    const std::string text = out.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return status == "ok" ? 0 : 1;
}
