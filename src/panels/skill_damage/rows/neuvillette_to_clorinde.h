#pragma once
// The figures that the rows of Neuvillette, Wriothesley, Furina, Navia, Arlecchino and Clorinde
// compute from their switches and results: each is defined once, beside the rows that use it,
// and tested on its own.
#include "panels/skill_damage/skill_rows.h"

namespace skillpanel {

// Neuvillette (neuvillette.cpp).
// The Heir stacks' multiplier of the Equitable Judgment sections: 1, 1.1, 1.25 for 0 to 2
// stacks, 1.6 for any other count.
Val neuvilletteHeirMultiplier();
// The judgment's own crit damage: 14 per Heir stack while its switch is on, else 0.
Val neuvilletteJudgmentCritDamage();

// Wriothesley (wriothesley.cpp).
// The extra DMG bonus of the vaulting fist: 200 with the higher bonus, 50 without, 0 while the
// plea is off.
Val wriothesleyRebukeBonus();
// The icicle's crit rate and crit damage (10 and 80) while the plea and the icicle are on.
Val wriothesleyIcicleCritRate();
Val wriothesleyIcicleCritDamage();
// Hit n's multiplier, times the enhanced fist's percentage while Icefang Rush is on.
Val wriothesleyFistRatio(int hit);
// What follows the label of hit n: ":(" the multiplier, " ×" the fist percentage while Icefang
// Rush is on, and `ending`.
Title wriothesleyFistTitle(int hit, const char* ending = "%)");
// The burst's extra DMG bonus: 40 per Reckoning stack while the wolfbite is on.
Val wriothesleyWolfbiteBonus();

// Furina (furina.cpp).
// The sections of an attack of multiplier `ratio`: the multiplier on ATK, then 18 % and 25 % of
// HP while the first and the second constellation-6 switch are on (empty slots otherwise).
Sections furinaC6Sections(const Val& ratio);
// 1 + 0.1 per party member above half HP.
Val furinaMembersFactor();
// 0.07 % of total HP as DMG bonus, at most 28.
Val furinaHpBonus();

// Navia (navia.cpp): the Crystal Shrapnel's extra DMG bonus P, crit rate R and crit damage D.
Val naviaShrapnelBonus();
Val naviaShrapnelCritRate();
Val naviaShrapnelCritDamage();

// Arlecchino (arlecchino.cpp): the seven steps of an attack string (hits 1 to 6, hit 4 counting
// twice). The Bond of Life left for step k (B: the Bond of Life less what the earlier steps used,
// 0 below the step's threshold), and the step's Masque section ratio on ATK, the Masque
// multiplier × B / 100.
Val arlecchinoBondFactor(int step);
Val arlecchinoMasque(int step);

// Clorinde (clorinde.cpp): the skill multipliers that the Bond of Life chooses, and the burst's
// Bond of Life bonus (2 per percent, at most 200, while its switch is on).
Val clorindeSwiftHunt();
Val clorindeImpaleNight();
Val clorindeBondBonus();

}  // namespace skillpanel
