#include "engine/render/archive/RenderArchiveKinds.h"

#include "engine/platform/archive/ArchiveBuildContext.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ArchiveFieldReader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngRgbaDecoder.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/archive/PrefetchedPixels.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <optional>

namespace engine {

namespace {

struct MeshFilterData : ArchiveFieldData {
    int mesh = -1;
};
struct SpriteRendererData : ArchiveFieldData {
    int texture = -1;
    float pixelsPerUnit = 100.0f;
    int sortingOrder = 0;
    // The texture's alpha is a distance field (line art that stays sharp when magnified).
    bool distanceField = false;
};
ArchiveComponentKind MeshFilterKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<MeshFilterData>();
        reader.MeshRef("mesh", data->mesh);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData& fields,
                     ArchiveBuildContext& context) -> Component* {
        const auto& data = static_cast<const MeshFilterData&>(fields);
        auto* filter = object.AddComponent<MeshFilter>();
        if (filter != nullptr && data.mesh >= 0) {
            const ArchiveMesh& source = context.Mesh(data.mesh);
            auto mesh = Object::Create<Mesh>();
            mesh->SetVertices({source.vertices.begin(), source.vertices.end()});
            if (!source.uvs.empty()) {
                mesh->SetUVs({source.uvs.begin(), source.uvs.end()});
            }
            mesh->SetTriangles({source.triangles.begin(), source.triangles.end()});
            filter->SetSharedMesh(std::move(mesh));
        }
        return filter;
    };
    return kind;
}

ArchiveComponentKind MeshRendererKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        // No fields: every renderer of every archive shares one record.
        static const auto none = std::make_shared<const ArchiveFieldData>();
        return reader.Finish() ? none : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData&, ArchiveBuildContext&) -> Component* {
        return object.AddComponent<MeshRenderer>();
    };
    return kind;
}

std::shared_ptr<Material> DistanceFieldMaterial() {
    // Rebuilt when a reset destroyed the previous one.
    static std::shared_ptr<Material> material;
    if (!material || !material->IsAlive()) {
        material = Object::Create<Material>(Shader::Get(ShaderKind::DistanceFieldLineArt));
        material->SetName("LineArt");
    }
    return material;
}

bool DecodeRunning(const ArchiveTexture& source) {
    auto* prefetched = dynamic_cast<PrefetchedPixels*>(source.prepared.get());
    return prefetched != nullptr && !prefetched->Ended();
}

// The texture from the pixels decoded ahead when there are any, else decoded here; false when it does
// not decode or its size is not the declared one.
bool SetUpSpriteTexture(SpriteRenderer& renderer, const SpriteRendererData& data,
                        const ArchiveTexture& source) {
    auto texture = Object::Create<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    std::optional<DecodedImage> pixels;
    if (auto* prefetched = dynamic_cast<PrefetchedPixels*>(source.prepared.get())) {
        pixels = prefetched->Take();
    }
    const bool loaded = pixels ? texture->LoadDecoded(std::move(*pixels)) : texture->LoadImage(source.png);
    if (!loaded || texture->width() != source.width || texture->height() != source.height) {
        return false;
    }
    texture->SetWrapMode(TextureWrapMode::Clamp);
    if (data.distanceField) {
        texture->SetFilterMode(FilterMode::Bilinear);
        // Line art is one ink: a quarter of the bytes held as that ink and its alphas.
        texture->KeepAsInkAndAlpha();
        renderer.SetSharedMaterial(DistanceFieldMaterial());
    }
    renderer.SetSprite(Sprite::Create(
        texture, Rect(0, 0, static_cast<float>(source.width), static_cast<float>(source.height)),
        {0.5f, 0.5f}, data.pixelsPerUnit));
    return true;
}

ArchiveComponentKind SpriteRendererKind() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<SpriteRendererData>();
        reader.TextureRef("texture", data->texture);
        reader.Float("pixelsPerUnit", data->pixelsPerUnit);
        reader.Int("sortingOrder", data->sortingOrder, -32768, 32767, false);
        reader.Bool("distanceField", data->distanceField, false);
        if (reader.ok() && !(data->pixelsPerUnit > 0.0f)) {
            return nullptr;
        }
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData& fields,
                     ArchiveBuildContext& context) -> Component* {
        const auto& data = static_cast<const SpriteRendererData&>(fields);
        auto* renderer = object.AddComponent<SpriteRenderer>();
        if (renderer == nullptr) {
            return nullptr;
        }
        renderer->SetSortingOrder(data.sortingOrder);
        // Line art is taken now, waiting for its decode if need be: packed into its ink and alphas
        // before the rest of the tree is made, its colour pixels are not held while the tree is built.
        // Any other texture is taken now when decoded, else once the tree is built (finish).
        if (data.texture >= 0 && (data.distanceField || !DecodeRunning(context.Texture(data.texture))) &&
            !SetUpSpriteTexture(*renderer, data, context.Texture(data.texture))) {
            return nullptr;
        }
        return renderer;
    };
    kind.finish = [](Component& component, const ArchiveFieldData& fields, ArchiveBuildContext& context) {
        const auto& data = static_cast<const SpriteRendererData&>(fields);
        auto& renderer = static_cast<SpriteRenderer&>(component);
        return data.texture < 0 || renderer.sprite() != nullptr ||
               SetUpSpriteTexture(renderer, data, context.Texture(data.texture));
    };
    return kind;
}

} // namespace

void RegisterRenderArchiveKinds() {
    ArchiveComponentRegistry::RegisterEngineKinds();
    ArchiveComponentRegistry::Register("MeshFilter", MeshFilterKind());
    ArchiveComponentRegistry::Register("MeshRenderer", MeshRendererKind());
    ArchiveComponentRegistry::Register("SpriteRenderer", SpriteRendererKind());
    // Texture blobs decode on the workers while the manifest is read and the tree is built.
    ArchiveComponentRegistry::SetTexturePreparer(
        [](std::span<const std::uint8_t> png, int width, int height) -> std::shared_ptr<ArchivePrepared> {
            return PrefetchedPixels::Start(
                png, PngRgbaDecoder::StorageFor(static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
        });
}

} // namespace engine
