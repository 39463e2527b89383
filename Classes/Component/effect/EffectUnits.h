#pragma once
#include <string>
#include <vector>

#include "ClassBootLoader.h"

// The five effect units and the names each registers, in its order. A unit's registration line
// both registers the class (the first registration of a name wins) and records the name, so the
// list cannot drift from what was registered.
class EffectUnits {
public:
    enum Unit { Default, Before, UsingClick, After, ToolSpecific, kUnitCount };

    static const std::vector<std::string>& names(Unit unit) { return list(unit); }

    template <typename T>
    static ClassBootLoader<T>* enrol(Unit unit, const char* name) {
        list(unit).emplace_back(name);
        return new ClassBootLoader<T>(name);
    }

private:
    static std::vector<std::string>& list(Unit unit) {
        static std::vector<std::string> lists[kUnitCount];
        return lists[unit];
    }
};
