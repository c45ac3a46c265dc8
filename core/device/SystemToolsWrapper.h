#pragma once

// The storage write permission, through the permissions plug-in.
class SystemToolsWrapper {
public:
    // The plug-in's answer; a failed call counts as not granted.
    static bool CheckWritePermission();
    // Shows the system's permission dialog; the answer is read later with CheckWritePermission.
    static void RequestWritePermission();
};
