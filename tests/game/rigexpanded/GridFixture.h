/*
 * Gives grid tests a running scene that advances only when they step it, and an adapter that turns
 * grid callbacks into text lines. Setup resets the shared director, runs an empty scene and steps
 * one frame; a test then adds its grid, injects touches and moves time on. The log belongs to the
 * test and the adapter keeps only a pointer to it, so it must outlive the adapter's last callback.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Adapter.h"
#include "GridView.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/events/TouchInput.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"

// An adapter that writes down what the grid tells it ("down 1", "up 1", "cancel 1", "long 1",
// with 1-based item positions) and keeps the pressed look of the plain adapter.
class RecordingAdapter : public Adapter {
public:
    static RecordingAdapter* create(GridView* grid, std::vector<std::string>* log) {
        auto* a = new RecordingAdapter(grid, log);
        a->autorelease();
        return a;
    }
    RecordingAdapter(GridView* grid, std::vector<std::string>* log) : Adapter(grid), _log(log) {}
    void itemDown(engine::Node* n) override {
        Adapter::itemDown(n);
        note("down", n);
    }
    void itemUp(engine::Node* n) override {
        Adapter::itemUp(n);
        note("up", n);
    }
    void itemCancel(engine::Node* n) override {
        Adapter::itemCancel(n);
        note("cancel", n);
    }
    void itemLongClick(engine::Node* n) override { note("long", n); }
    // The index is logged as the grid passes it, with no lookup in _datas, so these lines show the
    // grid's own numbering.
    void itemView(engine::Node* n, int64_t i) override { _log->push_back("view " + std::to_string(i)); }
    void itemRefresh(engine::Node* n, int64_t i) override { _log->push_back("refresh " + std::to_string(i)); }

private:
    void note(const char* what, engine::Node* n) {
        // The position is looked up at the moment of the call, so it follows additions and
        // removals; index 0 is logged as 1.
        _log->push_back(std::string(what) + " " + std::to_string(_datas.getIndex(n) + 1));
    }
    std::vector<std::string>* _log;
};

// A running scene with frames of 1/64 s and touches injected through the engine's touch input.
class GridFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 64.f;

    void SetUp() override {
        engine::log::setEcho(false);
        director = engine::Director::getInstance();
        director->reset();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // The pool is cleared last so that objects autoreleased by the two steps before it are
        // released too, and do not reach the next test.
        director->reset();
        engine::EngineThread::clear();
        engine::AutoreleasePool::getInstance()->clear();
        engine::log::setEcho(true);
    }
    void frame() { director->step(kDt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Rounds to the nearest whole frame: 0.25 s gives 16.5, cut to 16 frames. Less than half a
    // frame runs none.
    void wait(float seconds) { frames(static_cast<int>(seconds / kDt + 0.5f)); }

    // Plain nodes of one size as items.
    static engine::Vector<engine::Node*> cells(int count, float w, float h) {
        engine::Vector<engine::Node*> out;
        for (int i = 0; i < count; ++i) {
            engine::Node* n = engine::Node::create();
            n->setContentSize(engine::Size(w, h));
            out.pushBack(n);
        }
        return out;
    }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    engine::TouchInput input;
};
