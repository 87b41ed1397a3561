/*
 * Runs painting by touch or mouse on a page shown as a texture. Update turns input into strokes
 * that write to the page; LateUpdate closes the gesture once no stroke is left, which records one
 * undo step and requests a snapshot, and then uploads the changed tiles. Setting a page replaces
 * the pixels, history and display together, and its saved picture is loaded in a later frame.
 * Strokes hold a reference to the page, so they must be gone before the page is replaced.
 */
#include "games/coloringbook/canvas/PaintingCanvas.h"

#include <cmath>

#include "games/coloringbook/canvas/AdvancedPageConfig.h"
#include "games/coloringbook/canvas/AnalyticsWrapper.h"
#include "logger/TbLogger.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/EngineServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/ApplicationFolders.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

// Awake reads this once, so it has to be set before the canvas wakes.
std::shared_ptr<PageConfigBase> PaintingCanvas::SelectedPage;
std::function<void()> PaintingCanvas::BeginLineHook;

void PaintingCanvas::Construct(logger::TbLogger& logger) { logger_ = &logger; }

void PaintingCanvas::Awake() {
    if (!SelectedPage) {
        platform::EngineLog::Error("PaintingCanvas: no page was selected; the canvas paints nothing");
        return;
    }
    SetActivePageConfig(SelectedPage);
}

void PaintingCanvas::Update() {
    if (!page_) return;
    // Loading comes before ReadInput, so strokes of this frame land on the loaded picture. The
    // comparison is >= so that a frame without an Update only delays the load.
    if (snapshotLoadFrame_ && platform::Time::FrameCount() >= *snapshotLoadFrame_) {
        snapshotLoadFrame_.reset();
        LoadSnapshot();
    }
    ReadInput();
}

void PaintingCanvas::LateUpdate() {
    // Waits for the last stroke to end: lines drawn by two fingers at once become one undo step.
    if (gestureOpen_ && strokes_.empty()) FinishGesture();
    ShowPage();
}

void PaintingCanvas::OnDestroy() {
    strokes_.clear();
    // Finishing the gesture may request a snapshot, so the wait for the writer comes after it.
    if (gestureOpen_) FinishGesture();
    snapshots_.WaitIdle();
}

void PaintingCanvas::SetActivePageConfig(std::shared_ptr<PageConfigBase> page) {
    if (!page) {
        platform::EngineLog::Error("PaintingCanvas.SetActivePageConfig: no page; the canvas keeps its page");
        return;
    }
    // GetSize needs a logger even when Construct has not supplied one.
    static const logger::TbLogger kSilent;
    const glm::vec2 size = page->GetSize(logger_ ? *logger_ : kSilent);
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    // Checked before any member changes, so a refused page leaves the current one usable.
    if (width < 1 || height < 1 || width > platform::Texture2D::kMaxSize || height > platform::Texture2D::kMaxSize) {
        platform::EngineLog::Error("PaintingCanvas.SetActivePageConfig: the page '" + page->UniqueId() + "' has the size " +
                                   std::to_string(width) + "x" + std::to_string(height) + "; the canvas keeps its page");
        return;
    }
    snapshots_.WaitIdle();
    // These strokes refer to the page that emplace destroys below.
    strokes_.clear();
    gestureOpen_ = false;
    // Undo steps name tiles by index, which would be wrong or out of range on a page of another
    // size.
    history_.Clear();

    // Only an AdvancedPageConfig brings an outline and regions; other pages are painted as one
    // region.
    const auto* advanced = dynamic_cast<const AdvancedPageConfig*>(page.get());
    outline_ = advanced ? advanced->OutlineTexture() : nullptr;
    const platform::Texture2D* regions = advanced ? advanced->RegionTexture().get() : nullptr;
    page_.emplace(width, height, page->StartImageTexture().get(), regions);
    // Moved only now, because the lines above still read from page.
    pageConfig_ = std::move(page);

    display_ = std::make_shared<platform::Texture2D>("PaintingCanvas " + pageConfig_->UniqueId(), width, height);
    if (platform::RawImage* image = pageImage.Get()) image->texture = display_;
    if (platform::RawImage* image = outlineImage.Get()) {
        image->texture = std::const_pointer_cast<platform::Texture2D>(outline_);
        // Without an outline the image is switched off, as it has no texture to show.
        image->SetEnabled(outline_ != nullptr);
    }
    snapshotLoadFrame_ = platform::Time::FrameCount() + 1;
}

void PaintingCanvas::Undo() {
    if (!page_) return;
    // Sent on every call with a page, even when the history has no step to undo.
    AnalyticsWrapper::CustomEvent("undo", {{"page", pageConfig_->UniqueId()}});
    if (const UndoStep* step = history_.Undo()) {
        page_->Apply(*step, true);
        // The saved picture has to follow the undo, or the next load would bring back the undone
        // paint.
        RequestSnapshot();
    }
}

void PaintingCanvas::Redo() {
    if (!page_) return;
    AnalyticsWrapper::CustomEvent("redo", {{"page", pageConfig_->UniqueId()}});
    if (const UndoStep* step = history_.Redo()) {
        page_->Apply(*step, false);
        RequestSnapshot();
    }
}

// Returns true for points beside the page as well; the range check is left to BeginStroke, so a
// running line may leave the page and come back.
bool PaintingCanvas::ScreenToPage(glm::vec2 screenPoint, glm::vec2& pagePoint) const {
    const platform::RawImage* image = pageImage.Get();
    if (!page_ || !image) return false;
    const platform::RectTransform& rect = image->GetRectTransform();
    glm::vec2 local;
    if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, nullptr, local)) return false;
    const platform::Rect area = rect.GetRect();
    // An image without area would cause a division by zero below.
    if (area.width <= 0.0f || area.height <= 0.0f) return false;
    // Scales from the image's rectangle to page pixels: 100 units from the left of a 400-unit
    // image is x 250 on a page 1000 wide.
    pagePoint = (local - area.Min()) / area.Size() * glm::vec2(page_->Width(), page_->Height());
    return true;
}

void PaintingCanvas::LoadSnapshot() {
    // A snapshot still being written is the one to read.
    snapshots_.WaitIdle();
    const std::filesystem::path file = PageSnapshot::JpegPathOf(PersistentData(), pageConfig_->UniqueId());
    const std::optional<std::string> bytes = platform::ReadWholeFile(file);
    if (!bytes) {
        page_->Clear();
        return;
    }
    const std::shared_ptr<platform::Texture2D> picture = platform::Texture2D::Decode(*bytes, file.filename().string());
    if (!picture) {
        platform::EngineLog::Warning("PaintingCanvas: the snapshot '" + file.string() + "' is not a picture; the page starts clean");
        page_->Clear();
        return;
    }
    // Replaces the pixels without BeginWrite, so the loaded picture is not a step that can be
    // undone.
    page_->Load(*picture);
}

void PaintingCanvas::ReadInput() {
    const int touches = platform::Input::TouchCount();
    for (int i = 0; i < touches; ++i) {
        const platform::Touch touch = platform::Input::GetTouch(i);
        switch (touch.phase) {
            case platform::TouchPhase::Began:
                BeginStroke(touch.fingerId, touch.position);
                break;
            case platform::TouchPhase::Moved:
            case platform::TouchPhase::Stationary:
                ContinueStroke(touch.fingerId, touch.position);
                break;
            case platform::TouchPhase::Ended:
            case platform::TouchPhase::Canceled:
                // The lift position is painted to before the stroke goes, or the last piece of the
                // line would be missing.
                ContinueStroke(touch.fingerId, touch.position);
                EndStroke(touch.fingerId);
                break;
        }
    }
    if (touches > 0) return;  // a touch may also stand in for the mouse
    const glm::vec2 mouse = platform::Input::MousePosition();
    if (platform::Input::GetMouseButtonDown(0)) BeginStroke(kMouseFinger, mouse);
    // In the frame of the press this passes the point BeginStroke just used; a path of length zero
    // adds no dab.
    if (platform::Input::GetMouseButton(0)) ContinueStroke(kMouseFinger, mouse);
    if (platform::Input::GetMouseButtonUp(0)) {
        ContinueStroke(kMouseFinger, mouse);
        EndStroke(kMouseFinger);
    }
}

void PaintingCanvas::BeginStroke(int finger, glm::vec2 screenPoint) {
    glm::vec2 point;
    if (!ScreenToPage(screenPoint, point)) return;
    // The upper bounds are excluded: on a page 800 wide, x may run from 0 to just under 800.
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(page_->Width()) || point.y >= static_cast<float>(page_->Height()))
        return;
    // Called before the line settings are read, so a change the hook makes to them counts for this
    // stroke.
    if (BeginLineHook) BeginLineHook();
    const LineSettings* settings = lineSettings.Get();
    if (!settings || !settings->Brush) {
        platform::EngineLog::Warning("PaintingCanvas: no line settings or no brush; the stroke is not painted");
        return;
    }
    // try_emplace would keep an old stroke still stored under this finger, so that one is removed
    // first.
    strokes_.erase(finger);
    strokes_.try_emplace(finger, *page_, settings->Brush, settings->Color, settings->Texture, point);
    AnalyticsWrapper::CustomEvent("stroke_begin", {{"page", pageConfig_->UniqueId()}, {"brush", settings->Brush->Name()}});
    // Set even if the stroke changes no pixel; FinishGesture then gets an empty step and drops it.
    gestureOpen_ = true;
}

void PaintingCanvas::ContinueStroke(int finger, glm::vec2 screenPoint) {
    const auto stroke = strokes_.find(finger);
    glm::vec2 point;
    if (stroke == strokes_.end() || !ScreenToPage(screenPoint, point)) return;
    stroke->second.LineTo(point);
}

void PaintingCanvas::EndStroke(int finger) {
    // The erase count limits the event to fingers that had a stroke, not those that began beside
    // the page.
    if (strokes_.erase(finger) > 0) AnalyticsWrapper::CustomEvent("stroke_end", {{"page", pageConfig_->UniqueId()}});
}

void PaintingCanvas::FinishGesture() {
    gestureOpen_ = false;
    UndoStep step = page_->EndGesture();
    // Nothing was painted, so neither the history nor the saved picture needs to change.
    if (step.tiles.empty()) return;
    history_.Record(std::move(step));
    RequestSnapshot();
}

void PaintingCanvas::RequestSnapshot() {
    const std::filesystem::path folder = PersistentData();
    // Passes tile pointers instead of flattened pixels; later strokes copy a tile that is still
    // shared, so the snapshot shows the page as it is now.
    snapshots_.Write({page_->Layer().Tiles(), page_->Width(), page_->Height(), outline_,
                      PageSnapshot::JpegPathOf(folder, pageConfig_->UniqueId()),
                      PageSnapshot::ThumbnailPathOf(folder, pageConfig_->UniqueId())});
}

void PaintingCanvas::ShowPage() {
    // Checked before TakeDirtyTiles, which empties the list; taking it without a display would
    // lose those changes.
    if (!page_ || !display_) return;
    const std::vector<int> dirty = page_->TakeDirtyTiles();
    if (dirty.empty()) return;
    page_->Layer().UploadTiles(*display_, dirty);
}

std::filesystem::path PaintingCanvas::PersistentData() const { return platform::EngineServices::Current().Folders().PersistentDataPath(); }

}  // namespace games::coloringbook
