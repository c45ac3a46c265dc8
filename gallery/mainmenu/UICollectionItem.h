#pragma once

#include "core/models/CategoryModel.h"
#include "engine/scene/EventSubscription.h"
#include "engine/scene/Ref.h"
#include "gallery/lists/UIImageLoadingItem.h"

#include <string>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// A collection's tile in the main menu's strip: its picture, loaded lazily, and its name; a tap opens the
// list screen of the collection.
class UICollectionItem : public UIImageLoadingItem<CategoryModel> {
public:
    void SetItem(GameEnums::ImageListMode listType, Entry entry) override;

    std::string GetTextureId() const override;
    void SetImage(Bytes bytes) override;
    using IUIImageLoadingItem::SetImage;
    void LoadImage() override;

    virtual void LogClickEvent();
    virtual void OnClick();

    // Configuration (template).
    void SetButton(engine::Button* button) { _button = button; }
    void SetNameText(engine::Text* text) { _nameText = text; }
    engine::Text* nameText() const { return _nameText.Get(); }

protected:
    void Start() override;
    // The decode's format name and size in the configuration.
    virtual const std::string& ImageFormatName() const;
    virtual const std::vector<int>& ImageSize() const;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _nameText;

private:
    engine::EventSubscription _click;
};

// A category's tile: a collection tile on a background of the category's colour.
class UICategoryItem : public UICollectionItem {
public:
    void SetItem(GameEnums::ImageListMode listType, Entry entry) override;
    void LogClickEvent() override;

    void SetBackgroundImage(engine::Image* image) { _backgroundImage = image; }

protected:
    const std::string& ImageFormatName() const override;
    const std::vector<int>& ImageSize() const override;

    engine::Ref<engine::Image> _backgroundImage;
};
