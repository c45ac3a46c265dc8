/*
 * Takes a picture from a camera in three steps: the camera renders into an off-screen target, the
 * target is blitted into a temporary of the enlarged view's size, and a window of the temporary is
 * read into a new texture. The camera's target and enabled flag and the active render texture are
 * borrowed for this and put back before the capture returns. Targets are not freed at once but
 * queued with a due time; Tick, the next capture and the destructor work through that queue.
 */
#include "colouring/capture/ScreenCaptureManager.h"

#include "core/debug/DebugManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/tasks/Time.h"

#include <algorithm>
#include <cstdint>

ScreenCaptureManager::~ScreenCaptureManager() {
    DestroyDue(true);
}

std::pair<int, int> ScreenCaptureManager::GetSize(int width, int height) {
    return {static_cast<int>(static_cast<float>(width) / SizeKoef),
            static_cast<int>(static_cast<float>(height) / SizeKoef)};
}

// For 140 x 140 the enlarged view is 200 x 200, the window starts at about 28.6 and stays 140
// wide, and the target is raised to 512 x 512. So a small view is rendered at 512 and scaled down
// to 200 by the blit.
ScreenCaptureManager::CaptureLayout ScreenCaptureManager::GetLayout(int width, int height) {
    CaptureLayout layout;
    layout.size = GetSize(width, height);
    layout.offset = {static_cast<float>(layout.size.first) * ZoneCoef,
                     static_cast<float>(layout.size.second) * ZoneCoef};
    layout.target = {std::max(MinTargetSide, layout.size.first), std::max(MinTargetSide, layout.size.second)};
    layout.window =
        engine::Rect(layout.offset.x, layout.offset.y, static_cast<float>(width), static_cast<float>(height));
    return layout;
}

std::shared_ptr<engine::Texture2D>
ScreenCaptureManager::OnScreenCaptureFromCamera(std::span<const int> resolution,
                                                engine::TextureFormat textureFormat, engine::Camera* camera,
                                                bool mipMaps) {
    if (resolution.size() < 2) {
        DebugManager::LogError("ScreenCaptureManager: a resolution needs a width and a height");
        return nullptr;
    }
    return OnScreenCaptureFromCamera(resolution[0], resolution[1], textureFormat, camera, mipMaps);
}

std::shared_ptr<engine::Texture2D>
ScreenCaptureManager::OnScreenCaptureFromCamera(int width, int height, engine::TextureFormat textureFormat,
                                                engine::Camera* camera, bool mipMaps) {
    // Expired targets go first, so that the reuse check below finds them dead and makes a new one.
    DestroyDue(false);
    if (camera == nullptr) {
        camera = engine::Camera::main();
    }
    if (camera == nullptr || !camera->IsAlive()) {
        DebugManager::LogError("ScreenCaptureManager: no camera to capture from");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        DebugManager::LogErrorFormat("ScreenCaptureManager: cannot capture {0} x {1}", width, height);
        return nullptr;
    }

    const CaptureLayout layout = GetLayout(width, height);
    // The enlarged view is allocated twice over; refuse what no texture of the engine could hold.
    if (layout.target.first > engine::ImageCodec::MaxSide ||
        layout.target.second > engine::ImageCodec::MaxSide ||
        int64_t(layout.target.first) * layout.target.second > engine::ImageCodec::MaxPixels) {
        DebugManager::LogErrorFormat("ScreenCaptureManager: cannot capture {0} x {1}", width, height);
        return nullptr;
    }
    // Shared state changes from here on; the refusals above return earlier and so have nothing to
    // put back.
    const bool wasEnabled = camera->enabled();
    if (!wasEnabled) {
        camera->SetEnabled(true);
    }

    // The member can still point at a texture that DestroyDue has destroyed, hence the IsAlive
    // test.
    if (!_renderTexture || !_renderTexture->IsAlive() || _renderTexture->width() != layout.size.first ||
        _renderTexture->height() != layout.size.second) {
        DestroyLater(std::move(_renderTexture));
        _renderTexture =
            engine::Object::Create<engine::RenderTexture>(layout.target.first, layout.target.second, 24);
        _renderTexture->Create();
    }

    engine::RenderTexture* previous = engine::RenderTexture::active();
    std::shared_ptr<engine::RenderTexture> temporary =
        engine::RenderTexture::GetTemporary(layout.size.first, layout.size.second, 24);
    engine::RenderTexture::SetActive(temporary.get());

    // The camera keeps its own target for the rest of the frame otherwise; remember it to put it back.
    std::shared_ptr<engine::RenderTexture> cameraTarget = camera->targetTexture();
    camera->SetTargetTexture(_renderTexture);
    camera->Render();
    engine::Graphics::Blit(_renderTexture.get(), temporary.get());

    auto result = engine::Object::Create<engine::Texture2D>(width, height, textureFormat, mipMaps);
    // The temporary is the active target here, so the window is in coordinates of the enlarged
    // view, not of the camera's target.
    result->ReadPixels(layout.window, 0, 0);
    result->Apply();

    camera->SetTargetTexture(std::move(cameraTarget));
    DestroyLater(_renderTexture);
    // The temporary must stop being the active target before it is released.
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(temporary);
    if (!wasEnabled) {
        camera->SetEnabled(false);
    }
    return result;
}

void ScreenCaptureManager::Tick() {
    DestroyDue(false);
}

void ScreenCaptureManager::DestroyLater(std::shared_ptr<engine::RenderTexture> texture) {
    if (!texture) {
        return;
    }
    // A reused target may already be queued. A second entry would destroy it twice, so it keeps
    // its first due time.
    for (const PendingDestroy& pending : _pendingDestroys) {
        if (pending.texture == texture) {
            return;
        }
    }
    _pendingDestroys.push_back(
        {std::move(texture), engine::Time::realtimeSinceStartupAsDouble() + TargetDestroyDelay});
}

void ScreenCaptureManager::DestroyDue(bool all) {
    // One clock reading serves both the loop and the erase. With a fresh reading for the erase, an
    // entry could fall due in between and be dropped without having been destroyed.
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    auto due = [&](const PendingDestroy& pending) {
        return all || pending.dueAt <= now;
    };
    for (PendingDestroy& pending : _pendingDestroys) {
        if (due(pending)) {
            if (engine::RenderTexture::active() == pending.texture.get()) {
                engine::RenderTexture::SetActive(nullptr);
            }
            engine::Object::DestroyImmediate(pending.texture.get());
        }
    }
    std::erase_if(_pendingDestroys, due);
}
