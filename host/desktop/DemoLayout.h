#pragma once

namespace engine {
class Node;
}

namespace desktop {

// The demo scene's layout-built card (top right): it comes in with its "in" animation, idles
// with "standby" in a loop, and answers its button with "click" and a tap count. Built from a
// layout held in the source, with generated button pictures, so it needs no asset tree.
// Null when the layout cannot be built.
engine::Node* createDemoLayout();

}  // namespace desktop
