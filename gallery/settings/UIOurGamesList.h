#pragma once

#include "core/models/OurGamesModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class FileManager;
class GameConfig;
namespace engine {
class Container;
class Texture2D;
class Transform;
} // namespace engine

// One cross-promoted app: its icon (fetched as a collection preview and decoded with the configuration's
// app-icon format and size) and a button that reports the tap and opens the app's store link when
// online. The icon's texture is released once when the item goes; a load that arrives later is
// withdrawn, never kept.
class UIOurGameItem : public engine::Component {
public:
    void SetItem(const std::string& key, const OurGamesModel::OurGameModel& record, FileManager* fileManager,
                 const GameConfig* gameConfig);

    void SetButton(engine::Button* button) { _button = button; }
    void SetIcon(engine::RawImage* icon) { _icon = icon; }
    const std::string& key() const { return _key; }
    // The file manager is ending: the icon's count is given back now and never touched again.
    void ReleaseServices();

protected:
    void OnDestroy() override;

private:
    void OnTexture(std::shared_ptr<engine::Texture2D> texture);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::RawImage> _icon;
    std::string _key;
    OurGamesModel::OurGameModel _record;
    FileManager* _fileManager = nullptr;
    bool _holdsTexture = false;
    std::uint64_t _request = 0;
    bool _loading = false;
    engine::EventSubscription _click;
};

// The row of the maker's other apps in the settings. Only apps with an Android store link are listed,
// in table order; with fewer than two the list hides itself.
class UIOurGamesList : public engine::Component {
public:
    using ItemFactory = std::function<UIOurGameItem*(engine::Transform* parent)>;
    using Entry = std::pair<std::string, OurGamesModel::OurGameModel>;

    static UIOurGamesList* Instance() { return _instance.Get(); }
    static std::vector<Entry>
    Listed(const engine::OrderedMap<std::string, OurGamesModel::OurGameModel>& items);
    // Opens a store link when online (nothing calls it).
    static void OpenStoreLink(const std::string& link);

    void Construct(engine::Container& container);
    void Initialize(const engine::OrderedMap<std::string, OurGamesModel::OurGameModel>& items,
                    std::function<void()> callback);

    void SetContent(engine::RectTransform* content) { _content = content; }
    void SetItemFactory(ItemFactory factory) { _itemFactory = std::move(factory); }
    const std::vector<engine::Ref<UIOurGameItem>>& items() const { return _items; }
    // The screen's services are ending before its objects.
    void ReleaseServices();

    static void ResetForTests() { _instance = nullptr; }

private:
    static inline engine::Ref<UIOurGamesList> _instance;
    engine::Ref<engine::RectTransform> _content;
    ItemFactory _itemFactory;
    FileManager* _fileManager = nullptr;
    const GameConfig* _gameConfig = nullptr;
    std::vector<engine::Ref<UIOurGameItem>> _items;
};
