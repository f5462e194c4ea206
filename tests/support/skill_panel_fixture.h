#pragma once
// For the skill damage rows' tests: a state of round numbers, the panel built from it, and
// look-ups of rows in its boxes.
#include <QString>
#include <array>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calculator/global_state.h"
#include "panels/skill_damage/character_rows.h"
#include "panels/skill_damage/skill_eval.h"
#include "panels/skill_damage/skill_panel_model.h"
#include "support/panel_test_env.h"
#include "support/switch_by_name.h"

namespace skillpanel::testing {

// Non-crit, expectation, crit.
using Values = std::array<double, 3>;

// Every RES multiplier 0.9, defence factor 0.5 (levels 90 and 90, no reduction), ATK 2000,
// HP 20000, DEF 1000, EM 100, crit 50 / 100, no bonuses, damage scale 10. A hit of ratio 100
// then deals 2000 × 0.45 = 900 non-critical, 1350 expected and 1800 critical.
inline void fixture() {
    resetProgramState();
    GlobalState& gs = GlobalState::instance();
    gs.setLevel(90);
    gs.setEnemyLevel(90);
    gs.setDmgScale(10);
    Results& r = results();
    for (double Results::*m :
         {&Results::physicalresmult, &Results::pyroresmult, &Results::hydroresmult,
          &Results::dendroresmult, &Results::electroresmult, &Results::anemoresmult,
          &Results::cryoresmult, &Results::georesmult})
        r.*m = 0.9;
    r.totalatk = 2000;
    r.totalhp = 20000;
    r.totaldef = 1000;
    r.totalem = 100;
    r.totalcr = 50;
    r.totalcd = 100;
    r.meltmult = 100;
    r.vaporizemult = 100;
}

inline Ctx ctx() {
    return {GlobalState::instance(), switches(), results()};
}

inline SkillPanelView panel(const PanelEnv& env) {
    SkillPanelView v;
    skillPanelView(GlobalState::instance(), switches(), results(), env, v);
    return v;
}

// The n-th row of the box (tiles' rows included) whose title is `title`.
inline const RowView* find(const BoxView& box, const std::string& title, int nth = 0) {
    for (const RowView& r : box.shown())
        if (r.title == title && nth-- == 0) return &r;
    return nullptr;
}

inline std::vector<const RowView*> triples(const BoxView& box) {
    std::vector<const RowView*> out;
    for (const RowView& r : box.shown())
        if (r.kind == RowKind::triple) out.push_back(&r);
    return out;
}

// The rows of the box outside tiles (a tile's title rows stand at its depth) as letters: s a
// spacer, T a tile, r any other row.
inline QString shape(const BoxView& box) {
    QString kinds;
    for (const RowView& r : box.shown())
        if (r.depth == 0)
            kinds += r.kind == RowKind::spacer ? 's' : r.kind == RowKind::tile ? 'T' : 'r';
    return kinds;
}

inline bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// Sets a switch by name: a bool to value != 0, a count to value.
inline void setSwitch(const QString& name, int value) {
    QVERIFY2(setSwitchByName(name.toStdString(), value), qPrintable(name));
}

// Every descriptor under a node, and every descriptor of a character.
inline void walk(const skillpanel::Node& n,
                 const std::function<void(const skillpanel::Node&)>& visit) {
    visit(n);
    for (const skillpanel::Node& t : n.data().titleRows) walk(t, visit);
    for (const skillpanel::Node& c : n.data().children) walk(c, visit);
}

inline void walkCharacter(const skillpanel::CharacterRows& rows,
                          const std::function<void(const skillpanel::Node&)>& visit) {
    for (const auto* blocks : {&rows.normal, &rows.skill, &rows.burst})
        for (const skillpanel::Node& b : *blocks) walk(b, visit);
}

}  // namespace skillpanel::testing
