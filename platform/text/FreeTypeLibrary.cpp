/*
 * Starts FreeType and hands its handle to a shared owner, which shuts it down when the last share
 * is released.
 */
#include "platform/text/FreeTypeLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "platform/util/EngineLog.h"

namespace platform {

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Create() {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        EngineLog::Error("Font: FreeType cannot start (error " + std::to_string(error) + "); texts draw nothing");
        return nullptr;
    }
    // The constructor is private, out of reach of std::make_shared, hence the plain new.
    return std::shared_ptr<FreeTypeLibrary>(new FreeTypeLibrary(library));
}

FreeTypeLibrary::~FreeTypeLibrary() { FT_Done_FreeType(library_); }

}  // namespace platform
