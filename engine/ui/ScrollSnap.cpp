/*
 * Brings a ScrollRect's content to rest with a page centred in the viewport. PagePosition turns a
 * page index into the content position that centres it. GoToScreen and OnEndDrag store that
 * position in _target and raise _lerp, and Update then closes the distance frame by frame while no
 * drag is on. The ScrollRect's velocity is zeroed along the way, so that its inertia does not pull
 * against the glide.
 */
#include "engine/ui/ScrollSnap.h"

#include "engine/tasks/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The list is rebuilt on each call, so indices count active children only: with the second of
// three children inactive, the third is page 1. A missing scroll rect or content gives an empty
// list.
std::vector<RectTransform*> Pages(const ScrollRect* scroll) {
    std::vector<RectTransform*> pages;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        return pages;
    }
    for (int i = 0; i < content->childCount(); ++i) {
        auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
        if (page && page->GetGameObject()->activeSelf()) {
            pages.push_back(page);
        }
    }
    return pages;
}

} // namespace

int ScrollSnap::pageCount() const {
    return static_cast<int>(Pages(scrollRect()).size());
}

Vector2 ScrollSnap::PagePosition(int page) const {
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    RectTransform* view = scroll ? scroll->viewport() : nullptr;
    const auto pages = Pages(scroll);
    // With no such page the answer is the content's present position, so a caller that applies it
    // moves nothing.
    if (!content || !view || page < 0 || page >= static_cast<int>(pages.size())) {
        return content ? content->anchoredPosition() : Vector2::Zero();
    }
    const Rect pageRect = pages[static_cast<std::size_t>(page)]->rect();
    const Vector3 centerWorld = pages[static_cast<std::size_t>(page)]->TransformPoint(
        {pageRect.center().x, pageRect.center().y, 0.0f});
    const Vector3 centerInView = view->InverseTransformPoint(centerWorld);
    const Vector2 viewCenter = view->rect().center();
    Vector2 position = content->anchoredPosition();
    const int axis = Axis();
    // Shifts the content by the gap between the two centres, along the paging axis alone. With the
    // view centre at 0, a page centre at 300 and the content at -100, the result is -400.
    position[axis] += viewCenter[axis] - Vector2{centerInView.x, centerInView.y}[axis];
    return position;
}

int ScrollSnap::NearestPage() const {
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    const int count = pageCount();
    if (!content || count == 0) {
        return 0;
    }
    const int axis = Axis();
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < count; ++i) {
        // The distance from the content to a page's centring position equals that page's distance
        // from the view centre. On a tie the strict comparison below keeps the lower index.
        const float distance = std::fabs(PagePosition(i)[axis] - content->anchoredPosition()[axis]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void ScrollSnap::TrackPage() {
    const int nearest = NearestPage();
    if (nearest != _currentPage) {
        _currentPage = nearest;
        _pageChanged.Invoke(_currentPage);
    }
}

// Sets the page directly instead of through TrackPage, so the starting page fires no event.
void ScrollSnap::Start() {
    const int count = pageCount();
    _currentPage = count > 0 ? std::clamp(_startingScreen, 0, count - 1) : 0;
    if (ScrollRect* scroll = scrollRect(); scroll && scroll->content()) {
        scroll->content()->SetAnchoredPosition(PagePosition(_currentPage));
        scroll->StopMovement();
    }
    _target = PagePosition(_currentPage);
}

void ScrollSnap::GoToScreen(int page) {
    const int count = pageCount();
    if (count == 0) {
        return;
    }
    _targetPage = std::clamp(page, 0, count - 1);
    _target = PagePosition(_targetPage);
    // A new target during a glide redirects it without a second start event.
    if (!_lerp) {
        _changeStart.Invoke();
    }
    _lerp = true;
    if (ScrollRect* scroll = scrollRect()) {
        scroll->StopMovement();
    }
}

void ScrollSnap::SetScreenImmediate(int page) {
    const int count = pageCount();
    ScrollRect* scroll = scrollRect();
    if (count == 0 || !scroll || !scroll->content()) {
        return;
    }
    _targetPage = std::clamp(page, 0, count - 1);
    _changeStart.Invoke();
    _target = PagePosition(_targetPage);
    scroll->content()->SetAnchoredPosition(_target);
    scroll->StopMovement();
    _lerp = false;
    // Must follow the move, since it measures the content's position; the end event then carries
    // the page arrived at.
    TrackPage();
    _changeEnd.Invoke(_currentPage);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    _dragging = true;
    _lerp = false;
    _changeStart.Invoke();
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    _dragging = false;
    ScrollRect* scroll = scrollRect();
    if (!scroll) {
        return;
    }
    const int axis = Axis();
    const float speed = scroll->velocity()[axis];
    int page = NearestPage();
    if (std::fabs(speed) > _swipeVelocityThreshold) {
        // Content moving towards negative x (or positive y) brings the next page in.
        const bool forward = axis == 0 ? speed < 0.0f : speed > 0.0f;
        const int from = _currentPage;
        // max and min keep a drag that already went further than one page: from page 2, a forward
        // swipe gives 3, but 4 if page 4 is already nearest.
        page = forward ? std::max(page, from + 1) : std::min(page, from - 1);
    }
    _lerp = false; // GoToScreen announces no second start for this gesture
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs low <=
    // high.
    _targetPage = std::clamp(page, 0, std::max(0, pageCount() - 1));
    _target = PagePosition(_targetPage);
    _lerp = true;
    scroll->StopMovement();
}

void ScrollSnap::Update() {
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        return;
    }
    if (_lerp && !_dragging) {
        scroll->StopMovement();
        const float dt = Time::unscaledDeltaTime();
        // The share of the remaining distance covered this frame: speed 7.5 and 0.02 s give 0.15,
        // so 100 units shrink to 85. The cap at 1 stops a long frame from overshooting the target.
        const float t = std::clamp(_transitionSpeed * dt, 0.0f, 1.0f);
        const Vector2 position = Vector2::LerpUnclamped(content->anchoredPosition(), _target, t);
        // Such smoothing only approaches its target, so the last quarter unit is jumped to end the
        // glide.
        if ((position - _target).Magnitude() < 0.25f) {
            content->SetAnchoredPosition(_target);
            _lerp = false;
            TrackPage();
            _changeEnd.Invoke(_currentPage);
            return;
        }
        content->SetAnchoredPosition(position);
    }
    TrackPage();
}

} // namespace engine
