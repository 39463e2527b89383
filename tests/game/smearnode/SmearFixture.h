#pragma once
// Small smear fixtures: a 32 × 32 target with a colour per pixel, 8-pixel brushes, canvases placed
// so that world points are canvas pixels, and read-backs by canvas pixel (y up).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SmearNode.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/renderer/Image.h"
#include "tests/engine/renderer/GLTestSupport.h"

namespace smeartest {

using engine::Color4B;
using engine::Vec2;

inline constexpr int kSide = 32;
inline constexpr int kBrush = 8;

// The target's straight colour at canvas pixel (x, y), y up; opaque.
inline Color4B targetColor(int x, int y) {
    return Color4B(static_cast<uint8_t>(40 + x * 6), static_cast<uint8_t>(30 + y * 7), 90, 255);
}

struct ImageDeleter {
    void operator()(engine::Image* image) const {
        if (image) image->release();
    }
};
using OwnedImage = std::unique_ptr<engine::Image, ImageDeleter>;

class SmearTest : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::log::setEcho(false);
        engine::log::startCapture();
        engine::log::clearCaptured();
        engine::resetAssertFailureCount();
    }
    void TearDown() override {
        engine::log::stopCapture();
        engine::log::setEcho(true);
        SceneTest::TearDown();
    }

    // A texture from straight-alpha pixels given by canvas position (y up), uploaded rows top first.
    static engine::Texture2D* texture(int w, int h, const std::function<Color4B(int, int)>& at) {
        std::vector<uint8_t> px;
        px.reserve(static_cast<size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                Color4B c = at(x, h - 1 - row);
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        auto* t = engine::Texture2D::create();
        t->initWithData(px.data(), px.size(), engine::Texture2D::PixelFormat::RGBA8888, w, h,
                        engine::Size(float(w), float(h)));
        return t;
    }
    static engine::Sprite* sprite(engine::Texture2D* t) { return engine::Sprite::createWithTexture(t); }
    static engine::Sprite* targetSprite() { return sprite(texture(kSide, kSide, targetColor)); }
    static engine::Sprite* brush(uint8_t alpha, int side = kBrush) {
        return sprite(solidTexture(side, side, Color4B(255, 255, 255, alpha)));
    }
    // Writes a picture given by canvas position (y up) under the resource root.
    void png(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& at) {
        std::vector<Color4B> px;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) px.push_back(at(x, h - 1 - row));
        writePng(name, w, h, px);
    }

    // A plain canvas placed so that world (x, y) is canvas pixel (x, y).
    SmearNode* canvas(engine::Sprite* paint = nullptr) {
        SmearNode* node = SmearNode::create(targetSprite(), paint ? paint : brush(255));
        if (node) node->setPosition(kSide / 2.f, kSide / 2.f);
        return node;
    }

    // The canvas pixel (x, y), y up, premultiplied as drawn.
    static Color4B at(engine::RenderTexture* rt, int x, int y) {
        OwnedImage image(rt->newImage());
        return image ? image->getPixel(x, rt->getPixelsHigh() - 1 - y) : Color4B(1, 2, 3, 4);
    }
    static Color4B scaled(const Color4B& c, float f) {
        auto s = [f](uint8_t v) { return static_cast<uint8_t>(v * f + 0.5f); };
        return Color4B(s(c.r), s(c.g), s(c.b), s(c.a));
    }
};

}  // namespace smeartest
