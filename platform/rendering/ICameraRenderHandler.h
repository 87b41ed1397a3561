#pragma once

namespace platform {

// A component on a camera's object that hears each frame the camera draws: OnPreCull just before the
// camera chooses what it draws, OnPreRender once that is chosen, just before it draws. The view and
// projection drawn are taken before OnPreCull: what it changes for the frame is the culling matrix.
// Only enabled components on active objects hear.
class ICameraRenderHandler {
public:
    virtual ~ICameraRenderHandler() = default;
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
};

}  // namespace platform
