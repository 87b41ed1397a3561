#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/voxel/input/VoxelPainterInputEvents.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/BlockType.h"
#include "games/voxel/world/Vector3i.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace gamesframework {
class AudioManager;
}

namespace platform {
class Camera;
class GameObject;
class Material;
class SphereCollider;
class Transform;
}  // namespace platform

namespace games::voxel {

class IBlockListener;
class LongPressFeedBackController;
class ToolSelectionController;
class World;

// The painter's player: a tap or a held press paints the numbered block under the finger on the
// model, one finger turns the model (`_worldParent`) and two fingers zoom and pan the camera within
// two distances of it. Blocks are picked in the frame of `_arkitWorld`, the model's node whose local
// frame is the block grid, so the model may be turned and scaled. Positions are screen points in
// pixels.
class VoxelPainterCharacterSkills : public platform::Component {
public:
    using LongPressState = VoxelPainterInputEvents::LongPressState;

    static constexpr int kPickingLayerMask = 1;          // "Default"
    static constexpr int kZoomLimitLayerMask = 1 << 18;  // the limit spheres
    static constexpr const char* kMarkerColor = "_MainColor";
    static constexpr float kHighlightSeconds = 1.0f;
    static constexpr float kFadeInterval = 0.02f;
    static constexpr float kFadeStep = 0.05f;
    static constexpr float kDegreesPerPixel = 0.5f;
    static constexpr float kPanOvershoot = 1.2f;

    // Serialized.
    platform::Ref<platform::GameObject> _faceMarker;
    platform::Ref<platform::Transform> _arkitWorld;
    platform::Ref<VoxelPainterInputEvents> _voxelInputEvents;
    platform::Ref<LongPressFeedBackController> _longPressFeedBackController;
    platform::Ref<ToolSelectionController> _toolSelectionController;
    platform::Ref<platform::Transform> _worldParent;
    platform::Ref<platform::Camera> _gameCamera;
    platform::Ref<platform::SphereCollider> _minimumCollider;
    platform::Ref<platform::SphereCollider> _maximumCollider;

    void Construct(gamesframework::AudioManager& audioManager) { audioManager_ = &audioManager; }
    // The world, an empty selection, the zoom limits from the drawing's pinch points and the limit
    // spheres sized to them.
    void Init(World& world);

    void Start() override;
    void OnDestroy() override;

    void RegisterBlockListener(IBlockListener& listener) { _blockListeners.push_back(&listener); }
    // Removes every registration of the listener.
    void UnregisterBlockListener(IBlockListener& listener);
    void NotifyBlockChanged(BlockType type) const;

    void OnTapCallback(glm::vec2 position) { ChangebBlockType(position); }
    // Paints the block under the point: the right colour turns it coloured, a wrong colour shows its
    // hint on the marker, anything else hides the marker.
    void ChangebBlockType(glm::vec2 position);
    // The marker on the block's cell, turned with the model; it fades from 1 s later.
    void HighlightCubeFace(const Block& referenceBlock);
    void FadeHighlight();
    void LongPressProgress(float progress);
    void LongPressCallback(LongPressState state, glm::vec2 position);
    // The block under the point exists, is solid and is not Unknown.
    bool IsCurrentBlockValid(glm::vec2 position);
    // The block hit by the ray through the screen point, or with getNearestNeighbor the cell in front
    // of the face hit; a miss gives an Unknown block at the origin and a cleared hit. Null only
    // without a world or a camera.
    Block* GetBlock(platform::RaycastHit& hit, glm::vec2 direction, bool getNearestNeighbor);
    bool IsNumberBlock() const;
    bool IsTheCorrectColor() const;

    void ZoomStarted(glm::vec2 center) { _centroid = center; }
    // Moves the camera along the direction of the fingers' centre by `magnitude` pixels times the
    // frame time, kept between the two distances and with the model's root in view.
    void ZoomMoved(float magnitude);
    bool IsValidDirection(float direction, float distance) const;
    // Moves the camera in world x and y against the fingers' travel.
    void ZoomCenterMoved(glm::vec2 newCenter);
    void ZoomEnded() {}
    // Highlights the block under the finger and turns the model, unless painting by a held press.
    void DragCallback(glm::vec2 position);
    void DragEnded() { _lastPositionDrag = glm::vec2(0.0f); }

    float MinimumDistance() const { return _minimumDistance; }
    float MaximumDistance() const { return _maximumDistance; }
    bool LongPressPaintingMode() const { return _longPressPaintingMode; }
    Vector3i SelectedBlockPosition() const { return _selectedBlockPosition; }
    const std::shared_ptr<platform::Material>& FaceMarkerMaterial() const { return _faceMakerMaterial; }

private:
    void Subscribe();
    void Unsubscribe();
    // The tilt about the world's x axis is refused when the model's up points below the horizon and
    // the drag would tip it further.
    bool TiltAllowed(float dy) const;
    void HideFaceMarker();
    void PlaySound(const char* id) const;
    glm::vec3 WorldParentPosition() const;
    // The model's root lies inside the camera's viewport on both axes.
    bool RootInView() const;

    float _minimumDistance = 10.0f;
    float _maximumDistance = 100.0f;
    glm::vec2 _centroid{0.0f};
    bool _longPressPaintingMode = false;
    glm::vec2 _lastPositionDrag{0.0f};
    World* _world = nullptr;
    Block* _selectedBlock = nullptr;
    Vector3i _selectedBlockPosition;
    glm::vec3 _collisionPoint{0.0f};
    Block* _nearestNeighborBlock = nullptr;
    std::vector<IBlockListener*> _blockListeners;
    platform::RaycastHit _hit;
    bool _processLongPress = false;
    std::shared_ptr<platform::Material> _faceMakerMaterial;
    gamesframework::AudioManager* audioManager_ = nullptr;

    // What a miss returns: a fresh Unknown block each time.
    Block missedBlock_;
    platform::Ref<VoxelPainterInputEvents> subscribedEvents_;
    struct Subscriptions {
        uint64_t tap = 0, longPress = 0, progress = 0, drag = 0, dragEnded = 0;
        uint64_t pinchStart = 0, pinchMoved = 0, pinchEnded = 0, pinchCenterMoved = 0;
    } subscriptions_;
};

}  // namespace games::voxel
