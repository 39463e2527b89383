#pragma once
#include <string>

#include "RuntimeFactory.h"

// Constructing one registers T under the name; units build one per class in their static
// initialisers, so the registry is full before any scene runs.
template <typename T>
class ClassBootLoader {
public:
    explicit ClassBootLoader(const std::string& name) { RuntimeFactory::getInstance()->registRuntime<T>(name); }
};
