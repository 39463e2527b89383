/*
 * Turns image files into GL textures and keeps them by key, so that a second request gets the same
 * object. The synchronous path resolves, decodes and uploads within one call. The asynchronous
 * path queues the full path for one worker thread, which only reads and decodes; the result is
 * posted back, and upload and callbacks run on the engine thread. The texture map, the byte total
 * and the table of resolved names have no lock, so they must be used from the engine thread, while
 * the worker's mutex guards its queue, waiting lists and quit flag.
 */
#include "engine/renderer/TextureCache.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AssetRecord.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Image.h"

namespace engine {
namespace {
TextureCache* g_instance = nullptr;

// A cached texture's size is fixed: the cache uploads each one once and nothing uploads over it.
size_t bytesOf(const Texture2D* texture) {
    // Multiplied as size_t; a 1024 x 1024 RGBA8888 texture gives 1048576 pixels and so 4194304
    // bytes.
    const size_t pixels = size_t(texture->getPixelsWide()) * size_t(texture->getPixelsHigh());
    switch (texture->getPixelFormat()) {
        case Texture2D::PixelFormat::RGBA8888: return pixels * 4;
        case Texture2D::PixelFormat::RGB888: return pixels * 3;
        case Texture2D::PixelFormat::A8: return pixels;
    }
    return 0;
}
}  // namespace

namespace {
// Whole-file read on the worker thread; the path is already resolved, so FileUtils (whose
// search paths belong to the engine thread) is not touched there.
bool readFile(const std::string& path, std::vector<uint8_t>* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells them
    // apart, and it must be asked before fclose. An empty file counts as a failure too.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok && !out->empty();
}
}  // namespace

// One decoding thread. Requests for a path already being decoded join that decode, so a path
// asked twice is decoded once and both callbacks run.
struct TextureCache::Worker {
    using Callback = std::function<void(Texture2D*)>;
    // Held only for short bookkeeping, not while a file is read or decoded, so the engine thread
    // does not wait on a decode to queue a request.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> queue;                                   // full paths to decode
    std::unordered_map<std::string, std::vector<Callback>> waiting;  // full path -> callbacks
    bool quit = false;
    std::thread thread;

    void start(std::weak_ptr<TextureCache*> alive) {
        thread = std::thread([this, alive] { run(alive); });
    }

    void run(const std::weak_ptr<TextureCache*>& alive) {
        for (;;) {
            std::string path;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return quit || !queue.empty(); });
                // Quit is tested before the queue, so paths still queued at shutdown are not
                // decoded; the destructor answers their callbacks.
                if (quit) return;
                path = std::move(queue.front());
                queue.pop_front();
            }
            // The image is handed over whole to the engine thread.
            Image* image = new Image();
            std::vector<uint8_t> bytes;
            if (!readFile(path, &bytes) || !image->initWithImageData(bytes.data(), bytes.size())) {
                image->release();
                image = nullptr;
            }
            // The lambda carries the raw image pointer and with it the worker's reference;
            // finish() releases it on both of its paths.
            EngineThread::post([alive, path, image] { finish(alive, path, image); });
        }
    }

    // Engine thread. When the cache is gone its destructor has already answered the callers.
    static void finish(const std::weak_ptr<TextureCache*>& alive, const std::string& path, Image* image) {
        auto owner = alive.lock();
        if (!owner) {
            if (image) image->release();
            return;
        }
        TextureCache* cache = *owner;
        std::vector<Callback> callbacks;
        {
            std::lock_guard<std::mutex> lock(cache->_worker->mutex);
            auto it = cache->_worker->waiting.find(path);
            if (it != cache->_worker->waiting.end()) {
                // The list is taken out under the lock and called after it is let go, because a
                // callback may call addImageAsync, which locks the same mutex.
                callbacks = std::move(it->second);
                cache->_worker->waiting.erase(it);
            }
        }
        // If a synchronous load cached this path in the meantime, addImage returns that texture
        // and the decoded image is simply released.
        Texture2D* texture = image ? cache->addImage(image, path) : nullptr;
        if (image) image->release();
        if (!texture) ENGINE_LOGE("TextureCache: cannot load \"%s\"", path.c_str());
        RefPtr<Texture2D> hold(texture);  // a callback may remove it from the cache
        for (auto& cb : callbacks) {
            if (cb) cb(texture);
        }
    }
};

TextureCache* TextureCache::getInstance() {
    if (!g_instance) g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance() {
    if (g_instance) {
        g_instance->release();
        g_instance = nullptr;
    }
}

// The shared pointer owns a small box holding this address, not the cache itself. Weak copies of
// it can thus outlive the cache without keeping it alive.
TextureCache::TextureCache() : _alive(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() {
    if (_worker) {
        {
            // Set under the mutex so that the worker cannot miss it between testing its condition
            // and going to sleep.
            std::lock_guard<std::mutex> lock(_worker->mutex);
            _worker->quit = true;
        }
        _worker->wake.notify_all();
        // Waits for a decode already under way. The thread must be joined before the Worker is
        // destroyed, since destroying a joinable std::thread ends the program.
        _worker->thread.join();
        // Loads still posted find the cache gone; callers still hear back, with null.
        std::unordered_map<std::string, std::vector<Worker::Callback>> waiting;
        {
            std::lock_guard<std::mutex> lock(_worker->mutex);
            waiting.swap(_worker->waiting);
        }
        for (auto& kv : waiting)
            for (auto& cb : kv.second) {
                auto fn = std::move(cb);
                if (fn) EngineThread::post([fn] { fn(nullptr); });
            }
    }
    _alive.reset();
}

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    FileUtils* files = FileUtils::getInstance();
    // A changed search setup can make the same name lead to another file, so all remembered names
    // are dropped before the first lookup.
    if (_resolvedGeneration != files->getSearchGeneration()) {
        _resolved.clear();
        _resolvedGeneration = files->getSearchGeneration();
    }
    const auto known = _resolved.find(path);
    if (known != _resolved.end()) {
        if (Texture2D* t = _textures.at(known->second)) return t;
        _resolved.erase(known);  // the texture was dropped: look again
    }
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        ENGINE_LOGE("TextureCache: \"%s\" not found", path.c_str());
        AssetRecord::note(path, "image", AssetRecord::Verdict::Missing);
        return nullptr;
    }
    Texture2D* t = _textures.at(full);
    if (!t) {
        RefPtr<Image> image(new Image());
        image->release();  // the handle holds the only reference
        if (!image->initWithImageFile(full)) {
            ENGINE_LOGE("TextureCache: cannot load \"%s\"", path.c_str());
            return nullptr;
        }
        t = addImage(image.get(), full);
    }
    // Only successes are remembered, so a missing or broken file is tried again on the next call.
    // A stale entry was erased above, which matters because emplace does not overwrite.
    if (t) _resolved.emplace(path, full);
    return t;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (Texture2D* t = _textures.at(key)) return t;
    auto* t = new Texture2D();
    if (!t->initWithImage(image)) {
        t->release();
        return nullptr;
    }
    t->setPath(key);
    insertTexture(key, t);
    // Must come after the insert: this gives up the creating reference, and the returned pointer
    // then lives only as long as something else holds the texture.
    t->release();  // the cache keeps its reference
    return t;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    std::string full = path.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        ENGINE_LOGE("TextureCache: \"%s\" not found", path.c_str());
        AssetRecord::note(path, "image", AssetRecord::Verdict::Missing);
        // Posted rather than called here, as in the cached case below, so a callback does not run
        // before this function has returned.
        if (callback) EngineThread::post([callback] { callback(nullptr); });
        return;
    }
    if (Texture2D* t = _textures.at(full)) {
        RefPtr<Texture2D> hold(t);
        // The captured handle keeps the texture alive until the callback has run, even if it is
        // removed from the cache before then.
        if (callback) EngineThread::post([callback, hold] { callback(hold.get()); });
        return;
    }
    if (!_worker) {
        _worker = std::make_unique<Worker>();
        _worker->start(_alive);
    }
    {
        std::lock_guard<std::mutex> lock(_worker->mutex);
        auto& list = _worker->waiting[full];
        // An empty list means no decode is pending for this path. The callback is stored even when
        // it is null, so the list stops being empty and a second request does not queue the path
        // again.
        bool first = list.empty();
        list.push_back(callback);
        if (first) _worker->queue.push_back(full);
    }
    _worker->wake.notify_one();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (Texture2D* t = _textures.at(key)) return t;
    if (_resolvedGeneration == FileUtils::getInstance()->getSearchGeneration()) {
        const auto known = _resolved.find(key);
        if (known != _resolved.end()) {
            // A remembered name may outlive its texture, since removals leave the table alone;
            // this const lookup then falls through to a fresh resolve.
            if (Texture2D* t = _textures.at(known->second)) return t;
        }
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    return full.empty() ? nullptr : _textures.at(full);
}

void TextureCache::insertTexture(const std::string& key, Texture2D* texture) {
    // An entry about to be replaced is subtracted first, while its texture can still be measured;
    // eraseTexture keeps the same order.
    if (Texture2D* replaced = _textures.at(key)) _totalBytes -= bytesOf(replaced);
    _textures.insert(key, texture);
    _totalBytes += bytesOf(texture);
}

bool TextureCache::eraseTexture(const std::string& key) {
    Texture2D* texture = _textures.at(key);
    if (!texture) return false;
    _totalBytes -= bytesOf(texture);
    _textures.erase(key);
    return true;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (const std::string& key : _textures.keys()) {
        // The whole map is searched because one texture may be stored under several keys.
        if (_textures.at(key) == texture) eraseTexture(key);
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (eraseTexture(key)) return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (!full.empty()) eraseTexture(full);
}

void TextureCache::removeUnusedTextures() {
    for (const std::string& key : _textures.keys()) {
        Texture2D* t = _textures.at(key);
        // A count of 1 is the cache's own reference. A texture waiting in a posted callback has a
        // higher count and stays.
        if (t && t->getReferenceCount() == 1) eraseTexture(key);
    }
}

void TextureCache::removeAllTextures() {
    _textures.clear();
    // The map is emptied in one go without eraseTexture, so the total has to be reset here.
    _totalBytes = 0;
    _resolved.clear();
}

}  // namespace engine
