/*
 * Handles one fillable area: its material, its number label and its hiding once filled. The first
 * item to wake becomes the shared holder, through which the other areas reach the signal bus. A
 * look arrives either as a material set directly by SetMaterial or as a private copy kept by
 * UpdateMaterial, and both paths end by recomputing the texture offset from the area's position.
 * Labels are built on first use and afterwards only switched on and off.
 */
#include "colouring/picture/LayerImageItem.h"

#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "colouring/signals/ViewerSignals.h"
#include "core/config/GameConfig.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"

namespace {
// Key returns a reference, so the answer for an area without a colour must be an object that
// outlives the call.
const std::string EmptyKey;
}

void LayerImageItem::Set(engine::MeshFilter* meshFilter, engine::MeshCollider* collider,
                         engine::MeshRenderer* renderer, LayerSymbolItem* symbol) {
    _meshFilter = meshFilter;
    _colliderMeshFilter = collider;
    _meshRenderer = renderer;
    _symbolItem = symbol;
}

// Null when there is no holder or it has no bus yet, so callers have to check.
engine::SignalBus* LayerImageItem::HolderBus() {
    const LayerImageItem* holder = _instance.Get();
    return holder != nullptr ? holder->_signalBus : nullptr;
}

void LayerImageItem::Construct(engine::Container& container) {
    _signalBus = container.Resolve<engine::SignalBus>();
}

void LayerImageItem::Awake() {
    // The holder stops here: it subscribes to nothing and its position is left alone.
    if (!_instance) {
        _instance = this;
        return;
    }
    if (engine::SignalBus* bus = HolderBus()) {
        _zoominSubscription = bus->Subscribe<OnSharingZoominSignal>(this, [this] { OnSharingZoomin(); });
        _zoomoutSubscription = bus->Subscribe<OnSharingZoomoutSignal>(this, [this] { OnSharingZoomout(); });
    }
    engine::Transform* transform = GetGameObject()->GetTransform();
    engine::Vector3 position = transform->position();
    // Large depths are scaled down, so 25000 becomes 2.5; values up to 1 are kept.
    if (position.z > 1.0f) {
        position.z /= 10000.0f;
        transform->SetPosition(position);
    }
}

void LayerImageItem::OnDestroy() {
    // The colour keeps a list of its areas; an area that goes first leaves it.
    if (LayerSymbolItem* symbol = _symbolItem.Get()) {
        symbol->RemoveImageItem(this);
    }
    // Only the holder clears the slot, and the next item to wake then takes it over.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

const std::string& LayerImageItem::Key() const {
    const LayerSymbolItem* symbol = _symbolItem.Get();
    return symbol != nullptr ? symbol->Key : EmptyKey;
}

engine::Vector3 LayerImageItem::GetSize() const {
    const engine::MeshFilter* filter = _meshFilter.Get();
    // An area without a mesh reports a unit size rather than zero.
    if (filter == nullptr || !filter->sharedMesh()) {
        return engine::Vector3::One();
    }
    return filter->sharedMesh()->bounds().size();
}

engine::Vector3 LayerImageItem::GetCenter() const {
    return GetGameObject()->GetTransform()->position();
}

void LayerImageItem::Initialize() {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    LayerSymbolItem* symbol = _symbolItem.Get();
    if (renderer == nullptr || symbol == nullptr) {
        return;
    }
    // The old look and the private copy are dropped first, so HasOwnMaterial is false when the
    // colour is asked for a material.
    renderer->SetSharedMaterial(nullptr);
    _ownMaterial.reset();
    const engine::MeshFilter* filter = _meshFilter.Get();
    if (filter != nullptr && filter->sharedMesh()) {
        // This is the squared length of the half extents: 3, 4, 0 gives 25.
        symbol->SetMaxSize(filter->sharedMesh()->bounds().extents.SqrMagnitude());
    }
    SetMaterial(symbol->GetMaterial(this), true);
}

bool LayerImageItem::HasOwnMaterial() const {
    // Own material first: a colour's set-up asks every area of the colour once per area added, and
    // before the first look none has one, so the renderer's handle is not followed.
    if (!_ownMaterial) {
        return false;
    }
    // Having a copy is not enough, since SetMaterial may have put another material on the renderer
    // since.
    const engine::MeshRenderer* renderer = _meshRenderer.Get();
    return renderer != nullptr && renderer->sharedMaterial() == _ownMaterial;
}

// The material is used as passed, not copied, so the scale, offset, texture and opacity written
// here show on everything that shares it.
void LayerImageItem::SetMaterial(std::shared_ptr<engine::Material> material, bool copyColor) {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // Held before the swap, because the texture and opacity are read from it afterwards.
    std::shared_ptr<engine::Material> previous = renderer->sharedMaterial();
    renderer->SetSharedMaterial(material);
    UpdateZoom({2.25f, 2.25f});
    if (material && previous && previous != material && previous->mainTexture()) {
        material->SetMainTexture(previous->mainTexture());
        if (copyColor) {
            material->SetFloat("_Opacity", previous->GetFloat("_Opacity"));
        }
    }
}

void LayerImageItem::UpdateZoom(engine::Vector2 zoom) {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr || !renderer->sharedMaterial()) {
        return;
    }
    renderer->sharedMaterial()->SetMainTextureScale(zoom);
    // The offset is a product of position and scale, so a new scale makes the old offset wrong.
    UpdateOffset();
}

void LayerImageItem::UpdateOffset() {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr || !renderer->sharedMaterial()) {
        return;
    }
    const auto& material = renderer->sharedMaterial();
    const engine::Vector3 local = GetGameObject()->GetTransform()->localPosition();
    const engine::Vector2 scale = material->mainTextureScale();
    // At local position 2, -1 and scale 2.25 the offset is 4.5, -2.25, so the texture shift
    // follows the area's place.
    material->SetMainTextureOffset({local.x * scale.x, local.y * scale.y});
}

void LayerImageItem::UpdateMaterial(const engine::Material& material) {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    // One copy per area for its life: looks are copied into it, never a new material each time.
    if (!_ownMaterial) {
        _ownMaterial = engine::Object::Create<engine::Material>(material);
        _ownMaterial->SetName(GetGameObject()->name() + " (Instance)");
    } else {
        // The shader is switched before the properties are copied, so the values land on the
        // shader they belong to.
        _ownMaterial->SetShader(material.shader());
        _ownMaterial->CopyPropertiesFromMaterial(material);
    }
    renderer->SetSharedMaterial(_ownMaterial);
    // The copied properties can carry the source's offset, so this area's own is worked out again.
    UpdateOffset();
}

void LayerImageItem::SetLayer(GameEnums::Layers layer) {
    GetGameObject()->SetLayer(PictureLooks::Config().GetLayer(layer));
}

void LayerImageItem::Show(bool full) {
    GetGameObject()->SetActive(true);
    // Only a label that already exists is switched back on; ShowNumber is what builds one.
    if (full && PictureLooks::NumbersView() && _numberRenderer) {
        _numberRenderer->SetEnabled(true);
    }
}

void LayerImageItem::Hide() {
    GetGameObject()->SetActive(false);
}

// A null mesh keeps the digits the label already has, which is how the zoom-out handler brings a
// number back.
void LayerImageItem::ShowNumber(std::shared_ptr<engine::Mesh> mesh) {
    if (!_numberRenderer) {
        engine::GameObject* label = PictureLooks::CreateNumberLabel(GetGameObject()->GetTransform());
        if (label == nullptr) {
            return;
        }
        _numberRenderer = label->GetComponent<engine::MeshRenderer>();
        PlaceNumberLabel(label->GetTransform());
    }
    engine::MeshRenderer* renderer = _numberRenderer.Get();
    if (renderer == nullptr) {
        return;
    }
    if (mesh) {
        if (auto* filter = renderer->GetGameObject()->GetComponent<engine::MeshFilter>()) {
            filter->SetSharedMesh(std::move(mesh));
        }
    }
    renderer->SetEnabled(true);
}

void LayerImageItem::PlaceNumberLabel(engine::Transform* label) {
    // The callback holds a reference, so an answer that comes after the label is destroyed does
    // nothing.
    auto place = [target = engine::Ref<engine::Transform>(label)](const NumbersModel::NumberModel& entry) {
        if (engine::Transform* transform = target.Get()) {
            transform->SetLocalPosition({entry.PositionX, entry.PositionY, -1.0f});
            transform->SetLocalScale({entry.Scale, entry.Scale, 0.0f});
        }
    };
    // The screen answers from the picture's number file; without a screen the tool's source does.
    if (engine::SignalBus* bus = HolderBus()) {
        // Once the signal is taken, the local source is not asked, even if the callback was not
        // called.
        if (bus->TryFire(GetNumberModelSignal{Index, place})) {
            return;
        }
    }
    if (_numberSource) {
        if (auto entry = _numberSource(Index)) {
            place(*entry);
        }
    }
}

void LayerImageItem::HideNumber() {
    if (engine::MeshRenderer* renderer = _numberRenderer.Get()) {
        renderer->SetEnabled(false);
    }
}

engine::Task LayerImageItem::HideImageItemCoroutine(engine::Vector2 /*position*/, bool changeLayer,
                                                    float delay) {
    const engine::Ref<LayerImageItem> self(this);
    // On the Meshes layer the area is no longer hit by taps while it hides.
    SetLayer(changeLayer ? GameEnums::Layers::Meshes : GameEnums::Layers::Default);
    // Set before the wait, so progress counts include the area while it is still visible.
    IsComplete = true;
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds{delay};
    } else {
        // Even without a delay the area stays up until the next frame.
        co_await engine::NextFrame{};
    }
    if (!self) {
        co_return;
    }
    HideNumber();
    GetGameObject()->SetActive(false);
    if (changeLayer) {
        // Restored only after the area is inactive, so it cannot take taps in between and a later
        // Show finds it on the Default layer.
        SetLayer(GameEnums::Layers::Default);
    }
}

void LayerImageItem::OnSharingZoomin() {
    if (PictureLooks::NumbersView()) {
        HideNumber();
    }
}

void LayerImageItem::OnSharingZoomout() {
    if (PictureLooks::NumbersView()) {
        ShowNumber(nullptr);
    }
}
