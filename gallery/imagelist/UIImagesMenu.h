#pragma once

#include "core/enums/GameEnums.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "gallery/lists/UIImageList.h"
#include "ui_toolkit/overlay/UITweenLinker.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"
#include "ui_toolkit/widgets/UIAdvancedBackButton.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class Container;
class RawImage;
class RectTransform;
class SignalBus;
class Text;
class Texture2D;
class Transform;
} // namespace engine
class AdsManager;
class BackButtonManager;
class CoroutineManager;
class FileManager;
class GameConfig;
class RuntimeGameConfig;
class SceneLoader;
class UISplashScreen;

// The picture list screen (scene ImageList): one full-height list of the mode chosen before the scene
// opened (RuntimeGameConfig::ViewMode): a category, a collection, the popular or new pictures or the
// player's work. It shows the list's title and, for categories and collections, their icon; goes back
// one scene on the back key or its back buttons; and remembers the list's place when a picture is
// chosen, so that coming back from the colouring screen shows the same place.
class UIImagesMenu : public engine::Component, public engine::IInitializable, public engine::IDisposable {
public:
    // What the list is filled with: its key (the list key the tiles carry) and its pictures in order.
    struct Fill {
        std::string listKey;
        std::vector<std::string> keys;
    };

    void Construct(engine::Container& container);
    void Initialize() override;
    // Gives the icon's texture back to the cache.
    void Dispose() override;

    // Handler of OnChooseImage: keeps the content's place (its anchored position, which no canvas scale
    // or layout pass of the next entry changes) for this list.
    void GetPosition();

    // Layout, set by the scene builder.
    void SetTitleText(engine::Text* text) { _titleText = text; }
    void SetBackButton(engine::Button* button) { _backButton = button; }
    void SetAdvancedBackButton(UIAdvancedBackButton* button) { _advancedBackButton = button; }
    void SetIconImage(engine::RawImage* image) { _iconImage = image; }
    void SetIconTweener(UIImageColorTween* tweener) { _iconTweener = tweener; }
    void SetTopTweener(UITweenLinker* linker) { _topTweener = linker; }
    void SetIconTweenLinker(UITweenLinker* linker) { _iconTweenLinker = linker; }
    void SetContent(engine::RectTransform* content) { _content = content; }
    void SetImageList(UIImageList* list) { _imageList = list; }

    // What ViewMode and CategoryItemKey ask for (the title set aside); an empty fill for other modes.
    Fill ChooseFill(RuntimeGameConfig& runtimeGameConfig) const;

    // The icon's cache key while one is held (tests).
    const std::string& iconKey() const { return _iconKey; }

private:
    void PressBack();
    engine::Task RestorePlace(engine::Vector2 place);
    void FillGroup(bool collections);
    void ShowTitle(GameEnums::ImageListMode mode);
    void OnIcon(const std::string& key, std::shared_ptr<engine::Texture2D> texture);
    void ReleaseIcon();
    void LinkHeaderToList();

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<UIAdvancedBackButton> _advancedBackButton;
    engine::Ref<engine::RawImage> _iconImage;
    engine::Ref<UIImageColorTween> _iconTweener;
    engine::Ref<UITweenLinker> _topTweener;
    engine::Ref<UITweenLinker> _iconTweenLinker;
    engine::Ref<engine::RectTransform> _content;
    engine::Ref<UIImageList> _imageList;

    RuntimeGameConfig* _runtimeGameConfig = nullptr;
    GameConfig* _gameConfig = nullptr;
    FileManager* _fileManager = nullptr;
    UISplashScreen* _splashScreen = nullptr;
    BackButtonManager* _backButtonManager = nullptr;
    SceneLoader* _sceneLoader = nullptr;
    AdsManager* _adsManager = nullptr;
    engine::Ref<CoroutineManager> _coroutineManager;
    engine::SignalBus* _signalBus = nullptr;

    // The screen's key in the back-key stack.
    const char _backObject = 0;
    std::string _iconKey;
    // The icon request is answered after the screen went: its texture is then given back at once.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::SignalSubscription _chooseImage;
    engine::EventSubscription _backClick;
    engine::EventSubscription _advancedBackClick;
};
