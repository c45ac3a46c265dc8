/*
 * Drives one picture tile: choosing and loading its preview, counting impressions, showing badges
 * and carrying a tap through to the viewer. The template tile holds the injected services and the
 * preview quality, and copies read them through it. Loads are asynchronous, so callbacks and
 * coroutines hold a Ref to the tile and test it after waiting, and a generation number tells
 * current replies from stale ones. A tap sets `_selected`, fetches the full preview if needed,
 * then either opens the tile in place for a started picture or goes on to the viewer or the
 * premium offer. Tiles keep each other informed through signals.
 */
#include "gallery/lists/UIImageItem.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugModeManager.h"
#include "core/files/FileManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gallery/lists/IPreviewViewerLoader.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/offers/IPremiumImageOffer.h"
#include "ui_toolkit/tweens/UICanvasAlphaTween.h"
#include "ui_toolkit/tweens/UIRectTransformTweenScale.h"
#include "ui_toolkit/windows/IBannerAds.h"

#include <utility>

namespace {

// The tap waits this long for the full preview, then as long again for its decode.
constexpr float FullPreviewWait = 1.0f;
constexpr float ImpressionTime = 1.0f;

// Configured sizes with fewer than two numbers come out as 0 by 0 instead of reading past the end.
std::array<int, 2> Resolution(const std::vector<int>& value) {
    return value.size() >= 2 ? std::array<int, 2>{value[0], value[1]} : std::array<int, 2>{0, 0};
}

} // namespace

void UIImageItem::Construct(engine::Container& container) {
    UIImageLoadingItem<ImageModel>::Construct(container);
    _runtimeGameConfig = container.Resolve<RuntimeGameConfig>();
    // These three are optional and may stay null, so each use checks for that; the runtime config
    // is resolved as required.
    _premiumImageBanner = container.TryResolve<IPremiumImageOffer>();
    _adsManager = container.TryResolve<IBannerAds>();
    _previewViewerLoader = container.TryResolve<IPreviewViewerLoader>();
}

// Gives access to the fields filled by Construct on the template. The getters below return null,
// or HIGHT for the quality, when there is no template.
UIImageItem* UIImageItem::imageTemplate() const {
    return dynamic_cast<UIImageItem*>(templateItem());
}

RuntimeGameConfig* UIImageItem::runtimeGameConfig() const {
    const UIImageItem* item = imageTemplate();
    return item ? item->_runtimeGameConfig : nullptr;
}

IBannerAds* UIImageItem::bannerAds() const {
    const UIImageItem* item = imageTemplate();
    return item ? item->_adsManager : nullptr;
}

UIImageItem::Quality UIImageItem::previewQuality() const {
    const UIImageItem* item = imageTemplate();
    return item ? item->_previewQuality : Quality::HIGHT;
}

engine::RectTransform* UIImageItem::GetImageRectTransform() const {
    engine::RawImage* image = _image.Get();
    return image ? dynamic_cast<engine::RectTransform*>(image->GetTransform()) : nullptr;
}

bool UIImageItem::IsStarted() const {
    RuntimeGameConfig* runtime = runtimeGameConfig();
    return runtime && runtime->CheckInProgress(GetItemId());
}

void UIImageItem::SetItem(GameEnums::ImageListMode listType, std::string categoryId, Entry entry) {
    // Has to come first: the entry is moved into the base, and the code below reads it back
    // through record() and GetItemId().
    UIImageLoadingItem<ImageModel>::SetItem(listType, std::move(entry));
    _categoryId = std::move(categoryId);
    if (engine::SignalBus* bus = signalBus()) {
        _subscriptions.push_back(
            bus->Subscribe<OnSharingZoomoutSignal>(this, [this] { OnSharingZoomout(); }));
        _subscriptions.push_back(
            bus->Subscribe<OnSharingZoomoutFinishedSignal>(this, [this] { OnSharingZoomoutFinished(); }));
        _subscriptions.push_back(bus->Subscribe<ContinueColoringImageSignal>(
            this, [this](const ContinueColoringImageSignal& signal) { OnContinueColoringImage(signal); }));
        _subscriptions.push_back(bus->Subscribe<OnUIImageItemSelectSignal>(
            this, [this](const OnUIImageItemSelectSignal& signal) { OnUIImageItemSelect(signal); }));
        _subscriptions.push_back(bus->Subscribe<OnChangeHardModeSignal>(
            this, [this](const OnChangeHardModeSignal& signal) { OnChangeHardMode(signal); }));
    }
    if (engine::Text* text = _idText.Get(); text && !record().Image.empty()) {
        text->SetText(GetItemId());
        text->SetColor(record().NumbersEnable() ? engine::Color{0.1f, 0.7f, 0.2f, 1.0f}
                                                : engine::Color::White());
    }
    if (engine::Image* clip = _clipImage.Get()) {
        const bool workHistory = _listType == GameEnums::ImageListMode::WorkHistory;
        const GameConfig* config = gameConfig();
        if (workHistory && config && !config->ClipColors.empty()) {
            // The size is passed as the upper bound, so this relies on Range leaving that bound
            // out, as an index equal to the size would be past the end.
            const int index = engine::Random::Default().Range(0, static_cast<int>(config->ClipColors.size()));
            clip->SetColor(config->ClipColors[static_cast<std::size_t>(index)]);
        }
        clip->GetGameObject()->SetActive(workHistory);
    }
}

void UIImageItem::Start() {
    UIImageLoadingItem<ImageModel>::Start();
    // The template only registers itself and settles the quality; it gets no click handler and
    // shows no picture. A quality preset to HIGHT is kept, any other is replaced by the device's
    // power.
    if (!_isCopy) {
        if (!_instance) {
            _instance = this;
        }
        if (_previewQuality != Quality::HIGHT && _gameConfig) {
            _previewQuality = _gameConfig->GetDevicePower();
        }
        return;
    }
    // Badges stay hidden until ShowBadges has looked at the record and the progress.
    if (engine::Image* badge = _premiumImage.Get()) {
        badge->GetGameObject()->SetActive(false);
    }
    if (engine::Image* badge = _hardModeImage.Get()) {
        badge->GetGameObject()->SetActive(false);
    }
    if (engine::Button* button = _button.Get()) {
        _clickSubscription = button->onClick().Subscribe(this, [this] { OnClick(); });
    }
    if (engine::Text* text = _idText.Get()) {
        text->GetGameObject()->SetActive(DebugModeManager::isDebugBuild());
    }
    // A coroutine needs an active object, and the flag keeps the first showing from being started
    // twice.
    if (GetGameObject()->activeInHierarchy() && !_firstShowingStarted) {
        _firstShowingStarted = true;
        _firstShowingCoroutine = StartTask(FirstShowingCoroutine());
    }
}

// Shows the badge only while the global hard-mode setting is off, the picture qualifies for hard
// mode, and it is either not begun or was begun in hard mode.
bool UIImageItem::HardModeBadgeVisible() const {
    RuntimeGameConfig* runtime = runtimeGameConfig();
    if (!runtime || runtime->Settings().HardMode || !runtime->CheckHardMode(&record())) {
        return false;
    }
    const auto* progress = runtime->ProgressImagesGlobal().Images.Find(GetItemId());
    return progress == nullptr || progress->HardMode;
}

void UIImageItem::ShowBadges() {
    RuntimeGameConfig* runtime = runtimeGameConfig();
    if (engine::Image* badge = _premiumImage.Get()) {
        badge->GetGameObject()->SetActive(runtime && runtime->CheckPremium(&record()));
    }
    if (engine::Image* badge = _hardModeImage.Get()) {
        badge->GetGameObject()->SetActive(HardModeBadgeVisible());
    }
}

engine::Task UIImageItem::FirstShowingCoroutine() {
    engine::Ref<UIImageItem> self(this);
    ShowBadges();
    // Sizes are read a frame later, after the layout has had a chance to set them.
    co_await engine::NextFrame{};
    if (!self) {
        co_return;
    }
    engine::RectTransform* preview = GetImageRectTransform();
    engine::Canvas* canvas = GetGameObject()->GetComponentInParent<engine::Canvas>();
    auto* canvasRect = canvas ? dynamic_cast<engine::RectTransform*>(canvas->GetTransform()) : nullptr;
    if (UIRectTransformTweenScale* tween = _imageScaleTweener.Get(); tween && preview && canvasRect) {
        // The tween takes an amount to add, not a ratio. With a canvas 1080 wide, a factor of 0.9
        // and a preview of 300, it is 972 - 300 = 672. The same amount goes to both axes, which
        // keeps a square preview square.
        const float grow = canvasRect->rect().width * _previewScaleFactor - preview->rect().width;
        tween->SetFinishValue({grow, grow});
    }
    co_await engine::WaitUntil{[this, &self] {
        // `self` is tested first because the tile may be gone while the predicate is still polled;
        // only then may a member be read. The wait holds the enable signal back while another tile
        // is open.
        return !self || !_otherItemSelected;
    }};
    if (!self) {
        co_return;
    }
    if (!GetItemId().empty()) {
        if (engine::SignalBus* bus = signalBus()) {
            bus->Fire(OnUIImageEnableSignal{GetItemId()});
        }
    }
}

// --- Preview ---

void UIImageItem::LoadImage() {
    if (_loadingTexture || record().Image.empty() || hasTexture()) {
        return;
    }
    // Bytes that have arrived but are not decoded are not requested again. Outside a drag they are
    // passed on through OnUIImageListEndDrag; during one they wait.
    if (textureBytes() && !textureBytes()->empty()) {
        if (!_draging) {
            OnUIImageListEndDrag(_listType);
        }
        return;
    }
    const ImageModel& image = record();
    const Quality quality = previewQuality();
    const bool started = IsStarted();
    FileManager* files = fileManager();
    enum class Choice { Full, Medium, Small } choice = Choice::Full;
    if (quality == Quality::HIGHT) {
        choice = Choice::Full;
    } else if (quality == Quality::MEDIUM && !image.MediumImage.empty()) {
        choice = Choice::Medium;
    } else if (quality < Quality::LOW || image.MiniImage.empty()) {
        choice = Choice::Full;
    } else {
        choice = Choice::Small;
    }
    // A started picture shows the player's own thumbnail; without one at that size, the next size.
    if (choice == Choice::Medium && started && !(files && files->CheckUserScreenshot(image.MediumImage))) {
        choice = image.MiniImage.empty() ? Choice::Full : Choice::Small;
    }
    // Runs after the medium check so that a choice just lowered to small is tested as well. A
    // started picture with neither thumbnail therefore ends at the full file.
    if (choice == Choice::Small && started && !(files && files->CheckUserScreenshot(image.MiniImage))) {
        choice = Choice::Full;
    }
    // Set before the request, since RequestPreview clears it again when there is no file manager,
    // as does a reply.
    _loadingTexture = true;
    switch (choice) {
    case Choice::Medium:
        RequestPreview(image.MediumImage, Quality::MEDIUM, false);
        break;
    case Choice::Small:
        RequestPreview(image.MiniImage, Quality::LOW, false);
        break;
    case Choice::Full:
        RequestPreview(image.Image, Quality::HIGHT, false);
        break;
    }
}

void UIImageItem::RequestPreview(const std::string& fileName, Quality quality, bool ignoreDefault) {
    FileManager* files = fileManager();
    if (!files) {
        _loadingTexture = false;
        return;
    }
    // Recorded before the reply comes, because GetTextureId uses it to name the file this tile is
    // waiting for.
    _loadPreviewQuality = quality;
    // Carries the generation of this moment. Once NextGeneration has run, IsCurrent rejects the
    // reply, so a late file cannot overwrite a newer picture.
    const TextureRequest request{fileName, quality, generation()};
    engine::Ref<UIImageItem> self(this);
    files->LoadScreenshotFile(
        GetItemId(), fileName, ignoreDefault,
        [self, request](Bytes bytes, bool userScreenshot) {
            UIImageItem* item = self.Get();
            if (!item || !item->IsCurrent(request)) {
                return;
            }
            item->_loadingTexture = false;
            item->_userScreenshot = userScreenshot;
            item->_loadPreviewQuality = request.Quality;
            item->SetTextureBytes(std::move(bytes), request);
        },
        TextureCallbackFor(request));
}

void UIImageItem::AcceptRequest(const TextureRequest& request) {
    _loadPreviewQuality = request.Quality;
}

// Follows the quality last requested or accepted, not the one configured, so the id matches the
// file actually loaded.
std::string UIImageItem::GetTextureId() const {
    switch (_loadPreviewQuality) {
    case Quality::MEDIUM:
        return record().MediumImage;
    case Quality::LOW:
        return record().MiniImage;
    default:
        return record().Image;
    }
}

void UIImageItem::SetImage(Bytes bytes) {
    const GameConfig* config = gameConfig();
    if (!config) {
        _loadingTexture = false;
        return;
    }
    std::array<int, 2> size{0, 0};
    // The size must describe the bytes in hand, so it comes from the request that brought them.
    // Only the full size distinguishes the player's own screenshots, which have a resolution of
    // their own.
    switch (heldRequest().Quality) {
    case Quality::HIGHT:
        size = _userScreenshot ? GameConfig::UserScreenshotsResolution()
                               : Resolution(config->ScreenshotsResolution);
        break;
    case Quality::MEDIUM:
        size = Resolution(config->MediumScreenshotsResolution);
        break;
    case Quality::LOW:
        size = Resolution(config->MiniScreenshotsResolution);
        break;
    default:
        _loadingTexture = false;
        return;
    }
    // A format name that is not recognised falls back to RGB24.
    const engine::TextureFormat format =
        FileManager::TextureFormatByName(config->GetScreenshotsImageFormat(_userScreenshot))
            .value_or(engine::TextureFormat::RGB24);
    IUIImageLoadingItem::SetImage(std::move(bytes), format, size);
}

void UIImageItem::UnloadTexture(bool force) {
    UIImageLoadingItem<ImageModel>::UnloadTexture(force);
    // Without a texture the impression starts over: the pending wait is stopped and the tile may
    // be counted again after the next load.
    _countedImpressed = false;
    _countedImpressedCoroutine.Stop();
    _countedImpressedCoroutine = {};
}

void UIImageItem::StopLoadingTween() {
    UIImageLoadingItem<ImageModel>::StopLoadingTween();
    // Lets a tile that is already selected announce a texture that arrives late, so listeners can
    // replace what they were given at the tap.
    if (GetGameObject()->activeInHierarchy() && hasTexture() && _selected) {
        if (engine::SignalBus* bus = signalBus()) {
            bus->Fire(OnUIImageLoadImageSignal{shownTexture()});
        }
    }
}

// --- Impressions ---

void UIImageItem::Update() {
    if (_countedImpressed || !_imageListRectTransform || !CheckImpressed()) {
        return;
    }
    // Set when the wait begins, so Update does not start a second one on the next frame. A tile
    // that has left the view by the end of the wait is not logged, and is not tried again until
    // the flag is cleared, as UnloadTexture does.
    _countedImpressed = true;
    _countedImpressedCoroutine = StartTask(ImpressionCoroutine());
}

engine::Task UIImageItem::ImpressionCoroutine() {
    engine::Ref<UIImageItem> self(this);
    co_await engine::WaitForSeconds{ImpressionTime};
    if (!self) {
        co_return;
    }
    // Visibility is tested at both ends of the second, not in between.
    if (CheckImpressed()) {
        AnalyticsManager::LogImageImpressions(GetItemId(), _categoryId);
    }
}

bool UIImageItem::CheckImpressed() const {
    engine::RectTransform* viewport = _imageListRectTransform.Get();
    engine::RectTransform* preview = GetImageRectTransform();
    if (!hasTexture() || !viewport || !preview) {
        return false;
    }
    const auto corners = preview->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their mean is the centre whatever the preview's pivot.
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const engine::Vector3 p = viewport->InverseTransformPoint(centre);
    const engine::Rect own = preview->rect();
    const engine::Rect view = viewport->rect();
    const float w = own.width;
    const float h = own.height;
    const float W = view.width;
    const float H = view.height;
    // True only when the whole preview lies strictly inside the viewport. The limits are symmetric
    // about zero, which presumes a viewport with a centred pivot. With H 1000 and h 300, p.y must
    // lie between -350 and 350.
    return p.y - h / 2 > -H / 2 && p.y + h / 2 < H / 2 && p.x - w / 2 > -W / 2 && p.x + w / 2 < W / 2;
}

// --- Tap ---

void UIImageItem::StartOnRunner(engine::Task task, engine::TaskHandle* handle) {
    engine::TaskHandle started;
    // The shared runner comes first because its tasks go on when the tile is switched off. Without
    // it the tile runs the task itself, but only while active; otherwise the task is dropped and
    // the handle stays empty.
    if (CoroutineManager* runner = coroutineManager()) {
        started = runner->StartTask(std::move(task));
    } else if (GetGameObject()->activeInHierarchy()) {
        started = StartTask(std::move(task));
    }
    if (handle) {
        *handle = started;
    }
}

void UIImageItem::OnClick() {
    if (_selected || !HasRecord()) {
        return;
    }
    // Set before the coroutine starts, so a second tap during the wait is ignored.
    _selected = true;
    StartOnRunner(SelectionCoroutine(), &_selectionCoroutine);
}

void UIImageItem::RequestFullPreviewForSelection() {
    FileManager* files = fileManager();
    if (!files) {
        return;
    }
    engine::Ref<UIImageItem> self(this);
    const std::string full = record().Image;
    // The reply may come after the file manager is gone, and `files` is a bare pointer. The weak
    // token tells whether it may still be used.
    std::weak_ptr<const void> filesAlive = files->LifeToken();
    files->LoadScreenshotFile(
        GetItemId(), full, true,
        [self](Bytes bytes, bool userScreenshot) {
            UIImageItem* item = self.Get();
            if (!item || !item->_selected) {
                return;
            }
            // The smaller preview goes back now and its own request, if still out, is abandoned; the
            // full one is decoded in its place.
            item->AbandonForFullPreview();
            item->_loadPreviewQuality = Quality::HIGHT;
            item->_userScreenshot = userScreenshot;
            // CurrentRequest must be taken after AbandonForFullPreview, which moves the generation
            // on; an earlier one would be stale.
            item->SetTextureBytes(std::move(bytes), item->CurrentRequest());
        },
        [self, full, files, filesAlive](std::shared_ptr<engine::Texture2D> texture) {
            UIImageItem* item = self.Get();
            if (!item || !item->_selected) {
                // Nobody will show this texture any more, so it is handed back to the file manager
                // instead of staying held for a tile that no longer wants it.
                if (texture && !filesAlive.expired()) {
                    files->UnloadImageTexture(full);
                }
                return;
            }
            item->AbandonForFullPreview();
            item->_loadPreviewQuality = Quality::HIGHT;
            item->ShowTexture(std::move(texture), full);
        });
}

void UIImageItem::AbandonForFullPreview() {
    UnloadTexture(true);
    if (_loadingTexture) {
        StopLoadingTexture();
    }
    SetTextureBytes(std::nullopt);
    // Makes replies to the earlier, smaller request fail IsCurrent, so they cannot replace the
    // full picture.
    NextGeneration();
}

engine::Task UIImageItem::SelectionCoroutine() {
    engine::Ref<UIImageItem> self(this);
    if (IBannerAds* ads = bannerAds()) {
        ads->HideBanner();
    }
    // A tile that already shows the full file goes straight on without waiting.
    if (!hasTexture() || shownTextureId() != record().Image) {
        RequestFullPreviewForSelection();
        const float fullUntil = engine::Time::time() + FullPreviewWait;
        // Ends when a reply has set the quality to HIGHT, or after a second. If the tile's own
        // request was for the full file, the quality is HIGHT already and this passes at once.
        co_await engine::WaitUntil{[this, &self, &fullUntil] {
            return !self || _loadPreviewQuality == Quality::HIGHT || engine::Time::time() >= fullUntil;
        }};
        if (!self) {
            co_return;
        }
        // The second wait is for decoding and ends when no undecoded bytes are held. Both waits
        // give up in the end, so a slow or missing file delays the tap by about two seconds and
        // does not block it.
        const float decodeUntil = engine::Time::time() + FullPreviewWait;
        co_await engine::WaitUntil{[this, &self, &decodeUntil] {
            return !self || !textureBytes() || engine::Time::time() >= decodeUntil;
        }};
        if (!self) {
            co_return;
        }
        co_await engine::NextFrame{};
        if (!self) {
            co_return;
        }
    }
    // Dropped before the calls below, so that an OnDestroy they lead to does not stop the
    // coroutine that is still running them.
    _selectionCoroutine = {};
    RuntimeGameConfig::CategoryItemKey = _categoryId;
    if (engine::SignalBus* bus = signalBus()) {
        bus->Fire(OnChooseImage{});
    }
    if (IsStarted()) {
        OpenStartedImage();
    } else {
        StartColoringImage();
    }
}

void UIImageItem::OpenStartedImage() {
    AudioManager::PlayOneShot(GameEnums::Sounds::OpenImage);
    RuntimeGameConfig::ImageItemKey = GetItemId();
    RuntimeGameConfig::ImageColoringAlgorithm = record().ImageColoringAlgorithm();
    bool completed = false;
    if (RuntimeGameConfig* runtime = runtimeGameConfig()) {
        if (const auto* progress = runtime->ProgressImagesGlobal().Images.Find(GetItemId())) {
            completed = progress->Completed;
        }
    }
    if (engine::SignalBus* bus = signalBus()) {
        // Reaches this tile too. Others mark that another tile is open and zoom out if they were
        // selected; this one clears that mark. `_selected` stays true here, as zooming out and
        // continuing both depend on it.
        bus->Fire(OnUIImageItemSelectSignal{this, shownTexture(), completed});
    }
    CoroutineManager* runner = coroutineManager();
    if (UIRectTransformTweenScale* tween = _imageScaleTweener.Get()) {
        // The tweens are given the shared runner to play on; OnZoomOut plays the same three
        // backwards.
        tween->Play(true, runner);
    }
    if (UICanvasAlphaTween* tween = _previewTweener.Get()) {
        tween->Play(true, runner);
    }
    if (engine::Image* clip = _clipImage.Get(); clip && _listType == GameEnums::ImageListMode::WorkHistory) {
        clip->GetGameObject()->SetActive(false);
    }
    if (UICanvasAlphaTween* tween = _imageModesTweener.Get()) {
        tween->Play(true, runner);
    }
}

void UIImageItem::StartColoringImage() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    CheckImageForStartColoringImage();
}

void UIImageItem::CheckImageForStartColoringImage() {
    RuntimeGameConfig::ImageColoringMode = GameEnums::ImageColoringMode::Coloring;
    RuntimeGameConfig::ImageItemKey = GetItemId();
    RuntimeGameConfig::ImageColoringAlgorithm = record().ImageColoringAlgorithm();
    RuntimeGameConfig* runtime = runtimeGameConfig();
    // A premium picture goes to the offer unless it has been force-unlocked. Everything else loads
    // the viewer directly.
    if (runtime && runtime->CheckPremium(&record()) && !runtime->CheckForceUnlocked(GetItemId())) {
        // Released before the offer opens, so the tile can be tapped again if the player closes
        // it.
        _selected = false;
        if (IBannerAds* ads = bannerAds()) {
            ads->HideBanner();
        }
        const UIImageItem* owner = imageTemplate();
        IPremiumImageOffer* offer = owner ? owner->_premiumImageBanner : nullptr;
        engine::Ref<UIImageItem> self(this);
        // Brings back the banner hidden for the tap. It also runs when there is no offer window,
        // so the banner does not stay hidden.
        auto closed = [self] {
            if (UIImageItem* item = self.Get()) {
                if (IBannerAds* ads = item->bannerAds()) {
                    ads->ShowBanner();
                }
            }
        };
        if (!offer) {
            DebugManager::LogWarning("[UIImageItem] No premium window: " + GetItemId() + " stays locked");
            closed();
            return;
        }
        const std::string key = GetItemId();
        // The unlock callback captures the key by value and not the tile, so it still works if the
        // tile has been destroyed by then.
        offer->OpenBanner(
            key, &record(), true, [key] { SceneLoader::Instance().LoadViewer(key, false, false); }, closed);
        return;
    }
    LoadSceneForStartColoringImage();
}

void UIImageItem::LoadSceneForStartColoringImage() {
    _selected = false;
    OpenViewer(true);
}

void UIImageItem::OpenViewer(bool ads) {
    const UIImageItem* owner = imageTemplate();
    IPreviewViewerLoader* loader = owner ? owner->_previewViewerLoader : nullptr;
    engine::RectTransform* preview = GetImageRectTransform();
    // The transition needs a texture, a loader and a rect to start from. If one is missing, the
    // viewer scene is loaded directly.
    if (hasTexture() && loader && preview) {
        // The texture stays alive for the transition: the loader's splash shows it.
        _needUnload = false;
        const engine::Rect rect = preview->rect();
        const engine::Vector3 position = preview->position();
        loader->LoadViewer(GetItemId(), ads, shownTexture(), {rect.width, rect.height},
                           {position.x, position.y});
        return;
    }
    SceneLoader::Instance().LoadViewer(GetItemId(), ads, false);
}

// --- Other tiles and the result menu ---

void UIImageItem::OnUIImageItemSelect(const OnUIImageItemSelectSignal& signal) {
    if (signal.ImageItem != this) {
        // Also keeps a tile that is just appearing from sending its enable signal until the open
        // one has closed.
        _otherItemSelected = true;
        OnZoomOut();
    } else {
        _otherItemSelected = false;
    }
}

void UIImageItem::OnSharingZoomout() {
    OnZoomOut();
}

void UIImageItem::OnSharingZoomoutFinished() {
    _otherItemSelected = false;
}

void UIImageItem::OnZoomOut() {
    // The signals reach every subscribed tile, but only the open one has anything to reverse.
    if (!_selected) {
        return;
    }
    CoroutineManager* runner = coroutineManager();
    if (UICanvasAlphaTween* tween = _imageModesTweener.Get()) {
        tween->Play(false, runner);
    }
    if (engine::Image* clip = _clipImage.Get(); clip && _listType == GameEnums::ImageListMode::WorkHistory) {
        clip->GetGameObject()->SetActive(true);
    }
    if (UIRectTransformTweenScale* tween = _imageScaleTweener.Get()) {
        tween->Play(false, runner);
    }
    if (UICanvasAlphaTween* tween = _previewTweener.Get()) {
        tween->Play(false, runner);
    }
    _selected = false;
}

void UIImageItem::OnContinueColoringImage(const ContinueColoringImageSignal& signal) {
    // The signal names no picture, so the selected tile is the one that answers.
    if (!_selected) {
        return;
    }
    _selected = false;
    RuntimeGameConfig::ImageColoringMode =
        signal.Continue ? GameEnums::ImageColoringMode::Continue : GameEnums::ImageColoringMode::Restart;
    RuntimeGameConfig* runtime = runtimeGameConfig();
    const bool premium = runtime && runtime->CheckPremium(&record());
    // Ads are passed as false in one case only, a premium picture being restarted; continuing it,
    // or opening any other picture, passes true.
    OpenViewer(!(premium && !signal.Continue));
}

void UIImageItem::OnChangeHardMode(const OnChangeHardModeSignal& signal) {
    engine::Image* badge = _hardModeImage.Get();
    RuntimeGameConfig* runtime = runtimeGameConfig();
    if (!badge || !runtime) {
        return;
    }
    // A picture begun outside hard mode keeps its badge as it is, whatever the setting becomes.
    if (const auto* progress = runtime->ProgressImagesGlobal().Images.Find(GetItemId());
        progress && !progress->HardMode) {
        return;
    }
    // Turning the setting on hides the badge, turning it off brings it back on pictures that
    // qualify, in line with HardModeBadgeVisible.
    badge->GetGameObject()->SetActive(!signal.Enable && runtime->CheckHardMode(&record()));
}

void UIImageItem::OnDestroy() {
    _subscriptions.clear();
    // The selection may be running on the shared runner, which does not end with the tile, so it
    // is stopped explicitly. Subscriptions go first, so no signal reaches a tile that is being
    // taken down.
    _selectionCoroutine.Stop();
    UIImageLoadingItem<ImageModel>::OnDestroy();
}
