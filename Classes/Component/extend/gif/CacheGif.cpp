#include "CacheGif.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

CacheGif* CacheGif::create(const char* path, int repeat) { return engine::createObject<CacheGif>(path, repeat); }

CacheGif::~CacheGif() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (std::unique_ptr<GifSprieFrame>& record : m_frames) {
        engine::SpriteFrame* frame = record->getSpriteFrame();
        if (frame == nullptr) continue;
        // The references that are ours: this record, the cache entry under the frame's name,
        // and this sprite's own when it keeps the frame it shows. Any more belong to someone
        // else (another CacheGif of the file), who keeps the frame and its texture cached.
        const int index = static_cast<int>(record->index());
        unsigned int ours = 1;
        const std::string name = getGifFrameName(index);
        if (frames->isSpriteFrameInCache(name) && frames->getSpriteFrameByName(name) == frame) ++ours;
        if (m_spriteHoldsFrame && index == m_currentFrameIndex) ++ours;
        if (frame->getReferenceCount() == ours) {
            if (engine::Texture2D* texture = frame->getTexture()) {
                frames->removeSpriteFramesFromTexture(texture);
                textures->removeTexture(texture);
            }
        }
        record.reset();
    }
    m_frames.clear();
    removeAllChildren();
    textures->removeUnusedTextures();
}

bool CacheGif::init(const char* path, int repeat) {
    m_repeat = repeat;
    m_gifPath = path != nullptr ? path : "";
    GIFMovie* movie = GIFMovie::create(path);
    bool ok = false;
    if (movie != nullptr && initGifData(movie)) {
        engine::SpriteFrame* first = m_frames.front()->getSpriteFrame();
        const unsigned int before = first->getReferenceCount();
        ok = initWithSpriteFrame(first);
        // Whether the engine's sprite keeps a reference on the frame it shows decides what
        // counts as ours when the frames are released.
        m_spriteHoldsFrame = first->getReferenceCount() > before;
        if (ok) m_currentFrameIndex = static_cast<int>(m_frames.front()->index());
    }
    delete movie;  // every frame is cached: no decoder is kept
    if (ok && m_frames.size() >= 2) scheduleUpdate();
    return ok;
}

bool CacheGif::initGifData(GIFMovie* movie) {
    for (int i = 0; i < movie->getGifCount(); ++i) {
        const GifFrame frame = movie->getGifFrameByIndex(i);
        if (frame.m_bm != nullptr && frame.m_bm->isValid()) addGifSpriteFrame(frame);
    }
    return !m_frames.empty();
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    const uint32_t index = frame.m_frameData.m_index;
    if (index == gif::FrameData::kNoIndex) return;
    for (const auto& record : m_frames)
        if (record->index() == index) return;
    engine::SpriteFrame* spriteFrame = getGifSpriteFrame(frame.m_bm, static_cast<int>(index));
    // A frame without a picture cannot be shown: leave it out rather than show nothing.
    if (spriteFrame == nullptr) return;
    auto record = std::make_unique<GifSprieFrame>();
    record->setFrameData(frame.m_frameData);
    record->setSpriteFrame(spriteFrame);
    m_totalDuration += static_cast<int>(std::min<uint32_t>(frame.m_frameData.m_duration, 0x7FFFFFFF - m_totalDuration));
    m_frames.push_back(std::move(record));
}

std::string CacheGif::getGifFrameName(int index) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "_%d", index);
    return m_gifPath + suffix;
}

engine::SpriteFrame* CacheGif::getGifSpriteFrame(Bitmap* bm, int index) {
    const std::string name = getGifFrameName(index);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->isSpriteFrameInCache(name)) return cache->getSpriteFrameByName(name);
    engine::Texture2D* texture = createTexture(bm, index, true);
    if (texture == nullptr) return nullptr;
    const engine::Size size = texture->getContentSize();
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
    if (frame != nullptr) cache->addSpriteFrame(frame, name);
    return frame;
}

void CacheGif::updateGif(uint32_t ms) {
    if (m_frames.empty() || m_totalDuration <= 0) return;
    m_elapsed += static_cast<int>(std::min<uint32_t>(ms, 1000000));
    // Wrap into (0, total]: a time equal to the total still shows the last frame. Wrapping by
    // whole plays keeps a step longer than the animation from leaving it stuck past the end.
    if (m_elapsed > m_totalDuration) m_elapsed = (m_elapsed - 1) % m_totalDuration + 1;

    int64_t sum = 0;
    GifSprieFrame* show = nullptr;
    for (const auto& record : m_frames) {
        sum += record->duration();
        if (sum >= m_elapsed) {
            show = record.get();
            break;
        }
    }
    if (show == nullptr || static_cast<int>(show->index()) == m_currentFrameIndex) return;
    setSpriteFrame(show->getSpriteFrame());
    m_currentFrameIndex = static_cast<int>(show->index());
    if (isLastFrame()) onLastFrameShown();
}
