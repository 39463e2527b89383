#pragma once
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/base/Ref.h"

// A registered name with the class it must make exactly and a base that class must have.
struct CatalogueEntry {
    std::string name;
    std::function<bool(engine::Ref*)> isExactly;
    std::function<bool(engine::Ref*)> isABase;
};

template <typename T, typename Base>
CatalogueEntry catalogueEntry(const char* name) {
    return {name, [](engine::Ref* r) { return r && typeid(*r) == typeid(T); },
            [](engine::Ref* r) { return dynamic_cast<Base*>(r) != nullptr; }};
}
