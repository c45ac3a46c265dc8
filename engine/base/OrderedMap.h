#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A dictionary that enumerates in insertion order with O(1) lookup, insert and erase. Assigning to an
// existing key keeps its place; erasing and adding a key again puts it last. References and iterators
// to entries stay valid until that entry is erased. begin()/end() iterate std::pair<const K, V>.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) {
            Set(entry.first, entry.second);
        }
    }
    OrderedMap(const OrderedMap& other) : _entries(other._entries) { Reindex(); }
    OrderedMap(OrderedMap&& other) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            // Entries have const keys, so build a fresh list rather than assigning element-wise.
            std::list<value_type> copy(other._entries);
            _entries.swap(copy);
            Reindex();
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    bool ContainsKey(const K& key) const { return _index.find(key) != _index.end(); }

    // Adds a new entry at the end; false (and no change) when the key exists.
    bool Add(const K& key, V value) {
        if (ContainsKey(key)) {
            return false;
        }
        Append(key, std::move(value));
        return true;
    }
    // Inserts at the end or replaces the value in place.
    V& Set(const K& key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        return Append(key, std::move(value));
    }
    // The value of key, default-constructed at the end when missing.
    V& operator[](const K& key) {
        if (V* existing = Find(key)) {
            return *existing;
        }
        return Append(key, V{});
    }

    V* Find(const K& key) {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    const V* Find(const K& key) const {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &it->second->second;
    }
    bool TryGetValue(const K& key, V& value) const {
        if (const V* found = Find(key)) {
            value = *found;
            return true;
        }
        return false;
    }
    V GetValueOrDefault(const K& key, V fallback = V{}) const {
        const V* found = Find(key);
        return found != nullptr ? *found : fallback;
    }

    bool Remove(const K& key) {
        const auto it = _index.find(key);
        if (it == _index.end()) {
            return false;
        }
        _entries.erase(it->second);
        _index.erase(it);
        return true;
    }
    // Erases at position; returns the next position (safe for erase-while-iterating).
    iterator Erase(const_iterator position) {
        _index.erase(position->first);
        return _entries.erase(position);
    }
    void Clear() {
        _index.clear();
        _entries.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries) {
            keys.push_back(entry.first);
        }
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries) {
            values.push_back(entry.second);
        }
        return values;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    // Same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    V& Append(const K& key, V value) {
        _entries.emplace_back(key, std::move(value));
        const auto last = std::prev(_entries.end());
        _index.emplace(key, last);
        return last->second;
    }
    void Reindex() {
        _index.clear();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            _index.emplace(it->first, it);
        }
    }

    std::list<value_type> _entries;
    std::unordered_map<K, iterator, Hash, KeyEqual> _index;
};

} // namespace engine
