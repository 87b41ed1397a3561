#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/assets/Texture2D.h"
#include "platform/content/BundleArchive.h"
#include "platform/content/BundleCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentSystem.h"
#include "platform/util/AtomicFile.h"
#include "platform/util/Json.h"
#include "support/EngineTest.h"

namespace platform::testing {

// The engine's content system, and a catalog built up bundle by bundle.
class ContentTest : public EngineTest {
protected:
    static std::string Picture(int width = 2, int height = 2) {
        Texture2D texture("picture", width, height);
        texture.SetPixel(0, 0, {1, 0, 0, 1});
        return texture.EncodeToPNG();
    }

    std::filesystem::path StreamingAssets() { return engine().Folders().StreamingAssetsPath(); }

    // Lists a bundle of these bytes in the catalog, under the load path given.
    void AddBundle(const std::string& id, const std::string& bytes, const std::string& loadPath,
                   std::vector<std::string> dependencies = {}) {
        catalog["bundles"].push_back(
            {{"id", id}, {"loadPath", loadPath}, {"size", bytes.size()}, {"crc", Crc32(bytes)}, {"dependencies", dependencies}});
    }
    // Packs the files into "<streaming assets>/<id>.bundle" and lists it; gives the bundle's bytes.
    std::string AddLocalBundle(const std::string& id, const std::map<std::string, std::string>& files,
                               std::vector<std::string> dependencies = {}) {
        const std::string bytes = BundleArchive::Write(files);
        EXPECT_TRUE(WriteFileAtomically(StreamingAssets() / (id + ".bundle"), bytes));
        AddBundle(id, bytes, "{StreamingAssets}/" + id + ".bundle", std::move(dependencies));
        return bytes;
    }
    void AddEntry(const std::string& address, const std::string& type, const std::string& bundle, const std::string& path,
                  std::vector<std::string> labels = {}, const std::string& dataType = "") {
        Json entry = {{"address", address}, {"labels", labels}, {"type", type}, {"bundle", bundle}, {"path", path}};
        if (!dataType.empty()) entry["dataType"] = dataType;
        catalog["entries"].push_back(std::move(entry));
    }
    void ApplyCatalog() { content.SetCatalog(ContentCatalog::Parse(catalog.dump())); }

    // Steps frames until the operation is done (local content needs a frame or two).
    template <class T>
    void StepUntilDone(const AsyncOperation<T>& operation, int frames = 10) {
        for (int i = 0; i < frames && !operation.IsDone(); ++i) Step();
        ASSERT_TRUE(operation.IsDone());
    }
    // Steps frames, in real time, until an operation that waits for the network is done.
    template <class T>
    void WaitUntilDone(const AsyncOperation<T>& operation) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!operation.IsDone() && std::chrono::steady_clock::now() < deadline) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(operation.IsDone());
    }
    // The message of the operation's error; empty when it succeeded.
    template <class T>
    static std::string ErrorOf(const AsyncOperation<T>& operation) {
        try {
            operation.Result();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    }

    Json catalog = {{"id", ContentCatalog::kMainCatalogId}, {"bundles", Json::array()}, {"entries", Json::array()}};
    ContentSystem& content = engine().Content();
};

}  // namespace platform::testing
