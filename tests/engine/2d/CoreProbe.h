#pragma once
// Test support: nodes and scenes that write their life-cycle calls into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace coretest {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& line) { lines.push_back(line); }
    void clear() { lines.clear(); }
    // Lines that start with the prefix, in order.
    std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }
};

template <typename Base>
class Probe : public Base {
public:
    static Probe* make(Journal* journal, const std::string& name) {
        auto* p = new Probe();
        p->_journal = journal;
        p->setName(name);
        if (!p->init()) {
            delete p;
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    ~Probe() override { _journal->add(this->getName() + ".dtor"); }

    void onEnter() override {
        _journal->add(this->getName() + ".enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        _journal->add(this->getName() + ".enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        _journal->add(this->getName() + ".exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        _journal->add(this->getName() + ".exit");
        Base::onExit();
    }
    void cleanup() override {
        _journal->add(this->getName() + ".cleanup");
        Base::cleanup();
    }

private:
    Journal* _journal = nullptr;
};

using NodeProbe = Probe<engine::Node>;
using SceneProbe = Probe<engine::Scene>;

// Every test starts and ends with a clean director and an empty autorelease pool.
class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::resetAssertFailureCount();
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    engine::Director* director() { return engine::Director::getInstance(); }
    // Outlives everything the pool still holds when TearDown drains it.
    Journal journal;
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) director()->step(dt);
    }
};

// An endless action that counts its steps.
class StepCounter : public engine::ActionInterval {
public:
    static StepCounter* create() {
        auto* t = new StepCounter();
        t->initWithDuration(1000.f);
        t->autorelease();
        return t;
    }
    StepCounter* clone() const override { return create(); }
    void update(float) override { ++steps; }
    int steps = 0;
};

}  // namespace coretest
