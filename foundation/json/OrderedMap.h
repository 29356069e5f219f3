#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace Vorbex::Libs::JSON {

// Hash used by OrderedMap; text keys hash as string_view so lookups need no temporary string.
template <class K>
struct OrderedMapHash {
    size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};
template <>
struct OrderedMapHash<std::string> {
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// Map enumerated in insertion order: entries live in a vector, and a hash index of positions is
// built only once the map outgrows a short linear scan (most JSON objects never get one).
// Replacing a value keeps its position; erasing shifts the later entries down.
template <class K, class V, class Hash = OrderedMapHash<K>, class Allocator = std::allocator<std::pair<K, V>>>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using Entries = std::vector<value_type, Allocator>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) InsertOrAssign(item.first, item.second);
    }
    // A copy rebuilds its own index when it needs one.
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) {}
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            entries_ = other.entries_;
            slots_.reset();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    value_type& At(size_t index) { return entries_[index]; }
    const value_type& At(size_t index) const { return entries_[index]; }
    void Reserve(size_t count) { entries_.reserve(count); }

    // Position of the key, or -1.
    template <class Q>
    std::ptrdiff_t IndexOf(const Q& key) const {
        if (entries_.size() <= kLinearLimit) {
            for (size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].first == key) return static_cast<std::ptrdiff_t>(i);
            return -1;
        }
        if (!slots_) BuildIndex();
        const size_t mask = SlotCount() - 1;
        for (size_t s = Hash{}(key) & mask;; s = (s + 1) & mask) {
            const uint32_t slot = slots_[s + 1];
            if (slot == 0) return -1;
            if (entries_[slot - 1].first == key) return static_cast<std::ptrdiff_t>(slot - 1);
        }
    }
    template <class Q>
    bool Contains(const Q& key) const { return IndexOf(key) >= 0; }
    template <class Q>
    V* Find(const Q& key) {
        const auto i = IndexOf(key);
        return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].second;
    }
    template <class Q>
    const V* Find(const Q& key) const {
        const auto i = IndexOf(key);
        return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)].second;
    }

    // Replaces in place or appends; returns the position and whether the key was new.
    template <class Q, class W>
    std::pair<size_t, bool> InsertOrAssign(Q&& key, W&& value) {
        const auto i = IndexOf(key);
        if (i >= 0) {
            entries_[static_cast<size_t>(i)].second = std::forward<W>(value);
            return {static_cast<size_t>(i), false};
        }
        Append(std::forward<Q>(key), std::forward<W>(value));
        return {entries_.size() - 1, true};
    }
    // Adds only when absent; returns whether it did.
    template <class Q, class W>
    bool TryAdd(Q&& key, W&& value) {
        if (IndexOf(key) >= 0) return false;
        Append(std::forward<Q>(key), std::forward<W>(value));
        return true;
    }
    template <class Q>
    V& operator[](Q&& key) {
        const auto i = IndexOf(key);
        if (i >= 0) return entries_[static_cast<size_t>(i)].second;
        Append(std::forward<Q>(key), V());
        return entries_.back().second;
    }

    void EraseAt(size_t index) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        slots_.reset();
    }
    template <class Q>
    bool Erase(const Q& key) {
        const auto i = IndexOf(key);
        if (i < 0) return false;
        EraseAt(static_cast<size_t>(i));
        return true;
    }
    void PopBack() {
        entries_.pop_back();
        slots_.reset();
    }
    void Clear() {
        entries_.clear();
        slots_.reset();
    }
    // Erases the entries whose positions are marked; the others keep their order.
    void EraseMarked(const std::vector<bool>& marked) {
        size_t kept = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (marked[i]) continue;
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
        slots_.reset();
    }

    // Standard-library spellings, so generic map code takes this map too.
    template <class Q>
    bool contains(const Q& key) const { return Contains(key); }
    template <class Q, class W>
    void insert_or_assign(Q&& key, W&& value) { InsertOrAssign(std::forward<Q>(key), std::forward<W>(value)); }
    template <class Q, class W>
    bool try_emplace(Q&& key, W&& value) { return TryAdd(std::forward<Q>(key), std::forward<W>(value)); }
    void clear() { Clear(); }

    // Appends a key known to be absent, the entry built in place from what it is given (a text
    // key is copied once).
    template <class Q, class W>
    void Append(Q&& key, W&& value) {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Q>(key)),
                              std::forward_as_tuple(std::forward<W>(value)));
        if (!slots_) return;
        if (entries_.size() * 2 > SlotCount()) {
            slots_.reset();
            return;  // rebuilt on the next lookup
        }
        Place(entries_.size() - 1);
    }

private:
    static constexpr size_t kLinearLimit = 16;

    void BuildIndex() const {
        size_t capacity = 16;
        while (capacity < entries_.size() * 4) capacity *= 2;
        slots_.reset(new uint32_t[capacity + 1]());
        slots_[0] = static_cast<uint32_t>(capacity);
        for (size_t i = 0; i < entries_.size(); ++i) Place(i);
    }
    size_t SlotCount() const { return slots_[0]; }
    void Place(size_t index) const {
        const size_t mask = SlotCount() - 1;
        size_t s = Hash{}(entries_[index].first) & mask;
        while (slots_[s + 1] != 0) s = (s + 1) & mask;
        slots_[s + 1] = static_cast<uint32_t>(index + 1);
    }

    Entries entries_;
    // The slot count, then the slots (0 = empty, else position + 1); one pointer while there is none.
    mutable std::unique_ptr<uint32_t[]> slots_;
};

} // namespace Vorbex::Libs::JSON
