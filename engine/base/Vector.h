/*
 * An ordered list of reference-counted pointers that holds one reference per slot, so an object
 * stored twice is retained twice. Null is refused on the way in, which lets the rest call through
 * stored pointers unchecked. Methods that drop objects take them out of the list before releasing
 * them where a destructor might look back into it.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A vector that retains what it holds.
template <typename T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& o) : _data(o._data) { retainAll(); }
    // The references move along with the pointers, so no count changes.
    Vector(Vector&& o) noexcept : _data(std::move(o._data)) { o._data.clear(); }
    ~Vector() { clear(); }
    Vector& operator=(const Vector& o) {
        if (this != &o) {
            // Retained before clear, so objects present in both lists survive the changeover.
            for (T p : o._data) p->retain();
            clear();
            _data = o._data;
        }
        return *this;
    }
    Vector& operator=(Vector&& o) noexcept {
        if (this != &o) {
            clear();
            _data = std::move(o._data);
            o._data.clear();
        }
        return *this;
    }

    void pushBack(T p) {
        if (!p) return;
        p->retain();
        _data.push_back(p);
    }
    void insert(size_t index, T p) {
        if (!p) return;
        p->retain();
        // An index past the end is clamped: 9 in a list of three appends.
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(std::min(index, _data.size())), p);
    }
    void eraseObject(T p) {
        // Finds the first match only; further copies of the same pointer keep their slots and
        // references.
        auto it = std::find(_data.begin(), _data.end(), p);
        if (it != _data.end()) erase(static_cast<size_t>(it - _data.begin()));
    }
    void erase(size_t index) {
        if (index >= _data.size()) return;
        // Kept aside because the slot is gone by the time of the release, which may delete the
        // object.
        T p = _data[index];
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(index));
        p->release();
    }
    void replace(size_t index, T p) {
        if (index >= _data.size() || !p) return;
        // Comes before the release so that replacing an object with itself cannot delete it.
        p->retain();
        _data[index]->release();
        _data[index] = p;
    }
    void clear() {
        std::vector<T> old;
        // Destructors run by the loop below find this list already empty.
        old.swap(_data);
        for (T p : old) p->release();
    }
    bool contains(T p) const { return std::find(_data.begin(), _data.end(), p) != _data.end(); }
    long getIndex(T p) const {
        auto it = std::find(_data.begin(), _data.end(), p);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }
    // Null can only mean that the index is out of range, as null is never stored.
    T at(size_t i) const { return i < _data.size() ? _data[i] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }

    // Changing the list during a loop can invalidate these iterators; iterate over a copy, which
    // also keeps the objects alive.
    typename std::vector<T>::const_iterator begin() const { return _data.begin(); }
    typename std::vector<T>::const_iterator end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }

    // Reorders without changing ownership.
    template <typename Cmp>
    void stableSort(Cmp cmp) { std::stable_sort(_data.begin(), _data.end(), cmp); }

private:
    void retainAll() { for (T p : _data) p->retain(); }
    std::vector<T> _data;
};

}  // namespace engine
