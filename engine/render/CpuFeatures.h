#pragma once

// The render kernels' wider paths. The build targets the x86-64 baseline (SSE2); the kernels' AVX2
// functions are compiled for it alone (`target("avx2")`, without FMA, so every lane rounds as the baseline
// path does) and run only where the processor has it.
#if defined(__x86_64__) && defined(__SSE2__)
#include <immintrin.h>
#define GAME_RENDER_AVX2 1
#endif

namespace engine::detail {

// Whether this processor runs AVX2 code (asked once for the run).
bool CpuHasAvx2();

} // namespace engine::detail
