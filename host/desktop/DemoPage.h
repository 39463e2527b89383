#pragma once
#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"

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

// A line of text in the game's own font when the asset tree has it, else in the system's.
inline engine::Label* pageLabel(const std::string& text, float size) {
    const char* font = "fonts/zhankugaoduanhei.ttf";
    if (engine::FileUtils::getInstance()->isFileExist(font)) {
        if (engine::Label* l = engine::Label::createWithTTF(text, font, size)) return l;
    }
    return engine::Label::createWithSystemFont(text, "", size);
}

}  // namespace desktop
