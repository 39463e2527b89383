#pragma once
#include <string>

#include "engine/base/Vector.h"

namespace engine {
class Node;
}

// The icons of an item grid, read from a folder of numbered pictures.
class IconList {
public:
    // Icons folder/1.png .. folder/<file count>.png. A missing icon keeps its cell as an empty
    // sprite of the other icons' size (logged under the owner's name), so a cell's position is its
    // item number; no cell is added past the last icon found (files of other names in the folder
    // only raise the count).
    static engine::Vector<engine::Node*> load(const std::string& folder, const char* owner);
};
