#include "colouring/tutorial/UITutorialMenu.h"

#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/di/Container.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/widgets/SetCanvasBounds.h"

#include <algorithm>

void UITutorialMenu::TutorialVariant::NextAction(const std::function<void(bool)>& callback) {
    engine::ScrollSnap* snap = _textScrollSnap.Get();
    if (!snap) {
        return;
    }
    const int last = std::max(snap->pageCount() - 1, 0);
    if (_page < last) {
        snap->GoToScreen(++_page);
    }
    const int page = _page;
    if (page >= last) {
        if (callback) {
            callback(true);
        }
        for (const engine::Ref<engine::GameObject>& item : _advancedItems) {
            if (engine::GameObject* object = item.Get()) {
                object->SetActive(false);
            }
        }
    }
}

void UITutorialMenu::TutorialVariant::SetAnimatorController(engine::Animator* animator) {
    if (animator) {
        animator->SetController(_animatorController);
    }
    if (engine::ScrollSnap* snap = _textScrollSnap.Get()) {
        if (engine::Transform* parent = snap->GetTransform()->parent()) {
            parent->GetGameObject()->SetActive(true);
        }
    }
    for (const engine::Ref<engine::GameObject>& item : _advancedItems) {
        if (engine::GameObject* object = item.Get()) {
            object->SetActive(true);
        }
    }
}

void UITutorialMenu::Construct(engine::Container& container) {
    _viewerMenu = container.TryResolve<IViewerLeave>();
}

void UITutorialMenu::Awake() {
    if (engine::Button* button = _backButton.Get()) {
        _backClick = button->onClick().Subscribe(this, [this] {
            if (_viewerMenu) {
                _viewerMenu->SaveBeforeBack();
            }
        });
    }
}

void UITutorialMenu::Initialize() {
    if (!TutorialManager::Activate()) {
        GetGameObject()->SetActive(false);
        return;
    }
    if (engine::Button* button = _backButton.Get()) {
        button->GetGameObject()->SetActive(true);
    }
    const std::string variant = GameConfig::GetTutorialVariant();
    TutorialVariant* chosen = variant == "1" ? &_tutorialA : variant == "2" ? &_tutorialB : &_tutorialD;
    _nextAction.clear();
    _nextAction.push_back(
        [chosen](const std::function<void(bool)>& callback) { chosen->NextAction(callback); });
    chosen->SetAnimatorController(_fingersAnimator.Get());
    if (::SetCanvasBounds* bounds = _canvasBounds.Get()) {
        bounds->Initialize();
    }
}

void UITutorialMenu::NextAction(int step) {
    if (engine::Animator* animator = _fingersAnimator.Get()) {
        animator->SetInteger(_triggerName, step);
    }
    const auto hideBack = [this](bool) {
        if (engine::Button* button = _backButton.Get()) {
            button->GetGameObject()->SetActive(false);
        }
    };
    for (const auto& next : _nextAction) {
        next(hideBack);
    }
}
