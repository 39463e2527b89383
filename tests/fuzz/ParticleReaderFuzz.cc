// libFuzzer target: any bytes given to the particle reader as a description file load or fail
// cleanly, and what loads emits and simulates in every position type without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/effects/ParticleSystem.h"

namespace {
// The simulation of a description only, so no texture (and no GL) is needed.
class Emitter : public engine::ParticleSystem {
public:
    static Emitter* create(const engine::ParticleDescription& d) {
        auto* e = new Emitter();
        if (e->initWithDescription(d)) {
            e->autorelease();
            return e;
        }
        delete e;
        return nullptr;
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratch("effects/fuzz.plist", data, size);
    // Descriptions are cached by name: each input must be read afresh.
    engine::ParticleSystem::purgeCachedDescriptions();
    std::shared_ptr<const engine::ParticleDescription> d = engine::ParticleDescription::load(path);
    if (d) {
        // A cache hit gives back the same description.
        if (engine::ParticleDescription::load(path) != d) __builtin_trap();
        engine::ParticleDescription small = *d;
        // Many particles for many updates say nothing more than a few hundred do.
        if (small.maxParticles > 512) small.maxParticles = 512;
        for (auto type : {engine::ParticleSystem::PositionType::FREE, engine::ParticleSystem::PositionType::RELATIVE,
                          engine::ParticleSystem::PositionType::GROUPED}) {
            small.positionType = type;
            engine::RefPtr<Emitter> emitter = Emitter::create(small);
            if (!emitter) __builtin_trap();
            emitter->setPosition(10, 20);
            for (float dt : {0.f, 1.f / 60.f, 0.25f, 1.f, 1.f / 60.f}) {
                emitter->update(dt);
                for (const auto& p : emitter->getParticles()) emitter->getParticleLocalPosition(p);
            }
            emitter->stopSystem();
            emitter->update(100.f);
            emitter->resetSystem();
            emitter->update(1.f / 30.f);
        }
    }
    engine::ParticleSystem::purgeCachedDescriptions();
    fuzz::endInput();
    return 0;
}
