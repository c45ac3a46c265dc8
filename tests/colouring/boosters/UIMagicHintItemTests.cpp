/*
 * Follows a hint press from the button over the bus to a found area and back to the count. The
 * item asks for the next open colour when the current one is complete, then fires a search for the
 * chosen colour; the fixture answers both signals in place of the picture engine. A unit is spent
 * only when the search is answered with a found area.
 */
#include "BoosterFixture.h"

using Symboltems = GameEnums::Symboltems;

namespace {

// The picture engine's side of the hint: the next open colour, and an open area of a colour.
class UIMagicHintItemTests : public BoosterFixture {
protected:
    UIMagicHintItemTests() {
        red = MakeColour("red");
        blue = MakeColour("blue");
        // A null nextOpen tells the item that no colour is left open.
        next = bus->Subscribe<GetNextSymbolSignal>(
            [this](const GetNextSymbolSignal& signal) { signal.Callback(nextOpen); });
        find =
            bus->Subscribe<FindLayerImageBySymbolSignal>([this](const FindLayerImageBySymbolSignal& signal) {
                searched.push_back(signal.SymbolItem);
                if (signal.SymbolItem && !signal.SymbolItem->IsComplete) {
                    // This answer is what makes a press cost a unit: with it the count goes from 3
                    // to 2, without it 3 stays.
                    bus->Fire(StartSearchLayerImageBySymbolSignal{signal.SymbolItem, nullptr});
                }
            });
    }

    LayerSymbolItem* MakeColour(const std::string& key) {
        auto* symbol = engine::GameObject::Create("Symbol " + key)->AddComponent<LayerSymbolItem>();
        symbol->Key = key;
        symbol->ItemType = Symboltems::Symbol;
        symbol->AutoSelect = true;
        return symbol;
    }

    void PressHint(UIMagicCountItem* hint) { hint->SelectSymbol(); }

    LayerSymbolItem* red = nullptr;
    LayerSymbolItem* blue = nullptr;
    LayerSymbolItem* nextOpen = nullptr;
    std::vector<LayerSymbolItem*> searched;
    engine::SignalSubscription next;
    engine::SignalSubscription find;
};

TEST_F(UIMagicHintItemTests, SearchesTheCurrentColourOrTheNextOpenOne) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::Hint, 3);
    UIMagicCountItem* hint = Build(Symboltems::Hint);
    bus->Fire(SetSymbolSignal{red, {}});
    PressHint(hint);
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0], red);
    EXPECT_EQ(hint->CurrentCount(), 2u);
    // The current colour is done: the next open one is asked for and searched.
    red->IsComplete = true;
    nextOpen = blue;
    PressHint(hint);
    ASSERT_EQ(searched.size(), 2u);
    EXPECT_EQ(searched[1], blue);
    EXPECT_EQ(hint->CurrentCount(), 1u);
    EXPECT_EQ(Stored(Symboltems::Hint), 1u);
    // The hint never becomes the tool.
    EXPECT_FALSE(hint->isActive());
}

TEST_F(UIMagicHintItemTests, AHintThatFindsNothingSpendsNothing) {
    RuntimeGameConfig::Instance().Boosters().Set(Symboltems::Hint, 3);
    UIMagicCountItem* hint = Build(Symboltems::Hint);
    // Red is complete and nextOpen is null, so neither way to a colour is left and the search
    // answer does not come.
    red->IsComplete = true;
    bus->Fire(SetSymbolSignal{red, {}});
    nextOpen = nullptr;
    PressHint(hint);
    EXPECT_EQ(hint->CurrentCount(), 3u);
    EXPECT_EQ(Stored(Symboltems::Hint), 3u);
}

} // namespace
