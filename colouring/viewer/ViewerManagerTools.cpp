/*
 * Switches the selected colour and keeps its tint in step, puts the selection aside for the
 * sharing preview, and answers small lookups. A new selection goes through SetSymbol, which stores
 * it and then calls SetCurrentColor. The preview handlers do not touch the selection directly but
 * fire SetSymbolSignal. Zoom-in saves the symbol, and zoom-out sends it back with the stored use
 * checker.
 */
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/ISymbolsPanel.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/tutorial/TutorialManager.h"
#include "colouring/viewer/ViewerManager.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/di/SignalBus.h"

// The viewer controller's current tool, its tint, the sharing preview and the number placements.

// --- Current tool ---

void ViewerManager::SetSymbol(const SetSymbolSignal& signal) {
    SetSymbol(signal.SymbolItem, signal.CanUseChecker);
}

// A symbol that is neither current nor AutoSelect is ignored whole: selection, tint and checker
// all stay. Null always deselects.
void ViewerManager::SetSymbol(LayerSymbolItem* symbol, CanUseCheckerCallback canUseChecker) {
    LayerSymbolItem* current = _currentSymbol.Get();
    if (symbol != current) {
        if (!symbol || symbol->AutoSelect) {
            if (current && current->ItemType == GameEnums::Symboltems::Symbol) {
                current->SetColor(_gameConfig->GetSymbolDisabledColor(), false);
            }
            _currentSymbol = symbol;
            // A null selection keeps the last checker, because OnSharingZoomout sends it back
            // along with the saved symbol.
            if (symbol) {
                _canUseChecker = std::move(canUseChecker);
            }
            SetCurrentColor();
        }
    } else if (symbol) {
        _canUseChecker = std::move(canUseChecker);
    }
}

void ViewerManager::SetCurrentColor() {
    LayerSymbolItem* current = _currentSymbol.Get();
    // Hard mode gives the new symbol no enabled tint, though SetSymbol still sets the disabled
    // colour on the one it replaces.
    if (_runtimeGameConfig->HardMode() || !current || current->ItemType != GameEnums::Symboltems::Symbol) {
        return;
    }
    current->SetColor(RuntimeGameConfig::Numbers ? _numberEnabledColor : _symbolEnabledColor, false);
}

void ViewerManager::OnSwitchNumberView(const SwitchNumberViewSignal&) {
    SetCurrentColor();
}

// --- Sharing preview ---

void ViewerManager::OnSharingZoomin() {
    _saveCurrentSymbol = _currentSymbol;
    if (_saveCurrentSymbol && _signalBus) {
        _signalBus->Fire(SetSymbolSignal{nullptr, {}});
    }
}

void ViewerManager::OnSharingZoomout() {
    if (LayerSymbolItem* saved = _saveCurrentSymbol.Get(); saved && _signalBus) {
        _signalBus->Fire(SetSymbolSignal{saved, _canUseChecker});
    }
}

void ViewerManager::OnContinueColoringImage(const ContinueColoringImageSignal&) {
    // With nothing saved, a later zoom-out does not reselect a symbol.
    _saveCurrentSymbol = nullptr;
}

// --- Number placement ---

void ViewerManager::OnGetNumberModel(const GetNumberModelSignal& signal) {
    if (!_numbers || !signal.Callback) {
        return;
    }
    // An unknown id gets no callback at all, so the sender cannot count on an answer.
    if (const NumbersModel::NumberModel* entry = _numbers->Numbers.Find(signal.Id)) {
        signal.Callback(*entry);
    }
}

// --- Helpers ---

LayerSymbolItem* ViewerManager::currentSymbol() const {
    return _currentSymbol.Get();
}

AssetImage* ViewerManager::assetImage() const {
    return dynamic_cast<AssetImage*>(_assetImage.Get());
}

// The flag is needed because an empty _symbolPanelObject alone could also mean a panel that never
// was an engine object.
ISymbolsPanel* ViewerManager::SymbolPanel() const {
    if (!_symbolPanel) {
        return nullptr;
    }
    // A panel that is an engine object is used only while it lives.
    if (_symbolPanelIsObject && !_symbolPanelObject) {
        return nullptr;
    }
    return _symbolPanel;
}

bool ViewerManager::TutorialActive() const {
    return _tutorialManager && TutorialManager::Activate();
}

bool ViewerManager::TutorialCheck(GameEnums::TutorialAction action) const {
    // Without a tutorial manager every action is allowed.
    return !_tutorialManager || _tutorialManager->CheckAction(action);
}

// Returns -1 both without a picture and for an unknown key. The first match wins: keys a, b, b
// give 1 for b.
int ViewerManager::PalettePosition(const std::string& key) const {
    AssetImage* asset = assetImage();
    if (!asset) {
        return -1;
    }
    const std::vector<LayerSymbolItem*>& palette = asset->GetSymbols();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i]->Key == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
