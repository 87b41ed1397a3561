#pragma once

#include <memory>
#include <string>

#include "host/MiniGames.h"
#include "player/KeyMapper.h"
#include "player/PointerMapper.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace player {

// A resizable window that shows the library's frames and hands it the window's input: mouse and
// touch-screen touches, the keys and mouse motion (KeyMapper), Escape also as the back button, the
// window's size as the screen size, and minimizing as a pause.
class SdlWindow {
public:
    // Null, with the reason in `error`, when SDL cannot open a window (no display).
    static std::unique_ptr<SdlWindow> Open(MiniGamesLibrary* library, const std::string& title, int width, int height, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles every waiting event, for the frame that comes next; false once the window was closed.
    bool PollEvents();
    // Shows the library's last frame, stretched to the window.
    void Present();

private:
    explicit SdlWindow(MiniGamesLibrary* library) : library_(library) {}
    void OnWindowEvent(int event);
    void SendScreenSize();
    // False when the texture cannot hold a frame of that size.
    bool FitTexture(int width, int height);

    MiniGamesLibrary* library_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    PointerMapper pointers_;
    KeyMapper keys_;
};

}  // namespace player
