// Particle systems: descriptions and their cache, emission, motion, colour and size over a life,
// position types, stopping, resetting, removing themselves when done, and drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../renderer/GLTestSupport.h"
#include "engine/2d/Layer.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/base/Random.h"

using namespace engine;
using enginetest::colorNear;

namespace {

// The backdrop colour that the drawing test expects wherever no particle covers it.
const Color4B B(0, 0, 255, 255);

// Gives each test a 128 x 128 view, a running scene, a fixed random sequence and an empty captured
// log. Descriptions are written as real files into a temporary folder and loaded by their relative
// path.
class Particles : public enginetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUpView(128, 128);
        ASSERT_NE(view.get(), nullptr);
        // Seeding here makes a test draw the same random values whether it runs alone or after
        // others.
        Random::seed(7);
        scene = runScene();
        log::setEcho(false);
        log::startCapture();
        // Messages left from earlier work would satisfy capturedContains, so the capture starts
        // out empty.
        log::clearCaptured();
    }
    void TearDown() override {
        log::stopCapture();
        log::setEcho(true);
        // The cache is keyed by path and outlives the files. Without the purge, a later test that
        // writes another description under the same name could be handed this one.
        ParticleSystem::purgeCachedDescriptions();
        SceneTest::TearDown();
    }
    // Creates the folders on the way. The stream is a temporary that closes at the end of its
    // statement, so the text is complete on disk before a caller loads it.
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(temp.file(rel)).parent_path());
        std::ofstream(temp.file(rel)) << text;
    }
    // Gives null, and adds nothing to the scene, when the description cannot be loaded, so callers
    // check the result before using it.
    ParticleSystemQuad* add(const std::string& rel, const std::string& text, const Vec2& at = Vec2(64, 64)) {
        write(rel, text);
        ParticleSystemQuad* p = ParticleSystemQuad::create(rel);
        if (p) {
            p->setPosition(at);
            scene->addChild(p);
        }
        return p;
    }
    // A 4 x 4 opaque white picture.
    void png(const std::string& rel) { writePng(rel, 4, 4, std::vector<Color4B>(16, Color4B(255, 255, 255, 255))); }
    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i) director->step(dt);
    }
    Scene* scene = nullptr;
};

}  // namespace

// Each bad description must give null and leave its path in the log. A null text means that the
// file is not written at all.
TEST_F(Particles, DescriptionsThatCannotBeReadGiveNoSystem) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {{"missing", nullptr}, {"not json", "{\"life\": "}, {"not an object", "[1, 2]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string rel = std::string("particle/") + c.name + ".plist";
        if (c.text) write(rel, c.text);
        EXPECT_EQ(ParticleSystemQuad::create(rel), nullptr);
        EXPECT_TRUE(log::capturedContains(rel));
    }
    // An unknown texture is no failure: the system draws soft dots.
    write("particle/dots.plist", R"({"texture": "nowhere.png"})");
    // The description names nothing but a texture, so every other setting comes from the defaults.
    // The bad name is logged, and the system still ends up with a texture.
    ParticleSystemQuad* dots = ParticleSystemQuad::create("particle/dots.plist");
    ASSERT_NE(dots, nullptr);
    EXPECT_NE(dots->getTexture(), nullptr);
    EXPECT_TRUE(log::capturedContains("nowhere.png"));
}

TEST_F(Particles, ParsedDescriptionsAreCached) {
    write("particle/unlock.plist", R"({"maxParticles": 30, "duration": 0.5, "life": 0.25, "gravity": [0, -10],
        "startColor": [1, 0, 0, 1], "blend": "additive", "positionType": "grouped"})");
    ParticleSystemQuad* first = ParticleSystemQuad::create("particle/unlock.plist");
    ASSERT_NE(first, nullptr);
    // With the file gone, the second create can succeed only from the cache.
    std::filesystem::remove(temp.file("particle/unlock.plist"));
    ParticleSystemQuad* second = ParticleSystemQuad::create("particle/unlock.plist");
    ASSERT_NE(second, nullptr);  // read once only
    EXPECT_EQ(second->getTotalParticles(), 30);
    EXPECT_FLOAT_EQ(second->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(second->getEmissionRate(), 120.f);  // 30 over a life of 0.25 s
    EXPECT_EQ(second->getGravity(), Vec2(0, -10));
    EXPECT_EQ(second->getStartColor(), Color4F(1, 0, 0, 1));
    EXPECT_EQ(second->getBlendFunc(), (BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_EQ(second->getPositionType(), ParticleSystem::PositionType::GROUPED);
    ParticleSystem::removeCachedDescription("particle/unlock.plist");
    // Once the entry is dropped the description has to be read again, and the missing file makes
    // that fail.
    EXPECT_EQ(ParticleSystemQuad::create("particle/unlock.plist"), nullptr);
}

TEST_F(Particles, EmissionKeepsItsRateUpToTheTotal) {
    ParticleSystemQuad* p = add("p.plist", R"({"maxParticles": 25, "emissionRate": 10, "life": 100})");
    ASSERT_NE(p, nullptr);
    const int expected[] = {1, 2, 3, 4, 5};
    for (int n : expected) {
        steps(1, 0.1f);
        EXPECT_EQ(p->getParticleCount(), size_t(n));
    }
    // Together with the first five, 45 steps would emit 45 particles; the total of 25 holds the
    // count down.
    steps(40, 0.1f);
    EXPECT_EQ(p->getParticleCount(), 25u);
    EXPECT_TRUE(p->isFull());
}

TEST_F(Particles, AFiniteDurationStopsAndTheSystemRemovesItself) {
    const char* finite = R"({"maxParticles": 100, "duration": 0.5, "emissionRate": 20, "life": 0.25})";
    ParticleSystemQuad* gone = add("finite.plist", finite);
    // Both systems use the same text and differ only in the auto-remove flag, so a difference at
    // the end comes from that flag.
    ParticleSystemQuad* stays = add("finite.plist", finite);
    ASSERT_TRUE(gone && stays);
    gone->setAutoRemoveOnFinish(true);
    // The scene lets go of the system when it removes itself. This reference keeps it alive for
    // the checks on its parent and count.
    RefPtr<ParticleSystemQuad> watch(gone);
    steps(10, 0.05f);  // 0.5 s: emission over
    EXPECT_FALSE(gone->isActive());
    EXPECT_GT(gone->getParticleCount(), 0u);
    EXPECT_EQ(gone->getParent(), scene);
    // Five steps of 0.05 s are 0.25 s, the whole life of the last particle emitted.
    steps(5, 0.05f);  // the last ones die a life later
    EXPECT_EQ(gone->getParticleCount(), 0u);
    EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_EQ(stays->getParent(), scene);
    EXPECT_EQ(stays->getParticleCount(), 0u);

    // An endless one goes on; stopping it lets its particles finish and emits no more.
    ParticleSystemQuad* endless = add("endless.plist", R"({"maxParticles": 100, "emissionRate": 20, "life": 0.25})");
    steps(40, 0.05f);
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getParticleCount(), 4u);  // one born each step, each living four more
    endless->stopSystem();
    // Without new births one particle dies in each step, so four become two.
    steps(2, 0.05f);
    EXPECT_EQ(endless->getParticleCount(), 2u);
    // Resetting drops the two particles left and switches emission on again: one step at 20 a
    // second gives 0.05 * 20 = 1.
    endless->resetSystem();
    EXPECT_EQ(endless->getParticleCount(), 0u);
    steps(1, 0.05f);
    EXPECT_EQ(endless->getParticleCount(), 1u);
}

// The high rate makes the single allowed particle appear in the first step, and from then on the
// total of 1 blocks others. Grouped positions keep its coordinates relative to the emitter, so the
// expected values start at 0.
TEST_F(Particles, MotionColourAndSizeFollowTheDescription) {
    ParticleSystemQuad* p = add("move.plist", R"({"maxParticles": 1, "emissionRate": 1000, "life": 2,
        "angle": 0, "speed": 100, "gravity": [0, -100],
        "startSize": 10, "endSize": 30, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0],
        "startSpin": 0, "endSpin": 180, "positionType": "grouped"})");
    ASSERT_NE(p, nullptr);
    steps(100, 0.01f);  // one second of a two-second life
    ASSERT_EQ(p->getParticleCount(), 1u);
    const auto& q = p->getParticles()[0];
    EXPECT_NEAR(q.pos.x, 100.f, 0.01f);
    // The speed after step k is -k, so the path is the sum of -k * 0.01 for k from 1 to 100, which
    // is -50.5. Moving before updating the speed would give -49.5.
    EXPECT_NEAR(q.pos.y, -50.5f, 0.01f);  // stepped: velocity first, then position
    // At half of its life the particle is halfway between start and end: 10 + (30 - 10) * 0.5 =
    // 20. Rotation and colour follow the same rule.
    EXPECT_NEAR(q.size, 20.f, 0.01f);
    EXPECT_NEAR(q.rotation, 90.f, 0.01f);
    EXPECT_NEAR(q.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.b, 0.5f, 1e-3f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-3f);
}

// A particle is born with the emitter at (10, 10), then the emitter moves by 20 and its parent by
// 5. Free particles follow neither, relative ones follow only the parent, and grouped ones follow
// both: 10 + 20 + 5 = 35.
TEST_F(Particles, PositionTypesDecideWhatParticlesFollow) {
    Node* parent = Node::create();
    scene->addChild(parent);
    struct Case {
        const char* type;
        Vec2 afterEmitterMoves;  // world position of the particle
        Vec2 afterParentMoves;
    } cases[] = {
        {"free", {10, 10}, {10, 10}},
        {"relative", {10, 10}, {15, 10}},
        {"grouped", {30, 10}, {35, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        parent->setPosition(0, 0);
        // The type is also the file name, so each case gets its own cache entry and cannot load
        // the description of the one before.
        write(std::string(c.type) + ".plist", R"({"maxParticles": 1, "emissionRate": 1000, "life": 10, "positionType": ")" +
                                                  std::string(c.type) + "\"}");
        ParticleSystemQuad* p = ParticleSystemQuad::create(std::string(c.type) + ".plist");
        ASSERT_NE(p, nullptr);
        p->setPosition(10, 10);
        parent->addChild(p);
        steps(1, 0.1f);
        ASSERT_EQ(p->getParticleCount(), 1u);
        p->setPosition(30, 10);
        // The three types are compared in world space. No step runs between the moves and the
        // checks, so the result comes from the conversion at the time of reading, not from an
        // update of the particle.
        EXPECT_TRUE(p->convertToWorldSpace(p->getParticleLocalPosition(p->getParticles()[0])).fuzzyEquals(c.afterEmitterMoves, 1e-3f));
        parent->setPosition(5, 0);
        EXPECT_TRUE(p->convertToWorldSpace(p->getParticleLocalPosition(p->getParticles()[0])).fuzzyEquals(c.afterParentMoves, 1e-3f));
        p->removeFromParent();
    }
}

TEST_F(Particles, AFixedSeedGivesTheSameParticles) {
    const char* spread = R"({"maxParticles": 20, "emissionRate": 100, "life": 1, "lifeVariance": 0.5,
        "angleVariance": 180, "speed": 50, "speedVariance": 20, "positionVariance": [5, 5]})";
    write("spread.plist", spread);
    auto run = [&] {
        // The seed is set inside the run, so both runs start from the same point of the random
        // sequence. Seeding once outside would let the second run continue where the first
        // stopped.
        Random::seed(99);
        ParticleSystemQuad* p = ParticleSystemQuad::create("spread.plist");
        scene->addChild(p);
        steps(10, 0.05f);
        std::vector<float> xs;
        for (const auto& q : p->getParticles()) xs.push_back(q.pos.x);
        p->removeFromParent();
        return xs;
    };
    std::vector<float> first = run();
    // Two empty lists would be equal as well, so a good number of particles is required before the
    // comparison. Half a second at 100 a second asks for 50, and the total caps that at 20.
    EXPECT_GE(first.size(), 15u);
    EXPECT_EQ(run(), first);
}

TEST_F(Particles, ParticlesDrawAtTheirPlaceAndHiddenSystemsKeepGoing) {
    auto* bg = LayerColor::create(Color4B(0, 0, 255, 255), 128, 128);
    scene->addChild(bg);
    write("red.plist", R"({"maxParticles": 1, "emissionRate": 1000, "life": 10, "startSize": 20,
        "startColor": [1, 0, 0, 1], "endColor": [1, 0, 0, 1]})");
    png("square.png");
    ParticleSystemQuad* p = ParticleSystemQuad::create("red.plist");
    ASSERT_NE(p, nullptr);
    // The opaque square replaces the default texture, so the particle has full colour right up to
    // its corners.
    p->setTexture(TextureCache::getInstance()->addImage("square.png"));
    p->setPosition(40, 80);
    scene->addChild(p);
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 80), Color4B(255, 0, 0, 255)));
    // Size 20 reaches 10 pixels to each side of (40, 80): (49, 89) lies just inside the corner and
    // (52, 80) just outside the right edge.
    EXPECT_TRUE(colorNear(pixel(49, 89), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(52, 80), B));

    // Adding source and destination turns red over the blue backdrop into (255, 0, 255).
    p->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
    frame();
    EXPECT_TRUE(colorNear(pixel(40, 80), Color4B(255, 0, 255, 255)));

    p->setVisible(false);
    // Raising the total leaves room for four more particles. The count of 5 shows that emission
    // goes on while the system is hidden, though the pixel shows only the backdrop.
    p->setTotalParticles(5);
    steps(3, 0.1f);
    EXPECT_TRUE(colorNear(pixel(40, 80), B));
    EXPECT_EQ(p->getParticleCount(), 5u);
}
