/*
 * Checks which render texture formats and shaders a backend can draw, and what comes out when a
 * texture is blitted into or read from one. The tests copy small textures with Graphics::Blit and
 * compare single pixels, and put the same support questions to the software and the null backend.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderingTestSupport.h"
#include "platform/rendering/Graphics.h"
#include "platform/rendering/NullRenderBackend.h"
#include "platform/rendering/SystemInfo.h"
#include "platform/rendering/shading/BuiltinShaders.h"

namespace platform {
namespace {

using testing::SameColor;

class RenderingFormatTest : public testing::RenderingSceneTest {};

TEST_F(RenderingFormatTest, R8KeepsRedWhichShadersReadAsRedAndRGHalfIsDrawnAsARGB32) {
    const Color colour(0.8f, 0.6f, 0.4f, 0.5f);
    auto source = SolidTexture(colour, 2, 2);
    auto mask = std::make_shared<RenderTexture>(2, 2, 0, RenderTextureFormat::R8);
    Graphics::Blit(source, mask);
    // A single-channel target drops green, blue and alpha; reading it back gives 0 for the two
    // colours and 1 for alpha.
    EXPECT_TRUE(SameColor(mask->GetPixel(1, 1), Color(0.8f, 0.0f, 0.0f, 1.0f)));
    auto read = std::make_shared<RenderTexture>(2, 2);
    Graphics::Blit(mask, read);
    EXPECT_TRUE(SameColor(read->GetPixel(0, 0), Color(0.8f, 0.0f, 0.0f, 1.0f)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    auto half = std::make_shared<RenderTexture>(2, 2, 0, RenderTextureFormat::RGHalf);
    Graphics::Blit(source, half);
    // The second blit into the same texture shows that the unsupported format is reported once and
    // not on each draw.
    Graphics::Blit(source, half);
    // Green, blue and the alpha of 0.5 survive, so the fallback target has all four channels.
    EXPECT_TRUE(SameColor(half->GetPixel(0, 0), colour));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has the format RGHalf, which this backend does not draw"));
}

TEST_F(RenderingFormatTest, DeviceAnswersWhichFormatsAndShadersItDraws) {
    ShaderDescription gpuOnly;
    gpuOnly.name = "Custom/GpuOnly";  // no bind function: no C++ to run
    const Shader unsupported(gpuOnly);
    // The software backend comes first because the fixture starts with it; the swap inside the
    // loop is not undone.
    for (const bool software : {true, false}) {
        SCOPED_TRACE(software ? "software backend" : "null backend");
        if (!software) engine().Rendering().SetBackend(std::make_unique<NullRenderBackend>());
        EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Default));
        EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
        EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::R8));
        EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf)) << "8-bit targets only";
        for (const auto& shader : software::BuiltinShaders::All()) EXPECT_TRUE(shader->isSupported()) << shader->Name();
        EXPECT_FALSE(unsupported.isSupported());
    }
}

TEST_F(RenderingFormatTest, FilterModeDecidesWhatAShaderReadsBetweenTexels) {
    auto source = std::make_shared<Texture2D>("black and white", 2, 1);
    source->SetPixel(0, 0, kBlack);
    source->SetPixel(1, 0, Color(1.0f));
    auto wide = std::make_shared<RenderTexture>(4, 1);
    const struct {
        FilterMode filter;
        float expected[4];
    } cases[] = {
        {FilterMode::Point, {0.0f, 0.0f, 1.0f, 1.0f}},
        {FilterMode::Bilinear, {0.0f, 0.25f, 0.75f, 1.0f}},
    };
    for (const auto& c : cases) {
        // Changed on the same texture between blits, so the filter has to be read at each draw.
        source->filterMode = c.filter;
        Graphics::Blit(source, wide);
        for (int x = 0; x < 4; ++x) {
            const float v = c.expected[x];
            EXPECT_TRUE(SameColor(wide->GetPixel(x, 0), Color(v, v, v, 1.0f)))
                << (c.filter == FilterMode::Point ? "point" : "bilinear") << " at " << x;
        }
    }
}

}  // namespace
}  // namespace platform
