#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class Image;

// Textures by key (the resolved full path for files). Asynchronous loads decode on a worker
// thread and finish on the engine thread (EngineThread::post): every request gets its
// callback, with null when the file is missing or cannot be decoded.
class TextureCache : public Ref {
public:
    static TextureCache* getInstance();
    // Drops the process-wide cache and stops its worker; for context teardown.
    static void destroyInstance();

    // Null (and a log line) for a missing or undecodable file.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    // Uploads the image under the key; an existing texture of that key is returned instead.
    Texture2D* addImage(Image* image, const std::string& key);

    // The key as given, a name resolved before (without the disk), or the full path it resolves to.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // What the cached textures take in GL memory (their pixels, without mipmaps); kept as the
    // textures come and go, so it can be asked every frame.
    size_t getTotalBytes() const { return _totalBytes; }

    ~TextureCache() override;

private:
    TextureCache();
    std::string keyFor(const std::string& path) const;
    // Every entry comes and goes through these two, which keep the byte total.
    void insertTexture(const std::string& key, Texture2D* texture);
    bool eraseTexture(const std::string& key);

    struct Worker;
    Map<std::string, Texture2D*> _textures;
    size_t _totalBytes = 0;
    // Names already resolved to a cached texture's full path, trusted while the file search
    // stays as it was: a frame cycle asking for its pictures again every tick touches no disk.
    std::unordered_map<std::string, std::string> _resolved;
    uint64_t _resolvedGeneration = 0;
    std::unique_ptr<Worker> _worker;
    std::shared_ptr<TextureCache*> _alive;  // lets finished loads tell whether the cache is gone
};

}  // namespace engine
