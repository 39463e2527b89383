#pragma once
#include <string>

#include "ClassBootLoader.h"
#include "OperateLogic.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/renderer/Image.h"

namespace engine {
class Sprite;
}


// The bubble maker: while the tool moves over the opaque part of one bone's picture it grows
// bubbles (sprites of the bean's target image) in the container, at most one per 0.02 s, and
// none over the picture's transparent surroundings. The picture is captured at each refresh; the
// release posts "logic_done" with the bean's bone-name text; clearing fades the bubbles out.
class Logic_3 : public OperateLogic {
public:
    static constexpr float kGateSeconds = 0.02f;

    static Logic_3* createRuntime();
    bool init() override;
    void dataRefresh() override;
    void touchMove(const engine::Vec2& previous, const engine::Vec2& current) override;
    void touchEnd(const engine::Vec2& point) override;
    void clearResults() override;

    // Whether the world point lies on an opaque pixel of the captured picture. The point is taken
    // into the picture's own space as it was at the refresh, so an armature at any scale (or
    // turned) answers for the pixel under the finger; points off the picture answer false.
    bool isInRect(const engine::Vec2& point) const;
    // One bubble at the point when the gate is open; the gate then closes for 0.02 s.
    void createBubbles(const engine::Vec2& point);
    void canCreateBubbles(float dt);

    bool isBubbleGateOpen() const { return _bubbleGate; }
    const engine::Rect& getSkinRect() const { return _skinRect; }
    const std::string& getBubbleImage() const { return _bubbleImage; }
    engine::Image* getSkinPixels() const { return _skinPixels.get(); }
    int getPixelWidth() const { return _pixelWidth; }
    int getPixelHeight() const { return _pixelHeight; }

    static ClassBootLoader<Logic_3>* Logic_3gd;

protected:
    // Draws the sprite's own frame at its content size into an off-screen target and keeps the
    // pixels. The whole texture would be wrong for a picture in an atlas: its neighbours' pixels
    // would answer for it.
    void readSpritePixels(engine::Sprite* sprite);
    // The same at the given scales (the pixels are the content size times them).
    void captureFrame(engine::Sprite* sprite, float scaleX, float scaleY);
    // The shared refresh: bubble image, armature, bone and its picture (a skin only when asked).
    // Null when any is missing; a missing bone is reported.
    engine::Sprite* refreshPicture(bool skinOnly);
    // A bubble sprite at the world point in the container, growing from 0.1 to the scale; null
    // (nothing made) without a container or a bubble image. Appended to the results.
    engine::Sprite* makeBubble(const engine::Vec2& point, int zOrder, float scale, float seconds);
    // 0.5, 0.6, ... 1.4 from the node helper's random source.
    static float randomBubbleScale();

    engine::RefPtr<engine::Armature> _armature;
    bool _bubbleGate = true;
    engine::Rect _skinRect;  // the picture's box on screen at the refresh
    std::string _bubbleImage;
    engine::RefPtr<engine::Image> _skinPixels;
    int _pixelWidth = 0;
    int _pixelHeight = 0;
    // World to picture space at the refresh, and the picture's content size.
    engine::AffineTransform _worldToSkin;
    engine::Size _skinSize;
};
