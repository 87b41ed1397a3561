/*
 * Turns a frame's cameras, command buffers, image effects, screen textures and canvas into work
 * queued on one submitter, and flushes it whenever finished pixels are needed. Cameras draw into
 * the screen or a larger sample target that is resolved into it; those with a target texture draw
 * into a frame stored with that texture. drawnTextures_ lists the render textures whose own pixels
 * may lag behind their frames, and BeginDraw checks it before a draw samples anything.
 * FlushAndSync finishes the queue, copies those frames out and forgets the queued mesh vertices,
 * so vertices must be queued after BeginDraw, never before it.
 */
#include "platform/software/SoftwareRenderBackend.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <variant>

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/FiniteMatrix.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/rendering/shading/BuiltinShaders.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/QualitySettings.h"
#include "platform/software/ParticleQuads.h"
#include "platform/software/VertexStage.h"
#include "platform/util/EngineLog.h"

namespace platform::software {
namespace {

// The colour and depth a render texture is drawn into; its pixels are copied from the colour after
// each flush, and back into it when they changed outside.
struct SoftwareTargetStorage : RenderTargetStorage {
    SoftwareTargetStorage(int width, int height) : frame(width, height) {}
    FrameTarget frame;
    // Starts at a value that a content version is not expected to have, so the first ViewOf copies
    // the texture's existing pixels into the new frame.
    uint64_t syncedVersion = UINT64_MAX;
};

// Planes and angles a projection can be made of.
bool DrawableView(const Camera& camera) {
    // Written as a negated comparison so that a NaN plane is refused too.
    if (!(camera.farClipPlane > camera.nearClipPlane)) return false;
    // A negative size passes, and so does NaN here; RenderCamera's check for a finite projection
    // is the second barrier.
    if (camera.orthographic) return camera.orthographicSize != 0.0f;
    return camera.nearClipPlane > 0.0f && camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f;
}

// The far sides are exclusive: a viewport at x 10 with width 100 gives x0 = 10 and x1 = 110, so x1
// - x0 is the width again.
PixelRect ViewportOf(const TargetView& view) {
    const RasterState& area = view.area;
    return {area.viewportX, area.viewportY, area.viewportX + area.viewportWidth, area.viewportY + area.viewportHeight};
}

// The samples per pixel of an anti-aliasing level, as far as the sample target's size allows.
SampleGrid GridFor(int antiAliasing, int width, int height) {
    SampleGrid grid;
    // The tests build on each other: level 2 gives 2x1 samples, 4 gives 2x2 and 8 gives 4x2, while
    // a level in between counts as the lower one, 5 as 4.
    if (antiAliasing >= 2) grid.columns = 2;
    if (antiAliasing >= 4) grid.rows = 2;
    if (antiAliasing >= 8) grid.columns = 4;
    while (width * grid.columns > FrameTarget::kMaxSize && grid.columns > 1) grid.columns /= 2;
    while (height * grid.rows > FrameTarget::kMaxSize && grid.rows > 1) grid.rows /= 2;
    // Columns and rows were reduced independently: at level 8, a screen too wide for four columns
    // but not for two, with room for both rows, ends at 2x2.
    return grid;
}

// The object is static so that the returned reference stays valid for callers that have no engine
// to take globals from.
const ShaderProperties& NoGlobals() {
    static const ShaderProperties none;
    return none;
}

}  // namespace

SoftwareRenderBackend::SoftwareRenderBackend(int threadCount)
    : submitter_(threadCount),
      spriteMaterial_(BuiltinShaders::SpritesDefault()),
      uiMaterial_(BuiltinShaders::UIDefault()),
      blitMaterial_(BuiltinShaders::BlitCopy()) {}

void SoftwareRenderBackend::RenderFrame() {
    EngineServices& engine = EngineServices::Current();
    RenderSystem& system = engine.Rendering();
    // An unusable size ends the frame before any camera callback runs, and the screen texture
    // keeps what it had.
    if (!PrepareScreen(engine.Device().screenWidth, engine.Device().screenHeight)) return;
    const SampleGrid grid = GridFor(engine.Quality().AntiAliasing(), screen_.Width(), screen_.Height());
    // With one sample per pixel the cameras draw straight into the screen and the resolve below is
    // skipped.
    FrameTarget& scene = grid.columns * grid.rows == 1 ? screen_ : samples_;
    if (&scene == &samples_) samples_.Resize(screen_.Width() * grid.columns, screen_.Height() * grid.rows);
    // Cleared whole before the cameras, because their viewports need not cover it and a camera may
    // clear nothing itself.
    submitter_.Clear(TargetView::Whole(scene, true), true, true, Color(0.0f, 0.0f, 0.0f, 1.0f));
    for (const Camera* camera : Camera::AllCameras()) RenderCamera(*camera, system, scene, grid);
    if (&scene == &samples_) {
        // The resolve reads the sample target, so the draws queued for it must have finished.
        FlushAndSync();
        submitter_.Resolve(samples_, grid.columns, grid.rows, screen_);
    }
    // Screen textures and the canvas come after the resolve: they are drawn at screen resolution,
    // over the pictures of all cameras.
    DrawScreenTextures(system);
    canvasPainter_.Paint(submitter_, screen_, system.Globals(), uiMaterial_);
    // The swap below hands the pixels over, so the canvas and screen textures must have been drawn
    // by then.
    FlushAndSync();
    // The next frame's clear (or resolve) writes every pixel of the screen again.
    screen_.SwapInto(*screenTexture_);
}

// Works without a running engine, then with empty globals. The flush at the end means the
// destination's own pixels are current on return, which ApplyImageEffects relies on.
void SoftwareRenderBackend::Blit(const Texture2D& source, RenderTexture& destination, const Material* material) {
    EngineServices* engine = EngineServices::TryCurrent();
    DrawBlit(source, ViewOf(destination), &destination, material, engine ? engine->Rendering().Globals() : NoGlobals());
    FlushAndSync();
}

bool SoftwareRenderBackend::PrepareScreen(int width, int height) {
    if (width < 1 || height < 1 || width > Texture2D::kMaxSize || height > Texture2D::kMaxSize) {
        if (!reportedScreen_) {
            EngineLog::Error("SoftwareRenderBackend: the screen size " + std::to_string(width) + "x" + std::to_string(height) +
                             " is outside 1.." + std::to_string(Texture2D::kMaxSize) + "; nothing is drawn");
        }
        // Stays set while the size is bad, so the error is logged once and not each frame; a good
        // size resets it, and a later bad one is reported again.
        reportedScreen_ = true;
        return false;
    }
    reportedScreen_ = false;
    // The buffer and the texture are remade together, since RenderFrame swaps one into the other
    // and their sizes must agree.
    if (!screenTexture_ || screen_.Width() != width || screen_.Height() != height) {
        screen_.Resize(width, height);
        screenTexture_ = std::make_unique<Texture2D>("Screen", width, height);
    }
    return true;
}

void SoftwareRenderBackend::RenderCamera(const Camera& camera, RenderSystem& system, FrameTarget& scene, SampleGrid grid) {
    CameraPass pass;
    pass.camera = &camera;
    pass.worldToCamera = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    // Checked before the target is looked up, so a camera that cannot be drawn neither clears
    // anything nor runs its callbacks.
    if (!DrawableView(camera) || !Finite(pass.worldToCamera) || !Finite(pass.projection)) {
        // Cameras are remembered by address, so each is reported once however many frames it stays
        // unusable.
        if (std::find(reportedCameras_.begin(), reportedCameras_.end(), &camera) == reportedCameras_.end()) {
            reportedCameras_.push_back(&camera);
            EngineLog::Error(
                "SoftwareRenderBackend: the camera '" + camera.GetGameObject().Name() +
                "' cannot be drawn: it needs far > near clip plane, and a size, or near > 0 and a field of view in 0..180; skipped");
        }
        return;
    }
    pass.texture = camera.targetTexture.get();
    const TargetView whole = pass.texture ? ViewOf(*pass.texture) : TargetView::Whole(scene, true);
    Rect pixels = camera.PixelRect();
    // The camera's rectangle is in screen pixels, but the scene may have several samples per
    // pixel: with a 2x2 grid, (10, 20) sized 100x50 becomes (20, 40) sized 200x100. Target
    // textures are not multisampled and keep the rectangle as it is.
    if (!pass.texture) {
        pixels = Rect(pixels.x * static_cast<float>(grid.columns), pixels.y * static_cast<float>(grid.rows),
                      pixels.width * static_cast<float>(grid.columns), pixels.height * static_cast<float>(grid.rows));
    }
    pass.target = TargetView::Within(*whole.frame, whole.hasDepth, pixels.x, pixels.y, pixels.x + pixels.width, pixels.y + pixels.height);
    if (pass.target.Empty()) return;

    // The callback comes before the renderers are gathered, so a change it makes to them counts in
    // this pass.
    camera.SendPreCull();
    drawList_.Collect(system.Renderers(), camera.cullingMask, pass.worldToCamera, camera.cullingMatrix(), spriteMaterial_);
    camera.SendPreRender();
    // A skybox camera is cleared to its background colour like a solid one. The other modes keep
    // the colour already there, and depth is cleared for all but Nothing.
    const bool clearColor = camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
    submitter_.Clear(pass.target, clearColor, camera.clearFlags != CameraClearFlags::Nothing, camera.backgroundColor);
    const ShaderProperties& globals = system.Globals();
    RunCommandBuffers(pass, CameraEvent::BeforeForwardOpaque, globals);
    // Queued vertices are already projected for one camera, so each camera starts with empty
    // entries, one for each mesh index in the draw list.
    meshVertices_.assign(drawList_.MeshCount(), {});
    for (const SceneDraw& draw : drawList_.Opaque()) DrawScene(pass, draw, globals);
    RunCommandBuffers(pass, CameraEvent::AfterForwardOpaque, globals);
    RunCommandBuffers(pass, CameraEvent::BeforeForwardAlpha, globals);
    for (const SceneDraw& draw : drawList_.Transparent()) DrawScene(pass, draw, globals);
    RunCommandBuffers(pass, CameraEvent::AfterForwardAlpha, globals);
    RunCommandBuffers(pass, CameraEvent::BeforeImageEffects, globals);
    if (imageEffects_.Collect(camera, system.ImageEffects())) ApplyImageEffects(pass, system);
    RunCommandBuffers(pass, CameraEvent::AfterImageEffects, globals);
    RunCommandBuffers(pass, CameraEvent::AfterEverything, globals);
    // A later camera may read what this one drew into a render texture.
    if (!drawnTextures_.empty()) FlushAndSync();
}

// Takes the camera's viewport out of its frame, runs the effects over it as a texture and puts the
// result back. On the sample target the size counts samples, so the effects run before the
// resolve.
void SoftwareRenderBackend::ApplyImageEffects(const CameraPass& pass, RenderSystem& system) {
    RenderTexturePool& temporaries = system.Temporaries();
    const PixelRect area = ViewportOf(pass.target);
    const int width = area.x1 - area.x0;
    const int height = area.y1 - area.y0;
    // The camera's picture so far, straight from its target's buffer.
    FlushAndSync();
    const std::shared_ptr<RenderTexture> source = temporaries.Get(width, height, 0);
    // ReadColor fills the temporary's frame, not its texture. ViewOf has also noted the temporary
    // as drawn, so the flush below copies these pixels to where the effects can sample them.
    pass.target.frame->ReadColor(area, ViewOf(*source).frame->ColorData());
    FlushAndSync();

    // A target texture the camera covers whole is written by the last effect itself.
    const std::shared_ptr<RenderTexture>& target = pass.camera->targetTexture;
    // A camera covering the left half of a 256x256 texture has width 128, so it goes through a
    // temporary; otherwise the last effect would overwrite the other half.
    const bool wholeTarget = target && target.get() == pass.texture && width == target->Width() && height == target->Height();
    const std::shared_ptr<RenderTexture> destination = wholeTarget ? target : temporaries.Get(width, height, 0);
    imageEffects_.Run(temporaries, source, destination);
    if (!wholeTarget) {
        // The last effect's Blit left its pixels current.
        pass.target.frame->WriteColor(area, destination->Pixels().data());
        // WriteColor changed the frame directly and the earlier flush emptied the list, so the
        // texture must be noted again to receive these pixels. For the screen the pointer is null
        // and nothing is noted.
        NoteDrawn(pass.texture);
        // Released after its pixels were written back, since the pool may hand it out again.
        temporaries.Release(destination);
    }
    temporaries.Release(source);
}

void SoftwareRenderBackend::DrawScene(const CameraPass& pass, const SceneDraw& draw, const ShaderProperties& globals) {
    if (draw.particles) {
        DrawParticles(pass, draw, globals);
        return;
    }
    const Renderer& renderer = draw.sprite ? static_cast<const Renderer&>(*draw.sprite) : *draw.mesh;
    if (draw.sprite) {
        const glm::mat4 toClip = pass.projection * pass.worldToCamera * renderer.GetTransform().LocalToWorldMatrix();
        std::array<glm::vec3, 4> corners;
        std::array<glm::vec2, 4> uvs;
        // A sprite without a quad is dropped before BeginDraw, so it causes no flush.
        if (!draw.sprite->Quad(corners, uvs)) return;
        quadVertices_.clear();
        AppendQuad(corners, uvs, draw.sprite->color, toClip, quadVertices_);
        const ShaderDraw shaderDraw{*draw.material, globals, draw.sprite->sprite->Texture().get()};
        BeginDraw(shaderDraw, pass.texture);
        submitter_.Draw(pass.target, *draw.shader, shaderDraw, quadVertices_, QuadIndices(1, quadIndices_));
        return;
    }
    const Mesh& mesh = *draw.mesh->DrawnMesh();
    const ShaderDraw shaderDraw{*draw.material, globals, nullptr};
    // Must precede the use of the queued vertices: it may flush, which empties the entries of
    // meshVertices_.
    BeginDraw(shaderDraw, pass.texture);
    // The sub-meshes of one renderer share its vertices while their shaders' vertex stages agree.
    QueuedMeshVertices& queued = meshVertices_[draw.meshIndex];
    // Passes in what an earlier sub-mesh of this renderer queued, or an empty entry for the first,
    // and stores the result for the next one.
    queued = submitter_.AddMeshVertices(*draw.shader, shaderDraw, mesh, renderer.GetTransform().LocalToWorldMatrix(),
                                        pass.projection * pass.worldToCamera, queued);
    submitter_.Draw(pass.target, *draw.shader, shaderDraw, queued.vertices, mesh.Triangles(draw.subMesh));
}

void SoftwareRenderBackend::DrawParticles(const CameraPass& pass, const SceneDraw& draw, const ShaderProperties& globals) {
    MakeParticleQuads(*draw.particles, pass.worldToCamera, pass.projection, particleVertices_);
    if (particleVertices_.empty()) return;
    const ShaderDraw shaderDraw{*draw.material, globals, nullptr};
    BeginDraw(shaderDraw, pass.texture);
    // Each particle has four vertices, so 12 vertices make 3 quads.
    submitter_.Draw(pass.target, *draw.shader, shaderDraw, particleVertices_, QuadIndices(particleVertices_.size() / 4, quadIndices_));
}

void SoftwareRenderBackend::RunCommandBuffers(const CameraPass& pass, CameraEvent event, const ShaderProperties& globals) {
    for (const std::shared_ptr<CommandBuffer>& buffer : pass.camera->GetCommandBuffers(event)) {
        // Each buffer works on its own copy of the pass, so a target or matrices set by one buffer
        // do not carry over into the next or into the camera's later draws.
        CameraPass state = pass;
        for (const CommandBuffer::Command& command : buffer->Commands()) RunCommand(command, pass, state, globals);
    }
}

void SoftwareRenderBackend::RunCommand(const CommandBuffer::Command& command, const CameraPass& pass, CameraPass& state,
                                       const ShaderProperties& globals) {
    if (const auto* set = std::get_if<CommandBuffer::SetRenderTargetCommand>(&command)) {
        // A null target means the camera's own, taken from the untouched pass and not from the
        // state.
        state.texture = set->target ? set->target.get() : pass.texture;
        state.target = set->target ? ViewOf(*set->target) : pass.target;
    } else if (const auto* clear = std::get_if<CommandBuffer::ClearRenderTargetCommand>(&command)) {
        // A clear samples nothing and so skips BeginDraw, but the target must still be noted: a
        // flush since it was set may have emptied the list.
        NoteDrawn(state.texture);
        submitter_.Clear(state.target, clear->clearColor, clear->clearDepth, clear->backgroundColor, clear->depth);
    } else if (const auto* draw = std::get_if<CommandBuffer::DrawMeshCommand>(&command)) {
        if (draw->subMesh >= draw->mesh->SubMeshCount()) return;  // the mesh lost sub-meshes since it was recorded
        DrawMesh(state, *draw->mesh, draw->subMesh, draw->matrix, *draw->material, globals);
    } else if (const auto* blit = std::get_if<CommandBuffer::BlitCommand>(&command)) {
        // The destination stays the target for the commands that follow in this buffer, as if it
        // had been set on its own.
        state.texture = blit->destination ? blit->destination.get() : pass.texture;
        state.target = blit->destination ? ViewOf(*blit->destination) : pass.target;
        DrawBlit(*blit->source, state.target, state.texture, blit->material.get(), globals);
    } else if (const auto* matrices = std::get_if<CommandBuffer::SetViewProjectionCommand>(&command)) {
        // Applies to later meshes of this buffer; blits are placed in clip space and ignore it.
        state.worldToCamera = matrices->view;
        state.projection = matrices->projection;
    }
}

void SoftwareRenderBackend::DrawMesh(const CameraPass& state, const Mesh& mesh, int subMesh, const glm::mat4& objectToWorld,
                                     const Material& material, const ShaderProperties& globals) {
    const ShaderDraw draw{material, globals, nullptr};
    // Before AddMeshVertices for the same reason as in DrawScene. The vertices are queued anew for
    // each command, because the matrices may differ between two draws of one mesh.
    BeginDraw(draw, state.texture);
    const Shader& shader = *material.GetShader();
    const QueuedMeshVertices queued = submitter_.AddMeshVertices(shader, draw, mesh, objectToWorld, state.projection * state.worldToCamera);
    submitter_.Draw(state.target, shader, draw, queued.vertices, mesh.Triangles(subMesh));
}

void SoftwareRenderBackend::DrawBlit(const Texture2D& source, const TargetView& destination, RenderTexture* destinationTexture,
                                     const Material* material, const ShaderProperties& globals) {
    // Without a material the source is copied with the built-in blit shader.
    const Material& used = material ? *material : blitMaterial_;
    quadVertices_.clear();
    // Straight in clip space: the quad covers the destination's viewport.
    AppendPixelRect(Rect(-1.0f, -1.0f, 2.0f, 2.0f), Rect(0.0f, 0.0f, 1.0f, 1.0f), glm::vec4(1.0f), glm::mat4(1.0f), quadVertices_);
    const ShaderDraw draw{used, globals, &source};
    BeginDraw(draw, destinationTexture);
    submitter_.Draw(destination, *used.GetShader(), draw, quadVertices_, QuadIndices(1, quadIndices_), true);
}

void SoftwareRenderBackend::BeginDraw(const ShaderDraw& draw, RenderTexture* target) {
    // A render texture drawn since the last flush has not got its new pixels yet.
    const bool samplesADrawnTexture = std::any_of(drawnTextures_.begin(), drawnTextures_.end(), [&draw](const Texture2D* drawn) {
        // A texture can reach the shader as the main one, through the material or through the
        // globals, so all three are searched.
        return draw.mainTexture == drawn || draw.material.HoldsTexture(drawn) || draw.globals.HoldsTexture(drawn);
    });
    // The flush must come before the target is noted, because it empties the list; in the other
    // order the target's new pixels would not be copied out.
    if (samplesADrawnTexture) FlushAndSync();
    NoteDrawn(target);
}

void SoftwareRenderBackend::NoteDrawn(RenderTexture* texture) {
    // Null stands for the screen or sample target, which has no texture to update. Each texture is
    // listed once, so a flush copies it once.
    if (texture && std::find(drawnTextures_.begin(), drawnTextures_.end(), texture) == drawnTextures_.end())
        drawnTextures_.push_back(texture);
}

void SoftwareRenderBackend::DrawScreenTextures(const RenderSystem& system) {
    // No BeginDraw is needed here: a camera that drew into render textures has flushed them before
    // returning, so the textures sampled below are current.
    const TargetView screen = TargetView::Whole(screen_, false);
    const glm::mat4 toClip = PixelsToClip(screen_.Width(), screen_.Height());
    for (const ScreenTextureDraw& entry : system.ScreenTextures()) {
        quadVertices_.clear();
        AppendPixelRect(entry.screenRect, Rect(0.0f, 0.0f, 1.0f, 1.0f), entry.color, toClip, quadVertices_);
        const ShaderDraw draw{uiMaterial_, system.Globals(), entry.texture.get()};
        submitter_.Draw(screen, *uiMaterial_.GetShader(), draw, quadVertices_, QuadIndices(1, quadIndices_), true);
    }
}

TargetView SoftwareRenderBackend::ViewOf(RenderTexture& texture) {
    // The cast gives null both for a texture without storage and for storage of another type;
    // either way new storage is made and set below.
    auto* storage = dynamic_cast<SoftwareTargetStorage*>(texture.BackendStorage());
    if (!storage) {
        // Tested where the storage is made, so the message is not repeated while the texture keeps
        // it.
        if (!SupportsRenderTextureFormat(texture.Format())) {
            EngineLog::Error("SoftwareRenderBackend: the render texture '" + texture.Name() + "' has the format " +
                             RenderTextureFormatName(texture.Format()) + ", which this backend does not draw; it is drawn as ARGB32");
        }
        auto made = std::make_unique<SoftwareTargetStorage>(texture.Width(), texture.Height());
        // The pointer is taken before the move, which leaves `made` empty.
        storage = made.get();
        texture.SetBackendStorage(std::move(made));
    }
    // A differing version means the pixels changed outside since the last copy, so the frame is
    // refreshed before anything is drawn over it.
    if (storage->syncedVersion != texture.ContentVersion()) {
        std::memcpy(storage->frame.ColorData(), texture.Pixels().data(), texture.Pixels().size());
        storage->syncedVersion = texture.ContentVersion();
    }
    NoteDrawn(&texture);
    return TargetView::Whole(storage->frame, texture.HasDepthBuffer());
}

void SoftwareRenderBackend::FlushAndSync() {
    submitter_.Flush();
    // The entries refer to vertices of the queue just flushed; left in place, the next sub-mesh
    // would reuse them.
    std::fill(meshVertices_.begin(), meshVertices_.end(), QueuedMeshVertices{});
    for (RenderTexture* texture : drawnTextures_) {
        auto* storage = dynamic_cast<SoftwareTargetStorage*>(texture->BackendStorage());
        if (!storage) continue;
        // Done in the frame before the copy, so the texture and later draws over the frame both
        // see red alone.
        if (texture->Format() == RenderTextureFormat::R8) storage->frame.KeepRedOnly();
        storage->frame.CopyTo(*texture);
        // Read again after the copy, so that the backend's own write is not taken for an outside
        // change by the next ViewOf.
        storage->syncedVersion = texture->ContentVersion();
    }
    drawnTextures_.clear();
}

}  // namespace platform::software
