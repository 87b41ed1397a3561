/*
 * Checks how a Material stores its properties and how a shader draw looks them up. A material
 * keeps typed values by name on top of its shader's defaults; a ShaderDraw then joins a material,
 * the engine's global values and an optional drawn picture, and answers a shader's questions from
 * them. Shaders and globals belong to the running engine, so the tests restart it to show that
 * registrations, global values and global keywords go with it. Refused calls are counted through
 * the error log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/ShaderLibrary.h"
#include "support/EngineTest.h"

namespace platform {
namespace {

class RenderingMaterialTest : public testing::EngineTest {};

TEST_F(RenderingMaterialTest, PropertiesByKindWithDefaultsForMissingNames) {
    Material material("Unlit/Texture");
    auto texture = std::make_shared<Texture2D>("t", 1, 1);
    material.SetFloat("_Cutoff", 0.25f);
    material.SetVector("_Offset", {1, 2, 3, 4});
    material.SetMatrix("_Frame", glm::mat4(2.0f));
    material.SetTexture("_Detail", texture);

    EXPECT_FLOAT_EQ(material.GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(material.GetColor("_Offset"), glm::vec4(1, 2, 3, 4)) << "colours and vectors share their storage";
    EXPECT_EQ(material.GetMatrix("_Frame"), glm::mat4(2.0f));
    EXPECT_EQ(material.GetTexture("_Detail"), texture);
    // The value set as a vector answers to both names of that kind, but not as a float.
    EXPECT_TRUE(material.HasColor("_Offset") && material.HasVector("_Offset") && !material.HasFloat("_Offset"));

    EXPECT_FLOAT_EQ(material.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(material.GetVector("_Cutoff"), glm::vec4(0.0f)) << "another kind reads as the default";
    // A missing matrix reads as the identity, not as zeros, so transforming by it changes nothing.
    EXPECT_EQ(material.GetMatrix("_Missing"), glm::mat4(1.0f));
    EXPECT_EQ(material.GetTexture("_Missing"), nullptr);

    // Setting a float under a name that held a vector replaces the vector, so one name can't
    // answer as two kinds.
    material.SetFloat("_Offset", 7.0f);  // a name keeps one kind: the new one
    EXPECT_FALSE(material.HasVector("_Offset"));
    EXPECT_FLOAT_EQ(material.GetFloat("_Offset"), 7.0f);
}

TEST_F(RenderingMaterialTest, BadValuesAreRefusedAndChangeNothing) {
    Material material("Unlit/Color");
    material.SetColor(Color(0, 1, 0, 1));
    material.SetColor(Color(NAN, 0, 0, 1));
    material.SetFloat("", 1.0f);
    material.SetFloat("_Glow", INFINITY);
    glm::mat4 broken(1.0f);
    // One bad element out of sixteen is enough to have the whole matrix refused.
    broken[2][1] = NAN;
    material.SetMatrix("_Frame", broken);
    material.EnableKeyword("");
    // The five errors are the NaN colour, the empty float name, the infinite float, the broken
    // matrix and the empty keyword. The valid green set first logs nothing and has to survive.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_EQ(material.GetColor(), Color(0, 1, 0, 1));
    EXPECT_FALSE(material.HasProperty("") || material.HasProperty("_Glow") || material.HasProperty("_Frame"));
    EXPECT_TRUE(material.Keywords().empty());
}

TEST_F(RenderingMaterialTest, NewMaterialTakesItsShadersDefaultsAndQueue) {
    Material sprite("Sprites/Default");
    EXPECT_EQ(sprite.GetColor(), Color(1.0f)) << "_Color starts white";
    EXPECT_EQ(sprite.MainTexture(), nullptr);
    EXPECT_EQ(sprite.RenderQueue(), RenderQueue::Transparent);
    EXPECT_EQ(Material("Unlit/Texture").RenderQueue(), RenderQueue::Geometry);

    // A queue set here overrides the shader's until -1 removes it. 6000 is out of range and leaves
    // the earlier 2450 in place.
    sprite.SetRenderQueue(2450);
    EXPECT_EQ(sprite.RenderQueue(), 2450);
    sprite.SetRenderQueue(6000);
    EXPECT_EQ(sprite.RenderQueue(), 2450) << "refused";
    sprite.SetRenderQueue(-1);
    EXPECT_EQ(sprite.RenderQueue(), RenderQueue::Transparent) << "back to the shader's";

    sprite.SetColor(Color(0.5f));
    sprite.SetShader(Shader::Find("Unlit/Texture"));
    EXPECT_EQ(sprite.GetColor(), Color(0.5f)) << "a shader change keeps what was set";
    // A null shader is not taken, so the material keeps the one it had and GetShader can still be
    // dereferenced.
    sprite.SetShader(nullptr);
    EXPECT_EQ(sprite.GetShader()->Name(), "Unlit/Texture");
}

TEST_F(RenderingMaterialTest, CopyIsIndependentOfItsSource) {
    Material source("Unlit/Color");
    source.SetColor(Color(1, 0, 0, 1));
    source.EnableKeyword("FOG");
    source.SetRenderQueue(2100);
    // The copy takes over the queue override and the same shader object, while colours and
    // keywords can then change on either side without reaching the other.
    Material copy(source);
    copy.SetColor(Color(0, 0, 1, 1));
    copy.DisableKeyword("FOG");
    EXPECT_EQ(source.GetColor(), Color(1, 0, 0, 1));
    EXPECT_TRUE(source.IsKeywordEnabled("FOG"));
    EXPECT_FALSE(copy.IsKeywordEnabled("FOG"));
    EXPECT_EQ(copy.RenderQueue(), 2100);
    EXPECT_EQ(copy.GetShader(), source.GetShader());
}

TEST_F(RenderingMaterialTest, KeywordsEnableOnceAndDisable) {
    Material material("Unlit/Color");
    material.EnableKeyword("A");
    material.EnableKeyword("A");
    material.EnableKeyword("B");
    // Enabling is not counted: after two enables a single disable removes the keyword. Disabling
    // one that was not enabled does nothing.
    material.DisableKeyword("A");
    material.DisableKeyword("Never");
    EXPECT_EQ(material.Keywords(), std::vector<std::string>{"B"});
}

class RenderingShaderTest : public testing::EngineTest {
protected:
    // Runs per draw to look the tint up once and store it in the uniforms. The returned fragment
    // function gets those uniforms as an untyped pointer, so the type it reads with UniformsAs has
    // to be the type emplaced here.
    static software::FragmentFunction Bind(const ShaderDraw& draw, ShaderUniforms& uniforms) {
        uniforms.Emplace<glm::vec4>() = draw.Vector("_Tint");
        return [](const software::FragmentInput&, const void* u) { return UniformsAs<glm::vec4>(u); };
    }
};

TEST_F(RenderingShaderTest, RegisteredShadersAreFoundByNameAndBadOnesRefused) {
    ShaderDescription description;
    description.name = "Game/Tint";
    description.renderQueue = 2600;
    description.bind = &Bind;
    const auto shader = engine().Rendering().Shaders().Register(description);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Shader::Find("Game/Tint"), shader);
    EXPECT_EQ(Material("Game/Tint").RenderQueue(), 2600);
    for (const char* name : {"Unlit/Texture", "Unlit/Color", "Vertex Color", "Sprites/Default", "UI/Default"}) {
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    }
    // An unknown name gives null without an error, which the count of three below depends on.
    EXPECT_EQ(Shader::Find("Game/Other"), nullptr);

    EXPECT_EQ(engine().Rendering().Shaders().Register(description), nullptr) << "taken";
    description.name = "";
    EXPECT_EQ(engine().Rendering().Shaders().Register(description), nullptr);
    description.name = "Game/NoBind";
    description.bind = nullptr;
    EXPECT_EQ(engine().Rendering().Shaders().Register(description), nullptr);
    // One error per refused registration: the taken name, the empty name and the missing bind
    // function.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);

    RestartEngine();
    EXPECT_EQ(Shader::Find("Game/Tint"), nullptr) << "registrations live as long as their engine";
}

TEST_F(RenderingShaderTest, GlobalsStandInForNamesTheMaterialLacksAndEndWithTheEngine) {
    Shader::SetGlobalVector("_Tint", {0, 1, 0, 1});
    Shader::SetGlobalFloat("_Time", 2.5f);
    Shader::EnableKeyword("NIGHT");
    Material plain("Unlit/Color");
    Material own("Unlit/Color");
    own.SetVector("_Tint", {1, 0, 0, 1});
    // The two draws differ just in their material: the first lacks _Tint and gets the global
    // green, the second has its own red, which wins over the global.
    const ShaderDraw fromGlobals{plain, engine().Rendering().Globals(), nullptr};
    const ShaderDraw fromMaterial{own, engine().Rendering().Globals(), nullptr};
    EXPECT_EQ(fromGlobals.Vector("_Tint"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(fromMaterial.Vector("_Tint"), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(fromMaterial.Float("_Time"), 2.5f);
    EXPECT_TRUE(fromGlobals.KeywordEnabled("NIGHT"));
    EXPECT_TRUE(Shader::IsKeywordEnabled("NIGHT"));

    RestartEngine();
    // After the restart the lookups go through Shader's static functions, because the draws above
    // were built from the globals as they were before it.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Time"), 0.0f);
    EXPECT_FALSE(Shader::IsKeywordEnabled("NIGHT"));
}

TEST_F(RenderingShaderTest, DrawnPictureStandsInForTheMainTexture) {
    Material material("Unlit/Texture");
    auto own = std::make_shared<Texture2D>("own", 1, 1);
    auto drawn = std::make_shared<Texture2D>("drawn", 1, 1);
    material.SetMainTexture(own);
    const ShaderDraw plain{material, engine().Rendering().Globals(), nullptr};
    const ShaderDraw sprite{material, engine().Rendering().Globals(), drawn.get()};
    EXPECT_EQ(plain.Texture("_MainTex"), own.get());
    EXPECT_EQ(sprite.Texture("_MainTex"), drawn.get());
    // The drawn picture replaces _MainTex alone; another texture name that nobody set still gives
    // null.
    EXPECT_EQ(sprite.Texture("_MaskTex"), nullptr);
}

}  // namespace
}  // namespace platform
