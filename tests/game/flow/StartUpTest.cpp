#include <gtest/gtest.h>

#include "FlowFixture.hpp"

namespace {

using flow_test::GameRun;
using State = game::MainApp::State;

TEST(StartUp, WithoutConfigurationReachesTheTitle) {
    GameRun g;
    EXPECT_TRUE(g.toTitle());
    EXPECT_TRUE(g.toChef());
}

TEST(StartUp, PlaysToTheKitchen) {
    GameRun g;
    ASSERT_TRUE(g.toCooking());
    ASSERT_TRUE(g.cookTestDish());
}

}  // namespace
