#pragma once

// The remote-configuration client, one per run. This version fetches nothing: the configuration keeps
// the asset's values and those saved by the previous run.
class RemoteConfigManager {
public:
    static RemoteConfigManager& Instance() {
        static RemoteConfigManager instance;
        return instance;
    }
    static inline bool IsComplete = false;
};
