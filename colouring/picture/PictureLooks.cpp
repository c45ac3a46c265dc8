/*
 * Supplies the materials, textures, meshes and number labels that pictures are drawn with. Most
 * getters try the asset named in the configuration first and otherwise build a substitute once and
 * keep it in a shared cache. Use chooses the configuration and runtime state, and Reset drops both
 * together with the cache. Cached objects are handed out to every caller, so code that wants to
 * tint one copies it first, as LayerSymbolItem::GetMaterial does.
 */
#include "colouring/picture/PictureLooks.h"

#include "colouring/picture/DigitGlyphs.h"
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
#include "engine/scene/Templates.h"

#include <array>
#include <map>
#include <string>

namespace {

// Each entry stays empty until it is first asked for. Patterns are keyed by the wrapped texture
// id, digits by the index as passed in.
struct Defaults {
    std::shared_ptr<engine::Material> hidding;
    std::shared_ptr<engine::Material> numbers;
    std::shared_ptr<engine::Texture2D> chose;
    std::shared_ptr<engine::Material> label;
    std::map<int, std::shared_ptr<engine::Texture2D>> patterns;
    std::map<int, std::shared_ptr<engine::Mesh>> digits;
};

// A function-local static is created on first use, so it does not depend on the start-up order of
// other globals. The reference lets getters fill entries and Reset replace them.
Defaults& Built() {
    static Defaults defaults;
    return defaults;
}

// Null means "use the substitute": it is returned for an empty name and for one that Resources
// does not know, without trying to load it.
template <class T>
std::shared_ptr<T> Named(const std::string& name) {
    return name.empty() || !engine::Resources::HasAsset(name) ? nullptr : engine::Resources::Load<T>(name);
}

// A small repeat pattern per texture id: stripes of varying width and angle on white.
std::shared_ptr<engine::Texture2D> MakePattern(int id) {
    constexpr int Side = 32;
    auto texture =
        engine::Object::Create<engine::Texture2D>(Side, Side, engine::TextureFormat::RGBA32, false);
    // Gives 4, 6, 8 or 10 pixels, half of them ink: id 3 has period 10 with stripes of 5. Ids four
    // apart give the same pattern.
    const int period = 4 + (id % 4) * 2;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // Adding Side keeps x - y positive (at least 0 - 31 + 32 = 1); a negative remainder
            // would always count as ink.
            const int along = (id % 2 == 0) ? x + y : x - y + Side;
            const bool ink = (along % period) < period / 2;
            texture->SetPixel32(
                x, y, ink ? engine::Color32{150, 150, 150, 255} : engine::Color32{235, 235, 235, 255});
        }
    }
    texture->Apply();
    return texture;
}

// The label of palette position `index` (showing index + 1) in DejaVu Sans Bold: the digits side by
// side by their advances, the ink one unit tall and centred on the origin.
std::shared_ptr<engine::Mesh> MakeNumber(int index) {
    // The index must not be negative enough to print a minus sign, since each character is used as
    // a digit to look up its glyph.
    const std::string text = std::to_string(index + 1);
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    float pen = 0;
    float left = 0;
    float right = 0;
    for (std::size_t c = 0; c < text.size(); ++c) {
        const digit_glyphs::Glyph& glyph = digit_glyphs::Glyphs[text[c] - '0'];
        // Glyph indices count from the glyph's own first point, so each digit's triangles are
        // shifted by the vertices already added.
        const int base = static_cast<int>(vertices.size());
        for (int p = glyph.firstPoint; p < glyph.firstPoint + glyph.pointCount; ++p) {
            vertices.push_back({pen + digit_glyphs::Points[2 * p], digit_glyphs::Points[2 * p + 1], 0});
        }
        for (int i = glyph.firstIndex; i < glyph.firstIndex + glyph.indexCount; ++i) {
            triangles.push_back(base + digit_glyphs::Indices[i]);
        }
        if (c == 0) {
            left = glyph.inkLeft;
        }
        // Overwritten for each digit, so the last one sets the right edge, while the left edge
        // comes from the first. With edges at 0.1 and 1.3 the centre is 0.7 and the ink runs from
        // -0.6 to 0.6.
        right = pen + glyph.inkRight;
        pen += glyph.advance;
    }
    const float centre = (left + right) * 0.5f;
    for (engine::Vector3& v : vertices) {
        v.x -= centre;
        v.y -= 0.5f;
    }
    auto mesh = engine::Object::Create<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

} // namespace

// Only the pointers are kept, so both objects have to live until the next Use or Reset.
void PictureLooks::Use(const GameConfig* gameConfig, RuntimeGameConfig* runtimeGameConfig) {
    _gameConfig = gameConfig;
    _runtimeGameConfig = runtimeGameConfig;
}

const GameConfig& PictureLooks::Config() {
    if (_gameConfig != nullptr) {
        return *_gameConfig;
    }
    // Looked up once and kept for the whole run, even across Reset. A default GameConfig stands in
    // if the loader has none, so the returned reference is always valid.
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

// A negative override means none is set; 0 forces the mode off and a positive value forces it on.
// Without a runtime configuration the answer is false.
bool PictureLooks::HardMode() {
    if (_hardModeOverride >= 0) {
        return _hardModeOverride != 0;
    }
    return _runtimeGameConfig != nullptr && _runtimeGameConfig->HardMode();
}

std::shared_ptr<engine::Material> PictureLooks::HiddingEffectMaterial() {
    // Asked on every call before the cache, so a named asset that becomes available later takes
    // over from the built material.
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
        // No pixels are written, as LayerSymbolItem::CurrentSymbol uses only the size, here giving
        // a 64 by 64 check.
        built = engine::Object::Create<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA32, false);
        built->SetName("SymbolChose");
    }
    return built;
}

std::shared_ptr<engine::Texture2D> PictureLooks::SymbolTexture(int textureId) {
    const auto& sprites = Config().SymbolsSprites;
    const int count = sprites.empty() ? 8 : static_cast<int>(sprites.size());
    // Wraps any id into 0 to count - 1, negative ones included: with a count of 8, 10 becomes 2,
    // and -1 becomes -1 + 8 = 7.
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
    if (index >= 0 && index < static_cast<int>(meshes.size())) {
        // The configured names are the game's own assets: the font's number for each position.
        const std::string& name = meshes[static_cast<std::size_t>(index)];
        if (!name.empty() && !engine::Resources::HasAsset(name)) {
            // Only registers the generator; the lookup below then finds the name and loads it. The
            // index is captured by value because the lambda outlives this call.
            engine::Resources::RegisterAsset(name, [index] { return MakeNumber(index); });
        }
        if (auto named = Named<engine::Mesh>(name)) {
            return named;
        }
    }
    auto& built = Built().digits[index];
    if (!built) {
        // A negative index is raised to 0 and so shows "1", which also keeps a minus sign out of
        // MakeNumber.
        built = MakeNumber(std::max(index, 0));
    }
    return built;
}

namespace {

engine::GameObject* BuildNumberLabel(engine::Transform* parent) {
    auto* label = engine::GameObject::Create("Number", parent);
    label->AddComponent<engine::MeshFilter>();
    auto* renderer = label->AddComponent<engine::MeshRenderer>();
    // All labels built here share this one material, so recolouring it would change every one of
    // them.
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

} // namespace

engine::GameObject* PictureLooks::CreateNumberLabel(engine::Transform* parent) {
    const std::string& name = Config().NumberMeshRenderer;
    if (name.empty()) {
        return BuildNumberLabel(parent);
    }
    // The configured template is the game's own: registered on first use unless data gave one.
    if (!engine::Resources::HasTemplate(name)) {
        engine::Templates::Register(name, &BuildNumberLabel);
    }
    // If the template gives no object, the label is built directly.
    if (engine::GameObject* label = engine::Resources::InstantiateTemplate(name, parent)) {
        return label;
    }
    return BuildNumberLabel(parent);
}

engine::Color PictureLooks::DisabledColor() {
    return Config().GetSymbolDisabledColor();
}

// Objects still held elsewhere survive through their shared pointers. Assets and templates
// registered with the engine are not removed.
void PictureLooks::Reset() {
    Built() = Defaults{};
    _gameConfig = nullptr;
    _runtimeGameConfig = nullptr;
    _hardModeOverride = -1;
}
