/*
 * Decides what the wiki grids list and how. It filters catalogue entries by the spoiler switch and
 * the chip sets, and orders weapons and artifact sets by rarity, then id. It also maps window
 * widths, rarities and weapon kinds to grid columns, text sizes, colours and marks.
 */
#include "wiki/catalogue_lists.h"

#include <QString>
#include <algorithm>

#include "utils/translator.h"

namespace {
template <class T>
bool passes(const std::set<T>& selected, T value) {
    return selected.empty() || selected.contains(value);
}

bool released(bool spoiler, const WikiFilter& filter) {
    return filter.spoilerMode || !spoiler;
}

// Highest rarity first; at equal rarity the greater id (by UTF-16 code units, a proper prefix
// being the smaller) first. The keys are made once, not per comparison.
template <class Entry, class RarityOf>
std::vector<Entry> byRarityThenId(std::vector<Entry> entries, RarityOf rarityOf) {
    // Each entry is paired with its cached keys. QString's > compares UTF-16 code units, so at
    // equal rarity "11515" comes before "11502".
    struct Keyed {
        int rarity;
        QString id;
        Entry entry;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (Entry& e : entries)
        keyed.push_back({rarityOf(*e), QString::fromStdString(e->entity().id), std::move(e)});
    // stable_sort keeps the incoming order for entries whose rarity and id are both equal.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.rarity != b.rarity) return a.rarity > b.rarity;
        return a.id > b.id;
    });
    // The moved-from input vector is reused for the result, which keeps its capacity.
    entries.clear();
    for (Keyed& k : keyed) entries.push_back(std::move(k.entry));
    return entries;
}
}  // namespace

// For example, 599 gives 4, 600 and 999 give 6, and 1000 gives 10.
int wikiGridColumns(int width) {
    if (width < 600) return 4;
    if (width < 1000) return 6;
    return 10;
}

int wikiTileNamePixels(int width) {
    // A width of exactly 1000 still gets 12.
    return width > 1000 ? 16 : 12;
}

int artifactSetRarity(const ArtifactEntity& entity) {
    // The empty check comes first because calling back() on an empty vector is undefined.
    return entity.level.empty() ? 0 : static_cast<int>(entity.level.back());
}

std::vector<CharacterManager::Entry> shownCharacters(const CharacterManager::Entries& all,
                                                     const WikiFilter& filter) {
    // There is no sort here, so characters keep the iteration order of the entries map.
    std::vector<CharacterManager::Entry> out;
    for (const auto& [id, c] : all) {
        if (!released(c->spoiler, filter)) continue;
        if (!passes(filter.rarities, static_cast<int>(c->entity().rarity))) continue;
        if (!passes(filter.elements, c->elementType())) continue;
        if (!passes(filter.weaponTypes, c->weaponType())) continue;
        out.push_back(c);
    }
    return out;
}

std::vector<WeaponManager::Entry> shownWeapons(const WeaponManager::Entries& all,
                                               const WikiFilter& filter) {
    std::vector<WeaponManager::Entry> out;
    // Weapons are tested on rarity and weapon type only; the element chips play no part.
    for (const auto& [id, w] : all) {
        if (!released(w->spoiler, filter)) continue;
        if (!passes(filter.rarities, static_cast<int>(w->entity().rarity))) continue;
        if (!passes(filter.weaponTypes, w->weaponType())) continue;
        out.push_back(w);
    }
    return byRarityThenId(std::move(out),
                          [](const Weapon& w) { return static_cast<int>(w.entity().rarity); });
}

std::vector<ArtifactManager::Entry> shownArtifacts(const ArtifactManager::Entries& all,
                                                   const WikiFilter& filter) {
    std::vector<ArtifactManager::Entry> out;
    // Artifact sets pass the spoiler rule alone, matching the empty chip set that wikiChips gives
    // artifacts.
    for (const auto& [id, a] : all)
        if (released(a->spoiler, filter)) out.push_back(a);
    return byRarityThenId(std::move(out),
                          [](const Artifact& a) { return artifactSetRarity(a.entity()); });
}

WikiChips wikiChips(WikiListKind kind) {
    WikiChips chips;
    if (kind == WikiListKind::artifacts) return chips;
    // Characters offer rarities 5 and 4 only, while weapons offer 5 down to 1.
    chips.rarities =
        kind == WikiListKind::characters ? std::vector<int>{5, 4} : std::vector<int>{5, 4, 3, 2, 1};
    if (kind == WikiListKind::characters)
        for (ElementType e : kElementTypes)
            if (!icon(e).empty()) chips.elements.push_back(e);
    // A kind without an icon gets no chip, for characters and weapons alike.
    for (WeaponType w : kWeaponTypes)
        if (!icon(w).empty()) chips.weaponTypes.push_back(w);
    return chips;
}

std::optional<Rgb> rarityColour(int rarity) {
    switch (rarity) {
        case 5:
            return 0xFFFFC107;  // amber
        case 4:
            return 0xFF7C4DFF;  // violet
        case 3:
            return 0xFF448AFF;  // blue
        case 2:
            return 0xFF4CAF50;  // green
        case 1:
            return 0xFF9E9E9E;  // grey
        default:
            return std::nullopt;
    }
}

QString weaponKindMark(WeaponType type) {
    const std::string_view k = badgeKey(type);
    // The size is passed explicitly because a string_view need not end in a null character.
    return k.empty() ? QString() : translate(QString::fromUtf8(k.data(), qsizetype(k.size())));
}
