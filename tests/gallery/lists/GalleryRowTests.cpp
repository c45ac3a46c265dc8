#include "engine/testing/LogCapture.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "gallery/lists/UIPreviewImagesList.h"
#include "tests/gallery/lists/GalleryListFixture.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"

namespace {

using Mode = GameEnums::ImageListMode;

class GalleryRowTest : public GalleryListFixture {
protected:
    // A row of `T` on the canvas, put together as the main menu's rows are, not yet initialised.
    template <class T>
    T* BuildRow(const char* name, Mode mode) {
        auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
        engine::RectTransform* view = engine::RectTransform::CreateChild(name, canvas);
        view->Stretch();
        view->GetGameObject()->SetActive(false);
        engine::RectTransform* content = engine::RectTransform::CreateChild("Content", view);
        auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content);
        scroll->SetViewport(view);
        auto* row = view->GetGameObject()->AddComponent<T>();
        row->SetScrollView(scroll);
        row->SetListType(mode);
        row->SetBaseItem(list->baseItem());
        row->SetItemFactory([](engine::Transform* parent) { return BuildImageItem(parent, true); });
        container.Inject(row);
        return row;
    }
};

// A preview is counted once it has been wholly in view for a second; a tile scrolled away before then
// counts nothing, and a new showing starts a new check.
TEST_F(GalleryRowTest, ImpressionsNeedOneSecondInView) {
    AddPicture("a");
    BuildScreen();
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = ShownTile("a");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->CheckImpressed());
    {
        engine::testing::LogCapture log;
        RunSeconds(1.1f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: image_impressions"));
    }
    tile->GetGameObject()->SetActive(false);
    RunSeconds(1.5f);
    tile->GetGameObject()->SetActive(true);
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 40));
    {
        engine::testing::LogCapture log;
        RunSeconds(0.5f);
        tile->GetGameObject()->SetActive(false);
        tile->GetGameObject()->SetActive(true);
        RunSeconds(0.6f);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Log event: image_impressions"));
        RunSeconds(0.5f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Log event: image_impressions"));
    }
}

// See-all of a category row remembers the category; coming back, the row of that category (not the
// template row) asks the menu to scroll to it once.
TEST_F(GalleryRowTest, CategoryRowRemembersItsCategoryForTheReturnOnce) {
    AddPicture("a");
    BuildScreen();
    auto* menuScroll = list->scrollView();
    auto* templateRow = BuildRow<UICategoryImagesList>("TemplateRow", Mode::Categories);
    templateRow->GetGameObject()->SetActive(true);
    CategoryModel birds;
    birds.Localization = "birds_title";
    templateRow->Initialize({"birds", birds}, {"a"}, nullptr);
    templateRow->OnSeeAllClick();
    EXPECT_EQ(UICategoryImagesList::lastCategoryId(), "birds");
    EXPECT_EQ(RuntimeGameConfig::ViewMode, Mode::Categories);
    EXPECT_EQ(RuntimeGameConfig::CategoryItemKey, "birds");
    harness.RunFrames(2);
    // The template row never takes the return.
    EXPECT_EQ(UICategoryImagesList::lastCategoryId(), "birds");

    auto* row = BuildRow<UICategoryImagesList>("BirdsRow", Mode::Categories);
    row->SetGlobalScrollView(menuScroll);
    ASSERT_EQ(row->scrollRectEnsureVisible().size(), 1u);
    row->Initialize({"birds", birds}, {"a"}, nullptr);
    row->GetGameObject()->SetActive(true);
    harness.RunFrames(3);
    EXPECT_EQ(UICategoryImagesList::lastCategoryId(), "");
}

// The preview row's see-all opens the list screen in the row's mode.
TEST_F(GalleryRowTest, PreviewRowSeeAllSetsTheListMode) {
    BuildScreen();
    auto* row = BuildRow<UIPreviewImagesList>("Populars", Mode::Populars);
    auto* button = engine::RectTransform::CreateChild("SeeAll", row->GetTransform())
                       ->GetGameObject()
                       ->AddComponent<engine::Button>();
    row->SetSeeAllButton(button);
    row->GetGameObject()->SetActive(true);
    harness.RunFrames(1);
    RuntimeGameConfig::ViewMode = Mode::Categories;
    button->onClick().Invoke();
    EXPECT_EQ(RuntimeGameConfig::ViewMode, Mode::Populars);
}

} // namespace
