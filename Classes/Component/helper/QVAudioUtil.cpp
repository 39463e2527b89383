/*
 * Plays music and effects through the engine's audio player under switches and volumes kept in the
 * user-default store. One shared object, created on first use, loads these settings before anyone
 * gets it. Requests for music or effects pass through the global switch and the switch of their
 * own kind, and the last music path is remembered so that music can return when sound is switched
 * back on. Operations that flip a switch save all settings at once, while the volume setters leave
 * that to the next save. A model voice additionally blocks further model voices until a scheduler
 * timer or an explicit clear lifts the block.
 */
#include "QVAudioUtil.h"

#include <cstdlib>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

// These texts are the stored format: after renaming one, existing installations no longer find
// their value and fall back to the default, which is on for switches and 1 for volumes.
const char* const KEY_ALL_AUDIO = "AllAudio";
const char* const KEY_VOICE_AUDIO = "VoiceAudio";
const char* const KEY_BG_MUSIC = "BgMusic";
const char* const KEY_EFFECT_MUSIC = "EffectMusic";
const char* const KEY_BG_VOLUME = "BgVolume";
const char* const KEY_EFFECT_VOLUME = "EffectVolume";

namespace {
QVAudioUtil* s_instance = nullptr;
// Together with the object as target, this key identifies the timer, so playModelEffect and the
// destructor must use the same one.
const char* const kModelEffectTimer = "XCTAudio";
const char* const kClickSound = "sound/ui/bt_common.mp3";

// Limits a volume to 0 .. 1: -0.2 becomes 0, 1.3 becomes 1 and 0.4 stays.
float clampVolume(float v) {
    if (v < 0.f) return 0.f;
    if (v >= 1.f) return 1.f;
    return v;
}
}  // namespace

QVAudioUtil* QVAudioUtil::getInstance() {
    if (!s_instance) {
        s_instance = new QVAudioUtil();
        s_instance->loadAudioConfig();
    }
    return s_instance;
}

// The next getInstance() builds a new object from the store, so a volume changed since the last
// saveAudioConfig() is lost, and so is the remembered music path.
void QVAudioUtil::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

QVAudioUtil::QVAudioUtil() = default;

// The timer's callback captures this, so it must not outlive the object.
QVAudioUtil::~QVAudioUtil() { engine::Director::getInstance()->getScheduler()->unschedule(kModelEffectTimer, this); }

engine::SimpleAudioEngine* QVAudioUtil::audio() const { return engine::SimpleAudioEngine::getInstance(); }

// --- settings ---------------------------------------------------------------------------

void QVAudioUtil::loadAudioConfig() {
    auto* store = engine::UserDefault::getInstance();
    _allAudio = store->getBoolForKey(KEY_ALL_AUDIO, true);
    _voiceAudio = store->getBoolForKey(KEY_VOICE_AUDIO, true);
    _bgMusic = store->getBoolForKey(KEY_BG_MUSIC, true);
    _effectMusic = store->getBoolForKey(KEY_EFFECT_MUSIC, true);
    _bgVolume = store->getFloatForKey(KEY_BG_VOLUME, 1.f);
    _effectVolume = store->getFloatForKey(KEY_EFFECT_VOLUME, 1.f);
    // A kind switched off starts at engine volume 0, while the member keeps the stored volume for
    // openBgMusic or openAllEffect to restore.
    audio()->setBackgroundMusicVolume(_bgMusic ? _bgVolume : 0.f);
    audio()->setEffectsVolume(_effectMusic ? _effectVolume : 0.f);
}

void QVAudioUtil::saveAudioConfig() {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(KEY_ALL_AUDIO, _allAudio);
    store->setBoolForKey(KEY_VOICE_AUDIO, _voiceAudio);
    store->setBoolForKey(KEY_BG_MUSIC, _bgMusic);
    store->setBoolForKey(KEY_EFFECT_MUSIC, _effectMusic);
    store->setFloatForKey(KEY_BG_VOLUME, _bgVolume);
    store->setFloatForKey(KEY_EFFECT_VOLUME, _effectVolume);
    store->flush();
}

// Both switches must be on; the play methods themselves consult _allAudio but not _voiceAudio.
bool QVAudioUtil::getAudioState() const { return _allAudio && _voiceAudio; }
bool QVAudioUtil::getBgMusicState() const { return _bgMusic; }
bool QVAudioUtil::getEffectState() const { return _effectMusic; }
float QVAudioUtil::getBgVolume() const { return _bgVolume; }

// --- music ------------------------------------------------------------------------------

void QVAudioUtil::preloadBackgroundMusic(const char* path) { audio()->preloadBackgroundMusic(path); }

// The path is stored before the switches are checked, so a request made while muted decides what
// openBgMusic or switchAllAudio starts later. The loop flag is not stored: those restarts always
// loop. An empty path stops the music.
void QVAudioUtil::playBackGroundMusic(const std::string& path, bool loop) {
    bool changed = false;
    if (path != _bgMusicPath) {
        _bgMusicPath = path;
        changed = true;
    }
    if (!_allAudio || !_bgMusic) return;  // remembered for when sound comes back
    if (_bgMusicPath.empty()) {
        audio()->stopBackgroundMusic();
        return;
    }
    if (!changed) return;  // the current music goes on
    audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(_bgMusicPath.c_str(), loop);
}

void QVAudioUtil::stopBackGroundMusic() { audio()->stopBackgroundMusic(); }

void QVAudioUtil::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void QVAudioUtil::resumeBackgroundMusic() {
    if (_allAudio && _bgMusic) audio()->resumeBackgroundMusic();
}

// Keeps _bgMusicPath, which openBgMusic needs to start the same music again.
void QVAudioUtil::closeBgMusic() {
    audio()->stopBackgroundMusic();
    _bgMusic = false;
    saveAudioConfig();
}

void QVAudioUtil::openBgMusic() {
    _bgMusic = true;
    saveAudioConfig();
    // A switch stored off left the engine at volume 0: come back at the stored volume.
    audio()->setBackgroundMusicVolume(_bgVolume);
    if (!_bgMusicPath.empty()) audio()->playBackgroundMusic(_bgMusicPath.c_str(), true);
}

// Ignored while music is off, so the volume stored for its return stays unchanged.
void QVAudioUtil::setBgMusicVolume(float volume) {
    if (!_bgMusic) return;
    _bgVolume = clampVolume(volume);
    audio()->setBackgroundMusicVolume(_bgVolume);
}

// --- effects ----------------------------------------------------------------------------

void QVAudioUtil::preloadEffect(const char* path) { audio()->preloadEffect(path); }

unsigned int QVAudioUtil::playEffect(const char* path, bool loop) {
    if (!_allAudio || !_effectMusic) return kNoSound;
    return audio()->playEffect(path, loop, 1.f, 0.f, 1.f);
}

// Stops the old sound before starting the new one, so a caller that passes back the last returned
// id has one such sound at a time.
unsigned int QVAudioUtil::playEffectWithStop(const char* path, bool loop, unsigned int soundId) {
    if (!_allAudio || !_effectMusic) return kNoSound;
    audio()->stopEffect(soundId);
    return playEffect(path, loop);
}

void QVAudioUtil::stopEffectBySoundId(unsigned int soundId) { audio()->stopEffect(soundId); }

void QVAudioUtil::stopEffectByPath(const std::string&) {}

void QVAudioUtil::stopAllEffect() { audio()->stopAllEffects(); }

void QVAudioUtil::playRandomEffect(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // The remainder keeps the index inside the list: a random value of 17 with 5 paths gives 2.
    // The empty list has returned already, since it would mean a division by zero.
    int index = static_cast<int>(static_cast<size_t>(std::rand()) % paths.size());
    ENGINE_LOGD("================>index:%d", index);
    playEffect(paths[static_cast<size_t>(index)].c_str(), false);
}

void QVAudioUtil::closeAllEffect() {
    audio()->stopAllEffects();
    _effectMusic = false;
    saveAudioConfig();
}

void QVAudioUtil::openAllEffect() {
    _effectMusic = true;
    saveAudioConfig();
    audio()->setEffectsVolume(_effectVolume);
}

void QVAudioUtil::setEffectMusicVolume(float volume) {
    if (!_effectMusic) return;
    _effectVolume = clampVolume(volume);
    audio()->setEffectsVolume(_effectVolume);
}

// --- model voice ------------------------------------------------------------------------

void QVAudioUtil::playModelEffect(const std::string& path, float seconds) {
    if (!_modelEffectPath.empty()) {
        ENGINE_LOGD("model effect is playing.");
        return;
    }
    _modelEffectPath = path;
    playEffect(path.c_str(), false);  // may be silent; the block holds all the same
    auto* director = engine::Director::getInstance();
    // Interval 0 and repeat 0 with a delay make the callback run once, after the given seconds.
    // The block therefore lasts for the time the caller states, not for the sound's real length.
    director->getScheduler()->schedule([this](float) { _modelEffectPath.clear(); }, this, 0.f, 0, seconds,
                                       director->isPaused(), kModelEffectTimer);
}

void QVAudioUtil::clearModelEffectResource() { _modelEffectPath.clear(); }

void QVAudioUtil::update(float) {
    _frameCount += 1.f;
    if (_frameCount >= 240.f) _modelEffectPath.clear();
}

// --- global switches --------------------------------------------------------------------

void QVAudioUtil::switchAllAudio() {
    playEffect(kClickSound, false);  // heard only when switching off
    // The individual music and effect switches keep their values; only the global one flips.
    _allAudio = !_allAudio;
    if (_allAudio) {
        // Nothing to restart when no music was ever asked for.
        if (!_bgMusicPath.empty()) audio()->playBackgroundMusic(_bgMusicPath.c_str(), true);
    } else {
        audio()->stopBackgroundMusic();
        audio()->stopAllEffects();
    }
    saveAudioConfig();
}

// Mutes through the engine volumes instead of stopping, so the music runs on silently. The volume
// members stay untouched and are saved as they were.
void QVAudioUtil::switchAllAudioByVoice() {
    _voiceAudio = !_voiceAudio;
    if (_voiceAudio) {
        audio()->setBackgroundMusicVolume(_bgVolume);
        audio()->setEffectsVolume(1.f);
    } else {
        audio()->setBackgroundMusicVolume(0.f);
        audio()->setEffectsVolume(0.f);
    }
    saveAudioConfig();
}

void QVAudioUtil::closeAllAudio() {
    closeBgMusic();
    closeAllEffect();
    // Comes after both close calls, which have already saved, so another save is needed to store
    // this switch.
    _allAudio = false;
    saveAudioConfig();
}

void QVAudioUtil::openAllAudio() {
    _allAudio = true;
    openBgMusic();
    openAllEffect();
    saveAudioConfig();
}

// Stops the sound without touching a switch, so the next start loads the user's settings as they
// were, including volumes not yet saved.
void QVAudioUtil::exitStopAndSaveConfig() {
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
    saveAudioConfig();
}
