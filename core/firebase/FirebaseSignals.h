#pragma once

#include <string>

// The app-analytics service is usable.
struct FirebaseInitializeSignal {
    bool IsComplete = false;
};

// Remote values were fetched and applied.
struct FetchComplite {
    std::string Fetch;
};

// A deep link's parameters were stored.
struct DynamicLinkReceviedSignal {};
