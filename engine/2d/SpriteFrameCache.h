#pragma once
#include <string>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"

namespace engine {

// Sprite frames by name.
class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adding under a name in use replaces the older frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFrameInCache(const std::string& name) const { return _frames.at(name) != nullptr; }
    void removeSpriteFrameByName(const std::string& name);
    // Every frame that shows the texture.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Frames only the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t size() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    Map<std::string, SpriteFrame*> _frames;
};

}  // namespace engine
