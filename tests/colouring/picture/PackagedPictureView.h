/*
 * Opens a packaged picture and renders it off screen, so that tests can compare the pixels. Open
 * builds the scene, sets the view, selection and filled areas, and aims a camera at a render
 * texture; Draw renders that camera and copies the pixels out. Draw and Artwork dereference
 * pointers that Open sets, so Open must have succeeded first. Each view has its own engine
 * harness, but the numbers flag is global and is put back when the view ends.
 */
#pragma once

#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureOpener.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// A packaged picture as the colouring screen shows it: opened from its archive, in the numbers or the
// patterns view, the first colour selected and every other area filled, framed by a camera drawing
// into a render texture. Call Open under ASSERT_NO_FATAL_FAILURE.
class PackagedPictureView {
public:
    ~PackagedPictureView() { RuntimeGameConfig::Numbers = false; }

    // `zoom` scales the framed camera size (below 1 zooms in).
    void Open(const std::string& key, bool numbers, int width, int height, float zoom = 1.0f) {
        const auto bytes =
            engine::Files::ReadAllBytes(std::filesystem::path(PACKAGED_PICTURES) / (key + ".archive"));
        // The ASSERT macros return from this function only, leaving later members unset; the
        // caller has to check for a fatal failure itself.
        ASSERT_TRUE(bytes.has_value()) << key;
        // The holders have to exist before the picture is opened, because the first area and entry
        // made serve the whole class.
        auto* holders = engine::GameObject::Create("Holders");
        holders->AddComponent<LayerImageItem>();
        holders->AddComponent<LayerSymbolItem>();
        const engine::Result<AssetImage*> opened = OpenPictureFromBytes(*bytes, key);
        ASSERT_TRUE(opened) << opened.error();
        image = opened.value();
        ASSERT_NE(image->areaLayer(), nullptr);
        RuntimeGameConfig::Numbers = numbers;
        for (LayerSymbolItem* symbol : image->GetSymbols()) {
            numbers ? symbol->EnableNumbers() : symbol->EnableSymbols();
        }
        ASSERT_FALSE(image->GetSymbols().empty());
        image->GetSymbols().front()->CurrentSymbol();
        // Even indices only: five areas give 0, 2 and 4.
        std::vector<int> half;
        for (int i = 0; i < static_cast<int>(image->GetImageElements().size()); i += 2) {
            half.push_back(i);
        }
        image->SetImageResultMask(half);

        this->width = width;
        this->height = height;
        target = engine::Object::Create<engine::RenderTexture>(width, height);
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->SetTargetTexture(target);
        // Both sides are converted before dividing: 270 by 480 gives 0.5625, where integer
        // division would give 0.
        FramePicture(*camera, *image, float(width) / float(height));
        // A zoom of 0.5 halves the visible height, so the picture appears twice as large.
        camera->SetOrthographicSize(camera->orthographicSize() * zoom);
    }

    // Draws a frame; pixels bottom row first.
    std::vector<engine::Color32> Draw() {
        camera->Render();
        // Returns a copy, so a frame already taken survives the next Draw into the same target.
        return std::vector<engine::Color32>(target->PixelData(),
                                            target->PixelData() + static_cast<size_t>(width) * height);
    }

    // Finds the sprite by its object's name, and returns null when no child has that name.
    engine::SpriteRenderer* Artwork() const {
        for (engine::SpriteRenderer* sprite :
             image->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (sprite->GetGameObject()->name() == "Artwork") {
                return sprite;
            }
        }
        return nullptr;
    }

    // Declared first and therefore destroyed last, after the render texture has been released.
    engine::testing::EngineHarness harness;
    AssetImage* image = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::RenderTexture> target;
    int width = 0;
    int height = 0;
};
