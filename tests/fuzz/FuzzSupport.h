#pragma once
// What the reader fuzz targets share: quiet logs, a scratch folder of the process, the built asset
// tree as the resource root, one headless view for the targets that draw, and the per-input
// clean-up that keeps one input from seeing what an earlier one left in the engine's caches.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLViewHeadless.h"
#include "engine/renderer/TextureCache.h"
#include "engine/text/FontAtlas.h"

namespace fuzz {

namespace fs = std::filesystem;

// The asset tree the targets read pictures and fonts from: FUZZ_ASSET_ROOT in the environment,
// else the tree of the build the target was made in.
inline std::string assetRoot() {
    if (const char* env = std::getenv("FUZZ_ASSET_ROOT"); env && *env) return env;
#ifdef FUZZ_DEFAULT_ASSET_ROOT
    return FUZZ_DEFAULT_ASSET_ROOT;
#else
    return "";
#endif
}

// A folder of this process, removed when it ends.
inline const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "bs-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratchDir(), ec);
        });
        return new std::string(tmpl);
    }();
    return *dir;
}

inline std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDir() + "/" + name;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   std::streamsize(size));
    return path;
}

// Logs off (every rejected input logs a line) and file lookup on the asset tree, writes in the
// scratch folder.
inline void setUp() {
    engine::log::setEcho(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string assets = assetRoot();
    files->setResourceRoot(assets.empty() ? scratchDir() : assets);
    files->setWritablePath(scratchDir() + "/");
}

// The director on a small headless view, made once for the process (creating contexts per input
// would dominate the run).
inline engine::Director* headlessDirector() {
    static engine::GLViewHeadless* view = [] {
        engine::GLViewHeadless* v = engine::GLViewHeadless::create("fuzz", 64, 64);
        if (!v) {
            std::fprintf(stderr, "fuzz: no headless EGL view\n");
            std::abort();
        }
        v->retain();
        engine::Director::getInstance()->setOpenGLView(v);
        return v;
    }();
    (void)view;
    return engine::Director::getInstance();
}

// Everything an input may have left behind: pending autoreleases, engine-thread work, scenes and
// actions, and the texture, frame and font caches.
inline void endInput() {
    engine::AutoreleasePool::getInstance()->clear();
    engine::EngineThread::clear();
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::getInstance()->clear();
    engine::SpriteFrameCache::destroyInstance();
    engine::FontAtlasCache::purge();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace fuzz
