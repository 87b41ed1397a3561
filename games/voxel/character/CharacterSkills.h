#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "games/voxel/input/VoxelInputEvents.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/BlockType.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace logger {
class TbLogger;
}

namespace platform {
class Camera;
class GameObject;
class Material;
class Transform;
}  // namespace platform

namespace games::voxel {

class CharacterSoundController;
class CharacterTool;
class IBlockListener;
class LongPressFeedBackController;
class ToolSelectionController;
class World;

// The player's block tools: a tap builds the palette's block against the face touched, a long press
// breaks the block under the finger (one block per tool animation while the finger stays), a drag
// highlights the block under it, and every frame at height 0 or below RespawnPlayer fires. Blocks are
// picked by a ray from the camera tagged "MainCamera" against the chunks' colliders (layer mask 1);
// water, which has no collider, is picked where the ray enters it. Positions are screen points in
// pixels. The coloring games derive their skills from it and change the virtual steps.
class CharacterSkills : public platform::Component {
public:
    using LongPressState = VoxelInputEvents::LongPressState;

    static constexpr float _minDistanceToCreateBlock = 1.8f;
    static constexpr const char* mainCameraTag = "MainCamera";
    static constexpr int kPickingLayerMask = 1;
    static constexpr const char* kMarkerColor = "_MainColor";
    static constexpr float kHighlightSeconds = 1.0f;
    static constexpr float kFadeInterval = 0.02f;
    static constexpr float kFadeStep = 0.05f;

    // Serialized.
    platform::Ref<platform::Transform> _characterToolNode;
    platform::Ref<CharacterSoundController> _soundController;
    platform::Ref<platform::GameObject> _faceMarker;
    platform::Ref<VoxelInputEvents> _characterEvents;
    platform::Ref<LongPressFeedBackController> _longPressFeedBackController;
    float _rayCastLength = 10.0f;
    platform::Ref<ToolSelectionController> _toolSelectionController;
    platform::Ref<CharacterTool> _tool;

    // Fired every frame the player stands at height 0 or below.
    platform::Event<> RespawnPlayer;

    void Construct(logger::TbLogger& logger) { logger_ = &logger; }
    void Init(World& world) { _world = &world; }
    float RayCastLenght() const { return _rayCastLength; }
    // The camera of the object tagged "MainCamera", looked up while none is kept.
    platform::Camera* MainCamera();

    // Takes the camera, subscribes to the gestures, takes the marker's material, places the tool.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RegisterBlockListener(IBlockListener& listener) { _blockListeners.push_back(&listener); }
    // Removes the first registration of the listener.
    void UnregisterBlockListener(IBlockListener& listener);
    void NotifyBlockCreated(BlockType type) const;
    void NotifyBlockRemoved(BlockType type) const;

    void CreateBlockCallback(glm::vec2 position) { CreateBlock(position); }
    // The ring's inner circle shows the progress.
    virtual void LongPressProgress(float progress);
    // Begin arms, End disarms and hides the ring; Hold, Detected and Failed act only while armed.
    virtual void LongPressCallback(LongPressState state, glm::vec2 position);
    // The block under the point is solid and known, or water.
    bool IsCurrentBlockValid(glm::vec2 position);
    void DragCallback(glm::vec2 position);
    // The marker opaque white on the block; it fades from 1 s later.
    virtual void HighlightCubeFace(const Block& referenceBlock);
    void FadeHighlight();
    virtual void CreateBlock(glm::vec2 position);
    virtual void DestroyBlock(glm::vec2 pos);
    // The block hit by the ray through the screen point, or with getNearestNeighbor the open cell in
    // front of the face hit. A miss gives an Unknown block at the origin and a cleared hit; null only
    // without a world.
    virtual Block* GetBlock(platform::RaycastHit& hit, glm::vec2 direction, bool getNearestNeighbor);

    // The tool copied from the chosen world's tool model under _characterToolNode.
    platform::Routine SetupCharacterTool();

    const platform::RaycastHit& LastHit() const { return _hit; }
    glm::vec3 SelectedBlockPosition() const { return _selectedBlockPosition; }
    glm::vec3 CollisionPoint() const { return _colisionPoint; }
    bool ProcessingLongPress() const { return _processLongPress; }
    const std::shared_ptr<platform::Material>& FaceMarkerMaterial() const { return _faceMakerMaterial; }

protected:
    void HideFaceMarker();
    // What a hold does once the tool is free: breaks the block under the finger.
    virtual void HoldOnBlock(glm::vec2 position) { DestroyBlock(position); }
    // While true a hold only fills the ring with the tool's progress: breaking waits for the whole swing.
    virtual bool ToolBlocksHold() const;
    // Subscribes the tools to the gestures: a tap builds, a long press breaks, its progress fills the
    // ring and a drag highlights. Skills that answer fewer gestures subscribe fewer.
    virtual void SubscribeGestures(VoxelInputEvents& events);

    World* _world = nullptr;
    platform::RaycastHit _hit;
    Block* _nearestNeighborBlock = nullptr;
    std::vector<IBlockListener*> _blockListeners;
    bool _processLongPress = false;
    std::shared_ptr<platform::Material> _faceMakerMaterial;
    glm::vec3 _selectedBlockPosition{0.0f};
    glm::vec3 _colisionPoint{0.0f};
    platform::Ref<platform::Camera> mainCamera;
    logger::TbLogger* logger_ = nullptr;

private:
    void Subscribe();
    void Unsubscribe();

    // The physics ray through the point, repeated within a frame from the cached result: the
    // colliders follow the edits only at the frame's end, so a second ray would meet the same, and
    // every query re-syncs the whole physics world.
    bool CastPickingRay(const platform::Ray& ray, platform::RaycastHit& hit);

    struct CachedRay {
        int64_t frame = -1;
        platform::Ray ray;
        bool found = false;
        platform::RaycastHit hit;
    };

    // What a miss returns: a fresh Unknown block each time.
    Block missedBlock_;
    CachedRay lastRay_;
    bool reportedMissingParts_ = false;
    platform::Ref<VoxelInputEvents> subscribedEvents_;

protected:
    // Ids of the subscriptions SubscribeGestures made; 0 for none.
    uint64_t tapListener_ = 0;
    uint64_t longPressListener_ = 0;
    uint64_t progressListener_ = 0;
    uint64_t dragListener_ = 0;
};

}  // namespace games::voxel
