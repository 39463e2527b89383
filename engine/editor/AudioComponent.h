#pragma once
#include <string>

#include "engine/2d/Node.h"

namespace engine::editor {

// An editor audio component: a sound effect carried by a layout node. A widget's click sound is
// the component of a node below it named after it with "_Audio" appended, the component
// bearing that same name. play() goes through engine::SimpleAudioEngine.
class AudioComponent : public Component {
public:
    static constexpr const char* SUFFIX = "_Audio";

    static AudioComponent* create();
    bool init() override { return true; }

    void setFile(const std::string& file) { _file = file; }
    const std::string& getFile() const { return _file; }
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }
    // 0 to 1, passed as the effect's gain.
    void setVolume(float volume);
    float getVolume() const { return _volume; }

    // The effect's id, 0 when nothing plays (no file, or the file does not exist).
    unsigned play();
    // Stops what the last play started (nothing when that has ended).
    void stop();

private:
    std::string _file;
    bool _loop = false;
    float _volume = 1.f;
    unsigned _lastId = 0;
};

}  // namespace engine::editor
