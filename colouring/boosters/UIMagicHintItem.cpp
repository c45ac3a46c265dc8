/*
 * Follows the palette's selection and turns a press on its own symbol into a search for an area to
 * colour. Choosing another symbol only moves the current mark and the remembered symbol. Choosing
 * the item's own symbol passes CanUse and CanUseChecker, then searches with the remembered colour
 * and pays once the picture has answered.
 */
#include "colouring/boosters/UIMagicHintItem.h"

#include "colouring/boosters/UIMagicItemCooldown.h"
#include "core/config/GameConfig.h"
#include "engine/di/SignalBus.h"

namespace {

bool IsColour(const LayerSymbolItem* symbol) {
    return symbol && symbol->ItemType == GameEnums::Symboltems::Symbol;
}

} // namespace

void UIMagicHintItem::OnFirstFrame() {
    UIMagicCountItem::OnFirstFrame();
    if (TutorialRuns()) {
        const std::string variant = GameConfig::GetTutorialVariant();
        GetGameObject()->SetActive(variant == "1" || variant == "2");
    }
}

void UIMagicHintItem::OnSetSymbol(LayerSymbolItem* symbol) {
    if (!symbol) {
        return;
    }
    if (symbol != _symbol.Get()) {
        if (LayerSymbolItem* old = _oldSymbolItem.Get(); IsColour(old)) {
            old->UncurrentSymbol();
        }
        // Tools are remembered as well, though only colours get the mark; UseHint later replaces a
        // remembered tool with the next symbol.
        _oldSymbolItem = symbol;
        if (IsColour(symbol)) {
            symbol->CurrentSymbol();
        }
        return;
    }
    if (CanUse()) {
        engine::Ref<UIMagicHintItem> self(this);
        CanUseChecker([self] {
            if (UIMagicHintItem* item = self.Get()) {
                item->UseHint();
            }
        });
    }
}

void UIMagicHintItem::UseHint() {
    engine::SignalBus* bus = signalBus ? signalBus : _signalBus();
    if (!bus) {
        return;
    }
    LayerSymbolItem* remembered = _oldSymbolItem.Get();
    // The replacement is stored through the callback, so the remembered symbol has to be read
    // again below.
    if (!IsColour(remembered) || remembered->IsComplete) {
        bus->Fire(GetNextSymbolSignal{[this](LayerSymbolItem* next) {
            _oldSymbolItem = next;
        }});
    }
    LayerSymbolItem* colour = _oldSymbolItem.Get();
    // The picture answers at once; without an answer there was no open area and nothing is spent.
    bool found = false;
    {
        engine::SignalSubscription answer = bus->Subscribe<StartSearchLayerImageBySymbolSignal>(
            [&found](const StartSearchLayerImageBySymbolSignal&) { found = true; });
        if (colour) {
            bus->Fire(FindLayerImageBySymbolSignal{colour});
        }
    }
    if (!found) {
        return;
    }
    // CanDecrement guards only the stored count; the charge and the log entry follow for every
    // area found.
    if (CanDecrement()) {
        SetCurrentCount(CurrentCount() - 1);
    }
    SpendCharge();
    LogUsed();
}
