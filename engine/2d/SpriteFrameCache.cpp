/*
 * Keeps frames in a map by name behind a singleton made on first use, so a frame added in one
 * place can be fetched by name in another.
 */
#include "engine/2d/SpriteFrameCache.h"

#include "engine/base/Log.h"

namespace engine {
namespace {
SpriteFrameCache* g_instance = nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_instance) g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    if (g_instance) {
        // Drops the creation reference; a later getInstance starts with an empty cache.
        g_instance->release();
        g_instance = nullptr;
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* f = _frames.at(name);
    if (!f) ENGINE_LOGW("SpriteFrameCache: no frame named \"%s\"", name.c_str());
    return f;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    if (!texture) return;
    for (const std::string& name : _frames.keys()) {
        // Each name is looked up again, as the loop itself erases entries.
        SpriteFrame* f = _frames.at(name);
        if (f && f->getTexture() == texture) _frames.erase(name);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (const std::string& name : _frames.keys()) {
        SpriteFrame* f = _frames.at(name);
        // A count of 1 is the map's own reference, so nothing else holds the frame.
        if (f && f->getReferenceCount() == 1) _frames.erase(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() { _frames.clear(); }

}  // namespace engine
