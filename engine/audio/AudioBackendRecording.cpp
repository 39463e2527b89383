/*
 * Answers audio requests with bookkeeping alone. A request goes through record() into a bounded
 * log first, and then changes a small model: one music track with a state, a map of effects keyed
 * by id, and sets of full paths that count as loaded. Because logging comes first, a request that
 * has no effect still shows up in the log. Time plays no part, so the model changes only when a
 * method is called.
 */
#include "engine/audio/AudioBackendRecording.h"

namespace engine {

const char* audioCallKindName(AudioCallKind kind) {
    switch (kind) {
        case AudioCallKind::PreloadMusic: return "PreloadMusic";
        case AudioCallKind::PlayMusic: return "PlayMusic";
        case AudioCallKind::StopMusic: return "StopMusic";
        case AudioCallKind::PauseMusic: return "PauseMusic";
        case AudioCallKind::ResumeMusic: return "ResumeMusic";
        case AudioCallKind::SetMusicVolume: return "SetMusicVolume";
        case AudioCallKind::PreloadEffect: return "PreloadEffect";
        case AudioCallKind::PlayEffect: return "PlayEffect";
        case AudioCallKind::StopEffect: return "StopEffect";
        case AudioCallKind::PauseAllEffects: return "PauseAllEffects";
        case AudioCallKind::ResumeAllEffects: return "ResumeAllEffects";
        case AudioCallKind::StopAllEffects: return "StopAllEffects";
        case AudioCallKind::SetEffectsVolume: return "SetEffectsVolume";
        case AudioCallKind::UnloadEffect: return "UnloadEffect";
    }
    // Reached only by a value that is none of the enumerators. There is no default case, so a
    // compiler can warn when a new kind is not named here.
    return "?";
}

// Makes room before adding, so the log never exceeds kMaxCalls: call 10001 leaves 10000 entries
// and _dropped at 1. Callers fill in the remaining fields through the returned reference, which
// must be used before that entry is dropped or cleared.
AudioCall& AudioBackendRecording::record(AudioCallKind kind, const std::string& name, const std::string& fullPath) {
    if (_calls.size() >= kMaxCalls) {
        _calls.pop_front();
        ++_dropped;
    }
    _calls.push_back(AudioCall{kind, name, fullPath});
    return _calls.back();
}

void AudioBackendRecording::clearCalls() {
    _calls.clear();
    _dropped = 0;
}

void AudioBackendRecording::preloadMusic(const std::string& name, const std::string& fullPath) {
    record(AudioCallKind::PreloadMusic, name, fullPath);
    if (!fullPath.empty()) _preloadedMusic.insert(fullPath);
}

bool AudioBackendRecording::playMusic(const std::string& name, const std::string& fullPath, bool loop) {
    // The log keeps the loop flag that was asked for, even when the file is missing and _musicLoop
    // ends up false.
    record(AudioCallKind::PlayMusic, name, fullPath).loop = loop;
    // One music at a time: whatever played before stops first.
    _musicState = MusicState::Stopped;
    _musicPath.clear();
    _musicFullPath.clear();
    _musicLoop = false;
    if (fullPath.empty()) return false;
    _musicPath = name;
    _musicFullPath = fullPath;
    _musicLoop = loop;
    _musicState = MusicState::Playing;
    _preloadedMusic.insert(fullPath);
    return true;
}

void AudioBackendRecording::stopMusic(bool releaseData) {
    record(AudioCallKind::StopMusic).loop = releaseData;
    _musicState = MusicState::Stopped;
    // The full path outlives a stop, so stopMusic(false) followed by stopMusic(true) still
    // releases the data. With no music so far the path is empty and nothing is erased.
    if (releaseData) _preloadedMusic.erase(_musicFullPath);
}

void AudioBackendRecording::pauseMusic() {
    record(AudioCallKind::PauseMusic);
    // Only playing music can pause; without the test a stopped track would become resumable.
    if (_musicState == MusicState::Playing) _musicState = MusicState::Paused;
}

void AudioBackendRecording::resumeMusic() {
    record(AudioCallKind::ResumeMusic);
    if (_musicState == MusicState::Paused) _musicState = MusicState::Playing;
}

void AudioBackendRecording::setMusicVolume(float volume) {
    record(AudioCallKind::SetMusicVolume).volume = volume;
    _musicVolume = volume;
}

void AudioBackendRecording::preloadEffect(const std::string& name, const std::string& fullPath) {
    record(AudioCallKind::PreloadEffect, name, fullPath);
    if (!fullPath.empty()) _preloadedEffects.insert(fullPath);
}

bool AudioBackendRecording::playEffect(unsigned id, const std::string& name, const std::string& fullPath, bool loop,
                                       float pitch, float pan, float gain) {
    AudioCall& call = record(AudioCallKind::PlayEffect, name, fullPath);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.volume = gain;
    if (fullPath.empty()) return false;
    call.id = id;
    _preloadedEffects.insert(fullPath);
    // An id already in the map is overwritten, and the new effect starts unpaused even if
    // pauseAllEffects() came just before.
    _effects[id] = RecordedEffect{name, fullPath, loop, pitch, pan, gain, false};
    return true;
}

void AudioBackendRecording::stopEffect(unsigned id) {
    record(AudioCallKind::StopEffect).id = id;
    // Erasing an unknown id does nothing, but the request is in the log all the same.
    _effects.erase(id);
}

void AudioBackendRecording::pauseAllEffects() {
    record(AudioCallKind::PauseAllEffects);
    for (auto& [id, e] : _effects) e.paused = true;
}

void AudioBackendRecording::resumeAllEffects() {
    record(AudioCallKind::ResumeAllEffects);
    for (auto& [id, e] : _effects) e.paused = false;
}

void AudioBackendRecording::stopAllEffects() {
    record(AudioCallKind::StopAllEffects);
    _effects.clear();
}

void AudioBackendRecording::setEffectsVolume(float volume) {
    record(AudioCallKind::SetEffectsVolume).volume = volume;
    _effectsVolume = volume;
}

void AudioBackendRecording::unloadEffect(const std::string& name, const std::string& fullPath) {
    record(AudioCallKind::UnloadEffect, name, fullPath);
    if (fullPath.empty()) return;
    _preloadedEffects.erase(fullPath);
    // Effects using the file end with it, paused ones included. Matching is by resolved path, so
    // two names for one file count as the same sound.
    std::erase_if(_effects, [&](const auto& entry) { return entry.second.fullPath == fullPath; });
}

}  // namespace engine
