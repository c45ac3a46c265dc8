#pragma once

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

class UITopBannersManager;

// The top-banner carousel of the main menu: the manager on its root, the panel, the swipeable strip
// with its click blocker, and the page dots. `root` is the rect the carousel fills (the caller places
// it); the manager is bound by the scene's installer, which starts it.
UITopBannersManager* BuildTopBannersCarousel(engine::RectTransform* root);
