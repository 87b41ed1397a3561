#pragma once

namespace bench {

// Heap allocations of the process so far: every malloc, which is also what operator new calls.
// Counting needs the process's own malloc, so under AddressSanitizer nothing is counted.
bool AllocationsCounted();
long long AllocationCount();

}  // namespace bench
