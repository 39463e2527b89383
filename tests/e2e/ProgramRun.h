// What every run of the desktop program from a test needs: a fresh working directory, files in
// it, the program started there with its output captured, and its screenshots read back.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/Image.h"

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bs-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        // Loaded screenshots are autoreleased and no frame runs here to drain the pool.
        engine::AutoreleasePool::getInstance()->clear();
    }

    std::string path(const std::string& name) const { return (std::filesystem::path(dir) / name).string(); }
    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }
    // The file's whole text; empty when it is missing.
    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the program in `dir` with its data directory there, `environment` set before it (VAR=value
    // pairs). Returns the exit code (-1 when it did not exit normally); what it printed goes to `output`.
    int runProgram(const std::string& args, const std::string& environment = "") {
        const std::string command = "cd '" + dir + "' && " + environment + " '" BANDSTYLE_PROGRAM "' --data '" +
                                    path("data") + "' " + args + " >'" + path("output.txt") + "' 2>&1";
        const int status = std::system(command.c_str());
        output = read("output.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The game with the stand-in Java host, headless on the script (a quit added) with a fixed
    // seed, the store seeded with a fans balance first. The JVM uses SIGSEGV itself, and its own
    // allocations are not ours to check for leaks.
    int runGameWithFans(const std::string& script, int fans) {
        std::filesystem::create_directories(path("data"));
        readStore([fans](engine::UserDefault* u) {
            u->setIntegerForKey("data_key_vgc", fans);
            u->flush();
        });
        write("s.txt", script + "quit\n");
        return runProgram("--headless --seed 7 --script s.txt --log log.txt",
                          "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0");
    }

    // A PNG the program wrote, or null when it is missing or unreadable.
    engine::RefPtr<engine::Image> screenshot(const std::string& name) const {
        engine::RefPtr<engine::Image> image = engine::Image::create();
        if (!image->initWithImageFile(path(name))) return nullptr;
        return image;
    }

    // A screenshot the run must have written: null, with a failure naming it, when it did not.
    engine::RefPtr<engine::Image> shot(const std::string& name) const {
        auto image = screenshot(name);
        EXPECT_NE(image, nullptr) << name << "\n" << output;
        return image;
    }
    // A script's tap at (x, y), then a wait.
    static std::string tapThenWait(int x, int y, double wait) {
        return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait " + std::to_string(wait) + "\n";
    }
    // A script's touch phase ("down", "move" or "up") at (x, y), then a wait.
    static std::string touchThenWait(const char* phase, int x, int y, double wait) {
        return std::string(phase) + " " + std::to_string(x) + " " + std::to_string(y) + "\nwait " +
               std::to_string(wait) + "\n";
    }
    // Pixels of the box (x0, y0)-(x1, y1), corners included, whose colours differ by more than
    // `threshold` (the sum over red, green and blue) between two pictures of one size.
    static int changedPixels(engine::Image* a, engine::Image* b, int x0, int y0, int x1, int y1, int threshold) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const engine::Color4B p = a->getPixel(x, y), q = b->getPixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > threshold) ++n;
            }
        return n;
    }

    // The map hub on its first arrival: the town dimmed by the make-up guide, the beauty salon's
    // pale walls bright in the guide's hole, the grass in the lower-left corner dimmed green.
    static bool showsMapWithMakeupGuide(engine::Image* shot) {
        const engine::Color4B hole = shot->getPixel(100, 620);
        return hole.r + hole.g + hole.b > 600 && showsMapUnderAGuide(shot);
    }
    // The map hub under any of its guides: the grass in the lower-left corner and the sky at the
    // top dimmed, keeping their hues.
    static bool showsMapUnderAGuide(engine::Image* shot) {
        const engine::Color4B grass = shot->getPixel(4, 950), sky = shot->getPixel(320, 10);
        return grass.g > grass.r && grass.g > grass.b && grass.g < 130 && sky.b > sky.g && sky.g > sky.r &&
               sky.b < 130;
    }

    // How many pixels of the (2r+1)^2 square around (x, y) match; pixels off the image count none.
    static int countAround(engine::Image* image, int x, int y, int r, const std::function<bool(const engine::Color4B&)>& match) {
        int n = 0;
        for (int py = y - r; py <= y + r; ++py)
            for (int px = x - r; px <= x + r; ++px)
                if (px >= 0 && py >= 0 && px < image->getWidth() && py < image->getHeight() && match(image->getPixel(px, py))) ++n;
        return n;
    }
    // The saved store the run left in its data folder, read with the game's own store.
    template <typename F>
    void readStore(F&& read) {
        auto* files = engine::FileUtils::getInstance();
        const std::string saved = files->getWritablePath();
        engine::UserDefault::destroyInstance();
        files->setWritablePath(path("data"));
        read(engine::UserDefault::getInstance());
        engine::UserDefault::destroyInstance();
        files->setWritablePath(saved);
    }
    // The fans balance in that store; -1 when there is none.
    int storedFans() {
        int fans = -1;
        readStore([&](engine::UserDefault* u) { fans = u->getIntegerForKey("data_key_vgc", -1); });
        return fans;
    }

    std::string dir;
    std::string output;
};
