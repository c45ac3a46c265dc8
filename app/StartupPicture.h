#pragma once

#include "core/enums/GameEnums.h"

#include <string>

// The --picture option: once the start-up has opened its first scene (the picture list, or the
// tutorial picture), opens the asked picture with SceneLoader::LoadViewer instead: a started picture
// continues its saved progress as the gallery's "continue" would, a finished one opens as the gallery
// opens it (the result menu over it). Back from it leads to the picture list.
class StartupPicture {
public:
    // Arms the redirect for `key`, to fire after the first scene other than `startScene` has opened.
    // An empty key disarms it.
    static void Request(const std::string& key, const std::string& startScene);
    // Armed and not yet fired.
    static bool pending();
    static void Reset();
    // The opening mode for `key` by its progress-index entry: Continue for a started picture; Coloring
    // for a finished one (continuing it would fill its last areas again and rerun its completion) and
    // for a new one.
    static GameEnums::ImageColoringMode ColoringModeFor(const std::string& key);
};
