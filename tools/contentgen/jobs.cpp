/*
 * Shares jobs among threads through one atomic counter, each job writing only its own result slot,
 * then reports the lowest-indexed failure once all threads have joined.
 */
#include "tools/contentgen/jobs.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace cg {

bool runJobs(const std::vector<Job>& jobs, std::string& error) {
    std::vector<std::string> errors(jobs.size());
    // Not vector<bool>, whose packed bits would make threads writing neighbouring entries race.
    std::vector<char> ok(jobs.size(), 1);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < jobs.size();) ok[i] = jobs[i](errors[i]) ? 1 : 0;
    };
    // hardware_concurrency may return 0, hence the minimum of 1; the calling thread counts as one
    // worker.
    const unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 16u));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < n; ++k) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < jobs.size(); ++i)
        if (!ok[i]) {
            error = errors[i];
            return false;
        }
    return true;
}

}  // namespace cg
