#pragma once

#include <utility>

namespace platform {

// Waits understood by routines (and, where noted, by tasks). Each is a plain value awaited with co_await.

// Resumes at the next frame's update step. Routines and tasks.
struct NextFrame {};

// Resumes in this frame's end-of-frame step (the next one when already past it). Routines only.
struct WaitForEndOfFrame {};

// Resumes once this many seconds of scaled game time have passed. Routines and tasks.
struct WaitForSeconds {
    float seconds;
};

// Resumes once this many seconds of real time (unscaled, unpaused by time scale) have passed. Routines and tasks.
struct WaitForSecondsRealtime {
    float seconds;
};

// Resumes at the first update step where the predicate holds. Routines and tasks.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

// Resumes at the first update step where the predicate no longer holds. Routines and tasks.
template <class Predicate>
struct WaitWhile {
    Predicate predicate;
};
template <class Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

}  // namespace platform
