// The factor by which the enemy's resistance scales each element's damage (1.0 is full damage).
#include "engine/pass_context.h"
#include "engine/stages.h"

namespace {
double resistanceMultiplier(Int res) {
    const double v = static_cast<double>(res);
    if (res < 0) return 1 - v / 2 / 100;
    if (res <= 75) return 1 - v / 100;
    // 4 × RES as an integer, then a real division: 110 gives exactly 1 / 5.4.
    if (res < 800) return 1 / (static_cast<double>(4 * res) / 100 + 1);
    return 0.0;  // immune (the enemy table writes 999)
}
}  // namespace

void stageResistanceMultipliers(PassContext& ctx) {
    const GlobalState& gs = ctx.gs;
    Results& r = ctx.r;
    r.physicalresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::physical));
    r.pyroresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::fire));
    r.hydroresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::water));
    r.dendroresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::grass));
    r.electroresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::electric));
    r.anemoresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::wind));
    r.cryoresmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::ice));
    r.georesmult = resistanceMultiplier(gs.getEnemyResistance(ElementType::rock));
}
