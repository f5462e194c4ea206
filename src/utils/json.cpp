#include "utils/json.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "utils/number_text.h"

namespace {

// Builds the document from the parser's events in time linear in the input. The library's own
// builder files each member through the ordered map's linear search, so an object of n members
// costs n²/2 key comparisons: 40,000 members took seconds. Here an object that grows past a few
// members gets a hash index beside it, and the members still land in document order with the
// same rules (a repeated key keeps its first position and takes the last value). The input is at
// most 4 MiB, so positions fit 32 bits.
class LinearBuilder {
  public:
    explicit LinearBuilder(Json& root) : root_(root) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return value(v); }
    bool string(Json::string_t& v) { return value(std::move(v)); }
    bool binary(Json::binary_t&) { return false; }  // the text parser never reports one

    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name) {
        Frame& frame = frames_.back();
        auto& members = static_cast<Members&>(frame.node->get_ref<Json::object_t&>());
        if (const std::size_t at = frame.find(members, name); at != kAbsent) {
            pending_ = &members[at].second;
            return true;
        }
        members.emplace_back(std::move(name), Json());
        frame.filed(members);
        pending_ = &members.back().second;
        // Keys made to share hashes would make every lookup walk them all: past a budget linear
        // in the members, the input is refused rather than parsed in quadratic time.
        if (frame.probes > kProbesPerMember * members.size() + kProbesPerMember * kIndexFrom) {
            tooManyCollisions = true;
            return false;
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        errorByte = position;
        if (const auto* p = dynamic_cast<const Json::parse_error*>(&e)) errorByte = p->byte;
        return false;
    }

    bool tooDeep = false;
    bool tooManyCollisions = false;
    std::size_t errorByte = 0;

  private:
    using Members = Json::object_t::Container;
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    // Up to this many members a linear search is cheaper than hashing.
    static constexpr std::size_t kIndexFrom = 16;
    static constexpr std::size_t kProbesPerMember = 32;

    // An object being filled, and once it is large enough an open-addressing index of its
    // members: slots of (key hash, position + 1), at most half full, so a lookup compares texts
    // only on a matching hash and no member costs an allocation of its own.
    struct Frame {
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t position = 0;  // + 1; 0 marks an empty slot
        };
        Json* node;
        std::vector<Slot> slots;
        std::size_t probes = 0;  // slots looked at, in all

        static std::uint32_t hash(const std::string& key) {
            return static_cast<std::uint32_t>(std::hash<std::string>{}(key));
        }

        std::size_t find(const Members& members, const std::string& key) {
            if (slots.empty()) {
                for (std::size_t i = 0; i < members.size(); ++i)
                    if (members[i].first == key) return i;
                return kAbsent;
            }
            const std::uint32_t h = hash(key);
            const std::size_t mask = slots.size() - 1;
            for (std::size_t i = h & mask; slots[i].position != 0; i = (i + 1) & mask, ++probes)
                if (slots[i].hash == h && members[slots[i].position - 1].first == key)
                    return slots[i].position - 1;
            return kAbsent;
        }
        // Files the member just appended; builds the index once the object is large enough.
        void filed(const Members& members) {
            const std::size_t n = members.size();
            if (n < kIndexFrom) return;
            if (n == kIndexFrom) {
                slots.assign(kIndexFrom * 4, Slot{});
                for (std::size_t i = 0; i < n; ++i)
                    insert({hash(members[i].first), std::uint32_t(i + 1)});
                return;
            }
            if (n * 2 > slots.size()) {
                std::vector<Slot> old(slots.size() * 2, Slot{});
                old.swap(slots);
                for (const Slot& slot : old)
                    if (slot.position != 0) insert(slot);
            }
            insert({hash(members.back().first), std::uint32_t(n)});
        }
        void insert(Slot slot) {
            const std::size_t mask = slots.size() - 1;
            std::size_t i = slot.hash & mask;
            for (; slots[i].position != 0; ++probes) i = (i + 1) & mask;
            slots[i] = slot;
        }
    };

    template <class V>
    bool value(V&& v) {
        place(std::forward<V>(v));
        return true;
    }

    Json* place(Json v) {
        if (frames_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Json* node = frames_.back().node;
        if (node->is_array()) {
            auto& items = node->get_ref<Json::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        *pending_ = std::move(v);
        return pending_;
    }

    bool open(Json::value_t kind) {
        if (frames_.size() >= static_cast<std::size_t>(kMaxOutsideJsonDepth)) {
            tooDeep = true;
            return false;
        }
        frames_.push_back(Frame{place(Json(kind)), {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Frame> frames_;
    Json* pending_ = nullptr;
};

}  // namespace

namespace {
void fail(JsonParseResult& result, const char* key, std::string argument = {}) {
    result.value = nullptr;
    result.errorKey = key;
    result.error = key;
    if (const auto at = result.error.find("%1"); at != std::string::npos)
        result.error.replace(at, 2, argument);
    result.errorArgument = std::move(argument);
}
}  // namespace

JsonParseResult parseOutsideJson(std::string_view text) {
    JsonParseResult result;
    if (text.size() > kMaxOutsideJsonBytes) {
        fail(result, "input is larger than the limit of 4 MiB");
        return result;
    }
    try {
        LinearBuilder builder(result.value);
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return result;
        if (builder.tooDeep) {
            fail(result, "input is nested deeper than %1 levels",
                 numtext::integer(kMaxOutsideJsonDepth));
            return result;
        }
        if (builder.tooManyCollisions) {
            fail(result, "input has an object whose keys collide in the member index");
            return result;
        }
        fail(result, "invalid JSON at position %1",
             numtext::integer(static_cast<long long>(builder.errorByte)));
    } catch (const std::exception&) {
        fail(result, "invalid JSON");
    }
    return result;
}
