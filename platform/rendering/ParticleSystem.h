#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/FrameStepped.h"
#include "platform/math/Color.h"
#include "platform/rendering/Renderer.h"

namespace platform {

// A particle emitter. While playing it emits particles at `rateOverTime` per second and in
// `bursts`, for `duration` seconds (then again from 0 when it loops), and moves each particle
// until its lifetime ends. It advances in the animation step (after Update and the routines,
// before LateUpdate) by the scaled frame time, so a Play() in Update is seen in the same frame.
// Start values are drawn per particle from the engine's random source, so a seeded engine gives
// the same particles on every run.
//
// Shape: a particle starts at a uniformly random point inside a sphere of `shapeRadius` about the
// object's origin, moving at its start speed in a uniformly random direction within `shapeAngle`
// degrees of the object's up (+y): 0 straight up, 90 the upper half, 180 every direction.
// Particles emitted during a step start at their moment within it, so the step size does not
// change where they are. Gravity pulls world -y at gravityModifier x 9.81 units/s².
//
// Space: the shape and the start speeds are the object's (its rotation and scale apply). In Local
// the particles live in the object's space and move with it; in World they go on from where they
// were emitted. Sizes are world units either way.
//
// Drawing: each particle is a square facing the camera (along the camera's right and up), turned
// by its rotation counter-clockwise as the camera sees it, tinted by its colour, with uv 0..1 over
// the first material's "_MainTex" (white without one). Without a material the built-in
// "Sprites/Default" draws it. A system is one draw, sorted with the transparent renderers by the
// object's own position.
//
// Playing on awake starts it at its Start, and again each time it is enabled after that.
// Disabling it stops and clears it. Field values that are not finite, or negative where only zero
// or more makes sense, are treated as 0 (a burst as skipped), with one log line per field.
class ParticleSystem : public Renderer, public FrameStepped {
public:
    static constexpr float kGravity = 9.81f;
    // maxParticles above this is clamped (with a log line).
    static constexpr int kParticleLimit = 100000;

    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    // A value drawn uniformly between min and max (in either order) for each new particle.
    struct MinMax {
        float min = 0.0f;
        float max = 0.0f;
    };

    // `count` particles at once when the cycle's time reaches `time` seconds.
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };

    // A live particle, in the simulation space.
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;       // seconds since its emission
        float lifetime = 0.0f;  // it dies when its age reaches this
        float size = 0.0f;      // start size, world units
        float rotation = 0.0f;  // radians about the view axis
    };

    // main
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMax startLifetime{5.0f, 5.0f};
    MinMax startSpeed{5.0f, 5.0f};
    MinMax startSize{1.0f, 1.0f};
    MinMax startRotation{0.0f, 0.0f};  // degrees
    Color startColor{1.0f};
    // The colour at the end of life; a particle's colour goes from startColor to it linearly.
    Color endColor{1.0f};
    // The size at the end of life, as a factor of the start size (reached linearly).
    float endSize = 1.0f;
    float gravityModifier = 0.0f;
    // The pool's size; particles beyond it are not emitted.
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    // emission
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // shape
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees, 0..180

    ~ParticleSystem() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float deltaTime) override;

    // Starts emitting from time 0 (live particles stay); resumes a paused system; does nothing to
    // one that is emitting.
    void Play();
    // Ends the emission and rewinds; the live particles finish their lives unless cleared too.
    void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
    // Freezes emission and particles until Play().
    void Pause();
    // Removes every live particle; the emission goes on.
    void Clear();
    // Runs the system forward by that many seconds at once (starting it when it is not playing);
    // a paused one stays paused. Not a finite number of zero or more: refused with a log line.
    void Simulate(float seconds);

    // Emitting or with live particles, and not paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsEmitting() const { return emitting_ && !paused_; }
    bool IsPaused() const { return paused_; }
    int ParticleCount() const { return static_cast<int>(count_); }
    // Seconds into the current cycle (0..duration).
    float Time() const { return static_cast<float>(time_); }

    std::span<const Particle> Particles() const { return std::span<const Particle>(pool_.data(), count_); }
    // From the simulation space to the world.
    glm::mat4 SimulationToWorld() const;
    // A particle's colour and size (world units) at its age.
    Color ParticleColor(const Particle& particle) const;
    float ParticleSize(const Particle& particle) const;

    // The box of the live particles' squares whatever their facing; false when none lives.
    bool WorldBounds(Bounds& bounds) const;
    // That box in the object's space (false also when the object's matrix has no inverse).
    bool LocalBounds(Bounds& bounds) const override;
    Kind GeometryKind() const override { return Kind::Particles; }
    Bounds GetBounds() const override;

private:
    // The fields as used: checked, angles in radians.
    struct Settings {
        double duration = 0.0;
        MinMax lifetime, speed, size, rotation;
        Color startColor{1.0f}, endColor{1.0f};
        float endSize = 1.0f;
        float gravity = 0.0f;
        size_t maxParticles = 0;
        double rate = 0.0;
        float radius = 0.0f;
        float cosAngle = 1.0f;
    };

    void ReadSettings();
    float Checked(float value, int field, bool mayBeNegative);
    MinMax Checked(MinMax value, int field, bool mayBeNegative);
    Color Checked(Color value, int field);
    void Report(int field, const char* what);
    void SizePool();

    void Step(double deltaTime);
    void AgeParticles(float deltaTime, glm::vec3 gravity);
    // Emission over the step, cycle by cycle; each particle is aged from its moment to the step's end.
    void Emit(double deltaTime, glm::vec3 gravity);
    // Bursts and rate over cycle times from..to, where a particle emitted at `from` is endAge old.
    void EmitCycleSpan(double from, double to, double endAge, glm::vec3 gravity);
    void EmitOne(float age, glm::vec3 gravity);
    // Gravity as the simulation space sees it; zero when the object's matrix has no inverse.
    glm::vec3 GravityInSimulationSpace() const;

    Settings settings_;
    std::vector<Particle> pool_;
    size_t count_ = 0;
    double time_ = 0.0;
    double rateDebt_ = 0.0;   // particles owed by rateOverTime, below one
    bool cycleStart_ = true;  // the next emission span includes the cycle's time 0
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool hasStarted_ = false;
    uint32_t reported_ = 0;  // fields already logged as bad, a bit each
    // The object's matrix for the current step's world-space emission.
    glm::mat4 emitterToWorld_{1.0f};
};

}  // namespace platform
