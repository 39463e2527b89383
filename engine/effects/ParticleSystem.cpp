/*
 * Loads particle descriptions from JSON, keeps them in a cache by file name, and runs systems that
 * emit and move particles. A system works on its own copy of a description, so later changes to
 * either do not reach the other. update drives everything: it emits while the system is active,
 * ages and moves the live particles, and may finally remove the node. Positions are kept as an
 * origin plus an offset, and the position type decides in which space the two are read.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

using json = nlohmann::json;
constexpr const char* kTag = "particles";
constexpr int kMaxParticles = 100000;

// Made on first use. The entries are shared pointers, so a description someone still holds
// survives being erased from here.
std::unordered_map<std::string, std::shared_ptr<const ParticleDescription>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleDescription>> descriptions;
    return descriptions;
}

float asNumber(const json& v, float fallback) {
    if (!v.is_number()) return fallback;
    const double d = v.get<double>();
    constexpr double kMax = std::numeric_limits<float>::max();
    // Clamped before the cast, because converting a double beyond float's range is undefined:
    // 1e300 becomes the largest float.
    return std::isfinite(d) ? static_cast<float>(std::clamp(d, -kMax, kMax)) : fallback;
}

float number(const json& o, const char* key, float fallback) {
    auto it = o.find(key);
    return it == o.end() ? fallback : asNumber(*it, fallback);
}

// [x, y] or {"x": .., "y": ..}
Vec2 point(const json& o, const char* key, const Vec2& fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    // A bad element in an array reads as 0, whereas a missing or bad x or y in an object takes the
    // fallback's component.
    if (it->is_array() && it->size() == 2) return Vec2(asNumber((*it)[0], 0.f), asNumber((*it)[1], 0.f));
    if (it->is_object()) return Vec2(number(*it, "x", fallback.x), number(*it, "y", fallback.y));
    return fallback;
}

// [r, g, b, a] with components 0..1
Color4F color(const json& o, const char* key, const Color4F& fallback) {
    auto it = o.find(key);
    // Anything but exactly four elements gives the fallback. Within four, an element that is no
    // number reads as 0.
    if (it == o.end() || !it->is_array() || it->size() != 4) return fallback;
    float c[4];
    for (size_t i = 0; i < 4; ++i) c[i] = std::clamp(asNumber((*it)[i], 0.f), 0.f, 1.f);
    return Color4F(c[0], c[1], c[2], c[3]);
}

std::string text(const json& o, const char* key) {
    auto it = o.find(key);
    return (it != o.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Moves the value by up to the variance either way: with value 10, variance 4 and a unit() of
// 0.75, the result is 10 + 4 · 0.5 = 12.
float spread(float value, float variance) { return value + variance * (Random::unit() * 2.f - 1.f); }

Color4F spread(const Color4F& c, const Color4F& v) {
    // Every channel draws its own random number, so a variance shifts the hue as well as the
    // brightness.
    return Color4F(std::clamp(spread(c.r, v.r), 0.f, 1.f), std::clamp(spread(c.g, v.g), 0.f, 1.f),
                   std::clamp(spread(c.b, v.b), 0.f, 1.f), std::clamp(spread(c.a, v.a), 0.f, 1.f));
}

}  // namespace

std::shared_ptr<const ParticleDescription> ParticleDescription::load(const std::string& file) {
    // By the name asked for: the game names each file one way.
    auto& descriptions = cache();
    // Failed loads are not stored, so asking again tries the file again.
    if (auto it = descriptions.find(file); it != descriptions.end()) return it->second;

    AssetLoadNote note(file, "particle");
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        ENGINE_LOG(Error, kTag, "particle file %s not found", file.c_str());
        return nullptr;
    }
    // Parsing without exceptions gives a discarded value for bad JSON, which is no object, so the
    // test below catches both bad syntax and a wrong top level.
    const json o = json::parse(files->getStringFromFile(file), nullptr, false);
    if (!o.is_object()) {
        ENGINE_LOG(Error, kTag, "particle file %s is not a particle description", file.c_str());
        return nullptr;
    }
    auto d = std::make_shared<ParticleDescription>();
    // Limited while still a float, so that the cast to int cannot overflow.
    d->maxParticles = static_cast<int>(std::clamp(number(o, "maxParticles", 100.f), 0.f, float(kMaxParticles)));
    d->duration = number(o, "duration", -1.f);
    // Any negative duration means emitting until stopped; update ends emission by time only from 0
    // upwards.
    if (d->duration < 0.f) d->duration = -1.f;
    d->life = std::max(0.f, number(o, "life", 1.f));
    d->lifeVariance = number(o, "lifeVariance", 0.f);
    // A negative rate asks initWithDescription to work one out.
    d->emissionRate = number(o, "emissionRate", -1.f);
    d->angle = number(o, "angle", 90.f);
    d->angleVariance = number(o, "angleVariance", 0.f);
    d->speed = number(o, "speed", 0.f);
    d->speedVariance = number(o, "speedVariance", 0.f);
    d->gravity = point(o, "gravity", Vec2::ZERO);
    d->radialAccel = number(o, "radialAccel", 0.f);
    d->radialAccelVariance = number(o, "radialAccelVariance", 0.f);
    d->tangentialAccel = number(o, "tangentialAccel", 0.f);
    d->tangentialAccelVariance = number(o, "tangentialAccelVariance", 0.f);
    d->startSize = std::max(0.f, number(o, "startSize", 16.f));
    d->startSizeVariance = number(o, "startSizeVariance", 0.f);
    d->endSize = number(o, "endSize", -1.f);
    d->endSizeVariance = number(o, "endSizeVariance", 0.f);
    d->startSpin = number(o, "startSpin", 0.f);
    d->startSpinVariance = number(o, "startSpinVariance", 0.f);
    // Falls back to the start spin, so that a file giving only startSpin holds its particles at
    // that angle instead of turning them back to 0.
    d->endSpin = number(o, "endSpin", d->startSpin);
    d->endSpinVariance = number(o, "endSpinVariance", 0.f);
    d->startColor = color(o, "startColor", d->startColor);
    d->startColorVariance = color(o, "startColorVariance", d->startColorVariance);
    d->endColor = color(o, "endColor", d->endColor);
    d->endColorVariance = color(o, "endColorVariance", d->endColorVariance);
    d->sourcePosition = point(o, "sourcePosition", Vec2::ZERO);
    d->positionVariance = point(o, "positionVariance", Vec2::ZERO);

    const std::string blend = text(o, "blend");
    if (blend == "additive") d->blend = BlendFunc{GL_ONE, GL_ONE};
    const std::string type = text(o, "positionType");
    if (type == "relative") d->positionType = PositionType::RELATIVE;
    if (type == "grouped") d->positionType = PositionType::GROUPED;

    // The texture is found next to the description first, then as a resource name.
    d->texture = text(o, "texture");
    if (!d->texture.empty() && d->texture.front() != '/') {
        // The directory is kept with its slash: for "fx/fire.json" and the texture "spark.png"
        // this tries "fx/spark.png". If that does not exist, the name stays as written.
        if (size_t slash = file.find_last_of('/'); slash != std::string::npos) {
            std::string local = file.substr(0, slash + 1) + d->texture;
            if (files->isFileExist(local)) d->texture = local;
        }
    }
    descriptions.emplace(file, d);
    note.done();
    return d;
}

// Systems already made keep running on their own copies; the next load reads the file again.
void ParticleSystem::removeCachedDescription(const std::string& file) { cache().erase(file); }

void ParticleSystem::purgeCachedDescriptions() { cache().clear(); }

ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = new ParticleSystem();
    if (p->initWithFile(file)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    auto* p = new ParticleSystem();
    if (p->initWithTotalParticles(total)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& file) {
    std::shared_ptr<const ParticleDescription> d = ParticleDescription::load(file);
    return d && initWithDescription(*d);
}

bool ParticleSystem::initWithTotalParticles(int total) {
    ParticleDescription d;
    d.maxParticles = std::clamp(total, 0, kMaxParticles);
    return initWithDescription(d);
}

bool ParticleSystem::initWithDescription(const ParticleDescription& description) {
    if (!Node::init()) return false;
    _description = description;
    // A derived rate fills the system in about one average life: 100 particles living 2 seconds
    // give 50 a second. A life of zero gives no rate, and then nothing is emitted.
    _emissionRate = description.emissionRate >= 0.f ? description.emissionRate
                    : description.life > 0.f       ? description.maxParticles / description.life
                                                    : 0.f;
    // Large systems reserve only part of their room and grow when they need it.
    _particles.reserve(static_cast<size_t>(std::min(description.maxParticles, 4096)));
    resetSystem();
    return true;
}

// Lowering the total drops the surplus live particles at once. The emission rate stays as it was,
// even if it was derived from the old total.
void ParticleSystem::setTotalParticles(int total) {
    _description.maxParticles = std::clamp(total, 0, kMaxParticles);
    if (static_cast<int>(_particles.size()) > _description.maxParticles) _particles.resize(_description.maxParticles);
}

// Also removes the live particles and makes a stopped system emit again.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0;
    _emitCounter = 0.0;
    _particles.clear();
}

// Stops emission only: particles already alive go on until their lives end.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _description.duration;
    _emitCounter = 0.0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The origin is fixed at birth. FREE stores the emitter's place in the world, RELATIVE its place
// in the parent, and GROUPED nothing, as those particles move with the node.
Vec2 ParticleSystem::originForNewParticle() const {
    switch (_description.positionType) {
        case PositionType::FREE: return convertToWorldSpace(Vec2::ZERO);
        case PositionType::RELATIVE: return getPosition();
        case PositionType::GROUPED: return Vec2::ZERO;
    }
    return Vec2::ZERO;
}

Vec2 ParticleSystem::getParticleLocalPosition(const Particle& p) const {
    // Brings the stored place back into the node's current space, so FREE particles stay behind
    // when the node or its parent moves, and RELATIVE ones when only the node does.
    switch (_description.positionType) {
        case PositionType::FREE: return convertToNodeSpace(p.origin + p.pos);
        case PositionType::RELATIVE: return getParentToNodeAffineTransform().apply(p.origin + p.pos);
        case PositionType::GROUPED: return p.pos;
    }
    return p.pos;
}

void ParticleSystem::emit() {
    const ParticleDescription& d = _description;
    Particle p;
    p.timeToLive = std::max(0.f, spread(d.life, d.lifeVariance));
    p.origin = originForNewParticle();
    p.pos = Vec2(spread(d.sourcePosition.x, d.positionVariance.x), spread(d.sourcePosition.y, d.positionVariance.y));
    // The changes below are per second of life, so a life of zero is replaced by 1 to avoid
    // dividing by zero.
    const float life = p.timeToLive > 0.f ? p.timeToLive : 1.f;

    p.color = spread(d.startColor, d.startColorVariance);
    const Color4F end = spread(d.endColor, d.endColorVariance);
    // Chosen to reach the end colour as life runs out: alpha going from 1 to 0 in 2 seconds
    // changes by −0.5 a second.
    p.deltaColor = Color4F((end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                           (end.a - p.color.a) / life);

    p.size = std::max(0.f, spread(d.startSize, d.startSizeVariance));
    // With this marker the size change is left unset and endSizeVariance is not used.
    if (d.endSize != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.f, spread(d.endSize, d.endSizeVariance)) - p.size) / life;
    p.rotation = spread(d.startSpin, d.startSpinVariance);
    p.deltaRotation = (spread(d.endSpin, d.endSpinVariance) - p.rotation) / life;

    // The angle is in degrees, counted from the positive x axis towards positive y, so 90 sends
    // particles along +y.
    const float angle = degreesToRadians(spread(d.angle, d.angleVariance));
    const float speed = spread(d.speed, d.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = spread(d.radialAccel, d.radialAccelVariance);
    p.tangentialAccel = spread(d.tangentialAccel, d.tangentialAccelVariance);
    _particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt < 0.f) dt = 0.f;
    if (_active) {
        if (_emissionRate > 0.f) {
            // Fractions carry over between updates: 30 a second at steps of 1/60 adds 0.5, one
            // particle every second update.
            _emitCounter += double(_emissionRate) * dt;
            // The small tolerance keeps rounding in the sum from delaying a particle by a whole
            // update.
            while (_emitCounter >= 1.0 - 1e-9 && !isFull()) {
                emit();
                _emitCounter -= 1.0;
            }
            // No saving up while full.
            if (isFull()) _emitCounter = std::min(_emitCounter, 1.0);
        }
        _elapsed += dt;
        // Tested after emitting, so the step that reaches the end still emits, and a duration of 0
        // gets one step.
        if (_description.duration >= 0.f && _elapsed >= _description.duration - 1e-6) stopSystem();
    }

    // Newborns age in their first update too, so a life is a whole number of updates.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 1e-6f) {
            // The last particle fills the gap, which is quick but does not keep the order. The
            // index stays put, because the particle moved here has not been aged yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Points away from the particle's origin, since pos is the offset from it; the tangential
        // direction is this turned a quarter anticlockwise, (1, 0) to (0, 1).
        Vec2 radial = p.pos.getNormalized();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = _description.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes before position, so acceleration counts in the same step: gravity −100
        // over 0.1 seconds gives velocity −10 and a move of −1.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        // Held at zero, so a shrinking particle cannot reach a negative size.
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for the last particle to die after emission has stopped. Leaving the parent may free
    // this system, so no member may be touched after it.
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParent();
    }
}

}  // namespace engine
