/*
 * Keeps reference-counted objects under keys, holding one reference per entry. A reference is
 * taken as a value enters and given back when it is replaced, erased or cleared. Null values never
 * get in, which is why the other methods call through stored pointers unchecked.
 */
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A hash map that retains its values.
template <typename K, typename V>
class Map {
public:
    Map() = default;
    Map(const Map& o) : _data(o._data) { for (auto& kv : _data) kv.second->retain(); }
    Map& operator=(const Map& o) {
        if (this != &o) {
            // Retained before clear, so a value held by both maps cannot drop to zero in between.
            for (auto& kv : o._data) kv.second->retain();
            clear();
            _data = o._data;
        }
        return *this;
    }
    ~Map() { clear(); }

    void insert(const K& key, V value) {
        if (!value) return;
        // Must precede the release below: re-inserting a value whose only reference is this entry
        // would otherwise delete it.
        value->retain();
        auto it = _data.find(key);
        if (it != _data.end()) {
            V old = it->second;
            it->second = value;
            old->release();
        } else {
            _data.emplace(key, value);
        }
    }
    V at(const K& key) const {
        auto it = _data.find(key);
        return it == _data.end() ? nullptr : it->second;
    }
    bool erase(const K& key) {
        auto it = _data.find(key);
        if (it == _data.end()) return false;
        V old = it->second;
        // The entry goes before the release, so a destructor that looks into this map no longer
        // finds the dying object.
        _data.erase(it);
        old->release();
        return true;
    }
    void clear() {
        std::unordered_map<K, V> old;
        // Emptied by swap first, so destructors run by the releases see an empty map and not a
        // half-released one.
        old.swap(_data);
        for (auto& kv : old) kv.second->release();
    }
    // A snapshot in no particular order; looping over it allows erasing entries on the way.
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(_data.size());
        for (auto& kv : _data) out.push_back(kv.first);
        return out;
    }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    auto begin() const { return _data.begin(); }
    auto end() const { return _data.end(); }

private:
    std::unordered_map<K, V> _data;
};

}  // namespace engine
