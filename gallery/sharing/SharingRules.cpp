/*
 * Two stateless checks on completion counts.
 */
#include "gallery/sharing/SharingRules.h"

namespace SharingRules {

bool ShouldAskRating(int completed, int threshold, int timesOffered) {
    // Widened to 64 bits so the sum cannot overflow; threshold 15 offered twice asks from 35.
    return static_cast<long long>(completed) >= static_cast<long long>(threshold) + 10LL * timesOffered;
}

bool ShouldUnlockMusic(int every, int completed) {
    if (every == -1) {
        return true;
    }
    return every > 0 && completed > 0 && completed % every == 0;
}

} // namespace SharingRules
