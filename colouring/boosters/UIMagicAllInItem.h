#pragma once

#include "colouring/boosters/UIMagicItem.h"

class IAllInDialog;
class IViewerClickAction;

// The "all in" booster: fills every open area of the picture after a confirmation. It stays hidden
// (size zero) until the picture's progress passes a threshold, and its units are stored like every
// other kind's, so a unit granted elsewhere (the daily reward) or left over reaches the next picture.
class UIMagicAllInItem : public UIMagicItem {
public:
    // UIMagicItem's services, and IViewerClickAction, IAllInDialog (both optional).
    void Construct(engine::Container& container) override;

    void SetCurrentCount(unsigned value) override;
    void SetSymbol(LayerSymbolItem* symbol, int index) override;
    void SelectSymbol() override;
    void PlayViewerTween(const PlayViewerTweenSignal& signal) override;
    void CanUseChecker(std::function<void()> callback) override;
    void OnSetSymbol(const SetSymbolSignal& signal) override;
    void OnSetSymbol(LayerSymbolItem* symbol) override;
    void OnAddMagicItem(GameEnums::Symboltems item, unsigned amount) override;

    virtual void OpenDialog(bool confirm);
    virtual void ConfirmReward();
    // Reveals the button: it grows to the rest size and becomes selectable.
    virtual void DeclineReward();
    virtual void ConfirmAllIn();
    virtual void DeclineAllIn();
    virtual void OnContinueColoringImage(const ContinueColoringImageSignal& signal);
    void OnProgressImageSignal(const ProgressImageSignal& signal) { OnProgressImageSignal(signal.Progress); }
    virtual void OnProgressImageSignal(float progress);

    bool deactivated() const { return _deactivate; }
    bool showProgressDialog() const { return _showProgressDialog; }
    LayerSymbolItem* oldSymbolItem() const { return _oldSymbolItem.Get(); }

    // Configuration (set before the object wakes).
    void SetAllInDialog(IAllInDialog* dialog) { _allInDialog = dialog; }
    void SetViewerManager(IViewerClickAction* viewer) { _viewerManager = viewer; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Hide();
    bool RemembersTool(const LayerSymbolItem* symbol) const;
    // The stored units (none while the tutorial runs, which grants its own).
    void ReadStoredCount();

    IViewerClickAction* _viewerManager = nullptr;
    IAllInDialog* _allInDialog = nullptr;
    bool _showProgressDialog = true;
    bool _deactivate = true;
    engine::Ref<LayerSymbolItem> _oldSymbolItem;
    // The checker that came with the remembered tool: giving the tool back hands back its own gate.
    CanUseCheckerCallback _oldCanUseChecker;
    engine::SignalSubscription _progressSubscription;
    engine::SignalSubscription _continueSubscription;
};
