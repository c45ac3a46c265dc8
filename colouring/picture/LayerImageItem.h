#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/NumbersModel.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/di/SignalSubscription.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Container;
class Material;
class Mesh;
class SignalBus;
class Transform;
} // namespace engine
class LayerSymbolItem;

// One fillable area: a cover mesh over the artwork, drawn with its colour's look, hit by taps.
class LayerImageItem : public engine::Component {
public:
    using NumberSource = std::function<std::optional<NumbersModel::NumberModel>(int index)>;

    bool IsComplete = false;
    int Index = 0;

    static LayerImageItem* Instance() { return _instance.Get(); }
    // The holder's signal bus (null until the holder is injected, or without a holder).
    static engine::SignalBus* HolderBus();
    // Where labels take their placement from when no bus answers GetNumberModelSignal (tools).
    static void SetNumberSource(NumberSource source) { _numberSource = std::move(source); }

    // The holder's injection: the signal bus the other areas reach through it.
    void Construct(engine::Container& container);

    void Set(engine::MeshFilter* meshFilter, engine::MeshCollider* collider, engine::MeshRenderer* renderer,
             LayerSymbolItem* symbol);
    const std::string& Key() const;
    LayerSymbolItem* Symbol() const { return _symbolItem.Get(); }
    engine::MeshRenderer* meshRenderer() const { return _meshRenderer.Get(); }
    engine::MeshCollider* collider() const { return _colliderMeshFilter.Get(); }
    engine::MeshRenderer* numberRenderer() const { return _numberRenderer.Get(); }
    engine::Vector3 GetSize() const;
    engine::Vector3 GetCenter() const;
    void SetSymbolItem(LayerSymbolItem* symbol) { _symbolItem = symbol; }

    void Initialize();
    void SetMaterial(std::shared_ptr<engine::Material> material, bool copyColor);
    void UpdateZoom(engine::Vector2 zoom);
    void UpdateOffset();
    // Takes the look of `material` into the area's own copy (made once, then reused).
    void UpdateMaterial(const engine::Material& material);
    bool HasOwnMaterial() const;
    void SetLayer(GameEnums::Layers layer);
    void Show(bool full);
    void Hide();
    void ShowNumber(std::shared_ptr<engine::Mesh> mesh);
    void HideNumber();
    // The fill: layer Meshes (changeLayer) or Default, complete at once; after `delay` seconds (one
    // frame when 0) the label is hidden, the object deactivated and, with changeLayer, layer Default
    // again. `position` is not used. Run on the picture's task runner, never on the area itself.
    engine::Task HideImageItemCoroutine(engine::Vector2 position, bool changeLayer, float delay);
    void OnSharingZoomin();
    void OnSharingZoomout();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceNumberLabel(engine::Transform* label);

    static inline engine::Ref<LayerImageItem> _instance;
    static inline NumberSource _numberSource;

    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::MeshCollider> _colliderMeshFilter;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<LayerSymbolItem> _symbolItem;
    engine::Ref<engine::MeshRenderer> _numberRenderer;
    std::shared_ptr<engine::Material> _ownMaterial;
    engine::SignalBus* _signalBus = nullptr;
    engine::SignalSubscription _zoominSubscription;
    engine::SignalSubscription _zoomoutSubscription;
};
