#pragma once

#include <string>
#include <vector>

#include "gamesframework/analytics/AnalyticsEvent.h"
#include "gamesframework/analytics/AnalyticsManager.h"
#include "support/EngineTest.h"
#include "support/RecordingLogger.h"

namespace gamesframework::testing::analytics {

inline const std::string kManagerTag = "[Tobolino.Games.Analytics.AnalyticsManager] ";
inline const std::string kHookTag = "<color=#FFFF00>[NativeHookLoggerEditor] </color>";

// A session event as the games write them: a constant name, a mask, the play time started at once and
// written in milliseconds by Finish.
class SessionEvent : public AnalyticsEvent {
public:
    static constexpr const char* kName = "SessionEvent";

    SessionEvent(logger::TbLogger& logger, int flags) : AnalyticsEvent(logger, kName), flags_(flags) { _stopwatch.Start(); }

    int Flags() const override { return flags_; }
    std::string Name() const override { return kName; }
    void Finish() override {
        _stopwatch.Stop();
        MutableParameters()["playMs"] = std::to_string(_stopwatch.ElapsedMilliseconds());
    }

    void Set(const std::string& key, const std::string& value) { MutableParameters()[key] = value; }

private:
    int flags_;
};

class AnalyticsTest : public platform::testing::EngineTest {
protected:
    ~AnalyticsTest() override { engine().GetSceneManager().UnloadEverything(); }

    // A manager injected before it wakes, as a scene's container would.
    static AnalyticsManager& MakeManager(logger::TbLogger& logger, const std::string& name = "Analytics") {
        platform::GameObject& object = platform::GameObject::Create(name);
        object.SetActive(false);
        auto& manager = object.AddComponent<AnalyticsManager>();
        manager.Construct(logger);
        object.SetActive(true);
        return manager;
    }

    // The texts logged so far, each checked to be at Info; then forgotten.
    static std::vector<std::string> TakeInfoLines(platform::testing::RecordingLogger& recording) {
        std::vector<std::string> lines;
        for (const auto& entry : recording.destination->Entries()) {
            EXPECT_EQ(entry.level, logger::Level::Info) << entry.msg;
            lines.push_back(entry.msg);
        }
        recording.destination->Clear();
        return lines;
    }
    std::vector<std::string> TakeInfoLines() { return TakeInfoLines(recording); }

    platform::testing::RecordingLogger recording;
    logger::TbLogger& logger = recording.logger;
};

}  // namespace gamesframework::testing::analytics
