/*
 * Tests the container on plain objects: when they are created, who injects them, who owns them and
 * what is logged when creation fails. Constructors and destructors write to a shared event list,
 * so creation and destruction order can be compared directly. Failed requests return null and log
 * an error or exception, and the log capture lets a test check both halves. Parent and child
 * containers, several contracts for one object and dependency cycles are covered as well.
 */
#include "engine/di/Container.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using engine::Container;
using engine::LogLevel;

namespace {

// Set by the fixture for the length of a test; when it is null, Record does nothing.
std::vector<std::string>* g_events = nullptr;

void Record(std::string event) {
    if (g_events) {
        g_events->push_back(std::move(event));
    }
}

class IStore {
public:
    virtual ~IStore() = default;
    virtual int Value() const = 0;
};

class INamed {
public:
    virtual ~INamed() = default;
    virtual std::string Name() const = 0;
};

// INamed sits at a non-zero offset, so resolving it checks the pointer adjustment.
class Store : public IStore, public INamed {
public:
    Store() { Record("Store()"); }
    ~Store() override { Record("~Store"); }
    int Value() const override { return 42; }
    std::string Name() const override { return "store"; }
};

class Clock {
public:
    Clock() { Record("Clock()"); }
    ~Clock() { Record("~Clock"); }
};

// Depends on one required and one optional service, and counts its injections so that a repeated
// one is noticed.
class Consumer {
public:
    Consumer() { Record("Consumer()"); }
    ~Consumer() { Record("~Consumer"); }
    void Construct(Container& container) {
        ++constructs;
        // Resolve logs an error when nothing is bound, while TryResolve returns null silently;
        // that is why a missing Clock leaves the log empty.
        store = container.Resolve<IStore>();
        clock = container.TryResolve<Clock>();
    }
    int constructs = 0;
    IStore* store = nullptr;
    Clock* clock = nullptr;
};

class ContainerTest : public ::testing::Test {
protected:
    ContainerTest() { g_events = &events; }
    // The body runs before the event list is destroyed, so no later destructor can write to it.
    ~ContainerTest() override { g_events = nullptr; }

    engine::testing::LogCapture log;
    std::vector<std::string> events;
};

TEST_F(ContainerTest, LazySingleIsMadeOnFirstRequestAndInjectedOnce) {
    Container container;
    // One object answers to Store, IStore and INamed, and nothing is created yet.
    container.Bind<Store>().As<IStore, INamed>().AsSingle();
    container.Bind<Consumer>().AsSingle();
    EXPECT_TRUE(events.empty());

    auto* consumer = container.Resolve<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_EQ(container.Resolve<Consumer>(), consumer);
    EXPECT_EQ(consumer->constructs, 1);
    // Store comes second because it is requested from Consumer's Construct, which runs after
    // Consumer's constructor has finished.
    EXPECT_EQ(events, (std::vector<std::string>{"Consumer()", "Store()"}));

    // Every contract reaches the same object, correctly adjusted.
    ASSERT_NE(consumer->store, nullptr);
    EXPECT_EQ(consumer->store->Value(), 42);
    EXPECT_EQ(container.Resolve<INamed>()->Name(), "store");
    // Casting back to Store compares whole objects; the INamed pointer itself holds a different
    // address.
    EXPECT_EQ(dynamic_cast<Store*>(container.Resolve<INamed>()), container.Resolve<Store>());
    EXPECT_EQ(consumer->clock, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ContainerTest, MissingBindings) {
    Container container;
    EXPECT_EQ(container.TryResolve<Clock>(), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(container.HasBinding<Clock>());

    EXPECT_EQ(container.Resolve<Clock>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to resolve Clock"));

    // A bound interface nobody can create: an error, not a crash.
    container.Bind<IStore>();
    // IStore is abstract and the binding names no source, so there is nothing to construct.
    EXPECT_EQ(container.Resolve<IStore>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No way to create IStore"));
}

TEST_F(ContainerTest, ParentResolution) {
    Container parent;
    parent.Bind<Store>().As<IStore>();
    parent.Bind<Consumer>();
    Container child(&parent);
    child.Bind<Clock>();

    EXPECT_TRUE(child.HasBinding<Store>());
    EXPECT_FALSE(parent.HasBinding<Clock>());
    // The child forwards the request, so both get the one object held by the parent.
    EXPECT_EQ(child.Resolve<IStore>(), parent.Resolve<IStore>());

    // The parent's binding is made and injected by the parent: a child-only service stays unseen.
    auto* consumer = child.Resolve<Consumer>();
    ASSERT_NE(consumer, nullptr);
    EXPECT_NE(consumer->store, nullptr);
    EXPECT_EQ(consumer->clock, nullptr);

    // A child's own binding shadows the parent's.
    Container shadowing(&parent);
    // Shadowing replaces rather than adds: the child's own Store answers, and having two
    // candidates along the chain is not reported as ambiguous.
    shadowing.Bind<Store>().As<IStore>();
    EXPECT_NE(shadowing.Resolve<IStore>(), parent.Resolve<IStore>());
}

TEST_F(ContainerTest, FromInstanceIsBorrowedAndSharedPtrIsShared) {
    Store borrowed;
    auto shared = std::make_shared<Clock>();
    // Forgets the construction of the two objects above, so that the list shows just what the
    // container does.
    events.clear();
    {
        Container container;
        container.Bind<Store>().As<IStore>().FromInstance(&borrowed);
        container.Bind<Clock>().FromInstance(shared);
        EXPECT_EQ(container.Resolve<IStore>(), &borrowed);
        EXPECT_EQ(container.Resolve<Clock>(), shared.get());
        // One reference is the local variable's and one the container's. The count falls back to 1
        // when the container goes, and the borrowed Store is not destroyed with it.
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(shared.use_count(), 1);

    Container container;
    // The cast passes null as a plain Store pointer, since a bare nullptr would convert to a
    // shared_ptr too. The binding is refused, so the later TryResolve finds nothing.
    container.Bind<Store>().FromInstance(static_cast<Store*>(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null instance"));
    EXPECT_EQ(container.TryResolve<Store>(), nullptr);
}

TEST_F(ContainerTest, FactoriesAndOwnership) {
    {
        Container container;
        container.Bind<Clock>().FromFactory([] { return std::make_unique<Clock>(); });
        // Factories may take the container or nothing, and may return either kind of smart
        // pointer, also to a class derived from the bound type.
        container.Bind<IStore>().FromFactory([](Container&) { return std::make_shared<Store>(); });
        // A factory that returns an empty pointer counts as a failed creation, not as a valid null
        // service.
        container.Bind<Consumer>().FromFactory([] { return std::unique_ptr<Consumer>(); });

        EXPECT_NE(container.Resolve<Clock>(), nullptr);
        ASSERT_NE(container.Resolve<IStore>(), nullptr);
        EXPECT_EQ(container.Resolve<IStore>()->Value(), 42);
        EXPECT_EQ(container.Resolve<Consumer>(), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not create Consumer"));
        // Leaves just the destructors for the comparison below. Clock was bound before the store,
        // so the store goes first.
        events.clear();
    }
    // Owned plain objects go in reverse binding order.
    EXPECT_EQ(events, (std::vector<std::string>{"~Store", "~Clock"}));
}

TEST_F(ContainerTest, AmbiguousContract) {
    Container container;
    container.Bind<Store>().As<IStore>();
    container.Bind<IStore>().FromFactory([] { return std::make_unique<Store>(); });

    EXPECT_EQ(container.Resolve<IStore>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Several bindings answer to IStore"));
    auto all = container.ResolveAll<IStore>();
    ASSERT_EQ(all.size(), 2u);
    // ResolveAll returns the objects in binding order, and the first is the same Store that its
    // own type resolves to.
    EXPECT_EQ(all[0], container.Resolve<Store>());
    EXPECT_NE(all[1], all[0]);
}

// Left and Right each request the other in Construct, which forms a cycle during injection but not
// during construction.
struct Left;
struct Right {
    void Construct(Container& container) { left = container.Resolve<Left>(); }
    Left* left = nullptr;
};
struct Left {
    void Construct(Container& container) { right = container.Resolve<Right>(); }
    Right* right = nullptr;
};

TEST_F(ContainerTest, InjectionCyclesResolveAndFactoryCyclesAreReported) {
    Container container;
    container.Bind<Left>();
    container.Bind<Right>();
    // Left exists before its Construct runs. It requests Right, Right requests Left and receives
    // the object already made, so the cycle closes without a second Left.
    auto* left = container.Resolve<Left>();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(left->right, nullptr);
    EXPECT_EQ(left->right->left, left);

    Container looping;
    // A factory has no object to hand out until it returns, so a request for its own type from
    // inside can never be met. It must be detected, or the calls would recurse without end.
    looping.Bind<Clock>().FromFactory([](Container& c) { return c.Resolve<Clock>(); });
    EXPECT_EQ(looping.Resolve<Clock>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Circular dependency while creating Clock"));
}

struct Throwing {
    Throwing() { throw std::runtime_error("no"); }
};

TEST_F(ContainerTest, ThrowingConstructorIsAFailedCreation) {
    Container container;
    container.Bind<Throwing>();
    // The exception stops at the container: the caller gets null, and the message goes to the log.
    EXPECT_EQ(container.Resolve<Throwing>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Creation of Throwing threw: no"));
}

} // namespace
