#pragma once

#include <memory>
#include <string>

#include "platform/assets/Texture2D.h"
#include "platform/rendering/RenderTextureFormat.h"

namespace platform {

// What a render backend keeps for a render texture it draws into (its colour and depth buffers).
class RenderTargetStorage {
public:
    virtual ~RenderTargetStorage() = default;
};

// A picture that cameras, blits and command buffers draw into, and that shaders read like any
// texture. Its pixels (the Texture2D part) hold what was last drawn into it once the draw is done.
// They are RGBA bytes whatever the format: an R8 texture keeps red only, so what is drawn into it
// is stored, and read by shaders, as (red, 0, 0, 1).
class RenderTexture : public Texture2D {
public:
    // depth: bits of the depth buffer, 0 for none. Throws std::invalid_argument for a side outside
    // 1..kMaxSize or a negative depth.
    RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default,
                  std::string name = "RenderTexture");

    int Depth() const { return depth_; }
    bool HasDepthBuffer() const { return depth_ > 0; }
    RenderTextureFormat Format() const { return format_; }

    // Create marks the texture created; the backend makes its buffers on the first draw into it.
    // Release drops the backend's buffers (its depth is lost; the pixels stay readable).
    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The render texture that ReadPixels reads from; null: the screen. Reset with each engine.
    static const std::shared_ptr<RenderTexture>& Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    // A render texture of that size and format from the engine's pool, until ReleaseTemporary gives
    // it back; its contents are undefined, its filter and wrap modes the defaults. Null, with a log line, for a bad size or no engine.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    // For the render backend.
    RenderTargetStorage* BackendStorage() const { return storage_.get(); }
    void SetBackendStorage(std::unique_ptr<RenderTargetStorage> storage);

private:
    int depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    std::unique_ptr<RenderTargetStorage> storage_;
};

}  // namespace platform
