#pragma once
#include <string>
#include <vector>

#include "engine/2d/GLProgramProtocol.h"
#include "engine/effects/ParticleSystem.h"

namespace engine {

// A particle system drawn as one textured, coloured, turned square per particle, in one batch.
class ParticleSystemQuad : public ParticleSystem, public GLProgramProtocol {
public:
    // Null for a missing or malformed file. A texture the file names but that cannot be loaded
    // is logged and replaced by the built-in soft dot.
    static ParticleSystemQuad* create(const std::string& file);
    static ParticleSystemQuad* createWithTotalParticles(int total);
    bool initWithDescription(const ParticleDescription& description) override;

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;

private:
    RefPtr<Texture2D> _texture;
    std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace engine
