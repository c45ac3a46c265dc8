#pragma once

#include "engine/base/Color.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class Shader;
class Texture2D;
class GameObject;
class Transform;
} // namespace engine
class GameConfig;
class RuntimeGameConfig;

// The picture's services and the configuration's looks, reached class-wide: areas and palette entries
// come from an archive, outside the container. Named assets the configuration lists are taken from
// engine::Resources when registered; otherwise a built-in look with the right shader is used.
class PictureLooks {
public:
    static void Use(const GameConfig* gameConfig, RuntimeGameConfig* runtimeGameConfig);
    static const GameConfig& Config();
    static RuntimeGameConfig* Runtime();
    static bool NumbersView();
    static bool HardMode();
    // Set by tests and tools: overrides the hard-mode answer of the model store.
    static void SetHardModeOverride(int value) { _hardModeOverride = value; }

    static std::shared_ptr<engine::Material> HiddingEffectMaterial();
    static std::shared_ptr<engine::Material> ImageDefaultMaterial();
    static const engine::Shader* ChoseShader();
    static std::shared_ptr<engine::Texture2D> SymbolChoseTexture();
    static std::shared_ptr<engine::Texture2D> SymbolTexture(int textureId);
    static std::shared_ptr<engine::Mesh> NumberMesh(int index);
    // A new label object (MeshFilter + MeshRenderer) under `parent`.
    static engine::GameObject* CreateNumberLabel(engine::Transform* parent);
    static engine::Color DisabledColor();
    static int Layer(int gameLayer);
    static void Reset();

private:
    static inline const GameConfig* _gameConfig = nullptr;
    static inline RuntimeGameConfig* _runtimeGameConfig = nullptr;
    static inline int _hardModeOverride = -1;
};
