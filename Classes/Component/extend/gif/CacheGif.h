#pragma once
#include <memory>
#include <vector>

#include "GifBase.h"
#include "GifSprieFrame.h"

namespace engine {
class SpriteFrame;
}

// A GIF sprite that composites every frame once, at creation, into textures and sprite frames
// kept in the engine's caches under "<path>_<index>" (shared by every CacheGif of the file);
// playing only switches sprite frames.
class CacheGif : public GifBase {
public:
    static CacheGif* create(const char* path, int repeat);

    CacheGif() = default;
    ~CacheGif() override;

    virtual bool init(const char* path, int repeat);
    virtual engine::SpriteFrame* getGifSpriteFrame(Bitmap* bm, int index);

    std::string getGifFrameName(int index) override;
    int getCurrentFrameIndex() override { return m_currentFrameIndex; }
    int getTotaolFrames() override { return static_cast<int>(m_frames.size()); }
    void updateGif(uint32_t ms) override;

private:
    bool initGifData(GIFMovie* movie);
    void addGifSpriteFrame(const GifFrame& frame);

    int m_totalDuration = 0;
    int m_elapsed = 0;
    int m_currentFrameIndex = -1;
    bool m_spriteHoldsFrame = false;
    std::vector<std::unique_ptr<GifSprieFrame>> m_frames;
};
