/*
 * Simulates particles kept in the first count_ slots of a pool, and reports their bounds, sizes
 * and colours. Advance and Simulate both work through Step, which reads the public fields into
 * checked settings, sizes the pool, ages the live particles and then emits new ones. Three flags
 * hold the state: emitting_ while the emission runs, playing_ while there is emission or a live
 * particle left to step, and paused_ on top of them. Enabling adds the system to the engine's
 * animation step; disabling and destruction take it out.
 */
#include "platform/rendering/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/SteppedList.h"
#include "platform/core/Transform.h"
#include "platform/rendering/FiniteMatrix.h"
#include "platform/util/EngineLog.h"
#include "platform/util/Random.h"

namespace platform {
namespace {

// Each value is both an index into kFieldNames and a bit number in the 32-bit reported_, so the
// order must match the names and there is room for 32 fields at most.
enum Field : int {
    kDuration,
    kStartLifetime,
    kStartSpeed,
    kStartSize,
    kStartRotation,
    kStartColor,
    kEndColor,
    kEndSize,
    kGravityModifier,
    kMaxParticles,
    kRateOverTime,
    kBursts,
    kShapeRadius,
    kShapeAngle,
};

// By Field.
constexpr const char* kFieldNames[] = {
    "duration", "startLifetime",   "startSpeed",   "startSize",    "startRotation", "startColor",  "endColor",
    "endSize",  "gravityModifier", "maxParticles", "rateOverTime", "bursts",        "shapeRadius", "shapeAngle",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kFieldNames) == kShapeAngle + 1);

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Rate emission sums float steps; a whole particle short by rounding alone is still emitted.
constexpr double kDebtTolerance = 1e-6;
// Simulate() runs in steps of at least this, and in at most kMaxSimulateSteps.
constexpr double kSimulateStep = 1.0 / 30.0;
constexpr double kMaxSimulateSteps = 1000.0;
// A step over more loop cycles than this emits only the last of them.
constexpr int kMaxCyclesPerStep = 64;

bool FiniteVector(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Uniform in the ball: a uniform direction (z uniform in -1..1 by Archimedes' hat-box theorem),
// and a radius growing with the cube root, since the volume grows with its cube.
glm::vec3 RandomPointInSphere(Random& random, float radius) {
    const float z = random.Range(-1.0f, 1.0f);
    const float turn = random.Range(0.0f, kTwoPi);
    const float distance = radius * std::cbrt(random.Value());
    // Rounding can take 1 - z² just below zero, and the square root would then be NaN.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return distance * glm::vec3(ring * std::cos(turn), ring * std::sin(turn), z);
}

// Uniform over the cap of directions within the angle of +y: a cap's area is linear in its height.
glm::vec3 RandomDirectionInCone(Random& random, float cosAngle) {
    // With cosAngle 1 (angle 0) y is 1 for every draw; with -1 (180 degrees) it spans 1 down to
    // -1.
    const float y = 1.0f - random.Value() * (1.0f - cosAngle);
    const float turn = random.Range(0.0f, kTwoPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

// How far through its life a particle is, 0 to 1.
float LifeFraction(const ParticleSystem::Particle& particle) {
    // A lifetime of zero counts as fully lived, which also avoids the division by zero.
    return particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    // The engine may already be gone when the object is destroyed, so this asks for it with
    // TryCurrent() where the hooks use Current().
    if (EngineServices* engine = EngineServices::TryCurrent()) engine->AnimationStep().Remove(*this);
}

// --- hooks

void ParticleSystem::Start() {
    hasStarted_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    EngineServices::Current().AnimationStep().Add(*this);
    // Before Start has run this does nothing, and Start does the playing; on later enables Start
    // has already run, so the restart happens here.
    if (hasStarted_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    EngineServices::Current().AnimationStep().Remove(*this);
    Stop(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Advance(float deltaTime) {
    // Written as a negated comparison so that a NaN delta is turned away along with zero and
    // negative ones.
    if (!IsPlaying() || !(deltaTime > 0.0f)) return;
    Step(deltaTime);
}

// --- operations

void ParticleSystem::Play() {
    // Resuming returns before the rewind below, so time, debt and particles go on from where they
    // were paused.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0;
    rateDebt_ = 0.0;
    cycleStart_ = true;
}

void ParticleSystem::Stop(StopBehavior behavior) {
    emitting_ = false;
    paused_ = false;
    time_ = 0.0;
    rateDebt_ = 0.0;
    cycleStart_ = true;
    if (behavior == StopBehavior::StopEmittingAndClear) count_ = 0;
    // With live particles left playing_ stays true, so that they keep ageing; Step clears it once
    // the last one has died.
    if (count_ == 0) playing_ = false;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    count_ = 0;
    // While emission is on, the playing and paused flags stay, so clearing a paused emitter leaves
    // it paused.
    if (emitting_) return;
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        EngineLog::Warning("ParticleSystem on '" + GetGameObject().Name() +
                           "': Simulate needs a finite number of seconds of zero or more; nothing was simulated");
        return;
    }
    // A paused system still has playing_ set, so it skips this call, which would have resumed it.
    // Step itself does not look at paused_.
    if (!playing_) Play();
    // For 10 seconds the step is 1/30 s, about 300 steps; for 60 seconds it grows to 0.06 s to
    // stay within 1000. The last step takes what is left, and the loop ends early once nothing is
    // playing.
    const double step = std::max(kSimulateStep, seconds / kMaxSimulateSteps);
    for (double left = seconds; left > 0.0 && playing_; left -= step) Step(std::min(left, step));
}

// --- state

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return simulationSpace == SimulationSpace::World ? glm::mat4(1.0f) : GetTransform().LocalToWorldMatrix();
}

Color ParticleSystem::ParticleColor(const Particle& particle) const {
    return glm::mix(settings_.startColor, settings_.endColor, LifeFraction(particle));
}

float ParticleSystem::ParticleSize(const Particle& particle) const {
    // A start size of 2 with endSize 0.5 is 2 x 0.75 = 1.5 at half life.
    return particle.size * glm::mix(1.0f, settings_.endSize, LifeFraction(particle));
}

bool ParticleSystem::WorldBounds(Bounds& bounds) const {
    if (count_ == 0) return false;
    const glm::mat4 toWorld = SimulationToWorld();
    glm::vec3 min(std::numeric_limits<float>::infinity());
    glm::vec3 max(-std::numeric_limits<float>::infinity());
    float largest = 0.0f;
    for (const Particle& particle : Particles()) {
        const glm::vec3 at(toWorld * glm::vec4(particle.position, 1.0f));
        min = glm::min(min, at);
        max = glm::max(max, at);
        largest = std::max(largest, ParticleSize(particle));
    }
    // A square's corners lie within half its diagonal of its centre, whatever its facing.
    const float reach = largest * 0.5f * std::numbers::sqrt2_v<float>;
    // The largest particle's reach pads the whole box, so the box may be looser than needed but
    // covers every square.
    bounds = Bounds::MinMax(min - reach, max + reach);
    return true;
}

bool ParticleSystem::LocalBounds(Bounds& bounds) const {
    Bounds world;
    if (!WorldBounds(world)) return false;
    const glm::mat4 toLocal = glm::inverse(GetTransform().LocalToWorldMatrix());
    // An object scaled to zero on an axis has no usable inverse, and the box cannot be carried
    // into its space.
    if (!Finite(toLocal)) return false;
    bounds = world.Transformed(toLocal);
    return true;
}

Bounds ParticleSystem::GetBounds() const {
    Bounds world;
    // With no live particle the box is a point at the object's position.
    if (!WorldBounds(world)) return {GetTransform().Position(), glm::vec3(0.0f)};
    return world;
}

// --- settings

void ParticleSystem::Report(int field, const char* what) {
    const uint32_t bit = 1u << field;
    // The bit is never cleared, so a field set right and then wrong again is not logged a second
    // time.
    if (reported_ & bit) return;
    reported_ |= bit;
    EngineLog::Warning("ParticleSystem on '" + GetGameObject().Name() + "': " + kFieldNames[field] + " " + what);
}

float ParticleSystem::Checked(float value, int field, bool mayBeNegative) {
    if (std::isfinite(value) && (mayBeNegative || value >= 0.0f)) return value;
    Report(field, mayBeNegative ? "is not a finite number; 0 is used" : "is not a finite number of zero or more; 0 is used");
    return 0.0f;
}

ParticleSystem::MinMax ParticleSystem::Checked(MinMax value, int field, bool mayBeNegative) {
    return {Checked(value.min, field, mayBeNegative), Checked(value.max, field, mayBeNegative)};
}

Color ParticleSystem::Checked(Color value, int field) {
    // The four channels share one field, so a colour with several bad channels gives one log line.
    for (int c = 0; c < 4; ++c) value[c] = Checked(value[c], field, false);
    return value;
}

void ParticleSystem::ReadSettings() {
    Settings s;
    s.duration = Checked(duration, kDuration, false);
    s.lifetime = Checked(startLifetime, kStartLifetime, false);
    s.speed = Checked(startSpeed, kStartSpeed, true);
    s.size = Checked(startSize, kStartSize, false);
    const MinMax rotation = Checked(startRotation, kStartRotation, true);
    s.rotation = {glm::radians(rotation.min), glm::radians(rotation.max)};
    s.startColor = Checked(startColor, kStartColor);
    s.endColor = Checked(endColor, kEndColor);
    s.endSize = Checked(endSize, kEndSize, false);
    s.gravity = Checked(gravityModifier, kGravityModifier, true) * kGravity;
    if (maxParticles < 0) Report(kMaxParticles, "is negative; 0 is used");
    if (maxParticles > kParticleLimit) Report(kMaxParticles, "is above the limit of 100000; the limit is used");
    s.maxParticles = static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    s.rate = Checked(rateOverTime, kRateOverTime, false);
    s.radius = Checked(shapeRadius, kShapeRadius, false);
    // The angle is capped because the cosine rises again past 180: 270 degrees would otherwise act
    // like 90.
    s.cosAngle = std::cos(glm::radians(std::min(Checked(shapeAngle, kShapeAngle, false), 180.0f)));
    settings_ = s;
}

void ParticleSystem::SizePool() {
    if (pool_.size() == settings_.maxParticles) return;
    pool_.resize(settings_.maxParticles);
    pool_.shrink_to_fit();
    // Shrinking cuts off the particles past the new size, so the live count must come down with
    // it. The resize can also move the pool, which ends the use of any span taken from Particles()
    // before.
    count_ = std::min(count_, pool_.size());
}

// --- simulation

void ParticleSystem::Step(double deltaTime) {
    // The order matters: the pool is sized from the fresh settings, and the gravity conversion
    // reads the matrix stored just before it. Ageing comes before emission because new particles
    // are already aged to the step's end, and would otherwise move twice.
    ReadSettings();
    SizePool();
    emitterToWorld_ = GetTransform().LocalToWorldMatrix();
    const glm::vec3 gravity = GravityInSimulationSpace();
    AgeParticles(static_cast<float>(deltaTime), gravity);
    if (emitting_) Emit(deltaTime, gravity);
    // Reached when emission is off and the last particle has died, which is where a system that
    // has run out stops playing.
    if (emitting_ || count_ > 0) return;
    playing_ = false;
    paused_ = false;
}

glm::vec3 ParticleSystem::GravityInSimulationSpace() const {
    const glm::vec3 down(0.0f, -settings_.gravity, 0.0f);
    if (simulationSpace == SimulationSpace::World) return down;
    // Undoing the object's matrix keeps the pull the same in the world: at a uniform scale of 2
    // the local gravity is half as strong.
    const glm::vec3 local = glm::inverse(glm::mat3(emitterToWorld_)) * down;
    return FiniteVector(local) ? local : glm::vec3(0.0f);
}

void ParticleSystem::AgeParticles(float deltaTime, glm::vec3 gravity) {
    // Exact for a constant pull, so the step size does not change the path.
    const glm::vec3 fall = 0.5f * gravity * deltaTime * deltaTime;
    for (size_t i = 0; i < count_;) {
        Particle& particle = pool_[i];
        particle.age += deltaTime;
        // Uses the velocity from before this step, so it must come before the velocity update.
        // From rest, one second at -9.81 moves the particle by -4.905.
        particle.position += particle.velocity * deltaTime + fall;
        particle.velocity += gravity * deltaTime;
        if (particle.age >= particle.lifetime || !FiniteVector(particle.position)) {
            // The last live particle fills the gap and i stays put, so that one is aged next.
            // Removal is cheap this way but does not keep the particles in order of emission.
            particle = pool_[--count_];
            continue;
        }
        ++i;
    }
}

void ParticleSystem::Emit(double deltaTime, glm::vec3 gravity) {
    const double length = settings_.duration;
    const bool loops = loop && length > 0.0;
    double done = 0.0;  // seconds of the step emitted so far
    if (loops) {
        // With a duration of 0.5 and a step of 40 seconds from time 0, 80 cycles less 64 gives 16
        // skipped, so emission starts 8 seconds into the step. Whole cycles are skipped, so time_
        // keeps its place in the cycle.
        const double skipped = std::floor((time_ + deltaTime) / length) - kMaxCyclesPerStep;
        if (skipped > 0.0) done = skipped * length;
    }
    // Bounded too: a cycle too short to move `done` on in double precision must not spin.
    for (int cycle = 0; cycle < kMaxCyclesPerStep + 2; ++cycle) {
        // Each pass runs to the end of the cycle or of the step, whichever comes first.
        const double end = std::min(length, time_ + (deltaTime - done));
        EmitCycleSpan(time_, end, deltaTime - done, gravity);
        done += end - time_;
        time_ = end;
        // Stopping short of the cycle's end means the step is used up. Landing exactly on the end
        // goes on below, to finish the emission or rewind for the next cycle.
        if (end < length) return;
        if (!loops) {
            emitting_ = false;
            return;
        }
        time_ = 0.0;
        cycleStart_ = true;
        if (done >= deltaTime) return;
    }
}

void ParticleSystem::EmitCycleSpan(double from, double to, double endAge, glm::vec3 gravity) {
    // A particle emitted at cycle time `at` is endAge - (at - from) old at the step's end.
    const auto emit = [&](double at) { EmitOne(static_cast<float>(std::max(0.0, endAge - (at - from))), gravity); };
    for (const Burst& burst : bursts) {
        if (!std::isfinite(burst.time) || burst.time < 0.0f || burst.count < 0) {
            Report(kBursts, "holds a burst whose time is not a finite number of zero or more, or whose count is negative; it is skipped");
            continue;
        }
        const double at = burst.time;
        // A span leaves out its start and includes its end, so a burst at 1.0 fires in the span
        // 0.5 to 1.0 and not again in 1.0 to 1.5. The first span of a cycle includes its start
        // too, or a burst at time 0 would never fire.
        const bool within = (cycleStart_ ? at >= from : at > from) && at <= to;
        if (!within) continue;
        // Bounded by the room at the start: particles born dead take no room, and a huge count must not spin.
        const size_t room = pool_.size() - count_;
        for (size_t i = 0; i < std::min(static_cast<size_t>(burst.count), room); ++i) emit(at);
    }
    // Cleared before the rate test, since a system that emits only bursts returns there and would
    // repeat a burst lying on the next span's start.
    cycleStart_ = false;
    if (!(settings_.rate > 0.0)) return;
    // The k-th particle owed in this span is due when the debt reaches k.
    const double debtBefore = rateDebt_;
    // At 10 per second a first span of 0.25 s owes 2.5: two are emitted at 0.1 and 0.2, and 0.5 is
    // carried over. The next span reaches 3.0 and emits three, the first at 0.25 + (1 - 0.5) / 10
    // = 0.3.
    rateDebt_ += settings_.rate * (to - from);
    const double due = std::floor(rateDebt_ + kDebtTolerance);
    const double room = static_cast<double>(pool_.size() - count_);
    for (double k = 1.0; k <= std::min(due, room); k += 1.0) emit(std::min(to, from + (k - debtBefore) / settings_.rate));
    // The whole amount due is taken off even when the pool had no room for it, so a full pool
    // builds up no backlog to burst out later. The tolerance can make due slightly larger than the
    // debt, hence the floor at zero.
    rateDebt_ = std::max(0.0, rateDebt_ - due);
}

void ParticleSystem::EmitOne(float age, glm::vec3 gravity) {
    if (count_ >= pool_.size()) return;
    Random& random = EngineServices::Current().GetRandom();
    Particle particle;
    particle.lifetime = random.Range(settings_.lifetime.min, settings_.lifetime.max);
    const float speed = random.Range(settings_.speed.min, settings_.speed.max);
    particle.size = random.Range(settings_.size.min, settings_.size.max);
    particle.rotation = random.Range(settings_.rotation.min, settings_.rotation.max);
    glm::vec3 position = RandomPointInSphere(random, settings_.radius);
    glm::vec3 velocity = RandomDirectionInCone(random, settings_.cosAngle) * speed;
    // Tested after all the random draws, so a particle born dead uses up as many as one that lives
    // and the draws that follow are not shifted.
    if (age >= particle.lifetime) return;
    if (simulationSpace == SimulationSpace::World) {
        position = glm::vec3(emitterToWorld_ * glm::vec4(position, 1.0f));
        // The 3x3 part turns and scales the velocity without adding the object's position to it.
        velocity = glm::mat3(emitterToWorld_) * velocity;
    }
    particle.age = age;
    // The same motion formula as in AgeParticles, run over the particle's whole age at once, so
    // one emitted mid-step lands where stepping would have taken it.
    particle.position = position + velocity * age + 0.5f * gravity * age * age;
    particle.velocity = velocity + gravity * age;
    // Dropped before it takes a slot, so overflowing values do not reach the pool.
    if (!FiniteVector(particle.position) || !FiniteVector(particle.velocity)) return;
    pool_[count_++] = particle;
}

}  // namespace platform
