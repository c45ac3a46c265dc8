#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/NumbersModel.h"
#include "engine/base/Vector3.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <functional>
#include <string>

class AssetImage;
class LayerImageItem;
class LayerSymbolItem;

// The signals of the colouring screen, declared by its installer. Pointers in them name objects of the
// open picture; deliveries are synchronous, so a handler never sees a destroyed one.

// The result menu zooms the camera while it captures the shared image.
struct CameraZoomSignal {
    float ZoomCoef = 1.0f;
};
// Fill one area; `ClickPosition` is the tap point in the area's local space, or zero.
struct ActionLayerImageSignal {
    LayerImageItem* ImageItem = nullptr;
    engine::Vector3 ClickPosition;
    float Delay = 0.0f;
};
// Gate of a tool: runs the tap action when the tool may be used now.
using CanUseCheckerCallback = std::function<void(std::function<void()>)>;
// Make a tool (a colour or a booster) the current one.
struct SetSymbolSignal {
    LayerSymbolItem* SymbolItem = nullptr;
    CanUseCheckerCallback CanUseChecker;
};
// A colour or a tool was used.
struct UseSymbolSignal {
    LayerSymbolItem* SymbolItem = nullptr;
};
// Filled share (0..1) of one colour.
struct ProgressSymbolSignal {
    LayerSymbolItem* SymbolItem = nullptr;
    float Progress = 0.0f;
};
// Continue (true) or restart (false) a started picture.
struct ContinueColoringImageSignal {
    bool Continue = true;
};
// Every area is filled.
struct CompleteImageSignal {};
// Filled share (0..1) of the picture.
struct ProgressImageSignal {
    float Progress = 0.0f;
};
// Save the picture's progress and thumbnails, then run `Callback`; `Finish`: the screen is being left.
struct SaveDataSignal {
    std::function<void()> Callback;
    bool Finish = false;
};
// Leave the colouring screen.
struct EndViewerSignal {};
// The result menu unlocks the next music track.
struct UnlockMusicSignal {
    std::function<void()> Callback;
};
// Grants boosters of one kind inside the colouring screen.
struct AddMagicItemSignal {
    GameEnums::Symboltems SymbolItem{};
    unsigned int Count = 0;
};
// The picture is set up and its saved record applied.
struct InitializeAssetImageSignal {
    ::AssetImage* AssetImage = nullptr;
};
// The screen's intro: false when the picture is initialised, true after the splash is hidden.
struct PlayViewerTweenSignal {
    bool Full = false;
};
// Declared and never fired nor heard.
struct PlayClickAudioClipSignal {
    std::string Clip;
};
// Play the completion celebration.
struct PlayResultSignal {};
// The viewer menu's back button was pressed.
struct BackToGallery {};
// The selection look goes off (false) and back on (true) around thumbnail captures.
struct ChangeSelect {
    bool Select = false;
};
// The result menu frames the finished picture.
struct OnEndGameZoomSignal {};
// The hint booster asks for an open area of a colour.
struct FindLayerImageBySymbolSignal {
    LayerSymbolItem* SymbolItem = nullptr;
};
// The hint booster asks for the first open colour.
struct GetNextSymbolSignal {
    std::function<void(LayerSymbolItem*)> Callback;
};
// The answer to the hint search: zoom to this area of this colour.
struct StartSearchLayerImageBySymbolSignal {
    LayerSymbolItem* SymbolItem = nullptr;
    LayerImageItem* ImageItem = nullptr;
};
// Replay the colouring; `EndGame` is handed back by the finish signal.
struct ColoringReplayPlaySignal {
    bool EndGame = false;
};
struct ColoringReplayStopSignal {};
struct ColoringReplayFinishSignal {
    bool EndGame = false;
};
// Numbers view on (true) or patterns view.
struct SwitchNumberViewSignal {
    bool Enable = false;
};
// Shows (true) or hides the numbers switch.
struct EnableNumberSwitcherSignal {
    bool Enable = false;
};
// Asks for the number placement of area `Id`; answered only when the number file has one.
struct GetNumberModelSignal {
    int Id = 0;
    std::function<void(const NumbersModel::NumberModel&)> Callback;
};
// Declared; the switch's alpha toggle that would fire it is never called.
struct ChangeAlphaSignal {};
