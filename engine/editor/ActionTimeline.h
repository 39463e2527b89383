#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/SharedHandler.h"

namespace engine {
class Node;
}

namespace engine::editor {

// A named animation: a range of frames of the timeline, both ends included.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// How a key frame moves on to the next one.
enum class Ease {
    LINEAR,
    CONSTANT,  // holds its value until the next key frame
    QUAD_IN,
    QUAD_OUT,
    QUAD_IN_OUT,
    SINE_IN,
    SINE_OUT,
    SINE_IN_OUT,
    BACK_IN,
    BACK_OUT,
    BACK_IN_OUT
};
float applyEase(Ease ease, float t);

enum class TrackProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE, COLOR, TEXTURE };

struct KeyFrame {
    int frame = 0;
    // POSITION and SCALE use x and y; ROTATION and OPACITY x; VISIBLE x != 0; COLOR r, g, b in
    // x, y, z; TEXTURE the text.
    float x = 0.f, y = 0.f, z = 0.f;
    std::string text;
    Ease ease = Ease::LINEAR;
};

// The key frames of one property of one node. The node is found from the timeline's root:
// "" is the root itself, a name is the first node of that name below the root (depth first),
// "a/b" is the first "b" below the first "a".
struct Track {
    std::string node;
    TrackProperty property = TrackProperty::POSITION;
    std::vector<KeyFrame> keys;  // ascending frames
};

// What a layout file's timeline holds; shared by every timeline made from it.
struct TimelineData {
    float frameRate = 60.f;
    int duration = 0;  // the last frame
    std::vector<AnimationInfo> animations;
    std::vector<Track> tracks;
};

// Finds the node a track names (see Track). Null when there is none.
Node* findTrackNode(Node* root, const std::string& path);

// The timeline of a layout, run as an action on the layout's root (root->runAction); it never
// ends on its own. Frames advance with time at the frame rate while it plays. A track changes
// its node from its first key frame on (before it the node is left alone) and holds the last
// value after its last key frame.
//
// The last-frame callback runs when the playing range reaches its last frame: once for a
// one-shot play (which then stops, showing that frame), at every wrap for a loop. It stays
// alive through its own call, so it may clear or replace itself and play again. Playing a name the
// timeline lacks logs the name and runs the callback at once, so a flow that waits for the end
// of a missing animation goes on; a missing name played again from inside such a call runs
// the callback on the next step instead of recursing.
class ActionTimeline : public Action {
public:
    using Callback = std::function<void()>;

    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // --- playing ------------------------------------------------------------------------
    void play(const std::string& animationName, bool loop);
    // From the frame to the timeline's last frame.
    void gotoFrameAndPlay(int startIndex);
    void gotoFrameAndPlay(int startIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    // Shows the frame and stops there; resume() plays on from it to the end of the range of
    // the last play, or to the end of the timeline when the frame lies outside that range.
    void gotoFrameAndPause(int frameIndex);
    void pause();
    void resume();
    bool isPlaying() const { return _playing; }
    bool isLooping() const { return _loop; }
    // Shows the frame without changing whether it plays.
    void setCurrentFrame(int frameIndex);
    int getCurrentFrame() const;
    int getStartFrame() const { return _start; }
    int getEndFrame() const { return _end; }
    int getDuration() const { return _data->duration; }
    float getFrameRate() const { return _data->frameRate; }
    void setTimeSpeed(float speed) { _timeSpeed = speed; }
    float getTimeSpeed() const { return _timeSpeed; }

    bool IsAnimationInfoExists(const std::string& name) const { return getAnimationInfo(name) != nullptr; }
    const AnimationInfo* getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return _data->animations; }

    void setLastFrameCallFunc(Callback callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    bool hasLastFrameCallFunc() const { return static_cast<bool>(_lastFrameCallback); }

    // --- action -------------------------------------------------------------------------
    ActionTimeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    const TimelineData& getData() const { return *_data; }

private:
    struct Bound {
        const Track* track;
        RefPtr<Node> node;
        int lastKey = -2;  // the key index last applied (for textures)
    };
    void applyFrame(double frame);
    void applyTrack(Bound& bound, double frame);
    void fireLastFrame();
    void fireForMissing();

    std::shared_ptr<const TimelineData> _data;
    std::vector<Bound> _bound;
    bool _playing = false;
    bool _loop = false;
    int _start = 0;
    int _end = 0;
    double _position = 0.0;  // frames, fractional
    bool _positioned = false;  // a play or goto chose a frame to show
    float _timeSpeed = 1.f;
    unsigned _generation = 0;  // bumped by every play and goto
    ui::SharedHandler<> _lastFrameCallback;
    bool _inMissingCallback = false;
    bool _missingPending = false;
};

}  // namespace engine::editor
