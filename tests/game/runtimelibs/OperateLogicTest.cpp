// The logic base: the loop sound and particle while the tool is down, the click sound, results.
#include <fstream>

#include "ToolFixture.h"
#include "engine/2d/Scheduler.h"
#include "engine/effects/ParticleSystem.h"

using engine::AudioCallKind;
using engine::Vec2;

// Drives the base logic through its tool's down, up and click steps and checks the sounds and the
// particle that follow. SetUp writes the files the bean names, gives the tool its logic code and
// bean, registers it and only then fetches the logic. Down starts the loop and shows the particle
// at the action point, and up undoes both. The tests read two audio views: the effects still
// sounding, and the recorded calls, which also keep those already over.
class OperateLogicTest : public ToolFixture {
protected:
    void SetUp() override {
        ToolFixture::SetUp();
        for (const char* f : {"loop.mp3", "click.mp3"}) writeFile(f, "ID3");
        writeFile("p.plist", R"({"maxParticles": 10, "emissionRate": 5, "life": 1})");
        writeFile("q.plist", R"({"maxParticles": 12, "emissionRate": 5, "life": 1})");
        tool = makeTool("glitter", Vec2(100, 100), false);
        tool->setLogicCode(manager->addLogic("OperateLogic"));
        tool->setActionPoint(Vec2(0.5f, 0.5f));
        ToolBean bean;
        bean.soundLoop = "loop.mp3";
        bean.soundClick = "click.mp3";
        bean.particle = "p.plist";
        tool->setLogicData(bean);
        manager->registerTool(tool);
        logic = tool->getLogic();
        // Drops whatever was recorded during the setup, so that a test counts just the calls it
        // causes itself.
        audio()->clearCalls();
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(temp.file(name), std::ios::binary) << bytes;
    }
    size_t calls(AudioCallKind kind) const {
        size_t n = 0;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            if (c.kind == kind) ++n;
        return n;
    }
    Tool* tool = nullptr;
    // Fetched once in SetUp. After refreshLogic it points to the replaced logic, so a test has to
    // ask the tool again.
    OperateLogic* logic = nullptr;
};

TEST_F(OperateLogicTest, OneLoopWhileDownAndTheParticleParkedAfter) {
    ASSERT_NE(logic, nullptr);
    engine::ParticleSystem* p = logic->getParticle();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getParent(), scene);
    EXPECT_EQ(p->getLocalZOrder(), 50);
    EXPECT_FALSE(p->isVisible());
    // Parked means hidden and also moved out past the lower left corner. The same two checks
    // return after the touch-up.
    EXPECT_EQ(p->getPosition(), Vec2(-100, -100));

    tool->executeLogicDown();
    tool->executeLogicDown();  // no touch-up between
    // A second down must not start another loop. The logic remembers a single loop id, so one
    // touch-up could not stop two of them.
    ASSERT_EQ(audio()->effects().size(), 1u);
    EXPECT_EQ(audio()->effects().begin()->first, logic->getLoopSoundId());
    EXPECT_TRUE(audio()->effects().begin()->second.loop);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->getPosition(), tool->getActionPos());

    tool->executeLogicUp();
    EXPECT_TRUE(audio()->effects().empty());
    // Id 0 stands for no loop playing.
    EXPECT_EQ(logic->getLoopSoundId(), 0u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->getPosition(), Vec2(-100, -100));

    tool->executeLogicClick();
    // The loop was stopped above, so the one effect left is the click sound and begin() is sure to
    // be it.
    ASSERT_EQ(audio()->effects().size(), 1u);
    EXPECT_EQ(audio()->effects().begin()->second.path, "click.mp3");
    EXPECT_FALSE(audio()->effects().begin()->second.loop);
}

TEST_F(OperateLogicTest, EmptySoundCellsPlayNothing) {
    ToolBean quiet;
    tool->setLogicData(quiet);
    tool->executeLogicDown();
    tool->executeLogicUp();
    tool->executeLogicClick();
    EXPECT_EQ(calls(AudioCallKind::PlayEffect), 0u);
    // A touch-up without a running loop must not send a stop either, so both kinds of call stay at
    // zero.
    EXPECT_EQ(calls(AudioCallKind::StopEffect), 0u);
    // The old particle stays when the new bean names none.
    EXPECT_NE(logic->getParticle(), nullptr);
}

TEST_F(OperateLogicTest, ANewParticlePathReplacesTheParticle) {
    // The reference keeps the old particle alive after the logic lets go of it. Without it the
    // parent check below would read a freed object, and a new particle could even land on the same
    // address.
    engine::RefPtr<engine::ParticleSystem> old = logic->getParticle();
    // Works on a copy of the bean in use, so the particle path is the one thing that changes.
    ToolBean bean = *tool->getToolBean();
    bean.particle = "q.plist";
    tool->setLogicData(bean);
    EXPECT_NE(logic->getParticle(), old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(logic->getParticle()->getParent(), scene);
    bean.particle = "missing.plist";  // cannot load: no particle, and the steps skip it
    tool->setLogicData(bean);
    EXPECT_EQ(logic->getParticle(), nullptr);
    tool->executeLogicDown();
    tool->executeLogicUp();
}

TEST_F(OperateLogicTest, AReplacedLogicTakesItsTimersLoopAndParticleAlong) {
    engine::RefPtr<engine::ParticleSystem> p = logic->getParticle();
    auto* scheduler = director->getScheduler();
    int fired = 0;
    // The logic itself is the timer's target, which is how the timer can be dropped with it. Were
    // it to survive, the 0.5 s wait below would fire it several times.
    scheduler->schedule([&fired](float) { ++fired; }, logic, 0.1f, false, "sweep");
    tool->executeLogicDown();
    ASSERT_EQ(audio()->effects().size(), 1u);
    tool->refreshLogic(tool->getLogicCode());  // the old logic goes
    frame();
    wait(0.5f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_TRUE(audio()->effects().empty());
    // The logic that took over has a particle of its own, while the old one has left the scene.
    EXPECT_NE(tool->getLogic()->getParticle(), nullptr);
}

TEST_F(OperateLogicTest, ResultsAreKeptOnce) {
    engine::Node* n = engine::Node::create();
    // Three calls leave one entry: the repeat and the null are both ignored.
    logic->addResult(n);
    logic->addResult(n);
    logic->addResult(nullptr);
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
    logic->clearResults();  // the base keeps them
    EXPECT_EQ(logic->getLogicResults().size(), 1u);
}
