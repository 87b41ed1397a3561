/*
 * Makes packs from the injected list, giving each entry the same thumbnail and card names. Only
 * the content label and the analytics name differ, so the label decides which pictures a name
 * leads to. The constructor prepares the names; Construct must run before packs are asked for.
 */
#include "games/memory/MemoryPackLocalRepository.h"

#include <cstdio>
#include <stdexcept>

namespace games::memory {

MemoryPackLocalRepository::MemoryPackLocalRepository() {
    cardImagesFileNames_.reserve(kCardCount);
    for (int number = 1; number <= kCardCount; ++number) {
        char name[32];
        // Numbers are padded to two digits and start at 1, so picture 0 is memory_card_01 and
        // picture 19 is memory_card_20.
        std::snprintf(name, sizeof name, "memory_card_%02d", number);
        cardImagesFileNames_.emplace_back(name);
    }
}

void MemoryPackLocalRepository::Construct(MemoryPack::Factory& memoryPackFactory, IMemoryPacksContainer& memoryPacksContainer) {
    memoryPackFactory_ = &memoryPackFactory;
    memoryPacksContainer_ = &memoryPacksContainer;
}

std::vector<std::shared_ptr<MemoryPack>> MemoryPackLocalRepository::FetchPacks() {
    if (!memoryPacksContainer_) throw std::logic_error("MemoryPackLocalRepository.FetchPacks: nothing was injected; call Construct first");
    std::vector<std::shared_ptr<MemoryPack>> packs;
    for (const PackContainer& entry : memoryPacksContainer_->Packs()) packs.push_back(NewMemoryPack(entry.name, entry.analyticsName));
    return packs;
}

std::shared_ptr<MemoryPack> MemoryPackLocalRepository::NewMemoryPack(const std::string& packFolderName, const std::string& analyticsName) {
    if (!memoryPackFactory_) throw std::logic_error("MemoryPackLocalRepository.NewMemoryPack: nothing was injected; call Construct first");
    // The name list is copied into the record, so a pack does not depend on the repository staying
    // alive.
    return memoryPackFactory_->Create(MemoryInfo{kThumbFilename, packFolderName, cardImagesFileNames_, analyticsName});
}

}  // namespace games::memory
