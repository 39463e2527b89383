#include "engine/2d/Scheduler.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

namespace {

// Float sums of frame times drift by a few ulps; a timer due within this margin fires.
constexpr double kDueEpsilon = 1e-6;

struct Timer {
    std::function<void(float)> callback;
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    double interval = 0;
    double delay = 0;
    unsigned int repeat = 0;  // fires repeat + 1 times unless kRepeatForever
    double elapsed = 0;       // since scheduling (or the last replacement)
    double lastFire = 0;      // elapsed at the last fire
    unsigned int fired = 0;
    uint64_t born = 0;  // update serial at creation: a timer made during an update waits a frame
    bool removed = false;

    bool forever() const { return repeat == kRepeatForever; }
    bool done() const { return !forever() && fired > repeat; }
    // When fire number `fired` is due, measured from scheduling.
    double nextDue() const {
        if (delay > 0) return delay + interval * fired;
        return interval * (fired + 1);
    }
};

struct UpdateEntry {
    std::function<void(float)> callback;
    void* target = nullptr;
    int priority = 0;
    bool removed = false;
};

struct TargetEntry {
    void* target = nullptr;
    bool paused = false;
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
    bool empty() const { return timers.empty() && !update; }
};

}  // namespace

struct Scheduler::Impl {
    uint64_t serial = 0;  // counts updates
    unsigned long long fires = 0;  // timer callbacks run
    bool updating = false;
    std::unordered_map<const void*, std::shared_ptr<TargetEntry>> byTarget;
    std::vector<std::shared_ptr<TargetEntry>> targets;  // arrival order: timers fire in it
    std::vector<std::shared_ptr<UpdateEntry>> updates;   // by priority, then arrival

    // What update() works on, one set per nesting depth (an update run from a callback gets
    // its own). Emptied after use but kept with their capacity, so a steady frame allocates
    // nothing.
    struct Snapshot {
        std::vector<std::shared_ptr<UpdateEntry>> updates;
        std::vector<std::shared_ptr<TargetEntry>> targets;
        std::vector<std::shared_ptr<Timer>> timers;
    };
    std::vector<std::unique_ptr<Snapshot>> snapshots;
    size_t depth = 0;  // updates running

    TargetEntry* find(const void* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second.get();
    }

    TargetEntry* findOrAdd(void* target, bool paused) {
        if (TargetEntry* e = find(target)) return e;
        auto e = std::make_shared<TargetEntry>();
        e->target = target;
        e->paused = paused;
        byTarget[target] = e;
        targets.push_back(e);
        return e.get();
    }

    void dropIfEmpty(const void* target) {
        TargetEntry* e = find(target);
        if (!e || !e->empty()) return;
        targets.erase(std::find_if(targets.begin(), targets.end(),
                                   [e](const std::shared_ptr<TargetEntry>& p) { return p.get() == e; }));
        byTarget.erase(target);
    }

    template <typename Match>
    bool removeTimer(void* target, Match match) {
        TargetEntry* e = find(target);
        if (!e) return false;
        auto it = std::find_if(e->timers.begin(), e->timers.end(),
                               [&](const std::shared_ptr<Timer>& t) { return match(*t); });
        if (it == e->timers.end()) return false;
        (*it)->removed = true;
        e->timers.erase(it);
        dropIfEmpty(target);
        return true;
    }

    void addTimer(void* target, bool paused, std::shared_ptr<Timer> timer) {
        timer->born = serial;
        findOrAdd(target, paused)->timers.push_back(std::move(timer));
    }

    void removeUpdate(void* target) {
        TargetEntry* e = find(target);
        if (!e || !e->update) return;
        e->update->removed = true;
        updates.erase(std::find(updates.begin(), updates.end(), e->update));
        e->update.reset();
        dropIfEmpty(target);
    }

    void removeTarget(void* target) {
        TargetEntry* e = find(target);
        if (!e) return;
        for (auto& t : e->timers) t->removed = true;
        e->timers.clear();
        removeUpdate(target);  // drops the entry when the update was the last thing
        dropIfEmpty(target);
    }
};

Scheduler::Scheduler() : _impl(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() = default;

void Scheduler::schedule(const std::function<void(float)>& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback || !target) return;
    // Same key on the same target: the new timer takes the old one's place and starts afresh.
    _impl->removeTimer(target, [&](const Timer& t) { return !t.selector && t.key == key; });
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->key = key;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    _impl->addTimer(target, paused, std::move(timer));
}

void Scheduler::schedule(const std::function<void(float)>& callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(callback, target, interval, kRepeatForever, 0.f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    _impl->removeTimer(target, [&](const Timer& t) { return t.selector == selector; });
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    _impl->addTimer(target, paused, std::move(timer));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
    schedule(selector, target, interval, kRepeatForever, 0.f, paused);
}

void Scheduler::scheduleUpdate(const std::function<void(float)>& callback, void* target, int priority, bool paused) {
    if (!callback || !target) return;
    _impl->removeUpdate(target);
    auto entry = std::make_shared<UpdateEntry>();
    entry->callback = callback;
    entry->target = target;
    entry->priority = priority;
    TargetEntry* e = _impl->findOrAdd(target, paused);
    e->update = entry;
    auto& ups = _impl->updates;
    auto at = std::upper_bound(ups.begin(), ups.end(), priority,
                               [](int p, const std::shared_ptr<UpdateEntry>& u) { return p < u->priority; });
    ups.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) { _impl->removeUpdate(target); }

void Scheduler::unschedule(const std::string& key, void* target) {
    _impl->removeTimer(target, [&](const Timer& t) { return !t.selector && t.key == key; });
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (!selector) return;
    _impl->removeTimer(target, [&](const Timer& t) { return t.selector == selector; });
}

void Scheduler::unscheduleAllForTarget(void* target) { _impl->removeTarget(target); }

void Scheduler::unscheduleAll() {
    // System updates (the action manager) belong to the engine, not to whoever asks here.
    std::vector<void*> all;
    for (auto& e : _impl->targets) all.push_back(e->target);
    for (void* target : all) {
        TargetEntry* e = _impl->find(target);
        if (!e) continue;
        for (auto& t : e->timers) t->removed = true;
        e->timers.clear();
        if (e->update && e->update->priority != PRIORITY_SYSTEM) _impl->removeUpdate(target);
        _impl->dropIfEmpty(target);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    const TargetEntry* e = _impl->find(target);
    if (!e) return false;
    return std::any_of(e->timers.begin(), e->timers.end(),
                       [&](const std::shared_ptr<Timer>& t) { return !t->selector && t->key == key; });
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    const TargetEntry* e = _impl->find(target);
    if (!e || !selector) return false;
    return std::any_of(e->timers.begin(), e->timers.end(),
                       [&](const std::shared_ptr<Timer>& t) { return t->selector == selector; });
}

void Scheduler::pauseTarget(void* target) {
    if (TargetEntry* e = _impl->find(target)) e->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (TargetEntry* e = _impl->find(target)) e->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    const TargetEntry* e = _impl->find(target);
    return e && e->paused;
}

unsigned long long Scheduler::getFireCount() const { return _impl->fires; }

void Scheduler::update(float frameDt) {
    const double dt = static_cast<double>(frameDt) * _timeScale;
    const float fdt = static_cast<float>(dt);
    ++_impl->serial;
    struct Guard {
        bool& flag;
        bool old;
        ~Guard() { flag = old; }
    } guard{_impl->updating, _impl->updating};
    _impl->updating = true;

    // Work on snapshots: callbacks may add or remove anything. Entries added now wait for the
    // next frame; removed ones are flagged and skipped. The shared pointers keep a timer alive
    // while its own callback runs even if that callback unschedules it.
    Impl& impl = *_impl;
    if (impl.snapshots.size() <= impl.depth) impl.snapshots.push_back(std::make_unique<Impl::Snapshot>());
    Impl::Snapshot& snap = *impl.snapshots[impl.depth];
    // Released at the end as the locals they replace were: targets first, then updates, while
    // this depth is still taken (a callback's destructor may run an update of its own).
    struct Release {
        Impl& impl;
        Impl::Snapshot& snap;
        ~Release() {
            snap.targets.clear();
            snap.updates.clear();
            --impl.depth;
        }
    } release{impl, snap};
    ++impl.depth;

    std::vector<std::shared_ptr<UpdateEntry>>& updates = snap.updates;
    updates.assign(impl.updates.begin(), impl.updates.end());
    for (auto& u : updates) {
        if (u->removed) continue;
        TargetEntry* e = _impl->find(u->target);
        if (!e || e->paused || e->update != u) continue;
        u->callback(fdt);
    }

    std::vector<std::shared_ptr<TargetEntry>>& targets = snap.targets;
    targets.assign(impl.targets.begin(), impl.targets.end());
    std::vector<std::shared_ptr<Timer>>& timers = snap.timers;
    for (auto& entry : targets) {
        if (_impl->find(entry->target) != entry.get() || entry->paused) continue;
        timers.assign(entry->timers.begin(), entry->timers.end());
        struct ReleaseTimers {
            std::vector<std::shared_ptr<Timer>>& timers;
            ~ReleaseTimers() { timers.clear(); }
        } releaseTimers{timers};
        for (auto& t : timers) {
            if (t->removed || (t->born == _impl->serial && _impl->updating)) continue;
            t->elapsed += dt;
            // Catch up: one fire per elapsed interval. An interval of 0 fires once a frame.
            while (!t->removed && !entry->paused && t->elapsed + kDueEpsilon >= t->nextDue()) {
                double due = t->interval > 0 ? t->nextDue() : t->elapsed;
                float sinceLast = static_cast<float>(due - t->lastFire);
                t->lastFire = due;
                ++t->fired;
                bool last = t->done();
                if (last) {
                    // Gone before the call, so the callback may schedule the same key afresh.
                    _impl->removeTimer(entry->target, [&](const Timer& x) { return &x == t.get(); });
                }
                ++_impl->fires;
                if (t->selector) {
                    RefPtr<Ref> keep(static_cast<Ref*>(entry->target));
                    (static_cast<Ref*>(entry->target)->*(t->selector))(sinceLast);
                } else {
                    t->callback(sinceLast);
                }
                if (last || t->interval == 0) break;
            }
        }
    }
}

}  // namespace engine
