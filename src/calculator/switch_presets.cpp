/*
 * Turns the weapon and artifact-set choices into switch values using two constant tables.
 * weaponstatcontrol walks every weapon row and writes either the row's equipped value or its other
 * value, unless the row keeps the old one. artifactstatcontrol first records the set key for slot
 * A or B. It then recomputes every set row's 2-piece switch from either copy, and its 4-piece
 * switches by each row's rule. Both write into the object returned by switches(); the weapon
 * choice comes from GlobalState.
 */
#include "calculator/switch_presets.h"

#include <array>
#include <variant>

#include "calculator/global_state.h"
#include "variables/switches.h"

namespace {
// One variable that a weapon's row writes: its value while that weapon is equipped, and
// otherwise (unless the row keeps it).
struct WeaponWrite {
    // Compared exactly with GlobalState::weaponSelect; several rows share an id, one row per
    // variable.
    std::string_view weaponId;
    // Either a flag or a number; T and F become 1 and 0 in whenEquipped and otherwise, and a flag
    // target gets value != 0.
    std::variant<bool Switches::*, Int Switches::*> target;
    Int whenEquipped;
    Int otherwise;
    // When true, the variable is left untouched while another weapon is selected; only khajstack
    // uses this.
    bool keepOtherwise = false;
};

// Short names keep the rows readable; they convert to 1 and 0 in the Int fields.
constexpr bool T = true;
// Rows with F for both values, such as primordialjadewingedspearmaxOn and deathmatch2On, are
// cleared whichever weapon is chosen.
constexpr bool F = false;

// Rows in preset order; a row with several variables lists them one after another.
constexpr auto kWeaponPreset = std::to_array<WeaponWrite>({
    {"15502", &Switches::amos1On, T, F},
    {"15502", &Switches::amos2On, T, F},
    {"15501", &Switches::skywardharpOn, T, F},
    {"15406", &Switches::prototypecrescentOn, T, F},
    {"15509", &Switches::thunderingpulse1On, T, F},
    {"15509", &Switches::thunderingpulse2On, T, F},
    {"15405", &Switches::rustOn, T, F},
    {"11509", &Switches::mistsplitterreforged1On, T, F},
    {"11509", &Switches::mistsplitterreforged2On, T, F},
    {"11505", &Switches::jadecutterOn, T, F},
    {"11512", &Switches::foliarOn, T, F},
    {"15511", &Switches::hunterOn, T, F},
    {"11511", &Switches::khajOn, T, F},
    {"11511", &Switches::khajstack, 3, 0, /*keepOtherwise=*/true},
    {"11502", &Switches::skywardblade1On, T, F},
    {"11502", &Switches::skywardblade2On, T, F},
    {"11414", &Switches::amenomakageuchiOn, T, F},
    {"11408", &Switches::blackclifflongswordOn, T, F},
    {"11409", &Switches::theblackswordOn, T, F},
    {"13509", &Switches::engulfinglightning1On, T, F},
    {"13509", &Switches::engulfinglightning2On, T, F},
    {"13502", &Switches::skywardspine1On, T, F},
    {"13502", &Switches::skywardspine2On, T, F},
    {"13505", &Switches::primordialjadewingedspearOn, T, F},
    {"13505", &Switches::primordialjadewingedspearmaxOn, F, F},
    {"13405", &Switches::deathmatch1On, T, F},
    {"13405", &Switches::deathmatch2On, F, F},
    {"13401", &Switches::dragonsbaneOn, T, F},
    {"14301", &Switches::magicguideOn, T, F},
    {"12503", &Switches::brokenpinesOn, T, F},
    {"12511", &Switches::reedsea1On, T, F},
    {"12511", &Switches::reedsea2On, T, F},
    {"12511", &Switches::reedsea3On, T, F},
    {"15512", &Switches::thefirstgreatmagicstack, 1, 0},
    {"14514", &Switches::weapon14514stack, 3, 0},
    {"14513", &Switches::weapon14513stack, 3, 0},
    {"14426", &Switches::weapon14426stack, 3, 0},
    {"14425", &Switches::weapon14425hpOn, F, F},
    {"14425", &Switches::weapon14425dmgOn, T, F},
    {"14425", &Switches::weapon14425stack, 6, 0},
    {"11513", &Switches::weapon11513stack1, 3, 0},
    {"11513", &Switches::weapon11513stack2, 2, 0},
    {"12512", &Switches::weapon12512stack, 2, 0},
    {"11515", &Switches::weapon11515stack, 3, 0},
});

// How a 4-piece switch follows the two set choices.
enum class FourPiece : unsigned char {
    follow,       // true with both choices on the set, false otherwise
    neverClear,   // set with both choices; never cleared (also the party tile's switch)
    alwaysFalse,  // false whatever the choices
};

// One artifact set: the key compared with artifactsetA and artifactsetB, and the switches that key
// drives.
struct SetRow {
    std::string_view key;
    bool Switches::*twoPiece;  // nullptr: the set has no 2-piece switch
    // Up to two 4-piece switches; a nullptr entry is skipped, and rule[i] governs fourPiece[i].
    std::array<bool Switches::*, 2> fourPiece;
    std::array<FourPiece, 2> rule;
};

// Most rows follow; only deepwood and golden use other rules.
constexpr FourPiece kF = FourPiece::follow;

// A set counts as 2-piece when either slot holds it and as 4-piece when both do. With A = B =
// "witch", witch2On and witch4On are set. With A = "witch" and B = "troupe", witch2On and
// troupe2On are set and both 4-piece switches are cleared.
constexpr auto kSetPreset = std::to_array<SetRow>({
    {"blizzard",
     &Switches::blizzard2On,
     {&Switches::blizzard4cryoOn, &Switches::blizzard4frozenOn},
     {kF, kF}},
    {"troupe", &Switches::troupe2On, {&Switches::troupe4On, nullptr}, {kF, kF}},
    {"royal", &Switches::royal2On, {&Switches::royal4On, nullptr}, {kF, kF}},
    {"gladiator", &Switches::gladiator2On, {&Switches::gladiator4On, nullptr}, {kF, kF}},
    {"maiden", &Switches::maiden2On, {&Switches::maiden4On, nullptr}, {kF, kF}},
    {"thunderbird", &Switches::thunderbird2On, {&Switches::thunderbird4On, nullptr}, {kF, kF}},
    {"thundersoother", nullptr, {&Switches::thundersoother4On, nullptr}, {kF, kF}},
    {"reminiscenceofshime",
     &Switches::reminiscenceofshime2On,
     {&Switches::reminiscenceofshime4On, nullptr},
     {kF, kF}},
    {"witch", &Switches::witch2On, {&Switches::witch4On, nullptr}, {kF, kF}},
    {"tsuba", &Switches::tsuba2On, {&Switches::tsuba4On, nullptr}, {kF, kF}},
    {"pale", &Switches::pale2On, {&Switches::pale4On, nullptr}, {kF, kF}},
    {"husk", &Switches::husk2On, {&Switches::husk4On, nullptr}, {kF, kF}},
    {"blood", &Switches::blood2On, {nullptr, nullptr}, {kF, kF}},
    {"viridescent", &Switches::viridescent2On, {nullptr, nullptr}, {kF, kF}},
    {"archaic", &Switches::archaic2On, {nullptr, nullptr}, {kF, kF}},
    {"tenacity", &Switches::tenacity2On, {&Switches::tenacity4On, nullptr}, {kF, kF}},
    {"bolide", &Switches::bolide2On, {&Switches::bolide4On, nullptr}, {kF, kF}},
    {"echo", &Switches::echo2On, {&Switches::echo4On, nullptr}, {kF, kF}},
    {"vermillion", &Switches::vermillion2On, {&Switches::vermillion4On, nullptr}, {kF, kF}},
    {"heartofdepth", &Switches::heartofdepth2On, {&Switches::heartofdepth4On, nullptr}, {kF, kF}},
    {"oceanhued", &Switches::oceanhued2On, {&Switches::oceanhued4On, nullptr}, {kF, kF}},
    {"glideddream", &Switches::glideddream2On, {&Switches::glideddream4On, nullptr}, {kF, kF}},
    {"deepwood",
     &Switches::deepwood2On,
     {&Switches::deepwood4On, nullptr},
     {FourPiece::neverClear, kF}},
    {"desert", &Switches::desert2On, {&Switches::desert4On, nullptr}, {kF, kF}},
    {"flower", &Switches::flower2On, {&Switches::flower4On, nullptr}, {kF, kF}},
    {"nymph", &Switches::nymph2On, {&Switches::nymph4On, nullptr}, {kF, kF}},
    {"glow", &Switches::glow2On, {&Switches::glow4On, nullptr}, {kF, kF}},
    {"marechaussee", &Switches::marechaussee2On, {&Switches::marechaussee4On, nullptr}, {kF, kF}},
    {"golden",
     &Switches::golden2On,
     {&Switches::golden4On, &Switches::golden4offfieldOn},
     {kF, FourPiece::alwaysFalse}},
    {"daypast", &Switches::daypast2On, {&Switches::daypast4On, nullptr}, {kF, kF}},
    {"nighttime", &Switches::nighttime2On, {&Switches::nighttime4On, nullptr}, {kF, kF}},
    {"fragment", &Switches::fragment2On, {&Switches::fragment4On, nullptr}, {kF, kF}},
    {"reverie", &Switches::reverie2On, {&Switches::reverie4On, nullptr}, {kF, kF}},
});
}  // namespace

void weaponstatcontrol() {
    Switches& s = switches();
    const std::string& weapon = GlobalState::instance().weaponSelect();
    for (const WeaponWrite& w : kWeaponPreset) {
        // A selection that matches no row leaves every variable at its other value; with "11511",
        // khajOn becomes true and khajstack 3.
        const bool equipped = weapon == w.weaponId;
        // Skipping here is what keeps khajstack's value when the sword is not equipped.
        if (!equipped && w.keepOtherwise) continue;
        const Int value = equipped ? w.whenEquipped : w.otherwise;
        // The variant's active member says which kind of variable the row targets.
        if (auto* flag = std::get_if<bool Switches::*>(&w.target))
            s.** flag = value != 0;
        else
            s.*std::get<Int Switches::*>(w.target) = value;
    }
}

void artifactstatcontrol(std::string_view slot, std::string_view setKey) {
    Switches& s = switches();
    // Any other slot name leaves both copies as they were, but the loop below still recomputes
    // every switch.
    if (slot == "A")
        s.artifactsetA = setKey;
    else if (slot == "B")
        s.artifactsetB = setKey;
    // Every row is written on each call, so a set that is no longer chosen loses its switches,
    // except a neverClear 4-piece.
    for (const SetRow& row : kSetPreset) {
        const bool inA = s.artifactsetA == row.key;
        const bool inB = s.artifactsetB == row.key;
        const bool both = inA && inB;
        // Sets with no 2-piece switch, such as thundersoother, skip this.
        if (row.twoPiece) s.*row.twoPiece = inA || inB;
        for (std::size_t i = 0; i < row.fourPiece.size(); ++i) {
            bool Switches::*four = row.fourPiece[i];
            if (!four) continue;
            switch (row.rule[i]) {
                case FourPiece::follow:
                    s.*four = both;
                    break;
                case FourPiece::neverClear:
                    if (both) s.*four = true;
                    break;
                // golden4offfieldOn is cleared on every call, even with both slots on golden.
                case FourPiece::alwaysFalse:
                    s.*four = false;
                    break;
            }
        }
    }
}
