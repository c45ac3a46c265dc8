/*
 * Runs component bindings inside a simulated engine and checks how the container's work
 * interleaves with the engine's own callbacks. Host writes each callback to a shared event list,
 * which the tests take and compare in order. Frames are advanced by hand through the harness, so
 * destruction, which waits for the end of a frame, happens at a known point. The signal test
 * checks that subscriptions end together with the objects behind them.
 */
#include "engine/di/Context.h"
#include "engine/di/IDisposable.h"
#include "engine/di/ITickable.h"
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
using engine::Context;
using engine::GameObject;
using engine::LogLevel;
using engine::Object;

namespace {

// Points at the running fixture's list. Components cannot be handed the list directly because the
// container creates them, so they reach it through this pointer; while it is null, events are
// dropped.
std::vector<std::string>* g_events = nullptr;

void Record(std::string event) {
    if (g_events) {
        g_events->push_back(std::move(event));
    }
}

// Empty on purpose of its use: Host only asks whether the container could supply one.
class Service {};

class Host : public engine::Component, public engine::ITickable, public engine::IDisposable {
public:
    void Construct(Container& container) {
        // TryResolve leaves null when no Service is bound, which lets the same Host serve tests
        // with and without one.
        service = container.TryResolve<Service>();
        Record("construct");
    }
    void Tick() override { Record("tick"); }
    void Dispose() override { Record("dispose"); }
    Service* service = nullptr;

protected:
    // The text tells whether injection came first: service is still null if Awake runs before
    // Construct.
    void Awake() override { Record(service ? "awake with service" : "awake without service"); }
    void OnEnable() override { Record("enable"); }
    void Update() override { Record("update"); }
};

class ComponentBindingTest : public ::testing::Test {
protected:
    ComponentBindingTest() { g_events = &events; }
    // Members are destroyed after this body, the event list first and the harness last. Clearing
    // the pointer here keeps callbacks during the harness's teardown from writing to a list that
    // is gone.
    ~ComponentBindingTest() override { g_events = nullptr; }

    // Empties the list as it returns it, so each comparison covers just the events since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    engine::testing::EngineHarness harness;
    engine::testing::LogCapture log;
    std::vector<std::string> events;
};

TEST_F(ComponentBindingTest, NewComponentOnNewObjectIsInjectedBeforeAwake) {
    Context context;
    context.AddInstaller([](Container& c) {
        c.Bind<Service>();
        // NonLazy makes Start create the component; otherwise it would wait for the first Resolve,
        // and the list checked below would be empty.
        c.Bind<Host>().FromNewComponentOnNewGameObject().NonLazy();
    });
    context.Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{"construct", "awake with service", "enable"}));

    auto* host = context.container().Resolve<Host>();
    ASSERT_NE(host, nullptr);
    GameObject* object = host->GetGameObject();
    EXPECT_EQ(object->name(), "Host");
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Host"), object);

    // Tick comes with the Update phase, after the components' Update.
    harness.RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"update", "tick"}));

    // Once its object is destroyed the component is gone for the container too.
    Object::Destroy(object);
    harness.RunFrames(1);
    // Drops the events of the frame in which the object was destroyed, so that the last check
    // starts from an empty list.
    Take();
    EXPECT_EQ(context.container().TryResolve<Host>(), nullptr);
    harness.RunFrames(1);
    context.End();
    // Neither the extra frame nor End may reach the destroyed Host: no update, no tick and no
    // dispose.
    EXPECT_TRUE(Take().empty());
}

TEST_F(ComponentBindingTest, ObjectsArePlacedWhereTheContainerSays) {
    GameObject* anchor = GameObject::Create("Anchor");
    Context context;
    context.container().SetDefaultParent(anchor->GetTransform());
    context.AddInstaller([](Container& c) { c.Bind<Host>().FromNewComponentOnNewGameObject("Named"); });
    context.Start();
    auto* host = context.container().Resolve<Host>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetGameObject()->name(), "Named");
    EXPECT_EQ(host->GetTransform()->parent(), anchor->GetTransform());

    Context rooted;
    // The transform only selects a scene here: the new object lands in the anchor's scene as a
    // root, not as its child.
    rooted.container().SetDefaultScene(anchor->GetTransform());
    rooted.AddInstaller([](Container& c) { c.Bind<Host>(); });
    rooted.Start();
    auto* rootHost = rooted.container().Resolve<Host>();
    ASSERT_NE(rootHost, nullptr);
    EXPECT_EQ(rootHost->GetTransform()->parent(), nullptr);
    EXPECT_EQ(rootHost->GetGameObject()->scene(), anchor->scene());
}

// A template whose T sits on a child, next to the root.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("Panel", parent);
    GameObject* child = GameObject::Create("Body", root->GetTransform());
    child->AddComponent<Host>();
    return root;
}

TEST_F(ComponentBindingTest, FromTemplate) {
    engine::Templates::Register("Panel", &BuildPanel);
    engine::Templates::Register(
        "Empty", [](engine::Transform* parent) { return GameObject::Create("Empty", parent); });

    Context context;
    context.AddInstaller([](Container& c) {
        c.Bind<Service>();
        c.Bind<Host>().FromTemplate("Panel").NonLazy();
    });
    context.Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{"construct", "awake with service", "enable"}));
    auto* host = context.container().Resolve<Host>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetGameObject()->name(), "Body");
    // The Host sits on Body, whose parent is Panel, and Panel has no parent.
    EXPECT_EQ(host->GetTransform()->parent()->parent(), nullptr);
    EXPECT_TRUE(host->GetGameObject()->activeInHierarchy());

    Context failing;
    failing.AddInstaller([](Container& c) {
        c.Bind<Host>().FromTemplate("Missing").NonLazy();
        c.Bind<Service>();
    });
    // Start survives the missing template: the failure is logged as an error.
    failing.Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No template named Missing for Host"));

    Container container;
    container.Bind<Host>().FromTemplate("Empty");
    EXPECT_EQ(container.Resolve<Host>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Empty has no Host"));
    // Nothing of the failed build is left behind: only the successful panel is a root.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().rootCount(), 1);
}

struct PingSignal {};

// The handler captures this, so it must not outlive the component. Holding the token as a member
// ties the two lifetimes together.
class Listener : public engine::Component {
public:
    void Listen(engine::SignalBus& bus) {
        token = bus.Subscribe<PingSignal>([this] { ++pings; });
    }
    engine::SignalSubscription token;
    int pings = 0;
};

TEST_F(ComponentBindingTest, DestroyedSubscriberIsNeverCalled) {
    engine::SignalBus bus;
    bus.DeclareSignal<PingSignal>();

    // Tied to the owner: the handler goes with the object even though the token lives on.
    GameObject* owner = GameObject::Create("Owner");
    int ownerCalls = 0;
    // The token is kept in a local that outlives the owner, so a subscription that ends here can
    // only have been ended by the owner's destruction.
    auto kept = bus.Subscribe<PingSignal>(owner, [&] { ++ownerCalls; });

    // A token kept as a member goes with the component's memory.
    auto* listener = GameObject::Create("Listener")->AddComponent<Listener>();
    listener->Listen(bus);

    bus.Fire<PingSignal>();
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(listener->pings, 1);

    Object::Destroy(owner);
    Object::Destroy(listener->GetGameObject());
    // Until the end of the frame both are still alive and still hear the signal.
    bus.Fire<PingSignal>();
    EXPECT_EQ(ownerCalls, 2);
    harness.RunFrames(1);

    bus.Fire<PingSignal>();
    EXPECT_EQ(ownerCalls, 2);
    EXPECT_EQ(bus.SubscriberCount<PingSignal>(), 0u);
    EXPECT_FALSE(kept.IsSubscribed());
}

} // namespace
