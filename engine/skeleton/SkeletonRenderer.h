#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/2d/Node.h"
#include "engine/renderer/Types.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// A node that draws a skeleton in its own space (skeleton origin at the node's position).
// Each node reads its own copy of the files, so changing an attachment of one node leaves other
// nodes of the same files alone. Slots draw in draw order with the colour of skeleton x slot x
// attachment x node (displayed colour and opacity); a slot whose resulting alpha is 0 draws
// nothing. An attachment whose texture is stored bottom up (a render target's) draws upright:
// its v coordinates are turned over for the draw. Children with z below 0 draw before the
// skeleton, the rest after it.
class SkeletonRenderer : public Node, public GLProgramProtocol {
public:
    // Null (and a log line) when either file is missing or malformed.
    static SkeletonRenderer* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                float scale = 1.f);
    static SkeletonRenderer* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                            float scale = 1.f) {
        return createWithJsonFile(skeletonFile, atlasFile, scale);
    }
    virtual bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1.f);
    ~SkeletonRenderer() override;

    spSkeleton* getSkeleton() const { return _skeleton.get(); }
    spSkeletonData* getSkeletonData() const { return _data.get(); }
    spAtlas* getAtlas() const { return _atlas.get(); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    spBone* findBone(const std::string& boneName) const;
    spSlot* findSlot(const std::string& slotName) const;
    // Answers whether the skin exists; an unknown name changes nothing.
    bool setSkin(const std::string& skinName);
    spAttachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // An empty attachment name clears the slot; false when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    // The blend function of slots in normal mode (the default follows the premultiplied switch).
    void setBlendFunc(const BlendFunc& blend) {
        _blendFunc = blend;
        _blendFuncSet = true;
    }
    const BlendFunc& getBlendFunc() const;
    // On (the default): pictures hold premultiplied colour, as textures of this engine do;
    // vertex colours are premultiplied and blending takes the source as is. Off: for pictures
    // holding straight alpha; colours stay straight and blending multiplies by source alpha.
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }
    bool isPremultipliedAlpha() const { return _premultipliedAlpha; }

    // Updates run while the node is on stage, also after it was moved to another parent (a
    // removal with cleanup drops its timers).
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // Box of the attachments' vertices in the parent's space.
    Rect getBoundingBox() const override;

protected:
    SkeletonRenderer();
    BlendFunc blendFor(spBlendMode mode) const;

    std::unique_ptr<spAtlas> _atlas;
    std::unique_ptr<spSkeletonData> _data;
    std::unique_ptr<spSkeleton> _skeleton;
    float _timeScale = 1.f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
    bool _premultipliedAlpha = true;
    std::vector<float> _worldVertices;
    std::vector<V3F_C4B_T2F> _scratch;
};

}  // namespace engine
