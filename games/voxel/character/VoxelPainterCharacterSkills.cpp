/*
 * Paints the numbered blocks of a model seen from outside and lets the player turn, zoom and pan
 * it. The input events subscribed in Start feed three paths: taps and holds pick a block through
 * GetBlock and paint it, drags rotate the world parent, and pinches move the camera. Picking works
 * in the model's own space, so it holds however the model is turned. The painting flag links the
 * paths: while it is set, drags don't rotate and wrong colours make no sound. Init has to supply
 * the world first, since GetBlock returns null without one.
 */
#include "games/voxel/character/VoxelPainterCharacterSkills.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "games/voxel/character/IBlockListener.h"
#include "games/voxel/ui/LongPressFeedBackController.h"
#include "games/voxel/ui/ToolSelectionController.h"
#include "games/voxel/world/BaseWorldController.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/world/World.h"
#include "gamesframework/audio/AudioManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"

namespace games::voxel {
namespace {

constexpr glm::vec3 kWorldDown{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 kWorldBack{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// In degrees, from 0 to 180. Neither vector may be zero, as it is normalized. The clamp is needed
// because rounding can push the cosine just past 1, where acos gives NaN.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float cosine = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

// The cell owning the face hit along one axis: a face's exact coordinate on the normal's axis, the
// block inside whose extent the point lies along the others. Rounding halves to even.
int CellAlong(float point, int normal) {
    // The upper face of a cell has the coordinate of the next cell: a hit at 5 with normal +1
    // belongs to cell 4, which spans 4 to 5. With normal -1 the same 5 is the lower face of cell
    // 5. Rounding absorbs small errors such as 4.9999.
    if (normal == 1) return static_cast<int>(std::nearbyint(point)) - 1;
    if (normal != 0) return static_cast<int>(std::nearbyint(point));
    // Across the face the point lies inside the cell: 4.3 gives 5 - 1 = 4. A point exactly on a
    // border, such as 4.0, goes to the lower cell, 3.
    return static_cast<int>(std::ceil(point)) - 1;
}

// Only x and y are tested, and the edges 0 and 1 count as inside.
bool InViewport(glm::vec3 viewport) { return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f; }

// A stall of 2.5 s counts as 1 s, which limits how far one late frame can move the camera.
float ClampedFrameTime() { return std::clamp(platform::Time::DeltaTime(), 0.0f, 1.0f); }

}  // namespace

void VoxelPainterCharacterSkills::Init(World& world) {
    _world = &world;
    missedBlock_ = Block();
    // Points at this object's own placeholder, so the selection isn't null before the first pick.
    _selectedBlock = &missedBlock_;
    const auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(BaseWorldController::WorldData());
    if (drawing && _arkitWorld) {
        const glm::vec3 model = _arkitWorld->Position();
        // The point of the smallest pinch sets the largest distance and the other way round: a
        // model that looks small is far away.
        _maximumDistance = glm::distance(drawing->PinchMinumumPoint(), model);
        _minimumDistance = glm::distance(drawing->PinchMaximumPoint(), model);
    }
    // The colliders repeat the two limits as radii. Without a drawing they get the distances the
    // members already hold.
    if (platform::SphereCollider* sphere = _minimumCollider.Get()) sphere->radius = _minimumDistance;
    if (platform::SphereCollider* sphere = _maximumCollider.Get()) sphere->radius = _maximumDistance;
}

void VoxelPainterCharacterSkills::Start() {
    Subscribe();
    if (platform::GameObject* marker = _faceMarker.Get()) {
        if (auto* renderer = marker->GetComponent<platform::Renderer>()) _faceMakerMaterial = renderer->SharedMaterial();
    }
}

void VoxelPainterCharacterSkills::OnDestroy() { Unsubscribe(); }

void VoxelPainterCharacterSkills::Subscribe() {
    VoxelPainterInputEvents* events = _voxelInputEvents.Get();
    if (events == nullptr) return;
    // Remembered so that Unsubscribe removes the ids from the object that issued them, even if
    // _voxelInputEvents refers to another by then.
    subscribedEvents_ = events;
    Subscriptions& ids = subscriptions_;
    // The listeners capture this object, so they must be removed before it goes; OnDestroy does
    // that.
    ids.tap = events->OnTap.AddListener([this](glm::vec2 position) { OnTapCallback(position); });
    ids.longPress =
        events->OnLongPress.AddListener([this](LongPressState state, glm::vec2 position) { LongPressCallback(state, position); });
    ids.progress = events->OnLongPressProgress.AddListener([this](float progress) { LongPressProgress(progress); });
    ids.drag = events->OnDragEvent.AddListener([this](glm::vec2 position) { DragCallback(position); });
    ids.dragEnded = events->OnDragEnded.AddListener([this] { DragEnded(); });
    ids.pinchStart = events->OnPinchStart.AddListener([this](glm::vec2 center) { ZoomStarted(center); });
    ids.pinchMoved = events->OnPinchMoved.AddListener([this](float magnitude) { ZoomMoved(magnitude); });
    ids.pinchEnded = events->OnPinchEnded.AddListener([this] { ZoomEnded(); });
    ids.pinchCenterMoved = events->OnPinchCenterMoved.AddListener([this](glm::vec2 center) { ZoomCenterMoved(center); });
}

void VoxelPainterCharacterSkills::Unsubscribe() {
    VoxelPainterInputEvents* events = subscribedEvents_.Get();
    if (events == nullptr) return;
    const Subscriptions& ids = subscriptions_;
    events->OnTap.RemoveListener(ids.tap);
    events->OnLongPress.RemoveListener(ids.longPress);
    events->OnLongPressProgress.RemoveListener(ids.progress);
    events->OnDragEvent.RemoveListener(ids.drag);
    events->OnDragEnded.RemoveListener(ids.dragEnded);
    events->OnPinchStart.RemoveListener(ids.pinchStart);
    events->OnPinchMoved.RemoveListener(ids.pinchMoved);
    events->OnPinchEnded.RemoveListener(ids.pinchEnded);
    events->OnPinchCenterMoved.RemoveListener(ids.pinchCenterMoved);
    // Makes a second call do nothing.
    subscribedEvents_ = nullptr;
}

// Removes each entry of this listener; an unknown one changes nothing. It must not be called from
// within OnBlockChanged, because erasing would invalidate the loop in NotifyBlockChanged.
void VoxelPainterCharacterSkills::UnregisterBlockListener(IBlockListener& listener) { std::erase(_blockListeners, &listener); }

void VoxelPainterCharacterSkills::NotifyBlockChanged(BlockType type) const {
    for (IBlockListener* listener : _blockListeners) listener->OnBlockChanged(type);
}

void VoxelPainterCharacterSkills::PlaySound(const char* id) const {
    if (audioManager_) audioManager_->Play(id, false, 1.0f);
}

// Picks anew, then takes one of three ways: no number hides the marker, the right colour paints, a
// wrong one tints the marker with the colour needed.
void VoxelPainterCharacterSkills::ChangebBlockType(glm::vec2 position) {
    _nearestNeighborBlock = GetBlock(_hit, position, false);
    // Null means the world, camera or model is not set; a ray that hits nothing yields the
    // placeholder and goes on to the number test.
    if (_nearestNeighborBlock == nullptr) return;
    if (!IsNumberBlock()) {
        // Made transparent as well as moved next to the camera, so the last highlight disappears
        // at once.
        if (_faceMakerMaterial) _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
        if (platform::GameObject* marker = _faceMarker.Get(); marker && _gameCamera)
            marker->GetTransform().SetPosition(_gameCamera->GetTransform().Position() - glm::vec3(1.0f));
        return;
    }
    Block& block = *_nearestNeighborBlock;
    if (IsTheCorrectColor()) {
        PlaySound("change_block");
        _selectedBlock = &block;
        // The palette exists here, since IsTheCorrectColor is false without one.
        const BlockType painted = _toolSelectionController->GetSelectedBlockType();
        block.SetType(painted);
        if (games::voxel::Chunk* chunk = block.Chunk()) chunk->SetDirty();
        NotifyBlockChanged(painted);
        // From the first right block on, the finger can sweep over others without turning the
        // model or sounding for wrong ones, until the long press fails or ends.
        _longPressPaintingMode = true;
        if (_faceMakerMaterial) _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
        HighlightCubeFace(block);
        return;
    }
    if (!_longPressPaintingMode) PlaySound("wrong_color");
    // Numbered types start at 128 for number 1, hence the 127 taken off below: type 130 asks for
    // colour 3.
    const auto drawing = std::dynamic_pointer_cast<const VoxelColoringColorNumberData>(BaseWorldController::WorldData());
    if (drawing && _faceMakerMaterial)
        _faceMakerMaterial->SetColor(kMarkerColor, drawing->FindColorByNumber(static_cast<int>(block.Type()) - 127));
    HighlightCubeFace(block);
}

bool VoxelPainterCharacterSkills::IsNumberBlock() const {
    if (_nearestNeighborBlock == nullptr) return false;
    const int type = static_cast<int>(_nearestNeighborBlock->Type());
    return type >= Block::NumberedBlocksStart && type <= Block::NumberedBlocksEnd;
}

bool VoxelPainterCharacterSkills::IsTheCorrectColor() const {
    if (_nearestNeighborBlock == nullptr || !_toolSelectionController) return false;
    const int selected = static_cast<int>(_toolSelectionController->GetSelectedBlockType());
    // Each painted type lies 16 above its number's type: 130 is matched by 146.
    return selected == static_cast<int>(_nearestNeighborBlock->Type()) + 16;
}

void VoxelPainterCharacterSkills::HighlightCubeFace(const Block& referenceBlock) {
    // Stops the fade of the previous highlight, which would otherwise go on dimming the new one.
    CancelInvoke(&VoxelPainterCharacterSkills::FadeHighlight);
    platform::GameObject* marker = _faceMarker.Get();
    if (marker != nullptr && _arkitWorld) {
        marker->SetActive(true);
        const glm::vec3 cell(static_cast<float>(referenceBlock.Wx()), static_cast<float>(referenceBlock.Wy()),
                             static_cast<float>(referenceBlock.Wz()));
        // The cell's centre is found in model space and then carried into the world; together with
        // the rotation this keeps the marker fitted to a turned model.
        marker->GetTransform().SetPosition(_arkitWorld->TransformPoint(cell + glm::vec3(0.5f)));
        marker->GetTransform().SetRotation(_arkitWorld->Rotation());
    }
    InvokeRepeating(&VoxelPainterCharacterSkills::FadeHighlight, kHighlightSeconds, kFadeInterval);
}

// One step of the repeating fade. Each step lowers the alpha and sets the tint to white. At
// exactly 0 one more step follows and makes the alpha negative; the next call sees that, ends the
// repetition and moves the marker away. Without a material it ends on the first call.
void VoxelPainterCharacterSkills::FadeHighlight() {
    if (_faceMakerMaterial) {
        const float alpha = _faceMakerMaterial->GetColor(kMarkerColor).a;
        if (alpha >= 0.0f) {
            _faceMakerMaterial->SetColor(kMarkerColor, platform::Color(1.0f, 1.0f, 1.0f, alpha - kFadeStep));
            return;
        }
    }
    CancelInvoke(&VoxelPainterCharacterSkills::FadeHighlight);
    HideFaceMarker();
}

void VoxelPainterCharacterSkills::HideFaceMarker() {
    if (platform::GameObject* marker = _faceMarker.Get()) marker->GetTransform().SetPosition(glm::vec3(0.0f));
}

void VoxelPainterCharacterSkills::LongPressProgress(float progress) {
    if (LongPressFeedBackController* ring = _longPressFeedBackController.Get()) ring->UpdateProgress(progress);
}

// Begin arms the handler, and other states are ignored until then. Detected shows the ring and
// turns painting mode on, and Hold moves the ring and paints. Failed leaves the handler armed,
// while End disarms it until the next Begin.
void VoxelPainterCharacterSkills::LongPressCallback(LongPressState state, glm::vec2 position) {
    if (state == LongPressState::Begin) {
        _processLongPress = true;
        return;
    }
    if (!_processLongPress) return;
    LongPressFeedBackController* ring = _longPressFeedBackController.Get();
    if (state == LongPressState::Failed || state == LongPressState::End) {
        if (state == LongPressState::End) _processLongPress = false;
        if (ring) ring->Hide();
        _longPressPaintingMode = false;
    } else if (state == LongPressState::Hold) {
        if (ring) ring->Move(position);
        if (IsCurrentBlockValid(position)) ChangebBlockType(position);
    } else if (state == LongPressState::Detected && IsCurrentBlockValid(position)) {
        if (ring) ring->Show(position);
        _longPressPaintingMode = true;
    }
}

bool VoxelPainterCharacterSkills::IsCurrentBlockValid(glm::vec2 position) {
    // A local hit keeps _hit as the last paint or drag left it. GetBlock still overwrites the
    // collision point, the selected position and the placeholder.
    platform::RaycastHit hit;
    const Block* block = GetBlock(hit, position, false);
    return block != nullptr && block->IsSolid() && block->Type() != BlockType::Unknown;
}

// Finds the block under a screen position, or with getNearestNeighbor the cell in front of the
// face hit. A miss returns the address of the placeholder, so callers can't take a non-null result
// for a block of the world.
Block* VoxelPainterCharacterSkills::GetBlock(platform::RaycastHit& hit, glm::vec2 direction, bool getNearestNeighbor) {
    hit = platform::RaycastHit();
    // Reset on each call, so nothing written to it after an earlier miss is carried over.
    missedBlock_ = Block();
    if (_world == nullptr || !_gameCamera || !_arkitWorld) return nullptr;
    const platform::Ray ray = _gameCamera->ScreenPointToRay(glm::vec3(direction, 0.0f));
    if (!platform::Physics::Raycast(ray, hit, platform::Physics::kInfinity, kPickingLayerMask)) return &missedBlock_;
    const glm::vec3 p = _arkitWorld->InverseTransformPoint(hit.point);
    _collisionPoint = p;
    // The transform leaves values such as 0.9999; rounding gives CellAlong its exact -1, 0 or 1.
    const glm::vec3 normal = glm::round(_arkitWorld->InverseTransformDirection(hit.normal));
    const Vector3i n(normal);
    // A hit at (2.4, 3.0, 5.7) on a face with normal (0, 1, 0) gives cell (2, 2, 5).
    const Vector3i cell(CellAlong(p.x, n.x), CellAlong(p.y, n.y), CellAlong(p.z, n.z));
    _selectedBlockPosition = cell;
    // One step along the normal: for cell (2, 2, 5) and normal (0, 1, 0) this is (2, 3, 5).
    if (getNearestNeighbor) return &(*_world)(cell.x + n.x, cell.y + n.y, cell.z + n.z);
    return &(*_world)(cell);
}

// Any tilt is allowed while the model's up axis is level or higher. Once it points below the
// horizon, only the drag direction that raises it again passes, so the model can't be rolled on
// upside down. The caller must have checked _worldParent.
bool VoxelPainterCharacterSkills::TiltAllowed(float dy) const {
    const glm::vec3 up = _worldParent->Up();
    if (AngleBetween(kWorldDown, up) >= 90.0f) return true;
    // With the up axis leaning down and back, a positive dy turns it about x towards the top;
    // leaning forward, a negative one does.
    const bool nearerBack = AngleBetween(kWorldBack, up) < AngleBetween(kWorldForward, up);
    return nearerBack ? dy > 0.0f : dy < 0.0f;
}

void VoxelPainterCharacterSkills::DragCallback(glm::vec2 position) {
    Block* block = GetBlock(_hit, position, false);
    _selectedBlock = block;
    if (block != nullptr && block->Type() != BlockType::Unknown) HighlightCubeFace(*block);
    platform::Transform* parent = _worldParent.Get();
    // A last position of zero stands for no previous one: the first event then only records its
    // place, and the model doesn't jump by the whole screen position.
    if (parent != nullptr && !_longPressPaintingMode && glm::dot(_lastPositionDrag, _lastPositionDrag) >= 1e-10f) {
        const float dx = position.x - _lastPositionDrag.x;
        const float dy = position.y - _lastPositionDrag.y;
        if (TiltAllowed(dy)) {
            const glm::quat tilt = glm::angleAxis(glm::radians(dy * kDegreesPerPixel), glm::vec3(1.0f, 0.0f, 0.0f));
            // Multiplied from the left, the tilt goes about the fixed x axis; the turn below is
            // multiplied from the right and spins the model about its own y axis, whatever its
            // tilt.
            parent->SetRotation(tilt * parent->Rotation());
        }
        const glm::quat turn = glm::angleAxis(glm::radians(-dx * kDegreesPerPixel), glm::vec3(0.0f, 1.0f, 0.0f));
        parent->SetRotation(parent->Rotation() * turn);
    }
    _lastPositionDrag = position;
}

glm::vec3 VoxelPainterCharacterSkills::WorldParentPosition() const { return _worldParent ? _worldParent->Position() : glm::vec3(0.0f); }

// Uses the camera unchecked, so callers must have one.
bool VoxelPainterCharacterSkills::RootInView() const { return InViewport(_gameCamera->WorldToViewportPoint(WorldParentPosition())); }

// Outside the limits only the way back is valid. With limits 5 and 20, a distance of 22 accepts a
// positive direction and refuses a negative one. A distance exactly on a limit is refused both
// ways.
bool VoxelPainterCharacterSkills::IsValidDirection(float direction, float distance) const {
    if (direction < 0.0f && distance < _minimumDistance) return true;
    if (direction > 0.0f && distance > _maximumDistance) return true;
    return distance > _minimumDistance && distance < _maximumDistance;
}

void VoxelPainterCharacterSkills::ZoomMoved(float magnitude) {
    platform::Camera* camera = _gameCamera.Get();
    // A zero magnitude would leave c and q equal, and normalizing their difference below would
    // give NaN.
    if (camera == nullptr || magnitude == 0.0f) return;
    platform::Transform& eye = camera->GetTransform();
    const glm::vec3 far = camera->ScreenToWorldPoint(glm::vec3(_centroid, camera->farClipPlane));
    const glm::vec3 along = glm::normalize(far);
    const glm::vec3 c = eye.Position();
    // The step is magnitude times frame time: 30 in a frame of 0.02 s moves the camera 0.6 units.
    glm::vec3 q = c + along * magnitude * ClampedFrameTime();
    const float d = glm::distance(q, WorldParentPosition());
    const float direction = magnitude > 0.0f ? 1.0f : -1.0f;
    if (!IsValidDirection(direction, d)) {
        const glm::vec3 u = glm::normalize(c - q);
        const float length = glm::distance(c, q);
        platform::RaycastHit limit;
        bool cast = false;
        bool found = false;
        if (d > _maximumDistance) {
            cast = true;
            found = platform::Physics::Raycast(q, -u, limit, length, kZoomLimitLayerMask);
        } else if (d < _minimumDistance) {
            cast = true;
            found = platform::Physics::Raycast(c, u, limit, length, kZoomLimitLayerMask);
        }
        // A hit becomes the new position, and a ray without one leaves the camera where it was.
        // Exactly on a limit no ray is cast and the step stands.
        if (cast) q = found ? limit.point : c;
    }
    eye.SetPosition(q);
    // The view test depends on where the camera is, so the move is made first and taken back if
    // the model's root is out of view.
    if (!RootInView()) eye.SetPosition(c);
}

void VoxelPainterCharacterSkills::ZoomCenterMoved(glm::vec2 newCenter) {
    platform::Camera* camera = _gameCamera.Get();
    const glm::vec2 old = _centroid;
    // Stored even without a camera, so the next difference starts from the current centre;
    // ZoomMoved aims through it too.
    _centroid = newCenter;
    if (camera == nullptr) return;
    platform::Transform& eye = camera->GetTransform();
    const glm::vec3 c = eye.Position();
    const float t = ClampedFrameTime();
    const glm::vec3 v = camera->WorldToViewportPoint(WorldParentPosition());
    glm::vec3 next = c;
    // The camera moves against the fingers, so the model seems to follow them: a centre going from
    // 100 to 110 in 0.02 s shifts x by -0.2.
    next.x = c.x - (newCenter.x - old.x) * t;
    // Once the root is out on one side, steps that would push it further out are dropped, while
    // steps back still pass. The y axis does the same on its own.
    if ((v.x < 0.0f && next.x > c.x) || (v.x > 1.0f && next.x < c.x)) next.x = c.x;
    next.y = c.y - (newCenter.y - old.y) * t;
    if ((v.y < 0.0f && next.y > c.y) || (v.y > 1.0f && next.y < c.y)) next.y = c.y;
    // Panning sideways can also bring the camera too near. The point hit then replaces the new
    // position; without a hit the position stays as computed.
    if (glm::distance(next, WorldParentPosition()) < _minimumDistance) {
        const glm::vec3 u = glm::normalize(next - WorldParentPosition());
        platform::RaycastHit limit;
        if (platform::Physics::Raycast(u * _minimumDistance * kPanOvershoot, -u, limit, platform::Physics::kInfinity, kZoomLimitLayerMask))
            next = limit.point;
    }
    eye.SetPosition(next);
}

}  // namespace games::voxel
