/*
 * Fills the row of other apps and carries each icon from request to release. The list filters the
 * table, asks its factory for one item per entry and passes on the services found in Construct, so
 * Construct has to run before Initialize. Each item requests its icon's bytes, has them decoded
 * and notes whether it holds the texture, which decides what OnDestroy or ReleaseServices must
 * give back. Load callbacks go through a Ref, so they do nothing for an item that is gone.
 */
#include "gallery/settings/UIOurGamesList.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "engine/di/Container.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gallery/settings/ExternalLinks.h"
#include "gallery/sound/AudioManager.h"

void UIOurGameItem::SetItem(const std::string& key, const OurGamesModel::OurGameModel& record,
                            FileManager* fileManager, const GameConfig* gameConfig) {
    _key = key;
    // A copy, because the tap handler and the release code use it long after the caller's record
    // may have gone.
    _record = record;
    _fileManager = fileManager;
    if (engine::Button* button = _button.Get()) {
        _click = button->onClick().Subscribe(this, [this] {
            AudioManager::PlayOneShot(GameEnums::Sounds::Button);
            AnalyticsManager::LogOurAppTapped(_record.Name);
            if (_record.Links) {
                external_links::OpenWhenOnline(_record.Links->Android);
            }
        });
    }
    // Checked after the button is wired: an item without services or an image name still works as
    // a link, just without an icon.
    if (!fileManager || !gameConfig || _record.Image.empty()) {
        return;
    }
    // Stays {0, 0} unless the configuration gives at least two numbers; a list holding just {128}
    // is ignored as a whole.
    std::array<int, 2> size{0, 0};
    if (gameConfig->AppsImageSize.size() >= 2) {
        size = {gameConfig->AppsImageSize[0], gameConfig->AppsImageSize[1]};
    }
    const engine::TextureFormat format =
        FileManager::TextureFormatByName(gameConfig->AppsImageFormat).value_or(engine::TextureFormat::RGBA32);
    engine::Ref<UIOurGameItem> self(this);
    const std::string textureKey = _record.Image;
    // Set before the request, since OnTexture clears it; set afterwards, it would stay true if a
    // callback ran at once.
    _loading = true;
    fileManager->LoadCollectionPreviewTexture(
        textureKey, GameEnums::ImageListMode::OurGames, textureKey,
        [self, fileManager, textureKey, format, size](FileManager::Bytes bytes) {
            UIOurGameItem* item = self.Get();
            if (!item) {
                return; // gone before its bytes came: nothing was counted
            }
            // Kept so that OnDestroy can stop this decode; until the bytes arrive it is 0.
            item->_request =
                fileManager->LoadTextureFromBytes(textureKey, std::move(bytes), format, size,
                                                  [self](std::shared_ptr<engine::Texture2D> texture) {
                                                      if (UIOurGameItem* alive = self.Get()) {
                                                          alive->OnTexture(std::move(texture));
                                                      }
                                                  });
        },
        [self](std::shared_ptr<engine::Texture2D> texture) {
            // This callback receives a finished texture, so no decode request is recorded on this
            // route.
            if (UIOurGameItem* alive = self.Get()) {
                alive->OnTexture(std::move(texture));
            }
        });
}

void UIOurGameItem::OnTexture(std::shared_ptr<engine::Texture2D> texture) {
    _loading = false;
    _request = 0;
    if (!texture || !_fileManager) {
        return;
    }
    // Set even when the icon component is gone: the texture has to be given back whether or not it
    // is displayed.
    _holdsTexture = true;
    if (engine::RawImage* icon = _icon.Get()) {
        icon->SetTexture(texture);
    }
}

// The release must come before the pointer is cleared, as OnDestroy returns at once without a file
// manager. That same check makes the later, real OnDestroy do nothing.
void UIOurGameItem::ReleaseServices() {
    OnDestroy();
    _fileManager = nullptr;
}

// A held texture is unloaded, and a running decode is stopped by its request number. If only the
// bytes are pending, _request is 0 and nothing is called. _loading is tested too, so a number left
// over from a finished load is ignored.
void UIOurGameItem::OnDestroy() {
    if (!_fileManager) {
        return;
    }
    if (_holdsTexture) {
        _fileManager->UnloadImageTexture(_record.Image);
        _holdsTexture = false;
    } else if (_loading && _request != 0) {
        _fileManager->StopLoadingTexture(_record.Image, _request);
    }
}

std::vector<UIOurGamesList::Entry>
UIOurGamesList::Listed(const engine::OrderedMap<std::string, OurGamesModel::OurGameModel>& items) {
    std::vector<Entry> listed;
    for (const auto& [key, record] : items) {
        if (record.Links && !record.Links->Android.empty()) {
            listed.emplace_back(key, record);
        }
    }
    return listed;
}

void UIOurGamesList::ReleaseServices() {
    for (const engine::Ref<UIOurGameItem>& item : _items) {
        if (UIOurGameItem* alive = item.Get()) {
            alive->ReleaseServices();
        }
    }
    _fileManager = nullptr;
}

void UIOurGamesList::OpenStoreLink(const std::string& link) {
    external_links::OpenWhenOnline(link);
}

void UIOurGamesList::Construct(engine::Container& container) {
    _fileManager = container.TryResolve<FileManager>();
    _gameConfig = container.TryResolve<GameConfig>();
}

void UIOurGamesList::Initialize(const engine::OrderedMap<std::string, OurGamesModel::OurGameModel>& items,
                                std::function<void()> callback) {
    if (!_instance) {
        // A function-local static is initialized once, so the reset is registered a single time
        // however many lists are initialized.
        static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetForTests(); }), true);
        (void)resetRegistered;
    }
    _instance = this;
    const std::vector<Entry> listed = Listed(items);
    // One linked app out of five, for example, gives a size of 1: the row is switched off and the
    // callback is not called.
    if (listed.size() < 2) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    engine::Transform* parent =
        _content.Get() ? static_cast<engine::Transform*>(_content.Get()) : GetTransform();
    for (const Entry& entry : listed) {
        if (!_itemFactory) {
            break;
        }
        if (UIOurGameItem* item = _itemFactory(parent)) {
            item->SetItem(entry.first, entry.second, _fileManager, _gameConfig);
            _items.emplace_back(item);
        }
    }
    if (callback) {
        callback();
    }
}
