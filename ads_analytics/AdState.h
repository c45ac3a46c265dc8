#pragma once

#include <string>

// The state of an ad unit as the ad package reports it; a state travels as its member name.
enum class AdState {
    unknown = 0,
    success = 1,
    no_fill = 2,
    expired = 3,
    waiting_start_delay = 4,
    waiting_interval = 5,
    no_internet = 6,
    delay = 7,
};

std::string ToString(AdState state);
