#include "RuntimeFactory.h"

#include <utility>

RuntimeFactory::RuntimeFactory() { _creators.max_load_factor(1.0f); }

RuntimeFactory* RuntimeFactory::getInstance() {
    // Made by the first static registration and kept for the run.
    static RuntimeFactory* instance = new RuntimeFactory();
    return instance;
}

void RuntimeFactory::registCreator(const std::string& name, Creator creator) {
    if (name.empty() || !creator) return;
    _creators.emplace(name, std::move(creator));  // keeps an existing entry
}

engine::Ref* RuntimeFactory::getRuntimeByName(const std::string& name) const {
    auto it = _creators.find(name);
    if (it == _creators.end()) return nullptr;
    return it->second();
}
