/* The library's C entry points for a host application. Every call returns normally: errors are logged. */
#ifndef MINIGAMES_H
#define MINIGAMES_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct MiniGamesLibrary MiniGamesLibrary;

/* Receives every text the library sends to the host, from inside minigames_step or
   minigames_set_paused. From there the host may send messages, touches and minigames_destroy; the
   other calls are refused with an error line until that call returns. */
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
/* The host callback hears nothing more from the library once this is called. Called from inside the
   host callback (on "CLOSE_UNITY", say), the library is destroyed as the call that ran the callback
   returns, so the handle stays valid until then, and a new library can be created only after it. */
void minigames_destroy(MiniGamesLibrary* library);

void minigames_set_host_callback(MiniGamesLibrary* library, MiniGamesHostCallback callback, void* userData);
/* Delivers text to the method of the active object with that name during the next frame. */
void minigames_send_message(MiniGamesLibrary* library, const char* objectName, const char* method, const char* text);

void minigames_step(MiniGamesLibrary* library, float deltaTime);
/* Screen pixels, origin at the bottom left. */
void minigames_touch(MiniGamesLibrary* library, int fingerId, int phase, float x, float y);
void minigames_set_paused(MiniGamesLibrary* library, int paused);

/* The screen's size in pixels, sides 1 to 8192, e.g. when the host's view changes size. The safe area
   keeps its distances from the edges. The next frame is laid out and drawn at that size. */
void minigames_set_screen_size(MiniGamesLibrary* library, int width, int height);

/* Restarts the library's random source from a seed (each library starts from a new one), so that
   shuffled games deal the same tables again, e.g. for a recorded run. */
void minigames_set_random_seed(MiniGamesLibrary* library, unsigned int seed);

/* Presses the back button the shell shows, as a tap on it does: during the next frame, so that a close
   reaches the host from inside minigames_step as every game's close does. Returns 1 when a back button
   is shown to take the press, 0 when none is shown (or on an error, which is logged). */
int minigames_back(MiniGamesLibrary* library);

/* Draws each frame from now on with the software renderer, so that minigames_screen_pixels has it. */
void minigames_use_software_renderer(MiniGamesLibrary* library);

/* The last frame drawn to the screen: width * height RGBA pixels of 4 bytes, rows from the bottom one
   up. Null, with sizes of 0, when no frame was drawn yet or the software renderer is not in use. The
   pointer stays valid until the next call into the library. width and height may be null. */
const unsigned char* minigames_screen_pixels(MiniGamesLibrary* library, int* width, int* height);

#ifdef __cplusplus
}
#endif

#endif
