#pragma once

#include "colouring/boosters/UIMagicItem.h"
#include "colouring/boosters/UIMagicItemCooldown.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"
#include "engine/scene/EventSubscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class IBoosterCooldownPopup;
struct ScrollBannerViewSignal;

// A booster with a visible count (the magic wand, and through UIMagicHintItem the hint): its badge
// shows the stored units, a "+" badge offers a rewarded video, and an unlimited period shows its
// remaining time instead and spends nothing.
class UIMagicCountItem : public UIMagicItem {
public:
    // While an unlimited period runs the count reads as this.
    static constexpr unsigned UnlimitedCount = 5;

    void Construct(engine::Container& container) override;

    unsigned CurrentCount() const override;
    void SetCurrentCount(unsigned value) override;
    bool CanUse() const override;
    bool CanDecrement() const override;
    void SetSymbol(LayerSymbolItem* symbol, int index) override;
    void PlayViewerTween(const PlayViewerTweenSignal& signal) override;
    void CanUseChecker(std::function<void()> callback) override;
    void OnAddMagicItem(GameEnums::Symboltems item, unsigned amount) override;
    void OnUseSymbol(LayerSymbolItem* symbol) override;
    void LogUsed() override;

    virtual void Dispose();
    virtual void OnRewardedVideoLoaded();
    virtual void OnRewardedVideoShow();
    virtual void OnSharingZoomin();
    virtual void OnSharingZoomoutFinished();
    virtual void OnAdsBannerView(const ScrollBannerViewSignal& signal);
    virtual void OnContinueColoringImage(const ContinueColoringImageSignal& signal);

    // An unlimited period runs and its end has not been reached.
    bool UnlimBoosters() const { return _unlimBoosters && !_cancelUnlimForBooster; }
    // Reads the stored count, the unlimited period, the cooldown and the add button afresh.
    void CheckCountAndAds();

    // Configuration (set before the object wakes).
    void SetCountText(engine::Text* text) { _countText = text; }
    void SetAddButton(engine::Button* button) { _addButton = button; }
    void SetTimerText(engine::Text* text) { _timerText = text; }
    void SetCooldown(UIMagicItemCooldown* cooldown) { _cooldown = cooldown; }
    void SetBoosterCooldownPopup(IBoosterCooldownPopup* popup) { _boosterCooldownPopup = popup; }

    engine::Text* countText() const { return _countText.Get(); }
    engine::Button* addButton() const { return _addButton.Get(); }
    engine::Text* timerText() const { return _timerText.Get(); }
    UIMagicItemCooldown* cooldown() const { return _cooldown.Get(); }
    int openWindows() const { return _canShownCancelUnlimForBooster; }

    // The unlimited badge's text for `remaining`: total hours (also past a day) and minutes.
    static std::string FormatRemaining(engine::TimeSpan remaining);

protected:
    void OnFirstFrame() override;
    void Update() override;
    void OnDestroy() override;

    bool CooldownShown() const;
    void SpendCharge();

    engine::Ref<engine::Text> _countText;
    engine::Ref<engine::Button> _addButton;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<UIMagicItemCooldown> _cooldown;
    IBoosterCooldownPopup* _boosterCooldownPopup = nullptr;

    bool _unlimBoosters = false;
    engine::DateTime _unlimBoostersTime;
    bool _cancelUnlimForBooster = false;
    int _canShownCancelUnlimForBooster = 0;
    bool _startColoring = false;
    double _lastUnlimTimeSpan = -1.0;

private:
    void ShowCountBadge(bool show);
    void ShowUnlimBadge(bool show);
    void ShowAddButton(bool show);
    void RemoveUnlimEntry();
    void UpdateUnlimPeriod();

    std::vector<engine::SignalSubscription> _subscriptions;
    engine::EventSubscription _addClickSubscription;
};
