#pragma once

#include <memory>

#include "platform/core/Routine.h"

namespace bundles {

// A request stepped once per frame: each MoveNext advances it and tells whether it still runs.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
};

// A routine that steps the enumerator at once and then once per frame until MoveNext returns false;
// an error MoveNext raises ends the routine with that error.
platform::Routine StepEachFrame(std::shared_ptr<IEnumerator> enumerator);

}  // namespace bundles
