/*
 * Checks the order of events when scenes are loaded, left and shut down, and what outlives the
 * change. Scenes are registered with a builder that creates one recorded object, and the Load
 * helper requests a scene and steps the single frame that a load takes. Builders, unload hooks and
 * sceneLoaded handlers write into the same journal as the component hooks, so one list shows how
 * they interleave. A separate test covers changes to an Event's subscribers while it is being
 * invoked.
 */
#include "SceneTestSupport.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Time.h"

using namespace engine;
using namespace scene_test;

namespace {

class Ticker : public Component {
public:
    int ticks = 0;
    // Never finishes by itself. It waits before it counts, so starting the task adds no tick and
    // each frame after that adds one.
    Task Tick() {
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

class SceneManagerTest : public SceneTest {
protected:
    void RegisterSceneWith(const std::string& name, const std::string& objectName) {
        // The builder runs later, when the scene is loaded, so it holds its own copy of
        // objectName. It also uses the fixture through this.
        SceneManager::RegisterScene(name, [this, objectName](Scene& scene) {
            GameObject::Create(objectName)->AddComponent<Recorder>(&journal)->recordFrames = false;
            // Written after the component was added, yet it appears before Awake in the journals,
            // because the new scene's objects wake after the builder has returned.
            journal.push_back("built " + scene.name());
        });
    }
    void Load(const std::string& name) {
        AsyncOperation operation = SceneManager::LoadSceneAsync(name);
        Step(1);
        // A failed ASSERT leaves this helper only; the calling test carries on.
        ASSERT_TRUE(operation.isDone());
    }
};

TEST_F(SceneManagerTest, ALoadTakesAFrameAndWakesTheSceneBeforeSceneLoaded) {
    RegisterSceneWith("Menu", "MenuRoot");
    EventSubscription token = SceneManager::sceneLoaded.Subscribe(
        [&](Scene& scene) { journal.push_back("sceneLoaded " + scene.name()); });
    // Only places the request: until the next frame the unnamed starting scene stays active and
    // nothing is built.
    AsyncOperation operation = SceneManager::LoadSceneAsync("Menu");
    EXPECT_FALSE(operation.isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "");
    EXPECT_TRUE(journal.empty());
    Step(1);
    EXPECT_TRUE(operation.isDone());
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // Start already runs in the loading frame, after the sceneLoaded handlers.
    EXPECT_EQ(journal, (Journal{"built Menu", "MenuRoot.Awake", "MenuRoot.OnEnable", "sceneLoaded Menu",
                                "MenuRoot.Start"}));
}

TEST_F(SceneManagerTest, LeavingASceneRunsUnloadHooksLatestFirstThenDestroysItsObjects) {
    RegisterSceneWith("A", "ObjectA");
    RegisterSceneWith("B", "ObjectB");
    Load("A");
    Ref<GameObject> objectA(GameObject::Find("ObjectA"));
    Scene& a = SceneManager::GetActiveScene();
    // Added first and therefore called last. It looks at objectA to show that the scene's objects
    // are still alive while the hooks run.
    Subscription first = a.AddUnloadHook([&](Scene& scene) {
        journal.push_back("context 1 ends in " + scene.name() +
                          (objectA ? ", objects alive" : ", objects gone"));
    });
    Subscription second = a.AddUnloadHook([&](Scene&) { journal.push_back("context 2 ends"); });
    journal.clear();
    Load("B");
    EXPECT_FALSE(objectA);
    // The old scene's objects are gone before the new scene's builder runs.
    EXPECT_EQ(journal, (Journal{"context 2 ends", "context 1 ends in A, objects alive", "ObjectA.OnDisable",
                                "ObjectA.OnDestroy", "built B", "ObjectB.Awake", "ObjectB.OnEnable",
                                "ObjectB.Start"}));
}

TEST_F(SceneManagerTest, AnUnloadHookRemovedByAnotherDuringUnloadIsNotCalled) {
    RegisterSceneWith("A", "ObjectA");
    Scene& start = SceneManager::GetActiveScene();
    Subscription first = start.AddUnloadHook([&](Scene&) { journal.push_back("first"); });
    Subscription added;
    // Added last, so it is called first and can remove the other hook before its turn comes.
    Subscription second = start.AddUnloadHook([&](Scene& scene) {
        first.Unsubscribe(); // e.g. its owner destroyed by this context's end
        // A hook added during the unload is still called in that same unload.
        added = scene.AddUnloadHook([&](Scene&) { journal.push_back("added while leaving"); });
        journal.push_back("second");
    });
    Load("A");
    EXPECT_EQ(journal, (Journal{"second", "added while leaving", "built A", "ObjectA.Awake",
                                "ObjectA.OnEnable", "ObjectA.Start"}));
}

TEST_F(SceneManagerTest, SurvivorsKeepTheirStateAndTasksAcrossLoads) {
    RegisterSceneWith("A", "ObjectA");
    RegisterSceneWith("B", "ObjectB");
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* keeperChild = GameObject::Create("KeeperChild", keeper->GetTransform());
    Ticker* ticker = keeper->AddComponent<Ticker>();
    // Started before the loads, so its tick count shows whether the task lives through them.
    TaskHandle task = ticker->StartTask(ticker->Tick());
    GameObject* loose = GameObject::Create("Loose");
    {
        ErrorLog errors;
        DontDestroyOnLoad(keeperChild); // only roots: refused, logged
        EXPECT_TRUE(errors.Contains("root"));
    }
    // Takes the whole tree along: the child that was refused by itself survives through its
    // parent.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> childRef(keeperChild);
    Ref<GameObject> looseRef(loose);

    Load("A");
    Load("B");
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(looseRef);
    EXPECT_TRUE(task.IsRunning());
    // Each Load steps one frame, so two loads give two ticks.
    EXPECT_EQ(ticker->ticks, 2);
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("ObjectA"), nullptr);
    EXPECT_NE(GameObject::Find("ObjectB"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneManagerTest, SceneLoadedFiresOncePerLoadAndStopsWithItsToken) {
    RegisterSceneWith("A", "ObjectA");
    int heard = 0;
    int heardByOwner = 0;
    GameObject* owner = GameObject::Create("Listener");
    DontDestroyOnLoad(owner);
    EventSubscription token = SceneManager::sceneLoaded.Subscribe([&](Scene&) { ++heard; });
    // Tied to owner and not just to its token, so destroying the owner has to end it.
    EventSubscription owned = SceneManager::sceneLoaded.Subscribe(owner, [&](Scene&) { ++heardByOwner; });
    Load("A");
    // Loading the scene that is already active counts as a full load and fires the event again.
    Load("A");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(heardByOwner, 2);
    token.Unsubscribe();
    // A second call on the same token does nothing.
    token.Unsubscribe();
    Object::DestroyImmediate(owner);
    Load("A");
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(heardByOwner, 2);
    EXPECT_FALSE(token.IsSubscribed());
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    GameObject::Create("Stays");
    ErrorLog errors;
    AsyncOperation operation = SceneManager::LoadSceneAsync("Nowhere");
    // Done at once although nothing was loaded, so isDone does not mean success.
    EXPECT_TRUE(operation.isDone());
    EXPECT_TRUE(errors.Contains("Nowhere"));
    // Gives a wrongly queued load the chance to take effect before the object is looked for.
    Step(1);
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
}

TEST_F(SceneManagerTest, ShutdownQuitsEveryActiveObjectThenLeavesTheScenes) {
    RegisterSceneWith("A", "ObjectA");
    Load("A");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>(&journal)->recordFrames = false;
    DontDestroyOnLoad(keeper);
    // Never woken, so it gets neither the quit hook nor the closing hooks and does not appear in
    // the list.
    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Recorder>(&journal);
    Subscription context =
        SceneManager::GetActiveScene().AddUnloadHook([&](Scene&) { journal.push_back("context ends"); });
    journal.clear();
    // The quit hook reaches all active objects before anything is torn down. Then the active scene
    // runs its unload hook and ends its objects, and the survivors go last.
    Engine::Shutdown();
    EXPECT_EQ(journal,
              (Journal{"ObjectA.OnApplicationQuit", "Keeper.OnApplicationQuit", "context ends",
                       "ObjectA.OnDisable", "ObjectA.OnDestroy", "Keeper.OnDisable", "Keeper.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST(EventTest, HandlersMayUnsubscribeAndSubscribeDuringAnInvoke) {
    Event<int> event;
    std::vector<std::string> heard;
    // Declared before the first handler, which captures these tokens by reference and changes them
    // while the event is being invoked.
    EventSubscription second;
    EventSubscription late;
    EventSubscription first = event.Subscribe([&](int value) {
        heard.push_back("first " + std::to_string(value));
        second.Unsubscribe();
        // Not called until the next Invoke, unlike an unload hook added during an unload.
        late = event.Subscribe([&](int v) { heard.push_back("late " + std::to_string(v)); });
    });
    second = event.Subscribe([&](int) { heard.push_back("second"); });
    // The exception is logged and must not keep the handlers behind it from running.
    EventSubscription throws = event.Subscribe([](int) { throw std::runtime_error("handler fault"); });
    EventSubscription last =
        event.Subscribe([&](int value) { heard.push_back("last " + std::to_string(value)); });
    ErrorLog errors;
    event.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "last 1"}));
    EXPECT_TRUE(errors.Contains("handler fault"));
    heard.clear();
    first = EventSubscription(); // assignment over a token unsubscribes
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"last 2", "late 2"}));
    // The throwing handler, last and late remain.
    EXPECT_EQ(event.subscriberCount(), 3u);
}

} // namespace

TEST_F(SceneManagerTest, TimeSinceLevelLoadStartsOverWithEachLoadedScene) {
    RegisterSceneWith("A", "ObjectA");
    RegisterSceneWith("B", "ObjectB");
    Load("A");
    // Lets enough time pass in A that a clock which was not reset would fail the comparison after
    // B has loaded.
    Step(10);
    const float inA = Time::timeSinceLevelLoad();
    EXPECT_GT(inA, 0.0f);
    Load("B");
    EXPECT_LT(Time::timeSinceLevelLoad(), inA);
    Step(3);
    // The tolerance of two frames leaves open whether the loading frame itself counts.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 3.0f * Time::deltaTime(), 2.0f * Time::deltaTime());
}
