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
#include "platform/core/FrameSystem.h"
#include "platform/core/SteppedList.h"
#include "platform/core/Time.h"
#include "platform/di/Container.h"
#include "platform/host/HostBridge.h"
#include "platform/input/ColliderMouseEvents.h"
#include "platform/input/Input.h"
#include "platform/localization/LocalizationTables.h"
#include "platform/rendering/RenderSystem.h"
#include "platform/routines/InvokeScheduler.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scenes/SceneRegistry.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/services/DeviceProfile.h"
#include "platform/services/QualitySettings.h"
#include "platform/services/StoredSettings.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/util/Random.h"

namespace platform {

class BaseRaycaster;
class Camera;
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
// static accessors (Time, Input, GameObject::Find, ...) reach it through Current().
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame: time, input, host messages, Start, fixed steps, UI events, collider mouse events
    // (click-as-button), Update, routines and task continuations, animation, LateUpdate, audio, scene
    // loads, UI (canvas scale and layout), render, end-of-frame routines, deferred destroys.
    void Step(float deltaTime);
    // The application goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    FrameClock& Clock() { return clock_; }
    Input& GetInput() { return input_; }
    HostBridge& Host() { return host_; }
    BehaviourRegistry& Behaviours() { return behaviours_; }
    RoutineScheduler& Routines() { return routines_; }
    InvokeScheduler& Invokes() { return invokes_; }
    TaskScheduler& Tasks() { return tasks_; }
    DestroyQueue& Destroys() { return destroys_; }
    SceneRegistry& Scenes() { return sceneRegistry_; }
    PrefabRegistry& Prefabs() { return prefabs_; }
    SceneManager& GetSceneManager() { return *sceneManager_; }
    Container& ApplicationContainer() { return applicationContainer_; }
    ApplicationFolders& Folders() { return folders_; }
    StoredSettings& Settings() { return *settings_; }
    ContentSystem& Content() { return *content_; }
    DeviceProfile& Device() { return device_; }
    QualitySettings& Quality() { return quality_; }
    Random& GetRandom() { return random_; }
    LocalizationTables& Localization() { return localization_; }
    // Animators and clip players, advanced with the scaled frame time.
    SteppedList& AnimationStep() { return animationStep_; }
    // Audio sources, advanced with the unscaled frame time.
    SteppedList& AudioStep() { return audioStep_; }
    AudioSystem& Audio() { return audio_; }
    // Draws each frame at the render step (with the null backend unless another is set).
    RenderSystem& Rendering() { return rendering_; }

private:
    // Makes the engine current first of all, and clears it last, so a second engine is refused
    // before any of its services start.
    struct CurrentEngine {
        explicit CurrentEngine(Engine* engine);
        ~CurrentEngine();
    };

    void AdvanceClock(float deltaTime);
    void RunFixedSteps();
    template <class Call>
    void ForEachSystem(const char* step, const Call& call);

    CurrentEngine current_;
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
    // The per-frame registries of cameras, UI, pointer events and 2D colliders, before the scenes
    // for the same reason.
    EnabledList<Camera> cameras_;
    CanvasRegistry canvases_;
    LayoutRebuilder layouts_;
    EnabledList<EventSystem> eventSystems_;
    EnabledList<BaseRaycaster> raycasters_;
    EnabledList<Collider2D> colliders2D_;
    ColliderMouseEvents colliderMouseEvents_;
    std::unique_ptr<StoredSettings> settings_;
    Input input_;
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
