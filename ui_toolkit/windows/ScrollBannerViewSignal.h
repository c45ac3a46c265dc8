#pragma once

// A modal window opened (`Show` true) or closed (false). Listeners count the open windows.
struct ScrollBannerViewSignal {
    bool Show = false;
};
