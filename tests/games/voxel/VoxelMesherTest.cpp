/*
 * Checks the meshes ChunkRenderer builds for one 8 x 8 x 8 chunk: which faces appear, their order,
 * light, tiles, outlines, colours and collision triangles. The first tests set a few cells in a
 * small world, mesh a chunk and compare it with hand-worked numbers. Later ones render again after
 * a change and compare with a fresh build, and the last sets random worlds against
 * ReferenceRender, which applies the same rules cell by cell. The renderer's switches are set
 * through static calls and outlive a single build, so a test sets them before it meshes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VoxelRendererSupport.h"
#include "games/voxel/runtime/DynamicObjectPool.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"

namespace games::voxel::testing {
namespace {

using platform::Color32;

using VoxelMesher = RendererTest;

using Blocks = std::vector<std::pair<Vector3i, BlockType>>;

// A visible face costs 4 vertices and 6 indices, so the expected numbers are face counts in
// disguise: one free block has 6 faces, hence 24 vertices and 36 indices.
struct QuadCase {
    std::string name;
    Vector3i chunks;
    Blocks blocks;    // over air
    Vector3i meshed;  // the chunk meshed
    // Counts the vertices of all sub-meshes together. The collider is expected to have the same
    // number, even where water gives it no triangles.
    size_t vertices;
    std::array<size_t, 3> indices;   // render sub-meshes: solid, water, coloring
    std::array<size_t, 2> collider;  // collision sub-meshes: solid, coloring
};

// Each case starts from a new air world, so no block carries over. Stone beside water gives 6 + 5
// faces: the stone keeps the face towards the water, while the water drops the one towards the
// stone, which makes 44 vertices.
TEST_F(VoxelMesher, QuadCountsFollowTheVisibleFaces) {
    // With chunks 8 cells wide, x = 7 is the last cell of chunk 0 and x = 8 the first of chunk 1.
    // Each stone loses the one face on the border, leaving 5 faces, or 20 vertices and 30 indices.
    const Blocks pair = {{{7, 3, 3}, BlockType::Stone}, {{8, 3, 3}, BlockType::Stone}};
    const std::vector<QuadCase> cases = {
        {"air only", {1, 1, 1}, {}, {0, 0, 0}, 0, {0, 0, 0}, {0, 0}},
        {"one solid block in open air", {1, 1, 1}, {{{3, 3, 3}, BlockType::Stone}}, {0, 0, 0}, 24, {36, 0, 0}, {36, 0}},
        {"two water blocks: no face between them",
         {1, 1, 1},
         {{{3, 3, 3}, BlockType::Water}, {{4, 3, 3}, BlockType::Water}},
         {0, 0, 0},
         40,
         {0, 60, 0},
         {0, 0}},
        {"stone faces the water, the water not the stone",
         {1, 1, 1},
         {{{3, 3, 3}, BlockType::Stone}, {{4, 3, 3}, BlockType::Water}},
         {0, 0, 0},
         44,
         {36, 30, 0},
         {36, 0}},
        {"two stones share no face",
         {1, 1, 1},
         {{{3, 3, 3}, BlockType::Stone}, {{3, 4, 3}, BlockType::Stone}},
         {0, 0, 0},
         40,
         {60, 0, 0},
         {60, 0}},
        {"open kinds (Air, Height, unnamed bytes) make no faces",
         {1, 1, 1},
         {{{1, 1, 1}, BlockType::Height}, {{2, 2, 2}, static_cast<BlockType>(200)}},
         {0, 0, 0},
         0,
         {0, 0, 0},
         {0, 0}},
        {"numbered and painted blocks with coloring off are solid blocks",
         {1, 1, 1},
         {{{1, 1, 1}, BlockType::One}, {{5, 5, 5}, BlockType::ColorOne}},
         {0, 0, 0},
         48,
         {72, 0, 0},
         {72, 0}},
        {"a neighbour across the chunk border hides the face", {2, 1, 1}, pair, {0, 0, 0}, 20, {30, 0, 0}, {30, 0}},
        {"the next chunk sees the same border", {2, 1, 1}, pair, {1, 0, 0}, 20, {30, 0, 0}, {30, 0}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = AirWorld(c.chunks);
        for (const auto& [p, type] : c.blocks) world->SetTypeAt(p.x, p.y, p.z, type);
        ChunkObject& object = Meshed(*world, c.meshed);
        const platform::Mesh& mesh = object.ChunkMesh();
        const platform::Mesh& collider = object.ChunkCollider();
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        // An assertion that stops the test, because the loop below indexes the sub-meshes 0 to 2.
        ASSERT_EQ(mesh.SubMeshCount(), 3);
        for (int sub = 0; sub < 3; ++sub) EXPECT_EQ(mesh.Triangles(sub).size(), c.indices[sub]) << "sub-mesh " << sub;
        // The collider keeps the full vertex list, water included, so that solid and coloring
        // triangles can use the same indices as in the render mesh.
        EXPECT_EQ(collider.VertexCount(), c.vertices);
        ASSERT_EQ(collider.SubMeshCount(), 2);
        for (int sub = 0; sub < 2; ++sub) EXPECT_EQ(collider.Triangles(sub).size(), c.collider[sub]) << "collider " << sub;
        // Both texture channels and the colours must run parallel to the vertices, one entry each.
        EXPECT_EQ(mesh.Uvs(0).size(), c.vertices);
        EXPECT_EQ(mesh.Uvs(1).size(), c.vertices);
        EXPECT_EQ(mesh.Colors32().size(), c.vertices);
        EXPECT_TRUE(mesh.IsDynamic());
    }
}

// Faces between two solid chunks vanish, so only sides on the world's boundary are left. Such a
// side has 8 x 8 = 64 faces of 4 vertices, or 256.
TEST_F(VoxelMesher, ChunksAtTheWorldsEdgeShowTheirOuterFacesOnly) {
    // A fresh world is solid Dirt; outside it the bound block, open in this catalogue.
    auto world = MakeWorld({3, 3, 3});
    // The middle chunk of 3 x 3 x 3 has a solid neighbour on all six sides, so nothing of it can
    // be seen.
    EXPECT_EQ(Meshed(*world, {1, 1, 1}).ChunkMesh().VertexCount(), 0u);
    EXPECT_EQ(Meshed(*world, {0, 0, 0}).ChunkMesh().VertexCount(), 3u * 64 * 4);  // three outer sides
    EXPECT_EQ(Meshed(*world, {1, 2, 1}).ChunkMesh().VertexCount(), 64u * 4);      // the top only
}

// The order matters because the triangles refer to vertices by position, and the other tests look
// up a quad by its first vertex.
TEST_F(VoxelMesher, FacesComeInBlockOrderThenTopFrontLeftBackRightBottom) {
    auto world = AirWorld();
    // The blocks are set in a different order from the one expected below, so the result can only
    // come from the scan over the chunk.
    world->SetTypeAt(2, 3, 4, BlockType::Stone);
    world->SetTypeAt(2, 3, 6, BlockType::Stone);
    world->SetTypeAt(1, 7, 0, BlockType::Stone);
    const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
    ASSERT_EQ(mesh.VertexCount(), 72u);
    // x outer, then y, then z: (1, 7, 0), (2, 3, 4), (2, 3, 6).
    const glm::vec3 blocks[] = {{1, 7, 0}, {2, 3, 4}, {2, 3, 6}};
    for (int b = 0; b < 3; ++b) {
        for (int face = 0; face < 6; ++face) {
            // A block takes 24 vertices and a face 4, so block 1, face 2 starts at 24 + 8 = 32.
            const int s = 24 * b + 4 * face;
            for (int corner = 0; corner < 4; ++corner) {
                EXPECT_EQ(mesh.Vertices()[s + corner], blocks[b] + FaceCorners[face][corner]) << "block " << b << " face " << face;
            }
        }
    }
    // Each quad is split along the diagonal from its first to its third corner, and the second
    // quad repeats the pattern 4 higher.
    const std::vector<uint32_t> firstQuads = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    EXPECT_TRUE(std::equal(firstQuads.begin(), firstQuads.end(), mesh.Triangles(0).begin()));
}

// With the same light in all the air, every corner of a face comes out equal, so one number per
// face is enough.
struct LightCase {
    std::string name;
    bool smooth;
    BlockType type;
    int airLight;
    std::array<int, 6> faceLights;  // top, front, left, back, right, bottom (all four corners)
};

// Smooth light adds four cells and divides by 4, but by 5 for front and right: 4 x 255 / 5 = 204
// and 4 x 51 / 5 = 40 after truncation. Flat light takes the one cell before the face and raises
// exactly 51 to 200, a step smooth light doesn't have.
TEST_F(VoxelMesher, FlatAndSmoothLight) {
    const std::vector<LightCase> cases = {
        {"flat, dark: 51 shows as 200", false, BlockType::Stone, 51, {200, 200, 200, 200, 200, 200}},
        {"flat, full light", false, BlockType::Stone, 255, {255, 255, 255, 255, 255, 255}},
        {"flat, between", false, BlockType::Stone, 120, {120, 120, 120, 120, 120, 120}},
        {"smooth, lit: front and right / 5", true, BlockType::Stone, 255, {255, 204, 255, 255, 204, 255}},
        {"smooth, dark: no 200", true, BlockType::Stone, 51, {51, 40, 51, 51, 40, 51}},
        {"Lava is always flat", true, BlockType::Lava, 51, {200, 200, 200, 200, 200, 200}},
        {"Light is always flat", true, BlockType::Light, 255, {255, 255, 255, 255, 255, 255}},
    };
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkRenderer::SetSmoothLight(c.smooth);
        auto world = AirWorld({1, 1, 1}, c.airLight);
        world->SetTypeAt(3, 3, 3, c.type);
        const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
        ASSERT_EQ(mesh.VertexCount(), 24u);
        for (int face = 0; face < 6; ++face) {
            // The cast relies on the Face values running 0 to 5 in the order of faceLights.
            const int s = FindQuad(mesh, {3, 3, 3}, static_cast<Face>(face));
            // The result is used as an index into the vertex arrays, so a negative one has to end
            // the test here.
            ASSERT_GE(s, 0);
            const int l = c.faceLights[face];
            EXPECT_EQ(QuadLights(mesh, s), (std::array<int, 4>{l, l, l, l})) << "face " << face;
            for (int corner = 0; corner < 4; ++corner) {
                const Color32 color = mesh.Colors32()[s + corner];
                EXPECT_EQ(color.g, l);
                EXPECT_EQ(color.b, l);
                // Alpha stays 0 whatever the light; only the three colour channels carry it.
                EXPECT_EQ(color.a, 0);
            }
        }
    }
}

// The other air cells hold 51, so a corner that touches one bright cell sums 255 + 3 x 51 = 408,
// and a corner that touches none sums 204.
TEST_F(VoxelMesher, SmoothCornersAverageTheFourCellsTouchingThem) {
    auto world = AirWorld();
    world->SetTypeAt(3, 3, 3, BlockType::Stone);
    // One bright cell at the top face's (x - 1, z - 1) diagonal: only corner v1 (0, 1, 0) sees it.
    world->SetLightAt(2, 4, 2, 255);
    // One bright cell beside the front face's neighbour along +x: corners v1 (1,0,1) and v2 (1,1,1).
    world->SetLightAt(4, 3, 4, 255);
    const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
    // The top divides by 4: 408 / 4 = 102 at the first corner and 204 / 4 = 51 at the others.
    EXPECT_EQ(QuadLights(mesh, FindQuad(mesh, {3, 3, 3}, Top)), (std::array<int, 4>{102, 51, 51, 51}));
    // The front divides by 5 and drops the fraction: 408 / 5 gives 81 and 204 / 5 gives 40.
    EXPECT_EQ(QuadLights(mesh, FindQuad(mesh, {3, 3, 3}, Front)), (std::array<int, 4>{81, 81, 40, 40}));
    // The left face (+x) sees (4, 3, 4) as its z + 1 edge: corners v3 (1,1,1) and v4 (1,0,1).
    EXPECT_EQ(QuadLights(mesh, FindQuad(mesh, {3, 3, 3}, Left)), (std::array<int, 4>{51, 51, 102, 102}));
}

struct OutlineCase {
    std::string name;
    bool border;
    std::vector<Vector3i> solidAround;  // cells of the block's own layer
    std::array<glm::vec2, 4> uv2;
};

// For the top face, u follows x and v follows z. A side next to an open cell reaches the full 0 or
// 1, while a side next to a solid cell is pulled in by 0.06, so a solid x + 1 turns u = 1 into
// 0.94 on the two corners there.
TEST_F(VoxelMesher, OutlineChannelMarksTheOpenSidesOfAFace) {
    const glm::vec3 block{3, 3, 3};
    const std::vector<Vector3i> all = {{3, 3, 4}, {3, 3, 2}, {2, 3, 3}, {4, 3, 3}};
    const std::vector<OutlineCase> cases = {
        {"all four open", true, {}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
        {"all four solid", true, all, {{{0.06f, 0.06f}, {0.06f, 0.94f}, {0.94f, 0.94f}, {0.94f, 0.06f}}}},
        {"right (x + 1) solid", true, {{4, 3, 3}}, {{{0, 0}, {0, 1}, {0.94f, 1}, {0.94f, 0}}}},
        {"left (x - 1) solid", true, {{2, 3, 3}}, {{{0.06f, 0}, {0.06f, 1}, {1, 1}, {1, 0}}}},
        {"front (z + 1) solid", true, {{3, 3, 4}}, {{{0, 0}, {0, 0.94f}, {1, 0.94f}, {1, 0}}}},
        {"back (z - 1) solid", true, {{3, 3, 2}}, {{{0, 0.06f}, {0, 1}, {1, 1}, {1, 0.06f}}}},
        {"outlines off", false, all, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkRenderer::SetVoxelBorder(c.border);
        auto world = AirWorld();
        world->SetTypeAt(3, 3, 3, BlockType::Stone);
        // Neighbours in the same layer hide the block's side faces but leave its top open, so the
        // top quad can still be found in every case.
        for (const Vector3i& p : c.solidAround) world->SetTypeAt(p.x, p.y, p.z, BlockType::Stone);
        const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
        const int s = FindQuad(mesh, block, Top);
        ASSERT_GE(s, 0);
        for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(mesh.Uvs(1)[s + corner], c.uv2[corner]) << corner;
    }
}

// The block has separate tiles for top, bottom and front, while left, back and right share one.
// The quad spans 0.001 to 0.124 from the tile's origin, so for an origin of 0.125 u runs from
// 0.126 to 0.249.
TEST_F(VoxelMesher, EachFaceTakesItsTileInsetByAThousandth) {
    auto world = AirWorld();
    world->SetTypeAt(3, 3, 3, BlockType::Grass);
    const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
    const std::pair<Face, glm::vec2> tiles[] = {{Top, {0.125f, 0.875f}}, {Bottom, {0.25f, 0.5f}}, {Front, {0.375f, 0.25f}},
                                                {Left, {0.5f, 0.0f}},    {Back, {0.5f, 0.0f}},    {Right, {0.5f, 0.0f}}};
    for (const auto& [face, tile] : tiles) {
        SCOPED_TRACE(face);
        const int s = FindQuad(mesh, {3, 3, 3}, face);
        ASSERT_GE(s, 0);
        // The comparison is exact, so the values are formed as float sums of origin and offset; a
        // written-out decimal could round differently.
        const float u0 = tile.x + 0.001f, u1 = tile.x + 0.124f, v0 = tile.y + 0.001f, v1 = tile.y + 0.124f;
        EXPECT_EQ(mesh.Uvs(0)[s], glm::vec2(u0, v0));
        EXPECT_EQ(mesh.Uvs(0)[s + 1], glm::vec2(u0, v1));
        EXPECT_EQ(mesh.Uvs(0)[s + 2], glm::vec2(u1, v1));
        EXPECT_EQ(mesh.Uvs(0)[s + 3], glm::vec2(u1, v0));
    }
}

// Type is a plain number here because some cases use values that are easier to follow as numbers:
// 128 is numbered 1 and 144 is painted 1.
struct ColoringCase {
    std::string name;
    bool coloring;
    bool editor;
    bool palette;
    int type;
    int subMesh;
    Color32 color;
};

// The expected colour is the palette entry times the light of 200: (1.0, 0.5, 0.2) becomes (200,
// 100, 40). For 147, palette key 4, the products 400 and -200 are held to 255 and 0.
TEST_F(VoxelMesher, ColoringBlocksTakeTheirSubMeshAndPaletteColour) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_colorNumberConfiguration = {
        {1, {1.0f, 0.5f, 0.2f, 1.0f}}, {3, {0.0f, 1.0f, 0.0f, 1.0f}}, {17, {0.0f, 0.0f, 1.0f, 1.0f}}, {4, {2.0f, -1.0f, 0.5f, 1.0f}}};
    // Smooth light off and dark air: every corner light is 200.
    const std::vector<ColoringCase> cases = {
        {"painted 1 in the coloring game", true, false, true, 144, 2, {200, 100, 40, 0}},
        {"painted 3", true, false, true, 146, 2, {0, 200, 0, 0}},
        {"painted 2: not in the palette, white", true, false, true, 145, 2, {200, 200, 200, 0}},
        {"type 160: white even when the palette has a 17", true, false, true, 160, 2, {200, 200, 200, 0}},
        {"palette values beyond 0..1 are held to a byte", true, false, true, 147, 2, {255, 0, 100, 0}},
        {"numbered 1 in the coloring game: grey light", true, false, true, 128, 2, {200, 200, 200, 0}},
        {"numbered 1 in the editor: its colour", false, true, true, 128, 2, {200, 100, 40, 0}},
        {"painted 1 in the editor", false, true, true, 144, 2, {200, 100, 40, 0}},
        {"painted 1 without a drawing: white", true, false, false, 144, 2, {200, 200, 200, 0}},
        {"painted 1 with coloring off: an ordinary block", false, false, true, 144, 0, {200, 200, 200, 0}},
    };
    ChunkRenderer::SetSmoothLight(false);
    auto solidUnknown = std::make_shared<BlockBaseList>("unknown");
    solidUnknown->_list.push_back({BlockType::Unknown, MakeDefinition("solid", true)});
    catalogue->CreateBlockBaseList(*solidUnknown);  // so type 160 is meshed (the bound turns solid too)
    for (const ColoringCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkRenderer::SetIsVoxelColoring(c.coloring);
        ChunkRenderer::SetIsVoxelColoringEditor(c.editor);
        // Setting null for the case without a drawing also takes away the palette left by the case
        // before it.
        ChunkRenderer::SetColoringConfiguration(c.palette ? drawing : nullptr);
        auto world = AirWorld();
        world->SetTypeAt(3, 3, 3, static_cast<BlockType>(c.type));
        const platform::Mesh& mesh = Meshed(*world).ChunkMesh();
        // 36 indices are the block's six faces, so the whole block lies in the expected sub-mesh
        // and none of it is spread over the others.
        ASSERT_EQ(mesh.Triangles(c.subMesh).size(), 36u);
        for (const Color32& color : mesh.Colors32()) EXPECT_EQ(color, c.color);
    }
}

// The second build goes into the same object, and its 24 vertices must be those of the water
// alone. Data left over from the stone would give 48.
TEST_F(VoxelMesher, RenderingAgainReplacesTheMeshes) {
    auto world = AirWorld();
    world->SetTypeAt(3, 3, 3, BlockType::Stone);
    ChunkObject& object = Meshed(*world);
    world->SetTypeAt(3, 3, 3, BlockType::Air);
    world->SetTypeAt(5, 5, 5, BlockType::Water);
    ChunkRenderer::Render(*world->GetChunk(0, 0, 0), object);
    EXPECT_EQ(object.ChunkMesh().VertexCount(), 24u);
    EXPECT_EQ(object.ChunkMesh().Triangles(0).size(), 0u);
    EXPECT_EQ(object.ChunkMesh().Triangles(1).size(), 36u);
    // Water makes no collision triangles, so nothing of the removed stone may remain here either.
    EXPECT_EQ(object.ChunkCollider().IndexCount(), 0u);

    ChunkRenderer::Free();  // the shared buffers grow again on the next chunk
    ChunkRenderer::Render(*world->GetChunk(0, 0, 0), object);
    EXPECT_EQ(object.ChunkMesh().Triangles(1).size(), 36u);
}

// Everything a build writes into a chunk object.
struct MeshSnapshot {
    std::vector<glm::vec3> vertices;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs, uvs2;
    std::vector<std::vector<uint32_t>> triangles;
    std::vector<glm::vec3> colliderVertices;
    std::vector<std::vector<uint32_t>> colliderTriangles;
    friend bool operator==(const MeshSnapshot&, const MeshSnapshot&) = default;
};

// Reads the number of sub-meshes from the object, so the comparison also notices a sub-mesh that
// was added or lost.
MeshSnapshot Snapshot(ChunkObject& object) {
    MeshSnapshot s{object.ChunkMesh().Vertices(),
                   object.ChunkMesh().Colors32(),
                   object.ChunkMesh().Uvs(0),
                   object.ChunkMesh().Uvs(1),
                   {},
                   object.ChunkCollider().Vertices(),
                   {}};
    for (int sub = 0; sub < object.ChunkMesh().SubMeshCount(); ++sub) s.triangles.push_back(object.ChunkMesh().Triangles(sub));
    for (int sub = 0; sub < object.ChunkCollider().SubMeshCount(); ++sub) {
        s.colliderTriangles.push_back(object.ChunkCollider().Triangles(sub));
    }
    return s;
}

// Guards against a second render that keeps stale data. Each change alters something the build
// depends on, in the chunk, next to it, in the switches or in the catalogue, and the same object
// rendered again must equal a newly meshed one.
TEST_F(VoxelMesher, RenderingAgainAfterAnyChangeEqualsAFreshBuild) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_colorNumberConfiguration = {{1, {1.0f, 0.0f, 0.0f, 1.0f}}};
    auto other = std::make_shared<VoxelColoringColorNumberData>();
    other->_colorNumberConfiguration = {{1, {0.0f, 0.0f, 1.0f, 1.0f}}};
    ChunkRenderer::SetColoringConfiguration(drawing);
    // The cells at x = 8 belong to the next chunk but touch the stone at (7, 3, 3). Its +x face
    // takes light from (8, 3, 3), and with smooth light one corner of that face also reads (8, 4,
    // 4).
    const std::vector<std::pair<std::string, std::function<void(World&, ChunkObject&)>>> changes = {
        {"nothing", [](World&, ChunkObject&) {}},
        {"a light in the next chunk's border cell", [](World& w, ChunkObject&) { w.SetLightAt(8, 3, 3, 255); }},
        {"a block in the next chunk's border cell", [](World& w, ChunkObject&) { w.SetTypeAt(8, 3, 3, BlockType::Stone); }},
        {"a diagonal cell's light", [](World& w, ChunkObject&) { w.SetLightAt(8, 4, 4, 255); }},
        {"smooth light off", [](World&, ChunkObject&) { ChunkRenderer::SetSmoothLight(false); }},
        {"outlines off", [](World&, ChunkObject&) { ChunkRenderer::SetVoxelBorder(false); }},
        {"coloring on", [](World&, ChunkObject&) { ChunkRenderer::SetIsVoxelColoring(true); }},
        {"another drawing",
         [&](World&, ChunkObject&) {
             ChunkRenderer::SetIsVoxelColoring(true);
             ChunkRenderer::SetColoringConfiguration(other);
         }},
        {"a new definition of the kind",
         [&](World&, ChunkObject&) {
             auto list = std::make_shared<BlockBaseList>("retiled");
             auto stone = MakeDefinition("stone", true);
             stone->_textureUV = {0.625f, 0.625f};
             list->_list.push_back({BlockType::Stone, stone});
             catalogue->CreateBlockBaseList(*list);
         }},
        {"the mesh emptied by hand", [](World&, ChunkObject& object) { object.ChunkMesh().Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The switches, the drawing and the catalogue outlive a pass of the loop, so all three are
        // put back before the next world is built; otherwise one change would leak into the
        // following cases.
        ResetSwitches();
        ChunkRenderer::SetColoringConfiguration(drawing);
        catalogue->CreateBlockBaseList(*blockList);
        auto world = AirWorld({2, 1, 1});
        world->SetTypeAt(7, 3, 3, BlockType::Stone);
        world->SetTypeAt(7, 3, 4, BlockType::Stone);  // outlines between the two
        // The painted block gives the coloring changes something to act on, since the stones don't
        // depend on the palette.
        world->SetTypeAt(5, 5, 5, BlockType::ColorOne);
        ChunkObject& object = Meshed(*world);
        const MeshSnapshot before = Snapshot(object);
        change(*world, object);
        // Renders into the object that already holds the first build; this is the step under test.
        ChunkRenderer::Render(*world->GetChunk(0, 0, 0), object);
        const MeshSnapshot again = Snapshot(object);
        EXPECT_EQ(again, Snapshot(Meshed(*world)));
        // Also proves that each change has a visible effect. Without this, a change that did
        // nothing would pass the line above. Emptying the mesh by hand is different: the new build
        // must restore exactly what was there.
        EXPECT_EQ(again == before, name == "nothing" || name == "the mesh emptied by hand");
    }
}

// Looks at all 512 cells, the stone included, so neither reading types and light nor emitting
// faces may leave a record behind.
TEST_F(VoxelMesher, MeshingMakesNoBlockRecords) {
    auto world = AirWorld({2, 1, 1});
    world->SetTypeAt(3, 3, 3, BlockType::Stone);
    Meshed(*world);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            for (int z = 0; z < 8; ++z) EXPECT_EQ(world->GetChunk(0, 0, 0)->CachedBlock(x, y, z), nullptr);
        }
    }
}

// A cell with a model does get a block record, and the record's modelSpawned flag is set once the
// model is placed. The second render must find the model already there and leave the pool at one
// object.
TEST_F(VoxelMesher, AKindWithAModelPlacesItOncePerBlock) {
    engine().Prefabs().Register("Flower", [](platform::GameObject&) {});
    auto& pool = platform::GameObject::Create("Pool").AddComponent<DynamicObjectPool>();
    pool.Construct(recording.logger, engine().ApplicationContainer());
    Step(2);
    auto flower = MakeDefinition("flower", false);
    // The same name as the prefab registered above, which ties the block kind to the model.
    flower->_model = "Flower";
    auto list = std::make_shared<BlockBaseList>("flowers");
    list->_list.push_back({BlockType::Foliage, flower});
    catalogue->CreateBlockBaseList(*list);

    auto world = AirWorld();
    world->SetTypeAt(1, 2, 3, BlockType::Foliage);
    ChunkObject& object = Meshed(*world);
    Block* block = world->GetChunk(0, 0, 0)->CachedBlock(1, 2, 3);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->modelSpawned);
    ASSERT_EQ(pool.PoolList().size(), 1u);
    const PoolDescription& flowers = *pool.PoolList()[0];
    ASSERT_EQ(flowers.Pool().size(), 1u);
    // The model stands in the middle of its cell: (1, 2, 3) plus 0.5 on each axis.
    EXPECT_EQ(flowers.Pool()[0]->GetTransform().Position(), glm::vec3(1.5f, 2.5f, 3.5f));
    ChunkRenderer::Render(*world->GetChunk(0, 0, 0), object);
    EXPECT_EQ(flowers.Pool().size(), 1u);             // not placed again
    EXPECT_EQ(object.ChunkMesh().VertexCount(), 0u);  // open kind: no faces
}

// ---- The mesher against a direct transcription of its rules over block records -------------------

struct ReferenceMesh {
    std::vector<glm::vec3> vertices;
    std::vector<Color32> colors;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec2> uvs2;
    std::array<std::vector<uint32_t>, 3> triangles;
};

// Indexed by face in the order top, front, left, back, right, bottom. In these coordinates left is
// +x and right is -x.
const Vector3i Normals[6] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, -1, 0}};
// The four cells around a block in the plane of each face, in the order upper v, lower v, lower u,
// upper u. ReferenceRender picks them by position, so this order must match the way it reads
// border.
const Vector3i Outlines[6][4] = {
    {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}},
    {{0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}}, {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}},
    {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 0, 1}},
};

uint8_t Scaled(float c, int light) {
    const float v = c * static_cast<float>(light);
    return v > 0.0f ? static_cast<uint8_t>(std::min(v, 255.0f)) : 0;
}

// Builds the expected mesh in x, y, z and face order, the order the mesher must keep for the lists
// to be equal. Cells are addressed in chunk coordinates, and -1 or 8 reaches across the border.
ReferenceMesh ReferenceRender(Chunk& chunk) {
    ReferenceMesh m;
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            for (int z = 0; z < 8; ++z) {
                Block& block = chunk(x, y, z);
                const BlockType type = block.Type();
                if (!block.IsSolid() && type != BlockType::Water) continue;
                for (int face = 0; face < 6; ++face) {
                    const Vector3i n = Vector3i(x, y, z) + Normals[face];
                    Block& neighbour = chunk(n.x, n.y, n.z);
                    // A solid neighbour hides the face of any block. Water next to water is
                    // dropped as well, so a body of water shows only its outer surface.
                    if (neighbour.IsSolid() || (type == BlockType::Water && neighbour.Type() == BlockType::Water)) continue;
                    int light[4];
                    for (int corner = 0; corner < 4; ++corner) {
                        if (ChunkRenderer::UseSmoothLight(type)) {
                            const glm::vec3 v = FaceCorners[face][corner];
                            Vector3i step[2];
                            int count = 0;
                            for (int axis = 0; axis < 3; ++axis) {
                                // Skips the axis the face points along. A normal has one non-zero
                                // component, so exactly two axes remain and step is filled
                                // completely.
                                if (Normals[face].x * (axis == 0) + Normals[face].y * (axis == 1) + Normals[face].z * (axis == 2) != 0)
                                    continue;
                                Vector3i s{0, 0, 0};
                                // A corner coordinate of 0 looks to the lower side and 1 to the
                                // higher. The top corner (0, 1, 0) gives the steps -x and -z, so
                                // it averages the cell above the block, the two beside that and
                                // the diagonal one.
                                const int sign = v[axis] != 0.0f ? 1 : -1;
                                (axis == 0 ? s.x : axis == 1 ? s.y : s.z) = sign;
                                step[count++] = s;
                            }
                            const Vector3i cells[4] = {n, n + step[0], n + step[1], n + step[0] + step[1]};
                            int sum = 0;
                            for (const Vector3i& c : cells) sum += chunk(c.x, c.y, c.z).Light();
                            // Integer division, so the fraction is dropped; rounding would differ
                            // from the mesher.
                            light[corner] = sum / (face == Front || face == Right ? 5 : 4);
                        } else {
                            light[corner] = neighbour.Light() == 51 ? 200 : neighbour.Light();
                        }
                    }
                    bool border[4];
                    for (int i = 0; i < 4; ++i) {
                        const Vector3i c = Vector3i(x, y, z) + Outlines[face][i];
                        border[i] = !chunk(c.x, c.y, c.z).IsSolid();
                    }
                    // Taken before the four corners are added, so it is the index of the quad's
                    // first vertex.
                    const auto s = static_cast<uint32_t>(m.vertices.size());
                    for (int corner = 0; corner < 4; ++corner) {
                        m.vertices.push_back(glm::vec3(x, y, z) + FaceCorners[face][corner]);
                        const int l = light[corner];
                        if (ChunkRenderer::IsVoxelColoringColorBlock(type)) {
                            const int value = static_cast<int>(type);
                            // Both ranges map to palette keys that start at 1: 128 becomes 1 and
                            // 143 becomes 16, then 144 becomes 1 again. 160 would become 17, but
                            // it is kept white below.
                            const int k = value <= 143 ? value - 127 : value - 143;
                            const auto& drawing = ChunkRenderer::ColoringConfiguration();
                            const platform::Color color = (drawing && value != 160) ? drawing->GetColor(k) : platform::Color(1.0f);
                            m.colors.push_back({Scaled(color.r, l), Scaled(color.g, l), Scaled(color.b, l), 0});
                        } else {
                            m.colors.push_back({static_cast<uint8_t>(l), static_cast<uint8_t>(l), static_cast<uint8_t>(l), 0});
                        }
                    }
                    const glm::vec2 tile = face == Top      ? block.TextureTopUV()
                                           : face == Bottom ? block.TextureBottomUV()
                                           : face == Front  ? block.TextureSideUV()
                                                            : block.TextureUV();
                    m.uvs.push_back({tile.x + 0.001f, tile.y + 0.001f});
                    m.uvs.push_back({tile.x + 0.001f, tile.y + 0.124f});
                    m.uvs.push_back({tile.x + 0.124f, tile.y + 0.124f});
                    m.uvs.push_back({tile.x + 0.124f, tile.y + 0.001f});
                    if (ChunkRenderer::VoxelBorder()) {
                        // An open side keeps the full 0 or 1, a solid one is moved in by 0.06.
                        // Here a and d are the lower and upper u, b and c the lower and upper v.
                        const float a = border[2] ? 0.0f : 0.06f, b = border[1] ? 0.0f : 0.06f;
                        const float c = border[0] ? 1.0f : 0.94f, d = border[3] ? 1.0f : 0.94f;
                        m.uvs2.insert(m.uvs2.end(), {{a, b}, {a, c}, {d, c}, {d, b}});
                    } else {
                        m.uvs2.insert(m.uvs2.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
                    }
                    const int sub = type == BlockType::Water ? 1 : ChunkRenderer::IsVoxelColoringBlock(type) ? 2 : 0;
                    m.triangles[sub].insert(m.triangles[sub].end(), {s, s + 1, s + 2, s + 2, s + 3, s});
                }
            }
        }
    }
    return m;
}

// Twelve rounds cover every mix of the switches once: round % 4 gives the four pairs of smooth
// light and outlines, and round % 3 gives coloring off, game or editor.
TEST_F(VoxelMesher, MatchesTheRulesBlockByBlockOnRandomWorlds) {
    auto drawing = std::make_shared<VoxelColoringColorNumberData>();
    drawing->_colorNumberConfiguration = {{1, {0.9f, 0.1f, 0.3f, 1.0f}}, {2, {0.33f, 0.66f, 0.99f, 1.0f}}};
    ChunkRenderer::SetColoringConfiguration(drawing);
    const BlockType kinds[] = {BlockType::Air,      BlockType::Air,        BlockType::Air,    BlockType::Air,
                               BlockType::Stone,    BlockType::Grass,      BlockType::Water,  BlockType::Water,
                               BlockType::Lava,     BlockType::Light,      BlockType::One,    BlockType::Two,
                               BlockType::ColorOne, BlockType::ColorThree, BlockType::Height, static_cast<BlockType>(160)};
    // The fixed seed makes each run build the same worlds, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        ChunkRenderer::SetSmoothLight(round % 2 == 0);
        ChunkRenderer::SetVoxelBorder(round % 4 < 2);
        ChunkRenderer::SetIsVoxelColoring(round % 3 == 1);
        ChunkRenderer::SetIsVoxelColoringEditor(round % 3 == 2);
        auto world = MakeWorld({2, 2, 2});
        for (int z = 0; z < 16; ++z) {
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Air fills 4 of the 16 entries and water 2, which leaves enough open cells
                    // for faces to show and enough water for the water rule to matter.
                    world->SetTypeAt(x, y, z, kinds[random() % 16]);
                    world->SetLightAt(x, y, z, static_cast<int>(random() % 256));
                }
            }
        }
        for (int c = 0; c < 8; ++c) {
            // The bits of c choose the chunk: c = 6 gives (0, 1, 1). Every chunk of the 2 x 2 x 2
            // world has both inner borders and outer sides.
            const Vector3i index{c & 1, (c >> 1) & 1, c >> 2};
            ChunkObject& object = Meshed(*world, index);
            const ReferenceMesh expected = ReferenceRender(*world->GetChunk(index));
            const platform::Mesh& mesh = object.ChunkMesh();
            ASSERT_EQ(mesh.Vertices(), expected.vertices);
            ASSERT_EQ(mesh.Colors32(), expected.colors);
            ASSERT_EQ(mesh.Uvs(0), expected.uvs);
            ASSERT_EQ(mesh.Uvs(1), expected.uvs2);
            for (int sub = 0; sub < 3; ++sub) ASSERT_EQ(mesh.Triangles(sub), expected.triangles[sub]);
            ASSERT_EQ(object.ChunkCollider().Vertices(), expected.vertices);
            ASSERT_EQ(object.ChunkCollider().Triangles(0), expected.triangles[0]);
            // The collider has no water list, so its second sub-mesh corresponds to the third one
            // of the render mesh.
            ASSERT_EQ(object.ChunkCollider().Triangles(1), expected.triangles[2]);
        }
    }
}

}  // namespace
}  // namespace games::voxel::testing
