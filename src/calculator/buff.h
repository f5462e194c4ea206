#pragma once
// Data-driven buffs: records read from "assets/bufflist.json" into one program-wide pool. The
// character buff tiles offer a character's self-constellation buffs as chips; a selected buff
// belongs to GlobalState's active set.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "utils/json_fwd.h"

enum class BuffSource : std::uint8_t {
    weapon,
    artifact,
    selfTalent,
    selfConstellation,
    otherCharacter,
    custom
};
std::string_view memberName(BuffSource s);
std::string toString(BuffSource s);  // "BuffSource.selfConstellation"
// The member whose name equals the text exactly; custom for any other text.
BuffSource buffSourceFromName(std::string_view text);

enum class BuffDisplay : std::uint8_t { none, staticFilterChip };
std::string_view memberName(BuffDisplay d);
std::string toString(BuffDisplay d);  // "BuffDisplay.staticFilterChip"
// The member whose name equals the text exactly; none for any other text.
BuffDisplay buffDisplayFromName(std::string_view text);
// The displayParams keys that a buff with this display must have.
std::span<const std::string_view> requiredParams(BuffDisplay d);

class Buff {
  public:
    explicit Buff(std::string id) : id(std::move(id)) {}

    std::string id;        // identity: equality and hashing use it alone
    std::string belongTo;  // the character the buff belongs to
    BuffSource source = BuffSource::custom;
    BuffDisplay display = BuffDisplay::none;
    std::int64_t order = 0;  // position among the buffs of the same character

    // A JSON object; empty until set.
    const Json& displayParams() const;
    void setDisplayParams(const Json& params);

    // "b1, 10000037, selfConstellation, staticFilterChip, [message], {message: Hi}, 2"
    std::string toString() const;

    bool operator==(const Buff& other) const { return id == other.id; }
    std::size_t hashCode() const { return 629 + std::hash<std::string>{}(id); }

  private:
    std::shared_ptr<const Json> params_;  // shared: copies of a pool record stay cheap
};

template <>
struct std::hash<Buff> {
    std::size_t operator()(const Buff& b) const { return b.hashCode(); }
};

class BuffPool {
  public:
    // Reads <baseDir>/assets/bufflist.json and registers every record in file order. A file that
    // cannot be read or a record of the wrong shape stops the reading: the error is logged as
    // "load buffs exception: ..." and the records registered before it stay in the pool.
    static void init(const QString& baseDir);
    // The same for the text of a buff list (the file's content).
    static void initFromText(std::string_view text);

    // The pool's self-constellation buffs of the character, by order (ties keep pool order).
    static std::vector<Buff> getSelfConstellationBuff(std::string_view characterId);

    static bool isValid(const Buff& buff);
    static void registerBuff(const Buff& buff);
    static const std::vector<Buff>& pool();

    // The pool is filled once per process; tests start each case from an empty one.
    static void clearForTest();
};
