/*
 * Declares a clock that is started, stopped and read in seconds, leaving the time source to its
 * implementers.
 */
#pragma once

namespace games::coloringbook {

// A stopwatch.
class ITimer {
public:
    virtual ~ITimer() = default;

    virtual float TimeInSeconds() const = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
};

}  // namespace games::coloringbook
