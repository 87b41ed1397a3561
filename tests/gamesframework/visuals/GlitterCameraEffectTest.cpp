/*
 * Draws small scenes with the glitter effect on the camera and checks its mask texture, its
 * materials and the pixels on screen. The effect draws a glitter mask, reduced by DownSample, and
 * mixes it over the camera's picture, with one material for each of the two passes. Tests about
 * sizes, formats and log lines call OnRenderImage directly without a drawing backend, while the
 * others step or render whole frames and read the screen. A frame without the effect serves as the
 * reference where the picture must stay untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamesframework/visuals/GlitterCameraEffect.h"
#include "platform/core/Ref.h"
#include "platform/rendering/NullRenderBackend.h"
#include "platform/rendering/shading/GlitterShaders.h"
#include "rendering/RenderingTestSupport.h"

namespace gamesframework {
namespace {

using platform::Color;
using platform::LogLevel;
using platform::RenderTexture;
using platform::RenderTextureFormat;
using platform::testing::SameColor;

// The null backend on a device that draws two-channel half floats.
class HalfFloatBackend : public platform::NullRenderBackend {
public:
    // Says yes to every format, so the effect takes its half-float path although nothing is drawn.
    bool SupportsRenderTextureFormat(RenderTextureFormat /*format*/) const override { return true; }
};

// The effect, with both built-in shaders, on the camera of a 64 x 48 software-drawn screen.
class GlitterCameraEffectTest : public platform::testing::RenderingSceneTest {
protected:
    static inline const Color kLight{0.7f, 0.7f, 0.7f, 1.0f};

    // Sets both shaders before any frame runs. A test that wants one absent or unusable changes it
    // on the returned effect before the next step or render.
    static GlitterCameraEffect& AddEffect(platform::Camera& camera) {
        auto& effect = camera.GetGameObject().AddComponent<GlitterCameraEffect>();
        effect.GlitterPostprocessShader = platform::Shader::Find("Hidden/GlitterPostprocess");
        effect.MixGlittersPostprocessShader = platform::Shader::Find("Hidden/MixGlittersPostprocess");
        return effect;
    }

    // The left half of the view light grey, the right half black.
    static void MakeHalfLightScene() { MakeMeshObject("light", QuadMesh(platform::Rect(-32, -24, 32, 48)), ColorMaterial(kLight)); }

    // Pixels of the light half, not at its edge, brighter than it in every channel.
    int TwinklingPixels() {
        int twinkling = 0;
        for (int y = 0; y < kHeight; ++y) {
            // Stops two columns short of the middle, where the light quad ends.
            for (int x = 0; x < kWidth / 2 - 2; ++x) {
                const Color c = Screen().GetPixel(x, y);
                // Adds 1 for a match and 0 otherwise. Red and green must rise above 0.75, while
                // blue only has to exceed 0.7.
                twinkling += c.r > kLight.r + 0.05f && c.g > kLight.g + 0.05f && c.b > kLight.b;
            }
        }
        return twinkling;
    }
};

TEST_F(GlitterCameraEffectTest, MaskIsTheSourceShiftedByDownSampleAndNeverEmpty) {
    engine().Rendering().SetBackend(nullptr);  // the sizes, not the pixels
    GlitterCameraEffect& effect = AddEffect(MakeCamera());
    const struct {
        int width, height, downSample, maskWidth, maskHeight;
    } cases[] = {
        {64, 48, 0, 64, 48}, {64, 48, 1, 32, 24}, {64, 48, 2, 16, 12}, {33, 17, 0, 33, 17}, {33, 17, 1, 16, 8},
        {33, 17, 2, 8, 4},   {5, 3, 2, 1, 1},     {1, 1, 0, 1, 1},     {1, 1, 1, 1, 1},     {1, 1, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " >> " + std::to_string(c.downSample));
        effect.DownSample = c.downSample;
        // Called directly, so each case has its own source size, independent of the screen.
        effect.OnRenderImage(std::make_shared<RenderTexture>(c.width, c.height), std::make_shared<RenderTexture>(c.width, c.height));
        ASSERT_NE(effect.glitterMaskRT, nullptr);
        EXPECT_EQ(effect.glitterMaskRT->Width(), c.maskWidth);
        EXPECT_EQ(effect.glitterMaskRT->Height(), c.maskHeight);
        EXPECT_EQ(effect.glitterMaskRT->Depth(), 0);
        EXPECT_EQ(effect.glitterMaskRT->filterMode, platform::FilterMode::Bilinear);
        EXPECT_EQ(effect.glitterMaskRT->Format(), RenderTextureFormat::Default) << "no half floats here";
        // The mix pass must hold the mask of this call and not one from an earlier size.
        EXPECT_EQ(effect.MixMaterial().GetTexture(platform::software::GlitterShaders::kMaskTexture), effect.glitterMaskRT);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Swapped on the same effect, so the format has to be chosen anew for a later call and not
    // kept from the first.
    engine().Rendering().SetBackend(std::make_unique<HalfFloatBackend>());
    effect.OnRenderImage(std::make_shared<RenderTexture>(8, 8), std::make_shared<RenderTexture>(8, 8));
    EXPECT_EQ(effect.glitterMaskRT->Format(), RenderTextureFormat::R8) << "one channel where half floats are drawn";
}

TEST_F(GlitterCameraEffectTest, DownSampleOutsideItsRangeIsClampedWithOneLogLine) {
    engine().Rendering().SetBackend(nullptr);
    GlitterCameraEffect& effect = AddEffect(MakeCamera());
    // 5 is taken as 2, so 64 >> 2 = 16; -3 is taken as 0, so the width stays 64.
    const struct { int downSample, maskWidth; } cases[] = {{5, 16}, {-3, 64}};
    for (const auto& c : cases) {
        effect.DownSample = c.downSample;
        // Two calls with each value, four in all, must leave a single line in the log, the one
        // about 5.
        for (int frame = 0; frame < 2; ++frame) {
            effect.OnRenderImage(std::make_shared<RenderTexture>(64, 48), std::make_shared<RenderTexture>(64, 48));
            EXPECT_EQ(effect.glitterMaskRT->Width(), c.maskWidth) << c.downSample;
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the DownSample 5 of 'Camera' is outside 0..2; 2 is used"));
}

TEST_F(GlitterCameraEffectTest, WithoutUsableShadersItSwitchesOffAndLeavesThePictureAlone) {
    platform::Camera& camera = MakeCamera();
    MakeHalfLightScene();
    Step();
    // The picture without the effect, which each case below must reproduce byte for byte.
    const std::vector<uint8_t> plain = Screen().Pixels();

    platform::ShaderDescription gpuOnly;
    gpuOnly.name = "Custom/GpuGlitter";  // no bind function: the device cannot run it
    const auto unsupported = std::make_shared<const platform::Shader>(gpuOnly);
    const struct {
        const char* what;
        std::function<void(GlitterCameraEffect&)> spoil;
        const char* line;
    } cases[] = {
        {"no glitter shader", [](GlitterCameraEffect& e) { e.GlitterPostprocessShader = nullptr; }, "has no GlitterPostprocessShader"},
        {"no mix shader", [](GlitterCameraEffect& e) { e.MixGlittersPostprocessShader = nullptr; }, "has no MixGlittersPostprocessShader"},
        {"glitter shader unsupported", [&](GlitterCameraEffect& e) { e.GlitterPostprocessShader = unsupported; },
         "needs the shader 'Custom/GpuGlitter', which this device cannot run"},
        {"mix shader unsupported", [&](GlitterCameraEffect& e) { e.MixGlittersPostprocessShader = unsupported; },
         "needs the shader 'Custom/GpuGlitter', which this device cannot run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the lines of the case before, so the count of 1 below belongs to this case alone.
        log.Clear();
        GlitterCameraEffect& effect = AddEffect(camera);
        // Has to come before Step(), which starts the component and checks its shaders.
        c.spoil(effect);
        // Three frames, to show that the error is logged once and not again in each frame.
        Step(3);
        EXPECT_FALSE(effect.Enabled());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
        EXPECT_EQ(effect.m_GlitterMaterial, nullptr);
        EXPECT_EQ(effect.m_MixMaterial, nullptr);
        EXPECT_EQ(Screen().Pixels(), plain);
        // Removes the effect at once, so the next case begins with a camera that carries none.
        platform::Object::DestroyImmediate(&effect);
    }
}

TEST_F(GlitterCameraEffectTest, ComponentAddedAfterTheFrameStartsIsCheckedBeforeItsFirstPasses) {
    platform::Camera& camera = MakeCamera();
    MakeHalfLightScene();
    Step();
    const std::vector<uint8_t> plain = Screen().Pixels();
    // As a scene loaded in this frame: drawn before the frame that starts its components.
    GlitterCameraEffect& effect = AddEffect(camera);
    effect.MixGlittersPostprocessShader = nullptr;
    // Renders without a Step(), so the component has not started yet and the shader check has to
    // happen on the way into the render pass.
    engine().Rendering().Render();
    EXPECT_FALSE(effect.Enabled());
    EXPECT_EQ(Screen().Pixels(), plain);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(GlitterCameraEffectTest, DisablingDestroysBothMaterialsAndEnablingMakesThemAnew) {
    GlitterCameraEffect& effect = AddEffect(MakeCamera());
    Step();
    ASSERT_TRUE(effect.m_GlitterMaterial && effect.m_MixMaterial);
    EXPECT_EQ(effect.m_GlitterMaterial->GetShader(), effect.GlitterPostprocessShader);
    EXPECT_EQ(effect.m_MixMaterial->GetShader(), effect.MixGlittersPostprocessShader);
    // Refs to the materials that do not keep them alive: they turn null once the object is
    // destroyed, which shows more than the effect's own pointers being cleared.
    const platform::Ref<platform::Material> glitter(effect.m_GlitterMaterial.get());
    const platform::Ref<platform::Material> mix(effect.m_MixMaterial.get());

    effect.SetEnabled(false);
    EXPECT_EQ(glitter, nullptr);
    EXPECT_EQ(mix, nullptr);
    EXPECT_EQ(effect.m_GlitterMaterial, nullptr);
    EXPECT_EQ(effect.m_MixMaterial, nullptr);

    effect.SetEnabled(true);
    // Gives the enabled effect a frame in which to make its materials again.
    Step();
    EXPECT_NE(effect.m_GlitterMaterial, nullptr);
    EXPECT_NE(effect.m_MixMaterial, nullptr);
}

TEST_F(GlitterCameraEffectTest, FrameShowsTwinklesOverTheLightPartOnlyTheSameAtTheSameTime) {
    // Used for both engines, so the two scenes are built in the same way and can be compared byte
    // for byte.
    const auto build = [] {
        MakeHalfLightScene();
        AddEffect(MakeCamera()).DownSample = 0;
    };
    build();
    Step();
    const std::vector<uint8_t> first = Screen().Pixels();
    EXPECT_GT(TwinklingPixels(), 0) << "twinkles over the light half";
    for (int y = 0; y < kHeight; ++y) {
        // Twinkles may brighten the light half but not darken it; the allowance of 1/255 is one
        // step of an 8-bit channel.
        for (int x = 0; x < kWidth / 2; ++x) ASSERT_GE(Screen().GetPixel(x, y).r, kLight.r - 1.0f / 255.0f) << "only ever added";
        // Two columns at the edge are left out. Beyond them the colour must be exactly black, as
        // glitter may not spill onto dark parts.
        for (int x = kWidth / 2 + 2; x < kWidth; ++x) ASSERT_TRUE(SameColor(Screen().GetPixel(x, y), kBlack, 0.0f)) << x << ", " << y;
    }

    Step(30);
    EXPECT_GT(TwinklingPixels(), 0);
    // The twinkles must move with time; a fixed pattern would pass the checks above.
    EXPECT_NE(Screen().Pixels(), first) << "half a second later";

    // Starts the clock over, so that one step leads to the same time as in the first picture.
    RestartEngine();
    // The new engine has a device and a backend of its own, so screen size and drawing have to be
    // set up again before the scene is built.
    engine().Device().screenWidth = kWidth;
    engine().Device().screenHeight = kHeight;
    engine().Rendering().SetBackend(std::make_unique<platform::software::SoftwareRenderBackend>(3));
    build();
    Step();
    EXPECT_EQ(Screen().Pixels(), first) << "the same time, the same bytes";
}

}  // namespace
}  // namespace gamesframework
