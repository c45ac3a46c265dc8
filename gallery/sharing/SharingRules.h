#pragma once

// When the result menu asks for a rating and when it unlocks a music track.
namespace SharingRules {

// The rating dialog comes once `completed` reaches threshold + 10 x the times it was offered before.
bool ShouldAskRating(int completed, int threshold, int timesOffered);

// A track unlocks when `completed` is a whole multiple of `every`; never for 0 (and other values below
// -1), after every completion for -1.
bool ShouldUnlockMusic(int every, int completed);

} // namespace SharingRules
