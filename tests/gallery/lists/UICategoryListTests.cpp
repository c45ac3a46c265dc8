#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "gallery/lists/UICategoryLists.h"
#include "tests/gallery/lists/GalleryListFixture.h"

namespace {

using Mode = GameEnums::ImageListMode;

// A strip tile as the collection and category strips have them, reduced to what the list needs.
class StripTile : public UIImageLoadingItem<CategoryModel> {
public:
    std::string GetTextureId() const override { return _imageItem.second.Image; }
    void SetImage(Bytes) override {}
    using IUIImageLoadingItem::SetImage;
    void LoadImage() override { ++loads; }
    int loads = 0;
};

StripTile* MakeStripTile(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create<engine::RectTransform>("StripTile", parent);
    object->SetActive(false);
    auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetSizeDelta({200.0f, 200.0f});
    engine::RectTransform* imageRect = engine::RectTransform::CreateChild("Image", rect);
    auto* tile = object->AddComponent<StripTile>();
    tile->SetRawImage(imageRect->GetGameObject()->AddComponent<engine::RawImage>());
    return tile;
}

class UICategoryListTest : public GalleryListFixture {};

// The strip makes one tile per record, in the table's order, each bound to its entry and mode, and
// calls back once; with an occlusion the row's layout is switched off a frame later.
TEST_F(UICategoryListTest, StripMakesOneTilePerRecordInOrder) {
    BuildScreen();
    auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
    engine::RectTransform* view = engine::RectTransform::CreateChild("Strip", canvas);
    view->Stretch();
    view->GetGameObject()->SetActive(false);
    engine::RectTransform* content = engine::RectTransform::CreateChild("Content", view);
    auto* row = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->SetVertical(false);
    auto* occlusion = view->GetGameObject()->AddComponent<UI_ScrollRectOcclusion>();
    auto* strip = view->GetGameObject()->AddComponent<UICollectionList>();
    strip->SetScrollView(scroll);
    strip->SetScrollViewOcclusion(occlusion);
    strip->SetListType(Mode::Collections);
    StripTile* templateTile = MakeStripTile(view);
    strip->SetBaseItem(templateTile);
    strip->SetItemFactory([](engine::Transform* parent) { return MakeStripTile(parent); });
    container.Inject(strip);
    container.Inject(templateTile);
    templateTile->GetGameObject()->SetActive(true);
    view->GetGameObject()->SetActive(true);
    harness.RunFrames(1);

    engine::OrderedMap<std::string, CategoryModel> collections;
    for (const char* key : {"sea", "birds", "cats"}) {
        CategoryModel record;
        record.Image = std::string(key) + ".png";
        collections.Set(key, record);
    }
    int callbacks = 0;
    strip->Initialize(collections, [&] { ++callbacks; });
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(row->enabled());
    harness.RunFrames(2);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(row->enabled());
    ASSERT_EQ(strip->Count(), 3u);
    const char* order[] = {"sea", "birds", "cats"};
    for (int i = 0; i < 3; ++i) {
        auto* tile =
            dynamic_cast<StripTile*>(content->GetChild(i)->GetGameObject()->GetComponent<StripTile>());
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->GetItemId(), order[i]);
        EXPECT_EQ(tile->GetListType(), Mode::Collections);
        EXPECT_EQ(tile->templateItem(), templateTile);
        EXPECT_EQ(tile->GetGameObject()->name(), std::string(order[i]) + "_StripTile");
    }
    // The first load of each waits half a second, then asks for its file once.
    RunSeconds(0.6f);
    EXPECT_EQ(dynamic_cast<StripTile*>(strip->FindItem("sea"))->loads, 1);
    EXPECT_EQ(templateTile->loads, 0);

    // A fill adds to the strip's tiles and calls back once, also when it brings none.
    int emptyCallbacks = 0;
    strip->Initialize({}, [&] { ++emptyCallbacks; });
    harness.RunFrames(2);
    EXPECT_EQ(emptyCallbacks, 1);
    EXPECT_EQ(strip->Count(), 3u);
}

} // namespace
