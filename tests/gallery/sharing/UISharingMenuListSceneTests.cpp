// The result menu as the picture list has it (no tutorial manager in the container): it opens at once
// over a tile's texture, exports that picture with the watermark and gives the tile its own pixels
// back, lets go of the texture when it closes and never exports a previous or released texture.
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gallery/sharing/SharingMenuBuilder.h"
#include "gallery/sharing/UISharingMenu.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<engine::Texture2D> Solid(int side, engine::Color32 colour) {
    auto texture = engine::Object::Create<engine::Texture2D>(side, side, engine::TextureFormat::RGBA32);
    texture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(side) * side, colour));
    return texture;
}

class ListSceneMenuTest : public ::testing::Test {
protected:
    ListSceneMenuTest() {
        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        declarations.push_back(container.DeclareSignal<ShowSharingMenuWithImageSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoominSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoomoutSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoominFinishedSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoomoutFinishedSignal>());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        container.Bind<CoroutineManager>().FromInstance(runner);
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->SetActive(false);
        canvasObject->AddComponent<engine::Canvas>();
        menu = BuildSharingMenu(dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform()),
                                Solid(64, {255, 0, 0, 255}));
        container.Inject(menu);
        canvasObject->SetActive(true);
        menu->Initialize();
    }

    void Open(std::shared_ptr<engine::Texture2D> texture) {
        bus->Fire(
            ShowSharingMenuWithImageSignal{SharingMenuStatus::CompleteImage, std::move(texture), nullptr});
        harness.RunFrames(5);
    }

    static engine::Color32 PngPixel(const std::vector<std::uint8_t>& png, int x, int y) {
        const auto decoded = engine::ImageCodec::DecodePng(png);
        return decoded ? decoded->pixels[static_cast<std::size_t>(y * decoded->width + x)]
                       : engine::Color32{};
    }

    engine::testing::EngineHarness harness;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    std::vector<engine::SignalDeclaration> declarations;
    CoroutineManager* runner = nullptr;
    UISharingMenu* menu = nullptr;
};

} // namespace

TEST_F(ListSceneMenuTest, ExportsTheTileWithTheWatermarkAndGivesItsPixelsBack) {
    EXPECT_FALSE(menu->gameScene());
    auto tile = Solid(256, {0, 0, 255, 255});
    Open(tile);
    EXPECT_TRUE(menu->HasClose());
    const auto png = menu->GetPngBytes();
    ASSERT_TRUE(png);
    // Right-aligned on row (256 - 1) / 2.8 = 91: red there, the tile's blue elsewhere.
    EXPECT_EQ(PngPixel(*png, 250, 91).r, 255);
    EXPECT_EQ(PngPixel(*png, 10, 10).b, 255);
    EXPECT_FALSE(menu->addedWatermark());
    EXPECT_EQ(tile->GetPixels32(), Solid(256, {0, 0, 255, 255})->GetPixels32())
        << "the tile has its own pixels";
}

TEST_F(ListSceneMenuTest, ClosingLetsGoOfTheTextureAndNoOtherPictureIsExported) {
    auto first = Solid(128, {0, 255, 0, 255});
    Open(first);
    ASSERT_TRUE(menu->GetPngBytes());
    EXPECT_GT(first.use_count(), 1);
    menu->Close(false);
    harness.RunFrames(5);
    EXPECT_EQ(first.use_count(), 1) << "the closed menu holds no texture";
    EXPECT_EQ(menu->texture(), nullptr);

    // Opened over a tile whose preview is still loading: nothing to export, not the previous picture.
    Open(nullptr);
    EXPECT_FALSE(menu->GetPngBytes());
    EXPECT_TRUE(menu->parts().saveImageButton.spinning());
    auto second = Solid(128, {9, 9, 9, 255});
    menu->OnUIImageLoadImage(second);
    EXPECT_FALSE(menu->parts().saveImageButton.spinning());
    const auto png = menu->GetPngBytes();
    ASSERT_TRUE(png);
    EXPECT_EQ(PngPixel(*png, 5, 5).g, 9);

    // A texture its owner released while the menu was open is never read.
    engine::Object::Destroy(second.get());
    harness.RunFrames(1);
    EXPECT_FALSE(menu->GetPngBytes());
}
