#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

// Shows an image exactly while a toggle is on; Switch is bound to the toggle's change event.
class ImageSwitchWithToggle : public engine::Component {
public:
    void SetImage(engine::Image* image) { _image = image; }
    void SetToggle(engine::Toggle* toggle) { theToggle = toggle; }

    void Switch() {
        if (_image && theToggle) {
            _image->GetGameObject()->SetActive(theToggle->isOn());
        }
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Toggle> theToggle;
};
