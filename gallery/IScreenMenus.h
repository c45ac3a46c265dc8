#pragma once

// The menus that open over the colouring screen, as the screen's back and buttons see them; the music
// and the result menus implement them and are bound under them in the colouring screen's context.

// The music menu.
class IMusicMenu {
public:
    virtual ~IMusicMenu() = default;
    virtual void Open() = 0;
    // The menu is open (it can be closed).
    virtual bool HasClose() const = 0;
    virtual void Close() = 0;
};

// The result and sharing menu.
class ISharingMenu {
public:
    virtual ~ISharingMenu() = default;
    // The menu stands on its open page.
    virtual bool IsOpenPage() const = 0;
    // Closes it; `removeBackAction` false keeps its back-key entry (the back key already took it).
    virtual void Close(bool removeBackAction) = 0;
};
