/*
 * Places attachments on the page and in the skeleton. setUVs and updateUVs turn a region's range
 * into texture coordinates, while updateOffset bakes a picture's box into corner positions in bone
 * space. The computeWorldVertices methods then apply the bones' current world transforms, so those
 * must be up to date before the call. The output arrays belong to the caller and are not checked
 * for size.
 */
#include "engine/skeleton/Attachment.h"

#include <cmath>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

// Writes texture coordinates only; positions and colours in displayVertices are left alone.
void spRegionAttachment::setUVs(float u_, float v_, float u2_, float v2_, bool rotate_) {
    u = u_;
    v = v_;
    u2 = u2_;
    v2 = v2_;
    rotate = rotate_;
    V3F_C4B_T2F* q = displayVertices;
    if (rotate) {
        // Stored turned a quarter clockwise: the picture's left edge runs along the page's top.
        q[SP_CORNER_BL].texCoords = {u, v};
        q[SP_CORNER_TL].texCoords = {u2, v};
        q[SP_CORNER_TR].texCoords = {u2, v2};
        q[SP_CORNER_BR].texCoords = {u, v2};
    } else {
        q[SP_CORNER_BL].texCoords = {u, v2};
        q[SP_CORNER_TL].texCoords = {u, v};
        q[SP_CORNER_TR].texCoords = {u2, v};
        q[SP_CORNER_BR].texCoords = {u2, v2};
    }
}

// Must run again after a change to the box, its placement or the region's trimming, since
// computeWorldVertices reads just the baked offset.
void spRegionAttachment::updateOffset() {
    // The box stands for the untrimmed picture; a trimmed region covers only its packed part.
    float left = -width / 2.f, bottom = -height / 2.f, right = width / 2.f, top = height / 2.f;
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        // Scales atlas pixels to box units. With width 100, originalWidth 50, offsetX 5 and a
        // packed width of 40, sx is 2, left is -50 + 10 = -40 and right is -40 + 80 = 40.
        float sx = width / float(region->originalWidth), sy = height / float(region->originalHeight);
        left += float(region->offsetX) * sx;
        bottom += float(region->offsetY) * sy;
        right = left + float(region->width) * sx;
        top = bottom + float(region->height) * sy;
    }
    // Scale, then rotation, both about the centre of the untrimmed box, then the move to x, y.
    // Another order would skew the picture or swing it around the bone.
    left *= scaleX;
    right *= scaleX;
    bottom *= scaleY;
    top *= scaleY;
    float rad = rotation * float(M_PI) / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    auto put = [&](int corner, float lx, float ly) {
        offset[corner * 2] = lx * cs - ly * sn + x;
        offset[corner * 2 + 1] = lx * sn + ly * cs + y;
    };
    put(SP_CORNER_BL, left, bottom);
    put(SP_CORNER_TL, left, top);
    put(SP_CORNER_TR, right, top);
    put(SP_CORNER_BR, right, bottom);
}

void spRegionAttachment::computeWorldVertices(const spBone& bone, float* out) const {
    for (int i = 0; i < 8; i += 2) {
        float ox = offset[i], oy = offset[i + 1];
        out[i] = bone.a * ox + bone.b * oy + bone.worldX;
        out[i + 1] = bone.c * ox + bone.d * oy + bone.worldY;
    }
}

// Rewrites the texture coordinates in displayVertices, so coordinates set there for another
// texture are lost and must be set again.
void spMeshBase::updateUVs() {
    uvs.resize(regionUVs.size());
    float w = regionU2 - regionU, h = regionV2 - regionV;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        float s = regionUVs[i], t = regionUVs[i + 1];
        if (regionRotate) {
            // Turned a quarter clockwise on the page: the picture's top edge runs down its right side.
            uvs[i] = regionU + (1.f - t) * w;
            // The axes swap: s runs down the page and t runs leftwards. The picture's top-left
            // corner, s = 0 and t = 0, lands at regionU2, regionV.
            uvs[i + 1] = regionV + s * h;
        } else {
            uvs[i] = regionU + s * w;
            uvs[i + 1] = regionV + t * h;
        }
    }
    displayVertices.resize(getVertexCount());
    for (size_t k = 0; k < displayVertices.size(); ++k) displayVertices[k].texCoords = {uvs[2 * k], uvs[2 * k + 1]};
}

void spMeshAttachment::computeWorldVertices(const spSlot& slot, float* out) const {
    const spBone& bone = *slot.bone;
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        float vx = vertices[i], vy = vertices[i + 1];
        out[i] = bone.a * vx + bone.b * vy + bone.worldX;
        out[i + 1] = bone.c * vx + bone.d * vy + bone.worldY;
    }
}

// Each vertex is the weighted sum of its position as seen from each of its bones. The weights are
// not normalised here, so they should add up to 1.
void spWeightedMeshAttachment::computeWorldVertices(const spSlot& slot, float* out) const {
    const std::vector<spBone>& skeletonBones = slot.skeleton->bones;
    size_t b = 0, w = 0, o = 0;
    while (b < bones.size()) {
        int count = bones[b++];
        float wx = 0.f, wy = 0.f;
        for (int k = 0; k < count; ++k, ++b, w += 3) {
            if (b >= bones.size() || w + 2 >= weights.size()) break;  // the loader checks the counts
            int index = bones[b];
            // A bone index out of range adds nothing, but the loop still steps b and w, which
            // keeps both lists aligned for the next bone.
            if (index < 0 || size_t(index) >= skeletonBones.size()) continue;
            const spBone& bone = skeletonBones[size_t(index)];
            float vx = weights[w], vy = weights[w + 1], weight = weights[w + 2];
            wx += (bone.a * vx + bone.b * vy + bone.worldX) * weight;
            wy += (bone.c * vx + bone.d * vy + bone.worldY) * weight;
        }
        out[o++] = wx;
        out[o++] = wy;
    }
}

void spBoundingBoxAttachment::computeWorldVertices(const spBone& bone, float* out) const {
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        float vx = vertices[i], vy = vertices[i + 1];
        out[i] = bone.a * vx + bone.b * vy + bone.worldX;
        out[i + 1] = bone.c * vx + bone.d * vy + bone.worldY;
    }
}

// Transforms the polygon anew for each call, with a temporary array, so the answer follows the
// bone's current pose.
bool spBoundingBoxAttachment::containsPoint(const spBone& bone, float px, float py) const {
    std::vector<float> w(vertices.size());
    computeWorldVertices(bone, w.data());
    size_t n = w.size() / 2;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = w[2 * i], yi = w[2 * i + 1], xj = w[2 * j], yj = w[2 * j + 1];
        // Counts the edges crossed to the right of the point. The first test passes only if the
        // ends lie on different sides of py, so yj - yi cannot be 0. In a square from 0 to 10, the
        // point (5, 5) crosses only the edge at x = 10: one flip, inside.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace engine
