/*
 * Checks that InternetManager derives its answer from the reachability the platform reports at the
 * moment of the call, and that its instance is shared.
 */
#include "core/device/InternetManager.h"

#include "DeviceFixture.h"
#include "engine/platform/Application.h"

using InternetManagerTest = DeviceFixture;

TEST_F(InternetManagerTest, AnyReachabilityCountsAndEveryCallAsksAgain) {
    using engine::NetworkReachability;
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(InternetManager::CheckInternetConnection()); // flight mode
    // The state changes between calls and the expected answer changes with it, so an answer kept
    // from the first call would fail here.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(InternetManager::CheckInternetConnection());
    // A local network without internet access is still reachable: nothing is sent to find out.
    engine::Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(InternetManager::CheckInternetConnection());
    engine::Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(InternetManager::CheckInternetConnection());
}

TEST_F(InternetManagerTest, InstanceIsOnePerRun) {
    // Comparing addresses proves that both calls return the same object, not merely equal ones.
    EXPECT_EQ(&InternetManager::Instance(), &InternetManager::Instance());
}
