#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Texture2D.h"
#include "platform/skeletal/SkeletonPlayer.h"
#include "platform/skeletal/SkeletonReader.h"

namespace platform::testing {

inline std::shared_ptr<Texture2D> SolidPicture(const std::string& name, Color color, int width, int height) {
    auto texture = std::make_shared<Texture2D>(name, width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, color);
    }
    return texture;
}

// A flag on a pole, one picture pixel to one unit. The pole's slot "back" shows an 8 x 8 red square
// (blue in the skin "night"); the tip's slot "front", drawn over it, a 4 x 4 green square (or blue).
// "swing" (1 s) turns the pole from 0 to 90 degrees, moves the tip up at 0.5 s (stepped), fades the
// back out and switches the front to blue at 0.5 s and to nothing at 0.75 s, with events "beat" at
// 0.25 s and 0.75 s and "mark" at 0.5 s. "nod" (0.5 s) holds the tip at 10 degrees.
inline constexpr std::string_view kFlagSkeleton = R"({
  "pixelsPerUnit": 1,
  "bones": [
    {"name": "root"},
    {"name": "pole", "parent": "root", "position": [10, 0]},
    {"name": "tip", "parent": "pole", "position": [0, 2]}
  ],
  "slots": [
    {"name": "back", "bone": "pole", "attachment": "red"},
    {"name": "front", "bone": "tip", "attachment": "green"}
  ],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "back", "name": "red", "picture": "red"},
      {"slot": "front", "name": "green", "picture": "green"},
      {"slot": "front", "name": "blue", "picture": "blue"}
    ]},
    {"name": "night", "attachments": [{"slot": "back", "name": "red", "picture": "blue"}]}
  ],
  "events": [{"name": "beat", "int": 7, "float": 0.5, "text": "drum"}, {"name": "mark"}],
  "animations": [
    {"name": "swing", "duration": 1, "timelines": [
      {"bone": "pole", "property": "angle", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
      {"bone": "tip", "property": "position", "keys": [{"time": 0, "value": [0, 2], "curve": "stepped"}, {"time": 0.5, "value": [0, 4]}]},
      {"slot": "back", "property": "tint", "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 1, 1, 0]}]},
      {"slot": "front", "property": "attachment", "keys": [{"time": 0, "value": "green"}, {"time": 0.5, "value": "blue"},
                                                            {"time": 0.75, "value": null}]}
    ], "events": [{"time": 0.25, "name": "beat"}, {"time": 0.5, "name": "mark", "int": 2}, {"time": 0.75, "name": "beat", "text": "cymbal"}]},
    {"name": "nod", "duration": 0.5, "timelines": [{"bone": "tip", "property": "angle", "keys": [{"time": 0, "value": 10}]}]}
  ]
})";

inline const Color kRedPicture{1.0f, 0.0f, 0.0f, 1.0f};
inline const Color kGreenPicture{0.0f, 1.0f, 0.0f, 1.0f};
inline const Color kBluePicture{0.0f, 0.0f, 1.0f, 1.0f};

inline std::shared_ptr<Skeleton2D> FlagSkeleton() {
    const std::map<std::string, std::shared_ptr<Texture2D>> pictures = {
        {"red", SolidPicture("red", kRedPicture, 8, 8)},
        {"green", SolidPicture("green", kGreenPicture, 4, 4)},
        {"blue", SolidPicture("blue", kBluePicture, 4, 4)},
    };
    return SkeletonReader::Read(kFlagSkeleton, "Flag", [&](const std::string& name) { return pictures.at(name); });
}

// A player outside any engine, advanced by hand, that records what its handlers hear.
class RecordingPlayer : public SkeletonPlayer {
public:
    explicit RecordingPlayer(std::shared_ptr<Skeleton2D> played) {
        skeleton = std::move(played);
        OnEvent().AddListener([this](const SkeletonTrack& track, const SkeletonEvent& event) {
            heard += event.name + "(" + std::to_string(event.intValue) + "," + event.text + ")@" + std::to_string(track.TrackIndex()) + " ";
        });
        OnComplete().AddListener([this](const SkeletonTrack& track) { heard += "complete:" + track.AnimationName() + " "; });
    }
    void Advance(float deltaTime) { AdvancePlayback(deltaTime); }
    // What the handlers heard since the last call.
    std::string Heard() { return std::exchange(heard, ""); }

    std::string heard;

protected:
    std::string PlayerName() const override { return "the test player"; }
};

}  // namespace platform::testing
