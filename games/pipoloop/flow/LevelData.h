/*
 * Holds the packs as separate members and maps a pack number to one of them; the list, name and
 * button lookups all go through GetPackInfo. They return references into this object, so it must
 * outlive their users.
 */
#pragma once

#include <string>
#include <vector>

#include "games/pipoloop/flow/PackInfo.h"
#include "platform/assets/Asset.h"

namespace games::pipoloop {

// The three packs, by number: Bodo 0, Nilu 1, Tavi 2; any other number gives pack 0.
class LevelData : public platform::Asset {
public:
    explicit LevelData(std::string name = "PipoloopLevelData") : Asset(std::move(name)) {}

    PackInfo bodoPack;
    PackInfo niluPack;
    PackInfo taviPack;
    // Sets how many packs the manager goes through; raising it adds no pack.
    int nPacks = 3;

    // The pack's level list.
    const std::vector<gamesframework::ScenePicker>& operator[](int idx) const { return GetPackInfo(idx).levels; }
    const std::string& GetPackName(int value) const { return GetPackInfo(value).name; }
    const PackInfo& GetPackInfo(int value) const {
        switch (value) {
            case 1:
                return niluPack;
            case 2:
                return taviPack;
            // Out-of-range numbers don't fail: -1 and 3 both give pack 0.
            default:
                return bodoPack;
        }
    }
    const std::string& GetPackButton(int value) const { return GetPackInfo(value).buttonPrefab; }
};

}  // namespace games::pipoloop
