/*
 * Creates the process-wide generator on first use, seeded from std::random_device.
 */
#include "engine/system/Random.hpp"

namespace engine::system {

Random& Random::global() {
    static Random instance{std::random_device{}()};
    return instance;
}

}  // namespace engine::system
