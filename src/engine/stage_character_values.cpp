// Values that follow from the final statistics rather than from a hit: Ganyu's Ice Lotus HP,
// the Raiden Shogun's Musou Isshin energy restoration, Zhongli's Jade Shield, Kokomi's two
// healing values and Lyney's Grin-Malkin Hat HP. Each is written only while its character is
// current; otherwise it keeps that character's last value.
#include "engine/pass_context.h"
#include "engine/stages.h"

void stageCharacterValues(PassContext& ctx) {
    Results& r = ctx.r;
    if (ctx.isCurrent(10000037)) {  // Ganyu
        r.ganyuqilinhp = r.totalhp * r.ganyutrailqilinhpratio / 100;
    } else if (ctx.isCurrent(10000052)) {  // Raiden Shogun
        // Not clamped: energy recharge below 100 % lowers the restoration.
        r.raidenenlightenedbonus = (r.totaler - 100) * 0.6;
        r.raidenenergyrestore =
            (1 + r.raidenenlightenedbonus / 100) * r.raidenmusouisshinenergyrestorationratio;
    } else if (ctx.isCurrent(10000030)) {  // Zhongli
        r.zhonglishield = (r.zhonglishieldbaseabsorptionratio +
                           r.zhongliadditionalshieldabsorptionratio / 100 * r.totalhp) *
                          (1 + r.shieldstrength / 100) * 1.5;
    } else if (ctx.isCurrent(10000054)) {  // Sangonomiya Kokomi
        const double heal = 1 + r.healingbonus / 100 + r.incominghealingbonus / 100;
        const double kurageExtra = ctx.sw.kokomic2On ? 4.5 : 0.0;
        const double burstExtra = ctx.sw.kokomic2On ? 0.6 : 0.0;
        r.kokomikurageheal = (r.totalhp * (r.kokomikurageregenerationratio + kurageExtra) / 100 +
                              r.kokomikurageregenerationplusratio) *
                             heal;
        r.kokomiburstheal =
            (r.totalhp * (r.kokominereidsascensionregenerationratio + burstExtra) / 100 +
             r.kokominereidsascensionregenerationplusratio) *
            heal;
    } else if (ctx.isCurrent(10000084)) {  // Lyney
        r.lyneyhathp = r.totalhp * r.lyneygrinmalkinhathpratio / 100;
    }
}
