#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "gallery/lists/CachedTexture.h"
#include "gallery/lists/StartPicturesOrder.h"
#include "gallery/lists/UICategoryImagesList.h"
#include "tests/gallery/lists/GalleryListFixture.h"

#include <set>

namespace {

using Mode = GameEnums::ImageListMode;
using Keys = std::vector<std::string>;

TEST(StartPicturesOrderTest, ListedKeysMoveToTheFrontStrictlyOrTolerantly) {
    struct Case {
        const char* name;
        const char* listed;
        bool strict;
        Keys expected;
        bool applied;
        const char* missing;
    };
    const Keys given{"a", "b", "c", "d"};
    const Case cases[] = {
        {"in order", "c,a", true, {"c", "a", "b", "d"}, true, ""},
        {"spaces and blanks", " d , ,b", true, {"d", "b", "a", "c"}, true, ""},
        {"unknown key fails strictly", "c,x,a", true, given, false, "x"},
        {"repeated key fails strictly", "b,b", true, given, false, "b"},
        {"unknown key skipped tolerantly", "c,x,a", false, {"c", "a", "b", "d"}, true, ""},
        {"repeat skipped tolerantly", "b,b", false, {"b", "a", "c", "d"}, true, ""},
        {"empty list", "", false, given, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = given;
        const StartPicturesOrder result = ApplyStartPictures(keys, c.listed, c.strict);
        EXPECT_EQ(keys, c.expected);
        EXPECT_EQ(result.applied, c.applied);
        EXPECT_EQ(result.missingKey, c.missing);
    }
}

class UIImageListTest : public GalleryListFixture {
protected:
    Keys CreatedKeys() const {
        Keys keys;
        for (const std::string& key : list->keys()) {
            if (list->FindItem(key)) {
                keys.push_back(key);
            }
        }
        return keys;
    }
    // Tiles under the content: a duplicate made for a key already listed would be one more.
    std::size_t ContentChildren() const { return list->scrollView()->content()->childCount(); }
};

// The remote order applies strictly; a key it names that is not in the list falls back to the default
// order, applied tolerantly, and is logged and reported; an empty remote list takes the default directly.
TEST_F(UIImageListTest, RemoteStartPicturesFallBackToTheDefaultOrder) {
    using RC = GameEnums::RemoteConfigs;
    const Keys keys = AddPictures(5);
    config.RemoteConfigDefaults[RC::popular_start_pictures] = "p4,p9,p3";
    struct Case {
        const char* name;
        const char* remote;
        Keys expected;
        bool logged;
    };
    const Case cases[] = {
        {"remote applies", "p2,p1", {"p2", "p1", "p0", "p3", "p4"}, false},
        {"remote names a missing key", "p2,p7", {"p4", "p3", "p0", "p1", "p2"}, true},
        {"remote repeats a key", "p2,p2", {"p4", "p3", "p0", "p1", "p2"}, true},
        {"remote empty", "", {"p4", "p3", "p0", "p1", "p2"}, false},
    };
    BuildScreen(Mode::Populars);
    list->SetCountItemsPerPage(10);
    DebugModeManager::SetDebug(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.RemoteConfigs[RC::popular_start_pictures] = c.remote;
        engine::testing::LogCapture log;
        list->Initialize("Populars", keys, nullptr);
        EXPECT_EQ(list->keys(), c.expected);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info,
                               "[start_pictures] error in category Populars with 1st error id"),
                  c.logged);
    }
    // Other list keys have no promoted order.
    config.RemoteConfigs[RC::popular_start_pictures] = "p2,p1";
    list->Initialize("birds", keys, nullptr);
    EXPECT_EQ(list->keys(), keys);
    DebugModeManager::SetDebug(false);
}

// Pictures without a record are dropped; a hidden picture is listed once started or unlocked.
TEST_F(UIImageListTest, VisibilityFilterDropsUnknownAndHiddenPictures) {
    AddPicture("shown");
    AddPicture("hidden").Hidden = true;
    AddPicture("startedHidden").Hidden = true;
    AddPicture("unlockedHidden").Hidden = true;
    MarkStarted("startedHidden");
    RuntimeGameConfig::Instance().UnlockedImages().push_back("unlockedHidden");
    BuildScreen();
    list->SetCountItemsPerPage(10);
    bool created = false;
    list->Initialize("food", {"shown", "missing", "hidden", "startedHidden", "unlockedHidden"},
                     [&](bool any) { created = any; });
    EXPECT_EQ(list->keys(), (Keys{"shown", "startedHidden", "unlockedHidden"}));
    EXPECT_TRUE(created);
    list->Initialize("food", {"missing", "hidden"}, [&](bool any) { created = any; });
    EXPECT_FALSE(created);
    EXPECT_EQ(list->Count(), 0u);
}

// Tiles come a page at a time as the last three show; a key whose record vanished after the list was
// filled is skipped once, never making a second tile for a key already shown.
TEST_F(UIImageListTest, PagingSkipsVanishedKeysWithoutDuplicates) {
    const Keys keys = AddPictures(12);
    BuildScreen();
    list->SetCountItemsPerPage(2);
    list->Initialize("food", keys, nullptr);
    EXPECT_EQ(CreatedKeys(), (Keys{"p0", "p1"}));
    RuntimeGameConfig::Instance().Images().Images.Remove("p3");
    RuntimeGameConfig::Instance().Images().Images.Remove("p4");
    // Each showing tile among the last three asks for the next page.
    for (int round = 0; round < 12; ++round) {
        for (const std::string& key : CreatedKeys()) {
            bus->Fire(OnUIImageEnableSignal{key});
        }
    }
    EXPECT_EQ(CreatedKeys(), (Keys{"p0", "p1", "p2", "p5", "p6", "p7", "p8", "p9", "p10", "p11"}));
    EXPECT_EQ(list->Count(), 10u);
    EXPECT_EQ(list->pagedKeys(), keys.size());
    harness.RunFrames(1);
    EXPECT_EQ(ContentChildren(), 10u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < ContentChildren(); ++i) {
        names.insert(list->scrollView()->content()->GetChild(static_cast<int>(i))->GetGameObject()->name());
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(list->GetItem(3), nullptr);
    EXPECT_NE(list->GetItem(2), nullptr);
    EXPECT_EQ(list->GetItem(99), nullptr);
}

// With one tile a page, every tile showing among the last three makes one more.
TEST_F(UIImageListTest, OnePerPageGrowsByOneForEachShowingNearTheEnd) {
    const Keys keys = AddPictures(6);
    BuildScreen();
    list->SetCountItemsPerPage(1);
    list->Initialize("food", keys, nullptr);
    ASSERT_EQ(list->Count(), 1u);
    bus->Fire(OnUIImageEnableSignal{"p0"});
    EXPECT_EQ(list->Count(), 2u);
    bus->Fire(OnUIImageEnableSignal{"p1"});
    EXPECT_EQ(list->Count(), 3u);
    bus->Fire(OnUIImageEnableSignal{"p2"});
    EXPECT_EQ(list->Count(), 4u);
    // p0 is no longer among the last three.
    bus->Fire(OnUIImageEnableSignal{"p0"});
    EXPECT_EQ(list->Count(), 4u);
    // A key of another list changes nothing.
    bus->Fire(OnUIImageEnableSignal{"elsewhere"});
    EXPECT_EQ(list->Count(), 4u);
}

// Every reference the tiles took goes back once the list and its tiles are gone, whether they were
// shown, hidden with an unload pending, or still decoding.
TEST_F(UIImageListTest, TextureCountsReturnToZeroAfterDestroyingTheList) {
    const Keys keys = AddPictures(10);
    BuildScreen();
    list->SetCountItemsPerPage(10);
    list->Initialize("food", keys, nullptr);
    RunSeconds(0.6f);
    harness.RunUntil([&] { return Counts(AllPreviewNames(keys)) >= 6; }, 400);
    ASSERT_GT(Counts(AllPreviewNames(keys)), 0);
    Tile("p0")->GetGameObject()->SetActive(false);
    ASSERT_TRUE(Tile("p0")->unloadPending() || !Tile("p0")->hasTexture());
    const std::size_t selectListeners = bus->SubscriberCount<OnUIImageItemSelectSignal>();
    ASSERT_GT(selectListeners, 0u);

    engine::Object::Destroy(canvasObject);
    harness.RunFrames(1);
    EXPECT_EQ(Counts(AllPreviewNames(keys)), 0);
    RunSeconds(2.0f);
    EXPECT_EQ(Counts(AllPreviewNames(keys)), 0);
    EXPECT_EQ(files.PendingDecodes(), 0u);
    // No handler of the list or its tiles is left to run on them.
    EXPECT_EQ(bus->SubscriberCount<OnUIImageItemSelectSignal>(), 0u);
    EXPECT_EQ(bus->SubscriberCount<OnUIImageEnableSignal>(), 0u);
    bus->Fire(OnUIImageEnableSignal{"p9"});
    bus->Fire(OnSharingZoomoutSignal{});
}

// A list without centring components measures impressions on its own view and opens a tile without
// indexing the empty list.
TEST_F(UIImageListTest, ListWithoutCentringComponentsStillWorks) {
    AddPicture("a");
    MarkStarted("a");
    BuildScreen();
    // A list put together without the builder's centring component.
    auto* canvas = dynamic_cast<engine::RectTransform*>(canvasObject->GetTransform());
    engine::RectTransform* view = engine::RectTransform::CreateChild("Bare", canvas);
    view->Stretch();
    view->GetGameObject()->SetActive(false);
    engine::RectTransform* content = engine::RectTransform::CreateChild("Content", view);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    auto* bare = view->GetGameObject()->AddComponent<UIImageList>();
    bare->SetScrollView(scroll);
    bare->SetListType(GameEnums::ImageListMode::Collections);
    UIImageItem* baseItem = BuildImageItem(view, false);
    bare->SetBaseItem(baseItem);
    bare->SetItemFactory([](engine::Transform* parent) { return BuildImageItem(parent, true); });
    container.Inject(bare);
    container.Inject(baseItem);
    view->GetGameObject()->SetActive(true);
    harness.RunFrames(1);
    ASSERT_TRUE(bare->scrollRectEnsureVisible().empty());

    bare->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = bare->FindItem("a");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 200));
    bus->Fire(OnUIImageItemSelectSignal{tile, tile->shownTexture(), false});
    EXPECT_TRUE(bare->previewActive());
    EXPECT_FALSE(list->previewActive());
}

// Drags over the list announce their start once and their end when the list comes to rest.
TEST_F(UIImageListTest, DragSignalsBracketTheMovement) {
    BuildScreen(Mode::NewImages);
    std::vector<std::string> heard;
    auto starts = bus->Subscribe<OnUIImageListStartDragSignal>([&](const OnUIImageListStartDragSignal& s) {
        heard.push_back("start " + GameEnums::ToString(s.ListType));
    });
    auto ends = bus->Subscribe<OnUIImageListEndDragSignal>([&](const OnUIImageListEndDragSignal& s) {
        heard.push_back("end " + GameEnums::ToString(s.ListType));
    });
    engine::PointerEventData pointer;
    engine::ScrollRect* scroll = list->scrollView();
    scroll->SetVelocity({0.0f, 500.0f});
    list->OnDrag(pointer);
    list->OnDrag(pointer);
    harness.RunFrames(3);
    EXPECT_EQ(heard, Keys{"start NewImages"});
    EXPECT_TRUE(list->draging());
    scroll->SetVelocity({0.0f, 19.0f});
    harness.RunFrames(2);
    EXPECT_EQ(heard, (Keys{"start NewImages", "end NewImages"}));
    EXPECT_FALSE(list->draging());
}

// The icon of a list screen is released through the cache it came from, once, and not at all once the
// cache is gone.
TEST_F(UIImageListTest, CachedTextureGivesItsReferenceBackThroughTheCache) {
    Serve("icon.png", 4);
    std::shared_ptr<engine::Texture2D> texture;
    files.LoadTexture("icon.png", "screenshots/default/", "icon.png", false, engine::TextureFormat::RGB24,
                      {4, 4}, [&](std::shared_ptr<engine::Texture2D> t) { texture = std::move(t); });
    files.LoadTexture("icon.png", "screenshots/default/", "icon.png", false, engine::TextureFormat::RGB24,
                      {4, 4}, [](std::shared_ptr<engine::Texture2D>) {});
    ASSERT_TRUE(
        harness.RunUntil([&] { return texture != nullptr && files.TextureCount("icon.png") == 2; }, 20));
    {
        CachedTexture icon;
        icon.Hold(&files, "icon.png", texture);
        icon.Release();
        icon.Release();
        EXPECT_EQ(files.TextureCount("icon.png"), 1);
        EXPECT_TRUE(texture->IsAlive());
        CachedTexture last;
        last.Hold(&files, "icon.png", texture);
    }
    EXPECT_EQ(files.TextureCount("icon.png"), 0);
    EXPECT_FALSE(texture->IsAlive());

    auto gone = std::make_unique<FileManager>();
    CachedTexture orphan;
    orphan.Hold(gone.get(), "icon.png", std::make_shared<engine::Texture2D>(1, 1));
    gone.reset();
    orphan.Release();
    EXPECT_FALSE(orphan.held());
}

} // namespace
