#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace engine {

// Turns this frame's touches (or, with none, the left mouse button and the wheel) into pointer events
// on the canvases' graphics, in the UIEvents phase. A press goes to the first of the hit object and
// its ancestors that handles pointer-down (or click); moving `pixelDragThreshold` pixels from the
// press starts a drag on the first drag handler above the hit, and takes the click away from the
// press (the pressed object hears pointer-up). The current one is the last enabled.
class EventSystem : public Component {
public:
    static EventSystem* current();

    int pixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { _pixelDragThreshold = value < 0 ? 0 : value; }

    // The top raycast target under a screen point, or null.
    static GameObject* RaycastTop(Vector2 screenPoint);
    // Every raycast target under it, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

    // True while a pointer is pressed over a UI object (the game's own input ignores such touches).
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // One pass over this frame's input (the UIEvents phase calls it).
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer);
    void Hover(Pointer& pointer, GameObject* hit);
    void Cancel(Pointer& pointer);

    int _pixelDragThreshold = 10;
    std::map<int, Pointer> _pointers;
};

} // namespace engine
