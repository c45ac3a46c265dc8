#pragma once

#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "gallery/lists/UIImageList.h"

namespace engine {
class Button;
}

// A horizontal picture row with a see-all button that opens the list screen in the row's mode.
class UIPreviewImagesList : public UIImageList {
public:
    virtual void OnSeeAllClick();

    void SetSeeAllButton(engine::Button* button) { _seeAllButton = button; }
    engine::Button* seeAllButton() const { return _seeAllButton.Get(); }

protected:
    void Start() override;

    engine::Ref<engine::Button> _seeAllButton;

private:
    engine::EventSubscription _seeAllSubscription;
};
