#pragma once
#include "GifFrame.h"

namespace engine {
class SpriteFrame;
}

// One frame cached by a CacheGif: its display data and the sprite frame that shows it
// (retained while held).
class GifSprieFrame {
public:
    GifSprieFrame() = default;
    virtual ~GifSprieFrame();
    GifSprieFrame(const GifSprieFrame&) = delete;
    GifSprieFrame& operator=(const GifSprieFrame&) = delete;

    uint32_t index() const { return m_frameData.m_index; }
    uint32_t duration() const { return m_frameData.m_duration; }
    void setFrameData(gif::FrameData data) { m_frameData = data; }

    engine::SpriteFrame* getSpriteFrame() const { return m_spriteFrame; }
    // Retains the new frame before releasing the old one, so setting the same frame is safe.
    void setSpriteFrame(engine::SpriteFrame* frame);

private:
    gif::FrameData m_frameData{0, gif::FrameData::kNoIndex};
    engine::SpriteFrame* m_spriteFrame = nullptr;
};
