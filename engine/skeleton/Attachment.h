#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"

namespace engine {

struct spAtlasRegion;
struct spBone;
struct spSlot;

// Kinds of attachment by their type number.
enum spAttachmentType {
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_WEIGHTED_MESH = 3,
};

// Corners of a region attachment, in the order its quad keeps them.
enum spRegionCorner { SP_CORNER_BL = 0, SP_CORNER_TL = 1, SP_CORNER_TR = 2, SP_CORNER_BR = 3 };

// What a slot can show. Owned by a skin; slots point at them. Test `type` and cast to the
// attachment of that kind.
struct spAttachment {
    std::string name;
    const spAttachmentType type;

    virtual ~spAttachment() = default;
    spAttachment(const spAttachment&) = delete;
    spAttachment& operator=(const spAttachment&) = delete;

protected:
    spAttachment(std::string name_, spAttachmentType type_) : name(std::move(name_)), type(type_) {}
};

// A picture placed on its bone: a width x height box centred at (x, y), turned by rotation
// (degrees, counter-clockwise) and scaled, in the bone's space.
//
// Drawing uses displayTexture and the texture coordinates of displayVertices, in the corner
// order bottom-left, top-left, top-right, bottom-right, with v = 1 at the bottom of a picture
// (also for a texture stored bottom up: the renderer turns v over for it).
// Both start from the atlas region (u, v, u2, v2, rotate and the page texture); a texture of
// its own can replace them, the attachment keeping a counted reference to it.
struct spRegionAttachment : spAttachment {
    explicit spRegionAttachment(std::string name_) : spAttachment(std::move(name_), SP_ATTACHMENT_REGION) {}

    std::string path;  // the atlas region's name
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f, width = 0.f, height = 0.f;
    Color4F color;
    spAtlasRegion* region = nullptr;  // not owned; null for an attachment made without atlas

    float u = 0.f, v = 0.f, u2 = 1.f, v2 = 1.f;
    bool rotate = false;
    // Corner positions in the bone's space, x and y per corner in the corner order.
    float offset[8] = {};

    RefPtr<Texture2D> displayTexture;
    // Positions and colours are those of the last draw (skeleton space).
    V3F_C4B_T2F displayVertices[4];

    // Sets u, v, u2, v2 and rotate and the display texture coordinates from them.
    void setUVs(float u_, float v_, float u2_, float v2_, bool rotate_);
    // Corner positions from the box and the region's trimming.
    void updateOffset();
    // The corners in skeleton space, 8 floats.
    void computeWorldVertices(const spBone& bone, float* worldVertices) const;
};

// A polygon list on the page: what meshes and weighted meshes share. regionUVs hold one u, v
// pair per vertex within the region (0 to 1, v down); uvs the same points on the page,
// computed by updateUVs from the region's range regionU..regionU2, regionV..regionV2 and
// regionRotate. Drawing uses displayTexture and the texture coordinates of displayVertices
// (one per vertex), which updateUVs sets from uvs and which may be rewritten for a texture of
// the attachment's own; like a region's, they take v down from the picture's top.
struct spMeshBase : spAttachment {
    std::string path;
    std::vector<uint16_t> triangles;
    std::vector<float> regionUVs;
    std::vector<float> uvs;
    int hullLength = 0;
    float width = 0.f, height = 0.f;
    Color4F color;
    spAtlasRegion* region = nullptr;
    float regionU = 0.f, regionV = 0.f, regionU2 = 1.f, regionV2 = 1.f;
    bool regionRotate = false;

    RefPtr<Texture2D> displayTexture;
    std::vector<V3F_C4B_T2F> displayVertices;

    size_t getVertexCount() const { return regionUVs.size() / 2; }
    void updateUVs();
    // Vertex positions in skeleton space, 2 floats per vertex.
    virtual void computeWorldVertices(const spSlot& slot, float* worldVertices) const = 0;

protected:
    using spAttachment::spAttachment;
};

// A mesh on one bone: vertices hold x, y per vertex in the bone's space.
struct spMeshAttachment : spMeshBase {
    explicit spMeshAttachment(std::string name_) : spMeshBase(std::move(name_), SP_ATTACHMENT_MESH) {}
    std::vector<float> vertices;
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const override;
};

// A mesh whose vertices follow several bones. Per vertex, bones holds the number of bones and
// then their skeleton indices; weights holds x, y (in that bone's space) and weight for each.
struct spWeightedMeshAttachment : spMeshBase {
    explicit spWeightedMeshAttachment(std::string name_)
        : spMeshBase(std::move(name_), SP_ATTACHMENT_WEIGHTED_MESH) {}
    std::vector<int> bones;
    std::vector<float> weights;
    void computeWorldVertices(const spSlot& slot, float* worldVertices) const override;
};

// A polygon for hit tests; never drawn. vertices: x, y per point in the bone's space.
struct spBoundingBoxAttachment : spAttachment {
    explicit spBoundingBoxAttachment(std::string name_) : spAttachment(std::move(name_), SP_ATTACHMENT_BOUNDING_BOX) {}
    std::vector<float> vertices;
    void computeWorldVertices(const spBone& bone, float* worldVertices) const;
    // Even-odd test of a skeleton-space point against the polygon on its bone.
    bool containsPoint(const spBone& bone, float x, float y) const;
};

}  // namespace engine
