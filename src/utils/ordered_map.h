#pragma once
// A map that keeps the order of first insertion: replacing a value keeps its position. Catalogue
// registries and map-shaped records show their entries in this order, so neither a sorted nor a
// hashed container will do. An index beside the entries keeps lookups constant-time.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ordered_map_detail {
// Lets text-keyed maps be searched with a string_view, without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
}  // namespace ordered_map_detail

template <class K, class V>
class OrderedMap {
    static constexpr bool kTextKey = std::is_same_v<K, std::string>;
    using Hash = std::conditional_t<kTextKey, ordered_map_detail::TextHash, std::hash<K>>;
    using Equal = std::conditional_t<kTextKey, std::equal_to<>, std::equal_to<K>>;

public:
    using Entry = std::pair<K, V>;

    // Stores the value under the key: a new key goes to the end, a known key keeps its place.
    void insertOrAssign(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }

    template <class Key>
    const V* find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    template <class Key>
    bool contains(const Key& key) const {
        return index_.find(key) != index_.end();
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        index_.clear();
    }

    const Entry& front() const { return entries_.front(); }
    const Entry& at(std::size_t position) const { return entries_.at(position); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t, Hash, Equal> index_;
};
