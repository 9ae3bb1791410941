/*
 * Checks how network monitors report through the main queue: a report is queued by start or by a
 * change of state, and reaches the callback at the next drain if the monitor is still running
 * then.
 */
#include "engine/system/Reachability.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::system;

TEST(Reachability, TheDesktopMonitorReportsAvailableOnTheNextFrameOnly) {
    MainQueue queue;
    std::vector<bool> reports;
    AssumedOnlineMonitor m(queue);
    m.start("https://res.example/", [&](bool up) { reports.push_back(up); });
    EXPECT_TRUE(reports.empty());
    queue.drain();
    EXPECT_EQ(reports, std::vector<bool>{true});

    // The same monitor can be started again; stopping it before the drain discards the report
    // already on its way.
    m.start("https://res.example/", [&](bool up) { reports.push_back(up); });
    m.stop();
    queue.drain();
    EXPECT_EQ(reports.size(), 1u) << "stopped before the report";
}

TEST(Reachability, ASimulatedNetworkReportsItsStateAndEveryChangeToRunningMonitors) {
    MainQueue queue;
    auto net = std::make_shared<SimulatedNetwork>(queue, false);
    std::vector<bool> reports;
    auto m = net->monitor();
    m->start("https://res.example/", [&](bool up) {
        reports.push_back(up);
        // Stopping from inside its own callback must work, and the two later changes then go
        // unheard, so reports stays at {false, true}.
        if (up) m->stop();  // the overlay stops its monitor once the network is up
    });
    queue.drain();
    net->setAvailable(false);  // no change, no report
    net->setAvailable(true);
    queue.drain();
    net->setAvailable(false);
    net->setAvailable(true);
    queue.drain();
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    EXPECT_EQ(net->watched(), std::vector<std::string>{"https://res.example/"});

    // A monitor destroyed with a report queued hears nothing.
    auto other = net->monitor();
    int heard = 0;
    other->start("https://res.example/", [&](bool) { ++heard; });
    other.reset();
    queue.drain();
    EXPECT_EQ(heard, 0);
}
