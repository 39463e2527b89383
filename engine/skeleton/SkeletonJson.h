#pragma once
#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Reads skeleton files (docs/skeleton-format.md). Region and mesh attachments take their
// pictures from the atlas by path. Lengths and positions are multiplied by `scale`.
class spSkeletonJson {
public:
    explicit spSkeletonJson(spAtlas* atlas) : _atlas(atlas) {}
    float scale = 1.f;

    // Null with getError() telling why for malformed text or unknown names.
    std::unique_ptr<spSkeletonData> readSkeletonData(const std::string& json);
    std::unique_ptr<spSkeletonData> readSkeletonDataFile(const std::string& path);
    const std::string& getError() const { return _error; }

private:
    spAtlas* _atlas;
    std::string _error;
};

}  // namespace engine
