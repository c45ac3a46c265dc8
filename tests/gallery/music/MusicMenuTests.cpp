/*
 * Runs the music menu against a store with three tracks, a, b and c, and checks rows, unlocks,
 * playback and clean-up. The fixture stands in for both loaders: clip and cover requests are
 * queued, and a test decides when, and with what, they are answered. That makes loading, failed
 * and late states reachable without real files. A test first sets up unlocks, the remembered track
 * or the tutorial query, then calls StartMenu, and from there drives the menu through clicks,
 * signals or the back key. Some of the state is static in RuntimeGameConfig and AudioManager, so
 * the fixture resets it around a test.
 */
#include "colouring/signals/ViewerSignals.h"
#include "core/backkey/BackButtonManager.h"
#include "core/files/FileManager.h"
#include "core/wiring/CoroutineManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/di/Context.h"
#include "engine/di/SignalBus.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/services/NativeAlertService.h"
#include "gallery/NativePopupManager.h"
#include "gallery/music/MusicMenuBuilder.h"
#include "gallery/music/MusicUnlockRequest.h"
#include "gallery/music/UIMusicItem.h"
#include "gallery/music/UIMusicMenu.h"
#include "gallery/sound/AudioInstaller.h"
#include "gallery/sound/AudioManager.h"
#include "gallery/sound/AudioSignals.h"
#include "tests/core/store/StoreFixture.h"
#include "tests/engine/ui/UiTestScene.h"
#include "ui_toolkit/overlay/SharingMenuSignals.h"

#include <map>

namespace {

using storetest::StoreTest;
using Status = UIMusicItem::Status;
using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;

// A sine of amplitude 0.5 with a period of about 21 samples (2π / 0.3), so the clip holds real,
// non-silent data. Each call makes a separate clip object, which lets tests compare the clip
// pointers of row and audio source.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
    auto clip = engine::AudioClip::Create(name, 4000, 1, 8000);
    std::vector<float> samples(4000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.3f);
    }
    clip->SetData(samples, 0);
    return clip;
}

class MusicMenuTest : public StoreTest {
protected:
    // Prepares the store but not the menu: the rows are built later in StartMenu, so a test can
    // still change unlocks and statics in between. The static values are cleared here as well as
    // in the destructor, since they outlive a fixture.
    MusicMenuTest() {
        EXPECT_TRUE(RunStartupLoad());
        auto table = std::make_unique<MusicsModel>();
        for (const char* key : {"a", "b", "c"}) {
            MusicsModel::MusicModel track;
            track.Image = std::string(key) + "_cover.bytes";
            track.Sound = std::string(key) + ".ogg";
            track.Localization = std::string("music_") + key;
            table->Items.Set(key, track);
        }
        store.SetMusics(std::move(table));
        RuntimeGameConfig::MusicItemKey.clear();
        RuntimeGameConfig::NewUnlockedMusics = 0;
        engine::NativeAlertService::Shared().Reset();
        runner = engine::GameObject::Create("CoroutineManager")->AddComponent<CoroutineManager>();
        files.Use(gameConfig.get(), &store, runner, nullptr);
        // Covers are counted when they are requested, not when they arrive. The bytes stay in
        // pendingCovers until DeliverCovers runs, so a test that does not call it keeps its rows
        // waiting for their pictures.
        files.SetFileSource([this](auto, const std::string&, const std::string& fileName, bool,
                                   StorageManager::BytesCallback callback) {
            ++coverRequests;
            // A plain grey cover of the configured 256 x 256 RGB24.
            pendingCovers.emplace_back(
                fileName, [callback, fileName] { callback(std::vector<std::uint8_t>(256 * 256 * 3, 128)); });
        });
    }
    // The context goes first, while the file manager, the store and the scene its services were
    // given still exist. In a test that has already ended the context the reset does nothing.
    ~MusicMenuTest() override {
        context.reset();
        AudioManager::ResetForTests();
        RuntimeGameConfig::MusicItemKey.clear();
        RuntimeGameConfig::SetTutorialActiveQuery(nullptr);
    }

    // Call it once the test's starting state is set: unlocks, MusicItemKey and the tutorial query
    // are expected to be in place when the rows are made. bus, backKey and audio are null until
    // this has run, and are borrowed from the context, so they must not be used after
    // context.reset().
    void StartMenu() {
        context = std::make_unique<engine::Context>("Viewer");
        context->AddInstaller([this](engine::Container& c) {
            c.BindSignalBus();
            c.Bind<GameConfig>().FromInstance(gameConfig.get());
            c.Bind<RuntimeGameConfig>().FromInstance(&store);
            c.Bind<CoroutineManager>().FromInstance(runner);
            c.Bind<FileManager>().FromInstance(&files);
            c.Bind<NativePopupManager>().AsSingle();
            c.Bind<BackButtonManager>().AsSingle();
            AudioInstaller().InstallBindings(c);
            c.DeclareSignal<UnlockMusicSignal>();
            c.DeclareSignal<PlayViewerTweenSignal>();
            c.DeclareSignal<OnSharingZoominSignal>();
            c.DeclareSignal<OnSharingZoomoutSignal>();
            parts = BuildMusicMenu(scene.root);
            parts.menu->SetRandom(&random);
            // Set before any frame runs, so a row's request ends up in clipRequests under its file
            // name. Requests for the same file queue up in order.
            parts.menu->SetClipLoader([this](const std::string& fileName, ClipCallback callback) {
                clipRequests[fileName].push_back(std::move(callback));
            });
            c.Bind<UIMusicMenu>().FromInstance(parts.menu);
        });
        context->Start();
        bus = context->container().Resolve<engine::SignalBus>();
        backKey = context->container().Resolve<BackButtonManager>();
        audio = context->container().Resolve<AudioManager>();
        // Gives the rows time to start and ask for their covers; the cover count in the first test
        // depends on it.
        harness.RunFrames(3);
    }

    UIMusicMenu* menu() const { return parts.menu; }
    UIMusicItem* Row(const std::string& key) const { return parts.menu->RowOf(key); }
    void Unlock(const std::string& key) { store.UnlockedMusics().Set(key, engine::DateTime::UtcNow()); }
    void Settle(int frames = 90) { harness.RunFrames(frames); }
    // Answers the oldest clip request for the file.
    void AnswerClip(const std::string& fileName, std::shared_ptr<engine::AudioClip> clip) {
        ASSERT_FALSE(clipRequests[fileName].empty()) << fileName;
        // The callback is taken out of the queue before it runs, so a new request for the same
        // file made from inside it is queued normally and is not erased by mistake.
        ClipCallback callback = std::move(clipRequests[fileName].front());
        clipRequests[fileName].erase(clipRequests[fileName].begin());
        callback(std::move(clip));
    }
    void DeliverCovers() {
        std::vector<std::pair<std::string, std::function<void()>>> covers;
        // The swap leaves pendingCovers empty during the loop. A cover requested while another is
        // being delivered is therefore added to the fresh list, without disturbing the iteration,
        // and waits for the next call.
        covers.swap(pendingCovers);
        for (auto& [name, deliver] : covers) {
            deliver();
        }
        Settle(5);
    }

    uitest::UiScene scene{harness, 1080, 1920};
    CoroutineManager* runner = nullptr;
    // Held by pointer so that a test can destroy the file manager early. The reference below is
    // bound to this object and has to be declared after it; once ownedFiles is reset, files must
    // not be used.
    std::unique_ptr<FileManager> ownedFiles = std::make_unique<FileManager>();
    FileManager& files = *ownedFiles;
    engine::Random random{5};
    std::unique_ptr<engine::Context> context;
    MusicMenuParts parts;
    engine::SignalBus* bus = nullptr;
    BackButtonManager* backKey = nullptr;
    AudioManager* audio = nullptr;
    std::map<std::string, std::vector<ClipCallback>> clipRequests;
    std::vector<std::pair<std::string, std::function<void()>>> pendingCovers;
    int coverRequests = 0;
};

TEST_F(MusicMenuTest, RowsFollowTheTableAndTheUnlocks) {
    Unlock("b");
    StartMenu();
    ASSERT_EQ(menu()->rows().size(), 3u);
    EXPECT_EQ(Row("a")->status(), Status::Locked);
    EXPECT_EQ(Row("b")->status(), Status::Unlocked);
    EXPECT_EQ(coverRequests, 3); // one frame after the rows started
}

// With a unlocked, the pick is b or c. The test counts unlocked rows instead of naming one, so it
// doesn't depend on what the random generator returns: one unlocked before plus one picked gives
// 2.
TEST_F(MusicMenuTest, UnlockPicksALockedTrackAnnouncesItAndAnswersOnOk) {
    Unlock("a");
    StartMenu();
    int answered = 0;
    RequestMusicUnlock(bus, [&] { ++answered; });
    Settle();
    EXPECT_EQ(answered, 0); // not before the page is finished
    EXPECT_TRUE(menu()->unlockedPageShown());
    EXPECT_EQ(store.UnlockedMusics().Count(), 2u);
    EXPECT_EQ(RuntimeGameConfig::NewUnlockedMusics, 1);
    int unlockedRows = 0;
    for (const auto& row : menu()->rows()) {
        unlockedRows += row.Get()->status() == Status::Unlocked ? 1 : 0;
    }
    EXPECT_EQ(unlockedRows, 2);

    // The back key finishes the page like its OK button; the menu can then open again.
    engine::InputFeed::TapKey(engine::KeyCode::Escape);
    Settle();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(menu()->unlockedPageShown());
    EXPECT_FALSE(menu()->HasClose());
    menu()->Open();
    Settle();
    EXPECT_TRUE(menu()->HasClose());
    EXPECT_EQ(RuntimeGameConfig::NewUnlockedMusics, 0);
}

// There is no Settle between a request and its check, so the answer has to come inside the call
// itself. The three ways to get there are a bus without a listener, a null bus, and a menu whose
// tracks are all unlocked already.
TEST_F(MusicMenuTest, UnlockRequestsAreAnsweredAtOnceWhenNothingCanBeUnlocked) {
    // No one listens: a screen without the menu.
    engine::SignalBus lonely;
    int answered = 0;
    RequestMusicUnlock(&lonely, [&] { ++answered; });
    RequestMusicUnlock(nullptr, [&] { ++answered; });
    EXPECT_EQ(answered, 2);

    for (const char* key : {"a", "b", "c"}) {
        Unlock(key);
    }
    StartMenu();
    RequestMusicUnlock(bus, [&] { ++answered; });
    EXPECT_EQ(answered, 3);
    EXPECT_FALSE(menu()->unlockedPageShown());
}

// The query is set before StartMenu because it decides whether rows are made. It is static and is
// taken away again by the fixture's destructor.
TEST_F(MusicMenuTest, DuringTheTutorialNoRowsAndTheUnlockIsStillAnswered) {
    RuntimeGameConfig::SetTutorialActiveQuery([] { return true; });
    StartMenu();
    EXPECT_TRUE(menu()->rows().empty());
    int answered = 0;
    RequestMusicUnlock(bus, [&] { ++answered; });
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(store.UnlockedMusics().Count(), 0u);
}

// A click only starts the load, and the row shows its loading mark until the clip is answered.
// Starting b returns a to Unlocked and moves MusicItemKey from a to b. Pausing empties the key,
// which is why the later signal finds nothing to resume.
TEST_F(MusicMenuTest, StartingBStopsAAndPausingForgetsTheTrack) {
    Unlock("a");
    Unlock("b");
    StartMenu();
    menu()->Open();
    Settle();
    Row("a")->OnPlayClick();
    EXPECT_TRUE(Row("a")->loadingShown());
    AnswerClip("a.ogg", Tone("a"));
    EXPECT_EQ(Row("a")->status(), Status::Plaing);
    EXPECT_FALSE(Row("a")->loadingShown());
    EXPECT_EQ(audio->audioSource()->clip(), Row("a")->clip());
    EXPECT_EQ(RuntimeGameConfig::MusicItemKey, "a");

    Row("b")->OnPlayClick();
    AnswerClip("b.ogg", Tone("b"));
    EXPECT_EQ(Row("b")->status(), Status::Plaing);
    EXPECT_EQ(Row("a")->status(), Status::Unlocked);
    EXPECT_EQ(RuntimeGameConfig::MusicItemKey, "b");

    Row("b")->OnPauseClick();
    EXPECT_EQ(RuntimeGameConfig::MusicItemKey, "");
    EXPECT_FALSE(audio->audioSource()->isPlaying());

    // The next picture starts without music.
    bus->Fire(PlayViewerTweenSignal{true});
    EXPECT_EQ(Row("b")->status(), Status::Unlocked);
}

// A null clip stands for a failed load. The row must drop its loading state and the remembered
// key, so that the second click sends a new request; without one, AnswerClip would stop at its
// empty-queue check.
TEST_F(MusicMenuTest, ARowRecoversFromALoadFailureAndPlaysOnTheNextTry) {
    Unlock("a");
    StartMenu();
    menu()->Open();
    Settle();
    Row("a")->OnPlayClick();
    AnswerClip("a.ogg", nullptr);
    Settle(2);
    EXPECT_EQ(engine::NativeAlertService::Shared().Records().size(), 1u);
    EXPECT_EQ(Row("a")->status(), Status::Unlocked);
    EXPECT_FALSE(Row("a")->loadingShown());
    EXPECT_EQ(RuntimeGameConfig::MusicItemKey, "");

    Row("a")->OnPlayClick();
    AnswerClip("a.ogg", Tone("a"));
    EXPECT_EQ(Row("a")->status(), Status::Plaing);
    EXPECT_EQ(audio->audioSource()->clip(), Row("a")->clip());
}

TEST_F(MusicMenuTest, LateArrivalsAfterTheRowWentAreHarmlessAndCountsAreGivenBack) {
    Unlock("a");
    StartMenu();
    Row("a")->OnPlayClick();
    // A copy of the name, because the row it comes from is destroyed before the checks use it.
    const std::string cover = Row("a")->track().Image;
    // Both the clip and every cover are still on their way when the rows go.
    for (const auto& row : menu()->rows()) {
        engine::Object::DestroyImmediate(row.Get()->GetGameObject());
    }
    AnswerClip("a.ogg", Tone("a"));
    DeliverCovers();
    EXPECT_EQ(files.TextureCount(cover), 0);
    EXPECT_FALSE(files.IsTextureCached(cover));
}

// Delivery raises the texture's count to 1 and the row's end brings it back to 0. A row that kept
// its share would leave the count at 1.
TEST_F(MusicMenuTest, ARowGivesItsCoverBackOnceWhenItGoes) {
    StartMenu();
    DeliverCovers();
    const std::string cover = Row("a")->track().Image;
    EXPECT_EQ(files.TextureCount(cover), 1);
    EXPECT_TRUE(Row("a")->cover());
    engine::Object::DestroyImmediate(Row("a")->GetGameObject());
    EXPECT_EQ(files.TextureCount(cover), 0);
}

// The count must already be 0 when the context has ended, although the row objects still exist.
// The file manager is then destroyed too, so a row that tried to give its cover back from its own
// destruction would reach a dead object.
TEST_F(MusicMenuTest, RowsThatOutliveTheScreensServicesNoLongerTouchThem) {
    StartMenu();
    DeliverCovers();
    const std::string cover = Row("a")->track().Image;
    ASSERT_EQ(files.TextureCount(cover), 1);
    // Collected while the menu's services are still up, so the last loop can destroy the objects
    // without asking the menu for them.
    std::vector<engine::GameObject*> rows;
    for (const auto& row : menu()->rows()) {
        rows.push_back(row.Get()->GetGameObject());
    }
    // The context ends (its services go) before the scene's objects do.
    context.reset();
    EXPECT_EQ(files.TextureCount(cover), 0);
    ownedFiles.reset();
    for (engine::GameObject* row : rows) {
        engine::Object::DestroyImmediate(row);
    }
}

// The signal resumes the remembered track when it carries true and leaves the row alone when it
// carries false. The row counts as Plaing before its clip has arrived; the audio source is checked
// after the answer.
TEST_F(MusicMenuTest, TheLastTrackResumesOnTheNextPictureAndTheButtonsShow) {
    Unlock("c");
    RuntimeGameConfig::MusicItemKey = "c";
    StartMenu();
    bus->Fire(PlayViewerTweenSignal{false});
    EXPECT_EQ(Row("c")->status(), Status::Unlocked);
    bus->Fire(PlayViewerTweenSignal{true});
    EXPECT_EQ(Row("c")->status(), Status::Plaing);
    AnswerClip("c.ogg", Tone("c"));
    EXPECT_EQ(audio->audioSource()->clip(), Row("c")->clip());

    // A key without an unlocked row is forgotten.
    RuntimeGameConfig::MusicItemKey = "a";
    bus->Fire(PlayViewerTweenSignal{true});
    EXPECT_EQ(RuntimeGameConfig::MusicItemKey, "");
}

} // namespace
