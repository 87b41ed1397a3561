#include "games/coloringbook/ColoringBookCardCellData.h"

#include <system_error>

#include "games/coloringbook/canvas/PageSnapshot.h"
#include "platform/core/EngineServices.h"
#include "platform/services/ApplicationFolders.h"

namespace games::coloringbook {

std::filesystem::path ColoringBookCardCellData::IconSavePath() const {
    const std::filesystem::path path =
        PageSnapshot::ThumbnailPathOf(platform::EngineServices::Current().Folders().PersistentDataPath(), pageConfig_->UniqueId());
    std::error_code ignored;  // a folder that cannot be made reads as a missing thumbnail
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

}  // namespace games::coloringbook
