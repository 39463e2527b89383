/*
 * Finds layout parameters on widgets or, for other nodes, on their layout component, applies them
 * down a node tree, and searches such a tree for a widget by name.
 */
#include "engine/ui/Helper.h"

#include "engine/ui/Widget.h"

namespace engine::ui {

LayoutParameter* Helper::getLayoutParameter(Node* node) {
    if (!node) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(node)) return w->getLayoutParameter();
    if (auto* c = dynamic_cast<LayoutComponent*>(node->getComponent(LayoutComponent::NAME))) return c->getParameter();
    return nullptr;
}

void Helper::doLayout(Node* root) {
    if (!root) return;
    // A copy: a resize may not change the children, but a node's own hooks could.
    Vector<Node*> children = root->getChildren();
    for (Node* child : children) {
        LayoutParameter* p = getLayoutParameter(child);
        if (p && p->isActive()) p->apply(child, root->getContentSize());
        // Goes down only after the child has its new size, because its own children are laid out
        // against that.
        doLayout(child);
    }
}

// Searches depth first, starting with root itself, and returns the first match; nodes that are not
// widgets are still searched through.
Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (auto* w = dynamic_cast<Widget*>(root); w && w->getName() == name) return w;
    for (Node* child : root->getChildren())
        if (Widget* w = seekWidgetByName(child, name)) return w;
    return nullptr;
}

}  // namespace engine::ui
