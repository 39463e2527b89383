/*
 * Loads a skeleton together with its atlas and turns the current pose into textured triangles, one
 * renderer call per visible slot. initWithJsonFile builds atlas, data and skeleton in that order,
 * and the posing and lookup methods then use the skeleton without a null check, so they need an
 * init that succeeded. Pose changes go straight to the skeleton; draw and getBoundingBox refresh
 * its world transforms before they read vertices. In draw, positions pass through the reused
 * _worldVertices buffer into each attachment's own display vertices, which supply the texture
 * coordinates.
 */
#include "engine/skeleton/SkeletonRenderer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {
namespace {

// Clamping comes first so that a product outside 0..1 cannot wrap in the 8-bit cast: 1.2 gives
// 255, -0.1 gives 0, and 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Two triangles sharing the diagonal from bottom left to top right, so a region needs four
// vertices for its six indices.
const uint16_t kQuadIndices[6] = {SP_CORNER_BL, SP_CORNER_TL, SP_CORNER_TR,
                                  SP_CORNER_TR, SP_CORNER_BR, SP_CORNER_BL};

}  // namespace

SkeletonRenderer::SkeletonRenderer() = default;
SkeletonRenderer::~SkeletonRenderer() = default;

SkeletonRenderer* SkeletonRenderer::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                       float scale) {
    // The node enters the autorelease pool only after a successful init. A failed one was never
    // pooled, so it has to be deleted here.
    auto* node = new SkeletonRenderer();
    if (node->initWithJsonFile(skeletonFile, atlasFile, scale)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SkeletonRenderer::initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    _atlas = spAtlas::createFromFile(atlasFile);
    if (!_atlas) return false;
    spSkeletonJson reader(_atlas.get());
    reader.scale = scale;
    _data = reader.readSkeletonDataFile(skeletonFile);
    if (!_data) {
        // The atlas too: a region the skeleton names may be what is missing.
        ENGINE_LOGE("skeleton not loaded (atlas %s): %s", atlasFile.c_str(), reader.getError().c_str());
        return false;
    }
    // The skeleton is built on a raw pointer into _data. Members are destroyed in reverse order of
    // declaration, so skeleton, data and atlas go in that order; keep their order in the class
    // when adding members.
    _skeleton = std::make_unique<spSkeleton>(_data.get());
    setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void SkeletonRenderer::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonRenderer::updateWorldTransform() { _skeleton->updateWorldTransform(); }
void SkeletonRenderer::setToSetupPose() { _skeleton->setToSetupPose(); }
void SkeletonRenderer::setBonesToSetupPose() { _skeleton->setBonesToSetupPose(); }
void SkeletonRenderer::setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }

spBone* SkeletonRenderer::findBone(const std::string& boneName) const { return _skeleton->findBone(boneName); }
spSlot* SkeletonRenderer::findSlot(const std::string& slotName) const { return _skeleton->findSlot(slotName); }
bool SkeletonRenderer::setSkin(const std::string& skinName) { return _skeleton->setSkin(skinName); }

spAttachment* SkeletonRenderer::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    return _skeleton->getAttachment(slotName, attachmentName);
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return _skeleton->setAttachment(slotName, attachmentName);
}

// Once setBlendFunc has been called its value wins, and later changes of the premultiplied switch
// no longer alter the result.
const BlendFunc& SkeletonRenderer::getBlendFunc() const {
    if (_blendFuncSet) return _blendFunc;
    return _premultipliedAlpha ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// A custom blend function reaches normal mode only; the other modes have fixed factors. Additive
// still depends on the alpha convention: straight colours must be multiplied by source alpha while
// blending, premultiplied ones already contain it.
BlendFunc SkeletonRenderer::blendFor(spBlendMode mode) const {
    switch (mode) {
        case spBlendMode::Additive: return {GLenum(_premultipliedAlpha ? GL_ONE : GL_SRC_ALPHA), GL_ONE};
        case spBlendMode::Multiply: return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case spBlendMode::Screen: return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        case spBlendMode::Normal: break;
    }
    return getBlendFunc();
}

void SkeletonRenderer::update(float dt) { _skeleton->update(dt * _timeScale); }

void SkeletonRenderer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_glProgramState) return;
    // Bones may have changed since the last frame, and the vertices below are computed from their
    // world transforms.
    _skeleton->updateWorldTransform();
    const Color4F& sc = _skeleton->color;
    const float nr = _displayedColor.r / 255.f, ng = _displayedColor.g / 255.f, nb = _displayedColor.b / 255.f;
    const float na = _displayedOpacity / 255.f;
    for (spSlot* slot : _skeleton->drawOrder) {
        spAttachment* attachment = slot->attachment;
        if (!attachment) continue;
        Texture2D* texture = nullptr;
        const Color4F* ac = nullptr;
        V3F_C4B_T2F* verts = nullptr;
        size_t vertexCount = 0;
        const uint16_t* indices = nullptr;
        size_t indexCount = 0;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            auto* r = static_cast<spRegionAttachment*>(attachment);
            texture = r->displayTexture.get();
            ac = &r->color;
            _worldVertices.resize(8);
            r->computeWorldVertices(*slot->bone, _worldVertices.data());
            verts = r->displayVertices;
            vertexCount = 4;
            indices = kQuadIndices;
            indexCount = 6;
        } else if (attachment->type == SP_ATTACHMENT_MESH || attachment->type == SP_ATTACHMENT_WEIGHTED_MESH) {
            auto* m = static_cast<spMeshBase*>(attachment);
            texture = m->displayTexture.get();
            ac = &m->color;
            vertexCount = m->getVertexCount();
            // The vector grows but does not shrink here, so vertexCount, not its size, bounds the
            // loop and the draw.
            if (m->displayVertices.size() < vertexCount) m->displayVertices.resize(vertexCount);
            _worldVertices.resize(vertexCount * 2);
            m->computeWorldVertices(*slot, _worldVertices.data());
            verts = m->displayVertices.data();
            indices = m->triangles.data();
            indexCount = m->triangles.size();
        } else {
            continue;  // bounding boxes are not drawn
        }
        // The factors multiply, so a zero in one of them hides the slot: skeleton 1, slot 0.5,
        // attachment 1 and node opacity 51 (0.2) give 0.1.
        float a = sc.a * slot->color.a * ac->a * na;
        if (!texture || vertexCount == 0 || indexCount == 0 || a <= 0.f) continue;
        float r = sc.r * slot->color.r * ac->r * nr, g = sc.g * slot->color.g * ac->g * ng,
              b = sc.b * slot->color.b * ac->b * nb;
        // Alpha is limited before it scales the colour. With r 0.5 and a 2, the premultiplied red
        // would otherwise become 1.0 instead of 0.5. For r 0.8 and a 0.5 the red byte is 102
        // premultiplied and 204 straight.
        a = std::min(a, 1.f);
        Color4B color = _premultipliedAlpha ? Color4B(toByte(r * a), toByte(g * a), toByte(b * a), toByte(a))
                                            : Color4B(toByte(r), toByte(g), toByte(b), toByte(a));
        // Position and colour are rewritten for each draw; texture coordinates stay as the
        // attachment holds them.
        for (size_t k = 0; k < vertexCount; ++k) {
            verts[k].vertices = Vec3(_worldVertices[2 * k], _worldVertices[2 * k + 1], 0.f);
            verts[k].colors = color;
        }
        if (texture->isBottomUp()) {
            // Attachment coordinates take v down from the picture's top; a render target's
            // picture starts at the bottom, so its copy is drawn with v turned over. The
            // attachment keeps its own coordinates: they stay right for any later texture.
            _scratch.assign(verts, verts + vertexCount);
            for (V3F_C4B_T2F& v : _scratch) v.texCoords.v = 1.f - v.texCoords.v;
            verts = _scratch.data();
        }
        DrawMaterial material;
        material.texture = texture;
        material.programState = _glProgramState.get();
        material.blend = blendFor(slot->data->blendMode);
        renderer->addTriangles(material, verts, vertexCount, indices, indexCount, transform);
    }
}

Rect SkeletonRenderer::getBoundingBox() const {
    _skeleton->updateWorldTransform();
    // The inverted start values let the first vertex set all four limits. The lower end is
    // -FLT_MAX because FLT_MIN is the smallest positive normal float, not the most negative one.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    std::vector<float> w;
    for (spSlot* slot : _skeleton->drawOrder) {
        spAttachment* attachment = slot->attachment;
        if (!attachment) continue;
        if (attachment->type == SP_ATTACHMENT_REGION) {
            w.resize(8);
            static_cast<spRegionAttachment*>(attachment)->computeWorldVertices(*slot->bone, w.data());
        } else if (attachment->type == SP_ATTACHMENT_MESH || attachment->type == SP_ATTACHMENT_WEIGHTED_MESH) {
            auto* m = static_cast<spMeshBase*>(attachment);
            // Resizing to the exact count matters: after a mesh of 10 vertices, a region must cut
            // the buffer from 20 floats to 8, or old vertices would widen the box.
            w.resize(m->getVertexCount() * 2);
            m->computeWorldVertices(*slot, w.data());
        } else {
            continue;
        }
        for (size_t i = 0; i + 1 < w.size(); i += 2) {
            minX = std::min(minX, w[i]);
            maxX = std::max(maxX, w[i]);
            minY = std::min(minY, w[i + 1]);
            maxY = std::max(maxY, w[i + 1]);
        }
    }
    // Limits still inverted mean that no vertex was seen; the answer is then an empty box at the
    // node's position. Slots that are fully transparent do count, since colour is not looked at
    // here.
    if (minX > maxX) return Rect(getPosition().x, getPosition().y, 0, 0);
    return getNodeToParentAffineTransform().applyToRect(Rect(minX, minY, maxX - minX, maxY - minY));
}

}  // namespace engine
