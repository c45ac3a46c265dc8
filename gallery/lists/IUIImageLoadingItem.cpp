/*
 * Carries a cell's texture from request to give-back. Showing the cell or ending a drag starts a
 * task that turns the spinner and then either decodes held bytes or asks the subclass for the
 * file. Received bytes enter through SetTextureBytes, are decoded by FileManager, and the callback
 * puts the result on the image. Hiding the cell schedules a delayed unload, which showing it again
 * cancels. The generation counter ties these steps together: abandoned work raises it, and answers
 * compare their own number before they touch the cell.
 */
#include "gallery/lists/IUIImageLoadingItem.h"

#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/base/Color.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RawImage.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"

#include <utility>

namespace {

// Only a cell's first load waits, so that a list opening does not decode every cell in its first frame.
constexpr float FirstLoadDelay = 0.5f;

} // namespace

void IUIImageLoadingItem::Construct(engine::Container& container) {
    _fileManager = container.Resolve<FileManager>();
    _fileManagerAlive = _fileManager ? _fileManager->LifeToken() : std::weak_ptr<const void>{};
    _gameConfig = container.Resolve<GameConfig>();
    _coroutineManager = container.Resolve<CoroutineManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
}

// A copy whose explicit template has been destroyed gets null rather than the class-wide one, so
// each service accessor has to cope with a missing template.
IUIImageLoadingItem* IUIImageLoadingItem::templateItem() const {
    if (!_isCopy) {
        return const_cast<IUIImageLoadingItem*>(this);
    }
    // A template given explicitly and destroyed since reads as none: its services ended with it.
    return _templateGiven ? _template.Get() : _instance.Get();
}

FileManager* IUIImageLoadingItem::fileManager() const {
    const IUIImageLoadingItem* item = templateItem();
    return item && !item->_fileManagerAlive.expired() ? item->_fileManager : nullptr;
}

GameConfig* IUIImageLoadingItem::gameConfig() const {
    const IUIImageLoadingItem* item = templateItem();
    return item ? item->_gameConfig : nullptr;
}

CoroutineManager* IUIImageLoadingItem::coroutineManager() const {
    const IUIImageLoadingItem* item = templateItem();
    return item ? item->_coroutineManager.Get() : nullptr;
}

engine::SignalBus* IUIImageLoadingItem::signalBus() const {
    const IUIImageLoadingItem* item = templateItem();
    return item ? item->_signalBus : nullptr;
}

// True for the template itself and for a copy without a picture to draw on; the lifecycle methods
// use it to skip loading and unloading.
bool IUIImageLoadingItem::isFakeItem() const {
    return !_isCopy || !_image;
}

IUIImageLoadingItem::TextureRequest IUIImageLoadingItem::CurrentRequest() const {
    return {GetTextureId(), RequestQuality(), _generation};
}

// Only the generation is compared. A change of texture id or quality alone does not make a request
// stale; the generation must move as well.
bool IUIImageLoadingItem::IsCurrent(const TextureRequest& request) const {
    return request.Generation == _generation;
}

FileManager::TextureCallback IUIImageLoadingItem::TextureCallbackFor(TextureRequest request) {
    engine::Ref<IUIImageLoadingItem> self(this);
    FileManager* files = fileManager();
    // The manager and its life token are captured now, because the cell may be destroyed by the
    // time the answer arrives and could no longer be asked for them.
    std::weak_ptr<const void> filesAlive = files ? files->LifeToken() : std::weak_ptr<const void>{};
    return
        [self, request = std::move(request), files, filesAlive](std::shared_ptr<engine::Texture2D> texture) {
            IUIImageLoadingItem* item = self.Get();
            if (!item || !item->IsCurrent(request)) {
                // The cache counted this delivery for a holder that has left: give the count back.
                if (texture && files && !filesAlive.expired()) {
                    files->UnloadImageTexture(request.TextureId);
                }
                return;
            }
            // The order matters: the finished decode is forgotten first so that nobody withdraws
            // it later, and the subclass takes on the request's quality before the texture is
            // shown.
            item->ForgetDecode(request.TextureId);
            item->AcceptRequest(request);
            item->ShowTexture(std::move(texture), request.TextureId);
        };
}

void IUIImageLoadingItem::ForgetDecode(const std::string& textureId) {
    // A delivery for another id leaves the pending decode recorded, so it can still be withdrawn.
    if (_decodeKey == textureId) {
        _decodeKey.clear();
        _decodeRequest = 0;
    }
}

void IUIImageLoadingItem::Start() {
    if (!_isCopy) {
        if (!_instance) {
            _instance = this;
        }
        GetGameObject()->SetActive(false);
        return;
    }
    if (!_image) {
        GetGameObject()->SetActive(false);
    }
}

void IUIImageLoadingItem::OnEnable() {
    if (isFakeItem()) {
        return;
    }
    if (!hasTexture()) {
        StartLoadingTexture();
    } else if (_unloadTextureCoroutine.IsRunning()) {
        // Hidden and shown again within the wait: the texture is still held, so cancelling the
        // unload is enough and nothing is reloaded.
        _unloadTextureCoroutine.Stop();
        _unloadTextureCoroutine = {};
    }
}

void IUIImageLoadingItem::OnDisable() {
    _startLoadingTexture.Stop();
    _startLoadingTexture = {};
    if (isFakeItem() || !_needUnload) {
        return;
    }
    if (hasTexture()) {
        // The unload is delayed here, while a cell that has no texture yet drops its request at
        // once.
        UnloadTexture(false);
    } else {
        StopLoadingTween();
        if (_loadingTexture) {
            StopLoadingTexture();
        }
    }
}

void IUIImageLoadingItem::OnDestroy() {
    _startLoadingTexture.Stop();
    if (isFakeItem()) {
        return;
    }
    if (!_needUnload) {
        // The texture went on to the colouring screen's transition: its holder there keeps it.
        _unloadTextureCoroutine.Stop();
        _shown.HandOver();
    } else {
        // Forced, because a delayed unload would find the cell gone.
        UnloadTexture(true);
    }
    // Nothing outstanding may reach a destroyed cell or keep a count for it.
    if (_loadingTexture || !_decodeKey.empty()) {
        StopLoadingTexture();
    }
    _unloadTextureCoroutine.Stop();
    // Raised even when nothing was recorded as loading, so any callback still under way finds its
    // request stale.
    NextGeneration();
}

void IUIImageLoadingItem::SetTextureBytes(Bytes bytes, const TextureRequest& request) {
    // Null clears the held bytes whatever request it comes with; the checks below apply to real
    // bytes only.
    if (!bytes) {
        _textureBytes.reset();
        return;
    }
    if (!IsCurrent(request) || !GetGameObject()->activeInHierarchy()) {
        return;
    }
    _textureBytes = std::move(bytes);
    _heldRequest = request;
    // During a drag the bytes are just kept. The end of the drag calls StartLoadingTexture, which
    // reaches GetTextureImage and decodes them there.
    if (!_draging && !hasTexture()) {
        _loadingTexture = true;
        SetImage(_textureBytes);
    }
}

void IUIImageLoadingItem::SetImage(Bytes bytes, engine::TextureFormat format, std::array<int, 2> size) {
    FileManager* files = fileManager();
    if (!files) {
        return;
    }
    _loadingTexture = true;
    // A cell waits for one decode at a time, so an earlier one is withdrawn before its key and id
    // are overwritten.
    if (!_decodeKey.empty()) {
        files->StopLoadingTexture(_decodeKey, _decodeRequest);
        _decodeKey.clear();
        _decodeRequest = 0;
    }
    TextureRequest request = _heldRequest;
    request.Generation = _generation;
    // Copied because the request is moved into the callback within the same call that needs the
    // key.
    const std::string key = request.TextureId;
    const FileManager::RequestId id = files->LoadTextureFromBytes(key, std::move(bytes), format, size,
                                                                  TextureCallbackFor(std::move(request)));
    // If the callback delivered a texture before LoadTextureFromBytes returned, ShowTexture has
    // already cleared the flag. Recording the decode then would leave a key for work that is
    // finished.
    if (_loadingTexture) {
        _decodeKey = key;
        _decodeRequest = id;
    }
}

void IUIImageLoadingItem::SetImage(std::shared_ptr<engine::Texture2D> texture) {
    ShowTexture(std::move(texture), GetTextureId());
}

void IUIImageLoadingItem::ShowTexture(std::shared_ptr<engine::Texture2D> texture,
                                      const std::string& textureId) {
    if (texture) {
        _loadingTexture = false;
    }
    engine::RawImage* image = _image.Get();
    if (!image) {
        // Nothing to show it on: the count it came with goes straight back.
        CachedTexture passing;
        passing.Hold(fileManager(), textureId, std::move(texture));
        return;
    }
    if (texture) {
        image->SetTexture(texture);
        image->SetColor(engine::Color::White());
        // The image already points at the new texture when Hold releases the old one. If the same
        // id is shown again, the delivery makes this cell's counts 2 and that release brings them
        // back to 1.
        _shown.Hold(fileManager(), textureId, std::move(texture));
    } else {
        // Nothing usable arrived: what was shown goes back too, or its count would never return.
        _shown.Release();
        image->SetTexture(nullptr);
        image->SetColor(engine::Color::Clear());
    }
    // The bytes are dropped once an answer was shown, so a reload after an unload goes through
    // LoadImage again.
    _textureBytes.reset();
    StopLoadingTween();
}

void IUIImageLoadingItem::OnUIImageListStartDrag(GameEnums::ImageListMode listType) {
    if (listType == _listType) {
        _draging = true;
    }
}

void IUIImageLoadingItem::OnUIImageListEndDrag(GameEnums::ImageListMode listType) {
    if (listType != _listType) {
        return;
    }
    _draging = false;
    if (GetGameObject()->activeInHierarchy() && !hasTexture()) {
        StartLoadingTexture();
    }
}

void IUIImageLoadingItem::StartLoadingTexture() {
    // A load task still waiting out its first delay is not started twice.
    if (isFakeItem() || _startLoadingTexture.IsRunning()) {
        return;
    }
    if (CoroutineManager* runner = coroutineManager()) {
        _startLoadingTexture = runner->StartTask(StartLoadingTextureCoroutine());
    } else if (GetGameObject()->activeInHierarchy()) {
        _startLoadingTexture = StartTask(StartLoadingTextureCoroutine());
    }
}

engine::Task IUIImageLoadingItem::StartLoadingTextureCoroutine() {
    engine::Ref<IUIImageLoadingItem> self(this);
    StartLoadingTween();
    if (_firstLoad) {
        // Cleared before the wait: a cell hidden after 0.2 s has its task stopped, and its next
        // load starts without the delay.
        _firstLoad = false;
        co_await engine::WaitForSeconds{FirstLoadDelay};
        if (!self) {
            co_return;
        }
    }
    // The handle is emptied first, so a load started from inside GetTextureImage is not refused as
    // already running.
    _startLoadingTexture = {};
    GetTextureImage();
}

void IUIImageLoadingItem::StartLoadingTween() {
    UIRectTransformTweenRotate* tween = _loadingTweeen.Get();
    if (!tween) {
        return;
    }
    // StopLoadingTween switches the spinner's object off, so it has to be switched on before it
    // can play again.
    if (!tween->GetGameObject()->activeSelf()) {
        tween->GetGameObject()->SetActive(true);
    }
    tween->Play(true, coroutineManager());
}

void IUIImageLoadingItem::StopLoadingTween() {
    UIRectTransformTweenRotate* tween = _loadingTweeen.Get();
    if (!tween) {
        return;
    }
    tween->Stop(false);
    tween->GetGameObject()->SetActive(false);
}

void IUIImageLoadingItem::GetTextureImage() {
    if (!_textureBytes || _textureBytes->empty()) {
        LoadImage();
        return;
    }
    if (_loadingTexture) {
        return;
    }
    _loadingTexture = true;
    // Held bytes stay good for the texture id and quality they came for, whatever was abandoned since.
    _heldRequest.Generation = _generation;
    SetImage(_textureBytes);
}

void IUIImageLoadingItem::UnloadTexture(bool force) {
    if (!_image || !_needUnload || !hasTexture()) {
        return;
    }
    CoroutineManager* runner = coroutineManager();
    if (!runner || force) {
        UnloadAndDestroyTexture();
        return;
    }
    if (_unloadTextureCoroutine.IsRunning()) {
        return;
    }
    const GameConfig* config = gameConfig();
    // Without a config the wait falls back to one second.
    const float wait = config ? config->WaitBeforeUnloadingTexture : 1.0f;
    _unloadTextureCoroutine = runner->StartTask(UnloadTextureCoroutine(wait));
}

engine::Task IUIImageLoadingItem::UnloadTextureCoroutine(float wait) {
    engine::Ref<IUIImageLoadingItem> self(this);
    co_await engine::WaitForSeconds{wait};
    if (!self) {
        co_return;
    }
    _unloadTextureCoroutine = {};
    // The need to unload is checked again in there, so a texture handed on during the wait stays.
    UnloadAndDestroyTexture();
}

void IUIImageLoadingItem::StopLoadingTexture() {
    _loadingTexture = false;
    if (!_decodeKey.empty()) {
        if (FileManager* files = fileManager()) {
            files->StopLoadingTexture(_decodeKey, _decodeRequest);
        }
        _decodeKey.clear();
        _decodeRequest = 0;
    }
    // Raised even without a queued decode, since a file request still under way has no key
    // recorded here and can be dropped only by its generation.
    NextGeneration();
}

void IUIImageLoadingItem::UnloadAndDestroyTexture() {
    // A cell can show one texture while another is still loading, so the pending one is withdrawn
    // before the shown one goes back.
    if (_loadingTexture || !_decodeKey.empty()) {
        StopLoadingTexture();
    }
    _loadingTexture = false;
    if (_needUnload && hasTexture()) {
        _shown.Release();
        if (engine::RawImage* image = _image.Get()) {
            image->SetTexture(nullptr);
            image->SetColor(engine::Color::Clear());
        }
    }
}
