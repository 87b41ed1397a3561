#pragma once

#include <memory>
#include <vector>

namespace games::memory {

class MemoryPack;

// Where the pack screen gets its packs from.
class MemoryPackRepository {
public:
    virtual ~MemoryPackRepository() = default;
    virtual std::vector<std::shared_ptr<MemoryPack>> FetchPacks() = 0;
};

}  // namespace games::memory
