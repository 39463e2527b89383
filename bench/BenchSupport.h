#pragma once
// What the benchmark programs share: a flat-coloured picture written as a PNG for their scenes, a
// headless view with a tool's images, and (in a program that defines BENCH_COUNT_ALLOCATIONS
// before including this, in its one source) a count of every allocation the process makes.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "RigResolution.h"
#include "engine/2d/Director.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/Image.h"

inline void writeImage(const std::string& dir, const std::string& name, int w, int h, engine::Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    engine::RefPtr<engine::Image> img = engine::Image::create();
    img->initWithRawData(px.data(), px.size(), w, h);
    img->saveToFile(dir + "/" + name, false);
}

// Once per program: a 640 x 960 headless view, and a tool's three images ("n.png", "s.png",
// "u.png") in a scratch folder of that name that becomes the resource root.
inline void setUpToolImages(const char* folder) {
    static bool done = [folder] {
        engine::GLViewHeadless* view = engine::GLViewHeadless::create("bench", 640, 960);
        view->retain();
        engine::Director::getInstance()->setOpenGLView(view);
        std::string dir = (std::filesystem::temp_directory_path() / folder).string();
        std::filesystem::create_directories(dir);
        writeImage(dir, "n.png", 80, 80, engine::Color4B(255, 120, 180, 255));
        writeImage(dir, "s.png", 80, 80, engine::Color4B(255, 200, 0, 255));
        writeImage(dir, "u.png", 60, 120, engine::Color4B(80, 160, 255, 255));
        engine::FileUtils::getInstance()->setResourceRoot(dir);
        return true;
    }();
    (void)done;
}

// Once per program: a 640 x 960 headless view over the built asset tree (search paths "ui/" and
// "res/"), quiet logs, recorded audio, a writable scratch folder of that name and the screen size.
// BS_ASSET_TREE comes from the program's CMake definition.
#ifdef BS_ASSET_TREE
inline void setUpShippedTree(const char* writableFolder) {
    static bool done = [writableFolder] {
        engine::GLViewHeadless* view = engine::GLViewHeadless::create("bench", 640, 960);
        view->retain();
        engine::Director::getInstance()->setOpenGLView(view);
        engine::log::setEcho(false);
        engine::SimpleAudioEngine::useBackend(engine::AudioBackendKind::Recording);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(BS_ASSET_TREE);
        files->setSearchPaths({"ui/", "res/"});
        const std::string writable = (std::filesystem::temp_directory_path() / writableFolder).string();
        std::filesystem::create_directories(writable);
        files->setWritablePath(writable);
        rigFramework::SCREEN_SIZE = engine::Size(640, 960);
        return true;
    }();
    (void)done;
}
#endif

#ifdef BENCH_COUNT_ALLOCATIONS
// The counting operator new takes its memory from malloc; GCC cannot see that the matching delete
// frees it there.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
inline std::atomic<long long> g_allocations{0};
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
