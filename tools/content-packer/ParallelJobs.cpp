/*
 * Hands out jobs through one shared atomic counter to the calling thread and its helpers. Each job
 * has its own exception slot, so no lock is needed.
 */
#include "tools/content-packer/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

namespace tools {

void ParallelJobs::Run(const std::vector<std::function<void()>>& jobs, unsigned threads) {
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    // The caller counts as one: 4 threads and 10 jobs start 3 helpers.
    const size_t helpers = std::min<size_t>(std::max(threads, 1u), jobs.size());
    std::vector<std::jthread> pool;
    // This thread works too; a helper that cannot start leaves its share to the others.
    for (size_t i = 1; i < helpers; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    // Clearing joins the helpers; until then a slot may still be written.
    pool.clear();
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

}  // namespace tools
