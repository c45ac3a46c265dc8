#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/di/ITickable.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}

// Renders a camera into an off-screen target larger than the wanted image and reads a window of it
// into a new texture: the thumbnails and the exported picture come from a camera, not from the screen.
// Bound once per colouring scene; main thread only. Each capture's target is destroyed a quarter of a
// second (realtime) after the capture, on the next Tick or capture after that, or with the manager.
class ScreenCaptureManager : public engine::ITickable {
public:
    static constexpr float SizeKoef = 0.7f;
    static constexpr float ZoneCoef = 0.14285715f;
    static constexpr int MinTargetSide = 512;
    static constexpr float TargetDestroyDelay = 0.25f;

    // Where a capture of width x height renders and reads.
    struct CaptureLayout {
        std::pair<int, int> size;   // the enlarged view the window is read from
        engine::Vector2 offset;     // lower left corner of the window within it
        std::pair<int, int> target; // the off-screen target the camera renders into
        engine::Rect window;        // offset and the result's width and height
    };

    ScreenCaptureManager() = default;
    ~ScreenCaptureManager() override;
    ScreenCaptureManager(const ScreenCaptureManager&) = delete;
    ScreenCaptureManager& operator=(const ScreenCaptureManager&) = delete;

    // A new texture of width x height in `textureFormat` (mipmaps when mipMaps) showing the camera's
    // view; the main camera when `camera` is null. Null (logged) when there is no camera, a size is
    // not positive, or the enlarged view would exceed the largest texture. The caller owns the texture.
    std::shared_ptr<engine::Texture2D> OnScreenCaptureFromCamera(int width, int height,
                                                                 engine::TextureFormat textureFormat,
                                                                 engine::Camera* camera, bool mipMaps);
    // Elements 0 and 1 are width and height; fewer than two gives null.
    std::shared_ptr<engine::Texture2D> OnScreenCaptureFromCamera(std::span<const int> resolution,
                                                                 engine::TextureFormat textureFormat,
                                                                 engine::Camera* camera, bool mipMaps);

    // ((int)(width / 0.7), (int)(height / 0.7)).
    static std::pair<int, int> GetSize(int width, int height);
    static CaptureLayout GetLayout(int width, int height);

    // Destroys the targets whose delay has run out.
    void Tick() override;

    // The target of the last capture (alive until its delay ran out); for tests.
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    int pendingDestroyCount() const { return static_cast<int>(_pendingDestroys.size()); }

private:
    struct PendingDestroy {
        std::shared_ptr<engine::RenderTexture> texture;
        double dueAt = 0.0;
    };

    void DestroyLater(std::shared_ptr<engine::RenderTexture> texture);
    void DestroyDue(bool all);

    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::vector<PendingDestroy> _pendingDestroys;
};
