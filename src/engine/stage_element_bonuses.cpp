// DMG bonus of Physical and the seven elements: the character's and the weapon's parts, and the
// total with the artifact main stats, the sets, weapon passives, talents and party buffs.
#include "engine/ascension_tables.h"
#include "engine/pass_context.h"
#include "engine/stages.h"
#include "variables/party_tables.h"

namespace {
// Converts an integer count or stack to double so it can scale a real term.
double num(Int v) {
    return static_cast<double>(v);
}

// The part of an element that only a level table could give: the tables hold no entries, so the
// part keeps whatever it held.
void fromLevelTable(const EmptyLevelTable& table, std::int64_t level, double& part) {
    if (const auto v = table.find(level)) part = *v;
}

template <class Table>
double ascensionPart(const PassContext& ctx, const Table& table) {
    // One lookup serves the Hydro, Geo and Dendro character parts. Unlike fromLevelTable, its
    // result is always assigned.
    return table.at(ctx.current, ctx.level, 0.0);
}

// Adds the terms that every element but Physical shares, one by one, to the element's running
// total; `kazuha` marks the four elements that Kazuha's passive raises.
void addSharedTerms(double& sum, const PassContext& ctx, double r, ElementType element,
                    bool kazuha) {
    const Switches& s = ctx.sw;
    // Worked, with r as the refinement: 3 × r + 9 is 12 at refinement 1 and 24 at refinement 5.
    // The other weapon terms in this function follow the same linear shape.
    if (s.mistsplitterreforged1On) sum += 3 * r + 9;
    if (ctx.isWeapon(11510)) sum += 3 * r + 9;
    // Only the element equal to the character's own gets this term, so a Cryo character's stacks
    // raise Cryo alone.
    if (s.mistsplitterreforged2On && ctx.character->elementType() == element) {
        switch (s.mistsplitterreforgedstack) {
            case 1:
                sum += 2 * r + 6;
                break;
            case 2:
                sum += 4 * r + 12;
                break;
            // Any stack count other than 1 or 2, zero included, takes the top term of 7 × r + 21.
            default:
                sum += 7 * r + 21;
                break;
        }
    }
    if (ctx.isWeapon(15511)) sum += 3 * r + 9;
    if (ctx.isWeapon(14425)) sum += 2 * r + 6;
    // Worked: refinement 1 with 3 stacks adds (1.5 + 0.5) × 3 = 6.
    if (ctx.isWeapon(14425) && s.weapon14425dmgOn) sum += (1.5 + 0.5 * r) * num(s.weapon14425stack);
    // The term is 0.04 points per point of Kazuha's mastery, so 800 mastery adds 32.
    if (kazuha && s.kazuhatOn) sum += 0.04 * num(s.kazuhaem);
}

double mainStat(const PassContext& ctx, ArtifactAttr attr) {
    return ctx.gs.getSumMainArtifactAttrValue(attr);
}
}  // namespace

// Each element's character and weapon parts are filled first, then every total is summed in a
// fixed order. Electro reads totaler, so stageBaseStats must have run before this stage.
void stageElementBonuses(PassContext& ctx) {
    const Switches& s = ctx.sw;
    Results& res = ctx.r;
    const double r = num(ctx.refinement);
    // The level tables are keyed by these two reads, while ascensionPart and the weapon getters
    // use ctx.level and ctx.weaponLv.
    const std::int64_t level = ctx.gs.level();
    const std::int64_t weaponLv = ctx.gs.weaponLv();

    // Character parts.
    fromLevelTable(cleveltoPhysicalDMGpercent, level, res.charphysicaldmgbonus);
    fromLevelTable(cleveltoPyroDMGpercent, level, res.charpyrodmgbonus);
    res.charhydrodmgbonus = ascensionPart(ctx, ascensionHydroDmgMapping);
    fromLevelTable(cleveltoCryoDMGpercent, level, res.charcryodmgbonus);
    fromLevelTable(cleveltoElectroDMGpercent, level, res.charelectrodmgbonus);
    fromLevelTable(cleveltoAnemoDMGpercent, level, res.charanemodmgbonus);
    res.chargeodmgbonus = ascensionPart(ctx, ascensionGeoDmgMapping);
    res.chardendrodmgbonus = ascensionPart(ctx, ascensionDendroDmgMapping);

    // Weapon parts.
    res.weaponphysicaldmgbonus = ctx.weapon->getPhysicalDamage(ctx.weaponLv);
    fromLevelTable(weapontoPyroDMGpercent, weaponLv, res.weaponpyrodmgbonus);
    fromLevelTable(weapontoHydroDMGpercent, weaponLv, res.weaponhydrodmgbonus);
    res.weaponcryodmgbonus = ctx.weapon->getIceDamage(ctx.weaponLv);
    fromLevelTable(weapontoElectroDMGpercent, weaponLv, res.weaponelectrodmgbonus);
    fromLevelTable(weapontoAnemoDMGpercent, weaponLv, res.weaponanemodmgbonus);
    fromLevelTable(weapontoGeoDMGpercent, weaponLv, res.weapongeodmgbonus);
    fromLevelTable(weapontoDendroDMGpercent, weaponLv, res.weapondendrodmgbonus);

    // Physical.
    double physical = res.charphysicaldmgbonus + res.weaponphysicaldmgbonus +
                      mainStat(ctx, ArtifactAttr::physicalDmg);
    // The two-piece term is 25 by default; it becomes 50 only with the four-piece switch on and
    // exactly 2 stacks.
    if (s.pale2On) physical += (s.pale4On && s.palestack == 2) ? 50 : 25;
    if (ctx.isCurrent(10000051) && s.eulac1On) physical += 30;
    if (s.blood2On) physical += 25;
    if (s.mikasOn) physical += 10 * num(s.mikascount);
    res.physicaldmgbonus = physical;

    // Pyro.
    double pyro =
        res.charpyrodmgbonus + res.weaponpyrodmgbonus + mainStat(ctx, ArtifactAttr::pyroDmg);
    // Pyro, Hydro, Cryo and Electro pass true for Kazuha, while Anemo, Geo and Dendro pass false.
    // Physical skips the shared terms entirely.
    addSharedTerms(pyro, ctx, r, ElementType::fire, true);
    if (ctx.isCurrent(10000049)) pyro += 2 * num(s.yoimiyatricksstack);
    if (ctx.isCurrent(10000049) && s.yoimiyaprocessionbonfiresOn) pyro += 25;
    // With the four-piece on, each stack adds 7.5: 3 stacks give 15 + 22.5 = 37.5.
    if (s.witch2On) pyro += s.witch4On ? 15 + 7.5 * num(s.witchstack) : 15;
    if (ctx.isCurrent(10000046) && s.hpbelow50On) pyro += 33;
    if (ctx.isCurrent(10000023) && s.xianglingc6On) pyro += 15;
    if (ctx.isCurrent(10000096)) pyro += 40;
    res.pyrodmgbonus = pyro;

    // Hydro.
    double hydro =
        res.charhydrodmgbonus + res.weaponhydrodmgbonus + mainStat(ctx, ArtifactAttr::hydroDmg);
    addSharedTerms(hydro, ctx, r, ElementType::water, true);
    if (s.heartofdepth2On) hydro += 15;
    if (s.nymph2On) hydro += 15;
    if (s.nymph4On) {
        // Stacks 1, 2 and 3 give 4, 9 and 15; any other count adds nothing.
        switch (s.nymphstack) {
            case 1:
                hydro += 4;
                break;
            case 2:
                hydro += 9;
                break;
            case 3:
                hydro += 15;
                break;
            default:
                hydro += 0;
                break;
        }
    }
    if (ctx.isCurrent(10000025) && s.xingqiubladesamidstraindropsOn) hydro += 20;
    if (ctx.isCurrent(10000054) && s.kokomic6On) hydro += 40;
    if (ctx.isCurrent(10000087) && s.neuvillettedisciplinesupremearbitrationOn)
        hydro += 0.6 * num(s.neuvilletteover30hpstack);
    res.hydrodmgbonus = hydro;

    // Cryo.
    double cryo =
        res.charcryodmgbonus + res.weaponcryodmgbonus + mainStat(ctx, ArtifactAttr::cryoDmg);
    addSharedTerms(cryo, ctx, r, ElementType::ice, true);
    if (s.blizzard2On) cryo += 15;
    if (ctx.isCurrent(10000037) && s.ganyuharmonybetweenheavenOn) cryo += 20;
    if (ctx.isCurrent(10000002) && s.ayakakantenOn) cryo += 18;
    if (s.shenheqOn) cryo += 15;
    res.cryodmgbonus = cryo;

    // Electro.
    double electro = res.charelectrodmgbonus + res.weaponelectrodmgbonus +
                     mainStat(ctx, ArtifactAttr::electroDmg);
    addSharedTerms(electro, ctx, r, ElementType::electric, true);
    if (s.thunderbird2On) electro += 15;
    // This reads totaler from stageBaseStats: 250 % recharge gives (250 − 100) × 0.4 = 60. Below
    // 100 % recharge the term is negative.
    if (ctx.isCurrent(10000052)) electro += (res.totaler - 100) * 0.4;
    if (s.yaec4On && ctx.isCurrent(10000058)) electro += 20;
    if (ctx.isCurrent(10000071) && s.cynoc2On) electro += 10 * num(s.cynoc2stack);
    if (ctx.isCurrent(10000042) && s.keqingc6On) electro += 6 * num(s.keqingc6stack);
    res.electrodmgbonus = electro;

    // Anemo.
    double anemo =
        res.charanemodmgbonus + res.weaponanemodmgbonus + mainStat(ctx, ArtifactAttr::anemoDmg);
    addSharedTerms(anemo, ctx, r, ElementType::wind, false);
    if (s.viridescent2On) anemo += 15;
    if (s.desert2On) anemo += 15;
    // The value is looked up by the Faruzan level switch and added as the table returns it.
    if (s.faruzanqOn) anemo += faruzanqlvtoratio.orZero(s.faruzanqlv);
    res.anemodmgbonus = anemo;

    // Geo.
    double geo = res.chargeodmgbonus + res.weapongeodmgbonus + mainStat(ctx, ArtifactAttr::geoDmg);
    addSharedTerms(geo, ctx, r, ElementType::rock, false);
    // The same huskstack also raises the DEF bonus in the DEF stage.
    if (s.husk4On) geo += 6 * num(s.huskstack);
    if (s.goroue3On) geo += 15;
    if (s.archaic2On) geo += 15;
    if (s.nighttime4On) geo += 50;
    if (ctx.isCurrent(10000094) && s.chiorifinishingtouchOn) geo += 20;
    res.geodmgbonus = geo;

    // Dendro. Tighnari's second constellation raises his own Dendro damage only, as the panel
    // that lists it shows.
    double dendro =
        res.chardendrodmgbonus + res.weapondendrodmgbonus + mainStat(ctx, ArtifactAttr::dendroDmg);
    addSharedTerms(dendro, ctx, r, ElementType::grass, false);
    if (s.deepwood2On) dendro += 15;
    if (ctx.isCurrent(10000069) && s.tighnaric2On) dendro += 20;
    if (ctx.isCurrent(10000078) && s.alhaithamc4On) dendro += 10 * num(s.alhaithamc4stack);
    if (ctx.isCurrent(10000082) && s.baizhufivefortunesdendroOn) dendro += 25;
    res.dendrodmgbonus = dendro;
}
