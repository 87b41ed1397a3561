/* The library's C entry points for a host application. Every call returns normally: errors are logged. */
#ifndef MINIGAMES_H
#define MINIGAMES_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MiniGamesLibrary MiniGamesLibrary;

/* Receives every text the library sends to the host. */
typedef void (*MiniGamesHostCallback)(const char* message, void* userData);

enum MiniGamesTouchPhase {
    MINIGAMES_TOUCH_BEGAN = 0,
    MINIGAMES_TOUCH_MOVED = 1,
    MINIGAMES_TOUCH_STATIONARY = 2,
    MINIGAMES_TOUCH_ENDED = 3,
    MINIGAMES_TOUCH_CANCELED = 4
};

/* Folders may be null for the defaults. Returns null when the library cannot start (one at a time). */
MiniGamesLibrary* minigames_create(const char* persistentDataPath, const char* streamingAssetsPath);
void minigames_destroy(MiniGamesLibrary* library);

void minigames_set_host_callback(MiniGamesLibrary* library, MiniGamesHostCallback callback, void* userData);
/* Delivers text to the method of the active object with that name during the next frame. */
void minigames_send_message(MiniGamesLibrary* library, const char* objectName, const char* method, const char* text);

void minigames_step(MiniGamesLibrary* library, float deltaTime);
/* Screen pixels, origin at the bottom left. */
void minigames_touch(MiniGamesLibrary* library, int fingerId, int phase, float x, float y);
void minigames_set_paused(MiniGamesLibrary* library, int paused);

#ifdef __cplusplus
}
#endif

#endif
