#pragma once

#include <string>

// The --menu option: once the start-up has opened its first scene, opens the named menu's own screen
// (the settings preview) in its place.
class StartupMenu {
public:
    // Arms the redirect for `menu` ("settings"), to fire after the first scene other than `startScene`
    // has opened. An empty name disarms it.
    static void Request(const std::string& menu, const std::string& startScene);
    static void Reset();
};
