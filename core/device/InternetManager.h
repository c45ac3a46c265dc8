#pragma once

// Network reachability as the platform reports it. A query, not a watch: every call asks again, and
// no request is sent, so a local network without internet access still counts as reachable.
class InternetManager {
public:
    // Created on first use and kept for the run; the global installer binds this same object.
    static InternetManager& Instance();

    // true for carrier data or a local network, false when the platform reports none (flight mode).
    static bool CheckInternetConnection();

    InternetManager(const InternetManager&) = delete;
    InternetManager& operator=(const InternetManager&) = delete;

private:
    InternetManager() = default;
};
