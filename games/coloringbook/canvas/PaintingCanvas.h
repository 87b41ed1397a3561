#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "games/coloringbook/canvas/LineSettings.h"
#include "games/coloringbook/canvas/PageConfigBase.h"
#include "games/coloringbook/canvas/PaintPage.h"
#include "games/coloringbook/canvas/PaintStroke.h"
#include "games/coloringbook/canvas/SnapshotWriter.h"
#include "games/coloringbook/canvas/UndoHistory.h"
#include "logger/TbLogger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class RawImage;
class Texture2D;
}  // namespace platform

namespace games::coloringbook {

// The painting canvas: shows a page's painting in `pageImage` with its outline in `outlineImage` on
// top, paints a stroke for each finger (or the mouse) that goes down on the page, from `lineSettings`
// as they are at that moment, keeps the undo history, and snapshots the page when the last finger
// lifts. One frame after a page is set it loads the page's last snapshot, or starts it clean.
class PaintingCanvas : public platform::Component {
public:
    // The page the next canvas to wake paints; set before its scene opens.
    static std::shared_ptr<PageConfigBase> SelectedPage;
    // Called, when set, right before a stroke starts from the line settings; may change them.
    static std::function<void()> BeginLineHook;

    platform::Ref<platform::RawImage> pageImage;
    platform::Ref<platform::RawImage> outlineImage;
    platform::Ref<LineSettings> lineSettings;

    void Construct(logger::TbLogger& logger);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void SetActivePageConfig(std::shared_ptr<PageConfigBase> page);
    void Undo();
    void Redo();

    const UndoHistory& History() const { return history_; }
    const PaintPage* Page() const { return page_ ? &*page_ : nullptr; }
    const std::shared_ptr<PageConfigBase>& PageConfig() const { return pageConfig_; }
    // Blocks until the snapshots asked for are written.
    void WaitForSnapshots() { snapshots_.WaitIdle(); }

    // The page pixel under a screen point; false off the page or with no page.
    bool ScreenToPage(glm::vec2 screenPoint, glm::vec2& pagePoint) const;

private:
    // A finger id for the mouse, which no touch uses.
    static constexpr int kMouseFinger = -1;

    void LoadSnapshot();
    void ReadInput();
    void BeginStroke(int finger, glm::vec2 screenPoint);
    void ContinueStroke(int finger, glm::vec2 screenPoint);
    void EndStroke(int finger);
    // The gesture's undo step and snapshot, once the last finger has lifted.
    void FinishGesture();
    void RequestSnapshot();
    void ShowPage();
    std::filesystem::path PersistentData() const;

    logger::TbLogger* logger_ = nullptr;
    std::shared_ptr<PageConfigBase> pageConfig_;
    std::shared_ptr<const platform::Texture2D> outline_;
    std::optional<PaintPage> page_;
    std::map<int, PaintStroke> strokes_;
    bool gestureOpen_ = false;
    UndoHistory history_;
    SnapshotWriter snapshots_;
    std::optional<int64_t> snapshotLoadFrame_;  // the frame that loads the page's snapshot
    std::shared_ptr<platform::Texture2D> display_;
};

}  // namespace games::coloringbook
