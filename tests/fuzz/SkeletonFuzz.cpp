// Feeds arbitrary text to the skeleton reader, pictures standing in for every address but "lost".
// Bad input must end in SkeletonFormatError; a skeleton that reads must play every animation, on two
// tracks and in every skin, through short and long frames, each track staying within its animation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Texture2D.h"
#include "platform/skeletal/SkeletonFormatError.h"
#include "platform/skeletal/SkeletonPlayer.h"
#include "platform/skeletal/SkeletonReader.h"
#include "platform/util/EngineLog.h"

namespace {

class FuzzPlayer : public platform::SkeletonPlayer {
public:
    void Advance(float deltaTime) { AdvancePlayback(deltaTime); }

protected:
    std::string PlayerName() const override { return "fuzz"; }
};

void Play(const std::shared_ptr<platform::Skeleton2D>& skeleton) {
    FuzzPlayer player;
    player.skeleton = skeleton;
    const auto within = [](const platform::SkeletonTrack& track) {
        if (!(track.AnimationTime() >= 0.0f && track.AnimationTime() <= track.Clip().Duration())) __builtin_trap();
    };
    player.OnEvent().AddListener([&](const platform::SkeletonTrack& track, const platform::SkeletonEvent&) { within(track); });
    player.OnComplete().AddListener(within);
    for (const platform::SkeletonSkin& skin : skeleton->Skins()) {
        player.SetSkin(skin.name);
        for (const platform::SkeletonClip& clip : skeleton->Clips()) {
            player.SetAnimation(0, clip.Name(), true);
            player.SetAnimation(1, clip.Name(), false);
            for (const float frame : {0.0f, 1.0f / 60.0f, 0.5f, 7.0f}) {
                player.Advance(frame);
                within(*player.GetTrack(0));
                within(*player.GetTrack(1));
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto silence = platform::EngineLog::SetSink([](const platform::LogEntry&) {});
    static const auto picture = std::make_shared<platform::Texture2D>("picture", 2, 2);
    (void)silence;
    try {
        const auto skeleton =
            platform::SkeletonReader::Read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz",
                                           [](const std::string& address) { return address == "lost" ? nullptr : picture; });
        Play(skeleton);
    } catch (const platform::SkeletonFormatError&) {}
    return 0;
}
