/*
 * Chooses the table rows that may be shown and lends their banners to the carousel's slots.
 * Initialize filters the rows and starts the panel, whose requests by position or by neighbour's
 * name end in LoadBanner. A banner moves from the loading list to the active list, then to the
 * inactive cache once its last holder calls CanBeUnloaded, and from there back to active or to
 * destruction. Each banner handed out has to be given back once, because the link count decides
 * when it may leave the active list.
 */
#include "gallery/banners/UITopBannersManager.h"

#include "core/files/FileManager.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/services/UrlOpener.h"
#include "engine/tasks/Awaitables.h"
#include "gallery/banners/BannerBase.h"
#include "gallery/banners/BannersPanel.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"
#include "ui_toolkit/scroll/ScrollSignals.h"

#include <algorithm>

using Row = TopBannersModel::TopBannerModel;
using VQ::Banners::BannerBase;

void UITopBannersManager::Construct(engine::Container& container) {
    Use(container.Resolve<RuntimeGameConfig>(), container.Resolve<CoroutineManager>(),
        container.Resolve<engine::SignalBus>());
    _fileManager = container.Resolve<FileManager>();
}

// The file manager is not among these arguments; only Construct sets it. After Use alone, rows are
// not cached ahead and archives need a loader set through SetBannerLoader.
void UITopBannersManager::Use(RuntimeGameConfig* runtimeGameConfig, CoroutineManager* coroutineManager,
                              engine::SignalBus* signalBus) {
    _runtimeGameConfig = runtimeGameConfig;
    _coroutineManager = coroutineManager;
    _signalBus = signalBus;
}

void UITopBannersManager::Setup(VQ::Banners::BannersPanel* bannersPanel, int inactiveMaxAmount) {
    _bannersPanel = bannersPanel;
    // A negative amount counts as 0, which means that a released banner is destroyed at once.
    _inactiveMaxAmount = std::max(0, inactiveMaxAmount);
}

void UITopBannersManager::Initialize() {
    if (_signalBus != nullptr) {
        // Between the zoom-in signal and the end of the zoom-out the carousel must not switch
        // itself off; Hide and WaitAndDisable read this flag.
        _zoomInSubscription =
            _signalBus->Subscribe<OnSharingZoominSignal>(this, [this] { _canDisabled = false; });
        _zoomOutFinishedSubscription =
            _signalBus->Subscribe<OnSharingZoomoutFinishedSignal>(this, [this] { _canDisabled = true; });
    }
    if (_runtimeGameConfig != nullptr) {
        // Only the address is kept, so the table has to stay where it is for as long as this
        // manager uses it.
        _config = &_runtimeGameConfig->Banners();
    }
    ComputeAvailableBanners();
}

// Emptying the loading list makes Loaded destroy any archive that arrives afterwards, instead of
// adding it to the lists that UnloadAll has just cleared.
void UITopBannersManager::Dispose() {
    _waitForDisable.Stop();
    _loadingBanners.clear();
    UnloadAll();
}

// A new banner type needs a case here as well as in UITopBanner::Click; without one its rows are
// dropped by the default branch.
bool UITopBannersManager::IsValid(const Row& banner, RuntimeGameConfig& runtimeGameConfig) {
    const std::string& target = banner.LinkTo;
    switch (banner.Type) {
    case GameEnums::TopBannerType::OPEN_IMAGE:
        // A banner that opens a picture the catalogue does not have would open an empty screen.
        if (runtimeGameConfig.Images().GetImage(target) == nullptr) {
            return false;
        }
        break;
    case GameEnums::TopBannerType::UNLOCK_IMAGE:
        break;
    case GameEnums::TopBannerType::OPEN_LINK: {
        const std::optional<std::string> scheme = engine::UrlOpener::SchemeOf(target);
        if (!scheme || (*scheme != "http" && *scheme != "https")) {
            return false;
        }
        break;
    }
    default:
        return false;
    }
    return runtimeGameConfig.CheckTopBannerAvailable(&banner);
}

// The accepted rows are copied, so Loaded can later remove a failed banner without touching the
// table. The panel is started only when at least one row is left, after the list is complete,
// since it may ask for the amount at once.
void UITopBannersManager::ComputeAvailableBanners() {
    _availableBanners.clear();
    if (_config != nullptr && _runtimeGameConfig != nullptr) {
        for (const Row& banner : _config->Banners) {
            if (IsValid(banner, *_runtimeGameConfig)) {
                if (_fileManager != nullptr) {
                    _fileManager->CacheTopBanners(banner.File());
                }
                _availableBanners.push_back(banner);
            }
        }
    }
    if (!_availableBanners.empty()) {
        if (VQ::Banners::BannersPanel* panel = _bannersPanel.Get()) {
            panel->Initialize(this, _coroutineManager.Get());
        }
    } else {
        Hide();
    }
}

void UITopBannersManager::Hide() {
    if (_canDisabled) {
        GetGameObject()->SetActive(false);
        return;
    }
    // While a wait is already running, a second call adds no other. Without a coroutine manager
    // the carousel stays visible.
    if (!_waitForDisable.IsRunning()) {
        if (CoroutineManager* runner = _coroutineManager.Get()) {
            _waitForDisable = runner->StartTask(WaitAndDisable());
        }
    }
}

engine::Task UITopBannersManager::WaitAndDisable() {
    // The component can be destroyed while the task is suspended, so the task holds a reference it
    // can test and not a bare this. The condition also ends on a lost reference, or the wait would
    // never finish.
    engine::Ref<UITopBannersManager> self(this);
    co_await engine::WaitUntil{[&self] {
        return !self || self->_canDisabled;
    }};
    if (self) {
        self->GetGameObject()->SetActive(false);
        self->_waitForDisable = {};
    }
}

// When two rows share a name, the first one is found.
int UITopBannersManager::IndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < _availableBanners.size(); ++i) {
        if (std::string(_availableBanners[i].Name) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void UITopBannersManager::LoadAt(int index, BannerCallback callback) {
    const int n = BannersAmount();
    if (n == 0) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The double remainder wraps in both directions: with 4 banners, index 4 becomes 0, and index
    // -1 gives -1 + 4 = 3.
    LoadBanner(_availableBanners[static_cast<std::size_t>(((index % n) + n) % n)].Name, std::move(callback));
}

void UITopBannersManager::LoadFirstBanner(BannerCallback callback) {
    LoadAt(0, std::move(callback));
}

void UITopBannersManager::LoadBannerNextBanner(const std::string& currentBannerName,
                                               BannerCallback callback) {
    // An empty name stands for the first banner, whose neighbour is index 1; with a single banner
    // this wraps to 0, so the same banner fills several slots. A name that has left the list
    // starts again at 0.
    int index = 1;
    if (!currentBannerName.empty()) {
        const int at = IndexOf(currentBannerName);
        index = at < 0 ? 0 : at + 1;
    }
    LoadAt(index, std::move(callback));
}

void UITopBannersManager::LoadBannerPrevBanner(const std::string& currentBannerName,
                                               BannerCallback callback) {
    // With no current banner the one before the first is wanted: -1, which LoadAt wraps to the
    // last row.
    int index = -1;
    if (!currentBannerName.empty()) {
        const int at = IndexOf(currentBannerName);
        index = at < 0 ? -2 : at - 1;
    }
    LoadAt(index, std::move(callback));
}

// Looks for the banner where it is cheapest to get: already active, then cached, then on its way,
// and only then starts a load. The first two answer before this call returns, so a caller has to
// be ready for its callback at once.
void UITopBannersManager::LoadBanner(const std::string& bannerId, BannerCallback callback) {
    for (Banner& record : _activeBanners) {
        if (record.Prefab && record.Prefab->Name() == bannerId) {
            ++record.Links;
            if (callback) {
                callback(record.Prefab.Get());
            }
            return;
        }
    }
    for (auto it = _inactiveBanners.begin(); it != _inactiveBanners.end(); ++it) {
        if (it->Name == bannerId && it->Prefab) {
            // The record is moved out before its place is erased. The banner goes out still
            // inactive, as CanBeUnloaded left it; switching it on is not done here.
            Banner record = std::move(*it);
            _inactiveBanners.erase(it);
            ++record.Links;
            BannerBase* banner = record.Prefab.Get();
            _activeBanners.push_back(std::move(record));
            if (callback) {
                callback(banner);
            }
            return;
        }
    }
    if (auto pending = _loadingBanners.find(bannerId); pending != _loadingBanners.end()) {
        pending->second.push_back(std::move(callback));
        return;
    }
    const Row* row = _config != nullptr ? _config->GetItem(bannerId) : nullptr;
    if (row == nullptr) {
        // Nothing will ever load under a name the table does not have: say so now.
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    // The callback is listed before the load starts, because a loader may answer at once and
    // Loaded would then find nobody waiting.
    _loadingBanners[bannerId].push_back(std::move(callback));
    // The answer can arrive after this manager is gone. The loaded object then has no taker and is
    // destroyed.
    engine::Ref<UITopBannersManager> self(this);
    LoadArchive(row->File(), [self, bannerId](BannerBase* banner) {
        if (self) {
            self->Loaded(bannerId, banner);
        } else if (banner != nullptr) {
            engine::Object::Destroy(banner->GetGameObject());
        }
    });
}

// The callback is called without a check and must not be empty; LoadBanner passes its own lambda.
void UITopBannersManager::LoadArchive(const std::string& fileName, BannerCallback callback) {
    if (_loader) {
        _loader(fileName, std::move(callback));
        return;
    }
    if (_fileManager == nullptr) {
        callback(nullptr);
        return;
    }
    _fileManager->LoadTopBannersAsset(fileName, [callback = std::move(callback)](engine::GameObject* root) {
        BannerBase* banner = root != nullptr ? root->GetComponent<BannerBase>() : nullptr;
        if (root != nullptr && banner == nullptr) {
            // An archive that is not a banner is refused like a damaged one.
            engine::Object::Destroy(root);
        }
        callback(banner);
    });
}

void UITopBannersManager::Loaded(const std::string& bannerId, BannerBase* banner) {
    const auto pending = _loadingBanners.find(bannerId);
    if (pending == _loadingBanners.end()) {
        // Nobody waits any more (everything was unloaded meanwhile).
        if (banner != nullptr) {
            engine::Object::Destroy(banner->GetGameObject());
        }
        return;
    }
    // The waiting list is taken out before any callback runs, so a callback that asks for the same
    // name again starts afresh instead of joining a finished load.
    std::vector<BannerCallback> callbacks = std::move(pending->second);
    _loadingBanners.erase(pending);
    const Row* row = _config != nullptr ? _config->GetItem(bannerId) : nullptr;
    if (banner == nullptr || row == nullptr) {
        if (banner != nullptr) {
            engine::Object::Destroy(banner->GetGameObject());
        }
        // A banner that cannot load leaves the carousel, so its slots go to the others.
        const int at = IndexOf(bannerId);
        if (at >= 0) {
            // The row goes before the callbacks hear of the failure, so a request made from one
            // already sees the shorter list: when B of A, B, C fails, the banner after A is C.
            _availableBanners.erase(_availableBanners.begin() + at);
        }
        for (const BannerCallback& callback : callbacks) {
            if (callback) {
                callback(nullptr);
            }
        }
        if (_availableBanners.empty()) {
            Hide();
        }
        return;
    }
    // The banner gets its row before any slot sees it.
    banner->Initialize(*row);
    Banner record{bannerId, banner, 0};
    // All links are counted before the first callback. With two slots waiting the count is 2, so a
    // callback that gives the banner back at once lowers it to 1 and the second slot still gets an
    // active banner.
    for (const BannerCallback& callback : callbacks) {
        if (callback) {
            ++record.Links;
        }
    }
    _activeBanners.push_back(std::move(record));
    for (const BannerCallback& callback : callbacks) {
        if (callback) {
            callback(banner);
        }
    }
}

// Takes one link away and retires the banner when none is left; a name that is not active is
// ignored.
void UITopBannersManager::CanBeUnloaded(const std::string& bannerId) {
    const auto found = std::find_if(_activeBanners.begin(), _activeBanners.end(),
                                    [&bannerId](const Banner& record) { return record.Name == bannerId; });
    if (found == _activeBanners.end()) {
        return;
    }
    // A banner another slot still shows stays as it is.
    if (--found->Links > 0) {
        return;
    }
    Banner record = std::move(*found);
    _activeBanners.erase(found);
    if (BannerBase* banner = record.Prefab.Get()) {
        banner->GetGameObject()->SetActive(false);
    }
    // The newest release goes to the front and the oldest is dropped from the back: with room for
    // one, releasing B while A is cached gives B, A, and A is destroyed.
    _inactiveBanners.insert(_inactiveBanners.begin(), std::move(record));
    while (static_cast<int>(_inactiveBanners.size()) > _inactiveMaxAmount) {
        if (BannerBase* banner = _inactiveBanners.back().Prefab.Get()) {
            engine::Object::Destroy(banner->GetGameObject());
        }
        _inactiveBanners.pop_back();
    }
}

// Destroys the banners whatever their link counts. Loads still under way are not cancelled here;
// Dispose empties their list itself.
void UITopBannersManager::UnloadAll() {
    for (auto* list : {&_inactiveBanners, &_activeBanners}) {
        for (Banner& record : *list) {
            if (BannerBase* banner = record.Prefab.Get()) {
                engine::Object::Destroy(banner->GetGameObject());
            }
        }
        list->clear();
    }
}

int UITopBannersManager::LinksOf(const std::string& name) const {
    for (const Banner& record : _activeBanners) {
        if (record.Name == name) {
            return record.Links;
        }
    }
    return -1;
}

std::vector<std::string> UITopBannersManager::CachedNames() const {
    std::vector<std::string> names;
    // The cache is filled from the front, so reading it in order gives the most recent release
    // first.
    for (const Banner& record : _inactiveBanners) {
        names.push_back(record.Name);
    }
    return names;
}
