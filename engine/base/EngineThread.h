#pragma once
#include <functional>

namespace engine {

// Work posted to the engine thread from any thread (Java callbacks, worker threads, the engine
// thread itself). Posted functions never run inline: each runs on a later frame, when the
// director drains the queue once at the start of the frame.
namespace EngineThread {

void post(std::function<void()> fn);
// Runs everything posted before this call, in order; what those functions post waits for the
// next drain. Called by the director once per frame. Returns how many functions ran.
size_t drain();
size_t pending();
// Drops everything still queued (tests, shutdown).
void clear();

}  // namespace EngineThread
}  // namespace engine
