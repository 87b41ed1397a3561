#pragma once

#include <vector>

#include "games/memory/PackContainer.h"

namespace games::memory {

// The game's pack list, in the order the pack screen shows it.
class IMemoryPacksContainer {
public:
    virtual ~IMemoryPacksContainer() = default;
    virtual const std::vector<PackContainer>& Packs() const = 0;
};

}  // namespace games::memory
