/*
 * Asks the processor once whether it runs AVX2, then reuses the answer.
 */
#include "engine/render/CpuFeatures.h"

namespace engine::detail {

bool CpuHasAvx2() {
#if defined(GAME_RENDER_AVX2)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

} // namespace engine::detail
