#pragma once

#include <cstddef>
#include <vector>

#include "games/pipoloop/board/NodeGraph.h"
#include "games/pipoloop/board/PrimaryPointer.h"
#include "games/pipoloop/flow/LevelCompleteDialog.h"
#include "games/pipoloop/flow/PipoloopManager.h"
#include "gamesframework/audio/AudioManager.h"
#include "gamesframework/shell/IBackButtonPresenter.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Camera;
class GameObject;
}  // namespace platform

namespace games::pipoloop {

class Tile;

// The rules of one level: a tap turns a tile, every move walks the pipes from the start tile
// breadth first and lights what it joins, and the level is solved when every goal is joined.
class PipoloopGameLogic : public platform::Component {
public:
    static constexpr int NO_MOVE = 0;
    static constexpr int ROTATE = 1;
    static constexpr const char* kTileTag = "Tile";
    static constexpr const char* kLevelTextName = "LevelText";
    static constexpr const char* kBrushName = "Brush";
    static constexpr const char* kRotateSound = "RotatePipe";
    static constexpr const char* kGoalSound = "Goal";
    static constexpr float kDialogDelay = 1.5f;

    // Template data.
    platform::Ref<platform::Camera> gameplayCamera;

    // A board that was never injected still plays, silently and on its own.
    void Construct(gamesframework::AudioManager& audioManager, gamesframework::IBackButtonPresenter& backButtonPresenter,
                   PipoloopManager& gameManager, LevelCompleteDialog& levelCompleteDialog);

    bool LevelCompleted() const { return levelCompleted_; }
    // True (the first time) ends the level: the back button hides, the music stops, the goal sound
    // plays, the manager unlocks what follows and the dialog shows after kDialogDelay seconds.
    void SetLevelCompleted(bool completed);

    // Reads the board: the tagged tiles into the graph of the "Tiles" board, the start and the goals.
    void SetupLevel();
    // One frame of input: a press and a release over the same tile turn it.
    void UpdateLevel();
    // The tagged tile under the screen point, or null.
    platform::GameObject* GetTileClicked(glm::vec2 screenPoint) const;
    void FinishMove();
    void CheckPathCompleted();
    // The node one step from current in that direction; null off the grid, on an empty cell or for a bad code.
    Node* GetNextNode(const Node& current, int nextPoint) const;
    // Joins next when it is not joined yet and opens back toward `point`'s origin.
    bool CheckNextNodeConnected(Node& next, int point);
    // Breadth first from n, which is already joined.
    void CheckNext(Node& n);
    void ShowLevelCompletedDialog();

    int BoardState() const { return boardState_; }
    const NodeGraph& Graph() const { return graph_; }
    Node* StartNode() const { return startNode_.Get(); }
    const std::vector<platform::Ref<Node>>& GoalNodes() const { return goalNodes_; }
    // False when the level was refused (no start tile, or a start without openings).
    bool Playable() const { return playable_; }

private:
    bool AnyTileRotating() const;
    void PlaceTile(platform::GameObject& tileObject);
    void ShowLevelNumber() const;
    void PlaySound(const char* id) const;
    Tile* TileOf(const Node& node) const;

    platform::Ref<gamesframework::AudioManager> audioManager_;
    gamesframework::IBackButtonPresenter* backButtonPresenter_ = nullptr;
    platform::Ref<PipoloopManager> gameManager_;
    platform::Ref<LevelCompleteDialog> levelCompleteDialog_;

    PrimaryPointer pointer_;
    int boardState_ = NO_MOVE;
    bool levelCompleted_ = false;
    bool playable_ = false;
    NodeGraph graph_;
    platform::Ref<Node> startNode_;
    std::vector<platform::Ref<Node>> goalNodes_;
    std::vector<platform::Ref<Tile>> tileComponents_;
    // The tile of each cell of the graph, in the graph's order: a move looks each up.
    std::vector<platform::Ref<Tile>> cellTiles_;
    platform::Ref<platform::GameObject> targetTile_;
    // The walk's first-in first-out queue: sized to the grid, so a move allocates nothing.
    std::vector<Node*> queue_;
};

}  // namespace games::pipoloop
