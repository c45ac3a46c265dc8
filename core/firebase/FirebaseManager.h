#pragma once

// The app-analytics service start-up, one per run. This version does not start the service, so the
// service never reports itself usable.
class FirebaseManager {
public:
    static FirebaseManager& Instance() {
        static FirebaseManager instance;
        return instance;
    }
    static inline bool IsComplete = false;
};
