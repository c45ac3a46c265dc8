#pragma once

#include "colouring/tutorial/ITutorialMenu.h"
#include "colouring/tutorial/ITutorialSpots.h"
#include "core/enums/GameEnums.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/di/IInitializable.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/widgets/SetCanvasBounds.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
}

// The tutorial's overlay: text pages that say what to do next, a finger that shows it, and the back
// button that leaves the tutorial picture. The gate moves it on with NextAction; outside the tutorial
// the overlay switches itself off.
class UITutorialMenu : public engine::Component, public engine::IInitializable, public ITutorialMenu {
public:
    // One way of showing the tutorial: its text pages, its finger animation and the objects shown
    // while it runs.
    struct TutorialVariant {
        engine::Ref<engine::ScrollSnap> _textScrollSnap;
        std::shared_ptr<const engine::AnimatorController> _animatorController;
        std::vector<engine::Ref<engine::GameObject>> _advancedItems;
        // The page shown: the snapper's own page lags while it glides.
        int _page = 0;

        // Next page; on the last page `callback(true)` runs and the advanced items hide.
        void NextAction(const std::function<void(bool)>& callback);
        // Gives `animator` this variant's finger animation and shows the text pages and the items.
        void SetAnimatorController(engine::Animator* animator);
    };

    // The way out of the screen (IViewerLeave) and the places the finger points at (ITutorialSpots),
    // both optional.
    void Construct(engine::Container& container);
    void Initialize() override;
    void NextAction(int step) override;

    // Configuration (set before the object wakes).
    void SetBackButton(engine::Button* button) { _backButton = button; }
    void SetFingersAnimator(engine::Animator* animator) { _fingersAnimator = animator; }
    void SetVariants(TutorialVariant a, TutorialVariant b, TutorialVariant d) {
        _tutorialA = std::move(a);
        _tutorialB = std::move(b);
        _tutorialD = std::move(d);
    }
    void SetTriggerName(std::string name) { _triggerName = std::move(name); }
    void SetCanvasBounds(::SetCanvasBounds* bounds) { _canvasBounds = bounds; }
    // The finger's holder, moved onto each step's place, and the action each step count points at.
    void SetFingerPlace(engine::RectTransform* place, std::vector<GameEnums::TutorialAction> stepActions) {
        _fingerPlace = place;
        _stepActions = std::move(stepActions);
    }

    engine::Button* backButton() const { return _backButton.Get(); }
    engine::Animator* fingersAnimator() const { return _fingersAnimator.Get(); }
    const TutorialVariant& tutorialA() const { return _tutorialA; }

protected:
    void Awake() override;

private:
    void PlaceFinger(int step);

    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Animator> _fingersAnimator;
    TutorialVariant _tutorialD;
    TutorialVariant _tutorialA;
    TutorialVariant _tutorialB;
    std::string _triggerName = "Step";
    engine::Ref<::SetCanvasBounds> _canvasBounds;
    engine::Ref<engine::RectTransform> _fingerPlace;
    std::vector<GameEnums::TutorialAction> _stepActions;
    IViewerLeave* _viewerMenu = nullptr;
    ITutorialSpots* _spots = nullptr;
    std::vector<std::function<void(const std::function<void(bool)>&)>> _nextAction;
    engine::EventSubscription _backClick;
};
