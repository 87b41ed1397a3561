/*
 * Runs a level as a two-state machine. SetupLevel fills the grid from the tagged tiles and must
 * run before UpdateLevel, which turns pointer events into a tile's rotation and then waits in
 * ROTATE until no tile is turning. FinishMove then clears the old links, walks the pipes again
 * from the start and tests the goals. The nodes hold the truth about what is joined, and the tiles
 * only show it. Once the level is solved the tiles see LevelCompleted and fly off by themselves.
 */
#include "games/pipoloop/board/PipoloopGameLogic.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/pipoloop/board/Board.h"
#include "games/pipoloop/board/Tile.h"
#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/scenedata/TBTag.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/rendering/Camera.h"
#include "platform/ui/Text.h"
#include "platform/util/EngineLog.h"

namespace games::pipoloop {

using PipeDirections::kNotEntered;
using PipeDirections::Opposite;

namespace {

// The map size's side truncated to whole cells; 0 for one that is not a usable number.
int GridSide(float side) { return std::isfinite(side) && side >= 1.0f && side <= NodeGraph::kMaxSide ? static_cast<int>(side) : 0; }

}  // namespace

void PipoloopGameLogic::Construct(gamesframework::AudioManager& audioManager, gamesframework::IBackButtonPresenter& backButtonPresenter,
                                  PipoloopManager& gameManager, LevelCompleteDialog& levelCompleteDialog) {
    audioManager_ = &audioManager;
    // The presenter is held by a plain pointer, unlike the other three, so it must outlive this
    // component's use of it.
    backButtonPresenter_ = &backButtonPresenter;
    gameManager_ = &gameManager;
    levelCompleteDialog_ = &levelCompleteDialog;
}

void PipoloopGameLogic::SetLevelCompleted(bool completed) {
    // Only the step from unsolved to solved runs the ending. A second call with true does nothing
    // more, while a call with false arms it again.
    const bool justSolved = completed && !levelCompleted_;
    levelCompleted_ = completed;
    if (!justSolved) return;
    if (backButtonPresenter_) backButtonPresenter_->Hide();
    if (auto* audio = audioManager_.Get()) audio->StopBackgroundMusic();
    PlaySound(kGoalSound);
    if (PipoloopManager* manager = gameManager_.Get()) manager->FinishLevel();
    Invoke(&PipoloopGameLogic::ShowLevelCompletedDialog, kDialogDelay);
}

void PipoloopGameLogic::SetupLevel() {
    levelCompleted_ = false;
    ShowLevelNumber();

    tileComponents_.clear();
    goalNodes_.clear();
    startNode_ = nullptr;
    const platform::GameObject* boardObject = platform::GameObject::Find(Board::kObjectName);
    const Board* board = boardObject ? boardObject->GetComponent<Board>() : nullptr;
    if (!board) platform::EngineLog::Warning("[PipoloopGameLogic] no object named 'Tiles' with a Board; the grid is empty");
    const glm::vec2 size = board ? board->mapSize : glm::vec2(0.0f);
    // The grid must be sized before any tile is placed, because placing checks cells against it. A
    // map size of 4.7 by 4 gives 4 columns and 4 rows; without a board both sides are 0 and every
    // tile is refused.
    graph_.Reset(GridSide(size.x), GridSide(size.y));
    if (board && graph_.CellCount() == 0) {
        platform::EngineLog::Warning("[PipoloopGameLogic] the board's size is not within 1.." + std::to_string(NodeGraph::kMaxSide) +
                                     " on each side; the grid is empty");
    }
    cellTiles_.assign(graph_.CellCount(), nullptr);
    for (platform::GameObject* tile : gamesframework::TBTag::FindGameObjectsWithTBTag(kTileTag)) PlaceTile(*tile);
    // The walk queues a node at most once, so one slot for each cell is enough.
    queue_.reserve(graph_.CellCount());

    const Node* start = startNode_.Get();
    // A false value makes UpdateLevel return at once, so a refused level takes no input.
    playable_ = start && !start->connections.empty();
    if (!start) platform::EngineLog::Error("[PipoloopGameLogic] the level has no start tile; it cannot be played");
    if (start && start->connections.empty()) {
        platform::EngineLog::Error("[PipoloopGameLogic] the start tile '" + start->GetGameObject().Name() +
                                   "' has no openings; the level cannot be played");
    }

    if (platform::GameObject* brush = platform::GameObject::Find(kBrushName)) platform::Object::Destroy(brush);
    // The pipes are not walked here: apart from the start tile, links light up only when the first
    // move ends.
    boardState_ = NO_MOVE;
}

void PipoloopGameLogic::PlaceTile(platform::GameObject& tileObject) {
    Node* node = tileObject.GetComponent<Node>();
    if (!node) return;
    // Set and Index do no bounds check, so this test has to come first. On a board 4 columns wide,
    // column 4 is already outside.
    if (!graph_.Contains(node->GetCell())) {
        platform::EngineLog::Warning("[PipoloopGameLogic] the tile '" + tileObject.Name() + "' at column " + std::to_string(node->column) +
                                     ", row " + std::to_string(node->row) + " lies outside the board; skipped");
        return;
    }
    graph_.Set(node->GetCell(), *node);
    if (Tile* tile = tileObject.GetComponent<Tile>()) {
        tileComponents_.emplace_back(tile);
        // Uses the same index as the graph, row by row: with 4 columns, column 1 of row 2 is entry
        // 2 * 4 + 1 = 9.
        cellTiles_[graph_.Index(node->GetCell())] = tile;
    }
    if (node->isStartNode) {
        startNode_ = node;
        // The start counts as joined from here on. FinishMove leaves it alone, so the walk can
        // never enter it again.
        node->connected = true;
        if (Tile* tile = TileOf(*node)) tile->SetConnected(true);
    }
    if (node->isGoalNode) goalNodes_.emplace_back(node);
}

void PipoloopGameLogic::UpdateLevel() {
    if (!playable_) return;
    // Read even while a tile turns, so the pointer keeps following its finger. Events that arrive
    // during a turn are dropped.
    const PrimaryPointer::Event event = pointer_.Read();
    if (boardState_ == ROTATE) {
        // The tiles turn in their own Update; the move is judged only after the last of them has
        // stopped.
        if (!AnyTileRotating()) FinishMove();
        return;
    }
    switch (event.change) {
        case PrimaryPointer::Change::Press:
            // A solved level takes no new press, and a release without a remembered press does
            // nothing.
            if (!levelCompleted_) targetTile_ = GetTileClicked(event.position);
            break;
        case PrimaryPointer::Change::Release: {
            platform::GameObject* pressed = targetTile_.Get();
            // Forgotten before the comparison, so one press can lead to one turn at most, even if
            // the release lands elsewhere.
            targetTile_ = nullptr;
            if (!pressed || GetTileClicked(event.position) != pressed) break;
            Tile* tile = pressed->GetComponent<Tile>();
            if (tile && !tile->Rotating() && !tile->isFixed) tile->BeginRotation();
            boardState_ = ROTATE;
            break;
        }
        case PrimaryPointer::Change::Cancel:
            targetTile_ = nullptr;
            break;
        case PrimaryPointer::Change::None:
            break;
    }
}

platform::GameObject* PipoloopGameLogic::GetTileClicked(glm::vec2 screenPoint) const {
    const platform::Camera* camera = gameplayCamera.Get();
    if (!camera) return nullptr;
    const glm::vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    // A zero direction reduces the ray to a single point. Only the one hit returned is examined,
    // so an untagged collider there gives null.
    const platform::RaycastHit2D hit = platform::Physics2D::Raycast({world.x, world.y}, {0.0f, 0.0f});
    if (!hit.collider) return nullptr;
    platform::GameObject& object = hit.collider->GetGameObject();
    const auto* tag = object.GetComponent<gamesframework::TBTag>();
    return tag && tag->Tag() == kTileTag ? &object : nullptr;
}

void PipoloopGameLogic::FinishMove() {
    targetTile_ = nullptr;
    boardState_ = NO_MOVE;
    PlaySound(kRotateSound);
    const Node* start = startNode_.Get();
    // Old links are wiped before the walk, since a turn can break them as well as make them, and
    // the walk refuses nodes still marked as joined.
    for (const platform::Ref<Node>& cell : graph_.Cells()) {
        Node* node = cell.Get();
        if (!node || node == start) continue;
        node->connected = false;
        node->parentPoint = kNotEntered;
        if (Tile* tile = TileOf(*node)) tile->SetConnected(false);
    }
    CheckPathCompleted();
    // Every goal has to be joined: with two goals and one reached the result is false. A goal
    // whose node is gone also counts as not joined.
    const bool allJoined = std::all_of(goalNodes_.begin(), goalNodes_.end(), [](const platform::Ref<Node>& goal) {
        const Node* node = goal.Get();
        return node && node->connected;
    });
    SetLevelCompleted(allJoined);
}

// Only the start's first opening leads anywhere.
void PipoloopGameLogic::CheckPathCompleted() {
    Node* start = startNode_.Get();
    if (!start || start->connections.empty()) return;
    // Turning the start tile changes this code but not its place in the list, so the same opening
    // stays the outlet.
    const int first = start->connections.front();
    Node* next = GetNextNode(*start, first);
    if (next && CheckNextNodeConnected(*next, first)) {
        // CheckNext works out the way back from this mark, so it must be set first. Left at
        // kNotEntered, Opposite(10) would give 0 and the opening to the right would be skipped.
        next->parentPoint = first;
        CheckNext(*next);
    }
}

Node* PipoloopGameLogic::GetNextNode(const Node& current, int nextPoint) const {
    const std::optional<PipeDirections::Cell> cell = PipeDirections::Neighbour(current.GetCell(), nextPoint);
    return cell ? graph_.At(*cell) : nullptr;
}

// A link needs an opening on both sides: next must open back toward where the walk came from.
bool PipoloopGameLogic::CheckNextNodeConnected(Node& next, int point) {
    // Refusing joined nodes is what ends the walk when pipes form a loop.
    if (next.connected) return false;
    // Example: a step right has code 0, so next needs code 2, an opening to the left.
    if (std::find(next.connections.begin(), next.connections.end(), Opposite(point)) == next.connections.end()) return false;
    next.connected = true;
    if (Tile* tile = TileOf(next)) tile->SetConnected(true);
    return true;
}

void PipoloopGameLogic::CheckNext(Node& n) {
    queue_.clear();
    queue_.push_back(&n);
    // The queue grows while it is read; head moves forward and nothing is removed, which gives
    // breadth-first order.
    for (size_t head = 0; head < queue_.size(); ++head) {
        Node& current = *queue_[head];
        // parentPoint is the direction of travel into the node: entered downward by code 1, its
        // way back is code 3.
        const int back = Opposite(current.parentPoint);
        for (const int32_t opening : current.connections) {
            // The node on that side is joined already, so looking at it again could add nothing.
            if (opening == back) continue;
            Node* next = GetNextNode(current, opening);
            if (next && CheckNextNodeConnected(*next, opening)) {
                next->parentPoint = opening;
                queue_.push_back(next);
            }
        }
    }
}

void PipoloopGameLogic::ShowLevelCompletedDialog() {
    if (LevelCompleteDialog* dialog = levelCompleteDialog_.Get()) dialog->ShowLevelCompletedDialog();
}

bool PipoloopGameLogic::AnyTileRotating() const {
    return std::any_of(tileComponents_.begin(), tileComponents_.end(), [](const platform::Ref<Tile>& tile) {
        const Tile* t = tile.Get();
        return t && t->Rotating();
    });
}

void PipoloopGameLogic::ShowLevelNumber() const {
    const PipoloopManager* manager = gameManager_.Get();
    platform::GameObject* label = platform::GameObject::Find(kLevelTextName);
    platform::Text* text = label ? label->GetComponent<platform::Text>() : nullptr;
    // currentLevel counts from 0, so level 0 is shown as 1.
    if (manager && text) text->SetText(std::to_string(manager->currentLevel + 1));
}

void PipoloopGameLogic::PlaySound(const char* id) const {
    if (auto* audio = audioManager_.Get()) audio->Play(id, false, 1.0f);
}

// The node's cell must lie in the grid, which holds for nodes taken from the graph.
Tile* PipoloopGameLogic::TileOf(const Node& node) const { return cellTiles_[graph_.Index(node.GetCell())].Get(); }

}  // namespace games::pipoloop
