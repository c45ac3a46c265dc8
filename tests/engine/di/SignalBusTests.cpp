/*
 * Pins down how SignalBus delivers typed signals: in subscription order, to declared signals, and
 * predictably when handlers fire, subscribe, unsubscribe, throw or destroy the bus in the middle
 * of a delivery. Subscribing returns a token that owns the subscription, so tests keep tokens in
 * locals or optionals and end a subscription by letting them go. Handlers append to the fixture's
 * call list or bump a counter, which is then compared with the exact expected order or number.
 */
#include "engine/di/SignalBus.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using engine::LogLevel;
using engine::SignalBus;
using engine::SignalSubscription;

namespace {

struct TapSignal {
    int index = 0;
};
struct FillSignal {
    int index = 0;
};
struct ClosedSignal {};

class SignalBusTest : public ::testing::Test {
protected:
    // ClosedSignal is left undeclared here, so tests can use it to see what an undeclared signal
    // does.
    SignalBusTest() {
        bus.DeclareSignal<TapSignal>();
        bus.DeclareSignal<FillSignal>();
    }

    engine::testing::LogCapture log;
    SignalBus bus;
    std::vector<std::string> calls;
};

TEST_F(SignalBusTest, UndeclaredSignalIsLoggedAndNotDelivered) {
    int called = 0;
    auto token = bus.Subscribe<ClosedSignal>([&] { ++called; });

    bus.Fire<ClosedSignal>();
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "undeclared signal ClosedSignal"));

    // TryFire reports the undeclared signal through its result alone: the error count stays at the
    // one logged by Fire above.
    EXPECT_FALSE(bus.TryFire(ClosedSignal{}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // Once declared, the subscription made before is served.
    bus.DeclareSignal<ClosedSignal>();
    bus.Fire<ClosedSignal>();
    EXPECT_EQ(called, 1);
}

TEST_F(SignalBusTest, DeclaredSignalWithoutSubscriberIsFine) {
    bus.Fire(TapSignal{1});
    EXPECT_TRUE(log.lines().empty());

    // Silence about a missing subscriber is the default; RequireSubscriber turns it into a warning
    // for this signal.
    bus.DeclareSignal<ClosedSignal>().RequireSubscriber();
    bus.Fire<ClosedSignal>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ClosedSignal with no subscriber"));
}

TEST_F(SignalBusTest, DeliversInSubscriptionOrderWithThePayload) {
    // The token must be kept: a discarded one would end the subscription before the Fire below.
    auto a =
        bus.Subscribe<TapSignal>([&](const TapSignal& s) { calls.push_back("a" + std::to_string(s.index)); });
    auto b = bus.Subscribe<TapSignal>([&] { calls.push_back("b"); });
    auto c =
        bus.Subscribe<TapSignal>([&](const TapSignal& s) { calls.push_back("c" + std::to_string(s.index)); });

    bus.Fire(TapSignal{7});
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b", "c7"}));
    EXPECT_EQ(bus.SubscriberCount<TapSignal>(), 3u);
}

TEST_F(SignalBusTest, ReentrantFireOfAnotherAndTheSameSignal) {
    auto first = bus.Subscribe<TapSignal>([&](const TapSignal& s) {
        calls.push_back("tap" + std::to_string(s.index));
        // The index check ends the recursion, since the nested tap carries 2 and fires nothing
        // more. Tap 1 runs as tap1, fill1, then the whole of tap 2 (tap2, late2), and last late1.
        if (s.index == 1) {
            bus.Fire(FillSignal{s.index});
            bus.Fire(TapSignal{2});
        }
    });
    auto second = bus.Subscribe<TapSignal>(
        [&](const TapSignal& s) { calls.push_back("late" + std::to_string(s.index)); });
    auto fill = bus.Subscribe<FillSignal>(
        [&](const FillSignal& s) { calls.push_back("fill" + std::to_string(s.index)); });

    bus.Fire(TapSignal{1});
    // The nested delivery completes inside the outer one, then the outer one goes on.
    EXPECT_EQ(calls, (std::vector<std::string>{"tap1", "fill1", "tap2", "late2", "late1"}));
}

TEST_F(SignalBusTest, ChangesDuringDelivery) {
    // Optionals let a handler destroy a token in mid-delivery, and let the lambdas capture tokens
    // that are filled in later.
    std::optional<SignalSubscription> victim;
    std::optional<SignalSubscription> self;
    std::optional<SignalSubscription> added;

    auto remover = bus.Subscribe<TapSignal>([&] {
        calls.push_back("remover");
        victim.reset();
        // Subscribes just once; on the second Fire the handler would otherwise replace the token
        // and drop the subscription under test.
        if (!added) {
            added = bus.Subscribe<TapSignal>([&] { calls.push_back("added"); });
        }
    });
    self = bus.Subscribe<TapSignal>([&] {
        calls.push_back("self");
        self->Unsubscribe();
        self->Unsubscribe(); // a second unsubscribe is a no-op
    });
    victim = bus.Subscribe<TapSignal>([&] { calls.push_back("victim"); });

    bus.Fire(TapSignal{});
    // The victim was removed before its turn and is skipped, while the handler added during this
    // delivery has to wait for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "self"}));

    calls.clear();
    bus.Fire(TapSignal{});
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
    EXPECT_EQ(bus.SubscriberCount<TapSignal>(), 2u);
}

TEST_F(SignalBusTest, RemovedDuringNestedDeliveryIsNotCalledByTheOuterOne) {
    std::optional<SignalSubscription> later;
    auto outer = bus.Subscribe<TapSignal>([&](const TapSignal& s) {
        calls.push_back("outer" + std::to_string(s.index));
        // Fire 0 reaches outer, which fires 1; that nested call takes the else branch and drops
        // later before either delivery has got to it. So neither "later1" nor "later0" may appear.
        if (s.index == 0) {
            bus.Fire(TapSignal{1});
        } else {
            later.reset();
        }
    });
    later = bus.Subscribe<TapSignal>(
        [&](const TapSignal& s) { calls.push_back("later" + std::to_string(s.index)); });

    bus.Fire(TapSignal{0});
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1"}));
    EXPECT_EQ(bus.SubscriberCount<TapSignal>(), 1u);
}

TEST_F(SignalBusTest, TokenLifetime) {
    int called = 0;
    {
        auto token = bus.Subscribe<TapSignal>([&] { ++called; });
        EXPECT_TRUE(token.IsSubscribed());
        bus.Fire(TapSignal{});
    }
    // The token went out of scope with the block, so this Fire finds no handler and the counter
    // stays at 1.
    bus.Fire(TapSignal{});
    EXPECT_EQ(called, 1);

    // Moving keeps one live subscription; assigning over a token drops the old one.
    SignalSubscription moved = bus.Subscribe<TapSignal>([&] { ++called; });
    SignalSubscription target = std::move(moved);
    EXPECT_FALSE(moved.IsSubscribed());
    bus.Fire(TapSignal{});
    EXPECT_EQ(called, 2);
    // The assignment ends the TapSignal subscription that target held, so the next tap leaves the
    // counter at 2.
    target = bus.Subscribe<FillSignal>([] {});
    bus.Fire(TapSignal{});
    EXPECT_EQ(called, 2);
    EXPECT_EQ(bus.SubscriberCount<FillSignal>(), 1u);

    bus.Unsubscribe(target);
    bus.Unsubscribe(target);
    EXPECT_EQ(bus.SubscriberCount<FillSignal>(), 0u);
}

TEST(SignalBus, TokenOutlivesBusAndHandlerMayDestroyTheBus) {
    SignalSubscription survivor;
    {
        SignalBus bus;
        bus.DeclareSignal<TapSignal>();
        survivor = bus.Subscribe<TapSignal>([] {});
    }
    EXPECT_FALSE(survivor.IsSubscribed());
    // Unsubscribing through a token whose bus is gone must do nothing.
    survivor.Unsubscribe();

    auto owned = std::make_unique<SignalBus>();
    owned->DeclareSignal<TapSignal>();
    int after = 0;
    // The handler destroys the bus while its Fire is still running, so the rest of the delivery
    // cannot rely on the bus object. Both tokens here also end after the bus.
    auto killer = owned->Subscribe<TapSignal>([&] { owned.reset(); });
    auto next = owned->Subscribe<TapSignal>([&] { ++after; });
    owned->Fire(TapSignal{});
    EXPECT_EQ(owned, nullptr);
    // The delivery under way still reaches the handler subscribed before the bus went.
    EXPECT_EQ(after, 1);
}

TEST_F(SignalBusTest, ThrowingHandlerIsLoggedAndOthersRun) {
    auto thrower = bus.Subscribe<TapSignal>([] { throw std::runtime_error("boom"); });
    auto other = bus.Subscribe<TapSignal>([&] { calls.push_back("other"); });

    bus.Fire(TapSignal{});
    // The exception must not escape Fire or stop the loop; it ends up in the log with its text.
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
}

TEST_F(SignalBusTest, DeclarationsAreCounted) {
    // The fixture declared the signal once, so this makes two. One release leaves one and the
    // signal stays declared; the second brings the count to zero.
    bus.DeclareSignal<TapSignal>();
    bus.ReleaseDeclaration<TapSignal>();
    EXPECT_TRUE(bus.IsDeclared<TapSignal>());
    bus.ReleaseDeclaration<TapSignal>();
    EXPECT_FALSE(bus.IsDeclared<TapSignal>());
    // A release at zero must leave the count at zero. If it sank to -1, the declaration below
    // would only bring it back to 0 and the signal would still count as undeclared.
    bus.ReleaseDeclaration<TapSignal>();
    bus.DeclareSignal<TapSignal>();
    EXPECT_TRUE(bus.IsDeclared<TapSignal>());
}

} // namespace
