#pragma once

// The tutorial's overlay as the gate drives it: shows what step `step` (completed actions so far)
// asks for.
class ITutorialMenu {
public:
    virtual ~ITutorialMenu() = default;
    virtual void NextAction(int step) = 0;
};

// The colouring screen's way out, which the overlay's back button takes.
class IViewerLeave {
public:
    virtual ~IViewerLeave() = default;
    virtual void SaveBeforeBack() = 0;
};
