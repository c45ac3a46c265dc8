/*
 * Checks when dependency-injection contexts start and end as scenes load, objects are destroyed
 * and the engine quits. The bound classes append text to one shared event list through Record, and
 * the tests compare that list, order included, with an exact expectation. The fixture registers
 * scenes A and B, built from one function template, and a project context that binds Catalogue. A
 * test loads a scene by running frames until the load is done, then drains the list with Take, so
 * the next comparison holds just what happened since.
 */
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ITickable.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Container;
using engine::GameObject;
using engine::LogLevel;
using engine::ProjectContext;
using engine::SceneContext;
using engine::SceneManager;

namespace {

// Points at the running fixture's list. Objects built by containers have no reference to the
// fixture, so they report through this pointer; while it is null, Record drops the event.
std::vector<std::string>* g_events = nullptr;

void Record(std::string event) {
    if (g_events) {
        g_events->push_back(std::move(event));
    }
}

// Run-wide: lives in the project context.
class Catalogue : public engine::IDisposable, public engine::ILateDisposable {
public:
    void Dispose() override { Record("dispose Catalogue"); }
    void LateDispose() override { Record("late Catalogue"); }
};

struct OpenedSignal {
    std::string scene;
};

// Per scene: checks that the scene's objects still exist when the context ends.
template <char Tag>
class Screen : public engine::IInitializable,
               public engine::ITickable,
               public engine::IDisposable,
               public engine::ILateDisposable {
public:
    // The marker is found by name, so it must exist before the context builds this object;
    // BuildScene creates it first. The Ref is tested again in Dispose and LateDispose, which is
    // how an event can tell whether the marker was still there.
    void Construct(Container& container) {
        catalogue = container.Resolve<Catalogue>();
        bus = container.Resolve<engine::SignalBus>();
        marker = engine::Ref<GameObject>(GameObject::Find("Marker"));
    }
    // Fires while the scene is starting, so a listener has to subscribe before the load to hear
    // it.
    void Initialize() override {
        Record(std::string("init ") + Tag);
        bus->Fire(OpenedSignal{std::string(1, Tag)});
    }
    void Tick() override { ++ticks; }
    void Dispose() override {
        Record(std::string("dispose ") + Tag + (marker ? " marker alive" : " marker gone"));
    }
    void LateDispose() override {
        Record(std::string("late ") + Tag + (marker ? " marker alive" : " marker gone"));
    }

    Catalogue* catalogue = nullptr;
    engine::SignalBus* bus = nullptr;
    engine::Ref<GameObject> marker;
    int ticks = 0;
};

class Marker : public engine::Component {
protected:
    void OnDestroy() override { Record("marker destroyed"); }
};

// As a template, each scene gets a plain function of its own that RegisterScene can take without
// passing the tag along.
template <char Tag>
void BuildScene(engine::Scene&) {
    // The marker is the first root, so it is destroyed before the context's own object: only the
    // unload hook can end the context while the marker still exists.
    GameObject::Create("Marker")->AddComponent<Marker>();
    auto* context = GameObject::Create("SceneContext")->AddComponent<SceneContext>();
    // The installer has to be added before the context starts, since a started context refuses it
    // with a warning.
    context->AddInstaller([](Container& c) {
        c.BindSignalBus();
        c.DeclareSignal<OpenedSignal>();
        // Nothing in the scene asks the container for a Screen, so NonLazy is what gets it built
        // and its "init" event recorded.
        c.Bind<Screen<Tag>>().NonLazy();
    });
}

class SceneContextTest : public ::testing::Test {
protected:
    SceneContextTest() {
        g_events = &events;
        ProjectContext::SetSetup([](engine::Context& project) {
            project.AddInstaller([](Container& c) { c.Bind<Catalogue>().NonLazy(); });
        });
        SceneManager::RegisterScene("A", &BuildScene<'A'>);
        SceneManager::RegisterScene("B", &BuildScene<'B'>);
    }
    // Members are destroyed in reverse order: events goes first and harness last. Clearing the
    // pointer here keeps anything recorded while the harness shuts down from being written to a
    // destroyed vector.
    ~SceneContextTest() override { g_events = nullptr; }

    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Loading is asynchronous and needs frames to finish. A failed ASSERT returns from this
    // helper, not from the test that called it.
    void Load(std::string_view scene) {
        auto operation = SceneManager::LoadSceneAsync(scene);
        ASSERT_TRUE(harness.RunUntil([&] { return operation.isDone(); }, 10));
    }

    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    std::vector<std::string> events;
};

TEST_F(SceneContextTest, SceneContextLivesWithItsScene) {
    auto& project = ProjectContext::Get();
    auto* bus = project.container().Resolve<engine::SignalBus>();
    ASSERT_NE(bus, nullptr);
    std::vector<std::string> opened;
    // Subscribes on the project's bus before any scene has declared OpenedSignal; the installer in
    // BuildScene declares it during the load, in time for Screen's first Fire.
    auto token = bus->Subscribe<OpenedSignal>([&](const OpenedSignal& s) { opened.push_back(s.scene); });

    Load("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"init A"}));
    auto* sceneA = SceneContext::Find(&SceneManager::GetActiveScene());
    ASSERT_NE(sceneA, nullptr);
    auto* screen = sceneA->container()->Resolve<Screen<'A'>>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->catalogue, project.container().Resolve<Catalogue>());
    // BindSignalBus in the scene's installer must yield the bus the project already has, not a
    // second one, or the subscription above would hear nothing.
    EXPECT_EQ(screen->bus, bus);

    // Compared as a difference, because the frames run by Load may already have ticked the screen.
    const int before = screen->ticks;
    harness.RunFrames(3);
    EXPECT_EQ(screen->ticks, before + 3);

    // Leaving A ends its context while its objects still exist, then they go; B starts after.
    Load("B");
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose A marker alive", "late A marker alive",
                                                "marker destroyed", "init B"}));
    // One subscription heard both scenes, so the bus outlived the context of scene A. The empty
    // log below also shows that neither Fire met an undeclared signal, which would have logged an
    // error.
    EXPECT_EQ(opened, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(ProjectContext::Exists());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SceneContextTest, QuitEndsSceneContextThenProjectContext) {
    Load("A");
    Take();
    harness.Quit();
    // The project context ends last: Catalogue is disposed after the scene's marker has been
    // destroyed, so scene objects can still use project services while they are being disposed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose A marker alive", "late A marker alive",
                                                "marker destroyed", "dispose Catalogue", "late Catalogue"}));
    EXPECT_FALSE(ProjectContext::Exists());
}

class Startup : public engine::IInitializable, public engine::IDisposable {
public:
    // TryResolve leaves screen null when no enclosing context binds Screen<'A'>, and Initialize
    // turns that into one of two texts. The event therefore shows which parent the context was
    // given.
    void Construct(Container& container) { screen = container.TryResolve<Screen<'A'>>(); }
    void Initialize() override { Record(screen ? "startup sees scene" : "startup alone"); }
    void Dispose() override { Record("dispose startup"); }
    Screen<'A'>* screen = nullptr;
};

class Runner : public engine::Component {};

TEST_F(SceneContextTest, GameObjectContextFromTemplateIsAChildOfTheSceneContext) {
    engine::Templates::Register("MainInit", [](engine::Transform* parent) {
        GameObject* root = GameObject::Create("MainInit", parent);
        auto* context = root->AddComponent<engine::GameObjectContext>();
        context->AddInstaller([](Container& c) {
            c.Bind<Startup>().NonLazy();
            c.Bind<Runner>().NonLazy();
        });
        return root;
    });
    Load("A");
    GameObject* root = engine::Instantiate("MainInit");
    ASSERT_NE(root, nullptr);
    auto* context = root->GetComponent<engine::GameObjectContext>();
    ASSERT_NE(context, nullptr);
    auto* runner = context->container()->Resolve<Runner>();
    ASSERT_NE(runner, nullptr);
    // Runner is a component, so the container has to give it a game object, and that object must
    // sit directly under the context's root.
    EXPECT_EQ(runner->GetTransform()->parent(), root->GetTransform());
    Take();

    Load("B");
    // The child context ends before its parent: Startup is disposed first, while the Screen it
    // points to has not yet been disposed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose startup", "dispose A marker alive",
                                                "late A marker alive", "marker destroyed", "init B"}));
}

TEST_F(SceneContextTest, GameObjectContextWithoutSceneContextUsesTheProject) {
    GameObject* object = GameObject::Create("Loose");
    // Kept inactive until the installer is in place. Activating it starts the context within the
    // call: "startup alone" is recorded without a frame being run.
    object->SetActive(false);
    auto* context = object->AddComponent<engine::GameObjectContext>();
    context->AddInstaller([](Container& c) { c.Bind<Startup>().NonLazy(); });
    object->SetActive(true);
    EXPECT_EQ(context->context()->parent(), &ProjectContext::Get());
    EXPECT_EQ(Take(), (std::vector<std::string>{"startup alone"}));

    // Destroying the object ends its context; an installer added late is refused.
    context->AddInstaller([](Container&) {});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "added after the context started"));
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose startup"}));
}

class Persistent : public engine::Component {};

TEST_F(SceneContextTest, ProjectObjectsSurviveSceneLoads) {
    // Set before this test's first Get, so the project context created there binds Persistent in
    // place of Catalogue.
    ProjectContext::SetSetup([](engine::Context& project) {
        project.AddInstaller([](Container& c) { c.Bind<Persistent>().NonLazy(); });
    });
    auto& project = ProjectContext::Get();
    EXPECT_EQ(&ProjectContext::Get(), &project);
    // A Ref turns false once its object is destroyed, so it can still be tested after the two
    // loads, where a raw pointer might dangle.
    engine::Ref<Persistent> persistent(project.container().Resolve<Persistent>());
    ASSERT_TRUE(persistent);
    EXPECT_EQ(persistent->GetTransform()->parent()->GetGameObject()->name(), "ProjectContext");

    Load("A");
    Load("B");
    EXPECT_TRUE(persistent);
    EXPECT_EQ(SceneContext::Find(&SceneManager::GetActiveScene())->context()->parent(), &project);
}

TEST_F(SceneContextTest, SecondContextInOneSceneIsReported) {
    Load("A");
    // Scene A already got a SceneContext from BuildScene, so this one is the second in the active
    // scene.
    SceneContext::Create([](SceneContext&) {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already has a context"));
}

} // namespace
