/*
 * Keeps a process-wide map from names to factories and builds object trees from it. Both
 * Instantiate overloads end in Build, which looks the factory up, runs it inside an activation
 * batch, puts the root under the wanted parent and at the wanted position, and hands back the
 * root. Exceptions from a factory stop in Build and are logged there.
 */
#include "engine/scene/Templates.h"

#include "engine/base/Log.h"
#include "engine/scene/ActivationBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <exception>
#include <map>
#include <optional>
#include <string>

namespace engine {

namespace {

// Created on first use, so templates can be registered while other statics are still being
// initialized. The transparent comparator lets a string_view be looked up without making a string.
std::map<std::string, Templates::Factory, std::less<>>& Registry() {
    static std::map<std::string, Templates::Factory, std::less<>> registry;
    return registry;
}

GameObject* Build(std::string_view name, Transform* parent, std::optional<Vector3> position) {
    // A copy: the factory may register templates.
    const Templates::Factory factory = Templates::Find(name);
    if (!factory) {
        Log::Error("Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    Ref<GameObject> root;
    {
        detail::ActivationBatch batch;
        try {
            root = factory(parent);
        } catch (const std::exception& e) {
            Log::Exception("Exception while building template '" + std::string(name) + "': " + e.what());
        } catch (...) {
            Log::Exception("Exception while building template '" + std::string(name) +
                           "': unknown exception");
        }
        if (GameObject* object = root.Get()) {
            // Covers a factory that ignored its parent argument. The local values are kept, so the
            // tree sits under the parent as it was built.
            if (object->GetTransform()->parent() != parent) {
                object->GetTransform()->SetParent(parent, false);
            }
            if (position) {
                object->GetTransform()->SetPosition(*position);
            }
        }
    }
    // Reached with an empty root when the factory returned null and also when it threw, so a
    // throwing factory logs two lines.
    if (!root) {
        Log::Error("Template '" + std::string(name) + "' built nothing");
    }
    return root.Get();
}

} // namespace

void Templates::Register(std::string name, Factory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

bool Templates::Has(std::string_view name) {
    return Registry().contains(name);
}

void Templates::Unregister(std::string_view name) {
    if (auto it = Registry().find(name); it != Registry().end()) {
        Registry().erase(it);
    }
}

void Templates::Clear() {
    Registry().clear();
}

Templates::Factory Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it != Registry().end() ? it->second : Factory{};
}

GameObject* Instantiate(std::string_view name, Transform* parent) {
    return Build(name, parent, std::nullopt);
}

GameObject* Instantiate(std::string_view name, Transform* parent, Vector3 position) {
    return Build(name, parent, position);
}

} // namespace engine
