#pragma once

// The result menu as the scene loader sees it: opening the colouring screen from a tile closes the menu
// open over the list first. The menu lives in a higher layer and is bound under this interface by the
// scene that has one.
class ISceneLoaderSharingMenu {
public:
    virtual ~ISceneLoaderSharingMenu() = default;

    virtual void Close(bool force) = 0;
};
