#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/Types.h"

namespace engine {

// What a particle file describes (docs/particle-format.md). Variances spread a value evenly over
// value ± variance; angles are degrees counter-clockwise from +x; sizes are points.
struct ParticleDescription {
    enum class PositionType { FREE, RELATIVE, GROUPED };

    int maxParticles = 100;
    float duration = -1.f;      // seconds; −1 emits until stopped
    float emissionRate = -1.f;  // particles a second; −1: maxParticles / life
    float life = 1.f, lifeVariance = 0.f;
    float angle = 90.f, angleVariance = 0.f;
    float speed = 0.f, speedVariance = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVariance = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;
    float startSize = 16.f, startSizeVariance = 0.f;
    float endSize = -1.f, endSizeVariance = 0.f;  // −1: keeps the start size
    float startSpin = 0.f, startSpinVariance = 0.f;
    float endSpin = 0.f, endSpinVariance = 0.f;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    Vec2 sourcePosition, positionVariance;
    std::string texture;  // resolved path; empty for the built-in soft dot
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    PositionType positionType = PositionType::FREE;

    // Null, with a log line, for a missing or malformed file.
    static std::shared_ptr<const ParticleDescription> load(const std::string& file);
};

// An emitter of particles, simulated on every update while it runs. Descriptions read from files
// are cached by path, so later systems of the same file do not read it again.
//
// Emission runs for the duration (or until stopSystem), at the emission rate, up to the total.
// Each particle lives for its life, moving with its start velocity plus gravity and radial and
// tangential acceleration, its colour, size and spin going linearly from start to end. Where it
// lives: FREE in world space (moving the emitter leaves it behind), RELATIVE in the parent's space
// (moving the parent takes it along), GROUPED in the emitter's own space. A system set to remove
// itself leaves its parent once it has stopped and its last particle is gone. Hidden systems keep
// simulating.
class ParticleSystem : public Node {
public:
    using PositionType = ParticleDescription::PositionType;
    static constexpr float DURATION_INFINITY = -1.f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.f;

    struct Particle {
        Vec2 pos;     // from the birth origin
        Vec2 origin;  // the emitter's origin at birth, in the space of the position type
        Vec2 velocity;
        Color4F color, deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        float timeToLive = 0.f;
    };

    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithTotalParticles(int total);
    bool initWithFile(const std::string& file);
    virtual bool initWithDescription(const ParticleDescription& description);
    bool initWithTotalParticles(int total);

    // Drops cached descriptions (all, or one file's).
    static void removeCachedDescription(const std::string& file);
    static void purgeCachedDescriptions();

    // Emission starts again from the beginning; every particle goes.
    void resetSystem();
    // No more emission; the living particles finish their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _description.maxParticles; }
    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }
    // Where a particle is, in the emitter's own space.
    Vec2 getParticleLocalPosition(const Particle& p) const;

    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    const ParticleDescription& getDescription() const { return _description; }
    int getTotalParticles() const { return _description.maxParticles; }
    void setTotalParticles(int total);
    float getDuration() const { return _description.duration; }
    void setDuration(float seconds) { _description.duration = seconds; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate < 0.f ? 0.f : rate; }
    float getLife() const { return _description.life; }
    void setLife(float life) { _description.life = life; }
    void setLifeVar(float v) { _description.lifeVariance = v; }
    float getSpeed() const { return _description.speed; }
    void setSpeed(float speed) { _description.speed = speed; }
    void setSpeedVar(float v) { _description.speedVariance = v; }
    float getAngle() const { return _description.angle; }
    void setAngle(float degrees) { _description.angle = degrees; }
    void setAngleVar(float v) { _description.angleVariance = v; }
    const Vec2& getGravity() const { return _description.gravity; }
    void setGravity(const Vec2& g) { _description.gravity = g; }
    float getStartSize() const { return _description.startSize; }
    void setStartSize(float s) { _description.startSize = s; }
    float getEndSize() const { return _description.endSize; }
    void setEndSize(float s) { _description.endSize = s; }
    const Color4F& getStartColor() const { return _description.startColor; }
    void setStartColor(const Color4F& c) { _description.startColor = c; }
    const Color4F& getEndColor() const { return _description.endColor; }
    void setEndColor(const Color4F& c) { _description.endColor = c; }
    const Vec2& getSourcePosition() const { return _description.sourcePosition; }
    void setSourcePosition(const Vec2& p) { _description.sourcePosition = p; }
    void setPosVar(const Vec2& v) { _description.positionVariance = v; }
    PositionType getPositionType() const { return _description.positionType; }
    void setPositionType(PositionType type) { _description.positionType = type; }
    const BlendFunc& getBlendFunc() const { return _description.blend; }
    void setBlendFunc(const BlendFunc& blend) { _description.blend = blend; }

    void onEnter() override;
    void update(float dt) override;

protected:
    ParticleSystem() = default;
    void emit();
    Vec2 originForNewParticle() const;

    ParticleDescription _description;
    std::vector<Particle> _particles;
    float _emissionRate = 0.f;
    double _emitCounter = 0.0;
    double _elapsed = 0.0;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
