#pragma once

#include <string>

// One analytics event and its event tokens at the attribution service.
struct TokensMappingRow {
    std::string EventName;
    std::string IosToken;
    std::string AndroidToken;
};
