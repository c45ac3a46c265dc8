/*
 * Accepts exactly the addresses that the HTTP client's own URL check accepts.
 */
#include "core/content/ServerAddress.h"

#include "engine/platform/http/HttpUrl.h"

bool IsServerAddress(std::string_view address) {
    return engine::HttpUrl::IsAccepted(address);
}
