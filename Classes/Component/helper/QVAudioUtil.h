#pragma once
#include <string>
#include <vector>

namespace engine {
class SimpleAudioEngine;
}

// Keys of the persisted sound settings in the user-default store.
extern const char* const KEY_ALL_AUDIO;
extern const char* const KEY_VOICE_AUDIO;
extern const char* const KEY_BG_MUSIC;
extern const char* const KEY_EFFECT_MUSIC;
extern const char* const KEY_BG_VOLUME;
extern const char* const KEY_EFFECT_VOLUME;

// The game's audio manager over the engine's simple audio engine: four persisted switches, two
// persisted volumes, the background music last asked for (restarted when sound comes back on) and
// a model voice that refuses overlapping requests for a while. Engine thread only.
class QVAudioUtil {
public:
    // Id given by the effect plays when nothing was played because sound is off.
    static constexpr unsigned int kNoSound = 0xFFFFFFFFu;

    // Made on first use, reading the stored settings; lives for the whole run.
    static QVAudioUtil* getInstance();
    // Drops the instance (and its voice timer); the next getInstance() reads the store again.
    static void destroyInstance();

    virtual ~QVAudioUtil();

    // --- settings ---------------------------------------------------------------------
    void loadAudioConfig();
    void saveAudioConfig();
    bool getAudioState() const;  // all-audio and voice switches both on
    bool getBgMusicState() const;
    bool getEffectState() const;
    float getBgVolume() const;

    // --- music ------------------------------------------------------------------------
    void preloadBackgroundMusic(const char* path);
    // Remembers the path; plays it when sound and music are on and it is not already the music.
    void playBackGroundMusic(const std::string& path, bool loop);
    void stopBackGroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void closeBgMusic();
    // Music switch on, at the stored volume; plays the remembered music, looping.
    void openBgMusic();
    // Clamped to 0 .. 1; ignored while the music switch is off. Saved with the next save.
    void setBgMusicVolume(float volume);

    // --- effects ----------------------------------------------------------------------
    void preloadEffect(const char* path);
    // The sound id, or kNoSound when all-audio or effects are off.
    unsigned int playEffect(const char* path, bool loop = false);
    unsigned int playEffectWithStop(const char* path, bool loop, unsigned int soundId);
    void stopEffectBySoundId(unsigned int soundId);
    void stopEffectByPath(const std::string& path);
    void stopAllEffect();
    // One of the paths, chosen with rand(), played once; an empty list plays nothing.
    void playRandomEffect(const std::vector<std::string>& paths);
    void closeAllEffect();
    // Effects switch on, at the stored volume.
    void openAllEffect();
    void setEffectMusicVolume(float volume);

    // --- model voice ------------------------------------------------------------------
    // Plays the voice unless one is still blocking; blocks new ones for the given seconds.
    void playModelEffect(const std::string& path, float seconds);
    void clearModelEffectResource();
    // Counts calls; from the 240th on every call unblocks the model voice.
    void update(float dt);

    // --- global switches --------------------------------------------------------------
    void switchAllAudio();
    void switchAllAudioByVoice();
    void closeAllAudio();
    void openAllAudio();
    void exitStopAndSaveConfig();

private:
    QVAudioUtil();
    engine::SimpleAudioEngine* audio() const;

    float _frameCount = 0.f;
    std::string _modelEffectPath;
    bool _allAudio = true;
    bool _voiceAudio = true;
    bool _bgMusic = true;
    bool _effectMusic = true;
    std::string _bgMusicPath;
    float _bgVolume = 1.f;
    float _effectVolume = 1.f;
};
