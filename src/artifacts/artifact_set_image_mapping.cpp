/*
 * Maps set keys to the image paths shown for them, with the empty key standing for a set that is
 * not in the table. artifactSetImage returns an empty view for a miss, and artifactSetPicture
 * turns that miss into the empty key's image.
 */
#include "artifacts/artifact_set_image_mapping.h"

namespace {
// The array size is the row count: 33 set keys plus the empty key.
constexpr std::array<StringPair, 34> kTable = {{
    {"blizzard", "images/Item_Snowswept_Memory.png"},
    {"troupe", "images/Item_Troupes_Dawnlight.png"},
    {"royal", "images/Item_Royal_Flora.png"},
    {"gladiator", "images/Item_Gladiator_Nostalgia.png"},
    {"maiden", "images/Item_Maiden's_Distant_Love.png"},
    {"thunderbird", "images/Item_Thunderbird's_Mercy.png"},
    {"thundersoother", "images/Item_Thundersoother's_Heart.png"},
    {"reminiscenceofshime", "images/Item_Reminiscence_of_Shime.png"},
    {"witch", "images/Item_Witch's_Flower_of_Blaze.png"},
    {"tsuba", "images/Item_Magnificent_Tsuba.png"},
    {"pale", "images/Item_Stainless_Bloom.png"},
    {"husk", "images/Item_Bloom_Times.png"},
    {"blood", "images/Item_Bloodstained_Flower_of_Iron.png"},
    {"viridescent", "images/Item_In_Remembrance_of_Viridescent_Fields.png"},
    {"archaic", "images/Item_Flower_of_Creviced_Cliff.png"},
    {"tenacity", "images/Item_Flower_of_Accolades.png"},
    {"bolide", "images/Item_Summer_Night_Bloom.png"},
    {"echo", "images/Item_Echoes_of_an_Offering.png"},
    {"vermillion", "images/Item_Vermillion_Hereafter.png"},
    {"heartofdepth", "images/Item_Gilded_Corsage.png"},
    {"oceanhued", "images/Item_Sea-Dyed_Blossom.png"},
    {"glideddream", "images/Item_Gilded_Dreams.png"},
    {"deepwood", "images/Item_Deepwood_Memories.png"},
    {"desert", "images/UI_RelicIcon_15027_4.png"},
    {"flower", "images/UI_RelicIcon_15028_4.png"},
    {"nymph", "images/UI_RelicIcon_15029_4.png"},
    {"glow", "images/UI_RelicIcon_15030_4.png"},
    {"marechaussee", "images/UI_RelicIcon_15031_4.png"},
    {"golden", "images/UI_RelicIcon_15032_4.png"},
    {"daypast", "images/UI_RelicIcon_15033_4.png"},
    {"nighttime", "images/UI_RelicIcon_15034_4.png"},
    {"fragment", "images/i_n400301.webp"},
    {"reverie", "images/i_n400311.webp"},
    {"", "images/diy.png"},
}};
}  // namespace

// Exposes the whole table, the empty-key row included, for callers that iterate over it.
const std::array<StringPair, 34>& artifactSetImageMapping() { return kTable; }

std::string_view artifactSetImage(std::string_view setKey) {
    // Returns an empty view when lookup finds no row for the key.
    const std::string_view* image = lookup(kTable, setKey);
    return image ? *image : std::string_view();
}

std::string_view artifactSetPicture(std::string_view setKey) {
    const std::string_view image = artifactSetImage(setKey);
    // Example: an unknown or empty key yields "images/diy.png", while "witch" yields its own
    // image.
    return image.empty() ? artifactSetImage("") : image;
}
