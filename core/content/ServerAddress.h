#pragma once

#include <string_view>

// A content server's base address from a table or a save is outside input: only http(s) URLs with a
// host (as the HTTP client accepts them) are used.
bool IsServerAddress(std::string_view address);
