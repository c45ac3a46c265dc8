/*
 * Maps an ad state to the text it travels as; a value outside the enum, such as one cast from 8,
 * falls past the switch and gives "unknown".
 */
#include "ads_analytics/AdState.h"

std::string ToString(AdState state) {
    switch (state) {
    case AdState::unknown:
        return "unknown";
    case AdState::success:
        return "success";
    case AdState::no_fill:
        return "no_fill";
    case AdState::expired:
        return "expired";
    case AdState::waiting_start_delay:
        return "waiting_start_delay";
    case AdState::waiting_interval:
        return "waiting_interval";
    case AdState::no_internet:
        return "no_internet";
    case AdState::delay:
        return "delay";
    }
    return "unknown";
}
