#include "colouring/picture/PictureLooks.h"

#include "core/config/GameConfig.h"
#include "core/config/GameConfigLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

#include <array>
#include <map>
#include <string>

namespace {

struct Defaults {
    std::shared_ptr<engine::Material> hidding;
    std::shared_ptr<engine::Material> numbers;
    std::shared_ptr<engine::Texture2D> chose;
    std::shared_ptr<engine::Material> label;
    std::map<int, std::shared_ptr<engine::Texture2D>> patterns;
    std::map<int, std::shared_ptr<engine::Mesh>> digits;
};

Defaults& Built() {
    static Defaults defaults;
    return defaults;
}

template <class T>
std::shared_ptr<T> Named(const std::string& name) {
    return name.empty() || !engine::Resources::HasAsset(name) ? nullptr : engine::Resources::Load<T>(name);
}

// A small repeat pattern per texture id: stripes of varying width and angle on white.
std::shared_ptr<engine::Texture2D> MakePattern(int id) {
    constexpr int Side = 32;
    auto texture =
        engine::Object::Create<engine::Texture2D>(Side, Side, engine::TextureFormat::RGBA32, false);
    const int period = 4 + (id % 4) * 2;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const int along = (id % 2 == 0) ? x + y : x - y + Side;
            const bool ink = (along % period) < period / 2;
            texture->SetPixel32(
                x, y, ink ? engine::Color32{150, 150, 150, 255} : engine::Color32{235, 235, 235, 255});
        }
    }
    texture->Apply();
    return texture;
}

// Digits of a 3 x 5 cell font, top row first.
constexpr std::array<const char*, 10> Glyphs = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"};

// The label of palette position `index` (showing index + 1): one unit tall, centred on the origin.
std::shared_ptr<engine::Mesh> MakeNumber(int index) {
    const std::string text = std::to_string(index + 1);
    const float cell = 1.0f / 5.0f;
    const float advance = 4.0f * cell;
    const float width = advance * static_cast<float>(text.size()) - cell;
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    for (std::size_t c = 0; c < text.size(); ++c) {
        const char* glyph = Glyphs[static_cast<std::size_t>(text[c] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (glyph[row * 3 + col] != '1') {
                    continue;
                }
                const float x0 =
                    -width / 2 + static_cast<float>(c) * advance + static_cast<float>(col) * cell;
                const float y0 = 0.5f - static_cast<float>(row + 1) * cell;
                const int base = static_cast<int>(vertices.size());
                vertices.push_back({x0, y0, 0});
                vertices.push_back({x0, y0 + cell, 0});
                vertices.push_back({x0 + cell, y0 + cell, 0});
                vertices.push_back({x0 + cell, y0, 0});
                triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        }
    }
    auto mesh = engine::Object::Create<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

} // namespace

void PictureLooks::Use(const GameConfig* gameConfig, RuntimeGameConfig* runtimeGameConfig) {
    _gameConfig = gameConfig;
    _runtimeGameConfig = runtimeGameConfig;
}

const GameConfig& PictureLooks::Config() {
    if (_gameConfig != nullptr) {
        return *_gameConfig;
    }
    static std::shared_ptr<GameConfig> fallback = GameConfigLoader::Shared();
    if (!fallback) {
        fallback = std::make_shared<GameConfig>();
    }
    return *fallback;
}

RuntimeGameConfig* PictureLooks::Runtime() {
    return _runtimeGameConfig;
}

bool PictureLooks::NumbersView() {
    return RuntimeGameConfig::Numbers;
}

bool PictureLooks::HardMode() {
    if (_hardModeOverride >= 0) {
        return _hardModeOverride != 0;
    }
    return _runtimeGameConfig != nullptr && _runtimeGameConfig->HardMode();
}

std::shared_ptr<engine::Material> PictureLooks::HiddingEffectMaterial() {
    if (auto named = Named<engine::Material>(Config().HiddingEffectMaterial)) {
        return named;
    }
    auto& built = Built().hidding;
    if (!built) {
        built =
            engine::Object::Create<engine::Material>(engine::Shader::Get(engine::ShaderKind::PatternView));
        built->SetName("HiddingEffect");
        built->SetMainTexture(MakePattern(0));
    }
    return built;
}

std::shared_ptr<engine::Material> PictureLooks::ImageDefaultMaterial() {
    if (auto named = Named<engine::Material>(Config().ImageDefaultMaterial)) {
        return named;
    }
    auto& built = Built().numbers;
    if (!built) {
        built =
            engine::Object::Create<engine::Material>(engine::Shader::Get(engine::ShaderKind::NumbersView));
        built->SetName("ImageDefault");
    }
    return built;
}

const engine::Shader* PictureLooks::ChoseShader() {
    if (const engine::Shader* shader = engine::Shader::Find(Config().ChoseShader)) {
        return shader;
    }
    return engine::Shader::Get(engine::ShaderKind::SelectionView);
}

std::shared_ptr<engine::Texture2D> PictureLooks::SymbolChoseTexture() {
    if (auto named = Named<engine::Texture2D>(Config().SymbolChose)) {
        return named;
    }
    auto& built = Built().chose;
    if (!built) {
        built = engine::Object::Create<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, false);
        built->SetName("SymbolChose");
    }
    return built;
}

std::shared_ptr<engine::Texture2D> PictureLooks::SymbolTexture(int textureId) {
    const auto& sprites = Config().SymbolsSprites;
    const int count = sprites.empty() ? 8 : static_cast<int>(sprites.size());
    const int id = ((textureId % count) + count) % count;
    if (!sprites.empty()) {
        if (auto named = Named<engine::Texture2D>(sprites[static_cast<std::size_t>(id)])) {
            return named;
        }
    }
    auto& built = Built().patterns[id];
    if (!built) {
        built = MakePattern(id);
    }
    return built;
}

std::shared_ptr<engine::Mesh> PictureLooks::NumberMesh(int index) {
    const auto& meshes = Config().NumberMeshes;
    if (!meshes.empty()) {
        const int count = static_cast<int>(meshes.size());
        if (auto named =
                Named<engine::Mesh>(meshes[static_cast<std::size_t>(((index % count) + count) % count)])) {
            return named;
        }
    }
    auto& built = Built().digits[index];
    if (!built) {
        built = MakeNumber(std::max(index, 0));
    }
    return built;
}

engine::GameObject* PictureLooks::CreateNumberLabel(engine::Transform* parent) {
    const std::string& name = Config().NumberMeshRenderer;
    if (!name.empty() && engine::Resources::HasTemplate(name)) {
        if (engine::GameObject* label = engine::Resources::InstantiateTemplate(name, parent)) {
            return label;
        }
    }
    auto* label = engine::GameObject::Create("Number", parent);
    label->AddComponent<engine::MeshFilter>();
    auto* renderer = label->AddComponent<engine::MeshRenderer>();
    auto& material = Built().label;
    if (!material) {
        material =
            engine::Object::Create<engine::Material>(engine::Shader::Get(engine::ShaderKind::SpritesDefault));
        material->SetColor("_Color", engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
    }
    renderer->SetSharedMaterial(material);
    renderer->SetSortingOrder(5);
    label->GetTransform()->SetLocalPosition({0, 0, -1});
    label->GetTransform()->SetLocalScale({0.2f, 0.2f, 0});
    return label;
}

engine::Color PictureLooks::DisabledColor() {
    return Config().GetSymbolDisabledColor();
}

void PictureLooks::Reset() {
    Built() = Defaults{};
    _gameConfig = nullptr;
    _runtimeGameConfig = nullptr;
    _hardModeOverride = -1;
}
