#include "engine/base/EngineThread.h"

#include <deque>
#include <mutex>

namespace engine::EngineThread {
namespace {
std::mutex g_mutex;
std::deque<std::function<void()>> g_queue;
}  // namespace

void post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

size_t drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        batch.swap(g_queue);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_queue.size();
}

void clear() {
    std::deque<std::function<void()>> dropped;
    std::lock_guard<std::mutex> lock(g_mutex);
    dropped.swap(g_queue);
}

}  // namespace engine::EngineThread
