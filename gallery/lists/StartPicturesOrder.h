#pragma once

#include <string>
#include <string_view>
#include <vector>

class GameConfig;

// The promoted order of a picture list: the listed keys first, in their order, then the others as
// given.
struct StartPicturesOrder {
    // The first listed key that was not found among the remaining keys; empty when every one was.
    std::string missingKey;
    bool applied = false;
};

// Moves the keys named in `listed` (comma-separated) to the front. Strict: a listed key that is not (or
// no longer) among the remaining keys fails the whole order and leaves `keys` unchanged; tolerant:
// such keys are skipped. Blank entries are ignored.
StartPicturesOrder ApplyStartPictures(std::vector<std::string>& keys, std::string_view listed, bool strict);

// The remote start-picture list and its fallback for a list key ("food", "NewImages", "Populars",
// "fantazy", "ocean", "flowers", "animals"); both empty for any other key.
struct StartPicturesSource {
    std::string remote;
    std::string fallback;
};
StartPicturesSource StartPicturesFor(const GameConfig& config, const std::string& categoryId);

// The list's order: the remote list applied strictly; when it fails (logged as
// "[start_pictures] error in category <key> with 1st error id <id>" and reported) or is empty, the
// fallback applied tolerantly.
void OrderStartPictures(std::vector<std::string>& keys, const std::string& categoryId,
                        const GameConfig& config);
