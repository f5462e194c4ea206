// The damage of one hit: worked examples and the edge cases of each step.
#include <QtTest>
#include <cmath>
#include <vector>

#include "support/state_reset.h"
#include "utils/damage_formula.h"

namespace {
// Empty term list, so only the flat additions that calcDMG makes by itself reach the result.
const std::vector<BaseSectionItem> kNoTerms;
// Empty list for calcDMG's second argument, which carries extra DMG bonus points; bonusFactor
// shows {10, 5} adding 15 %.
const std::vector<double> kNoBonus;

// A neutral hit: nothing but the terms counts (DEF ignored, RES multiplier 1).
double neutral(const std::vector<BaseSectionItem>& terms, const char* element, const char* kind,
               const char* mode, double extraCr = 0, const char* roll = "", bool ignoreReaction = false) {
    // Passes 0 as the extra crit damage and 100 as the DEF ignore, which makes the defence factor
    // 1. Since init sets every RES multiplier to 1, the result is the terms times the bonus and
    // crit factors only.
    return calcDMG(terms, kNoBonus, element, kind, mode, extraCr, 0, roll, 100, ignoreReaction);
}

// Relative tolerance of 1e-9 that never drops below an absolute 1e-9, so comparisons against 0
// still work; for 1319.4 it allows about 1.3e-6.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b)); }
}  // namespace

class TestDamageFormula : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test slot, so each case starts from reset state. The
    // multipliers are then set to 1 so that resistance changes a result only where a test sets it.
    void init() {
        resetProgramState();
        Results& r = results();
        // Writing through the pointers sets each of the eight element multipliers in place.
        for (double* m : {&r.pyroresmult, &r.hydroresmult, &r.electroresmult, &r.cryoresmult,
                          &r.anemoresmult, &r.georesmult, &r.dendroresmult, &r.physicalresmult})
            *m = 1.0;
    }

    // Both levels at 90 and no DEF ignore give a defence factor of 190 / (190 + 190) = 0.5. With
    // 100 % of 2000 ATK, bonus 1.466 and RES 0.9, the non-crit hit is 2000 × 1.466 × 0.9 × 0.5 =
    // 1319.4.
    void workedHit() {
        GlobalState& gs = GlobalState::instance();
        gs.setLevel(90);
        gs.setEnemyLevel(90);
        Results& r = results();
        r.totalatk = 2000;
        r.totalcd = 100;
        r.totalcr = 50;
        r.pyrodmgbonus = 46.6;
        r.pyroresmult = 0.9;
        const std::vector<BaseSectionItem> terms{{100, "allatk"}};
        QVERIFY(near(calcDMG(terms, kNoBonus, "pyro", "normal", "nc", 0), 1319.4));
        // Crit damage 100 doubles the hit: 1319.4 × 2 = 2638.8.
        QVERIFY(near(calcDMG(terms, kNoBonus, "pyro", "normal", "c", 0), 2638.8));
        // The expected value weights crit by its rate: 1319.4 × (1 + 0.5 × 1) = 1979.1.
        QVERIFY(near(calcDMG(terms, kNoBonus, "pyro", "normal", "exp", 0), 1979.1));
        // A 30 % DEF reduction scales the enemy side: 190 / (190 + 190 × 0.7) = 190 / 323, and
        // 2638.8 × 190 / 323 = 1552.235…
        r.defreduction = 30;
        QVERIFY(near(calcDMG(terms, kNoBonus, "pyro", "normal", "nc", 0), 1552.235294117647));
    }

    // Empty terms, an unknown element text or an unknown term kind each give 0, while a fixed term
    // counts whatever the ATK or attack kind.
    void emptyAndUnknown() {
        results().totalatk = 1000;
        for (const char* mode : {"nc", "c", "exp"}) QCOMPARE(neutral(kNoTerms, "pyro", "normal", mode), 0.0);
        QCOMPARE(neutral({{100, "allatk"}}, "ice", "normal", "nc"), 0.0);  // no RES multiplier: 0
        // The "fix" term adds its 1000 as it stands, not scaled by the 1000 ATK, and kind "other"
        // still takes it.
        QCOMPARE(neutral({{1000, "fix"}}, "pyro", "other", "nc"), 1000.0);
        QCOMPARE(neutral({{100, "allhp"}}, "pyro", "normal", "nc"), 0.0);  // unknown kinds add nothing
    }

    // The base hit is 100 % of 1000 ATK with crit damage 100, so each mode's crit factor reads
    // directly off the result.
    void critModes() {
        Results& r = results();
        r.totalatk = 1000;
        r.totalcd = 100;
        const std::vector<BaseSectionItem> t{{100, "allatk"}};
        r.totalcr = 120;
        QCOMPARE(neutral(t, "pyro", "normal", "exp"), 2000.0);  // CR capped at 100
        r.totalcr = -5;
        QCOMPARE(neutral(t, "pyro", "normal", "exp"), 1000.0);  // CR floored at 0
        r.totalcr = 50;
        // A crit rate roll lifts the rate from 50 to 60: 1 + 0.6 × 1 = 1.6.
        QCOMPARE(neutral(t, "pyro", "normal", "exp", 0, "cr10"), 1600.0);
        // A crit damage roll lifts the damage to 110: 1 + 0.5 × 1.1 = 1.55.
        QCOMPARE(neutral(t, "pyro", "normal", "exp", 0, "cd10"), 1550.0);
        QCOMPARE(neutral(t, "pyro", "normal", "c", 0, "cr10"), 2000.0);  // "c" ignores crit rate rolls
        // An unknown mode text falls back to a non-crit hit.
        QCOMPARE(neutral(t, "pyro", "normal", "weird"), 1000.0);
        // With this switch a physical crit reads 2600, that is crit damage 160 instead of 100,
        // while the non-crit hit is unchanged.
        switches().mikac6On = true;
        QCOMPARE(neutral(t, "physical", "normal", "c"), 2600.0);
        QCOMPARE(neutral(t, "physical", "normal", "nc"), 1000.0);
        // The seventh argument adds 20 crit damage to this hit alone: 1 + 1.2 = 2.2. Non-crit hits
        // leave it out.
        QCOMPARE(calcDMG(t, kNoBonus, "pyro", "normal", "c", 0, 20, "", 100), 2200.0);  // alonebonusCD
        QCOMPARE(calcDMG(t, kNoBonus, "pyro", "normal", "nc", 0, 20, "", 100), 1000.0);
    }

    // Each source adds points to one bonus factor: 1 + 10/100 for the roll and 1 + (10 + 5)/100
    // for the extra list. The burst bonus reaches only kind "burst".
    void bonusFactor() {
        results().totalatk = 1000;
        const std::vector<BaseSectionItem> t{{100, "allatk"}};
        QVERIFY(near(neutral(t, "pyro", "normal", "nc", 0, "dmg10"), 1100.0));
        const std::vector<double> extra{10, 5};
        QVERIFY(near(calcDMG(t, extra, "pyro", "normal", "nc", 0, 0, "", 100), 1150.0));
        results().burstdmgbonus = 20;
        QVERIFY(near(neutral(t, "pyro", "burst", "nc"), 1200.0));
        QVERIFY(near(neutral(t, "pyro", "skill", "nc"), 1000.0));
    }

    // There are no terms, yet this set switch adds a flat part, only for normal attacks and only
    // in modes "c" (700) and "exp" (352.8). Non-crit and charged hits get nothing.
    void echoesFourPiece() {
        results().totalatk = 1000;
        switches().echo4On = true;
        QVERIFY(near(neutral(kNoTerms, "pyro", "normal", "c"), 700.0));
        QVERIFY(near(neutral(kNoTerms, "pyro", "normal", "exp"), 352.8));
        QCOMPARE(neutral(kNoTerms, "pyro", "normal", "nc"), 0.0);
        QCOMPARE(neutral(kNoTerms, "pyro", "charged", "c"), 0.0);
    }

    // Enemy level 100 against level 90 makes the plain defence factor 190 / (190 + 200).
    void defenceFactor() {
        GlobalState& gs = GlobalState::instance();
        gs.setLevel(90);
        gs.setEnemyLevel(100);
        results().totalatk = 1000;
        results().defreduction = 40;
        const std::vector<BaseSectionItem> t{{100, "allatk"}};
        QCOMPARE(neutral(t, "pyro", "normal", "nc"), 1000.0);  // ignoreDef 100: D = 1
        // A reduction above 100 % counts as 100 %: D = (L + 100) / (L + 100).
        results().defreduction = 150;
        QCOMPARE(calcDMG(t, kNoBonus, "pyro", "normal", "nc", 0), 1000.0);
        results().defreduction = 0;
        // With no reduction the enemy side counts in full: 1000 × 190 / 390.
        QVERIFY(near(calcDMG(t, kNoBonus, "pyro", "normal", "nc", 0), 1000.0 * 190 / 390));
    }

    // Character flats are added after the terms. Each block sets its switches and checks which
    // attack kinds receive the flat.
    void lateFlats() {
        Switches& sw = switches();
        Results& r = results();
        sw.currentcharacter = "10000098";
        sw.clorindeenhanceOn = false;
        sw.clorindedarkshatteringflamestack = 3;
        r.totalatk = 3000;
        // Three stacks at 3000 ATK give 1800 on a normal attack; the last argument, set to true,
        // keeps reaction flats out.
        QVERIFY(near(neutral(kNoTerms, "electro", "normal", "nc", 0, "", true), 1800.0));
        r.totalatk = 4000;
        // At 4000 ATK the burst still reads 1800, the same figure as the normal attack at 3000.
        QVERIFY(near(neutral(kNoTerms, "electro", "burst", "nc", 0, "", true), 1800.0));
        sw.clorindeenhanceOn = true;
        // The enhance switch raises the normal-attack flat by half, to 2700, and the skill gets
        // none.
        QVERIFY(near(neutral(kNoTerms, "electro", "normal", "nc", 0, "", true), 2700.0));
        QCOMPARE(neutral(kNoTerms, "electro", "skill", "nc", 0, "", true), 0.0);
        // Moving to another character key keeps the flats above out of the remaining checks.
        sw.currentcharacter = "10000037";

        sw.xianyuntalent2On = true;
        sw.xianyunatk = 6000;
        // The talent adds one and a half times xianyunatk to plunges: 6000 × 1.5 = 9000. The
        // second switch doubles it to 18000, and normal attacks get nothing.
        QCOMPARE(neutral(kNoTerms, "anemo", "plunge", "nc"), 9000.0);
        sw.xianyunc2On = true;
        QCOMPARE(neutral(kNoTerms, "anemo", "plunge", "nc"), 18000.0);
        QCOMPARE(neutral(kNoTerms, "anemo", "normal", "nc"), 0.0);
        sw.xianyuntalent2On = false;

        sw.daypast4On = true;
        sw.daypasthealing = 15000;
        // 8 % of the 15000 healing value is added, here to an attack of kind "other": 1200.
        QCOMPARE(neutral(kNoTerms, "geo", "other", "nc"), 1200.0);
    }

    // Electro takes the aggravate value for the roll given (none, em100 or em23) and dendro the
    // spread value. Other elements get nothing, and ignoreReaction drops both.
    void reactionFlats() {
        Results& r = results();
        r.aggravateflat = 100;
        r.aggravateflatem100 = 200;
        r.aggravateflatem23 = 130;
        r.spreadflat = 50;
        r.spreadflatem100 = 80;
        QCOMPARE(neutral(kNoTerms, "electro", "normal", "nc"), 100.0);
        QCOMPARE(neutral(kNoTerms, "electro", "normal", "nc", 0, "em100"), 200.0);
        QCOMPARE(neutral(kNoTerms, "electro", "normal", "nc", 0, "em23"), 130.0);
        QCOMPARE(neutral(kNoTerms, "electro", "normal", "nc", 0, "em100", true), 0.0);
        QCOMPARE(neutral(kNoTerms, "dendro", "skill", "nc", 0, "em100"), 80.0);
        QCOMPARE(neutral(kNoTerms, "pyro", "normal", "nc", 0, "em100"), 0.0);
        r.totalem = 200;
        // The em100 roll also adds 100 EM to EM scaling: 100 % of (200 + 100) = 300. No flat comes
        // in for pyro.
        QCOMPARE(neutral({{100, "allEM"}}, "pyro", "normal", "nc", 0, "em100"), 300.0);
    }

    // The refinement set here stays 2 for every weapon chosen after it, and the switches stay on
    // as the weapon changes.
    void weaponFlats() {
        GlobalState& gs = GlobalState::instance();
        Switches& sw = switches();
        Results& r = results();
        r.totalem = 100;
        gs.setWeaponSelect("15511");
        gs.setWeaponRef(2);
        sw.hunterOn = true;
        QCOMPARE(neutral(kNoTerms, "cryo", "charged", "nc"), 200.0);  // 100 × (80 + 120) / 100
        gs.setWeaponSelect("11512");
        sw.foliarOn = true;
        QCOMPARE(neutral(kNoTerms, "dendro", "skill", "nc", 0, "", true), 150.0);  // (60 + 90) / 100 × 100
        gs.setWeaponSelect("13415");
        r.totalcd = 100;
        QCOMPARE(neutral({{1000, "fix"}}, "pyro", "burst", "exp"), 1075.0);  // CR 0 + 7.5 at r2
    }

    // Text conversions match exactly and case-sensitively; text that names nothing gives the none
    // or other member.
    void textArguments() {
        QCOMPARE(dmgElementFromText("cryo"), DmgElement::cryo);
        QCOMPARE(dmgElementFromText("Cryo"), DmgElement::none);
        QCOMPARE(attackKindFromText("plunge"), AttackKind::plunge);
        QCOMPARE(attackKindFromText("elemental"), AttackKind::other);
        QCOMPARE(critModeFromText("exp"), CritMode::exp);
        QCOMPARE(bonusRollFromText("dmg10"), BonusRoll::dmg10);
        QCOMPARE(bonusRollFromText("dmg"), BonusRoll::none);
    }
};

// Builds main around QCoreApplication with no GUI. The moc include is needed because the Q_OBJECT
// class lives in this file.
QTEST_GUILESS_MAIN(TestDamageFormula)
#include "test_damage_formula.moc"
