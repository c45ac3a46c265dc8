/*
 * Turns the result and failure enums into fixed names; the views point at string literals, so they
 * stay valid for the whole run.
 */
#include "engine/platform/http/HttpResult.h"

namespace engine {

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress:
        return "InProgress";
    case HttpResult::Success:
        return "Success";
    case HttpResult::NetworkError:
        return "NetworkError";
    case HttpResult::HttpError:
        return "HttpError";
    case HttpResult::Cancelled:
        return "Cancelled";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // so compilers can warn when a new enumerator lacks a name.
    return "Unknown";
}

std::string_view HttpFailureName(HttpFailure failure) {
    switch (failure) {
    case HttpFailure::None:
        return "None";
    case HttpFailure::InvalidUrl:
        return "InvalidUrl";
    case HttpFailure::ConnectionFailed:
        return "ConnectionFailed";
    case HttpFailure::Timeout:
        return "Timeout";
    case HttpFailure::BodyTooLarge:
        return "BodyTooLarge";
    case HttpFailure::TransferFailed:
        return "TransferFailed";
    case HttpFailure::HttpStatus:
        return "HttpStatus";
    case HttpFailure::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

} // namespace engine
