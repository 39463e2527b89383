/*
 * Runs key-framed tracks against a node tree. Starting on a target resolves each track's path to a
 * node, and after that a step turns elapsed time into a fractional frame and writes each bound
 * track's value for it. Plays and gotos set the range and position and raise a generation counter,
 * which the stepping code compares after a callback to see whether the callback took over. A frame
 * chosen before there is a target is remembered and shown at start.
 */
#include "engine/editor/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace engine::editor {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
}  // namespace

// Turns progress between two keys (0 to 1) into the weight of the second key. The BACK curves
// leave that range on purpose: BACK_IN at 0.5 gives about -0.088, so a value first moves away from
// its goal. Code that uses the weight must cope with results outside the two keys' values.
float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::LINEAR: return t;
        // Weight 0 keeps the first key's value for the whole gap; the next value appears once that
        // key itself becomes the current one.
        case Ease::CONSTANT: return 0.f;
        case Ease::QUAD_IN: return t * t;
        case Ease::QUAD_OUT: return t * (2.f - t);
        case Ease::QUAD_IN_OUT: return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
        case Ease::SINE_IN: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::SINE_OUT: return std::sin(t * kPi / 2.f);
        case Ease::SINE_IN_OUT: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::BACK_IN: return t * t * ((kBack + 1.f) * t - kBack);
        case Ease::BACK_OUT: {
            // BACK_IN mirrored: u runs from -1 to 0, so the overshoot comes at the end and t = 1
            // gives exactly 1.
            const float u = t - 1.f;
            return u * u * ((kBack + 1.f) * u + kBack) + 1.f;
        }
        case Ease::BACK_IN_OUT: {
            // Each half takes one unit of u, and the second is shifted to run from -1 to 0. Both
            // give 0.5 where they meet, so the curve has no jump.
            const float s = kBack * 1.525f;
            float u = t * 2.f;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            u -= 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
    }
    return t;
}

// Resolves one path part at a time, each below the node found for the part before. It does not
// backtrack: if the first "a" has no "b" below it, "a/b" yields null even when a later "a" has
// one.
Node* findTrackNode(Node* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty()) return root;
    Node* at = root;
    size_t begin = 0;
    while (begin <= path.size()) {
        const size_t slash = path.find('/', begin);
        const std::string part = path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        // Below the node reached so far, not the node itself.
        Node* found = nullptr;
        for (Node* child : at->getChildren())
            if ((found = child->seekByName(part))) break;
        if (!found) return nullptr;
        at = found;
        if (slash == std::string::npos) break;
        begin = slash + 1;
    }
    return at;
}

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createObject<ActionTimeline>(std::move(data));
}

// Refusing null data here is what lets the other methods use _data unchecked. The range starts as
// the whole timeline, so resume() without an earlier play runs from frame 0 to the end.
bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    if (!data) return false;
    _data = std::move(data);
    _start = 0;
    _end = _data->duration;
    return true;
}

// Shares the data and copies the speed; the range, position, callback and bound nodes are not
// carried over.
ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create(_data);
    if (copy) copy->_timeSpeed = _timeSpeed;
    return copy;
}

// With duplicate names the first entry wins. The pointer leads into the shared data, so it is
// valid only while that data lives.
const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const AnimationInfo& a : _data->animations)
        if (a.name == name) return &a;
    return nullptr;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // A restart must drop the old bindings, or tracks would go on driving the former target's
    // nodes. The new entries point into _data->tracks, which stays put because _data is const and
    // held here.
    _bound.clear();
    for (const Track& track : _data->tracks) {
        Node* node = findTrackNode(target, track.node);
        if (!node) {
            ENGINE_LOGW("timeline: no node \"%s\" under the root", track.node.c_str());
            continue;
        }
        _bound.push_back({&track, node});
    }
    // Shows the frame of a play or goto made before the nodes were bound. If none was made, the
    // nodes keep the look they came with.
    if (_positioned) applyFrame(_position);
}

// --- playing ----------------------------------------------------------------------------------

void ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = getAnimationInfo(animationName);
    if (!info) {
        ENGINE_LOGW("timeline: no animation named \"%s\"", animationName.c_str());
        fireForMissing();
        return;
    }
    gotoFrameAndPlay(info->startIndex, info->endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex) { gotoFrameAndPlay(startIndex, _data->duration, true); }

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop) {
    gotoFrameAndPlay(startIndex, _data->duration, loop);
}

// The end is clamped against the already clamped start, so a reversed range shrinks to one frame:
// with duration 60, a call with 50 and 20 plays 50 to 50.
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    _start = std::clamp(startIndex, 0, _data->duration);
    _end = std::clamp(endIndex, _start, _data->duration);
    _loop = loop;
    _playing = true;
    // Lets a step that is in the middle of its wrap loop notice that a callback replaced the
    // range.
    ++_generation;
    _position = _start;
    _positioned = true;
    applyFrame(_position);
}

// After a play of 10 to 20, pausing at 15 keeps that range and its loop flag. Pausing at 30 makes
// the range 30 to the timeline's end, played once.
void ActionTimeline::gotoFrameAndPause(int frameIndex) {
    _playing = false;
    ++_generation;
    _position = std::clamp(frameIndex, 0, _data->duration);
    // Outside the range of the last play, a resume goes on to the end of the timeline.
    if (_position < _start || _position > _end) {
        _start = static_cast<int>(_position);
        _end = _data->duration;
        _loop = false;
    }
    _positioned = true;
    applyFrame(_position);
}

void ActionTimeline::pause() { _playing = false; }

void ActionTimeline::resume() { _playing = true; }

// Leaves the range and generation alone. A frame past the range's end makes the next playing step
// finish or wrap.
void ActionTimeline::setCurrentFrame(int frameIndex) {
    _position = std::clamp(frameIndex, 0, _data->duration);
    _positioned = true;
    applyFrame(_position);
}

int ActionTimeline::getCurrentFrame() const { return static_cast<int>(std::floor(_position)); }

void ActionTimeline::fireLastFrame() {
    if (!_lastFrameCallback) return;
    // The callback may drop the last outside reference to this timeline, so one is held until it
    // returns.
    RefPtr<ActionTimeline> keep(this);
    _lastFrameCallback();
}

// A callback that plays the same missing name each time would recurse without end; the flag turns
// the nested call into a request that step() serves. The reference is needed because
// _inMissingCallback is written after the callback returns.
void ActionTimeline::fireForMissing() {
    if (_inMissingCallback) {
        _missingPending = true;
        return;
    }
    RefPtr<ActionTimeline> keep(this);
    _inMissingCallback = true;
    fireLastFrame();
    _inMissingCallback = false;
}

void ActionTimeline::step(float dt) {
    // Comes before the playing check, so a stopped timeline still serves the request. The flag is
    // cleared first because the callback may set it again for the next step.
    if (_missingPending) {
        _missingPending = false;
        fireForMissing();
    }
    if (!_playing || !_target) return;
    RefPtr<ActionTimeline> keep(this);
    // Half a second at 60 frames per second and speed 2 moves on 60 frames.
    _position += static_cast<double>(dt) * _data->frameRate * _timeSpeed;
    // Float frame times summed over a second may fall a hair short of a whole frame.
    constexpr double kFrameEpsilon = 1e-4;
    if (_position + kFrameEpsilon < _end) {
        applyFrame(_position);
        return;
    }
    if (!_loop) {
        // Any overshoot is cut to the end frame, and _playing is cleared before the callback so
        // that a play started inside it is not undone.
        _position = _end;
        _playing = false;
        applyFrame(_position);
        fireLastFrame();
        return;
    }
    const unsigned generation = _generation;
    const double length = _end - _start;
    // A loop over a single frame would subtract nothing and never leave the wrap loop below, so it
    // fires once per step instead.
    if (length <= 0.0) {
        _position = _end;
        applyFrame(_position);
        fireLastFrame();
        return;
    }
    // Fires once per wrap: in a range of 10 to 20, position 43 goes to 33, 23 and 13 with three
    // calls. The max() covers an end reached only within the epsilon, where 19.99995 would
    // otherwise land just before the start.
    while (_position + kFrameEpsilon >= _end) {
        _position = std::max(static_cast<double>(_start), _position - length);
        fireLastFrame();
        // The callback played something else, paused, or moved the frame.
        if (_generation != generation || !_playing) return;
    }
    applyFrame(_position);
}

// --- applying frames ---------------------------------------------------------------------------

void ActionTimeline::applyFrame(double frame) {
    for (Bound& b : _bound) applyTrack(b, frame);
}

namespace {
// A node that is none of these three types is left unchanged. On a button only the normal-state
// picture is replaced.
void applyTexture(Node* node, const std::string& name) {
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        button->loadTextureNormal(name);
    } else if (auto* image = dynamic_cast<ui::ImageView*>(node)) {
        image->loadTexture(name);
    } else if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        sprite->setTexture(name);
    }
}

// Clamps because BACK easing overshoots: fading 0 to 255 with BACK_OUT reaches about 277 halfway,
// which would wrap to 21 as a byte.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

void ActionTimeline::applyTrack(Bound& bound, double frame) {
    const std::vector<KeyFrame>& keys = bound.track->keys;
    // Besides leaving the node alone before its first key, this ensures that a key at or before
    // the frame exists, so the index below cannot drop under zero.
    if (keys.empty() || frame < keys.front().frame) return;
    // The last key at or before the frame.
    size_t i = static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), frame, [](double f, const KeyFrame& k) { return f < k.frame; }) -
        keys.begin() - 1);
    // With keys at 0, 10 and 30, frame 15 picks the key at 10 and the one at 30, so the progress
    // is 0.25 before easing. Among keys on the same frame the last one wins.
    const KeyFrame& a = keys[i];
    // Past the last key both references name the same key, so t stays 0 and the value holds.
    const KeyFrame& b = i + 1 < keys.size() ? keys[i + 1] : a;
    float t = 0.f;
    if (&a != &b && b.frame > a.frame) t = applyEase(a.ease, static_cast<float>((frame - a.frame) / (b.frame - a.frame)));
    auto lerp = [t](float from, float to) { return from + (to - from) * t; };
    Node* node = bound.node.get();
    switch (bound.track->property) {
        case TrackProperty::POSITION: node->setPosition(lerp(a.x, b.x), lerp(a.y, b.y)); break;
        case TrackProperty::SCALE: node->setScale(lerp(a.x, b.x), lerp(a.y, b.y)); break;
        case TrackProperty::ROTATION: node->setRotation(lerp(a.x, b.x)); break;
        case TrackProperty::OPACITY: node->setOpacity(toByte(lerp(a.x, b.x))); break;
        case TrackProperty::COLOR:
            node->setColor(Color3B(toByte(lerp(a.x, b.x)), toByte(lerp(a.y, b.y)), toByte(lerp(a.z, b.z))));
            break;
        // Visibility is not blended: the current key decides until the next is reached.
        case TrackProperty::VISIBLE: node->setVisible(a.x != 0.f); break;
        case TrackProperty::TEXTURE:
            // Pictures change only when another key frame is reached.
            if (bound.lastKey != static_cast<int>(i)) {
                // The index starts at -2, which matches no key, so the first frame applied always
                // sets the picture. Within one key nothing is reloaded, so a picture set by other
                // code stays until the key changes.
                bound.lastKey = static_cast<int>(i);
                applyTexture(node, a.text);
            }
            break;
    }
}

}  // namespace engine::editor
