#pragma once

#include "core/wiring/CoroutineManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <functional>

namespace engine {
class Container;
} // namespace engine

// The confirmation before all progress is deleted. Accepting erases the analytics data, every save file
// and preference, then quits: the application writes nothing on the way out.
class UIResetProgressWindow : public engine::Component {
public:
    static UIResetProgressWindow* Instance() { return _instance.Get(); }

    void Construct(engine::Container& container);
    void Initialize();
    void Show();
    void Hide();
    bool shown() const;
    const engine::Button* acceptButton() const { return _acceptButton.Get(); }
    // The accept button.
    void Accept();

    void SetButtons(engine::Button* close, engine::Button* accept) {
        _closeButton = close;
        _acceptButton = accept;
    }
    void SetCanvasGroup(engine::CanvasGroup* group) { _canvasGroup = group; }
    // What ends the application after the erase (Application::Quit unless set; tests).
    void SetQuit(std::function<void()> quit) { _quit = std::move(quit); }

    static void ResetForTests() { _instance = nullptr; }

private:
    engine::Task AcceptCoroutine();

    static inline engine::Ref<UIResetProgressWindow> _instance;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::TaskHandle _accepting;
    std::function<void()> _quit;
    engine::EventSubscription _close;
    engine::EventSubscription _accept;
};
