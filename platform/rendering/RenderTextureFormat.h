#pragma once

namespace platform {

// The layout of a render texture's pixels. Default is the device's usual colour format (ARGB32, eight
// bits a channel); R8 keeps one 8-bit channel, read by shaders as red; RGHalf keeps two half floats.
// Whether a device draws into one: SystemInfo::SupportsRenderTextureFormat.
enum class RenderTextureFormat { Default, ARGB32, R8, RGHalf };

constexpr const char* RenderTextureFormatName(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::Default:
            return "Default";
        case RenderTextureFormat::ARGB32:
            return "ARGB32";
        case RenderTextureFormat::R8:
            return "R8";
        case RenderTextureFormat::RGHalf:
            return "RGHalf";
    }
    return "unknown";
}

}  // namespace platform
