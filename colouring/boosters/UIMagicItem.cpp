/*
 * Carries a booster button from set-up through selection, use and refill. Start creates the
 * button's symbol, and SetSymbol subscribes to the bus, through which both uses and grants arrive.
 * A press goes through SelectSymbol, which either selects the tool or, with no units left, goes to
 * OnAddClick; a completed offer comes back as a signal that ends in GrantUnits. While the tutorial
 * runs it can refuse a selection, and offers and most analytics are held back.
 */
#include "colouring/boosters/UIMagicItem.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AnalyticsManager.h"
#include "colouring/boosters/IBusterAddMenu.h"
#include "colouring/tutorial/TutorialManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugModeManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "gallery/sound/AudioManager.h"

#include <algorithm>
#include <limits>

void UIMagicItem::Construct(engine::Container& container) {
    UIActionItem::Construct(container);
    _runtimeGameConfig = container.TryResolve<RuntimeGameConfig>();
    _adsManager = container.TryResolve<AdsManager>();
    // A menu set through configuration wins over the container's.
    if (!_busterAddMenu) {
        _busterAddMenu = container.TryResolve<IBusterAddMenu>();
    }
}

void UIMagicItem::OnDestroy() {
    _useSymbolSubscription.Unsubscribe();
    _addMagicItemSubscription.Unsubscribe();
    UIActionItem::OnDestroy();
}

// The tutorial's static state counts only when a manager is present, so a scene without one
// behaves as if no tutorial ran.
bool UIMagicItem::TutorialRuns() const {
    return (tutorialManager || _tutorialManager()) && TutorialManager::Activate();
}

GameConfig* UIMagicItem::Config() const {
    return gameConfig ? gameConfig : _gameConfig();
}

bool UIMagicItem::CanDecrement() const {
    return CurrentCount() > 0 && !DebugModeManager::isDebugBuild();
}

// The symbol must exist and carry its type before SetSymbol hands it on, and OnFirstFrame comes
// last so that overrides find the symbol, the subscriptions and the celebration objects in place.
void UIMagicItem::Start() {
    auto* symbol = GetGameObject()->AddComponent<LayerSymbolItem>();
    symbol->ItemType = _magicItem;
    SetSymbol(symbol, 0);
    const bool celebration = GameConfig::IsCelebration();
    for (const engine::Ref<engine::GameObject>& object : _celebrationsObjects) {
        if (engine::GameObject* shown = object.Get()) {
            shown->SetActive(celebration);
        }
    }
    OnFirstFrame();
}

void UIMagicItem::SetSymbol(LayerSymbolItem* symbol, int index) {
    UIActionItem::SetSymbol(symbol, index);
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    if (!bus) {
        return;
    }
    _useSymbolSubscription =
        bus->Subscribe<UseSymbolSignal>(this, [this](const UseSymbolSignal& signal) { OnUseSymbol(signal); });
    _addMagicItemSubscription = bus->Subscribe<AddMagicItemSignal>(
        this, [this](const AddMagicItemSignal& signal) { OnAddMagicItem(signal); });
}

void UIMagicItem::SelectSymbol() {
    if (TutorialRuns()) {
        GameEnums::TutorialAction action = GameEnums::TutorialAction::Initialize;
        switch (_magicItem) {
        case GameEnums::Symboltems::MagicWand:
            action = GameEnums::TutorialAction::MagicWardSelect;
            break;
        case GameEnums::Symboltems::AllIn:
            action = GameEnums::TutorialAction::AllInSelect;
            break;
        case GameEnums::Symboltems::Hint:
            action = GameEnums::TutorialAction::UseHint;
            break;
        default:
            break;
        }
        TutorialManager* tutorial = tutorialManager ? tutorialManager : _tutorialManager();
        // Kinds without a case ask for Initialize; a refused action ends the press before any
        // sound or offer.
        if (tutorial && !tutorial->CheckAction(action)) {
            return;
        }
    }
    if (!CanUse()) {
        OnAddClick();
        return;
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::SelectBuster);
    UIActionItem::SelectSymbol();
}

// The button's own symbol is held back when nothing is left to use, while a change to another
// symbol still reaches the base class, so the selection can move away from an empty booster.
void UIMagicItem::OnSetSymbol(LayerSymbolItem* symbol) {
    const bool own = symbol != nullptr && symbol == _symbol.Get();
    if (own && !CanUse()) {
        return;
    }
    UIActionItem::OnSetSymbol(symbol);
    if (own && !TutorialRuns()) {
        AnalyticsManager::LogBoosterItemSelect(RuntimeGameConfig::ImageItemKey,
                                               GameEnums::ToString(_magicItem));
    }
}

// Kinds other than the wand and the hint are worth 3 units. A configured -2 becomes 0, so a grant
// never takes units away.
std::int64_t UIMagicItem::RewardUnit(GameEnums::Symboltems kind, const GameConfig& config) {
    std::int64_t unit = 3;
    if (kind == GameEnums::Symboltems::MagicWand) {
        unit = config.GetRewardStickBoosters();
    } else if (kind == GameEnums::Symboltems::Hint) {
        unit = config.GetRewardBulbBoosters();
    }
    return std::max<std::int64_t>(unit, 0);
}

// The sum is formed in 64 bits because unsigned arithmetic would wrap: 2 and -5 give -3, which is
// stored as 0, and a full 32-bit count plus 1 stays at its maximum.
unsigned UIMagicItem::AddClamped(unsigned count, std::int64_t delta) {
    const std::int64_t sum = static_cast<std::int64_t>(count) + delta;
    return static_cast<unsigned>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::uint32_t>::max()));
}

void UIMagicItem::GrantUnits(unsigned amount) {
    const GameConfig defaults;
    const GameConfig* config = Config() ? Config() : &defaults;
    const std::int64_t unit = RewardUnit(_magicItem, *config);
    engine::Log::Info(" count from reward " + std::to_string(unit));
    // The stored units, not the unlimited period's shown count: the grant outlives the period.
    const bool tutorial = TutorialRuns();
    // With 4 stored units, an amount of 2 and a unit of 3, the count becomes 10; inside the
    // tutorial it becomes 6.
    SetCurrentCount(AddClamped(_currentCount, tutorial ? static_cast<std::int64_t>(amount)
                                                       : static_cast<std::int64_t>(amount) * unit));
    if (tutorial) {
        return;
    }
    // Selecting has to follow the new count, since SelectSymbol would otherwise find nothing to
    // use and open the offer again.
    if (LayerSymbolItem* symbol = _symbol.Get(); symbol && symbol->AutoSelect) {
        SelectSymbol();
    }
    AnalyticsManager::LogBoosterItemAdd(RuntimeGameConfig::ImageItemKey, GameEnums::ToString(_magicItem));
}

void UIMagicItem::OnAddMagicItem(GameEnums::Symboltems item, unsigned amount) {
    if (item != _magicItem) {
        return;
    }
    GrantUnits(amount);
}

void UIMagicItem::OnAddClick() {
    if (TutorialRuns()) {
        return;
    }
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    if (!_busterAddMenu) {
        return;
    }
    const GameEnums::Symboltems kind = _magicItem;
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    // The callback holds the kind and the bus instead of this button, so it does not need the
    // button to outlive the offer. The grant travels as a signal and reaches each subscribed
    // booster, where OnAddMagicItem drops other kinds.
    _busterAddMenu->OpenBanner(kind, [kind, bus] {
        AnalyticsManager::LogSSRewardedBoostConvert(GameEnums::ToString(kind));
        if (bus) {
            bus->Fire(AddMagicItemSignal{kind, 1});
        }
    });
}

void UIMagicItem::OnUseSymbol(LayerSymbolItem* symbol) {
    if (!symbol || symbol != _symbol.Get()) {
        return;
    }
    // CanDecrement is false at zero, which keeps the unsigned subtraction from wrapping. It is
    // also false in a debug build, where a use costs nothing.
    if (CanDecrement()) {
        SetCurrentCount(CurrentCount() - 1);
    }
    if (_setSymbolAfterUsing) {
        SetSymbolAfterUsing();
    }
    LogUsed();
}

void UIMagicItem::SetSymbolAfterUsing() {
    if (TutorialRuns()) {
        return;
    }
    // The base version is called directly to pass by this class's own checks: after the last unit
    // is spent, the override would open the add offer instead.
    _isActive = false;
    UIActionItem::SelectSymbol();
}

void UIMagicItem::LogUsed() {
    if (TutorialRuns()) {
        return;
    }
    AnalyticsManager::LogBoosterItemUse(RuntimeGameConfig::ImageItemKey, GameEnums::ToString(_magicItem),
                                        false);
    AnalyticsManager::LogBoosterSpend(GameEnums::ToString(_magicItem), 1);
}
