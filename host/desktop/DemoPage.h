#pragma once
#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"

namespace desktop {

// What the demo pages share: a page made the engine's way (init, then autoreleased; null when
// init fails) and a picture placed on it.
template <typename Page>
Page* createPage() {
    auto* page = new Page();
    if (page->init()) {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

// The picture at `at` on the parent; null (and nothing added) when it cannot be loaded.
inline engine::Sprite* addPicture(engine::Node* parent, const std::string& file, const engine::Vec2& at, int z) {
    engine::Sprite* s = engine::Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

}  // namespace desktop
