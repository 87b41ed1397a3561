#pragma once

#include <vector>

namespace platform {

class ApplicationFolders;
class AudioSystem;
class BehaviourRegistry;
class ContentSystem;
class DestroyQueue;
class FontSystem;
class GameObject;
class Input;
class InvokeScheduler;
class LocalizationTables;
class PrefabRegistry;
class QualitySettings;
class Random;
class RenderSystem;
class RoutineScheduler;
class Scene;
class SceneManager;
class SteppedList;
struct DeviceProfile;
struct FrameClock;

// The running engine's services as the subsystems below the engine reach them, so that none of them
// includes the engine that owns them all. The engine implements it; one engine lives at a time.
class EngineServices {
public:
    // Current throws std::logic_error "No engine is running" when none runs.
    static EngineServices& Current();
    static EngineServices* TryCurrent();

    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    virtual FrameClock& Clock() = 0;
    virtual Input& GetInput() = 0;
    virtual BehaviourRegistry& Behaviours() = 0;
    virtual RoutineScheduler& Routines() = 0;
    virtual InvokeScheduler& Invokes() = 0;
    virtual DestroyQueue& Destroys() = 0;
    virtual PrefabRegistry& Prefabs() = 0;
    virtual SceneManager& GetSceneManager() = 0;
    // What the object model needs of the scene manager.
    virtual Scene& ActiveScene() = 0;
    virtual std::vector<Scene*> AllScenes() = 0;
    virtual void DontDestroyOnLoad(GameObject& object) = 0;
    virtual ContentSystem& Content() = 0;
    virtual ApplicationFolders& Folders() = 0;
    virtual DeviceProfile& Device() = 0;
    virtual QualitySettings& Quality() = 0;
    virtual Random& GetRandom() = 0;
    virtual LocalizationTables& Localization() = 0;
    // Animators, clip players and particle systems, advanced with the scaled frame time.
    virtual SteppedList& AnimationStep() = 0;
    // Audio sources, advanced with the unscaled frame time.
    virtual SteppedList& AudioStep() = 0;
    virtual AudioSystem& Audio() = 0;
    // Draws each frame at the render step (with the null backend unless another is set).
    virtual RenderSystem& Rendering() = 0;
    // The default font of texts without one.
    virtual FontSystem& Fonts() = 0;

protected:
    // Makes these services current first of all, and clears them last, so a second engine is
    // refused before any of its services start.
    EngineServices();
    ~EngineServices();
};

}  // namespace platform
