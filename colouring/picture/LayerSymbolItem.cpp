/*
 * Keeps one material per palette colour and carries each change of it to the areas drawn with that
 * colour. GetMaterial both enlists an area and builds the material on first demand; tint,
 * selection and view changes edit that material and then copy it into the areas. The first entry
 * to wake becomes the shared holder, and entries that wake after its injection subscribe through
 * its bus. Selection replaces texture and shader, and taking it off restores the saved texture and
 * picks the shader for the current view.
 */
#include "colouring/picture/LayerSymbolItem.h"

#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/PictureLooks.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "engine/base/HtmlColor.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <sstream>

std::shared_ptr<engine::Texture2D> LayerSymbolItem::Texture() const {
    return PictureLooks::SymbolTexture(TextureId);
}

std::shared_ptr<engine::Mesh> LayerSymbolItem::Number() const {
    return PictureLooks::NumberMesh(Index);
}

engine::SignalBus* LayerSymbolItem::HolderBus() {
    const LayerSymbolItem* holder = _instance.Get();
    return holder != nullptr ? holder->_signalBus : nullptr;
}

void LayerSymbolItem::Construct(engine::Container& container) {
    _signalBus = container.Resolve<engine::SignalBus>();
}

// Subscribing happens only here, so an entry that wakes while the holder has no bus gets no
// signals later either.
void LayerSymbolItem::Awake() {
    if (!_instance) {
        _instance = this;
    }
    // The holder wakes before it is injected; the entries of a picture find its bus.
    if (engine::SignalBus* bus = HolderBus()) {
        _subscriptions.push_back(bus->Subscribe<PlayResultSignal>(this, [this] { UncurrentCheck(); }));
        _subscriptions.push_back(bus->Subscribe<BackToGallery>(this, [this] { UncurrentCheck(); }));
        _subscriptions.push_back(bus->Subscribe<ChangeSelect>(
            this, [this](const ChangeSelect& signal) { ChangeSelectItem(signal); }));
    }
    SetPatternColors();
}

// Areas outlive this entry in any order, so their back pointers are cleared first. The list holds
// raw pointers, which is why an area has to leave through RemoveImageItem before it dies.
void LayerSymbolItem::OnDestroy() {
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
    for (LayerImageItem* item : _imageItems) {
        item->SetSymbolItem(nullptr);
    }
    _imageItems.clear();
    if (_material) {
        engine::Object::DestroyImmediate(_material.get());
        _material.reset();
    }
    if (_checkTexture) {
        engine::Object::DestroyImmediate(_checkTexture.get());
        _checkTexture.reset();
    }
}

// The defaults are set first, so a missing value, a wrong number of parts or an unparsable colour
// leaves them in place.
void LayerSymbolItem::SetPatternColors() {
    _baseColor = engine::Color32{71, 138, 209, 255};
    _frontColor = engine::Color32{232, 242, 253, 255};
    const auto remote = PictureLooks::Config().GetColoringPatternColors();
    DebugManager::LogFormat("[ColoringPattern] start {0}", remote.has_value() ? "True" : "False");
    if (!remote) {
        return;
    }
    std::vector<std::string> parts;
    std::stringstream stream(*remote);
    for (std::string part; std::getline(stream, part, ',');) {
        parts.push_back(part);
    }
    // std::getline yields no empty last field, so it is added by hand. "a,b," then counts three
    // parts and is rejected instead of passing as two.
    if (!remote->empty() && remote->back() == ',') {
        parts.emplace_back();
    }
    DebugManager::LogFormat("[ColoringPattern] parts {0}", parts.size());
    if (parts.size() != 2) {
        return;
    }
    // The two colours are parsed independently: one bad part keeps its own default while the other
    // still applies.
    if (auto base = engine::HtmlColor::TryParse(parts[0])) {
        _baseColor = *base;
    }
    if (auto front = engine::HtmlColor::TryParse(parts[1])) {
        _frontColor = *front;
    }
}

void LayerSymbolItem::RemoveImageItem(LayerImageItem* item) {
    std::erase(_imageItems, item);
}

// A null item gets the material without being enlisted, and the search keeps an area from being
// listed twice. The material is a copy, so tinting it leaves the shared source alone. Later calls
// put the disabled tint back for as long as the colour is incomplete.
std::shared_ptr<engine::Material> LayerSymbolItem::GetMaterial(LayerImageItem* item) {
    if (item != nullptr && std::find(_imageItems.begin(), _imageItems.end(), item) == _imageItems.end()) {
        _imageItems.push_back(item);
    }
    if (!_material) {
        auto source = PictureLooks::HiddingEffectMaterial();
        _material = engine::Object::Create<engine::Material>(*source);
        _material->SetName(Key + " material");
        _currentShader = _material->shader();
        const float zoom = PictureLooks::Config().MinMaxMaterialZoom.x;
        _material->SetMainTextureScale({zoom, zoom});
        // Forced, because a colour already marked complete would otherwise skip its first tint.
        SetColor(PictureLooks::DisabledColor(), true);
    } else if (!IsComplete) {
        SetColor(PictureLooks::DisabledColor(), false);
    }
    return _material;
}

void LayerSymbolItem::Initialize() {
    // Cleared before the tint, since an unforced SetColor does nothing on a complete colour.
    IsComplete = false;
    if (_material) {
        SetColor(PictureLooks::DisabledColor(), false);
    }
}

void LayerSymbolItem::SetColor(engine::Color color, bool force) {
    if (!_material || (IsComplete && !force)) {
        return;
    }
    _material->SetColor("_Color", color);
    SyncAreas();
}

void LayerSymbolItem::CurrentSymbol() {
    // Set before the early return, so the selection is also tracked in hard mode and before a
    // material exists.
    _select = true;
    if (PictureLooks::HardMode() || !_material) {
        return;
    }
    _currentTexture = _material->mainTexture();
    auto chose = PictureLooks::SymbolChoseTexture();
    _material->SetMainTexture(chose);
    _material->SetFloat("_Opacity", 0.25f);
    _material->SetShader(PictureLooks::ChoseShader());
    // The configured texture serves only for its size here: ChangeTexture puts the check in its
    // place.
    if (chose) {
        ChangeTexture(*chose);
    }
    // Reaches every area, with or without its own copy, unlike SyncAreas.
    UpdateTextures();
}

void LayerSymbolItem::UncurrentSymbol() {
    _select = false;
    if (PictureLooks::HardMode() || !_material) {
        return;
    }
    _material->SetMainTexture(_currentTexture);
    const auto look = PictureLooks::NumbersView() ? PictureLooks::ImageDefaultMaterial()
                                                  : PictureLooks::HiddingEffectMaterial();
    _material->SetShader(look->shader());
    // Written directly rather than through SetColor, so the tint is reset on a complete colour
    // too.
    _material->SetColor("_Color", PictureLooks::DisabledColor());
    UpdateTextures();
}

// The signals reach every subscribed entry. Without the test, one that was never selected would
// have its texture replaced by the still empty _currentTexture.
void LayerSymbolItem::UncurrentCheck() {
    if (_select) {
        UncurrentSymbol();
    }
}

void LayerSymbolItem::ChangeSelectItem(const ChangeSelect& signal) {
    ChangeSelectItem(signal.Select);
}

// The calls work as a pair: false takes the look off and remembers that it did, true restores it
// only in that case. Entries that were not selected ignore both.
void LayerSymbolItem::ChangeSelectItem(bool select) {
    if (!select && _select) {
        // Taking the look off tints the covers in the disabled colour; the current colour's own tint (set
        // by the viewer) comes back with the look.
        if (_material) {
            _changeSelectColor = _material->color();
        }
        UncurrentSymbol();
        _changeSelect = true;
    } else if (select && _changeSelect) {
        CurrentSymbol();
        _changeSelect = false;
        // CurrentSymbol does not touch the tint, so the saved one is put back last, and forced so
        // that completion cannot block it.
        SetColor(_changeSelectColor, true);
    }
}

std::shared_ptr<engine::Texture2D>
LayerSymbolItem::MakeCheckTexture(const engine::Texture& texture, engine::Color base, engine::Color front) {
    const int width = texture.height();
    const int height = texture.width();
    auto check = engine::Object::Create<engine::Texture2D>(std::max(width, 1), std::max(height, 1),
                                                           engine::TextureFormat::RGBA32, false);
    const int halfW = width / 2;
    const int halfH = height / 2;
    const engine::Color32 front32(front);
    const engine::Color32 base32(base);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both comparisons are strict, so column halfW and row halfH stay in the base colour.
            // At 4 by 4 the halves are 2: the front colour fills x and y 0 to 1, plus the single
            // pixel (3, 3).
            const bool isFront = (x < halfW && y < halfH) || (x > halfW && y > halfH);
            check->SetPixel32(x, y, isFront ? front32 : base32);
        }
    }
    check->Apply();
    return check;
}

void LayerSymbolItem::ChangeTexture(const engine::Texture& texture) {
    // Made once and kept: a capture toggles the look at every autosave and must not leave a texture
    // behind each time.
    if (!_checkTexture || _checkTexture->width() != texture.height() ||
        _checkTexture->height() != texture.width()) {
        if (_checkTexture) {
            engine::Object::DestroyImmediate(_checkTexture.get());
        }
        // The pattern colours are baked in at this point; a kept texture does not follow a later
        // SetPatternColors.
        _checkTexture = MakeCheckTexture(texture, _baseColor, _frontColor);
        _checkTexture->SetName(Key + " selection");
    }
    if (_material) {
        _material->SetMainTexture(_checkTexture);
    }
}

void LayerSymbolItem::UpdateTextures() {
    if (!_material) {
        return;
    }
    for (LayerImageItem* item : _imageItems) {
        item->UpdateMaterial(*_material);
    }
}

// Areas without their own copy are skipped, because UpdateMaterial would make one for them.
void LayerSymbolItem::SyncAreas() {
    if (!_material) {
        return;
    }
    for (LayerImageItem* item : _imageItems) {
        if (item->HasOwnMaterial()) {
            item->UpdateMaterial(*_material);
        }
    }
}

void LayerSymbolItem::UpdateZoomTextures(engine::Vector2 zoom) {
    for (LayerImageItem* item : _imageItems) {
        item->UpdateZoom(zoom);
    }
}

void LayerSymbolItem::EnableSymbols() {
    // A selected colour keeps its selection shader; UncurrentSymbol chooses the shader of the view
    // when the selection ends. The labels below change either way.
    if (!_select && _material) {
        _material->SetShader(PictureLooks::HiddingEffectMaterial()->shader());
        SyncAreas();
    }
    for (LayerImageItem* item : _imageItems) {
        item->HideNumber();
    }
}

void LayerSymbolItem::EnableNumbers() {
    if (!_select && _material) {
        _material->SetShader(PictureLooks::ImageDefaultMaterial()->shader());
        SyncAreas();
    }
    for (LayerImageItem* item : _imageItems) {
        item->ShowNumber(Number());
    }
}
