/*
 * Runs the tutorial overlay: Initialize picks one variant and gives its controller to the finger's
 * animator, then each NextAction from the gate sets the animator's step, moves the finger and
 * turns the text page. The finger follows the absolute step number, while the pages advance by one
 * per call, so the two counts can differ. Reaching the last page hides the variant's items and the
 * back button.
 */
#include "colouring/tutorial/UITutorialMenu.h"

#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollSnap.h"
#include "ui_toolkit/widgets/SetCanvasBounds.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Goes one page on and, at the last page, runs the callback and hides the items. With 3 pages,
// starting from page 0, the second call reaches page 2 and ends the overlay; a further call stays
// there and repeats the hiding.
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

// Also shows again what reaching the last page hides, so a variant starts visible.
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
    _spots = container.TryResolve<ITutorialSpots>();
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
    // Any value other than "1" or "2", an empty one included, selects the last variant.
    TutorialVariant* chosen = variant == "1" ? &_tutorialA : variant == "2" ? &_tutorialB : &_tutorialD;
    // Clearing first keeps a repeated Initialize from turning two pages per step. The stored
    // lambda points at a member of this menu, so it must not outlive it.
    _nextAction.clear();
    _nextAction.push_back(
        [chosen](const std::function<void(bool)>& callback) { chosen->NextAction(callback); });
    chosen->SetAnimatorController(_fingersAnimator.Get());
    if (::SetCanvasBounds* bounds = _canvasBounds.Get()) {
        bounds->Initialize();
    }
    PlaceFinger(0);
}

// `step` may skip numbers, because the gate stays silent while the same action repeats. For
// Initialize, SymbolSelect, SymbolAction, SymbolAction, ZoomOut the calls carry 1, 2, 4 and 5,
// while the pages go 1, 2, 3, 4.
void UITutorialMenu::NextAction(int step) {
    if (engine::Animator* animator = _fingersAnimator.Get()) {
        animator->SetInteger(_triggerName, step);
    }
    PlaceFinger(step);
    const auto hideBack = [this](bool) {
        if (engine::Button* button = _backButton.Get()) {
            button->GetGameObject()->SetActive(false);
        }
    };
    for (const auto& next : _nextAction) {
        next(hideBack);
    }
}

void UITutorialMenu::PlaceFinger(int step) {
    engine::RectTransform* place = _fingerPlace.Get();
    auto* root = dynamic_cast<engine::RectTransform*>(GetTransform());
    // The final call passes the list's length, which has no action: the finger's holder stays put
    // and the animator's last state hides the finger.
    if (!place || !root || step < 0 || step >= static_cast<int>(_stepActions.size())) {
        return;
    }
    const GameEnums::TutorialAction action = _stepActions[static_cast<std::size_t>(step)];
    const std::optional<engine::Vector2> spot = _spots ? _spots->ScreenSpot(action) : std::nullopt;
    const engine::Rect world = root->worldRect();
    const float localWidth = root->rect().width;
    const bool placed = spot && localWidth > 0.0f && world.width > 0.0f;
    // A plain copy: GCC's optimiser cannot follow `placed` to the optional's value and warns.
    const engine::Vector2 at = spot.value_or(engine::Vector2{});
    // Without a spot the finger keeps its previous place.
    if (placed) {
        // The place is anchored at the overlay's bottom left; the overlay is drawn at the canvas's scale.
        const float scale = world.width / localWidth;
        // Pixels become canvas units: an overlay 1080 units wide drawn 540 pixels wide has scale
        // 0.5, so a spot 270 pixels from its left edge lands at 540.
        place->SetAnchoredPosition({(at.x - world.x) / scale, (at.y - world.y) / scale});
    }
    if (DebugModeManager::isDebugBuild()) {
        std::ostringstream line;
        line << "[UITutorialMenu] step " << step << " " << GameEnums::ToString(action) << " finger window ";
        if (placed) {
            // The log counts y from the top of the window, hence the flip.
            line << std::lround(at.x) << " " << std::lround(engine::Screen::height() - at.y);
        } else {
            line << "none";
        }
        engine::Log::Info(line.str());
    }
}
