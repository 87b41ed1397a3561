#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The CRC-32 of zip and PNG files (CRC-32/ISO-HDLC), fed in pieces.
class Crc32Accumulator {
public:
    void Update(const void* data, size_t size);
    void Reset() { value_ = 0; }
    uint32_t Value() const { return value_; }

private:
    uint32_t value_ = 0;
};

}  // namespace platform
