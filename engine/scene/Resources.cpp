/*
 * Maps asset names to loaders and to the shared objects they made, in one process-wide state, and
 * hands template calls on. A load tries the cache first, then the loader, and caches the result.
 */
#include "engine/scene/Resources.h"

#include "engine/base/Log.h"
#include "engine/scene/Templates.h"

#include <exception>
#include <map>
#include <string>

namespace engine {

namespace {

struct ResourcesState {
    std::map<std::string, Resources::Loader, std::less<>> loaders;
    std::map<std::string, std::shared_ptr<Object>, std::less<>> cache;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

} // namespace

void Resources::RegisterAsset(std::string name, Loader loader) {
    ResourcesState& state = State();
    // The asset made by the former loader is dropped, so the next load runs the new one; outside
    // holders keep theirs.
    if (auto it = state.cache.find(name); it != state.cache.end()) {
        state.cache.erase(it);
    }
    state.loaders[std::move(name)] = std::move(loader);
}

bool Resources::HasAsset(std::string_view name) {
    return State().loaders.contains(name);
}

std::shared_ptr<Object> Resources::LoadObject(std::string_view name) {
    ResourcesState& state = State();
    if (auto it = state.cache.find(name); it != state.cache.end() && it->second && it->second->IsAlive()) {
        return it->second;
    }
    auto found = state.loaders.find(name);
    if (found == state.loaders.end()) {
        return nullptr;
    }
    // A copy, because the loader may register its own name again and overwrite the stored function
    // while it runs.
    const Loader loader = found->second;
    std::shared_ptr<Object> asset;
    try {
        asset = loader ? loader() : nullptr;
    } catch (const std::exception& e) {
        Log::Exception("Exception while loading resource '" + std::string(name) + "': " + e.what());
    } catch (...) {
        Log::Exception("Exception while loading resource '" + std::string(name) + "': unknown exception");
    }
    // Null is not cached, so a failed load is tried again on the next call.
    if (asset) {
        state.cache[std::string(name)] = asset;
    }
    return asset;
}

bool Resources::HasTemplate(std::string_view name) {
    return Templates::Has(name);
}

GameObject* Resources::InstantiateTemplate(std::string_view name, Transform* parent) {
    return Instantiate(name, parent);
}

void Resources::UnloadUnusedAssets() {
    std::erase_if(State().cache, [](const auto& entry) {
        // A count of 1 is the cache's own reference; one outside holder makes it 2 and the asset
        // stays, unless it was destroyed.
        return !entry.second || entry.second.use_count() == 1 || !entry.second->IsAlive();
    });
}

void Resources::Reset() {
    State().cache.clear();
    State().loaders.clear();
}

} // namespace engine
