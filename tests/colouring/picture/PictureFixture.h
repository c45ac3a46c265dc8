/*
 * Builds a small picture tree in code, so tests can examine areas and palette entries without an
 * archive. The constructor resets the shared looks and settings, makes the holders and then the
 * picture root; tests add entries first and areas on them afterwards. Saved progress is answered
 * either at once or later, by a callback the fixture keeps. The destructor clears the shared state
 * that refers to the fixture.
 */
#pragma once

#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureLooks.h"
#include "core/config/GameConfig.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A picture tree made by hand: a root with AssetImage, palette entries and square areas of chosen
// half-sides. The first area and entry made are the class-wide holders, as in the viewer scene.
class PictureFixture : public ::testing::Test {
protected:
    PictureFixture() {
        PictureLooks::Reset();
        PictureLooks::Use(&config, nullptr);
        // Zero pins hard mode off; a test turns it on with 1.
        PictureLooks::SetHardModeOverride(0);
        RuntimeGameConfig::Numbers = false;
        RuntimeGameConfig::ImageItemKey = "1003";
        RuntimeGameConfig::SetTutorialActiveQuery([this] { return tutorial; });
        // Made before any other entry or area, so that these two become the class-wide holders
        // rather than part of the picture.
        holders = engine::GameObject::Create("Holders");
        holders->AddComponent<LayerImageItem>();
        holders->AddComponent<LayerSymbolItem>();
        root = engine::GameObject::Create("Picture");
        image = root->AddComponent<AssetImage>();
        // With `syncRecord` set, the load finishes inside the request, on a copy, so the record
        // can serve again. Otherwise the callback waits in `pendingLoad` until a test calls it; a
        // second request replaces the first.
        image->SetProgressLoader([this](const std::string&, auto done) {
            if (syncRecord) {
                done(std::make_unique<AssetImage::SavedImageModel>(*syncRecord));
            } else {
                pendingLoad = std::move(done);
            }
        });
    }

    ~PictureFixture() override {
        // The query captured `this` and the looks were given the address of `config`; both would
        // dangle in static state after the fixture is gone.
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
        RuntimeGameConfig::Numbers = false;
        PictureLooks::Reset();
    }

    LayerSymbolItem* AddSymbol(const std::string& key) {
        auto* object = engine::GameObject::Create("Symbol " + key, root->GetTransform());
        auto* symbol = object->AddComponent<LayerSymbolItem>();
        symbol->Key = key;
        image->AddSymbol(symbol);
        return symbol;
    }

    // Makes a square centred on `position`: a half-side of 1 gives a 2 by 2 area. Its two
    // triangles share the diagonal from the lower left to the upper right corner.
    LayerImageItem* AddArea(LayerSymbolItem* symbol, float halfSide, engine::Vector3 position = {}) {
        auto* object = engine::GameObject::Create("Area", root->GetTransform());
        object->GetTransform()->SetLocalPosition(position);
        auto* filter = object->AddComponent<engine::MeshFilter>();
        auto mesh = engine::Object::Create<engine::Mesh>();
        mesh->SetVertices({{-halfSide, -halfSide, 0},
                           {-halfSide, halfSide, 0},
                           {halfSide, halfSide, 0},
                           {halfSide, -halfSide, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        filter->SetSharedMesh(mesh);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* item = object->AddComponent<LayerImageItem>();
        item->Set(filter, nullptr, renderer, symbol);
        return item;
    }

    std::vector<std::string> PaletteKeys() const {
        std::vector<std::string> keys;
        for (const LayerSymbolItem* symbol : image->GetSymbols()) {
            keys.push_back(symbol->Key);
        }
        return keys;
    }

    // Declared first so that it is destroyed last, after the members that may hold engine objects.
    engine::testing::EngineHarness harness;
    GameConfig config;
    // Read through the query on each call, so a test can change it at any time.
    bool tutorial = false;
    std::optional<AssetImage::SavedImageModel> syncRecord;
    std::function<void(std::unique_ptr<AssetImage::SavedImageModel>)> pendingLoad;
    engine::GameObject* holders = nullptr;
    engine::GameObject* root = nullptr;
    AssetImage* image = nullptr;
};
