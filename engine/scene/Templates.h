#pragma once

#include "engine/base/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// Named factories of object trees (window templates, the splash, trees read from content archives).
// A factory builds a fresh tree under the parent it is given and returns its root.
class Templates {
public:
    using Factory = std::function<GameObject*(Transform* parent)>;

    // Registering a name again replaces its factory.
    static void Register(std::string name, Factory factory);
    static bool Has(std::string_view name);
    static void Unregister(std::string_view name);
    static void Clear();

    // The factory, or an empty function.
    static Factory Find(std::string_view name);
};

// Builds the named template under `parent` (null: a root of the active scene), then runs Awake and
// OnEnable of every component active in the hierarchy, depth first in child order, before returning.
// An unknown name or a factory that fails is logged and gives null.
GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
// As above, with the root placed at a world position before its Awake runs.
GameObject* Instantiate(std::string_view name, Transform* parent, Vector3 position);

} // namespace engine
