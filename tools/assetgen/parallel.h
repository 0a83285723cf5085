#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace assetgen {

// Runs job(0) .. job(count - 1) on `workers` threads, each taking the next index when it is free;
// every job runs even after one has failed. True when all of them succeeded.
inline bool runInParallel(size_t count, unsigned workers, const std::function<bool(size_t)>& job) {
    std::atomic<size_t> next = 0;
    std::atomic<bool> ok = true;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < workers; ++t)
        threads.emplace_back([&] {
            for (size_t i = next++; i < count; i = next++)
                if (!job(i)) ok = false;
        });
    for (std::thread& t : threads) t.join();
    return ok;
}

}  // namespace assetgen
