#pragma once

#include <functional>

// The all-in dialog as the "all in" booster sees it: asks before the whole picture is filled.
class IAllInDialog {
public:
    virtual ~IAllInDialog() = default;
    // `confirm`: the confirm page, ok → `rewardCallback`, cancel or the back key → `declineCallback`.
    virtual void Open(bool confirm, std::function<void()> rewardCallback,
                      std::function<void()> declineCallback) = 0;
    // Closes an open confirm page without running either callback (the picture completed).
    virtual void Close() = 0;
};
