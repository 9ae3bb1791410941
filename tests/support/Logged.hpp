#pragma once
// The analytics labels a run has sent, read back from its debug trace.
#include <string>
#include <vector>

#include "engine/testing/Harness.hpp"
#include "game/LogApp.hpp"

namespace test_support {

// The labels sent so far, in order.
inline std::vector<std::string> loggedLabels(const engine::testing::Harness& h) {
    std::vector<std::string> out;
    const auto& prefix = game::LogApp::TRACE_PREFIX;
    for (const auto& line : h.traceLines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

}  // namespace test_support
