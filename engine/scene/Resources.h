#pragma once

#include "engine/scene/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// What the engine loads by name: object templates (through Templates) and shared assets such as
// textures or configuration objects, made by a registered loader on first use and cached while held.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Object>()>;

    static void RegisterAsset(std::string name, Loader loader);
    static bool HasAsset(std::string_view name);

    // The cached asset, or a fresh one from its loader; null when unknown, of another type or when the
    // loader fails (logged).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadObject(name));
    }
    static std::shared_ptr<Object> LoadObject(std::string_view name);

    static bool HasTemplate(std::string_view name);
    static GameObject* InstantiateTemplate(std::string_view name, Transform* parent = nullptr);

    // Drops cached assets that nothing else holds, and those that were destroyed.
    static void UnloadUnusedAssets();
    static void Reset();
};

} // namespace engine
