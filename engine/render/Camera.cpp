/*
 * Turns an orthographic view of the scene into a sorted, culled drawing queue, and converts points
 * between world, screen and viewport space. Queue is the shared core: it picks the surface,
 * gathers candidates, sorts them, drops those out of view and hands the rest to QueuePlans. Render
 * queues and flushes at once, while the frame calls go in steps: QueueFrame, then FrameUnchanged,
 * then DrawFrame or DiscardFrame. Two caches save work between frames: the candidate list with its
 * order, and the key of the last drawing, which lets UnchangedSinceDrawn answer without queueing.
 */
#include "engine/render/Camera.h"

#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/AreaLayer.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawnChanges.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

// The enabled cameras in the order they registered, held as plain pointers without ownership.
// Being a function's static, the list exists at its first use, however early that comes.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> registry;
    return registry;
}

Ref<Camera>& MainRef() {
    static Ref<Camera> main;
    return main;
}

} // namespace

Camera::Camera() = default;

// Leaves the registry even if OnDisable did not run, since the list would otherwise keep a
// dangling pointer.
Camera::~Camera() {
    Unregister();
}

// Cuts the rectangle to the unit square rather than shifting it: x from -0.25 to 0.25 becomes 0 to
// 0.25. The far edges are clamped from the near ones up, so a negative size collapses to zero
// instead of turning the rectangle inside out.
void Camera::SetRect(const Rect& rect) {
    float x0 = std::clamp(rect.xMin(), 0.0f, 1.0f);
    float y0 = std::clamp(rect.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(rect.xMax(), x0, 1.0f);
    float y1 = std::clamp(rect.yMax(), y0, 1.0f);
    _rect = Rect::MinMaxRect(x0, y0, x1, y1);
}

// A target texture that is no longer alive counts as none, and the size falls back to the
// screen's; Queue makes the same choice for its surface, so the two must stay in step.
int Camera::targetWidth() const {
    return _targetTexture && _targetTexture->IsAlive() ? _targetTexture->width() : Screen::width();
}

int Camera::targetHeight() const {
    return _targetTexture && _targetTexture->IsAlive() ? _targetTexture->height() : Screen::height();
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetWidth());
    const float h = static_cast<float>(targetHeight());
    return {_rect.x * w, _rect.y * h, _rect.width * w, _rect.height * h};
}

// Rounds the size itself, whereas Queue rounds the two edges, so they can differ by one: on a 3
// pixel target, a rectangle from 0.25 to 0.75 is 1.5 wide and gives 2 here, but its edges 0.75 and
// 2.25 round to 1 and 2, one pixel apart.
int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

// A positive _aspect overrides the viewport's own ratio; a viewport without height gives 1 to
// avoid dividing by zero.
float Camera::aspect() const {
    if (_aspect > 0) {
        return _aspect;
    }
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The scale is fixed at one, so scaling the camera's object does not zoom the picture.
Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().Inverse();
}

// Scales camera space so that twice the orthographic size fills the viewport's height, then moves
// the origin to the viewport's centre. With size 5 on a 1920 by 1080 viewport, a unit is 1080 / 10
// = 108 pixels and the camera's position lands on (960, 540). The z row stays untouched, so z
// remains the camera space depth.
Matrix4x4 Camera::worldToPixelMatrix() const {
    const Rect r = pixelRect();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * aspect();
    Matrix4x4 toPixels = Matrix4x4::Identity();
    // A zero size keeps the identity's scale of 1 rather than dividing by zero.
    if (halfWidth != 0 && halfHeight != 0) {
        toPixels.Set(0, 0, r.width / (2 * halfWidth));
        toPixels.Set(1, 1, r.height / (2 * halfHeight));
    }
    toPixels.Set(0, 3, r.x + r.width / 2);
    toPixels.Set(1, 3, r.y + r.height / 2);
    return toPixels * worldToCameraMatrix();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return worldToPixelMatrix().MultiplyPoint3x4(world);
}

// Undoes worldToPixelMatrix step by step, so screen.z is taken as camera space depth. A viewport
// without width or height gives 0 on that axis, the camera's own centre line.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float halfHeight = _orthographicSize;
    const float halfWidth = _orthographicSize * aspect();
    const float x = r.width > 0 ? (screen.x - r.x - r.width / 2) * (2 * halfWidth) / r.width : 0;
    const float y = r.height > 0 ? (screen.y - r.y - r.height / 2) * (2 * halfHeight) / r.height : 0;
    return cameraToWorldMatrix().MultiplyPoint3x4(Vector3(x, y, screen.z));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

// Fills the rasteriser's queue without drawing it. False means there is no valid surface or the
// viewport is empty after the cut; the callers then do not flush.
bool Camera::Queue(Rasterizer& raster) {
    RenderSurface surface;
    if (_targetTexture && _targetTexture->IsAlive()) {
        surface = RenderSurface::Of(*_targetTexture);
    } else {
        Framebuffer& framebuffer = Framebuffer::Main();
        // The framebuffer follows the screen's size here, before its surface is taken, as the
        // surface describes the pixels at that moment.
        framebuffer.Resize(Screen::width(), Screen::height());
        surface = RenderSurface::Of(framebuffer);
    }
    if (!surface.IsValid()) {
        raster.Begin(RenderSurface{});
        return false;
    }
    // The edges are rounded, not the size, so cameras side by side meet without gap or overlap: on
    // 101 pixels, halves split at 0.5 both put their shared edge at 51.
    const Rect r = pixelRect();
    const PixelRect viewport =
        PixelRect{static_cast<int>(std::lround(r.xMin())), static_cast<int>(std::lround(r.yMin())),
                  static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(r.yMax()))}
            .Intersect({0, 0, surface.width, surface.height});
    if (viewport.IsEmpty()) {
        raster.Begin(RenderSurface{});
        return false;
    }

    const Matrix4x4 toCamera = worldToCameraMatrix();
    // A negative size mirrors the picture through worldToPixelMatrix, but the view volume needs
    // positive half sizes or the tests below would reject what is in view.
    const float halfHeight = std::fabs(_orthographicSize);
    const float halfWidth = halfHeight * aspect();
    // The layers must be prepared before the candidates are collected, which reads their claims
    // version and asks each renderer's layer whether it claims it.
    for (AreaLayer* layer : AreaLayer::All()) {
        layer->Prepare(_cullingMask);
    }
    const bool sameKeys = CollectCandidates(toCamera);
    // The order holds indices into the candidates, so it can be reused only while each position
    // keeps the same sort keys.
    if (!_orderKnown || !sameKeys) {
        _order.resize(_candidates.size());
        for (uint32_t i = 0; i < _order.size(); ++i) {
            _order[i] = i;
        }
        // Lower queues come first, then lower sorting orders, then greater depths: of two
        // candidates alike but for depths 10 and 4, the one at 10 is drawn first and the nearer
        // one over it. The registration order settles the ties, so the result does not depend on
        // std::sort, which is not stable.
        std::sort(_order.begin(), _order.end(), [this](uint32_t ia, uint32_t ib) {
            const Candidate& a = _candidates[ia];
            const Candidate& b = _candidates[ib];
            const bool aBlended = a.queue >= 2500;
            const bool bBlended = b.queue >= 2500;
            if (aBlended != bBlended) {
                return !aBlended;
            }
            if (a.queue != b.queue) {
                return a.queue < b.queue;
            }
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            if (a.depth != b.depth) {
                return a.depth > b.depth;
            }
            return a.order < b.order;
        });
        _orderKnown = true;
    }

    raster.Begin(surface);
    if (_clearFlags == CameraClearFlags::SolidColor) {
        // Cleared tile by tile on the workers, first in every tile.
        raster.AddFill(viewport, Color32(_backgroundColor));
    }
    _plans.clear();
    // Culling comes after sorting and leaves the candidates alone, so the order survives a camera
    // that moves things in and out of view.
    for (const uint32_t index : _order) {
        const Candidate& entry = _candidates[index];
        // Outside the view volume.
        if (entry.hi.x < -halfWidth || entry.lo.x > halfWidth || entry.hi.y < -halfHeight ||
            entry.lo.y > halfHeight || entry.hi.z < _near || entry.lo.z > _far) {
            // The comparisons are strict, so a box that only touches the border is kept: with a
            // half width of 8, one spanning 8 to 9 still gets a plan.
            continue;
        }
        DrawPlan& plan = _plans.emplace_back();
        plan.renderer = entry.renderer;
    }
    static uint64_t queues = 0;
    QueuePlans(raster, {worldToPixelMatrix(), viewport, DrawnChanges::ContentGeneration(), ++queues});
    return true;
}

void Camera::QueuePlans(Rasterizer& raster, const DrawPlanContext& context) {
    // The renderers' own work (their matrices, brushes and checks, reading renderers scattered through
    // memory) is planned on the workers, each plan in its own slot; the queue is then filled from the
    // plans in drawing order, so it is the same for any thread count.
    constexpr int Block = 128;
    const int count = static_cast<int>(_plans.size());
    auto plan = [this, &context, count](int block) {
        // The last block may be short: 300 plans make 3 blocks, the third covering 256 to 299.
        const int end = std::min(count, (block + 1) * Block);
        for (int i = block * Block; i < end; ++i) {
            DrawPlan& entry = _plans[static_cast<size_t>(i)];
            entry.planned = entry.renderer->PlanDraw(context, entry);
        }
    };
    const int blocks = (count + Block - 1) / Block;
    if (blocks > 1) {
        // The loop after this reads every slot, so all the blocks must be done when the call
        // returns.
        RenderSystem::Workers().ParallelFor(blocks, plan);
    } else if (blocks == 1) {
        plan(0);
    }
    // Filling runs on the calling thread alone. A renderer whose PlanDraw returned false draws
    // itself here instead, at its own place in the order.
    for (const DrawPlan& entry : _plans) {
        if (entry.planned) {
            entry.renderer->QueuePlanned(raster, entry, context);
        } else {
            entry.renderer->Draw(raster, context.toPixels, context.clip);
        }
    }
}

// Brings the candidates up to date and returns whether their sort keys equal the previous ones,
// position by position. The short way needs a finished earlier walk, unchanged content, claims and
// culling mask, and renderers that all note their changes; otherwise everything is collected anew.
bool Camera::CollectCandidates(const Matrix4x4& toCamera) {
    const uint64_t content = DrawnChanges::ContentGeneration();
    const uint64_t claims = AreaLayer::ClaimsVersion();
    if (_walkKnown && content == _walkContent && claims == _walkClaims && _cullingMask == _walkCullingMask &&
        Renderer::AllNoteChanges()) {
        // Only placements changed: the same renderers pass, in the same order, updated where they are;
        // a box is made again only where its transform moved. While no candidate's world matrix was
        // forgotten (only the camera moved), none is asked.
        const uint64_t forgotten = Transform::WatchedWorldsForgotten();
        const bool placed = forgotten != _walkForgotten;
        bool sameKeys = true;
        for (Candidate& entry : _candidates) {
            if (placed) {
                const uint64_t stamp = entry.transform->worldStamp();
                if (stamp != entry.worldStamp) {
                    entry.renderer->WorldBox(entry.local, entry.worldLo, entry.worldHi);
                    entry.worldStamp = stamp;
                }
            }
            // The depth is compared exactly. An unrotated camera panning sideways leaves each
            // centre's z alone, so the sort is skipped; moving along z changes it and forces one.
            const float depth = entry.depth;
            PlaceInCamera(entry, toCamera);
            sameKeys = sameKeys && depth == entry.depth;
        }
        _walkForgotten = forgotten;
#ifndef NDEBUG
        CheckKeptCandidates(toCamera);
#endif
        return sameKeys;
    }
    // The old list is kept for the comparison at the end, and swapping lets both vectors reuse
    // their memory.
    std::swap(_candidates, _lastCandidates);
    _candidates.clear();
    CollectAll(toCamera, _candidates);
    _walkForgotten = Transform::WatchedWorldsForgotten();
    _walkContent = content;
    _walkClaims = claims;
    _walkCullingMask = _cullingMask;
    _walkKnown = true;
    return SameKeys(_candidates, _lastCandidates);
}

// Appends each renderer this camera has to draw itself, with its sort keys and boxes. Renderers
// that are claimed by a layer, inactive, masked out, without a live material or without bounds are
// left out.
void Camera::CollectAll(const Matrix4x4& toCamera, std::vector<Candidate>& out) const {
    for (const Renderer* renderer : Renderer::All()) {
        // The layer's members first: most renderers of a picture are, and asking costs no walk up the
        // hierarchy.
        if (const AreaLayer* layer = renderer->areaLayer(); layer && layer->Claims(*renderer)) {
            continue;
        }
        const GameObject* object = renderer->GetGameObject();
        if (!object || !renderer->isActiveAndEnabled()) {
            continue;
        }
        const int layer = object->layer();
        // The range is checked before the shift, as shifting a 32 bit value by a negative count or
        // by 32 and more is undefined. Layer 5 tests the mask's bit of value 32.
        if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(_cullingMask) & (1u << layer))) {
            continue;
        }
        const Material* material = renderer->sharedMaterial().get();
        if (!material || !material->IsAlive()) {
            continue;
        }
        Candidate entry{};
        if (!renderer->LocalBounds(entry.local)) {
            continue;
        }
        entry.renderer = renderer;
        entry.queue = material->renderQueue();
        entry.sortingOrder = renderer->sortingOrder();
        entry.order = renderer->registrationOrder();
        entry.transform = renderer->GetTransform();
        // CollectCandidates skips the stamps while the count of forgotten watched worlds stands
        // still, so a transform left unwatched could move without its box being made again.
        entry.transform->WatchWorld();
        // The renderer's world box, kept while it does not move.
        entry.worldStamp = entry.transform->worldStamp();
        renderer->WorldBox(entry.local, entry.worldLo, entry.worldHi);
        PlaceInCamera(entry, toCamera);
        out.push_back(entry);
    }
}

void Camera::PlaceInCamera(Candidate& entry, const Matrix4x4& toCamera) {
    // The world box in camera space: its centre moved, its half sizes through the matrix's magnitudes,
    // which holds the box however the camera turns.
    const Vector3 centre = toCamera.MultiplyPoint3x4((entry.worldLo + entry.worldHi) * 0.5f);
    const Vector3 half = (entry.worldHi - entry.worldLo) * 0.5f;
    Vector3 reach;
    // For a camera turned 45 degrees about z, half sizes of 2 and 1 reach 0.707 * 2 + 0.707 * 1,
    // about 2.12, on both x and y. Without the magnitudes, terms of opposite sign would cancel and
    // the box would come out too small.
    for (int row = 0; row < 3; ++row) {
        reach[row] = std::fabs(toCamera.Get(row, 0)) * half.x + std::fabs(toCamera.Get(row, 1)) * half.y +
                     std::fabs(toCamera.Get(row, 2)) * half.z;
    }
    // Sorting goes by the box's centre, not its nearest face.
    entry.depth = centre.z;
    entry.lo = centre - reach;
    entry.hi = centre + reach;
}

#ifndef NDEBUG
// Debug builds repeat the full walk after each short one and abort on a difference. Exact float
// comparison fits, because both ways place the boxes through PlaceInCamera with the same matrix.
void Camera::CheckKeptCandidates(const Matrix4x4& toCamera) const {
    std::vector<Candidate> fresh;
    CollectAll(toCamera, fresh);
    const bool same = std::equal(fresh.begin(), fresh.end(), _candidates.begin(), _candidates.end(),
                                 [](const Candidate& a, const Candidate& b) {
                                     return a.renderer == b.renderer && a.queue == b.queue &&
                                            a.sortingOrder == b.sortingOrder && a.order == b.order &&
                                            a.depth == b.depth && a.lo == b.lo && a.hi == b.hi;
                                 });
    if (!same) {
        Log::Error("The camera's candidates were kept stale: a change was not noted");
        std::abort();
    }
}
#endif

// Lists of different lengths are unequal. The boxes are left out, as they decide culling but not
// the order.
bool Camera::SameKeys(const std::vector<Candidate>& a, const std::vector<Candidate>& b) {
    // The registration order is unique to a renderer, so a new one at a freed address differs too.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Candidate& x, const Candidate& y) {
        return x.renderer == y.renderer && x.order == y.order && x.queue == y.queue &&
               x.sortingOrder == y.sortingOrder && x.depth == y.depth;
    });
}

// Draws at once, apart from the stepped frame's rasteriser and keys. A Render called from within
// another on the same thread finds the depth raised and takes the next rasteriser, leaving the
// outer queue intact.
void Camera::Render() {
    // One rasteriser per nesting level keeps its queue's memory from frame to frame.
    static thread_local std::vector<std::unique_ptr<Rasterizer>> rasterisers;
    static thread_local size_t depth = 0;
    if (rasterisers.size() <= depth) {
        rasterisers.push_back(std::make_unique<Rasterizer>());
    }
    // The reference stays good if a nested call grows the vector, since only the owning pointers
    // move.
    Rasterizer& raster = *rasterisers[depth];
    ++depth;
    if (Queue(raster)) {
        raster.Flush(RenderSystem::Workers());
    }
    --depth;
}

// The generation stands for changes noted in the scene, while the remaining fields are compared
// directly. The surface is compared by its pixel pointer, so a framebuffer at another address does
// not match.
bool Camera::FrameKey::Matches(const FrameKey& other) const {
    return generation == other.generation && toPixels == other.toPixels && viewport.x0 == other.viewport.x0 &&
           viewport.y0 == other.viewport.y0 && viewport.x1 == other.viewport.x1 &&
           viewport.y1 == other.viewport.y1 && surface.pixels == other.surface.pixels &&
           surface.width == other.surface.width && surface.height == other.surface.height &&
           surface.topDown == other.surface.topDown && cullingMask == other.cullingMask &&
           near == other.near && far == other.far && clearFlags == other.clearFlags &&
           background.r == other.background.r && background.g == other.background.g &&
           background.b == other.background.b && background.a == other.background.a;
}

// Fills everything but the generation, which the caller sets. False means the frame cannot be
// recognised by a key: it goes to a texture, or the framebuffer is not valid at the screen's size.
bool Camera::CurrentKey(FrameKey& key) const {
    if (_targetTexture && _targetTexture->IsAlive()) {
        return false;
    }
    Framebuffer& framebuffer = Framebuffer::Main();
    // QueueFrame asks before Queue resizes the framebuffer, so the frame that follows a change of
    // screen size has no key and the next one is queued again.
    if (framebuffer.Width() != Screen::width() || framebuffer.Height() != Screen::height()) {
        return false;
    }
    key.surface = RenderSurface::Of(framebuffer);
    if (!key.surface.IsValid()) {
        return false;
    }
    const Rect r = pixelRect();
    key.viewport = PixelRect{static_cast<int>(std::lround(r.xMin())), static_cast<int>(std::lround(r.yMin())),
                             static_cast<int>(std::lround(r.xMax())), static_cast<int>(std::lround(r.yMax()))}
                       .Intersect({0, 0, key.surface.width, key.surface.height});
    key.toPixels = worldToPixelMatrix();
    key.cullingMask = _cullingMask;
    key.near = _near;
    key.far = _far;
    key.clearFlags = _clearFlags;
    key.background = _backgroundColor;
    return true;
}

void Camera::QueueFrame() {
    if (!_frameRaster) {
        _frameRaster = std::make_unique<Rasterizer>();
    }
    // Taken before queueing: a change noted while queueing makes the next frame look again.
    const uint64_t generation = DrawnChanges::Generation();
    _queuedKeyKnown = CurrentKey(_queuedKey);
    _queuedKey.generation = generation;
    _queuedMatchesDrawn = false;
    _frameQueued = Queue(*_frameRaster);
}

// Compares the queue just made with the last one flushed. The result is also stored for
// DiscardFrame, so this has to run between QueueFrame and DiscardFrame for the key to move on. A
// live target texture always counts as changed once something is queued.
bool Camera::FrameUnchanged() const {
    if (!_frameQueued) {
        // Nothing to draw is no change unless the last frame drew something.
        return !_frameDrawn;
    }
    _queuedMatchesDrawn = !(_targetTexture && _targetTexture->IsAlive()) && _frameRaster->MatchesLastFlush();
    return _queuedMatchesDrawn;
}

// The cheap test, made before any queueing: the key as it would be now against that of the last
// drawing. Without a known key, a drawn frame or a tracked flush it answers false, which only
// costs a queueing.
bool Camera::UnchangedSinceDrawn() const {
    if (!_drawnKeyKnown || !_frameDrawn || !_frameRaster || !Renderer::AllNoteChanges() ||
        !_frameRaster->LastFlushTracked()) {
        return false;
    }
    FrameKey now;
    if (!CurrentKey(now)) {
        return false;
    }
    now.generation = DrawnChanges::Generation();
    return now.Matches(_drawnKey);
}

void Camera::DrawFrame() {
    if (_frameRaster && _frameQueued) {
        _frameRaster->Flush(RenderSystem::Workers());
    }
    // An empty frame is recorded as not drawn, so that a following empty one counts as unchanged.
    _frameDrawn = _frameQueued;
    _drawnKey = _queuedKey;
    _drawnKeyKnown = _queuedKeyKnown && _frameQueued;
    _queuedKeyKnown = false;
}

void Camera::DiscardFrame() {
    if (_frameRaster) {
        _frameRaster->Discard();
    }
    // A queue found equal to the last drawing: the target shows what this key gives.
    if (_queuedKeyKnown && _queuedMatchesDrawn) {
        // Suppose the generation went from 41 to 42 with no visible effect. Taking over the key
        // with 42 lets UnchangedSinceDrawn succeed next time; with 41 kept, every later frame
        // would be queued again just to be found equal.
        _drawnKey = _queuedKey;
        _drawnKeyKnown = true;
    }
    _queuedKeyKnown = false;
    _queuedMatchesDrawn = false;
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

// The marked camera wins while it is active and enabled; otherwise the camera registered longest
// stands in, or null when none is enabled.
Camera* Camera::main() {
    Camera* marked = MainRef().Get();
    if (marked && marked->isActiveAndEnabled()) {
        return marked;
    }
    return Registry().empty() ? nullptr : Registry().front();
}

void Camera::SetMain(Camera* camera) {
    MainRef() = Ref<Camera>(camera);
}

void Camera::OnEnable() {
    if (!_registered) {
        Registry().push_back(this);
        _registered = true;
    }
}

void Camera::OnDisable() {
    Unregister();
}

// Both OnDisable and the destructor come here, and the flag makes the second call do nothing.
// Removal keeps the others in order, which main() relies on for its fallback.
void Camera::Unregister() {
    if (_registered) {
        auto& registry = Registry();
        registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
        _registered = false;
    }
}

} // namespace engine
