// Zhongli (10000030): a geo polearm user every one of whose hits also scales on max HP.
#include "panels/material_colors.h"
#include "panels/skill_damage/character_rows.h"
#include "variables/results.h"

namespace skillpanel {

CharacterRows zhongliRows() {
    using R = Results;
    // Dominance of Earth: each hit adds a fixed share of max HP to its ATK part.
    const auto withHp = [](const char* key, const Val& m, double hpShare, Elem e, AttackKind k,
                           const char* ending = "%)") {
        return damage(stdTitle(key, m, ending), {atk(m), hp(hpShare)}, std::move(e), k);
    };
    const auto normalRow = [&](const char* key, const Val& m, AttackKind k) {
        return withHp(key, m, 1.39, physical, k);
    };
    const auto hitRow = [&](int n, const char* ending = "%)") {
        return withHp(hitKey(n), hitRatio(n), 1.39, physical, normal, ending);
    };

    // One string: the fifth hit lands four times.
    const Node string = normalLoop({1, 2, 3, 4, 5, 5, 5, 5, 6}, physical, {hp(1.39)});
    const Node normalBlock = tile(
        string, {spaced({hitRow(1), hitRow(2), hitRow(3), hitRow(4), hitRow(5, "% ×4)"), hitRow(6),
                         normalRow("Charged Attack Damage", &R::chargedatkratio, charged),
                         normalRow("Plunge Damage", &R::plungeratio, plunge),
                         normalRow("Low Plunge Damage", &R::lowplungeratio, plunge),
                         normalRow("High Plunge Damage", &R::highplungeratio, plunge)})});

    // The Jade Shield's absorption closes the column, with no spacer after it.
    const Node skillBlock = group({
        spaced(
            {withHp("Stone Stele Press DMG", &R::zhonglistonestelepressdmgratio, 1.9, geo, skill),
             withHp("Stone Stele Hold DMG", &R::zhonglistonesteleholddmgratio, 1.9, geo, skill),
             withHp("Resonance DMG", &R::zhongliresonancedmgratio, 1.9, geo, skill)}),
        statBar(tr("Jade Shield Absorption") + ":(" + round1(&R::zhonglishield) + ")",
                &R::zhonglishield, mc::grey900),
    });

    const Node burstBlock =
        spaced({withHp("Planet Befall DMG", &R::zhongliplanetbefalldmgratio, 33.0, geo, burst)});

    return {"10000030", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace skillpanel
