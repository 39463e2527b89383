#pragma once
#include <string>

#include "SmearNode.h"
#include "engine/base/Color.h"
#include "engine/renderer/Image.h"

// A colouring-book canvas: a segment picture of flat-coloured regions, the same size as the
// target, decides where stamps land: only where the segment pixel is the chosen segment colour,
// faded by the segment's alpha. A copy of the segment picture stays in memory so that the region
// under a point can be read (getPixelColor). It has no brush until setPaint.
class SmearSegment : public SmearNode {
public:
    // Segment first, target second; null (logged) when either cannot be loaded.
    static SmearSegment* createWithSegment(const std::string& segmentPath, const std::string& targetPath);
    ~SmearSegment() override;

    void onEnter() override;
    void onExit() override;
    void initShader() override;
    // The canvas's setTarget, then flat-colour mode off in every case.
    void setTarget(engine::Texture2D* texture) override;
    using SmearNode::setTarget;

    virtual bool initWithSegment(const std::string& segmentPath, const std::string& targetPath);
    // Picture and pixel copy from the file, point sampled; a file that cannot be loaded keeps
    // the current segment.
    virtual void setSegment(const std::string& path);
    virtual void setSegmentColor(const engine::Color4F& color);
    // Flat-colour mode with this colour (premultiplied by its alpha).
    virtual void setTargetColor(const engine::Color4F& color);
    virtual void setTargetColor(const engine::Color4B& color);
    virtual engine::Sprite* getSegment();
    // Holds the sprite (the old one is let go); binds nothing.
    virtual void setSegment(engine::Sprite* segment);

    // The segment picture's straight colour under a world point; (0, 0, 0, 0) outside it.
    engine::Color4F getPixelColor(const engine::Vec2& point);

protected:
    SmearSegment() = default;

    engine::RefPtr<engine::Image> _segmentPixels;
    engine::RefPtr<engine::Sprite> _segment;
};
