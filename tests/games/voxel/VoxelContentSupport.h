#pragma once

#include <filesystem>

#include "games/voxel/content/VoxelContent.h"
#include "support/EngineTest.h"

namespace games::voxel::testing {

// An engine reading the voxel content as the build packed it, through its content system, with the
// voxel data types and prefabs registered.
class PackedVoxelContentTest : public platform::testing::EngineTest {
protected:
    PackedVoxelContentTest() {
        namespace fs = std::filesystem;
        const fs::path packed(MINIGAMES_STREAMING_DIR);
        const fs::path streaming = Options().streamingAssetsPath;
        fs::create_directories(streaming / "bundles");
        fs::copy_file(packed / "catalog.json", streaming / "catalog.json");
        fs::copy_file(packed / "bundles" / "VoxelContent.bundle", streaming / "bundles" / "VoxelContent.bundle");
        engine().Content().LoadCatalog(streaming / "catalog.json");
        VoxelContent::Register(engine());
    }
};

}  // namespace games::voxel::testing
