#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Matrix4x4.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector3.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

class Rasterizer;
class Renderer;
struct DrawPlan;
struct DrawPlanContext;

enum class CameraClearFlags { SolidColor = 2, Depth = 3, Nothing = 4 };

// An orthographic camera looking along its transform's forward (+z). It sees
// [-size * aspect, size * aspect] x [-size, size] around its position, from nearClipPlane to
// farClipPlane in front of it, and draws into `rect` (normalised viewport) of its target: the target
// texture, or the framebuffer when there is none. Screen points are pixels of the target from its lower
// left corner, with z the distance in front of the camera; viewport points are 0..1 within `rect`.
// Renderers draw when their object's layer is in cullingMask: the blended queue (>= 2500) after
// the opaque one, then by sortingOrder, then farthest first, then in the order they were enabled.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    bool orthographic() const { return true; }
    // Width over height of the pixel rect unless set; ResetAspect goes back to that.
    float aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }
    void ResetAspect() { _aspect = 0; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float value) { _near = value; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float value) { _far = value; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    const Rect& rect() const { return _rect; }
    // Clamped into 0..1.
    void SetRect(const Rect& rect);
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { _targetTexture = std::move(texture); }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color colour) { _backgroundColor = colour; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    // Cameras render in ascending depth (later ones on top).
    float depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }

    // Size of the target: the target texture's, else the screen's.
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // World to target pixels (z: depth in front of the camera).
    Matrix4x4 worldToPixelMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws the camera now, active or not, into its target (the framebuffer is sized to the screen).
    void Render();
    // A frame in two steps, for drawing only what changed: QueueFrame builds what the camera would draw,
    // FrameUnchanged says whether that is exactly what its last DrawFrame drew into the same target;
    // then either DrawFrame draws it or DiscardFrame drops it. A camera drawing into a render texture
    // always counts as changed (others may write that texture).
    void QueueFrame();
    bool FrameUnchanged() const;
    void DrawFrame();
    void DiscardFrame();
    // Without queueing: true when the camera certainly draws what its last DrawFrame drew, as nothing
    // it may draw noted a change since (DrawnChanges), its settings and target are the same and every
    // texture and layer it drew tracks its changes. False only says it must be queued and compared.
    bool UnchangedSinceDrawn() const;
    // The rasteriser of its frames (null before the first), kept between them; for memory figures.
    const Rasterizer* frameRaster() const { return _frameRaster.get(); }

    // Cameras enabled and active in the hierarchy, in the order they became so.
    static const std::vector<Camera*>& allCameras();
    // The one marked main (SetMain) while it is enabled, else the first of allCameras, else null.
    static Camera* main();
    static void SetMain(Camera* camera);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();
    // Queues the camera's drawing into `raster` (Begin included); false when it draws nothing.
    bool Queue(Rasterizer& raster);
    // Queues the renderers of _plans (visible, in drawing order), planned on the render workers.
    void QueuePlans(Rasterizer& raster, const DrawPlanContext& context);

    // What a frame was queued from, besides the scene's objects.
    struct FrameKey {
        uint64_t generation = 0;
        Matrix4x4 toPixels;
        PixelRect viewport;
        RenderSurface surface;
        int cullingMask = 0;
        float near = 0;
        float far = 0;
        CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
        Color background;
        bool Matches(const FrameKey& other) const;
    };
    // False for a target that others may write (a render texture) or nothing to draw into.
    bool CurrentKey(FrameKey& key) const;

    // A renderer that passed every test but the view volume, with its sort keys and its box in camera
    // space.
    struct Candidate {
        const Renderer* renderer;
        int queue;
        int sortingOrder;
        float depth;
        uint64_t order;
        Vector3 lo;
        Vector3 hi;
        // Its world box, from its transform's world matrix of that stamp and its local bounds.
        const Transform* transform;
        uint64_t worldStamp;
        Bounds local;
        Vector3 worldLo;
        Vector3 worldHi;
    };
    static bool SameKeys(const std::vector<Candidate>& a, const std::vector<Candidate>& b);
    // Fills _candidates from every renderer, or updates the last frame's while only placements
    // changed; true when they and their sort keys are the last frame's.
    bool CollectCandidates(const Matrix4x4& toCamera);
    void CollectAll(const Matrix4x4& toCamera, std::vector<Candidate>& out) const;
    static void PlaceInCamera(Candidate& entry, const Matrix4x4& toCamera);
#ifndef NDEBUG
    // Walks every renderer afresh and stops when the kept candidates differ.
    void CheckKeptCandidates(const Matrix4x4& toCamera) const;
#endif

    float _orthographicSize = 5.0f;
    float _aspect = 0.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    int _cullingMask = -1;
    Rect _rect = {0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _targetTexture;
    Color _backgroundColor = {49 / 255.0f, 77 / 255.0f, 121 / 255.0f, 5 / 255.0f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0.0f;
    bool _registered = false;
    // The frame queue of QueueFrame / DrawFrame, which remembers its last drawing.
    std::unique_ptr<Rasterizer> _frameRaster;
    bool _frameQueued = false;
    bool _frameDrawn = false;
    // The key of the frame queued last and of the one the target shows, when known.
    FrameKey _queuedKey;
    bool _queuedKeyKnown = false;
    mutable bool _queuedMatchesDrawn = false;
    FrameKey _drawnKey;
    bool _drawnKeyKnown = false;
    // Queue's candidates of this frame and of the last walk of every renderer, and the drawing order
    // (indices into them): while the candidates and their keys stay the same (a pan), the order is not
    // sorted again.
    std::vector<Candidate> _candidates;
    std::vector<Candidate> _lastCandidates;
    std::vector<uint32_t> _order;
    bool _orderKnown = false;
    // The visible renderers of this frame in drawing order, with what each will queue.
    std::vector<DrawPlan> _plans;
    // What the last walk of every renderer saw: the content generation, the layers' claims and the
    // culling mask. While they stay, the same renderers are candidates (only their boxes may move).
    uint64_t _walkContent = 0;
    uint64_t _walkClaims = 0;
    int _walkCullingMask = 0;
    // Transform::WatchedWorldsForgotten() when the candidates' world boxes were last brought up to date.
    uint64_t _walkForgotten = 0;
    bool _walkKnown = false;
};

} // namespace engine
