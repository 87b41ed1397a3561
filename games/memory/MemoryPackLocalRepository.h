#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/memory/IMemoryPacksContainer.h"
#include "games/memory/MemoryPack.h"
#include "games/memory/MemoryPackRepository.h"
#include "platform/di/Factory.h"

namespace games::memory {

// The packs of the installer's list, made by the pack factory.
class MemoryPackLocalRepository : public MemoryPackRepository {
public:
    using Factory = platform::Factory<std::unique_ptr<MemoryPackLocalRepository>>;

    static constexpr const char* kThumbFilename = "memory_thumb";
    static constexpr int kCardCount = 20;

    // Makes the card names "memory_card_01" .. "memory_card_20".
    MemoryPackLocalRepository();

    void Construct(MemoryPack::Factory& memoryPackFactory, IMemoryPacksContainer& memoryPacksContainer);

    // One pack per list entry, in list order. Fails with std::logic_error before injection.
    std::vector<std::shared_ptr<MemoryPack>> FetchPacks() override;
    std::shared_ptr<MemoryPack> NewMemoryPack(const std::string& packFolderName, const std::string& analyticsName);

private:
    MemoryPack::Factory* memoryPackFactory_ = nullptr;
    IMemoryPacksContainer* memoryPacksContainer_ = nullptr;
    std::vector<std::string> cardImagesFileNames_;
};

}  // namespace games::memory
