#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The splash overlay's template: its own canvas above every screen, a backdrop that catches touches, the
// initialize screen (a ring of palette colours around a turning brush stroke, and the game's title), the
// default screen (the ring alone) and the viewer screen (the preview's landing place, a loading mark and
// a background that fades out). `celebration` gives the festive variant its own colours and stars.
engine::GameObject* BuildSplashScreen(engine::Transform* parent, const char* name, bool celebration);
