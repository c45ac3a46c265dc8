#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace VQ::Banners {

// The carousel's page dots: one per banner, the current one in the active colour.
class Dots : public engine::Component {
public:
    // Makes one dot image under the given parent (the dots' own transform).
    using DotFactory = std::function<engine::Image*(engine::Transform* parent)>;

    void Setup(DotFactory dotPrefab, engine::Color inactiveColor, engine::Color activeColor);

    // Hidden below two banners; creates dots until there are `dotsAmount`, the rest stay inactive.
    void SetupDots(int dotsAmount);
    // The old current dot goes inactive; `index`, when valid, takes the active colour.
    void SetCurrentDot(int index);
    void Next();
    void Prev();
    void Show();
    void Hide();

    int currentIndex() const { return _currentIndex; }
    int activeDotsAmount() const { return _activeDotsAmount; }
    // The dot images made so far (for tests and layout).
    std::vector<engine::Image*> dots() const;

private:
    bool ValidIndex(int index) const;

    DotFactory _dotPrefab;
    engine::Color _inactiveColor = engine::Color::White();
    engine::Color _activeColor = engine::Color::White();
    std::vector<engine::Ref<engine::Image>> _dots;
    int _activeDotsAmount = 0;
    int _currentIndex = -1;
};

} // namespace VQ::Banners
