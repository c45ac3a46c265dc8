#pragma once

#include <string_view>

// Links that come from the content tables or remote configuration (store pages, the privacy policy) are
// outside input: only web and store addresses are opened, anything else (a "file:", "intent:" or
// "javascript:" address, a bare word) is refused and logged.
namespace external_links {

bool IsOpenable(std::string_view url);
// Opens `url` when it is openable and the device is online; true when it was handed on.
bool OpenWhenOnline(std::string_view url);

} // namespace external_links
