/*
 * Turns a local picture file into a texture and reports the outcome through events. Execute marks
 * the request as executing and awaits ReadRoutine, which reads and decodes the file without
 * yielding in between. The state is set before the matching outcome event fires, and OnFinished
 * comes last.
 */
#include "bundles/ReadTextureRequest.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/util/AtomicFile.h"

namespace bundles {

ReadTextureRequest::ReadTextureRequest(const logger::TbLogger& logger, std::string localPath,
                                       std::function<void(std::shared_ptr<platform::Texture2D>)> onSuccess, std::function<void()> onFailure)
    : AssetRequest(logger, std::move(localPath)) {
    OnSuccess.AddListener(std::move(onSuccess));
    OnFailure.AddListener(std::move(onFailure));
}

platform::Routine ReadTextureRequest::Execute() {
    SetCurrentState(State::Executing);
    co_await RunOnManager(ReadRoutine());
}

platform::Routine ReadTextureRequest::ReadRoutine() {
    // With the error_code overload a file system error gives false instead of an exception, so a
    // missing file and a path that cannot be examined both take this branch, which logs nothing.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(_localPath, missing)) {
        SetCurrentState(State::Failed);
        OnFailure.Invoke();
        OnFinished.Invoke(*this);
        co_return;
    }
    const auto couldNotLoad = [this](const std::string& reason) {
        logger.LogInfo(Tag + std::string("Error: Could not load ") + _localPath + ". " + reason);
        Fail();
    };
    try {
        const std::optional<std::string> bytes = platform::ReadWholeFile(_localPath);
        std::shared_ptr<platform::Texture2D> texture;
        if (!bytes) {
            couldNotLoad("The file could not be read.");
        } else if (!(texture = platform::Texture2D::Decode(*bytes, std::filesystem::path(_localPath).filename().string()))) {
            couldNotLoad("The file is not a PNG or JPEG picture.");
        } else if (texture->Height() < 2) {
            // A decoded picture less than two pixels high counts as failed, without a log line; a
            // height of 2 passes.
            Fail();
        } else {
            // Stored before the event fires, so that a listener calling Texture() already sees the
            // picture.
            texture_ = texture;
            SetCurrentState(State::Successful);
            OnSuccess.Invoke(texture);
        }
    } catch (const std::exception& error) {
        couldNotLoad(error.what());
    }
    OnFinished.Invoke(*this);
}

// Leaves OnFinished to ReadRoutine, which raises it at its end.
void ReadTextureRequest::Fail() {
    SetCurrentState(State::Failed);
    OnFailure.Invoke();
}

std::shared_ptr<platform::Texture2D> ReadTextureRequest::ConvertToTexture(std::string_view bytes) const {
    std::shared_ptr<platform::Texture2D> texture = platform::Texture2D::Decode(bytes, "texture");
    if (!texture) logger.LogWarning(fmt::format("{}Cant convert bytes to array: {}", Tag, "the bytes are not a PNG or JPEG picture"));
    return texture;
}

}  // namespace bundles
