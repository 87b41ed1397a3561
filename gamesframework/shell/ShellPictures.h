#pragma once

namespace gamesframework {

// The addresses of the shell's own pictures in the embedded content (read with RecipeContent).
class ShellPictures {
public:
    ShellPictures() = delete;

    static constexpr const char* kBackButton = "Shell/BackButton";
    static constexpr const char* kLoadingBackground = "Shell/LoadingBackground";
    static constexpr const char* kLoadingStatic = "Shell/LoadingStatic";
    static constexpr const char* kLoadingRotating = "Shell/LoadingRotating";
};

}  // namespace gamesframework
