#include "engine/base/EngineThread.h"

#include <mutex>
#include <vector>

namespace engine::EngineThread {
namespace {
using Batch = std::vector<std::function<void()>>;
std::mutex g_mutex;
Batch g_queue;
// An emptied batch kept for its capacity: drains swap it in as the new queue, so a steady
// frame allocates nothing. A drain inside a drain (or on another thread) finds it taken and
// works with fresh storage.
Batch g_spare;
}  // namespace

void post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

size_t drain() {
    Batch batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_queue.empty()) return 0;
        batch.swap(g_spare);
        batch.swap(g_queue);  // the queue goes on in the spare's storage
    }
    for (auto& fn : batch) fn();
    const size_t ran = batch.size();
    batch.clear();  // the functions go before the storage is handed back, outside the lock
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (batch.capacity() > g_spare.capacity()) batch.swap(g_spare);
    }
    return ran;
}

size_t pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_queue.size();
}

void clear() {
    Batch dropped;
    std::lock_guard<std::mutex> lock(g_mutex);
    dropped.swap(g_queue);
}

}  // namespace engine::EngineThread
