#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "CreateDynamic.h"
#include "engine/base/Ref.h"

// The registry that turns the class names of the tool tables into objects. Filled during static
// initialisation by the ClassBootLoader objects of the units that define creatable classes, read
// afterwards on the engine thread only.
class RuntimeFactory {
public:
    // Every creatable class is an engine object, so a creator hands back a Ref that the caller
    // checks with dynamic_cast: a table naming an effect where a logic belongs gives null, not a
    // wrongly typed object.
    using Creator = std::function<engine::Ref*()>;

    static RuntimeFactory* getInstance();

    // The first registration of a name wins; later ones are ignored without a message.
    template <typename T>
    void registRuntime(const std::string& name) {
        registCreator(name, &CreateDynamic<T>::CreateDynamicClass);
    }
    void registCreator(const std::string& name, Creator creator);

    // A new autoreleased object of the class registered under the name, or null when the name is
    // unknown (or empty) or the class failed to initialise.
    engine::Ref* getRuntimeByName(const std::string& name) const;
    template <typename T>
    T* getRuntimeByName(const std::string& name) const {
        return dynamic_cast<T*>(getRuntimeByName(name));
    }
    bool isRegistered(const std::string& name) const { return _creators.count(name) != 0; }

private:
    RuntimeFactory();
    std::unordered_map<std::string, Creator> _creators;
};
