#pragma once

#include "core/store/TopBannersModel.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CoroutineManager;
class FileManager;
class RuntimeGameConfig;
namespace engine {
class Container;
}
namespace VQ::Banners {
class BannerBase;
class BannersPanel;
} // namespace VQ::Banners

// The top of the gallery: which banners of the table are shown, their archives loaded once and handed
// to the carousel's slots with a count of the slots that hold each, and a small cache of released ones.
class UITopBannersManager : public engine::Component,
                            public engine::IInitializable,
                            public engine::IDisposable {
public:
    // Answers the banner, or null when it could not be made; exactly once.
    using BannerCallback = std::function<void(VQ::Banners::BannerBase*)>;
    // Loads a banner archive by file name and answers the banner at its root.
    using BannerLoader = std::function<void(const std::string& fileName, BannerCallback callback)>;

    void Construct(engine::Container& container);
    // The scene's widget.
    void Setup(VQ::Banners::BannersPanel* bannersPanel, int inactiveMaxAmount = 1);
    // Where archives come from; the file manager's top-banner bundles unless set.
    void SetBannerLoader(BannerLoader loader) { _loader = std::move(loader); }
    void Use(RuntimeGameConfig* runtimeGameConfig, CoroutineManager* coroutineManager,
             engine::SignalBus* signalBus);

    void Initialize() override;
    void Dispose() override;

    int BannersAmount() const { return static_cast<int>(_availableBanners.size()); }
    float ChangeAnimationDuration() const { return _config ? _config->SwitchBannerAnimationDuration : 0.0f; }

    void LoadFirstBanner(BannerCallback callback);
    void LoadBannerNextBanner(const std::string& currentBannerName, BannerCallback callback);
    void LoadBannerPrevBanner(const std::string& currentBannerName, BannerCallback callback);
    void LoadBanner(const std::string& bannerId, BannerCallback callback);
    // One slot gave the banner back.
    void CanBeUnloaded(const std::string& bannerId);
    void UnloadAll();

    // Whether the row may be shown now: a click action the carousel knows, a target that exists (a web
    // link over http or https), inside its time and version window; an opened picture's banner goes once
    // the picture is started, an unlock banner once the picture is visible.
    static bool IsValid(const TopBannersModel::TopBannerModel& banner, RuntimeGameConfig& runtimeGameConfig);

    const std::vector<TopBannersModel::TopBannerModel>& availableBanners() const { return _availableBanners; }
    // How many slots hold the banner; -1 when it is not active.
    int LinksOf(const std::string& name) const;
    // The released banners kept for reuse, most recent first.
    std::vector<std::string> CachedNames() const;

private:
    struct Banner {
        std::string Name;
        engine::Ref<VQ::Banners::BannerBase> Prefab;
        int Links = 0;
    };

    void ComputeAvailableBanners();
    void Hide();
    engine::Task WaitAndDisable();
    void Loaded(const std::string& bannerId, VQ::Banners::BannerBase* banner);
    void LoadAt(int index, BannerCallback callback);
    int IndexOf(const std::string& name) const;
    void LoadArchive(const std::string& fileName, BannerCallback callback);

    int _inactiveMaxAmount = 1;
    engine::Ref<VQ::Banners::BannersPanel> _bannersPanel;
    FileManager* _fileManager = nullptr;
    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;
    std::vector<Banner> _activeBanners;
    std::vector<Banner> _inactiveBanners;
    std::map<std::string, std::vector<BannerCallback>> _loadingBanners;
    const TopBannersModel* _config = nullptr;
    std::vector<TopBannersModel::TopBannerModel> _availableBanners;
    bool _canDisabled = true;
    engine::TaskHandle _waitForDisable;
    BannerLoader _loader;
    engine::SignalSubscription _zoomInSubscription;
    engine::SignalSubscription _zoomOutFinishedSubscription;
};
