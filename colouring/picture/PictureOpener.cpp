/*
 * Turns archive bytes into a live picture and points a camera at it. Opening loads the archive,
 * registers it as a template under a name derived from the key, instantiates it once, then gives
 * the picture its key and an empty progress answer before Init. The bounds helper merges the
 * renderer boxes below the picture, and framing sizes the camera from that result.
 */
#include "colouring/picture/PictureOpener.h"

#include "colouring/picture/AssetImage.h"
#include "colouring/picture/PictureArchiveKinds.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <algorithm>

engine::Result<AssetImage*> OpenPictureFromBytes(std::span<const std::uint8_t> bytes,
                                                 const std::string& key) {
    using Opened = engine::Result<AssetImage*>;
    RegisterPictureArchiveKinds();
    auto archive = engine::ContentArchive::Load(bytes);
    if (!archive) {
        return Opened::Failure(archive.error());
    }
    const std::string name = "picture:" + key;
    engine::ContentArchive::RegisterTemplate(name, std::move(archive).value());
    engine::GameObject* root = engine::Instantiate(name, nullptr, engine::Vector3{});
    // The name serves one Instantiate call and is dropped before the checks below, so the failure
    // returns leave no template registered.
    engine::Templates::Unregister(name);
    AssetImage* image = root != nullptr ? root->GetComponent<AssetImage>() : nullptr;
    if (image == nullptr) {
        if (root == nullptr) {
            return Opened::Failure("the archive's tree could not be built");
        }
        // The tree was already built, so it is destroyed here rather than left in the scene after
        // a failure.
        engine::Object::DestroyImmediate(root);
        return Opened::Failure("no AssetImage on the root");
    }
    RuntimeGameConfig::ImageItemKey = key;
    image->SetProgressLoader([](const std::string&, auto done) { done(nullptr); });
    image->Init();
    return image;
}

engine::Bounds PictureBounds(const AssetImage& image) {
    engine::Bounds bounds;
    bool first = true;
    for (engine::Renderer* renderer :
         image.GetGameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        const engine::Bounds box = renderer->bounds();
        // An empty box would still stretch the union to its centre point.
        if (box.extents == engine::Vector3{}) {
            continue;
        }
        // The first real box replaces the default one, which would otherwise drag the default
        // centre into the result.
        if (first) {
            bounds = box;
            first = false;
        } else {
            bounds.Encapsulate(box);
        }
    }
    return bounds;
}

void FramePicture(engine::Camera& camera, const AssetImage& image, float aspect) {
    const engine::Bounds bounds = PictureBounds(image);
    // The tighter direction decides: extents of 4 by 2 at aspect 0.5 need max(2, 4 / 0.5) = 8,
    // which gives a size of 8.41. The 0.01 floor avoids dividing by a zero aspect.
    const float halfHeight = std::max(bounds.extents.y, bounds.extents.x / std::max(aspect, 0.01f));
    camera.SetOrthographicSize(halfHeight * 1.05f + 0.01f);
    camera.GetGameObject()->GetTransform()->SetPosition({bounds.center.x, bounds.center.y, -10.0f});
}
