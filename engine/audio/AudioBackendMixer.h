#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The SDL2_mixer backend (MP3 through mpg123) on the default audio device, or on the device
// SDL_AUDIODRIVER names. Null, with the reason in `why`, when no device opens. One at a time.
// SDL_mixer cannot change the pitch of a channel: effects play at their own pitch.
std::unique_ptr<AudioBackend> createAudioBackendMixer(std::string& why);

}  // namespace engine
