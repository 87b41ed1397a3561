/*
 * Multiplies packed RGBA pixels in place by a tint or by a second row of pixels. Each public
 * function picks a kernel, and Dispatch runs it through the AVX2 or the baseline build of one
 * shared loop. The arithmetic is all integer, so both builds give the same bytes.
 */
#include "platform/rendering/shading/PackedColor.h"

#include "platform/rendering/shading/VectorLevel.h"

namespace platform::software {
namespace {

// Channel c of a times channel c of b, over 255 rounded, in place of channel c.
[[gnu::always_inline]] inline uint32_t ChannelProduct(uint32_t a, uint32_t b, int shift) {
    // At most 255 * 255 = 65025, inside Div255's range. For 128 times 128, 16384 becomes 64.
    const int product = static_cast<int>((a >> shift) & 0xFFu) * static_cast<int>((b >> shift) & 0xFFu);
    return static_cast<uint32_t>(Div255(product)) << shift;
}

[[gnu::always_inline]] inline uint32_t Product(uint32_t a, uint32_t b) {
    return ChannelProduct(a, b, 0) | ChannelProduct(a, b, 8) | ChannelProduct(a, b, 16) | ChannelProduct(a, b, 24);
}

// The mask keeps a's three colour bytes untouched.
[[gnu::always_inline]] inline uint32_t AlphaProduct(uint32_t a, uint32_t b) { return (a & 0x00FFFFFFu) | ChannelProduct(a, b, 24); }

enum class Kernel { Tint, Modulate, ModulateAlpha };

// Must be inlined, so that the loop is compiled for the instruction set of the function calling
// it.
template <Kernel kernel>
[[gnu::always_inline]] inline void Run(uint32_t* pixels, const uint32_t* by, uint32_t tint, int count) {
    for (int i = 0; i < count; ++i) {
        // The kernel is chosen at compile time, so Tint never reads by, which is null there.
        if constexpr (kernel == Kernel::Tint) pixels[i] = Product(pixels[i], tint);
        if constexpr (kernel == Kernel::Modulate) pixels[i] = Product(pixels[i], by[i]);
        if constexpr (kernel == Kernel::ModulateAlpha) pixels[i] = AlphaProduct(pixels[i], by[i]);
    }
}

// Faults on a processor without AVX2, so call it only behind Dispatch's check.
template <Kernel kernel>
[[gnu::target("avx2")]] void RunAvx2(uint32_t* pixels, const uint32_t* by, uint32_t tint, int count) {
    Run<kernel>(pixels, by, tint, count);
}

template <Kernel kernel>
void RunBaseline(uint32_t* pixels, const uint32_t* by, uint32_t tint, int count) {
    Run<kernel>(pixels, by, tint, count);
}

template <Kernel kernel>
void Dispatch(uint32_t* pixels, const uint32_t* by, uint32_t tint, int count) {
    if (UseAvx2()) {
        RunAvx2<kernel>(pixels, by, tint, count);
    } else {
        RunBaseline<kernel>(pixels, by, tint, count);
    }
}

}  // namespace

void TintPacked(uint32_t* pixels, int count, uint32_t tint) {
    // Times 255 over 255 gives each channel back, so white can skip the loop.
    if (tint != kPackedWhite) Dispatch<Kernel::Tint>(pixels, nullptr, tint, count);
}

void ModulatePacked(uint32_t* pixels, const uint32_t* by, int count) { Dispatch<Kernel::Modulate>(pixels, by, 0, count); }

void ModulateAlphaPacked(uint32_t* pixels, const uint32_t* by, int count) { Dispatch<Kernel::ModulateAlpha>(pixels, by, 0, count); }

}  // namespace platform::software
