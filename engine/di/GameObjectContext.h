#pragma once

#include "engine/di/ContextComponent.h"

namespace engine {

// A context carried by an object tree (the start-up context, built from a template): a child of
// its scene's context, or of the project context when the scene has none. The objects its container
// creates go under its own object. It ends before its parent does, and when its object is destroyed.
class GameObjectContext final : public ContextComponent {
protected:
    Context* ParentContext() override;
    void PlaceObjects(Container& container) override;
};

} // namespace engine
