#include "engine/platform/WorkerPool.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/archive/PrefetchedPixels.h"
#include "engine/render/archive/RenderArchiveKinds.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineHarness.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A 5 x 3 image with a distinct colour per pixel, bottom row first.
std::vector<Color32> Pattern() {
    std::vector<Color32> pixels;
    for (int i = 0; i < 15; ++i) {
        pixels.emplace_back(static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 9),
                            static_cast<uint8_t>(i * 5), static_cast<uint8_t>(100 + i));
    }
    return pixels;
}

std::vector<Color32> SpritePixels(GameObject* root) {
    auto* renderer = root ? root->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    if (!renderer || !renderer->sprite()) {
        return {};
    }
    const Texture2D* texture = renderer->sprite()->texture().get();
    return texture ? texture->GetPixels32() : std::vector<Color32>{};
}

class TextureDecodeAheadTest : public ::testing::Test {
protected:
    TextureDecodeAheadTest() {
        ArchiveComponentRegistry::Clear();
        RegisterRenderArchiveKinds();
    }
    ~TextureDecodeAheadTest() override {
        Templates::Unregister("art");
        ArchiveComponentRegistry::Clear();
    }

    std::vector<uint8_t> ArchiveWith(std::vector<uint8_t> png, bool distanceField = false) {
        ContentArchiveWriter writer;
        const int root = writer.AddObject("Picture");
        const int art = writer.AddObject("Artwork", root);
        const int texture = writer.AddTexture(std::move(png), 5, 3);
        writer.AddComponent(
            art, "SpriteRenderer",
            {{"texture", texture}, {"pixelsPerUnit", 100.0}, {"distanceField", distanceField}});
        auto zip = writer.Write();
        EXPECT_TRUE(zip) << zip.error();
        return zip ? std::move(zip).value() : std::vector<uint8_t>{};
    }

    void BuildWhileTheDecodeEndsAndNot(const std::vector<uint8_t>& zip, const std::vector<Color32>& pattern);

    engine::testing::EngineHarness harness;
};

TEST_F(TextureDecodeAheadTest, EveryInstanceOfAnArchiveGetsTheDecodedPixels) {
    const std::vector<Color32> pattern = Pattern();
    auto archive = ContentArchive::Load(ArchiveWith(ImageCodec::EncodePng(5, 3, pattern, true)));
    ASSERT_TRUE(archive) << archive.error();
    ContentArchive::RegisterTemplate("art", archive.value());
    // The first build takes the pixels decoded ahead; the second, finding them taken, decodes its own.
    GameObject* first = Instantiate("art", nullptr);
    GameObject* second = Instantiate("art", nullptr);
    EXPECT_EQ(SpritePixels(first), pattern);
    EXPECT_EQ(SpritePixels(second), pattern);
}

// Pixels decoded by the time the sprite is made are taken then; a decode still queued (every worker
// busy) runs once the rest of the tree exists, or for line art at once on the building thread. The
// sprite is the same in every case.
TEST_F(TextureDecodeAheadTest, TheSpriteGetsItsPixelsWhetherOrNotTheDecodeHasEnded) {
    for (const bool lineArt : {false, true}) {
        SCOPED_TRACE(lineArt ? "line art" : "artwork");
        const std::vector<Color32> pattern = Pattern();
        const std::vector<uint8_t> zip = ArchiveWith(ImageCodec::EncodePng(5, 3, pattern, true), lineArt);
        BuildWhileTheDecodeEndsAndNot(zip, pattern);
    }
}

void TextureDecodeAheadTest::BuildWhileTheDecodeEndsAndNot(const std::vector<uint8_t>& zip,
                                                           const std::vector<Color32>& pattern) {
    WorkerPool& pool = WorkerPool::Shared();
    {
        auto archive = ContentArchive::Load(zip);
        ASSERT_TRUE(archive) << archive.error();
        pool.WaitIdle();
        ContentArchive::RegisterTemplate("art", archive.value());
        EXPECT_EQ(SpritePixels(Instantiate("art", nullptr)), pattern);
    }
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<std::size_t> busy{0};
    for (std::size_t i = 0; i < pool.threadCount(); ++i) {
        pool.Post([released, &busy] {
            ++busy;
            released.wait();
        });
    }
    while (busy.load() < pool.threadCount()) {
        std::this_thread::yield();
    }
    // The workers are let go whatever happens, or the pool would never end.
    auto archive = ContentArchive::Load(zip);
    if (archive) {
        ContentArchive::RegisterTemplate("art", archive.value());
        EXPECT_EQ(SpritePixels(Instantiate("art", nullptr)), pattern);
    }
    release.set_value();
    pool.WaitIdle();
    EXPECT_TRUE(archive) << archive.error();
}

TEST_F(TextureDecodeAheadTest, AnImageThatDoesNotDecodeStillRefusesTheTree) {
    std::vector<uint8_t> png = ImageCodec::EncodePng(5, 3, Pattern(), true);
    // Damage the pixel data past the header: the archive reads, the texture does not decode.
    png[png.size() / 2 + 20] ^= 0xff;
    png[png.size() / 2 + 21] ^= 0xff;
    auto archive = ContentArchive::Load(ArchiveWith(png));
    ASSERT_TRUE(archive) << archive.error();
    ContentArchive::RegisterTemplate("art", archive.value());
    EXPECT_EQ(Instantiate("art", nullptr), nullptr);
}

TEST(PrefetchedPixels, TheFirstTakerGetsThePixelsAndLaterOnesNothing) {
    const std::vector<Color32> pattern = Pattern();
    const std::vector<uint8_t> png = ImageCodec::EncodePng(5, 3, pattern, true);
    for (int i = 0; i < 20; ++i) {
        // Taken at once (the decoding may not have started on the pool) and after it ran.
        auto prefetch = PrefetchedPixels::Start(png, 15);
        std::optional<DecodedImage> image = prefetch->Take();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 5);
        EXPECT_EQ(image->height, 3);
        EXPECT_EQ(image->pixels, pattern);
        EXPECT_FALSE(prefetch->Take());
    }
    EXPECT_FALSE(PrefetchedPixels::Start(std::vector<uint8_t>{1, 2, 3}, 1)->Take());
}

// Every band runs once and all have run when the call returns: more bands than workers, none, one,
// and from pool items while every worker is busy (the callers then do the bands themselves).
TEST(PrefetchedPixels, RunsEveryBandOnceAlsoWhenThePoolIsBusy) {
    const std::size_t workers = WorkerPool::Shared().threadCount();
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, workers * 3 + 1}) {
        std::vector<std::atomic<int>> runs(count);
        PrefetchedPixels::RunBands(count, [&runs](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(runs[i].load(), 1) << "band " << i << " of " << count;
        }
    }
    std::vector<std::atomic<int>> runs(workers * 8);
    std::atomic<std::size_t> callers{0};
    for (std::size_t caller = 0; caller < workers; ++caller) {
        WorkerPool::Shared().Post([&runs, &callers, caller] {
            PrefetchedPixels::RunBands(8, [&runs, caller](std::size_t i) { ++runs[caller * 8 + i]; });
            ++callers;
        });
    }
    WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(callers.load(), workers);
    for (const std::atomic<int>& ran : runs) {
        EXPECT_EQ(ran.load(), 1);
    }
}

} // namespace
