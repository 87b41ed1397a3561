/*
 * Open starts SDL's video, creates the window and renderer and tells the library its first screen
 * size. After that, PollEvents passes input on to the library and Present draws the library's
 * latest pixels through one streaming texture, which is remade when the frame size changes. The
 * object owns the SDL handles and one use of the video subsystem, and its destructor gives them
 * back, also when Open fails halfway.
 */
#include "player/SdlWindow.h"

#include <cstdio>
#include <string>

#include <SDL2/SDL.h>

#include "platform/engine/Engine.h"

namespace player {
namespace {

constexpr int kMinimumWidth = 320;
constexpr int kMinimumHeight = 180;

// Without a display SDL falls back to video drivers that draw nowhere.
bool ShowsOnADisplay(const char* driver) {
    const std::string name = driver ? driver : "";
    return !name.empty() && name != "offscreen" && name != "dummy";
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(MiniGamesLibrary* library, const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made right after the subsystem starts, so each later early return runs the destructor and
    // its matching SDL_QuitSubSystem.
    std::unique_ptr<SdlWindow> window(new SdlWindow(library));
    if (!ShowsOnADisplay(SDL_GetCurrentVideoDriver())) {
        error = std::string("no display, only SDL's ") + SDL_GetCurrentVideoDriver() + " video driver";
        return nullptr;
    }
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
    // Without a window the renderer stays null, so the one check below covers both failures.
    // Vertical sync makes Present wait for the display.
    if (window->window_) window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!window->renderer_) {
        error = SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    SDL_SetWindowMinimumSize(window->window_, kMinimumWidth, kMinimumHeight);
    // Gives the library its size before the first PollEvents.
    window->SendScreenSize();
    return window;
}

SdlWindow::~SdlWindow() {
    // Reverse order of creation: the texture belongs to the renderer, and the renderer draws to
    // the window.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::PollEvents() {
    bool open = true;
    SDL_Event event;
    // A close request does not stop the loop, so the events queued behind it are still handled.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            OnWindowEvent(event.window.event);
        }
        // A held key repeats its key-down event; only the first one goes back. The same event
        // still reaches keys_ below.
        if (event.type == SDL_KEYDOWN && !event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            minigames_back(library_);
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        for (const TouchEvent& touch : pointers_.Map(event, width, height)) {
            minigames_touch(library_, touch.finger, touch.phase, touch.x, touch.y);
        }
        keys_.Map(event);
    }
    // Touches go to the library one by one as they are read, but keys are delivered once, after
    // the queue is empty.
    keys_.Deliver(platform::Engine::Current());
    return open;
}

void SdlWindow::OnWindowEvent(int event) {
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SendScreenSize();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minigames_set_paused(library_, 1);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minigames_set_paused(library_, 0);
            break;
        default:
            break;
    }
}

// Without high-DPI drawing the window's size is its size in pixels, so mouse positions are screen pixels.
void SdlWindow::SendScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    minigames_set_screen_size(library_, width, height);
}

void SdlWindow::Present() {
    int width = 0;
    int height = 0;
    const unsigned char* pixels = minigames_screen_pixels(library_, &width, &height);
    // With no frame or no texture, the window shows this black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (pixels && FitTexture(width, height)) {
        // The last argument is the length of a row in bytes: 1280 pixels take 5120.
        SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
        // The library's rows run bottom to top.
        SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0.0, nullptr, SDL_FLIP_VERTICAL);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::FitTexture(int width, int height) {
    // The size is stored even when creation fails, so a failed size returns false here without
    // another try or another message until the size changes.
    if (width == textureWidth_ && height == textureHeight_) return texture_ != nullptr;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    if (!texture_) {
        std::fprintf(stderr, "player: no %dx%d window texture: %s\n", width, height, SDL_GetError());
        return false;
    }
    // The frame's alpha is ignored; its pixels replace the black instead of mixing with it.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

}  // namespace player
