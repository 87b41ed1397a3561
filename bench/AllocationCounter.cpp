#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace {

std::atomic<long long> count{0};

}  // namespace

namespace bench {

#if defined(__SANITIZE_ADDRESS__)
bool AllocationsCounted() { return false; }
#else
bool AllocationsCounted() { return true; }
#endif

long long AllocationCount() { return count.load(std::memory_order_relaxed); }

}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
// The one wrapper of malloc in the benchmark binary (glibc's own entry point does the work).
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
#endif
