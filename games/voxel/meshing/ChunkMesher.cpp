/*
 * Turns the cells of one chunk into a render mesh and a collision mesh. Gather fills a scratch
 * grid and derives bit rows from it; SpawnModels and SourceUnchanged read those results, FindFaces
 * works out the visible faces and appends them through EmitBlock and EmitFace, and Publish hands
 * the buffers to the chunk object. The steps pass their data through members, so they depend on
 * Render's order. The constant tables describe the six directions, and one face index, 0 to 5,
 * links them to the face rows.
 */
#include "games/voxel/meshing/ChunkMesher.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "games/voxel/meshing/ChunkObject.h"
#include "games/voxel/world/Block.h"
#include "games/voxel/world/Chunk.h"
#include "games/voxel/world/VoxelColoringColorNumberData.h"
#include "games/voxel/world/World.h"

namespace games::voxel {
namespace {

// Scratch-grid steps along each axis; a row is y + 10 * z.
constexpr int DX = 1;
constexpr int DY = 10;
constexpr int DZ = 100;
constexpr int AxisStep[3] = {DX, DY, DZ};
constexpr int RowStep[3] = {0, 1, 10};
constexpr uint16_t ChunkBits = 0x1FE;  // x = 1..8 of a row

// The order numbers the entries of Look::tileUvs, so a new kind needs room in that array and a
// place in LookOf's loop.
enum class Tile { Top, Bottom, Side, Other };

// One face direction: the neighbour it looks into, its corners v1..v4, the four cells of the block's
// own layer that decide its outline (front, back, left, right), the smooth-light divisor and its tile.
struct FaceShape {
    int axis;
    int neighbour;
    // Seen from outside, v1, v2, v3 turn the same way on all six faces. EmitFace builds its
    // triangles in this order, so reordering an entry can flip the face's winding.
    int corners[4][3];
    // Tied to the corner order: v1 to v2 runs toward the front cell and v2 to v3 toward the right
    // cell, on the top face +z and +x. The outline coordinates rely on this to match an edge with
    // the cell beyond it.
    int outline[4];
    // 4 gives the plain average of four lights, 5 a face darker by a fifth: a sum of 1020 becomes
    // 255 or 204.
    int divisor;
    Tile tile;
};

// In build order: top, front, left, back, right, bottom.
constexpr FaceShape Faces[6] = {
    {1, +DY, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {+DZ, -DZ, -DX, +DX}, 4, Tile::Top},
    {2, +DZ, {{1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 1}}, {+DY, -DY, +DX, -DX}, 5, Tile::Side},
    {0, +DX, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}, {+DY, -DY, -DZ, +DZ}, 4, Tile::Other},
    {2, -DZ, {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {+DY, -DY, -DX, +DX}, 4, Tile::Other},
    {0, -DX, {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}}, {+DY, -DY, +DZ, -DZ}, 5, Tile::Other},
    {1, -DY, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {+DX, -DX, -DZ, +DZ}, 4, Tile::Bottom},
};

// The four cells of the neighbour layer that touch each corner, as offsets from the block's cell: the
// face neighbour, its steps toward the corner along the two in-plane axes, and the diagonal. And the
// outline cells as an x step and a row step.
struct CornerCells {
    int cells[6][4][4];
    int outlineX[6][4];
    int outlineRow[6][4];
};

// Derived from Faces at compile time, so the tables cannot disagree. For v1 of the top face, (0,
// 1, 0), n is 10 and the steps are -1 and -100, which gives the cells 10, 9, -90 and -91.
constexpr CornerCells MakeCornerCells() {
    CornerCells table{};
    for (int face = 0; face < 6; ++face) {
        const FaceShape& shape = Faces[face];
        for (int corner = 0; corner < 4; ++corner) {
            int steps[2] = {0, 0};
            int count = 0;
            for (int axis = 0; axis < 3; ++axis) {
                if (axis == shape.axis) continue;
                steps[count++] = shape.corners[corner][axis] != 0 ? AxisStep[axis] : -AxisStep[axis];
            }
            const int n = shape.neighbour;
            table.cells[face][corner][0] = n;
            table.cells[face][corner][1] = n + steps[0];
            table.cells[face][corner][2] = n + steps[1];
            table.cells[face][corner][3] = n + steps[0] + steps[1];
            // SolidAt wants a bit and a row, so the grid offset is split: -DX becomes x step -1
            // and row step 0, +DZ becomes x step 0 and row step 10.
            const int outline = shape.outline[corner];
            const int magnitude = outline < 0 ? -outline : outline;
            const int sign = outline < 0 ? -1 : 1;
            table.outlineX[face][corner] = magnitude == DX ? sign : 0;
            table.outlineRow[face][corner] = magnitude == DY ? sign * RowStep[1] : magnitude == DZ ? sign * RowStep[2] : 0;
        }
    }
    return table;
}

constexpr CornerCells Corners = MakeCornerCells();

// sum / divisor as (sum * r) >> 16, exact for every sum of four lights (0..1020): 65536 / 4 and
// ceil(65536 / 5).
constexpr int ReciprocalOf(int divisor) { return (65536 + divisor - 1) / divisor; }
constexpr int Reciprocal[6] = {ReciprocalOf(Faces[0].divisor), ReciprocalOf(Faces[1].divisor), ReciprocalOf(Faces[2].divisor),
                               ReciprocalOf(Faces[3].divisor), ReciprocalOf(Faces[4].divisor), ReciprocalOf(Faces[5].divisor)};

// The reciprocal of 5 is rounded up, 13108 for 13107.2, so the product is tested against the true
// quotient over the whole range. Changing a divisor in Faces to one that fails stops the build.
constexpr bool ReciprocalsExact() {
    for (int face = 0; face < 6; ++face) {
        for (int sum = 0; sum <= 4 * 255; ++sum) {
            if ((sum * Reciprocal[face]) >> 16 != sum / Faces[face].divisor) return false;
        }
    }
    return true;
}
static_assert(ReciprocalsExact());

// The corners as float offsets.
struct CornerOffsetTable {
    glm::vec3 offsets[6][4];
};

CornerOffsetTable MakeCornerOffsets() {
    CornerOffsetTable table{};
    for (int face = 0; face < 6; ++face) {
        for (int corner = 0; corner < 4; ++corner) {
            const int* v = Faces[face].corners[corner];
            table.offsets[face][corner] = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
        }
    }
    return table;
}

const CornerOffsetTable CornerOffsets = MakeCornerOffsets();

// Outline coordinates v1..v4 for each set of open sides (bit 0 front, 1 back, 2 left, 3 right): with
// a = 0 when left is open else 0.06, b = 0 when back is open else 0.06, c = 1 when front is open else
// 0.94, d = 1 when right is open else 0.94: (a, b), (a, c), (d, c), (d, b).
struct OutlineTable {
    std::array<glm::vec2, 4> uvs[16];
};

OutlineTable MakeOutlines() {
    OutlineTable table{};
    for (unsigned open = 0; open < 16; ++open) {
        const float a = (open & 4u) != 0 ? 0.0f : 0.06f;
        const float b = (open & 2u) != 0 ? 0.0f : 0.06f;
        const float c = (open & 1u) != 0 ? 1.0f : 0.94f;
        const float d = (open & 8u) != 0 ? 1.0f : 0.94f;
        table.uvs[open] = {{{a, b}, {a, c}, {d, c}, {d, b}}};
    }
    return table;
}

const OutlineTable Outlines = MakeOutlines();

glm::vec2 TileOf(const BlockBase& definition, Tile tile) {
    switch (tile) {
        case Tile::Top:
            return definition.TextureTopUV();
        case Tile::Bottom:
            return definition.TextureBottomUV();
        case Tile::Side:
            return definition.TextureSideUV();
        case Tile::Other:
            break;
    }
    return definition.TextureUV();
}

// The ten (type, light) pairs of a row hold one type (compared eight bytes at a time).
bool UniformRow(const uint8_t* cells) {
    constexpr bool Little = std::endian::native == std::endian::little;
    // Holds a 1 in each byte at an even offset, where the types lie; which bits those are depends
    // on byte order. Multiplying by a type, at most 255, copies it there without a carry, and
    // TypeBytes masks the lights away.
    constexpr uint64_t Spread = Little ? 0x0001000100010001ull : 0x0100010001000100ull;
    constexpr uint64_t TypeBytes = 0xFF * Spread;
    const uint64_t pattern = cells[0] * Spread;
    uint64_t a, b, c;
    std::memcpy(&a, cells, 8);
    std::memcpy(&b, cells + 8, 8);
    // Starting at byte 16 would read past the row's 20 bytes. Byte 12 is even too, so the types
    // still line up with the pattern.
    std::memcpy(&c, cells + 12, 8);  // the last four pairs, two of them again
    return (((a ^ pattern) | (b ^ pattern) | (c ^ pattern)) & TypeBytes) == 0;
}

std::array<size_t, 4> SizesOf(ChunkObject& chunkObject) {
    return {chunkObject.ChunkMesh().VertexCount(), chunkObject.ChunkMesh().IndexCount(), chunkObject.ChunkCollider().VertexCount(),
            chunkObject.ChunkCollider().IndexCount()};
}

// c * light truncated to a byte; out-of-range palette values are held to 0..255.
uint8_t ScaleChannel(float c, int light) {
    const float value = c * static_cast<float>(light);
    // Negated so that NaN also gives 0. Both limits come before the cast, because converting a
    // float outside the byte's range is undefined. In range the fraction is dropped: 0.5 at light
    // 255 is 127.5 and gives 127.
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace

void ChunkMesher::Render(Chunk& chunk, ChunkObject& chunkObject, const Settings& settings) {
    settings_ = settings;
    traits_.Begin();
    // Must be reset together with definitions_, because a type enters that list only when its
    // flags are read.
    flags_.fill(NotRead);
    lookRead_.fill(false);
    // True on the first pass and after Free. The worst case is 8 * 8 * 8 blocks with six faces, so
    // 12288 vertices and 18432 indices; each index list gets the full size, since one sub-mesh may
    // hold every face. EmitFace writes without bounds checks and relies on this.
    if (vertices_.size() < MaxVertices) {
        vertices_.resize(MaxVertices);
        colors_.resize(MaxVertices);
        uvs_.resize(MaxVertices);
        uvs2_.resize(MaxVertices);
        for (auto& list : triangles_) list.resize(MaxIndices);
    }
    Clean();
    definitions_.clear();

    Gather(chunk.WorldRef(), chunk.Wx(), chunk.Wy(), chunk.Wz());
    SpawnModels(chunk);
    if (SourceUnchanged(chunkObject)) return;
    FindFaces();
    Publish(chunkObject);
    // Follows Publish, because it records the counts of the meshes just filled.
    KeepSource(chunkObject);
}

// One bit per switch, so that changing a single one makes the sources differ. A new switch that
// affects the meshes needs a bit here.
unsigned ChunkMesher::Switches() const {
    return (settings_.smoothLight ? 1u : 0u) | (settings_.voxelBorder ? 2u : 0u) | (settings_.isVoxelColoring ? 4u : 0u) |
           (settings_.isVoxelColoringEditor ? 8u : 0u);
}

bool ChunkMesher::SourceUnchanged(ChunkObject& chunkObject) const {
    // Short comparisons come first, the 2000 bytes of cells last. The sizes are read from the
    // meshes as they are now, so meshes emptied or refilled elsewhere to other counts are built
    // again. The ring is compared too, since a change next door can alter faces and light at the
    // border.
    const ChunkMeshSource& source = chunkObject.MeshSource();
    return source.valid && source.switches == Switches() && source.palette == settings_.coloring && source.sizes == SizesOf(chunkObject) &&
           source.definitions == definitions_ && source.cells == cells_;
}

void ChunkMesher::KeepSource(ChunkObject& chunkObject) const {
    ChunkMeshSource& source = chunkObject.MeshSource();
    source.valid = true;
    source.cells = cells_;
    source.switches = Switches();
    source.palette = settings_.coloring;
    source.definitions = definitions_;
    source.sizes = SizesOf(chunkObject);
}

void ChunkMesher::Gather(World& world, int wx, int wy, int wz) {
    const std::span<const uint8_t> bytes = world.WorldInBytes();
    const int sx = world.WorldVisibleSizeX();
    const int sy = world.WorldVisibleSizeY();
    const int sz = world.WorldVisibleSizeZ();
    // The padded row runs from wx - 1 to wx + 8, and both ends must lie in the world for a single
    // copy. In a world 16 wide, a chunk at wx = 8 reaches x = 16 and goes cell by cell.
    const bool xInside = wx >= 1 && wx + 8 < sx;
    constexpr uint8_t Bound = static_cast<uint8_t>(BlockType::WorldBound);

    // All rows first, so their reads from the world overlap.
    for (int pz = 0; pz < Padded; ++pz) {
        const int z = wz - 1 + pz;
        for (int py = 0; py < Padded; ++py) {
            const int y = wy - 1 + py;
            uint8_t* cells = &cells_[2 * Padded * (py + Padded * pz)];
            if (y >= 0 && y < sy && z >= 0 && z < sz) {
                if (xInside) {
                    std::memcpy(cells, bytes.data() + world.ByteIndex(wx - 1, y, z), 2 * Padded);
                    continue;
                }
                for (int px = 0; px < Padded; ++px) {
                    const int x = wx - 1 + px;
                    const bool inside = x >= 0 && x < sx;
                    const size_t index = inside ? world.ByteIndex(x, y, z) : 0;
                    cells[2 * px] = inside ? bytes[index] : Bound;
                    cells[2 * px + 1] = inside ? bytes[index + 1] : Block::MaxLight;
                }
            } else {
                for (int px = 0; px < Padded; ++px) {
                    cells[2 * px] = Bound;
                    cells[2 * px + 1] = Block::MaxLight;
                }
            }
        }
    }

    for (int row = 0; row < Padded * Padded; ++row) {
        const uint8_t* cells = &cells_[2 * Padded * row];
        unsigned solid = 0, water = 0, model = 0;
        if (UniformRow(cells)) {
            // Most rows hold one kind (air, or the ground).
            const unsigned flags = FlagsOf(cells[0]);
            constexpr unsigned All = (1u << Padded) - 1;
            solid = (flags & SolidFlag) != 0 ? All : 0;
            water = (flags & WaterFlag) != 0 ? All : 0;
            model = (flags & ModelFlag) != 0 ? All : 0;
        } else {
            for (int px = 0; px < Padded; ++px) {
                const unsigned flags = FlagsOf(cells[2 * px]);
                // The flags are moved down to bit 0 and then up to the cell's place: water at px =
                // 3 has flag 2, which becomes 1 and then 8.
                solid |= (flags & SolidFlag) << px;
                water |= ((flags & WaterFlag) >> 1) << px;
                model |= ((flags & ModelFlag) >> 2) << px;
            }
        }
        solidRows_[row] = static_cast<uint16_t>(solid);
        waterRows_[row] = static_cast<uint16_t>(water);
        modelRows_[row] = static_cast<uint16_t>(model);
    }
}

// Runs once per type and pass: the stored flags are at most 7 and so never equal NotRead. That
// gives definitions_ one entry per type, in the order SourceUnchanged compares.
uint8_t ChunkMesher::ReadFlags(uint8_t type) {
    const BlockTraits::Entry& entry = traits_.Get(static_cast<BlockType>(type));
    definitions_.push_back(entry.definition);
    const auto flags =
        static_cast<uint8_t>((entry.solid ? SolidFlag : 0) | (entry.water ? WaterFlag : 0) | (entry.hasModel ? ModelFlag : 0));
    flags_[type] = flags;
    return flags;
}

void ChunkMesher::SpawnModels(Chunk& chunk) {
    uint16_t any = 0;
    for (int z = 1; z <= 8; ++z) {
        for (int y = 1; y <= 8; ++y) any |= modelRows_[y + Padded * z];
    }
    // Bits 0 and 9 are ring cells outside this chunk; unmasked, they would start the walk below
    // for nothing.
    if ((any & ChunkBits) == 0) return;
    for (int x = 1; x <= 8; ++x) {
        for (int y = 1; y <= 8; ++y) {
            for (int z = 1; z <= 8; ++z) {
                if ((modelRows_[y + Padded * z] >> x) & 1u) chunk(x - 1, y - 1, z - 1).Spawn3DModelIfNeeded();
            }
        }
    }
}

void ChunkMesher::FindFaces() {
    uint16_t any = 0;
    for (int z = 1; z <= 8; ++z) {
        for (int y = 1; y <= 8; ++y) {
            const int row = y + Padded * z;
            const uint16_t solid = solidRows_[row];
            const uint16_t water = waterRows_[row];
            const auto filled = static_cast<uint16_t>((solid | water) & ChunkBits);
            const auto visible = [&](uint16_t neighbourSolid, uint16_t neighbourWater) {
                // A solid neighbour hides the face, and water hides water. A solid block beside
                // water keeps its face. Ring cells can hide faces but get none, as filled leaves
                // them out.
                return static_cast<uint16_t>(filled & ~neighbourSolid & ~(water & neighbourWater));
            };
            faceRows_[0][row] = visible(solidRows_[row + 1], waterRows_[row + 1]);
            faceRows_[1][row] = visible(solidRows_[row + Padded], waterRows_[row + Padded]);
            // The x neighbours share the row, so shifting right brings the bit of x + 1 to x, and
            // shifting left that of x - 1. With solid cells at 3 and 4, solid >> 1 has bits 2 and
            // 3, and cell 3 loses this face.
            faceRows_[2][row] = visible(static_cast<uint16_t>(solid >> 1), static_cast<uint16_t>(water >> 1));
            faceRows_[3][row] = visible(solidRows_[row - Padded], waterRows_[row - Padded]);
            faceRows_[4][row] = visible(static_cast<uint16_t>(solid << 1), static_cast<uint16_t>(water << 1));
            faceRows_[5][row] = visible(solidRows_[row - 1], waterRows_[row - 1]);
            const auto faces = static_cast<uint16_t>(faceRows_[0][row] | faceRows_[1][row] | faceRows_[2][row] | faceRows_[3][row] |
                                                     faceRows_[4][row] | faceRows_[5][row]);
            anyFaceRows_[row] = faces;
            any |= faces;
        }
    }
    // Blocks in x, y, z order; each block's faces in build order.
    while (any != 0) {
        // Takes the lowest x and then clears it, so layers without a visible face are skipped:
        // 0b10100 gives 2, then 4.
        const int x = std::countr_zero(any);
        any &= static_cast<uint16_t>(any - 1);
        for (int y = 1; y <= 8; ++y) {
            for (int z = 1; z <= 8; ++z) {
                const int row = y + Padded * z;
                if (((anyFaceRows_[row] >> x) & 1u) == 0) continue;
                unsigned faces = 0;
                for (int face = 0; face < 6; ++face) faces |= ((faceRows_[face][row] >> x) & 1u) << face;
                EmitBlock(x, row, faces);
            }
        }
    }
}

glm::vec3 ChunkMesher::PaletteColor(BlockType type) const {
    // Both ranges map to 1..16: types 128 and 144 give 1, 143 and 159 give 16. Type 160 gives 17
    // and fails the range test.
    const int value = static_cast<int>(type);
    // Numbered blocks show their target colour in the editor; 144..159 their painted colour.
    const int number = value <= Block::NumberedBlocksEnd ? value - (Block::NumberedBlocksStart - 1) : value - (Block::ColorBlocksStart - 1);
    if (number < 1 || number > 16 || settings_.coloring == nullptr) return glm::vec3(1.0f);  // type 160: white
    const platform::Color color = settings_.coloring->GetColor(number);                      // white when the palette lacks it
    return {color.r, color.g, color.b};
}

// Filled when the first visible block of a type is met, then reused for the pass. The reference
// points into a fixed array, so later calls do not move it.
const ChunkMesher::Look& ChunkMesher::LookOf(BlockType type) {
    const auto value = static_cast<uint8_t>(type);
    Look& look = looks_[value];
    if (lookRead_[value]) return look;
    lookRead_[value] = true;
    const BlockBase& definition = *traits_.Get(type).definition;
    for (Tile tile : {Tile::Top, Tile::Bottom, Tile::Side, Tile::Other}) {
        const glm::vec2 corner = TileOf(definition, tile);
        // Keeps the coordinates 0.001 inside a span of 0.125: a corner at 0.25 gives 0.251 to
        // 0.374. The four pairs follow v1..v4.
        const float u0 = corner.x + 0.001f;
        const float u1 = corner.x + 0.124f;
        const float v0 = corner.y + 0.001f;
        const float v1 = corner.y + 0.124f;
        look.tileUvs[static_cast<int>(tile)] = {{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
    }
    // The number is also the position in ChunkObject's material set. Outside the editor a numbered
    // block, 128..143, goes to sub-mesh 2 but stays untinted.
    look.subMesh = type == BlockType::Water ? 1 : settings_.IsColoringBlock(type) ? 2 : 0;
    look.smooth = settings_.UseSmoothLight(type);
    look.tinted = settings_.IsColoringColorBlock(type);
    look.tint = look.tinted ? PaletteColor(type) : glm::vec3(1.0f);
    return look;
}

void ChunkMesher::EmitBlock(int x, int row, unsigned faces) {
    const int cell = x + Padded * row;
    const Look& look = LookOf(TypeAt(cell));
    // Removes the ring's offset of 1 to get chunk-local coordinates: row 34 is y = 4 and z = 3,
    // which gives 3 and 2.
    const glm::vec3 position(static_cast<float>(x - 1), static_cast<float>(row % Padded - 1), static_cast<float>(row / Padded - 1));
    for (int face = 0; face < 6; ++face) {
        if ((faces >> face) & 1u) EmitFace(face, cell, x, row, look, position);
    }
}

void ChunkMesher::EmitFace(int face, int cell, int x, int row, const Look& look, glm::vec3 position) {
    const FaceShape& shape = Faces[face];
    int light[4];
    // A corner takes its light from the four cells before the face that meet there, so adjoining
    // faces of one direction agree at shared corners. Blocks lie at 1..8, so the offsets stay
    // inside the grid.
    if (look.smooth) {
        for (int corner = 0; corner < 4; ++corner) {
            const int* cells = Corners.cells[face][corner];
            const int sum = LightAt(cell + cells[0]) + LightAt(cell + cells[1]) + LightAt(cell + cells[2]) + LightAt(cell + cells[3]);
            light[corner] = (sum * Reciprocal[face]) >> 16;
        }
    } else {
        const int flat = LightAt(cell + shape.neighbour);
        // LightAt raises lower values to MinLight, so this catches every cell at or below it and
        // draws the face at 200. The divisor plays no part in flat light.
        const int lit = flat == Block::MinLight ? 200 : flat;
        light[0] = light[1] = light[2] = light[3] = lit;
    }

    const size_t s = vertexCount_;
    vertexCount_ += 4;
    const std::array<glm::vec2, 4>& uvs = look.tileUvs[static_cast<int>(shape.tile)];
    // Outline flags: the front, back, left and right cells of the block's own layer are open.
    unsigned open = 15;
    // Without borders the mask stays 15, whose coordinates span 0 to 1. With them, any cell that
    // is not solid, water included, opens its side. Front and right open give 9: a and b are 0.06,
    // c and d are 1.
    if (settings_.voxelBorder) {
        open = 0;
        for (int i = 0; i < 4; ++i) {
            open |= static_cast<unsigned>(!SolidAt(x + Corners.outlineX[face][i], row + Corners.outlineRow[face][i])) << i;
        }
    }
    const std::array<glm::vec2, 4>& uvs2 = Outlines.uvs[open];
    for (int corner = 0; corner < 4; ++corner) {
        vertices_[s + corner] = position + CornerOffsets.offsets[face][corner];
        const int l = light[corner];
        if (look.tinted) {
            colors_[s + corner] = {ScaleChannel(look.tint.r, l), ScaleChannel(look.tint.g, l), ScaleChannel(look.tint.b, l), 0};
        } else {
            const auto grey = static_cast<uint8_t>(l);
            colors_[s + corner] = {grey, grey, grey, 0};
        }
        uvs_[s + corner] = uvs[corner];
        uvs2_[s + corner] = uvs2[corner];
    }

    // Indices go to the block's sub-mesh but vertices to one common list, so they count from s.
    // For s = 8 they are 8, 9, 10, 10, 11, 8.
    uint32_t* triangles = triangles_[look.subMesh].data() + indexCounts_[look.subMesh];
    indexCounts_[look.subMesh] += 6;
    const auto base = static_cast<uint32_t>(s);
    triangles[0] = base;
    triangles[1] = base + 1;
    triangles[2] = base + 2;
    triangles[3] = base + 2;
    triangles[4] = base + 3;
    triangles[5] = base;
}

void ChunkMesher::Publish(ChunkObject& chunkObject) {
    // The buffers are longer than what this pass filled, and the counts cut out the valid part.
    // With no faces the spans are empty and the meshes are still cleared, so an emptied chunk
    // loses its old shape.
    const size_t n = vertexCount_;
    const std::span<const glm::vec3> vertices(vertices_.data(), n);
    const auto triangles = [&](int subMesh) { return std::span<const uint32_t>(triangles_[subMesh].data(), indexCounts_[subMesh]); };

    platform::Mesh& mesh = chunkObject.ChunkMesh();
    mesh.MarkDynamic();
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetColors32(std::span<const platform::Color32>(colors_.data(), n));
    mesh.SetUvs(0, std::span<const glm::vec2>(uvs_.data(), n));
    mesh.SetUvs(1, std::span<const glm::vec2>(uvs2_.data(), n));
    mesh.SetSubMeshCount(3);
    for (int subMesh = 0; subMesh < 3; ++subMesh) mesh.SetTriangles(triangles(subMesh), subMesh);

    // Water has no collision.
    platform::Mesh& collider = chunkObject.ChunkCollider();
    collider.MarkDynamic();
    collider.Clear();
    // Takes water's vertices too, because the other indices number into the full list; leaving out
    // index list 1 is enough.
    collider.SetVertices(vertices);
    collider.SetSubMeshCount(2);
    collider.SetTriangles(triangles(0), 0);
    collider.SetTriangles(triangles(2), 1);
    // Comes last, because it reads the collision mesh's index count.
    chunkObject.MeshesBuilt();
}

void ChunkMesher::Clean() {
    // Resetting the counts is enough, as entries beyond them are rewritten before they are read.
    vertexCount_ = 0;
    indexCounts_.fill(0);
}

// Leaves vertices_ at size 0, which makes the next Render size all the buffers again.
void ChunkMesher::Free() {
    Clean();
    vertices_ = {};
    colors_ = {};
    uvs_ = {};
    uvs2_ = {};
    for (auto& list : triangles_) list = {};
}

}  // namespace games::voxel
