#pragma once

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace player {

// Samples handed from one writer thread (the main loop) to one reader thread (the audio device),
// without locks: each side moves only its own counter.
class AudioRingBuffer {
public:
    // Throws std::invalid_argument for a capacity of 0.
    explicit AudioRingBuffer(size_t capacity);

    size_t Capacity() const { return buffer_.size(); }
    // Samples written and not read yet.
    size_t Available() const;

    // Copies as many samples as fit, from the front; returns how many.
    size_t Write(std::span<const float> samples);
    // Fills `out` with the oldest samples and silence after them; returns how many were samples.
    size_t Read(std::span<float> out);

private:
    std::vector<float> buffer_;
    std::atomic<size_t> written_{0};  // total samples written; only the writer stores it
    std::atomic<size_t> read_{0};     // total samples read; only the reader stores it
};

}  // namespace player
