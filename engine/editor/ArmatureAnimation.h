#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/ArmatureData.h"

namespace engine {

class Armature;

enum MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

// Plays the movements of an armature. Time runs in key frames at the export's frame rate, scaled
// by the speed. play() blends from the current pose into the movement's first frame over
// durationTo frames, then the movement starts (START) on frame 0; a movement that reaches its
// duration either ends there (COMPLETE) or wraps (LOOP_COMPLETE, once per wrap). Events are
// told after the armature's bones have taken the frame's pose, through a copy of the callback,
// so a callback may replace or clear itself, or play another movement (which drops the events
// still pending from the one it replaced).
class ArmatureAnimation : public Ref {
public:
    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);

    void setAnimationData(AnimationData* data);
    AnimationData* getAnimationData() const { return _data; }

    // durationTo −1 takes the movement's own blend (frames); loop −1 the movement's own loop
    // flag, 0 plays once, above 0 loops. An unknown name is logged and changes nothing.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Jumps to a frame of the current movement (posing the bones at once) and plays or holds.
    void gotoAndPlay(int frameIndex);
    void gotoAndPause(int frameIndex);
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    // Ends the movement where it is, without an event.
    void stop();

    bool isPlaying() const { return _playing && !_paused; }
    bool isPause() const { return _paused; }
    bool isComplete() const { return _complete; }
    const std::string& getCurrentMovementID() const { return _movementID; }
    int getCurrentFrameIndex() const { return static_cast<int>(_time); }
    int getRawDuration() const { return _movement ? _movement->duration : 0; }
    size_t getMovementCount() const { return _data ? _data->getMovementCount() : 0; }

    void setSpeedScale(float scale) { _speedScale = scale < 0.f ? 0.f : scale; }
    float getSpeedScale() const { return _speedScale; }

    void setMovementEventCallFunc(MovementEventCallback callback) { _callback = std::move(callback); }
    const MovementEventCallback& getMovementEventCallFunc() const { return _callback; }

    // Run by the armature every update: advance and pose the bones, then (once the bones are
    // placed) tell the events.
    void update(float dt);
    void dispatchEvents();

    // The pose of a track at a time in frames; keyIndex receives the key frame in force.
    static FrameData evaluate(const MovementBoneData& track, double frame, int* keyIndex);

private:
    friend class Armature;
    void poseBones(float blend);
    void queue(MovementEventType type);
    void begin();

    Armature* _armature = nullptr;  // the owner; cleared when it goes
    RefPtr<AnimationData> _data;
    RefPtr<MovementData> _movement;
    std::string _movementID;

    double _time = 0.0;  // frames into the movement
    double _blendElapsed = 0.0;
    double _blendDuration = 0.0;
    bool _blending = false;
    bool _startPending = false;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    bool _loop = false;
    float _speedScale = 1.f;

    MovementEventCallback _callback;
    struct PendingEvent {
        MovementEventType type;
        std::string movement;
        unsigned generation;
    };
    std::vector<PendingEvent> _events;
    unsigned _generation = 0;
};

}  // namespace engine
