/*
 * Plays a GIF through a single texture that is rebuilt whenever the shown frame changes. init
 * opens the movie, uploads the first frame and schedules updates; updateGif then advances the
 * movie's clock and swaps the texture. The instance id keeps sprites of the same path from sharing
 * a cache entry.
 */
#include "InstantGif.h"

#include <cstdio>

#include "engine/renderer/TextureCache.h"

namespace {
uint32_t s_instanceCounter = 0;

uint32_t nextInstanceId() {
    // All ones is skipped: ids run 1, 2, ..., 4294967294, 0, 1, ...
    s_instanceCounter = s_instanceCounter + 1 == 0xFFFFFFFFu ? 0 : s_instanceCounter + 1;
    return s_instanceCounter;
}
}  // namespace

InstantGif* InstantGif::create(const char* path, int repeat) { return engine::createObject<InstantGif>(path, repeat); }

InstantGif::InstantGif() : m_instanceId(nextInstanceId()) {}

InstantGif::~InstantGif() {
    setGifMovie(nullptr);
    engine::TextureCache::getInstance()->removeTextureForKey(getGifFrameName(0));
    removeAllChildren();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

bool InstantGif::init(const char* path, int repeat) {
    m_repeat = repeat;
    m_gifPath = path != nullptr ? path : "";
    setGifMovie(GIFMovie::create(path));
    if (m_movie == nullptr || m_movie->getGifCount() < 1) return false;
    m_movie->setTime(0);
    engine::Texture2D* texture = createTexture(m_movie->bitmap(), 0, false);
    if (!initWithTexture(texture)) return false;
    // A single-frame GIF has nothing to advance, so it gets no updates and its callback is not
    // reached through them.
    if (m_movie->getGifCount() > 1) scheduleUpdate();
    return true;
}

std::string InstantGif::getGifFrameName(int) {
    // The 9-character prefix, up to 10 digits and the final zero need 20 bytes.
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_instant_%u", m_instanceId);
    return m_gifPath + suffix;
}

void InstantGif::updateGif(uint32_t ms) {
    if (m_movie == nullptr || !m_movie->appendTime(ms)) return;
    // The cache must be bypassed: all frames share one name, so a lookup would return the previous
    // frame.
    setTexture(createTexture(m_movie->bitmap(), 0, false));
    if (isLastFrame()) onLastFrameShown();
}
