// The pipe puzzle's hot path: a move, that is one tile's quarter turn and the breadth-first walk
// over the whole board from the start that follows it, with the joined tiles lit again. 10,000
// moves on boards of 16 x 16 and 64 x 64 tiles report the time per move and the heap allocations
// per move (the target is none).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FrameMeasure.h"
#include "games/pipoloop/board/Board.h"
#include "games/pipoloop/board/Node.h"
#include "games/pipoloop/board/PipoloopGameLogic.h"
#include "games/pipoloop/board/Tile.h"
#include "gamesframework/scenedata/TBTag.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/rendering/SpriteRenderer.h"
#include "platform/util/Random.h"

namespace {

using namespace platform;
using games::pipoloop::Board;
using games::pipoloop::Node;
using games::pipoloop::PipoloopGameLogic;
using games::pipoloop::Tile;

constexpr int kMoves = 10000;

// Straights, corners, tees and crosses at random turns, the start in the top-left corner, a goal in
// the opposite one; one unit per tile.
PipoloopGameLogic& BuildBoard(int side) {
    const std::array<std::vector<int32_t>, 4> shapes{{{0, 2}, {0, 1}, {0, 1, 2}, {0, 1, 2, 3}}};
    auto picture = Sprite::Create(std::make_shared<Texture2D>("tile", 4, 4));
    Random random(7);
    GameObject& tiles = GameObject::Create(Board::kObjectName);
    tiles.AddComponent<Board>().mapSize = {static_cast<float>(side), static_cast<float>(side)};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            GameObject& object = tiles.AddChild("Tile");
            object.GetTransform().SetLocalPosition({static_cast<float>(column), static_cast<float>(-row), 0.0f});
            object.AddComponent<SpriteRenderer>().sprite = picture;
            object.AddComponent<gamesframework::TBTag>().tagTB = PipoloopGameLogic::kTileTag;
            auto& node = object.AddComponent<Node>();
            node.column = column;
            node.row = row;
            node.isStartNode = row == 0 && column == 0;
            node.isGoalNode = row == side - 1 && column == side - 1;
            node.connections = node.isStartNode ? std::vector<int32_t>{0} : shapes[random.Next(static_cast<int>(shapes.size()))];
            for (int turn = random.Next(4); turn > 0; --turn) node.Rotate();
            auto& tile = object.AddComponent<Tile>();
            tile.normalSprite = picture;
            tile.highlitedSprite = picture;
        }
    }
    auto& logic = GameObject::Create("Rules").AddComponent<PipoloopGameLogic>();
    for (Tile* tile : tiles.GetComponentsInChildren<Tile>()) tile->Construct(logic);
    logic.SetupLevel();
    return logic;
}

void PipoloopMoves(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Engine engine(bench::FullHdEngineOptions());
    PipoloopGameLogic& logic = BuildBoard(side);
    Random random(11);
    std::vector<Node*> nodes;
    for (const Ref<Node>& cell : logic.Graph().Cells()) nodes.push_back(cell.Get());
    logic.FinishMove();  // the first walk sizes the queue

    long long joined = 0;
    const long long allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int move = 0; move < kMoves; ++move) {
            nodes[static_cast<size_t>(random.Next(static_cast<int>(nodes.size())))]->Rotate();
            logic.FinishMove();
            joined += logic.LevelCompleted() ? 1 : 0;
        }
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    const double moves = static_cast<double>(state.iterations()) * kMoves;
    state.counters["us_per_move"] = elapsed.count() / moves;
    state.counters["allocations_per_move"] =
        bench::AllocationsCounted() ? static_cast<double>(bench::AllocationCount() - allocationsBefore) / moves : -1.0;
    state.counters["solved_after_moves"] = static_cast<double>(joined);
    state.SetLabel("target: 0 allocations per move");
}
BENCHMARK(PipoloopMoves)->Arg(16)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
