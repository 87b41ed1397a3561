/*
 * Collects the analytics parameters of a finished drawing as text: the constructor writes a fixed
 * profile age, the setters assign the drawing, session and time entries, and Finish adds the
 * device's.
 */
#include "games/voxel/worlds/ColoringCompletionEvent.h"

#include "games/voxel/worlds/DeviceEventParameters.h"
#include "platform/util/StringFormat.h"

namespace games::voxel {

ColoringCompletionEvent::ColoringCompletionEvent(logger::TbLogger& logger, std::string_view name)
    : AnalyticsEvent(logger, name), name_(name) {
    MutableParameters()["profileAge"] = "unavaliable";
}

void ColoringCompletionEvent::SetLevelName(const std::string& name) { MutableParameters()["levelName"] = name; }

void ColoringCompletionEvent::SetNumberOfSessionToFinish(int count) {
    MutableParameters()["NumberOfSessionToFinish"] = std::to_string(count);
}

void ColoringCompletionEvent::SetTotalTimeToCompletion(float time) {
    // std::to_string would give "30.000000" for 30, not the short "30".
    MutableParameters()["TotalTimeToComplete"] = platform::Format("{0}", time);
}

void ColoringCompletionEvent::Finish() { AddDeviceParameters(MutableParameters()); }

}  // namespace games::voxel
