#pragma once

#include <functional>
#include <vector>

namespace tools {

// Runs independent jobs on a few threads. When jobs throw, the exception of the first of them in
// the list is rethrown once all have ended, so the outcome does not depend on timing.
class ParallelJobs {
public:
    static void Run(const std::vector<std::function<void()>>& jobs, unsigned threads);
};

}  // namespace tools
