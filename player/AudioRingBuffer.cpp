/*
 * Moves samples through a fixed vector using two running totals that are never reduced to the
 * capacity: their difference is the fill level, and a total modulo the size is a position.
 */
#include "player/AudioRingBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace player {

AudioRingBuffer::AudioRingBuffer(size_t capacity) : buffer_(capacity) {
    if (capacity == 0) throw std::invalid_argument("AudioRingBuffer: the capacity must be at least one sample");
}

size_t AudioRingBuffer::Available() const { return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire); }

size_t AudioRingBuffer::Write(std::span<const float> samples) {
    const size_t written = written_.load(std::memory_order_relaxed);
    // With capacity 8, 10 written and 5 read, 5 samples wait and 3 fit, going to positions 2, 3
    // and 4.
    const size_t free = buffer_.size() - (written - read_.load(std::memory_order_acquire));
    const size_t count = std::min(free, samples.size());
    for (size_t i = 0; i < count; ++i) buffer_[(written + i) % buffer_.size()] = samples[i];
    // Stored after the copy, with release, so a reader that sees the new total also sees the
    // samples.
    written_.store(written + count, std::memory_order_release);
    return count;
}

size_t AudioRingBuffer::Read(std::span<float> out) {
    const size_t read = read_.load(std::memory_order_relaxed);
    const size_t count = std::min(written_.load(std::memory_order_acquire) - read, out.size());
    for (size_t i = 0; i < count; ++i) out[i] = buffer_[(read + i) % buffer_.size()];
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(count), out.end(), 0.0f);
    read_.store(read + count, std::memory_order_release);
    return count;
}

}  // namespace player
