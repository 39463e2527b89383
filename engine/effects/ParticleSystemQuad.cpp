/*
 * Rebuilds one quad per living particle on each draw and passes them to the renderer together,
 * leaving motion and ageing to the base class. Corners are computed in the emitter's own space, so
 * the node transform handed to draw is applied once, by the renderer. The texture is settled at
 * initialisation or in setTexture, with a generated dot standing in when there is none, and the
 * node's tint and opacity are baked into the vertex colours.
 */
#include "engine/effects/ParticleSystemQuad.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

// A white disc fading out towards its rim, for descriptions without a texture.
Texture2D* softDot() {
    // The dot is built once and then found in the texture cache under this key; if the cache has
    // dropped it, the next call builds it again.
    static const char* kKey = "/engine/particle-dot";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* t = cache->getTextureForKey(kKey)) return t;
    constexpr int kSize = 16;
    std::vector<uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres mapped to −1..1: column 0 gives −0.9375 and column 7 gives
            // −0.0625, so the dot is symmetric. Pixel (7, 7) lies 0.088 from the middle and gets
            // alpha 232; the corners lie beyond 1 and are held at 0.
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float a = std::max(0.f, 1.f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &px[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    RefPtr<Image> image(Image::create());
    image->initWithRawData(px.data(), px.size(), kSize, kSize);
    return cache->addImage(image.get(), kKey);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file) {
    auto* p = new ParticleSystemQuad();
    if (p->initWithFile(file)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
    auto* p = new ParticleSystemQuad();
    if (p->initWithTotalParticles(total)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ParticleSystemQuad::initWithDescription(const ParticleDescription& description) {
    if (!ParticleSystem::initWithDescription(description)) return false;
    Texture2D* texture = nullptr;
    if (!description.texture.empty()) {
        texture = TextureCache::getInstance()->addImage(description.texture);
        if (!texture) ENGINE_LOG(Warn, "particles", "particle texture %s not found", description.texture.c_str());
    }
    _texture = texture ? texture : softDot();
    // A program state that is already set survives a second initialisation.
    if (!_glProgramState)
        setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) { _texture = texture ? texture : softDot(); }

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || !_glProgramState || _particles.empty()) return;
    _quads.resize(_particles.size());
    const float opacity = _displayedOpacity / 255.f;
    const Color4F tint(_displayedColor);
    for (size_t i = 0; i < _particles.size(); ++i) {
        const Particle& p = _particles[i];
        const Vec2 at = getParticleLocalPosition(p);
        const float h = p.size * 0.5f;
        // Spin is clockwise, like node rotation.
        const float r = -degreesToRadians(p.rotation), c = std::cos(r), s = std::sin(r);
        // Turns a corner about the particle's centre, then moves it there. With a rotation of 90,
        // c is 0 and s is −1, so (h, h) lands at (h, −h): the top right corner goes to the bottom
        // right, clockwise.
        auto corner = [&](float x, float y) { return Vec3(at.x + x * c - y * s, at.y + x * s + y * c, 0.f); };
        // Clamped before tinting, because start and end colours with their variances can leave
        // 0..1.
        Color4F color(std::clamp(p.color.r, 0.f, 1.f) * tint.r, std::clamp(p.color.g, 0.f, 1.f) * tint.g,
                      std::clamp(p.color.b, 0.f, 1.f) * tint.b, std::clamp(p.color.a, 0.f, 1.f) * opacity);
        const Color4B premultiplied = premultipliedColor(color);
        V3F_C4B_T2F_Quad& q = _quads[i];
        q.bl = {corner(-h, -h), premultiplied, {0.f, 1.f}};
        q.br = {corner(h, -h), premultiplied, {1.f, 1.f}};
        q.tl = {corner(-h, h), premultiplied, {0.f, 0.f}};
        q.tr = {corner(h, h), premultiplied, {1.f, 0.f}};
    }
    DrawMaterial material;
    material.texture = _texture.get();
    material.programState = _glProgramState.get();
    material.blend = _description.blend;
    renderer->addQuads(material, _quads.data(), _quads.size(), transform);
}

}  // namespace engine
