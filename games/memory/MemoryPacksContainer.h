/*
 * Takes the pack list by value at construction and lends it out by const reference, so that
 * reference is good only while the container lives.
 */
#pragma once

#include <utility>
#include <vector>

#include "games/memory/IMemoryPacksContainer.h"

namespace games::memory {

// A fixed pack list.
class MemoryPacksContainer : public IMemoryPacksContainer {
public:
    explicit MemoryPacksContainer(std::vector<PackContainer> packs) : packs_(std::move(packs)) {}

    const std::vector<PackContainer>& Packs() const override { return packs_; }

private:
    std::vector<PackContainer> packs_;
};

}  // namespace games::memory
