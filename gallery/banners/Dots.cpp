/*
 * Keeps a growing pool of dot images and recolours the old and the new current one as the carousel
 * turns. Setup stores the factory and colours and has to come before SetupDots, which makes
 * missing dots and switches surplus ones off. Next and Prev wrap the index and hand it to
 * SetCurrentDot.
 */
#include "gallery/banners/Dots.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace VQ::Banners {

void Dots::Setup(DotFactory dotPrefab, engine::Color inactiveColor, engine::Color activeColor) {
    _dotPrefab = std::move(dotPrefab);
    _inactiveColor = inactiveColor;
    _activeColor = activeColor;
}

void Dots::SetupDots(int dotsAmount) {
    if (dotsAmount < 2) {
        Hide();
    } else {
        Show();
    }
    _activeDotsAmount = dotsAmount;
    // Dots are reused, not destroyed: going from 5 banners to 3 leaves five images, the last two
    // inactive. A null answer from the factory ends the loop, which could otherwise run forever.
    while (static_cast<int>(_dots.size()) < dotsAmount && _dotPrefab) {
        engine::Image* dot = _dotPrefab(GetTransform());
        if (dot == nullptr) {
            break;
        }
        dot->SetColor(_inactiveColor);
        _dots.emplace_back(dot);
    }
    for (int i = 0; i < static_cast<int>(_dots.size()); ++i) {
        if (engine::Image* dot = _dots[static_cast<std::size_t>(i)].Get()) {
            dot->GetGameObject()->SetActive(i < dotsAmount);
        }
    }
}

// The list can hold more dots than are in use, or fewer when the factory failed, so both limits
// count.
bool Dots::ValidIndex(int index) const {
    return index >= 0 && index < static_cast<int>(_dots.size()) && index < _activeDotsAmount;
}

void Dots::SetCurrentDot(int index) {
    if (ValidIndex(_currentIndex)) {
        if (engine::Image* dot = _dots[static_cast<std::size_t>(_currentIndex)].Get()) {
            dot->SetColor(_inactiveColor);
        }
    }
    _currentIndex = index;
    if (ValidIndex(index)) {
        if (engine::Image* dot = _dots[static_cast<std::size_t>(index)].Get()) {
            dot->SetColor(_activeColor);
        }
    }
}

void Dots::Next() {
    if (_activeDotsAmount > 0) {
        SetCurrentDot((_currentIndex + 1) % _activeDotsAmount);
    }
}

void Dots::Prev() {
    if (_activeDotsAmount > 0) {
        // Adding the amount first avoids a negative remainder: from dot 0 of 4, (4 + 0 - 1) % 4
        // gives 3.
        SetCurrentDot((_activeDotsAmount + _currentIndex - 1) % _activeDotsAmount);
    }
}

void Dots::Show() {
    GetGameObject()->SetActive(true);
}

void Dots::Hide() {
    GetGameObject()->SetActive(false);
}

std::vector<engine::Image*> Dots::dots() const {
    std::vector<engine::Image*> result;
    for (const auto& dot : _dots) {
        result.push_back(dot.Get());
    }
    return result;
}

} // namespace VQ::Banners
