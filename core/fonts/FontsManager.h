#pragma once

// The fonts of the interface by GameEnums font, one per run. This version has no fonts yet.
class FontsManager {
public:
    static FontsManager& Instance() {
        static FontsManager instance;
        return instance;
    }
};
