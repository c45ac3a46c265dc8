/*
 * Follows a context from installation through Start, Tick and End, and checks the exact order of
 * the callbacks. Services write a line with their tag for each callback, and the tests compare the
 * list after each step. Installers only describe bindings; creation, injection and initialization
 * follow once all of them have run. Further tests cover services created late, objects reused
 * across contexts, parent and child contexts, callbacks that throw, and signals whose declarations
 * end with a context.
 */
#include "engine/di/Context.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/ITickable.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Container;
using engine::Context;
using engine::LogLevel;

namespace {

// The container constructs the services, so they find the list through this pointer, which the
// fixture sets and clears.
std::vector<std::string>* g_events = nullptr;

void Record(std::string event) {
    if (g_events) {
        g_events->push_back(std::move(event));
    }
}

// A service with every lifecycle callback, named by a template tag so several can be bound.
template <char Tag>
class Full : public engine::IInitializable,
             public engine::ITickable,
             public engine::IDisposable,
             public engine::ILateDisposable {
public:
    // Each tag makes a separate type, so Full with B and Full with A can be bound side by side and
    // told apart in the list.
    Full() { Record(std::string("new ") + Tag); }
    void Construct(Container&) { Record(std::string("construct ") + Tag); }
    void Initialize() override { Record(std::string("init ") + Tag); }
    void Tick() override { Record(std::string("tick ") + Tag); }
    void Dispose() override { Record(std::string("dispose ") + Tag); }
    void LateDispose() override { Record(std::string("late ") + Tag); }
};

// Only some callbacks, to check that each list holds exactly the implementers.
class TickOnly : public engine::ITickable {
public:
    void Tick() override { Record("tick T"); }
};
class DisposeOnly : public engine::IDisposable {
public:
    void Dispose() override { Record("dispose D"); }
};
class LateOnly : public engine::ILateDisposable {
public:
    void LateDispose() override { Record("late L"); }
};

class Plain {
public:
    Plain() { Record("new Plain"); }
    void Construct(Container& container) {
        ++constructs;
        // Assigned on each injection, even when the result is null, so a pointer from an earlier
        // context does not linger.
        optional = container.TryResolve<TickOnly>();
    }
    int constructs = 0;
    TickOnly* optional = nullptr;
};

class ContextTest : public ::testing::Test {
protected:
    ContextTest() { g_events = &events; }
    ~ContextTest() override { g_events = nullptr; }

    // Returns the recorded events and leaves the list empty, so each step is compared on its own.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    engine::testing::LogCapture log;
    std::vector<std::string> events;
};

TEST_F(ContextTest, LifecycleRunsInBindingOrder) {
    Full<'C'> instance;
    // Discards "new C": the instance is built by the test, not by the context.
    Take();
    auto context = std::make_unique<Context>("Scene");
    context->AddInstaller([&](Container& c) {
        Record("install 1");
        c.Bind<Full<'B'>>().AsSingle().NonLazy();
        c.Bind<TickOnly>().AsSingle().NonLazy();
        // C is bound between B and A. Its Construct still comes after both have been created, but
        // Initialize, Tick and Dispose follow binding order, which gives B, C, A.
        c.Bind<Full<'C'>>().FromInstance(&instance);
    });
    context->AddInstaller([&](Container& c) {
        Record("install 2");
        c.Bind<Full<'A'>>().AsSingle().NonLazy();
        c.Bind<DisposeOnly>().AsSingle().NonLazy();
        c.Bind<LateOnly>().AsSingle().NonLazy();
    });

    context->Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "install 1", "install 2",                       // installers in order
                          "new B", "construct B", "new A", "construct A", // non-lazy, binding order
                          "construct C",                                  // instances injected
                          "init B", "init C", "init A",                   // Initialize, binding order
                      }));

    context->Tick();
    context->Tick();
    // Two rounds, each in binding order. DisposeOnly and LateOnly have no Tick and so do not
    // appear.
    EXPECT_EQ(Take(), (std::vector<std::string>{"tick B", "tick T", "tick C", "tick A", "tick B", "tick T",
                                                "tick C", "tick A"}));

    context->End();
    // Every Dispose runs before the first LateDispose, so a late callback can count on the others
    // having been disposed. The borrowed C receives both callbacks as well.
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose B", "dispose C", "dispose A", "dispose D", "late B",
                                                "late C", "late A", "late L"}));

    // A second End, a Tick after End and the destruction of an ended context must all do nothing.
    context->End();
    context->Tick();
    context.reset();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ContextTest, LazyBindingJoinsTheLifecycleWhenFirstRequested) {
    Context context;
    context.AddInstaller([](Container& c) {
        c.Bind<Full<'A'>>().NonLazy();
        c.Bind<Full<'L'>>();
    });
    context.Start();
    EXPECT_EQ(Take(), (std::vector<std::string>{"new A", "construct A", "init A"}));

    context.Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"tick A"}));

    ASSERT_NE(context.container().Resolve<Full<'L'>>(), nullptr);
    // The context has already started, so a service created now is initialized within the Resolve
    // call instead of waiting for a start that has passed.
    EXPECT_EQ(Take(), (std::vector<std::string>{"new L", "construct L", "init L"}));

    context.Tick();
    context.End();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"tick A", "tick L", "dispose A", "dispose L", "late A", "late L"}));
}

TEST_F(ContextTest, FromInstanceAndQueuedObjectsAreInjectedOnce) {
    Plain bound;
    Plain queued;
    Take();
    Context context;
    context.AddInstaller([&](Container& c) {
        c.Bind<Plain>().FromInstance(&bound);
        // Queues an object for injection without binding it, so it receives its dependencies but
        // cannot be resolved as a service.
        c.QueueForInject(&queued);
        // Asked for during installation: handed out, but injected only once the bindings are all in.
        EXPECT_EQ(c.Resolve<Plain>(), &bound);
        EXPECT_EQ(bound.constructs, 0);
        c.Bind<TickOnly>();
    });
    context.Start();
    EXPECT_EQ(bound.constructs, 1);
    EXPECT_EQ(queued.constructs, 1);
    // TickOnly was bound after the instance and after the early Resolve. Finding it here shows
    // that injection waited for the full set of bindings; injecting early would have left null.
    EXPECT_NE(bound.optional, nullptr);
    context.container().Resolve<Plain>();
    EXPECT_EQ(bound.constructs, 1);

    // The same object bound in a later context is injected again, for that context; an optional
    // service the new context lacks reads as null instead of the old context's.
    context.End();
    Context next;
    // No TickOnly is bound here, so this context's injection sets the optional pointer back to
    // null.
    next.AddInstaller([&](Container& c) { c.Bind<Plain>().FromInstance(&bound); });
    next.Start();
    EXPECT_EQ(bound.constructs, 2);
    EXPECT_EQ(bound.optional, nullptr);
}

TEST_F(ContextTest, ChildResolvesThroughParentAndEndsFirst) {
    Context parent("Project");
    parent.AddInstaller([](Container& c) { c.Bind<Full<'P'>>().NonLazy(); });
    parent.Start();
    // Declared after the parent, so it is also destroyed first and never outlives the context it
    // resolves through.
    Context child("Scene", &parent);
    child.AddInstaller([](Container& c) { c.Bind<Full<'S'>>().NonLazy(); });
    child.Start();
    EXPECT_NE(child.container().Resolve<Full<'P'>>(), nullptr);
    EXPECT_EQ(parent.container().TryResolve<Full<'S'>>(), nullptr);
    Take();

    // Ending the parent ends the child first, because the child's services may still use the
    // parent's while they are disposed.
    parent.End();
    EXPECT_TRUE(child.ended());
    EXPECT_EQ(Take(), (std::vector<std::string>{"dispose S", "late S", "dispose P", "late P"}));
}

// Throws from both callbacks, with different exception types, so the log shows that each is caught
// at its own call.
class Faulty : public engine::IInitializable, public engine::IDisposable {
public:
    void Initialize() override { throw std::runtime_error("init failed"); }
    void Dispose() override { throw std::logic_error("dispose failed"); }
};

TEST_F(ContextTest, ThrowingCallbacksAreLoggedAndTheOthersStillRun) {
    Context context;
    context.AddInstaller([](Container& c) {
        // Bound ahead of A, so A's events prove that the loops went on after a failure.
        c.Bind<Faulty>().NonLazy();
        c.Bind<Full<'A'>>().NonLazy();
    });
    // Runs after the first installer, whose bindings stay in force although this one throws.
    context.AddInstaller([](Container&) { throw std::runtime_error("installer failed"); });
    context.Start();
    context.End();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "installer failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Initialize of Faulty threw: init failed"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Dispose of Faulty threw: dispose failed"));
    EXPECT_EQ(Take(), (std::vector<std::string>{"new A", "construct A", "init A", "dispose A", "late A"}));
}

struct SaveSignal {
    int id = 0;
};

TEST_F(ContextTest, SignalsShareOneBusAndDeclarationsEndWithTheContext) {
    Context project("Project");
    project.AddInstaller([](Container& c) { c.BindSignalBus(); });
    project.Start();
    auto* bus = project.container().Resolve<engine::SignalBus>();
    ASSERT_NE(bus, nullptr);

    int saves = 0;
    // The token stays in scope to the end of the test, so a signal that no longer arrives cannot
    // be put down to a lost subscription.
    auto token = bus->Subscribe<SaveSignal>([&] { ++saves; });
    {
        Context scene("Scene", &project);
        scene.AddInstaller([](Container& c) {
            // The parent already has a bus, so this yields the same one, as the comparison below
            // checks. Subscribers of the project therefore hear signals fired in the scene.
            c.BindSignalBus();
            c.DeclareSignal<SaveSignal>();
        });
        scene.Start();
        EXPECT_EQ(scene.container().Resolve<engine::SignalBus>(), bus);
        bus->Fire(SaveSignal{});
        EXPECT_EQ(saves, 1);
    }
    // The scene and its declaration are gone while the bus and the handler live on. The signal is
    // reported as undeclared and not delivered, so the count stays at 1.
    bus->Fire(SaveSignal{});
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "undeclared signal SaveSignal"));

    Context orphan;
    // Neither this context nor a parent binds a bus, so the declaration has nowhere to go and is
    // logged as an error.
    orphan.AddInstaller([](Container& c) { c.DeclareSignal<SaveSignal>(); });
    orphan.Start();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No signal bus to declare SaveSignal"));
}

} // namespace
