// vexmora-eval RECORD.json
//
// A test utility, built with the tests and never installed: loads the bundled catalogue, applies
// one build record through the validated reader (which also loads the record files of the
// record's character and weapon), lets the engine run, and prints one JSON object on stdout:
//   {"status": "ok" or what failed,
//    "results": {every result variable by name: value},
//    "resistance": {the eight stored enemy RES by element},
//    "card": [the damage card's headline rows: {"title", and for a damage row "nonCrit",
//             "expectation", "crit"}],
//    "analysis": [the panel analysis cards of the record's character],
//    "options": {per tile of the options panel, the labels of the controls it shows for the
//                build, translation keys as themselves: "character", "weapon", "artifact",
//                "party"},
//    "rows": [the skill damage panel's rows in panel order: {"box", "depth", "kind", "title"
//             (English), "values": [non-crit, expectation, crit] with null where the row shows
//             none, and for a reaction row of several lines "pairs": [[label, value]...]}]}
// Exit status 0 when the status is "ok", 1 when the record or the pass failed, 2 on misuse. Log
// lines go to stderr, so stdout is the object alone.
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <variant>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include "artifacts/artifact_manager.h"
#include "calculator/global_state.h"
#include "calculator/options_controls.h"
#include "characters/character_manager.h"
#include "engine/buildcalc.h"
#include "panels/card_rows.h"
#include "panels/panel_analysis.h"
#include "panels/panel_context.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "utils/build_record_reader.h"
#include "utils/element_type.h"
#include "utils/json.h"
#include "variables/results.h"
#include "variables/switches.h"
#include "weapons/weapon_manager.h"

namespace {

// The catalogue as the program has it once start-up has finished: the lists, then every queued
// weapon and artifact-set record read.
void loadBundledCatalogue() {
    const QString base = QStringLiteral(VEXMORA_SOURCE_DIR);
    CharacterManager::init(base);
    WeaponManager::init(base);
    ArtifactManager::init(base);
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

// The labels (with their computed values) of the controls that the tables show for the build.
Json optionLabels(std::initializer_list<const std::vector<ControlGroup>*> tables) {
    const Switches& s = switches();
    CharacterTraits traits = currentCharacterTraits(s);
    const OptionsContext c{GlobalState::instance(), s, results(), std::move(traits.weaponKind),
                           std::move(traits.element)};
    const Translate keys = [](std::string_view key) { return std::string(key); };
    Json out = Json::array();
    for (const auto* table : tables)
        for (const ControlGroup& g : *table) {
            if (!groupVisible(g, c)) continue;
            for (const auto& line : g.lines)
                for (const ControlDesc& desc : line)
                    if (!desc.label.empty()) out.push_back(controlLabel(desc, c, keys));
        }
    return out;
}

Json optionsObject() {
    Json out = Json::object();
    out["character"] = optionLabels({&reactionGroups(), &talentGroups(), &constellationGroups()});
    out["weapon"] = optionLabels({&weaponGroups()});
    out["artifact"] = optionLabels({&artifactSetGroups()});
    out["party"] = optionLabels({&resonanceGroups(), &partyMemberGroups(), &partyWeaponGroups()});
    return out;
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexmora-eval RECORD.json\n");
        return 2;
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
