#pragma once

#include <string>

// What the ad-mediation service reports about one ad impression (texts are "null" when the service
// gave none).
struct AdImpressionRecord {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    // In US dollars.
    double Revenue = 0.0;
};
