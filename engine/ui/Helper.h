#pragma once
#include <string>

#include "engine/2d/Node.h"
#include "engine/ui/LayoutParameter.h"

namespace engine::ui {

class Widget;

class Helper {
public:
    // The layout pass: every node below the root that carries an active layout parameter (a
    // widget's own, or a LayoutComponent on any other node) is sized and placed in its parent,
    // parents before their children, so nested percent sizes follow the root's size.
    static void doLayout(Node* root);
    // The widget's parameter, or the LayoutComponent's; null when the node has neither.
    static LayoutParameter* getLayoutParameter(Node* node);
    // The first widget of that name below the root (the root included), depth first.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
};

}  // namespace engine::ui
