#include "engine/scene/DrawnChanges.h"

namespace engine {

namespace {
uint64_t g_generation = 1;
uint64_t g_contentGeneration = 1;
} // namespace

std::atomic<bool>& DrawnChanges::Flag() {
    static std::atomic<bool> changed{true};
    return changed;
}

std::atomic<bool>& DrawnChanges::ContentFlag() {
    static std::atomic<bool> changed{true};
    return changed;
}

uint64_t DrawnChanges::Generation() {
    // A load first: asked many times a frame, an unchanged flag costs no locked exchange.
    if (Flag().load(std::memory_order_acquire) && Flag().exchange(false, std::memory_order_acq_rel)) {
        ++g_generation;
    }
    return g_generation;
}

uint64_t DrawnChanges::ContentGeneration() {
    if (ContentFlag().load(std::memory_order_acquire) &&
        ContentFlag().exchange(false, std::memory_order_acq_rel)) {
        ++g_contentGeneration;
    }
    return g_contentGeneration;
}

} // namespace engine
