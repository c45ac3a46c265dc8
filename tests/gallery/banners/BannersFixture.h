/*
 * Sets up a complete banner carousel around a loader that the test controls. The constructor
 * prepares a temporary data folder, the signal bus, a coroutine runner and a small picture
 * catalogue. A test then fills the banner table with SetRows or SetLinkBanners, and calls Start to
 * build the carousel and Settle to let it come to rest. Every file the carousel asks for is
 * recorded in loads and is answered, failed or held according to failing and holdLoads. The table
 * and the catalogue live in the shared RuntimeGameConfig, which is reset at both ends.
 */
#pragma once

#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Color32.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITexture.h"
#include "gallery/banners/BannersContainer.h"
#include "gallery/banners/BannersPanel.h"
#include "gallery/banners/TopBannersBuilder.h"
#include "gallery/banners/UITopBanner.h"
#include "gallery/banners/UITopBannersManager.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using Row = TopBannersModel::TopBannerModel;

inline Row BannerRow(const std::string& name, GameEnums::TopBannerType type, const std::string& linkTo,
                     float showDuration = 2.0f) {
    Row row;
    row.Name = name;
    row.Type = type;
    row.LinkTo = linkTo;
    row.ShowDuration = showDuration;
    // This is the file name that the loader is asked for, so banner "b0" appears in loads as
    // "b0.banner".
    row.Link = TopBannersModel::PlatformStringParamModel(name + ".banner");
    return row;
}

inline ImageModel CataloguePicture(const std::string& key, bool hidden) {
    ImageModel image;
    image.Key = key;
    image.Hidden = hidden;
    image.Android = "picture_" + key + ".bundle";
    return image;
}

// The carousel as the main menu builds it, with banner archives answered by the test: at once, or
// held until `Answer` (to see loads join), or failing.
class BannersFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float Width = 1000.0f;

    BannersFixture() : harness(Frame) {
        std::string pattern = (std::filesystem::temp_directory_path() / "banners-test-XXXXXX").string();
        // A fatal gtest assertion cannot be used in a constructor, so a failure is thrown instead.
        // The destructor does not run in that case.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder.string());
        engine::Application::SetVersion("1.3.5");
        RuntimeGameConfig::Instance().ResetForTests();
        container.BindSignalBus();
        bus = container.Resolve<engine::SignalBus>();
        declarations.push_back(container.DeclareSignal<OnSharingZoominSignal>());
        declarations.push_back(container.DeclareSignal<OnSharingZoomoutFinishedSignal>());
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();

        auto images = std::make_unique<ImagesModel>();
        images->Images.Set("1", CataloguePicture("1", false));
        // One visible and one hidden picture, so a test can link a banner to either kind.
        images->Images.Set("2", CataloguePicture("2", true));
        RuntimeGameConfig::Instance().SetImages(std::move(images));
    }

    ~BannersFixture() override {
        RuntimeGameConfig::Instance().ResetForTests();
        std::error_code error;
        // The overload with an error code does not throw, so a folder that cannot be removed will
        // not end the run from inside a destructor.
        std::filesystem::remove_all(folder, error);
    }

    void SetRows(std::vector<Row> rows, float switchDuration = 0.2f) {
        // A new table replaces the previous one whole, including the slide duration, so later
        // changes to single values must come after this call.
        auto table = std::make_unique<TopBannersModel>();
        table->SwitchBannerAnimationDuration = switchDuration;
        for (Row& row : rows) {
            table->Banners.push_back(std::move(row));
        }
        RuntimeGameConfig::Instance().SetBanners(std::move(table));
    }

    // `count` web-link banners "b0".."b<count-1>".
    void SetLinkBanners(int count, float showDuration = 2.0f) {
        std::vector<Row> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(BannerRow("b" + std::to_string(i), GameEnums::TopBannerType::OPEN_LINK,
                                     "https://example.org/" + std::to_string(i), showDuration));
        }
        SetRows(std::move(rows));
    }

    UITopBanner* MakeBanner(const std::string& fileName) {
        auto* rect = engine::RectTransform::CreateChild(fileName, nullptr);
        auto* banner = rect->GetGameObject()->AddComponent<UITopBanner>();
        TopBannerLook look;
        look.artwork =
            engine::PaintedTexture(4, 2, std::vector<engine::Color32>(8, engine::Color32(40, 90, 200, 255)));
        look.title = fileName;
        banner->SetLook(std::move(look));
        return banner;
    }

    // Builds the carousel and starts its manager as the scene's container would.
    UITopBannersManager* Start() {
        auto* canvasObject = engine::GameObject::Create<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvas = canvasObject;
        auto* root = engine::RectTransform::CreateChild("TopBanners", canvasObject->GetTransform());
        // With both anchors on the centre point the size delta is the real size. The carousel is
        // therefore exactly Width wide, and a strip offset of Width is one whole banner.
        root->SetAnchorMin({0.5f, 0.5f});
        root->SetAnchorMax({0.5f, 0.5f});
        root->SetSizeDelta({Width, 400.0f});
        manager = BuildTopBannersCarousel(root);
        manager->Use(&RuntimeGameConfig::Instance(), runner, bus);
        // Installed before Initialize so that no request can come before the test's loader is in
        // place.
        manager->SetBannerLoader(
            [this](const std::string& fileName, UITopBannersManager::BannerCallback done) {
                // Recorded before the answer is chosen, so failed and held requests are counted as
                // well.
                loads.push_back(fileName);
                // A failing file is answered with null at once, even while holdLoads is set.
                if (failing.count(fileName) != 0) {
                    done(nullptr);
                } else if (holdLoads) {
                    held[fileName].push_back(std::move(done));
                } else {
                    done(MakeBanner(fileName));
                }
            });
        manager->Initialize();
        panel = root->GetGameObject()->GetComponentInChildren<VQ::Banners::BannersPanel>(true);
        strip = root->GetGameObject()->GetComponentInChildren<VQ::Banners::BannersContainer>(true);
        harness.RunFrames(2);
        return manager;
    }

    // Ends the carousel as the scene's end does.
    void Stop() {
        // The manager is disposed while its objects still exist. Destroying the canvas then takes
        // the whole carousel with it, so manager, panel and strip must not be used until the next
        // Start.
        manager->Dispose();
        engine::Object::DestroyImmediate(canvas.Get());
    }

    void Answer(const std::string& fileName) {
        // The list is emptied before any callback runs, so a callback that asks for the same file
        // again is added to a new list and not to the one being walked. Each waiting callback gets
        // its own banner, and a name nobody waits for does nothing.
        for (auto& done : std::exchange(held[fileName], {})) {
            done(MakeBanner(fileName));
        }
    }

    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) {
            VQ::Banners::BannerBase* banner = panel->Slot(i);
            // An empty slot becomes "-", so the result has three entries whatever is loaded.
            names.push_back(banner ? banner->Name() : "-");
        }
        return names;
    }

    // Runs frames until the strip is at rest and the slots are placed again.
    void Settle() {
        // Stops after 600 frames, 10 seconds, so a carousel that never rests makes the following
        // checks fail instead of hanging the run. It returns in the same way in both cases.
        for (int i = 0; i < 600 && (strip->IsBusy() || panel->loading()); ++i) {
            harness.RunFrames(1);
        }
        harness.RunFrames(1);
    }

    // Declared first, so it exists before the constructor creates any object and is destroyed
    // after the other members.
    engine::testing::EngineHarness harness;
    std::filesystem::path folder;
    engine::Container container;
    engine::SignalBus* bus = nullptr;
    std::vector<engine::SignalDeclaration> declarations;
    CoroutineManager* runner = nullptr;
    engine::Ref<engine::GameObject> canvas;
    UITopBannersManager* manager = nullptr;
    VQ::Banners::BannersPanel* panel = nullptr;
    VQ::Banners::BannersContainer* strip = nullptr;
    std::vector<std::string> loads;
    // Used as a set: a file fails when its name is present, whatever the number is.
    std::map<std::string, int> failing;
    bool holdLoads = false;
    // Keeps a list for each file, since several requests for one file can be waiting at the same
    // time.
    std::map<std::string, std::vector<UITopBannersManager::BannerCallback>> held;
};
