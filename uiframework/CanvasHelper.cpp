/*
 * Keeps UI inside the device's safe area and announces screen changes. Awake registers each helper
 * in a list shared through the application container, and Start anchors its own child once. From
 * then on the oldest live helper compares the device's values with the last recorded ones each
 * frame and calls the static handlers, which record the new value before they notify or re-anchor.
 * That order stops one change from being reported again on the next frame.
 */
#include "uiframework/CanvasHelper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/math/Rect.h"
#include "platform/services/DeviceProfile.h"
#include "platform/util/EngineLog.h"
#include "uiframework/SafeAreaAdapter.h"

namespace uiframework {

struct CanvasHelper::State {
    std::vector<platform::Ref<CanvasHelper>> helpers;  // creation order
    platform::Event<> onOrientationChange;
    platform::Event<> onResolutionChange;
    bool isLandscape = false;
    platform::ScreenOrientation lastOrientation = platform::ScreenOrientation::Portrait;
    glm::vec2 lastResolution{0.0f, 0.0f};
    platform::Rect lastSafeArea;
    bool screenChangeVarsInitialized = false;

    // The oldest live helper, or null.
    CanvasHelper* First() {
        // A Ref tests false once its object is gone, so dead entries are dropped here before the
        // front one is taken as the oldest.
        std::erase_if(helpers, [](const platform::Ref<CanvasHelper>& helper) { return !helper; });
        return helpers.empty() ? nullptr : helpers.front().Get();
    }
};

namespace {

glm::vec2 ScreenSize(const platform::DeviceProfile& device) {
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

}  // namespace

CanvasHelper::State& CanvasHelper::SharedState() {
    // The application container lives as long as the engine, so a new engine starts clean.
    platform::Container& container = platform::Engine::Current().ApplicationContainer();
    if (State* state = container.TryResolve<State>()) return *state;
    auto state = std::make_shared<State>();
    container.Bind<State>().FromInstance(state);
    return *state;
}

void CanvasHelper::Awake() {
    state_ = &SharedState();
    const platform::Ref<CanvasHelper> self(this);
    // The list holds a helper at most once, so a repeated Awake neither changes its age nor gets
    // it re-anchored twice.
    if (std::find(state_->helpers.begin(), state_->helpers.end(), self) == state_->helpers.end()) {
        state_->helpers.push_back(self);
    }
    canvas_ = GetComponent<platform::Canvas>();
    if (!canvas_) platform::EngineLog::Error("CanvasHelper on '" + GetGameObject().Name() + "' has no canvas on its object");
    platform::Transform* child = GetTransform().Find("SafeArea");
    safeAreaTransform_ = child ? child->GetGameObject().GetRectTransform() : nullptr;

    // Only the first helper records the starting values. If a later one overwrote them, a change
    // that had not been polled yet would be lost, with no event and no re-anchoring.
    if (state_->screenChangeVarsInitialized) return;
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    state_->lastOrientation = device.orientation;
    state_->lastResolution = ScreenSize(device);
    state_->lastSafeArea = device.safeArea;
    state_->screenChangeVarsInitialized = true;
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::Update() {
    // One poller is enough because the recorded values are shared. When the oldest helper goes,
    // First() returns the next one, which takes over polling without any handover.
    if (!state_ || state_->First() != this) return;
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    if (SafeAreaAdapter::IsMobilePlatform(device.platform)) {
        if (device.orientation != state_->lastOrientation) OrientationChanged();
        if (device.safeArea != state_->lastSafeArea) SafeAreaChanged();
    } else if (ScreenSize(device) != state_->lastResolution) {
        ResolutionChanged();
    }
}

void CanvasHelper::OnDestroy() {
    if (!state_) return;
    // Dead references are removed along with this helper, so the list keeps its creation order and
    // holds only live entries afterwards.
    std::erase_if(state_->helpers, [this](const platform::Ref<CanvasHelper>& helper) { return !helper || helper.Get() == this; });
}

void CanvasHelper::ApplySafeArea() {
    if (!safeAreaTransform_ || !canvas_) return;
    SafeAreaAdapter::AnchorToSafeArea(*safeAreaTransform_, *canvas_, platform::Engine::Current().Device().safeArea);
}

void CanvasHelper::OrientationChanged() {
    State& state = SharedState();
    const platform::DeviceProfile& device = platform::Engine::Current().Device();
    state.lastOrientation = device.orientation;
    // The pixel size is recorded too, because a rotation usually swaps width and height; a
    // ResolutionChanged() call after it then finds nothing new and does not fire a second event.
    state.lastResolution = ScreenSize(device);
    state.isLandscape = device.orientation == platform::ScreenOrientation::LandscapeLeft ||
                        device.orientation == platform::ScreenOrientation::LandscapeRight;
    state.onOrientationChange.Invoke();
}

void CanvasHelper::SafeAreaChanged() {
    State& state = SharedState();
    const platform::Rect safeArea = platform::Engine::Current().Device().safeArea;
    if (safeArea == state.lastSafeArea) return;
    state.lastSafeArea = safeArea;
    // Looping by index stays valid even if the list grows during the loop, where an iterator could
    // dangle.
    for (size_t i = 0; i < state.helpers.size(); ++i) {
        if (CanvasHelper* helper = state.helpers[i].Get()) helper->ApplySafeArea();
    }
}

void CanvasHelper::ResolutionChanged() {
    State& state = SharedState();
    const glm::vec2 size = ScreenSize(platform::Engine::Current().Device());
    if (size == state.lastResolution) return;
    state.lastResolution = size;
    // A square screen counts as portrait: 1920x1080 gives true, 1080x1080 gives false.
    state.isLandscape = size.x > size.y;
    state.onResolutionChange.Invoke();
}

platform::Event<>& CanvasHelper::OnOrientationChange() { return SharedState().onOrientationChange; }

platform::Event<>& CanvasHelper::OnResolutionChange() { return SharedState().onResolutionChange; }

bool CanvasHelper::IsLandscape() { return SharedState().isLandscape; }

glm::vec2 CanvasHelper::GetCanvasSize() {
    CanvasHelper* first = SharedState().First();
    if (!first) {
        platform::EngineLog::Error("CanvasHelper.GetCanvasSize: no CanvasHelper is live");
        return {0.0f, 0.0f};
    }
    return first->GetRectTransform().Size();
}

glm::vec2 CanvasHelper::GetSafeAreaSize() {
    // This walk does not prune the list, so each reference is tested before use. A helper without
    // a safe-area child is passed over in favour of the next oldest.
    for (const platform::Ref<CanvasHelper>& helper : SharedState().helpers) {
        if (helper && helper->safeAreaTransform_) return helper->safeAreaTransform_->Size();
    }
    return GetCanvasSize();
}

}  // namespace uiframework
