#pragma once

#include <string>

// The --picture option: once the start-up has opened its first scene (the picture list, or the
// tutorial picture), opens the asked picture with SceneLoader::LoadViewer instead, continuing its saved
// progress as the gallery's "continue" would. Back from it leads to the picture list.
class StartupPicture {
public:
    // Arms the redirect for `key`, to fire after the first scene other than `startScene` has opened.
    // An empty key disarms it.
    static void Request(const std::string& key, const std::string& startScene);
    // Armed and not yet fired.
    static bool pending();
    static void Reset();
};
