/*
 * Plays music and sound effects through SDL2_mixer. A sound's resolved path is looked up in a
 * cache of decoded data, loaded on first use, and then handed to the single music stream or to a
 * free mixer channel. A table indexed by channel number remembers which effect id, gain and data
 * each channel was last given, and id-based calls search it to find their channel. Opening must
 * succeed before anything else is called; closing unwinds only the layers that were opened, so it
 * also cleans up after a failed open.
 */
#include "engine/audio/AudioBackendMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AssetRecord.h"

namespace engine {
namespace {

constexpr const char* kTag = "audio";
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 256;

// Clamps first because callers pass a product of volume and gain, and the gain is not limited
// here. With MIX_MAX_VOLUME at 128, 0.5 becomes 64 and anything above 1 stays at 128.
int mixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class AudioBackendMixer final : public AudioBackend {
public:
    ~AudioBackendMixer() override { shutdown(); }

    bool open(std::string& why) {
        // The mixer is global to the process, so a second instance is refused. Returning before
        // any flag is set means this instance's shutdown leaves the open one alone.
        if (s_open) {
            why = "the mixer is already in use";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
            // _sdlAudio is still false here, so shutdown() would skip this cleanup; it is called
            // directly instead.
            quitSdl();
            return false;
        }
        _sdlAudio = true;
        // Mix_Init returns a mask of the formats that are ready, so success is judged by the MP3
        // bit and not by a zero result.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
            why = std::string("no MP3 decoder: ") + Mix_GetError();
            shutdown();
            return false;
        }
        _mixInit = true;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            why = Mix_GetError();
            shutdown();
            return false;
        }
        _deviceOpen = true;
        s_open = true;
        // Sized by what the mixer really allocated, so that an index into _voices is always a
        // valid channel number.
        _voices.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)));
        ENGINE_LOG(Info, kTag, "mixer open on the \"%s\" driver", SDL_GetCurrentAudioDriver());
        return true;
    }

    AudioBackendKind kind() const override { return AudioBackendKind::Mixer; }

    void preloadMusic(const std::string& name, const std::string& fullPath) override { musicFor(name, fullPath); }

    bool playMusic(const std::string& name, const std::string& fullPath, bool loop) override {
        // The old music stops before the new one is looked up, so a failed load or start leaves
        // silence and a null _current.
        Mix_HaltMusic();
        _current = nullptr;
        Mix_Music* music = musicFor(name, fullPath);
        if (!music) return false;
        Mix_VolumeMusic(mixerVolume(_musicVolume));
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
            ENGINE_LOG(Warn, kTag, "cannot play music %s: %s", name.c_str(), Mix_GetError());
            return false;
        }
        _current = music;
        return true;
    }

    void stopMusic(bool releaseData) override {
        Mix_HaltMusic();
        // Without releaseData the pointer stays in _current, so a later call with releaseData can
        // still free that music. The cache is keyed by path, hence the search by value.
        if (releaseData && _current) {
            for (auto it = _musics.begin(); it != _musics.end(); ++it) {
                if (it->second == _current) {
                    Mix_FreeMusic(it->second);
                    _musics.erase(it);
                    break;
                }
            }
            _current = nullptr;
        }
    }

    void pauseMusic() override {
        if (Mix_PlayingMusic()) Mix_PauseMusic();
    }
    void resumeMusic() override {
        if (Mix_PausedMusic()) Mix_ResumeMusic();
    }
    // Mix_PlayingMusic also reports a paused music as playing, so the pause state needs its own
    // test.
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

    void setMusicVolume(float volume) override {
        _musicVolume = volume;
        Mix_VolumeMusic(mixerVolume(volume));
    }

    void preloadEffect(const std::string& name, const std::string& fullPath) override { chunkFor(name, fullPath); }

    bool playEffect(unsigned id, const std::string& name, const std::string& fullPath, bool loop, float pitch,
                    float pan, float gain) override {
        Mix_Chunk* chunk = chunkFor(name, fullPath);
        if (!chunk) return false;
        int channel = freeChannel();
        if (channel < 0) {
            ENGINE_LOG(Warn, kTag, "no free channel for %s", name.c_str());
            return false;
        }
        // The reference is taken only after freeChannel(), which may resize _voices and would
        // leave an earlier reference dangling.
        Voice& voice = _voices[static_cast<size_t>(channel)];
        voice = Voice{id, gain, chunk};
        // Volume and panning go on before the sound starts, so its first samples are right.
        Mix_Volume(channel, mixerVolume(_effectsVolume * gain));
        float p = std::clamp(pan, -1.0f, 1.0f);
        // Only the side away from the pan is turned down. A pan of 0.5 gives left 128 (127.5
        // rounded) and right 255; a pan of -1 gives left 255 and right 0.
        auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
        auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
        Mix_SetPanning(channel, left, right);  // 255/255 removes the panning of an earlier sound
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            ENGINE_LOG(Warn, kTag, "cannot play %s: %s", name.c_str(), Mix_GetError());
            voice = Voice{};
            return false;
        }
        (void)pitch;
        return true;
    }

    void stopEffect(unsigned id) override {
        int channel = channelOf(id);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        _voices[static_cast<size_t>(channel)] = Voice{};
    }

    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        std::fill(_voices.begin(), _voices.end(), Voice{});
    }

    void setEffectsVolume(float volume) override {
        _effectsVolume = volume;
        for (size_t c = 0; c < _voices.size(); ++c) {
            // Each voice's own gain is applied again, so the balance between effects survives:
            // volume 0.5 with gain 0.5 gives 32 out of 128. Id 0 marks an unused voice.
            if (_voices[c].id) Mix_Volume(static_cast<int>(c), mixerVolume(volume * _voices[c].gain));
        }
    }

    void unloadEffect(const std::string& name, const std::string& fullPath) override {
        auto it = _chunks.find(fullPath);
        if (it == _chunks.end()) return;
        for (size_t c = 0; c < _voices.size(); ++c) {
            // Voices whose sound has already finished match too, so no entry keeps a pointer to
            // the chunk about to be freed.
            if (_voices[c].chunk == it->second) {
                Mix_HaltChannel(static_cast<int>(c));
                _voices[c] = Voice{};
            }
        }
        Mix_FreeChunk(it->second);  // halts any channel still on it
        _chunks.erase(it);
    }

    bool isEffectActive(unsigned id) const override { return channelOf(id) >= 0; }

private:
    struct Voice {
        unsigned id = 0;
        float gain = 1.0f;
        Mix_Chunk* chunk = nullptr;
    };

    // Returns the cached music for a path, loading it on first use. The cache owns the pointer,
    // and callers must not free it. Failures are not cached, so a file that cannot be loaded is
    // tried, logged and noted again on the next request.
    Mix_Music* musicFor(const std::string& name, const std::string& fullPath) {
        if (fullPath.empty()) return nullptr;
        auto it = _musics.find(fullPath);
        if (it != _musics.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(fullPath.c_str());
        if (!music) {
            ENGINE_LOG(Warn, kTag, "cannot load music %s: %s", name.c_str(), Mix_GetError());
            AssetRecord::note(name, "sound", AssetRecord::Verdict::Unreadable);
            return nullptr;
        }
        _musics.emplace(fullPath, music);
        return music;
    }

    // Works like musicFor(), but for effects. Several channels may share one chunk, which stays
    // loaded until unloadEffect() or shutdown().
    Mix_Chunk* chunkFor(const std::string& name, const std::string& fullPath) {
        if (fullPath.empty()) return nullptr;
        auto it = _chunks.find(fullPath);
        if (it != _chunks.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) {
            ENGINE_LOG(Warn, kTag, "cannot load effect %s: %s", name.c_str(), Mix_GetError());
            AssetRecord::note(name, "sound", AssetRecord::Verdict::Unreadable);
            return nullptr;
        }
        _chunks.emplace(fullPath, chunk);
        return chunk;
    }

    // A channel that has finished keeps its old id in _voices; it only counts while SDL still
    // plays it, and a new sound on the channel replaces the id, so a stale id stops nothing.
    int channelOf(unsigned id) const {
        // Unused voices hold id 0, so without this test a search for 0 would match one of them.
        if (id == 0) return -1;
        for (size_t c = 0; c < _voices.size(); ++c) {
            if (_voices[c].id == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
        }
        return -1;
    }

    // Reuses the lowest channel that is not playing. Paused channels still count as playing, so a
    // paused effect is not overwritten.
    int freeChannel() {
        for (size_t c = 0; c < _voices.size(); ++c) {
            if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
        }
        if (_voices.size() >= kMaxChannels) return -1;
        int before = static_cast<int>(_voices.size());
        // Doubles the channels up to the limit: 16, 32, 64, 128, 256. The first new channel has
        // the old count as its index; if the mixer granted no more, the result is -1.
        _voices.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(before * 2, kMaxChannels))));
        return static_cast<int>(_voices.size()) > before ? before : -1;
    }

    // Undoes open() in reverse order, each step guarded by its flag, so a second call does
    // nothing. Sounds are halted and their data freed while the device is still open, because the
    // mixer must not be closed under loaded chunks and music.
    void shutdown() {
        if (_deviceOpen) {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
            for (auto& [path, music] : _musics) Mix_FreeMusic(music);
            _chunks.clear();
            _musics.clear();
            Mix_CloseAudio();
            _deviceOpen = false;
            s_open = false;
        }
        if (_mixInit) Mix_Quit();
        _mixInit = false;
        if (_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Must follow SDL_QuitSubSystem, since quitSdl() checks whether any subsystem is still
        // initialised and audio would otherwise count.
        if (_sdlAudio) quitSdl();
        _sdlAudio = false;
    }

    // SDL keeps process state (hints, the driver list) until SDL_Quit; when nothing else of
    // SDL is in use, let it go.
    static void quitSdl() {
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }

    // Shared by all instances; only the one that opened the device clears it, because shutdown()
    // resets it under _deviceOpen.
    static inline bool s_open = false;
    bool _sdlAudio = false;
    bool _mixInit = false;
    bool _deviceOpen = false;
    std::map<std::string, Mix_Music*> _musics;
    std::map<std::string, Mix_Chunk*> _chunks;
    Mix_Music* _current = nullptr;
    std::vector<Voice> _voices;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace

// Returns null on failure with the reason in why; on success why is left untouched.
std::unique_ptr<AudioBackend> createAudioBackendMixer(std::string& why) {
    auto backend = std::make_unique<AudioBackendMixer>();
    if (!backend->open(why)) return nullptr;
    return backend;
}

}  // namespace engine
