#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "GIFMovie.h"
#include "engine/2d/Sprite.h"

namespace engine {
class Texture2D;
}

// An engine sprite that plays an animated GIF with the engine's per-frame update, a given
// number of times, then calls its last-frame callback.
class GifBase : public engine::Sprite {
public:
    using LastFrameCallBack = std::function<void(GifBase*)>;

    ~GifBase() override;

    // Frame time in seconds; steps above a second (a pause, a stall) are dropped.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // The name a frame's texture is cached under.
    virtual std::string getGifFrameName(int index);
    virtual int getCurrentFrameIndex();
    virtual int getTotaolFrames();
    virtual void updateGif(uint32_t ms) = 0;
    // The texture of a composited frame, added to the texture cache under the frame's name
    // (replacing what was there); with useCache an existing texture of that name is reused.
    virtual engine::Texture2D* createTexture(Bitmap* bm, int index, bool useCache);
    virtual GIFMovie* getGifMovie() { return m_movie; }
    // The sprite owns its decoder: a replaced one is deleted.
    virtual void setGifMovie(GIFMovie* movie);
    virtual int getRepeat() { return m_repeat; }
    virtual void setRepeat(int repeat) { m_repeat = repeat; }
    virtual LastFrameCallBack getLastFrameCallBack() { return m_lastFrameCallBack; }
    virtual void setLastFrameCallBack(LastFrameCallBack callback) { m_lastFrameCallBack = std::move(callback); }

    bool isLastFrame();
    void excuteCallBack();

protected:
    GifBase() = default;
    // Called once the last frame is on screen: counts a play down, and at zero stops the
    // update and runs the callback. Counts of 0 or below loop forever.
    void onLastFrameShown();

    std::string m_gifPath;
    GIFMovie* m_movie = nullptr;
    int m_repeat = 1;
    LastFrameCallBack m_lastFrameCallBack;
};
