#pragma once

#include <memory>

struct FT_LibraryRec_;

namespace platform {

// One FreeType library instance. The faces opened in it share it and keep it alive, so it ends after
// the last of them.
class FreeTypeLibrary {
public:
    // Null, with a log line, when FreeType cannot start.
    static std::shared_ptr<FreeTypeLibrary> Create();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    FT_LibraryRec_* Handle() const { return library_; }

private:
    explicit FreeTypeLibrary(FT_LibraryRec_* library) : library_(library) {}

    FT_LibraryRec_* library_;
};

}  // namespace platform
