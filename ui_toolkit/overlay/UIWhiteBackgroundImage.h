#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "ui_toolkit/tweens/IUITweener.h"

namespace engine {
class Container;
class Transform;
} // namespace engine

// A white backdrop that the picture list puts behind the tile that was chosen: it moves under the tile
// as its first child and fades in with its own tween.
class UIWhiteBackgroundImage : public engine::Component {
public:
    void Construct(engine::Container& container);

    void Activate(engine::Transform* target);
    void Deactivate();
    // Back to the scene's root, as its first object.
    void Reset();

    void SetImage(engine::Image* image) { _image = image; }
    void SetBackgroundTweener(IUITweener* tweener) { _backgroundTweener = tweener; }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<IUITweener> _backgroundTweener;
    engine::Ref<CoroutineManager> _coroutineManager;
};
