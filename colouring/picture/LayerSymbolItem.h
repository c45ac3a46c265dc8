#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/Color.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

struct ChangeSelect;
namespace engine {
class Container;
class SignalBus;
class Material;
class Mesh;
class Shader;
class Texture;
class Texture2D;
} // namespace engine
class LayerImageItem;

// One colour of the palette: its key, display colour and pattern, and the one material that is the
// look of all its areas. Every change of that look reaches each area, also after the areas took their
// own copies for the selection pattern.
class LayerSymbolItem : public engine::Component {
public:
    std::string Key;
    engine::Color Color = engine::Color::White();
    int TextureId = 0;
    GameEnums::Symboltems ItemType{};
    bool IsComplete = false;
    bool AutoSelect = false;
    int Index = 0;

    static LayerSymbolItem* Instance() { return _instance.Get(); }
    // The holder's signal bus (null until the holder is injected, or without a holder).
    static engine::SignalBus* HolderBus();

    // The holder's injection: the signal bus every entry subscribes through when it wakes.
    void Construct(engine::Container& container);

    std::shared_ptr<engine::Texture2D> Texture() const;
    std::shared_ptr<engine::Mesh> Number() const;
    float MaxSize() const { return _maxSize; }
    void SetMaxSize(float size) { _maxSize = std::max(_maxSize, size); }
    const std::vector<LayerImageItem*>& GetImageItems() const { return _imageItems; }
    bool HasMaterial() const { return _material != nullptr; }
    const std::shared_ptr<engine::Material>& material() const { return _material; }
    bool selected() const { return _select; }
    engine::Color baseColor() const { return _baseColor; }
    engine::Color frontColor() const { return _frontColor; }

    std::shared_ptr<engine::Material> GetMaterial(LayerImageItem* item);
    void Initialize();
    void SetColor(engine::Color color, bool force);
    void CurrentSymbol();
    void UncurrentSymbol();
    void UncurrentCheck();
    void ChangeSelectItem(bool select);
    void ChangeSelectItem(const ChangeSelect& signal);
    void ChangeTexture(const engine::Texture& texture);
    void UpdateTextures();
    void UpdateZoomTextures(engine::Vector2 zoom);
    void SetZoom(float) {}
    void SetZoom(engine::Vector2) {}
    void EnableSymbols();
    void EnableNumbers();
    // The pattern colours, from the remote value when it holds two colours.
    void SetPatternColors();
    void RemoveImageItem(LayerImageItem* item);

    // The two-by-two check of the selection look, made from `texture`'s size swapped.
    static std::shared_ptr<engine::Texture2D> MakeCheckTexture(const engine::Texture& texture,
                                                               engine::Color base, engine::Color front);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Copies the colour's look into every area that holds its own material.
    void SyncAreas();

    static inline engine::Ref<LayerSymbolItem> _instance;

    engine::Color _baseColor;
    engine::Color _frontColor;
    bool _select = false;
    std::shared_ptr<engine::Texture> _currentTexture;
    const engine::Shader* _currentShader = nullptr;
    bool _changeSelect = false;
    // The tint the current colour had when a capture took its selection look off.
    engine::Color _changeSelectColor;
    float _maxSize = 0.0f;
    std::shared_ptr<engine::Material> _material;
    // The selection check, made once per source size and reused at every capture.
    std::shared_ptr<engine::Texture2D> _checkTexture;
    std::vector<LayerImageItem*> _imageItems;
    engine::SignalBus* _signalBus = nullptr;
    std::vector<engine::SignalSubscription> _subscriptions;
};
