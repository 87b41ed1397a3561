#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/BehaviourRegistry.h"
#include "platform/core/DestroyQueue.h"
#include "platform/core/EnabledList.h"
#include "platform/core/EngineServices.h"
#include "platform/core/FrameSystem.h"
#include "platform/core/InvokeScheduler.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SteppedList.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/host/HostBridge.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/physics/ColliderPointerEvents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics2d/ColliderMouseEvents.h"
#include "platform/physics2d/PhysicsWorld2D.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/QualitySettings.h"
#include "platform/services/StoredSettings.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/text/FontSystem.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/util/Random.h"

namespace platform {

class BaseRaycaster;
class Camera;
class Collider;
class Collider2D;
class EventSystem;

struct EngineOptions {
    std::filesystem::path persistentDataPath;   // empty: the folders' default
    std::filesystem::path streamingAssetsPath;  // empty: the folders' default
    DeviceProfile device = DeviceProfile::Desktop();
    uint32_t randomSeed = 12345;
    // Real seconds since start-up; empty: advanced by each Step's dt, so runs are deterministic.
    std::function<double()> realtimeSource;
};

// The engine: owns every engine service and runs the frame loop. One engine lives at a time;
// static accessors (Time, Input, GameObject::Find, ...) reach its services through
// EngineServices::Current().
class Engine final : public EngineServices {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame: time, input, host messages, Start, fixed steps (each FixedUpdate, then the 2D
    // physics step and its contact events, then the 3D one and its; after them, 2D bodies that
    // interpolate are placed), UI events, collider mouse events (2D click-as-button, then the
    // pointer on 3D colliders), Update, routines and task continuations,
    // animation, LateUpdate, audio, scene loads, UI (canvas scale and layout), render, end-of-frame
    // routines, deferred destroys.
    void Step(float deltaTime);
    // The application goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    FrameClock& Clock() override { return clock_; }
    Input& GetInput() override { return input_; }
    HostBridge& Host() { return host_; }
    BehaviourRegistry& Behaviours() override { return behaviours_; }
    RoutineScheduler& Routines() override { return routines_; }
    InvokeScheduler& Invokes() override { return invokes_; }
    TaskScheduler& Tasks() { return tasks_; }
    DestroyQueue& Destroys() override { return destroys_; }
    SceneRegistry& Scenes() { return sceneRegistry_; }
    PrefabRegistry& Prefabs() override { return prefabs_; }
    SceneManager& GetSceneManager() override { return *sceneManager_; }
    Scene& ActiveScene() override { return sceneManager_->ActiveScene(); }
    std::vector<Scene*> AllScenes() override { return sceneManager_->AllScenes(); }
    void DontDestroyOnLoad(GameObject& object) override { sceneManager_->DontDestroyOnLoad(object); }
    Container& ApplicationContainer() { return applicationContainer_; }
    ApplicationFolders& Folders() override { return folders_; }
    StoredSettings& Settings() { return *settings_; }
    ContentSystem& Content() override { return *content_; }
    DeviceProfile& Device() override { return device_; }
    QualitySettings& Quality() { return quality_; }
    Random& GetRandom() override { return random_; }
    LocalizationTables& Localization() override { return localization_; }
    SteppedList& AnimationStep() override { return animationStep_; }
    SteppedList& AudioStep() override { return audioStep_; }
    AudioSystem& Audio() override { return audio_; }
    RenderSystem& Rendering() override { return rendering_; }
    FontSystem& Fonts() override { return fonts_; }

private:
    void AdvanceClock(float deltaTime);
    void RunFixedSteps();
    template <class Call>
    void ForEachSystem(const char* step, const Call& call);

    FrameClock clock_;
    std::function<double()> realtimeSource_;
    bool paused_ = false;
    ApplicationFolders folders_;
    DeviceProfile device_;
    QualitySettings quality_;
    Random random_;
    LocalizationTables localization_;
    // Before the scenes, so components can leave them while the scenes are torn down.
    SteppedList animationStep_{"animation"};
    SteppedList audioStep_{"audio"};
    AudioSystem audio_;
    // Before the scenes, so renderers can leave it while the scenes are torn down.
    RenderSystem rendering_;
    FontSystem fonts_;
    // The per-frame registries of cameras, UI, pointer events and 2D and 3D colliders, before the
    // scenes for the same reason.
    EnabledList<Camera> cameras_;
    CanvasRegistry canvases_;
    LayoutRebuilder layouts_;
    EnabledList<EventSystem> eventSystems_;
    EnabledList<BaseRaycaster> raycasters_;
    EnabledList<Collider2D> colliders2D_;
    PhysicsWorld2D physics2D_;
    ColliderMouseEvents colliderMouseEvents_;
    EnabledList<Collider> colliders_;
    PhysicsWorld physics_;
    ColliderPointerEvents colliderPointerEvents_;
    std::unique_ptr<StoredSettings> settings_;
    Input input_;
    VirtualInput virtualInput_;
    HostBridge host_;
    TaskScheduler tasks_;
    BehaviourRegistry behaviours_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    DestroyQueue destroys_;
    SceneRegistry sceneRegistry_;
    PrefabRegistry prefabs_;
    Container applicationContainer_;
    std::unique_ptr<SceneManager> sceneManager_;
    std::unique_ptr<ContentSystem> content_;
    std::vector<FrameSystem*> systems_;
};

}  // namespace platform
