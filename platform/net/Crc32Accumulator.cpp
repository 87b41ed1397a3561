/*
 * Extends a running zlib CRC-32; an empty piece, even with null data, leaves it unchanged.
 */
#include "platform/net/Crc32Accumulator.h"

#include <zlib.h>

namespace platform {

void Crc32Accumulator::Update(const void* data, size_t size) {
    if (size == 0) return;
    value_ = static_cast<uint32_t>(crc32_z(value_, static_cast<const Bytef*>(data), size));
}

}  // namespace platform
