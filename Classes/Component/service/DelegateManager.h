#pragma once
#include <cstdint>
#include <map>
#include <vector>

// A list of listeners kept in ascending order of their addresses, one entry per listener. It holds
// plain pointers and owns nothing: a listener removes itself before it is destroyed.
//
// Dispatch walks a snapshot, so a handler may add or remove listeners; a listener removed during
// a dispatch is not called afterwards, and one added during it waits for the next dispatch.
//
// A modal popup that must be the only listener while it is open takes the list over and restores
// it when it closes. The saved listeners live inside the list, so a listener that removes itself
// while the popup is open (perhaps to be destroyed) does not come back on restore.
template <typename T>
class DelegateManager {
public:
    DelegateManager() = default;
    ~DelegateManager() = default;

    void addDelegate(T* delegate) {
        if (delegate) _delegates.emplace(keyOf(delegate), delegate);
    }

    void removeDelegate(T* delegate) {
        if (!delegate) return;
        _delegates.erase(keyOf(delegate));
        for (auto& frame : _takeOvers) frame.saved.erase(keyOf(delegate));
    }

    void clearDelegates() { _delegates.clear(); }

    std::vector<T*> getStoredDelegates() const {
        std::vector<T*> out;
        out.reserve(_delegates.size());
        for (const auto& entry : _delegates) out.push_back(entry.second);
        return out;
    }

    void addDelegates(std::vector<T*> delegates) {
        for (T* delegate : delegates) addDelegate(delegate);
    }

    bool hasDelegate(T* delegate) const {
        auto it = _delegates.find(keyOf(delegate));
        return it != _delegates.end() && it->second == delegate;
    }

    // Calls the handler on every listener, in ascending address order, with the same arguments.
    template <typename... Params, typename... Args>
    void dispatchDelegateEvent(void (T::*const& handler)(Params...), Args&&... args) {
        if (!handler) return;
        const std::vector<T*> snapshot = getStoredDelegates();
        for (T* delegate : snapshot) {
            if (!hasDelegate(delegate)) continue;
            (delegate->*handler)(args...);
        }
    }

    // Saves the current listeners, leaving the owner as the only one.
    void takeOverDelegates(T* owner) {
        _takeOvers.push_back(TakeOver{owner, _delegates});
        _delegates.clear();
        addDelegate(owner);
    }

    // Puts back the listeners saved by the owner's take-over (less those removed since); listeners
    // added meanwhile are dropped. Take-overs made after the owner's end with it. Without a
    // take-over of this owner, only the owner is removed.
    void restoreDelegates(T* owner) {
        for (size_t i = _takeOvers.size(); i-- > 0;) {
            if (_takeOvers[i].owner != owner) continue;
            _delegates = std::move(_takeOvers[i].saved);
            _takeOvers.erase(_takeOvers.begin() + static_cast<std::ptrdiff_t>(i), _takeOvers.end());
            removeDelegate(owner);
            return;
        }
        removeDelegate(owner);
    }

    bool isTakenOver() const { return !_takeOvers.empty(); }

private:
    static int64_t keyOf(const T* delegate) {
        return static_cast<int64_t>(reinterpret_cast<intptr_t>(delegate));
    }

    struct TakeOver {
        T* owner;
        std::map<int64_t, T*> saved;
    };

    std::map<int64_t, T*> _delegates;
    std::vector<TakeOver> _takeOvers;
};
