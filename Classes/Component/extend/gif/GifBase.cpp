/*
 * Drives GIF playback for sprites and turns decoded canvases into cached textures. The engine's
 * frame time passes through update as whole milliseconds to updateGif, which a subclass supplies,
 * while createTexture uploads a canvas under the name getGifFrameName gives. Both work around
 * m_movie, which this class owns and which may be null.
 */
#include "GifBase.h"

#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

GifBase::~GifBase() {
    delete m_movie;
    m_movie = nullptr;
}

void GifBase::update(float dt) {
    // The negated comparison refuses NaN too; 0.25 passes and becomes 250 ms.
    if (!(dt >= 0.f) || dt > 1.f) return;
    updateGif(static_cast<uint32_t>(dt * 1000.f));
}

void GifBase::onEnter() { engine::Sprite::onEnter(); }

void GifBase::onExit() { engine::Sprite::onExit(); }

std::string GifBase::getGifFrameName(int) { return m_gifPath; }

int GifBase::getCurrentFrameIndex() { return m_movie != nullptr ? m_movie->getCurrentIndex() : -1; }

int GifBase::getTotaolFrames() { return m_movie != nullptr ? m_movie->getGifCount() : 0; }

void GifBase::setGifMovie(GIFMovie* movie) {
    // Without this check, setting the current movie again would delete it and keep a dangling
    // pointer.
    if (movie == m_movie) return;
    delete m_movie;
    m_movie = movie;
}

bool GifBase::isLastFrame() { return getTotaolFrames() == getCurrentFrameIndex() + 1; }

void GifBase::excuteCallBack() {
    if (m_lastFrameCallBack) m_lastFrameCallBack(this);
}

void GifBase::onLastFrameShown() {
    // Only positive counts count down, so an endless loop never wraps the counter.
    if (m_repeat <= 0 || --m_repeat != 0) return;
    // Stopped before the callback runs, so a callback that schedules the update again is not
    // undone. A count of 3 gets here at the third showing.
    unscheduleUpdate();
    excuteCallBack();
}

engine::Texture2D* GifBase::createTexture(Bitmap* bm, int index, bool useCache) {
    const std::string name = getGifFrameName(index);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (useCache) {
        // A hit returns before the bitmap is looked at, so bm may be null then.
        if (engine::Texture2D* cached = cache->getTextureForKey(name)) return cached;
    }
    if (bm == nullptr || !bm->isValid() || index == -1) return nullptr;

    engine::Texture2D* texture = nullptr;
    engine::Image* image = new engine::Image();
    if (image->initWithRawData(reinterpret_cast<const uint8_t*>(bm->getRGBA()), bm->getByteLength(),
                               static_cast<int>(bm->m_width), static_cast<int>(bm->m_hight), 8, false)) {
        cache->removeTextureForKey(name);
        texture = cache->addImage(image, name);
    }
    image->release();
    return texture;
}
