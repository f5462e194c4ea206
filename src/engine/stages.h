#pragma once
// The stages of an engine pass, in the order the pass runs them. Each writes its own results
// and may read what earlier stages of the same pass wrote. A stage throws LookupFailure (or a
// catalogue error) when a table has no entry for the build; the pass catches at its boundary.
struct PassContext;

void stageEarlyTalentValues(PassContext& ctx);   // nine talent rows read whatever the character
void stageAnyBuffFlag(PassContext& ctx);         // anybuffselected
void stageDefReduction(PassContext& ctx);        // defreduction
void stageBaseStats(PassContext& ctx);           // energy recharge, HP, DEF, elemental mastery
void stageAtk(PassContext& ctx);                 // ATK
void stageShieldHealing(PassContext& ctx);       // shield strength, healing, Bond of Life
void stageCrit(PassContext& ctx);                // crit rate and crit damage
void stageAttackKindBonuses(PassContext& ctx);   // normal, charged, plunge, skill, burst, all
void stageElementBonuses(PassContext& ctx);      // physical and the seven elements
void stageResistanceMultipliers(PassContext& ctx);
void stageTalentRows(PassContext& ctx);          // the current character's talent block
void stageReactions(PassContext& ctx);
void stageCharacterValues(PassContext& ctx);     // healing, shield, summon and energy values
void stageWeaponProcs(PassContext& ctx);
