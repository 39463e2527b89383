/*
 * Runs animations on tracks, with a queue behind each current entry and a cross-fade from the
 * entry it replaced. update() advances the clocks, promotes queued entries and ends finished ones;
 * apply() then poses the skeleton from the tracks in rising order. Changes to a track only append
 * to one shared event list, and drain() calls the listener once the tracks are consistent. Entries
 * are shared pointers, since a track, a queue link, a fade and a pending event may all hold the
 * same one.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool spAnimationStateData::setMix(const std::string& fromName, const std::string& toName, float duration) {
    const spAnimation* from = skeletonData ? skeletonData->findAnimation(fromName) : nullptr;
    const spAnimation* to = skeletonData ? skeletonData->findAnimation(toName) : nullptr;
    if (!from || !to) {
        ENGINE_LOGW("mix between unknown animations %s and %s", fromName.c_str(), toName.c_str());
        return false;
    }
    setMix(from, to, duration);
    return true;
}

void spAnimationStateData::setMix(const spAnimation* from, const spAnimation* to, float duration) {
    mixes[{from, to}] = duration;
}

float spAnimationStateData::getMix(const spAnimation* from, const spAnimation* to) const {
    auto it = mixes.find({from, to});
    // The pair is ordered: a mix set from walk to run says nothing about run to walk, which falls
    // back to defaultMix.
    return it == mixes.end() ? defaultMix : it->second;
}

std::shared_ptr<spTrackEntry> spAnimationState::makeEntry(int trackIndex, spAnimation* animation, bool loop) {
    auto e = std::make_shared<spTrackEntry>();
    e->trackIndex = trackIndex;
    e->animation = animation;
    e->loop = loop;
    e->endTime = animation->duration;
    return e;
}

void spAnimationState::update(float delta) {
    delta *= _timeScale;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        // A copy, so the entry outlives its slot being replaced or emptied further down.
        std::shared_ptr<spTrackEntry> e = _tracks[i];
        if (!e) continue;
        float d = delta * e->timeScale;
        if (e->delay > 0.f) {  // waiting on an empty track
            e->delay -= d;
            if (e->delay > 0.f) continue;
            // The part of the step beyond the delay is played at once: a delay of 0.1 and a step
            // of 0.25 leave 0.15.
            d = -e->delay;
            e->delay = 0.f;
        }
        e->lastTime = e->time;
        e->time += d;
        if (e->previous) {
            e->previous->time += delta * e->previous->timeScale;
            e->mixTime += d;
        }

        float duration = e->endTime;
        if (duration > 0.f) {
            if (e->loop) {
                // Counts finished rounds. With duration 1, going from 0.9 to 3.2 queues a single
                // Complete whose loop count is 3.
                int before = int(std::floor(e->lastTime / duration)), now = int(std::floor(e->time / duration));
                if (now > before) _events.push_back({e, spEventType::Complete, now});
            } else if (e->lastTime < duration && e->time >= duration) {
                _events.push_back({e, spEventType::Complete, 1});
            }
        } else if (e->lastTime <= 0.f && e->time > 0.f) {
            _events.push_back({e, spEventType::Complete, 1});
        }

        if (e->next && e->time >= e->next->delay) {
            std::shared_ptr<spTrackEntry> n = e->next;
            // The time by which the old entry overshot carries over, so the switch does not depend
            // on the frame rate: at 1.75 with a delay of 1.5 the new one starts at 0.25.
            n->time = e->time - n->delay;
            n->lastTime = n->time;
            n->delay = 0.f;
            setCurrent(int(i), n);
        } else if (!e->loop && !e->next && e->lastTime >= e->endTime) {
            // It was already shown at its end by the last apply: the track is done.
            clearTrackQuietly(int(i));
        }
    }
    // Left until the loop is over, because listeners may resize or clear the tracks.
    drain();
}

void spAnimationState::apply(spSkeleton& skeleton) {
    for (const auto& e : _tracks) {
        if (!e || e->delay > 0.f) continue;
        float time = e->loop ? e->time : std::min(e->time, e->endTime);
        if (const auto& p = e->previous) {
            float prevTime = p->loop ? p->time : std::min(p->time, p->endTime);
            // The outgoing animation is posed in full first; the new one then moves that pose by
            // alpha, so the order cannot be swapped.
            p->animation->apply(skeleton, prevTime, p->loop);
            float alpha = e->mixDuration > 0.f ? std::min(1.f, e->mixTime / e->mixDuration) : 1.f;
            e->animation->mix(skeleton, time, e->loop, alpha);
            // p is a reference to this same pointer, so it must not be used after the reset.
            if (alpha >= 1.f) e->previous.reset();
        } else {
            e->animation->apply(skeleton, time, e->loop);
        }
    }
}

spTrackEntry* spAnimationState::setAnimation(int trackIndex, const std::string& animationName, bool loop) {
    spAnimation* a = _data && _data->skeletonData ? _data->skeletonData->findAnimation(animationName) : nullptr;
    if (!a) {
        ENGINE_LOGW("animation not found: %s", animationName.c_str());
        return nullptr;
    }
    return setAnimation(trackIndex, a, loop);
}

spTrackEntry* spAnimationState::setAnimation(int trackIndex, spAnimation* animation, bool loop) {
    if (!animation || trackIndex < 0) return nullptr;
    auto e = makeEntry(trackIndex, animation, loop);
    setCurrent(trackIndex, e);
    drain();
    return e.get();
}

spTrackEntry* spAnimationState::addAnimation(int trackIndex, const std::string& animationName, bool loop,
                                             float delay) {
    spAnimation* a = _data && _data->skeletonData ? _data->skeletonData->findAnimation(animationName) : nullptr;
    if (!a) {
        ENGINE_LOGW("animation not found: %s", animationName.c_str());
        return nullptr;
    }
    return addAnimation(trackIndex, a, loop, delay);
}

spTrackEntry* spAnimationState::addAnimation(int trackIndex, spAnimation* animation, bool loop, float delay) {
    if (!animation || trackIndex < 0) return nullptr;
    auto e = makeEntry(trackIndex, animation, loop);
    spTrackEntry* last = getCurrent(trackIndex);
    if (!last) {
        e->delay = std::max(delay, 0.f);
        setCurrent(trackIndex, e);
        drain();
        return e.get();
    }
    while (last->next) last = last->next.get();
    if (delay <= 0.f) {
        // After an entry of 2 seconds with a mix of 0.3, a delay of 0 becomes 1.7, so the fade
        // ends just as the old entry does. For a looping entry this counts from its first round.
        float mix = _data ? _data->getMix(last->animation, animation) : 0.f;
        delay = std::max(0.f, delay + last->endTime - mix);
    }
    e->delay = delay;
    last->next = e;
    return e.get();
}

spTrackEntry* spAnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[size_t(trackIndex)].get();
}

// Needs a track index of 0 or more and a non-null entry. It only queues events; the caller drains.
void spAnimationState::setCurrent(int trackIndex, std::shared_ptr<spTrackEntry> entry) {
    if (size_t(trackIndex) >= _tracks.size()) _tracks.resize(size_t(trackIndex) + 1);
    std::shared_ptr<spTrackEntry> old = std::move(_tracks[size_t(trackIndex)]);
    if (old) {
        _events.push_back({old, spEventType::End, 0});
        // The old entry may live on as the one fading out, so its queue is cut here. A promoted
        // entry keeps its own next link, and the rest of the queue with it.
        old->next.reset();
        float mix = _data ? _data->getMix(old->animation, entry->animation) : 0.f;
        if (mix > 0.f) {
            entry->mixDuration = mix;
            entry->mixTime = 0.f;
            old->previous.reset();  // only one entry is mixed out at a time
            entry->previous = old;
        }
    }
    _tracks[size_t(trackIndex)] = entry;
    _events.push_back({entry, spEventType::Start, 0});
}

void spAnimationState::clearTrackQuietly(int trackIndex) {
    if (trackIndex < 0 || size_t(trackIndex) >= _tracks.size()) return;
    std::shared_ptr<spTrackEntry> old = std::move(_tracks[size_t(trackIndex)]);
    // The slot stays in place as null, so the indices of the other tracks do not shift. The event
    // keeps the entry alive until the listener has been told.
    if (old) _events.push_back({old, spEventType::End, 0});
}

void spAnimationState::clearTrack(int trackIndex) {
    clearTrackQuietly(trackIndex);
    drain();
}

void spAnimationState::clearTracks() {
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrackQuietly(int(i));
    // Emptied before draining, so animations set by a listener during End are not wiped out
    // afterwards.
    _tracks.clear();
    drain();
}

void spAnimationState::drain() {
    // A call from inside a listener returns here; the outer loop reaches the events it added, in
    // order.
    if (_draining) return;
    _draining = true;
    // Index loop: listeners may queue more events.
    for (size_t i = 0; i < _events.size(); ++i) {
        // Copied because a listener may add events and make the vector reallocate, which would
        // leave a reference dangling.
        Event ev = _events[i];
        if (_listener) _listener(ev.entry.get(), ev.type, ev.loopCount);
    }
    _events.clear();
    _draining = false;
}

}  // namespace engine
