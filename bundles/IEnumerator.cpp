/*
 * Drives a request frame by frame; the coroutine holds its own shared pointer, keeping the request
 * alive meanwhile.
 */
#include "bundles/IEnumerator.h"

#include <stdexcept>

namespace bundles {

platform::Routine StepEachFrame(std::shared_ptr<IEnumerator> enumerator) {
    if (!enumerator) throw std::invalid_argument("StepEachFrame: the enumerator is null");
    while (enumerator->MoveNext()) co_await platform::NextFrame();
}

}  // namespace bundles
