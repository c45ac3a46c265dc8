#pragma once

#include "colouring/palette/UIActionItem.h"
#include "core/enums/GameEnums.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

class AdsManager;
class IBusterAddMenu;
class RuntimeGameConfig;

// The base of every booster button of the palette strip: a tool with a stored count that a use
// spends, granted through AddMagicItemSignal, offering the add-booster window when it has none left.
class UIMagicItem : public UIActionItem {
public:
    // The palette's services, and RuntimeGameConfig, AdsManager, IBusterAddMenu (all optional).
    void Construct(engine::Container& container) override;

    virtual unsigned CurrentCount() const { return _currentCount; }
    virtual void SetCurrentCount(unsigned value) { _currentCount = value; }
    virtual bool CanUse() const { return CurrentCount() > 0; }
    virtual bool CanDecrement() const;

    void SetSymbol(LayerSymbolItem* symbol, int index) override;
    void SelectSymbol() override;
    using UIActionItem::OnSetSymbol;
    void OnSetSymbol(LayerSymbolItem* symbol) override;

    void OnAddMagicItem(const AddMagicItemSignal& signal) { OnAddMagicItem(signal.SymbolItem, signal.Count); }
    virtual void OnAddMagicItem(GameEnums::Symboltems item, unsigned amount);
    virtual void OnAddClick();
    void OnUseSymbol(const UseSymbolSignal& signal) { OnUseSymbol(signal.SymbolItem); }
    virtual void OnUseSymbol(LayerSymbolItem* symbol);
    virtual void SetSymbolAfterUsing();
    virtual void LogUsed();

    // Configuration (set before the object wakes).
    void SetMagicItem(GameEnums::Symboltems kind) { _magicItem = kind; }
    void SetSymbolAfterUsingEnabled(bool value) { _setSymbolAfterUsing = value; }
    void SetCelebrationsObjects(std::vector<engine::Ref<engine::GameObject>> objects) {
        _celebrationsObjects = std::move(objects);
    }
    void SetBusterAddMenu(IBusterAddMenu* menu) { _busterAddMenu = menu; }

    GameEnums::Symboltems magicItem() const { return _magicItem; }

    // The units one granted booster of `kind` is worth (a negative remote value counts as 0).
    static std::int64_t RewardUnit(GameEnums::Symboltems kind, const GameConfig& config);
    // `count` + `delta` kept inside what a stored count can hold.
    static unsigned AddClamped(unsigned count, std::int64_t delta);

protected:
    void Start() override;
    void OnDestroy() override;
    // The first frame's set-up, after the symbol exists (count buttons add their add-button listener).
    virtual void OnFirstFrame() {}

    bool TutorialRuns() const;
    GameConfig* Config() const;
    // The base grant rule: the stored units grow by amount x unit (amount inside the tutorial).
    void GrantUnits(unsigned amount);

    GameEnums::Symboltems _magicItem = GameEnums::Symboltems::MagicWand;
    bool _setSymbolAfterUsing = false;
    std::vector<engine::Ref<engine::GameObject>> _celebrationsObjects;
    IBusterAddMenu* _busterAddMenu = nullptr;
    AdsManager* _adsManager = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    unsigned _currentCount = 0;

private:
    engine::SignalSubscription _useSymbolSubscription;
    engine::SignalSubscription _addMagicItemSubscription;
};
