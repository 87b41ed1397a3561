/*
 * Checks the particle simulation on its own first, then the picture it makes. MakeStillSystem
 * builds a system that emits nothing until a test adds a burst or a rate and calls Play, and the
 * fixtures add lifetimes, loops or colours on top. Each Step advances the engine by 1/60 s, so the
 * expected counts, ages and positions follow from the number of steps. Fields are read while
 * stepping, which lets a test change them after Play and see the effect in the next step. The
 * drawing tests read pixels back after a Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "RenderingTestSupport.h"
#include "platform/rendering/ParticleSystem.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

using testing::SameColor;
using Particle = ParticleSystem::Particle;

// A system at `position` whose particles, once it is played, stand still where they are emitted
// (none until then, and none over time unless a test asks).
ParticleSystem& MakeStillSystem(const char* name, glm::vec3 position) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetPosition(position);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // Switched off before the first step, so that a system starts when the test calls Play and not
    // by itself.
    system.playOnAwake = false;
    system.rateOverTime = 0.0f;
    // With no speed and a radius of zero, particles stay exactly at the object's position, so
    // tests that don't set these can predict where they are.
    system.startSpeed = {0.0f, 0.0f};
    system.shapeRadius = 0.0f;
    return system;
}

// Systems on the null backend that emit still particles at the origin, live 10 s and do not play
// on their own; each test sets what it needs.
class ParticleSystemTest : public testing::EngineTest {
protected:
    static ParticleSystem& MakeSystem(glm::vec3 position = {0, 0, 0}) {
        ParticleSystem& system = MakeStillSystem("sparks", position);
        system.loop = false;
        // Ten seconds outlasts most of the runs here, so a changed count comes from emission
        // unless a test shortens the life.
        system.startLifetime = {10.0f, 10.0f};
        return system;
    }

    // Sorted from youngest to oldest, so tests can compare ages without relying on the order in
    // which the system holds its particles.
    static std::vector<float> Ages(const ParticleSystem& system) {
        std::vector<float> ages;
        for (const Particle& particle : system.Particles()) ages.push_back(particle.age);
        std::sort(ages.begin(), ages.end());
        return ages;
    }

    static std::vector<glm::vec3> WorldPositions(const ParticleSystem& system) {
        std::vector<glm::vec3> positions;
        for (const Particle& particle : system.Particles()) {
            // Particles are stored in the system's simulation space. The w of 1 makes the matrix
            // apply its translation too, so the result is a world position in either space.
            positions.emplace_back(system.SimulationToWorld() * glm::vec4(particle.position, 1.0f));
        }
        return positions;
    }
};

TEST_F(ParticleSystemTest, BurstsFireWhenTheCycleReachesThemAndAgainEachLoop) {
    ParticleSystem& system = MakeSystem();
    system.duration = 1.0f;
    system.loop = true;
    system.bursts = {{0.0f, 5}, {0.5f, 7}};
    system.Play();
    EXPECT_EQ(system.ParticleCount(), 0) << "nothing before the first step";
    Step();
    EXPECT_EQ(system.ParticleCount(), 5) << "the burst at 0, in the first step";
    // Now at 29/60, one step short of the second burst at 30/60, so the count must not have moved.
    Step(28);  // t = 29/60
    EXPECT_EQ(system.ParticleCount(), 5);
    Step(2);  // t = 31/60
    EXPECT_EQ(system.ParticleCount(), 12);
    EXPECT_NEAR(Ages(system).front(), 1.0f / 60.0f, 1e-4f) << "burst particles start at the burst's moment within the step";
    // The second cycle fires the burst at 0 again, 12 + 5 = 17, but has not reached the one at
    // 0.5. Nothing has died, as the particles live 10 s.
    Step(30);  // t = 61/60: the second cycle began
    EXPECT_EQ(system.ParticleCount(), 17);
    EXPECT_NEAR(system.Time(), 1.0f / 60.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsWholeCountsSpreadOverTheSteps) {
    const struct {
        float rate;
        bool loop;
        int frames;
        int expected;
    } cases[] = {
        {10.0f, false, 60, 10}, {10.0f, false, 120, 10},  // emission ends with the duration
        {10.0f, true, 180, 30}, {25.0f, false, 60, 25},  {7.0f, true, 90, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << "/s, loop " << c.loop << ", " << c.frames << " frames");
        ParticleSystem& system = MakeSystem();
        system.duration = 1.0f;
        system.loop = c.loop;
        system.rateOverTime = c.rate;
        // Longer than the longest case, so the live count equals the number emitted.
        system.startLifetime = {100.0f, 100.0f};
        system.Play();
        Step(c.frames);
        EXPECT_EQ(system.ParticleCount(), c.expected);
        // Removed at once, so that the next case steps its own system alone.
        Object::DestroyImmediate(&system.GetGameObject());
    }
}

TEST_F(ParticleSystemTest, EmittedParticlesAreAgedFromTheirOwnMomentSoSimulateMatchesSteps) {
    ParticleSystem& stepped = MakeSystem();
    ParticleSystem& simulated = MakeSystem();
    for (ParticleSystem* system : {&stepped, &simulated}) {
        system->duration = 1.0f;
        system->rateOverTime = 10.0f;
    }
    // Only this system is played, so the 60 steps leave the other untouched until Simulate covers
    // the same second in one call.
    stepped.Play();
    Step(60);
    simulated.Simulate(1.0f);
    for (const ParticleSystem* system : {&stepped, &simulated}) {
        const std::vector<float> ages = Ages(*system);
        ASSERT_EQ(ages.size(), 10u);
        // At 10 per second the particles come out at 0.1, 0.2 and so on up to 1.0 s. At the end of
        // the second their ages run from 0 to 0.9, however the time was cut into steps.
        for (size_t i = 0; i < ages.size(); ++i) EXPECT_NEAR(ages[i], 0.1f * static_cast<float>(i), 2e-4f) << i;
    }
    EXPECT_FALSE(simulated.IsEmitting());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndANonLoopingSystemThenStopsPlaying) {
    ParticleSystem& system = MakeSystem();
    system.duration = 1.0f;
    system.rateOverTime = 10.0f;
    // The last particle dies at 1 + 0.5083 s, which is 90.5 frames, so it is gone in frame 91.
    // Landing halfway between two frames keeps rounding from moving the expected frame.
    const float lifetime = 0.5f + 0.5f / 60.0f;  // off the frame boundaries
    system.startLifetime = {lifetime, lifetime};
    system.Play();
    int frames = 0;
    // The limit of 600 frames ends the loop if the system never stops playing; the check on 91
    // frames then fails instead of the test hanging.
    while (system.IsPlaying() && frames < 600) {
        Step();
        ++frames;
        for (const Particle& particle : system.Particles()) ASSERT_LT(particle.age, particle.lifetime);
        // Frame 61 is the first past the duration of 1 s: emission has ended, but IsPlaying stays
        // true until the last particle dies.
        if (frames == 61) {
            EXPECT_FALSE(system.IsEmitting()) << "past the duration";
            EXPECT_TRUE(system.IsPlaying()) << "the last particles still live";
            EXPECT_GT(system.ParticleCount(), 0);
        }
    }
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(frames, 91) << "the last particle, emitted at 1 s, dies at 1.508 s";
}

TEST_F(ParticleSystemTest, GravityPullsWorldDownByHalfGTSquaredInEitherSpace) {
    const struct {
        ParticleSystem::SimulationSpace space;
        glm::vec3 euler;
        float modifier;
    } cases[] = {
        {ParticleSystem::SimulationSpace::World, {0, 0, 0}, 1.0f},
        {ParticleSystem::SimulationSpace::World, {0, 0, 0}, 2.0f},
        {ParticleSystem::SimulationSpace::Local, {0, 0, 90}, 1.0f},  // the object's up is world -x; gravity stays world -y
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "modifier " << c.modifier << ", euler z " << c.euler.z);
        ParticleSystem& system = MakeSystem({3, 4, 0});
        system.GetTransform().SetEulerAngles(c.euler);
        system.simulationSpace = c.space;
        system.gravityModifier = c.modifier;
        // A burst at 0 makes the particle as old as the run, so t in the formula is the full 45
        // steps.
        system.bursts = {{0.0f, 1}};
        system.Play();
        Step(45);
        const float t = 45.0f / 60.0f;
        ASSERT_EQ(system.ParticleCount(), 1);
        const glm::vec3 at = WorldPositions(system).front();
        EXPECT_NEAR(at.x, 3.0f, 1e-4f);
        // With t = 0.75 the fall is 0.28125 times gravity times the modifier, and a modifier of 2
        // doubles it. In the local case the result is the same, because gravity is not turned with
        // the object.
        EXPECT_NEAR(at.y, 4.0f - 0.5f * ParticleSystem::kGravity * c.modifier * t * t, 1e-3f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        Object::DestroyImmediate(&system.GetGameObject());
    }
}

TEST_F(ParticleSystemTest, StartSpeedGoesAlongTheObjectsUpWithinTheConeAndFromWithinTheRadius) {
    ParticleSystem& system = MakeSystem({0, 0, 0});
    system.GetTransform().SetEulerAngles({0, 0, -90});  // up is world +x
    system.simulationSpace = ParticleSystem::SimulationSpace::World;
    system.startSpeed = {2.0f, 2.0f};
    system.shapeRadius = 0.5f;
    system.shapeAngle = 30.0f;
    system.bursts = {{0.0f, 200}};
    system.Play();
    Step();
    float spread = 0.0f;
    for (const Particle& particle : system.Particles()) {
        EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
        // The speed is 2, so velocity.x / 2 is the cosine of the angle to +x. It must be at least
        // cos 30, about 0.866, less a little for rounding.
        EXPECT_GE(particle.velocity.x / 2.0f, std::cos(glm::radians(30.0f)) - 1e-4f) << "within 30 degrees of +x";
        // Undoes the movement since emission to find the starting point, which works because the
        // velocity is constant here. The object is at the origin, so the length of the result is
        // the distance from the shape's centre.
        const glm::vec3 start = particle.position - particle.velocity * particle.age;
        EXPECT_LE(glm::length(start), 0.5f + 1e-4f);
        spread = std::max(spread, glm::length(start));
    }
    EXPECT_GT(spread, 0.3f) << "the sphere is used, not only its centre";
}

TEST_F(ParticleSystemTest, ColourAndSizeGoFromStartToEndOverTheLife) {
    ParticleSystem& system = MakeSystem();
    system.startLifetime = {1.0f, 1.0f};
    system.startSize = {2.0f, 2.0f};
    system.endSize = 0.5f;
    system.startColor = {1, 0, 0, 1};
    system.endColor = {0, 0, 1, 0};
    system.bursts = {{0.0f, 1}};
    system.Play();
    Step(30);
    ASSERT_EQ(system.ParticleCount(), 1);
    const Particle& particle = system.Particles().front();
    EXPECT_NEAR(particle.age, 0.5f, 1e-4f);
    EXPECT_TRUE(SameColor(system.ParticleColor(particle), Color(0.5f, 0.0f, 0.5f, 0.5f), 1e-3f));
    // endSize is a factor on the particle's own start size and not a size itself. Halfway through
    // life the factor is 0.75, so 2 becomes 1.5; blending from 2 to a size of 0.5 would have given
    // 1.25.
    EXPECT_NEAR(system.ParticleSize(particle), 1.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndShrinksThePool) {
    ParticleSystem& system = MakeSystem();
    system.maxParticles = 20;
    system.rateOverTime = 100.0f;
    system.bursts = {{0.0f, 50}};
    system.Play();
    Step();
    // The burst asks for 50, but the pool takes 20 and the rest are dropped.
    EXPECT_EQ(system.ParticleCount(), 20);
    Step(10);
    EXPECT_EQ(system.ParticleCount(), 20) << "the rate adds none to a full pool";
    // The lower cap takes effect in the next step, which removes live particles: their 10 s are
    // far from over.
    system.maxParticles = 5;
    Step();
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishStopAndClearEndsAtOncePauseFreezes) {
    ParticleSystem& system = MakeSystem();
    system.loop = true;
    system.rateOverTime = 10.0f;
    system.startLifetime = {1.0f, 1.0f};
    system.startSpeed = {1.0f, 1.0f};
    system.Play();
    Step(30);
    const int live = system.ParticleCount();
    ASSERT_GT(live, 0);

    system.Pause();
    // The ages are compared exactly, since a paused system must not advance them at all.
    const std::vector<float> frozen = Ages(system);
    Step(30);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(Ages(system), frozen);
    system.Play();
    EXPECT_TRUE(system.IsPlaying() && system.IsEmitting()) << "Play resumes";

    // A plain Stop ends emission and sets the time back to 0, but leaves the live particles to
    // age, so the system still counts as playing.
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), live);
    EXPECT_EQ(system.Time(), 0.0f);
    // The youngest particle has at most 1 s left, which is 60 steps; one more puts the end clear
    // of rounding.
    Step(61);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    Step(30);
    ASSERT_GT(system.ParticleCount(), 0);
    system.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsAtStartAndOnEachEnableAfterDisablingClears) {
    ParticleSystem& system = MakeSystem();
    // Set before the first step, because the system starts itself then and not when the component
    // is added.
    system.playOnAwake = true;
    system.bursts = {{0.0f, 3}};
    EXPECT_FALSE(system.IsPlaying());
    Step();
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 3);
    system.SetEnabled(false);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    Step();
    EXPECT_EQ(system.ParticleCount(), 0) << "a disabled system does not advance";
    system.SetEnabled(true);
    // Enabling starts the cycle over from 0, so the burst fires again. The count is 3 and not 6
    // because disabling cleared the earlier particles.
    Step();
    EXPECT_EQ(system.ParticleCount(), 3);
}

// Plays its system from Update.
class PlayInUpdate : public Component {
public:
    // Not owned, and used without a check, so it has to be set before the first Update.
    ParticleSystem* system = nullptr;
    void Update() override { system->Play(); }
};

TEST_F(ParticleSystemTest, PlayInUpdateEmitsInTheSameFrame) {
    ParticleSystem& system = MakeSystem();
    system.bursts = {{0.0f, 4}};
    system.GetGameObject().AddComponent<PlayInUpdate>().system = &system;
    // One step is enough only if particles advance after Update has run in the same frame.
    Step();
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST_F(ParticleSystemTest, ASeededEngineGivesTheSameParticlesOnEveryRun) {
    // Builds a fresh system on each call, since the restart between the two runs ends the first
    // one. Ranges are wide in nearly every random field, so a difference in the random sequence
    // would show in the values.
    const auto run = [this] {
        ParticleSystem& system = MakeSystem({1, 2, 0});
        system.loop = true;
        system.rateOverTime = 50.0f;
        system.startLifetime = {0.5f, 2.0f};
        system.startSpeed = {1.0f, 3.0f};
        system.startSize = {0.2f, 0.6f};
        system.startRotation = {-90.0f, 90.0f};
        system.shapeRadius = 1.0f;
        system.shapeAngle = 180.0f;
        system.gravityModifier = 0.5f;
        system.bursts = {{0.0f, 20}};
        system.Play();
        Step(90);
        std::vector<float> values;
        for (const Particle& particle : system.Particles()) {
            // Six numbers per particle, so index 0 and index 6 below are the x positions of the
            // first two particles. More than 100 values means at least 17 particles were compared.
            values.insert(values.end(), {particle.position.x, particle.position.y, particle.position.z, particle.size, particle.rotation,
                                         particle.lifetime});
        }
        return values;
    };
    const std::vector<float> first = run();
    RestartEngine();
    const std::vector<float> second = run();
    ASSERT_GT(first.size(), 100u);
    // Compared without a tolerance: the same seed and the same steps must give the same bits.
    EXPECT_EQ(first, second);
    EXPECT_NE(first[0], first[6]) << "particles differ from each other";
}

TEST_F(ParticleSystemTest, BadFieldValuesAreTreatedAsZeroWithOneLineEach) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ParticleSystem& system = MakeSystem();
    system.loop = true;
    system.duration = nan;
    system.startSize = {-1.0f, 1.0f};
    system.startColor = {nan, 1, 1, 1};
    system.rateOverTime = std::numeric_limits<float>::infinity();
    system.bursts = {{0.0f, -3}, {nan, 2}, {0.0f, 2}};
    // A negative cap counts as 0, so the first five steps have no room for even the good burst.
    system.maxParticles = -5;
    system.Play();
    Step(5);
    EXPECT_EQ(system.ParticleCount(), 0) << "no pool";
    // Raising the cap doesn't bring the burst back, because its moment passed in the steps before.
    // Playing again starts the cycle anew.
    system.maxParticles = 10;
    Step(5);
    EXPECT_EQ(system.ParticleCount(), 0) << "duration 0: the emission ended at once";
    system.Play();
    Step();
    // Of the three bursts only the last adds particles: the count of -3 gives none, and the one at
    // a NaN time is left out and not moved to 0, which would have made 4. The infinite rate adds
    // nothing either.
    EXPECT_EQ(system.ParticleCount(), 2) << "the good burst";
    EXPECT_TRUE(std::isfinite(system.ParticleColor(system.Particles().front()).r));
    for (const char* field : {"'sparks': duration", "startSize", "startColor", "rateOverTime", "bursts", "maxParticles"}) {
        // Eleven steps and two Plays have met the bad values by now, yet each field is reported
        // once.
        EXPECT_EQ(log.Count(LogLevel::Warning, field), 1u) << field;
    }
    system.Simulate(-1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Simulate"), 1u);
    EXPECT_EQ(system.ParticleCount(), 2);
}

// --- drawing, by the software backend

// One still particle of `size` in one colour, emitted at the object's origin when played.
class ParticleDrawingTest : public testing::RenderingSceneTest {
protected:
    // Start and end colour are the same, so the expected pixels don't depend on the particle's
    // age. It is already playing on return, but nothing is emitted until the next step, so a
    // caller can still change speed, angle or position.
    static ParticleSystem& MakeSpark(glm::vec3 position, float size, Color color,
                                     ParticleSystem::SimulationSpace space = ParticleSystem::SimulationSpace::World) {
        ParticleSystem& system = MakeStillSystem("spark", position);
        system.simulationSpace = space;
        system.startSize = {size, size};
        system.startColor = system.endColor = color;
        system.bursts = {{0.0f, 1}};
        system.Play();
        return system;
    }
};

TEST_F(ParticleDrawingTest, EachParticleIsASquareFacingTheCameraWhereWorldToScreenPointSaysTinted) {
    Camera& camera = MakeCamera();
    // The orthographic size is half the view's height, so the 48 pixels cover 12 units.
    camera.orthographicSize = 6.0f;  // 4 pixels per unit
    camera.fieldOfView = 50.0f;
    const glm::vec3 at(4.0f, -1.0f, 1.0f);
    ParticleSystem& system = MakeSpark(at, 2.0f, {1.0f, 0.5f, 0.0f, 1.0f});
    auto material = std::make_shared<Material>("Sprites/Default");
    material->SetMainTexture(SolidTexture({0.5f, 1.0f, 1.0f, 1.0f}));
    system.SetSharedMaterial(material);
    // Particle colour times texture, channel by channel: 1 x 0.5, 0.5 x 1 and 0 x 1.
    const Color tinted(0.5f, 0.5f, 0.0f, 1.0f);

    const struct {
        bool perspective;
        glm::vec3 euler;
        float rotation;
    } cases[] = {{false, {0, 0, 0}, 0.0f}, {true, {20, -50, 0}, 0.0f}, {false, {0, 60, 0}, 45.0f}, {true, {-30, 40, 0}, 45.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.perspective ? "perspective" : "orthographic") << ", rotation " << c.rotation);
        camera.orthographic = !c.perspective;
        // Turned well away from +z, so a square that did not face the camera would look narrower.
        camera.GetTransform().SetEulerAngles(c.euler);
        // Backs off 11 units along the view direction, so the particle is in front of the camera
        // at any turn. The small shift keeps it away from the exact middle of the screen.
        camera.GetTransform().SetPosition(at - camera.GetTransform().Forward() * 11.0f + glm::vec3(0.5f, -0.5f, 0.0f));
        system.startRotation = {c.rotation, c.rotation};
        // The rotation is given to a particle when it is emitted, so the old one has to go and a
        // new one be fired for each case.
        system.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
        system.Play();  // from 0: the burst fires again
        Step();
        ASSERT_EQ(system.ParticleCount(), 1);
        const glm::vec3 screen = camera.WorldToScreenPoint(at);
        const auto pixel = [&](glm::vec3 world) {
            const glm::vec3 p = camera.WorldToScreenPoint(world);
            // Floor rather than a bare cast, which would round a coordinate just below 0 up to
            // pixel 0.
            return Screen().GetPixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
        };
        // Leaves room for the farthest probe, 1.6 units from the centre, or 6.4 pixels at 4 pixels
        // per unit.
        ASSERT_TRUE(screen.x >= 10 && screen.y >= 10 && screen.x < kWidth - 10 && screen.y < kHeight - 10) << "on screen";
        const glm::vec3 right = camera.GetTransform().Right();
        const glm::vec3 up = camera.GetTransform().Up();
        EXPECT_TRUE(SameColor(pixel(at), tinted));
        EXPECT_TRUE(SameColor(pixel(at + right * 0.8f), tinted)) << "along the camera's right: inside, whatever the turn";
        EXPECT_TRUE(SameColor(pixel(at + right * 1.6f), kBlack)) << "beyond the square";
        // The square reaches 1 unit from its centre to each side. The probe at (0.85, 0.85) is
        // inside it when upright, but 1.2 out along the diagonal, where a square turned by 45
        // degrees has its side at 1. The 1.6 above is beyond even a turned corner at 1.41.
        EXPECT_TRUE(SameColor(pixel(at + (right + up) * 0.85f), c.rotation == 0.0f ? tinted : kBlack)) << "a corner, cut off when turned";
    }
}

TEST_F(ParticleDrawingTest, ParticleWhoseCentreIsOffScreenStillShowsTheEdgeOfItsSquare) {
    MakeCamera();
    for (ParticleSystem::SimulationSpace space : {ParticleSystem::SimulationSpace::World, ParticleSystem::SimulationSpace::Local}) {
        SCOPED_TRACE(space == ParticleSystem::SimulationSpace::World ? "world" : "local");
        ParticleSystem& system = MakeSpark({kWidth / 2.0f + 1.0f, 0.0f, 0.0f}, 6.0f, kGreen, space);  // one unit past the right edge
        system.GetTransform().SetEulerAngles({0, 0, 30});
        Step();
        // The centre is at x = 33 and the square is 6 wide, so it begins at 30 while the screen
        // ends at 32. That leaves the last two columns green, which would be black if particles
        // were dropped by their centre.
        EXPECT_TRUE(SameColor(Screen().GetPixel(kWidth - 1, kHeight / 2), kGreen));
        EXPECT_TRUE(SameColor(Screen().GetPixel(kWidth - 2, kHeight / 2), kGreen));
        EXPECT_TRUE(SameColor(Screen().GetPixel(kWidth - 4, kHeight / 2), kBlack));
        Object::DestroyImmediate(&system.GetGameObject());
    }
}

TEST_F(ParticleDrawingTest, SystemsSortByTheirObjectsPositionNotWhereTheirParticlesWent) {
    MakeCamera();
    // The far system's particle flies 8 units towards the camera (its up turned to -z), past the near one's.
    ParticleSystem& far = MakeSpark({0, 0, 5}, 8.0f, {1, 0, 0, 0.5f}, ParticleSystem::SimulationSpace::Local);
    far.GetTransform().SetEulerAngles({-90, 0, 0});
    far.startSpeed = {8.0f, 8.0f};
    far.shapeAngle = 0.0f;
    MakeSpark({0, 0, 0}, 8.0f, {0, 0, 1, 0.5f});
    // One second at speed 8 brings the far particle from z = 5 to about -3, in front of the near
    // one at 0.
    Step(60);
    ASSERT_LT(far.GetBounds().center.z, -2.0f);
    // Over black: the far red at half first, then the near blue at half over it.
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), Color(0.25f, 0.0f, 0.5f, 1.0f)));
}

}  // namespace
}  // namespace platform
