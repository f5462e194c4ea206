/*
 * Turns the talent data into row and slot pointers once, then applies them each pass without
 * searching by name. The constructor resolves the early rows first and then, for each character in
 * kTalentCharacters order, collects that character's block entries into entries_, with blocks_[b]
 * holding the entry range [first, last). Names that do not resolve are recorded but do not stop
 * construction. A null row pointer is passed on to talentLookup, so a missing row throws
 * LookupFailure only when a pass applies it, after the slots written before it have already
 * changed.
 */
#include "engine/talent_blocks.h"

#include <algorithm>

#include "utils/lookup_failure.h"
#include "utils/number_text.h"

namespace {

// Joins the entry's row, the stack level in decimal and the suffix; level 3 puts "3" between the
// row and the suffix.
std::string stackRowName(const TalentBlockEntry& entry, int stackLevel) {
    return std::string(entry.row) + numtext::integer(stackLevel) + std::string(entry.rowSuffix);
}

}  // namespace

TalentBlocks::TalentBlocks(const TalentSlotResolver& slotOf) {
    const std::vector<TalentTable>& tables = talentTables();

    // An early row whose table name is unknown is recorded as missing and left out of early_, so
    // applyEarlyRows never reaches it and cannot throw for it.
    for (const EarlyTalentRow& early : earlyTalentRows()) {
        Resolved r;
        r.table = findTalentTable(early.table);
        if (!r.table) {
            // Not one of the 36 tables; reported like a missing row.
            missingRows_.push_back(std::string(early.table) + ": " + std::string(early.row));
            continue;
        }
        r.rowName = early.row;
        r.row = resolveRow(*r.table, early.row);
        r.kind = early.kind;
        r.slot = resolveSlot(slotOf, early.slot);
        early_.push_back(r);
    }

    const std::span<const TalentBlockEntry> data = talentBlockEntries();
    entries_.reserve(data.size());
    // The table for block b is tables[b], because talentTables() loads tables in kTalentCharacters
    // order. Entries whose character id is not in that list never land in any block.
    for (std::size_t b = 0; b < kTalentCharacters.size(); ++b) {
        // first is the current size of entries_, so a character with no entries gets first == last
        // and writes nothing.
        blocks_[b].first = static_cast<std::uint32_t>(entries_.size());
        for (const TalentBlockEntry& entry : data) {
            if (entry.characterId != kTalentCharacters[b].id) continue;
            Resolved r;
            r.entry = &entry;
            r.table = &tables[b];
            r.rowName = entry.row;
            r.kind = entry.kind;
            r.form = entry.form;
            r.slot = resolveSlot(slotOf, entry.slot);
            switch (entry.form) {
                case TalentEntryForm::fixedRow:
                    r.row = resolveRow(*r.table, entry.row);
                    break;
                case TalentEntryForm::sacredRiteSwitch:
                    r.row = resolveRow(*r.table, entry.row);
                    r.offRow = resolveRow(*r.table, entry.offRow);
                    break;
                case TalentEntryForm::stackLevelRow:
                    // Stack levels above kMaxStackLevels are not resolved. Array elements left
                    // unset stay nullptr, and applying them fails.
                    for (int s = 1; s <= std::min(entry.stackLevels, kMaxStackLevels); ++s)
                        r.stackRows[static_cast<std::size_t>(s - 1)] =
                            resolveRow(*r.table, stackRowName(entry, s));
                    break;
            }
            entries_.push_back(r);
        }
        blocks_[b].second = static_cast<std::uint32_t>(entries_.size());
    }
}

const TalentRow* TalentBlocks::resolveRow(const TalentTable& table, std::string_view rowName) {
    const TalentRow* row = table.findRow(rowName);
    if (!row) missingRows_.push_back(table.name + ": " + std::string(rowName));
    return row;
}

double* TalentBlocks::resolveSlot(const TalentSlotResolver& slotOf, std::string_view slotName) {
    // An empty resolver resolves nothing. The linear search lists each unresolved name only once,
    // however many entries use it.
    double* slot = slotOf ? slotOf(slotName) : nullptr;
    if (!slot && std::find(unresolvedSlots_.begin(), unresolvedSlots_.end(), slotName) ==
                     unresolvedSlots_.end())
        unresolvedSlots_.emplace_back(slotName);
    return slot;
}

void TalentBlocks::store(const Resolved& r, double value) {
    // With no slot, the value is dropped, but the lookup has already run and may already have
    // thrown.
    if (r.slot) *r.slot = value;
}

void TalentBlocks::applyEarlyRows(const TalentLevels& levels) const {
    for (const Resolved& r : early_)
        store(r, talentLookup(*r.table, r.row, r.rowName, levels.of(r.kind)));
}

void TalentBlocks::applyBlock(int blockIndex, const TalentLevels& levels,
                              const TalentSwitches& switches) const {
    // kNoTalentBlock and any other index outside blocks_ write nothing.
    if (blockIndex < 0 || blockIndex >= static_cast<int>(blocks_.size())) return;
    const auto [first, last] = blocks_[static_cast<std::size_t>(blockIndex)];
    for (std::uint32_t i = first; i < last; ++i) {
        const Resolved& r = entries_[i];
        switch (r.form) {
            case TalentEntryForm::fixedRow:
                store(r, talentLookup(*r.table, r.row, r.rowName, levels.of(r.kind)));
                break;
            case TalentEntryForm::sacredRiteSwitch:
                if (switches.cynosacredriteOn)
                    store(r, talentLookup(*r.table, r.row, r.rowName, levels.of(r.kind)));
                else
                    store(r, talentLookup(*r.table, r.offRow, r.entry->offRow,
                                          levels.of(r.entry->offKind)));
                break;
            case TalentEntryForm::stackLevelRow: {
                const int s = switches.yaesesshousakuralv;
                // A stack level outside 1 to kMaxStackLevels is treated like an unresolved stack
                // row.
                const TalentRow* row = s >= 1 && s <= kMaxStackLevels
                                           ? r.stackRows[static_cast<std::size_t>(s - 1)]
                                           : nullptr;
                if (row) {
                    store(r, talentLookup(*r.table, row, row->name, levels.of(r.kind)));
                } else {  // fails: the table has no row for this stack level
                    // The name is rebuilt from the requested level so that the LookupFailure
                    // message names the row that was actually asked for.
                    const std::string name = stackRowName(*r.entry, s);
                    store(r, talentLookup(*r.table, nullptr, name, levels.of(r.kind)));
                }
                break;
            }
        }
    }
}
