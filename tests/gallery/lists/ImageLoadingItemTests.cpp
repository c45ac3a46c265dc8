#include "engine/ui/RawImage.h"
#include "tests/gallery/lists/GalleryListFixture.h"

namespace {

using Mode = GameEnums::ImageListMode;

class ImageLoadingItemTest : public GalleryListFixture {};

// A tile's first load waits half a second; the texture then arrives through one decode and is held
// once in the cache under the preview's name.
TEST_F(ImageLoadingItemTest, FirstShowingWaitsHalfASecondThenHoldsOneReference) {
    AddPicture("a");
    BuildScreen();
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = Tile("a");
    ASSERT_NE(tile, nullptr);
    RunSeconds(0.4f);
    EXPECT_EQ(Requests("a_mini.jpg"), 0);
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 64));
    EXPECT_EQ(Requests("a_mini.jpg"), 1);
    EXPECT_EQ(tile->shownTextureId(), "a_mini.jpg");
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 1);
    EXPECT_NE(tile->rawImage()->texture(), nullptr);
    EXPECT_FALSE(tile->loadingTexture());
}

} // namespace

namespace {

TEST_F(ImageLoadingItemTest, HideAndShowWithinTheDelayKeepsTheTextureAndPastItGivesItBack) {
    AddPicture("a");
    BuildScreen();
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = ShownTile("a");
    ASSERT_NE(tile, nullptr);
    const auto texture = tile->shownTexture();

    // Within the delay: the same texture, the same single reference, no second request.
    tile->GetGameObject()->SetActive(false);
    EXPECT_TRUE(tile->unloadPending());
    RunSeconds(0.5f);
    tile->GetGameObject()->SetActive(true);
    EXPECT_FALSE(tile->unloadPending());
    RunSeconds(1.5f);
    EXPECT_EQ(tile->shownTexture(), texture);
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 1);
    EXPECT_EQ(Requests("a_mini.jpg"), 1);

    // Past the delay: the reference goes back and the cache lets the texture go.
    tile->GetGameObject()->SetActive(false);
    RunSeconds(1.1f);
    EXPECT_FALSE(tile->hasTexture());
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 0);
    EXPECT_FALSE(files.IsTextureCached("a_mini.jpg"));

    // A later showing asks at once: only the first load waits.
    tile->GetGameObject()->SetActive(true);
    harness.RunFrames(1);
    EXPECT_EQ(Requests("a_mini.jpg"), 2);
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 20));
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 1);
}

// Bytes that arrive while the list is dragged are held; the matching end of drag decodes them, a drag
// of another list's mode changes nothing.
TEST_F(ImageLoadingItemTest, DragHoldsDecodingUntilItsOwnListStops) {
    AddPicture("a");
    BuildScreen(Mode::Categories);
    deferAnswers = true;
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = Tile("a");
    RunSeconds(0.6f);
    ASSERT_EQ(pending.size(), 1u);

    bus->Fire(OnUIImageListStartDragSignal{Mode::Categories});
    AnswerFiles();
    EXPECT_TRUE(tile->textureBytes().has_value());
    RunSeconds(0.5f);
    EXPECT_FALSE(files.IsTextureCached("a_mini.jpg"));
    EXPECT_EQ(files.PendingDecodes(), 0u);

    bus->Fire(OnUIImageListEndDragSignal{Mode::Populars});
    RunSeconds(0.5f);
    EXPECT_TRUE(tile->draging());
    EXPECT_FALSE(tile->hasTexture());

    bus->Fire(OnUIImageListEndDragSignal{Mode::Categories});
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 20));
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 1);
    EXPECT_EQ(Requests("a_mini.jpg"), 1);
}

// A tile hidden while its file is on the way abandons the request: the late bytes are dropped, the
// next showing makes one new request, and the counts stay exact.
TEST_F(ImageLoadingItemTest, LateBytesOfAnAbandonedRequestAreDropped) {
    AddPicture("a");
    BuildScreen();
    deferAnswers = true;
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = Tile("a");
    RunSeconds(0.6f);
    ASSERT_EQ(pending.size(), 1u);
    tile->GetGameObject()->SetActive(false);
    EXPECT_FALSE(tile->loadingTexture());
    tile->GetGameObject()->SetActive(true);
    harness.RunFrames(1);
    ASSERT_EQ(pending.size(), 2u);

    AnswerFiles();
    ASSERT_TRUE(harness.RunUntil([&] { return tile->hasTexture(); }, 20));
    RunSeconds(0.5f);
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 1);
    EXPECT_EQ(Requests("a_mini.jpg"), 2);
}

// A tile destroyed while its decode is queued withdraws it; one destroyed while showing releases its
// reference at once.
TEST_F(ImageLoadingItemTest, DestroyedTilesLeaveNoReference) {
    AddPicture("a");
    AddPicture("b");
    BuildScreen();
    list->Initialize("food", {"a", "b"}, nullptr);
    UIImageItem* shown = ShownTile("a");
    ASSERT_NE(shown, nullptr);
    // b gives its texture back and asks again: its decode is queued when it is destroyed.
    UIImageItem* decoding = ShownTile("b");
    ASSERT_NE(decoding, nullptr);
    decoding->UnloadTexture(true);
    decoding->StartLoadingTexture();
    ASSERT_TRUE(decoding->loadingTexture());
    ASSERT_GT(files.PendingDecodes() + (files.IsDecoding() ? 1u : 0u), 0u);
    engine::Object::DestroyImmediate(decoding->GetGameObject());
    engine::Object::DestroyImmediate(shown->GetGameObject());
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(files.TextureCount("b_mini.jpg"), 0);
    EXPECT_FALSE(files.IsTextureCached("b_mini.jpg"));
}

// A decode that brings nothing usable leaves no reference behind: what the tile showed goes back.
TEST_F(ImageLoadingItemTest, NullTextureGivesBackWhatWasShown) {
    AddPicture("a");
    BuildScreen();
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = ShownTile("a");
    ASSERT_EQ(files.TextureCount("a_mini.jpg"), 1);
    tile->SetImage(std::shared_ptr<engine::Texture2D>{});
    EXPECT_FALSE(tile->hasTexture());
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 0);
    EXPECT_EQ(tile->rawImage()->texture(), nullptr);
}

// The template tile switches itself off and never asks for a file; copies reach the services through
// the template their list gave them, and a destroyed template reads as none.
TEST_F(ImageLoadingItemTest, TemplateIsInertAndExplicitPerList) {
    AddPicture("a");
    BuildScreen();
    UIImageItem* templateTile = list->baseItem();
    EXPECT_FALSE(templateTile->GetGameObject()->activeSelf());
    EXPECT_TRUE(templateTile->isFakeItem());
    list->Initialize("food", {"a"}, nullptr);
    UIImageItem* tile = Tile("a");
    EXPECT_EQ(tile->templateItem(), templateTile);
    EXPECT_EQ(tile->fileManager(), &files);
    EXPECT_TRUE(tile->listensToDrags());
    EXPECT_FALSE(templateTile->listensToDrags());
    RunSeconds(1.0f);
    EXPECT_EQ(Requests("a.jpg") + Requests("a_mini.jpg") + Requests("a_medium.jpg"), 1);

    const std::size_t dragListeners = bus->SubscriberCount<OnUIImageListEndDragSignal>();
    engine::Object::DestroyImmediate(templateTile->GetGameObject());
    EXPECT_EQ(bus->SubscriberCount<OnUIImageListEndDragSignal>(), dragListeners);
    EXPECT_EQ(tile->templateItem(), nullptr);
    EXPECT_EQ(tile->fileManager(), nullptr);
    EXPECT_EQ(IUIImageLoadingItem::instance(), nullptr);
    // Its shown texture still goes back through the cache it came from.
    engine::Object::DestroyImmediate(tile->GetGameObject());
    EXPECT_EQ(files.TextureCount("a_mini.jpg"), 0);
}

} // namespace
