/*
 * Runs a function without a result on a worker and then calls onFinished.
 */
#include "gamesframework/tasks/AsyncTask.h"

namespace gamesframework {

void AsyncTask<>::Run() {
    // Both functions are copied into the lambdas, so they do not depend on this task object's
    // lifetime.
    Start([method = _method] { method(); },
          [onFinished = _onFinished](bool /*stopped*/) {
              if (onFinished) onFinished();
          });
}

}  // namespace gamesframework
