/*
 * Binds a category model to a tile, has its picture fetched on demand, and turns a tap into the
 * opening of the list screen. SetItem stores the entry that the other methods read, LoadImage asks
 * the file manager for the bytes, and SetImage passes them on with the configured format and size.
 * The category tile reuses this path with its own configuration values, click event and background
 * colour.
 */
#include "gallery/mainmenu/UICollectionItem.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/config/GameConfig.h"
#include "core/files/FileManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/base/HtmlColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gallery/sound/AudioManager.h"

#include <array>

namespace {

// The getters below return references, so their fallbacks need storage that outlives the call.
const std::vector<int> NoSize;
const std::string NoFormat;

// A missing dimension becomes 0 and further values are ignored: {256} gives {256, 0}, an empty
// list {0, 0}.
std::array<int, 2> SizeOf(const std::vector<int>& size) {
    return {size.size() > 0 ? size[0] : 0, size.size() > 1 ? size[1] : 0};
}

} // namespace

void UICollectionItem::Start() {
    IUIImageLoadingItem::Start();
    // Only copies that hold a real item react to taps.
    if (isFakeItem() || !_isCopy) {
        return;
    }
    if (engine::Button* button = _button.Get()) {
        _click = button->onClick().Subscribe(this, [this] {
            OnClick();
            LogClickEvent();
        });
    }
}

void UICollectionItem::SetItem(GameEnums::ImageListMode listType, Entry entry) {
    UIImageLoadingItem<CategoryModel>::SetItem(listType, std::move(entry));
    if (engine::Text* name = _nameText.Get()) {
        name->SetText(LocalizationManager::GetValue(std::string_view(_imageItem.second.Localization)));
    }
}

std::string UICollectionItem::GetTextureId() const {
    return _imageItem.second.Image;
}

const std::string& UICollectionItem::ImageFormatName() const {
    const GameConfig* config = gameConfig();
    return config ? config->CollectionImageFormat : NoFormat;
}

const std::vector<int>& UICollectionItem::ImageSize() const {
    const GameConfig* config = gameConfig();
    return config ? config->CollectionImageSize : NoSize;
}

void UICollectionItem::SetImage(Bytes bytes) {
    // A format name that is not recognised falls back to RGB24.
    const engine::TextureFormat format =
        FileManager::TextureFormatByName(ImageFormatName()).value_or(engine::TextureFormat::RGB24);
    IUIImageLoadingItem::SetImage(std::move(bytes), format, SizeOf(ImageSize()));
}

void UICollectionItem::LoadImage() {
    const std::string& image = _imageItem.second.Image;
    if (_loadingTexture || image.empty() || hasTexture()) {
        return;
    }
    if (textureBytes() && !textureBytes()->empty()) {
        if (!_draging) {
            OnUIImageListEndDrag(_listType);
        }
        return;
    }
    FileManager* files = fileManager();
    if (!files) {
        return;
    }
    // Set before the call, since a callback that ran at once would otherwise clear the flag first
    // and leave it stuck on true.
    _loadingTexture = true;
    // Taken now and sent along with the bytes, so SetTextureBytes learns which request they answer
    // even if the tile has been given another item meanwhile.
    const TextureRequest request = CurrentRequest();
    engine::Ref<UICollectionItem> self(this);
    files->LoadCollectionPreviewTexture(
        image, _listType, image,
        [self, request](Bytes bytes) {
            if (UICollectionItem* cell = self.Get()) {
                cell->_loadingTexture = false;
                cell->SetTextureBytes(std::move(bytes), request);
            }
        },
        TextureCallbackFor(request));
}

void UICollectionItem::OnClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    RuntimeGameConfig::ViewMode = _listType;
    RuntimeGameConfig::CategoryItemKey = GetItemId();
    SceneLoader::Instance().LoadScene(GameEnums::Scenes::ImageList);
}

void UICollectionItem::LogClickEvent() {
    AnalyticsManager::LogShowCollectionClick(GetItemId());
}

void UICategoryItem::SetItem(GameEnums::ImageListMode listType, Entry entry) {
    UICollectionItem::SetItem(listType, std::move(entry));
    if (engine::Image* background = _backgroundImage.Get()) {
        // The entry was moved into the base call, so the colour is read from the stored item; one
        // that does not parse gives white.
        background->SetColor(engine::HtmlColor::TryParse(std::string_view(_imageItem.second.Color))
                                 .value_or(engine::Color::White()));
    }
}

void UICategoryItem::LogClickEvent() {
    AnalyticsManager::LogShowCategoryClick(GetItemId());
}

const std::string& UICategoryItem::ImageFormatName() const {
    const GameConfig* config = gameConfig();
    return config ? config->CategoryImageFormat : NoFormat;
}

const std::vector<int>& UICategoryItem::ImageSize() const {
    const GameConfig* config = gameConfig();
    return config ? config->CategoryImageSize : NoSize;
}
