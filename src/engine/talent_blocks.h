#pragma once
// The talent step over resolved data: every block entry and early row turned once into a row
// pointer and a slot pointer, then applied in each pass without allocating.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/talent_block_data.h"
#include "engine/talent_tables.h"

struct TalentLevels {
    int natkLv = 1;
    int eskillLv = 1;
    int eburstLv = 1;

    int of(TalentKind kind) const {
        return kind == TalentKind::normalAttack ? natkLv
               : kind == TalentKind::skill      ? eskillLv
                                                : eburstLv;
    }
};

// The two switch variables that the special forms read.
struct TalentSwitches {
    int yaesesshousakuralv = 1;
    bool cynosacredriteOn = true;
};

// Gives the address of the result variable with the given name, or nullptr when there is none.
using TalentSlotResolver = std::function<double*(std::string_view slotName)>;

class TalentBlocks {
  public:
    // Resolves every entry of talentBlockEntries() and earlyTalentRows(). Names that do not
    // resolve are listed (unresolvedSlots(), missingRows()); applying such an entry still performs
    // its lookup, a missing row failing as the lookup does, and a missing slot receives nothing.
    explicit TalentBlocks(const TalentSlotResolver& slotOf);

    TalentBlocks(const TalentBlocks&) = delete;
    TalentBlocks& operator=(const TalentBlocks&) = delete;

    // Slot names without a result variable, each once, in first-use order.
    const std::vector<std::string>& unresolvedSlots() const { return unresolvedSlots_; }
    // "<table>: <row>" for every row the data names that its table lacks.
    const std::vector<std::string>& missingRows() const { return missingRows_; }

    // The nine early rows, in order, whoever is current. Throws LookupFailure at the first
    // lookup that fails; the slots written before it keep their new values.
    void applyEarlyRows(const TalentLevels& levels) const;

    // The block of the character at `blockIndex` (talentBlockIndex(); kNoTalentBlock or any
    // index outside the chain writes nothing). Throws LookupFailure like applyEarlyRows.
    void applyBlock(int blockIndex, const TalentLevels& levels,
                    const TalentSwitches& switches) const;

  private:
    static constexpr int kMaxStackLevels = 4;

    struct Resolved {
        const TalentBlockEntry* entry = nullptr;  // nullptr for an early row
        const TalentTable* table = nullptr;
        std::string_view rowName;
        const TalentRow* row = nullptr;
        TalentKind kind = TalentKind::normalAttack;
        double* slot = nullptr;
        TalentEntryForm form = TalentEntryForm::fixedRow;
        const TalentRow* offRow = nullptr;                          // sacredRiteSwitch
        std::array<const TalentRow*, kMaxStackLevels> stackRows{};  // stackLevelRow, level 1 first
    };

    const TalentRow* resolveRow(const TalentTable& table, std::string_view rowName);
    double* resolveSlot(const TalentSlotResolver& slotOf, std::string_view slotName);
    static void store(const Resolved& r, double value);

    std::vector<Resolved> early_;
    std::vector<Resolved> entries_;
    // Entries of each character of kTalentCharacters: [first, last).
    std::array<std::pair<std::uint32_t, std::uint32_t>, kTalentCharacterCount> blocks_{};
    std::vector<std::string> unresolvedSlots_;
    std::vector<std::string> missingRows_;
};
