/*
 * Turns a release on the picture into fills. Tick drops releases that are not taps, collects the
 * touched areas and asks the tool's checker; HitAction then takes the first area the tool accepts,
 * and ClickAction carries the tool out. Nothing is painted here: each fill leaves as an
 * ActionLayerImageSignal with a position and a delay, and each used tool or colour as a
 * UseSymbolSignal. The tap is kept in _layerImages and _mousePos because the checker may give its
 * answer after Tick has returned.
 */
#include "colouring/camera/ViewerCameraManager.h"
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/viewer/ViewerManager.h"
#include "core/config/GameConfig.h"
#include "engine/di/SignalBus.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/render/AreaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/vibration/VibroManager.h"

#include <cmath>

// The viewer controller's taps: from a release on the picture to the fill by colour, wand or all-in.

namespace {

// The areas a tap's sphere touches, nearest first, as the sphere cast along the view finds them: the
// areas are flat and side by side, so the nearest contact is the nearest covered point. Answered from
// the area layer's id image; only areas whose collider takes part in casts on `layerMask` count.
std::vector<LayerImageItem*> AreasWithin(const engine::AreaLayer& layer, engine::Vector3 world, float radius,
                                         int layerMask) {
    const engine::Transform* transform = layer.GetTransform();
    const engine::Vector3 local = transform->InverseTransformPoint(world);
    // The layer works in its own units, so the radius is measured there as the distance between
    // two converted points. On a layer scaled by 2, a world radius of 0.5 becomes 0.25. The scale
    // along x is taken for both axes.
    const float localRadius =
        (transform->InverseTransformPoint(world + engine::Vector3(radius, 0, 0)) - local).Magnitude();
    std::vector<LayerImageItem*> found;
    for (const auto& [member, distance] : layer.MembersWithin({local.x, local.y}, localRadius)) {
        engine::MeshRenderer* renderer = layer.Member(member);
        engine::GameObject* object = renderer ? renderer->GetGameObject() : nullptr;
        const engine::MeshCollider* collider =
            object ? object->GetComponent<engine::MeshCollider>() : nullptr;
        // The range test comes first because shifting a 32-bit value by a negative count or by 32
        // and more is undefined. With mask 1, layer 0 passes, while layer 5 gives 32 and 32 & 1 is
        // 0, so the area is skipped.
        if (!collider || !collider->isActiveAndEnabled() || object->layer() < 0 || object->layer() > 31 ||
            (static_cast<unsigned>(layerMask) & (1u << static_cast<unsigned>(object->layer()))) == 0) {
            continue;
        }
        if (auto* item = object->GetComponentInParent<LayerImageItem>(true)) {
            found.push_back(item);
        }
    }
    return found;
}

bool IsZero(engine::Vector3 v) {
    // ClickAction reads a position at the origin as "none given". Depth is ignored.
    return std::fabs(v.x) < 0.00001f && std::fabs(v.y) < 0.00001f;
}

// The release of the primary button or of the first finger this frame, with its position.
bool ReleasedThisFrame(engine::Vector2& position) {
    // The mouse is asked first and returns at once, so a release reported both as mouse and as
    // touch counts once.
    if (engine::Input::GetMouseButtonUp(0)) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        position = {mouse.x, mouse.y};
        return true;
    }
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended) {
            position = touch.position;
            return true;
        }
    }
    return false;
}

bool PressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

} // namespace

void ViewerManager::Tick() {
    if (!_pinchZoom) {
        return;
    }
    // The press usually falls in an earlier frame than the release, so where it began has to be
    // remembered between ticks.
    if (PressedThisFrame()) {
        _pressBeganOverUI = _pinchZoom->IsPointerOverUIObject();
    }
    engine::Vector2 pointer;
    if (!ReleasedThisFrame(pointer)) {
        return;
    }
    // Copied and cleared before the tests below, so a release they reject does not leave the flag
    // set for the next gesture.
    const bool beganOverUI = _pressBeganOverUI;
    _pressBeganOverUI = false;
    const engine::TouchPhase phase = _pinchZoom->TouchPhase();
    if (phase != engine::TouchPhase::Began && phase != engine::TouchPhase::Canceled) {
        return;
    }
    if (beganOverUI || _pinchZoom->IsPointerOverUIObject() || !_currentSymbol) {
        return;
    }
    // The upper bounds are exclusive: on a screen 1080 wide, x may be 0 but not 1080.
    if (pointer.x < 0 || pointer.x >= static_cast<float>(engine::Screen::width()) || pointer.y < 0 ||
        pointer.y >= static_cast<float>(engine::Screen::height())) {
        return;
    }
    engine::Camera* camera = _pinchZoom->camera();
    if (!camera) {
        camera = engine::Camera::main();
    }
    AssetImage* asset = assetImage();
    if (!camera || !asset) {
        return;
    }
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    _ray = {world, camera->GetTransform()->forward()};
    _mousePos = {world.x, world.y};

    // Zero means "not built yet". Layer 0 gives mask 1, so a valid layer never looks unbuilt; a
    // negative one leaves zero and is looked up again on the next tap.
    if (_layerMask == 0) {
        const int layer = _gameConfig->GetLayer(GameEnums::Layers::Default);
        _layerMask = layer >= 0 ? (1 << layer) : 0;
    }
    // The tap zone follows the zoom: a size of 0.2 at a coefficient of 1.5 gives a radius of 0.3.
    const float radius = _gameConfig->GetTapZoneSize() * _pinchZoom->ZoomCoef();
    const engine::AreaLayer* layer = asset->areaLayer();
    // The layer answers when it holds every area; otherwise the sphere cast does.
    if (layer && layer->isActiveAndEnabled() &&
        layer->memberCount() == static_cast<int>(asset->GetImageElements().size())) {
        std::vector<LayerImageItem*> found = AreasWithin(*layer, world, radius, _layerMask);
        // A tap that touches no area ends without a sound. The wrong sound is for areas that were
        // touched but refused.
        if (found.empty()) {
            return;
        }
        _layerImages = std::move(found);
    } else {
        std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
            _ray.origin, radius, _ray.direction, static_cast<float>(asset->MaxLayerNumber), _layerMask);
        if (hits.empty()) {
            return;
        }
        _layerImages.clear();
        for (const engine::RaycastHit& hit : hits) {
            if (engine::MeshCollider* collider = hit.collider.Get()) {
                if (auto* item = collider->GetGameObject()->GetComponentInParent<LayerImageItem>(true)) {
                    _layerImages.push_back(item);
                }
            }
        }
    }
    // Without a checker the tap does nothing. The checker decides whether the tool may be used and
    // runs the continuation if so. It is called through a copy, because a tool change during the
    // call could replace _canUseChecker while it is running.
    if (_canUseChecker) {
        CanUseCheckerCallback checker = _canUseChecker;
        std::weak_ptr<ViewerManager> alive = _self.Handle();
        checker([this, alive] {
            if (!alive.expired()) {
                HitAction();
            }
        });
    }
}

void ViewerManager::HitAction() {
    LayerSymbolItem* tool = _currentSymbol.Get();
    // One tap acts on one area at most. If the first touched area is complete, the second has
    // another colour and the third matches, the third is filled. A tool that has gone by now is
    // null, which ClickChecked refuses for each area.
    for (LayerImageItem* item : _layerImages) {
        if (!item->IsComplete && ClickChecked(tool, item, item->GetTransform())) {
            CheckClick(tool, item, {_mousePos.x, _mousePos.y, 0.0f}, item->GetTransform());
            return;
        }
    }
    PlayWrong();
}

bool ViewerManager::ClickChecked(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Transform*) {
    if (!symbolItem || !item) {
        return false;
    }
    // Outside the tutorial, the wand and all-in accept any area, while a colour accepts only areas
    // with its own key. During the tutorial the step must also agree, and it is asked only after
    // the area itself has fitted.
    switch (symbolItem->ItemType) {
    case GameEnums::Symboltems::AllIn:
        if (!TutorialActive()) {
            return true;
        }
        return PalettePosition(item->Key()) == 3 && TutorialCheck(GameEnums::TutorialAction::AllInAction);
    case GameEnums::Symboltems::MagicWand:
        if (!TutorialActive()) {
            return true;
        }
        return PalettePosition(item->Key()) == 2 && TutorialCheck(GameEnums::TutorialAction::MagicWardAction);
    case GameEnums::Symboltems::Symbol:
        if (item->Key() != symbolItem->Key) {
            return false;
        }
        return !TutorialActive() || TutorialCheck(GameEnums::TutorialAction::SymbolAction);
    default:
        return false;
    }
}

void ViewerManager::CheckClick(LayerSymbolItem* symbolItem, LayerImageItem* item,
                               engine::Vector3 clickPosition, engine::Transform* targetTransform) {
    ClickAction(symbolItem, item, clickPosition, targetTransform);
}

void ViewerManager::ClickAction(LayerSymbolItem* symbolItem, LayerImageItem* item, engine::Vector3 position,
                                engine::Transform* target) {
    if (!symbolItem || !_signalBus) {
        return;
    }
    // Only the all-in tool acts without a tapped area.
    if (!item && symbolItem->ItemType != GameEnums::Symboltems::AllIn) {
        return;
    }
    // Played once per use and not per area, so a wand that fills 40 areas sounds once.
    PlayRight();
    AssetImage* asset = assetImage();
    switch (symbolItem->ItemType) {
    case GameEnums::Symboltems::Symbol: {
        if (IsZero(position)) {
            if (engine::Camera* camera = _pinchZoom ? _pinchZoom->camera() : engine::Camera::main()) {
                const engine::Vector3 mouse = engine::Input::mousePosition();
                position = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0.0f});
            }
        }
        // The fill needs the point in the area's own space. Without a target, the position is
        // passed on as it stands.
        if (target) {
            position = target->InverseTransformPoint({position.x, position.y, 0.0f});
        }
        _signalBus->Fire(ActionLayerImageSignal{item, {position.x, position.y, 0.0f}, 0.0f});
        break;
    }
    case GameEnums::Symboltems::MagicWand: {
        _actionItems.clear();
        if (LayerSymbolItem* colour = item->Symbol()) {
            for (LayerImageItem* area : colour->GetImageItems()) {
                if (!area->IsComplete) {
                    _actionItems.push_back(area);
                }
            }
        }
        // The loop runs over a copy, so a signal handler that changes _actionItems cannot disturb
        // it.
        const std::vector<LayerImageItem*> areas = _actionItems;
        const float n = static_cast<float>(areas.size());
        for (std::size_t i = 0; i < areas.size(); ++i) {
            // Starts are spread over one second: four areas get 0, 0.25, 0.5 and 0.75. With no
            // open area the loop does not run, so n = 0 is never divided by.
            _signalBus->Fire(ActionLayerImageSignal{areas[i], {}, static_cast<float>(i) / n});
        }
        // The wand reports two uses: here the palette colour whose areas it filled, and after the
        // switch the wand itself.
        if (asset) {
            for (LayerSymbolItem* entry : asset->GetSymbols()) {
                if (entry->Key == item->Key()) {
                    _signalBus->Fire(UseSymbolSignal{entry});
                    break;
                }
            }
        }
        break;
    }
    case GameEnums::Symboltems::AllIn:
        FillAll();
        break;
    default:
        break;
    }
    // Sent after the fill signals for whichever tool was used; for all-in it follows the signals
    // for the whole palette.
    _signalBus->Fire(UseSymbolSignal{symbolItem});
}

void ViewerManager::UseAllInTest() {
    // Goes straight to the fill, without the sound and without a use signal for the all-in tool,
    // so only the colours are reported as used.
    FillAll();
}

void ViewerManager::FillAll() {
    AssetImage* asset = assetImage();
    if (!asset || !_signalBus) {
        return;
    }
    // Takes every area, filled ones included, because the index sets the delay. With 200 areas,
    // index 50 starts at 0.5 seconds and index 199 at 1.99.
    _actionItems = asset->GetImageElements();
    const std::vector<LayerImageItem*> areas = _actionItems;
    const float n = static_cast<float>(areas.size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (!areas[i]->IsComplete) {
            // Filled areas keep their slots, so the fill spreads over two seconds.
            _signalBus->Fire(ActionLayerImageSignal{areas[i], {}, 2.0f * static_cast<float>(i) / n});
        }
    }
    // Also a copy, so handlers of the use signal may change the picture's palette during the loop.
    const std::vector<LayerSymbolItem*> palette = asset->GetSymbols();
    for (LayerSymbolItem* entry : palette) {
        _signalBus->Fire(UseSymbolSignal{entry});
    }
}

// --- Feedback ---

void ViewerManager::PlayWrong() {
    AudioManager::PlayOneShot(GameEnums::Sounds::ColoringWrong);
    // Vibration is optional; without the service the sound still plays.
    if (_vibroManager) {
        _vibroManager->PlayVibroHeavy();
    }
}

void ViewerManager::PlayRight() {
    AudioManager::PlayOneShot(GameEnums::Sounds::ColoringRight);
    if (_vibroManager) {
        _vibroManager->PlayVibroLight();
    }
}
