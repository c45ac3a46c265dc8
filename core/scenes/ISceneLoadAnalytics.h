#pragma once

#include <string>

// Where the scene loader reports each scene load; the analytics hub lives in a higher layer and the
// composition root binds an implementation under this interface.
class ISceneLoadAnalytics {
public:
    virtual ~ISceneLoadAnalytics() = default;

    virtual void LogLoadScene(const std::string& sceneName) = 0;
};
