/*
 * Builds the engine's services from the options, drives them one frame at a time and shuts them
 * down. Step moves the shared clock first, then passes the frame through input, behaviours,
 * physics, UI, audio and rendering in a fixed order. The clock keeps scaled, unscaled and fixed
 * time apart, and fixed time catches up with scaled time in whole steps. Added frame systems take
 * part in each fixed step and once more right after rendering.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics2d/ColliderMouseEvents.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/EventSystem.h"
#include "platform/util/EngineLog.h"
#include "platform/util/ErrorDescription.h"

namespace platform {

Engine::Engine(EngineOptions options)
    : realtimeSource_(std::move(options.realtimeSource)),
      device_(std::move(options.device)),
      random_(options.randomSeed),
      routines_(clock_),
      invokes_(clock_) {
    // Folder overrides come first, because the settings path below is read back from folders_.
    if (!options.persistentDataPath.empty()) folders_.SetPersistentDataPath(options.persistentDataPath.string());
    if (!options.streamingAssetsPath.empty()) folders_.SetStreamingAssetsPath(options.streamingAssetsPath.string());
    settings_ = std::make_unique<StoredSettings>(std::filesystem::path(folders_.PersistentDataPath()) / "StoredSettings.json");
    sceneManager_ = std::make_unique<SceneManager>(sceneRegistry_, applicationContainer_);
    content_ = std::make_unique<ContentSystem>(folders_);
}

Engine::~Engine() {
    // Scenes go first, while the services their objects use still exist; settings are saved last,
    // so changes made during the teardown are kept.
    sceneManager_->UnloadEverything();
    content_.reset();
    destroys_.Clear();
    settings_->Save();
}

// Only the engine implements the services.
Engine& Engine::Current() { return static_cast<Engine&>(EngineServices::Current()); }

Engine* Engine::TryCurrent() { return static_cast<Engine*>(EngineServices::TryCurrent()); }

void Engine::Step(float deltaTime) {
    // Not a number or infinite: nothing of the frame runs and the clock stays as it was, so the next
    // good frame time goes on from there.
    if (!std::isfinite(deltaTime)) {
        EngineLog::Error("Engine.Step: the frame time " + std::to_string(deltaTime) + " is not a finite number; the frame is skipped");
        return;
    }
    AdvanceClock(deltaTime);
    tasks_.SetClock(clock_.time, clock_.realtimeSinceStartup);  // task waits begun this frame count from now
    input_.SetMultiTouchEnabled(quality_.MultiTouchEnabled());
    input_.BeginFrame(clock_.unscaledDeltaTime);
    virtualInput_.BeginFrame();
    host_.DeliverMessages();
    behaviours_.RunStarts();
    RunFixedSteps();
    EventSystem::ProcessFrame();
    colliderMouseEvents_.ProcessFrame(input_);
    colliderPointerEvents_.ProcessFrame(input_);
    behaviours_.RunUpdate();
    invokes_.Tick();
    routines_.RunUpdatePass();
    tasks_.RunUpdateStep(clock_.time, clock_.realtimeSinceStartup);
    // Animation runs on scaled time and audio on unscaled time, so a timeScale of 0 freezes the
    // first but not the second.
    animationStep_.Step(clock_.deltaTime);
    behaviours_.RunLateUpdate();
    audioStep_.Step(clock_.unscaledDeltaTime);
    sceneManager_->ProcessRequests();
    CanvasRegistry::UpdateCanvases();
    rendering_.Render();
    ForEachSystem("Render", [](FrameSystem& system) { system.Render(); });
    audio_.Mix(clock_.unscaledDeltaTime);
    routines_.RunEndOfFramePass();
    destroys_.Process(clock_.time);
    behaviours_.Compact();
}

void Engine::AdvanceClock(float deltaTime) {
    const float unscaled = std::max(deltaTime, 0.0f);
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = unscaled;
    clock_.unscaledTime += unscaled;
    // The cap applies before the scale: with maximumDeltaTime 0.1 and timeScale 0.5, a 0.4 s frame
    // adds 0.05 to time but 0.4 to unscaledTime.
    clock_.deltaTime = std::min(unscaled, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    clock_.realtimeSinceStartup = realtimeSource_ ? realtimeSource_() : clock_.realtimeSinceStartup + unscaled;
}

void Engine::RunFixedSteps() {
    clock_.inFixedStep = true;
    // Runs zero or more steps and carries the remainder over: with fixedDeltaTime 0.02, fixedTime
    // 0 and time 0.05, two steps run and 0.01 is left.
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        behaviours_.RunFixedUpdate();
        physics2D_.Step(clock_.fixedDeltaTime);
        physics_.Step(clock_.fixedDeltaTime);
        ForEachSystem("FixedStep", [this](FrameSystem& system) { system.FixedStep(clock_.fixedDeltaTime); });
    }
    clock_.inFixedStep = false;
    // The remainder as a fraction of a step, 0.01 / 0.02 = 0.5 in that case, places bodies between
    // steps.
    physics2D_.Interpolate(static_cast<float>((clock_.time - clock_.fixedTime) / clock_.fixedDeltaTime));
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    behaviours_.BroadcastApplicationPause(paused);
    // Saved after the broadcast, so settings that behaviours change in their pause handlers are
    // written too.
    if (paused) settings_->Save();
}

template <class Call>
void Engine::ForEachSystem(const char* step, const Call& call) {
    // By index: a system may add or remove systems.
    for (size_t i = 0; i < systems_.size(); ++i) {
        // The try sits inside the loop, so one system's exception is logged and the rest still
        // run.
        try {
            call(*systems_[i]);
        } catch (...) {
            EngineLog::Error(std::string("A frame system failed in ") + step + ": " + DescribeError(std::current_exception()));
        }
    }
}

void Engine::AddSystem(FrameSystem& system) {
    // Adding a system twice has no effect; the list stores plain pointers and owns nothing, so a
    // system must stay alive until it is removed.
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

}  // namespace platform
