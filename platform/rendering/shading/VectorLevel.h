#pragma once

namespace platform::software {

// The instruction sets the span kernels (interpolation, sampling, blending) are built for: each is
// compiled for the baseline and for AVX2, and runs at the best level the processor has. Both give the
// same bytes (the same operations lane by lane, no contraction), so a lower level can be chosen to
// compare them. One setting for the process, like the processor it describes.
enum class VectorLevel { Baseline, Avx2 };

// The best level the processor has.
VectorLevel SupportedVectorLevel();
// The level the kernels run at.
VectorLevel ActiveVectorLevel();
// Kept within the supported level; returns the level now active.
VectorLevel SetVectorLevel(VectorLevel level);

// Whether the kernels run their AVX2 build.
inline bool UseAvx2() { return ActiveVectorLevel() == VectorLevel::Avx2; }

}  // namespace platform::software
