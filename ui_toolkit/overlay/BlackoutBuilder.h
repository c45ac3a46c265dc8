#pragma once

namespace engine {
class RectTransform;
}
class UIBlackoutImage;

// A screen's full-screen dimming overlay over `canvas`: clear and hidden until a window or a gesture
// holds it, fading to half black. Bind it where the screen's windows are injected.
UIBlackoutImage* BuildBlackoutOverlay(engine::RectTransform* canvas);
