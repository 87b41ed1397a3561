/*
 * Exercises shaders that move mesh vertices themselves, together with the culling, bounds and
 * vertex colours such meshes rely on. A bind function runs for a draw and stores what it needs in
 * the uniforms, the vertex function turns mesh vertices into clip positions and varyings, and the
 * span function turns the interpolated varyings into colours. The two stages must agree on the
 * type stored in the uniforms and on the number and order of the varyings. The bend test shader
 * writes its varyings out as red, green and blue, which lets a test read the vertex stage's
 * results from the screen. Curvature is a global shader value that a material can override.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderingTestSupport.h"
#include "platform/rendering/CommandBuffer.h"
#include "platform/rendering/RenderTexture.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/shading/MeshVertices.h"

namespace platform {
namespace {

using software::FragmentSpan;
using software::MeshVertexFunction;
using software::MeshVertexInput;
using software::RasterVertex;
using testing::SameColor;

// The layout shared by BindBend, which fills it, and BentVertices, which reads it back. Both have
// to name this same type, since the vertex function receives only an untyped view of the uniforms.
struct BendUniforms {
    float curvature;
};

// The world bent down by "_Curvature" times x squared; uv channel 1 and x + 16 (a fog distance) go
// to the fragments, which show them as red, green and blue / 32.
void BentVertices(const MeshVertexInput& input, size_t first, size_t count, RasterVertex* out) {
    // Handles the vertices first to first + count. `out` starts at the first of them, so the mesh
    // is indexed with first + i but the output with i; mixing the two would break any range that
    // does not start at 0.
    const float curvature = UniformsAs<BendUniforms>(input.uniforms).curvature;
    const std::vector<glm::vec3>& positions = input.mesh->Vertices();
    software::CopyMeshAttributes(*input.mesh, first, count, out);
    // Copies channel 1 into varyings 0 and 1, which leaves slot 2 free for the distance written in
    // the loop.
    software::CopyMeshUvs(*input.mesh, 1, 0, first, count, out);
    for (size_t i = 0; i < count; ++i) {
        glm::vec4 world = input.objectToWorld * glm::vec4(positions[first + i], 1.0f);
        // The bend is applied in world space, after the object's own transform, so it depends on
        // where the object stands. With curvature 0.1 a vertex at x = 10 drops by 0.1 * 100 = 10
        // units.
        world.y -= curvature * world.x * world.x;
        out[i].clip = input.worldToClip * world;
        out[i].varyings[2] = world.x + 16.0f;
    }
}

MeshVertexFunction BindBend(const ShaderDraw& draw, ShaderUniforms& uniforms) {
    // The value is looked up when the draw is bound: a material's own "_Curvature" wins over the
    // global one, as the sub-mesh test shows.
    uniforms.Emplace<BendUniforms>().curvature = draw.Float("_Curvature");
    return &BentVertices;
}

void VaryingsSpan(FragmentSpan& span, const void*) {
    for (int i = 0; i < span.count; ++i) {
        span.r[i] = span.varyings[0][i];
        span.g[i] = span.varyings[1][i];
        // x + 16 runs from 0 to 32 for x between -16 and 16, so the division keeps blue within
        // 0..1 there. At x = -0.5 it gives 15.5 / 32.
        span.b[i] = span.varyings[2][i] / 32.0f;
        span.a[i] = 1.0f;
    }
}

software::SpanFunction BindVaryings(const ShaderDraw&, ShaderUniforms&) { return &VaryingsSpan; }

// The empty body is deliberate: the span arrives holding the interpolated vertex colour, and
// leaving it alone makes that the output.
void VertexColorSpan(FragmentSpan&, const void*) {}

software::SpanFunction BindVertexColor(const ShaderDraw&, ShaderUniforms&) { return &VertexColorSpan; }

MeshVertexFunction BindUvSpace(const ShaderDraw&, ShaderUniforms&) { return &software::UvSpaceMeshVertices; }

class RenderingSceneVertexTest : public testing::RenderingSceneTest {
protected:
    std::shared_ptr<Material> BendMaterial(const char* name, float reach) {
        // Registers a new shader on each call. Culling is off so that the bend cannot hide a
        // triangle by turning it, and `varyings` must match the three slots that BentVertices
        // fills and VaryingsSpan reads.
        ShaderDescription description;
        description.name = name;
        description.cull = CullMode::Off;
        description.bindSpan = &BindVaryings;
        description.bindVertex = &BindBend;
        description.varyings = 3;
        // How far the vertex function may carry a vertex out of the mesh's bounds. Culling sees
        // only the unbent mesh and depends on this figure to allow for the movement.
        description.vertexReach = reach;
        return std::make_shared<Material>(engine().Rendering().Shaders().Register(description));
    }

    static std::shared_ptr<Mesh> WithSecondUvs(std::shared_ptr<Mesh> mesh, glm::vec2 uv) {
        // Sized from the vertex count, so the positions must be set first. One value for every
        // vertex makes red and green constant over the mesh, leaving blue as the channel that
        // varies.
        mesh->SetUvs(1, std::vector<glm::vec2>(mesh->VertexCount(), uv));
        return mesh;
    }
};

TEST_F(RenderingSceneVertexTest, AVertexFunctionHandsItsVaryingsToTheFragments) {
    MakeCamera();
    MakeMeshObject("quad", WithSecondUvs(QuadMesh(Rect(-8, -8, 16, 16)), {0.25f, 0.75f}), BendMaterial("Test/Bend", 0.0f));
    Shader::SetGlobalFloat("_Curvature", 0.0f);
    Step();
    // The samples use half units because a pixel's centre lies there: x = -0.5 gives -0.5 + 16 =
    // 15.5, and x = -7.5 gives 8.5. Two different blues show that the varying is interpolated
    // across the quad.
    EXPECT_TRUE(SameColor(ScreenAt(-0.5f, 0), Color(0.25f, 0.75f, 15.5f / 32.0f, 1.0f)));
    EXPECT_TRUE(SameColor(ScreenAt(-7.5f, 3), Color(0.25f, 0.75f, 8.5f / 32.0f, 1.0f))) << "the fog distance, interpolated";
    EXPECT_TRUE(SameColor(ScreenAt(-9, 0), kBlack));
}

TEST_F(RenderingSceneVertexTest, TheWorldBendsByAGlobalAndCullingGrowsBoundsByTheReach) {
    MakeCamera();
    Shader::SetGlobalFloat("_Curvature", 0.1f);
    // A strip along x at y 0..2: bent down by 0.1 x^2 (10 units at x = 10).
    const auto strip = [] {
        auto mesh = std::make_shared<Mesh>();
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> triangles;
        // Only vertices are moved and the edges between them stay straight, so the strip is cut
        // into 40 one-unit pieces to follow the curve. There are 41 vertex pairs, and the last one
        // only closes the final piece, hence the `continue`.
        for (int i = 0; i <= 40; ++i) {
            vertices.emplace_back(-20.0f + static_cast<float>(i), 0.0f, 0.0f);
            vertices.emplace_back(-20.0f + static_cast<float>(i), 2.0f, 0.0f);
            if (i == 40) continue;
            const auto at = static_cast<uint32_t>(2 * i);
            triangles.insert(triangles.end(), {at, at + 1, at + 3, at + 3, at + 2, at});
        }
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles, 0);
        return WithSecondUvs(mesh, {1.0f, 0.0f});
    };
    MeshRenderer& bent = MakeMeshObject("bent", strip(), BendMaterial("Test/Bend", 50.0f));
    Step();
    // The vertices at x = 10 and 11 drop by 10 and 12.1, so at 10.5 the strip lies at about y
    // -11.05 to -9.05, which holds the pixel sampled here.
    EXPECT_TRUE(SameColor(ScreenAt(10.5f, -10), Color(1.0f, 0.0f, 26.5f / 32.0f, 1.0f))) << "bent down";
    EXPECT_TRUE(SameColor(ScreenAt(10.5f, 1), kBlack)) << "not where the mesh lies";
    EXPECT_TRUE(bent.IsVisible());

    // Lifted above the view: only the bend brings its ends (x 10..20, down 10..40) back into it.
    const struct {
        const char* shader;
        float reach;
        bool drawn;
    } cases[] = {{"Test/BendWithinReach", 50.0f, true}, {"Test/BendBeyondReach", 0.0f, false}};
    // The reach belongs to the shader, so each case registers one under its own name. Lifted to y
    // 30..32, the unbent bounds lie above the view's top at 24. Grown by 50 they reach down to -20
    // and meet it; with a reach of 0 the mesh is culled, although its bent ends would show.
    for (const auto& c : cases) {
        bent.SetSharedMaterial(BendMaterial(c.shader, c.reach));
        bent.GetTransform().SetPosition({0.0f, 30.0f, 0.0f});
        Step();
        EXPECT_EQ(bent.IsVisible(), c.drawn) << c.shader;
        // At x = 14.5 the strip's bottom lies at 30 - 21.025.
        EXPECT_EQ(!SameColor(ScreenAt(14.5f, 9.5f), kBlack), c.drawn) << c.shader;
    }
}

TEST_F(RenderingSceneVertexTest, SubMeshesShareVerticesOnlyWhereTheirVertexUniformsAgree) {
    MakeCamera();
    Shader::SetGlobalFloat("_Curvature", 0.1f);
    // Two quads of one mesh, at x -12..-8 and 8..12, y 0..2: one sub-mesh each.
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 vertices[] = {{-12, 0, 0}, {-12, 2, 0}, {-8, 2, 0}, {-8, 0, 0}, {8, 0, 0}, {8, 2, 0}, {12, 2, 0}, {12, 0, 0}};
    mesh->SetVertices(vertices);
    mesh->SetSubMeshCount(2);
    const uint32_t left[] = {0, 1, 2, 2, 3, 0};
    const uint32_t right[] = {4, 5, 6, 6, 7, 4};
    mesh->SetTriangles(left, 0);
    mesh->SetTriangles(right, 1);
    WithSecondUvs(mesh, {1.0f, 0.0f});
    std::shared_ptr<Material> global = BendMaterial("Test/Bend", 50.0f);
    // A copy shares the shader but holds its own values, so the override on the next lines changes
    // the right quad and leaves the left one on the global curvature.
    std::shared_ptr<Material> flat = std::make_shared<Material>(*global);
    flat->SetFloat("_Curvature", 0.0f);
    MeshRenderer& renderer = MakeMeshObject("pair", mesh, global);
    renderer.sharedMaterials.push_back(flat);
    Step();
    // The left quad bent down by 0.1 x^2 (its strip lies at y -11.4..-9.4 at x -10.5), the right one flat.
    EXPECT_TRUE(SameColor(ScreenAt(-10.5f, -10), Color(1.0f, 0.0f, 5.5f / 32.0f, 1.0f))) << "bent";
    EXPECT_TRUE(SameColor(ScreenAt(-10.5f, 1), kBlack));
    // Both sub-meshes come from one vertex array. Reusing the left quad's bent vertices for this
    // one would move it down and leave this pixel black.
    EXPECT_TRUE(SameColor(ScreenAt(10.5f, 1), Color(1.0f, 0.0f, 26.5f / 32.0f, 1.0f))) << "flat";

    // Through equal uniforms both quads bend.
    flat->SetFloat("_Curvature", 0.1f);
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(-10.5f, -10), Color(1.0f, 0.0f, 5.5f / 32.0f, 1.0f)));
    EXPECT_TRUE(SameColor(ScreenAt(10.5f, -10), Color(1.0f, 0.0f, 26.5f / 32.0f, 1.0f)));
    EXPECT_TRUE(SameColor(ScreenAt(10.5f, 1), kBlack));
}

TEST_F(RenderingSceneVertexTest, AMeshDrawsIntoItsOwnUvSpace) {
    ShaderDescription description;
    description.name = "Test/UvSpace";
    description.cull = CullMode::Off;
    // Where the triangle stands in the world has no bearing on its place in the texture, so depth
    // must not decide whether it is drawn.
    description.depthTest = software::DepthTest::Always;
    description.bindSpan = &BindVertexColor;
    description.bindVertex = &BindUvSpace;
    auto material = std::make_shared<Material>(engine().Rendering().Shaders().Register(description));
    // A triangle anywhere in the world (and facing away), its uvs over the lower-left half.
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 vertices[] = {{100, 5, -40}, {130, 5, -40}, {100, 9, -70}};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {0, 1}};
    const Color colors[] = {kGreen, kGreen, kGreen};
    const uint32_t triangles[] = {0, 1, 2};
    mesh->SetVertices(vertices);
    mesh->SetUvs(0, uvs);
    mesh->SetColors(colors);
    mesh->SetTriangles(triangles, 0);

    auto skin = std::make_shared<RenderTexture>(32, 32);
    auto buffer = std::make_shared<CommandBuffer>();
    buffer->SetRenderTarget(skin);
    buffer->ClearRenderTarget(true, true, kBlue);
    // The translation is arbitrary: the uvs alone place the triangle, so no object matrix may
    // change the result.
    buffer->DrawMesh(mesh, glm::translate(glm::mat4(1.0f), {3, 4, 5}), material);
    MakeCamera().AddCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
    Step();
    EXPECT_TRUE(SameColor(skin->GetPixel(3, 3), kGreen));
    // In 32 pixels the covered half is where x + y stays below 32. Pixel centre (20.5, 8.5) sums
    // to 29 and is inside; (28.5, 28.5) is not. A vertical flip would leave (20, 8) uncovered, so
    // this sample also fixes the orientation.
    EXPECT_TRUE(SameColor(skin->GetPixel(20, 8), kGreen));
    EXPECT_TRUE(SameColor(skin->GetPixel(28, 28), kBlue)) << "past the diagonal";
}

TEST_F(RenderingSceneVertexTest, CullingFollowsTheCamerasCullingMatrixUntilReset) {
    Camera& camera = MakeCamera();
    MeshRenderer& quad = MakeMeshObject("quad", QuadMesh(Rect(-4, -4, 8, 8)), ColorMaterial(kRed));
    // A volume far to the right of everything drawn.
    camera.SetCullingMatrix(camera.cullingMatrix() * glm::translate(glm::mat4(1.0f), {-500.0f, 0.0f, 0.0f}));
    Step();
    EXPECT_FALSE(quad.IsVisible());
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlack));
    camera.ResetCullingMatrix();
    Step();
    EXPECT_TRUE(quad.IsVisible());
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kRed));
    // No Step() follows: disabling takes effect on IsVisible() at once instead of waiting for the
    // next frame.
    quad.SetEnabled(false);
    EXPECT_FALSE(quad.IsVisible()) << "a disabled renderer is seen by no camera";
}

TEST_F(RenderingSceneVertexTest, FloatColoursAndMovedVerticesAreDrawn) {
    MakeCamera();
    auto mesh = QuadMesh(Rect(-4, -4, 8, 8));
    // One colour for each of the quad's four vertices. Setting float colours empties the 8-bit
    // set, so the shader has a single source to read.
    mesh->SetColors(std::vector<Color>(4, Color(0.2f, 0.4f, 0.6f, 1.0f)));
    EXPECT_TRUE(mesh->Colors32().empty()) << "one set of colours at a time";
    MeshRenderer& renderer = MakeMeshObject("quad", mesh, std::make_shared<Material>("Vertex Color"));
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), Color(0.2f, 0.4f, 0.6f, 1.0f)));

    // The cached bounds follow new vertices: moved off to the right, the quad is still drawn there.
    const glm::vec3 moved[] = {{16, -4, 0}, {16, 4, 0}, {24, 4, 0}, {24, -4, 0}};
    mesh->SetVertices(moved);
    Bounds bounds;
    ASSERT_TRUE(renderer.LocalBounds(bounds));
    // The midpoint of 16 and 24 is 20. Bounds cached from the old corners would still be centred
    // on 0, and culling would then judge the quad by a place it has left.
    EXPECT_EQ(bounds.center, glm::vec3(20, 0, 0));
    Step();
    EXPECT_TRUE(SameColor(ScreenAt(20, 0), Color(0.2f, 0.4f, 0.6f, 1.0f)));
    EXPECT_TRUE(SameColor(ScreenAt(0, 0), kBlack));
}

}  // namespace
}  // namespace platform
