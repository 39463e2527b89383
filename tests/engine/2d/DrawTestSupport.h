#pragma once
// Small pieces the 2d drawing tests share.
#include "engine/2d/Sprite.h"
#include "engine/renderer/Image.h"

namespace drawtest {

// A 1 x 1 sprite of a colour, anchored at its bottom-left corner.
inline engine::Sprite* dot(const engine::Color3B& c, float x, float y, float scale = 1.f) {
    engine::Sprite* s = engine::Sprite::create();
    s->setTextureRect(engine::Rect(0, 0, 1, 1));
    s->setColor(c);
    s->setAnchorPoint(engine::Vec2::ZERO);
    s->setPosition(x, y);
    s->setScale(scale);
    return s;
}

// Holds an image handed over with its reference (newImage) and releases it.
struct OwnedImage {
    explicit OwnedImage(engine::Image* i) : image(i) {}
    ~OwnedImage() {
        if (image) image->release();
    }
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;
    engine::Image* operator->() const { return image; }
    engine::Image* image;
};

}  // namespace drawtest
