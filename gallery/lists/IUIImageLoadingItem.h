#pragma once

#include "core/enums/GameEnums.h"
#include "core/files/FileManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/ui/RawImage.h"
#include "gallery/lists/CachedTexture.h"
#include "ui_toolkit/tweens/UIRectTransformTweenRotate.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Container;
class SignalBus;
class Texture2D;
} // namespace engine
class CoroutineManager;
class GameConfig;

// A gallery cell that shows one downloadable picture. The cell owns the life of its texture: it asks
// for it when it becomes visible (the first time half a second later, so that a list opening does not
// decode every cell in its first frame), turns a spinner meanwhile, holds received bytes back while its
// list is dragged, and gives the texture back to FileManager's cache a short time after it is hidden.
//
// Cells are made in bulk from a template cell. Only the template is injected; a copy reaches the
// services through the template its list gave it (SetTemplate), else through the class-wide first
// template, a weak handle that reads null once that cell is destroyed.
//
// Texture counts stay exact: every request carries the texture id and preview quality it was made for
// and the cell's generation at that moment. Whatever the cell abandons (hiding, unloading, a fuller
// preview replacing a smaller one, destruction) moves the generation on, so a late answer to an
// abandoned request is dropped, and a texture it brings is given back to the cache at once.
class IUIImageLoadingItem : public engine::Component {
public:
    using Bytes = FileManager::Bytes;

    // What a request was made for.
    struct TextureRequest {
        std::string TextureId;
        GameEnums::DevicePower Quality = GameEnums::DevicePower::NONE;
        std::uint64_t Generation = 0;
    };

    // FileManager, GameConfig, CoroutineManager, SignalBus (the template's).
    virtual void Construct(engine::Container& container);

    // The template whose services this cell uses; set by the list right after making the copy.
    void SetTemplate(IUIImageLoadingItem* templateItem) {
        _template = templateItem;
        _templateGiven = templateItem != nullptr;
        _isCopy = true;
    }
    IUIImageLoadingItem* templateItem() const;
    // The class-wide template: the first cell that started while none (or a destroyed one) was held.
    static IUIImageLoadingItem* instance() { return _instance.Get(); }

    FileManager* fileManager() const;
    GameConfig* gameConfig() const;
    CoroutineManager* coroutineManager() const;
    engine::SignalBus* signalBus() const;

    // Shows a decoded texture counted under GetTextureId() (null: nothing usable arrived; what was
    // shown is given back).
    virtual void SetImage(std::shared_ptr<engine::Texture2D> texture);
    // Queues held bytes for decoding under the request's texture id.
    void SetImage(Bytes bytes, engine::TextureFormat format, std::array<int, 2> size);

    // Received bytes for `request`: kept only while the cell is active and the request is current;
    // decoded at once unless the list is dragged or a texture is shown. Null clears what is held.
    void SetTextureBytes(Bytes bytes, const TextureRequest& request);
    void SetTextureBytes(Bytes bytes) { SetTextureBytes(std::move(bytes), CurrentRequest()); }
    const Bytes& textureBytes() const { return _textureBytes; }

    virtual void OnUIImageListStartDrag(GameEnums::ImageListMode listType);
    virtual void OnUIImageListEndDrag(GameEnums::ImageListMode listType);

    virtual void StartLoadingTexture();
    virtual engine::Task StartLoadingTextureCoroutine();
    virtual void StartLoadingTween();
    virtual void StopLoadingTween();
    virtual void GetTextureImage();
    // Gives the texture back now (force, or without a runner) or after WaitBeforeUnloadingTexture.
    virtual void UnloadTexture(bool force);
    // Withdraws the queued decode and abandons the outstanding request.
    virtual void StopLoadingTexture();
    virtual void UnloadAndDestroyTexture();

    // The cache key of the cell's texture at its present quality.
    virtual std::string GetTextureId() const = 0;
    // Chooses decode format and size for received bytes and calls SetImage(bytes, format, size).
    virtual void SetImage(Bytes bytes) = 0;
    // Requests the picture file; its bytes go to SetTextureBytes with the request made here.
    virtual void LoadImage() = 0;

    // The preview quality a request made now is for (cells of one quality: NONE).
    virtual GameEnums::DevicePower RequestQuality() const { return GameEnums::DevicePower::NONE; }
    // A current request's texture is about to be shown (a subclass takes its quality on).
    virtual void AcceptRequest(const TextureRequest&) {}
    // A request for the cell's texture as it stands now.
    TextureRequest CurrentRequest() const;
    // Whether an answer to `request` is still wanted.
    bool IsCurrent(const TextureRequest& request) const;
    // Callback for a FileManager texture request: shows the texture when `request` is current, else
    // gives the counted reference back.
    FileManager::TextureCallback TextureCallbackFor(TextureRequest request);

    // --- State ---
    GameEnums::ImageListMode GetListType() const { return _listType; }
    bool isFakeItem() const;
    bool loadingTexture() const { return _loadingTexture; }
    bool draging() const { return _draging; }
    bool needUnload() const { return _needUnload; }
    // Cleared when the texture is handed on (to the colouring screen's transition): it then stays.
    void SetNeedUnload(bool value) { _needUnload = value; }
    bool firstLoad() const { return _firstLoad; }
    bool hasTexture() const { return _shown.held(); }
    const std::shared_ptr<engine::Texture2D>& shownTexture() const { return _shown.texture(); }
    // The cache key the shown texture is counted under.
    const std::string& shownTextureId() const { return _shown.key(); }
    bool loadTaskPending() const { return _startLoadingTexture.IsRunning(); }
    bool unloadPending() const { return _unloadTextureCoroutine.IsRunning(); }
    std::uint64_t generation() const { return _generation; }

    // --- Configuration (template) ---
    void SetRawImage(engine::RawImage* image) { _image = image; }
    void SetLoadingTween(UIRectTransformTweenRotate* tween) { _loadingTweeen = tween; }
    engine::RawImage* rawImage() const { return _image.Get(); }
    UIRectTransformTweenRotate* loadingTween() const { return _loadingTweeen.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows `texture`, counted under `textureId`; the reference shown before is given back.
    void ShowTexture(std::shared_ptr<engine::Texture2D> texture, const std::string& textureId);
    // Abandons every outstanding request: their late answers are dropped.
    void NextGeneration() { ++_generation; }
    engine::Task UnloadTextureCoroutine(float wait);
    // The request the held bytes answer.
    const TextureRequest& heldRequest() const { return _heldRequest; }

    engine::Ref<engine::RawImage> _image;
    engine::Ref<UIRectTransformTweenRotate> _loadingTweeen;

    // Injected (template only); read through the accessors.
    FileManager* _fileManager = nullptr;
    std::weak_ptr<const void> _fileManagerAlive;
    GameConfig* _gameConfig = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;

    GameEnums::ImageListMode _listType{};
    bool _loadingTexture = false;
    bool _draging = false;
    bool _needUnload = true;
    bool _firstLoad = true;
    // Made from a template by a list (a template itself has none).
    bool _isCopy = false;
    engine::TaskHandle _startLoadingTexture;
    engine::TaskHandle _unloadTextureCoroutine;

private:
    static inline engine::Ref<IUIImageLoadingItem> _instance;

    void ForgetDecode(const std::string& textureId);

    engine::Ref<IUIImageLoadingItem> _template;
    bool _templateGiven = false;
    Bytes _textureBytes;
    TextureRequest _heldRequest;
    CachedTexture _shown;
    std::uint64_t _generation = 1;
    // The decode this cell waits for, to withdraw it.
    std::string _decodeKey;
    FileManager::RequestId _decodeRequest = 0;
};
