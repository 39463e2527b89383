#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../helper/TempAssets.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

// A temporary asset root for tables and a temporary writable directory holding a fresh store,
// a manual wall clock, and log capture.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bs_data_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        writable = tmpl;
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::Clock::install(&clock);
        engine::log::setEcho(false);
        engine::log::startCapture();
    }
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::log::stopCapture();
        engine::log::clearCaptured();
        engine::log::setEcho(true);
        engine::Clock::install(nullptr);
        engine::UserDefault::destroyInstance();
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
    }
    // Closes the store and opens it again from its file, as a new run would.
    static engine::UserDefault* reopenStore() {
        engine::UserDefault::destroyInstance();
        return engine::UserDefault::getInstance();
    }
    // Table rows end with CR LF, as the game's tables do.
    void writeTable(const std::string& path, std::initializer_list<const char*> rows) {
        std::string text;
        for (const char* row : rows) text += std::string(row) + "\r\n";
        assets.write(path, text);
    }

    TempAssets assets;
    std::string writable;
    engine::ManualClock clock;
};
