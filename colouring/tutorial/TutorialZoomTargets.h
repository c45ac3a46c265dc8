#pragma once

#include "engine/base/Vector2.h"

#include <vector>

// The zoom coefficients at which the tutorial's zoom-in (x) and zoom-out (y) are complete. On a 3:4
// screen a four-value configuration gives them directly ([2], [3]); otherwise they follow the screen's
// aspect (width / height): 1 - value / aspect, from [0] and [1]. A configuration of fewer values falls
// back to the aspect rule and then to 0.5. Both are clamped into the camera's range [minZoomCoef, 1]:
// on tall phones the aspect rule gives a target below the smallest zoom, which no pinch could reach.
engine::Vector2 TutorialZoomTargets(const std::vector<float>& zooming, bool screen34, float aspect,
                                    float minZoomCoef);
