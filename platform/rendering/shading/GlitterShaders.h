#pragma once

#include <string_view>

#include "platform/rendering/ShaderDescription.h"

namespace platform::software {

// The two blits of the glitter post-process.
//
// "Hidden/GlitterPostprocess" draws the picture (_MainTex) into a mask, usually smaller, and writes
// in red how bright a twinkle is at each mask pixel. The mask is cut into cells of kCell x kCell
// pixels, each showing at most one twinkle at a time: a four-pointed star of arms kArm pixels long.
// A cell twinkles kRate times a second at a phase of its own; each twinkle takes a place in the cell
// and shows or not (kShare in 256 do) from a hash of the cell and the twinkle's count, and swells and
// fades over its time, reading the time from "_Time" (ShaderDraw::kTime). It shows as strongly as
// the picture under it is bright: not at all over dark parts.
//
// "Hidden/MixGlittersPostprocess" draws the picture plus the mask's red (_GlitterMaskTex, read with
// its own filter mode) tinted by _GlitterColor, warm white unless set; without a mask, the picture.
//
// Both are opaque full-target blits, made of integer hashes and float arithmetic without
// transcendental functions, so one time gives the same bytes on every machine.
class GlitterShaders {
public:
    static constexpr std::string_view kMaskTexture = "_GlitterMaskTex";
    static constexpr std::string_view kColor = "_GlitterColor";
    static constexpr int kCell = 12;
    static constexpr int kArm = 3;
    static constexpr float kRate = 0.75f;
    static constexpr unsigned kShare = 128;

    GlitterShaders() = delete;

    static ShaderDescription Mask();
    static ShaderDescription Mix();
};

}  // namespace platform::software
