/*
 * Turns touch gestures into block edits. Start hooks the gestures up, and each one leads to
 * GetBlock, which casts a camera ray and resolves it to a world cell; the edit then changes that
 * block, refreshes its chunk mesh and tells the block listeners. The tool's animation paces
 * building and breaking, while ring, sound and marker give feedback and may be absent. GetBlock
 * overwrites the selected cell and collision point on every hit, so these describe the latest
 * pick, whichever method made it.
 */
#include "games/voxel/character/CharacterSkills.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "games/voxel/character/CharacterSoundController.h"
#include "games/voxel/character/CharacterTool.h"
#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/character/WaterSurfaceRay.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/World.h"
#include "gamesframework/scenedata/TBTag.h"
#include "logger/TbLogger.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"
#include "platform/scenes/ObjectBuilder.h"
#include "platform/scenes/SceneRegistry.h"

namespace games::voxel {
namespace {

// Chunk faces lie on whole coordinates; the ray test's point may miss its face's plane by a rounding
// step, which would read as inside the block. Along an axis-aligned normal it is put back on it, and
// the distance is the one to that point.
void PutOnFacePlane(platform::RaycastHit& hit, glm::vec3 origin) {
    for (int axis = 0; axis < 3; ++axis) {
        // A unit normal can exceed 0.99 on one axis at most, so a single coordinate is rounded:
        // with normal (0, 1, 0), y = 3.9999998 becomes 4. GetBlock later compares offsets exactly
        // with 0 and 1 and depends on this.
        if (std::abs(hit.normal[axis]) > 0.99f) hit.point[axis] = std::round(hit.point[axis]);
    }
    hit.distance = glm::length(hit.point - origin);
}

}  // namespace

platform::Camera* CharacterSkills::MainCamera() {
    // The lookup repeats on each call until a camera is found, so one that appears after Start is
    // still picked up.
    if (!mainCamera) {
        if (platform::GameObject* tagged = gamesframework::TBTag::FindGameObjectWithTBTag(mainCameraTag)) {
            mainCamera = tagged->GetComponent<platform::Camera>();
        }
    }
    return mainCamera.Get();
}

void CharacterSkills::Start() {
    // Dropping the kept camera forces a fresh lookup by tag.
    mainCamera = nullptr;
    MainCamera();
    Subscribe();
    if (platform::GameObject* marker = _faceMarker.Get()) {
        if (auto* renderer = marker->GetComponent<platform::Renderer>()) _faceMakerMaterial = renderer->SharedMaterial();
    }
    StartCoroutine(SetupCharacterTool());
}

void CharacterSkills::Update() {
    // The event repeats each frame until the transform is above 0, so a listener has to move the
    // player up.
    if (GetTransform().Position().y <= 0.0f) RespawnPlayer.Invoke();
}

void CharacterSkills::OnDestroy() { Unsubscribe(); }

void CharacterSkills::Subscribe() {
    VoxelInputEvents* events = _characterEvents.Get();
    if (events == nullptr) {
        if (logger_) logger_->LogError("[Voxel] CharacterSkills has no touch events: the player cannot build or break");
        return;
    }
    // Remembered separately so that Unsubscribe removes the listeners from the object they were
    // added to, even if _characterEvents is reassigned.
    subscribedEvents_ = events;
    SubscribeGestures(*events);
}

// The lambdas capture this, so they must be removed before the component goes away; OnDestroy does
// that. They call virtual methods, so a derived class's overrides receive the gestures too.
void CharacterSkills::SubscribeGestures(VoxelInputEvents& events) {
    tapListener_ = events.OnTap.AddListener([this](glm::vec2 position) { CreateBlockCallback(position); });
    longPressListener_ =
        events.OnLongPress.AddListener([this](LongPressState state, glm::vec2 position) { LongPressCallback(state, position); });
    progressListener_ = events.OnLongPressProgress.AddListener([this](float progress) { LongPressProgress(progress); });
    dragListener_ = events.OnDragEvent.AddListener([this](glm::vec2 position) { DragCallback(position); });
}

void CharacterSkills::Unsubscribe() {
    VoxelInputEvents* events = subscribedEvents_.Get();
    // Empty when nothing was subscribed or a previous call already cleaned up, which makes a
    // second call harmless.
    if (events == nullptr) return;
    events->OnTap.RemoveListener(tapListener_);
    events->OnLongPress.RemoveListener(longPressListener_);
    events->OnLongPressProgress.RemoveListener(progressListener_);
    events->OnDragEvent.RemoveListener(dragListener_);
    subscribedEvents_ = nullptr;
}

platform::Routine CharacterSkills::SetupCharacterTool() {
    const std::shared_ptr<const WorldData>& data = BaseWorldController::WorldData();
    // Without world data or a tool name, _tool keeps the value it was given in the scene.
    if (!data || data->CharacterTool().empty()) co_return;
    if (!platform::EngineServices::Current().Prefabs().Contains(data->CharacterTool())) {
        if (logger_)
            logger_->LogError(
                fmt::format("[Voxel] The tool prefab '{}' is not registered: the player holds no tool", data->CharacterTool()));
        co_return;
    }
    platform::GameObject& copy = platform::Instantiate(data->CharacterTool(), _characterToolNode.Get());
    _tool = copy.GetComponent<CharacterTool>();
    // The copy stays in the scene but _tool is empty, so building and breaking go on without an
    // animation to wait for.
    if (!_tool && logger_)
        logger_->LogError(fmt::format("[Voxel] The tool prefab '{}' has no CharacterTool on its root", data->CharacterTool()));
}

void CharacterSkills::UnregisterBlockListener(IBlockListener& listener) {
    const auto found = std::find(_blockListeners.begin(), _blockListeners.end(), &listener);
    if (found != _blockListeners.end()) _blockListeners.erase(found);
}

void CharacterSkills::NotifyBlockCreated(BlockType type) const {
    // Listeners run in registration order, and one registered twice is called twice. The list
    // holds plain pointers, so a listener must unregister before it dies, and must not register or
    // unregister from inside the callback, as that would invalidate this loop's iterators.
    for (IBlockListener* listener : _blockListeners) listener->OnBlockCreated(type);
}

void CharacterSkills::NotifyBlockRemoved(BlockType type) const {
    for (IBlockListener* listener : _blockListeners) listener->OnBlockRemoved(type);
}

void CharacterSkills::LongPressProgress(float progress) {
    if (LongPressFeedBackController* ring = _longPressFeedBackController.Get()) ring->UpdateProgress(progress);
}

void CharacterSkills::LongPressCallback(LongPressState state, glm::vec2 position) {
    if (state == LongPressState::Begin) {
        _processLongPress = true;
        return;
    }
    // Events that arrive without a preceding Begin, or after End, are ignored.
    if (!_processLongPress) return;
    LongPressFeedBackController* ring = _longPressFeedBackController.Get();
    switch (state) {
        case LongPressState::Hold:
            if (ring) ring->SetScreenPosition(position);
            if (ToolBlocksHold()) {
                // The tool is dereferenced unchecked because ToolBlocksHold is true only when
                // there is one; an override has to keep that promise.
                LongPressProgress(_tool->AnimationProgress());
            } else if (IsCurrentBlockValid(position)) {
                // Each Hold event that finds the tool free acts again, so a finger that stays down
                // breaks block after block.
                HoldOnBlock(position);
            }
            break;
        case LongPressState::Detected:
            if (ring && IsCurrentBlockValid(position)) ring->Show(position);
            break;
        case LongPressState::Failed:
            // Failed only hides the ring. The press stays armed until End, so later Hold events
            // still act.
            if (ring) ring->Hide();
            break;
        case LongPressState::End:
            _processLongPress = false;
            if (ring) ring->Hide();
            break;
        case LongPressState::Begin:
            break;
    }
}

bool CharacterSkills::ToolBlocksHold() const { return _tool && _tool->IsPlayingAnimation(false); }

bool CharacterSkills::IsCurrentBlockValid(glm::vec2 position) {
    platform::RaycastHit hit;
    // The local hit leaves _hit untouched. A missed ray yields an Unknown block and so counts as
    // invalid.
    const Block* block = GetBlock(hit, position, false);
    if (block == nullptr) return false;
    if (block->IsSolid()) return block->Type() != BlockType::Unknown;
    return block->Type() == BlockType::Water;
}

void CharacterSkills::DragCallback(glm::vec2 position) {
    const Block* block = GetBlock(_hit, position, false);
    if (block != nullptr && block->Type() != BlockType::Unknown) HighlightCubeFace(*block);
}

void CharacterSkills::HighlightCubeFace(const Block& referenceBlock) {
    // A fade still running from an earlier highlight would go on dimming the marker, so it is
    // stopped before the colour is reset.
    CancelInvoke(&CharacterSkills::FadeHighlight);
    if (_faceMakerMaterial) _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    if (platform::GameObject* marker = _faceMarker.Get()) {
        const glm::vec3 cell(static_cast<float>(referenceBlock.Wx()), static_cast<float>(referenceBlock.Wy()),
                             static_cast<float>(referenceBlock.Wz()));
        // Block coordinates name the cell's low corner, so half a unit centres the marker: block
        // (4, 2, 7) puts it at (4.5, 2.5, 7.5).
        marker->GetTransform().SetPosition(cell + glm::vec3(0.5f));
    }
    InvokeRepeating(&CharacterSkills::FadeHighlight, kHighlightSeconds, kFadeInterval);
}

void CharacterSkills::FadeHighlight() {
    // With no material there is nothing to fade, so the marker disappears at the first call, one
    // second after the highlight.
    if (!_faceMakerMaterial) {
        CancelInvoke(&CharacterSkills::FadeHighlight);
        HideFaceMarker();
        return;
    }
    platform::Color color = _faceMakerMaterial->GetColor(kMarkerColor);
    // From alpha 1, steps of 0.05 every 0.02 s take about 0.4 s to pass below zero; the call after
    // that stops the timer and hides the marker.
    if (color.a >= 0.0f) {
        color.a -= kFadeStep;
        _faceMakerMaterial->SetColor(kMarkerColor, color);
        return;
    }
    CancelInvoke(&CharacterSkills::FadeHighlight);
    HideFaceMarker();
}

void CharacterSkills::HideFaceMarker() {
    // Hiding means parking the marker at the origin; the object stays active and the next
    // highlight moves it back.
    if (platform::GameObject* marker = _faceMarker.Get()) marker->GetTransform().SetPosition(glm::vec3(0.0f));
}

void CharacterSkills::CreateBlock(glm::vec2 position) {
    if (_tool && _tool->IsPlayingAnimation(true)) return;
    _nearestNeighborBlock = GetBlock(_hit, position, true);
    // The distance runs from the ray's origin to the touched face, not to the new cell: a face 1.5
    // away is refused, one 2.0 away is accepted. A null block means there is no world, so _world
    // can be used unchecked further down.
    if (!(_hit.distance > _minDistanceToCreateBlock) || _nearestNeighborBlock == nullptr) return;
    const BlockType type = _toolSelectionController ? _toolSelectionController->GetSelectedBlockType() : BlockType::Unknown;
    // Nothing is selected yet.
    if (type == BlockType::Unknown) return;
    // A refused creation ends here, before any animation, sound, mesh refresh or notification.
    if (!_nearestNeighborBlock->Create(type)) return;
    if (_tool) _tool->Play();
    if (_soundController) _soundController->PlayCreateBlock();
    HighlightCubeFace(*_nearestNeighborBlock);
    _world->RefreshChunkMesh(_nearestNeighborBlock);
    NotifyBlockCreated(type);
}

void CharacterSkills::DestroyBlock(glm::vec2 pos) {
    if (_tool) {
        if (_tool->IsPlayingAnimation(false)) return;
        // The swing starts before the pick, so it plays even when nothing can be broken.
        _tool->Play();
    }
    platform::RaycastHit hit;
    Block* block = GetBlock(hit, pos, false);
    if (block == nullptr || !(block->IsSolid() || block->Type() == BlockType::Water) || block->Indestructible()) {
        HideFaceMarker();
        return;
    }
    if (_soundController) _soundController->PlayDestroyBlock();
    // The type is read before Destroy changes the block, because the listeners are told what was
    // removed.
    const BlockType type = block->Type();
    platform::RaycastHit frontHit;
    // The open cell before the face supplies the light for the emptied one, with MinLight as
    // fallback. This pick repeats the same ray in the same frame, so the physics result comes from
    // the cache. It also leaves the selected position on the front cell.
    const Block* front = GetBlock(frontHit, pos, true);
    block->Destroy(front ? front->Light() : Block::MinLight);
    _world->RefreshChunkMesh(block);
    NotifyBlockRemoved(type);
}

Block* CharacterSkills::GetBlock(platform::RaycastHit& hit, glm::vec2 direction, bool getNearestNeighbor) {
    hit = platform::RaycastHit();
    // A miss returns a pointer to this member, so the next call resets whatever an earlier miss
    // returned; callers must not keep it.
    missedBlock_ = Block();
    platform::Camera* camera = MainCamera();
    if (_world == nullptr || camera == nullptr) {
        if (logger_ && !reportedMissingParts_)
            logger_->LogError("[Voxel] CharacterSkills picks nothing without a world and a camera tagged \"MainCamera\"");
        reportedMissingParts_ = true;
        return _world == nullptr ? nullptr : &missedBlock_;
    }
    const platform::Ray ray = camera->ScreenPointToRay(glm::vec3(direction, 0.0f));
    platform::RaycastHit physicsHit;
    const bool solidHit = CastPickingRay(ray, physicsHit);
    // The water search reaches only as far as the solid hit, or the full ray length without one,
    // so water in front of a block wins and water behind it is not picked.
    if (const auto water = FindWaterSurface(*_world, ray, solidHit ? physicsHit.distance : _rayCastLength)) {
        hit = *water;
    } else if (solidHit) {
        hit = physicsHit;
        PutOnFacePlane(hit, ray.origin);
    } else {
        return &missedBlock_;
    }
    const glm::vec3 p = hit.point;
    _colisionPoint = p;
    // The small step along the ray moves the point off the face into the block. Looking down on a
    // top face at y = 4 gives about 3.9999, whose ceiling less 1 is cell 3; looking up at a face
    // at y = 3 gives 3.0001, also cell 3.
    const glm::vec3 cell = glm::ceil(p + ray.direction * 0.0001f) - glm::vec3(1.0f);
    _selectedBlockPosition = cell;
    if (getNearestNeighbor) {
        for (int axis = 0; axis < 3; ++axis) {
            const float offset = p[axis] - cell[axis];
            // An offset of exactly 1 means the upper face was hit, 0 the lower one: for cell 3, a
            // point at 4 selects 4 and a point at 3 selects 2. Axes in between keep their cell.
            if (offset == 1.0f) {
                _selectedBlockPosition[axis] = cell[axis] + 1.0f;
            } else if (offset == 0.0f) {
                _selectedBlockPosition[axis] = cell[axis] - 1.0f;
            }
        }
    }
    // The values are already whole, so the conversion's truncation toward zero does not shift
    // negative cells.
    const glm::ivec3 picked(_selectedBlockPosition);
    return &(*_world)(picked.x, picked.y, picked.z);
}

bool CharacterSkills::CastPickingRay(const platform::Ray& ray, platform::RaycastHit& hit) {
    const int64_t frame = platform::Time::FrameCount();
    // Origin and direction must match exactly, so another screen point in the same frame casts
    // anew. Misses are cached as well as hits.
    const bool repeated = lastRay_.frame == frame && lastRay_.ray.origin == ray.origin && lastRay_.ray.direction == ray.direction;
    if (!repeated) {
        lastRay_.found = platform::Physics::Raycast(ray, lastRay_.hit, _rayCastLength, kPickingLayerMask);
        lastRay_.frame = frame;
        lastRay_.ray = ray;
    }
    hit = lastRay_.hit;
    return lastRay_.found;
}

}  // namespace games::voxel
