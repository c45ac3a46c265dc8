/*
 * Describes to the archive loader how three picture components are rebuilt from their stored
 * fields. Each kind is a set of callbacks: read fills a data struct, create adds the component to
 * its object, and link, where present, turns stored references into pointers through the build
 * context. References stay unresolved in the data struct until link runs.
 * RegisterPictureArchiveKinds puts the kinds into the registry under their component names.
 */
#include "colouring/picture/PictureArchiveKinds.h"

#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/archive/ArchiveBuildContext.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ArchiveFieldReader.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/archive/RenderArchiveKinds.h"
#include "engine/scene/GameObject.h"

using engine::ArchiveBuildContext;
using engine::ArchiveComponentKind;
using engine::ArchiveComponentRef;
using engine::ArchiveFieldData;
using engine::ArchiveFieldReader;

namespace {

// The two lists refer to different things: symbols point at components, borders are indices of
// whole objects.
struct AssetImageData : ArchiveFieldData {
    std::vector<ArchiveComponentRef> symbols;
    std::vector<int> borders;
};
struct LayerImageItemData : ArchiveFieldData {
    ArchiveComponentRef meshFilter, collider, renderer, symbol;
};
// Holds plain values only, so this kind needs no link step.
struct LayerSymbolItemData : ArchiveFieldData {
    std::string key;
    engine::Color color;
    int textureId = 0;
    int itemType = 0;
};

using ReadFn = std::function<std::shared_ptr<const ArchiveFieldData>(ArchiveFieldReader&)>;

ArchiveComponentKind AssetImageKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<AssetImageData>();
        reader.ComponentRefList("_generateSymbols", data->symbols, "LayerSymbolItem", false);
        reader.ObjectRefList("_borders", data->borders, false);
        // The single reads above are not checked one by one; Finish decides for the whole record,
        // and a null result reports the failure.
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](engine::GameObject& object, const ArchiveFieldData&,
                     ArchiveBuildContext&) -> engine::Component* {
        return object.AddComponent<AssetImage>();
    };
    // The static casts rely on fields and component coming from this same kind's read and create.
    kind.link = [](engine::Component& component, const ArchiveFieldData& fields,
                   ArchiveBuildContext& context) {
        const auto& data = static_cast<const AssetImageData&>(fields);
        auto& image = static_cast<AssetImage&>(component);
        std::vector<LayerSymbolItem*> symbols;
        for (const ArchiveComponentRef& ref : data.symbols) {
            // An unresolved reference or a component of another type gives null and is left out.
            // The order is kept but positions close up: if the second of three fails, the third
            // ends at position 1.
            if (auto* symbol = dynamic_cast<LayerSymbolItem*>(context.ComponentAt(ref))) {
                symbols.push_back(symbol);
            }
        }
        image.SetGenerateSymbols(std::move(symbols));
        std::vector<engine::Ref<engine::GameObject>> borders;
        for (int index : data.borders) {
            // Indices without an object are dropped in the same way, so the border list can be
            // shorter than the stored one.
            if (engine::GameObject* border = context.Object(index)) {
                borders.emplace_back(border);
            }
        }
        image.SetBorders(std::move(borders));
    };
    return kind;
}

ArchiveComponentKind LayerImageItemKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<LayerImageItemData>();
        reader.ComponentRef("_meshFilter", data->meshFilter, "MeshFilter", false);
        reader.ComponentRef("_colliderMeshFilter", data->collider, "MeshCollider", false);
        reader.ComponentRef("_meshRenderer", data->renderer, "MeshRenderer", false);
        reader.ComponentRef("_symbolItem", data->symbol, "LayerSymbolItem", false);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](engine::GameObject& object, const ArchiveFieldData&,
                     ArchiveBuildContext&) -> engine::Component* {
        return object.AddComponent<LayerImageItem>();
    };
    kind.link = [](engine::Component& component, const ArchiveFieldData& fields,
                   ArchiveBuildContext& context) {
        const auto& data = static_cast<const LayerImageItemData&>(fields);
        // Unlike the lists above, a reference that fails to resolve is passed on as null, so the
        // area can be set up with some of its four parts absent. The argument order has to match
        // Set, although a mix-up between these types would not compile.
        static_cast<LayerImageItem&>(component).Set(
            dynamic_cast<engine::MeshFilter*>(context.ComponentAt(data.meshFilter)),
            dynamic_cast<engine::MeshCollider*>(context.ComponentAt(data.collider)),
            dynamic_cast<engine::MeshRenderer*>(context.ComponentAt(data.renderer)),
            dynamic_cast<LayerSymbolItem*>(context.ComponentAt(data.symbol)));
    };
    return kind;
}

// All stored values are applied in create. Index, IsComplete and AutoSelect are not among them and
// keep their defaults from the header at this stage.
ArchiveComponentKind LayerSymbolItemKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<LayerSymbolItemData>();
        reader.String("Key", data->key, 256);
        reader.Colour("Color", data->color);
        reader.Int("TextureId", data->textureId, 0, 1 << 20);
        reader.Int("ItemType", data->itemType, 0, 3);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](engine::GameObject& object, const ArchiveFieldData& fields,
                     ArchiveBuildContext&) -> engine::Component* {
        const auto& data = static_cast<const LayerSymbolItemData&>(fields);
        auto* symbol = object.AddComponent<LayerSymbolItem>();
        // The component's Awake reads none of these four fields, so filling them in after
        // AddComponent is early enough whenever it runs. A null component is handed back to the
        // caller as it is.
        if (symbol != nullptr) {
            symbol->Key = data.key;
            symbol->Color = data.color;
            symbol->TextureId = data.textureId;
            symbol->ItemType = static_cast<GameEnums::Symboltems>(data.itemType);
        }
        return symbol;
    };
    return kind;
}

} // namespace

// The names are the same strings that the read callbacks give for their references, such as
// "LayerSymbolItem", so both spellings have to change together.
void RegisterPictureArchiveKinds() {
    engine::RegisterRenderArchiveKinds();
    engine::ArchiveComponentRegistry::Register("AssetImage", AssetImageKind());
    engine::ArchiveComponentRegistry::Register("LayerImageItem", LayerImageItemKind());
    engine::ArchiveComponentRegistry::Register("LayerSymbolItem", LayerSymbolItemKind());
}
