#pragma once

#include "engine/services/AdMediationTypes.h"

// What the ad-mediation service reports about one ad impression; the wrapper writes "null" for a text
// the service gave none of.
using AdImpressionRecord = engine::AdInfo;
