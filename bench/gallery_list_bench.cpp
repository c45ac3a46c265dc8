// One frame of the gallery's picture list being flung, as the game runs it: 1,000 catalogue pictures in
// the list screen's column on a 1080x1920 phone screen at the game's 60 frames a second, tiles made a page at
// a time, previews (256-pixel thumbnails, as a LOW device loads them) requested, decoded one at a time and
// given back to the cache a second after they leave the view, and the frame drawn. Goal: the frame budget at
// 60 fps; the counters report the texture memory held at the peak and at the end.
#include "ListDragBench.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UISystem.h"
#include "gallery/lists/GalleryListsInstaller.h"
#include "gallery/lists/ImageItemBuilder.h"
#include "gallery/lists/UIImageList.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int PictureCount = 1000;
constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 1920;
constexpr float FrameRate = 60.0f;
constexpr float FrameBudgetMs = 1000.0f / FrameRate;
constexpr int PreviewSide = 256;
// A fling: 40 pixels a frame is 2,400 pixels a second.
constexpr float FlingStep = 40.0f;

struct Gallery {
    GameConfig config;
    engine::Container container;
    FileManager files;
    std::vector<std::uint8_t> preview = std::vector<std::uint8_t>(PreviewSide * PreviewSide * 3, 180);
    UIImageList* list = nullptr;
    std::vector<std::string> keys;

    // Bytes of the distinct textures the tiles hold (the cache's) plus the bitmaps they draw.
    double HeldTextureBytes() const {
        std::set<const engine::Texture2D*> textures;
        double bytes = 0;
        for (const std::string& key : keys) {
            UIImageItem* tile = list->FindItem(key);
            if (!tile || !tile->hasTexture()) {
                continue;
            }
            const engine::Texture2D* texture = tile->shownTexture().get();
            const double pixels = static_cast<double>(texture->width()) * texture->height();
            if (textures.insert(texture).second) {
                bytes += pixels * 4;
            }
            bytes += pixels * 4;
        }
        return bytes;
    }
};

void Build(Gallery& gallery) {
    engine::Screen::SetSize(ScreenWidth, ScreenHeight);
    RuntimeGameConfig::Instance().ResetForTests();
    RuntimeGameConfig::IsInitialized = true;
    using C = GameEnums::GameConfigs;
    gallery.config.GameConfigs[C::screenshots_path] = "screenshots";
    gallery.config.GameConfigs[C::screenshots_user] = "user";
    gallery.config.GameConfigs[C::screenshots_default] = "default";
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    gallery.container.BindSignalBus();
    DeclareGalleryListSignals(gallery.container);
    gallery.container.Bind<GameConfig>().FromInstance(&gallery.config);
    gallery.container.Bind<RuntimeGameConfig>().FromInstance(&RuntimeGameConfig::Instance());
    auto* runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
    gallery.container.Bind<CoroutineManager>().FromInstance(runner);
    RuntimeGameConfig::Instance().Construct(gallery.container);
    gallery.files.Use(&gallery.config, &RuntimeGameConfig::Instance(), runner, nullptr);
    gallery.files.SetFileSource(
        [&gallery](FileManager::Priority, const std::string&, const std::string&, bool,
                   StorageManager::BytesCallback callback) { callback(gallery.preview); });
    gallery.container.Bind<FileManager>().FromInstance(&gallery.files);

    for (int i = 0; i < PictureCount; ++i) {
        ImageModel image;
        image.Key = std::to_string(100000 + i);
        image.Image = image.Key + ".jpg";
        image.MediumImage = image.Key + "_medium.jpg";
        image.MiniImage = image.Key + "_mini.jpg";
        gallery.keys.push_back(image.Key);
        RuntimeGameConfig::Instance().Images().Images.Set(image.Key, image);
    }

    auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasObject->SetActive(false);
    canvasObject->AddComponent<engine::Canvas>();
    auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
    gallery.list = BuildImageList(canvas, GameEnums::ImageListMode::NewImages, true, ImageListTileSize);
    gallery.list->SetCountItemsPerPage(8);
    gallery.list->baseItem()->SetPreviewQuality(GameEnums::DevicePower::LOW);
    gallery.container.Inject(gallery.list);
    gallery.container.Inject(gallery.list->baseItem());
    canvasObject->SetActive(true);
}

void FlingFrames(benchmark::State& state, bool render) {
    engine::testing::EngineHarness harness(1.0f / FrameRate);
    Gallery gallery;
    Build(gallery);
    harness.RunFrames(1);
    gallery.list->Initialize("NewImages", gallery.keys, nullptr);
    // The list as the player first sees it: the first previews in place.
    harness.RunFrames(120);
    engine::UIPixelBuffer frame(ScreenWidth, ScreenHeight);
    if (render) {
        engine::UISystem::SetRenderTarget(&frame);
    }
    double peak = 0;
    listbench::DragEachIteration(state, harness, FlingStep, {540, 400},
                                 [&] { peak = std::max(peak, gallery.HeldTextureBytes()); });
    engine::UISystem::SetRenderTarget(nullptr);
    state.counters["frame_budget_ms"] = FrameBudgetMs;
    state.counters["peak_texture_MB"] = peak / (1024.0 * 1024.0);
    state.counters["end_texture_MB"] = gallery.HeldTextureBytes() / (1024.0 * 1024.0);
    state.counters["tiles"] = static_cast<double>(gallery.list->Count());
    // How far the list was flung from its top at the end (it goes up and back down in turns).
    state.counters["scrolled_px"] = gallery.list->scrollView()->content()->anchoredPosition().y;
    benchmark::DoNotOptimize(frame.pixels.data());
    RuntimeGameConfig::Instance().ResetForTests();
}

void BM_GalleryListFlingFrame(benchmark::State& state) {
    FlingFrames(state, true);
}
void BM_GalleryListFlingFrameWithoutRender(benchmark::State& state) {
    FlingFrames(state, false);
}

BENCHMARK(BM_GalleryListFlingFrame)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GalleryListFlingFrameWithoutRender)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
