#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Mix (cross-fade) durations between pairs of animations of one skeleton data.
struct spAnimationStateData {
    explicit spAnimationStateData(spSkeletonData* data) : skeletonData(data) {}
    spSkeletonData* skeletonData;
    float defaultMix = 0.f;
    std::map<std::pair<const spAnimation*, const spAnimation*>, float> mixes;

    // False (nothing stored) when either animation is unknown.
    bool setMix(const std::string& fromName, const std::string& toName, float duration);
    void setMix(const spAnimation* from, const spAnimation* to, float duration);
    float getMix(const spAnimation* from, const spAnimation* to) const;
};

enum class spEventType { Start, End, Complete };

// One animation played on a track. time counts seconds played; an entry queued after another
// starts once that one has played `delay` of its seconds. Pointers handed out stay valid until
// the entry has ended (its End event).
struct spTrackEntry {
    int trackIndex = 0;
    spAnimation* animation = nullptr;
    bool loop = false;
    float delay = 0.f;
    float time = 0.f, lastTime = 0.f;
    float endTime = 0.f;  // the animation's duration
    float timeScale = 1.f;
    float mixTime = 0.f, mixDuration = 0.f;
    std::shared_ptr<spTrackEntry> previous;  // being mixed out under this one
    std::shared_ptr<spTrackEntry> next;      // queued after this one
};

// Plays animations on numbered tracks (0, 1, 2, 3, ...); a higher track's keys win over a lower
// one's. Listener calls are made after the state has changed, so a listener may set, add or
// clear animations.
class spAnimationState {
public:
    using Listener = std::function<void(spTrackEntry* entry, spEventType type, int loopCount)>;

    explicit spAnimationState(spAnimationStateData* data) : _data(data) {}
    spAnimationState(const spAnimationState&) = delete;
    spAnimationState& operator=(const spAnimationState&) = delete;

    spAnimationStateData* getData() const { return _data; }
    void setListener(Listener listener) { _listener = std::move(listener); }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Advances every track; starts queued entries whose time has come, ends finished ones.
    void update(float delta);
    // Poses the skeleton from every track (bones' world transforms are not updated).
    void apply(spSkeleton& skeleton);

    // Replaces what plays on the track (and drops what was queued there), mixing from the entry
    // it replaces when a mix is set for the pair. Null for an unknown animation or a negative track.
    spTrackEntry* setAnimation(int trackIndex, const std::string& animationName, bool loop);
    spTrackEntry* setAnimation(int trackIndex, spAnimation* animation, bool loop);
    // Queues after the last entry of the track; on an empty track it plays at once (after delay).
    // A delay of 0 or less counts from the end of the entry before it, less the mix between them.
    spTrackEntry* addAnimation(int trackIndex, const std::string& animationName, bool loop, float delay);
    spTrackEntry* addAnimation(int trackIndex, spAnimation* animation, bool loop, float delay);

    spTrackEntry* getCurrent(int trackIndex) const;
    int getTrackCount() const { return int(_tracks.size()); }
    void clearTracks();
    void clearTrack(int trackIndex);

private:
    struct Event {
        std::shared_ptr<spTrackEntry> entry;
        spEventType type;
        int loopCount;
    };
    std::shared_ptr<spTrackEntry> makeEntry(int trackIndex, spAnimation* animation, bool loop);
    void setCurrent(int trackIndex, std::shared_ptr<spTrackEntry> entry);
    void clearTrackQuietly(int trackIndex);
    void drain();

    spAnimationStateData* _data;
    float _timeScale = 1.f;
    Listener _listener;
    std::vector<std::shared_ptr<spTrackEntry>> _tracks;
    std::vector<Event> _events;
    bool _draining = false;
};

}  // namespace engine
