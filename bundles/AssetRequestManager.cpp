/*
 * Drives the download and read queues from the component's frame callbacks and offers text file
 * helpers beside them. Construct() has to run before Awake(), which passes the logger on to the
 * queues; Update() then gives each queue one chance per frame to start a request. The text helpers
 * bypass the queues: reading and writing block the caller, while downloading runs as a routine.
 * They report failures through the log and a return value or callback.
 */
#include "bundles/AssetRequestManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "bundles/FileHelper.h"
#include "bundles/HTTPDownloader.h"
#include "platform/core/Waits.h"
#include "platform/util/ActionExtensions.h"
#include "platform/util/EngineLog.h"

namespace bundles {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Removes one leading mark at most. The result points into the caller's text, which must outlive
// it.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// Throws std::invalid_argument at the first byte that does not belong to a well-formed UTF-8 sequence.
void CheckUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        // The smallest code point that needs this length. It exposes overlong forms: E0 80 80
        // decodes to 0, which is below 0x800, and is refused.
        uint32_t lowest = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, lowest = 0x10000;
        } else if (lead >= 0xE0) {
            length = 3, lowest = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, lowest = 0x80;
        } else if (lead >= 0x80) {
            throw std::invalid_argument(fmt::format("invalid UTF-8 byte at offset {}", i));
        }
        if (length > 1) {
            // The length test comes before the loop, so text[i + k] cannot run past the end of a
            // truncated sequence.
            if (lead >= 0xF5 || i + length > text.size())
                throw std::invalid_argument(fmt::format("invalid UTF-8 sequence at offset {}", i));
            // Keeps the payload bits of the lead byte, then each following byte adds six. For E2
            // 82 AC the mask is 0x0F: 0x2 becomes 0x82 and then 0x20AC, the euro sign.
            uint32_t code = lead & (0xFF >> (length + 1));
            for (size_t k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80) throw std::invalid_argument(fmt::format("invalid UTF-8 sequence at offset {}", i));
                code = (code << 6) | (next & 0x3F);
            }
            // Besides overlong forms, this refuses surrogates (0xD800 to 0xDFFF) and values past
            // the Unicode range, such as F4 90 80 80, which decodes to 0x110000.
            if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
                throw std::invalid_argument(fmt::format("invalid UTF-8 sequence at offset {}", i));
            }
        }
        i += length;
    }
}

// Reports whatever errno holds now, so call it directly after the failed operation, before another
// call can overwrite the value.
[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

}  // namespace

void AssetRequestManager::Construct(logger::TbLogger& logger) { this->logger = &logger; }

void AssetRequestManager::Awake() {
    MonoSingleton::Awake();
    for (AssetQueue* queue : {&_downloadContentQueue, &_downloadQueue, &_readQueue}) queue->Setup(*this, Logger());
}

void AssetRequestManager::Update() {
    _downloadContentQueue.Update();
    _downloadQueue.Update();
    _readQueue.Update();
}

const logger::TbLogger& AssetRequestManager::Logger() const {
    if (logger) return *logger;
    // Static because the queues keep the address of the logger they are given in Awake(); a local
    // object would leave them with a dangling pointer.
    static const logger::TbLogger silent;
    platform::EngineLog::Error(Tag() + "No logger was injected: Construct must run before Awake");
    return silent;
}

void AssetRequestManager::WaitFor(float seconds, std::function<void()> onComplete) {
    StartCoroutine(WaitRoutine(seconds, std::move(onComplete)));
}

// The callback is taken by value so that the coroutine frame owns it during the wait, after
// WaitFor() has returned.
platform::Routine AssetRequestManager::WaitRoutine(float seconds, std::function<void()> onComplete) {
    co_await platform::WaitForSeconds{seconds};
    platform::ActionExtensions::Fire(onComplete);
}

std::string AssetRequestManager::ReadTextFile(const std::string& localFilePath) {
    Logger().LogInfo(Tag() + "Reading local file: " + localFilePath);
    try {
        std::ifstream file(localFilePath, std::ios::binary);
        if (!file) ThrowFileError("could not open", localFilePath);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad()) ThrowFileError("could not read", localFilePath);
        // Copies the view into a new string, because bytes is destroyed on return. An empty file
        // also gives the empty text, so callers cannot tell it from a failed read by the result.
        return std::string(WithoutByteOrderMark(bytes));
    } catch (const std::exception& error) {
        Logger().LogWarning(fmt::format("{}Could not read the text file: {}\n{}", Tag(), localFilePath, error.what()));
        return {};
    }
}

bool AssetRequestManager::WriteTextFile(const std::string& localFilePath, const std::string& text) {
    Logger().LogInfo(Tag() + "Writting local file: " + localFilePath);
    // The text goes to a sibling file first and is then renamed over the target, so a write that
    // fails halfway leaves the old contents in place.
    const std::string temporaryPath = localFilePath + ".tmp";
    try {
        {
            std::ofstream file(temporaryPath, std::ios::binary | std::ios::trunc);
            if (!file) ThrowFileError("could not create", temporaryPath);
            file << kByteOrderMark << text;
            // Closing explicitly flushes the buffer while the result can still be checked; the
            // destructor would hide a late error such as a full disk. The file is also closed
            // before it is renamed.
            file.close();
            if (!file) ThrowFileError("could not write", temporaryPath);
        }
        FileHelper::RenameFile(temporaryPath, localFilePath);
        FileHelper::DoNotBackupInCloud(localFilePath);
        return true;
    } catch (const std::exception& error) {
        Logger().LogWarning(fmt::format("{}Could not write the text file: {}\n{}", Tag(), localFilePath, error.what()));
        // A failed cleanup must not escape as an exception, since callers expect false.
        try {
            FileHelper::DeleteFile(temporaryPath);
        } catch (const std::exception&) {
            // Nothing more to do: the target was left as it was.
        }
        return false;
    }
}

platform::Routine AssetRequestManager::DownloadTextFile(std::string url, std::function<void(const std::string&)> OnSuccess,
                                                        std::function<void()> OnFailure) {
    const logger::TbLogger& log = Logger();
    log.LogInfo(Tag() + "Starting download :" + url);
    // The downloader lives in the coroutine frame across the wait, and the text view taken from
    // its bytes below relies on that.
    HTTPDownloader downloader(url, log);
    co_await downloader.Download({}, 1.0f);
    if (downloader.DownloadState() == AssetRequest::State::Failed) {
        log.LogWarning(Tag() + "Download error. Could not download: " + url);
        platform::ActionExtensions::Fire(OnFailure);
        co_return;
    }
    const std::string_view text = WithoutByteOrderMark(downloader.Bytes());
    try {
        CheckUtf8(text);
    } catch (const std::exception& error) {
        log.LogWarning(fmt::format("{}Could not convert downloaded file to text: {}\n{}", Tag(), url, error.what()));
        co_return;
    }
    // Passes on a copy, so the callback may keep the text after the downloader is gone.
    platform::ActionExtensions::Fire(OnSuccess, std::string(text));
}

}  // namespace bundles
