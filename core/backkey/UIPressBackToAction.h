#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"

namespace engine {
class Container;
}
class BackButtonManager;

// A screen component that reacts by itself to the back key and to its own button: `_countClickToAction`
// presses within `_timeout` seconds run OnClick (at the end of the window when more than one is needed).
// While the scene's BackButtonManager holds an entry the key is left to it, and a press is taken once a
// frame (BackKeyPress), so one press never runs two actions.
class UIPressBackToAction : public engine::Component {
public:
    void Construct(engine::Container& container);

    void SetButton(engine::Button* button) { _button = button; }
    void SetClickAction(bool value) { _clickAction = value; }
    void SetCountClickToAction(int count) { _countClickToAction = count; }
    void SetTimeout(float seconds) { _timeout = seconds; }
    void SetBackButtonManager(BackButtonManager* manager) { _backButtonManager = manager; }

    int currentCountClicks() const { return _currentCountClicks; }

    // One press (the key or the button).
    virtual void CkeckClick();

protected:
    void Awake() override;
    void Update() override;

    virtual engine::Task CheckClickCoroutine();
    virtual void OnClick() = 0;

private:
    engine::Ref<engine::Button> _button;
    bool _clickAction = true;
    int _countClickToAction = 1;
    float _timeout = 1.0f;
    int _currentCountClicks = 0;
    engine::TaskHandle _currentCoroutine;
    BackButtonManager* _backButtonManager = nullptr;
    engine::EventSubscription _clickSubscription;
};
