/*
 * Builds and tears down the headless stage that UI tests run on, and gives them helpers to act on
 * it and inspect it. SetUp prepares the view, writes the assets and only then starts the scene. A
 * test acts through taps, stepped frames and the shared currency manager, then reads labels, the
 * balance or recorded sounds. Reading the sounds also empties the recording, so the order of those
 * calls matters.
 */
#pragma once
// The reward and settings layers on a 640 x 960 headless view: a temporary asset tree with the
// layouts written by each test, real fonts under the game's font names, a fresh user-default
// store, a manual clock, recorded audio and frames of 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../startup/StartupFixture.h"
#include "IRCManager.h"
#include "QVAudioUtil.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/EngineThread.h"
#include "engine/events/TouchInput.h"
#include "engine/text/Label.h"

class UiFixture : public StartupFixture {
protected:
    // A derived fixture calls this first and writes its own layouts afterwards.
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_SIZE = engine::Size(640, 960);
        rigFramework::DESIGN_SCALE = 1.f;
        const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        copyFile(latin, "res/assets_ld/ARLRDBD.TTF");
        copyFile(cjk, "fonts/minijiantikatong.TTF");
        copyFile(cjk, "fonts/zhankugaoduanhei.ttf");
        for (const char* sound : {"sounds/ui/get_star.mp3", "sounds/ui/the stars flash.mp3",
                                  "sounds/ui/pay_to_unlock.mp3", "sounds/ui/bt_common.mp3", "sounds/ui/bt_pop.mp3"})
            writeText(sound, "sound");
        writeSolidPng("res/assets_ld/public/fans/fans.png", 40, 40, engine::Color4B(255, 210, 0, 255));
        writeSolidPng("ui/public/tipClick.png", 60, 30, engine::Color4B(255, 255, 255, 255));
        writeSolidPng("box.png", 40, 40, engine::Color4B(0, 0, 255, 255));
        // The singleton and the engine thread's queue outlive a single test, so both are emptied
        // before the scene starts.
        QVAudioUtil::destroyInstance();
        engine::EngineThread::clear();
        scene = runScene();
    }
    void TearDown() override {
        // The stage goes first, then the objects waiting in the autorelease pool, all before the
        // base fixture's own TearDown.
        director->reset();
        engine::AutoreleasePool::getInstance()->clear();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // Missing parent folders are made and an existing target is replaced. copy_file throws when
    // the source does not exist, so SetUp needs both system fonts installed.
    void copyFile(const std::string& from, const std::string& rel) {
        std::filesystem::path to = std::filesystem::path(temp.path()) / rel;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    }
    // Effects played since the last call.
    std::vector<std::string> played() {
        std::vector<std::string> paths;
        auto* rec = engine::SimpleAudioEngine::getInstance()->getRecordingBackend();
        for (const auto& c : rec->calls())
            if (c.kind == engine::AudioCallKind::PlayEffect) paths.push_back(c.path);
        // Drops the recorded calls of every kind, not only the effects returned here.
        rec->clearCalls();
        return paths;
    }
    // Consumes the recording through played(): a second question about the same moment gets false.
    bool playedSound(const std::string& path) {
        for (const std::string& p : played())
            if (p == path) return true;
        return false;
    }
    void tap(const engine::Vec2& at) {
        engine::TouchInput* input = director->getTouchInput();
        input->touchBegan(1, at);
        input->touchEnded(1, at);
    }
    // Steps whole frames until the given seconds have passed.
    void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
    int balance() { return IRCManager::getInstance()->getTotalVGC(); }
    // Goes through addVGC with the difference: from 130, setBalance(100) adds -30.
    void setBalance(int b) { IRCManager::getInstance()->addVGC(b - balance()); }
    // Labels directly on the node, in child order.
    std::vector<engine::Label*> labels(engine::Node* node) {
        std::vector<engine::Label*> out;
        for (engine::Node* child : node->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child)) out.push_back(l);
        return out;
    }

    engine::Scene* scene = nullptr;
};
