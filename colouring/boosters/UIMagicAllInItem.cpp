/*
 * Runs the booster that fills a whole picture: it hides the button, reveals it once progress is
 * far enough, and asks before filling. Progress signals lead through OnProgressImageSignal to
 * DeclineReward, which does the revealing. Selecting the revealed button opens the dialog, whose
 * answers go to ConfirmAllIn or DeclineAllIn. Two flags steer this: _deactivate means hidden and
 * not selectable, and _showProgressDialog, when false, holds the reveal back for one progress
 * report. The tool used before is remembered so that a decline can restore it.
 */
#include "colouring/boosters/UIMagicAllInItem.h"

#include "ads_analytics/AnalyticsManager.h"
#include "colouring/boosters/IAllInDialog.h"
#include "colouring/boosters/IViewerClickAction.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

// Speed of the scaling that DeclineReward starts to reveal the button.
constexpr float RevealSpeed = 10.0f;

} // namespace

void UIMagicAllInItem::Construct(engine::Container& container) {
    UIMagicItem::Construct(container);
    // A viewer or dialog set beforehand is kept; the container only fills the gaps.
    if (!_viewerManager) {
        _viewerManager = container.TryResolve<IViewerClickAction>();
    }
    if (!_allInDialog) {
        _allInDialog = container.TryResolve<IAllInDialog>();
    }
}

void UIMagicAllInItem::Awake() {
    UIMagicItem::Awake();
    _showProgressDialog = true;
    Hide();
}

void UIMagicAllInItem::OnDestroy() {
    // Unsubscribed before the base class tears down, so no signal reaches a half-destroyed item.
    _progressSubscription.Unsubscribe();
    _continueSubscription.Unsubscribe();
    UIMagicItem::OnDestroy();
}

void UIMagicAllInItem::Hide() {
    _deactivate = true;
    // A scaling still in progress would go on changing the size and bring the button back into
    // view.
    _scalingCoroutine.Stop();
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

void UIMagicAllInItem::ReadStoredCount() {
    if (TutorialRuns() || !_runtimeGameConfig) {
        _currentCount = 0;
        return;
    }
    const std::uint32_t* stored = _runtimeGameConfig->Boosters().Find(_magicItem);
    // A kind without an entry counts as 0, and reading it adds no entry.
    _currentCount = stored ? *stored : 0u;
}

void UIMagicAllInItem::SetCurrentCount(unsigned value) {
    _currentCount = value;
    // Tutorial units live in memory only; the player's stored count is neither changed nor saved.
    if (TutorialRuns() || !_runtimeGameConfig) {
        return;
    }
    _runtimeGameConfig->Boosters().Set(_magicItem, value);
    _runtimeGameConfig->SaveMagicItems(true);
}

void UIMagicAllInItem::SetSymbol(LayerSymbolItem* symbol, int index) {
    UIMagicItem::SetSymbol(symbol, index);
    ReadStoredCount();
    // A bus assigned to this item takes precedence over the shared one.
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    if (!bus) {
        return;
    }
    _progressSubscription = bus->Subscribe<ProgressImageSignal>(
        this, [this](const ProgressImageSignal& signal) { OnProgressImageSignal(signal); });
    // The tutorial skips this subscription, so a finished or left picture does not hide the button
    // there.
    if (!TutorialRuns()) {
        _continueSubscription = bus->Subscribe<ContinueColoringImageSignal>(
            this, [this](const ContinueColoringImageSignal& signal) { OnContinueColoringImage(signal); });
    }
}

void UIMagicAllInItem::PlayViewerTween(const PlayViewerTweenSignal& signal) {
    UIMagicItem::PlayViewerTween(signal);
    // Applies only while the button is still hidden: the next report past the threshold then
    // merely sets the flag again, and the one after it can reveal the button.
    if (_deactivate && !signal.Full) {
        _showProgressDialog = false;
    }
}

void UIMagicAllInItem::CanUseChecker(std::function<void()> callback) {
    // A tap with this tool fills the whole picture: never without a unit.
    if (!CanUse()) {
        OnAddClick();
        return;
    }
    if (callback) {
        callback();
    }
}

void UIMagicAllInItem::OnProgressImageSignal(float progress) {
    // Default settings stand in when no config is available, so the threshold below exists in
    // either case.
    const GameConfig defaults;
    const GameConfig* config = Config() ? Config() : &defaults;
    const bool tutorial = TutorialRuns();
    if (progress < config->MagicAllInActivateCoef(tutorial)) {
        return;
    }
    // The picture is done: a dialog still open would ask about nothing.
    if (progress >= 1.0f && _allInDialog) {
        _allInDialog->Close();
    }
    const std::size_t started =
        _runtimeGameConfig ? _runtimeGameConfig->ProgressImagesGlobal().Images.Count() : 0;
    // Early pictures reveal the button without the extra report. With a setting of 2, a player
    // with 2 started pictures takes this branch and one with 3 goes on below. A negative setting
    // counts as 0; cast directly to an unsigned type it would become huge and match everyone.
    if (tutorial || started <= static_cast<std::size_t>(std::max(config->GetImageBeforeShowHatWindow(), 0))) {
        DeclineReward();
        return;
    }
    if (!_showProgressDialog) {
        // The reveal comes with the next progress report of this picture.
        _showProgressDialog = true;
        return;
    }
    // A finished picture has nothing left to fill, and a button already revealed needs no second
    // reveal.
    if (progress < 1.0f && _deactivate) {
        DeclineReward();
    }
}

void UIMagicAllInItem::SelectSymbol() {
    if (_deactivate) {
        return;
    }
    // The tutorial selects the tool directly, without the count check or the dialog.
    if (TutorialRuns()) {
        UIMagicItem::SelectSymbol();
        return;
    }
    if (!CanUse()) {
        OnAddClick();
        return;
    }
    // The tool becomes current before the question appears; DeclineAllIn undoes this by selecting
    // the remembered one.
    UIMagicItem::SelectSymbol();
    OpenDialog(true);
}

// Only a tool that can be the current one is remembered: giving back one that cannot (the hint) would
// leave "all in" the current tool after a decline, and the next tap would fill the picture unasked.
bool UIMagicAllInItem::RemembersTool(const LayerSymbolItem* symbol) const {
    return symbol && symbol != _symbol.Get() && symbol->AutoSelect;
}

// The checker and the tool are stored under the same condition, here and in the overload below, so
// the remembered pair stays matched.
void UIMagicAllInItem::OnSetSymbol(const SetSymbolSignal& signal) {
    if (RemembersTool(signal.SymbolItem)) {
        _oldCanUseChecker = signal.CanUseChecker;
    }
    OnSetSymbol(signal.SymbolItem);
}

void UIMagicAllInItem::OnSetSymbol(LayerSymbolItem* symbol) {
    if (RemembersTool(symbol)) {
        _oldSymbolItem = symbol;
    }
    // While hidden, the item still remembers the player's tool but skips the base class's reaction
    // to the selection.
    if (!_deactivate) {
        UIMagicItem::OnSetSymbol(symbol);
    }
}

void UIMagicAllInItem::OpenDialog(bool confirm) {
    engine::Log::Info("OpenDialog");
    if (!_allInDialog) {
        return;
    }
    // The dialog may be answered after this item is destroyed; both callbacks then find an empty
    // reference and do nothing.
    engine::Ref<UIMagicAllInItem> self(this);
    _allInDialog->Open(
        confirm,
        [self] {
            if (UIMagicAllInItem* item = self.Get()) {
                item->ConfirmAllIn();
            }
        },
        [self] {
            if (UIMagicAllInItem* item = self.Get()) {
                item->DeclineAllIn();
            }
        });
}

void UIMagicAllInItem::ConfirmAllIn() {
    // The viewer fills every open area and fires UseSymbolSignal for this tool, which spends a unit.
    if (_viewerManager) {
        _viewerManager->ClickAction(_symbol.Get(), nullptr, {}, nullptr);
    }
}

void UIMagicAllInItem::DeclineAllIn() {
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    if (!bus) {
        return;
    }
    LayerSymbolItem* previous = _oldSymbolItem.Get();
    // If the remembered tool no longer exists, a null tool goes out with an empty checker, so a
    // stale checker is not passed on.
    bus->Fire(SetSymbolSignal{previous, previous ? _oldCanUseChecker : CanUseCheckerCallback{}});
}

void UIMagicAllInItem::ConfirmReward() {
    engine::Log::Info("ConfirmReward");
    SetCurrentCount(AddClamped(_currentCount, 1));
    OpenDialog(true);
    DeclineReward();
}

void UIMagicAllInItem::DeclineReward() {
    const GameConfig defaults;
    const GameConfig* config = Config() ? Config() : &defaults;
    OnScaleSymbolItem(config->UISymbolDisabledSize, false, RevealSpeed, nullptr);
    // From here on SelectSymbol reacts to taps, and further reports below full progress no longer
    // start the scaling outside the early-picture and tutorial cases.
    _deactivate = false;
}

void UIMagicAllInItem::OnAddMagicItem(GameEnums::Symboltems item, unsigned amount) {
    if (item != _magicItem) {
        return;
    }
    SetCurrentCount(AddClamped(_currentCount, static_cast<std::int64_t>(amount)));
    if (TutorialRuns()) {
        return;
    }
    ConfirmReward();
    AnalyticsManager::LogBoosterItemAdd(RuntimeGameConfig::ImageItemKey, GameEnums::ToString(_magicItem));
}

void UIMagicAllInItem::OnContinueColoringImage(const ContinueColoringImageSignal& signal) {
    // A signal with Continue set leaves the button as it is.
    if (!signal.Continue && !TutorialRuns()) {
        Hide();
    }
}
