/*
 * Plays one effect through SimpleAudioEngine and remembers the latest id, so stop() reaches only
 * the last play.
 */
#include "engine/editor/AudioComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SimpleAudioEngine.h"

namespace engine::editor {

AudioComponent* AudioComponent::create() { return createObject<AudioComponent>(); }

void AudioComponent::setVolume(float volume) {
    // A NaN would pass through std::clamp, as its comparisons are all false.
    if (std::isnan(volume)) return;
    _volume = std::clamp(volume, 0.f, 1.f);
}

unsigned AudioComponent::play() {
    if (_file.empty()) return 0;
    _lastId = SimpleAudioEngine::getInstance()->playEffect(_file.c_str(), _loop, 1.f, 0.f, _volume);
    return _lastId;
}

void AudioComponent::stop() {
    if (_lastId) SimpleAudioEngine::getInstance()->stopEffect(_lastId);
    _lastId = 0;
}

}  // namespace engine::editor
