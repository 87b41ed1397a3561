#include "platform/software/FragmentStage.h"

#include <algorithm>

#include "platform/rendering/shading/ColorBytes.h"
#include "platform/rendering/shading/VectorLevel.h"

namespace platform::software {
namespace {

constexpr int kMax = FragmentSpan::kMaxPixels;

// The kernels run once or more per span: always inlined into the entry built for each vector level.
#define KERNEL_INLINE [[gnu::always_inline]] inline

// Pixel i of a span in its target row; a run without gaps (the usual case) is addressed as one array,
// which lets the loops over it vectorize.
template <bool contiguous, class Byte>
KERNEL_INLINE Byte* PixelOf(const FragmentSpan& span, Byte* row, int i) {
    return row + static_cast<size_t>(contiguous ? span.x[0] + i : span.x[i]) * 4;
}

// Four channels of bytes for pixels [begin, end) of a span.
struct SpanBytes {
    int r[kMax], g[kMax], b[kMax], a[kMax];

    // The fragment colours as bytes.
    KERNEL_INLINE void FromSpan(const FragmentSpan& span, int begin, int end) {
        for (int i = begin; i < end; ++i) r[i] = ByteValue(span.r[i]);
        for (int i = begin; i < end; ++i) g[i] = ByteValue(span.g[i]);
        for (int i = begin; i < end; ++i) b[i] = ByteValue(span.b[i]);
        for (int i = begin; i < end; ++i) a[i] = ByteValue(span.a[i]);
    }

    template <bool contiguous>
    KERNEL_INLINE void Read(const FragmentSpan& span, const uint8_t* row, int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const uint8_t* pixel = PixelOf<contiguous>(span, row, i);
            r[i] = pixel[0];
            g[i] = pixel[1];
            b[i] = pixel[2];
            a[i] = pixel[3];
        }
    }

    template <bool contiguous>
    KERNEL_INLINE void Store(const FragmentSpan& span, uint8_t* row, int begin, int end) const {
        for (int i = begin; i < end; ++i) {
            uint8_t* pixel = PixelOf<contiguous>(span, row, i);
            pixel[0] = static_cast<uint8_t>(r[i]);
            pixel[1] = static_cast<uint8_t>(g[i]);
            pixel[2] = static_cast<uint8_t>(b[i]);
            pixel[3] = static_cast<uint8_t>(a[i]);
        }
    }
};

template <bool contiguous>
KERNEL_INLINE void WriteOpaque(const FragmentSpan& span, uint8_t* row, int begin, int end) {
    SpanBytes out;
    out.FromSpan(span, begin, end);
    out.Store<contiguous>(span, row, begin, end);
}

// Blends pixels [begin, end) in integers: `combine` maps the source byte, the target byte, alpha and
// 255 - alpha to a colour channel's byte; the alpha channel is a + dstA * (255 - a) / 255.
template <bool contiguous, typename Combine>
KERNEL_INLINE void WriteBlended(const FragmentSpan& span, uint8_t* row, int begin, int end, Combine combine) {
    SpanBytes source;
    source.FromSpan(span, begin, end);
    SpanBytes target;
    target.Read<contiguous>(span, row, begin, end);
    SpanBytes out;
    for (int i = begin; i < end; ++i) {
        const int a = source.a[i];
        const int keep = 255 - a;
        out.r[i] = combine(source.r[i], target.r[i], a, keep);
        out.g[i] = combine(source.g[i], target.g[i], a, keep);
        out.b[i] = combine(source.b[i], target.b[i], a, keep);
        out.a[i] = a + Div255(target.a[i] * keep);
    }
    out.Store<contiguous>(span, row, begin, end);
}

// Runs of at least this many pixels of alpha 0 or 255 skip the blend; shorter ones stay in it, so
// the blend loops keep their length.
constexpr int kMinRun = 8;

enum class Coverage { Clear, Solid, Partial };

// Blends the span, leaving out runs the blend would not change (alpha 0, when `skipClear`) and
// writing runs it would copy (alpha 255, when `copySolid`) as opaque: the bytes are the same.
template <bool contiguous, typename Combine>
KERNEL_INLINE void WriteBlendedRuns(const FragmentSpan& span, uint8_t* row, bool skipClear, bool copySolid, Combine combine) {
    Coverage coverage[kMax];
    for (int i = 0; i < span.count; ++i) {
        const int a = ByteValue(span.a[i]);
        coverage[i] = a == 0 && skipClear ? Coverage::Clear : a == 255 && copySolid ? Coverage::Solid : Coverage::Partial;
    }
    int pending = 0;  // the first pixel not written yet
    for (int i = 0; i < span.count;) {
        int next = i + 1;
        while (next < span.count && coverage[next] == coverage[i]) ++next;
        if (coverage[i] != Coverage::Partial && next - i >= kMinRun) {
            if (pending < i) WriteBlended<contiguous>(span, row, pending, i, combine);
            if (coverage[i] == Coverage::Solid) WriteOpaque<contiguous>(span, row, i, next);
            pending = next;
        }
        i = next;
    }
    if (pending < span.count) WriteBlended<contiguous>(span, row, pending, span.count, combine);
}

template <bool contiguous>
KERNEL_INLINE void WriteColors(BlendMode blend, const FragmentSpan& span, uint8_t* row) {
    switch (blend) {
        case BlendMode::Opaque:
            WriteOpaque<contiguous>(span, row, 0, span.count);
            break;
        case BlendMode::Alpha:
            WriteBlendedRuns<contiguous>(span, row, true, true,
                                         [](int src, int dst, int a, int keep) { return Div255(src * a + dst * keep); });
            break;
        case BlendMode::Additive:
            WriteBlendedRuns<contiguous>(span, row, true, false,
                                         [](int src, int dst, int a, int) { return std::min(255, dst + Div255(src * a)); });
            break;
        case BlendMode::PremultipliedAlpha:
            WriteBlendedRuns<contiguous>(span, row, false, true,
                                         [](int src, int dst, int, int keep) { return std::min(255, src + Div255(dst * keep)); });
            break;
    }
}

#undef KERNEL_INLINE

}  // namespace

void FragmentStage::Shade(FragmentSpan& span) const {
    if (spanShader != nullptr) {
        spanShader(span, uniforms);
        return;
    }
    const float centreY = static_cast<float>(span.y) + 0.5f;
    for (int i = 0; i < span.count; ++i) {
        const FragmentInput input{{span.u[i], span.v[i]},
                                  {span.r[i], span.g[i], span.b[i], span.a[i]},
                                  {static_cast<float>(span.x[i]) + 0.5f, centreY},
                                  span.depth[i]};
        const glm::vec4 out = fragment(input, uniforms);
        span.r[i] = out.r;
        span.g[i] = out.g;
        span.b[i] = out.b;
        span.a[i] = out.a;
    }
}

namespace {

[[gnu::always_inline]] inline void WriteSpan(const FragmentStage& stage, const FragmentSpan& span) {
    if (span.count <= 0) return;
    uint8_t* row = stage.color + static_cast<size_t>(span.y) * static_cast<size_t>(stage.width) * 4;
    // Columns only grow along a span, so equal ends mean no gaps.
    if (span.x[span.count - 1] - span.x[0] == span.count - 1) {
        WriteColors<true>(stage.blend, span, row);
    } else {
        WriteColors<false>(stage.blend, span, row);
    }
    if (!stage.depthWrite) return;
    float* depthRow = stage.depth + static_cast<size_t>(span.y) * static_cast<size_t>(stage.width);
    for (int i = 0; i < span.count; ++i) depthRow[span.x[i]] = span.depth[i];
}

[[gnu::target("avx2")]] void WriteSpanAvx2(const FragmentStage& stage, const FragmentSpan& span) { WriteSpan(stage, span); }

void WriteSpanBaseline(const FragmentStage& stage, const FragmentSpan& span) { WriteSpan(stage, span); }

}  // namespace

void FragmentStage::Write(const FragmentSpan& span) const {
    if (UseAvx2()) {
        WriteSpanAvx2(*this, span);
    } else {
        WriteSpanBaseline(*this, span);
    }
}

}  // namespace platform::software
